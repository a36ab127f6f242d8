// The hero details window and its develop page over the sample tables: the one-tap plan and the
// medal source choice as tables, the page's marks, labels and taps for owned and maximum-value
// records, the one-tap requests and tips, and the experience bar's laps up to level 60.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/launch_res/string_format.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/bonus/bonus_mgr.h"
#include "game/script/common/common_prefab.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/hero/ui_hero_details.h"
#include "game/script/player/player_attribute.h"
#include "support/game_road.h"
#include "support/held_items.h"
#include "support/owned_heroes.h"

namespace {

using namespace game;
using game_client::Heroes;
using game_client::Pack;
using namespace ::testing;

// The walk goes from the most valuable item down, taking whole pieces that fit and leaving the
// remainder to the smallest. In the first row 1,750 takes one of 1,000, leaving 750, then one of
// 500, leaving 250, then three of 100, which pass the target by 50.
TEST(HeroUseExpPlan, WalksFromTheLargestItemAndCoversTheTarget) {
  struct Case {
    const char* name;
    std::vector<SHeroExpItem> items;  // by value ascending
    int64_t target;
    // Kinds that end up unused still appear with a count of 0, so a missing key and a zero are
    // different results here.
    std::map<int64_t, int64_t> plan;
    // What the plan leaves uncovered: positive when the items run out, 0 on an exact cover,
    // negative by the amount the plan passes the target. In the second row 700 needs one of 500
    // and two of 100, but a single 100 is held, so two of 500 give 1,000 and a rest of -300.
    int64_t rest;
  } cases[] = {
      {"three kinds", {{5003, 100, 5}, {5004, 500, 2}, {5002, 1000, 1}}, 1750, {{5003, 3}, {5004, 1}, {5002, 1}}, -50},
      {"the single small one falls short: one more of the second",
       {{5003, 100, 1}, {5004, 500, 2}}, 700, {{5003, 0}, {5004, 2}}, -300},
      {"only larger items: one of the smallest", {{5004, 500, 1}, {5002, 1000, 3}}, 300, {{5004, 1}, {5002, 0}}, -200},
      {"too few items: every piece walked", {{5003, 100, 2}, {5004, 500, 1}}, 1000, {{5003, 2}, {5004, 1}}, 300},
      {"an exact cover stops at once", {{5003, 100, 5}, {5002, 1000, 2}}, 2000, {{5003, 0}, {5002, 2}}, 0},
      {"a negative count plans none of it", {{5003, 100, -2}, {5004, 500, 1}}, 800, {{5003, 0}, {5004, 1}}, 300},
  };
  for (const Case& c : cases) {
    // Both halves are compared because they can fail apart: the same rest may come from another
    // mix of items, and the UI depends on each count.
    const SHeroExpPlan got = g_fnHeroUseExpPlan(c.items, c.target);
    EXPECT_EQ(got.plan, c.plan) << c.name;
    EXPECT_EQ(got.rest, c.rest) << c.name;
  }
  // With no items the map is empty rather than filled with zeros, and the whole target comes back
  // as the rest.
  const SHeroExpPlan none = g_fnHeroUseExpPlan({}, 500);
  EXPECT_THAT(none.plan, IsEmpty());
  EXPECT_EQ(none.rest, 500);
}

// Every row searches for hero 45, whose medal is item 745. A row of the table reads id, kind,
// started, type of the first reward, id of the first reward.
TEST(HeroMedalActivity, TakesTheFirstStartedActivityByIdWhoseFirstRewardIsTheHeroOrItsMedal) {
  const int hero = static_cast<int>(EBonusType::Hero);
  const int item = static_cast<int>(EBonusType::Item);
  const int res = static_cast<int>(EBonusType::Resource);
  struct Case {
    const char* name;
    std::vector<SHeroMedalActivity> activities;
    // Empty when no activity qualifies. The last row shows that a resource as first reward stops
    // the search at activity 3, although activity 4 offers the hero itself, while another hero's
    // reward lets the search go on.
    std::optional<int32_t> found;
  } cases[] = {
      {"none", {}, std::nullopt},
      {"the hero itself", {{7, 2000, true, hero, 45}}, 7},
      {"its medal", {{7, 2000, true, item, 745}}, 7},
      {"ascending id, whatever the order given", {{9, 2000, true, item, 745}, {8, 2000, true, hero, 45}}, 8},
      {"not started and medal-less kinds passed over",
       {{3, 2000, false, hero, 45}, {4, 1000, true, hero, 45}, {5, 1007, true, hero, 45}, {6, 2000, true, item, 745}}, 6},
      {"another hero's reward goes on", {{3, 2000, true, hero, 46}, {4, 2000, true, item, 745}}, 4},
      {"a resource first ends the search", {{3, 2000, true, res, 1}, {4, 2000, true, hero, 45}}, std::nullopt},
  };
  // The order given must not matter: in the fourth row activity 9 stands first in the list, yet 8
  // is the answer because the lower id is tried first.
  for (const Case& c : cases) EXPECT_EQ(g_fnHeroMedalActivity(c.activities, 45), c.found) << c.name;
}

class HeroDetailsUiTest : public test_support::GameRoad {
 protected:
  // The player's level limits the hero's: level 9 gives a cap of 18 below. Level 30 leaves the
  // heroes free to reach 60, so the tests that need a low cap set their own.
  void SetUp() override {
    LoadGameAt(1700000000, {"/language/lang_heroes.xml", "/language/lang_materials.xml"});
    g_game_client->player_attribute->level = 30;
  }
  static void Items(const std::vector<std::pair<int32_t, int32_t>>& held) { test_support::HoldItems(held); }
  // Puts a fresh record over the one from OwnHeroes so that level, quality, rank and experience
  // are exactly those asked for. The reference points at the object held in the map; a later Own
  // of the same id replaces that object, so take the new reference then.
  CHeroInfo& Own(int32_t id, int32_t level, int32_t quality = 1, int32_t rank = 0, int32_t exp = 0) {
    test_support::OwnHeroes({id});
    Heroes().arr_hero_have_got[id] =
        std::make_shared<CHeroInfo>(test_support::HeroData(id, level, quality, rank, exp), true);
    // The maximum-value records are rebuilt here, after the map has its new entry. A test that
    // changes such a record, as with show_sign, has to do so after Own and before Open.
    Heroes().SetMaxHeroInfo();
    return *Heroes().arr_hero_have_got[id];
  }
  // Closes whatever is open, raises the open event, then clears the recorded events and requests.
  // What a test counts afterwards therefore comes from its own taps and updates, not from the
  // opening. A flag of "1" asks for the maximum-value record.
  void Open(int hero_id, const char* flag = nullptr) {
    eng_.Call("close", [] { CUIManage::Singleton().CloseStack(); });
    if (flag) Raise(EVTID::HERO_DETAILS_MAIN_OPEN, engine::Args(hero_id, flag));
    else Raise(EVTID::HERO_DETAILS_MAIN_OPEN, engine::Args(hero_id));
    eng_.events().ClearHistory();
    eng_.net().ClearCalls();
  }
  // The cast result is dereferenced directly, so the controller has to be registered under this
  // type name before the helper is used.
  static CHeroDetailsMainUI& Window() {
    return *dynamic_cast<CHeroDetailsMainUI*>(CUIManage::Singleton().GetUIController(CHeroDetailsMainUI::kTypeName));
  }
  static CHeroDevelopUI& DevelopScreen() {
    return *dynamic_cast<CHeroDevelopUI*>(CUIManage::Singleton().GetUIController(CHeroDevelopUI::kTypeName));
  }
  CHeroDevelopPrefab& Page() { return *DevelopScreen().hero_develop; }
  // Reaches page controls by number. The tests below use 9 for strengthening, 50 for experience,
  // and 41 to 45 for the medal part.
  engine::Control* C(int id) { return Page().GetControl(id); }
  // Turns six buttons into six flags in slot order, so that one comparison covers a whole row and
  // a failure prints all of it.
  static std::vector<bool> Shown(const std::array<engine::Control*, 6>& buttons) {
    std::vector<bool> out;
    for (const engine::Control* b : buttons) out.push_back(b->visible);
    return out;
  }
  // Looks for the sound's path inside the recorded audio calls. The record grows until it is
  // cleared, so clear it before the action under test.
  bool Played(const std::string& sound) {
    for (const std::string& call : eng_.audio().Calls())
      if (call.find(sound) != std::string::npos) return true;
    return false;
  }
  // Builds the level label from the language table's prefix, which keeps the expectations free of
  // the wording.
  std::string Lv(int64_t n) { return g_fnStringFormat("lang_common_level_short") + std::to_string(n); }
};

TEST_F(HeroDetailsUiTest, TheWindowOpensOnTheDevelopTabAndClosesItsPageWithIt) {
  Own(1, 5);
  // Raised directly rather than through Open, so the first opening runs without a prior closing of
  // the stack.
  Raise(EVTID::HERO_DETAILS_MAIN_OPEN, engine::Args(1));
  ASSERT_TRUE(Window().IsShowing());
  ASSERT_TRUE(DevelopScreen().IsShowing());
  EXPECT_EQ(Window().hero_bg->lb_title->text, g_fnStringFormat("hero_develop"));
  EXPECT_TRUE(Window().hero_bg->btn_back->visible);
  EXPECT_EQ(Page().lb_name->text, Heroes().GetHeroInfoHaveGotById(1)->GetName());
  EXPECT_EQ(Page().img_bust->image, "/image/icon/hero_bust/bust_1.png");
  EXPECT_FALSE(Page().btn_get->visible) << "owned record";

  // A second text hides the back button; the back button closes the window and its page.
  eng_.Call("close", [] { CUIManage::Singleton().CloseStack(); });
  // The second argument stays empty, which keeps the owned record; the third is the one that hides
  // the back button.
  Raise(EVTID::HERO_DETAILS_MAIN_OPEN, engine::Args(1, "", "x"));
  EXPECT_FALSE(Window().hero_bg->btn_back->visible);
  Open(1);
  Touch(Window().hero_bg->btn_back);
  EXPECT_FALSE(Window().IsShowing());
  EXPECT_FALSE(DevelopScreen().IsShowing());
  // Open cleared the history, so both events come from the tap. The window's close comes first and
  // takes the develop page along.
  EXPECT_THAT(RaisedIds({EVTID::HERO_DETAILS_MAIN_CLOSE, EVTID::HERO_DEVELOP_CLOSE}),
              ElementsAre(EVTID::HERO_DETAILS_MAIN_CLOSE, EVTID::HERO_DEVELOP_CLOSE));

  // A hero without a record shows an empty page.
  Raise(EVTID::HERO_DETAILS_MAIN_OPEN, engine::Args(3));
  // The window itself still opens for hero 3; just the page stays hidden, so the two have to be
  // checked apart.
  EXPECT_TRUE(Window().IsShowing());
  EXPECT_FALSE(Page().GetVisible());
}

TEST_F(HeroDetailsUiTest, TheSkillTabFollowsTheDevelopPagesSlideOut) {
  Own(1, 5);
  Open(1);
  // Called directly instead of by a tap. The switch has two stages: the page starts sliding out
  // with its slots greyed, and the skill tab opens later, on a timer.
  Window().OnTabChanged(2);
  EXPECT_TRUE(Page().GetControl(11)->grey) << "the slide-out greys the slots";
  EXPECT_EQ(RaisedCount(EVTID::HERO_SKILL_OPEN), 0) << "not before the slide-out's end less a second";
  eng_.Advance(0.6);
  // The line holds the hero id and an empty second argument, which is why it ends in a space.
  EXPECT_THAT(RaisedLines(EVTID::HERO_SKILL_OPEN), ElementsAre("1 "));
  EXPECT_EQ(RaisedCount(EVTID::HERO_DEVELOP_CLOSE), 1);
  EXPECT_FALSE(DevelopScreen().IsShowing());
  EXPECT_EQ(Window().tab_sel, 2);
  EXPECT_EQ(Window().hero_bg->lb_title->text, g_fnStringFormat("hero_skill"));
  // Every open starts on the develop tab again.
  Raise(EVTID::HERO_DETAILS_MAIN_OPEN, engine::Args(1));
  // The tab was left at 2 above; the new open must reset it, or the window would come up on the
  // tab last used.
  EXPECT_EQ(Window().tab_sel, 1);
}

TEST_F(HeroDetailsUiTest, TheMaximumRecordShowsEverythingFullAndOnlyViews) {
  Own(1, 5);
  // The button's text follows this flag. Hero 2 further down has a record of its own as well, yet
  // with the flag off its button leads to the get-way screen.
  Heroes().GetHeroMaxInfoById(1)->show_sign = true;
  Open(1, "1");
  ASSERT_TRUE(Page().GetVisible());
  EXPECT_EQ(Page().is_max, 1);
  EXPECT_FALSE(Page().lb_exp->visible);
  EXPECT_FALSE(Page().lb_next_exp->visible);
  EXPECT_EQ(Page().pgb_exp->progress, 1);
  // The owned record is at level 5; a label of 60 proves that the page draws the maximum-value
  // record instead.
  EXPECT_EQ(Page().lb_level->text, Lv(60));
  EXPECT_THAT(Shown(Page().btn_equipped), ElementsAre(true, true, true, true, true, true));
  EXPECT_THAT(Shown(Page().btn_plus), ElementsAre(false, false, false, false, false, false));
  EXPECT_EQ(C(41)->text, g_fnStringFormat("hero_quality_max"));
  EXPECT_FALSE(C(43)->visible);
  EXPECT_TRUE(C(44)->visible);
  EXPECT_TRUE(Page().btn_get->visible);
  EXPECT_EQ(Page().btn_get->text, g_fnStringFormat("already_get_hero"));
  EXPECT_EQ(Page().img_stats_bg->image, "/image/gui_2/xcz_diban_2_1.png");
  // Gives a delayed pulse time to start, so that its absence means something. All six marks are
  // shown, which on an owned record below rank 10 would start it.
  eng_.Advance(0.6);
  EXPECT_FALSE(Page().par_rank->visible) << "no strengthen-ready pulse";

  // Three controls that act on an owned hero: a slot, the strengthen button and the experience
  // button. None may send a request or open a tip while the maximum is viewed.
  for (engine::Control* c : {Page().btn_slot[0], C(9), C(50)}) Touch(c);
  EXPECT_THAT(Sent(), IsEmpty());
  EXPECT_EQ(RaisedCount(EVTID::HERO_DEVELOP_EQUIP_TIP_OPEN), 0) << "slots, rank and experience do nothing";
  Touch(Page().btn_equipped[2]);
  // The item is read from the maximum record, since an owned hero at rank 0 would need another
  // item in that slot.
  const int64_t item = Heroes().GetHeroMaxInfoById(1)->GetNeedUpItem()[2];
  // The slot is sent counted from 1, so index 2 becomes 3. Then comes the hero id, and the last
  // two arguments put the tip into view mode on the maximum record.
  EXPECT_THAT(RaisedLines(EVTID::HERO_DEVELOP_EQUIP_TIP_OPEN), ElementsAre(std::to_string(item) + " 3 1 1 1"));
  Touch(Page().btn_get);
  EXPECT_THAT(Tooltips(), ElementsAre("You already have this hero"));

  // A hero not owned leads to its get-way screen.
  Own(2, 5);
  Heroes().GetHeroMaxInfoById(2)->show_sign = false;
  Open(2, "1");
  EXPECT_EQ(Page().btn_get->text, g_fnStringFormat("how_to_get_hero"));
  Touch(Page().btn_get);
  EXPECT_THAT(RaisedLines(EVTID::HEROGETWAY_OPEN), ElementsAre("2"));
}

TEST_F(HeroDetailsUiTest, SlotMarksFollowWhatIsPutOwnedOrComposableAndTheLevelTheSlotNeeds) {
  // Rank 0 slots need items 6001, 5001, 3001, 2001, 2002, 1501 at hero levels 1 to 6.
  CHeroInfo& hero = Own(1, 3);
  // Slot 1 is filled in the record itself and needs no item in the backpack, whereas the pluses
  // depend on what the backpack holds.
  hero.SetStrengthenItem(6001);
  Items({{5001, 1}, {2001, 1}});
  Open(1);
  EXPECT_THAT(Shown(Page().btn_equipped), ElementsAre(true, false, false, false, false, false));
  // Slots 2 and 4 have their items 5001 and 2001 in the backpack. The plus appears in both, and
  // its image tells them apart: the hero's level 3 meets slot 2's need of 2 but not slot 4's need
  // of 4.
  EXPECT_THAT(Shown(Page().btn_plus), ElementsAre(false, true, false, true, false, false));
  EXPECT_EQ(Page().btn_plus[1]->image, "/image/gui_2/xcz_lvjiahao.png") << "level 2 reached";
  EXPECT_EQ(Page().btn_plus[3]->image, "/image/gui_2/xcz_huangjiahao.png") << "level 4 not yet";
  EXPECT_FALSE(Page().btn_slot[0]->grey);
  // Slot 3 has neither a put item nor one in the backpack, so it is greyed, unlike the filled slot
  // 1.
  EXPECT_TRUE(Page().btn_slot[2]->grey);

  // The slot and its plus open the tip in action mode; strengthening wants six items.
  Touch(Page().btn_plus[1]);
  Touch(Page().btn_slot[5]);
  // Item, slot counted from 1, hero. The view arguments of the maximum record are absent, and slot
  // 6 opens its tip although its item is not owned.
  EXPECT_THAT(RaisedLines(EVTID::HERO_DEVELOP_EQUIP_TIP_OPEN), ElementsAre("5001 2 1", "1501 6 1"));
  Touch(C(9));
  EXPECT_THAT(Tooltips(), ElementsAre("Put an item into every slot first"));
  EXPECT_THAT(Sent(), IsEmpty());

  // A put of this slot's item plays the unlock; one of another item does not.
  for (const auto& [item, sound] : {std::pair{int64_t{9999}, false}, std::pair{int64_t{5001}, true}}) {
    // The record has to hold the item before the update is raised, because the page redraws from
    // the record.
    if (item == 5001) hero.SetStrengthenItem(5001);
    eng_.audio().ClearCalls();
    Raise(EVTID::HERO_INFO_UPDATE, engine::Args(static_cast<int>(EHeroEffect::PutEquip), std::to_string(item)));
    EXPECT_EQ(Played("/sound/ui_unlocked.wav"), sound) << item;
  }
  EXPECT_TRUE(Page().btn_equipped[1]->visible);

  // All six put: the pulse runs and the rank sends.
  for (int64_t item : {3001, 2001, 2002, 1501}) hero.SetStrengthenItem(item);
  Raise(EVTID::HERO_INFO_UPDATE, engine::Args(0));
  EXPECT_TRUE(Page().par_rank->visible);
  // Drops earlier requests so that the check below sees what the strengthen button sends and
  // nothing else.
  eng_.net().ClearCalls();
  Touch(C(9));
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_HERO_SRENGTHEN)));

  // At rank 10 every mark shows and no plus, whatever the hero holds.
  Own(2, 3, 1, 10);
  Open(2);
  EXPECT_THAT(Shown(Page().btn_equipped), ElementsAre(true, true, true, true, true, true));
  EXPECT_THAT(Shown(Page().btn_plus), ElementsAre(false, false, false, false, false, false));
  eng_.Advance(0.6);
  // Six visible marks are not enough for the pulse: at rank 10 it must stay off, even after the
  // time in which it could start.
  EXPECT_FALSE(Page().par_rank->visible);
}

