// The rally screens and the war tab: the sponsor dialog's waiting times and power limit, the
// troop pick's rows and figures by role, the war tab's buttons by page, role and status, the
// expansion rules and the countdown's refresh, and the scout report's resource slots.
#include "game/script/alliance/ui_alliance_war.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/launch_res/string_format.h"
#include "game/login_res/common/language.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/script/alliance/alliance_war_mgr.h"
#include "game/script/alliance/ui_alliance_war_report.h"
#include "game/script/alliance/ui_assemble.h"
#include "game/script/army/ui_building_army_main.h"
#include "game/script/mail/report/report_collect.h"
#include "game/script/other_role_info.h"
#include "support/army_pick_rows.h"
#include "support/army_record.h"
#include "support/rally_records.h"
#include "support/army_screens.h"

namespace {

using namespace game;
using namespace test_support::army_screen_names;
using test_support::ArmyRec;
using namespace ::testing;

// Drives the rally dialog, the troop pick, the war tab and the scout report by events, touches and
// server replies, and checks what they show and send. Rallies are built here with no power limit,
// and tests that need a limit or an end time set it afterwards. They reach the screens through a
// check reply, so a rally must be delivered before a role is prepared with it or the tab can focus
// it. The troop pick in turn needs its role prepared before it opens, since its rows and figures
// depend on that role.
CProtoRallyInfo Rally(const char* id, int side, int status, const char* sponsor, const char* target,
                      std::vector<CProtoRallyMarchInfo> troops = {}) {
  CProtoRallyInfo r = test_support::RallyRec(id, side, status, sponsor, target, std::move(troops));
  r.LimitPower = 0;
  return r;
}
using test_support::RallyTroop;

class RallyScreens : public test_support::ArmyScreensRoad {
 protected:
  void SetUp() override {
    ArmyScreensRoad::SetUp();
    CLanguageMgr::Get().AddFileByResource("/language/lang_alliance.xml");
    CLanguageMgr::Get().AddFileByResource("/language/lang_map.xml");
    // The player is 1001 in alliance 5001. Tests rely on this when they make 1001 the sponsor to
    // get the sponsor's buttons.
    game_client::Player().role_id = "1001";
    game_client::Player().alliance_uid = "5001";
    eng_.events().ClearHistory();
  }
  CAllianceWarMgr& War() { return *g_game_client->alliance_war_mgr; }
  // Delivers the rallies in one check reply, the way the server would, so the manager and an open
  // tab both react to it.
  void Rallies(std::vector<CProtoRallyInfo> rallies) {
    CProtoS2CRallyCheckResp reply;
    for (auto& r : rallies) reply.RallyInfo.push_back(r);
    Arrive(MSGID::S2C_RALLY_CHECK_RESP, reply);
  }
  CAllianceWarPrefab& Tab() { return *Screen<CAllianceWarUI>().ui_main; }
  void OpenTab() {
    eng_.Call("open", [] { static_cast<CAllianceWarUI*>(CUIManage::Singleton().GetUIController("CAllianceWarUI"))->Open({}); });
    eng_.Advance(0);
  }
  // Null when the current page has no such rally. It searches with find because operator[] would
  // add an empty entry. Fetch the row again after a page change, since the former page's rows are
  // gone.
  CAllianceWarItemPrefab* Row(const std::string& id) {
    auto it = Tab().map_entry_info.find(id);
    return it == Tab().map_entry_info.end() ? nullptr : it->second.prefab;
  }
  // The visible buttons as "id text", left pair before right pair. The text is needed because
  // respond and dismiss share the id 103.
  static std::vector<std::string> Buttons(CAllianceWarItemPrefab& row) {
    std::vector<std::string> shown;
    for (engine::Control* b : {row.btn_left_1, row.btn_left_2, row.btn_right_1, row.btn_right_2})
      if (b->visible) shown.push_back(std::to_string(b->id) + " " + b->text);
    return shown;
  }
  // The right-hand rows as "title = text", with "-" for a row that has no title, so that a test
  // can match a figure together with its label.
  std::vector<std::string> Figures() {
    std::vector<std::string> out;
    CSelectTroopPrefab& page = *Screen<CAssembleSelectTroopUI>().ui_main;
    for (int i = 0; i < page.GetScrollListItemCount(page.scl_right); ++i) {
      auto* row = static_cast<CSandtableArmyRight*>(page.GetScrollListItem(page.scl_right, i));
      out.push_back(row->title.value_or("-") + " = " + row->text);
    }
    return out;
  }
  std::vector<std::string> Left() { return test_support::ArmyPickRows(*Screen<CAssembleSelectTroopUI>().ui_main); }
  std::string T(const char* key) { return g_fnStringFormat(key); }
};

TEST_F(RallyScreens, TheDialogStartsAtTheFirstWaitingTimeAndKeepsANegativePowerLimitAsTyped) {
  CAssemblePrefab& page = *Screen<CAssembleUI>().ui_main;
  // The first round changes both values, to 1800 and -1200. The second round then shows that
  // reopening starts again from 300 and 0.
  for (int opening = 0; opening < 2; ++opening) {
    Raise(EVTID::ASSEMBLE_OPEN);
    eng_.Advance(0);
    ASSERT_TRUE(Screen<CAssembleUI>().IsShowing());
    EXPECT_EQ(page.value_time_limit, 300) << "parameter row 711";
    EXPECT_EQ(page.value_power_limit, 0);
    Touch(page.btn_time_3);
    EXPECT_EQ(page.value_time_limit, 1800);
    EXPECT_EQ(page.btn_time_3->image, CAssemblePrefab::selected_icon);
    EXPECT_EQ(page.btn_time_1->image, CAssemblePrefab::unselected_icon);
    Raise(EVTID::ASSEMBLE_CONFIRM_NUMERIC_INPUT, engine::Args(-1200));
    EXPECT_EQ(page.lb_power_limit->text, "-1,200");
    Raise(EVTID::ASSEMBLE_CLOSE);
    eng_.Advance(0);
  }
  // Confirming prepares the sponsor with the typed values and opens the troop pick for it.
  Raise(EVTID::ASSEMBLE_OPEN);
  // Only the limit is entered this time, so the sponsor must get the default 300 seconds along
  // with -5.
  Raise(EVTID::ASSEMBLE_CONFIRM_NUMERIC_INPUT, engine::Args(-5));
  Touch(page.btn_confirm);
  eng_.Advance(0);
  EXPECT_EQ(War().rally_sponsor->power_limit, -5);
  EXPECT_EQ(War().rally_sponsor->time_limit, 300);
  // Compares addresses: the troop pick works on the manager's own sponsor object, the one just
  // filled.
  EXPECT_EQ(ui_assemble::CurrentRole(), War().rally_sponsor.get());
  EXPECT_TRUE(Screen<CAssembleSelectTroopUI>().IsShowing());
  EXPECT_FALSE(Screen<CAssembleUI>().IsShowing());
}

TEST_F(RallyScreens, TheTroopPickListsIdleArmiesAndShowsTheFiguresOfItsRole) {
  Push({ArmyRec(1, {{1, 1001, 100}}, 500), ArmyRec(2, {{3, 2001, 50}}, 700), ArmyRec(3, {{4, 3001, 50}}, 300)});
  // Takes army 2 out of the idle ones, which is why the rows below go from army 1 to army 3.
  Status(2, 1);
  Rallies({Rally("7", 1, 2, "3001", "2005"), Rally("8", 0, 1, "2001", "3001")});
  // Confirming ties the support role to rally 7. The event after it opens the pick with argument 2
  // for the supporter, while the responder cases below use 1.
  War().rally_support->ConfirmOperation(*War().GetRallyEntry("7"), nullptr);
  Raise(EVTID::ASSEMBLE_SELECT_TROOP_OPEN, engine::Args(2));
  eng_.Advance(0);
  EXPECT_THAT(Left(), ElementsAre("army 1", "army 3", "goto_barrack")) << "one of three marching";
  std::vector<std::string> titles;
  // Cuts each figure at " = " and keeps the label, since only the presence of the limit row
  // matters here and not its value.
  for (const std::string& f : Figures()) titles.push_back(f.substr(0, f.find(" = ")));
  EXPECT_THAT(titles, Not(Contains(T("jijie_sponsor_power_limit")))) << "a supporter has no power limit";
  EXPECT_THAT(Figures(), Contains(T("jun_dui_gui_mo") + " = 0/5"));

  // A responder whose army is weaker than the limit is refused before anything is sent.
  CProtoRallyInfo strong = Rally("9", 0, 1, "2001", "3001");
  // Beyond reach even for all three armies together: 500 + 700 + 300 = 1500.
  strong.LimitPower = 100000;
  Rallies({strong});
  War().rally_responder->ConfirmOperation(*War().GetRallyEntry("9"), nullptr);
  Raise(EVTID::ASSEMBLE_SELECT_TROOP_OPEN, engine::Args(1));
  eng_.Advance(0);
  EXPECT_THAT(Figures(), Contains(T("jijie_sponsor_power_limit") + " = 100,000"));
  // Both histories are emptied just before the march, so the tooltip and the absence of messages
  // belong to that one touch.
  eng_.net().ClearCalls();
  eng_.events().ClearHistory();
  Touch(Screen<CAssembleSelectTroopUI>().ui_main->btn_march);
  eng_.Advance(0);
  EXPECT_THAT(Tooltips(), ElementsAre(T("EAssembleErr.LimitPowerErr")));
  EXPECT_THAT(Sent(), IsEmpty());

  // The limit is the least power a responder brings: an army of exactly that power joins.
  CProtoRallyInfo fair = Rally("10", 0, 1, "2001", "3001");
  // Exactly the power of army 1. It must pass, so the refusal applies only below the limit: 500
  // against 500 joins, while 500 against 100000 did not.
  fair.LimitPower = 500;
  Rallies({fair});
  War().rally_responder->ConfirmOperation(*War().GetRallyEntry("10"), nullptr);
  Raise(EVTID::ASSEMBLE_SELECT_TROOP_OPEN, engine::Args(1));
  eng_.Advance(0);
  EXPECT_THAT(Figures(), Contains(T("jijie_sponsor_power_limit") + " = 500"));
  // Fixes the wording itself and not only the key, so that the label keeps telling players it is a
  // lower bound.
  EXPECT_EQ(T("jijie_sponsor_power_limit"), "Minimum power");
  eng_.events().ClearHistory();
  Touch(Screen<CAssembleSelectTroopUI>().ui_main->btn_march);
  eng_.Advance(0);
  EXPECT_THAT(Tooltips(), IsEmpty());
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_RALLY_RESPONSE)));
}

