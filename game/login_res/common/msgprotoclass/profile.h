// Player profile records: name, head and introduction changes, stamina purchase, VIP rewards,
// hostile-role marks, role look-ups, statistics, ranking lists and item-shop purchases.
#pragma once
#include "game/login_res/common/msgprotoclass/record.h"
#include "game/login_res/common/msgprotoclass/base.h"

// Sent as C2S_RECEIVE_VIP_REWARD.
#define MSGPROTO_FIELDS_CProtoC2SReceiveVipReward(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(VipLv, N8)

// Arrives as S2C_RECEIVE_VIP_REWARD_RESP.
#define MSGPROTO_FIELDS_CProtoS2CReceiveVipRewardResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(VipLv, N8, range::kLevel)

// Arrives as S2C_ADD_ROLE_HATRED.
#define MSGPROTO_FIELDS_CProtoRoleHatred(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(RoleId, N64) \
  FIELD(UpTime, U32)

// Sent as C2S_QUERY_ROLE_LIST_INFO.
#define MSGPROTO_FIELDS_CProtoC2SQuerryRoleListInfo(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(RoleID, CProtoMessageU64)

// Arrives as S2C_QUERY_ROLE_LIST_INFO_RESP.
#define MSGPROTO_FIELDS_CProtoS2CQuerryRoleListInfoResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(RoleID, U64) \
  FIELD(RoleName, STR) \
  FIELD(VipLevel, N32, range::kLevel) \
  FIELD(BindName, N32) \
  FIELD(IsOnline, N8) \
  FIELD(AllianceID, U64) \
  FIELD(AlliancePosition, N8) \
  FIELD(FaceId, N32) \
  FIELD(KillEnemyCount, N64, range::kCount) \
  FIELD(DevelopmentVal, N64, range::kPoints) \
  FIELD(PowerVal, N64, range::kPower) \
  FIELD(LastOfflineTime, U32) \
  FIELD(SpotId, U64) \
  FIELD(BaseLevel, N32, range::kLevel) \
  FIELD(AllianceTeamID, U64)

// Sent as C2S_QUERRY_PERSONAL_INFO.
#define MSGPROTO_FIELDS_CProtoC2SQuerryPersonalInfo(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(RoleID, U64)

// Arrives as S2C_QUERRY_PERSONAL_INFO_RESP.
#define MSGPROTO_FIELDS_CProtoS2CQuerryPersonalInfoResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(RoleID, U64) \
  FIELD(RoleName, STR) \
  FIELD(BindName, N8) \
  FIELD(Intro, STR) \
  FIELD(FaceId, N32) \
  FIELD(VipLevel, N32, range::kLevel) \
  FIELD(Days, N32) \
  FIELD(Online, N32) \
  FIELD(Friend, N32) \
  FIELD(KillEnemyCount, N64, range::kCount) \
  FIELD(DevelopmentVal, N64, range::kPoints) \
  FIELD(PowerVal, N64, range::kPower) \
  FIELD(AllianceUid, U64)

// Sent as C2S_PLAYER_CHANGE_NAME.
#define MSGPROTO_FIELDS_CProtoC2SPlayerChangeName(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(NewName, STR)

// Arrives as S2C_PLAYER_CHANGE_NAME_RESP.
#define MSGPROTO_FIELDS_CProtoS2CPlayerChangeNameResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32)

// Sent as C2S_PLAYER_CHANGE_HEAD.
#define MSGPROTO_FIELDS_CProtoC2SPlayerChangeHead(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(NewHead, N32)

// Arrives as S2C_PLAYER_CHANGE_HEAD_RESP.
#define MSGPROTO_FIELDS_CProtoS2CPlayerChangeHeadResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32)

// Sent as C2S_PLAYER_CHANGE_INTRO.
#define MSGPROTO_FIELDS_CProtoC2SPlayerChangeIntro(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(NewIntro, STR)

// Arrives as S2C_PLAYER_CHANGE_INTRO_RESP.
#define MSGPROTO_FIELDS_CProtoS2CPlayerChangeIntroResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32)

// Sent as C2S_BUY_TILI.
#define MSGPROTO_FIELDS_CProtoC2SBuyTili(FIELD, SECRET, LIST, RECORD, LOCAL)

// Arrives as S2C_BUY_TILI_RESP.
#define MSGPROTO_FIELDS_CProtoS2CBuyTiliResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32)

