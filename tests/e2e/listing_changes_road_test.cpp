// What the terminal prints as a player moves within a window on the sample accounts: a report
// picked in the mail window, the mail window's tabs and the chat screen's channels print what
// changed (the new selection and what it shows), never the rest of the window again; and rows
// of members the role cache has not heard of yet print no name or figure made from nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "support/front_end_road.h"
#include "support/shown.h"

namespace {

using namespace ::testing;

class ListingChangesRoad : public test_support::FrontEndRoad {
 protected:
  // Runs the command and the frames after it; what the front end printed meanwhile.
  std::vector<std::string> Printed(const std::string& command, const char* screen = nullptr) {
    front_->AfterFrame();
    out_.clear();
    EXPECT_TRUE(Run(command)) << command;
    if (screen) {
      EXPECT_TRUE(Pump([&] { return test_support::ScreenShows(eng_, screen); })) << command;
    }
    Settle();
    front_->AfterFrame();
    return out_;
  }
  // Runs the command, then frames on the manual clock, each printed, until done holds; every
  // line printed on the way.
  std::vector<std::string> PrintedUntil(const std::string& command, const std::function<bool()>& done) {
    front_->AfterFrame();
    out_.clear();
    EXPECT_TRUE(Run(command)) << command;
    EXPECT_TRUE(Pump([&] {
      eng_.Advance(1.0 / 60);
      front_->AfterFrame();
      return done();
    })) << command;
    return out_;
  }
  bool Told(std::string_view part) const {
    return std::any_of(out_.begin(), out_.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }
  // The lines of what the window shows that the step did not change.
  static Matcher<std::vector<std::string>> Lacks(std::vector<std::string> parts) {
    std::vector<Matcher<std::vector<std::string>>> none;
    for (const std::string& part : parts) none.push_back(Not(Contains(HasSubstr(part))));
    return AllOfArray(none);
  }
};

TEST_F(ListingChangesRoad, PickingAReportPrintsTheNewSelectionAndTheReportOnly) {
  EnterWithFrontEnd("reports.json");
  Printed("tap CMainRightDownFunUI/CMainDownFunPrefab/main_mail/btn_icon", "CMailMainUI");
  const std::vector<std::string> picked = Printed("tap CMailMainUI/CMailBasicMainPrefab/scl_mail_title[won]/btn_select");
  EXPECT_THAT(picked, Contains(AllOf(HasSubstr("/btn_select button \"Attack won / "), HasSubstr("(selected)"))));
  EXPECT_THAT(picked, Contains(HasSubstr("CMailBattleReportCorpsBattlePrefab/scl_content[4]/lb_sponsor_name label \"Lancer\"")));
  // The frame, the tabs and the rows the pick left as they were print nothing.
  EXPECT_THAT(picked, Lacks({"common_side_tab_item_", "CVanoCommonBgPrefab/btn_close", "\"Scout report / 10min ago\"",
                             "\"Resources arrived / ", "btn_write_mail", "screen CMailMainUI"}));
}

TEST_F(ListingChangesRoad, AMailTabPrintsItsSelectionItsListAndItsMailOnly) {
  EnterWithFrontEnd("mailbox.json");
  Printed("tap CMainRightDownFunUI/CMainDownFunPrefab/main_mail/btn_icon", "CMailMainUI");
  const std::vector<std::string> tab = Printed("tap CMailMainUI/CVanoCommonBgPrefab/common_side_tab_item_4/btn_type");
  EXPECT_THAT(tab, Contains(AllOf(HasSubstr("common_side_tab_item_4/btn_type button \"System\" at "), HasSubstr("(selected)"))));
  EXPECT_THAT(tab, Contains(HasSubstr("CMailSystemPrefab/scl_content[1]/rlb_content rich_label \"Archer invites you")));
  EXPECT_THAT(tab, Lacks({"common_side_tab_item_3/btn_type", "common_side_tab_item_5/btn_type",
                          "CVanoCommonBgPrefab/btn_close button", "CVanoCommonBgPrefab/btn_close_bg"}));
}

TEST_F(ListingChangesRoad, AChatChannelPrintsItsLinesAndNotTheChatBoxBelow) {
  EnterWithFrontEnd("chat.json");
  Printed("tap CMainChatUI/CMainChatPrefab/btn_chat_scl", "CChatMainUI");
  const std::vector<std::string> channel = Printed("tap CChatMainUI/CChatMainPrefab/common_side_tab_item_2/btn_type");
  EXPECT_THAT(channel, Contains(AllOf(HasSubstr("common_side_tab_item_2/btn_type button \"Alliance\" at "), HasSubstr("(selected)"))));
  EXPECT_THAT(channel, Contains(HasSubstr("message_rlb rich_label \"Alliance meeting at noon\"")));
  EXPECT_THAT(channel, Lacks({"CChatMainDownPrefab/elb_input", "CChatMainDownPrefab/btn_send", "CVanoCommonBgPrefab/btn_close_bg",
                              "piece CChatMainDownPrefab"}));
}

// The member tab lists its rows before the role cache has the members' names: until then a row
// shows neither an empty name nor a level or an offline time counted from nothing (1970), and
// then the name and the time the server gave; so do the applications' rows.
TEST_F(ListingChangesRoad, MembersNotYetKnownShowNoNameOrTimeMadeFromNothing) {
  EnterWithFrontEnd("alliance_officer.json");
  const std::vector<std::string> members = PrintedUntil("raise ALLIANCE_MAIN_OPEN 2", [&] {
    return Told("CAllianceMemberItemPrefab_2102/lb_name label \"Carter\"") &&
           Told("CAllianceMemberItemPrefab_2103/lb_name label \"Dara\"");
  });
  EXPECT_THAT(members, Contains(HasSubstr("CAllianceMemberItemPrefab_2102/lb_last_online label \"2h ago\"")));
  const std::regex made_from_nothing(R"(CAllianceMemberItemPrefab_\d+/(lb_name label ""|exlb_vip ex_label "0"|lb_last_online label "\d{4,}d ago"))");
  for (const std::string& line : members) EXPECT_FALSE(std::regex_search(line, made_from_nothing)) << line;

  Run("tap CMyAllianceMainUI/CVanoCommonBgPrefab/common_side_tab_item_1/btn_type");
  ASSERT_TRUE(Pump([&] { return test_support::ScreenShows(eng_, "CAllianceInfoUI"); }));
  const std::vector<std::string> applicants =
      PrintedUntil("tap CAllianceInfoUI/CAllianceInfoPrefab_Self/CAllianceMainOpItemPrefab_3/btn_op",
                   [&] { return Told("CAllianceApplyListItemPrefab_") && Told("lb_name label \"Fenn\""); });
  const std::regex applicant_from_nothing(R"(CAllianceApplyListItemPrefab_\d+/(lb_name label ""|lb_(develop|kills|power) label "0"))");
  for (const std::string& line : applicants) EXPECT_FALSE(std::regex_search(line, applicant_from_nothing)) << line;
}

// The invitation's link opens the inviting alliance before the role cache has heard of its
// leader: the leader's name shows once known, never as an empty name first.
TEST_F(ListingChangesRoad, AnAlliancesLeaderNotYetKnownShowsNoEmptyName) {
  EnterWithFrontEnd("mailbox.json");
  Printed("tap CMainRightDownFunUI/CMainDownFunPrefab/main_mail/btn_icon", "CMailMainUI");
  Printed("tap CMailMainUI/CVanoCommonBgPrefab/common_side_tab_item_4/btn_type");
  const std::vector<std::string> other = PrintedUntil("link CMailMainUI/CMailSystemPrefab/scl_content[1]/rlb_content 2", [&] {
    return Told("CAllianceOtherInfoUI/CAllianceInfoPrefab_Other/lb_chairman label \"Archer\"");
  });
  EXPECT_THAT(other, Contains(HasSubstr("CAllianceInfoPrefab_Other/lb_name label \"Wolves\"")));
  EXPECT_THAT(other, Not(Contains(HasSubstr("lb_chairman label \"\""))));
}

}  // namespace