// Two decisions are tested together: whether the medals suffice, and if not, whether an activity
// or the get tip is the source. With none held, hero 1 goes to the tip for item 701 and hero 75
// asks for the activity.
TEST_F(HeroDetailsUiTest, TheMedalButtonRaisesTheQualityOrLeadsToTheMedalsSource) {
  struct Case {
    int32_t hero;
    int32_t medals;
    const char* background;
    const char* send;  // nullptr: no request
    int get_tip;       // the item of the get tip, or 0
  } cases[] = {
      {1, 0, "/image/gui_2/xcz_diban8.png", nullptr, 701},
      {75, 0, "/image/gui_2/xcz_diban8.png", "C2S_GET_ACTIVITY_HERO_PIECE", 0},
      {1, 50, "/image/gui_2/xcz_diban6.png", "C2S_HERO_QUALITY_UPGRADE", 0},
      // Quality 1 to 2 takes 10 medals: exactly 10 raise it, 9 lead to the source.
      {1, 10, "/image/gui_2/xcz_diban6.png", "C2S_HERO_QUALITY_UPGRADE", 0},
      {1, 9, "/image/gui_2/xcz_diban8.png", nullptr, 701},
  };
  for (const Case& c : cases) {
    CHeroInfo& hero = Own(c.hero, 5);
    Items({{static_cast<int32_t>(hero.GetMedalId()), c.medals}});
    // The medals are set before the page opens, so the background, the count and the glow are
    // drawn from them at once.
    Open(c.hero);
    EXPECT_EQ(C(42)->image, c.background) << c.hero;
    // The label reads held over needed, so nine medals at quality 1 give "9/10".
    EXPECT_EQ(C(41)->text, std::to_string(Pack().GetItemCountById(hero.GetMedalId())) + "/" +
                               std::to_string(hero.GetQualityUpNum()));
    EXPECT_EQ(C(45)->visible, std::string(c.background) == "/image/gui_2/xcz_diban6.png") << "the glow of enough medals";
    Touch(C(43));
    // Any name other than the activity request counts as the quality upgrade here. A row that
    // expects a third kind of request needs this choice extended.
    if (c.send) EXPECT_THAT(Sent(), ElementsAre(SendOf(c.send == std::string("C2S_GET_ACTIVITY_HERO_PIECE")
                                                           ? MSGID::C2S_GET_ACTIVITY_HERO_PIECE
                                                           : MSGID::C2S_HERO_QUALITY_UPGRADE)))
        << c.hero;
    else EXPECT_THAT(Sent(), IsEmpty()) << c.hero;
    // The tip must open exactly when no request is sent. A 0 in the table stands for an empty
    // list, so an unexpected tip fails the row too.
    EXPECT_EQ(RaisedLines(EVTID::HERO_DEVELOP_GET_TIP_OPEN),
              c.get_tip ? std::vector<std::string>{std::to_string(c.get_tip)} : std::vector<std::string>{})
        << c.hero;
  }
}

