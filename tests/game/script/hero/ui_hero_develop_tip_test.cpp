// The hero development tips over the sample tables: the equip tip's level, button and source by
// what is owned, view mode, the compose tip's recipe places and its put only after the compose
// reply, and the get tip's refusal of items no mission gives.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/hero/ui_hero_develop_tip.h"
#include "support/game_road.h"
#include "support/held_items.h"
#include "support/owned_heroes.h"

namespace {

using namespace game;
using game_client::Heroes;
using game_client::Pack;
using namespace ::testing;

// Rank 0 slot items: 6001 (composed from 5001 x5 and 3001 x3, needs level 1), 5001 (level 2),
// 3001 (3), 2001 (4), 2002 (5), 1501 (6).
class HeroDevelopTipTest : public test_support::GameRoad {
 protected:
  // Each test states its own hero and items, since the tips depend on nothing else set up here.
  void SetUp() override { LoadGameAt(1700000000, {"/language/lang_heroes.xml", "/language/lang_materials.xml"}); }
  static void Items(const std::vector<std::pair<int32_t, int32_t>>& held) { test_support::HoldItems(held); }
  // Quality stays at 1. The maximum-value records are not built here, so the test that views one
  // calls SetMaxHeroInfo itself.
  void OwnAt(int32_t id, int32_t level, int32_t rank = 0) {
    test_support::OwnHeroes({id});
    Heroes().arr_hero_have_got[id] = std::make_shared<CHeroInfo>(test_support::HeroData(id, level, 1, rank), true);
  }
  // Raises an event, then forgets what it caused, so that later checks see just the taps. Inside
  // the tests this member hides game::Raise; where the event's own effects are to be checked, the
  // code calls game::Raise by its full name within eng_.Call.
  void Raise(int id, engine::EventArgs args) {
    eng_.Call("raise", [&] { eng_.events().Raise(id, std::move(args)); });
    eng_.events().ClearHistory();
    eng_.net().ClearCalls();
  }
  // Finds a controller by its type's own name. The result is dereferenced unchecked, so each type
  // used here has to be registered.
  template <class T>
  static T& Screen() {
    return *dynamic_cast<T*>(CUIManage::Singleton().GetUIController(T::kTypeName));
  }
  CHeroGetEquipPrefab& Equip() { return *Screen<CHeroDevelopEquipTipUI>().ui_equip_tip; }
  // The compose screen keeps its prefab in ui_get_tip, a name the get tip's screen also uses,
  // there for another type.
  CHeroDevelopComposeTipPrefab& Compose() { return *Screen<CHeroDevelopComposeTipUI>().ui_get_tip; }
};

// Owned count and level decide separately. At rank 0 slot n needs level n, so a hero at level 3
// may fill slot 2 but not slot 4, although both items are held.
TEST_F(HeroDevelopTipTest, TheEquipTipsButtonFollowsTheOwnedCountAndTheNeededLevel) {
  OwnAt(1, 3);
  Items({{2001, 1}, {5001, 1}});
  struct Case {
    const char* name;
    int item;
    int slot;
    // The needed level has two labels, one plain and one red, and exactly one of them is visible.
    bool red;
    const char* button;
    const char* image;
    int sent;  // the put requests a tap sends
  } cases[] = {
      {"owned, level reached", 5001, 2, false, "hero_equip_put", "/image/gui_2/button_01_lv.png", 1},
      {"owned, level 4 above the hero's 3", 2001, 4, true, "hero_equip_put", "/image/gui_2/button_01_hui.png", 0},
      {"not owned", 3001, 3, false, "hero_equip_get", "/image/gui_2/button_01_lv.png", 0},
  };
  for (const Case& c : cases) {
    // The arguments are the item, the slot counted from 1 and the hero. Without the further two
    // the tip is in action mode.
    Raise(EVTID::HERO_DEVELOP_EQUIP_TIP_OPEN, engine::Args(c.item, std::to_string(c.slot), "1"));
    ASSERT_TRUE(Screen<CHeroDevelopEquipTipUI>().IsShowing()) << c.name;
    CHeroGetEquipPrefab& tip = Equip();
    EXPECT_EQ(tip.lb_level_red->visible, c.red) << c.name;
    EXPECT_EQ(tip.lb_level->visible, !c.red) << c.name;
    // Reads the label that is visible in this row; the hidden one's text is left unchecked.
    EXPECT_EQ((c.red ? tip.lb_level_red : tip.lb_level)->text, g_fnStringFormat("hero_equip_level", std::to_string(c.slot)));
    EXPECT_EQ(tip.btn_main->text, g_fnStringFormat(c.button)) << c.name;
    EXPECT_EQ(tip.btn_main->image, c.image) << c.name;
    EXPECT_EQ(tip.lb_have->text, g_fnStringFormat("hero_item_have_num", std::to_string(Pack().GetItemCountById(c.item))));
    EXPECT_TRUE(tip.btn_close->visible);
    Touch(tip.btn_main);
    // Three outcomes of one button: a put sends its request, a greyed put sends nothing, and a get
    // goes to the source without any put.
    EXPECT_EQ(SentCount(MSGID::C2S_HERO_PUT_STRENGTHEN_ITEM), c.sent) << c.name;
    EXPECT_EQ(Screen<CHeroDevelopEquipTipUI>().IsShowing(), c.red) << "only the grey put leaves the tip open";
    // The greyed put leaves its tip open, so every row closes it to give the next one a fresh
    // start.
    eng_.Call("close", [] { game::Raise(EVTID::HERO_DEVELOP_EQUIP_TIP_CLOSE); });
  }
  // The gains: the hero row's growth times the slot's share, rounded up.
  Raise(EVTID::HERO_DEVELOP_EQUIP_TIP_OPEN, engine::Args(5001, "2", "1"));
  const CHeroInfo& hero = *Heroes().GetHeroInfoHaveGotById(1);
  const int64_t u = hero.GetEquipUpNumByInventoryId(2);
  EXPECT_EQ(Equip().lb_hp_up->text,
            g_fnStringFormat("hero_equip_hp_up", std::to_string((hero.GetBasicsUpHpAndAtk().first * u + 99) / 100)));
}

// With nothing held the main button looks for a source. Item 6001 has a recipe, so its row opens
// the compose tip; 3001 must not.
TEST_F(HeroDevelopTipTest, SourcesLeadToTheComposeOrTheGetTipOrNowhere) {
  OwnAt(1, 3);
  Items({});
  struct Case {
    int item;
    int slot;
    int compose_opened;
  } cases[] = {{6001, 1, 1}, {3001, 3, 0}};
  for (const Case& c : cases) {
    Raise(EVTID::HERO_DEVELOP_EQUIP_TIP_OPEN, engine::Args(c.item, std::to_string(c.slot), "1"));
    Touch(Equip().btn_main);
    EXPECT_EQ(RaisedCount(EVTID::HERO_DEVELOP_COMPOSE_TIP_OPEN), c.compose_opened) << c.item;
    EXPECT_FALSE(Screen<CHeroDevelopEquipTipUI>().IsShowing()) << "the equip tip closes in every case";
  }
  EXPECT_TRUE(Screen<CHeroDevelopComposeTipUI>().IsShowing());
  // The compose tip receives the hero and the slot from the equip tip, as it needs both later for
  // the put.
  EXPECT_EQ(Compose().hero_id, 1);
  EXPECT_EQ(Compose().inventory_id, 1);
  // The get tip opens only for items that missions give.
  Raise(EVTID::HERO_DEVELOP_GET_TIP_OPEN, engine::Args(6001));
  EXPECT_FALSE(Screen<CHeroDevelopGetTipUI>().IsShowing());
  // Refused a second time, now past the fixture's Raise, which would clear the history. That is
  // why one tooltip is expected after two refusals.
  eng_.Call("again", [] { game::Raise(EVTID::HERO_DEVELOP_GET_TIP_OPEN, 6001); });
  EXPECT_THAT(Tooltips(), ElementsAre("No mission gives this item"));
  // The counterpart to the refusal: 5002 does come from missions, so the same event opens the tip.
  Raise(EVTID::HERO_DEVELOP_GET_TIP_OPEN, engine::Args(5002));
  EXPECT_TRUE(Screen<CHeroDevelopGetTipUI>().IsShowing());
}

TEST_F(HeroDevelopTipTest, ViewModeOnTheMaximumRecordOnlyShowsRankNinesValues) {
  OwnAt(1, 3);
  // Has to run after the hero is owned and before the tip opens, because the last argument below
  // asks for the maximum record.
  Heroes().SetMaxHeroInfo();
  Raise(EVTID::HERO_DEVELOP_EQUIP_TIP_OPEN, engine::Args(6001, "1", "1", "1", "1"));
  ASSERT_TRUE(Screen<CHeroDevelopEquipTipUI>().IsShowing());
  EXPECT_EQ(Equip().hero_info->GetStrengthenLv(), 10);
  // The record stands at rank 10, but the needed level is looked up under 91, rank 9's entry for
  // slot 1, so the last rank that has slots is shown.
  EXPECT_EQ(Equip().NeedLevel(), CHeroInfo::GetEquipLevelById(91));
  EXPECT_FALSE(Equip().btn_close->visible);
  EXPECT_EQ(Equip().btn_main->text, g_fnStringFormat("confirm"));
  // In view mode the main button is a plain confirm: it closes the tip and must not send a put.
  Touch(Equip().btn_main);
  EXPECT_THAT(Sent(), IsEmpty());
  EXPECT_FALSE(Screen<CHeroDevelopEquipTipUI>().IsShowing());
  // A hero without a record of the asked kind opens nothing.
  Raise(EVTID::HERO_DEVELOP_EQUIP_TIP_OPEN, engine::Args(6001, "1", "2"));
  EXPECT_FALSE(Screen<CHeroDevelopEquipTipUI>().IsShowing());
}

// Composing and putting are two requests, and the second depends on the answer to the first. The
// test stops between them to see that the put is not sent early.
TEST_F(HeroDevelopTipTest, TheComposeTipShowsTheRecipeAndPutsOnlyAfterTheComposeReply) {
  OwnAt(1, 3);
  Items({{5001, 5}, {3001, 2}});
  Raise(EVTID::HERO_DEVELOP_COMPOSE_TIP_OPEN, engine::Args(6001, "1", "1"));
  // Taken once and used through every reopening below, so the prefab has to survive the closing of
  // its screen.
  CHeroDevelopComposeTipPrefab& tip = Compose();
  const auto place = [&](std::size_t i) { return tip.lb_part[i]; };
  EXPECT_EQ(place(0)->text, "5/5");
  EXPECT_EQ(place(1)->text, "2/3");
  EXPECT_FALSE(place(2)->visible) << "a recipe of two hides the third place";
  EXPECT_FALSE(tip.btn_part[2]->visible);
  EXPECT_FALSE(tip.btn_compose->visible) << "one ingredient short";
  // The backpack gains the missing piece: the tip redraws.
  eng_.Call("gain", [&] { Pack().UpdateOneItem(3001, 3); game::Raise(EVTID::BACKPACK_ITEM_UPDATE, 3001); });
  EXPECT_EQ(place(1)->text, "3/3");
  EXPECT_TRUE(tip.btn_compose->visible);
  struct Case {
    // The result in the reply: 0 lets the put follow, while 2 is a failure after which nothing
    // more is sent.
    int32_t result;
    std::vector<std::string> then;
  } cases[] = {{0, {SendOf(MSGID::C2S_HERO_PUT_STRENGTHEN_ITEM)}}, {2, {}}};
  for (const Case& c : cases) {
    // The tap closes the tip, so every round opens it again.
    Raise(EVTID::HERO_DEVELOP_COMPOSE_TIP_OPEN, engine::Args(6001, "1", "1"));
    Touch(tip.btn_compose);
    EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_ITEM_COMPOSE))) << "the put waits for the compose reply";
    EXPECT_FALSE(Screen<CHeroDevelopComposeTipUI>().IsShowing());
    // Forgets the compose request, so that the check after the reply sees the put alone.
    eng_.net().ClearCalls();
    CProtoS2CItemComposeResp reply;
    reply.Result = c.result;
    Arrive(MSGID::S2C_ITEM_COMPOSE_RESP, reply);
    EXPECT_EQ(Sent(), c.then) << c.result;
  }
}

