/*
 * Drives the side tabs of a background frame by key, as screens do, and by taps on the rows. The
 * frame turns a key into a position counted from 1; a selection by either way swaps images and
 * labels and reports the key once. Badges and icon forms depend on both what was asked for and
 * which tab is selected, so several tests change the selection just to make a stored state
 * visible.
 */
#include "game/script/common/common_side_tab.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/ui_touch.h"
#include "game/script/common/common_prefab.h"
#include "support/framed_screen.h"
#include "support/click_sound.h"
#include "support/ui_fixture.h"

namespace {

using game::EBgPrefabTabType;
using game::EBgPrefabType;
using namespace ::testing;

class SideTabTest : public test_support::UiFixture {
 protected:
  void Open(bool with_tabs = true) {
    // The frame belongs to the screen, so frame_ is only borrowed and points to the newest one
    // after another Open().
    frame_ = test_support::FramedScreen::Open({.kind = EBgPrefabType::Big, .tabs = with_tabs}, &log_)->frame;
  }
  // Three tabs with keys 10, 20, 30.
  void AddThree() {
    for (int key : {10, 20, 30})
      frame_->AddOneTab(key, "/sel" + std::to_string(key) + ".png", "/unsel" + std::to_string(key) + ".png");
  }
  static std::string Row(int idx, int id) {
    return "FramedScreen/CVanoCommonBgPrefab/common_side_tab_item_" + std::to_string(idx) + "/" + std::to_string(id);
  }
  static bool Tap(int idx) { return game::ui_touch::Touch(Row(idx, 0)); }
  static engine::Control& C(int idx, int id) { return *game::ui_touch::Find(Row(idx, id)); }
  // Positions count from 1 while arr_item counts from 0, so idx must be at least 1.
  game::CCommonSideTabItemPrefab* Item(int idx) { return frame_->tab_mgr->arr_item[static_cast<std::size_t>(idx - 1)]; }

