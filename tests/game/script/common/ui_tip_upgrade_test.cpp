// The level-up queue and its tip screen: when tips open and wait, the hand-on from one tip to the
// next, the close button, and the hero tip's bar and level steps.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "game/login_res/common/language.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/login_res/loading/ui_loading.h"
#include "game/script/common/game_state.h"
#include "game/script/building/building_info.h"
#include "game/script/building/building_info_mgr.h"
#include "game/script/common/ui_tip_upgrade.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"
#include "support/game_road.h"
#include "support/owned_heroes.h"

namespace {

using namespace game;
using namespace ::testing;

constexpr int kBuilding = static_cast<int>(ETipUpgradeType::Building);
constexpr int kVip = static_cast<int>(ETipUpgradeType::Vip);
constexpr int kHero = static_cast<int>(ETipUpgradeType::Hero);
// The building tip's drama: its pauses add to 2.6 seconds; the player runs each node on a
// later tick, which adds a little.
constexpr double kBuildingTime = 2.6;
// Added to a drama's length when a test waits for its end. It must stay shorter than the tip that
// follows, or that tip would be over too before the test looks at it.
constexpr double kNodeSlack = 1.5;

class TipUpgradeTest : public test_support::GameRoad {
 protected:
  // Hero 1 has to be owned because the hero tip looks up the hero named in its values; without it
  // the bar would move without level steps.
  void SetUp() override {
    LoadGameWith({"/language/lang_heroes.xml", "/language/lang_buildings.xml"});
    test_support::OwnHeroes({1});
  }
  CUpgradeEffectMgr& Queue() { return *g_game_client->mgr_upgrade_effect; }
  CTipUpgradeUI& Screen() {
    return *static_cast<CTipUpgradeUI*>(CUIManage::Singleton().GetUIController(CTipUpgradeUI::kTypeName));
  }
  // An empty string stands for three states: the screen is hidden, it holds no piece, or the piece
  // is not visible. Otherwise the type name tells which tip is on show.
  std::string Shown() {
    if (!Screen().IsShowing() || !Screen().detail || !Screen().detail->GetVisible()) return "";
    return Screen().detail->TypeName();
  }
  // Waiting past the entry matters because entering a state plays the queue about half a second
  // later. A tip added sooner could be started again by that play and upset the timings the tests
  // measure.
  void Enter(EGameState state) {
    g_game_client->EnterGameState(state);
    eng_.Advance(0.1);
    ASSERT_EQ(g_fnCurrentGameState(), state);
    if (state == EGameState::Main) MapListArrives();
    // Past the entry's own play of the queue.
    eng_.Advance(0.5);
  }
  void Add(int kind, CUpgradeEffectMgr::Values values) {
    eng_.Call("push", [&] { Queue().AddEffect(kind, std::move(values)); });
  }
  // The path is built from the current piece's name, since a new piece can carry a new name.
  // Closing hands on to the next entry, so a piece reference taken before this call should not be
  // used after it.
  void Close() {
    ASSERT_TRUE(Screen().detail);
    ASSERT_TRUE(ui_touch::Touch("CTipUpgradeUI/" + Screen().detail->GetName() + "/4"));
  }
  // A wrong type is reported but does not stop the test, and the cast is made all the same. Call
  // it just when a hero tip is expected on show.
  CTipUpgradeHeroPrefab& Hero() {
    EXPECT_EQ(Shown(), CTipUpgradeHeroPrefab::kTypeName);
    return *static_cast<CTipUpgradeHeroPrefab*>(Screen().detail.get());
  }
};

TEST_F(TipUpgradeTest, TwoQueuedInMainOpenOneAfterTheOtherAndTheScreenClosesAfterTheSecond) {
  Enter(EGameState::Main);
  Add(kBuilding, {"22", "0", "4", "", ""});
  Add(kVip, {"2", "3", "", "", ""});
  EXPECT_EQ(Shown(), CTipUpgradeBuildingPrefab::kTypeName);
  // The entry is removed when its tip ends, not when it opens, so the queue length counts the tip
  // on screen as well.
  EXPECT_EQ(Queue().arr_upgrade_effect.size(), 2u) << "the tip on show stays at the head";
  // This checks 2.4 seconds into the 2.6 second drama, when the first tip must still be there. The
  // next wait ends at 3.9 seconds, which is past the hand-on but well before the second tip is
  // done.
  eng_.Advance(kBuildingTime - 0.2);
  EXPECT_EQ(Shown(), CTipUpgradeBuildingPrefab::kTypeName);
  eng_.Advance(kNodeSlack);
  EXPECT_EQ(Shown(), CTipUpgradeVIPPrefab::kTypeName);
  ASSERT_EQ(Queue().arr_upgrade_effect.size(), 1u);
  EXPECT_EQ(Queue().arr_upgrade_effect[0].upgrade_type, kVip);
  eng_.events().ClearHistory();
  eng_.Advance(4 + kNodeSlack);
  EXPECT_THAT(Queue().arr_upgrade_effect, IsEmpty());
  EXPECT_FALSE(Screen().IsShowing());
  EXPECT_EQ(RaisedCount(EVTID::UPGRADE_SUC_DETAIL_CLOSE), 1);
}

// Each case queues one tip where it may not open, lets time pass, and then enters a state that may
// show it. Leaving the battle or closing the loading screen does not start the tip; the
// half-second timer of the next entry does.
TEST_F(TipUpgradeTest, OneQueuedOutsideMainOrBehindTheLoadingScreenWaitsForMainOrMainBase) {
  struct Case {
    const char* name;
    EGameState state;
    bool loading;
    EGameState then;
  } cases[] = {
      {"a battle, then the city", EGameState::Battle, false, EGameState::MainBase},
      {"a battle, then the map", EGameState::Battle, false, EGameState::Main},
      {"the loading screen over the map", EGameState::Main, true, EGameState::MainBase},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Enter(c.state);
    if (c.loading) {
      // The map is already the current state here, so the loading screen alone is what holds the
      // tip back.
      eng_.Call("load", [] { engine::Engine::Get().events().Raise(EVTID::COMMAND_BEGIN, engine::Args(0)); });
      ASSERT_TRUE(CLoadingUI_Get()->IsShowing());
    }
    Add(kBuilding, {"22", "0", "4", "", ""});
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(Queue().arr_upgrade_effect.size(), 1u);
    if (c.loading) eng_.Call("load", [] { engine::Engine::Get().events().Raise(EVTID::LOADING_UI_CLOSE); });
    eng_.Advance(1);
    EXPECT_EQ(Shown(), "") << "nothing opens it but the next entry";
    g_game_client->EnterGameState(c.then);
    eng_.Advance(0.1);
    ASSERT_EQ(g_fnCurrentGameState(), c.then);
    // With the 0.1 seconds above this makes 0.4 after the entry, just short of the half second.
    // The next 0.2 brings it to 0.6, and the tip must be up.
    eng_.Advance(0.3);
    EXPECT_EQ(Shown(), "") << "until half a second after the entry";
    eng_.Advance(0.2);
    EXPECT_EQ(Shown(), CTipUpgradeBuildingPrefab::kTypeName);
    eng_.Advance(kBuildingTime + kNodeSlack);
    EXPECT_THAT(Queue().arr_upgrade_effect, IsEmpty());
    EXPECT_FALSE(Screen().IsShowing());
  }
}

// Three entries make a double hand-on visible: if the closed tip's drama still ran its end, the
// queue would drop from two to one and the VIP tip would vanish early.
TEST_F(TipUpgradeTest, CloseInMidDramaShowsTheNextTipAtOnceAndTheQueueLosesOneEntry) {
  Enter(EGameState::Main);
  Add(kBuilding, {"22", "0", "4", "", ""});
  Add(kVip, {"2", "3", "", "", ""});
  Add(kBuilding, {"31", "1", "5", "", ""});
  eng_.Advance(1);
  Close();
  EXPECT_EQ(Shown(), CTipUpgradeVIPPrefab::kTypeName);
  EXPECT_EQ(Queue().arr_upgrade_effect.size(), 2u);
  // The first drama's own end would have come by now: it does not hand on a second time.
  eng_.Advance(kBuildingTime);
  EXPECT_EQ(Shown(), CTipUpgradeVIPPrefab::kTypeName);
  EXPECT_EQ(Queue().arr_upgrade_effect.size(), 2u);
  Close();
  EXPECT_EQ(Shown(), CTipUpgradeBuildingPrefab::kTypeName);
  ASSERT_EQ(Queue().arr_upgrade_effect.size(), 1u);
  // The first and third entries are of the same kind, so the first value is what proves that the
  // later one is now at the head.
  EXPECT_EQ(Queue().arr_upgrade_effect[0].values[0], "31");
  Close();
  EXPECT_THAT(Queue().arr_upgrade_effect, IsEmpty());
  EXPECT_FALSE(Screen().IsShowing());
}

// The bar wraps once per step, with at most nine steps. Twenty levels over nine steps give 20 / 9
// = 2 levels a step, so the text runs 3, 5, up to 17, and the last step jumps to 21 to land on the
// real level. Gain labels pop on at most eight steps.
TEST_F(TipUpgradeTest, AHeroTipStepsItsLevelsAtEachPassOfTheBar) {
  struct Case {
    const char* name;
    int64_t before, now, exp;
    const char* before_share;
    const char* from;  // the share as the bar node writes it
    int wraps;
    std::vector<std::string> levels;  // the level text after each step
    int gain_labels;                  // steps whose gain label pops
    const char* bar_end;
  } cases[] = {
      {"no level", 5, 5, 0, "0.5", "0.500000", 0, {}, 0, "0.020000"},
      {"nine levels", 1, 10, 0, "0.25", "0.250000", 9, {"Lv.2", "Lv.3", "Lv.4", "Lv.5", "Lv.6", "Lv.7", "Lv.8", "Lv.9", "Lv.10"}, 8,
       "0.020000"},
      {"twenty levels", 1, 21, 0, "0.25", "0.250000", 9,
       {"Lv.3", "Lv.5", "Lv.7", "Lv.9", "Lv.11", "Lv.13", "Lv.15", "Lv.17", "Lv.21"}, 8, "0.020000"},
      {"to level 60", 59, 60, 0, "0.5", "0.500000", 1, {"Lv.60"}, 1, "0.980000"},
  };
  Enter(EGameState::Main);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CHeroInfo& hero = *g_game_client->mgr_hero_info->GetHeroInfoHaveGotById(1);
    // The queued values carry just the level before; the level reached is read from the owned
    // hero, so it must be set before the tip is added.
    hero.level = c.now;
    hero.exp = c.exp;
    // The list of nodes that ran keeps growing over the cases. Remembering its length limits the
    // searches below to the nodes of this tip.
    const std::size_t ran_before = eng_.gui().dramas().ran().size();
    Add(kHero, {"1", std::to_string(c.before), "100", "20", c.before_share});
    CTipUpgradeHeroPrefab& piece = Hero();
    EXPECT_EQ(piece.around, c.wraps);
    std::vector<std::string> levels;
    engine::Control* level = piece.GetExLabel(9);
    EXPECT_EQ(level->text, "Lv." + std::to_string(c.before));
    // 130 ticks of 0.01 make 1.3 seconds, enough to cover the bar's 1.1. The fine tick keeps two
    // level changes from falling into one sample, which would lose a step from the list.
    for (int tick = 0; tick < 130; ++tick) {
      const std::string last = level->text;
      eng_.Advance(0.01);
      if (level->text != last) levels.push_back(level->text);
    }
    EXPECT_THAT(levels, ElementsAreArray(c.levels));
    const std::vector<engine::DramaNode>& ran = eng_.gui().dramas().ran();
    const auto from = ran.begin() + static_cast<std::ptrdiff_t>(ran_before);
    const auto bar = std::find_if(from, ran.end(), [](const auto& n) { return n.event == "progressbar_moving"; });
    ASSERT_NE(bar, ran.end());
    EXPECT_EQ(bar->control_id, piece.pgb_exp->id);
    // The node's text holds start, end, wraps, duration and mode, separated by semicolons. For
    // nine levels it begins "0.250000;0.020000;9". With no experience the bar ends at 0.02, but
    // reaching level 60 ends it at 0.98.
    EXPECT_EQ(bar->param, std::string(c.from) + ";" + c.bar_end + ";" + std::to_string(c.wraps) +
                              ";1.100000;PROGRESSBAR_ROLL_AROUND");
    const auto pops = std::count_if(from, ran.end(), [](const auto& n) { return n.param == "/curve_anim/upg_hero_num.ca"; });
    EXPECT_EQ(pops, c.gain_labels);
    EXPECT_EQ(piece.last_lv, c.now);
    // With no level gained there is nothing to announce, so the gain labels must be blank and not
    // keep text from an earlier fill.
    if (c.wraps == 0) {
      for (const engine::Control* label : piece.lb_gain) EXPECT_TRUE(label->text.empty());
    }
    Close();
    EXPECT_THAT(Queue().arr_upgrade_effect, IsEmpty());
  }
}

}  // namespace

