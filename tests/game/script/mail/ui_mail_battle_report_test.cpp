// The battle, nest and rally report views driven in the mail window: the sides and the army
// pairs with the reader's side on the left, hero cells, the playback and share row with each
// kind's share, the replay list and its replays, the army info dialog, the shared-report
// screen, and the scroll position kept while the window is covered.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/language.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/mail.h"
#include "game/login_res/common/msgprotoclass/player_property.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/login_res/common/wov_accessor.h"
#include "game/script/buff/buff_mgr.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/hyperlink_processer.h"
#include "game/login_res/common/msgprotoclass/chat.h"
#include "game/script/mail/mail_mgr.h"
#include "game/script/mail/report/ui_mail_battle_report_collect.h"
#include "game/script/mail/report/ui_mail_battle_report_scout.h"
#include "game/script/common/game_wov.h"
#include "game/script/mail/report/ui_mail_battle_report_corps_replay.h"
#include "game/script/mail/report/ui_mail_battle_report_normal.h"
#include "game/script/mail/report/ui_mail_battle_report_normal_battle.h"
#include "game/script/mail/report/ui_mail_battle_report_plunder_battle.h"
#include "game/script/mail/ui_mail_main.h"
#include "game/script/player/player_attribute.h"
#include "game/script/pvp/pvp_mgr.h"
#include "support/mail_record.h"
#include "support/world_map_road.h"

