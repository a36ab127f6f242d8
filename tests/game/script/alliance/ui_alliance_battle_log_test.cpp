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
#include "game/script/mail/report/ui_mail_battle_report_corps_battle.h"
#include "game/script/mail/report/ui_mail_battle_report_corps_replay.h"
#include "support/world_map_road.h"

namespace {

using namespace game;
using namespace ::testing;

// Feeds server messages and UI events into the battle log's screens, then checks the controls, the
// raised events and the messages sent. The report texts are built as JSON by small helpers, and
// the fixture delivers a two-entry list before each test. A detail gets its report only when its
// own request is answered, so tests open it through one helper that raises the event and then
// replies. The replay list and the shared-report screen read reports obtained that way, which is
// why several tests first show that they stay closed without one. Histories are cleared between
// steps so that each check sees only its own step.
constexpr const char* kHost = "CAllianceMainUI/CVanoCommonBgPrefab";

// One army with a single hero, as JSON text. Only the role and the power before and after vary.
// The role is pasted in unescaped, so it must not contain quotes or backslashes.
std::string Army(const char* role, int64_t before, int64_t after) {
  return std::string(R"({"RoleId":")") + role +
         R"(","HeroArray":[{"BaseData":{"HeroTid":1,"SoldierTid":1001,"HeroLevel":7,"SoldierNum":10,"MaxSoldierNum":20},
         "AfterSoldierNum":5}],"BeforeArmyPowerVal":)" +
         std::to_string(before) + R"(,"AfterArmyPowerVal":)" + std::to_string(after) + "}";
}
// A single battle between two armies with fixed powers, attacker first. The tests tell battles
// apart by their defender.
std::string Battle(const char* off, const char* def, const char* uid) {
  return std::string(R"({"BattleResult":1,"BattleUid":")") + uid + R"(","ArmyArray":[)" + Army(off, 900, 800) + "," +
         Army(def, 700, 100) + "]}";
}
// Archer (2001, alliance 3001) rallied on Lancer's base (2003, the player's alliance 5001) in two
// battles; target_type 3 makes a battle that no share message covers.
std::string Rally(int target_type = 1) {
  // The result holds one attacker, two defenders and two single battles. The counts expected below
  // follow from this: two replay items, and two army rows of which the second has no attacker.
  // RoleArray supplies the names, because the army records carry only role ids.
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
    // Expected texts are looked up by key, so the tables holding those keys are loaded before any
    // screen is opened.
    for (const char* path : {"/language/lang_alliance.xml", "/language/lang_mail.xml", "/language/lang_chat.xml"})
      CLanguageMgr::Get().AddFileByResource(path);
    Player().role_id = kRoleId;
    JoinAlliance();
    CProtoS2CAllianceBattleReportCheckResp list;
    // With two entries a test can move the detail to the other one, or break one and check that
    // its neighbour is unchanged. Neither entry has a report text yet.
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
    // Kept so that tests can deliver the very same list again, which drops the reports fetched
    // since.
    list_ = list;
    Arrive(MSGID::S2C_ALLIANCE_BATTLE_REPORT_CHECK_RESP, list_);
    // Drops the events raised by the setup itself, so that tests start with an empty history.
    eng_.events().ClearHistory();
  }
  CBattleLog& Log() { return *g_game_client->alliance_war_mgr->battle_log; }
  template <class T>
  static T& Screen() {
    // The cast is unchecked: T::kTypeName must be the name under which a controller of type T is
    // registered.
    return *static_cast<T*>(CUIManage::Singleton().GetUIController(T::kTypeName));
  }
  // Opens the detail of a log and answers its one-report request with the text.
  CAllianceBattleLogDetailPrefab& OpenDetail(const char* id, const std::string& json) {
    // The open has to come before the reply. The reply sets only JsonData and the text holds no
    // log id, so the log can tie it to an entry only through the request this event causes.
    Raise(EVTID::ALLIANCE_BATTLELOG_DETAIL_OPEN, engine::Args(0, id, kHost));
    eng_.Advance(0);
    CProtoS2CAllianceBattleReportOneCheckResp one;
    one.JsonData = json;
    Arrive(MSGID::S2C_ALLIANCE_BATTLE_REPORT_ONE_CHECK_RESP, one);
    // Masks block input, so one left over from the request is removed before the test goes on.
    eng_.net().CancelAllMasks();
    eng_.Advance(0);
    return *Screen<CAllianceBattleLogDetailUI>().ui_main;
  }
  // Calls the control's own handlers directly, the mouse handler first and then the event handler,
  // and skips whichever is not set. There is no hit test and no look at visibility, so a test that
  // cares about those has to check them itself.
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
  // Rows show that the report was read. Without this, a failure to share could come from an empty
  // detail.
  ASSERT_GT(detail.GetScrollListItemCount(detail.scl_list), 0);
  auto& picker = Screen<CShareSelectChannelUI>();
  Touch(detail.btn_share, engine::MouseAction::Down);
  EXPECT_FALSE(picker.IsShowing()) << "only a release shares";

  Touch(detail.btn_share);
  ASSERT_TRUE(picker.IsShowing()) << "world and alliance: the channel picker";
  // Opening the detail and the picker may have sent messages. They are dropped so that the
  // exactly-one-share check counts the channel touch alone.
  eng_.net().ClearCalls();
  ASSERT_TRUE(ui_touch::Touch("CShareSelectChannelUI/CShareSelectChannelPrefab/0[0]/0"));
  eng_.Advance(0);
  const auto shares = SentRecords<CProtoClient2LogicShare>(MSGID::C2S_PLAYER_SHARE);
  ASSERT_EQ(shares.size(), 1u);
  EXPECT_EQ(shares[0].SystemTid, 34) << "the own alliance defended a base";
  std::vector<std::string> pieces;
  // A piece without content becomes an empty string, so it shows up as a mismatch in the list
  // below and is not read as a missing optional.
  for (const auto& piece : shares[0].NClient2LogicChat.ChatExParm) pieces.push_back(piece.Content.value_or(""));
  // The order is part of the check: defender, then attacker, then the replay link, which carries
  // the log id 9010 from the list and not a BattleUid from the report.
  EXPECT_THAT(pieces, ElementsAre(">/2>/2003>/1>/Lancer", ">/2>/2001>/1>/Archer", ">/24>/9010>/click_play_video_desc"));

  // A battle whose target no share message covers shares nothing.
  if (picker.IsShowing()) picker.Close();
  // Uses the second entry, so the report already held for 9010 cannot be the one shared here.
  CAllianceBattleLogDetailPrefab& other = OpenDetail("9011", Rally(3));
  eng_.net().ClearCalls();
  Touch(other.btn_share);
  EXPECT_FALSE(picker.IsShowing());
  // The closed picker alone would not rule out a share sent without asking for a channel, so the
  // sent messages are checked too.
  EXPECT_THAT(Sent(), ::testing::Not(::testing::Contains(SendOf(MSGID::C2S_PLAYER_SHARE))));
}