TEST_F(RallyScreens, TheWarTabShowsButtonsByPageRoleAndStatusAndExpandsOnlyRalliesWithTroops) {
  // Covers status 1 and 2, each sponsored once by the player and once by someone else. Only status
  // 1 gives a button.
  Rallies({Rally("1", 0, 1, "2001", "3001"), Rally("2", 0, 2, "1001", "3001"), Rally("3", 0, 2, "2001", "3001"),
           Rally("4", 0, 1, "1001", "3001")});
  OpenTab();
  ASSERT_TRUE(Screen<CAllianceWarUI>().IsShowing());
  EXPECT_THAT(Buttons(*Row("1")), ElementsAre("103 " + T("alliance_war_rally_respond")));
  EXPECT_THAT(Buttons(*Row("2")), IsEmpty()) << "WaitArmy: no dismiss for the sponsor";
  EXPECT_THAT(Buttons(*Row("3")), IsEmpty()) << "WaitArmy: no respond for others";
  EXPECT_THAT(Buttons(*Row("4")), ElementsAre("103 " + T("alliance_war_rally_dismiss")));

  // The defence page: a rally without supporters does not expand; supporting is offered.
  Touch(Tab().btn_defence);
  // Delivered after the switch to the defence page, which is the page that lists a rally of side
  // 1.
  Rallies({Rally("5", 1, 1, "3001", "2005")});
  eng_.Advance(0);
  ASSERT_TRUE(Row("5"));
  EXPECT_FALSE(Row("1")) << "the former page's rows are gone";
  EXPECT_THAT(Buttons(*Row("5")), ElementsAre("203 " + T("alliance_war_rally_support")));
  Raise(EVTID::ALLIANCE_WAR_EXPAND_ITEM, engine::Args(0, "5"));
  // operator[] adds nothing here because Row has already found the entry. For the unknown id
  // below, count is used so that the check itself cannot create it.
  EXPECT_FALSE(Tab().map_entry_info["5"].expanded);
  EXPECT_EQ(Row("5")->expanded_prefab, nullptr);
  Raise(EVTID::ALLIANCE_WAR_EXPAND_ITEM, engine::Args(0, "99"));
  EXPECT_EQ(Tab().map_entry_info.count("99"), 0u) << "an id the page lacks changes nothing";
}