namespace {

using namespace game;
using namespace ::testing;
using game::Value;

// Builds the JSON of one hero with its damage figures beside the nested BaseData. The soldier
// maximum is fixed at 200, and the bars of the army dialog are measured against it: 100 before and
// 60 after give 0.5 and 0.3. Change the 200 and those expected values change with it.
std::string Hero(int hero, int before, int after, int cause, int suffer) {
  return R"({"BaseData":{"HeroTid":)" + std::to_string(hero) + R"(,"SoldierTid":1001,"HeroLevel":7,"SoldierNum":)" +
         std::to_string(before) + R"(,"MaxSoldierNum":200},"AfterSoldierNum":)" + std::to_string(after) +
         R"(,"CauseDamage":)" + std::to_string(cause) + R"(,"SufferDamage":)" + std::to_string(suffer) + "}";
}
// Wraps hero texts into the JSON of one army. The heroes are pasted in as they come, so the caller
// joins several with commas, and an empty text gives an army with an empty HeroArray. The role id
// goes out as quoted text while the two power figures go out as bare numbers.
std::string Army(const char* role, const std::string& heroes, int64_t before, int64_t after) {
  return std::string(R"({"RoleId":")") + role + R"(","HeroArray":[)" + heroes + R"(],"BeforeArmyPowerVal":)" +
         std::to_string(before) + R"(,"AfterArmyPowerVal":)" + std::to_string(after) + "}";
}
// A single battle of Knight (1001, the reader) against Baron (2002).
std::string Battle(const std::string& armies, int result = 1, const char* uid = "7001") {
  // The names, levels and alliances belong to the two sides, not to the role ids in the armies.
  // The attacker is Knight, level 5, of alliance 5001, and the defender is Baron, level 4, with
  // alliance "0", which stands for none. A test that lists army 2002 first therefore makes 2002
  // the one called Knight. The results used here are 0 for a draw, 1 for a win of the attacker and
  // 2 for a loss.
  return R"({"OffFaceId":7,"OffRoleName":"Knight","OffBindName":1,"OffAllianceId":"5001","OffAllianceIcon":12,
    "OffAllianceName":"Iron Wolves","DefFaceId":3,"DefRoleName":"Baron","DefBindName":1,"DefAllianceId":"0",
    "DefAllianceName":"","OffRoleLv":5,"DefRoleLv":4,"BattleResult":)" +
         std::to_string(result) + R"(,"BattleUid":")" + uid + R"(","ArmyArray":[)" + armies + "]}";
}

// Sets up a reader with role id 1001 and offers the steps the tests share: File puts a mail in the
// box, Show opens it in the real mail window and hands back its view, RowsOf picks the rows of one
// type out of that view, and Touch works a control. The usual order is File, Show, RowsOf, Touch.
class BattleReportViews : public test_support::WorldMapRoad {
 protected:
  void SetUp() override {
    WorldMapRoad::SetUp();
    for (const char* path : {"/language/lang_mail.xml", "/language/lang_map.xml", "/language/lang_common_messagebox.xml"})
      CLanguageMgr::Get().AddFileByResource(path);
    // The reader must be 1001 before any mail is filed or shown, since the expected left and right
    // sides and the "me" and "enemy" labels are those of this role.
    g_game_client->player_attribute->role_id = "1001";
    // The scout level that releases every hero detail.
    CProtoPlayerPropertiesList properties;
    CProtoPlayerProperties& scout = properties.AddPlayerProperties();
    scout.PropertyId = 2501;
    scout.Val = "5";
    eng_.Call("properties", [&] {
      // The property rows are loaded only when 2501 is not known yet, and before the values are
      // set, so that SetProperties finds the entry it has to fill.
      if (!g_game_client->player_attribute->GetPropertiesInfoById(2501)) g_game_client->player_attribute->GetPlayerPropertiesWOV();
      g_game_client->player_attribute->SetProperties(properties);
    });
    // Masks left over from the setup are cancelled here so that each test starts without them.
    eng_.net().CancelAllMasks();
  }
  CMailMsgMgr& Box() { return *g_game_client->mgr_mail; }
  // Files a report the way a received mail arrives, through SetMailInfo, and returns the box's own
  // entry for it, looked up again by id. The sender has two uses: for a plain battle it is the
  // other player's role id, while for a report with object 2 it is the number of the nest. The
  // object goes into ParamN64_2 and the replay id into ParamU64_2.
  CMailMsg* File(const char* id, int function_id, std::string content, const char* sender = "2002",
                 int64_t object = 0, const char* replay = "8101") {
    CProtoMailInfo r = test_support::MailRecord(id, function_id, kNow - 60, 1, sender, "Baron");
    r.ParamN64_2 = object;
    r.ParamU64_2 = replay;
    r.ContentText = std::move(content);
    // The record is entered inside an engine call, like every other step here that changes the
    // game's state, and the lookup comes only after that call has returned.
    eng_.Call("enter", [&] { Box().SetMailInfo(r); });
    return Box().GetOneMailDataByMailId(id);
  }
  // The window is looked up by its registered name on each use, so the tests keep no pointer to it
  // across opening and closing.
  CMailMainUI& Window() { return *static_cast<CMailMainUI*>(CUIManage::Singleton().GetUIController("CMailMainUI")); }
  // Opens the window on the Report tab and shows the mail.
  CMailNormalBgPrefab* Show(const char* id) {
    // Works from whatever state the window is in: it is opened only if it is not showing and the
    // tab is touched only if another one is current, so a test may call Show several times in a
    // row. The engine is advanced after each step because the next one reads what that step has
    // changed.
    if (!Window().IsShowing()) {
      eng_.Call("raise", [&] { eng_.events().Raise(EVTID::MAIL_MAIN_OPEN); });
      eng_.Advance(0);
    }
    if (Window().cur_type != static_cast<int>(EMailType::Report)) {
      eng_.Call("tap", [&] { ui_touch::Touch("CMailMainUI/CVanoCommonBgPrefab/common_side_tab_item_3/0"); });
      eng_.Advance(0);
    }
    Raise(EVTID::MAIL_SHOW_CONTENT, engine::Args(static_cast<int>(EMailType::Report), id));
    eng_.Advance(0);
    // The view stays owned by the window, and a later Show puts a new view in its place, even for
    // the same mail. Pointers to the view and to its rows must then be fetched again, as the tests
    // do after every Show.
    return Window().mail_info_frame.get();
  }
  // Collects the rows of type T in list order. Rows of another type fail the cast and are passed
  // over, so index 0 is the first row of that type and not the first row of the list. An empty
  // result means that the view has no such row.
  template <class T>
  std::vector<T*> RowsOf(CMailNormalBgPrefab* view) {
    std::vector<T*> rows;
    for (int i = 0; i < view->GetScrollListItemCount(view->scl_content); ++i)
      if (auto* row = dynamic_cast<T*>(view->GetScrollListItem(view->scl_content, i))) rows.push_back(row);
    return rows;
  }
  // Reads a control by its number within the row. In an army pair the numbers from 100 belong to
  // the left column and those from 200 to the right one, so 107 and 207 are the same figure for
  // the two sides. The row must have the control, since the lookup is used without a check.
  static std::string Text(CPrefabGui* row, int id) { return row->GetControl(id)->text; }
  static bool Shown(CPrefabGui* row, int id) { return row->GetControl(id)->visible; }
  // Calls the control's own handlers directly, first on_mouse with a released button and then
  // on_event, whichever of them are set. No screen position or visibility is looked at, so a test
  // that cares whether the control shows must check that itself.
  void Touch(engine::Control* control) {
    eng_.Call("tap", [&] {
      engine::ControlInput in;
      in.action = engine::MouseAction::Up;
      if (control->on_mouse) control->on_mouse(*control, in);
      if (control->on_event) control->on_event(*control, in);
    });
    eng_.Advance(0);
  }
};

TEST_F(BattleReportViews, ADefencePutsTheReadersArmyLeftAndAnAttackWithoutDefenderHasNoPlayback) {
  // The document always lists the attacker's army first. Here that is 2002 and the reader is
  // second, so the view has to swap the two to bring the reader to the left. The powers make the
  // loss easy to follow: 5000 to 3766 is 1234 lost, and 1234 of 5000 is 24.68, shown as 24.7%.
  const std::string attacker = Army("2002", Hero(2, 100, 60, 50, 10), 5000, 3766);
  const std::string mine = Army("1001", Hero(1, 100, 100, 0, 0), 5000, 5000);
  File("1", 20006, Battle(attacker + "," + mine, 2));
  auto* view = dynamic_cast<CMailBattleReportNormalBattlePrefab*>(Show("1"));
  ASSERT_NE(view, nullptr);
  auto sides = RowsOf<CMailBattleReportInfoPrefab>(view);
  ASSERT_EQ(sides.size(), 1u);
  EXPECT_EQ(sides[0]->lb_sponsor_name->text, g_fnMakeRoleName("Baron", 1)) << "the defender, the reader, left";
  EXPECT_EQ(sides[0]->lb_target_name->text, g_fnMakeRoleName("Knight", 1));
  EXPECT_FALSE(sides[0]->lb_offence_alliance_name->visible) << "the defender has no alliance";
  EXPECT_TRUE(sides[0]->lb_defence_alliance_name->visible);
  EXPECT_EQ(sides[0]->lb_defence_alliance_name->text, "Iron Wolves");
  auto pairs = RowsOf<CMailBattleReportBattleArmyPrefab>(view);
  ASSERT_EQ(pairs.size(), 1u);
  ASSERT_TRUE(pairs[0]->army_pair[0] && pairs[0]->army_pair[1]);
  EXPECT_EQ(pairs[0]->army_pair[0]->army_data->role_id, "1001");
  EXPECT_EQ(Text(pairs[0], 107), "0.0%") << "no loss";
  EXPECT_EQ(Text(pairs[0], 207), "24.7%");
  EXPECT_EQ(RowsOf<CCMailBattleReportBattlePlaybackPrefab>(view).size(), 1u);
  // Resource row: a defence at a city lists what it lost.
  EXPECT_EQ(RowsOf<CMailBattleReportInfoResourcePrefab>(view).size(), 1u);

  // Only the attacker's army is in this document. The missing side must count as 0 armies with 0
  // power, leave its half of the pair empty with its controls hidden, and take the playback row
  // away, while the left half shows as usual.
  File("2", 20005, Battle(Army("1001", Hero(1, 100, 60, 50, 10), 1234, 0)));
  view = dynamic_cast<CMailBattleReportNormalBattlePrefab*>(Show("2"));
  ASSERT_NE(view, nullptr);
  sides = RowsOf<CMailBattleReportInfoPrefab>(view);
  ASSERT_EQ(sides.size(), 1u);
  EXPECT_EQ(sides[0]->lb_defence_army_count->text, "0");
  EXPECT_EQ(sides[0]->lb_defence_army_power->text, "0");
  EXPECT_EQ(sides[0]->lb_offence_army_power->text, "1,234");
  pairs = RowsOf<CMailBattleReportBattleArmyPrefab>(view);
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_FALSE(pairs[0]->army_pair[1]);
  // These are controls of the right column, which must all hide when the pair has no second army.
  // The id is printed on failure to tell which one stayed visible.
  for (int id : {200, 201, 202, 206, 209, 210, 211}) EXPECT_FALSE(Shown(pairs[0], id)) << id;
  EXPECT_TRUE(Shown(pairs[0], 111));
  EXPECT_TRUE(RowsOf<CCMailBattleReportBattlePlaybackPrefab>(view).empty());

  // A document that does not parse: the view that says so.
  File("3", 20005, "{not json");
  // The view is cast to the type for unreadable reports, so a normal battle view with empty parts
  // would fail here. Its two rows are the title and the line that says the report cannot be read.
  auto* unreadable = dynamic_cast<CMailBattleReportUnreadablePrefab*>(Show("3"));
  ASSERT_NE(unreadable, nullptr);
  EXPECT_EQ(unreadable->GetScrollListItemCount(unreadable->scl_content), 2);
}

TEST_F(BattleReportViews, TheArmyDialogShowsHeroBarsLossesAndDamageShares) {
  // The figures are chosen so that the shares come out exact. The first hero caused 50 of 50 + 350
  // = 400, which is 12.5%, and suffered 30 of 30 + 0, which is 100%. It went from 100 to 60
  // soldiers and so lost 40, while the second kept all 200 and shows no loss.
  const std::string heroes = Hero(1, 100, 60, 50, 30) + "," + Hero(2, 200, 200, 350, 0);
  File("1", 20005, Battle(Army("1001", heroes, 5000, 3766) + "," + Army("2002", Hero(3, 10, 0, 0, 0), 5000, 5000)));
  auto* view = Show("1");
  auto pairs = RowsOf<CMailBattleReportBattleArmyPrefab>(view);
  ASSERT_EQ(pairs.size(), 1u);
  // The left column's touch area opens the army info dialog with the reader's army.
  Touch(pairs[0]->GetControl(1));
  auto* dialog = static_cast<CCorpsBattleArmyInfoUI*>(CUIManage::Singleton().GetUIController("CCorpsBattleArmyInfoUI"));
  ASSERT_TRUE(dialog->IsShowing());
  // This reference is good for the first opening only. Once the other army has been opened, the
  // checks below go through dialog->ui_main again instead of reusing it.
  CCorpsBattleArmyInfoPrefab& army = *dialog->ui_main;
  EXPECT_EQ(army.lb_power->text, "5,000");
  EXPECT_EQ(army.lb_power_lost->text, "-1,234");
  EXPECT_TRUE(army.lb_power_lost->visible);
  EXPECT_EQ(army.lb_side->text, g_fnStringFormat("mail_report_battle_army_me"));
  ASSERT_EQ(army.GetScrollListItemCount(army.scl_heroes), 2);
  // The cells come in the order of HeroArray, so cell 0 is the hero written first in the document
  // and cell 1 the one after it.
  auto* cell = static_cast<CCMailBattleReportBattleHeroPrefab*>(army.GetScrollListItem(army.scl_heroes, 0));
  EXPECT_DOUBLE_EQ(cell->pb_before->progress, 0.5);
  EXPECT_DOUBLE_EQ(cell->pb_after->progress, 0.3);
  EXPECT_EQ(cell->lb_lost->text, "-40");
  EXPECT_TRUE(cell->lb_lost->visible);
  EXPECT_EQ(cell->lb_cause->text, "12.5%");
  EXPECT_EQ(cell->lb_suffer->text, "100.0%");
  auto* second = static_cast<CCMailBattleReportBattleHeroPrefab*>(army.GetScrollListItem(army.scl_heroes, 1));
  EXPECT_FALSE(second->lb_lost->visible);
  EXPECT_EQ(second->lb_suffer->text, "0.0%") << "a share of a total of 0 is 0";

  // The right column's touch area shows the other army in its place; the confirm closes.
  Touch(pairs[0]->GetControl(2));
  // The dialog was not closed in between: touching the other column while it is open has to
  // replace its contents and leave it showing.
  ASSERT_TRUE(dialog->IsShowing());
  EXPECT_FALSE(dialog->ui_main->lb_power_lost->visible) << "5,000 before and after";
  EXPECT_EQ(dialog->ui_main->lb_side->text, g_fnStringFormat("mail_report_battle_army_enemy"));
  Touch(dialog->ui_main->btn_confirm);
  EXPECT_FALSE(dialog->IsShowing());
}

TEST_F(BattleReportViews, APairsNameOpensThePlayerButNotANestAndTheHeroOnlySounds) {
  File("1", 20005, Battle(Army("1001", Hero(1, 100, 60, 0, 0), 100, 90) + "," + Army("2002", Hero(2, 1, 1, 0, 0), 1234567, 0)));
  auto pairs = RowsOf<CMailBattleReportBattleArmyPrefab>(Show("1"));
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(Text(pairs[0], 206), "1,234,567");
  // The history is emptied after the mail is shown, so the lines checked next come from the
  // touches alone.
  eng_.events().ClearHistory();
  Touch(pairs[0]->GetControl(211));
  EXPECT_THAT(RaisedLines(EVTID::QUERY_PLAYER_INFO_OPEN), ElementsAre("0 2002"));
  // Controls 200 and 201 must not open the player. The count stays at the 1 that the name, control
  // 211, raised just before.
  Touch(pairs[0]->GetControl(200));
  Touch(pairs[0]->GetControl(201));
  EXPECT_EQ(RaisedCount(EVTID::QUERY_PLAYER_INFO_OPEN), 1);

  // Object 2 makes the opponent a nest and the sender "2" gives its number, which is the 2 in the
  // expected name. The nest's army carries role id "0", so there is no player behind the name and
  // touching it must raise nothing.
  File("2", 20013, Battle(Army("1001", Hero(1, 100, 60, 0, 0), 100, 90) + "," + Army("0", "", 500, 0)), "2", 2);
  pairs = RowsOf<CMailBattleReportBattleArmyPrefab>(Show("2"));
  ASSERT_EQ(pairs.size(), 1u);
  ASSERT_TRUE(pairs[0]->army_pair[1] && pairs[0]->army_pair[1]->role_data);
  EXPECT_TRUE(pairs[0]->army_pair[1]->role_data->is_AA);
  EXPECT_EQ(Text(pairs[0], 211), g_fnMakeRoleName(g_fnStringFormat("The_predator", 2), 1));
  eng_.events().ClearHistory();
  Touch(pairs[0]->GetControl(211));
  EXPECT_EQ(RaisedCount(EVTID::QUERY_PLAYER_INFO_OPEN), 0);
}

TEST_F(BattleReportViews, EveryKindSharesItsSystemMessageOrNothing) {
  // The armies have no heroes, since the share link depends on the kind of report, the object and
  // the two sides. The sample is the same for all single battles, so the differences between those
  // cases come from the function id and the object alone.
  const std::string single = Battle(Army("1001", "", 1, 1) + "," + Army("2002", "", 1, 1));
  // Builds a rally on target 101 by target type. The alliance id is the other thing that varies:
  // in the cases of type 5, "6001" adds a piece of type 5 for the alliance and "0" leaves it out,
  // which also changes the system message, 37 against 39.
  auto rally = [](int type, const char* target_alliance) {
    return std::string(R"({"BattleResult":1,"TargetType":)") + std::to_string(type) +
           R"(,"OffRoleId":"1001","DefRoleId":"101","DefAllianceId":")" + target_alliance +
           R"(","DefAllianceName":"Falcons","RoleArray":[{"RoleId":"1001","RoleName":"Knight","BindName":1}]})";
  };
  struct Case {
    int function_id;
    int64_t object;
    std::string doc;
    // Empty when the report has no system message and therefore cannot be shared. Pieces may still
    // be present then, as in the case of 20005 with object 3, so the number of pieces says nothing
    // about whether sharing is possible.
    std::optional<int64_t> tid;
    std::vector<int> kinds;  // the make types of the pieces, in order
  };
  // The order of the pieces matters as much as their types. The same rally on an alliance's point
  // gives 2, 5, 11 for the attacker's report 20007 and 5, 11, 2 for the defender's report 20008.
  const Case cases[] = {
      {20005, 0, single, 31, {2, 2}},          {20005, 1, single, 35, {2, 2}},      {20005, 2, single, 31, {2, 27}},
      {20005, 3, single, std::nullopt, {2}},   {20013, 2, single, 31, {2, 27}},     {20006, 0, single, 32, {2, 2}},
      {20006, 1, single, 36, {2, 2}},          {20006, 2, single, std::nullopt, {2, 2}},
      {20007, 0, rally(1, "0"), 33, {2}},      {20007, 0, rally(5, "6001"), 37, {2, 5, 11}},
      {20007, 0, rally(5, "0"), 39, {2, 11}},  {20008, 0, rally(1, "0"), 34, {2}},
      {20008, 0, rally(5, "6001"), 38, {5, 11, 2}}, {20008, 0, rally(3, "0"), std::nullopt, {}},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each case is filed under its position, counted from 1. The lookups of mails "1" and "3"
    // after the loop rely on it, so a new case belongs at the end of the table, or those ids must
    // be changed as well.
    const std::string id = std::to_string(++n);
    CMailMsg* mail = File(id.c_str(), c.function_id, c.doc, "2002", c.object);
    ASSERT_NE(mail, nullptr);
    // GetLink works from the mail alone, so no window has to be open for these cases.
    const CReportShareLink link = CCMailBattleReportBattleButtonPrefab::GetLink(*mail);
    EXPECT_EQ(link.system_tid, c.tid) << n;
    std::vector<int> kinds;
    // A piece's text starts with ">/" and its type. Dropping those two characters lets stoi read
    // the digits up to the next ">", so ">/27>/The_predator>/0" gives 27. A piece without a number
    // there would make stoi throw and fail the test.
    for (const CChatExParm& piece : link.pieces) kinds.push_back(std::stoi(piece.content.substr(2)));
    EXPECT_EQ(kinds, c.kinds) << n;
  }
  // The sender's piece names its role, bind flag and name.
  EXPECT_EQ(CCMailBattleReportBattleButtonPrefab::GetLink(*Box().GetOneMailDataByMailId("1")).pieces[1].content,
            ">/2>/2002>/1>/Baron");
  EXPECT_EQ(CCMailBattleReportBattleButtonPrefab::GetLink(*Box().GetOneMailDataByMailId("3")).pieces[1].content,
            ">/27>/The_predator>/0") << "a sender naming no nest row";
}

