// The resource item screens over the sample tables: the amount line and the finish section by
// shortfall and flag, what a row's tap sends or opens, and the tip's proposed count and use.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/language.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/building/ui_building_resource_item.h"
#include "game/script/diamond_cost.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "support/building_screens.h"

namespace {

using namespace game;
using namespace ::testing;

// Items of the sample table: 2001 adds 1000 of resource 1, 2002 10000 of resource 2.
constexpr int32_t kRes1Item = 2001;
constexpr int32_t kRes2Item = 2002;

// The tests set what the player holds first and then open a screen by raising its event, as the
// game does. Panel() and the tip reach their panels through the screen objects, which stay
// reachable after a close, so a test that depends on the screen being up has to check IsShowing()
// itself.
class ResourceItemUiTest : public test_support::BuildingScreens {
 protected:
  void SetUp() override {
    LoadGameAt(kNow, {"/language/lang_buildings.xml", "/language/lang_materials.xml", "/language/lang_login.xml"});
  }
  static CBackPack& Pack() { return *g_game_client->mgr_back_pack; }
  static CBuildingResourceItemUI& Screen() { return BuildingScreens::Screen<CBuildingResourceItemUI>(); }
  static CBuildingResourceItemUseUI& TipScreen() { return BuildingScreens::Screen<CBuildingResourceItemUseUI>(); }
  CBuildingUseResourceItemMainPrefab& Panel() { return *Screen().building_resource_item_use; }
  // The cast gives null when the row at i is of another type. The caller uses the result
  // unchecked, so it asserts the row count first.
  CBuildingUseResourceItemPrefab* Row(int i) {
    return dynamic_cast<CBuildingUseResourceItemPrefab*>(Panel().GetScrollListItem(Panel().scl_item, i));
  }
};

TEST_F(ResourceItemUiTest, TheAmountLineAndFinishFollowTheShortfall) {
  // The need is 5000 in each case: 4200 held is 800 short, while 5000 held is exactly enough and
  // counts as no shortfall. The flag "1" switches the amount line to the normal wording, but the
  // finish section still treats the player as short.
  struct Case {
    const char* name;
    int64_t held;
    const char* flag;
    const char* line_key;
    bool short_of;
  } cases[] = {
      {"short", 4200, "", "tech_precondition_resource_invalid", true},
      {"short, flag set", 4200, "1", "tech_precondition_resource", true},
      {"enough", 5000, "", "tech_precondition_resource", false},
  };
  for (const Case& c : cases) {
    // The amount is set before the open event, so the screen is drawn from this case's holdings
    // and not from those of the pass before.
    Holds(c.held);
    CloseAll();
    Raise(EVTID::BUILDING_RESOURCE_ITEM_OPEN, engine::Args(1, "5000", c.flag));
    ASSERT_TRUE(Screen().IsShowing()) << c.name;
    CBuildingUseResourceItemMainPrefab& p = Panel();
    EXPECT_EQ(p.lb_item_num->text,
              g_fnStringFormat(c.line_key, g_fnConvertUnitByDigit(c.held, 10), g_fnConvertUnitByDigit(int64_t{5000}, 10)))
        << c.name;
    // The finish caption and the price show together when something is missing, and the free
    // caption takes their place when nothing is.
    EXPECT_EQ(p.lb_finish->visible, c.short_of) << c.name;
    EXPECT_EQ(p.lb_free->visible, !c.short_of) << c.name;
    EXPECT_EQ(p.lb_jewel_num->visible, c.short_of) << c.name;
    if (c.short_of) {
      EXPECT_EQ(p.lb_finish->text, g_fnStringFormat("resource_complement")) << c.name;
      // 800 is the shortfall 5000 - 4200 that both short cases share. A new short case with other
      // amounts would need its own figure here.
      const std::optional<int64_t> price = g_fnCalcDiamondBuyRes(static_cast<int>(ECurrencyType::Resource1), 800);
      ASSERT_TRUE(price) << c.name;
      EXPECT_EQ(p.lb_jewel_num->text, g_fnConvertUnitByDigit(*price, 6)) << c.name;
    }
    EXPECT_EQ(p.img_item->image, std::string(CPlayerAttribute::GetResourceIcon(1).value_or(""))) << c.name;
  }
  // Without a shortfall the finish button closes the screen.
  Touch(Panel().btn_finish);
  // This relies on "enough" being the last case of the table, because the screen is still open
  // from that pass. With a short case last, the same tap would go to the diamond fill instead.
  EXPECT_FALSE(Screen().IsShowing());
}

TEST_F(ResourceItemUiTest, TheDiamondFillSendsTheNeededAmountOnlyWhenTheDiamondsCoverThePrice) {
  // The price is computed for the same 800 that the screen will find missing (5000 - 4200), so
  // both sides of the comparison rest on one formula. The optional is dereferenced directly, so
  // resource 1 must have a price in the sample table.
  const int64_t price = *g_fnCalcDiamondBuyRes(static_cast<int>(ECurrencyType::Resource1), 800);
  // The two cases sit on either side of the limit: holding exactly the price is enough, and one
  // diamond less is not.
  struct Case {
    int64_t diamonds;
    bool sent;
  } cases[] = {{price, true}, {price - 1, false}};
  for (const Case& c : cases) {
    Holds(4200, c.diamonds);
    CloseAll();
    Raise(EVTID::BUILDING_RESOURCE_ITEM_OPEN, engine::Args(1, "5000"));
    // Calls and events are cleared after the screen is open, so the checks below see just what the
    // tap causes.
    eng_.net().ClearCalls();
    eng_.events().ClearHistory();
    Touch(Panel().btn_finish);
    if (c.sent) {
      EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_SUPPLEMENT_RESOURCE)));
      EXPECT_EQ(Pack().res_supply_type, 0);
      // On this path the amount field holds the diamond price, not the 800 units that are missing.
      // When a row's item is used, the same field holds the number of items.
      EXPECT_EQ(Pack().res_item_amount, price);
    } else {
      EXPECT_THAT(Sent(), IsEmpty());
      // One diamond too few sends nothing and raises the get-diamonds tip exactly once.
      EXPECT_EQ(RaisedLines(EVTID::GET_DIAMOND_TIP_OPEN).size(), 1u);
    }
  }
}

