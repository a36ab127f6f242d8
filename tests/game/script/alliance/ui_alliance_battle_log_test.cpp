// The alliance battle log's detail shared to chat with its link to the alliance replay list, and
// the replay list and the shared-report screen opened for the log's reports.
#include "game/script/alliance/ui_alliance_battle_log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/language.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/chat.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/alliance/alliance_battle_log.h"
#include "game/script/alliance/alliance_war_mgr.h"
#include "game/script/chat/ui_chat_share_select_channel.h"
#include "game/script/game_event.h"
#include "game/script/mail/report/ui_mail_battle_report_corps_replay.h"
#include "support/world_map_road.h"

namespace {

using namespace game;
using ::testing::ElementsAre;

constexpr const char* kHost = "CAllianceMainUI/CVanoCommonBgPrefab";

std::string Army(const char* role, int64_t before, int64_t after) {
  return std::string(R"({"RoleId":")") + role +
         R"(","HeroArray":[{"BaseData":{"HeroTid":1,"SoldierTid":1001,"HeroLevel":7,"SoldierNum":10,"MaxSoldierNum":20},
         "AfterSoldierNum":5}],"BeforeArmyPowerVal":)" +
         std::to_string(before) + R"(,"AfterArmyPowerVal":)" + std::to_string(after) + "}";
}
std::string Battle(const char* off, const char* def, const char* uid) {
  return std::string(R"({"BattleResult":1,"BattleUid":")") + uid + R"(","ArmyArray":[)" + Army(off, 900, 800) + "," +
         Army(def, 700, 100) + "]}";
}
// Archer (2001, alliance 3001) rallied on Lancer's base (2003, the player's alliance 5001) in two
// battles; target_type 3 makes a battle that no share message covers.
std::string Rally(int target_type = 1) {
  return R"({"BattleResult":1,"TargetType":)" + std::to_string(target_type) +
         R"(,"OffRoleId":"2001","OffAllianceId":"3001","DefRoleId":"2003","DefAllianceId":"5001",
    "OffArmyArray":[)" + Army("2001", 900, 800) + R"(],"DefArmyArray":[)" + Army("2003", 700, 100) + "," +
         Army("1001", 600, 0) + R"(],"BattleArray":[)" + Battle("2001", "2003", "7001") + "," +
         Battle("2001", "1001", "7002") + R"(],"RoleArray":[{"RoleId":"2001","RoleName":"Archer","BindName":1,"RoleLv":9},
    {"RoleId":"2003","RoleName":"Lancer","BindName":1,"RoleLv":6},{"RoleId":"1001","RoleName":"Knight","BindName":1,"RoleLv":5}]})";
}

class AllianceBattleLogScreens : public test_support::WorldMapRoad {
 protected:
  void SetUp() override {
    WorldMapRoad::SetUp();
    for (const char* path : {"/language/lang_alliance.xml", "/language/lang_mail.xml", "/language/lang_chat.xml"})
      CLanguageMgr::Get().AddFileByResource(path);
    CPlayerAttribute& player = *g_game_client->player_attribute;
    player.role_id = "1001";
    player.alliance_uid = "5001";
    CProtoS2CAllianceBattleReportCheckResp list;
    for (const char* id : {"9010", "9011"}) {
      CProtoBattleReportInfo& info = list.BattleReportInfo.emplace_back();
      info.ReportId = id;
      info.BattleResult = 1;
      info.OffRoleId = "2001";
      info.OffRoleName = "Archer";
      info.OffBindName = 1;
      info.OffAllianceId = "3001";
      info.TargetType = 1;
      info.DefRoleId = "2003";
      info.DefRoleName = "Lancer";
      info.DefBindName = 1;
      info.DefAllianceId = "5001";
    }
    list_ = list;
    Arrive(MSGID::S2C_ALLIANCE_BATTLE_REPORT_CHECK_RESP, list_);
    eng_.events().ClearHistory();
  }
  CBattleLog& Log() { return *g_game_client->alliance_war_mgr->battle_log; }
  template <class T>
  static T& Screen() {
    return *static_cast<T*>(CUIManage::Singleton().GetUIController(T::kTypeName));
  }
  // Opens the detail of a log and answers its one-report request with the text.
  CAllianceBattleLogDetailPrefab& OpenDetail(const char* id, const std::string& json) {
    Raise(EVTID::ALLIANCE_BATTLELOG_DETAIL_OPEN, engine::Args(0, id, kHost));
    eng_.Advance(0);
    CProtoS2CAllianceBattleReportOneCheckResp one;
    one.JsonData = json;
    Arrive(MSGID::S2C_ALLIANCE_BATTLE_REPORT_ONE_CHECK_RESP, one);
    eng_.net().CancelAllMasks();
    eng_.Advance(0);
    return *Screen<CAllianceBattleLogDetailUI>().ui_main;
  }
  void Touch(engine::Control* control, engine::MouseAction action = engine::MouseAction::Up) {
    eng_.Call("tap", [&] {
      engine::ControlInput in;
      in.action = action;
      if (control->on_mouse) control->on_mouse(*control, in);
      if (control->on_event) control->on_event(*control, in);
    });
    eng_.Advance(0);
  }
  static int Items(CMailBattleReportCorpsReplayPrefab& panel) { return panel.GetScrollListItemCount(panel.scl_list); }
  CProtoS2CAllianceBattleReportCheckResp list_;
};

