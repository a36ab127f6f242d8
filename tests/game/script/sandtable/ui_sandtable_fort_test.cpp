// The fortress screens driven as a player drives them: a plain and the central fort's page, the
// war-rank screen that opens instead while the war is on, the rules, the title lists and the
// notice's two pages.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/launch_res/string_format.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/script_common_function.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/alliance/alliance_fort_mgr.h"
#include "game/script/alliance/alliance_fort_rank.h"
#include "game/script/alliance/alliance_fort_title.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/sandtable/ui_sandtable_fort.h"
#include "game/script/sandtable/ui_sandtable_fort_notice.h"
#include "game/script/sandtable/ui_sandtable_fort_rank.h"
#include "game/script/sandtable/ui_sandtable_fort_title.h"
#include "support/player_in_game.h"

namespace {

using namespace game;
using namespace ::testing;

// Both prefabs belong to the same controller, and the fort's type picks which one is shown. Tests
// append a widget's number to the path; shared numbers such as 11 and 15 hold the same kind of
// line on both pages.
constexpr const char* kFort = "CSandtableFortUI/CSandtableFortPrefab/";
constexpr const char* kCentral = "CSandtableFortUI/CSandtableCentralFortPrefab/";

class FortScreensTest : public test_support::PlayerInGame {
 protected:
  // The histories are cleared last, because entering the game and joining an alliance leave
  // traffic of their own, and the tests match Sent() against exact lists.
  void SetUp() override {
    EnterGame({"/language/lang_map.xml", "/language/lang_buff.xml"});
    JoinAlliance();
    // The property table, as game entry reads it: a buff's effects are scaled by their units.
    Player().GetPlayerPropertiesWOV();
    CProtoLogic2ClientPickRoleEnterGameResp enter;
    // Status 0 is peace, so a fort opens its own page; the war test switches to 1 with a notify.
    enter.FortressStatus = 0;
    Forts().InitFromGameMessage(enter);
    // Each fort has two ids: the numeric one goes with the open events, the string one with the
    // server's messages. 1000 and "9001" are the central fort, 1001 and "9002" the plain one.
    Forts().InitFort(1000, "9001", EFortType::CentralFort);
    Forts().InitFort(1001, "9002", EFortType::Fort);
    ClearHistories();
  }
  CAllianceFortMgr& Forts() { return *g_game_client->mgr_alliance_fort; }
  // Finds the controller by T's type name and dereferences the cast unchecked, so T must be a
  // registered controller.
  template <class T>
  static T& Screen() {
    return *dynamic_cast<T*>(CUIManage::Singleton().GetUIController(T::kTypeName));
  }
  // Plays the server's answer to a fortress check. "0" for the alliance and the chairman means the
  // fort has no occupant, and the default opening time leaves a countdown of 65 seconds.
  void Checked(const char* fortress, int tid, const char* alliance, const char* chairman, int64_t open = kNow + 65) {
    CProtoS2CCheckFortressResp reply;
    reply.Result = 0;
    reply.FortressId = fortress;
    reply.Tid = tid;
    reply.OpenTime = static_cast<uint32_t>(open);
    reply.AllianceId = alliance;
    reply.ChairmanId = chairman;
    Arrive(MSGID::S2C_CHECK_FORTRESS_RESP, reply);
  }
};

TEST_F(FortScreensTest, APlainFortWithoutAnOccupantShowsNoAllianceThreeSoldierLinesAndItsCountdown) {
  Raise(EVTID::SANDTABLE_FORT_OPEN, engine::Args(1001));
  EXPECT_EQ(Top(), CSandtableFortUI::kTypeName);
  // An exact match: opening a fort in peace asks for the check and nothing else.
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_CHECK_FORTRESS)));
  EXPECT_TRUE(Has(std::string(kFort) + "26")) << "the occupant block is hidden until the check";
  Checked("9002", 1001, "0", "0");
  EXPECT_EQ(At(std::string(kFort) + "26")->text, g_fnStringFormat("fort_no_alliance"));
  EXPECT_TRUE(Has(std::string(kFort) + "26"));
  // With no occupant, 26 carries the "no alliance" text and the occupant's own widgets stay
  // hidden.
  EXPECT_FALSE(Has(std::string(kFort) + "5"));
  EXPECT_FALSE(Has(std::string(kFort) + "20"));
  EXPECT_FALSE(Has(std::string(kFort) + "23"));
  EXPECT_EQ(At(std::string(kFort) + "7")->text, "X:100 Y:100");
  EXPECT_EQ(At(std::string(kFort) + "2")->text, g_fnStringFormat("fort_peace_status"));
  EXPECT_EQ(At(std::string(kFort) + "1")->image, "/image/gui_2/yaosai_heping.png");
  // The buff of building 1001: three soldier attacks, then three productions.
  EXPECT_EQ(At(std::string(kFort) + "15")->text, g_fnStringFormat("fort_stronghold_atk", 5));
  EXPECT_EQ(At(std::string(kFort) + "29")->text, g_fnStringFormat("fort_trooper_atk", 5));
  EXPECT_EQ(At(std::string(kFort) + "11")->text, g_fnStringFormat("fort_resource_1_production_addition", 10));
  // The line above gets both sides from the same text lookup; the literal proves that the language
  // file and the 10 percent really reach the label.
  EXPECT_EQ(At(std::string(kFort) + "11")->text, "Crystal production +10%");
  EXPECT_TRUE(Has(std::string(kFort) + "29"));
  EXPECT_TRUE(Has(std::string(kFort) + "18"));
  // The plain page shows 29 and 18 and hides 14; the central page in the next test does the
  // reverse.
  EXPECT_FALSE(Has(std::string(kFort) + "14"));
  EXPECT_EQ(At(std::string(kFort) + "18")->image, CAllianceFortInfo::GetBuffSoldierIcon(3011));
  // Just over a thirtieth of a second lets the countdown refresh once, yet is short enough for it
  // to read the full 65 seconds.
  eng_.Advance(1.0 / 30 + 0.001);
  EXPECT_EQ(At(std::string(kFort) + "3")->text, g_convert_time_to_str(65));
}