namespace {

// The same five text values mean different things to each kind. For the building, value 0 picks
// the name and value 2 the level; for the VIP rank, the first two are the old and new rank. Large
// numbers in the hero tip get separators, so "12345" shows as "12,345".
TEST_F(TipUpgradeTest, EachKindFillsItsPieceFromTheValues) {
  CLanguageMgr::Get().AddFileByResource("/language/lang_techs.xml");
  struct Case {
    const char* name;
    int kind;
    CUpgradeEffectMgr::Values values;
    const char* piece;
    std::vector<std::pair<int, std::string>> texts;  // control id, text
  } cases[] = {
      {"a building", kBuilding, {"22", "0", "4", "", ""}, CTipUpgradeBuildingPrefab::kTypeName,
       {{1, CBuildingInfoMgr::GetBuildingNameById(22) + " Lv.4"}, {6, "Upgrade complete"}}},
      {"the VIP rank", kVip, {"2", "3", "", "", ""}, CTipUpgradeVIPPrefab::kTypeName, {{103, "2"}, {105, "3"}}},
      {"a hero", kHero, {"1", "1", "12345", "678", "0.5"}, CTipUpgradeHeroPrefab::kTypeName,
       {{9, "Lv.1"}, {11, "12,345"}, {21, "678"}}},
  };
  Enter(EGameState::Main);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Add(c.kind, c.values);
    ASSERT_EQ(Shown(), c.piece);
    for (const auto& [id, text] : c.texts) EXPECT_EQ(Screen().detail->GetControl(id)->text, text) << id;
    Close();
  }
  // The expected building text is made with this same lookup, so an empty name on both sides would
  // pass above. This check rules that out.
  EXPECT_FALSE(CBuildingInfoMgr::GetBuildingNameById(22).empty()) << "the fixture names the building";
}

