// A role that has just finished the main tutorial plays its first campaign battles over TCP with
// the local server (first_campaign.json), and the step file teaches the abilities it held back:
// the formation, the target and the hold in the first battle (guide 30), the heal in the next
// (60), the soldier supply once the army has lost soldiers (550), the sub army in the preparation
// after that (551). Each ability is refused before its guide's point and taken from it on; a
// lesson its battle ends first is passed with the battle.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "app/front_end.h"
#include "app/touch_targets.h"
#include "game/login_res/common/guide_function.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/battle/battle_field_instance.h"
#include "game/script/battle/battle_skill_data.h"
#include "game/script/battle/client/battle_client.h"
#include "game/script/battle/logic_actor.h"
#include "game/script/battle/logic_team.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/guide/guide_mgr.h"
#include "game/script/guide/ui_guide_indicator.h"
#include "game/script/main_camera.h"
#include "game/script/pve/pve_battle_mgr.h"
#include "game/script/utils/gui_layout.h"
#include "support/front_end_road.h"
#include "support/shown.h"

namespace {

using namespace game;
using A = EAbility;

class AbilityGuidesRoad : public test_support::FrontEndRoad {
 protected:
  AbilityGuidesRoad() : FrontEndRoad("UTC") { eng_.device().guide_enabled = true; }