TEST_F(HeroDetailsUiTest, OneTapSendsThePlanAsksBeyondTheRoomOrPointsToABuilding) {
  // Level 17 needs 1,800 to the next level.
  Own(1, 17, 1, 0, 50);
  Items({{5003, 5}, {5004, 2}, {5002, 1}});
  Open(1);
  // 1,800 less the 50 held leaves 1,750. One of 1,000, one of 500 and three of 100 give 1,800, an
  // excess of 50 that fits easily below the cap of 60, so no question is asked.
  Touch(Page().btn_exp);
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_HERO_USE_EXP_ITEM)));
  EXPECT_EQ(eng_.dialogs().Shown(), nullptr);

  // At the cap (Command Post level 9 gives 18) the plan passes the room by one: asked first.
  g_game_client->player_attribute->level = 9;
  Own(2, 18);
  Open(2);
  // Level 18 needs 1,900, and a hero at its cap may hold at most 1,899. The plan of 1,000 + 500 +
  // 4 x 100 is exactly 1,900, one more than the room.
  Touch(Page().btn_exp);
  EXPECT_THAT(Sent(), IsEmpty());
  const engine::DialogRequest* asked = eng_.dialogs().Shown();
  ASSERT_NE(asked, nullptr);
  EXPECT_EQ(asked->text, g_fnStringFormat("hero_use_exp_remain_desc", "1"));
  EXPECT_TRUE(eng_.dialogs().TapCancel());
  EXPECT_THAT(Sent(), IsEmpty()) << "cancelled";
  // A refusal leaves nothing behind: the same tap asks again, and the request goes out on the OK.
  Touch(Page().btn_exp);
  EXPECT_TRUE(eng_.dialogs().TapOk());
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_HERO_USE_EXP_ITEM)));

  struct Case {
    const char* name;
    int32_t level;
    int32_t exp;
    bool items;
    // The arguments are joined by spaces, so the doubled space in the rows is an empty argument
    // and must stay.
    const char* tip;  // the go-to-building line, or nullptr for none
  } cases[] = {
      {"no experience item", 5, 0, false, "0 500  hero_to_pve_title hero_to_pve_desc"},
      {"one short of the cap", 18, 1899, true, "0 11  hero_to_upgrade_building_title hero_to_upgrade_building_desc"},
      {"level 60 does nothing", 60, 0, true, nullptr},
  };
  for (const Case& c : cases) {
    // Player level 9 puts the cap at 18 for the first two rows. The level 60 row gets 30, so that
    // its silence comes from the maximum level and not from a low cap.
    g_game_client->player_attribute->level = c.level == 60 ? 30 : 9;
    // Both branches name the vector type because a braced list cannot stand in a conditional
    // expression.
    Items(c.items ? std::vector<std::pair<int32_t, int32_t>>{{5003, 5}} : std::vector<std::pair<int32_t, int32_t>>{});
    Own(3, c.level, 1, 0, c.exp);
    Open(3);
    Touch(Page().btn_exp);
    EXPECT_THAT(Sent(), IsEmpty()) << c.name;
    EXPECT_EQ(RaisedLines(EVTID::GOTO_BUILDING_TIP_OPEN),
              c.tip ? std::vector<std::string>{c.tip} : std::vector<std::string>{})
        << c.name;
  }
}