TEST_F(BattleReportViews, TheShareButtonSendsTheReportWithItsReplayListLink) {
  File("1", 20005, Battle(Army("1001", "", 1, 1) + "," + Army("2002", "", 1, 1)));
  auto rows = RowsOf<CCMailBattleReportBattlePlaybackPrefab>(Show("1"));
  ASSERT_EQ(rows.size(), 1u);
  // Showing the mail may send messages of its own. They are dropped here, so what is counted below
  // was sent by the share button.
  eng_.net().ClearCalls();
  Touch(rows[0]->btn_share);
  const auto shares = SentRecords<CProtoClient2LogicShare>(MSGID::C2S_PLAYER_SHARE);
  ASSERT_EQ(shares.size(), 1u);
  EXPECT_EQ(shares[0].SystemTid, 31);
  // Two pieces come from the report's own link, as in the first case of the test before, and the
  // button adds the third. That one opens the replay list, and the 1 in it is the id of the shared
  // mail.
  ASSERT_EQ(shares[0].NClient2LogicChat.ChatExParm.size(), 3u);
  EXPECT_EQ(shares[0].NClient2LogicChat.ChatExParm[2].Content, ">/23>/1>/click_play_video_desc");

  // A battle report of an object other than a player, a point or a nest cannot be shared.
  File("2", 20005, Battle(Army("1001", "", 1, 1) + "," + Army("2002", "", 1, 1)), "2002", 7);
  rows = RowsOf<CCMailBattleReportBattlePlaybackPrefab>(Show("2"));
  ASSERT_EQ(rows.size(), 1u);
  eng_.net().ClearCalls();
  Touch(rows[0]->btn_share);
  EXPECT_THAT(Sent(), ::testing::Not(::testing::Contains(SendOf(MSGID::C2S_PLAYER_SHARE))));
}

