#include <array>

#include "game/login_res/common/msgbind.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"

namespace game {

namespace {

namespace id = MSGID;

using namespace msgbind;

constexpr std::array kWorldBindings{
    // World-map view; the four pushes are registered only while the world map is current.
    Send<CProtoClient2LogicMapFixedBuilding>(id::C2S_MAP_FIXED_BUILDING),
    Push<CProtoLogic2ClientMapFixedBuildingResp>(id::S2C_MAP_FIXED_BUILDING_RESP),
    Send<CProtoClient2LogicEnterMap>(id::C2S_ENTER_MAP),
    Push<CProtoLogic2ClientMapListResp>(id::S2C_MAP_LIST_RESP),
    Push<CProtoS2CMapSpotUpdate>(id::S2C_MAP_SPOT_UPDATE),
    Push<CProtoS2CMapMarchUpdate>(id::S2C_MAP_MARCH_UPDATE),
    Send<CProtoClient2LogicExitMap>(id::C2S_EXIT_MAP),

    // Marches, gatherings, base battles, the map enemy and teleports.
    Request<CProtoC2SCheckCollection>(id::C2S_CHECK_COLLECTION, id::S2C_CHECK_COLLECTION_RESP, -1),
    Awaited<CProtoS2CCheckCollectionResp>(id::S2C_CHECK_COLLECTION_RESP),
    Request<CProtoC2SStartCollection>(id::C2S_START_COLLECTION, id::S2C_START_COLLECTION_RESP, -1),
    Awaited<CProtoS2CStartCollectionResp>(id::S2C_START_COLLECTION_RESP),
    Request<CProtoC2SStopCollection>(id::C2S_STOP_COLLECTION, id::S2C_STOP_COLLECTION_RESP, -1),
    Awaited<CProtoS2CStopCollectionResp>(id::S2C_STOP_COLLECTION_RESP),
    Push<CProtoS2CCollectionNotify>(id::S2C_COLLECTION_NOTIFY),
    Request<CProtoC2SMarchAccelerate>(id::C2S_MARCH_ACCELERATE, id::S2C_MARCH_ACCELERATE_RESP, -1),
    Awaited<CProtoS2CMarchAccelerateResp>(id::S2C_MARCH_ACCELERATE_RESP),
    Request<CProtoC2SMarchRecall>(id::C2S_MARCH_RECALL, id::S2C_MARCH_RECALL_RESP, -1),
    Awaited<CProtoS2CMarchRecallResp>(id::S2C_MARCH_RECALL_RESP),
    Push<CProtoS2CMarchNotify>(id::S2C_MARCH_NOTIFY),
    Request<CProtoC2SStartBaseBattle>(id::C2S_START_BASE_BATTLE, id::S2C_START_BASE_BATTLE_RESP, -1),
    Awaited<CProtoS2CStartBaseBattleResp>(id::S2C_START_BASE_BATTLE_RESP),
    Push<CProtoS2CSynMapEnemyInfo>(id::S2C_SYN_MAP_ENEMY_INFO),
    Request<CProtoC2SAttackMapEnemy>(id::C2S_ATTACK_MAP_ENEMY, id::S2C_ATTACK_MAP_ENEMY_RESP, -1),
    Awaited<CProtoS2CAttackMapEnemyResp>(id::S2C_ATTACK_MAP_ENEMY_RESP),
    Request<CProtoC2SDeliveryToPosition>(id::C2S_MAP_DELIVERY_TO_POSITION, id::S2C_MAP_DELIVERY_TO_POSITION_RESP, -1),
    Awaited<CProtoS2CDeliveryToPositionResp>(id::S2C_MAP_DELIVERY_TO_POSITION_RESP),
    Awaited<CProtoS2CActiveRandomDeliveryResp>(id::S2C_MAP_ACTIVE_RANDOM_DELIVERY_RESP),

    // Scouting and transports.
    Request<CProtoC2SPlayerSpy>(id::C2S_PLAYER_SPY, id::S2C_PLAYER_SPY_RESP, -1),
    Awaited<CProtoS2CPlayerSpyResp>(id::S2C_PLAYER_SPY_RESP),
    Push<CProtoS2CSpyCd>(id::S2C_SPY_CD_SYN),
    Push<CProtoS2CSpySyn>(id::S2C_SPY_NOTIFY),
    Request<CProtoC2SLaunchTransport>(id::C2S_LAUNCH_TRANSPORT, id::S2C_LAUNCH_TRANSPORT_RESP, -1),
    Awaited<CProtoS2CLaunchTransportResp>(id::S2C_LAUNCH_TRANSPORT_RESP),
    Push<CProtoS2CNotifyTransportLaunch>(id::S2C_NOTIFY_TRANSPORT_LAUNCH),
    Push<CProtoS2CDelTransport>(id::S2C_DEL_TRANSPORT),
    Push<CProtoS2CUpdateTransport>(id::S2C_UPDATE_TRANSPORT),

    // Early warnings; the lookup's reply also arrives unasked.
    Push<CProtoS2CAddEarlyWarning>(id::S2C_ADD_EARLY_WARNING),
    Push<CProtoS2CDelEarlyWarning>(id::S2C_DEL_EARLY_WARNING),
    Request<CProtoCS2LookupEarlyWarning>(id::CS2_LOOKUP_EARLY_WARNING, id::S2C_LOOKUP_EARLY_WARNING_RESP, -1),
    Push<CProtoS2CLookupEarlyWarningResp>(id::S2C_LOOKUP_EARLY_WARNING_RESP),

    // Coordinate bookmarks, requested under S2S_ ids.
    Request<CProtoC2SCoordinatePostioning>(id::S2S_COORDINATE_POSTIONING, id::S2C_COORDINATE_POSTIONING_RESP, -1),
    Awaited<CProtoS2CCoordinatePostioningResp>(id::S2C_COORDINATE_POSTIONING_RESP),
    Request<CProtoC2SCoordinateList>(id::S2S_COORDINATE_LIST, id::S2C_COORDINATE_LIST_RESP, -1),
    Awaited<CProtoS2CCoordinateListResp>(id::S2C_COORDINATE_LIST_RESP),
    Request<CProtoC2SCoordinateCollection>(id::S2S_COORDINATE_COLLECTION, id::S2C_COORDINATE_COLLECTION_RESP, -1),
    Awaited<CProtoS2CCoordinateCollectionResp>(id::S2C_COORDINATE_COLLECTION_RESP),
    Request<CProtoC2SCoordinateOperation>(id::S2S_COORDINATE_OPERATION, id::S2C_COORDINATE_OPERATION_RESP, -1),
    Awaited<CProtoS2CCoordinateOperationResp>(id::S2C_COORDINATE_OPERATION_RESP),
};

}  // namespace

std::span<const MsgBinding> WorldMsgBindings() { return kWorldBindings; }

}  // namespace game