  bool Showing(const char* screen) { return test_support::ScreenShows(eng_, screen); }
  bool Tap(const std::string& path) { return front_->Run("tap " + path); }
  // The running guide and its action, as "30:5"; "-1" when none runs.
  std::string At() {
    const engine::GuideRunner& r = eng_.guide();
    return r.CurrentId() < 0 ? "-1" : std::to_string(r.CurrentId()) + ":" + std::to_string(r.CurrentActionIndex());
  }
  bool WhenAt(const std::string& where, double seconds = 5) {
    return Within(seconds, [&] { return At() == where; });
  }
  static std::vector<bool> Open(std::initializer_list<A> abilities) {
    std::vector<bool> out;
    for (A a : abilities) out.push_back(g_fnAbilityEnabled(a));
    return out;
  }
  CBattleFieldInstance& Field() { return *g_fnGetBattleFieldInstance(); }
  static std::string Screen(double wx, double wy) {
    const auto [sx, sy] = g_fnGetBattleCamera()->WorldToScreenPos(wx, wy);
    return std::to_string(std::lround(sx)) + " " + std::to_string(std::lround(sy));
  }
  // The dialogue's lines, one touch each, until its action ends.
  void TalkThrough() {
    ASSERT_TRUE(Within(3, [&] { return Showing("CGuideTalkUI"); })) << At();
    const std::string talking = At();
    for (int i = 0; i < 5 && At() == talking; ++i) {
      ASSERT_TRUE(Tap("CGuideTalkUI/CGuideTalkLeftPrefab/5"));
      Within(0.1, [] { return false; });
    }
    EXPECT_NE(At(), talking);
  }
  // From the campaign map's node n to its prepare screen.
  void Prepare(int node) {
    ASSERT_TRUE(front_->Run("raise PVE_MAIN_OPEN 0"));
    ASSERT_TRUE(Within(5, [&] { return Showing("CPveMainUI"); })) << Ids();
    ASSERT_TRUE(Tap("CPveMainUI/CPveMainPrefab/CPveStagePrefab/" + std::to_string(10 * (node - 1) + 6)));
    ASSERT_TRUE(Within(5, [&] { return Showing("CPveMissionUI"); })) << Ids();
    ASSERT_TRUE(Tap("CPveMissionUI/CPveMissionPrefab/6"));
    ASSERT_TRUE(Within(10, [&] { return Showing("CBattlePrepareUI"); })) << Ids();
  }
  void Fire() {
    ASSERT_TRUE(Tap("CBattlePrepareUI/CBattlePrepareFirePrefab/1"));
    ASSERT_TRUE(Within(10, [&] { return g_fnGetBattleFieldInstance() && Field().IsBattleStarted(); })) << Ids();
  }
  // The main army lands through the overlay's selected hero item.
  void Land() {
    ASSERT_TRUE(Within(3, [&] { return Showing("CBattleStartPveUI"); }));
    ASSERT_TRUE(front_->Run("touch " + Screen(480, 480)));
    ASSERT_TRUE(Within(3, [&] { return Field().GetPlayerTeamByIndex(1) != nullptr; }));
    Within(0.3, [] { return false; });
  }
  // Mission 1-2 to its field-skill lesson: a soldier of the landed army down to half its hit
  // points.
  void HurtInTheSecondBattle() {
    Prepare(2);
    Fire();
    Land();
    ASSERT_TRUE(WhenAt("60:0")) << At();
    CLogicActor* hurt = Field().GetPlayerTeamByIndex(1)->GetActorArray().front();
    eng_.Call("hurt", [&] { hurt->SetHP(hurt->GetMaxHP() / 2); });
  }
  // The first mission's lesson: its hero picked through the highlighted slot, its battle started.
  void FireTheFirstMission() {
    Prepare(1);
    ASSERT_TRUE(WhenAt("30:0")) << At();
    ASSERT_TRUE(Tap("CBattlePrepareUI/CBattlePrepareHeroPrefab/CBattlePrepareHeroItemPrefab_1/1"));
    ASSERT_TRUE(WhenAt("30:1")) << At();
    ASSERT_TRUE(Tap("CBattlePrepareSelectUI/CBattlePrepareSelectPrefab/1[0]/1[0]/10"));
    ASSERT_TRUE(WhenAt("30:3")) << At();
    Fire();
  }
  // The first mission's enemy squad.
  CLogicTeam& Enemy() { return *dynamic_cast<CLogicTeam*>(Field().GetObjectByIndex(9001)); }
  // Whether the lesson holds every soldier of the team in its place.
  static bool Held(const CLogicTeam& team) {
    const std::vector<CLogicActor*> soldiers = team.GetActorArray();
    return !soldiers.empty() && std::none_of(soldiers.begin(), soldiers.end(), [](const CLogicActor* a) { return a->GetCanMove(); });
  }
  // Every enemy falls; the result screen leads back out of the battle.
  void Win() {
    eng_.Call("enemies fall", [&] {
      for (const engine::battle::Handle h : Field().logic().LiveActors())
        if (CLogicActor* actor = CLogicActor::GetActor(h); actor && actor->GetCampId() != 1) actor->Dead();
    });
    ASSERT_TRUE(Within(20, [&] { return Showing("CBattleResultPveUI"); })) << Ids();
    ASSERT_TRUE(Within(3, [&] { return test_support::ControlShows("CBattleResultPveUI/CBattleResultPvePrefab/0"); }));
    ASSERT_TRUE(Tap("CBattleResultPveUI/CBattleResultPvePrefab/0"));
    ASSERT_TRUE(Within(10, [&] { return eng_.states().Current() != static_cast<int>(EGameState::Battle); })) << Ids();
    Settle();
  }
};

TEST_F(AbilityGuidesRoad, TheFirstCampaignBattlesTeachEachAbilityAtItsGuidesPoint) {
  EnterWithFrontEnd("first_campaign.json");
  ASSERT_TRUE(g_game_client->mgr_guide->IsAllGuideInfoFinished()) << "the main tutorial is done";
  const std::initializer_list<A> all = {A::Formating, A::FocusTarget, A::HoldingArmy, A::Heal, A::SupplyArmy,
                                        A::SubArmy, A::QuickCancelSubArmy};
  EXPECT_THAT(Open(all), ::testing::Each(false)) << "every ability waits for its guide";

  // Guide 30. The first mission's preparation shows the first hero slot alone, highlighted.
  Prepare(1);
  ASSERT_TRUE(WhenAt("30:0")) << At();
  EXPECT_TRUE(Showing("CGuideIndicatorUI"));
  EXPECT_FALSE(test_support::ControlShows("CBattlePrepareUI/CBattlePrepareExitPrefab/1")) << "no way out";
  ASSERT_TRUE(Tap("CBattlePrepareUI/CBattlePrepareHeroPrefab/CBattlePrepareHeroItemPrefab_1/1"));
  ASSERT_TRUE(WhenAt("30:1")) << At();
  ASSERT_TRUE(Tap("CBattlePrepareSelectUI/CBattlePrepareSelectPrefab/1[0]/1[0]/10"));
  // The fight button is highlighted next, then the army lands.
  ASSERT_TRUE(WhenAt("30:3")) << At();
  Fire();
  ASSERT_TRUE(WhenAt("30:4")) << At();
  EXPECT_THAT(Open({A::Formating, A::FocusTarget}), ::testing::ElementsAre(false, false));
  Land();
  ASSERT_TRUE(WhenAt("30:7")) << At();
  EXPECT_THAT(Open({A::Formating, A::FocusTarget, A::HoldingArmy}), ::testing::ElementsAre(true, false, false));
  // A drag now draws a formation.
  const int64_t team = Field().GetPlayerTeamByIndex(1)->GetTeamId();
  ASSERT_TRUE(front_->Run("drag " + Screen(400, 400) + " " + Screen(400, 640)));
  ASSERT_TRUE(Within(1, [&] {
    for (const SInstructionRecord& r : Field().mgr_instruction->GetRecord())
      if (r.type_name == "_CInstructionTeamCustomFormation" && std::get<int64_t>(r.fields.at("team_id")) == team)
        return true;
    return false;
  }));
  TalkThrough();
  ASSERT_TRUE(WhenAt("30:9")) << At();
  EXPECT_THAT(Open({A::FocusTarget, A::HoldingArmy}), ::testing::ElementsAre(true, false));
  TalkThrough();
  // The enemy has held its place while the lesson taught, though it sees the army; once the talk
  // has closed, the mark ends the hold before the lesson does.
  ASSERT_TRUE(WhenAt("30:10")) << At();
  CLogicTeam& enemy = Enemy();
  EXPECT_TRUE(Held(enemy));
  const auto [ex, ey, ez] = enemy.GetActorArray().front()->GetPosition();
  (void)ez;
  EXPECT_EQ(std::pair(ex, ey), std::pair(1500.0, 480.0)) << "where the level put it";
  ASSERT_TRUE(front_->Run("touch " + Screen(ex, ey)));
  ASSERT_TRUE(Within(1, [&] { return !Held(enemy); }));
  EXPECT_EQ(At(), "30:10");
  EXPECT_NE(Field().GetPlayerTeamByIndex(1)->GetActorArray().front()->GetMarkTarget(), nullptr);
  ASSERT_TRUE(WhenAt("30:12", 5)) << At();
  EXPECT_FALSE(g_fnAbilityEnabled(A::HoldingArmy)) << "until the guide ends";
  TalkThrough();
  ASSERT_TRUE(WhenAt("-1")) << At();
  EXPECT_TRUE(eng_.guide().IsFinished(30));
  EXPECT_THAT(Open({A::Formating, A::FocusTarget, A::HoldingArmy, A::Heal}), ::testing::ElementsAre(true, true, true, false));
  Win();

  // Guide 60, in the next mission: once a soldier is down to 60 percent.
  ASSERT_NO_FATAL_FAILURE(HurtInTheSecondBattle());
  TalkThrough();
  ASSERT_TRUE(WhenAt("60:13")) << At();
  EXPECT_FALSE(g_fnAbilityEnabled(A::Heal));
  // The battle stands still while the heal is taught, until it is cast.
  const int64_t held_at = Field().logic().Frame();
  Within(1, [] { return false; });
  EXPECT_EQ(Field().logic().Frame(), held_at);
  TalkThrough();
  ASSERT_TRUE(WhenAt("60:15")) << At();
  EXPECT_TRUE(g_fnAbilityEnabled(A::Heal));
  // The heal's button, then the army, each highlighted in turn.
  eng_.Call("energy", [&] { Field().mgr_fieldskill->AddEnergy(1000); });
  ASSERT_TRUE(Tap("CBattleStartPveUI/CBattleStartPvePrefab/CBattleSkillItemPvePrefab/1"));
  ASSERT_TRUE(WhenAt("60:16")) << At();
  ASSERT_TRUE(Within(1, [&] { return Showing("CGuideHandUI") && Showing("CGuideIndicatorUI"); }));
  const auto [tx, ty, tz] = Field().GetPlayerTeamByIndex(1)->GetPosition();
  (void)tz;
  ASSERT_TRUE(front_->Run("touch " + Screen(tx, ty)));
  ASSERT_TRUE(WhenAt("-1")) << At();
  EXPECT_EQ(RaisedCount(EVTID::GUIDE_PVE_CAST_SKILL_SUCCESS), 1);
  EXPECT_EQ(Field().logic().Frame(), held_at) << "not before the cast";
  ASSERT_TRUE(Within(1, [&] { return Field().logic().Frame() > held_at; })) << "the battle goes on";

  // Guide 550, once the army has lost an eighth of its soldiers: the supply is taken from its
  // action 1 on, through the highlighted hero.
  EXPECT_FALSE(g_fnAbilityEnabled(A::SupplyArmy));
  const std::vector<CLogicActor*> soldiers = Field().GetPlayerTeamByIndex(1)->GetActorArray();
  eng_.Call("losses", [&] {
    soldiers[1]->Dead();
    soldiers[2]->Dead();
  });
  ASSERT_TRUE(Within(3, [&] { return eng_.guide().CurrentId() == 550; })) << At();
  EXPECT_FALSE(g_fnAbilityEnabled(A::SupplyArmy)) << At();
  ASSERT_TRUE(WhenAt("550:4")) << At();
  EXPECT_TRUE(g_fnAbilityEnabled(A::SupplyArmy));
  TalkThrough();
  ASSERT_TRUE(WhenAt("550:5")) << At();
  ASSERT_TRUE(Tap("CBattleStartPveUI/CBattleStartPvePrefab/CBattleHeroMainItemPrefab/1"));
  ASSERT_TRUE(WhenAt("-1")) << At();
  EXPECT_EQ(RaisedCount(EVTID::PLAYER_TEAM_SUPPLYED), 1);
  Win();

  // Guide 551, in the next preparation: the second slot is revealed and takes a hero.
  EXPECT_FALSE(g_fnAbilityEnabled(A::SubArmy));
  Prepare(3);
  ASSERT_TRUE(Within(3, [&] { return eng_.guide().CurrentId() == 551; })) << At();
  EXPECT_FALSE(g_fnAbilityEnabled(A::SubArmy));
  ASSERT_TRUE(WhenAt("551:1")) << At();
  EXPECT_TRUE(g_fnAbilityEnabled(A::SubArmy));
  ASSERT_TRUE(Tap("CBattlePrepareUI/CBattlePrepareHeroPrefab/CBattlePrepareHeroItemPrefab_2/1"));
  ASSERT_TRUE(WhenAt("551:3")) << At();
  EXPECT_TRUE(Showing("CGuideIndicatorUI")) << "a hero free for the sub army";
  ASSERT_TRUE(Tap("CBattlePrepareSelectUI/CBattlePrepareSelectPrefab/1[0]/1[1]/10"));
  ASSERT_TRUE(WhenAt("551:5")) << At();
  EXPECT_EQ(g_game_client->pve_battle_mgr->GetSelectedHeroId(2), 2);
  Fire();
  Land();
  ASSERT_TRUE(WhenAt("551:6")) << At();
  EXPECT_FALSE(g_fnAbilityEnabled(A::QuickCancelSubArmy)) << "until the guide ends";
  ASSERT_TRUE(Tap("CBattleStartPveUI/CBattleStartPvePrefab/CBattleHeroSubItemPrefab/1"));
  ASSERT_TRUE(WhenAt("551:7")) << At();
  ASSERT_TRUE(Within(1, [&] { return Showing("CGuideHandUI"); }));
  const auto [mx, my, mz] = Field().GetPlayerTeamByIndex(1)->GetPosition();
  (void)mz;
  ASSERT_TRUE(front_->Run("hold " + Screen(mx, my) + " 0.5"));
  ASSERT_TRUE(WhenAt("-1")) << At();
  EXPECT_THAT(Open(all), ::testing::Each(true));
  EXPECT_TRUE(server_->failures().empty());
}

// Each highlight of the first campaign battles as a player meets it: `screens` lists it on its
// control where that control stands, no touchable control of a shown screen overlaps another
// unless it lies inside it, and a touch at the listed centre reaches the highlighted control,
// which does what the lesson waits for.
class HighlightTouchRoad : public AbilityGuidesRoad {
 protected:
  struct Listed {
    double x, y, w, h, cx, cy;
  };
  // The highlight line of a fresh listing.
  std::optional<Listed> ListedHighlight() {
    out_.clear();
    if (!front_->Run("screens")) return std::nullopt;
    static const std::regex kLine(R"(guide highlight at (-?\d+),(-?\d+) size (\d+)x(\d+), centre (-?\d+),(-?\d+))");
    for (const std::string& line : out_) {
      std::smatch m;
      if (std::regex_match(line, m, kLine))
        return Listed{std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), std::stod(m[5]), std::stod(m[6])};
    }
    return std::nullopt;
  }
  // The buttons of a fresh listing with the point each is listed at, and those listed covered.
  struct ListedButton {
    std::string path;
    int x, y;
  };
  std::vector<ListedButton> ListedButtons(std::vector<std::string>* covered) {
    out_.clear();
    std::vector<ListedButton> out;
    if (!front_->Run("screens")) return out;
    static const std::regex kPoint(R"re(^\s*(\S+) (?:button|ex_button) .*? at (-?\d+),(-?\d+)(?: \([a-z, ]+\))?$)re");
    static const std::regex kCovered(R"re(^\s*(\S+) (?:button|ex_button) .*\((?:[a-z ]+, )*covered\)$)re");
    for (const std::string& line : out_) {
      std::smatch m;
      if (std::regex_match(line, m, kPoint))
        out.push_back({m[1], std::stoi(m[2]), std::stoi(m[3])});
      else if (std::regex_match(line, m, kCovered))
        covered->push_back(m[1]);
    }
    return out;
  }
  // Every listed button of a fresh listing is reached by a touch at its listed point, and none of
  // the screens named is covered; gives the listed points by path.
  std::map<std::string, std::pair<int, int>> EachListedPointReachesItsButton(const std::vector<std::string>& screens) {
    std::vector<std::string> covered;
    const std::vector<ListedButton> listed = ListedButtons(&covered);
    std::map<std::string, std::pair<int, int>> out;
    for (const ListedButton& b : listed) {
      engine::Control* control = ui_touch::Lookup(b.path);
      EXPECT_NE(control, nullptr) << b.path;
      const std::optional<app::TouchTarget> taken = app::TouchTargetAt(eng_.gui(), b.x, b.y);
      EXPECT_TRUE(taken && taken->control == control)
          << b.path << " listed at " << b.x << "," << b.y << " is not what a touch there reaches";
      out[b.path] = {b.x, b.y};
    }
    for (const std::string& screen : screens) {
      const auto on = [&](const std::string& path) { return path.rfind(screen + "/", 0) == 0; };
      EXPECT_TRUE(std::any_of(listed.begin(), listed.end(), [&](const ListedButton& b) { return on(b.path); }))
          << screen << " lists no button at a point";
      for (const std::string& path : covered) EXPECT_FALSE(on(path)) << path << " is covered";
    }
    return out;
  }
  // The path the highlight frames: the one the lesson names, or, given none, the indicator's.
  std::string MaskPath() {
    const auto* ui = dynamic_cast<const CGuideIndicatorUI*>(CUIManage::Singleton().GetUIController(CGuideIndicatorUI::kTypeName));
    return ui && ui->IsShowing() && ui->ui_main && ui->ui_main->mask_info ? ui->ui_main->mask_info->path : "";
  }
  // Touches the listed centre of the highlight that frames the control at path.
  void TouchHighlighted(const std::string& path) {
    ASSERT_TRUE(Within(2, [&] { return MaskPath() == path; })) << At() << " frames " << MaskPath();
    const std::optional<Listed> listed = ListedHighlight();
    ASSERT_TRUE(listed) << At() << ": no highlight listed that catches touches";
    engine::Control* control = ui_touch::Lookup(path);
    ASSERT_NE(control, nullptr) << path;
    const GuiScreenRect at = g_fnGetControlScreenRect(*control);
    EXPECT_EQ(std::vector<double>({listed->x, listed->y, listed->w, listed->h}),
              std::vector<double>({std::round(at.x), std::round(at.y), std::round(at.width), std::round(at.height)}))
        << path << ": the highlight sits on its control";
    EXPECT_THAT(out_, ::testing::Not(::testing::Contains(::testing::HasSubstr(" overlap: ")))) << At();
    const std::optional<app::TouchTarget> taken = app::TouchTargetAt(eng_.gui(), listed->cx, listed->cy);
    ASSERT_TRUE(taken) << path;
    EXPECT_EQ(taken->control, control) << "the touch at the listed centre " << listed->cx << "," << listed->cy
                                       << " reaches " << path;
    ASSERT_TRUE(front_->Run("touch " + std::to_string(std::lround(listed->cx)) + " " + std::to_string(std::lround(listed->cy))));
  }
};

