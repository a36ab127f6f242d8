// The ranking lists manager and its screens as the player and the server drive them: the own
// entry with or without units, refusals, the sorts, the tabs and the rows' backgrounds and menus.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/ranking_list/ranking_list_mgr.h"
#include "game/script/ranking_list/ui_ranking_list.h"
#include "support/game_road.h"
#include "support/out_of_range.h"

namespace {

using namespace game;
using namespace ::testing;

constexpr int64_t kNow = 1'700'000'000;
// At and Tap find widgets by path: the screen's type name, its prefab, then the item. Under these
// prefixes 200[i] is the listed row at index i, counted from 0, and 201[0] is the player's own
// row.
const std::string kPerson = "CRankingListPersonUI/CRankingListPersonPrefab/";
const std::string kAlliance = "CRankingListAllianceUI/CRankingListAlliancePrefab/";

// Loads the game for player 1001 at a fixed time. Tests drive it from both ends: Reply plays the
// server, Raise and Tap play the user, and the checks read the manager, the widgets and the
// recorded events.
class RankingTest : public test_support::GameRoad {
 protected:
  void SetUp() override {
    LoadGameAt(kNow, {"/language/lang_rank.xml"});
    // The own entry is matched by this id, so a test puts the player into a ranking by listing
    // "1001" and leaves the player out by omitting it.
    g_game_client->player_attribute->role_id = "1001";
    // Loading may raise events and send requests itself. Both records are emptied last, so the
    // counts in a test start from zero.
    eng_.events().ClearHistory();
    eng_.net().ClearCalls();
  }
  CRankingListMgr& Rankings() { return *g_game_client->mgr_ranking_list; }
  // Delivers one refresh reply with a row for each id, in the given order, which becomes the
  // ranking position. All rows carry the same figures, and the own figures differ from them, so a
  // mix-up of row and own entry shows.
  void Reply(int type, std::vector<const char*> ids, int result = 0,
             const std::function<void(CProtoS2CRankRefreshResp&)>& edit = {}) {
    CProtoS2CRankRefreshResp reply;
    reply.Result = result;
    reply.Type = type;
    for (const char* id : ids) {
      CProtoRankUnit& u = reply.AddRankUnit();
      u.Id = id;
      u.Dev = "1500";
      u.Kill = "7";
      u.Power = "2000000";
    }
    reply.Dev = "15400";
    reply.Kill = "320";
    reply.Power = "98765";
    // Runs after all fields are filled, so a test can spoil a single field of an otherwise valid
    // reply.
    if (edit) edit(reply);
    Arrive(MSGID::S2C_RANK_REFRESH_RESP, reply);
  }
  // Counts the refresh requests since the last ClearCalls, so a test clears the calls before the
  // step it wants to measure.
  int SentRank() { return SentCount(MSGID::C2S_RANK_REFRESH); }
};

TEST_F(RankingTest, TheManagerKeepsOneKindTheOwnEntryAndItsRefusals) {
  // A ranking without rows still brings the player's own figures, so the list is empty while the
  // own entry exists and the update event is raised once.
  Reply(4, {});
  EXPECT_THAT(Rankings().GetPersonRankingList(), IsEmpty());
  ASSERT_TRUE(Rankings().GetMyPersonRankingList());
  EXPECT_EQ(Rankings().GetMyPersonRankingList()->GetRoleId(), "1001");
  EXPECT_EQ(Rankings().GetMyPersonRankingList()->GetPower(), 98765);
  EXPECT_EQ(RaisedCount(EVTID::PERSON_RANKING_LIST_UPDATE), 1);

  // Fills the person list first, so that the alliance reply after it has something to empty.
  Reply(5, {"2001", "1001"});
  Reply(1, {"3001"});
  EXPECT_THAT(Rankings().GetPersonRankingList(), IsEmpty()) << "the other kind's list is emptied";
  ASSERT_EQ(Rankings().GetAllianceRankingList().size(), 1u);
  EXPECT_EQ(Rankings().GetMyAllianceRanking()->GetAllianceId(), "0") << "no alliance";
  ASSERT_TRUE(Rankings().GetMyPersonRankingList()) << "own entries survive";

  eng_.events().ClearHistory();
  // The two replies are judged together. The first carries result 2 and the second an unknown type
  // with result 0; between them they show one tooltip and raise neither update event.
  Reply(2, {"3002", "3003"}, 2);
  Reply(9, {"3002"});
  EXPECT_EQ(Rankings().GetAllianceRankingList().size(), 0u) << "an unknown type empties both lists";
  EXPECT_THAT(Tooltips(), ElementsAre("There is no such ranking."));
  EXPECT_THAT(RaisedIds({EVTID::ALLIANCE_RANKING_LIST_UPDATE, EVTID::PERSON_RANKING_LIST_UPDATE}), IsEmpty());
}

// Each of the six rankings keeps a row's and the own entry's development, kills and power each as
// its own figure: the alliances' (1 to 3) and the players' (4 to 6).
TEST_F(RankingTest, EveryRankingKeepsTheDevelopmentKillsAndPowerOfItsRowsAndTheOwnEntry) {
  using Figures = std::vector<int64_t>;
  // Takes the common base type, so one helper reads alliance and player entries alike.
  const auto figures = [](const CRankingListEntry& e) { return Figures{e.GetDev(), e.GetKill(), e.GetPower()}; };
  for (int type = 1; type <= 6; ++type) {
    SCOPED_TRACE(type);
    Reply(type, {"3001"});
    const bool alliances = type <= 3;
    // The two branches give pointers to different entry types, so one is cast to the shared base
    // to let the conditional compile. The at(0) call throws on an empty list instead of reading
    // past its end.
    const CRankingListEntry* row = alliances ? static_cast<const CRankingListEntry*>(&Rankings().GetAllianceRankingList().at(0))
                                             : &Rankings().GetPersonRankingList().at(0);
    const CRankingListEntry* own = alliances ? static_cast<const CRankingListEntry*>(&*Rankings().GetMyAllianceRanking())
                                             : &*Rankings().GetMyPersonRankingList();
    // The three figures differ from one another and from the own ones, so a swapped pair of fields
    // fails here, as does a row filled from the own entry.
    EXPECT_EQ(figures(*row), (Figures{1500, 7, 2000000}));
    EXPECT_EQ(figures(*own), (Figures{15400, 320, 98765}));
  }
}

// A development, kill count or power below zero, of a listed row or of the own one, cannot be
// true: the reply is refused with a line and the lists stay; zero is taken.
TEST_F(RankingTest, AFigureBelowZeroRefusesTheReplyAndTheListsStay) {
  // Each case changes one field of a two-row reply. Two of them touch the second row, so a check
  // that stopped after the first row would be noticed.
  const struct {
    const char* what;
    std::function<void(CProtoS2CRankRefreshResp&)> edit;
    const char* line;  // none: taken
  } cases[] = {
      {"a row's power", [](CProtoS2CRankRefreshResp& r) { r.RankUnit[1].Power = "-9223372036854775808"; },
       "CProtoRankUnit.Power -9223372036854775808 is out of range (0..)"},
      {"a row's kills", [](CProtoS2CRankRefreshResp& r) { r.RankUnit[0].Kill = "-1"; },
       "CProtoRankUnit.Kill -1 is out of range (0..)"},
      {"the own development", [](CProtoS2CRankRefreshResp& r) { r.Dev = "-1"; },
       "CProtoS2CRankRefreshResp.Dev -1 is out of range (0..)"},
      {"no power", [](CProtoS2CRankRefreshResp& r) { r.RankUnit[1].Power = "0"; }, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts a known list of one row in place before each case. The edited reply is of the same kind
    // but has two rows, so the list size tells whether it was taken.
    Reply(1, {"3001"});
    eng_.console().Clear();
    eng_.events().ClearHistory();
    Reply(2, {"3002", "3003"}, 0, c.edit);
    // The accepted case: zero is the lowest allowed power, so both rows arrive and the second
    // reads 0.
    if (!c.line) {
      ASSERT_EQ(Rankings().GetAllianceRankingList().size(), 2u);
      EXPECT_EQ(Rankings().GetAllianceRankingList()[1].GetPower(), 0);
      continue;
    }
    EXPECT_TRUE(eng_.console().Has(
        test_support::OutOfRangeLine<CProtoS2CRankRefreshResp>(MSGID::S2C_RANK_REFRESH_RESP, c.line)));
    // One row with power 2000000 is the list from before the edited reply. The size is asserted
    // first because the next line indexes into it.
    ASSERT_EQ(Rankings().GetAllianceRankingList().size(), 1u);
    EXPECT_EQ(Rankings().GetAllianceRankingList()[0].GetPower(), 2000000);
    EXPECT_EQ(RaisedCount(EVTID::ALLIANCE_RANKING_LIST_UPDATE), 0);
  }
}

TEST_F(RankingTest, ThePersonPageListsTheRankedAndTheOwnRowOutsideReads99Plus) {
  // Opening the main screen shows the person page and asks for its ranking at once, before any tab
  // or sort is tapped.
  Raise(EVTID::RANKING_LIST_MAIN_OPEN);
  EXPECT_EQ(SentRank(), 1);
  EXPECT_EQ(At("CRankingListMainUI/CVanoCommonBgPrefab/95")->text, "Players");
  // Player 1001 is not among the rows, which is what makes the own row read 99+ below.
  Reply(4, {"2001", "2002", "2003"});
  EXPECT_EQ(At(kPerson + "200[0]/1")->text, "1");
  EXPECT_TRUE(At(kPerson + "200[0]/11")->visible) << "position 1: odd background";
  EXPECT_TRUE(At(kPerson + "200[1]/10")->visible) << "position 2: even background";
  // Large figures are shortened: the row's 2000000 reads 2M, and the own 15400 reads 15.4K further
  // down.
  EXPECT_EQ(At(kPerson + "200[1]/5")->text, "2M");
  EXPECT_EQ(At(kPerson + "201[0]/1")->text, "99+");
  EXPECT_TRUE(At(kPerson + "201[0]/9")->visible);
  EXPECT_FALSE(At(kPerson + "201[0]/8")->visible) << "no menu on the own row";
  EXPECT_EQ(At(kPerson + "201[0]/4")->text, "15.4K");

  eng_.events().ClearHistory();
  // Tap must succeed here, so the missing menu event means that the own row ignores the tap and
  // not that the widget was absent.
  ASSERT_TRUE(Tap(kPerson + "201[0]/7"));
  EXPECT_EQ(RaisedCount(EVTID::INTERACTIVE_MENU_OPEN), 0);
  ASSERT_TRUE(Tap(kPerson + "200[0]/8"));
  ASSERT_EQ(RaisedLines(EVTID::INTERACTIVE_MENU_OPEN).size(), 1u);
  EXPECT_THAT(RaisedLines(EVTID::INTERACTIVE_MENU_OPEN)[0], ::testing::EndsWith(" 2001"));

  // Now the player is second in the list: the own row shows the real position, and the menu item
  // disappears from the listed row too.
  Reply(4, {"2001", "1001"});
  EXPECT_EQ(At(kPerson + "201[0]/1")->text, "2");
  EXPECT_FALSE(At(kPerson + "200[1]/8")->visible) << "the player's own ranked entry";

  eng_.net().ClearCalls();
  // Item 1 is the sort already in use, so tapping it sends nothing. Item 3 is another sort: it
  // sends one request and moves the selection mark from item 21 to item 23.
  ASSERT_TRUE(Tap(kPerson + "1"));
  EXPECT_EQ(SentRank(), 0) << "the selected sort again";
  ASSERT_TRUE(Tap(kPerson + "3"));
  EXPECT_EQ(SentRank(), 1);
  EXPECT_TRUE(At(kPerson + "23")->visible);
  EXPECT_FALSE(At(kPerson + "21")->visible);

  // The close button closes the whole stack with its sub-screen; the sort stays for next time.
  ASSERT_TRUE(Tap("CRankingListMainUI/CVanoCommonBgPrefab/94"));
  EXPECT_FALSE(CUIManage::Singleton().GetUIController(CRankingListMainUI::kTypeName)->IsShowing());
  EXPECT_FALSE(CUIManage::Singleton().GetUIController(CRankingListPersonUI::kTypeName)->IsShowing());
  // Drops the requests made so far, so the one counted after reopening comes from the opening
  // itself.
  eng_.net().ClearCalls();
  Raise(EVTID::RANKING_LIST_MAIN_OPEN);
  EXPECT_EQ(SentRank(), 1);
  auto* page = static_cast<CRankingListPersonUI*>(CUIManage::Singleton().GetUIController(CRankingListPersonUI::kTypeName));
  // The kill ranking chosen before the close is still selected, both in the main screen's state
  // and in the visible mark.
  EXPECT_EQ(page->ui_main->show_type, ERankingType::PlayerKillRank);
  EXPECT_TRUE(At(kPerson + "23")->visible);
}

TEST_F(RankingTest, TheAllianceTabClosesThePersonPageAndShowsNoOwnRowWithoutAnAlliance) {
  Raise(EVTID::RANKING_LIST_MAIN_OPEN);
  eng_.net().ClearCalls();
  // Switching the tab swaps the sub-screens: the person page closes, the alliance page opens and
  // sends its own request.
  ASSERT_TRUE(Tap("CRankingListMainUI/CVanoCommonBgPrefab/common_side_tab_item_2/0"));
  EXPECT_FALSE(CUIManage::Singleton().GetUIController(CRankingListPersonUI::kTypeName)->IsShowing());
  EXPECT_TRUE(CUIManage::Singleton().GetUIController(CRankingListAllianceUI::kTypeName)->IsShowing());
  EXPECT_EQ(SentRank(), 1);
  Reply(1, {"3001", "3002"});
  EXPECT_EQ(At(kAlliance + "200[1]/1")->text, "2");
  EXPECT_EQ(At(kAlliance + "201[0]/1"), nullptr) << "no alliance, no own row";

  // Joining an alliance is followed by a fresh reply before the own row is checked. Alliance 3002
  // is second in that reply, so the row reads 2.
  g_game_client->player_attribute->alliance_uid = "3002";
  Reply(1, {"3001", "3002"});
  EXPECT_EQ(At(kAlliance + "201[0]/1")->text, "2");
  eng_.events().ClearHistory();
  // Tapping the own row opens the alliance screen, and the event carries the alliance's id as its
  // last argument.
  ASSERT_TRUE(Tap(kAlliance + "201[0]/11"));
  EXPECT_THAT(RaisedLines(EVTID::ALLIANCE_MAIN_OPEN), ElementsAre("0 3002"));
}

}  // namespace
