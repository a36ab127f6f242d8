// The enter-game reply: the whole starting state of a role in one record, with the data tables
// the server replaces.
#pragma once
#include "game/login_res/common/msgprotoclass/activity.h"
#include "game/login_res/common/msgprotoclass/alliance.h"
#include "game/login_res/common/msgprotoclass/alliance_admin.h"
#include "game/login_res/common/msgprotoclass/alliance_fest.h"
#include "game/login_res/common/msgprotoclass/alliance_help.h"
#include "game/login_res/common/msgprotoclass/alliance_relation.h"
#include "game/login_res/common/msgprotoclass/army.h"
#include "game/login_res/common/msgprotoclass/attribute.h"
#include "game/login_res/common/msgprotoclass/badge.h"
#include "game/login_res/common/msgprotoclass/base.h"
#include "game/login_res/common/msgprotoclass/bookmark.h"
#include "game/login_res/common/msgprotoclass/chat.h"
#include "game/login_res/common/msgprotoclass/fortress.h"
#include "game/login_res/common/msgprotoclass/friend.h"
#include "game/login_res/common/msgprotoclass/hero.h"
#include "game/login_res/common/msgprotoclass/item.h"
#include "game/login_res/common/msgprotoclass/mail.h"
#include "game/login_res/common/msgprotoclass/march.h"
#include "game/login_res/common/msgprotoclass/payment.h"
#include "game/login_res/common/msgprotoclass/player_property.h"
#include "game/login_res/common/msgprotoclass/profile.h"
#include "game/login_res/common/msgprotoclass/pve.h"
#include "game/login_res/common/msgprotoclass/rally.h"
#include "game/login_res/common/msgprotoclass/recharge.h"
#include "game/login_res/common/msgprotoclass/scout.h"
#include "game/login_res/common/msgprotoclass/task.h"
#include "game/login_res/common/msgprotoclass/tech_building.h"
#include "game/login_res/common/msgprotoclass/warning.h"

