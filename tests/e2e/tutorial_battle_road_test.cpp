// The whole main tutorial of a new role over TCP, as a person plays it from the terminal: the
// opening guide's dialogue and highlighted task button, the tutorial battle of guide 170 played
// by touches (send the army, move it, trace the line, mark a tower) up to the win and back on the
// main screen, then the last guide 180; the local server hears each guide's start and
// finish in order and nothing of the battle. A lost battle is said to be lost and fought again,
// what is left of an army that lost soldiers still follows the hand to the win, and the first
// campaign mission's lesson after the tutorial goes past the hero its slot already holds.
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
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/battle/battle_field_instance.h"
#include "game/script/battle/client/battle_client.h"
#include "game/script/battle/logic_actor.h"
#include "game/script/battle/logic_facility.h"
#include "game/script/battle/logic_team.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/guide/guide_battle_mgr.h"
#include "game/script/guide/guide_mgr.h"
#include "game/script/guide/ui_guide_indicator.h"
#include "game/script/main_camera.h"
#include "game/script/player/player_attribute.h"
#include "game/script/pve/pve_battle_mgr.h"
#include "support/front_end_road.h"
#include "support/raised_count.h"
#include "support/shown.h"

namespace {

using namespace game;
using namespace ::testing;

class TutorialBattleRoad : public test_support::FrontEndRoad {
 protected:
  TutorialBattleRoad() : FrontEndRoad("UTC") { eng_.device().guide_enabled = true; }

  bool Showing(const char* screen) { return test_support::ScreenShows(eng_, screen); }
  // The screen point of a world point of the battle, as the front end's touch takes it.
  static std::string Screen(double wx, double wy) {
    const auto [sx, sy] = g_fnGetBattleCamera()->WorldToScreenPos(wx, wy);
    return std::to_string(std::lround(sx)) + " " + std::to_string(std::lround(sy));
  }
  static std::pair<double, double> Road(int64_t index) {
    return *g_fnGetBattleFieldInstance()->mgr_roadpoint.GetRoadPointPosition(index);
  }
  // The guide reports the server received, in order: "start 10", "finish 10", ...
  std::vector<std::string> GuideReports() const {
    std::vector<std::string> out;
    const std::regex value(R"(Value=(\d+))");
    for (const auto& r : server_->received()) {
      const char* kind = r.id == MSGID::C2S_SET_GUIDE_START ? "start " : r.id == MSGID::C2S_SET_GUIDE_FINISH ? "finish " : nullptr;
      std::smatch m;
      if (kind && std::regex_search(r.text, m, value)) out.push_back(kind + m[1].str());
    }
    return out;
  }
  int Raised(int id) {
    return test_support::RaisedCount(eng_.events(), id);
  }

  // A new role named, through the opening guide's highlighted task button, to the task window.
  void ToTheTaskWindow() {
    StartServer(Account("new_role.json"));
    BootToLogin();
    StartFrontEnd();
    PressEnter();
    // The role is named: the first try is taken, the first registration refused.
    ASSERT_TRUE(Pump([&] { return Showing("CRegisterUI"); }, std::chrono::seconds(10))) << Ids();
    for (int i = 1; i <= 2; ++i) {
      ASSERT_TRUE(Run("type CRegisterUI/CRegisterPrefab/3 Knight"));
      ASSERT_TRUE(Pump([&] { return server_->CountOf(MSGID::C2S_CHECK_PLAYER_NAME) == i; }));
      Settle();
    }
    ASSERT_TRUE(Run("tap CRegisterUI/CRegisterPrefab/7"));
    ASSERT_TRUE(Pump([&] { return server_->CountOf(MSGID::CS2_FIRST_INIT_ROLE_DATA) == 1; }));
    Settle();
    ASSERT_TRUE(Run("tap CRegisterUI/CRegisterPrefab/7"));
    ASSERT_TRUE(Pump([&] { return InMain(); }, std::chrono::seconds(10))) << Ids();

    // The opening guide: two lines of dialogue, then the highlighted task button.
    ASSERT_TRUE(Within(5, [&] { return Showing("CGuideTalkUI"); }));
    ASSERT_TRUE(Run("tap CGuideTalkUI/CGuideTalkLeftPrefab/5"));
    ASSERT_TRUE(Run("tap CGuideTalkUI/CGuideTalkLeftPrefab/5"));
    ASSERT_TRUE(Within(5, [&] { return Showing("CGuideIndicatorUI"); }));
    ASSERT_TRUE(Run("tap CMainRightDownFunUI/CMainDownFunPrefab/task/0"));
    ASSERT_TRUE(Within(5, [&] { return Showing("CTaskMainUI"); }));
    ASSERT_TRUE(Pump([&] { return GuideReports().size() >= 2; })) << ::testing::PrintToString(GuideReports());
    EXPECT_THAT(GuideReports(), ElementsAre("start 10", "finish 10"));
  }