TEST_F(HighlightTouchRoad, EveryHighlightOfTheFirstBattlesTakesATouchAtItsListedCentre) {
  EnterWithFrontEnd("first_campaign.json");
  // Guide 30: the first hero slot opens the hero picker, then the fight button starts the battle.
  Prepare(1);
  ASSERT_TRUE(WhenAt("30:0")) << At();
  TouchHighlighted("CBattlePrepareUI/CBattlePrepareHeroPrefab/CBattlePrepareHeroItemPrefab_1/1");
  ASSERT_TRUE(WhenAt("30:1")) << At();
  EXPECT_TRUE(Showing("CBattlePrepareSelectUI"));
  ASSERT_TRUE(Tap("CBattlePrepareSelectUI/CBattlePrepareSelectPrefab/1[0]/1[0]/10"));
  ASSERT_TRUE(WhenAt("30:3")) << At();
  TouchHighlighted("CBattlePrepareUI/CBattlePrepareFirePrefab/1");
  ASSERT_TRUE(Within(10, [&] { return g_fnGetBattleFieldInstance() && Field().IsBattleStarted(); })) << Ids();
  Land();
  Win();
  ASSERT_TRUE(eng_.guide().IsFinished(30));

  // Guide 60: the field skill's item, then the army, framed in turn.
  ASSERT_NO_FATAL_FAILURE(HurtInTheSecondBattle());
  TalkThrough();
  TalkThrough();
  ASSERT_TRUE(WhenAt("60:15")) << At();
  eng_.Call("energy", [&] { Field().mgr_fieldskill->AddEnergy(1000); });
  TouchHighlighted("CBattleStartPveUI/CBattleStartPvePrefab/CBattleSkillItemPvePrefab/1");
  ASSERT_TRUE(WhenAt("60:16")) << At();
  // The army's area is no control: its centre takes the touch on the field, where the skill lands.
  ASSERT_TRUE(Within(1, [&] { return Showing("CGuideIndicatorUI"); }));
  const std::optional<Listed> area = ListedHighlight();
  ASSERT_TRUE(area) << At();
  EXPECT_FALSE(app::TouchTargetAt(eng_.gui(), area->cx, area->cy)) << "no button over the army";
  ASSERT_TRUE(front_->Run("touch " + std::to_string(std::lround(area->cx)) + " " + std::to_string(std::lround(area->cy))));
  ASSERT_TRUE(WhenAt("-1")) << At();
  EXPECT_EQ(RaisedCount(EVTID::GUIDE_PVE_CAST_SKILL_SUCCESS), 1);

  // Guide 550: the main army's item sends the supply.
  const std::vector<CLogicActor*> soldiers = Field().GetPlayerTeamByIndex(1)->GetActorArray();
  eng_.Call("losses", [&] {
    soldiers[1]->Dead();
    soldiers[2]->Dead();
  });
  ASSERT_TRUE(WhenAt("550:4")) << At();
  TalkThrough();
  ASSERT_TRUE(WhenAt("550:5")) << At();
  TouchHighlighted("CBattleStartPveUI/CBattleStartPvePrefab/CBattleHeroMainItemPrefab/1");
  ASSERT_TRUE(WhenAt("-1")) << At();
  EXPECT_EQ(RaisedCount(EVTID::PLAYER_TEAM_SUPPLYED), 1);
  Win();

  // Guide 551: the second slot, the picker's free hero, then the sub army's item, with four items
  // in the unit bar.
  Prepare(3);
  ASSERT_TRUE(WhenAt("551:1")) << At();
  TouchHighlighted("CBattlePrepareUI/CBattlePrepareHeroPrefab/CBattlePrepareHeroItemPrefab_2/1");
  ASSERT_TRUE(WhenAt("551:3")) << At();
  ASSERT_TRUE(Within(2, [&] { return MaskPath().rfind("CBattlePrepareSelectUI/", 0) == 0; })) << MaskPath();
  TouchHighlighted(MaskPath());
  ASSERT_TRUE(WhenAt("551:5")) << At();
  EXPECT_EQ(g_game_client->pve_battle_mgr->GetSelectedHeroId(2), 2);
  Fire();
  Land();
  ASSERT_TRUE(WhenAt("551:6")) << At();
  TouchHighlighted("CBattleStartPveUI/CBattleStartPvePrefab/CBattleHeroSubItemPrefab/1");
  ASSERT_TRUE(WhenAt("551:7")) << At();
  EXPECT_EQ(RaisedCount(EVTID::PVE_SUB_ARMY_SELECTED), 1);
  EXPECT_TRUE(server_->failures().empty());
}

