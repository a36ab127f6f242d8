// The hero experience item screens driven as a player would: the owned items in value order, the
// use buttons with and without a hero, and the use tip's counts, preview and request.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/common/common_prefab.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/player/player_attribute.h"
#include "game/script/game_event.h"
#include "game/script/hero/ui_hero_exp_item.h"
#include "support/game_road.h"
#include "support/owned_heroes.h"

namespace {

using namespace game;
using namespace ::testing;

constexpr int64_t kNow = 1700000000;
// Control paths are built as controller, prefab, then the control's number, so these prefixes
// change with the type names.
constexpr const char* kList = "CHeroExpItemUI/CHeroExpUseMainPrefab/";
constexpr const char* kTip = "CHeroUseExpItemUI/CHeroExpTipPrefab/";

class HeroExpItemTest : public test_support::GameRoad {
 protected:
  HeroExpItemTest() : GameRoad("UTC") {}
  void SetUp() override {
    LoadGameAt(kNow, {"/language/lang_heroes.xml", "/language/lang_materials.xml", "/language/lang_buildings.xml"});
  }
  // Sets the count instead of adding to it: a later Hold of 2 leaves 2 of what were 10, and a Hold
  // of 0 takes the item away.
  void Hold(int32_t item, int32_t count) {
    eng_.Call("hold", [&] { g_game_client->mgr_back_pack->CreateItem(item, count); });
  }
  // The player's level stands for the Command Post's.
  void CommandPost(int level) { g_game_client->player_attribute->level = level; }
  // A hero of that level and experience, owned.
  CHeroInfo& Own(int32_t id, int32_t level, int32_t exp) {
    // The empty list gives access to the hero manager without owning anyone yet. Calls for
    // different ids add up, so a test can hold two heroes at once.
    CHeroInfoMgr& heroes = test_support::OwnHeroes({});
    heroes.arr_hero_have_got[id] = std::make_shared<CHeroInfo>(test_support::HeroData(id, level, 1, 0, exp), true);
    return *heroes.arr_hero_have_got[id];
  }
  // Reaches the prefab whether or not the tip is showing, which lets tests check that it is
  // hidden.
  CHeroExpTipPrefab& Tip() {
    return *dynamic_cast<CHeroUseExpItemUI*>(CUIManage::Singleton().GetUIController(CHeroUseExpItemUI::kTypeName))->ui_exp_tip;
  }
};

TEST_F(HeroExpItemTest, TheListShowsOwnedItemsByValueAndWithoutAHeroLeadsToTheSelect) {
  // Held in an order that is neither by value nor by id, so the list has to sort. The values 100,
  // 500 and 1,000 belong to 5003, 5004 and 5002.
  Hold(5002, 2);
  Hold(5004, 1);
  Hold(5003, 12);
  Raise(EVTID::HERO_EXPEDITE_ITEM_OPEN);
  auto* screen = dynamic_cast<CHeroExpItemUI*>(CUIManage::Singleton().GetUIController(CHeroExpItemUI::kTypeName));
  ASSERT_TRUE(screen->IsShowing());
  EXPECT_EQ(screen->com_bg->lb_title->text, "Hero experience items");
  std::vector<int32_t> order;
  // Reads the order from the rows themselves, not from the data behind them, so a row drawn in the
  // wrong place is noticed.
  for (int i = 0; i < screen->hero_exp_main->GetScrollListItemCount(screen->hero_exp_main->scl_item); ++i)
    order.push_back(dynamic_cast<CHeroUseExpItemPrefab*>(
                        screen->hero_exp_main->GetScrollListItem(screen->hero_exp_main->scl_item, i))
                        ->item_info->GetItemId());
  EXPECT_THAT(order, ElementsAre(5003, 5004, 5002));
  const std::string row = std::string(kList) + "CHeroUseExpItemPrefab_5003/";
  EXPECT_EQ(At(row + "2")->text, "Small hero experience  (owned 12)");
  EXPECT_EQ(At(row + "4")->text, "Use");
  eng_.events().ClearHistory();
  for (int item : {5003, 5002}) {
    ASSERT_TRUE(ui_touch::Touch(std::string(kList) + "CHeroUseExpItemPrefab_" + std::to_string(item) + "/4"));
    // Closes the hero select before the next round, so that the second item's tap reaches the list
    // again.
    Raise(EVTID::HERO_SELECT_CLOSE);
  }
  // Opened without a hero, the button passes its item to the hero select and leaves the use tip
  // closed.
  EXPECT_THAT(RaisedLines(EVTID::HERO_SELECT_OPEN), ElementsAre("5003", "5002"));
  EXPECT_EQ(RaisedCount(EVTID::HERO_USE_EXP_OPEN), 0);

  // The list is redrawn by the backpack event, so the count has to be 0 before the event is
  // raised.
  Hold(5004, 0);
  Raise(EVTID::BACKPACK_ITEM_UPDATE, 5004);
  EXPECT_EQ(At(std::string(kList) + "CHeroUseExpItemPrefab_5004/4"), nullptr) << "an item no longer held drops out";
}

// The room is the experience up to the end of the cap level, less what is held, less 1. Hero 2 at
// level 4 with 499 of 500 has 500 - 499 - 1 = 0, so it is sent to the building tip.
TEST_F(HeroExpItemTest, WithAHeroTheButtonOpensTheTipUnlessTheHeroIsAtItsCap) {
  CommandPost(2);
  Own(1, 2, 199);   // room 1,000
  Own(2, 4, 499);   // at the cap, one short of level 5: room 0
  Hold(5005, 10);
  for (auto [hero, tip] : {std::pair{1, true}, std::pair{2, false}}) {
    Raise(EVTID::HERO_EXPEDITE_ITEM_OPEN, hero);
    // Cleared in each round after the list is open. The check behind the loop therefore sees the
    // second hero's events alone.
    eng_.events().ClearHistory();
    ASSERT_TRUE(ui_touch::Touch(std::string(kList) + "CHeroUseExpItemPrefab_5005/4"));
    EXPECT_EQ(RaisedLines(EVTID::HERO_USE_EXP_OPEN).size(), tip ? 1u : 0u) << hero;
    EXPECT_EQ(RaisedLines(EVTID::GOTO_BUILDING_TIP_OPEN).size(), tip ? 0u : 1u) << hero;
    Raise(EVTID::HERO_USE_EXP_CLOSE);
    Raise(EVTID::HERO_EXPEDITE_ITEM_CLOSE);
  }
  EXPECT_THAT(RaisedLines(EVTID::GOTO_BUILDING_TIP_OPEN),
              ElementsAre("0 11  hero_to_upgrade_building_title hero_to_upgrade_building_desc"));
}

TEST_F(HeroExpItemTest, CountsAndPreviewFollowTheRoomTheValueAndTheOwnedCount) {
  CommandPost(2);  // cap level 4
  Own(1, 2, 199);  // room: 300 + 400 + 500 - 199 - 1 = 1,000
  Hold(5005, 10);  // 300 each
  Raise(EVTID::HERO_USE_EXP_OPEN, engine::Args(1, "5005"));
  CHeroExpTipPrefab& tip = Tip();
  // Rounded up: 1,000 / 300 allows a fourth item, which partly goes to waste. The recommended
  // count is rounded down to 3.
  EXPECT_EQ(tip.GetMaxUseItem(), 4);
  EXPECT_EQ(tip.item_use_num, 3) << "recommended: 900 stays below the room";
  EXPECT_EQ(At(std::string(kTip) + "16")->text, "3/4");
  // The current state, 199 of the 300 that level 2 needs.
  EXPECT_EQ(At(std::string(kTip) + "11")->text, "Lv.2(66.33%)");
  EXPECT_EQ(At(std::string(kTip) + "12")->text, "Lv.4") << "900 + 199: level 3 takes 300, level 3 400, then 399 held";
  // 900 + 199 = 1,099. Level 2 takes 300 and level 3 takes 400, which leaves 399 of level 4's 500,
  // or 79.80%.
  EXPECT_EQ(At(std::string(kTip) + "13")->text, "(79.80%)");
  EXPECT_FALSE(At(std::string(kTip) + "14")->visible);

  // Control 3 is the plus. The fourth item brings 1,200 against a room of 1,000, so the percentage
  // gives way to the warning.
  ASSERT_TRUE(ui_touch::Touch(std::string(kTip) + "3"));
  EXPECT_EQ(tip.item_use_num, 4);
  EXPECT_EQ(At(std::string(kTip) + "12")->text, "Lv.4") << "the allowed maximum level";
  EXPECT_FALSE(At(std::string(kTip) + "13")->visible);
  EXPECT_EQ(At(std::string(kTip) + "14")->text, "(over the level cap)");
  ASSERT_TRUE(ui_touch::Touch(std::string(kTip) + "3"));
  EXPECT_EQ(tip.item_use_num, 4) << "plus at the maximum";
  Raise(EVTID::HERO_USE_EXP_CLOSE);

  // Owned count below the room over the value: both counts are the owned count.
  Hold(5005, 2);
  Raise(EVTID::HERO_USE_EXP_OPEN, engine::Args(1, "5005"));
  EXPECT_EQ(Tip().GetMaxUseItem(), 2);
  EXPECT_EQ(Tip().item_use_num, 2);
  // Three taps from a count of 2: the third has nothing left to take and must not go below 0.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(ui_touch::Touch(std::string(kTip) + "4"));
  EXPECT_EQ(Tip().item_use_num, 0) << "minus at 0";
  Raise(EVTID::HERO_USE_EXP_CLOSE);
}

TEST_F(HeroExpItemTest, AGainEqualToTheRoomReachesTheCapAndConfirmSendsThePlan) {
  CommandPost(1);  // cap level 2
  Own(1, 1, 0);    // room: 200 + 300 - 1 = 499
  // 200 + 300 - 99 - 1 = 400. Here rounding up and rounding down agree, so the count of 4 is
  // recommended and maximal at once.
  Own(2, 1, 99);   // room 400: four items of 100 reach it exactly
  Hold(5003, 6);
  Raise(EVTID::HERO_USE_EXP_OPEN, engine::Args(2, "5003"));
  EXPECT_EQ(Tip().item_use_num, 4);
  EXPECT_EQ(At(std::string(kTip) + "12")->text, "Lv.2");
  // A gain equal to the room has a text of its own, distinct from the one for going over the cap.
  EXPECT_EQ(At(std::string(kTip) + "14")->text, "(level cap reached)");
  eng_.net().ClearCalls();
  // Control 2 is the confirm button.
  ASSERT_TRUE(ui_touch::Touch(std::string(kTip) + "2"));
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_HERO_USE_EXP_ITEM)));
  EXPECT_FALSE(Tip().GetVisible()) << "the tip closes";

  // A count of 0 sends nothing and still closes.
  Raise(EVTID::HERO_USE_EXP_OPEN, engine::Args(1, "5003"));
  while (Tip().item_use_num > 0) ASSERT_TRUE(ui_touch::Touch(std::string(kTip) + "4"));
  eng_.net().ClearCalls();
  ASSERT_TRUE(ui_touch::Touch(std::string(kTip) + "2"));
  EXPECT_TRUE(Sent().empty());
  EXPECT_FALSE(Tip().GetVisible());

  // The slider sets the count to its fraction of the maximum, rounded down.
  Raise(EVTID::HERO_USE_EXP_OPEN, engine::Args(1, "5003"));
  // 499 / 100 rounded up is 5; the six held do not limit it.
  ASSERT_EQ(Tip().GetMaxUseItem(), 5);
  const double knob = At(std::string(kTip) + "5")->x;  // the knob (40 wide) on its track (190, 220 wide)
  // The knob can travel 220 - 40 = 180, so half way is x = 280. Half of 5 is 2.5, which is cut to
  // 2.
  ASSERT_TRUE(ui_touch::Drag(std::string(kTip) + "5", knob, 260, 190 + 0.5 * (220 - 40), 260));
  EXPECT_EQ(Tip().item_use_num, 2);
}

// Two refusals with separate messages: an unknown hero is reported by the prefab, a missing item
// id already by the screen. The console is cleared first so that both lines stem from these
// events.
TEST_F(HeroExpItemTest, AnOpenForAHeroNotOwnedOrWithoutAnItemShowsNothing) {
  Hold(5003, 1);
  eng_.console().Clear();
  Raise(EVTID::HERO_USE_EXP_OPEN, engine::Args(9, "5003"));
  Raise(EVTID::HERO_USE_EXP_OPEN, engine::Args(9));
  EXPECT_FALSE(Tip().GetVisible());
  const std::vector<std::string> lines = eng_.console().Lines();
  EXPECT_THAT(lines, ::testing::Contains("CHeroExpTipPrefab_Init: hero 9 is not owned"));
  EXPECT_THAT(lines, ::testing::Contains("CHeroUseExpItemUI: HERO_USE_EXP_OPEN without an item id (\"\")"));
}

}  // namespace
