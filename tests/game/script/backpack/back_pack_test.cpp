// The backpack: the enter fill, item pushes, ordered lists, the four exchanges and the checks
// before a use, driven through the dispatcher as the server would.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/language.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/buff/buff_mgr.h"
#include "game/script/common/game_state.h"
#include "game/login_res/login_event.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/game_state_main.h"
#include "game/script/sandtable/sandtable_player_mgr.h"
#include "support/held_items.h"
#include "support/game_road.h"

namespace {

using namespace game;
using game_client::Pack;
using namespace ::testing;

// Loads a game at a fixed time and drives the backpack with server messages. Push and WarFever
// feed it, Call runs a use as a touch, and Updated, Particles and the console show what came of
// it.
class BackPackTest : public test_support::GameRoad {
 protected:
  void SetUp() override {
    // The fixed clock makes times predictable: war fever ends at 1700000600, so it runs for 600
    // seconds from here.
    LoadGameAt(1700000000, {"/language/lang_materials.xml", "/language/lang_buff.xml"});
  }
  CGameStateMain& Map() { return *g_fnGetMainState(); }
  // The static map content: a restricted zone on the base's grid, or nothing.
  void RestrictedZoneOnBase(bool on) {
    // Grid 0, 0 is the base's own. With on false the list stays empty and takes the place of the
    // zone set before.
    std::vector<SHexaContentEntry> entries;
    if (on) entries.push_back({.x = 0, .y = 0, .occupied_grids = {}, .resource_id = 8426});
    Map().SetSceneHexaContentData(std::move(entries));
  }
  // The particle files playing on scene objects, in handle order.
  std::vector<std::string> Particles() {
    std::vector<std::string> files;
    for (const engine::ObjectHandle h : eng_.scene().Handles())
      for (const auto& [id, p] : eng_.scene().Find(h)->particles()) files.push_back(p.file);
    return files;
  }
  static game::msgproto::List<CProtoInventory> Inventory(const test_support::HeldItems& entries) {
    return test_support::Inventory(entries);
  }
  // With cut only the first half of the message's bytes arrives, which can end inside an entry.
  void Push(const test_support::HeldItems& entries, bool cut = false) {
    Arrive(MSGID::LOGIC_2_CLIENT_NOTIFY_UPDATE_ITEM, test_support::ItemPush(entries), cut);
  }
  std::vector<int> Updated() {
    std::vector<int> ids;
    for (const auto& r : eng_.events().History())
      if (r.id == EVTID::BACKPACK_ITEM_UPDATE) ids.push_back(r.args.i);
    return ids;
  }
  void Call(const std::function<void()>& fn) { eng_.Call("touch", fn); }
  void WarFever() {
    CProtoS2CSynPlayerBuffChange push;
    push.Type = 1;
    CProtoPlayerBuffData& d = push.PlayerBuffList.AddPlayerBuffData();
    d.BuffId = kWarFeverBuffId;
    d.OverTime = 1700000600u;
    Arrive(MSGID::S2C_SYN_BUFF_CHANGE, push);
  }
  std::vector<int32_t> Ids(const std::vector<ItemPtr>& items) {
    std::vector<int32_t> ids;
    for (const ItemPtr& i : items) ids.push_back(i->GetItemId());
    return ids;
  }
};

TEST_F(BackPackTest, TheEnterFillKeepsListOrderCountZeroAndSkipsUnknownIds) {
  eng_.events().ClearHistory();
  // 2001 stands twice in the list and the later stack replaces the earlier: 5, not 3 + 5 = 8.
  Pack().InitFromGameMessage(Inventory({{2001, 3}, {2001, 5}, {3001, 0}, {4242, 9}}));
  EXPECT_EQ(Pack().GetItemCountById(2001), 5);
  // Looks into the store itself, as GetItemCountById gives 0 both for a stack of 0 and for an item
  // not held.
  EXPECT_EQ(Pack().items().count(3001), 1u);
  EXPECT_EQ(Pack().items().count(4242), 0u);
  EXPECT_THAT(eng_.console().Lines(),
              ::testing::Contains("CBackPack_InitFromGameMessage: item 4242 has no row in item.wov; skipped"));
  // A fill raises no update per item, unlike a push.
  EXPECT_THAT(Updated(), IsEmpty());
  // A second fill empties the store first.
  Pack().InitFromGameMessage(Inventory({{102, 1}}));
  EXPECT_EQ(Pack().GetItemCountById(2001), 0);
}

TEST_F(BackPackTest, PushesRaiseOneUpdatePerChangedItemInListOrder) {
  Pack().InitFromGameMessage(Inventory({{2001, 3}, {3001, 2}}));
  eng_.events().ClearHistory();
  // Neither entry changes anything: 2002 is not held and gets 0, 2001 already has 3.
  Push({{2002, 0}, {2001, 3}});
  EXPECT_THAT(Updated(), IsEmpty());
  // One count changes from 2 to 7, one item is new and one goes at 0; the events follow the list's
  // order, not the ids.
  Push({{3001, 7}, {2002, 4}, {2001, 0}});
  EXPECT_THAT(Updated(), ElementsAre(3001, 2002, 2001));
  EXPECT_EQ(Pack().GetItemCountById(3001), 7);
  EXPECT_EQ(Pack().GetItemCountById(2002), 4);
  EXPECT_EQ(Pack().items().count(2001), 0u);
  // An id the table lacks is logged and skipped; the rest of the push still applies.
  eng_.events().ClearHistory();
  Push({{4242, 1}, {2001, 1}});
  EXPECT_THAT(Updated(), ElementsAre(2001));
}

TEST_F(BackPackTest, APushCutPartWayAppliesTheEntriesReadWhole) {
  eng_.events().ClearHistory();
  Push({{2001, 1}, {2002, 2}, {3001, 3}, {102, 4}}, /*cut=*/true);
  // Half the bytes hold the first entry and the id of the second.
  EXPECT_THAT(Updated(), ElementsAre(2001));
  // The id of 2002 was read but not its count, so the entry is dropped whole and not applied as
  // half.
  EXPECT_EQ(Pack().GetItemCountById(2002), 0);
  EXPECT_THAT(eng_.console().Lines(),
              ::testing::Contains(
                  "CBackPack::MessageUpdateItem: the push is cut; the entries read whole are applied, the rest skipped"));
}

// The enter fill holds stacks of 0 and more and skips one below zero; a push's count is the new
// total, and one of 0 or less removes a held item (with its event) and does nothing to one not
// held, beside the other entries of the push.
TEST_F(BackPackTest, TheFillSkipsAStackBelowZeroAndAPushOfZeroOrLessRemovesTheItem) {
  Pack().InitFromGameMessage(Inventory({{2001, -1}, {2002, 0}, {3001, 2}}));
  EXPECT_EQ(Pack().items().count(2001), 0u);
  EXPECT_EQ(Pack().items().count(2002), 1u);
  EXPECT_EQ(Pack().GetItemCountById(3001), 2);
  EXPECT_TRUE(eng_.console().Has(
      "CBackPack_InitFromGameMessage: CProtoInventory.StackNum -1 is out of range (0..); refused"));

  // INT32_MIN is the lowest count the type can hold; it has to act like 0 and not wrap into a
  // large stack.
  for (const int32_t stack : {0, -1, -4, INT32_MIN}) {
    SCOPED_TRACE(stack);
    Pack().InitFromGameMessage(Inventory({{2001, 3}, {3001, 2}}));
    eng_.events().ClearHistory();
    // The refused -1 of the first fill has left an out of range line, which the last check of the
    // loop must not find.
    eng_.console().Clear();
    Push({{3001, 5}, {2001, stack}, {2002, stack}});
    EXPECT_THAT(Updated(), ElementsAre(3001, 2001)) << "the item not held raises nothing";
    EXPECT_EQ(Pack().items().count(2001), 0u);
    EXPECT_EQ(Pack().items().count(2002), 0u);
    EXPECT_EQ(Pack().GetItemCountById(3001), 5);
    EXPECT_FALSE(eng_.console().HasPart("out of range"));
  }
}

TEST_F(BackPackTest, LookupsAndOrderedLists) {
  EXPECT_EQ(Pack().FindItemById(4242), nullptr);
  EXPECT_EQ(Pack().GetItemCountById(4242), 0);
  EXPECT_EQ(Pack().GetItemCountById(0), 0);
  EXPECT_EQ(Pack().GetItemCountById(std::nullopt), 0);
  // Null means an id without a row in the table; an item that is known but not held comes back
  // with a count of 0.
  ASSERT_NE(Pack().FindItemById(2001), nullptr);
  EXPECT_EQ(Pack().FindItemById(2001)->GetItemNum(), 0);
  EXPECT_EQ(Pack().GetItemImgById(2001), "/image/icon/items_2001.png");
  EXPECT_EQ(Pack().GetItemMissionByOrder(102, 2), 10203);
  EXPECT_FALSE(Pack().HaveHeroExpItem());

  Pack().InitFromGameMessage(Inventory({{1701, 1}, {1601, 2}, {101, 1}, {1502, 1}, {1501, 4}, {2001, 1}, {5002, 1}}));
  EXPECT_TRUE(Pack().HaveHeroExpItem());
  const auto groups = Pack().GetOrderTypeItemList(static_cast<int>(EItemType::Battle));
  ASSERT_EQ(groups.size(), 5u);
  EXPECT_THAT(Ids(groups[0]), ElementsAre(101));
  EXPECT_THAT(Ids(groups[2]), ElementsAre(1601));
  EXPECT_THAT(Ids(groups[4]), ElementsAre(1701));
  // Copies: a change to one leaves the store alone.
  groups[0][0]->SetItemNum(99);
  EXPECT_EQ(Pack().GetItemCountById(101), 1);
  EXPECT_THAT(Ids(Pack().GetItemList(static_cast<int>(EItemType::Material))), ElementsAre(2001));
  EXPECT_EQ(Pack().GetItemList(static_cast<int>(EItemType::All)).size(), 7u);
  // The number is not limited by the stock: 3 are advised while one 2001 is held.
  EXPECT_EQ(Pack().GetRecommendUseItemById(2001, 3500), 3);
}

TEST_F(BackPackTest, OrderedGroupsRunBySubTypeOneToFiveWithIdsAscending) {
  // The table must be replaced before the fill, which skips ids it has no row for.
  ASSERT_TRUE(CWovAccessorFinder::Get().ReplaceFromServer(
      "item.wov", "wov 1\nId:INT\tType:STRING\tShop_mult:STRING\n"
                  "9\t1,3\t1,1\n5\t1,1\t1,1\n3\t1,1\t1,1\n7\t1,7\t1,1\n8\t2,1\t1,1\nend\n"));
  Pack().InitFromGameMessage(Inventory({{9, 1}, {5, 1}, {3, 1}, {7, 1}, {8, 1}}));
  const auto groups = Pack().GetOrderTypeItemList(1);
  // 3 and 5 are sub-type 1 and 9 is sub-type 3. 7 has sub-type 7, outside one to five, and 8 is of
  // type 2, so both are left out. Sub-types without items give no group, so a group's index is not
  // its sub-type: 9 stands in groups[1].
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_THAT(Ids(groups[0]), ElementsAre(3, 5));
  EXPECT_THAT(Ids(groups[1]), ElementsAre(9));
}

TEST_F(BackPackTest, AShieldRowWithoutABuffStillPassesItsChecksAndIsSent) {
  // Buff_ID 0 means that the row names no buff; the zone check must still run on it, and the way
  // must be open once the zone is gone.
  ASSERT_TRUE(CWovAccessorFinder::Get().ReplaceFromServer(
      "item.wov", "wov 1\nId:INT\tType:STRING\tShop_mult:STRING\tBuff_ID:INT\n1\t1,1\t1,1\t0\nend\n"));
  RestrictedZoneOnBase(true);
  Call([&] { EXPECT_FALSE(Pack().SendItemUse(1)); });
  EXPECT_THAT(Sent(), IsEmpty());
  RestrictedZoneOnBase(false);
  Call([&] { EXPECT_TRUE(Pack().SendItemUse(1)); });
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_ITEM_USE)));
}