TEST_F(BattleReportViews, TheReplayListOfADefenceHoldsOneItemAndReplaysItsRecord) {
  // The attacker is 2002 with 700 and the reader defends with 900. The replay id 8101 in the mail
  // differs from the battle id 7001 in the document, so the check at the end can tell which of the
  // two the replay uses.
  File("1", 20006, Battle(Army("2002", Hero(2, 1, 1, 0, 0), 700, 0) + "," + Army("1001", Hero(1, 1, 1, 0, 0), 900, 0)), "2002",
       0, "8101");
  auto rows = RowsOf<CCMailBattleReportBattlePlaybackPrefab>(Show("1"));
  ASSERT_EQ(rows.size(), 1u);
  eng_.events().ClearHistory();
  Touch(rows[0]->btn_play);
  // The event carries the mail's id and the path of the window part that asked for the list. The
  // rally test raises it directly in the same form.
  EXPECT_THAT(RaisedLines(EVTID::CORPS_BATTLE_REPLAY_OPEN), ElementsAre("0 1 CMailMainUI/CVanoCommonBgPrefab"));
  auto* list = static_cast<CMailBattleReportCorpsReplayUI*>(CUIManage::Singleton().GetUIController("CMailBattleReportCorpsReplayUI"));
  ASSERT_TRUE(list->IsShowing());
  CMailBattleReportCorpsReplayPrefab& panel = *list->ui_main;
  ASSERT_EQ(panel.GetScrollListItemCount(panel.scl_list), 1);
  auto* item = static_cast<CMailBattleReportCorpsReplayItemPrefab*>(panel.GetScrollListItem(panel.scl_list, 0));
  // Items are numbered from 1, although the list is read from 0. The battle index given to the
  // replay counts in the same way.
  EXPECT_EQ(item->index, 1);
  EXPECT_EQ(Text(item, 10), g_fnMakeRoleName("Knight", 1)) << "the attacker left, whoever reads";
  EXPECT_EQ(Text(item, 12), "700");
  EXPECT_EQ(Text(item, 20), g_fnMakeRoleName("Baron", 1));
  EXPECT_EQ(Text(item, 22), "900");
  // The table is filled when the list opens and is keyed by role id. The reader is the defender
  // here, so 1001 has the defender's level 4 and 2002 has the attacker's alliance 5001.
  ASSERT_EQ(g_fnReportViewerTable().count("1001"), 1u);
  EXPECT_EQ(g_fnReportViewerTable().at("1001").level, "4");
  EXPECT_EQ(g_fnReportViewerTable().at("2002").alliance_id, "5001");
  // One face's army, then the other's in its place.
  auto* dialog = static_cast<CCorpsBattleArmyInfoUI*>(CUIManage::Singleton().GetUIController("CCorpsBattleArmyInfoUI"));
  Touch(item->GetControl(11));
  ASSERT_TRUE(dialog->IsShowing());
  EXPECT_EQ(dialog->ui_main->lb_power->text, "700");
  Touch(item->GetControl(21));
  ASSERT_TRUE(dialog->IsShowing());
  EXPECT_EQ(dialog->ui_main->lb_power->text, "900");
  Touch(dialog->ui_main->btn_confirm);
  eng_.net().ClearCalls();
  Touch(item->GetControl(1));
  // A single battle replays by the id in the mail, 8101, and not by the BattleUid 7001 of its
  // document. A rally does the opposite and takes the ids of its battles, as the next test shows.
  EXPECT_THAT(g_game_client->mgr_pvp->array_battle_id(), ElementsAre("8101"));
  EXPECT_EQ(g_game_client->mgr_pvp->current_battle_index(), 1);
}

