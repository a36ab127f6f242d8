// The hero window and list driven as a player would: the tabs and the group they pass on, the
// cards in rows of four with their staggered fly-in, and a card that opens the hero details.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/corner_mgr.h"
#include "game/script/common/common_prefab.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/player/player_attribute.h"
#include "game/script/game_event.h"
#include "game/script/hero/ui_hero_main.h"
#include "support/game_road.h"
#include "support/owned_heroes.h"

namespace {

using namespace game;
using namespace ::testing;

constexpr int64_t kNow = 1700000000;
// Length of the fly-in curve in seconds. The card delays scale with it, so the expected values
// below are written as multiples of it.
constexpr double kCurve = 0.5;  // /curve_anim/hero_moveup.ca
constexpr const char* kList = "CHeroListUI/CHeroListMainPrefab/";

// Fixture for the hero window and the list it hosts as a tab. HERO_MAIN_OPEN shows the window,
// which opens the selected tab by that tab's own event; the list then builds its rows and starts
// the fly-in kept in curve_data. Cases move time with eng_.Advance and compare rows, card states
// and raised events.
class HeroWindowTest : public test_support::GameRoad {
 protected:
  HeroWindowTest() : GameRoad("UTC") {}
  void SetUp() override {
    LoadGameAt(kNow, {"/language/lang_heroes.xml", "/language/lang_materials.xml"});
    // The corner data is filled from an empty list, so no case starts with corner entries of its
    // own.
    eng_.Call("fill", [] { g_game_client->mgr_corner->InitFromGameMessage(game::msgproto::List<CProtoCornerData>{}); });
  }
  CHeroMainUI& Window() {
    return *dynamic_cast<CHeroMainUI*>(CUIManage::Singleton().GetUIController(CHeroMainUI::kTypeName));
  }
  CHeroListUI& List() {
    return *dynamic_cast<CHeroListUI*>(CUIManage::Singleton().GetUIController(CHeroListUI::kTypeName));
  }
  CHeroListMainPrefab& Body() { return *List().list_main; }
  // The number of cards in each row of the list.
  std::vector<int> RowSizes() {
    std::vector<int> sizes;
    CHeroListMainPrefab& body = Body();
    for (int i = 0; i < body.GetScrollListItemCount(body.scl_list); ++i) {
      auto* row = dynamic_cast<CHeroListPrefab*>(body.GetScrollListItem(body.scl_list, i));
      sizes.push_back(row ? row->GetScrollListItemCount(row->scl_cards) : -1);
    }
    return sizes;
  }
  // Rows and columns count from 1 here, while the vectors count from 0. at() makes a card that was
  // never recorded throw instead of reading past the end.
  const CHeroListCurveSet& Card(int row, int col) {
    return Body().curve_data.ani_item.at(static_cast<size_t>(row - 1)).at(static_cast<size_t>(col - 1));
  }
};

TEST_F(HeroWindowTest, NineHeroesFillRowsOfFourAndFlyInAsADiagonalWave) {
  // Nine heroes give two full rows and a last one with a single card, so the wave has to cope with
  // columns that are not there.
  test_support::OwnHeroes({1, 2, 3, 4, 5, 21, 75, 6, 7});
  eng_.events().ClearHistory();
  Raise(EVTID::HERO_MAIN_OPEN);
  ASSERT_TRUE(List().IsShowing());
  EXPECT_THAT(RowSizes(), ElementsAre(4, 4, 1));
  // 560 / 260 is a little over 2, and the partly visible row counts too, so the animated rows are
  // rounded up to 3.
  EXPECT_EQ(Body().curve_data.row_count, 3) << "560 of visible height over rows of 260";
  EXPECT_EQ(Body().curve_data.col_count, 4);
  struct Case {
    int row, col;
    double delay;
  } cases[] = {{1, 1, 0}, {1, 4, 0.12 * kCurve}, {2, 4, 0.16 * kCurve}, {3, 1, 0.08 * kCurve}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(Card(c.row, c.col).delay, c.delay) << c.row << "," << c.col;
  // The latest start is that of card (2,4), since row 3 has just its first card. The whole flight
  // lasts 0.08 + 0.5 = 0.58 s.
  EXPECT_DOUBLE_EQ(Body().curve_data.total_dura, 0.16 * kCurve + kCurve);
  EXPECT_TRUE(Body().curve_data.is_playing);
  // Clipping is off while the cards fly, and it must be on again once they have landed, as checked
  // further down.
  EXPECT_FALSE(Body().curve_data.clipping);
  EXPECT_THAT(RaisedLines(EVTID::UI_CUT_IN), ElementsAre("0 CHeroListUI/CHeroListMainPrefab"));
  EXPECT_TRUE(Card(1, 1).card->visible()) << "no delay: shown at once";
  EXPECT_FALSE(Card(2, 4).card->visible()) << "hidden until its delay";
  // The mask is up for the whole flight and a little beyond it; the end of the fly-in alone does
  // not take it away.
  EXPECT_TRUE(List().mask->GetVisible());

  // 0.2 s is past the longest delay of 0.08 s but well before the end at 0.58 s, so the last card
  // is moving and no finish event may have been raised.
  eng_.Advance(0.2);
  EXPECT_TRUE(Card(2, 4).card->visible());
  EXPECT_EQ(Card(2, 4).ctrl->playing_curve(), Card(2, 4).curve_index);
  EXPECT_THAT(RaisedLines(EVTID::UI_CUT_IN_FIN), IsEmpty());
  // Now 0.6 s have passed, just over the 0.58 s total, so the finish event comes once, with the
  // same values as the start event.
  eng_.Advance(0.4);
  EXPECT_THAT(RaisedLines(EVTID::UI_CUT_IN_FIN), ElementsAre("0 CHeroListUI/CHeroListMainPrefab"));
  EXPECT_FALSE(Body().curve_data.is_playing);
  EXPECT_TRUE(Body().curve_data.clipping);
  // At 0.8 s the mask's own time is over as well.
  eng_.Advance(0.2);
  EXPECT_FALSE(List().mask->GetVisible()) << "0.73 s after the fly-in began";
}

TEST_F(HeroWindowTest, ACardShowsTheHeroAndOpensItsDetailsClosingTheWindow) {
  test_support::OwnHeroes({1});
  Raise(EVTID::HERO_MAIN_OPEN);
  // Rows are named by position and cards by hero id. On a card, 3 is the name, 4 the level and 8
  // the button.
  const std::string card = std::string(kList) + "CHeroListPrefab_1/CHeroListItemPrefab_1/";
  ASSERT_NE(ui_touch::Lookup(card + "3"), nullptr);
  EXPECT_EQ(ui_touch::Lookup(card + "3")->text, "Ada");
  EXPECT_EQ(ui_touch::Lookup(card + "4")->text, "Lv.1");
  EXPECT_EQ(Window().com_bg->lb_title->text, "Heroes");
  eng_.events().ClearHistory();
  ASSERT_TRUE(ui_touch::Touch(card + "8"));
  EXPECT_THAT(RaisedIds({EVTID::HERO_DETAILS_MAIN_OPEN, EVTID::HERO_MAIN_CLOSE}),
              ElementsAre(EVTID::HERO_DETAILS_MAIN_OPEN, EVTID::HERO_MAIN_CLOSE));
  // The list passes the hero id alone, without the second value that the groups page adds.
  EXPECT_THAT(RaisedLines(EVTID::HERO_DETAILS_MAIN_OPEN), ElementsAre("1"));
  EXPECT_FALSE(Window().IsShowing());
  EXPECT_FALSE(List().IsShowing()) << "hiding the window closes its tab";
}

TEST_F(HeroWindowTest, AGroupIdOpensTheGroupTabOnceAndTabsSwitchByTheirEvents) {
  test_support::OwnHeroes({1, 2});
  eng_.events().ClearHistory();
  // A value above zero is taken as a group id: the window starts on the groups tab and hands the
  // id on, and the list tab is never opened in between.
  Raise(EVTID::HERO_MAIN_OPEN, 5);
  EXPECT_EQ(Window().tab_sel, static_cast<int>(EHeroTabType::HeroGroup));
  EXPECT_THAT(RaisedLines(EVTID::HERO_GROUP_OPEN), ElementsAre("5"));
  EXPECT_EQ(RaisedCount(EVTID::HERO_LIST_OPEN), 0);
  EXPECT_EQ(Window().com_bg->lb_title->text, "Groups");

  // From here on the history is kept through all three taps, so the later checks see everything
  // raised since this line.
  eng_.events().ClearHistory();
  ASSERT_TRUE(ui_touch::Touch("CHeroMainUI/CVanoCommonBgPrefab/common_side_tab_item_1/0"));
  // The old tab is closed before the new one opens, so the two never show together.
  EXPECT_THAT(RaisedIds({EVTID::HERO_GROUP_CLOSE, EVTID::HERO_LIST_OPEN}),
              ElementsAre(EVTID::HERO_GROUP_CLOSE, EVTID::HERO_LIST_OPEN));
  EXPECT_TRUE(List().IsShowing());
  ASSERT_TRUE(ui_touch::Touch("CHeroMainUI/CVanoCommonBgPrefab/common_side_tab_item_1/0"));
  EXPECT_EQ(RaisedCount(EVTID::HERO_LIST_CLOSE), 0) << "the selected tab: nothing";
  ASSERT_TRUE(ui_touch::Touch("CHeroMainUI/CVanoCommonBgPrefab/common_side_tab_item_2/0"));
  // Going back to the groups passes 0, not 5. Were the id kept, the page would jump to that group
  // on each return to the tab.
  EXPECT_THAT(RaisedLines(EVTID::HERO_GROUP_OPEN), ElementsAre("0")) << "the group id was used once";
  EXPECT_FALSE(List().IsShowing());
}

TEST_F(HeroWindowTest, WithoutHeroesTheListIsEmptyAndNothingFliesIn) {
  eng_.events().ClearHistory();
  Raise(EVTID::HERO_MAIN_OPEN);
  EXPECT_TRUE(List().IsShowing());
  EXPECT_THAT(RowSizes(), IsEmpty());
  EXPECT_EQ(RaisedCount(EVTID::UI_CUT_IN), 0);
  // Even after more time than a full flight takes, no finish event may follow, because none was
  // started, and the mask must not stay up and block the window.
  eng_.Advance(1);
  EXPECT_EQ(RaisedCount(EVTID::UI_CUT_IN_FIN), 0);
  EXPECT_FALSE(List().mask->GetVisible());
}

TEST_F(HeroWindowTest, AHeroUpdateDuringTheFlyInWaitsForItsEndAndKeepsThePosition) {
  CHeroInfoMgr& heroes = test_support::OwnHeroes({1, 2});
  Raise(EVTID::HERO_MAIN_OPEN);
  ASSERT_TRUE(Body().curve_data.is_playing);
  // The hero is put straight into the owned map, so the list can learn of it only through the
  // update event raised next.
  eng_.Call("obtain", [&] { heroes.arr_hero_have_got[3] = std::make_shared<CHeroInfo>(test_support::HeroData(3), true); });
  Raise(EVTID::HERO_INFO_UPDATE);
  // Rebuilding the rows now would replace cards that the running animation still refers to, so the
  // change is held back.
  EXPECT_THAT(RowSizes(), ElementsAre(2)) << "nothing changes while the cards fly in";
  eng_.events().ClearHistory();
  // Two cards need 0.02 + 0.5 = 0.52 s, so one second covers the end of the flight and the refresh
  // that was waiting for it.
  eng_.Advance(1);
  EXPECT_THAT(RowSizes(), ElementsAre(3)) << "applied once the fly-in has ended";
  EXPECT_EQ(RaisedCount(EVTID::UI_CUT_IN), 0) << "that refresh flies nothing in";
  // With no fly-in running the update is applied at once, and the place the player scrolled to
  // must survive it.
  Body().scl_list->list()->offset = 40;
  Raise(EVTID::HERO_INFO_UPDATE);
  EXPECT_EQ(Body().scl_list->list()->offset, 40);
}

TEST_F(HeroWindowTest, TheExperienceButtonOpensTheItemsOnlyWithAnItemHeld) {
  // The button is built by hand in the list's scene, which is why its path starts with
  // CHeroListUI. This pointer owns it until the end of the case.
  std::unique_ptr<CHeroAddExpPrefab> button;
  eng_.Call("make", [&] {
    button = std::make_unique<CHeroAddExpPrefab>(List().gui_scene);
    button->Visible(true, true);
  });
  const std::string path = "CHeroListUI/CHeroAddExpPrefab/1";
  eng_.events().ClearHistory();
  ASSERT_TRUE(ui_touch::Touch(path));
  EXPECT_THAT(Tooltips(), ElementsAre("You have no hero experience items"));
  EXPECT_EQ(RaisedCount(EVTID::HERO_EXPEDITE_ITEM_OPEN), 0);
  // One item of 5003 is enough: the same button, without being built again, now opens the items
  // instead of showing the tooltip.
  eng_.Call("hold", [] { g_game_client->mgr_back_pack->CreateItem(5003, 1); });
  ASSERT_TRUE(ui_touch::Touch(path));
  EXPECT_THAT(RaisedLines(EVTID::HERO_EXPEDITE_ITEM_OPEN), ElementsAre("0"));
  // The button is destroyed inside eng_.Call, the same way it was made, and not by the pointer
  // going out of scope.
  eng_.Call("drop", [&] { button.reset(); });
}

}  // namespace