TEST_F(FortScreensTest, TheCentralFortShowsTwoSoldierLinesAndItsRowLeadsToNoticeTitlesAndContribution) {
  Raise(EVTID::SANDTABLE_FORT_OPEN, engine::Args(1000));
  // Role 1001 is the player, whose record is already at hand, so only the alliance has to be asked
  // for.
  Checked("9001", 1000, "5001", "1001");
  eng_.Advance(0.02);
  EXPECT_THAT(Sent(), Contains(SendOf(MSGID::C2S_QUERY_BATCH_ALLIANCE_BASE)));
  EXPECT_THAT(Sent(), Not(Contains(SendOf(MSGID::C2S_QUERY_ROLE_LIST_INFO)))) << "the lord is the player";
  EXPECT_FALSE(Has(std::string(kCentral) + "6")) << "the occupant block waits for the alliance's record";
  CProtoS2CQueryBatchAllianceBaseResp alliance;
  alliance.BatchAllianceBase.Uid = "5001";
  alliance.BatchAllianceBase.Name = "Iron Wolves";
  alliance.BatchAllianceBase.FlagId = 12;
  // The name and the occupant block depend on this record, not on the check alone, which is why 6
  // was still hidden above.
  Arrive(MSGID::S2C_QUERY_BATCH_ALLIANCE_BASE_RESP, alliance);
  EXPECT_TRUE(Has(std::string(kCentral) + "6"));
  EXPECT_EQ(At(std::string(kCentral) + "6")->text, "Iron Wolves");
  EXPECT_FALSE(Has(std::string(kCentral) + "26"));
  EXPECT_FALSE(Has(std::string(kCentral) + "18")) << "no soldier icons";
  EXPECT_FALSE(Has(std::string(kCentral) + "29"));
  EXPECT_TRUE(Has(std::string(kCentral) + "14"));
  EXPECT_TRUE(Has(std::string(kCentral) + "16"));
  // The central fort's buff is twice the plain one's: attack 10 against 5, production 20 against
  // 10.
  EXPECT_EQ(At(std::string(kCentral) + "15")->text, g_fnStringFormat("fort_units_atk", 10));
  EXPECT_EQ(At(std::string(kCentral) + "11")->text, "Crystal production +20%");
  EXPECT_EQ(At(std::string(kCentral) + "12")->text, "Gas production +20%");
  EXPECT_EQ(At(std::string(kCentral) + "13")->text, "Metal production +20%");
  const std::string row = std::string(kCentral) + "CSandtableCentralFortItemPrefab/";
  EXPECT_EQ(At(row + "1")->text, g_fnStringFormat("fort_notice_title"));
  // Drops the check and alliance queries, so that the touch is matched against its own send alone.
  eng_.net().ClearCalls();
  ASSERT_TRUE(ui_touch::Touch(row + "1"));
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_FORTRESS_NOTICE)));
  // The numeric fort id travels with the event, so the notice screen knows which fort it was
  // opened for.
  EXPECT_THAT(RaisedLines(EVTID::SANDTABLE_FORT_NOTICE_OPEN), ElementsAre("1000"));
  ASSERT_TRUE(ui_touch::Touch(row + "3"));
  EXPECT_THAT(RaisedLines(EVTID::SANDTABLE_FORT_DEDICATION_RANK_OPEN), ElementsAre("2 1000"));
}