TEST_F(AllianceBattleLogScreens, TheReplayListOpensForAnEntryWithItsReportAndKeepsItWhenTheLogDropsIt) {
  auto& replay = Screen<CMailBattleReportCorpsReplayUI>();
  // An entry not yet shown in the detail has no report; an unknown id none either.
  for (const char* id : {"9010", "404"}) {
    // 9010 is in the list but has no text yet, while 404 is not in the list. Both must leave the
    // screen closed.
    Raise(EVTID::CORPS_BATTLE_REPLAY_OPEN, engine::Args(1, id, kHost));
    eng_.Advance(0);
    EXPECT_FALSE(replay.IsShowing()) << id;
  }
  CAllianceBattleLogDetailPrefab& detail = OpenDetail("9010", Rally());
  // The loop above raised the same event twice. Without this the exact match below would find
  // three lines and not one.
  eng_.events().ClearHistory();
  Touch(detail.btn_replay);
  EXPECT_THAT(RaisedLines(EVTID::CORPS_BATTLE_REPLAY_OPEN), ElementsAre(std::string("1 9010 ") + kHost));
  ASSERT_TRUE(replay.IsShowing());
  EXPECT_EQ(Items(*replay.ui_main), 2) << "one item per single battle";
  // Index 1 is the battle 7002, fought by 2001 against 1001, so the name shown must be Knight. The
  // first battle would give Lancer.
  auto* second = static_cast<CMailBattleReportCorpsReplayItemPrefab*>(replay.ui_main->GetScrollListItem(replay.ui_main->scl_list, 1));
  EXPECT_EQ(second->GetControl(20)->text, g_fnMakeRoleName("Knight", 1));

  // A list reply drops the entry's report and the detail moves on: the list keeps its own.
  detail.SetLogData("9011");
  // Delivering the list again replaces the entry's state, and the next line confirms that its
  // report is really gone. Otherwise the checks after it would prove nothing about the replay
  // list's own copy.
  Arrive(MSGID::S2C_ALLIANCE_BATTLE_REPORT_CHECK_RESP, list_);
  EXPECT_FALSE(Log().GetLogById("9010")->fake_mail);
  // Rebuilds the rows from the report. Without the refresh, a count of 2 could just be the rows
  // left from before.
  replay.ui_main->RefreshScrollList();
  EXPECT_EQ(Items(*replay.ui_main), 2);
  // mail_data is compared as a plain pointer, while held_mail is the owning one on the controller.
  // As long as the controller holds it, the panel's pointer outlives the log's report.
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
  // The second argument marks the request as one for a shared battle. No detail is opened here, so
  // the reply reaches the screen through the shared log alone.
  eng_.Call("link", [&] { CBattleLog_RequestLogById("9010", true); });
  CProtoS2CAllianceBattleReportOneCheckResp one;
  one.JsonData = Rally();
  Arrive(MSGID::S2C_ALLIANCE_BATTLE_REPORT_ONE_CHECK_RESP, one);
  eng_.Advance(0);
  // The test raises nothing after the request, so this single line comes from handling the reply.
  // The same source 1 that was refused in the loop now works, because a shared battle exists.
  EXPECT_THAT(RaisedLines(EVTID::SHARE_BATTLE_REPORT_OPEN), ElementsAre("1"));
  ASSERT_TRUE(screen.IsShowing());
  EXPECT_EQ(screen.ui_bg->lb_title->text, g_fnStringFormat("battle_video"));
  EXPECT_EQ(Items(*screen.ui_main), 2);
  // The same object, not an equal copy: the screen shows the log's shared battle itself.
  EXPECT_EQ(screen.ui_main->mail_data, Log().GetShareBattleLog().get());
}

