// Items and buffs end to end: the sample account's enter reply fills the backpack and the buffs,
// and the local server answers an item used and sold through the backpack with its pushes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/language.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/buff/buff_mgr.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/shop/shop_mgr.h"
#include "support/loopback_road.h"

namespace {

using namespace game;
using namespace ::testing;

class ItemsEndToEnd : public test_support::LoopbackRoad {
 protected:
  void SetUp() override {
    EnterOn("existing_role.json", {"/language/lang_materials.xml", "/language/lang_buff.xml"});
  }
  CBackPack& Pack() { return *g_game_client->mgr_back_pack; }
  CBuffMgr& Buffs() { return *g_game_client->mgr_buff; }
};

TEST_F(ItemsEndToEnd, TheEnterReplyFillsTheBackpackAndStartsTheShield) {
  EXPECT_EQ(Pack().GetItemCountById(2001), 10);
  EXPECT_EQ(Pack().GetItemCountById(1601), 2);
  EXPECT_EQ(Pack().items().size(), 16u);
  EXPECT_EQ(Buffs().GetBuffById(kShieldBuffId)->GetStatus(), static_cast<int>(EBuffStatus::Add));
  EXPECT_GT(*Buffs().GetBuffById(kShieldBuffId)->GetTime(), 7000);
  EXPECT_EQ(Buffs().GetBuffById(3001)->GetStatus(), static_cast<int>(EBuffStatus::Delete));
}

TEST_F(ItemsEndToEnd, AnItemUsedAndAnItemSoldComeBackAsRepliesAndPushes) {
  eng_.events().ClearHistory();
  eng_.Call("touch", [&] { EXPECT_TRUE(Pack().SendItemUse(3001)); });
  ASSERT_TRUE(Pump([&] { return Pack().GetItemCountById(3001) == 5; }));
  EXPECT_THAT(Tooltips(), Contains("Used Speed-up (5m)"));
  EXPECT_EQ(RaisedCount(EVTID::BACKPACK_ITEM_UPDATE), 1);

  eng_.Call("touch", [&] { EXPECT_TRUE(Pack().SellItem(2001, 3)); });
  ASSERT_TRUE(Pump([&] { return Pack().GetItemCountById(2001) == 7; }));
  EXPECT_THAT(Tooltips(), Contains("Sold Crystal pack x3 for 11 gold"));
  EXPECT_EQ(RaisedCount(EVTID::BACKPACK_ITEM_SELL_CLOSE), 1);

  // A sell the server refuses still closes the sell dialog and changes no count.
  eng_.Call("touch", [&] { EXPECT_TRUE(Pack().SellItem(2002, 1)); });
  ASSERT_TRUE(Pump([&] { return RaisedCount(EVTID::BACKPACK_ITEM_SELL_CLOSE) == 2; }));
  EXPECT_THAT(Tooltips(), Contains("You do not have that many of this item."));
  EXPECT_EQ(Pack().GetItemCountById(2002), 4);
  EXPECT_EQ(server_->CountOf(MSGID::CLIENT_2_LOGIC_SELL_ITEM), 2);
  EXPECT_TRUE(server_->failures().empty());
}

// A crystal pack used from the resource items raises the crystal by the thousand it gives, and a
// second use moves the stack and the crystal again from there; the shop's gold spent stays spent
// through a second purchase and the sale's gold arrives.
TEST_F(ItemsEndToEnd, EachPackUsedAndEachSpendMovesItsFigureFromWhereTheLastLeftIt) {
  CPlayerAttribute& player = *g_game_client->player_attribute;
  const int64_t now = eng_.server_clock().Now();  // the crystal read at one moment, its production aside
  const auto crystal = [&] { return player.GetResourceAt(1, now).value_or(-1); };
  const int64_t before = crystal();
  const std::string list = "CResoutceItemUI/CBuildingUseResourceItemMainPrefab/scl_item[0]/";
  eng_.Call("raise", [&] { eng_.events().Raise(EVTID::RESOURCE_ITEM_OPEN_OPEN, engine::Args(1, "0")); });
  for (const int used : {1, 2}) {
    SCOPED_TRACE(used);
    eng_.events().ClearHistory();
    ASSERT_TRUE(Tap(list + "btn_use"));
    ASSERT_TRUE(Tap("CBuildingResourceItemUseUI/CBuildingResUseTipPrefab/btn_yes"));
    ASSERT_TRUE(Pump([&] { return crystal() == before + 1000 * used; })) << crystal() - before;
    ASSERT_TRUE(Pump([&] { return ui_touch::Lookup(list + "lb_name")->text == "Crystal pack  (owned " + std::to_string(10 - used) + ")"; }));
    EXPECT_EQ(Pack().GetItemCountById(2001), 10 - used);
    EXPECT_THAT(Tooltips(), Contains("Used Crystal pack x1"));
  }

  for (const int64_t bought : {1, 2}) {
    eng_.Call("touch", [&] { g_game_client->mgr_shop->SendBuyItem(1, 102, 1); });
    ASSERT_TRUE(Pump([&] { return Pack().GetItemCountById(102) == 1 + bought; }));
    ASSERT_TRUE(Pump([&] { return player.GetGold() == 9000000000 - 30 * bought; })) << player.GetGold();
  }
  eng_.Call("touch", [&] { EXPECT_TRUE(Pack().SellItem(2001, 3)); });
  ASSERT_TRUE(Pump([&] { return Pack().GetItemCountById(2001) == 5; }));
  ASSERT_TRUE(Pump([&] { return player.GetGold() == 9000000000 - 60 + 11; })) << player.GetGold();
  EXPECT_EQ(crystal(), before + 2000) << "the later pushes keep the crystal the packs gave";
  EXPECT_TRUE(server_->failures().empty());
}

// The server pushes a count below zero for a held stack: a count of 0 or less removes the item,
// so the bag no longer holds it, beside the other entries of the push.
TEST_F(ItemsEndToEnd, APushedStackBelowZeroRemovesTheItem) {
  ASSERT_EQ(Pack().GetItemCountById(2001), 10);
  eng_.events().ClearHistory();
  ASSERT_TRUE(server_->Send(nlohmann::json::parse(R"({"id": "LOGIC_2_CLIENT_NOTIFY_UPDATE_ITEM", "record":
      {"Inventory": [{"TableID": 2001, "StackNum": -4}, {"TableID": 1601, "StackNum": 3}]}})")));
  ASSERT_TRUE(Pump([&] { return RaisedCount(EVTID::BACKPACK_ITEM_UPDATE) == 2; }));
  EXPECT_EQ(Pack().items().count(2001), 0u);
  EXPECT_EQ(Pack().GetItemCountById(2001), 0);
  EXPECT_EQ(Pack().GetItemCountById(1601), 3);
  EXPECT_FALSE(eng_.console().HasPart("out of range"));
}

TEST_F(ItemsEndToEnd, BuyingTheRestWithDiamondsThatCoverItFillsTheAmountLine) {
  const char* amount = "CBuildingResourceItemUI/CBuildingUseResourceItemMainPrefab/13";
  eng_.Call("raise", [&] { eng_.events().Raise(EVTID::BUILDING_RESOURCE_ITEM_OPEN, engine::EventArgs{1, 0, {"5000"}}); });
  ASSERT_NE(ui_touch::Lookup(amount), nullptr);
  EXPECT_EQ(ui_touch::Lookup(amount)->text, "/l:4,200/c#FF#FF#00#00</5,000");
  EXPECT_EQ(ui_touch::Lookup("CBuildingResourceItemUI/CBuildingUseResourceItemMainPrefab/9")->text, "3");
  ASSERT_EQ(g_game_client->player_attribute->GetDiamond(), 100);
  ASSERT_TRUE(ui_touch::Touch("CBuildingResourceItemUI/CBuildingUseResourceItemMainPrefab/6"));
  ASSERT_TRUE(Pump([&] { return g_game_client->player_attribute->GetDiamond() == 97; }));
  eng_.Advance(1);  // the screen's next refresh
  EXPECT_THAT(ui_touch::Lookup(amount)->text, ::testing::StartsWith("5,0"));
  EXPECT_THAT(ui_touch::Lookup(amount)->text, ::testing::Not(::testing::HasSubstr("short")));
  EXPECT_THAT(Tooltips(), ::testing::IsEmpty()) << "no refusal";

  // A fill the diamonds do not cover stays refused, in a sentence.
  eng_.Call("touch", [&] { EXPECT_TRUE(Pack().SendUseResItemOrDiamond(1, 90000, 0, 0, 400)); });
  ASSERT_TRUE(Pump([&] { return !Tooltips().empty(); }));
  EXPECT_THAT(Tooltips(), Contains("You do not have enough diamonds."));
  EXPECT_EQ(g_game_client->player_attribute->GetDiamond(), 97);
  EXPECT_TRUE(server_->failures().empty());
}

TEST_F(ItemsEndToEnd, ABuffItemUsedFromTheBackpackStartsItsBuff) {
  eng_.events().ClearHistory();
  eng_.Call("touch", [&] { EXPECT_TRUE(Buffs().SendItemUse(1601, Buffs().GetBuffById(3001)->GetName(), 3600)); });
  ASSERT_TRUE(Pump([&] { return Buffs().IsBuffActive(3001) && Pack().GetItemCountById(1601) == 1; }));
  EXPECT_THAT(Tooltips(), Contains("Attack +10% active for 01h 00m 00s"));
  EXPECT_GT(*Buffs().GetBuffById(3001)->GetTime(), 3500);
}

TEST_F(ItemsEndToEnd, ABuffStartedFromTheBuffListTurnsItsRowActive) {
  eng_.Call("raise", [&] { eng_.events().Raise(EVTID::BUFF_LIST_OPEN); });
  const std::string row = "CBuffMainUI/CBuffMainPrefab/1[1]/2[0]/";
  ASSERT_EQ(ui_touch::Lookup(row + "5")->text, "Not active");
  ASSERT_TRUE(ui_touch::Touch(row + "2"));
  ASSERT_TRUE(ui_touch::Touch("CItemUseTipUI/CItemUseTipPrefab/2[0]/3"));
  ASSERT_TRUE(Pump([&] { return ui_touch::Lookup(row + "5")->text != "Not active"; }));
  // The server's push ends the buff an hour after its own clock.
  EXPECT_THAT(ui_touch::Lookup(row + "5")->text, ::testing::AnyOf("01:00:00", ::testing::StartsWith("59:")));
  EXPECT_THAT(Tooltips(), Contains("Attack +10% active for 01h 00m 00s"));
  EXPECT_FALSE(CUIManage::Singleton().GetUIController("CItemUseTipUI")->IsShowing());
  EXPECT_EQ(server_->CountOf(MSGID::C2S_USE_ITEM_ADD_BUFF), 1);
  EXPECT_EQ(Pack().GetItemCountById(1601), 1);
}

}  // namespace