TEST_F(FortScreensTest, WhileTheWarIsOnAFortOpensTheWarRankWhoseRowsFillOnceTheirAllianceIsKnown) {
  CProtoS2CFortressStatusNotify open;
  open.Status = 1;
  // The notify alone changes where the open event leads: the same event and fort id now bring up
  // the rank screen, and a rank query goes out in place of the check.
  Arrive(MSGID::S2C_FORTRESS_STATUS_NOTIFY, open);
  Raise(EVTID::SANDTABLE_FORT_OPEN, engine::Args(1001));
  EXPECT_EQ(Top(), CSandtableFortRankUI::kTypeName);
  EXPECT_FALSE(Screen<CSandtableFortUI>().IsShowing());
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_FORTRESS_RANK)));
  EXPECT_FALSE(Has("CSandtableFortRankUI/CVanoCommonBgPrefab/93")) << "opened with an integer: no back";
  CProtoS2CFortressRankResp reply;
  reply.Status = 1;
  // 90 seconds of war are left; the test later sets the server clock to 91 to step past the end.
  reply.EndTime = static_cast<uint32_t>(kNow + 90);
  for (const auto& [id, score] : {std::pair{"3001", 69}, std::pair{"5001", 20}}) {
    CProtoFortressRankInfo& r = reply.FortressRankInfo.emplace_back();
    r.AllianceId = id, r.Score = score, r.RiseTime = 1, r.DeclineTime = 0;
  }
  Arrive(MSGID::S2C_FORTRESS_RANK_RESP, reply);
  const std::string page = "CSandtableFortRankUI/CSandtableFortRankPrefab/";
  EXPECT_EQ(At(page + "5")->text, g_fnStringFormat("fort_open_status"));
  EXPECT_EQ(At(page + "6")->text, g_convert_time_to_str(90));
  // Rows are numbered by rank and exist as soon as the scores arrive; a name stays empty until its
  // alliance is known.
  EXPECT_EQ(At(page + "CSandtableFortRankItemPrefab_1/2")->text, "") << "the alliance is not known yet";
  EXPECT_GE(RaisedCount(EVTID::SANDTABLE_FORT_RANK_UPDATE), 1);
  // The second alliance arrives first: its row fills without waiting for the first.
  CProtoS2CQueryBatchAllianceBaseResp alliances;
  CProtoBatchAllianceBase& base = alliances.BatchAllianceBase;
  // The runner-up's record is delivered first, which shows that each row waits for its own
  // alliance only.
  base.Uid = "5001";
  base.Name = "Iron Wolves";
  base.FlagId = 12;
  Arrive(MSGID::S2C_QUERY_BATCH_ALLIANCE_BASE_RESP, alliances);
  eng_.Advance(1.0 / 30 + 0.001);
  EXPECT_EQ(At(page + "CSandtableFortRankItemPrefab_2/2")->text, "Iron Wolves");
  // 20 / 138 is 14.49 %, shown as 14%. The base of 138 equals twice the leading score of 69; the
  // sum of the two scores, 89, would have given 22%.
  EXPECT_EQ(At(page + "CSandtableFortRankItemPrefab_2/3")->text, "20(14%)") << "20 of 138";
  EXPECT_EQ(At(page + "CSandtableFortRankItemPrefab_1/2")->text, "");
  // Moves only the server's clock; the Advance after it gives the screen a chance to see that the
  // end time has passed and to swap the countdown for the closing text.
  eng_.server_clock().Set(kNow + 91);
  eng_.Advance(1.0 / 30 + 0.001);
  EXPECT_EQ(At(page + "6")->text, g_fnStringFormat("fort_occupied"));
}