TEST_F(BattleReportViews, ARallyReplaysTheChosenBattleWithItsNeighbours) {
  std::string battles;
  // Each battle gets its own id, so the order of the ids handed to the replay can be checked. Four
  // of them give the third a neighbour on both sides.
  for (const char* uid : {"7001", "7002", "7003", "7004"}) {
    if (!battles.empty()) battles += ",";
    battles += Battle(Army("1001", Hero(1, 1, 1, 0, 0), 10, 5) + "," + Army("2002", "", 10, 5), 1, uid);
  }
  const std::string doc = R"({"BattleResult":1,"TargetType":1,"OffRoleId":"1001","DefRoleId":"2002",
    "OffArmyArray":[)" + Army("1001", "", 10, 5) + R"(],"DefArmyArray":[)" + Army("2002", "", 10, 5) +
                          R"(],"BattleArray":[)" + battles +
                          R"(],"RoleArray":[{"RoleId":"1001","RoleName":"Knight","BindName":1,"RoleLv":5},
    {"RoleId":"2002","RoleName":"Baron","BindName":1,"RoleLv":4}]})";
  File("1", 20007, doc);
  // The list is opened by its event alone, without showing the mail first: it finds the report in
  // the mail box by the id "1".
  Raise(EVTID::CORPS_BATTLE_REPLAY_OPEN, engine::Args(0, "1", "CMailMainUI/CVanoCommonBgPrefab"));
  eng_.Advance(0);
  auto* list = static_cast<CMailBattleReportCorpsReplayUI*>(CUIManage::Singleton().GetUIController("CMailBattleReportCorpsReplayUI"));
  ASSERT_TRUE(list->IsShowing());
  CMailBattleReportCorpsReplayPrefab& panel = *list->ui_main;
  ASSERT_EQ(panel.GetScrollListItemCount(panel.scl_list), 4);
  auto* third = static_cast<CMailBattleReportCorpsReplayItemPrefab*>(panel.GetScrollListItem(panel.scl_list, 2));
  EXPECT_EQ(Text(third, 0), g_fnStringFormat("mail_report_juntuan_replay_title", 3));
  EXPECT_EQ(g_fnReportViewerTable().size(), 2u) << "one entry per role";
  // Choosing one battle passes on all four ids and marks the third as current, which is what lets
  // the player step back to 7002 and on to 7004.
  Touch(third->GetControl(1));
  CPvpMgr& pvp = *g_game_client->mgr_pvp;
  EXPECT_THAT(pvp.array_battle_id(), ElementsAre("7001", "7002", "7003", "7004"));
  EXPECT_EQ(pvp.current_battle_index(), 3);
  EXPECT_TRUE(pvp.HasPrev());
  EXPECT_TRUE(pvp.HasNext());

  // A mail id no list holds opens nothing.
  list->Close();
  eng_.Advance(0);
  Raise(EVTID::CORPS_BATTLE_REPLAY_OPEN, engine::Args(0, "404", ""));
  eng_.Advance(0);
  EXPECT_FALSE(list->IsShowing());
}

TEST_F(BattleReportViews, ARallyViewPairsEachRankAndShowsTheReadersSideLeft) {
  // Three attackers face one defender, so the rows follow the longer side and two of them have no
  // right half. Role 2003 is left out of RoleArray on purpose, to show an army whose role has no
  // name.
  const std::string doc = R"({"BattleResult":1,"TargetType":1,"OffRoleId":"1001","DefRoleId":"2002",
    "OffAllianceName":"Iron Wolves","OffArmyArray":[)" +
                          Army("1001", Hero(1, 1, 1, 300, 0), 3000, 2000) + "," + Army("2001", Hero(2, 1, 1, 100, 0), 2000, 2000) +
                          "," + Army("2003", "", 1000, 1000) + R"(],"DefArmyArray":[)" +
                          Army("2002", Hero(3, 1, 1, 0, 400), 1234567, 0) + R"(],"BattleArray":[)" +
                          Battle(Army("1001", Hero(1, 1, 1, 300, 0), 1, 1) + "," + Army("2002", Hero(3, 1, 1, 0, 400), 1, 1)) +
                          R"(],"RoleArray":[{"RoleId":"1001","RoleName":"Knight","BindName":1},
    {"RoleId":"2001","RoleName":"Archer","BindName":1},{"RoleId":"2002","RoleName":"Baron","BindName":1}],
    "OffBeforeTotalPowerVal":6000,"OffAfterTotalPowerVal":5000,"DefBeforeTotalPowerVal":1234567,"DefAfterTotalPowerVal":0})";
  File("1", 20007, doc);
  auto* view = dynamic_cast<CMailBattleReportCorpsBattlePrefab*>(Show("1"));
  ASSERT_NE(view, nullptr);
  auto pairs = RowsOf<CMailBattleReportBattleArmyPrefab>(view);
  ASSERT_EQ(pairs.size(), 3u);
  EXPECT_EQ(pairs[0]->army_pair[0]->army_data->role_id, "1001");
  EXPECT_EQ(pairs[0]->army_pair[1]->army_data->role_id, "2002");
  EXPECT_FALSE(pairs[1]->army_pair[1]);
  EXPECT_FALSE(Shown(pairs[1], 211));
  EXPECT_FALSE(Shown(pairs[2], 206));
  // The figure comes from the totals of the side: 6000 to 5000 is 1000 lost, or 16.7%. The army's
  // own loss, 3000 to 2000, would give 33.3%.
  EXPECT_EQ(Text(pairs[0], 107), "16.7%") << "the side's whole loss";
  // The damage is taken from the battles, where the reader's 300 is all there is. The 100 of army
  // 2001 stands only in the army list, and counting it would give 75% here.
  EXPECT_EQ(Text(pairs[0], 108), "100.0%") << "the only damage the battles list";
  EXPECT_EQ(Text(pairs[2], 111), "") << "a role the record does not list";
  EXPECT_EQ(RowsOf<CCMailBattleReportBattlePlaybackPrefab>(view).size(), 1u);
  auto sides = RowsOf<CMailBattleReportCorpsInfoPrefab>(view);
  ASSERT_EQ(sides.size(), 1u);
  EXPECT_EQ(sides[0]->lb_offence_army_count->text, "3");
  EXPECT_EQ(sides[0]->lb_defence_army_power->text, "1,234,567");
  EXPECT_TRUE(view->show_res_prefab);

  // The same document is read again as a rally defence. The side is settled by the kind of report:
  // the defender comes to the left although the reader's own id, 1001, is still the attacker's.
  File("2", 20008, doc);
  view = dynamic_cast<CMailBattleReportCorpsBattlePrefab*>(Show("2"));
  ASSERT_NE(view, nullptr);
  pairs = RowsOf<CMailBattleReportBattleArmyPrefab>(view);
  ASSERT_EQ(pairs.size(), 3u);
  EXPECT_EQ(pairs[0]->army_pair[0]->army_data->role_id, "2002") << "the defender reads on the left";
  // The empty halves move along with the sides. The ranks without a defender now lack their left
  // half.
  EXPECT_FALSE(pairs[1]->army_pair[0]);
  EXPECT_FALSE(view->show_res_prefab) << "a lost city's resources show to its owner only";

  // No attacking army: no pairs and no playback.
  File("3", 20007, R"({"BattleResult":0,"TargetType":1,"DefArmyArray":[)" + Army("2002", "", 1, 1) + "]}");
  view = dynamic_cast<CMailBattleReportCorpsBattlePrefab*>(Show("3"));
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(RowsOf<CMailBattleReportBattleArmyPrefab>(view).empty());
  EXPECT_TRUE(RowsOf<CCMailBattleReportBattlePlaybackPrefab>(view).empty());
  EXPECT_TRUE(view->show_res_prefab) << "no battle fought: the rally won";
}