  // From there into the started tutorial battle.
  void IntoTheBattle() {
    ToTheTaskWindow();
    if (HasFatalFailure()) return;
    // Closing the task window starts the tutorial battle; its start screen shows even while the
    // tutorial hides every other screen.
    ASSERT_TRUE(Run("tap CTaskMainUI/CVanoCommonBgPrefab/94"));
    ASSERT_TRUE(Within(10, [&] {
      const CBattleFieldInstance* field = g_fnGetBattleFieldInstance();
      return field && field->IsBattleStarted() && Showing("CBattleStartGuideUI");
    })) << Ids();
    EXPECT_EQ(*g_fnGetBattleFieldInstance()->GetBattleType(), EBattleType::Guide);
    EXPECT_FALSE(Showing("CMainRightDownFunUI"));
  }

  // A try of the battle, as the hand asks for it: the army lands where the hand points.
  void Land() {
    for (int id : {EVTID::GUIDE_PLAYER_TEAM_CREATED, EVTID::GUIDE_PLAYER_IN_FORMATION_POSITION,
                   EVTID::GUIDE_PLAYER_FORMATING_COMPLETED, EVTID::GUIDE_BATTLE_FIRST_TOWER_CLEANED,
                   EVTID::GUIDE_PLAYER_SET_FOCUS, EVTID::GUIDE_BATTLE_SUCCEEDED})
      before_try_[id] = Raised(id);
    const auto [sx, sy] = Road(guide_battle::kSendArmyPoint);
    ASSERT_TRUE(Run("touch " + Screen(sx, sy)));
    ASSERT_TRUE(Within(3, [&] { return Once(EVTID::GUIDE_PLAYER_TEAM_CREATED); }));
  }

  // It walks to the formation position and takes up the traced line. Only a drag along the line
  // is taken for it: a touch is not, neither at the line's middle nor 200 pixels beside it.
  void WalkAndTrace() {
    const auto [fx, fy] = Road(guide_battle::kFormationPosition);
    ASSERT_TRUE(Within(1, [&] { return g_game_client->guide_battle_mgr->input_mode() == CGuideBattleMgr::EInputMode::Free; }));
    ASSERT_TRUE(Run("touch " + Screen(fx, fy)));
    ASSERT_TRUE(Within(20, [&] { return Once(EVTID::GUIDE_PLAYER_IN_FORMATION_POSITION); }));
    const auto [ax, ay] = Road(guide_battle::kFormationLineFirst);
    const auto [bx, by] = Road(guide_battle::kFormationLineLast);
    ASSERT_TRUE(Run("touch " + Screen((ax + bx) / 2, (ay + by) / 2)));
    ASSERT_TRUE(Run("touch 800 360"));
    Within(0.5, [] { return false; });
    EXPECT_EQ(Raised(EVTID::GUIDE_PLAYER_FORMATING_COMPLETED), before_try_[EVTID::GUIDE_PLAYER_FORMATING_COMPLETED])
        << "a touch is no trace of the line";
    EXPECT_EQ(g_game_client->guide_battle_mgr->input_mode(), CGuideBattleMgr::EInputMode::Formating);
    ASSERT_TRUE(Run("drag " + Screen(ax, ay) + " " + Screen(bx, by)));
    ASSERT_TRUE(Within(1, [&] { return Once(EVTID::GUIDE_PLAYER_FORMATING_COMPLETED); }));
  }