TEST_F(FortScreensTest, TheRulesShowTheCentralDurationsAfterARankQueryForTheCentralFort) {
  // The rules screen takes its fort type from the latest rank query, not from its open event,
  // which has no arguments. Sending the query is enough: no reply arrives in this test.
  Forts().rank->SendQueryFortWarRank("9001", EFortType::CentralFort, 1000);
  Raise(EVTID::SANDTABLE_FORT_RANK_RULE_OPEN);
  EXPECT_EQ(Top(), CSandtableFortRankRuleUI::kTypeName);
  const std::string rows = "CSandtableFortRankRuleUI/CSandtableFortRankRulePrefab/";
  EXPECT_EQ(At(rows + "1[1]/22")->text, "72h");
  EXPECT_EQ(At(rows + "1[1]/12")->text, g_fnStringFormat("fortwar_time_000"));
  // The hours in the help text must agree with the table: 72 here and 72h in the row above.
  EXPECT_EQ(At(rows + "1[0]/11")->text, "\n" + g_fnStringFormat("alliance_fort_help_desc", 20, 72));
  Raise(EVTID::SANDTABLE_FORT_RANK_RULE_CLOSE);
  // The new query is made while the screen is closed, and the next opening picks up the plain
  // fort's 48 hours.
  Forts().rank->SendQueryFortWarRank("9002", EFortType::Fort, 1001);
  Raise(EVTID::SANDTABLE_FORT_RANK_RULE_OPEN);
  EXPECT_EQ(At(rows + "1[1]/22")->text, "48h");
}

