/*
 * Compares chosen player bindings field by field with a table, and makes sure that certain records
 * are bound to no id of the player, world and alliance groups. The table test looks entries up by
 * id through test_support::ExpectBinding, so it says nothing about player bindings that have no
 * row. The second test works the other way round: it walks the groups entry by entry and looks at
 * the records.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string_view>

#include "game/login_res/common/msgbind.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "support/msg_binding.h"

namespace {

using namespace game;

// The bindings that stray from the usual request, wait-only reply and push pattern (pushed
// answers, requests that await nothing, wait mode 0, base records and fixed ids), and one of each
// usual kind.
TEST(PlayerMsgBindings, IrregularBindingsAsTheyTravel) {
  // One expected binding. Wait mode is a column here, because the player requests that await a
  // reply use both -1 and 0.
  struct Case {
    int id;
    std::string_view record;
    MsgDir dir;
    // Id of the reply that a request awaits, or 0 when it awaits none, as in every FromServer row.
    int reply_id;
    // Tells something only beside a reply id: C2S_TECH_TREE_UPGRADE awaits its reply in mode 0,
    // while the 0 of C2S_ARMY_TAG merely goes with awaiting nothing.
    int wait_mode;
    // False marks a reply that is reached through its wait only. The ToServer rows all say true,
    // but the loop below passes nullopt in its place, so changing it there alters no result.
    bool persistent;
  };
  using namespace MSGID;
  // Request and answer have to be changed together. S2C_GET_CONTACTS_RESP is awaited by
  // C2S_GET_CONTACTS and is therefore wait-only, whereas C2S_QUERY_ROLE_LIST_INFO awaits nothing,
  // so its answer is persistent. The record names must match letter for letter, unusual spellings
  // such as Querry included.
  const Case cases[] = {
      {S2C_SYN_TASK_PROGRESS, "CProtoS2CUpdateTaskProgress", MsgDir::FromServer, 0, 0, true},
      {C2S_DAILY_TASK_REFRESH, "CProtoC2SDailyTaskRefresh", MsgDir::ToServer, S2C_DAILY_TASK_REFRESH_RESP, -1, true},
      {S2C_DAILY_TASK_REFRESH_RESP, "CProtoS2CDailyTaskRefreshResp", MsgDir::FromServer, 0, 0, false},
      {C2S_GET_FORTRESS_POINT_PARAM, "CProtoMessageN32", MsgDir::ToServer, S2C_GET_FORTRESS_POINT_PARAM_RESP, -1,
       true},
      {S2C_GET_FORTRESS_POINT_PARAM_RESP, "CProtoS2CGetFortressPointParamResp", MsgDir::FromServer, 0, 0, false},
      {C2S_GET_RECHARGE_HERO_DATA, "CProtoC2SGetRechargeHero", MsgDir::ToServer, S2C_GET_RECHARGE_HERO_DATA_RESP, -1,
       true},
      {S2C_GET_RECHARGE_HERO_DATA_RESP, "CProtoS2CGetRechargeHeroResp", MsgDir::FromServer, 0, 0, false},
      {C2S_GET_SDKID_2_INVITATION_CODE, "CProtoC2SGetSdkId2InvitationCode", MsgDir::ToServer, 0, 0, true},
      {S2C_GET_SDKID_2_INVITATION_CODE_RESP, "CProtoS2CGetSdkId2InvitationCodeResp", MsgDir::FromServer, 0, 0,
       true},
      {C2S_GET_CONTACTS, "CProtoC2SGetContacts", MsgDir::ToServer, S2C_GET_CONTACTS_RESP, -1, true},
      {S2C_GET_CONTACTS_RESP, "CProtoS2CGetContactsResp", MsgDir::FromServer, 0, 0, false},
      {S2C_ADD_ROLE_HATRED, "CProtoRoleHatred", MsgDir::FromServer, 0, 0, true},
      {S2C_DEL_ROLE_HATRED, "CProtoMessageU64", MsgDir::FromServer, 0, 0, true},
      {C2S_QUERY_ROLE_LIST_INFO, "CProtoC2SQuerryRoleListInfo", MsgDir::ToServer, 0, 0, true},
      {S2C_QUERY_ROLE_LIST_INFO_RESP, "CProtoS2CQuerryRoleListInfoResp", MsgDir::FromServer, 0, 0, true},
      {C2S_QUERRY_PERSONAL_INFO, "CProtoC2SQuerryPersonalInfo", MsgDir::ToServer, S2C_QUERRY_PERSONAL_INFO_RESP,
       -1, true},
      {C2S_BUY_ITEM_FORM_SHOP, "CProtoC2SBuyItemFromShop", MsgDir::ToServer, S2C_BUY_ITEM_FORM_SHOP_RESP, -1, true},
      {C2S_TECH_TREE_UPGRADE, "CProtoC2STechTreeUpgrade", MsgDir::ToServer, S2C_TECH_TREE_UPGRADE_RESP, 0, true},
      {C2S_TECH_TREE_UPGRADE_IMMEDIATELY, "CProtoC2STechTreeUpgradeImmediately", MsgDir::ToServer,
       S2C_TECH_TREE_UPGRADE_IMMEDIATELY_RESP, 0, true},
      {S2C_TECH_TREE_SYN, "CProtoS2CSynTechTreeInfo", MsgDir::FromServer, 0, 0, true},
      {C2S_BUILDING_UPGRADE, "CProtoC2SBuildingUpgrade", MsgDir::ToServer, S2C_BUILDING_UPGRADE_RESP, -1, true},
      {S2C_BUILDING_SYN, "CProtoBuildingData", MsgDir::FromServer, 0, 0, true},
      {C2S_ARMY_EDIT_UI_CLOSE, "CProtoMessageU8", MsgDir::ToServer, 0, 0, true},
      {C2S_ARMY_TAG, "CProtoMessageN32", MsgDir::ToServer, 0, 0, true},
      {S2C_ARMY_TAG_RESP, "CProtoMessageN32", MsgDir::FromServer, 0, 0, true},
      {C2S_SUPPLEMENT_RESOURCE, "CProtoC2SSupplementResources", MsgDir::ToServer, S2C_SUPPLEMENT_RESOURCE_RESP, -1,
       true},
      {S2C_SYN_BUFF_CHANGE, "CProtoS2CSynPlayerBuffChange", MsgDir::FromServer, 0, 0, true},
      {C2S_GET_PVP_BATTLE_DATA, "CProtoC2SGetPvpBattleData", MsgDir::ToServer, S2C_GET_PVP_BATTLE_DATA_RESP, -1,
       true},
      {S2C_GET_PVP_BATTLE_DATA_RESP, "CProtoS2CGetPvpBattleDataResp", MsgDir::FromServer, 0, 0, false},
      {CS2_FIRST_INIT_ROLE_DATA, "CProtoC2SFirstInitRoleData", MsgDir::ToServer, 0, 0, true},
      {S2C_FIRST_INIT_ROLE_DATA_RESP, "CProtoS2CFirstInitRoleDataResp", MsgDir::FromServer, 0, 0, true},
      {C2S_SET_NOTICE_TIMEZONE, "CProtoC2SNoticeTimezone", MsgDir::ToServer, 0, 0, true},
      {C2S_SET_GUIDE_START, "CProtoMessageN32", MsgDir::ToServer, 0, 0, true},
      {C2S_SET_GUIDE_FINISH, "CProtoMessageN32", MsgDir::ToServer, 0, 0, true},
  };
  // Persistence is checked for pushes and replies only.
  for (const Case& c : cases)
    test_support::ExpectBinding(c.id, c.record, c.dir, c.reply_id, c.wait_mode,
                                c.dir == MsgDir::FromServer ? std::optional<bool>(c.persistent) : std::nullopt);
}

// A pushed script in particular has no handler, so nothing downloaded can run.
TEST(PlayerMsgBindings, ServerScriptsStayUnbound) {
  // The braced list needs all three calls to return the same type, and a further group is covered
  // only once it is named here.
  for (auto group : {PlayerMsgBindings(), WorldMsgBindings(), AllianceMsgBindings()}) {
    for (const MsgBinding& b : group) {
      // Goes by record and not by id, so binding the script record under any id of these groups
      // fails.
      EXPECT_NE(b.record, CProtoS2CHotUpdateScriptSyn::kName) << g_fnMsgID2Str(b.id);
      EXPECT_NE(b.record, CProtoS2SBattleDataReq::kName) << g_fnMsgID2Str(b.id);
      EXPECT_NE(b.record, CProtoGate2LogicQueryMsg::kName) << g_fnMsgID2Str(b.id);
    }
  }
}

}  // namespace
