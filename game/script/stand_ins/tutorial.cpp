/*
 * Answers tutorial questions from two process-wide settings, and enters game states with callbacks
 * that mark the loading progress on the game client. The settings do not belong to the manager, so
 * they outlast it until ResetTutorial.
 */
#include "game/script/stand_ins/tutorial.h"

#include <memory>
#include <set>

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/script_config.h"
#include "game/script/battle/client/battle_client.h"
#include "game/script/game_client.h"

namespace game {

namespace {

bool production_finished_quickly = false;
// Holds the abilities that are switched off, so an empty set means that all are enabled.
std::set<EAbility> abilities_off;

}  // namespace

bool g_fnAbilityEnabled(EAbility ability) { return abilities_off.count(ability) == 0; }

void g_guideFuncEnableGuiInput() { g_fnGetBattleDisplay().SetInputCaptured(false); }

namespace stand_ins {
void SetAbilityEnabled(EAbility ability, bool enabled) {
  if (enabled)
    abilities_off.erase(ability);
  else
    abilities_off.insert(ability);
}
}  // namespace stand_ins

void CGuideMgr::InitGuideFromGameMessage(const std::string&) {
  if (g_fnIsGuideEnable())
    Eng().console().Line("CGuideMgr: the tutorial is switched on but not built, no step runs");
}

void g_guideFuncEnterGameState(EGameState state) {
  if (!g_game_client) return;
  auto context = std::make_shared<CStateContext>();
  context->load_scene_callback = [](EGameState) {
    // The client is looked up again because these callbacks are kept in the context and can run
    // after this function returns. For CGameStateMain the begin flag is set during entry and the
    // end flag a frame later.
    if (g_game_client) g_game_client->enter_game_state_begin = true;
  };
  context->load_scene_complete_callback = [](EGameState) {
    if (g_game_client) g_game_client->enter_game_state_end = true;
  };
  g_game_client->EnterGameState(state, std::move(context));
  Eng().gui().InitAllScenes();
}

bool g_guideFuncCheckShowActivity() { return false; }

bool g_fnGuideIsProductionFinishedQuickly() { return production_finished_quickly; }

namespace stand_ins {

void InitGuideMgr() {
  if (g_game_client) g_game_client->mgr_guide.reset(std::make_unique<CGuideMgr>());
}

void SetProductionFinishedQuickly(bool finished) { production_finished_quickly = finished; }

// Also switches every ability back on, not just the production flag.
void ResetTutorial() {
  production_finished_quickly = false;
  abilities_off.clear();
}

}  // namespace stand_ins

}  // namespace game
