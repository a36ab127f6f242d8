// The army manager: pushes and statuses, the queries of the server's armies, soldier stats, the
// edit copy with its costs and the save with its sound.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/msgid.h"
#include "game/script/army/army_info_mgr.h"
#include "game/script/game_client_access.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "support/army_record.h"
#include "support/game_road.h"
#include "support/loopback_peer.h"
#include "support/owned_heroes.h"
#include "support/property_list.h"

namespace {

using namespace game;
using game::game_client::Armies;
using namespace ::testing;

using Slot = test_support::ArmySlot;
using test_support::ArmyRec;

// Server messages are fed to the army manager here, and the results are read from its queries,
// from the raised events and from the frames a loopback peer receives. Push and Status deliver the
// server's armies. CreatAdjustArmyInfo then makes the edit copy, the Change calls alter it, and
// Save compares and sends it. LastEdit depends on the frame count Save noted just before.
// CloseSound and Tooltips read the event history, so a test clears that history before the step it
// wants to judge.
class ArmyInfoMgrTest : public test_support::GameRoad {
 protected:
  // The connection has to be up before a test body runs, because LastEdit reads frames that really
  // crossed the socket. The property values set last become the limits the tests count with: 3
  // armies, and at most 300, 300 and 150 soldiers for a hero of kind 1, 2 and 3.
  void SetUp() override {
    BootToLogin();
    LoadGame();
    eng_.Call("entry", [] { g_game_client->player_attribute->InitFromGameMessage({}); });
    // A peer that sees what the saves send.
    eng_.net().Connect("127.0.0.1", peer_.port());
    // Both ends are awaited, since the client may report a connection before the peer has accepted
    // it. A failed assertion here makes the framework skip the test body.
    ASSERT_TRUE(peer_.PumpUntil(eng_, [&] { return eng_.net().IsConnected() && peer_.HasClient(); }));
    // Heroes 1 and 2 lead kind 1, 3 kind 2, 4 kind 3.
    test_support::OwnHeroes({1, 2, 3, 4});
    Props({{ZPlayerProperties::army_count, 3}, {ZPlayerProperties::survivors_deploy, 5},
           {ZPlayerProperties::trooper_lv, 1}, {ZPlayerProperties::warrior_lv, 2}, {ZPlayerProperties::spidercannon_lv, 1},
           {ZPlayerProperties::trooper_count, 300}, {ZPlayerProperties::warrior_count, 300},
           {ZPlayerProperties::spidercannon_count, 150}});
  }
  void Props(std::initializer_list<std::pair<int32_t, int64_t>> values) {
    g_game_client->player_attribute->SetProperties(test_support::PropertyList(values));
  }
  // One amount goes to all three resources and to the reserve, so the dearest cost of a soldier
  // decides what is affordable. The reserve is narrowed to 32 bits, so the amount has to fit there
  // too.
  void Resources(int64_t each) {
    CPlayerAttribute& p = *g_game_client->player_attribute;
    p.res_1 = p.res_2 = p.res_3 = each;
    p.reserve = static_cast<int32_t>(each);
  }
  // ArmyRec takes the army id, its slots as hero, soldier id and count, then the battle points and
  // the auto-supply flag. With cut set, the message arrives shortened, to exercise the reading of
  // incomplete data.
  void Push(game::msgproto::List<CProtoArmyData> armies, int32_t type = 0, bool cut = false) {
    CProtoS2CArmyDataUpdate push;
    push.ArmyData = std::move(armies);
    push.Type = type;
    Arrive(MSGID::S2C_ARMY_DATA_UPDATE, push, cut);
  }
  void Status(int32_t army, int32_t status) {
    CProtoS2CArmyStatusNotify push;
    push.ArmyStatus.ArmyId = army;
    push.ArmyStatus.ArmyStatus = status;
    Arrive(MSGID::S2C_ARMY_STATUS_NOTIFY, push);
  }
  // The armies of the latest edit request.
  size_t Edits() {
    // Counts over every frame the peer has seen since the connection, so a single value says
    // little. Save and LastEdit use the difference between two counts.
    return std::count_if(peer_.Frames().begin(), peer_.Frames().end(),
                         [](const engine::Frame& f) { return f.id == static_cast<uint32_t>(MSGID::C2S_ARMY_EDIT); });
  }
  // The count is taken before the send. Taken afterwards, it could already include the new frame,
  // and LastEdit would then wait for one that never comes. The result tells whether the manager
  // found something to send.
  bool Save(int64_t army) {
    edits_before_ = Edits();
    bool sent = false;
    eng_.Call("save", [&] { sent = Armies().SendArmyEdit(0, army); });
    return sent;
  }
  // Waits up to two seconds for an edit frame newer than the last Save, then walks the frames
  // backwards so that the newest one is decoded. A timeout gives an empty list, which a caller
  // sees as a wrong size.
  game::msgproto::List<CProtoArmyData> LastEdit() {
    if (!peer_.PumpUntil(eng_, [&] { return Edits() > edits_before_; }, std::chrono::seconds(2))) return {};
    for (auto it = peer_.Frames().rbegin(); it != peer_.Frames().rend(); ++it)
      if (it->id == static_cast<uint32_t>(MSGID::C2S_ARMY_EDIT)) {
        CProtoC2SArmyEdit edit;
        engine::StreamReader r(it->payload);
        edit.Read(r);
        return edit.ArmyData;
      }
    return {};
  }
  test_support::LoopbackPeer peer_;
  // Number of edit frames at the moment of the last Save; LastEdit waits until the peer holds more
  // than this.
  size_t edits_before_ = 0;
  // Returns the argument of the first close event in the history, so an older close would hide a
  // later one unless the history was cleared. Here -1 means that no close was raised, while 0 is a
  // close without a soldier kind.
  int CloseSound() {
    for (const auto& r : eng_.events().History())
      if (r.id == EVTID::BUILDING_ARMY_MANAGE_CLOSE) return r.args.i;
    return -1;
  }
};

TEST_F(ArmyInfoMgrTest, PushesReplaceOnlyTheArmiesTheyName) {
  Push({ArmyRec(1, {{1, 1001, 100}}, 500), ArmyRec(2, {{3, 2002, 50}}, 700)});
  // Type 1 is what brings the auto-supply tooltip checked below; the type 0 push before it adds
  // none, and neither does the type 2 push later.
  Push({ArmyRec(2, {{4, 3001, 80}}, 900)}, 1);
  EXPECT_EQ(Armies().GetArmyInfoById(1)->battle_point, 500) << "army 1 stays";
  EXPECT_EQ(Armies().GetArmyHeroInfoBySlotAndArmy(2, 1)->hero_id, 4);
  // The soldier id holds the kind in its thousands and the level in the rest: 3001 is kind 3,
  // level 1.
  EXPECT_EQ(Armies().GetArmyHeroInfoBySlotAndArmy(2, 1)->soldier_info->GetTypeId(), 3);
  EXPECT_FALSE(Armies().GetArmyHeroInfoBySlotAndArmy(2, 2)->soldier_info) << "no soldier kind in an empty slot";
  EXPECT_THAT(Tooltips(), ElementsAre("auto_supply_success"));
  eng_.events().ClearHistory();
  Push({ArmyRec(1, {{1, 1001, 100}}, 500)}, 2);
  EXPECT_THAT(Tooltips(), IsEmpty());
  EXPECT_EQ(RaisedCount(EVTID::BUILDING_ARMY_UPDATE), 1);

  // The cut falls in the last army, so the reader meets whole records first. Army 1 going from 500
  // to 1 shows that those are kept rather than the whole push being dropped.
  Push({ArmyRec(1, {}, 1), ArmyRec(2, {}, 2), ArmyRec(3, {}, 3)}, 0, true);
  EXPECT_EQ(Armies().GetArmyInfoById(1)->battle_point, 1) << "the army read whole is applied";
  EXPECT_EQ(Armies().GetArmyInfoById(3), nullptr) << "the army cut off is not";
  EXPECT_THAT(eng_.console().Lines(), ::testing::Contains(::testing::HasSubstr("the push is cut")));
}

TEST_F(ArmyInfoMgrTest, EmptyArmiesSortingAndStatuses) {
  // Army 2 is known but has no hero, army 3 is never pushed, and armies 4 and 5 lie above the army
  // count of 3. Each query below treats these cases differently.
  Push({ArmyRec(1, {{1, 1001, 100}}, 500), ArmyRec(2, {}, 950), ArmyRec(4, {{3, 2001, 10}}, 900), ArmyRec(5, {{2, 1001, 10}}, 700)});
  EXPECT_THAT(Armies().GetEmptyArmy(), ElementsAre(2, 3)) << "army count 3, only army 1 staffed among them";
  Status(4, 1);
  std::vector<int64_t> order;
  for (const SArmyInfo* a : Armies().GetArmyInfoSorted()) order.push_back(a->army_id);
  // Army 4 has 900 points, more than 5 with 700 and 1 with 500, yet comes last because it marches.
  // Army 2 is left out despite its 950, as it has no heroes.
  EXPECT_THAT(order, ElementsAre(5, 1, 4)) << "at home by power, then the marching army";
  EXPECT_EQ(Armies().GetHighestBattlePointArmy(), (std::pair<int64_t, int64_t>{2, 950})) << "empty armies count";
  EXPECT_TRUE(Armies().CheckArmyIsMarching(4));
  EXPECT_THAT(RaisedIds({EVTID::SANDTABLE_ARMY_UPDATE, EVTID::BUILDING_BARRACK_BUBBLE_UPDATE}),
              ElementsAre(EVTID::SANDTABLE_ARMY_UPDATE, EVTID::BUILDING_BARRACK_BUBBLE_UPDATE));
  Status(4, 0);
  EXPECT_FALSE(Armies().CheckArmyIsMarching(4));
  // Army 4 has just been set back to status 0, so the refused message has to leave it there.
  CProtoS2CArmyStatusNotify cut;
  cut.ArmyStatus.ArmyId = 4;
  cut.ArmyStatus.ArmyStatus = 2;
  Arrive(MSGID::S2C_ARMY_STATUS_NOTIFY, cut, true);
  EXPECT_FALSE(Armies().CheckArmyIsMarching(4)) << "a status cut short is refused";
  EXPECT_THAT(eng_.console().Lines(), ::testing::Contains(::testing::HasSubstr("CArmyInfoMgr::HandleArmyStatus refuses the incomplete")));
  // An army the server never sent counts as empty; the query must cope with a missing record.
  EXPECT_TRUE(Armies().CheckArmyIsEmpty(3));
  EXPECT_TRUE(Armies().CheckHasArmy());
}

TEST_F(ArmyInfoMgrTest, SoldierStatsAreWholeNumbersOfTheBonusInThousandths) {
  // Actor 1001: Atk 25, Hp 300. In doubles 25 x 1.16 and 300 x 1.13 floor one too low.
  struct Case {
    int64_t atk_bonus, hp_bonus;
    int64_t atk, hp;
  } cases[] = {
      {0, 0, 25, 300},
      {160, 130, 29, 339},
      {-200, -10, 20, 297},
      {170, 7, 29, 302},  // 29.25 and 302.1
  };
  // The bonus is applied in integers as base * (1000 + bonus) / 1000. For 160 that is 25 * 1160 /
  // 1000 = 29, and for -200 it is 25 * 800 / 1000 = 20. The remainder is dropped, so 29250 / 1000
  // gives 29.
  for (const Case& c : cases) {
    Props({{ZPlayerProperties::trooper_atk, c.atk_bonus}, {ZPlayerProperties::trooper_hp, c.hp_bonus}});
    // Fetched again after each property change, because the bonuses are worked into the soldier
    // record when it is looked up.
    const SoldierPtr s = CArmyInfoMgr::GetSoldierInfoById(1001);
    EXPECT_EQ(s->atk, c.atk) << c.atk_bonus;
    EXPECT_EQ(s->hp, c.hp) << c.hp_bonus;
  }
  const SoldierPtr s = CArmyInfoMgr::GetSoldierInfoById(2003);
  EXPECT_EQ(s->GetTypeId(), 2);
  EXPECT_EQ(s->level, 3);
  EXPECT_EQ(s->GetSoliderLvImageList().level, "/image/icon/troops/shuzi_3.png");
}

TEST_F(ArmyInfoMgrTest, TheAffordableCountStaysBetweenZeroAndTheHerosMaximum) {
  // The count is the lowest of amount / cost over the currencies, capped by the hero's maximum.
  // With 1000 of each, resource 1 allows 100, resource 2 allows 200 and the reserve 1000, so 100
  // wins. Resource 3 costs 0 and must neither limit the count nor be divided by. With 100000 of
  // each, 10000 would be affordable and the cap of 300 applies.
  const SoldierPtr trooper = CArmyInfoMgr::GetSoldierInfoById(1001);  // costs 10, 5, 0, 1
  struct Case {
    int64_t each;
    int64_t count;
  } cases[] = {{0, 0}, {1000, 100}, {1009, 100}, {100000, 300}};  // 1009 / 10 rounds down
  for (const Case& c : cases) {
    Resources(c.each);
    EXPECT_EQ(Armies().GetUseMaxSoldierNum(1, *trooper), c.count) << c.each;
  }
  Resources(100);
  Armies().CreatAdjustArmyInfo();
  // The edit's cost comes off what the player holds: 100 - 50 * 10 = -400. The surplus is reported
  // as negative, while the soldier count derived from it stops at 0.
  Armies().ChangeResAddOrLessBySoldierNumAndSoldierInfo(50, *trooper);  // 500 of resource 1 already used
  EXPECT_EQ(Armies().GetCurSurplusResByTypeInBackpack(static_cast<int>(EResourceInBackpackType::Res1)), -400);
  EXPECT_EQ(Armies().GetUseMaxSoldierNum(1, *trooper), 0) << "never negative";
}

// Changes to the edit's cost add up per currency: a second change to one currency never
// overwrites the first, and each currency takes its own cost of the soldier.
TEST_F(ArmyInfoMgrTest, EditCostsAddUpPerCurrencyOverChangesInARow) {
  const SoldierPtr light = CArmyInfoMgr::GetSoldierInfoById(2001);  // costs 10, 5, 2, 1
  const SoldierPtr heavy = CArmyInfoMgr::GetSoldierInfoById(2003);  // costs 30, 15, 6, 1
  Armies().CreatAdjustArmyInfo();
  Armies().ChangeResAddOrLessBySoldierNumAndSoldierInfo(40, *light);
  Armies().ChangeResAddOrLessBySoldierNumAndSoldierInfo(30, *heavy);
  // A negative count gives its cost back. Resource 1 goes 400, then 1300, then 1200, the same as
  // 30 light and 30 heavy soldiers.
  Armies().ChangeResAddOrLessBySoldierNumAndSoldierInfo(-10, *light);
  struct Case {
    ECurrencyType currency;
    EResourceInBackpackType kind;
    int64_t cost;
  } cases[] = {
      {ECurrencyType::Resource1, EResourceInBackpackType::Res1, 300 + 900},
      {ECurrencyType::Resource2, EResourceInBackpackType::Res2, 150 + 450},
      {ECurrencyType::Resource3, EResourceInBackpackType::Res3, 60 + 180},
      {ECurrencyType::Reserve, EResourceInBackpackType::Reserve, 30 + 30},
  };
  // Set after the changes on purpose: the surplus is worked out from the current amounts at the
  // time of the query, not from those held when the edit began.
  Resources(5000);
  for (const Case& c : cases) {
    EXPECT_EQ(Armies().GetResAddOrLessByType(static_cast<int>(c.currency)), c.cost) << static_cast<int>(c.currency);
    EXPECT_EQ(Armies().GetCurSurplusResByTypeInBackpack(static_cast<int>(c.kind)), 5000 - c.cost)
        << static_cast<int>(c.kind);
  }
}

TEST_F(ArmyInfoMgrTest, ASaveWithoutChangesSendsNothingAndKeepsAHeroelessArmysAutoSupply) {
  Resources(100000);
  // Army 2 has the auto-supply flag but no hero. If the edit copy took the flag from staffed
  // armies alone, the two sides would differ and the save below would send a change nobody made.
  Push({ArmyRec(1, {{1, 1001, 100}}, 500, 1), ArmyRec(2, {}, 0, 1)});
  Armies().CreatAdjustArmyInfo();
  EXPECT_EQ(Armies().GetAdjustAutoSupplyById(2), 1) << "taken from the server although the army holds no hero";
  eng_.net().ClearCalls();
  eng_.events().ClearHistory();
  EXPECT_FALSE(Save(1));
  EXPECT_THAT(Sent(), IsEmpty());
  EXPECT_EQ(CloseSound(), 0);
  EXPECT_EQ(Armies().GetAdjustArmyInfoById(1), nullptr) << "the edit copy is cleared";

  // The save without changes has cleared the edit copy, so a new one is needed before the next
  // change.
  Armies().CreatAdjustArmyInfo();
  // The arguments are army, slot and hero. Hero 2 comes in with as many soldiers as its limit and
  // the resources allow, here 300.
  Armies().ChangeAdjustArmyInfo(1, 2, 2);
  EXPECT_TRUE(Save(1));
  const game::msgproto::List<CProtoArmyData> sent = LastEdit();
  ASSERT_EQ(sent.size(), 1u) << "army 2 is unchanged";
  EXPECT_EQ(sent[0].ArmyId.value(), 1);
  // Slots count from 1 in the manager's calls but from 0 in the message's list, so slot 2 is index
  // 1.
  EXPECT_EQ(sent[0].ArmyHero[1].HeroTid.value(), 2);
  EXPECT_EQ(sent[0].ArmyHero[1].SoldierNum.value(), 300);
}

TEST_F(ArmyInfoMgrTest, MovingAHeroSwapsTheSlotsAndSavingSendsBothArmies) {
  Resources(100000);
  Push({ArmyRec(1, {{0, 0, 0}, {0, 0, 0}, {2, 1001, 120}}), ArmyRec(2, {{1, 1001, 100}})});
  Armies().CreatAdjustArmyInfo();
  // Hero 1 already leads in army 2, so this is a move: it takes its 100 soldiers to slot 3 of army
  // 1, and hero 2 goes to the slot it left.
  Armies().ChangeAdjustArmyInfo(1, 3, 1);
  EXPECT_EQ(Armies().GetAdjustArmyHeroInfoByArmyIdAndSlot(1, 3)->soldier_num, 100);
  EXPECT_EQ(Armies().GetAdjustArmyHeroInfoByArmyIdAndSlot(2, 1)->hero_id, 2);
  // The lookup from hero to slot has to follow the swap as well, or later moves would start from
  // the wrong army.
  EXPECT_EQ(Armies().GetAdjustHeroSlotInfoById(2)->army_id, 2);
  EXPECT_EQ(Armies().GetResAddOrLessByType(static_cast<int>(ECurrencyType::Resource1)), 0) << "a swap costs nothing";
  eng_.events().ClearHistory();
  // Hero 1 already stands in this very slot, so the call answers with a tooltip. The save
  // afterwards still sends the two armies of the swap.
  Armies().ChangeAdjustArmyInfo(1, 3, 1);
  EXPECT_THAT(Tooltips(), ElementsAre("hero_has_battling"));
  ASSERT_TRUE(Save(1));
  EXPECT_EQ(LastEdit().size(), 2u);
}

TEST_F(ArmyInfoMgrTest, TheSoundKindIsAKindThatGainedSoldiersOrAnyWithAutoSupply) {
  Resources(100000);
  std::vector<std::pair<int64_t, int64_t>> draws;
  // Replaces the random draw by one that returns its upper bound and notes each call, which fixes
  // the result and shows whether a draw took place at all.
  Armies().draw = [&draws](int64_t lo, int64_t hi) {
    draws.emplace_back(lo, hi);
    return hi;
  };
  struct Case {
    const char* name;
    CProtoArmyData server;
    std::function<void(CArmyInfoMgr&)> edit;
    int sound;
    size_t draws;
  } cases[] = {
      {"kind 2 from 100 to 300", ArmyRec(1, {{3, 2002, 100}}), [](CArmyInfoMgr& m) { m.ChangeAdjustArmySoldierInfo(1, 1, 2); },
       2, 0},
      {"a kind-1 hero of 200 replaced by a kind-3 hero of 150", ArmyRec(1, {{1, 1001, 200}}),
       [](CArmyInfoMgr& m) { m.ChangeAdjustArmyInfo(1, 1, 4); }, 3, 0},
      {"auto supply turned on: any kind of the army", ArmyRec(1, {{1, 1001, 300}, {3, 2002, 300}}),
       [](CArmyInfoMgr& m) { m.ChangeAdjustArmyAutoSupply(1, 1); }, 2, 1},
  };
  for (Case& c : cases) {
    draws.clear();
    Push({c.server});
    Armies().CreatAdjustArmyInfo();
    c.edit(Armies());
    ASSERT_TRUE(Save(1)) << c.name;
    // Cleared between the save and the reply, so the close event found below is the one the
    // server's answer raises.
    eng_.events().ClearHistory();
    CProtoS2CArmyEditResp reply;
    reply.Result = 0;
    // The reply repeats the armies that were sent, as an accepted edit.
    reply.ArmyData = LastEdit();
    Arrive(MSGID::S2C_ARMY_EDIT_RESP, reply);
    EXPECT_EQ(CloseSound(), c.sound) << c.name;
    EXPECT_EQ(draws.size(), c.draws) << c.name;
  }
  // The draws are cleared at the start of each case, so the one entry left belongs to the last
  // case.
  EXPECT_EQ(draws.front(), (std::pair<int64_t, int64_t>{0, 1}));

  Push({ArmyRec(1, {{1, 1001, 100}})});
  Armies().CreatAdjustArmyInfo();
  // Puts hero 2 into the empty slot 2. On success this would give a soldier kind as the sound, so
  // the 0 below comes from the refusal.
  Armies().ChangeAdjustArmyInfo(1, 2, 2);
  ASSERT_TRUE(Save(1));
  eng_.events().ClearHistory();
  CProtoS2CArmyEditResp refused;
  refused.Result = 5;
  Arrive(MSGID::S2C_ARMY_EDIT_RESP, refused);
  // This game loads no text for the key: the code is said.
  EXPECT_THAT(Tooltips(), ElementsAre("The server refused the request (code 5)."));
  EXPECT_EQ(CloseSound(), 0);
  EXPECT_EQ(Armies().GetArmyHeroInfoBySlotAndArmy(1, 2)->hero_id, 0) << "the server's armies stay";
  EXPECT_EQ(Armies().GetAdjustArmyInfoById(1), nullptr);
}

}  // namespace
