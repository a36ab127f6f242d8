// The speed-up screens of a building upgrade over the sample tables: the job part and the finish,
// what a row's tap sends or opens, the tip's counts and use, and which updates close the list.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/launch_res/string_format.h"
#include "game/login_res/common/language.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/building/building_info_mgr.h"
#include "game/script/building/ui_building_expedite.h"
#include "game/script/building/upgrade_common.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "support/building_screens.h"

namespace {

using namespace game;
using test_support::BuildingRec;
using namespace ::testing;

// The sample's speed-up item: 300 seconds off.
constexpr int32_t kSpeedItem = 3001;

// Fixture for the item list and the item-use tip. Upgrading() rebuilds city, backpack and diamonds
// and then opens the list for the barracks, so each case states only the time beyond the free
// part, the items held and the diamonds.
class BuildingExpediteUiTest : public test_support::BuildingScreens {
 protected:
  void SetUp() override {
    LoadGameAt(kNow, {"/language/lang_buildings.xml", "/language/lang_materials.xml", "/language/lang_login.xml"});
    // The free time is read from the game after loading, not written down here, so the tests hold
    // for whatever the sample player is granted.
    free_ = g_fnUpgradeVipFreeTime();
  }
  // The barracks upgrading with `beyond` seconds past the free time, and the other buildings idle.
  void Upgrading(int64_t beyond, int32_t held, int64_t diamonds = 0) {
    // The end time is now plus the free time plus the time beyond it. A positive value therefore
    // still needs items or diamonds, while -1 puts the upgrade one second inside the free time.
    City({BuildingRec(1105), BuildingRec(2104), BuildingRec(2203, static_cast<uint32_t>(kNow + free_ + beyond)),
          BuildingRec(3103, 0, 1)});
    if (held > 0)
      Items({{kSpeedItem, held}});
    else
      Items({});
    g_game_client->player_attribute->diamond_sys = diamonds;
    // The screens are closed before the list opens again, so its rows are built from the state
    // just set.
    CloseAll();
    Raise(EVTID::BUILDING_EXPEDITE_ITEM_OPEN, engine::Args(22, "0"));
  }
  static CBuildingExpediteItemUI& List() { return Screen<CBuildingExpediteItemUI>(); }
  static CBuildingExpediteItemUseUI& Tip() { return Screen<CBuildingExpediteItemUseUI>(); }
  CBuildingComUsePrefab& Panel() { return *List().building_expedite_item; }
  int64_t free_ = 0;
};

TEST_F(BuildingExpediteUiTest, TheJobPartAndFinishFollowTheFreeTime) {
  struct Case {
    const char* name;
    int64_t beyond;
    bool free;
    int rows;
  } cases[] = {{"beyond the free time", 1000, false, 1}, {"within the free time", -1, true, 0}};
  for (const Case& c : cases) {
    // The second case takes one second from the free time, so with 1 second or less no upgrade
    // would be left running to test.
    if (free_ + c.beyond <= 0) GTEST_SKIP() << "the sample player has no free time";
    // A million diamonds keep the price out of the way, so the finish button sends its message in
    // both cases.
    Upgrading(c.beyond, 1, 1000000);
    ASSERT_TRUE(List().IsShowing()) << c.name;
    CBuildingComUsePrefab& p = Panel();
    // The stored barracks are at level 3 (2203), and the label names level 4, the one being built.
    EXPECT_EQ(p.lb_building->text, g_fnStringFormat("lang_common_level_short") + "4  Barracks") << c.name;
    EXPECT_EQ(p.lb_free->visible, c.free) << c.name;
    EXPECT_EQ(p.lb_finish->visible, !c.free) << c.name;
    // Within the free time the list stays empty although one item is held.
    EXPECT_EQ(p.GetScrollListItemCount(p.scl_item), c.rows) << c.name;
    EXPECT_FALSE(p.img_item->visible) << c.name;
    eng_.net().ClearCalls();
    Touch(p.btn_finish);
    EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_BUILDING_QUICK_UPGRADE_DIAMOND))) << c.name;
  }
}

TEST_F(BuildingExpediteUiTest, TooFewDiamondsOpenTheDiamondTip) {
  Upgrading(1000, 0, 0);
  // Forgets what opening the list sent and raised, so the checks below see the tap alone.
  Clear();
  Touch(Panel().btn_finish);
  EXPECT_THAT(Sent(), IsEmpty());
  EXPECT_EQ(RaisedLines(EVTID::GET_DIAMOND_TIP_OPEN).size(), 1u);
}

