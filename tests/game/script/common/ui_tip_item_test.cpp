// The item tip: what it shows, where it is placed, and the hero shard's way to the hero.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/language.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/common/ui_tip_item.h"
#include "game/script/game_event.h"
#include "support/owned_heroes.h"
#include "support/game_road.h"

namespace {

using namespace game;
using namespace ::testing;

// Ids appended to this path reach single controls of the tip: "0" closes it, "5" to "7" hold texts
// and "8" leads to the hero.
constexpr const char* kTip = "CItemTipUI/CItemTipPrefab/";

class ItemTipTest : public test_support::GameRoad {
 protected:
  void SetUp() override {
    LoadGameWith({"/language/lang_materials.xml"});
  }
  CItemTipUI* Tip() { return dynamic_cast<CItemTipUI*>(CUIManage::Singleton().GetUIController("CItemTipUI")); }
  // The coordinates travel as text, as the cases with "1279.5" and "-30" show, and the tip turns
  // them into numbers.
  void Open(int id, const char* x, const char* y) {
    eng_.Call("raise", [&] { eng_.events().Raise(EVTID::ITEM_TIP_OPEN, engine::Args(id, x, y)); });
  }
};

TEST_F(ItemTipTest, TheTipShowsTheItemAndStaysInsideTheDesignScreen) {
  // The held count of 1234 is what the tip later shows as "1.23K".
  g_game_client->mgr_back_pack->CreateItem(2001, 1234);
  struct Case {
    const char *x, *y;
    // The tip is pulled back just at the right and bottom: x stops at 1280 - 420 = 860 and y at
    // 720 - 300 = 420. So "1279.5" and "719" give 860 and 420, while -30 and -10 pass through
    // unchanged.
    double shown_x, shown_y;
  } cases[] = {{"100", "200", 100, 200}, {"1200", "100", 1280 - 420, 100}, {"50", "700", 50, 720 - 300},
               {"1279.5", "719", 860, 420}, {"-30", "-10", -30, -10}};
  for (const Case& c : cases) {
    Open(2001, c.x, c.y);
    ASSERT_TRUE(Tip()->IsShowing());
    EXPECT_EQ(Tip()->item_tip->GetPosition(), std::make_pair(c.shown_x, c.shown_y)) << c.x << "," << c.y;
  }
  EXPECT_THAT(ui_touch::Shown(), Contains(std::string(kTip) + "5: Crystal pack"));
  EXPECT_THAT(ui_touch::Shown(), Contains(std::string(kTip) + "6: Owned: 1.23K"));
  EXPECT_THAT(ui_touch::Shown(), Contains(std::string(kTip) + "7: 1K"));
  EXPECT_FALSE(ui_touch::Lookup(std::string(kTip) + "8")->visible);
  EXPECT_TRUE(ui_touch::Touch(std::string(kTip) + "0"));
  EXPECT_FALSE(Tip()->IsShowing());
}

TEST_F(ItemTipTest, AnItemNotHeldShowsZeroAndAnUnknownIdOpensNothing) {
  Open(3001, "10", "10");
  EXPECT_THAT(ui_touch::Shown(), Contains(std::string(kTip) + "6: Owned: 0"));
  // Closing first matters: otherwise the tip for 3001 would still be showing and the next check
  // could not tell that 4242 opened nothing.
  eng_.Call("raise", [&] { eng_.events().Raise(EVTID::ITEM_TIP_CLOSE); });
  Open(4242, "10", "10");
  EXPECT_FALSE(Tip()->IsShowing());
  EXPECT_THAT(eng_.console().Lines(), Contains("ITEM_TIP_OPEN: item 4242 has no row in item.wov; no tip"));
}

TEST_F(ItemTipTest, AHeroShardOffersTheHerosDetailsWhenTheHeroIsKnown) {
  Open(701, "10", "10");
  const std::string hero = std::string(kTip) + "8";
  ASSERT_TRUE(ui_touch::Lookup(hero)->visible);
  EXPECT_TRUE(ui_touch::Lookup(std::string(kTip) + "4")->visible);
  eng_.events().ClearHistory();
  EXPECT_TRUE(ui_touch::Touch(hero));
  EXPECT_EQ(RaisedCount(EVTID::HERO_DETAILS_MAIN_OPEN), 0);
  // Even an empty list of owned heroes is enough to make the button work. Before it is set the
  // same touch is accepted but raises no event, and afterwards it raises one and leaves the tip
  // open.
  test_support::OwnHeroes({});
  EXPECT_TRUE(ui_touch::Touch(hero));
  EXPECT_EQ(RaisedCount(EVTID::HERO_DETAILS_MAIN_OPEN), 1);
  EXPECT_TRUE(Tip()->IsShowing());
}

}  // namespace
