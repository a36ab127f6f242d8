// Research screens end to end: against the sample account the local server answers a research
// paid at once from its research screen, and a running research sped up with an item and then
// finished for diamonds from its speed-up screens, each ending in its push.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/language.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/game_event.h"
#include "game/script/tech/tech_mgr.h"
#include "game/script/tech/ui_tech_expedite.h"
#include "game/script/tech/ui_tech_upgrade.h"
#include "support/loopback_road.h"

namespace {

using namespace game;

// Drives two research screens from touch to server answer in a game entered with the sample
// account. Each test raises the event that opens a screen, fetches that screen from the UI manager
// and touches its buttons. It then pumps until the research or backpack state has changed, and
// only after that decodes the request the client sent. Screen contents are checked last, as they
// follow from the pushes.
class ResearchEndToEnd : public test_support::LoopbackRoad {
 protected:
  void SetUp() override {
    EnterOn("existing_role.json");
  }
  CTechMgr& Research() { return *g_game_client->mgr_tech; }
  // The lookup goes by the type's own name unless another is given: the upgrade screen is held as
  // CTechUpgradeUI1, so its test passes that name.
  template <class T>
  static T& Screen(std::string_view name = T::kTypeName) {
    return *dynamic_cast<T*>(CUIManage::Singleton().GetUIController(name));
  }
  void Raise(int id, engine::EventArgs args) {
    eng_.Call("raise", [&] { engine::Engine::Get().events().Raise(id, std::move(args)); });
  }
  void Touch(engine::Control* c) { ASSERT_TRUE(eng_.gui().Touch(*c)); }
};

TEST_F(ResearchEndToEnd, AResearchPaidAtOnceFromItsScreenRaisesTheLevelAndKeepsTheScreen) {
  CTechItem& command = *Research().GetItem(2000);
  Raise(EVTID::TECH_UPGRADE_OPEN, engine::Args(2000));
  CTechUpgradeUI& screen = Screen<CTechUpgradeUI>("CTechUpgradeUI1");
  ASSERT_TRUE(screen.IsShowing());
  // Read before the touch, because the screen stays open and its label may change once the level
  // rises.
  const std::string price = screen.ui_main->lb_jewel_num->text;
  Touch(screen.ui_main->btn_upgrade_now);
  ASSERT_TRUE(Pump([&] { return command.GetLevel() == 3; }));
  const auto request = Sent<CProtoC2STechTreeUpgradeImmediately>(MSGID::C2S_TECH_TREE_UPGRADE_IMMEDIATELY);
  // The id fits the research id times 100 plus the level being left: 2000 * 100 + 2 here, and 2003
  // * 100 + 1 for the drill below.
  EXPECT_EQ(request.TechTid, 200002);
  // A request without a diamond amount becomes "-1" and fails the comparison instead of throwing.
  EXPECT_EQ(std::to_string(request.Diamond.value_or(-1)), price) << "the price the screen showed";
  EXPECT_TRUE(screen.IsShowing()) << "a level below the maximum keeps the screen";
  EXPECT_EQ(screen.ui_main->lb_level->text, "Level 3");
  EXPECT_TRUE(server_->failures().empty());
}

TEST_F(ResearchEndToEnd, ARunningResearchSpedUpWithAnItemThenFinishedForDiamondsClosesItsList) {
  CTechItem& drill = *Research().GetItem(2003);
  CBackPack& pack = *g_game_client->mgr_back_pack;
  const int32_t held = pack.GetItemCountById(3001);
  ASSERT_GT(held, 1);
  Raise(EVTID::TECH_EXPEDITE_ITEM_OPEN, engine::Args(2003));
  CTechExpediteItemUI& list = Screen<CTechExpediteItemUI>();
  ASSERT_TRUE(list.IsShowing());
  CTechComUsePrefab& panel = *list.tech_expedite_item;
  ASSERT_GE(panel.GetScrollListItemCount(panel.scl_item), 1);
  auto* row = dynamic_cast<CTechUseExpediteItemPrefab*>(panel.GetScrollListItem(panel.scl_item, 0));
  ASSERT_EQ(row->item_info->GetItemId(), 3001);
  Touch(row->btn_use);
  CTechExpediteItemUseUI& tip = Screen<CTechExpediteItemUseUI>();
  ASSERT_TRUE(tip.IsShowing());
  const int64_t before = drill.GetUpgradeTimeNeed();
  Touch(tip.tech_expedite_item_use->btn_yes);
  ASSERT_TRUE(Pump([&] { return pack.GetItemCountById(3001) == 5; }));
  // The margin of 200 keeps a small drop, such as one from time passing, from counting as the
  // item's effect.
  ASSERT_TRUE(Pump([&] { return drill.GetUpgradeTimeNeed() < before - 200; }));
  const auto used = Sent<CProtoC2STechTreeQuickUpgradeItem>(MSGID::C2S_TECH_TREE_QUICK_UPGRADE_ITEM);
  EXPECT_EQ(used.TechTid, 200301);
  EXPECT_EQ(used.ItemTid, 3001);
  EXPECT_TRUE(list.IsShowing()) << "the research still runs";

  Touch(panel.btn_finish);
  ASSERT_TRUE(Pump([&] { return drill.GetLevel() == 2; }));
  EXPECT_FALSE(list.IsShowing()) << "its research ended";
  EXPECT_TRUE(server_->failures().empty());
}

}  // namespace