TEST_F(BuildingExpediteUiTest, ARowsTapUsesOneAtOnceOpensTheTipOrTheShop) {
  struct Case {
    const char* name;
    int64_t beyond;
    int32_t held;
    bool sent;
    std::vector<std::string> tip, shop;
  } cases[] = {
      {"one held, a whole item beyond", 600, 1, true, {}, {}},
      {"one held, less than an item beyond", 200, 1, false, {"3001 22 0"}, {}},
      {"several held", 600, 3, false, {"3001 22 0"}, {}},
      {"none held", 600, 0, false, {}, {"3001"}},
  };
  for (const Case& c : cases) {
    Upgrading(c.beyond, c.held);
    // The item keeps its row even when none is held, since that row is the way to the shop.
    ASSERT_EQ(Panel().GetScrollListItemCount(Panel().scl_item), 1) << c.name;
    auto* row = dynamic_cast<CBuildingUseExpediteItemPrefab*>(Panel().GetScrollListItem(Panel().scl_item, 0));
    Clear();
    Touch(row->btn_use);
    if (c.sent)
      EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_BUILDING_QUICK_UPGRADE_ITEM))) << c.name;
    else
      EXPECT_THAT(Sent(), IsEmpty()) << c.name;
    EXPECT_EQ(RaisedLines(EVTID::BUILDING_EXPEDITE_ITEM_USE_OPEN), c.tip) << c.name;
    EXPECT_EQ(RaisedLines(EVTID::SHOP_MAIN_OPEN), c.shop) << c.name;
  }
}

TEST_F(BuildingExpediteUiTest, TheTipProposesWithinTheTimeBeyondTheFreeTimeAndCapsAtTheRemainingTime) {
  struct Case {
    const char* name;
    int64_t beyond;
    int32_t held;
    int64_t proposed;
  } cases[] = {
      {"two items fit", 700, 10, 2},
      {"less than one fits", 100, 10, 1},
      {"more fit than held", 3000, 3, 3},
  };
  for (const Case& c : cases) {
    Upgrading(c.beyond, c.held);
    Raise(EVTID::BUILDING_EXPEDITE_ITEM_USE_OPEN, engine::Args(kSpeedItem, "22", "0"));
    ASSERT_TRUE(Tip().IsShowing()) << c.name;
    CBuildingExpediteUseTipPrefab& tip = *Tip().building_expedite_item_use;
    EXPECT_EQ(tip.item_use_num, c.proposed) << c.name;
    const int64_t remain = free_ + c.beyond;
    // The maximum counts the whole remaining time, free part included, and rounds up: 301 seconds
    // would allow (301 + 299) / 300 = 2 items. The number held still caps it.
    EXPECT_EQ(tip.GetMaxUseItem(), std::min<int64_t>(c.held, (remain + 299) / 300)) << c.name;
    // The time left after use stops at 0 when the items cover more than remains.
    EXPECT_EQ(tip.GetAfterUseItemTime(), std::max<int64_t>(0, remain - c.proposed * 300))
        << c.name;
    EXPECT_FALSE(tip.lb_real_num->visible) << c.name;
  }
  // The tip is still open from the last case with 3 items proposed, which is the amount expected
  // on the manager after the confirming tap.
  CBuildingExpediteUseTipPrefab& tip = *Tip().building_expedite_item_use;
  eng_.net().ClearCalls();
  Touch(tip.btn_yes);
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_BUILDING_QUICK_UPGRADE_ITEM)));
  EXPECT_EQ(g_game_client->mgr_building_info->expedite_item_amount, 3);
  EXPECT_FALSE(Tip().IsShowing());
}

TEST_F(BuildingExpediteUiTest, OnlyTheEndOfThisBuildingsUpgradeClosesTheList) {
  Upgrading(1000, 1);
  Arrive(MSGID::S2C_BUILDING_SYN, BuildingRec(3103, 0, 1));
  EXPECT_TRUE(List().IsShowing());
  // Kind 22 arrives at level 4 without an end time, which means its upgrade is over. The record
  // before it concerned an idle building of kind 31 and left the list open.
  Arrive(MSGID::S2C_BUILDING_SYN, BuildingRec(2204));
  EXPECT_FALSE(List().IsShowing());
}

}  // namespace