TEST_F(BattleReportViews, AWonNestFightLinksItsBuffAndShowsItsHourlyBonus) {
  // Buff category 3 with four buffs gives the link its fourth.
  ASSERT_TRUE(CWovAccessorFinder::Get().ReplaceFromServer(
      "map_buff_type.wov", "wov 1\nId:INT\tName:STRING\tNotice:STRING\tShow_Type:INT\tBuffs:STRING\n"
                           "1\ta\tb\t1\t2001,2000\n2\ta\tb\t1\t3001\n3\ta\tb\t1\t4001,4002,5001,5002\nend\n"));
  // A new buff manager is put in after the table has been replaced, so nothing the earlier one
  // held is carried into this test.
  g_game_client->mgr_buff.reset(std::make_unique<CBuffMgr>());
  const std::string armies = Army("1001", Hero(1, 1, 1, 0, 0), 10, 5) + "," + Army("0", "", 10, 0);
  // The sender "3" with object 2 makes this nest 3, which gives the number in the title and in the
  // text and decides the hourly bonus.
  File("1", 20013, Battle(armies, 1), "3", 2);
  auto* view = dynamic_cast<CMailBattleReportPlunderBattlePrefab*>(Show("1"));
  ASSERT_NE(view, nullptr);
  const std::string nest = g_fnStringFormat("The_predator", 3);
  EXPECT_EQ(view->name, g_fnStringFormat("mail_18201", nest));
  // The link follows the text directly: "/l:" begins it, the words to show come next, "/d"
  // introduces its target and "<" ends it. The target names buff 5002, the last of the four listed
  // for category 3.
  EXPECT_EQ(view->content, g_fnStringFormat("mail_report_battle_plunder_battle_win_content", nest) + "/l:" +
                               g_fnStringFormat("mail_plunder_battle_desc") + "/dg_to_buff(5002)<");
  auto bonus = RowsOf<CMailBattleReportPlunderResourceBuffPrefab>(view);
  ASSERT_EQ(bonus.size(), 1u);
  ASSERT_EQ(bonus[0]->GetScrollListItemCount(bonus[0]->scl_res), 3);
  // Nest 3's buff over the buff row below it: 4000 - 2500, 3000 - 1800, 2000 - 1200.
  std::vector<std::string> amounts;
  for (int i = 0; i < 3; ++i)
    amounts.push_back(static_cast<CMailBattleReportResourceItemPrefab*>(bonus[0]->GetScrollListItem(bonus[0]->scl_res, i))->amount);
  EXPECT_THAT(amounts, ElementsAre(g_fnStringFormat("lang_common_brace_hourly", convertUnit(int64_t{1500})),
                                   g_fnStringFormat("lang_common_brace_hourly", convertUnit(int64_t{1200})),
                                   g_fnStringFormat("lang_common_brace_hourly", convertUnit(int64_t{800}))));
  // Following the link opens the buff list at that buff.
  eng_.events().ClearHistory();
  // The target is processed as it stands in the link, without the "/d" before it and the "<" after
  // it, so this checks that what the report writes can also be followed.
  g_game_client->hyper_link_processer->Process("g_to_buff(5002)", ELinkOrigin::Trusted);
  EXPECT_THAT(RaisedLines(EVTID::BUFF_LIST_OPEN), ElementsAre("5002"));

  // A lost fight against nest 1 has plain text with no link and no bonus row, even though the buff
  // table is still the one that gave the link above.
  File("2", 20013, Battle(armies, 2), "1", 2);
  view = dynamic_cast<CMailBattleReportPlunderBattlePrefab*>(Show("2"));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->content, g_fnStringFormat("mail_report_battle_plunder_battle_lose_content", g_fnStringFormat("The_predator", 1)));
  EXPECT_TRUE(RowsOf<CMailBattleReportPlunderResourceBuffPrefab>(view).empty());
  EXPECT_EQ(RowsOf<CMailBattleReportBattleArmyPrefab>(view).size(), 1u) << "the pair still shows";
}

TEST_F(BattleReportViews, ANestWithoutRowsOrACategoryOfFewBuffsGivesNoLinkAndZeros) {
  // Nest 99 has no rows to take a bonus from. The report still counts as a win, so the bonus row
  // is shown, with 0 as its amount.
  File("1", 20013, Battle(Army("1001", "", 10, 5) + "," + Army("0", "", 10, 0), 1), "99", 2);
  auto* view = dynamic_cast<CMailBattleReportPlunderBattlePrefab*>(Show("1"));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->content.find("/l:"), std::string::npos) << "the sample category 3 holds one buff";
  auto bonus = RowsOf<CMailBattleReportPlunderResourceBuffPrefab>(view);
  ASSERT_EQ(bonus.size(), 1u);
  EXPECT_EQ(static_cast<CMailBattleReportResourceItemPrefab*>(bonus[0]->GetScrollListItem(bonus[0]->scl_res, 0))->amount,
            g_fnStringFormat("lang_common_brace_hourly", convertUnit(int64_t{0})));
}

TEST_F(BattleReportViews, ANormalReportShowsOnlyItsTitleAndContentRows) {
  // The empty text is accepted for this kind, because a normal report is not drawn from a
  // document.
  File("1", 20011, "");
  auto* view = dynamic_cast<CMailBattleReportNormalPrefab*>(Show("1"));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetScrollListItemCount(view->scl_content), 2);
}