// The detail's rows: title, sides, caption, then one army pair per index with the own side's
// army on the left, whichever side the own alliance fought on.
TEST_F(AllianceBattleLogScreens, TheDetailsArmyRowsAreTheReportsPairsWithTheOwnSideOnTheLeft) {
  struct Case {
    const char* own_alliance;
    std::vector<std::pair<std::string, std::string>> names;  // per row: left, right ("" an empty column)
    // The own side's army count as text: "2" when the alliance defends with Knight and Lancer, "1"
    // when it attacks with Archer.
    const char* left_sides;
  };
  // The rows show names as g_fnMakeRoleName builds them for a bind name of 1, so the expected ones
  // are made the same way.
  const std::string archer = g_fnMakeRoleName("Archer", 1), lancer = g_fnMakeRoleName("Lancer", 1),
                    knight = g_fnMakeRoleName("Knight", 1);
  // Defenders sort the player (1001) first, then the target (2003).
  const Case cases[] = {
      {"5001", {{knight, archer}, {lancer, ""}}, "2"},
      {"3001", {{archer, knight}, {"", lancer}}, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.own_alliance);
    // Set before the detail opens, because the own alliance decides which side goes left.
    g_game_client->player_attribute->alliance_uid = c.own_alliance;
    // Drops the report fetched in the previous case, so that the detail is filled anew for this
    // alliance.
    Arrive(MSGID::S2C_ALLIANCE_BATTLE_REPORT_CHECK_RESP, list_);
    CAllianceBattleLogDetailPrefab& detail = OpenDetail("9010", Rally());
    // Title, sides and caption take indexes 0 to 2. Both cases have two pairs, so the list holds 5
    // items, and pair r sits at index 3 + r.
    ASSERT_EQ(detail.GetScrollListItemCount(detail.scl_list), 3 + static_cast<int>(c.names.size()));
    auto* sides = dynamic_cast<CAllianceBattleLogCorpsInfoPrefab*>(detail.GetScrollListItem(detail.scl_list, 1));
    ASSERT_NE(sides, nullptr);
    // The control is named for the offence but belongs to the left column. With alliance 5001 it
    // shows the defenders' count.
    EXPECT_EQ(sides->lb_offence_army_count->text, c.left_sides) << "the own side's army count on the left";
    EXPECT_EQ(sides->lb_left_head->text, g_fnStringFormat("zhengzhengjilu_title_alliance"));
    auto* caption = dynamic_cast<CMailBattleReportTitlePrefab*>(detail.GetScrollListItem(detail.scl_list, 2));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->lb_title->text, g_fnStringFormat("mail_report_juntuan_jundui"));
    for (std::size_t r = 0; r < c.names.size(); ++r) {
      auto* row = dynamic_cast<CMailBattleReportBattleArmyPrefab*>(
          detail.GetScrollListItem(detail.scl_list, 3 + static_cast<int>(r)));
      ASSERT_NE(row, nullptr) << r;
      const auto& [left, right] = c.names[r];
      for (std::size_t col = 0; col < 2; ++col) {
        const std::string& want = col == 0 ? left : right;
        // An empty column is recognised by its hidden name, so the text is compared only where a
        // name is expected.
        EXPECT_EQ(row->lb_name[col]->visible, !want.empty()) << r << " " << col;
        if (!want.empty()) { EXPECT_EQ(row->lb_name[col]->text, want) << r << " " << col; }
      }
    }
  }
}