TEST_F(TipUpgradeTest, BadValuesGiveAConsoleLineAndAnUnknownKindMakesWayForTheNext) {
  Enter(EGameState::Main);
  // An entry of an unknown kind has no drama whose end could remove it, so it has to leave the
  // queue at once or it would block what comes after.
  Add(7, {"1", "", "", "", ""});
  EXPECT_TRUE(eng_.console().HasPart("CTipUpgradeUI: no tip of kind 7"));
  EXPECT_FALSE(Screen().IsShowing());
  EXPECT_THAT(Queue().arr_upgrade_effect, IsEmpty()) << "a kind that cannot show leaves the queue";

  // Two of the values are not numbers. Both are reported, yet the tip opens, so one bad message
  // does not hold up the queue.
  Add(kHero, {"1", "x", "100", "20", "share"});
  EXPECT_TRUE(eng_.console().HasPart("CTipUpgradeUI: level \"x\" is not a number"));
  EXPECT_TRUE(eng_.console().HasPart("CTipUpgradeUI: bar share \"share\" is not a number"));
  EXPECT_EQ(Shown(), CTipUpgradeHeroPrefab::kTypeName) << "the tip still shows";
  // This entry waits behind the tip on show; the close below is what opens it and triggers the
  // lookup of hero 99.
  Add(kHero, {"99", "1", "100", "20", "0.5"});
  Close();
  EXPECT_TRUE(eng_.console().HasPart("CTipUpgradeHeroPrefab: no owned hero 99"));
  EXPECT_EQ(Hero().around, 0) << "a hero not owned moves the bar without a step";
  Close();
  EXPECT_THAT(Queue().arr_upgrade_effect, IsEmpty());
}

}  // namespace