// The first mission's prepare screen and battle overlay list each button at a point where a touch
// reaches it; the hero slot is listed where the lesson's highlight centres, and a touch at the
// slot's listed point picks it.
TEST_F(HighlightTouchRoad, EachButtonOfThePrepareScreenAndTheOverlayIsListedWhereATouchReachesIt) {
  EnterWithFrontEnd("first_campaign.json");
  Prepare(1);
  ASSERT_TRUE(WhenAt("30:0")) << At();
  const std::string mask = "CBattlePrepareUI/CBattlePrepareHeroPrefab/CBattlePrepareHeroItemPrefab_1/1";
  ASSERT_TRUE(Within(2, [&] { return MaskPath() == mask; })) << MaskPath();
  const std::map<std::string, std::pair<int, int>> prepare = EachListedPointReachesItsButton({"CBattlePrepareUI"});
  const auto slot = std::find_if(prepare.begin(), prepare.end(),
                                 [&](const auto& b) { return ui_touch::Lookup(b.first) == ui_touch::Lookup(mask); });
  ASSERT_NE(slot, prepare.end()) << "the hero slot is listed at no point";
  const std::optional<Listed> highlight = ListedHighlight();
  ASSERT_TRUE(highlight);
  EXPECT_EQ(slot->second, std::pair(int(highlight->cx), int(highlight->cy))) << "the highlight centres on " << slot->first;
  EXPECT_TRUE(prepare.count("CBattlePrepareUI/CBattlePrepareFirePrefab/btn_start")) << "Start is listed at a point";
  const auto [x, y] = slot->second;
  ASSERT_TRUE(front_->Run("touch " + std::to_string(x) + " " + std::to_string(y)));
  ASSERT_TRUE(WhenAt("30:1")) << At();
  ASSERT_TRUE(Within(3, [&] { return Showing("CBattlePrepareSelectUI"); }));
  EachListedPointReachesItsButton({"CBattlePrepareSelectUI"});
  ASSERT_TRUE(Tap("CBattlePrepareSelectUI/CBattlePrepareSelectPrefab/1[0]/1[0]/10"));
  ASSERT_TRUE(WhenAt("30:3")) << At();
  Fire();
  ASSERT_TRUE(Within(3, [&] { return Showing("CBattleStartPveUI"); }));
  const std::map<std::string, std::pair<int, int>> overlay = EachListedPointReachesItsButton({"CBattleStartPveUI"});
  for (const char* path :
       {"CBattleStartPveUI/CBattleStartPvePrefab/scl_items[0]/btn_item", "CBattleStartPveUI/CBattleStartPveExitPrefab/btn_exit"})
    EXPECT_TRUE(overlay.count(path)) << path << " is listed at no point";
  EXPECT_TRUE(server_->failures().empty());
}