TEST_F(HeroDevelopTipTest, TheGetTipShowsARowPerMissionAndItsGoButtonOpensTheCampaign) {
  // The medal 701 drops in mission 10102 only.
  Items({{701, 4}});
  Raise(EVTID::HERO_DEVELOP_GET_TIP_OPEN, engine::Args(701));
  ASSERT_TRUE(Screen<CHeroDevelopGetTipUI>().IsShowing());
  CHeroGetPropsPrefab& tip = *Screen<CHeroDevelopGetTipUI>().ui_get_tip;
  EXPECT_EQ(tip.lb_have->text, g_fnStringFormat("hero_item_have_num", "4"));
  for (int n = 1; n <= 3; ++n)
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(tip.GetControl(10 * n + k)->visible, n == 1) << n << k;
  // Control 13 is the first row's go button; it passes the mission's id to the campaign.
  Touch(tip.GetControl(13));
  EXPECT_THAT(RaisedLines(EVTID::PVE_MAIN_OPEN), ElementsAre("10102"));
  EXPECT_TRUE(Screen<CHeroDevelopGetTipUI>().IsShowing()) << "the get tip stays open";
  Touch(tip.btn_close);
  EXPECT_FALSE(Screen<CHeroDevelopGetTipUI>().IsShowing());
}

}  // namespace