  void PlayToTheLine() {
    Land();
    if (HasFatalFailure()) return;
    WalkAndTrace();
  }

  // Then it fires on the first tower and a left tower is marked; the gate falls and the army
  // marches through to the win.
  void PlayToTheWin() {
    PlayToTheLine();
    if (HasFatalFailure()) return;
    FireMarkAndWin();
  }

  void FireMarkAndWin() {
    ASSERT_TRUE(Within(30, [&] { return Once(EVTID::GUIDE_BATTLE_FIRST_TOWER_CLEANED); }));
    ASSERT_TRUE(Within(1, [&] { return g_game_client->guide_battle_mgr->input_mode() == CGuideBattleMgr::EInputMode::Focus; }));
    const auto* tower = dynamic_cast<CLogicFacility*>(g_fnGetBattleFieldInstance()->GetObjectByIndex(1001));
    ASSERT_NE(tower, nullptr);
    const auto [tx, ty, tz] = tower->GetActor()->GetPosition();
    (void)tz;
    ASSERT_TRUE(Run("touch " + Screen(tx, ty)));
    ASSERT_TRUE(Within(1, [&] { return Once(EVTID::GUIDE_PLAYER_SET_FOCUS); }));
    ASSERT_TRUE(Within(60, [&] { return Once(EVTID::GUIDE_BATTLE_SUCCEEDED); }));
  }

  // The event came once in this try.
  bool Once(int id) { return Raised(id) == before_try_[id] + 1; }

  std::map<int, int> before_try_;
};

TEST_F(TutorialBattleRoad, ANewRolePlaysTheMainTutorialAndThenItsBattleByTouches) {
  IntoTheBattle();
  if (HasFatalFailure()) return;
  const std::size_t before = server_->received().size();

  PlayToTheWin();
  if (HasFatalFailure()) return;

  // Back on the main screen the guide ends.
  ASSERT_TRUE(Within(10, [&] { return InMain() && GuideReports().size() == 6; })) << Ids();
  EXPECT_THAT(GuideReports(),
              ElementsAre("start 10", "finish 10", "start 170", "finish 170", "start 180", "finish 180"));
  // Nothing of the battle went to the server: after its start only the world map's requests (of
  // the way back, and as its camera follows the ship home), the battle guide's finish and the last
  // guide's start and finish.
  const std::vector<int> received = Received();
  std::vector<int> after(received.begin() + static_cast<long>(before), received.end());
  EXPECT_THAT(after, ::testing::Each(::testing::AnyOf(MSGID::C2S_MAP_FIXED_BUILDING, MSGID::C2S_ENTER_MAP,
                                                      MSGID::C2S_SET_GUIDE_FINISH, MSGID::C2S_SET_GUIDE_START)));
  after.erase(std::remove_if(after.begin(), after.end(),
                             [](int id) { return id == MSGID::C2S_MAP_FIXED_BUILDING || id == MSGID::C2S_ENTER_MAP; }),
              after.end());
  EXPECT_THAT(after, ElementsAre(MSGID::C2S_SET_GUIDE_FINISH, MSGID::C2S_SET_GUIDE_START, MSGID::C2S_SET_GUIDE_FINISH));
  EXPECT_FALSE(Showing("CBattleStartGuideUI"));
  EXPECT_TRUE(server_->failures().empty());
}

// A lost battle is fought again: the guide starts it anew in place, and the second try wins.
TEST_F(TutorialBattleRoad, ALostTutorialBattleIsFoughtAgainAndTheWinReachesTheLastGuide) {
  IntoTheBattle();
  if (HasFatalFailure()) return;
  PlayToTheLine();
  if (HasFatalFailure()) return;
  // Lost on purpose: every soldier falls.
  const CBattleFieldInstance* lost = g_fnGetBattleFieldInstance();
  eng_.Call("fall", [&] {
    for (CLogicActor* actor : lost->GetPlayerTeamByIndex(1)->GetActorArray()) actor->Dead();
  });
  ASSERT_TRUE(Within(5, [&] { return Raised(EVTID::GUIDE_BATTLE_FAILED) == 1; }));
  // The advisor says the battle is lost; it starts again once the player has read it.
  ASSERT_TRUE(Within(3, [&] { return Showing("CGuideTalkUI"); })) << Ids();
  EXPECT_THAT(test_support::TextAt("CGuideTalkUI/CGuideTalkLeftPrefab/2"), HasSubstr("the battle is lost"));
  Within(2, [] { return false; });
  EXPECT_EQ(Raised(EVTID::GUIDE_BATTLE_START), 1) << "not before the word is read";
  ASSERT_TRUE(Run("tap CGuideTalkUI/CGuideTalkLeftPrefab/5"));
  ASSERT_TRUE(Within(5, [&] {
    const CBattleFieldInstance* field = g_fnGetBattleFieldInstance();
    return field && field->IsBattleStarted() && !field->GetPlayerTeamByIndex(1) && Raised(EVTID::GUIDE_BATTLE_START) == 2;
  })) << "the battle starts again in place";
  EXPECT_EQ(eng_.states().Current(), static_cast<int>(EGameState::Battle));
  EXPECT_EQ(g_game_client->mgr_guide->GetCurrentGuideInfoId(), 170);
  EXPECT_THAT(GuideReports(), ElementsAre("start 10", "finish 10", "start 170")) << "no finish for the lost try";
  PlayToTheWin();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Within(10, [&] { return InMain() && GuideReports().size() == 6; })) << Ids();
  EXPECT_THAT(GuideReports(),
              ElementsAre("start 10", "finish 10", "start 170", "finish 170", "start 180", "finish 180"));
  EXPECT_TRUE(server_->failures().empty());
}