TEST_F(BackPackTest, UseListsOfferTheItemsUpToTheFirstThatCoversTheNeed) {
  // Rows 1, 2 and 3 are type 2,1 with values of 100, 500 and 1000; row 4 is sub-type 2 and stays
  // out of the lists.
  ASSERT_TRUE(CWovAccessorFinder::Get().ReplaceFromServer(
      "item.wov",
      "wov 1\nId:INT\tType:STRING\tUse:INT\tParameter:INT\tShop_mult:STRING\n"
      "1\t2,1\t1\t100\t1,1\n2\t2,1\t1\t500\t1,1\n4\t2,2\t1\t1\t1,1\n3\t2,1\t1\t1000\t1,1\nend\n"));
  Pack().InitFromGameMessage(Inventory({{3, 1}}));
  const auto all = Pack().GetItemArrByTwoType(2, 1, false);
  const auto held = Pack().GetItemArrByTwoType(2, 1, true);
  EXPECT_THAT(Ids(all), ElementsAre(1, 2, 3));
  EXPECT_THAT(Ids(held), ElementsAre(3));
  // The list runs up to the first item that is held and covers the need. For 300, 1 gives 100, 2
  // gives 500 but is not held, and 3 is held and gives 1000, so it is the last. With no item that
  // large, as for 5000, all are offered; a need of 0 gives none.
  EXPECT_THAT(Ids(CBackPack::GetUseItemArr(all, 300, held)), ElementsAre(1, 2, 3));
  EXPECT_THAT(Ids(CBackPack::GetUseItemArr(all, 5000, held)), ElementsAre(1, 2, 3));
  EXPECT_THAT(Ids(CBackPack::GetUseItemArr(all, 0, held)), IsEmpty());
  std::vector<int32_t> map_ids;
  // The map takes no held items, so it stops at 2, the first whose 500 covers 300.
  for (const auto& [id, item] : CBackPack::GetUseItemMap(all, 300)) map_ids.push_back(id);
  EXPECT_THAT(map_ids, ElementsAre(1, 2));

  Pack().InitFromGameMessage(Inventory({{3, 1}, {2, 1}}));
  EXPECT_THAT(Ids(CBackPack::GetUseItemArr(all, 300, Pack().GetItemArrByTwoType(2, 1, true))), ElementsAre(1, 2));
}