// Figures of one pair: power, the side's loss and the army's shares over the single battles.
TEST_F(AllianceBattleLogScreens, TheDetailsArmyPairShowsPowerLossAndDamageShares) {
  // Archer deals and takes all of the attack's damage; Lancer deals all of the defence's 10 and
  // takes 30 of its 40 (the other 10 fell on an army outside the sides' lists).
  const std::string json = R"({"TargetType":1,"OffRoleId":"2001","OffAllianceId":"3001","DefRoleId":"2003","DefAllianceId":"5001",
    "OffBeforeTotalPowerVal":1000,"OffAfterTotalPowerVal":750,"DefBeforeTotalPowerVal":800,"DefAfterTotalPowerVal":200,
    "OffArmyArray":[)" + Army("2001", 1000, 750) + R"(],"DefArmyArray":[)" + Army("2003", 800, 200) + R"(],
    "BattleArray":[{"ArmyArray":[{"RoleId":"2001","HeroArray":[{"BaseData":{"HeroTid":1,"SoldierTid":1001,"HeroLevel":7,"SoldierNum":1,"MaxSoldierNum":1},"CauseDamage":30,"SufferDamage":10}]},
                                {"RoleId":"2003","HeroArray":[{"BaseData":{"HeroTid":1,"SoldierTid":1001,"HeroLevel":7,"SoldierNum":1,"MaxSoldierNum":1},"CauseDamage":10,"SufferDamage":30}]}]},
                   {"ArmyArray":[{"RoleId":"2001","HeroArray":[{"BaseData":{"HeroTid":1,"SoldierTid":1001,"HeroLevel":7,"SoldierNum":1,"MaxSoldierNum":1},"CauseDamage":10,"SufferDamage":0}]},
                                {"RoleId":"3003","HeroArray":[{"BaseData":{"HeroTid":1,"SoldierTid":1001,"HeroLevel":7,"SoldierNum":1,"MaxSoldierNum":1},"CauseDamage":0,"SufferDamage":10}]}]}],
    "RoleArray":[{"RoleId":"2001","RoleName":"Archer","BindName":1},{"RoleId":"2003","RoleName":"Lancer","BindName":1}]})";
  CAllianceBattleLogDetailPrefab& detail = OpenDetail("9010", json);
  // Three leading rows and a single pair, since each side has one army.
  ASSERT_EQ(detail.GetScrollListItemCount(detail.scl_list), 4);
  auto* row = dynamic_cast<CMailBattleReportBattleArmyPrefab*>(detail.GetScrollListItem(detail.scl_list, 3));
  ASSERT_NE(row, nullptr);
  struct Column {
    std::size_t at;
    // Loss is the drop as a share of the power before: Lancer (800 - 200) / 800 = 75.0%, Archer
    // (1000 - 750) / 1000 = 25.0%. Dealt and suffered are shares of the side's sum over both
    // battles, so Archer's 30 + 10 is all of 40.
    const char *power, *loss, *dealt, *suffered;
  };
  // The own alliance defended: Lancer on the left.
  for (const Column& c : {Column{0, "800", "75.0%", "100.0%", "75.0%"}, Column{1, "1,000", "25.0%", "100.0%", "100.0%"}}) {
    SCOPED_TRACE(c.at);
    // The power shown is the one before the battle, with digits grouped: 1000 appears as "1,000",
    // not the 750 left afterwards.
    EXPECT_EQ(row->lb_power[c.at]->text, c.power);
    EXPECT_EQ(row->lb_loss[c.at]->text, c.loss);
    EXPECT_EQ(row->lb_damage_dealt[c.at]->text, c.dealt);
    EXPECT_EQ(row->lb_damage_suffered[c.at]->text, c.suffered);
  }
}