// A report that cannot be read says so in one line and in its view, whatever its kind, in place of
// a view of empty parts, and its row in the list claims no result: a document that does not parse,
// a figure in it that cannot be true wherever it stands (a battle result outside a draw, a win and
// a loss, an id that is no whole number of 64 bits), and no document for a scouting, battle or
// rally report (a text too long for the wire comes empty), of every kind drawn from one; the
// gathering, normal and transport reports carry none. The figures at the edge are read.
TEST_F(BattleReportViews, AReportThatCannotBeReadSaysSoInItsLineItsViewAndItsRow) {
  // This is well-formed JSON whose only fault is its length: the string alone takes up the whole
  // limit, and the text around it goes past it. It is filed as kind 20011, which may come without
  // a document but not with one that is too large.
  const std::string too_large = "{\"a\": \"" + std::string(engine::wire_limits::kMaxBigStrBytes, 'x') + "\"}";
  const std::string armies = Army("1001", "", 10, 5) + "," + Army("2002", "", 10, 5);
  // The attacker's id is pasted in without quotes, so a case can pass a bare number or, by adding
  // the quotes itself, a text. Both forms occur in a document and are checked separately.
  const auto rally = [&](const std::string& result, const std::string& off_role, const std::string& battle) {
    return R"({"BattleResult":)" + result + R"(,"TargetType":1,"OffRoleId":)" + off_role +
           R"(,"DefRoleId":"2002","BattleArray":[)" + battle +
           R"(],"RoleArray":[{"RoleId":"1001","RoleName":"Knight","BindName":1,"RoleLv":5}]})";
  };
  std::string past_ids = Battle(armies);
  // Turns the quoted alliance id into a bare number just past 64 bits. The 22 is the length of the
  // text being replaced, from the quote before OffAllianceId to the quote after 5001, and has to
  // follow if the sample id changes length.
  past_ids.replace(past_ids.find(R"("OffAllianceId":"5001")"), 22, R"("OffAllianceId":18446744073709551616)");
  // A reason left empty means that the report is refused but the rest of the message is not
  // compared, since for these cases it depends on the parser. It differs from nullopt, which means
  // that the report can be read.
  const std::string any_reason;
  // The cases at the edge come in pairs, the last value accepted and the first one refused: result
  // 2 against 3, and id 18446744073709551615 against 18446744073709551616, the largest number of
  // 64 bits and the one after it.
  const struct {
    const char* what;
    int kind;
    std::string content;
    std::optional<std::string> why;  // none: read
  } cases[] = {
      {"cut", 20001, R"({"BattleResult": 0, "Army": [{"Rid": 1)", any_reason},
      {"not UTF-8", 20007, "{\"NameParam\": [{\"LanguageKey\": \"\xC3\x28\"}]}", any_reason},
      {"too large", 20011, too_large, any_reason},
      {"a loss, the last result", 20005, Battle(armies, 2), std::nullopt},
      {"a result past a loss", 20005, Battle(armies, 3), "BattleResult 3 is out of range (0..2)"},
      {"a result of 99", 20006, Battle(armies, 99), "BattleResult 99 is out of range (0..2)"},
      {"a result below a draw", 20013, Battle(armies, -1), "BattleResult -1 is out of range (0..2)"},
      {"a single battle's result in a rally", 20007, rally("1", "\"1001\"", Battle(armies, 99)),
       "BattleResult 99 is out of range (0..2)"},
      {"the largest id", 20007, rally("1", "18446744073709551615", Battle(armies)), std::nullopt},
      {"an id past 64 bits", 20007, rally("1", "18446744073709551616", Battle(armies)), "OffRoleId is no id of 64 bits"},
      {"an id text past 64 bits", 20008, rally("1", "\"18446744073709551616\"", Battle(armies)),
       "OffRoleId \"18446744073709551616\" is no id of 64 bits"},
      {"an id below zero", 20008, rally("1", "-1", Battle(armies)), "OffRoleId -1 is no id of 64 bits"},
      {"an army's id that is no number", 20005, Battle(Army("10x1", "", 10, 5)), "RoleId \"10x1\" is no id of 64 bits"},
      {"an alliance id past 64 bits", 20005, past_ids, "OffAllianceId is no id of 64 bits"},
      {"the largest battle id", 20005, Battle(armies, 1, "18446744073709551615"), std::nullopt},
      {"a battle id past 64 bits", 20005, Battle(armies, 1, "18446744073709551616"),
       "BattleUid \"18446744073709551616\" is no id of 64 bits"},
      {"a battle id that is no number", 20006, Battle(armies, 1, "70x1"), "BattleUid \"70x1\" is no id of 64 bits"},
      {"a battle report without its document", 20005, "", "it carries no document"},
      {"a scouting report without its document", 20002, "", "it carries no document"},
      {"a gathering report, which has none", 20001, "", std::nullopt},
      // Every other kind drawn from its document, and those that have none.
      {"a resource scouting report without its document", 20003, "", "it carries no document"},
      {"a defence report without its document", 20006, "", "it carries no document"},
      {"a rally report without its document", 20007, "", "it carries no document"},
      {"a rally defence report without its document", 20008, "", "it carries no document"},
      {"an alliance gathering scouting report without its document", 20012, "", "it carries no document"},
      {"a battle of alliances without its document", 20013, "", "it carries no document"},
      {"a normal report, which has none", 20011, "", std::nullopt},
      {"a transport report, which has none", 20014, "", std::nullopt},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string id = std::to_string(++n);
    // The console is emptied before the mail is filed, so the lines counted below belong to this
    // case alone.
    eng_.console().Clear();
    File(id.c_str(), c.kind, c.content);
    CMailNormalBgPrefab* view = Show(id.c_str());
    ASSERT_NE(view, nullptr);
    auto* unreadable = dynamic_cast<CMailBattleReportUnreadablePrefab*>(view);
    if (!c.why) {
      EXPECT_EQ(unreadable, nullptr);
      // A readable report must also leave the console free of the message, so the view alone is
      // not enough to pass.
      EXPECT_THAT(eng_.console().Lines(), Not(Contains(HasSubstr("cannot be read"))));
      continue;
    }
    ASSERT_NE(unreadable, nullptr);
    ASSERT_EQ(view->GetScrollListItemCount(view->scl_content), 2);
    EXPECT_EQ(Text(view->GetScrollListItem(view->scl_content, 0), 0), "Report");
    EXPECT_EQ(Text(view->GetScrollListItem(view->scl_content, 1), 1), "This report cannot be read");
    const std::string line = "CReportMailMsg: the report of mail " + id + " cannot be read: " + *c.why;
    int lines = 0;
    // With no reason given, the line only has to begin with the expected text; otherwise it must
    // be equal to it. The id is followed by more words, so the message of mail 1 is not taken for
    // that of mail 11.
    for (const std::string& l : eng_.console().Lines()) lines += c.why->empty() ? l.rfind(line, 0) == 0 : l == line;
    // Filing the mail and showing it both involve the report, yet the message must appear exactly
    // once.
    EXPECT_EQ(lines, 1);
    CMailBasicMainPrefab& list = *Window().mail_frame;
    std::vector<std::string> titles;
    // The rows of the cases before are still in the list, so the row is picked by its mail id.
    // There must be exactly one, titled with the plain word for a report and not with a win or a
    // loss.
    for (int i = 0; i < list.RowCount(); ++i)
      if (list.Row(i)->mail_data->GetMailId() == id) titles.push_back(list.Row(i)->lb_title->text);
    EXPECT_THAT(titles, ElementsAre("Report"));
  }
}

