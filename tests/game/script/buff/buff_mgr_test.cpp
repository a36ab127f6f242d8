// The buff manager over the sample buff tables: the enter list, pushes by change type, groups,
// family variants, the item-use exchange and the replace check.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/language.h"
#include "game/login_res/login_event.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/buff/buff_mgr.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "support/game_road.h"
#include "support/loopback_peer.h"

namespace {

using namespace game;
using namespace ::testing;

// Drives the buff manager with an enter list, change pushes of the three types below and item-use
// replies, then reads status, remaining time, groups and raised events. Push() wraps List() in a
// wire message and delivers it; end times are absolute, so tests mostly write them as kNow plus
// seconds. A group's active buff and a buff's own status are kept apart and can differ. Some tests
// replace a table while the game runs, to tell held rows from those read again by
// buff_mgr::Init().
constexpr int kAdd = 1, kDelete = 2, kUpdate = 3;
// The game loads at this time, so an end of kNow + 600 reads as 600 seconds left.
constexpr uint32_t kNow = 1700000000;

class BuffMgrTest : public test_support::GameRoad {
 protected:
  void SetUp() override {
    LoadGameAt(kNow, {"/language/lang_buff.xml", "/language/lang_materials.xml"});
  }
  CBuffMgr& Buffs() { return *g_game_client->mgr_buff; }
  static CProtoPlayerBuffList List(std::initializer_list<std::pair<int32_t, uint32_t>> entries) {
    CProtoPlayerBuffList list;
    for (const auto& [id, over] : entries) {
      CProtoPlayerBuffData& d = list.AddPlayerBuffData();
      d.BuffId = id;
      d.OverTime = over;
    }
    return list;
  }
  // With cut set, the message arrives shortened, so its last entries cannot be read whole.
  void Push(int type, std::initializer_list<std::pair<int32_t, uint32_t>> entries, bool cut = false) {
    CProtoS2CSynPlayerBuffChange push;
    push.Type = type;
    push.PlayerBuffList = List(entries);
    Arrive(MSGID::S2C_SYN_BUFF_CHANGE, push, cut);
  }
  int32_t Status(int id) { return Buffs().GetBuffById(id)->GetStatus(); }
};

TEST_F(BuffMgrTest, TheCatalogueHoldsEveryRowAndTheHierarchyInColumnOrder) {
  EXPECT_NE(Buffs().GetBuffById(2000), nullptr);
  EXPECT_EQ(Buffs().GetBuffById(9999), nullptr);
  EXPECT_EQ(Buffs().GetBuffCategory(4), nullptr);
  // The order is the column's, not the ids': 2001 stands before 2000.
  EXPECT_THAT(Buffs().GetBuffHierachy().at(1), ElementsAre(2001, 2000));
  EXPECT_EQ(Buffs().GetBuffById(2001)->category, 1);
  EXPECT_EQ(Buffs().GetBuffById(4002)->category, 0);
  const CBuffInfo& attack = *Buffs().GetBuffById(3001);
  EXPECT_EQ(attack.GetWay(), static_cast<int>(EBuffGetWay::Item));
  EXPECT_THAT(attack.GetItemUse(), ElementsAre(1601, 1602, 2501));
  EXPECT_EQ(attack.GetDesc(), "Troop attack +10%");
  EXPECT_EQ(Buffs().GetBuffById(4001)->GetName(3), "Nest bonus Lv.3");
  EXPECT_EQ(Buffs().GetBuffById(4001)->GetTime(), std::nullopt);
  // AutoHide: war fever shows only while active; categories of show type Show always.
  EXPECT_FALSE(Buffs().GetBuffById(2000)->IsShow());
  EXPECT_TRUE(Buffs().GetBuffCategory(1)->IsShow());
}

TEST_F(BuffMgrTest, EnterListStartsEveryBuffActiveAndUpdatesMoveOrEndThem) {
  // Event counts below start here: one update for the enter list and one for each push, however
  // many entries it holds, makes 3.
  eng_.events().ClearHistory();
  Buffs().InitFromGameMessage(List({{2001, 0}, {3001, kNow + 600}}));
  EXPECT_EQ(Status(2001), kAdd);
  EXPECT_EQ(Status(3001), kAdd);
  EXPECT_EQ(Buffs().GetBuffById(3001)->GetTime(), 600);
  EXPECT_EQ(RaisedCount(EVTID::BUFF_LIST_UPDATE), 1);

  // An end time of 0 works differently by route: 2001 became active with it on entering, yet an
  // update with it ends the buff.
  Push(kUpdate, {{3001, kNow + 900}, {2001, 0}});
  EXPECT_EQ(Status(3001), kAdd);
  EXPECT_EQ(Buffs().GetBuffById(3001)->GetTime(), 900);
  EXPECT_EQ(Status(2001), kDelete);
  EXPECT_EQ(Buffs().GetActiveBuff(1), nullptr);
  Push(kDelete, {{3001, kNow + 900}, {4242, kNow}});
  EXPECT_EQ(Status(3001), kDelete);
  EXPECT_EQ(RaisedCount(EVTID::BUFF_LIST_UPDATE), 3);
}

TEST_F(BuffMgrTest, TheGroupForgetsItsActiveBuffWhenAnyOfItIsDeleted) {
  // 3001 and 3002 share replacement group 2.
  Push(kAdd, {{3001, kNow + 60}});
  Push(kAdd, {{3002, kNow + 60}});
  ASSERT_NE(Buffs().GetActiveBuff(2), nullptr);
  EXPECT_EQ(Buffs().GetActiveBuff(2)->GetId(), 3002);
  // 3002 is the active one, but deleting 3001 from the same group clears the group's entry; 3002
  // keeps its own status.
  Push(kDelete, {{3001, 0}});
  EXPECT_EQ(Buffs().GetActiveBuff(2), nullptr);
  EXPECT_EQ(Status(3002), kAdd);
}

TEST_F(BuffMgrTest, AFamilyVariantTakesTheFirstBuffsPlaceOnce) {
  Push(kAdd, {{4002, 0}});
  EXPECT_THAT(Buffs().GetBuffHierachy().at(3), ElementsAre(4002));
  // Further pushes of 4002 find it already in place, so the list does not grow; its category stays
  // 0 even while it is listed under 3.
  Push(kUpdate, {{4002, kNow + 5}});
  Push(kAdd, {{4002, 0}});
  EXPECT_THAT(Buffs().GetBuffHierachy().at(3), ElementsAre(4002));
  EXPECT_EQ(Buffs().GetBuffById(4002)->category, 0);
}

TEST_F(BuffMgrTest, APushCutPartWayAppliesTheEntriesReadWhole) {
  Push(kAdd, {{3001, kNow + 60}, {3002, kNow + 60}, {2001, kNow + 60}}, /*cut=*/true);
  EXPECT_EQ(Status(3001), kAdd);
  // 2001 came last and was lost with the cut; a buff never added reads as kDelete.
  EXPECT_EQ(Status(2001), kDelete);
  EXPECT_THAT(eng_.console().Lines(),
              ::testing::Contains(
                  "CBuffMgr::HandleSynBuffList: the push is cut; the entries read whole are applied, the rest skipped"));
}

TEST_F(BuffMgrTest, ItemUseRepliesShowSuccessTheWarFeverTipOrTheError) {
  // The replies are delivered only while a sent request awaits them.
  test_support::LoopbackPeer peer;
  eng_.net().Connect("127.0.0.1", peer.port());
  ASSERT_TRUE(peer.PumpUntil(eng_, [&] { return eng_.net().IsConnected() && peer.HasClient(); }));
  eng_.Call("touch", [&] { Buffs().SendItemUse(1601, "Attack +10%", 3600); });
  CProtoS2CUseItemAddBuffResp reply;
  reply.Result = 0;
  Arrive(MSGID::S2C_USE_ITEM_ADD_BUFF_RESP, reply);
  // 3600 seconds are written as 01h 00m 00s, after the name given to SendItemUse.
  EXPECT_THAT(Tooltips(), ElementsAre("Attack +10% active for 01h 00m 00s"));

  eng_.events().ClearHistory();
  eng_.Call("touch", [&] { Buffs().SendItemUse(1601, "Attack +10%", 3600); });
  // Result 6 opens the tip with the war fever id and raises no tooltip, unlike 0 and 7.
  reply.Result = 6;
  Arrive(MSGID::S2C_USE_ITEM_ADD_BUFF_RESP, reply);
  ASSERT_EQ(RaisedCount(EVTID::BUFF_TIP_OPEN), 1);
  for (const auto& r : eng_.events().History())
    if (r.id == EVTID::BUFF_TIP_OPEN) {
      EXPECT_EQ(r.args.i, kWarFeverBuffId);
      EXPECT_EQ(r.args.Text(1), "Shield");
    }
  EXPECT_THAT(Tooltips(), IsEmpty());

  eng_.Call("touch", [&] { Buffs().SendItemUse(1601, "Attack +10%", 3600); });
  reply.Result = 7;
  Arrive(MSGID::S2C_USE_ITEM_ADD_BUFF_RESP, reply);
  EXPECT_THAT(Tooltips(), ElementsAre("Not enough items"));
}

TEST_F(BuffMgrTest, TheReplaceCheckGoesOnAtOnceOnlyWhenTheGroupHasNoActiveBuff) {
  ItemPtr item = g_game_client->mgr_back_pack->FindItemById(1601);
  const CBuffInfo& attack = *Buffs().GetBuffById(3001);
  int ran = 0;
  // With group 2 idle the callback runs inside the call, so ran is already 1 on the next line.
  // Once 3002 is active there, the callback is held back although attack is 3001.
  eng_.Call("touch", [&] { Buffs().CheckCurBuff(*item, attack, [&] { ++ran; }); });
  EXPECT_EQ(ran, 1);
  Push(kAdd, {{3002, kNow + 60}});
  eng_.Call("touch", [&] { Buffs().CheckCurBuff(*item, attack, [&] { ++ran; }); });
  EXPECT_EQ(ran, 1);
}

TEST_F(BuffMgrTest, EffectsOfAPropertyTakeItsUnitCoefficient) {
  g_game_client->player_attribute->GetPlayerPropertiesWOV();
  // Shield: protection (unit "%") 100; attack 2301 has no property row and keeps its value.
  const auto shield = Buffs().GetBuffById(kShieldBuffId)->GetBuffContent();
  ASSERT_EQ(shield.size(), 6u);
  EXPECT_EQ(shield[0].first, 1201);
  // A value of 100 with unit "%" becomes 1.0, while 10 for a property without a row stays 10.0.
  EXPECT_DOUBLE_EQ(shield[0].second, 1.0);
  EXPECT_EQ(shield[1], std::make_pair(int64_t{0}, 0.0));
  EXPECT_DOUBLE_EQ(Buffs().GetBuffById(3001)->GetBuffContent()[0].second, 10.0);
}

TEST_F(BuffMgrTest, ATableReplacedAtEntryLeavesTheHeldRowsIntact) {
  // The new table has neither 2001 nor 3001, so the answers below come from rows taken earlier.
  ASSERT_TRUE(CWovAccessorFinder::Get().ReplaceFromServer("map_buff.wov", "wov 1\nId:INT\tName:STRING\n9\tfog\nend\n"));
  EXPECT_EQ(Buffs().GetBuffById(2001)->GetName(), "Shield");
  EXPECT_THAT(Buffs().GetBuffById(3001)->GetItemUse(), ElementsAre(1601, 1602, 2501));
}

TEST_F(BuffMgrTest, AnAutoHideCategoryShowsOnlyWhileOneOfItsBuffsIsActive) {
  ASSERT_TRUE(CWovAccessorFinder::Get().ReplaceFromServer(
      "map_buff_type.wov", "wov 1\nId:INT\tName:STRING\tNotice:STRING\tShow_Type:INT\tBuffs:STRING\n1\tc\tn\t2\t3001,0,3002\nend\n"));
  // Init builds the categories again from the replaced table; the 0 in "3001,0,3002" is dropped
  // from the list.
  buff_mgr::Init();
  EXPECT_THAT(Buffs().GetBuffHierachy().at(1), ElementsAre(3001, 3002));
  // Show_Type 2 makes the category depend on its buffs: none is active yet, and one of them, 3002,
  // is enough.
  EXPECT_FALSE(Buffs().GetBuffCategory(1)->IsShow());
  Push(kAdd, {{3002, kNow + 60}});
  EXPECT_TRUE(Buffs().GetBuffCategory(1)->IsShow());
}

}  // namespace