TEST_F(AllianceBattleLogScreens, AnArmyWithoutItsFieldsOrAGarbledTextGetsALineAndKeepsTheLog) {
  // The second defender is a number and the first attacker lacks heroes and power.
  const std::string json = R"({"TargetType":1,"OffRoleId":"2001","OffAllianceId":"3001","DefRoleId":"2003","DefAllianceId":"5001",
    "OffArmyArray":[{"RoleId":"2001"}],"DefArmyArray":[)" + Army("2003", 700, 100) + R"(,17],
    "RoleArray":[{"RoleId":"2001","RoleName":"Archer","BindName":1},{"RoleId":"2003","RoleName":"Lancer","BindName":1}]})";
  eng_.console().Clear();
  CAllianceBattleLogDetailPrefab& detail = OpenDetail("9010", json);
  // Armies are numbered from 1 in these lines, so the bare 17 at index 1 is army 2. Other lines
  // may be written as well.
  EXPECT_THAT(eng_.console().Lines(),
              ::testing::IsSupersetOf({HasSubstr("battle 9010: attacking army 1 has no heroes, power"),
                                       HasSubstr("battle 9010: defending army 2 has no role id, heroes, power")}));
  ASSERT_EQ(detail.GetScrollListItemCount(detail.scl_list), 5) << "both pairs still shown";
  // Index 4 is the second pair. The own alliance defends, so its left column belongs to the entry
  // 17, which has no fields to show.
  auto* second = dynamic_cast<CMailBattleReportBattleArmyPrefab*>(detail.GetScrollListItem(detail.scl_list, 4));
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->lb_power[0]->visible);
  EXPECT_EQ(second->lb_power[0]->text, "0");
  EXPECT_FALSE(second->lb_name[1]->visible) << "one attacker: the right column is empty";
  // Compared with the exact input: the odd entry 17 must survive, neither removed nor rewritten.
  EXPECT_EQ(Log().GetLogById("9010")->battle_data_orignal_json.value_or(""), json) << "the entry keeps its text";

  // A text that is no report: a line, an empty detail, the other entry untouched.
  eng_.console().Clear();
  // The text breaks off inside an array and cannot be parsed. Here not even the title row appears,
  // unlike above, where only single armies were incomplete.
  CAllianceBattleLogDetailPrefab& garbled = OpenDetail("9011", "{\"OffArmyArray\":[");
  EXPECT_EQ(garbled.GetScrollListItemCount(garbled.scl_list), 0);
  EXPECT_THAT(eng_.console().Lines(), ::testing::Contains(HasSubstr("battle 9011: its text is not a battle report")));
  // Both entries stay in the log: a bad text costs its entry the report, not its place.
  EXPECT_EQ(Log().GetAllLogArray().size(), 2u);
  EXPECT_EQ(Log().GetLogById("9010")->battle_data_orignal_json.value_or(""), json);
}

}  // namespace