TEST_F(BattleReportViews, TheWindowKeepsTheViewsScrollWhileCovered) {
  File("1", 20005, Battle(Army("1001", "", 1, 1) + "," + Army("2002", "", 1, 1)));
  auto* view = dynamic_cast<CMailBattleReportNormalBattlePrefab*>(Show("1"));
  ASSERT_NE(view, nullptr);
  // The offset is written straight into the list, in place of a player's scrolling, and the window
  // is then asked for what it would keep while covered.
  view->scl_content->list()->offset = 120;
  const UIContextPtr saved = Window().GetContext();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->Get(ValueKey("prefab_context")).AsNumber(), 120.0);
  // Showing the same mail again builds a new view, and the position has to reach it through the
  // window. The pointer is therefore taken anew before the offset is read.
  view = dynamic_cast<CMailBattleReportNormalBattlePrefab*>(Show("1"));
  ASSERT_NE(view, nullptr);
  EXPECT_DOUBLE_EQ(view->scl_content->list()->offset, 120) << "the new view takes the kept position";
  // A text is handed over where a position is expected. It must be ignored and leave the offset at
  // 120, not reset it to the top.
  view->SetContext(Value("top"));
  EXPECT_DOUBLE_EQ(view->GetContext(), 120) << "only a number scrolls";
}

TEST_F(BattleReportViews, TheSharedReportScreenOpensTheLookedUpReportAndClosesTheWholeStack) {
  auto* screen = static_cast<CMailBattleReportBackGroundUI*>(CUIManage::Singleton().GetUIController("CMailBattleReportBackGroundUI"));
  // The first attempt comes before any report has been looked up. It shows that the event alone
  // opens nothing, so the later success is due to check_mail_msg.
  Raise(EVTID::SHARE_BATTLE_REPORT_OPEN, engine::Args(0));
  eng_.Advance(0);
  EXPECT_FALSE(screen->IsShowing()) << "no report fetched";
  CProtoMailInfo r;
  r.MailId = "55";
  r.FunctionId = 20005;
  r.SenderRoleId = "2002";
  r.ContentText = Battle(Army("2002", "", 1, 1) + "," + Army("2003", "", 1, 1));
  // The report is built from the record and put where the screen looks for it, without being filed
  // in the mail box. Neither army is the reader's, as with a report shared by someone else.
  Box().check_mail_msg = CMailMsgMgr::CreatMailInfo(r);
  // The mail window is opened beneath the screen on purpose. Without it the last check, that
  // closing the screen closes the whole stack, would pass without showing anything.
  eng_.Call("raise", [&] { eng_.events().Raise(EVTID::MAIL_MAIN_OPEN); });
  eng_.Advance(0);
  Raise(EVTID::SHARE_BATTLE_REPORT_OPEN, engine::Args(0));
  eng_.Advance(0);
  ASSERT_TRUE(screen->IsShowing());
  EXPECT_EQ(screen->ui_bg->lb_title->text, g_fnStringFormat("battle_video"));
  ASSERT_EQ(screen->ui_main->GetScrollListItemCount(screen->ui_main->scl_list), 1);
  // The touch path is put together from the close button's own id, and the result of Touch is
  // asserted, so a path that finds no control fails here and not at the checks after it.
  eng_.Call("tap", [&] { ASSERT_TRUE(ui_touch::Touch("CMailBattleReportBackGroundUI/CVanoCommonBgPrefab/" +
                                                     std::to_string(screen->ui_bg->btn_close->id))); });
  eng_.Advance(0);
  EXPECT_FALSE(screen->IsShowing());
  EXPECT_FALSE(Window().IsShowing()) << "the whole stack closed";
}


TEST_F(BattleReportViews, AnAlliancePointsGarrisonShowsThePointAndItsNameOpensTheArmy) {
  // The garrison's army has role id "0", as a nest's has. Here the target type 5 and the target
  // 101 in the document make it a point of an alliance, with point data in place of role data.
  const std::string garrison = Army("0", Hero(3, 1, 1, 0, 0), 800, 0);
  const std::string doc = R"({"BattleResult":1,"TargetType":5,"OffRoleId":"1001","DefRoleId":"101",
    "DefAllianceId":"6001","DefAllianceName":"Falcons","OffArmyArray":[)" + Army("1001", Hero(1, 1, 1, 10, 0), 900, 800) +
                          R"(],"DefArmyArray":[)" + garrison + R"(],"BattleArray":[)" +
                          Battle(Army("1001", Hero(1, 1, 1, 10, 0), 900, 800) + "," + garrison) +
                          R"(],"RoleArray":[{"RoleId":"1001","RoleName":"Knight","BindName":1}]})";
  File("1", 20007, doc);
  auto* view = dynamic_cast<CMailBattleReportCorpsBattlePrefab*>(Show("1"));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(RowsOf<CMailBattleReportInfoResourceAdditionPrefab>(view).size(), 1u) << "the point's hourly income won";
  auto sides = RowsOf<CMailBattleReportCorpsInfoPrefab>(view);
  ASSERT_EQ(sides.size(), 1u);
  // The expected name comes from the row of point 101, the same number as DefRoleId. It is checked
  // not to be empty first, since two empty names would also compare equal.
  const std::string point = g_fnAlliancePointName(wov_hexa_league_resource->GetDataSafe(101));
  EXPECT_FALSE(point.empty());
  EXPECT_EQ(sides[0]->lb_target_name->text, point);
  auto pairs = RowsOf<CMailBattleReportBattleArmyPrefab>(view);
  ASSERT_EQ(pairs.size(), 1u);
  ASSERT_TRUE(pairs[0]->army_pair[1] && pairs[0]->army_pair[1]->point_data);
  EXPECT_EQ(pairs[0]->army_pair[1]->point_data->level, 3);
  EXPECT_EQ(Text(pairs[0], 211), point);
  eng_.events().ClearHistory();
  // The name of a garrison leads to no player, so the touch opens the army dialog instead. Both
  // halves are checked: no player event is raised, and the dialog shows the garrison's 800.
  Touch(pairs[0]->GetControl(211));
  EXPECT_EQ(RaisedCount(EVTID::QUERY_PLAYER_INFO_OPEN), 0);
  auto* dialog = static_cast<CCorpsBattleArmyInfoUI*>(CUIManage::Singleton().GetUIController("CCorpsBattleArmyInfoUI"));
  ASSERT_TRUE(dialog->IsShowing());
  EXPECT_EQ(dialog->ui_main->lb_power->text, "800");
  Touch(dialog->ui_main->btn_confirm);

  // The replay list puts the garrison under the key "0" with the point's name and level.
  Raise(EVTID::CORPS_BATTLE_REPLAY_OPEN, engine::Args(0, "1", ""));
  eng_.Advance(0);
  // The replay's table is keyed by role id, so the garrison is found under "0". Its level is held
  // there as text and agrees with the 3 of the point data above.
  ASSERT_EQ(g_fnReportViewerTable().count("0"), 1u);
  EXPECT_EQ(g_fnReportViewerTable().at("0").name, point);
  EXPECT_EQ(g_fnReportViewerTable().at("0").level, "3");
}

}  // namespace
