// The speed-up screens of a running research over the sample tables: the job part and the
// finish, what a row's tap opens, the tip's counts, steps and use, and when both close.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/msgid.h"
#include "game/script/tech/ui_tech_expedite.h"
#include "support/research_screens.h"

namespace {

using namespace game;
using namespace ::testing;

// The sample's speed-up item: 300 seconds off.
constexpr int32_t kSpeedItem = 3001;

// Drives the speed-up list and its use tip through events, touches and server messages, then reads
// back labels, raised events and sent messages. Researching sets up the player's data and opens
// the list; the tip follows through OpenTip or a row's button. Times are counted from kNow with
// free_ as the player's VIP free time, so `beyond` states a case without fixing the value of
// free_.
class TechExpediteUiTest : public test_support::ResearchScreens {
 protected:
  // Drill tactics researching with `beyond` seconds past the free time.
  void Researching(int64_t beyond, int32_t held, int64_t diamonds = 0) {
    // Tid 200301 is technology 2003 at level 1, which is why the screens speak of Lv.2. The finish
    // lies free_ + beyond seconds ahead, so a negative `beyond` puts the research inside the free
    // time.
    Techs({{200002, 0}, {200301, kNow + free_ + beyond}}, {200301});
    if (held > 0)
      Items({{kSpeedItem, held}});
    else
      Items({});
    Holds(0, diamonds);
    CloseAll();
    Raise(EVTID::TECH_EXPEDITE_ITEM_OPEN, engine::Args(2003));
  }
  CTechExpediteItemUI& List() { return Screen<CTechExpediteItemUI>(); }
  CTechExpediteItemUseUI& Tip() { return Screen<CTechExpediteItemUseUI>(); }
  CTechComUsePrefab& Panel() { return *List().tech_expedite_item; }
  CTechExpediteUseTipPrefab& TipPanel() { return *Tip().tech_expedite_item_use; }
  void OpenTip() { Raise(EVTID::TECH_EXPEDITE_ITEM_USE_OPEN, engine::Args(kSpeedItem, "2003")); }
};

TEST_F(TechExpediteUiTest, TheJobPartAndFinishFollowTheFreeTimeAndTheDiamonds) {
  // The last case leaves free_ - 1 seconds, which must be above zero for the research to be still
  // running.
  ASSERT_GT(free_, 1) << "the sample player has a VIP free time";
  struct Case {
    const char* name;
    int64_t beyond;
    int64_t diamonds;
    bool free;
    int rows;
    std::vector<std::string> sent;
    int diamond_tips;
  } cases[] = {
      {"beyond the free time, diamonds held", 1000, 100000, false, 1,
       {SendOf(MSGID::C2S_TECH_TREE_QUICK_UPGRADE_DIAMOND)}, 0},
      {"beyond the free time, no diamonds", 1000, 0, false, 1, {}, 1},
      {"within the free time", -1, 0, true, 0, {SendOf(MSGID::C2S_TECH_TREE_QUICK_UPGRADE_DIAMOND)}, 0},
  };
  for (const Case& c : cases) {
    Researching(c.beyond, 1, c.diamonds);
    ASSERT_TRUE(List().IsShowing()) << c.name;
    CTechComUsePrefab& p = Panel();
    EXPECT_EQ(p.lb_building->text, "Lv.2 Drill Tactics") << c.name;
    EXPECT_EQ(p.lb_free->visible, c.free) << c.name;
    EXPECT_EQ(p.lb_finish->visible, !c.free) << c.name;
    EXPECT_EQ(p.lb_free->visible ? p.lb_free->text : p.lb_finish->text, c.free ? "Free Finish" : "Research Now") << c.name;
    EXPECT_EQ(p.GetScrollListItemCount(p.scl_item), c.rows) << c.name;
    EXPECT_TRUE(p.lb_time->visible) << c.name;
    Clear();
    Touch(p.btn_finish);
    EXPECT_EQ(Sent(), c.sent) << c.name;
    EXPECT_EQ(RaisedCount(EVTID::GET_DIAMOND_TIP_OPEN), c.diamond_tips) << c.name;
  }
}

// The row is there even with none held, and its button then raises the shop with the item's id.
// With one held and 600 seconds beyond, the tip's event is raised, but the 300-second item is sent
// at once and the tip does not stay up.
TEST_F(TechExpediteUiTest, ARowRaisesTheTipForAnOwnedItemAndTheShopOtherwise) {
  struct Case {
    const char* name;
    int32_t held;
    std::vector<std::string> tip, shop, sent;
    bool shown;
  } cases[] = {
      {"one held: the tip uses it at once", 1, {"3001 2003"}, {}, {SendOf(MSGID::C2S_TECH_TREE_QUICK_UPGRADE_ITEM)}, false},
      {"several held", 3, {"3001 2003"}, {}, {}, true},
      {"none held", 0, {}, {"3001"}, {}, false},
  };
  for (const Case& c : cases) {
    Researching(600, c.held);
    ASSERT_EQ(Panel().GetScrollListItemCount(Panel().scl_item), 1) << c.name;
    auto* row = dynamic_cast<CTechUseExpediteItemPrefab*>(Panel().GetScrollListItem(Panel().scl_item, 0));
    Clear();
    Touch(row->btn_use);
    EXPECT_EQ(Sent(), c.sent) << c.name;
    EXPECT_EQ(Tip().IsShowing(), c.shown) << c.name;
    EXPECT_EQ(RaisedLines(EVTID::TECH_EXPEDITE_ITEM_USE_OPEN), c.tip) << c.name;
    EXPECT_EQ(RaisedLines(EVTID::SHOP_MAIN_OPEN), c.shop) << c.name;
    Raise(EVTID::TECH_EXPEDITE_ITEM_USE_CLOSE);
  }
}

// The proposal counts whole items in the time beyond the free time: 700 / 300 gives 2, 3000 / 300
// gives 10, cut to the 3 held, and 200 / 300 gives 0, raised to 1. A single item that fits whole
// is sent without showing the tip.
TEST_F(TechExpediteUiTest, TheTipUsesOneAtOnceOrProposesACountWithinTheTimeBeyondTheFreeTime) {
  struct Case {
    const char* name;
    int64_t beyond;
    int32_t held;
    bool shown;
    int64_t proposed;
  } cases[] = {
      {"one held, a whole item beyond", 600, 1, false, 0},
      {"one held, less than an item beyond", 200, 1, true, 1},
      {"two items fit", 700, 10, true, 2},
      {"more fit than held", 3000, 3, true, 3},
  };
  for (const Case& c : cases) {
    Researching(c.beyond, c.held);
    Clear();
    OpenTip();
    EXPECT_EQ(Tip().IsShowing(), c.shown) << c.name;
    if (!c.shown) {
      EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_TECH_TREE_QUICK_UPGRADE_ITEM))) << c.name;
      EXPECT_EQ(Research().expedite_item_amount, 1) << c.name;
      continue;
    }
    CTechExpediteUseTipPrefab& tip = TipPanel();
    EXPECT_EQ(tip.item_use_num, c.proposed) << c.name;
    // The maximum covers the whole remaining time, free part included, and is rounded up: 701
    // seconds would take 3 items. The proposal leaves the free part out, so it can be lower.
    const int64_t remain = free_ + c.beyond;
    EXPECT_EQ(tip.GetMaxUseItem(), std::min<int64_t>(c.held, (remain + 299) / 300)) << c.name;
    EXPECT_EQ(tip.lb_item_num->text, std::to_string(c.proposed) + "/" +
                                         std::to_string(tip.GetMaxUseItem())) << c.name;
    Raise(EVTID::TECH_EXPEDITE_ITEM_USE_CLOSE);
  }
}