// The number of laps is the number of levels gained, at most nine. Beyond nine the laps share the
// levels: 5 to 25 is 20 levels, eight laps of 2 and a last one of 4; 50 to 60 is eight laps of 1
// and a last one of 2.
TEST_F(HeroDetailsUiTest, TheExperienceBarLapsOncePerLevelUpToNineAndEndsOnTheHerosLevel) {
  struct Case {
    int32_t from;
    int32_t to;
    int laps;
    int64_t step;
    // Stays 0 while each lap stands for one level; it is set when the last lap has to make up the
    // remainder.
    int64_t last;
  } cases[] = {{5, 5, 0, 1, 0}, {5, 6, 1, 1, 0}, {5, 14, 9, 1, 0}, {5, 25, 9, 2, 4}, {50, 60, 9, 1, 2}};
  for (const Case& c : cases) {
    const std::string name = std::to_string(c.from) + " to " + std::to_string(c.to);
    CHeroInfo& hero = Own(1, c.from, 1, 0, 100);
    Open(1);
    // The record already holds the new values when the update is raised. The old experience and
    // level travel in the update's arguments, since the page could no longer read them from the
    // record.
    hero.SetLevel(c.to);
    hero.SetExp(c.to == 60 ? 0 : 300);
    Raise(EVTID::HERO_INFO_UPDATE, engine::Args(static_cast<int>(EHeroEffect::EXpChange), c.to > c.from ? "1" : "",
                                                "100", std::to_string(c.from)));
    // Right after the update the label must still show the old level; the laps move it on.
    EXPECT_EQ(Page().lb_level->text, Lv(c.from)) << name;
    EXPECT_EQ(Page().around, c.laps) << name;
    EXPECT_EQ(Page().pre_lv, c.step) << name;
    EXPECT_EQ(Page().fianl_up_lv, c.last) << name;
    // Without a new level there is no lap, and the experience label counts from 100 to 300
    // instead.
    if (c.laps == 0) {
      ASSERT_TRUE(Page().label_drama_id) << name;
      const auto* nodes = eng_.gui().dramas().Nodes(*Page().label_drama_id);
      ASSERT_NE(nodes, nullptr);
      EXPECT_EQ(nodes->front().event, "label_value");
      EXPECT_EQ(nodes->front().param.substr(0, 8), "100;300;");
      // The duration is the last field of the parameter text, so it is read from behind the final
      // semicolon.
      EXPECT_DOUBLE_EQ(std::stod(nodes->front().param.substr(nodes->front().param.rfind(';') + 1)), 1.1)
          << "counts for 1.1 seconds";
    }
    eng_.Advance(0.5);
    const int midway = RaisedCount(EVTID::PROGRESSBAR_ROLL_AROUND);
    // An upper bound only: it catches laps counted too often without fixing how many fit into half
    // a second.
    EXPECT_LE(midway, c.laps) << name;
    eng_.Advance(8);
    // Counted since the page opened, so this is the total over both waits and not the laps of the
    // last eight seconds.
    EXPECT_EQ(RaisedCount(EVTID::PROGRESSBAR_ROLL_AROUND), c.laps) << name;
    EXPECT_EQ(Page().lb_level->text, Lv(c.to)) << name;
    // At level 60 there is no next level to fill towards: the number is hidden and the bar stands
    // full.
    if (c.to == 60) {
      EXPECT_FALSE(Page().lb_exp->visible) << name;
      EXPECT_EQ(Page().pgb_exp->progress, 1) << name;
    } else {
      EXPECT_EQ(Page().lb_exp->text, "300") << name;
      EXPECT_NEAR(Page().pgb_exp->progress, 300.0 / static_cast<double>(hero.GetUpLevelExp()), 1e-6) << name;
    }
  }
}