  game::CVanoCommonBgPrefab* frame_ = nullptr;
};

TEST_F(SideTabTest, AddingAKeyTwiceKeepsTheFirstTabAndGivesItsPosition) {
  Open();
  EXPECT_EQ(frame_->AddOneTab(10, "/a_sel.png", "/a.png"), 1);
  EXPECT_EQ(frame_->AddOneTab(20, "/b_sel.png", "/b.png", EBgPrefabTabType::Chat), 2);
  // The key is already there, so its position comes back and the new images and the Chat type are
  // dropped.
  EXPECT_EQ(frame_->AddOneTab(10, "/c_sel.png", "/c.png", EBgPrefabTabType::Chat), 1);
  EXPECT_EQ(frame_->tab_mgr->arr_item.size(), 2u);
  EXPECT_EQ(C(1, 0).image, "/a.png");
  EXPECT_EQ(Item(1)->ctrl_list->height(), 100);  // the normal row layout, not the chat one
  EXPECT_EQ(Item(2)->ctrl_list->height(), 80);
  Tap(1);
  EXPECT_EQ(C(1, 0).image, "/a_sel.png");
  EXPECT_EQ(C(1, 0).pressed_image, "/a_sel.png");
  EXPECT_TRUE(frame_->scl_tab->touch_through);
}

TEST_F(SideTabTest, AClickSelectsOnceAndSwapsImagesAndTexts) {
  Open();
  AddThree();
  frame_->SetTabText(20, "Members");
  EXPECT_THAT(TakeLog(), IsEmpty());
  EXPECT_TRUE(Tap(2));
  EXPECT_TRUE(Tap(2));  // already selected: nothing
  EXPECT_THAT(TakeLog(), ElementsAre("tab 20"));
  EXPECT_EQ(test_support::LastPlayedSound(*eng_), "/sound/button_1.wav");
  EXPECT_EQ(C(2, 0).image, "/sel20.png");
  // Labels 11 and 12 take turns: 11 shows while the tab is not selected, 12 while it is.
  EXPECT_FALSE(C(2, 11).visible);
  EXPECT_TRUE(C(2, 12).visible);
  EXPECT_EQ(C(2, 12).text, "Members");
  Tap(3);
  EXPECT_THAT(TakeLog(), ElementsAre("tab 30"));
  EXPECT_FALSE(Item(2)->IsSelected());
  EXPECT_EQ(C(2, 0).image, "/unsel20.png");
  EXPECT_TRUE(C(2, 11).visible);
  EXPECT_FALSE(C(2, 12).visible);
  // Selecting by key from code reports the tab just as a tap does.
  frame_->SelOneTab(10);
  EXPECT_THAT(TakeLog(), ElementsAre("tab 10"));
  EXPECT_FALSE(C(1, 4).visible);  // hidden when the row is built
}

TEST_F(SideTabTest, ABadgeShowsOnlyWhileItsTabIsNotSelected) {
  Open();
  AddThree();
  Tap(1);
  frame_->SetTabCorner(10, true);
  EXPECT_FALSE(C(1, 1).visible);
  frame_->SetTabCorner(20, true, false, true);
  EXPECT_TRUE(C(2, 1).visible);
  EXPECT_EQ(C(2, 1).image, "/image/gui_2/new.png");
  // With both form flags set, the third argument wins and the red point image is used instead of
  // the "new" one.
  frame_->SetTabCorner(30, true, true, true);
  EXPECT_EQ(C(3, 1).image, "/image/gui_2/hongdian.png");
  Tap(2);
  // The badge asked for while tab 10 was selected was stored, not dropped, and appears once
  // another tab is selected.
  EXPECT_TRUE(C(1, 1).visible);  // the wish survives the selection
  EXPECT_FALSE(C(2, 1).visible);
  frame_->SetTabCorner(10, false);
  EXPECT_FALSE(C(1, 1).visible);
  Tap(1);
  EXPECT_TRUE(C(2, 1).visible);
}

TEST_F(SideTabTest, TheRowsBadgesShowInTheFormTheirFunctionsGive) {
  Open();
  // Static, so the lambda can read it without a capture and sees the value assigned later.
  static game::ECorner wolves = game::ECorner::RedPoint;
  const game::CSideTabRow rows[] = {
      {.key = 10, .badge = [] { return wolves; }},
      {.key = 20, .badge = [] { return game::ECorner::New; }},
      {.key = 30},
  };
  frame_->AddTabs(rows);
  ASSERT_EQ(frame_->tab_mgr->arr_item.size(), 3u);
  Tap(3);
  frame_->SetTabBadges(rows);
  EXPECT_TRUE(C(1, 1).visible);
  EXPECT_EQ(C(1, 1).image, "/image/gui_2/hongdian.png");
  EXPECT_TRUE(C(2, 1).visible);
  EXPECT_EQ(C(2, 1).image, "/image/gui_2/new.png");
  // Tab 30 is selected at this point, so its badge cannot show yet. Only after tab 10 is tapped
  // does it become clear that the missing badge function cleared the request.
  frame_->SetTabCorner(30, true);
  frame_->SetTabBadges(rows);
  Tap(1);
  EXPECT_FALSE(C(3, 1).visible) << "a row without a badge function clears its badge";
  wolves = game::ECorner::None;
  frame_->SetTabBadges(rows);
  // Tab 10 was selected by the tap above and would hide its badge anyway, so another tab is
  // selected before checking that it is gone.
  Tap(2);
  EXPECT_FALSE(C(1, 1).visible);
}

TEST_F(SideTabTest, IconAndItsUnselectedFormFollowTheSelection) {
  Open();
  AddThree();
  EXPECT_FALSE(C(1, 2).visible);
  EXPECT_FALSE(C(1, 3).visible);
  frame_->SetTabIcon(10, "/icon.png");
  EXPECT_TRUE(C(1, 2).visible);
  EXPECT_EQ(C(1, 2).image, "/icon.png");
  // Control 3 needs both an icon and an unselected tab, so it goes away on selection while control
  // 2 stays.
  EXPECT_TRUE(C(1, 3).visible);
  Tap(1);
  EXPECT_FALSE(C(1, 3).visible);
  Tap(2);
  EXPECT_TRUE(C(1, 3).visible);
  // An empty path removes the icon and its unselected form together.
  frame_->SetTabIcon(10, "");
  EXPECT_FALSE(C(1, 2).visible);
  EXPECT_FALSE(C(1, 3).visible);
  frame_->SetCtrlVisible(10, 4, true);
  EXPECT_TRUE(C(1, 4).visible);
}

TEST_F(SideTabTest, UnknownKeysAndFramesWithoutTabsChangeNothing) {
  Open();
  AddThree();
  Tap(1);
  TakeLog();
  frame_->SelOneTab(99);
  frame_->SetTabCorner(99, true);
  frame_->SetTabIcon(99, "/x.png");
  frame_->SetTabText(99, "x");
  frame_->SetCtrlVisible(99, 4, true);
  EXPECT_TRUE(Item(1)->IsSelected());
  EXPECT_THAT(TakeLog(), IsEmpty());
  for (int idx : {1, 2, 3}) {
    EXPECT_FALSE(C(idx, 1).visible);
    EXPECT_FALSE(C(idx, 2).visible);
    EXPECT_EQ(C(idx, 11).text, "");
  }
  // The inner manager works with positions, not keys; 7 lies beyond the three rows and must leave
  // the selection alone.
  frame_->tab_mgr->tab_mgr->SelOneTab(7);  // a position outside the rows
  EXPECT_TRUE(Item(1)->IsSelected());

  Open(false);
  EXPECT_EQ(frame_->tab_mgr, nullptr);
  // A frame without tabs has no manager, so adding reports -1 instead of a position and the list
  // stays empty.
  EXPECT_EQ(frame_->AddOneTab(10, "/s.png", "/u.png"), -1);
  frame_->SelOneTab(10);
  EXPECT_EQ(frame_->scl_tab->list()->Count(), 0);
}

TEST_F(SideTabTest, ARebuiltBarStartsAtOneAndTellsTheCurrentKeyOnce) {
  Open();
  AddThree();
  Tap(3);
  TakeLog();
  frame_->ClearTab();
  EXPECT_EQ(frame_->scl_tab->list()->Count(), 0);
  EXPECT_TRUE(frame_->tab_mgr->map_key_2_idx.empty());
  // Key 30 was at position 3 before the clear and now gets 1, so neither the old positions nor the
  // old keys remain.
  EXPECT_EQ(frame_->AddOneTab(30, "/s.png", "/u.png"), 1);
  EXPECT_EQ(frame_->AddOneTab(10, "/s.png", "/u.png"), 2);
  // Key 30 was also selected before the clear. It is reported again, which shows the old selection
  // was forgotten, and only once, so no earlier handler is left over.
  frame_->SelOneTab(30);
  EXPECT_THAT(TakeLog(), ElementsAre("tab 30"));
  // Only the two new tabs are counted; with the three old ones left in there would be five.
  EXPECT_EQ(frame_->tab_mgr->tab_mgr->tab_box_manager->com_list.size(), 2u);
}

}  // namespace
