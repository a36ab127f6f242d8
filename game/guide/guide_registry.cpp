#include "game/guide/guide_registry.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/guide_function.h"
#include "game/script/guide/guide_actions.h"
#include "game/guide/guide_conditions.h"
#include "game/guide/guide_step_conditions.h"
#include "game/guide/guide_highlights.h"
#include "game/script/guide/guide_gates.h"
#include "game/script/guide/guide_mgr.h"
#include "game/script/guide/guide_ship.h"
#include "game/script/guide/guide_battle_mgr.h"
#include "game/script/game_client.h"
#include "game/script/ui_main_right_down_fun.h"

namespace game {

namespace {

using K = engine::GuideArgKind;
using Args = engine::GuideArgs;
constexpr engine::GuideArgSpec kInt{K::Int}, kIntOrText{K::IntOrText}, kText{K::Text}, kBool{K::Bool},
    kInts{K::IntList}, kTable{K::Table};
constexpr engine::GuideArgSpec kOptIntOrText{K::IntOrText, true}, kOptNumber{K::Number, true},
    kOptText{K::Text, true}, kOptInts{K::IntList, true};

std::optional<int64_t> IntOf(const Args& a, std::size_t k) { return a[k] ? a[k]->AsInt() : std::nullopt; }
std::optional<double> NumberOf(const Args& a, std::size_t k) {
  return a[k] ? std::optional<double>(a[k]->number) : std::nullopt;
}
std::optional<std::vector<int>> IntsOf(const Args& a, std::size_t k) {
  return a[k] ? std::optional<std::vector<int>>(a[k]->ints) : std::nullopt;
}
int I(const Args& a, std::size_t k) { return static_cast<int>(a[k]->i); }

// A step's end function: an action of the registry that takes no argument; "" for none.
std::function<void()> EndAction(const std::string& name) {
  if (name.empty()) return {};
  return [name] {
    const engine::GuideFunction* fn = g_guideRegistry().Find(name);
    const bool callable = fn && !fn->condition &&
                          std::all_of(fn->args.begin(), fn->args.end(), [](const auto& a) { return a.optional; });
    if (!callable) {
      Eng().console().Line(fmt::format("guide: the end function \"{}\" is no action without arguments", name));
      return;
    }
    fn->call(Args(fn->args.size()));
  };
}

engine::GuideRegistry Build() {
  engine::GuideRegistry r;
  auto action0 = [&r](const char* name, void (*fn)()) { r.AddAction(name, {}, [fn](const Args&) { fn(); }); };
  auto check0 = [&r](const char* name, bool (*fn)()) { r.AddCondition(name, {}, [fn](const Args&) { return fn(); }); };

  // Conditions.
  r.AddCondition("g_guideFuncCheckUIVisible", {kText}, [](const Args& a) { return g_guideFuncCheckUIVisible(a[0]->text); });
  r.AddCondition("g_guideFuncCheckUIInvisible", {kText},
                 [](const Args& a) { return g_guideFuncCheckUIInvisible(a[0]->text); });
  check0("g_guideFuncCheckUIStackEmpty", &g_guideFuncCheckUIStackEmpty);
  r.AddCondition("g_guideFuncCheckGameState", {kIntOrText},
                 [](const Args& a) { return g_guideFuncCheckGameState(IntOf(a, 0)); });
  r.AddCondition("g_guideFuncCheckNotGameState", {kIntOrText},
                 [](const Args& a) { return !g_guideFuncCheckGameState(IntOf(a, 0)); });
  r.AddCondition("g_guideFuncIsLoadStateEnd", {kOptIntOrText},
                 [](const Args& a) { return g_guideFuncIsLoadStateEnd(IntOf(a, 0)); });
  r.AddCondition("g_guideFuncCheckMainBaseBuildingInCamera", {kInt, kInt},
                 [](const Args& a) { return g_guideFuncCheckMainBaseBuildingInCamera(I(a, 0), I(a, 1)); });
  r.AddCondition("g_guideFuncCheckHaveResBuilding", {kIntOrText},
                 [](const Args& a) { return g_guideFuncCheckHaveResBuilding(IntOf(a, 0)); });
  r.AddCondition("g_guideFuncCheckHaveNoResBuilding", {kIntOrText}, [](const Args& a) {
    return IntOf(a, 0).has_value() && !g_guideFuncCheckHaveResBuilding(IntOf(a, 0));
  });
  r.AddCondition("g_guideFuncCheckBuildingLevel", {kInt, kOptNumber, kOptNumber}, [](const Args& a) {
    return g_guideFuncCheckBuildingLevel(a[0]->i, NumberOf(a, 1), NumberOf(a, 2));
  });
  r.AddCondition("g_guideFuncCheckGuideMissionStatus", {kIntOrText, kIntOrText},
                 [](const Args& a) { return g_guideFuncCheckGuideMissionStatus(IntOf(a, 0), IntOf(a, 1)); });
  r.AddCondition("g_guideFuncCheckHasMission", {kIntOrText, kOptText}, [](const Args& a) {
    return g_guideFuncCheckHasMission(IntOf(a, 0),
                                      a[1] ? std::optional<std::string_view>(a[1]->text) : std::nullopt);
  });
  r.AddCondition("g_guideFuncCheckRecommendTask", {kIntOrText},
                 [](const Args& a) { return g_guideFuncCheckRecommendTask(IntOf(a, 0)); });
  check0("g_guideFuncCheckNoNearestBase", &g_guideFuncCheckNoNearestBase);
  check0("g_guideFuncCheckNoNearestResPoint", &g_guideFuncCheckNoNearestResPoint);
  r.AddCondition("g_guideFuncCheckPveMissionAccomplished", {kIntOrText},
                 [](const Args& a) { return g_guideFuncCheckPveMissionAccomplished(IntOf(a, 0)); });
  r.AddCondition("g_guideFuncCheckPVESelectedHero", {kIntOrText},
                 [](const Args& a) { return g_guideFuncCheckPVESelectedHero(IntOf(a, 0)); });
  check0("g_guideFuncCheckShowActivity", &g_guideFuncCheckShowActivity);
  check0("g_guideFuncCheckShowRank", &g_guideFuncCheckShowRank);
  check0("g_guideFuncCheckShowHero", &g_guideFuncCheckShowHero);

  // Hiding and showing.
  r.AddAction("g_guideFuncSetHideAllUI", {kBool}, [](const Args& a) { g_guideFuncSetHideAllUI(a[0]->b); });
  r.AddAction("g_guideFuncSetHideUIPrefab", {kText, kBool},
              [](const Args& a) { g_guideFuncSetHideUIPrefab(a[0]->text, a[1]->b); });
  r.AddAction("g_guideFuncDelHideUIPrefab", {kText}, [](const Args& a) { g_guideFuncDelHideUIPrefab(a[0]->text); });
  r.AddAction("g_guideFuncHideOtherBase", {kBool}, [](const Args& a) { g_guideFuncHideOtherBase(a[0]->b); });
  r.AddAction("g_guideFuncHideUIControll", {kText, kInts},
              [](const Args& a) { g_guideFuncHideUIControll(a[0]->text, IntsOf(a, 1)); });
  r.AddAction("g_guideFuncUIControllEnableScroll", {kText, kBool},
              [](const Args& a) { g_guideFuncUIControllEnableScroll(a[0]->text, a[1]->b); });
  r.AddAction("g_guideSetVisible", {kText, kBool, kOptInts},
              [](const Args& a) { g_guideSetVisible(a[0]->text, a[1]->b, IntsOf(a, 2)); });
  r.AddAction("g_guideFuncShowMainDownFuncBtn", {kText},
              [](const Args& a) { g_guideFuncShowMainDownFuncBtn(a[0]->text); });
  action0("g_guideFuncRemoveAllHideMainDownFuncBtn", &g_guideFuncRemoveAllHideMainDownFuncBtn);
  r.AddAction("g_guideFuncRefreshDownRight", {kBool}, [](const Args& a) { g_guideFuncRefreshDownRight(a[0]->b); });

  // Highlights.
  r.AddAction("g_guideFuncMaskGuiControll", {kText}, [](const Args& a) { g_guideFuncMaskGuiControll(a[0]->text); });
  r.AddAction("g_guideFuncMaskMainBaseResBuilding", {kInt},
              [](const Args& a) { g_guideFuncMaskMainBaseResBuilding(I(a, 0)); });
  r.AddAction("g_guideFuncMaskMainBaseBuilding", {kInt, kInt},
              [](const Args& a) { g_guideFuncMaskMainBaseBuilding(I(a, 0), I(a, 1)); });
  action0("g_guideFuncMaskNearestOtherBase", &g_guideFuncMaskNearestOtherBase);
  action0("g_guideFuncMaskNearestResPoint", &g_guideFuncMaskNearestResPoint);

  // Cameras and game states.
  r.AddAction("g_guideFuncMoveCameraToMainBaseBuilding", {kInt, kInt},
              [](const Args& a) { g_guideFuncMoveCameraToMainBaseBuilding(I(a, 0), I(a, 1)); });
  r.AddAction("g_guideFuncMoveNearestOtherBase", {kOptNumber},
              [](const Args& a) { g_guideFuncMoveNearestOtherBase(NumberOf(a, 0)); });
  r.AddAction("g_guideFuncMoveNearestResPoint", {kOptNumber},
              [](const Args& a) { g_guideFuncMoveNearestResPoint(NumberOf(a, 0)); });
  action0("g_guideFuncLockMainStateCameraDrag", &g_guideFuncLockMainStateCameraDrag);
  action0("g_guideFuncUnlockMainStateCameraDrag", &g_guideFuncUnlockMainStateCameraDrag);
  action0("g_guideFuncLockMainBaseStateCameraDrag", &g_guideFuncLockMainBaseStateCameraDrag);
  action0("g_guideFuncUnlockMainBaseStateCameraDrag", &g_guideFuncUnlockMainBaseStateCameraDrag);
  r.AddAction("g_guideFuncEnterGameState", {kInt},
              [](const Args& a) { g_guideFuncEnterGameState(static_cast<EGameState>(a[0]->i)); });

  // Timers, input and dialogue.
  r.AddAction("g_guideFuncWaitTimer", {{K::Number}}, [](const Args& a) { g_guideFuncWaitTimer(a[0]->number); });
  action0("g_guideFuncPauseTimer", &guide_actions::PauseTimerForGuide);
  action0("g_guideFuncContinueTimer", &guide_actions::ContinueTimerForGuide);
  action0("g_guideFuncDisableGuiInput", &g_guideFuncDisableGuiInput);
  action0("g_guideFuncEnableGuiInput", &g_guideFuncEnableGuiInput);
  action0("g_guideFuncLockInputOnToggleState", &g_guideFuncLockInputOnToggleState);
  action0("g_guideFuncUnlockInputOnToggleState", &g_guideFuncUnlockInputOnToggleState);
  action0("g_guideFuncClearTalk", &g_guideFuncClearTalk);
  r.AddAction("g_guideFuncAddTalk", {kTable},
              [](const Args& a) { g_guideFuncAddTalk(CGuideTalkInfo::FromFields(a[0]->table)); });
  r.AddAction("g_guideFuncShowTalk", {kOptNumber}, [](const Args& a) { g_guideFuncShowTalk(NumberOf(a, 0)); });

  // The campaign battle.
  action0("g_guideFuncEnableSupplyArmy", &g_guideFuncEnableSupplyArmy);
  action0("g_guideFuncEnableHealSkill", &g_guideFuncEnableHealSkill);
  action0("g_guideFuncEnableSubArmy", &g_guideFuncEnableSubArmy);
  action0("g_guideFuncMonitorPveHpWarn", &g_guideFuncMonitorPveHpWarn);
  action0("g_guideFuncPointPveTeam", &g_guideFuncPointPveTeam);
  action0("g_guideFuncTipSendSubArmy", &g_guideFuncTipSendSubArmy);
  action0("g_guideFuncHoldPveEnemy", &g_guideFuncHoldPveEnemy);

  // Flying controls.
  r.AddAction("g_guideFuncFlyGui", {kText, {K::Number}, {K::Number}, {K::Number}, kText, kInts}, [](const Args& a) {
    g_guideFuncFlyGui(a[0]->text, a[1]->number, a[2]->number, a[3]->number, EndAction(a[4]->text), a[5]->ints);
  });
  r.AddAction("g_guideFuncFlyGuiCenter", {kText, {K::Number}, kInts},
              [](const Args& a) { g_guideFuncFlyGuiCenter(a[0]->text, a[1]->number, a[2]->ints); });

  // The ship on the world map.
  r.AddAction("g_guideFuncSetOtherBaseHideRange", {kInt, {K::Number}},
              [](const Args& a) { g_guideFuncSetOtherBaseHideRange(I(a, 0), a[1]->number); });
  action0("g_guideFuncCreateSpaceship", &g_guideFuncCreateSpaceship);
  action0("g_guideFuncMoveSpaceship", &g_guideFuncMoveSpaceship);
  action0("g_guideFuncPauseSpaceship", &g_guideFuncPauseSpaceship);
  action0("g_guideFuncResumeSpaceship", &g_guideFuncResumeSpaceship);

  // Listed highlights, the first stage's preparation screen, battle conditions and values.
  r.AddAction("g_guideFuncMaskConstructResBuilding", {kInt, kInt},
              [](const Args& a) { g_guideFuncMaskConstructResBuilding(I(a, 0), I(a, 1)); });
  action0("g_guideFuncMaskMapBuff100001", &g_guideFuncMaskMapBuff100001);
  action0("g_guideFuncTipSelectSubArmy", &g_guideFuncTipSelectSubArmy);
  action0("g_guideFuncHideUIPVE_1_1", &g_guideFuncHideUIPVE_1_1);
  action0("g_guideFuncShowUIPVE_1_1", &g_guideFuncShowUIPVE_1_1);
  check0("g_guideFuncCheckSupplyArmy", &g_guideFuncCheckSupplyArmy);
  check0("g_guideFuncCheckSubArmy", &g_guideFuncCheckSubArmy);
  r.AddValue("g_guideFuncGetSoldierTypeName", &g_guideFuncGetSoldierTypeName);
  r.AddValue("g_guideFuncGetSoldierEnergyComsume", &g_guideFuncGetSoldierEnergyComsume);
  r.AddValue("g_guideFuncGetHealSkillEnergyComsume", &g_guideFuncGetHealSkillEnergyComsume);
  // The tutorial battle: the operations of the game client's tutorial battle manager.
  const auto battle = [&r](const char* name, void (CGuideBattleMgr::*fn)()) {
    r.AddAction(name, {}, [fn](const Args&) {
      if (g_game_client && g_game_client->guide_battle_mgr) (g_game_client->guide_battle_mgr.get()->*fn)();
    });
  };
  battle("CGuideBattleMgr_StartFirstBattle", &CGuideBattleMgr::StartFirstBattle);
  battle("CGuideBattleMgr_MovePlayerTeam", &CGuideBattleMgr::MovePlayerTeam);
  battle("CGuideBattleMgr_MoveToFormatingPoint", &CGuideBattleMgr::MoveToFormatingPoint);
  battle("CGuideBattleMgr_Format", &CGuideBattleMgr::Format);
  battle("CGuideBattleMgr_EngagingFire", &CGuideBattleMgr::EngagingFire);
  battle("CGuideBattleMgr_SetFocus", &CGuideBattleMgr::SetFocus);
  battle("CGuideBattleMgr_End", &CGuideBattleMgr::End);
  return r;
}

}  // namespace

const engine::GuideRegistry& g_guideRegistry() {
  static const engine::GuideRegistry registry = Build();
  return registry;
}

namespace guide_registry {
void Init() {
  Eng().guide().SetRegistry(&g_guideRegistry());
  guide_mgr::Init();
}
}  // namespace guide_registry

}  // namespace game
