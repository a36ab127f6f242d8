// The bag's resource items screen over the sample item table: the packs of one resource in their
// order, the list-only header, what a row's button opens, and the list rebuilt after a supplement.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/launch_res/string_format.h"
#include "game/login_res/common/language.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/backpack/ui_resource_item.h"
#include "game/script/building/ui_building_resource_item.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "support/game_road.h"
#include "support/held_items.h"

namespace {

using namespace game;
using game_client::Pack;
using namespace ::testing;

// Opens the resource screen for one resource kind and reads its rows as item id and button text.
// The screen reuses the panel of the building resource dialog, with most of that panel's header
// hidden. A row's button leads either to the count dialog or to the shop, and a request goes out
// only when the count dialog is confirmed. The list is built from the bag's store on opening, and
// again after an item push or a successful supplement reply, so a change to the store alone does
// not show.
class ResourceItemScreenTest : public test_support::GameRoad {
 protected:
  void SetUp() override {
    LoadGameAt(1700000000, {"/language/lang_buildings.xml", "/language/lang_materials.xml",
                            "/language/lang_common_messagebox.xml", "/language/lang_login.xml"});
  }
  void Items(const test_support::HeldItems& held) { test_support::HoldItems(held); }
  static CResoutceItemUI& Screen() {
    return *dynamic_cast<CResoutceItemUI*>(CUIManage::Singleton().GetUIController(CResoutceItemUI::kTypeName));
  }
  static CBuildingUseResourceItemMainPrefab& Panel() { return *Screen().resource_item_use; }
  // Gives null for a row of another type, and Rows() dereferences it, so the list is expected to
  // hold pack rows only.
  static CBuildingUseResourceItemPrefab* Row(int i) {
    return dynamic_cast<CBuildingUseResourceItemPrefab*>(Panel().GetScrollListItem(Panel().scl_item, i));
  }
  // Each row as its item id and its button's text.
  static std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (int i = 0; i < Panel().GetScrollListItemCount(Panel().scl_item); ++i)
      rows.push_back(std::to_string(Row(i)->item_info->GetItemId()) + " " + Row(i)->btn_use->text);
    return rows;
  }
};

TEST_F(ResourceItemScreenTest, HeldPacksComeFirstEachPartByValueThenId) {
  // 2003 and 2004 give 10,000, 2001 gives 1,000; 2005 (50,000) and 2006 (100,000) are not held.
  Items({{2001, 2}, {2003, 1}, {2004, 3}, {2002, 5}});
  Raise(EVTID::RESOURCE_ITEM_OPEN_OPEN, engine::Args(1, "0"));
  ASSERT_TRUE(Screen().IsShowing());
  // Held packs come first, then the missing ones, each part from the highest value down. 2004 and
  // 2003 both give 10,000, so the higher id goes first.
  EXPECT_THAT(Rows(), ElementsAre("2004 Use", "2003 Use", "2001 Use", "2006 Buy", "2005 Buy"));
  EXPECT_EQ(Screen().com_bg->lb_title->text, g_fnStringFormat("resource_item_use"));
  // A window without a back button and one with a hidden button are both accepted.
  EXPECT_FALSE(Screen().com_bg->btn_back && Screen().com_bg->btn_back->visible) << "no back button";
  EXPECT_EQ(Row(0)->lb_name->text, "Crystal chest  (owned 3)");

  // Of the header only the finish button shows, as "OK", and it closes the screen.
  CBuildingUseResourceItemMainPrefab& p = Panel();
  for (engine::Control* c : {p.lb_item_num, p.img_item, p.img_jewel, p.lb_jewel_num, p.lb_finish, p.lb_free,
                             p.pro_time, p.img_pro_time_bg, p.lb_time, p.lb_building, p.img_bg})
    EXPECT_FALSE(c->visible) << c->name;
  EXPECT_TRUE(p.btn_finish->visible);
  EXPECT_EQ(p.btn_finish->text, "OK");
  eng_.events().ClearHistory();
  Touch(p.btn_finish);
  EXPECT_EQ(RaisedCount(EVTID::RESOURCE_ITEM_OPEN_CLOSE), 1);
  // The panel is shared, so its finish button has to raise this screen's close event and not the
  // building dialog's.
  EXPECT_EQ(RaisedCount(EVTID::BUILDING_RESOURCE_ITEM_CLOSE), 0);
  EXPECT_FALSE(Screen().IsShowing());
}

