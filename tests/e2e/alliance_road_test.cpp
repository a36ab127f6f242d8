// The alliance end to end: a player without an alliance opens the recommended list from the
// bottom bar, joins an open alliance and lands on its info tab, or founds one after the name
// check; a chairman opens the own window, edits the alliance, saves its powers and picks gifts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/alliance/alliance_data_mgr.h"
#include "game/script/alliance/alliance_gift_mgr.h"
#include "game/script/alliance/ui_alliance_main.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "support/loopback_road.h"

namespace {

using namespace game;
using namespace ::testing;

// One button with two outcomes: a player without an alliance gets the recommended list, a member
// the own window.
constexpr const char* kBarButton = "CMainRightDownFunUI/CMainDownFunPrefab/alliance/0";
// These prefixes end in a slash, so that a row or control number can follow directly.
constexpr const char* kList = "CAllianceListUI/CAllianceListPrefab/";
constexpr const char* kInfo = "CAllianceInfoUI/CAllianceInfoPrefab_Self/";
constexpr const char* kChange = "CAllianceChangeInfoUI/CAllianceChangeInfoPrefab/";
constexpr const char* kGift = "CAllianceGiftUI/CAllianceGiftMainPrefab/";
constexpr const char* kPowers = "CAlliancePrivilegeUI/CAlliancePrivilegePrefab/";

// The tests here need different accounts, so entering is left to Start instead of SetUp.
class AllianceEndToEnd : public test_support::LoopbackRoad {
 protected:
  // Call this first in a test. The server must be running with its account before the game is
  // entered, and the history is cleared last so that tooltips and events from entering do not
  // count.
  void Start(const char* account) {
    StartServer(Account(account));
    EnterTheGame();
    eng_.events().ClearHistory();
  }
  // The operation rows of the own info tab by their sort keys, in the order shown.
  static std::vector<int> Grid() {
    std::vector<int> sorts;
    for (int sort = 7; sort >= 1; --sort)
      if (ui_touch::Lookup(std::string(kInfo) + "CAllianceMainOpItemPrefab_" + std::to_string(sort) + "/9"))
        sorts.push_back(sort);
    return sorts;
  }
  CPlayerAttribute& Player() { return *g_game_client->player_attribute; }
};

TEST_F(AllianceEndToEnd, APlayerWithoutAnAllianceJoinsAnOpenOneFromTheRecommendedList) {
  Start("alliance_join.json");
  // The whole test rests on starting outside any alliance, so a wrong account stops it here.
  ASSERT_FALSE(Player().HasInAlliance());
  ASSERT_TRUE(ui_touch::Touch(kBarButton));
  ASSERT_TRUE(Pump([&] { return Top() == "CAllianceListUI"; })) << Ids();
  // Same language first, then more members, then the lower join type; Owls speak another tongue.
  EXPECT_EQ(Text(std::string(kList) + "CAllianceListItemPrefab_1/100"), "Ravens");
  EXPECT_EQ(Text(std::string(kList) + "CAllianceListItemPrefab_2/100"), "Falcons");
  EXPECT_EQ(Text(std::string(kList) + "CAllianceListItemPrefab_3/100"), "Owls");
  // Falcons and Owls both have 30 of 50 members, so it is the language that puts Falcons ahead.
  EXPECT_EQ(Text(std::string(kList) + "CAllianceListItemPrefab_2/104"), "30/50");
  // Control 2 follows the alliance's join type: "Join" for an open one, "Apply" where the chairman
  // decides, and hidden for invitation only.
  EXPECT_EQ(Text(std::string(kList) + "CAllianceListItemPrefab_2/2"), "Join");
  EXPECT_EQ(Text(std::string(kList) + "CAllianceListItemPrefab_1/2"), "Apply");
  EXPECT_FALSE(Has(std::string(kList) + "CAllianceListItemPrefab_3/2")) << "no join button by invitation";
  EXPECT_EQ(ui_touch::Lookup(std::string(kList) + "CAllianceListItemPrefab_2/302")->image,
            "/image/icon/alliance/alliance_c2.png");
  // The invitation-only alliance's details open all the same, without a join button.
  const std::string other = "CAllianceOtherInfoUI/CAllianceInfoPrefab_Other/";
  ASSERT_TRUE(ui_touch::Touch(std::string(kList) + "CAllianceListItemPrefab_3/1"));
  // The window can be on top before its detail has been answered, so the name is waited for as
  // well.
  ASSERT_TRUE(Pump([&] { return Top() == COtherAllianceMainUI::kTypeName && Text(other + "100") == "Owls"; })) << Ids();
  EXPECT_EQ(Text(other + "103"), "30/50");
  // Control 10 is the join button of this window; the next test finds it on Ravens.
  EXPECT_FALSE(Has(other + "10"));
  EXPECT_THAT(Tooltips(), Not(Contains("The alliance does not exist")));
  // The list is still open beneath, so going back must bring it up without a new touch on the bar.
  CUIManage::Singleton().Return();
  ASSERT_TRUE(Pump([&] { return Top() == "CAllianceListUI"; })) << Ids();

  ASSERT_TRUE(ui_touch::Touch(std::string(kList) + "CAllianceListItemPrefab_2/2"));
  // Joining closes the list by itself and leads to the own info tab, so the test touches nothing
  // in between.
  ASSERT_TRUE(Pump([&] { return Top() == CMyAllianceMainUI::kTypeName && Text(std::string(kInfo) + "100") == "Falcons"; }))
      << Ids();
  EXPECT_EQ(Player().GetAllianceUid(), "6001");
  EXPECT_THAT(Tooltips(), Contains("You joined Falcons"));
  // The joined member counts.
  ASSERT_TRUE(Pump([&] { return Text(std::string(kInfo) + "103") == "31/50"; })) << Text(std::string(kInfo) + "103");
  EXPECT_EQ(Text(std::string(kInfo) + "105"), "3,400,000");
  EXPECT_EQ(Text(std::string(kInfo) + "120"), "Hunters of the high passes.");
  EXPECT_EQ(Text(std::string(kInfo) + "104"), "2") << "150 experience is past the first step of 100";
  // A member without powers: privileges, territory, gifts and help.
  EXPECT_THAT(Grid(), ElementsAre(6, 4, 2, 1));
  // Looking at Owls takes one request and the own alliance another; a further one would fail here.
  EXPECT_EQ(server_->CountOf(MSGID::C2S_QUERY_ALLIANCE_DETAIL), 2) << "Owls' and the own";
  EXPECT_TRUE(server_->failures().empty());
}

TEST_F(AllianceEndToEnd, AnotherAlliancesWindowOffersItsApplyButtonToAPlayerWithoutAnAlliance) {
  Start("alliance_join.json");
  ASSERT_TRUE(ui_touch::Touch(kBarButton));
  ASSERT_TRUE(Pump([&] { return Top() == "CAllianceListUI"; }));
  ASSERT_TRUE(ui_touch::Touch(std::string(kList) + "CAllianceListItemPrefab_1/1"));
  const std::string other = "CAllianceOtherInfoUI/CAllianceInfoPrefab_Other/";
  ASSERT_TRUE(Pump([&] { return Top() == COtherAllianceMainUI::kTypeName && Text(other + "100") == "Ravens"; }));
  EXPECT_TRUE(Has(other + "10"));
  EXPECT_EQ(Text(other + "10"), "Apply");
  ASSERT_TRUE(ui_touch::Touch(other + "10"));
  // Waits for some tooltip first and then checks its text, so a refusal shows its words in the
  // failure instead of ending in a timeout.
  ASSERT_TRUE(Pump([&] { return !Tooltips().empty(); }));
  EXPECT_THAT(Tooltips(), Contains("Application sent"));
  EXPECT_EQ(Top(), "CAllianceListUI") << "the window closed at once; the list below shows again";
  // An application is not a membership: the player stays outside until somebody accepts him.
  EXPECT_FALSE(Player().HasInAlliance());
  EXPECT_TRUE(server_->failures().empty());
}

TEST_F(AllianceEndToEnd, FoundingChecksTheNameThenCreatesAndTheMembershipArrives) {
  Start("alliance_join.json");
  ASSERT_TRUE(ui_touch::Touch(kBarButton));
  ASSERT_TRUE(Pump([&] { return Top() == "CAllianceListUI"; }));
  ASSERT_TRUE(ui_touch::Touch(std::string(kList) + "1"));
  ASSERT_TRUE(Pump([&] { return Top() == "CAllianceChangeInfoUI"; }));
  // Control 9 founds the alliance. With no name entered it answers with a tooltip, and the count
  // of name checks at the end shows that it asked the server nothing.
  ASSERT_TRUE(ui_touch::Touch(std::string(kChange) + "9"));
  EXPECT_THAT(Tooltips(), Contains("Choose a valid name first"));

  ASSERT_TRUE(ui_touch::Type(std::string(kChange) + "201", "Falcons"));
  // Typing alone starts the name check. The event's first appearance marks the answer, which works
  // because Start cleared the history.
  ASSERT_TRUE(Pump([&] { return !RaisedLines(EVTID::ALLIANCE_CHANGE_INFO_UPDATE_NAME).empty(); }));
  // Control 303 is the mark beside the name: this picture for a taken name, the other one for a
  // free name.
  EXPECT_EQ(ui_touch::Lookup(std::string(kChange) + "303")->image, "/image/gui_2/cha.png");
  EXPECT_THAT(Tooltips(), Contains("This alliance name is taken"));

  ASSERT_TRUE(ui_touch::Type(std::string(kChange) + "201", "Kestrels"));
  // The event is in the history already from the first name, so this wait goes by the picture
  // instead.
  ASSERT_TRUE(Pump([&] { return ui_touch::Lookup(std::string(kChange) + "303")->image == "/image/gui_2/duigou.png"; }));
  ASSERT_TRUE(ui_touch::Touch(std::string(kChange) + "9"));
  // The membership arrives from the server, and the founding window has to close on it; either
  // alone would be too early.
  ASSERT_TRUE(Pump([&] { return Player().GetAllianceUid() == "7001" && Top() != "CAllianceChangeInfoUI"; })) << Ids();
  EXPECT_THAT(Tooltips(), Contains("Alliance founded"));
  EXPECT_NE(Top(), "CAllianceListUI");
  const auto create = Sent<CProtoC2SCreateAlliance>(MSGID::C2S_CREATE_ALLIANCE);
  EXPECT_EQ(create.Name.value_or(""), "Kestrels");
  // The fallback is -1, so a field that was not sent cannot pass for 0.
  EXPECT_EQ(create.NeedDia.value_or(-1), 0) << "the gold covers the cost";
  // One check for "Falcons" and one for "Kestrels".
  EXPECT_EQ(server_->CountOf(MSGID::C2S_ALLIANCE_CHECK_NAME_VAILD), 2);
  EXPECT_TRUE(server_->failures().empty());
}

TEST_F(AllianceEndToEnd, AChairmanEditsTheAllianceSavesItsPowersAndPicksAGift) {
  Start("alliance_officer.json");
  ASSERT_TRUE(ui_touch::Touch(kBarButton));
  ASSERT_TRUE(Pump([&] { return Text(std::string(kInfo) + "100") == "Iron Wolves"; })) << Ids();
  EXPECT_EQ(Top(), CMyAllianceMainUI::kTypeName);
  EXPECT_EQ(Text(std::string(kInfo) + "101"), "Knight");
  // Edit, privileges, recruit, territory, the two pending applications, gifts, help.
  EXPECT_THAT(Grid(), ElementsAre(7, 6, 5, 4, 3, 2, 1));
  EXPECT_TRUE(Has(std::string(kInfo) + "CAllianceMainOpItemPrefab_2/1")) << "gifts wait: the red dot";

  // Edit: the screen holds the alliance's settings; done sends them and the detail comes back.
  ASSERT_TRUE(ui_touch::Touch(std::string(kInfo) + "CAllianceMainOpItemPrefab_7/9"));
  ASSERT_TRUE(Pump([&] { return Top() == "CAllianceChangeInfoUI"; }));
  EXPECT_EQ(Text(std::string(kChange) + "201"), "Iron Wolves");
  EXPECT_EQ(Text(std::string(kChange) + "107"), "By application");
  // Control 7 steps to the next join type. Two touches lead from "By application" to "Closed",
  // which is sent as 4.
  ASSERT_TRUE(ui_touch::Touch(std::string(kChange) + "7"));
  ASSERT_TRUE(ui_touch::Touch(std::string(kChange) + "7"));
  EXPECT_EQ(Text(std::string(kChange) + "107"), "Closed");
  ASSERT_TRUE(ui_touch::Touch(std::string(kChange) + "2"));
  ASSERT_TRUE(Pump([&] { return Top() == CMyAllianceMainUI::kTypeName; })) << Ids();
  EXPECT_EQ(Sent<CProtoC2SModifyAlliance>(MSGID::C2S_MODIFY_ALLIANCE).JoinType.value_or(0), 4);
  EXPECT_EQ(Sent<CProtoC2SModifyAlliance>(MSGID::C2S_MODIFY_ALLIANCE).AllianceUid.value_or(""), "5001");
  // This text comes with the detail the server returns after the change; the test never typed it.
  ASSERT_TRUE(Pump([&] { return Text(std::string(kInfo) + "120") == "Closed for the season."; }));

  // Powers: the chairman may set them; done sends every listed power.
  ASSERT_TRUE(ui_touch::Touch(std::string(kInfo) + "CAllianceMainOpItemPrefab_6/9"));
  ASSERT_TRUE(Pump([&] { return Top() == "CAlliancePrivilegeUI"; }));
  // Control 1 saves the powers, and it is there for somebody who may set them.
  ASSERT_TRUE(Has(std::string(kPowers) + "1"));
  // Row 3 is the power with id 3, and its control 5 is the cell for position 0, the plain member.
  // The loop below looks up exactly this pair in the sent message.
  ASSERT_TRUE(ui_touch::Touch(std::string(kPowers) + "CAlliancePrivilegeItemPrefab_3/5"));
  ASSERT_TRUE(ui_touch::Touch(std::string(kPowers) + "1"));
  // The newest tooltip is the one that counts, as earlier steps may have left others. The check
  // for an empty list comes first because back() needs an element.
  ASSERT_TRUE(Pump([&] { return !Tooltips().empty() && Tooltips().back() == "Powers saved"; })) << Ids();
  const auto set = Sent<CProtoC2SAlliancePowerSet>(MSGID::C2S_ALLIANCE_POWER_SET);
  std::vector<int> sent_powers;
  // Starts as true so that the test fails if the message lacks power 3 or its cell for position 0.
  bool member_resigns = true;
  for (const auto& power : set.AlliancePowerList.AlliancePower) {
    sent_powers.push_back(power.PowerId.value_or(0));
    if (power.PowerId.value_or(0) == 3)
      for (const auto& cell : power.AlliancePos2Has)
        if (cell.Position.value_or(-1) == 0) member_resigns = cell.HasPower.value_or(0) == 1;
  }
  EXPECT_EQ(sent_powers.size(), 16u) << "the six hidden powers stay out";
  EXPECT_FALSE(member_resigns) << "the tapped cell flipped";
  // Closed by its event, which returns to the alliance window that the gifts are opened from.
  eng_.Call("back", [this] { eng_.events().Raise(EVTID::ALLIANCE_PRIVILEGE_UI_CLOSE); });

  // Gifts: a pick sends the key and its row goes.
  ASSERT_TRUE(Pump([&] { return Top() == CMyAllianceMainUI::kTypeName; }));
  ASSERT_TRUE(ui_touch::Touch(std::string(kInfo) + "CAllianceMainOpItemPrefab_2/9"));
  ASSERT_TRUE(Pump([&] { return Top() == "CAllianceGiftUI" && Text(std::string(kGift) + "1") == "3/30"; })) << Ids();
  // The first level uses up 100 of the 250, and the remaining 150 count toward the 200 of the
  // next.
  EXPECT_EQ(Text(std::string(kGift) + "11"), "150/200") << "250 experience: level 2 with 150 of 200";
  ASSERT_TRUE(ui_touch::Touch(std::string(kGift) + "CAllianceGiftItemPrefab_2/1"));
  // One of the three gifts is gone from the count once the server has answered the pick.
  ASSERT_TRUE(Pump([&] { return Text(std::string(kGift) + "1") == "2/30"; })) << Ids();
  EXPECT_EQ(ui_touch::Lookup(std::string(kGift) + "CAllianceGiftItemPrefab_2/1"), nullptr);
  // The key sent is the number in the row's name, 2, and not the row's place in the list.
  EXPECT_EQ(Sent<CProtoC2SPickAllianceGift>(MSGID::C2S_PICK_ALLIANCE_GIFT).Idx.value_or(0), 2);
  // Exactly one reward window for one gift; the history has been kept since Start, so a second
  // raise anywhere in the test would show.
  EXPECT_EQ(RaisedCount(EVTID::TIP_GET_REWARD_OPEN), 1);
  EXPECT_TRUE(server_->failures().empty());
}

}  // namespace