TEST_F(BackPackTest, SellRepliesShowTheGoldAndAlwaysCloseTheSellDialog) {
  Call([&] { Pack().SellItem(2001, 3); });
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::CLIENT_2_LOGIC_SELL_ITEM)));
  CProtoLogic2ClientSellItemResp reply;
  reply.TableID = 2001;
  reply.StackNum = 3;
  reply.Result = 0;
  Arrive(MSGID::LOGIC_2_CLIENT_SELL_ITEM_RESP, reply);
  // 7 gold x 50 % x 3 = 10.5
  EXPECT_THAT(Tooltips(), ElementsAre("Sold Crystal pack x3 for 11 gold"));
  EXPECT_EQ(RaisedCount(EVTID::BACKPACK_ITEM_SELL_CLOSE), 1);

  eng_.events().ClearHistory();
  Call([&] { Pack().SellItem(2001, 3); });
  reply.Result = 3;
  Arrive(MSGID::LOGIC_2_CLIENT_SELL_ITEM_RESP, reply);
  EXPECT_THAT(Tooltips(), ElementsAre("You do not have that many of this item."));
  EXPECT_EQ(RaisedCount(EVTID::BACKPACK_ITEM_SELL_CLOSE), 1);
}

TEST_F(BackPackTest, AShieldInARestrictedZoneDuringWarFeverSendsNothing) {
  WarFever();
  RestrictedZoneOnBase(true);
  eng_.events().ClearHistory();
  Call([&] { EXPECT_FALSE(Pack().SendItemUse(101)); });
  // Both the zone and war fever stand against the shield here. The tip opens once, against twice
  // outside the zone, so the exact count tells the two ways apart.
  EXPECT_EQ(RaisedCount(EVTID::BUFF_TIP_OPEN), 1);
  EXPECT_THAT(Tooltips(), ElementsAre("Not allowed in this zone"));
  EXPECT_THAT(Sent(), IsEmpty());
  // Outside the zone war fever alone stops the shield, opening the tip a second time.
  RestrictedZoneOnBase(false);
  eng_.events().ClearHistory();
  Call([&] { EXPECT_FALSE(Pack().SendItemUse(101)); });
  EXPECT_EQ(RaisedCount(EVTID::BUFF_TIP_OPEN), 2);
  EXPECT_THAT(Sent(), IsEmpty());
}