TEST_F(ResourceItemScreenTest, AHeldPackOpensTheCountDialogAndAMissingOneTheShop) {
  // Holding a single pack does not skip the count dialog. The trailing space in its arguments is
  // part of the compared line.
  struct Case {
    const char* name;
    int32_t count;
    std::vector<std::string> dialog, shop;
  } cases[] = {
      {"one held: the dialog all the same", 1, {"2002 0 2 "}, {}},
      {"several held", 4, {"2002 0 2 "}, {}},
      {"none held", 0, {}, {"2002"}},
  };
  for (const Case& c : cases) {
    eng_.Call("close", [] { CUIManage::Singleton().CloseStack(); });
    // None held is an empty bag, not an entry with a count of 0.
    Items(c.count > 0 ? std::vector<std::pair<int32_t, int32_t>>{{2002, c.count}}
                      : std::vector<std::pair<int32_t, int32_t>>{});
    Raise(EVTID::RESOURCE_ITEM_OPEN_OPEN, engine::Args(2, "0"));
    // This resource has a single pack in the sample table, so row 0 is 2002 whether it is held or
    // not.
    ASSERT_EQ(Panel().GetScrollListItemCount(Panel().scl_item), 1) << c.name;
    eng_.net().ClearCalls();
    eng_.events().ClearHistory();
    Touch(Row(0)->btn_use);
    // Neither way sends anything yet: both only raise an event.
    EXPECT_THAT(Sent(), IsEmpty()) << c.name;
    EXPECT_EQ(RaisedLines(EVTID::BUILDING_RESOURCE_ITEM_USE_OPEN), c.dialog) << c.name;
    EXPECT_EQ(RaisedLines(EVTID::SHOP_MAIN_OPEN), c.shop) << c.name;
  }
  // The dialog starts at 1 and sends the chosen count.
  auto& tip = *dynamic_cast<CBuildingResourceItemUseUI*>(
      CUIManage::Singleton().GetUIController(CBuildingResourceItemUseUI::kTypeName));
  Items({{2002, 4}});
  Raise(EVTID::RESOURCE_ITEM_OPEN_OPEN, engine::Args(2, "0"));
  Touch(Row(0)->btn_use);
  ASSERT_TRUE(tip.IsShowing());
  EXPECT_EQ(tip.ui_res_tip->item_use_num, 1);
  // One step up from 1, which gives the amount of 2 expected below.
  Touch(tip.ui_res_tip->btn_add);
  eng_.net().ClearCalls();
  Touch(tip.ui_res_tip->btn_yes);
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_SUPPLEMENT_RESOURCE)));
  // The store notes the amount when the request is sent; no reply has arrived at this point.
  EXPECT_EQ(Pack().res_item_amount, 2);
  EXPECT_EQ(Pack().res_supply_type, 1);
}

TEST_F(ResourceItemScreenTest, TheListIsRebuiltByTheItemPushAndASuccessfulSupplement) {
  Items({{2001, 1}, {2003, 2}});
  Raise(EVTID::RESOURCE_ITEM_OPEN_OPEN, engine::Args(1, "0"));
  // A scrolled position that a rebuild must keep, instead of jumping back to the top.
  Panel().scl_item->list()->offset = 40;
  eng_.Call("use", [&] { Pack().SendUseResItemOrDiamond(1, 1000, 1, 2001, 1); });
  // The push takes the last pack away before the reply comes.
  Arrive(MSGID::LOGIC_2_CLIENT_NOTIFY_UPDATE_ITEM, test_support::ItemPush({{2001, 0}}));
  // 2001 moves from the held part to the end of the missing ones, as it has the lowest value.
  EXPECT_THAT(Rows(), ElementsAre("2003 Use", "2006 Buy", "2005 Buy", "2004 Buy", "2001 Buy")) << "the push";
  EXPECT_EQ(Panel().scl_item->list()->offset, 40);

  // Changes the store without a push, so the list on screen still offers 2001 for sale. This gap
  // is what tells a rebuild from no rebuild in the two replies below.
  Items({{2001, 1}, {2003, 2}});
  CProtoS2CSupplementResourcesResp reply;
  // A refusal leaves the rows alone, although the store already holds 2001 again.
  reply.Result = 9;
  Arrive(MSGID::S2C_SUPPLEMENT_RESOURCE_RESP, reply);
  EXPECT_THAT(Rows(), ElementsAre("2003 Use", "2006 Buy", "2005 Buy", "2004 Buy", "2001 Buy")) << "a refusal";

  // Sends a second request, so the successful reply has one of its own to answer.
  eng_.Call("use", [&] { Pack().SendUseResItemOrDiamond(1, 1000, 1, 2001, 1); });
  reply.Result = 0;
  Arrive(MSGID::S2C_SUPPLEMENT_RESOURCE_RESP, reply);
  // 2001 is back among the held packs, read from the store as it stands when the reply comes.
  EXPECT_THAT(Rows(), ElementsAre("2003 Use", "2001 Use", "2006 Buy", "2005 Buy", "2004 Buy")) << "the store at the reply";
  EXPECT_EQ(Panel().scl_item->list()->offset, 40);
}

TEST_F(ResourceItemScreenTest, AKindOutsideTheThreeResourcesOpensNothing) {
  // 0 and 4 lie just outside the range of 1 to 3 on either side, and 7 lies further off.
  for (int kind : {0, 4, 7}) {
    eng_.console().Clear();
    Raise(EVTID::RESOURCE_ITEM_OPEN_OPEN, engine::Args(kind, "0"));
    EXPECT_FALSE(Screen().IsShowing()) << kind;
    EXPECT_TRUE(eng_.console().HasPart("is none of the three resources; nothing opens")) << kind;
  }
}

}  // namespace