TEST_F(ResourceItemUiTest, ARowsTapFillsAtOnceOpensTheTipOrTheShop) {
  // With 4600 held and 1000 per item, a need of 5700 leaves 1100 missing, so the single item is
  // used up in full and goes out at once. A need of 5500 leaves 900, less than the item gives, so
  // the tip asks first. Three owned items open the tip too, although 4400 is missing. The trailing
  // space in the tip lines is part of the expected text.
  struct Case {
    const char* name;
    int kind;
    int32_t held_count;
    int64_t need;
    bool sent;
    std::vector<std::string> tip, shop;
  } cases[] = {
      {"one owned, a whole item short", 1, 1, 5700, true, {}, {}},
      {"one owned, less than an item short", 1, 1, 5500, false, {"2001 5500 1 "}, {}},
      {"several owned", 1, 3, 9000, false, {"2001 9000 1 "}, {}},
      {"none owned", 2, 0, 90000, false, {}, {"2002"}},
  };
  for (const Case& c : cases) {
    Holds(4600);
    // An empty list is passed for the "none owned" case, so that items from the pass before do not
    // stay in the pack.
    Items(c.held_count > 0 ? std::vector<std::pair<int32_t, int32_t>>{{kRes1Item, c.held_count}}
                           : std::vector<std::pair<int32_t, int32_t>>{});
    CloseAll();
    Raise(EVTID::BUILDING_RESOURCE_ITEM_OPEN, engine::Args(c.kind, std::to_string(c.need)));
    ASSERT_GE(Panel().GetScrollListItemCount(Panel().scl_item), 1) << c.name;
    CBuildingUseResourceItemPrefab* row = Row(0);
    // The row is listed even when the player owns none of the item: kind 2 still shows 2002, with
    // the buy caption on its button.
    EXPECT_EQ(row->item_info->GetItemId(), c.kind == 1 ? kRes1Item : kRes2Item) << c.name;
    EXPECT_EQ(row->btn_use->text, g_fnStringFormat(c.held_count > 0 ? "building_common_use" : "building_common_buy"))
        << c.name;
    eng_.net().ClearCalls();
    eng_.events().ClearHistory();
    Touch(row->btn_use);
    if (c.sent) {
      EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_SUPPLEMENT_RESOURCE))) << c.name;
      EXPECT_EQ(Pack().res_item_id, kRes1Item) << c.name;
      EXPECT_EQ(Pack().res_item_amount, 1) << c.name;
    } else {
      EXPECT_THAT(Sent(), IsEmpty()) << c.name;
    }
    // Both lists are compared in each case, the empty ones included, so a tap that opens the tip
    // is also shown not to open the shop, and the other way round.
    EXPECT_EQ(RaisedLines(EVTID::BUILDING_RESOURCE_ITEM_USE_OPEN), c.tip) << c.name;
    EXPECT_EQ(RaisedLines(EVTID::SHOP_MAIN_OPEN), c.shop) << c.name;
  }
}