TEST_F(AllianceBattleLogScreens, TheDetailSharesTheBattleWithItsAllianceReplayLinkOrNothing) {
  CAllianceBattleLogDetailPrefab& detail = OpenDetail("9010", Rally());
  ASSERT_GT(detail.GetScrollListItemCount(detail.scl_list), 0);
  auto& picker = Screen<CShareSelectChannelUI>();
  Touch(detail.btn_share, engine::MouseAction::Down);
  EXPECT_FALSE(picker.IsShowing()) << "only a release shares";

  Touch(detail.btn_share);
  ASSERT_TRUE(picker.IsShowing()) << "world and alliance: the channel picker";
  eng_.net().ClearCalls();
  ASSERT_TRUE(ui_touch::Touch("CShareSelectChannelUI/CShareSelectChannelPrefab/0[0]/0"));
  eng_.Advance(0);
  const auto shares = SentRecords<CProtoClient2LogicShare>(MSGID::C2S_PLAYER_SHARE);
  ASSERT_EQ(shares.size(), 1u);
  EXPECT_EQ(shares[0].SystemTid, 34) << "the own alliance defended a base";
  std::vector<std::string> pieces;
  for (const auto& piece : shares[0].NClient2LogicChat.ChatExParm) pieces.push_back(piece.Content.value_or(""));
  EXPECT_THAT(pieces, ElementsAre(">/2>/2003>/1>/Lancer", ">/2>/2001>/1>/Archer", ">/24>/9010>/click_play_video_desc"));

  // A battle whose target no share message covers shares nothing.
  if (picker.IsShowing()) picker.Close();
  CAllianceBattleLogDetailPrefab& other = OpenDetail("9011", Rally(3));
  eng_.net().ClearCalls();
  Touch(other.btn_share);
  EXPECT_FALSE(picker.IsShowing());
  EXPECT_THAT(Sent(), ::testing::Not(::testing::Contains(SendOf(MSGID::C2S_PLAYER_SHARE))));
}

TEST_F(AllianceBattleLogScreens, TheReplayListOpensForAnEntryWithItsReportAndKeepsItWhenTheLogDropsIt) {
  auto& replay = Screen<CMailBattleReportCorpsReplayUI>();
  // An entry not yet shown in the detail has no report; an unknown id none either.
  for (const char* id : {"9010", "404"}) {
    Raise(EVTID::CORPS_BATTLE_REPLAY_OPEN, engine::Args(1, id, kHost));
    eng_.Advance(0);
    EXPECT_FALSE(replay.IsShowing()) << id;
  }
  CAllianceBattleLogDetailPrefab& detail = OpenDetail("9010", Rally());
  eng_.events().ClearHistory();
  Touch(detail.btn_replay);
  EXPECT_THAT(RaisedLines(EVTID::CORPS_BATTLE_REPLAY_OPEN), ElementsAre(std::string("1 9010 ") + kHost));
  ASSERT_TRUE(replay.IsShowing());
  EXPECT_EQ(Items(*replay.ui_main), 2) << "one item per single battle";
  auto* second = static_cast<CMailBattleReportCorpsReplayItemPrefab*>(replay.ui_main->GetScrollListItem(replay.ui_main->scl_list, 1));
  EXPECT_EQ(second->GetControl(20)->text, g_fnMakeRoleName("Knight", 1));

  // A list reply drops the entry's report and the detail moves on: the list keeps its own.
  detail.SetLogData("9011");
  Arrive(MSGID::S2C_ALLIANCE_BATTLE_REPORT_CHECK_RESP, list_);
  EXPECT_FALSE(Log().GetLogById("9010")->fake_mail);
  replay.ui_main->RefreshScrollList();
  EXPECT_EQ(Items(*replay.ui_main), 2);
  EXPECT_EQ(replay.ui_main->mail_data, replay.held_mail.get());
}

TEST_F(AllianceBattleLogScreens, TheSharedReportScreenOpensTheLogsSharedBattleOnly) {
  auto& screen = Screen<CMailBattleReportBackGroundUI>();
  for (int source : {1, 2}) {
    Raise(EVTID::SHARE_BATTLE_REPORT_OPEN, engine::Args(source));
    eng_.Advance(0);
    EXPECT_FALSE(screen.IsShowing()) << "nothing shared yet, or no such source: " << source;
  }
  // The chat link's request: its reply opens the screen on the shared battle.
  eng_.events().ClearHistory();
  eng_.Call("link", [&] { CBattleLog_RequestLogById("9010", true); });
  CProtoS2CAllianceBattleReportOneCheckResp one;
  one.JsonData = Rally();
  Arrive(MSGID::S2C_ALLIANCE_BATTLE_REPORT_ONE_CHECK_RESP, one);
  eng_.Advance(0);
  EXPECT_THAT(RaisedLines(EVTID::SHARE_BATTLE_REPORT_OPEN), ElementsAre("1"));
  ASSERT_TRUE(screen.IsShowing());
  EXPECT_EQ(screen.ui_bg->lb_title->text, g_fnStringFormat("battle_video"));
  EXPECT_EQ(Items(*screen.ui_main), 2);
  EXPECT_EQ(screen.ui_main->mail_data, Log().GetShareBattleLog().get());
}

}  // namespace