TEST_F(BackPackTest, ABuffItemDuringWarFeverOpensTheTipAndStillGoesOn) {
  WarFever();
  eng_.events().ClearHistory();
  // For a buff item war fever is a notice and not a refusal: the call returns true, where the
  // shield's returns false.
  Call([&] { EXPECT_TRUE(Pack().SendItemUse(1601)); });
  ASSERT_EQ(RaisedCount(EVTID::BUFF_TIP_OPEN), 1);
  EXPECT_EQ(eng_.events().History().front().args.i, kWarFeverBuffId);
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_ITEM_USE)));

  CProtoS2CItemUseResp reply;
  reply.TableID = 1601;
  reply.Result = 0;
  Arrive(MSGID::S2C_ITEM_USE_RESP, reply);
  EXPECT_THAT(Tooltips(), ElementsAre("Attack boost (1h) active for 01h 00m 00s"));
}

TEST_F(BackPackTest, ARandomTeleportWithAMarchUnderWayShowsArmyNotInBase) {
  g_game_client->EnterGameState(EGameState::Main);
  // Time has to pass for the new state to take hold before it is read.
  eng_.Advance(0.1);
  ASSERT_EQ(g_fnCurrentGameState(), EGameState::Main);
  // Entering the map sends a request of its own, which must not count among the messages below.
  eng_.net().ClearCalls();
  CProtoMarchDetails march;
  march.MarchBaseInfo.ID = "61";
  // The march goes straight into the manager's table; one entry there is enough to refuse the
  // teleport, and clearing the table lifts the refusal.
  g_game_client->mgr_sandtable_player->table_march_info["61"] = std::make_shared<CSandtablePlayerMarchInfo>(march);
  Call([&] { EXPECT_FALSE(Pack().SendItemUse(CItemOne::RandomTeleporter)); });
  EXPECT_THAT(Tooltips(), ElementsAre("Your troops are not all in the base"));
  EXPECT_THAT(Sent(), IsEmpty());

  g_game_client->mgr_sandtable_player->table_march_info.clear();
  eng_.events().ClearHistory();
  Call([&] { EXPECT_TRUE(Pack().SendItemUse(CItemOne::RandomTeleporter)); });
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_ITEM_USE)));
  // This effect starts with the request; the second one joins it only when the successful reply
  // arrives.
  EXPECT_THAT(Particles(), ElementsAre("/effect/building_st_zhucheng_5.par"));
  // Moves the view away from the base, so that its later position can only come from the reply.
  Map().main_camera->SetPosition(3000, 2000, 0);
  CProtoS2CItemUseResp reply;
  reply.TableID = CItemOne::RandomTeleporter;
  reply.Result = 0;
  Arrive(MSGID::S2C_ITEM_USE_RESP, reply);
  EXPECT_EQ(RaisedCount(EVTID::BACKPACK_MAIN_CLOSE), 1);
  const auto [base_x, base_y] = Map().hexa_map->OffsetToWorld(0, 0);
  EXPECT_EQ(Map().main_camera->GetPosition(), std::pair(base_x, base_y)) << "moved to the base";
  EXPECT_THAT(Particles(), ElementsAre("/effect/building_st_zhucheng_5.par", "/effect/building_st_zhucheng_6.par"));
  EXPECT_THAT(Tooltips(), ElementsAre("Used Random teleport"));
  reply.Result = 11;
  Call([&] { Pack().SendItemUse(3001); });
  Arrive(MSGID::S2C_ITEM_USE_RESP, reply);
  EXPECT_EQ(Tooltips().back(), "The random move could not find a place; try again.");
}