TEST_F(ResourceItemUiTest, TheTipProposesACountAndUsesTheChosenOne) {
  // The proposal counts whole items that fit into the shortfall: 3500 / 1000 gives 3, not 4. It is
  // capped by the number owned (5000 missing would take 5, but 2 are there) and is at least 1 even
  // when nothing is missing.
  struct Case {
    const char* name;
    int32_t owned;
    int64_t held, need;
    int64_t proposed;
  } cases[] = {
      {"ten owned, 3500 short", 10, 1500, 5000, 3},
      {"two owned, 5000 short", 2, 0, 5000, 2},
      {"nothing short", 4, 6000, 5000, 1},
  };
  for (const Case& c : cases) {
    Holds(c.held);
    Items({{kRes1Item, c.owned}});
    CloseAll();
    Raise(EVTID::BUILDING_RESOURCE_ITEM_USE_OPEN, engine::Args(kRes1Item, std::to_string(c.need), "1"));
    CBuildingResUseTipPrefab& tip = *TipScreen().ui_res_tip;
    ASSERT_TRUE(TipScreen().IsShowing()) << c.name;
    EXPECT_EQ(tip.item_use_num, c.proposed) << c.name;
    // The upper limit is the whole stock, not the count that would cover the need.
    EXPECT_EQ(tip.CBuildingResUseTipPrefab_GetMaxUseItem(), c.owned) << c.name;
    // The line previews the amount after use: 1500 + 3 * 1000 = 4500 is still below 5000 and takes
    // the invalid wording, while 6000 + 1 * 1000 = 7000 takes the normal one.
    const int64_t after = c.held + c.proposed * 1000;
    EXPECT_EQ(tip.lb_real_num->text,
              g_fnStringFormat(after < c.need ? "tech_precondition_resource_invalid" : "tech_precondition_resource",
                               g_fnConvertUnitByDigit(after, 6), g_fnConvertUnitByDigit(c.need, 6)))
        << c.name;
    EXPECT_FALSE(tip.lb_remain_time->visible) << c.name;
  }
  // One more by the stepper, then use: the chosen count goes out and the tip closes.
  CBuildingResUseTipPrefab& tip = *TipScreen().ui_res_tip;
  // The tip is still open from the last case, with a count of 1 and 4 items owned, so one step up
  // gives 2 and stays within the stock.
  Touch(tip.btn_add);
  EXPECT_EQ(tip.item_use_num, 2);
  eng_.net().ClearCalls();
  Touch(tip.btn_yes);
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_SUPPLEMENT_RESOURCE)));
  EXPECT_EQ(Pack().res_item_amount, 2);
  EXPECT_FALSE(TipScreen().IsShowing());
  // A count of 0 sends nothing and closes.
  Raise(EVTID::BUILDING_RESOURCE_ITEM_USE_OPEN, engine::Args(kRes1Item, "5000", "1"));
  // Holdings are still those of the last case, so the reopened tip proposes 1 again and a single
  // step down reaches 0.
  Touch(TipScreen().ui_res_tip->btn_less);
  EXPECT_EQ(TipScreen().ui_res_tip->item_use_num, 0);
  eng_.net().ClearCalls();
  Touch(TipScreen().ui_res_tip->btn_yes);
  EXPECT_THAT(Sent(), IsEmpty());
  EXPECT_FALSE(TipScreen().IsShowing());
}

}  // namespace