TEST_F(RallyScreens, FocusingSelectsThePageFlipsTheExpansionAndIsIgnoredWhileTheTabIsHidden) {
  // Rally 6 carries a supporter's troop, since a rally without troops would not expand and the
  // flip could not be seen.
  Rallies({Rally("1", 0, 1, "2001", "3001"), Rally("6", 1, 1, "3001", "2005", {RallyTroop("2006", "0", 0, 0)})});
  Raise(EVTID::ALLIANCE_WAR_FOCUS_ON_ITEM, engine::Args(1, "6"));
  EXPECT_EQ(Tab().selected_tab, EAllianceWarRallyType::Attack) << "the tab is not showing";
  OpenTab();
  // The same event as before the tab was opened, so only the tab's visibility explains the
  // different result.
  Raise(EVTID::ALLIANCE_WAR_FOCUS_ON_ITEM, engine::Args(1, "6"));
  EXPECT_EQ(Tab().selected_tab, EAllianceWarRallyType::Defense);
  ASSERT_TRUE(Row("6"));
  EXPECT_TRUE(Tab().map_entry_info["6"].expanded) << "a supporter's troop lets it expand";
  EXPECT_NE(Row("6")->expanded_prefab, nullptr);
  Raise(EVTID::ALLIANCE_WAR_FOCUS_ON_ITEM, engine::Args(1, "6"));
  EXPECT_FALSE(Tab().map_entry_info["6"].expanded) << "focusing an expanded rally collapses it";
}