// A lesson whose battle ends before it is practised ends with the battle and counts as passed:
// the abilities it guards open, and nothing of it stays over the result screen.
TEST_F(AbilityGuidesRoad, ALessonItsBattleEndsFirstIsPassedAndLeavesTheResultFree) {
  EnterWithFrontEnd("first_campaign.json");
  FireTheFirstMission();
  Land();
  ASSERT_TRUE(WhenAt("30:7")) << At();
  ASSERT_TRUE(Showing("CGuideTalkUI"));
  EXPECT_FALSE(g_fnAbilityEnabled(A::HoldingArmy));
  eng_.Call("enemies fall", [&] {
    for (const engine::battle::Handle h : Field().logic().LiveActors())
      if (CLogicActor* actor = CLogicActor::GetActor(h); actor && actor->GetCampId() != 1) actor->Dead();
  });
  ASSERT_TRUE(Within(20, [&] { return Showing("CBattleResultPveUI"); })) << Ids();
  EXPECT_EQ(At(), "-1");
  EXPECT_TRUE(eng_.guide().IsFinished(30));
  EXPECT_THAT(Open({A::Formating, A::FocusTarget, A::HoldingArmy}), ::testing::Each(true));
  EXPECT_FALSE(Showing("CGuideTalkUI"));
  EXPECT_FALSE(Showing("CGuideIndicatorUI"));
  EXPECT_TRUE(Within(2, [&] {
    const std::vector<std::string> log = server_->log();
    return std::any_of(log.begin(), log.end(), [](const std::string& l) {
      return l.find("C2S_SET_GUIDE_FINISH") != std::string::npos && l.find("Value=30") != std::string::npos;
    });
  })) << "the server is told";
  ASSERT_TRUE(Within(3, [&] { return test_support::ControlShows("CBattleResultPveUI/CBattleResultPvePrefab/0"); }));
  ASSERT_TRUE(Tap("CBattleResultPveUI/CBattleResultPvePrefab/0"));
  ASSERT_TRUE(Within(10, [&] { return Showing("CPveMainUI"); })) << Ids();
}