// A hero-list push while the bar laps (an update of no effect) leaves the level to the laps.
TEST_F(HeroDetailsUiTest, AnUpdateOfAnotherKindDuringTheLapsDoesNotDrawTheNewLevelEarly) {
  CHeroInfo& hero = Own(1, 5, 1, 0, 100);
  Open(1);
  hero.SetLevel(9);
  hero.SetExp(300);
  Raise(EVTID::HERO_INFO_UPDATE, engine::Args(static_cast<int>(EHeroEffect::EXpChange), "1", "100", "5"));
  eng_.Advance(0.3);
  const int laps = RaisedCount(EVTID::PROGRESSBAR_ROLL_AROUND);
  // Guards the test itself: if all four laps from 5 to 9 were already done, the check below would
  // prove nothing.
  ASSERT_LT(laps, 4);
  const std::string shown = Page().lb_level->text;
  // The record says 9 already, so a plain redraw would jump the label ahead of the bar.
  Raise(EVTID::HERO_INFO_UPDATE, engine::Args(static_cast<int>(EHeroEffect::None)));
  EXPECT_EQ(Page().lb_level->text, shown) << "not yet " << Lv(9);
  EXPECT_NE(Page().lb_level->text, Lv(9));
  eng_.Advance(8);
  EXPECT_EQ(RaisedCount(EVTID::PROGRESSBAR_ROLL_AROUND), 4);
  EXPECT_EQ(Page().lb_level->text, Lv(9));
  EXPECT_EQ(Page().lb_exp->text, "300");
  // Once the laps are over, such an update redraws at once.
  hero.SetExp(310);
  Raise(EVTID::HERO_INFO_UPDATE, engine::Args(static_cast<int>(EHeroEffect::None)));
  EXPECT_EQ(Page().lb_exp->text, "310");
}