// Four soldiers fall out of the towers' reach, right after the landing: the lower row alone is
// left, whose places in the formation lie far from its middle. It still reaches the formation
// position where the hand points, takes up the line and wins.
TEST_F(TutorialBattleRoad, TheLowerRowAloneFollowsTheHandToTheWin) {
  IntoTheBattle();
  if (HasFatalFailure()) return;
  Land();
  if (HasFatalFailure()) return;
  CLogicTeam* army = g_fnGetBattleFieldInstance()->GetPlayerTeamByIndex(1);
  ASSERT_NE(army, nullptr);
  ASSERT_EQ(army->GetActorCount(), 6);
  double lowest = 0;
  for (const CLogicActor* soldier : army->GetActorArray()) lowest = std::max(lowest, std::get<1>(soldier->GetPosition()));
  eng_.Call("fall", [&] {
    for (CLogicActor* soldier : army->GetActorArray())
      if (std::get<1>(soldier->GetPosition()) < lowest - 1) soldier->Dead();
  });
  ASSERT_TRUE(Within(1, [&] { return army->GetActorCount() == 2; }));
  WalkAndTrace();
  if (HasFatalFailure()) return;
  FireMarkAndWin();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Within(10, [&] { return InMain() && GuideReports().size() == 6; })) << Ids();
  EXPECT_TRUE(server_->failures().empty());
}

