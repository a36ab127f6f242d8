#include <array>

#include "game/login_res/common/msgbind.h"
#include "game/login_res/common/msgid.h"

namespace game {

namespace {

using enum MsgDir;
namespace id = MSGID;

// A request that awaits its reply; replies reached only through that wait are not persistent.
constexpr MsgBinding Request(int msg, std::string_view record, int reply) {
  return {msg, record, ToServer, reply, -1, true};
}
constexpr MsgBinding Send(int msg, std::string_view record) { return {msg, record, ToServer}; }
constexpr MsgBinding Reply(int msg, std::string_view record) {
  return {msg, record, FromServer, 0, 0, false};
}
constexpr MsgBinding Push(int msg, std::string_view record) { return {msg, record, FromServer}; }

constexpr std::array kWorldBindings{
    // World-map view; the four pushes are registered only while the world map is current.
    Send(id::C2S_MAP_FIXED_BUILDING, "CProtoClient2LogicMapFixedBuilding"),
    Push(id::S2C_MAP_FIXED_BUILDING_RESP, "CProtoLogic2ClientMapFixedBuildingResp"),
    Send(id::C2S_ENTER_MAP, "CProtoClient2LogicEnterMap"),
    Push(id::S2C_MAP_LIST_RESP, "CProtoLogic2ClientMapListResp"),
    Push(id::S2C_MAP_SPOT_UPDATE, "CProtoS2CMapSpotUpdate"),
    Push(id::S2C_MAP_MARCH_UPDATE, "CProtoS2CMapMarchUpdate"),
    Send(id::C2S_EXIT_MAP, "CProtoClient2LogicExitMap"),

    // Marches, gatherings, base battles, the map enemy and teleports.
    Request(id::C2S_CHECK_COLLECTION, "CProtoC2SCheckCollection", id::S2C_CHECK_COLLECTION_RESP),
    Reply(id::S2C_CHECK_COLLECTION_RESP, "CProtoS2CCheckCollectionResp"),
    Request(id::C2S_START_COLLECTION, "CProtoC2SStartCollection", id::S2C_START_COLLECTION_RESP),
    Reply(id::S2C_START_COLLECTION_RESP, "CProtoS2CStartCollectionResp"),
    Request(id::C2S_STOP_COLLECTION, "CProtoC2SStopCollection", id::S2C_STOP_COLLECTION_RESP),
    Reply(id::S2C_STOP_COLLECTION_RESP, "CProtoS2CStopCollectionResp"),
    Push(id::S2C_COLLECTION_NOTIFY, "CProtoS2CCollectionNotify"),
    Request(id::C2S_MARCH_ACCELERATE, "CProtoC2SMarchAccelerate", id::S2C_MARCH_ACCELERATE_RESP),
    Reply(id::S2C_MARCH_ACCELERATE_RESP, "CProtoS2CMarchAccelerateResp"),
    Request(id::C2S_MARCH_RECALL, "CProtoC2SMarchRecall", id::S2C_MARCH_RECALL_RESP),
    Reply(id::S2C_MARCH_RECALL_RESP, "CProtoS2CMarchRecallResp"),
    Push(id::S2C_MARCH_NOTIFY, "CProtoS2CMarchNotify"),
    Request(id::C2S_START_BASE_BATTLE, "CProtoC2SStartBaseBattle", id::S2C_START_BASE_BATTLE_RESP),
    Reply(id::S2C_START_BASE_BATTLE_RESP, "CProtoS2CStartBaseBattleResp"),
    Push(id::S2C_SYN_MAP_ENEMY_INFO, "CProtoS2CSynMapEnemyInfo"),
    Request(id::C2S_ATTACK_MAP_ENEMY, "CProtoC2SAttackMapEnemy", id::S2C_ATTACK_MAP_ENEMY_RESP),
    Reply(id::S2C_ATTACK_MAP_ENEMY_RESP, "CProtoS2CAttackMapEnemyResp"),
    Request(id::C2S_MAP_DELIVERY_TO_POSITION, "CProtoC2SDeliveryToPosition",
            id::S2C_MAP_DELIVERY_TO_POSITION_RESP),
    Reply(id::S2C_MAP_DELIVERY_TO_POSITION_RESP, "CProtoS2CDeliveryToPositionResp"),
    Reply(id::S2C_MAP_ACTIVE_RANDOM_DELIVERY_RESP, "CProtoS2CActiveRandomDeliveryResp"),

    // Scouting and transports.
    Request(id::C2S_PLAYER_SPY, "CProtoC2SPlayerSpy", id::S2C_PLAYER_SPY_RESP),
    Reply(id::S2C_PLAYER_SPY_RESP, "CProtoS2CPlayerSpyResp"),
    Push(id::S2C_SPY_CD_SYN, "CProtoS2CSpyCd"),
    Push(id::S2C_SPY_NOTIFY, "CProtoS2CSpySyn"),
    Request(id::C2S_LAUNCH_TRANSPORT, "CProtoC2SLaunchTransport", id::S2C_LAUNCH_TRANSPORT_RESP),
    Reply(id::S2C_LAUNCH_TRANSPORT_RESP, "CProtoS2CLaunchTransportResp"),
    Push(id::S2C_NOTIFY_TRANSPORT_LAUNCH, "CProtoS2CNotifyTransportLaunch"),
    Push(id::S2C_DEL_TRANSPORT, "CProtoS2CDelTransport"),
    Push(id::S2C_UPDATE_TRANSPORT, "CProtoS2CUpdateTransport"),

    // Early warnings; the lookup's reply also arrives unasked.
    Push(id::S2C_ADD_EARLY_WARNING, "CProtoS2CAddEarlyWarning"),
    Push(id::S2C_DEL_EARLY_WARNING, "CProtoS2CDelEarlyWarning"),
    Request(id::CS2_LOOKUP_EARLY_WARNING, "CProtoCS2LookupEarlyWarning", id::S2C_LOOKUP_EARLY_WARNING_RESP),
    Push(id::S2C_LOOKUP_EARLY_WARNING_RESP, "CProtoS2CLookupEarlyWarningResp"),

    // Coordinate bookmarks, requested under S2S_ ids.
    Request(id::S2S_COORDINATE_POSTIONING, "CProtoC2SCoordinatePostioning", id::S2C_COORDINATE_POSTIONING_RESP),
    Reply(id::S2C_COORDINATE_POSTIONING_RESP, "CProtoS2CCoordinatePostioningResp"),
    Request(id::S2S_COORDINATE_LIST, "CProtoC2SCoordinateList", id::S2C_COORDINATE_LIST_RESP),
    Reply(id::S2C_COORDINATE_LIST_RESP, "CProtoS2CCoordinateListResp"),
    Request(id::S2S_COORDINATE_COLLECTION, "CProtoC2SCoordinateCollection", id::S2C_COORDINATE_COLLECTION_RESP),
    Reply(id::S2C_COORDINATE_COLLECTION_RESP, "CProtoS2CCoordinateCollectionResp"),
    Request(id::S2S_COORDINATE_OPERATION, "CProtoC2SCoordinateOperation", id::S2C_COORDINATE_OPERATION_RESP),
    Reply(id::S2C_COORDINATE_OPERATION_RESP, "CProtoS2CCoordinateOperationResp"),
};

}  // namespace

std::span<const MsgBinding> WorldMsgBindings() { return kWorldBindings; }

}  // namespace game