TEST_F(BackPackTest, ARandomTeleportFromTheCityViewEntersTheWorldMapAndGoesAtOnce) {
  g_game_client->EnterGameState(EGameState::MainBase);
  eng_.Advance(0.1);
  ASSERT_EQ(g_fnCurrentGameState(), EGameState::MainBase);
  Call([&] { EXPECT_TRUE(Pack().SendItemUse(CItemOne::RandomTeleporter)); });
  // The switch follows the call: the map's entry asks for its fixed buildings.
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_ITEM_USE), SendOf(MSGID::C2S_MAP_FIXED_BUILDING)));
  eng_.Advance(0.1);
  EXPECT_EQ(g_fnCurrentGameState(), EGameState::Main);
}

TEST_F(BackPackTest, TheSupplementRemembersItsRequestUntilASuccessfulReply) {
  Call([&] { Pack().SendUseResItemOrDiamond(1, 3000, 1, 2001, 3); });
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_SUPPLEMENT_RESOURCE)));
  CProtoS2CSupplementResourcesResp reply;
  reply.Result = 9;
  Arrive(MSGID::S2C_SUPPLEMENT_RESOURCE_RESP, reply);
  // A refused reply leaves the request remembered, so its item is still known; only success clears
  // it.
  EXPECT_EQ(Pack().res_item_id, 2001);
  EXPECT_THAT(Tooltips(), ElementsAre("You do not have enough of these items."));
  Call([&] { Pack().SendUseResItemOrDiamond(1, 3000, 1, 2001, 3); });
  reply.Result = 0;
  Arrive(MSGID::S2C_SUPPLEMENT_RESOURCE_RESP, reply);
  EXPECT_EQ(Tooltips().back(), "Used Crystal pack x3");
  EXPECT_EQ(Pack().res_item_id, std::nullopt);
  // Counted over both replies, so the refused one has raised no update.
  EXPECT_EQ(RaisedCount(EVTID::RES_INFO_UPDATE), 1);
  // A kind that is no backpack resource sends nothing.
  eng_.net().ClearCalls();
  Call([&] { EXPECT_FALSE(Pack().SendUseResItemOrDiamond(7, 1, 0)); });
  EXPECT_THAT(Sent(), IsEmpty());
}

