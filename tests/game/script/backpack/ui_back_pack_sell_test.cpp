// The sell dialog over the sample item table: the count it starts at and its bounds, the stepper
// and the slider, the gold shown, what confirm sends, and when the dialog closes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/language.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/backpack/ui_back_pack_main.h"
#include "game/script/backpack/ui_back_pack_sell.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "support/game_road.h"
#include "support/held_items.h"

namespace {

using namespace game;
using game_client::Pack;
using namespace ::testing;

// Opens the sell dialog by event, changes its count with the buttons or by dragging the knob, and
// compares the labels with values worked out from the item model. The count starts at 1 on each
// opening and moves between 0 and the number held. Confirm sends the sale but leaves the dialog up
// until the server's reply. The dialog also closes on the no button and together with the bag's
// list.
class BackPackSellUiTest : public test_support::GameRoad {
 protected:
  void SetUp() override {
    LoadGameAt(1700000000, {"/language/lang_materials.xml", "/language/lang_login.xml",
                            "/language/lang_common_messagebox.xml"});
  }
  void Hold(int32_t id, int32_t count) { test_support::HoldItems({{id, count}}); }
  // The last argument claims 99 pieces while the tests hold at most 8, so the upper bound must
  // come from the bag and not from the event.
  void OpenFor(int32_t id) { Raise(EVTID::BACKPACK_ITEM_SELL_OPEN, engine::Args(0, std::to_string(id), "99")); }
  // Drags the knob to the fraction of its track.
  void Drag(double fraction) {
    CBackPackSellItemPrefab& d = Dialog();
    engine::Control* knob = d.btn_roll;
    engine::Control* track = d.img_track;
    const double x0 = knob->x + knob->width / 2, y = knob->y + knob->height / 2;
    // The knob's centre travels the track's width less the knob's own, so 0 and 1 leave the knob
    // flush with the ends. With a track of 200 and a knob of 20, a fraction of 0.5 puts the centre
    // 10 + 90 = 100 from the track's left edge.
    const double x1 = track->x + knob->width / 2 + fraction * (track->width - knob->width);
    // The drag needs all three actions in this order, with the press starting on the knob's
    // centre.
    eng_.gui().Press(*knob, engine::MouseAction::Down, x0, y);
    eng_.gui().Press(*knob, engine::MouseAction::Move, x1, y);
    eng_.gui().Press(*knob, engine::MouseAction::Up, x1, y);
  }
  static CBackPackSellItemUI& Screen() {
    return *dynamic_cast<CBackPackSellItemUI*>(CUIManage::Singleton().GetUIController(CBackPackSellItemUI::kTypeName));
  }
  static CBackPackSellItemPrefab& Dialog() { return *Screen().sell_item; }
  // Asks the item for the total of n pieces instead of multiplying a unit price, because the value
  // is rounded up once on the total. An item without a gold price counts as 0.
  std::string Gold(int32_t id, int64_t n) {
    return g_fnConvertUnitByDigit(Pack().FindItemById(id)->CalcShopValue(static_cast<int>(EPriceType::Gold), n).value_or(0), 6);
  }
};

TEST_F(BackPackSellUiTest, TheDialogStartsAtOneAndGreysTheEndsOfTheRange) {
  // Less is not grey at 1, since the count may still go down to 0. In the last case four touches
  // reach 5 and the two extra ones must change nothing.
  struct Case {
    const char* name;
    int32_t held;
    int adds;
    int64_t count;
    bool less_grey, add_grey;
  } cases[] = {
      {"one held: 1 of 1", 1, 0, 1, false, true},
      {"five held: opened", 5, 0, 1, false, false},
      {"five held: plus to the top", 5, 6, 5, false, true},
  };
  for (const Case& c : cases) {
    Hold(2001, c.held);
    OpenFor(2001);
    ASSERT_TRUE(Screen().IsShowing()) << c.name;
    CBackPackSellItemPrefab& d = Dialog();
    for (int i = 0; i < c.adds; ++i) Touch(d.btn_add);
    EXPECT_EQ(d.item_sell_num, c.count) << c.name;
    EXPECT_EQ(d.lb_num->text, g_fnConvertUnitByDigit(c.count, 6) + "/" + g_fnConvertUnitByDigit(int64_t{c.held}, 6))
        << c.name;
    EXPECT_EQ(d.lb_gold->text, Gold(2001, c.count)) << c.name;
    EXPECT_EQ(d.btn_less->grey, c.less_grey) << c.name;
    EXPECT_EQ(d.btn_add->grey, c.add_grey) << c.name;
    EXPECT_EQ(d.lb_name->text, Pack().FindItemById(2001)->GetItemName()) << c.name;
    EXPECT_EQ(d.lb_title->text, g_fnStringFormat("backpack_sell")) << c.name;
    EXPECT_EQ(d.btn_yes->text, "Confirm") << c.name;
    // Closing here lets the next case open a fresh dialog that starts at 1 again.
    Touch(d.btn_no);
    EXPECT_FALSE(Screen().IsShowing()) << c.name;
  }
}

TEST_F(BackPackSellUiTest, TheSliderSetsTheCountAndASaleOfNoneIsStillSent) {
  Hold(2001, 8);
  OpenFor(2001);
  // The count is the fraction of the 8 held as a whole number: 0.3 x 8 = 2.4 gives 2. The last
  // step stops at 0, which the checks below start from.
  struct Step {
    double fraction;
    int64_t count;
  } steps[] = {{1.0, 8}, {0.5, 4}, {0.3, 2}, {0.0, 0}};
  for (const Step& s : steps) {
    Drag(s.fraction);
    EXPECT_EQ(Dialog().item_sell_num, s.count) << s.fraction;
    EXPECT_EQ(Dialog().lb_gold->text, Gold(2001, s.count)) << s.fraction;
  }
  EXPECT_TRUE(Dialog().btn_less->grey);
  EXPECT_FALSE(Dialog().btn_add->grey);
  // The stepper goes on from where the knob left the count.
  Touch(Dialog().btn_add);
  // The buttons and the slider change the same count, so plus leads from 0 to 1.
  EXPECT_EQ(Dialog().item_sell_num, 1);
  Touch(Dialog().btn_less);
  ASSERT_EQ(Dialog().item_sell_num, 0);

  eng_.net().ClearCalls();
  Touch(Dialog().btn_yes);
  // A count of 0 does not block confirm: one sell message still goes out.
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::CLIENT_2_LOGIC_SELL_ITEM)));
  EXPECT_TRUE(Screen().IsShowing()) << "open until the reply";
  CProtoLogic2ClientSellItemResp reply;
  reply.TableID = 2001;
  reply.StackNum = 0;
  // A result other than 0 stands for a refusal, which must not leave the dialog hanging.
  reply.Result = 3;
  Arrive(MSGID::LOGIC_2_CLIENT_SELL_ITEM_RESP, reply);
  EXPECT_FALSE(Screen().IsShowing()) << "closed by a refusal too";

  // A new opening starts again at 1.
  OpenFor(2001);
  EXPECT_EQ(Dialog().item_sell_num, 1);
}