// After the whole tutorial the first campaign mission's preparation: the role's one hero is in the
// first slot already (the tutorial battle put it there), so the lesson goes past the slot and
// highlights the fight button at once, with no hero list over it, and a touch at the highlight
// reaches the button.
TEST_F(TutorialBattleRoad, AfterTheTutorialTheFirstMissionsLessonGoesPastTheHeroItsSlotHolds) {
  IntoTheBattle();
  if (HasFatalFailure()) return;
  PlayToTheWin();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Within(10, [&] { return InMain() && GuideReports().size() == 6; })) << Ids();
  ASSERT_TRUE(g_game_client->pve_battle_mgr->GetSelectedHeroId(1).has_value());
  ASSERT_TRUE(Run("raise PVE_MAIN_OPEN 0"));
  ASSERT_TRUE(Within(5, [&] { return Showing("CPveMainUI"); })) << Ids();
  ASSERT_TRUE(Run("tap CPveMainUI/CPveMainPrefab/CPveStagePrefab/6"));
  ASSERT_TRUE(Within(5, [&] { return Showing("CPveMissionUI"); })) << Ids();
  ASSERT_TRUE(Run("tap CPveMissionUI/CPveMissionPrefab/6"));
  ASSERT_TRUE(Within(10, [&] { return Showing("CBattlePrepareUI"); })) << Ids();
  const engine::GuideRunner& runner = eng_.guide();
  ASSERT_TRUE(Within(3, [&] { return runner.CurrentId() == 30 && runner.CurrentActionIndex() == 3; }))
      << runner.CurrentId() << ":" << runner.CurrentActionIndex();
  const auto* indicator = dynamic_cast<const CGuideIndicatorUI*>(CUIManage::Singleton().GetUIController(CGuideIndicatorUI::kTypeName));
  ASSERT_TRUE(Within(1, [&] { return indicator && indicator->IsShowing() && indicator->ui_main->mask_info; }));
  const CGuideMaskInfo& highlight = *indicator->ui_main->mask_info;
  EXPECT_EQ(highlight.path, "CBattlePrepareUI/CBattlePrepareFirePrefab/1");
  EXPECT_FALSE(Showing("CBattlePrepareSelectUI"));
  // Nothing covers the highlight, and the way out stays hidden as in the lesson's usual road: a
  // touch at the highlight's centre reaches the fight button, which asks the server to start.
  EXPECT_FALSE(test_support::ControlShows("CBattlePrepareUI/CBattlePrepareExitPrefab/1"));
  const int starts = server_->CountOf(MSGID::C2S_PVE_BATTLE_START);
  ASSERT_TRUE(Run("touch " + std::to_string(std::lround(highlight.x + highlight.w / 2)) + " " +
                  std::to_string(std::lround(highlight.y + highlight.h / 2))));
  ASSERT_TRUE(Pump([&] { return server_->CountOf(MSGID::C2S_PVE_BATTLE_START) == starts + 1; })) << Ids();
  // The server starts it with the role's one hero, and the lesson goes on once the army lands.
  ASSERT_TRUE(Within(10, [&] {
    const CBattleFieldInstance* field = g_fnGetBattleFieldInstance();
    return field && field->IsBattleStarted() && Showing("CBattleStartPveUI");
  })) << Ids();
  EXPECT_EQ(g_fnGetBattleFieldInstance()->init_battle_data().battle_syn_id, 101);
  ASSERT_TRUE(Run("touch " + Screen(480, 480)));
  ASSERT_TRUE(Within(3, [&] { return g_fnGetBattleFieldInstance()->GetPlayerTeamByIndex(1) != nullptr; }));
  ASSERT_TRUE(Within(5, [&] { return Showing("CGuideTalkUI"); })) << Ids();
  EXPECT_THAT(test_support::TextAt("CGuideTalkUI/CGuideTalkLeftPrefab/2"), HasSubstr("Your army has landed"));
  EXPECT_EQ(runner.CurrentId(), 30);
  EXPECT_TRUE(server_->failures().empty());
}

// The task the opening guide shows finished brings its diamonds when it is claimed, and the
// attribute push that brings them keeps the name the role was just given.
TEST_F(TutorialBattleRoad, TheOpeningGuidesFinishedTaskBringsItsDiamondsWhenClaimed) {
  ToTheTaskWindow();
  if (HasFatalFailure()) return;
  const CPlayerAttribute& attribute = *g_game_client->player_attribute;
  EXPECT_EQ(test_support::TextAt("CMainBaseInfoUI/CMainBaseInfoPrefab/lb_diamond"), "100");
  ASSERT_TRUE(Run("tap CTaskMainUI/CTaskPrefab/CTaskCategoryPrefab_0/CTaskItemPrefab_0_102/btn_get"));
  ASSERT_TRUE(Pump([&] { return Showing("CTipGetRewardUI"); })) << Ids();
  ASSERT_TRUE(Within(1, [&] { return test_support::TextAt("CMainBaseInfoUI/CMainBaseInfoPrefab/lb_diamond") == "120"; }))
      << test_support::TextAt("CMainBaseInfoUI/CMainBaseInfoPrefab/lb_diamond");
  EXPECT_EQ(attribute.GetName(), "Knight");
  EXPECT_EQ(test_support::TextAt("CMainBaseInfoUI/CMainBaseInfoPrefab/lb_player_name"), "Knight");
  EXPECT_TRUE(server_->failures().empty());
}

}  // namespace