// Type is a code that StatisticNameKey turns into a text key and StatisticCategory groups by
// thousands: 2001 gives player_tech_debelop_val and category 2. A code without a row in that table
// has no key, so a reader must cope with an empty result. The answer that lists these entries does
// not repeat the RoleId of the request, so the asker has to remember whose statistics it
// requested.
#define MSGPROTO_FIELDS_CProtoPlayerInfoStatistic(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Type, N32) \
  FIELD(Value, N32)

// Sent as C2S_GET_PLAYER_INFO_STATISTIC.
#define MSGPROTO_FIELDS_CProtoC2SGetPlayerInfoStatistic(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(RoleId, U64)

// Arrives as S2C_GET_PLAYER_INFO_STATISTIC_RESP.
#define MSGPROTO_FIELDS_CProtoS2CGetPlayerInfoStatisticResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  LIST(PlayerInfoStatistic, CProtoPlayerInfoStatistic)

// Sent as C2S_RANK_REFRESH.
#define MSGPROTO_FIELDS_CProtoC2SRankRefresh(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Type, N32)

// One row of a ranking answer. It has no type and no position of its own: the row must be read
// with the Type of the enclosing answer, which RankingListOf assigns to the alliance or the player
// list. The three scores, with the same ranges, also stand at the top level of
// CProtoS2CRankRefreshResp beside the rows, so a new score or a changed range has to be entered in
// both places to stay in step.
#define MSGPROTO_FIELDS_CProtoRankUnit(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Id, U64) \
  FIELD(Dev, N64, range::kPoints) \
  FIELD(Kill, N64, range::kCount) \
  FIELD(Power, N64, range::kPower)

// Arrives as S2C_RANK_REFRESH_RESP.
#define MSGPROTO_FIELDS_CProtoS2CRankRefreshResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(Type, N32) \
  LIST(RankUnit, CProtoRankUnit) \
  FIELD(Dev, N64, range::kPoints) \
  FIELD(Kill, N64, range::kCount) \
  FIELD(Power, N64, range::kPower)

// Sent as C2S_BUY_ITEM_FORM_SHOP.
#define MSGPROTO_FIELDS_CProtoC2SBuyItemFromShop(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(SellType, N32) \
  FIELD(ItemTid, N32) \
  FIELD(Count, N32)

// Arrives as S2C_BUY_ITEM_FORM_SHOP_RESP.
#define MSGPROTO_FIELDS_CProtoS2CBuyItemFromShopResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(ItemTid, N32) \
  FIELD(Count, N32, range::kCount)

// Entries must repeat the record names letter for letter, Querry included, because the bare name
// is all that X receives to find the field list by. CProtoPlayerInfoStatistic and CProtoRankUnit
// stand ahead of the answers that list them; keep a nested record before its user.
// CProtoC2SBuyTili has no fields but still needs its entry in order to be declared.
#define MSGPROTO_RECORDS_PROFILE(X) \
  X(CProtoC2SReceiveVipReward) \
  X(CProtoS2CReceiveVipRewardResp) \
  X(CProtoRoleHatred) \
  X(CProtoC2SQuerryRoleListInfo) \
  X(CProtoS2CQuerryRoleListInfoResp) \
  X(CProtoC2SQuerryPersonalInfo) \
  X(CProtoS2CQuerryPersonalInfoResp) \
  X(CProtoC2SPlayerChangeName) \
  X(CProtoS2CPlayerChangeNameResp) \
  X(CProtoC2SPlayerChangeHead) \
  X(CProtoS2CPlayerChangeHeadResp) \
  X(CProtoC2SPlayerChangeIntro) \
  X(CProtoS2CPlayerChangeIntroResp) \
  X(CProtoC2SBuyTili) \
  X(CProtoS2CBuyTiliResp) \
  X(CProtoPlayerInfoStatistic) \
  X(CProtoC2SGetPlayerInfoStatistic) \
  X(CProtoS2CGetPlayerInfoStatisticResp) \
  X(CProtoC2SRankRefresh) \
  X(CProtoRankUnit) \
  X(CProtoS2CRankRefreshResp) \
  X(CProtoC2SBuyItemFromShop) \
  X(CProtoS2CBuyItemFromShopResp)

namespace game {
// Turns the list into types of namespace game. Their members may be absent even in a record that
// did arrive: IsRoleHatredActive, for instance, tests UpTime with has_value before reading it. New
// code should do the same or pick a default with value_or, since calling value() on an empty
// optional throws.
MSGPROTO_RECORDS_PROFILE(MSGPROTO_DECLARE)
}  // namespace game
