// Heroes and armies end to end: the sample account's enter reply fills the heroes and armies, the
// local server answers a quality raise and an army save with their pushes, and a pushed hero list
// that brings a new hero presents it in the pop-up until a touch dismisses it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/msgid.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/army/army_info_mgr.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/game_event.h"
#include "game/script/hero/hero_info_mgr.h"
#include "game/script/hero/ui_hero_details.h"
#include "game/script/ui_get_hero_common.h"
#include "support/loopback_road.h"

namespace {

using namespace game;
using namespace ::testing;

// Enters the game on the sample account, sends hero and army requests through the managers or by
// touching the hero page, and pumps until the server's replies and pushes change the client's
// state. Each test calls Enter itself, because one of them needs the account's hero list push
// moved forward before the server starts. Replies and item pushes are waited for separately, and
// the clock is advanced by hand wherever a timer or an animation is involved.
class HeroesEndToEnd : public test_support::LoopbackRoad {
 protected:
  // The hero list push comes with the enter reply rather than ten seconds after it.
  void Enter(bool push_soon = false) {
    StartServer(Account("existing_role.json", [&](nlohmann::json& d) {
      if (!push_soon) return;
      // Edits the account's JSON before the server starts with it. A push without an id reads as
      // an empty string and is passed over.
      for (nlohmann::json& push : d["pushes"])
        if (push.value("id", "") == "LOGIC_2_CLIENT_SYN_HERO_LIST") push["after"] = 0;
    }));
    EnterTheGame();
  }
  CHeroInfoMgr& Heroes() { return *g_game_client->mgr_hero_info; }
  CArmyInfoMgr& Armies() { return *g_game_client->mgr_army_info; }
  const CUIBaseController* PopUp() { return CUIManage::Singleton().GetUIController(CGetHeroCommonUI::kTypeName); }
};

// Covers both outcomes of a quality raise: hero 1's is granted and hero 2's is refused by the
// server.
TEST_F(HeroesEndToEnd, AQualityRaiseComesBackAsItsReply) {
  Enter();
  ASSERT_EQ(Heroes().GetHeroInfoHaveGotCount(), 5);
  EXPECT_EQ(Heroes().GetHeroInfoHaveGotById(1)->GetStrengthenItem(), (std::vector<int64_t>{6001}));
  // Hero 5 is not held yet. The pop-up test sees this sign turn true once the pushed list brings
  // her.
  EXPECT_FALSE(Heroes().GetHeroMaxInfoById(5)->GetShowSign());
  eng_.events().ClearHistory();
  eng_.Call("touch", [&] { EXPECT_TRUE(Heroes().SendQualityUpgrade(1)); });
  ASSERT_TRUE(Pump([&] { return Heroes().GetHeroInfoHaveGotById(1)->GetQuality() == 3; }));
  // The event id alone is not enough, as the argument tells which effect the update carries, so
  // both are matched.
  bool raised = false;
  for (const auto& r : eng_.events().History())
    raised |= r.id == EVTID::HERO_INFO_UPDATE && r.args.i == static_cast<int>(EHeroEffect::QualityUp);
  EXPECT_TRUE(raised);
  // The send still returns true, so the refusal comes from the server and is recognised by its
  // tooltip.
  eng_.Call("touch", [&] { EXPECT_TRUE(Heroes().SendQualityUpgrade(2)); });
  ASSERT_TRUE(Pump([&] { return !Tooltips().empty(); }));
  EXPECT_EQ(Heroes().GetHeroInfoHaveGotById(2)->GetQuality(), 1) << "a refused raise changes nothing";
  EXPECT_TRUE(server_->failures().empty());
}

TEST_F(HeroesEndToEnd, TheOtherHeroRequestsAreAnsweredByTheirReplies) {
  Enter();
  eng_.Call("touch", [&] { EXPECT_TRUE(Heroes().SendUseExpItem({{5002, 1}}, 2, true)); });
  ASSERT_TRUE(Pump([&] { return Heroes().GetHeroInfoHaveGotById(2)->GetLevel() == 9; }));
  EXPECT_EQ(Heroes().GetHeroInfoHaveGotById(2)->GetEXP(), 200);
  // The item count comes by its own push, so the new level does not yet prove that it has dropped.
  ASSERT_TRUE(Pump([&] { return g_game_client->mgr_back_pack->GetItemCountById(5002) == 1; })) << "the item push";

  eng_.Call("touch", [&] { EXPECT_TRUE(Heroes().SendPutStrengthenItem(6001, 3, 1)); });
  ASSERT_TRUE(Pump([&] { return !Heroes().GetHeroInfoHaveGotById(3)->GetStrengthenItem().empty(); }));

  eng_.events().ClearHistory();
  // Hero 1 holds a single strengthen item, 6001, which leaves slots unfilled.
  eng_.Call("touch", [&] { EXPECT_TRUE(Heroes().SendStrengthenUpgrade(1)); });
  ASSERT_TRUE(Pump([&] { return !Tooltips().empty(); }));
  EXPECT_EQ(Heroes().GetHeroInfoHaveGotById(1)->GetStrengthenLv(), 1) << "refused: every slot must be filled";

  // The second list runs parallel to the first: hero 4 gets the two positions {3, 4} and {5, 6},
  // hence the size of 2 below.
  eng_.Call("touch", [&] { EXPECT_TRUE(Heroes().SendFormationUpdate({4}, {{{3, 4}, {5, 6}}})); });
  ASSERT_TRUE(Pump([&] { return Raised(EVTID::HERO_FORMATION_UPDATE); }));
  EXPECT_EQ(Heroes().GetHeroInfoHaveGotById(4)->GetPositionArray().size(), 2u);

  eng_.Call("touch", [&] { EXPECT_TRUE(Heroes().GetCreditsHero(5)); });
  ASSERT_TRUE(Pump([&] { return Raised(EVTID::HEROGETWAY_OPEN); })) << "another hero is on offer";
  EXPECT_TRUE(server_->failures().empty());
}

TEST_F(HeroesEndToEnd, AnArmyEditSavedAndTheAutoSupplyPushAfterIt) {
  Enter();
  ASSERT_EQ(Armies().GetArmyInfo().size(), 2u);
  EXPECT_EQ(Armies().GetArmyInfoById(1)->weight_collection, 300);
  // The edit works on an adjustable copy, which has to be created before it is changed. The change
  // puts hero 2 into slot 3 of army 1.
  eng_.Call("touch", [&] {
    Armies().CreatAdjustArmyInfo();
    Armies().ChangeAdjustArmyInfo(1, 3, 2);
  });
  // Read from the copy before anything is sent, so the soldier number is filled in on the client.
  EXPECT_EQ(Armies().GetAdjustArmyHeroInfoByArmyIdAndSlot(1, 3)->soldier_num, 250) << "the hero's maximum";
  eng_.events().ClearHistory();
  eng_.Call("touch", [&] { EXPECT_TRUE(Armies().SendArmyEdit(0, 1)); });
  // The closing event marks the save as answered; only then are the real armies compared.
  ASSERT_TRUE(Pump([&] { return Raised(EVTID::BUILDING_ARMY_MANAGE_CLOSE); }));
  EXPECT_EQ(Armies().GetArmyHeroInfoBySlotAndArmy(1, 3)->hero_id, 2);
  EXPECT_EQ(Armies().GetArmyInfoById(1)->battle_point, 7900);
  EXPECT_EQ(Armies().GetArmyInfoById(2)->army_hero.at(1).hero_id, 75) << "army 2 was not part of the save";
  const auto edit = Sent<CProtoC2SArmyEdit>(MSGID::C2S_ARMY_EDIT);
  // The request carries just the saved army, but with all five of its hero entries rather than
  // only the changed slot.
  ASSERT_EQ(edit.ArmyData.size(), 1u);
  EXPECT_EQ(edit.ArmyData[0].ArmyHero.size(), 5u);

  eng_.Call("touch", [&] { EXPECT_TRUE(Armies().SendAutoSupply()); });
  ASSERT_TRUE(Pump([&] { return Armies().GetArmyHeroInfoBySlotAndArmy(1, 1)->soldier_num == 250; }));
  EXPECT_THAT(Tooltips(), Contains("Armies refilled"));
  EXPECT_TRUE(server_->failures().empty());
}

TEST_F(HeroesEndToEnd, APushedNewHeroShowsInThePopUpUntilATouch) {
  Enter(true);
  // The pop-up starts on a timer of the engine's clock, which stands still in tests unless moved.
  ASSERT_TRUE(Pump([&] {
    // Each pass moves the clock a twentieth of a second, so the timer can run out while the
    // network is still being pumped.
    eng_.Advance(0.05);
    return PopUp()->IsShowing();
  }));
  EXPECT_EQ(ui_touch::Lookup("CGetHeroCommonUI/CGetHeroCommonPrefab/2")->text, "Eve");
  EXPECT_TRUE(Heroes().GetHeroMaxInfoById(5)->GetShowSign());
  // Five heroes at entry and one from the push.
  EXPECT_EQ(Heroes().GetHeroInfoHaveGotCount(), 6);
  ASSERT_TRUE(ui_touch::Touch("CGetHeroCommonUI/CGetHeroCommonPrefab_CPimBackBtnPrefab/0"));
  ASSERT_TRUE(Pump([&] { return !PopUp()->IsShowing(); }));
  // Gives a second showing, had one been queued, time to start before the check that none did.
  eng_.Advance(0.5);
  EXPECT_FALSE(PopUp()->IsShowing()) << "one new hero, one showing";
}

// Follows the button's automatic choice of experience items from the request sent to the bar and
// labels after the reply.
TEST_F(HeroesEndToEnd, AOneTapLevelUpSendsItsPlanAndTheReplyLapsTheBar) {
  Enter();
  eng_.Call("raise", [] { engine::Engine::Get().events().Raise(EVTID::HERO_DETAILS_MAIN_OPEN, 4); });
  ASSERT_EQ(ui_touch::Lookup("CHeroDevelopUI/CHeroDevelopPrefab/2")->text, "Lv.6");
  eng_.events().ClearHistory();
  ASSERT_TRUE(ui_touch::Touch("CHeroDevelopUI/CHeroDevelopPrefab/50"));
  ASSERT_TRUE(Pump([&] { return Heroes().GetHeroInfoHaveGotById(4)->GetLevel() == 7; })) << "the plan fits the rule";
  // 700 to the next level: one of 500 and two of 100, the 1,000 passed over.
  const auto use = Sent<CProtoC2SHeroUseExpItem>(MSGID::C2S_HERO_USE_EXP_ITEM);
  // A map makes the comparison independent of the order in which the request lists the items.
  std::map<int32_t, int32_t> plan;
  for (const CProtoInventory& e : use.Inventory) plan[e.TableID.value_or(0)] = e.StackNum.value_or(0);
  // Two of 5003 at 100 and one of 5004 at 500 make exactly the 700 needed, which is why the
  // experience label ends at 0.
  EXPECT_EQ(plan, (std::map<int32_t, int32_t>{{5003, 2}, {5004, 1}}));
  ASSERT_TRUE(Pump([&] { return g_game_client->mgr_back_pack->GetItemCountById(5003) == 10; })) << "the item push";
  // Lets the bar's animation finish. One level gained means one lap, so the event is counted and
  // not merely looked for.
  eng_.Advance(2);
  EXPECT_EQ(RaisedCount(EVTID::PROGRESSBAR_ROLL_AROUND), 1);
  EXPECT_EQ(ui_touch::Lookup("CHeroDevelopUI/CHeroDevelopPrefab/2")->text, "Lv.7");
  EXPECT_EQ(ui_touch::Lookup("CHeroDevelopUI/CHeroDevelopPrefab/3")->text, "0");
  EXPECT_TRUE(server_->failures().empty());
}

TEST_F(HeroesEndToEnd, TheMedalButtonRaisesTheQualityAndThePushRedrawsThePage) {
  Enter();
  eng_.Call("raise", [] { engine::Engine::Get().events().Raise(EVTID::HERO_DETAILS_MAIN_OPEN, 1); });
  // Medals held against medals needed: the raise spends all 20, and the next quality asks for 30.
  ASSERT_EQ(ui_touch::Lookup("CHeroDevelopUI/CHeroDevelopPrefab/41")->text, "20/20");
  EXPECT_EQ(ui_touch::Lookup("CHeroDevelopUI/CHeroDevelopPrefab/54")->image, "/image/gui_2/xcz_sejie02.png");
  ASSERT_TRUE(ui_touch::Touch("CHeroDevelopUI/CHeroDevelopPrefab/43"));
  // The text 0/30 needs both the reduced item count and the new quality, so waiting for it covers
  // both pushes before the images are read.
  ASSERT_TRUE(Pump([&] { return ui_touch::Lookup("CHeroDevelopUI/CHeroDevelopPrefab/41")->text == "0/30"; }))
      << "the hero list push redraws the medals the item push took";
  EXPECT_EQ(Heroes().GetHeroInfoHaveGotById(1)->GetQuality(), 3);
  EXPECT_EQ(ui_touch::Lookup("CHeroDevelopUI/CHeroDevelopPrefab/54")->image, "/image/gui_2/xcz_sejie03.png");
  EXPECT_EQ(ui_touch::Lookup("CHeroDevelopUI/CHeroDevelopPrefab/55")->image, "/effect/ui_shengjie_lan.par");
  EXPECT_TRUE(server_->failures().empty());
}

}  // namespace