TEST_F(FortScreensTest, TheChairmanSeesAssignButtonsAndAppointsAfterTheDialog) {
  Raise(EVTID::SANDTABLE_FORT_TITLE_OPEN);
  EXPECT_EQ(Top(), CSandtableFortTitleUI::kTypeName);
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_FORTRESS_TITLE_LIST)));
  CProtoS2CFortressTitleListResp reply;
  // Three cases in one reply: title 1 is held by the player as chairman, title 2 is vacant, marked
  // by role "0", and title 3 is held by another member.
  for (const auto& [role, title] : {std::pair{"1001", 1}, std::pair{"0", 2}, std::pair{"2003", 3}}) {
    CProtoFortressTitleInfo& t = reply.FortressTitleInfo.emplace_back();
    // A last change 100 hours back puts the titles out of their cooldown, so a cooldown on title 2
    // at the end can only come from the appointment.
    t.RoleId = role, t.Title = title, t.LastTime = static_cast<uint32_t>(kNow - 100 * 3600);
  }
  Arrive(MSGID::S2C_FORTRESS_TITLE_LIST_RESP, reply);
  const std::string page = "CSandtableFortTitleUI/CSandtableFortTitlePrefab/";
  EXPECT_EQ(At(page + "3")->text, g_fnStringFormat("alliance_title_desc_1"));
  EXPECT_TRUE(Has(page + "1")) << "the chairman apart";
  EXPECT_TRUE(Has(page + "CSandtableFortTitleItemPrefab_2/2"));
  EXPECT_FALSE(Has(page + "CSandtableFortTitleItemPrefab_2/1")) << "a vacant title shows no holder";
  EXPECT_FALSE(Has(page + "CSandtableFortTitleItemPrefab_2/302"));
  EXPECT_TRUE(Has(page + "CSandtableFortTitleItemPrefab_3/5"));
  // Entering the page may have raised events; the menu is to be counted from the touch alone.
  eng_.events().ClearHistory();
  ASSERT_TRUE(ui_touch::Touch(page + "CSandtableFortTitleItemPrefab_3/1"));
  EXPECT_EQ(RaisedCount(EVTID::INTERACTIVE_MENU_OPEN), 1) << "a holder's name opens the menu";

  eng_.net().ClearCalls();
  ASSERT_TRUE(ui_touch::Touch(page + "CSandtableFortTitleItemPrefab_2/2"));
  EXPECT_EQ(Top(), CSandtableFortTitleAssignUI::kTypeName);
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_FORTRESS_APPOINT_TITLE_LIST)));
  CProtoS2CFortressAppointTitleListResp candidates;
  CProtoFortressAppointTitleInfo& c = candidates.FortressAppointTitleInfo.emplace_back();
  // The candidate is the member who already holds title 3, so that the row has a current title to
  // show.
  c.RoleId = "2003", c.Score = 12345, c.Rank = 1;
  Arrive(MSGID::S2C_FORTRESS_APPOINT_TITLE_LIST_RESP, candidates);
  // Candidate rows are named by role id, unlike the title rows, which are named by title number.
  const std::string row = "CSandtableFortTitleAssignUI/CSandtableFortTitleAssignPrefab/CSandtableFortTitleAssignItemPrefab_2003/";
  EXPECT_EQ(At(row + "7")->text, g_fnConvertUnitByDigit(int64_t{12345}, 10));
  EXPECT_TRUE(Has(row + "11")) << "the candidate holds title 3";
  EXPECT_EQ(At(row + "11")->text, g_fnStringFormat("alliance_title_name_3"));
  eng_.net().ClearCalls();
  ASSERT_TRUE(ui_touch::Touch(row + "2"));
  ASSERT_NE(eng_.dialogs().Shown(), nullptr);
  // The dialog names the title being given, 2, and not the title 3 that the candidate holds. The
  // name is read from the row, so the test does not fix it.
  EXPECT_EQ(eng_.dialogs().Shown()->text,
            g_fnStringFormat("fort_title_assign_content", g_fnStringFormat("alliance_title_name_2"), At(row + "1")->text));
  // The appointment is sent on OK, after which the assign page gives way to the title list, which
  // asks the server for fresh data.
  ASSERT_TRUE(eng_.dialogs().TapOk());
  EXPECT_THAT(Sent(), Contains(SendOf(MSGID::C2S_FORTRESS_APPOINT_TITLE)));
  EXPECT_THAT(Sent(), Contains(SendOf(MSGID::C2S_FORTRESS_TITLE_LIST))) << "the title list opens again";
  EXPECT_EQ(Top(), CSandtableFortTitleUI::kTypeName);
  // No reply to the appointment is played before this check, so the cooldown starts on the client.
  EXPECT_FALSE(Forts().title->GetTitle(2)->CheckLastTime()) << "the appointment starts the cooldown";

  Player().role_id = "2003";
  // The same reply arrives again to redraw the list for another role. Its times are 100 hours old,
  // so a missing button is due to the role and not to a cooldown.
  Arrive(MSGID::S2C_FORTRESS_TITLE_LIST_RESP, reply);
  EXPECT_FALSE(Has(page + "CSandtableFortTitleItemPrefab_3/2")) << "nobody else sees assign buttons";
}