// Arrives as LOGIC_2_CLIENT_ENTER_RESP.
#define MSGPROTO_FIELDS_CProtoLogic2ClientPickRoleEnterGameResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(RoleID, U64) \
  FIELD(CreateTime, U32) \
  RECORD(Attribute, CProtoAttribute) \
  LIST(Inventory, CProtoInventory) \
  RECORD(TechTreeList, CProtoTechTreeList) \
  RECORD(S2CHeroListResp, CProtoS2CHeroListResp) \
  RECORD(BuildingList, CProtoBuildingList) \
  LIST(ArmyData, CProtoArmyData) \
  RECORD(PlayerPropertiesList, CProtoPlayerPropertiesList) \
  RECORD(PlayerIntro, CProtoPlayerIntro) \
  RECORD(VipRewardList, CProtoVipRewardList) \
  RECORD(S2CRechargeDataSyn, CProtoS2CRechargeDataSyn) \
  RECORD(GameWovArray, CProtoGameWovArray) \
  RECORD(S2CLoginSynOnlineChat, CProtoS2CLoginSynOnlineChat) \
  FIELD(LastPassPveMissionId, N32) \
  LIST(PveSelectedHero, CProtoPveSelectedHero) \
  LIST(MarchDetails, CProtoMarchDetails) \
  LIST(CollectionDetails, CProtoCollectionDetails) \
  RECORD(MailList, CProtoMailList) \
  RECORD(BlackList, CProtoBlackList) \
  RECORD(S2CGetAllianceAssistListResp, CProtoS2CGetAllianceAssistListResp) \
  RECORD(ActivityList, CProtoActivityList) \
  RECORD(AlliancePowerList, CProtoAlliancePowerList) \
  RECORD(SpyList, CProtoSpyList) \
  RECORD(SpyCdList, CProtoSpyCdList) \
  RECORD(S2CDailyTaskSynList, CProtoS2CDailyTaskSynList) \
  RECORD(TransportList, CProtoTransportList) \
  RECORD(S2CSynPlayerAlliance, CProtoS2CSynPlayerAlliance) \
  LIST(ArmyStatus, CProtoArmyStatus) \
  LIST(FriendInfo, CProtoFriendInfo) \
  LIST(FriendApplyInfo, CProtoFriendApplyInfo) \
  RECORD(TaskList, CProtoTaskList) \
  LIST(AllianceRelationData, CProtoAllianceRelationData) \
  FIELD(AllianceRelationMaxNum, N32, range::kCount) \
  RECORD(AllianceCornerList, CProtoAllianceCornerList) \
  RECORD(PlayerBuffList, CProtoPlayerBuffList) \
  RECORD(AllianceGiftList, CProtoAllianceGiftList) \
  FIELD(FortressStatus, N32, range::kFlag) \
  RECORD(FortressMoveData, CProtoFortressMoveData) \
  LIST(CoordinateInfo, CProtoCoordinateInfo) \
  LIST(RoleHatred, CProtoRoleHatred) \
  LIST(EarlyWarningInfo, CProtoEarlyWarningInfo) \
  RECORD(RechargeActivityList, CProtoRechargeActivityList) \
  RECORD(ActiveFundList, CProtoActiveFundList) \
  FIELD(HasPickFirstRecharge, N8) \
  FIELD(FirstInitRole, N8) \
  FIELD(IosAudit, N8) \
  RECORD(GrowUpFundData, CProtoGrowUpFundData) \
  LIST(PlatformBind, CProtoPlatformBind) \
  LIST(RallyInfo, CProtoRallyInfo) \
  LIST(CornerData, CProtoCornerData) \
  FIELD(AllianceRelationTime, U32) \
  FIELD(AllianceRelationTimeHatred, U32) \
  RECORD(S2CShutdownMsg, CProtoS2CShutdownMsg) \
  FIELD(GuideProcessBitArray, STR) \
  LIST(NotificationSwitch, CProtoNotificationSwitch) \
  FIELD(ProhibitionTime, U64) \
  FIELD(SilenceTime, U64) \
  RECORD(FestCurTask, CProtoFestCurTask) \
  FIELD(FortressTid, N32) \
  FIELD(FortressEndTime, U32) \
  RECORD(MapEnemy, CProtoMapEnemy) \
  LIST(MessageN32, CProtoMessageN32) \
  FIELD(FortressWarEndTime, U32) \
  FIELD(LogicServerId, N32)

// Lists the reply alone, since its parts are declared by the headers above; naming one here too,
// say CProtoFortressMoveData, would declare it a second time. Several parts also travel apart from
// this reply: CProtoS2CHeroListResp arrives as LOGIC_2_CLIENT_SYN_HERO_LIST,
// CProtoFortressMoveData inside S2C_SYN_FORTRESS_MOVE_DATA and CProtoInventory inside
// LOGIC_2_CLIENT_NOTIFY_UPDATE_ITEM. A change to one of their field lists therefore changes both
// that message and this reply. A second record in this header would need its own MSGPROTO_FIELDS_
// list and an X line here; the field list alone declares nothing.
#define MSGPROTO_RECORDS_ENTER_GAME(X) \
  X(CProtoLogic2ClientPickRoleEnterGameResp)

namespace game {
// Expands to a single MSGPROTO_DECLARE. It stands below the includes because the classes that the
// RECORD and LIST entries name must be known first, and in namespace game, where the alias range
// makes names such as range::kFlag resolve. By the rule in field_range.h, one figure out of range
// gets the whole record refused: a FortressStatus of 2 or an AllianceRelationMaxNum of -1 costs
// the entire reply, while 0 passes for both. RoleID, ProhibitionTime and SilenceTime are U64 and
// become numbers through NumberOf; CreateTime and FortressEndTime are U32 and need no such step.
MSGPROTO_RECORDS_ENTER_GAME(MSGPROTO_DECLARE)
}  // namespace game