TEST_F(BackPackTest, TheLackCheckOffersTheShopOnlyForItemsWithAPrice) {
  Pack().InitFromGameMessage(Inventory({{CItemOne::Teleporter, 1}}));
  // One held and one needed leaves a lack of 0. For the next item none is held and 2 are needed,
  // so both are lacking.
  EXPECT_EQ(Pack().CheckLack(CItemOne::Teleporter, 1).lack, 0);
  CBackPack::Lack lack = Pack().CheckLack(CItemOne::RandomTeleporter, 2);
  ASSERT_EQ(lack.lack, 2);
  // The check only hands back the action; the shop offer comes when it is run.
  Call(lack.action);
  EXPECT_EQ(RaisedCount(EVTID::COMMON_NOTIFICTION_GET_LACK_ITEM_IN_SHOP_OPEN), 1);
  // An id the table does not know counts as no lack, so nothing is offered for it.
  EXPECT_EQ(Pack().CheckLack(4242, 2).lack, 0);
  // The new row has 0,0 for Shop_mult, which stands for no price, so the action ends in a tooltip
  // and not in the shop.
  ASSERT_TRUE(CWovAccessorFinder::Get().ReplaceFromServer(
      "item.wov", "wov 1\nId:INT\tType:STRING\tShop_mult:STRING\n1502\t1,2\t0,0\nend\n"));
  lack = Pack().CheckLack(CItemOne::RandomTeleporter, 1);
  Call(lack.action);
  EXPECT_THAT(Tooltips(), ElementsAre("Not enough teleports"));
}

}  // namespace