// The lesson holds the first mission's enemy in its place from the start of the battle while it
// teaches, though the enemy sees the army across the field. Left unmarked, the enemy is let go when
// the lesson ends: it comes on and the army beats it, with no further touch.
TEST_F(AbilityGuidesRoad, TheEnemyTheLessonHeldUnmarkedComesOnWhenItEndsAndIsBeaten) {
  EnterWithFrontEnd("first_campaign.json");
  FireTheFirstMission();
  ASSERT_TRUE(WhenAt("30:4")) << At();
  EXPECT_TRUE(Held(Enemy()));
  Land();
  ASSERT_TRUE(WhenAt("30:7")) << At();
  const auto where = [&] {
    const auto [x, y, z] = Enemy().GetActorArray().front()->GetPosition();
    (void)z;
    return std::pair(x, y);
  };
  const std::pair<double, double> start = where();
  TalkThrough();
  ASSERT_TRUE(WhenAt("30:9")) << At();
  TalkThrough();
  ASSERT_TRUE(WhenAt("30:12", 5)) << At();
  EXPECT_EQ(where(), start) << "it held its place through the lesson";
  EXPECT_TRUE(Held(Enemy()));
  TalkThrough();
  ASSERT_TRUE(WhenAt("-1")) << At();
  EXPECT_FALSE(Held(Enemy())) << "let go with the lesson";
  ASSERT_TRUE(Within(2, [&] { return where() != start; })) << "it comes on";
  ASSERT_TRUE(Within(60, [&] { return Showing("CBattleResultPveUI"); })) << Ids();
  ASSERT_TRUE(Within(3, [&] { return test_support::ControlShows("CBattleResultPveUI/CBattleResultPvePrefab/8"); }));
  EXPECT_EQ(test_support::TextAt("CBattleResultPveUI/CBattleResultPvePrefab/8"), "Victory");
}

}  // namespace