TEST_F(BackPackSellUiTest, AnItemNotHeldOpensNoDialog) {
  Hold(2001, 2);
  // 2003 is a real item that is not in the bag, and "20x1" is not a number. All of these end in
  // the same console line and no dialog.
  for (const char* id : {"2003", "999999", "", "20x1"}) {
    eng_.console().Clear();
    Raise(EVTID::BACKPACK_ITEM_SELL_OPEN, engine::Args(0, id, "1"));
    EXPECT_FALSE(Screen().IsShowing()) << id;
    EXPECT_TRUE(eng_.console().HasPart("is no held item; nothing to sell")) << id;
  }
}

TEST_F(BackPackSellUiTest, TheDialogClosesWithTheBagsList) {
  Hold(2001, 2);
  Raise(EVTID::BACKPACK_MAIN_OPEN);
  auto& list = *dynamic_cast<CBackPackOtherMainUI*>(CUIManage::Singleton().GetUIController(CBackPackOtherMainUI::kTypeName));
  ASSERT_TRUE(list.IsShowing());
  // Goes through the list's own button, so the event carries the arguments the bag really builds.
  Touch(list.back_pack_main->btn_sell);
  ASSERT_TRUE(Screen().IsShowing());
  EXPECT_EQ(Dialog().item_info, Pack().FindItemById(2001)) << "the store's own item";
  // Nothing closes the dialog directly; it has to follow the list when the stack is closed.
  eng_.Call("close", [] { CUIManage::Singleton().CloseStack(); });
  EXPECT_FALSE(list.IsShowing());
  EXPECT_FALSE(Screen().IsShowing());
}

}  // namespace