TEST_F(FortScreensTest, TheDedicationRankAsksTheFortActivitysRankingAndOpensWithItsReply) {
  Raise(EVTID::SANDTABLE_FORT_DEDICATION_RANK_OPEN, engine::Args(1));
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_ACTIVITY_GET_RANK)));
  // Without the ranking there is nothing to show, so the open event only sends the query and the
  // reply brings up the screen.
  EXPECT_FALSE(Screen<CSandtableFortDedicationRankUI>().IsShowing()) << "it opens with the reply";
  CProtoS2CActivityGetRankResp reply;
  reply.Result = 0;
  reply.ID = 2001;
  for (const auto& [role, score] : {std::pair{"2003", 12000}, std::pair{"2001", 800}}) {
    CProtoActivityRank& r = reply.ActivityRank.emplace_back();
    // This message carries the score as text, unlike the fortress messages, so the screen has to
    // turn it into a number before shortening it.
    r.RoleId = role, r.Score = std::to_string(score), r.AllianceUid = "5001";
  }
  Arrive(MSGID::S2C_ACTIVITY_GET_RANK_RESP, reply);
  EXPECT_EQ(Top(), CSandtableFortDedicationRankUI::kTypeName);
  const std::string page = "CSandtableFortDedicationRankUI/CSandtableFortDedicationRankActPrefab/";
  EXPECT_EQ(At(page + "4")->text, g_fnStringFormat("rank_dedication"));
  EXPECT_EQ(At(page + "CSandtableFortDedicationRankItemPrefab_1/10")->text, g_fnConvertUnitByDigit(int64_t{12000}, 10));
  // The reply sets no rank, so the "2" comes from the entry's place in the list.
  EXPECT_EQ(At(page + "CSandtableFortDedicationRankItemPrefab_2/1")->text, "2");
}

TEST_F(FortScreensTest, TheNoticeOffersTheEditPageToTheChairmanAloneAndSendsOnlyAChange) {
  Forts().SendCheckFortress("9001");
  // The check makes role 1001 the chairman, and that decides which page the notice opens on.
  Checked("9001", 1000, "5001", "1001");
  Forts().QueryFortNotice();
  CProtoS2CFortressNoticeResp notice;
  // An empty notice is shown as the "nothing" text on both pages.
  notice.Notice = "";
  Arrive(MSGID::S2C_FORTRESS_NOTICE_RESP, notice);
  Player().role_id = "2003";
  Raise(EVTID::SANDTABLE_FORT_NOTICE_OPEN, engine::Args(1000));
  auto& ui = Screen<CSandtableFortNoticeUI>();
  // The page is chosen on opening: tab 1 reads, tab 2 edits. That is why the screen is closed
  // before the role changes and opened again.
  EXPECT_EQ(ui.tab, 1) << "a member of the lord alliance who is not its chairman reads";
  EXPECT_EQ(At("CSandtableFortNoticeUI/CSandtableFortNoticePrefab/2")->text, g_fnStringFormat("fort_notice_nothing"));
  Raise(EVTID::SANDTABLE_FORT_NOTICE_CLOSE);

  Player().role_id = "1001";
  Raise(EVTID::SANDTABLE_FORT_NOTICE_OPEN, engine::Args(1000));
  EXPECT_EQ(ui.tab, 2);
  const std::string edit = "CSandtableFortNoticeUI/CSandtableFortNoticeEditPrefab/";
  EXPECT_EQ(At(edit + "2")->text, g_fnStringFormat("fort_notice_nothing"));
  // The placeholder does not count towards the length: the counter reads 0 of 200 although the
  // field shows text.
  EXPECT_EQ(At(edit + "4")->text, "0" + g_fnStringFormat("lang_common_slash") + "200");
  eng_.net().ClearCalls();
  // Confirming now compares with the stored notice, which is still empty; the placeholder must not
  // be sent as if it had been typed.
  ASSERT_TRUE(ui_touch::Touch(edit + "3"));
  EXPECT_TRUE(Sent().empty()) << "an unchanged notice sends nothing";
  ASSERT_TRUE(ui_touch::Type(edit + "2", "\xE5\x9F\x8E\xE5\xA0\xA1 hold"));
  // The text is two three-byte UTF-8 characters and the five ASCII ones of " hold". The counter
  // gives 9, so a wide character counts as two: 2 + 2 + 5, neither the 7 characters nor the 11
  // bytes.
  EXPECT_EQ(At(edit + "4")->text, "9" + g_fnStringFormat("lang_common_slash") + "200");
  ASSERT_TRUE(ui_touch::Touch(edit + "3"));
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_FORTRESS_NOTICE_EDIT)));
  // Typed after the send and left unconfirmed, so that closing has something to drop.
  ASSERT_TRUE(ui_touch::Type(edit + "2", "typed"));
  ASSERT_TRUE(ui_touch::Touch(edit + "0"));
  EXPECT_EQ(At(edit + "2")->text, "") << "closing drops what was typed";
  EXPECT_FALSE(ui.IsShowing());
}

}  // namespace