TEST_F(RallyScreens, ATroopThatStartedAtZeroNeverAsksForARefreshButAnOverdueRallyDoesEverySecond) {
  // Both troops start at 0, and the second also has an end of 5. Neither may count as an overdue
  // march.
  CProtoRallyInfo rally = Rally("1", 0, 1, "2001", "3001", {RallyTroop("2001", "0", 0, 0), RallyTroop("2002", "55", 0, 5)});
  Rallies({rally});
  OpenTab();
  // The troop rows exist only while the rally is expanded, so their countdown is exercised only
  // after this.
  Raise(EVTID::ALLIANCE_WAR_EXPAND_ITEM, engine::Args(0, "1"));
  ASSERT_NE(Row("1")->expanded_prefab, nullptr);
  EXPECT_EQ(Row("1")->expanded_prefab->map_troop.size(), 2u) << "the sponsor's troop and the ally";
  eng_.net().ClearCalls();
  eng_.events().ClearHistory();
  // Long enough for three one-second ticks, with a little to spare so that the third is not
  // missed.
  eng_.Advance(3.05);
  EXPECT_EQ(RaisedCount(EVTID::ALLIANCE_WAR_UPDATE), 0) << "troops that started at 0 show arrival";

  CProtoRallyInfo overdue = Rally("1", 0, 1, "2001", "3001");
  // The rally's end has just passed, so each tick should find it overdue and ask for news.
  overdue.EndTime = 1700000000 - 1;
  Rallies({overdue});
  eng_.net().ClearCalls();
  eng_.events().ClearHistory();
  eng_.Advance(2.05);
  EXPECT_THAT(RaisedLines(EVTID::ALLIANCE_WAR_UPDATE), Contains("1"));
  EXPECT_THAT(Sent(), Contains(SendOf(MSGID::C2S_RALLY_CHECK)));
  // rfind with position 0 matches only at the start of the text, so this rejects the calls that
  // begin with OpenMask.
  for (const std::string& call : eng_.net().Calls())
    EXPECT_NE(call.rfind("OpenMask", 0), 0u) << "the countdown's refresh blocks no input: " << call;
}

TEST_F(RallyScreens, APlayerScoutWithOneResourceItemShowsZeroWithTheOtherResourcesIcons) {
  CProtoMailInfo mail;
  mail.FunctionId = 20002;
  mail.ContentText = "{}";
  // The report's only resource. It takes the first slot, and the two slots left over are filled
  // with the remaining resources at zero.
  CProtoAbstractItem& item = mail.AbstractItemArray.AbstractItem.emplace_back();
  item.Type = 5;  // resource 2
  item.Num = "1500";
  std::shared_ptr<CReportMailMsg> report = g_fnMakeReportMail(mail);
  CAllianceWarScoutReportPrefab& page = *Screen<CAllianceWarScoutReportUI>().ui_main;
  eng_.Call("show", [&] { page.Update(report); });
  auto* slots = dynamic_cast<CMailAllianceWarInfoResourcePrefab*>(page.GetScrollListItem(page.scl_list, 1));
  ASSERT_NE(slots, nullptr);
  // The count arrives as the text "1500" and is shown shortened to thousands: 1500 / 1000 = 1.5K.
  EXPECT_EQ(slots->lb_1->text, "1.5K");
  EXPECT_EQ(slots->lb_2->text, "0");
  EXPECT_EQ(slots->lb_3->text, "0");
  // Resource 2 is already in the first slot, so the free slots take 1 and 3 in ascending order and
  // none appears twice.
  EXPECT_EQ(slots->img_2->image, std::string(*CPlayerAttribute::GetResourceIcon(1)));
  EXPECT_EQ(slots->img_3->image, std::string(*CPlayerAttribute::GetResourceIcon(3)));
  // A lookup without a report empties the list at once.
  eng_.Call("show", [&] { page.Update(nullptr); });
  EXPECT_EQ(page.GetScrollListItemCount(page.scl_list), 0);
}

}  // namespace