namespace {

TEST_F(TipUpgradeTest, AHeroTipOnShowWhenTheCityIsEnteredStartsOverWithOnlyItsOwnSteps) {
  Enter(EGameState::Main);
  CHeroInfo& hero = *g_game_client->mgr_hero_info->GetHeroInfoHaveGotById(1);
  hero.level = 10;
  Add(kHero, {"1", "1", "100", "20", "0.25"});
  // The tip must be caught in the middle of its steps, so that steps left over from the first run
  // would show up as extra levels in the list below.
  eng_.Advance(0.4);
  EXPECT_GT(Hero().last_lv, 1) << "some steps ran";
  g_game_client->EnterGameState(EGameState::MainBase);
  std::vector<std::string> levels;
  // The restarted tip is a new piece with another name. Keeping the old name lets the loop skip
  // samples taken before the restart.
  const std::string first = Screen().detail->GetName();
  // Two seconds cover the half second after the entry and the 1.1 second bar. The piece pointer is
  // tested on each tick because there may be none between the two runs.
  for (int tick = 0; tick < 200; ++tick) {
    eng_.Advance(0.01);
    if (!Screen().detail || Screen().detail->GetName() == first) continue;
    const std::string& text = Screen().detail->GetControl(9)->text;
    // Just changes are stored, so the list reads as the sequence of levels. A step from the old
    // drama would appear as a jump or a repeat and break the exact match.
    if (levels.empty() || levels.back() != text) levels.push_back(text);
  }
  EXPECT_THAT(levels, ElementsAre("Lv.1", "Lv.2", "Lv.3", "Lv.4", "Lv.5", "Lv.6", "Lv.7", "Lv.8", "Lv.9", "Lv.10"));
  EXPECT_EQ(Queue().arr_upgrade_effect.size(), 1u) << "the restarted tip is still the head";
}

}  // namespace