TEST_F(TechExpediteUiTest, TheTipsStepsClampToTheMaximumAndTheConfirmSendsTheCount) {
  Researching(700, 10);
  OpenTip();
  CTechExpediteUseTipPrefab& tip = TipPanel();
  const int64_t max = tip.GetMaxUseItem();
  ASSERT_GT(max, 2);
  for (int64_t i = 0; i < max + 2; ++i) Touch(tip.btn_add);
  EXPECT_EQ(tip.item_use_num, max);
  Touch(tip.btn_less);
  EXPECT_EQ(tip.item_use_num, max - 1);
  ASSERT_TRUE(tip.lb_remain_time->foreground.has_value());
  // Two items take off 600 of the 700 seconds beyond the free time, while three take off 900 and
  // cut into it; that is what this colour marks.
  EXPECT_DOUBLE_EQ(tip.lb_remain_time->foreground->g, 60.0 / 255) << "a count that reaches into the free time";
  Clear();
  Touch(tip.btn_yes);
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_TECH_TREE_QUICK_UPGRADE_ITEM)));
  EXPECT_EQ(Research().expedite_item_amount, max - 1);
  EXPECT_FALSE(Tip().IsShowing());
}

TEST_F(TechExpediteUiTest, TheEndOfTheResearchClosesTheTipAndOnlyItsOwnUpdateClosesTheList) {
  Researching(700, 10);
  OpenTip();
  ASSERT_TRUE(Tip().IsShowing());
  CProtoS2CSynTechTreeInfo other;
  other.TechTreeData.Tid = 310001;
  other.TechTreeData.FinishTime = 0u;
  Arrive(MSGID::S2C_TECH_TREE_SYN, other);
  EXPECT_TRUE(List().IsShowing()) << "another technology's update";
  // The finish was kNow + free_ + 700, so the server clock now stands one second past it. Both
  // screens close as the engine runs on, with no finishing message from the server.
  eng_.server_clock().Set(kNow + free_ + 701);
  eng_.Advance(1.1);
  EXPECT_FALSE(Tip().IsShowing());
  EXPECT_FALSE(List().IsShowing());

  Researching(700, 10);
  CProtoS2CSynTechTreeInfo done;
  // 200302 is the listed technology one level up from 200301. The update for 310001 above had a
  // finish of 0 as well, so it is the technology that decides whether the list closes.
  done.TechTreeData.Tid = 200302;
  done.TechTreeData.FinishTime = 0u;
  Arrive(MSGID::S2C_TECH_TREE_SYN, done);
  EXPECT_FALSE(List().IsShowing());
}

}  // namespace