TEST_F(HeroDetailsUiTest, ANewUpdateFinishesTheRunningBarWithoutItsLapsCountingTwice) {
  CHeroInfo& hero = Own(1, 5, 1, 0, 100);
  Open(1);
  hero.SetLevel(10);
  Raise(EVTID::HERO_INFO_UPDATE, engine::Args(static_cast<int>(EHeroEffect::EXpChange), "1", "100", "5"));
  eng_.Advance(0.3);
  // The first bar, five laps from 5 to 10, is still running when the second gain arrives.
  hero.SetLevel(12);
  // The second bar starts at level 10 and needs two laps to 12. Laps of the first bar still
  // counted after this point would push the label past 12.
  Raise(EVTID::HERO_INFO_UPDATE, engine::Args(static_cast<int>(EHeroEffect::EXpChange), "1", "0", "10"));
  eng_.Advance(8);
  EXPECT_EQ(Page().lb_level->text, Lv(12)) << "the first bar's laps left at its finish do not step the second";
  // Closing the page finishes its bar at once.
  hero.SetLevel(15);
  Raise(EVTID::HERO_INFO_UPDATE, engine::Args(static_cast<int>(EHeroEffect::EXpChange), "1", "0", "12"));
  // The close arrives while the third bar, from 12 to 15, has just begun. An empty drama_id shows
  // that no animation is left running on the closed page.
  Raise(EVTID::HERO_DEVELOP_CLOSE, engine::Args(0));
  EXPECT_FALSE(Page().drama_id);
  EXPECT_FALSE(DevelopScreen().IsShowing());
}

}  // namespace
