/*
 * Turns tutorial steps into calls on the guide manager, the UI, the map and city states, and the
 * running battle. Targets are looked up at call time rather than kept, since screens, states and
 * battles come and go between steps. Highlight actions queue a record in the guide manager and
 * then raise an event. What outlasts a single call sits in g_actions: the input mask, the health
 * watch and the holds. A hold belongs to the guide that was current when it was taken; Watch
 * starts a timer for it, and WatchHold, run by that timer, releases it once the current guide id
 * differs.
 */
#include "game/script/guide/guide_actions.h"

#include "engine/core/engine.h"
#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/guide_function.h"
#include "game/login_res/common/script_config_net.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/battle/battle_field_instance.h"
#include "game/script/battle/client/battle_client.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/game_state_main.h"
#include "game/script/guide/guide_battle_mgr.h"
#include "game/launch_res/string_format.h"
#include "game/script/battle/battle_logic_interface.h"
#include "game/script/battle/logic_actor.h"
#include "game/script/battle/logic_team.h"
#include "game/script/main_base/game_state_main_base.h"

namespace game {

double g_guide_camera_ease_time = 0.5;

namespace {

// What the running guide holds, and the watch that lets go of it once the guide has ended.
struct Hold {
  // Id of the guide the flags below were set for. Watch rewrites it when another guide starts to
  // hold something, and WatchHold compares it with the current id to notice that the owner has
  // ended.
  int guide = -1;
  bool timers_paused = false;
  bool enemy_held = false;
  std::optional<engine::TimerId> watch;
};

struct State {
  // The id g_fnOpenWaitMask returned, needed to close that same mask; empty while no mask is open
  // from here.
  std::optional<int> input_mask;
  std::optional<engine::TimerId> hp_watch;
  Hold hold;
};
State g_actions;

CPrefabGui* PieceAt(std::string_view path) {
  return CUIManage::Exists() ? CUIManage::Singleton().GetPrefabBySplashEx(path) : nullptr;
}

// Accepts a null object, so callers can pass on the result of a nearest search that found nothing;
// the camera then stays where it is.
void MoveTo(const std::shared_ptr<CHexaObject>& object, std::optional<double> ease) {
  CGameStateMain* main = g_fnGetMainState();
  if (!object || !main) return;
  const auto [x, y] = object->GetGrid();
  main->MoveMainCamera(x, y, ease);
}

}  // namespace

void g_guideSetVisible(std::string_view path, bool flag, std::optional<std::vector<int>> ids) {
  CPrefabGui* piece = PieceAt(path);
  if (!piece) return;
  // Without ids the whole piece is switched. With ids only those controls change and the piece
  // itself keeps its state; an id that finds no control is skipped, and an empty list changes
  // nothing.
  if (!ids) {
    piece->Visible(flag);
    return;
  }
  if (!piece->gui) return;
  for (int id : *ids)
    if (engine::Control* c = piece->gui->Find(id)) c->visible = flag;
}

void g_guideFuncUIControllEnableScroll(std::string_view path, bool flag) {
  if (!CUIManage::Exists()) return;
  const CUIManage::SpriteGuiPath found = CUIManage::Singleton().GetSpriteGUICtrlBySplashEx(path);
  if (found.control && found.control->list()) found.control->enabled = flag;
}

void g_guideFuncMaskGuiControll(std::string path) {
  // The record is queued before the event is raised, so it is already there when the event is
  // handled. The event goes out even if no guide manager exists.
  if (CGuideMgr* guide = game_client::Find(&CGameClient::mgr_guide))
    guide->PushbackGuideMaskInfoByUIPath(std::move(path));
  Raise(EVTID::GUIDE_INDICATOR_OPEN);
}

void g_guideFuncMaskMainBaseResBuilding(int slot) {
  if (CGuideMgr* guide = game_client::Find(&CGameClient::mgr_guide)) guide->PushbackGuideMaskInfoOfResBuilding(slot);
  Raise(EVTID::GUIDE_INDICATOR_OPEN);
}

void g_guideFuncMaskMainBaseBuilding(int kind, int slot) {
  if (CGuideMgr* guide = game_client::Find(&CGameClient::mgr_guide)) guide->PushbackGuideMaskInfoOfBuilding(kind, slot);
  Raise(EVTID::GUIDE_INDICATOR_OPEN);
}

void g_guideFuncMaskNearestOtherBase() {
  if (CGuideMgr* guide = game_client::Find(&CGameClient::mgr_guide))
    guide->PushbackGuideMaskInfoOfHexaObject(guide->GetNearestOtherbase());
  Raise(EVTID::GUIDE_INDICATOR_OPEN);
}

void g_guideFuncMaskNearestResPoint() {
  if (CGuideMgr* guide = game_client::Find(&CGameClient::mgr_guide))
    guide->PushbackGuideMaskInfoOfHexaObject(guide->GetNearestResPoint());
  Raise(EVTID::GUIDE_INDICATOR_OPEN);
}

void g_guideFuncMoveCameraToMainBaseBuilding(int kind, int slot) {
  CGameStateMainBase* city = g_fnGetMainBaseState();
  if (!city || !city->camera) return;
  auto object = city->GetObject(static_cast<EMainBaseObjectType>(kind), slot);
  if (!object) return;
  const engine::Vec3 p = object->GetPosition();
  city->camera->MoveCamera(p.x, p.y, p.z, g_guide_camera_ease_time);
}

void g_guideFuncMoveNearestOtherBase(std::optional<double> ease) {
  if (CGuideMgr* guide = game_client::Find(&CGameClient::mgr_guide)) MoveTo(guide->GetNearestOtherbase(), ease);
}

void g_guideFuncMoveNearestResPoint(std::optional<double> ease) {
  if (CGuideMgr* guide = game_client::Find(&CGameClient::mgr_guide)) MoveTo(guide->GetNearestResPoint(), ease);
}

void g_guideFuncLockMainStateCameraDrag() {
  if (CGameStateMain* main = g_fnGetMainState()) main->LockCameraInput();
}
void g_guideFuncUnlockMainStateCameraDrag() {
  if (CGameStateMain* main = g_fnGetMainState()) main->UnlockCameraInput();
}
void g_guideFuncLockMainBaseStateCameraDrag() {
  if (CGameStateMainBase* city = g_fnGetMainBaseState()) city->LockCameraInput();
}
void g_guideFuncUnlockMainBaseStateCameraDrag() {
  if (CGameStateMainBase* city = g_fnGetMainBaseState()) city->UnlockCameraInput();
}

void g_guideFuncEnterGameState(EGameState state) {
  if (!g_game_client) return;
  auto context = std::make_shared<CStateContext>();
  // These callbacks may run after this function has returned, so they capture nothing and check
  // the global client again when they are called.
  context->load_scene_callback = [](EGameState) {
    if (g_game_client) g_game_client->enter_game_state_begin = true;
  };
  context->load_scene_complete_callback = [](EGameState) {
    if (g_game_client) g_game_client->enter_game_state_end = true;
  };
  g_game_client->EnterGameState(state, std::move(context));
  Eng().gui().InitAllScenes();
}

void g_guideFuncWaitTimer(double seconds) {
  if (CGuideMgr* guide = game_client::Find(&CGameClient::mgr_guide)) guide->Wait(seconds);
}

void g_guideFuncDisableGuiInput() { g_fnGetBattleDisplay().SetInputCaptured(true); }
void g_guideFuncEnableGuiInput() { g_fnGetBattleDisplay().SetInputCaptured(false); }

void g_guideFuncLockInputOnToggleState() {
  // Locks do not nest: a second call while the mask is open does nothing, so one unlock is enough
  // however many times the lock was asked for.
  if (!g_actions.input_mask) g_actions.input_mask = g_fnOpenWaitMask();
}

void g_guideFuncUnlockInputOnToggleState() {
  if (g_actions.input_mask) g_fnCloseWaitMask(*g_actions.input_mask);
  g_actions.input_mask.reset();
}

void g_guideFuncClearTalk() {
  if (CGuideMgr* guide = game_client::Find(&CGameClient::mgr_guide)) guide->ClearGuideTalk();
}

void g_guideFuncAddTalk(CGuideTalkInfo info) {
  if (CGuideMgr* guide = game_client::Find(&CGameClient::mgr_guide)) guide->PushbackGuideTalkInfo(std::move(info));
}

void g_guideFuncShowTalk(std::optional<double> alpha) {
  Raise(EVTID::GUIDE_TALK_OPEN, static_cast<int>(alpha.value_or(1)));
}

void g_guideFuncEnableSupplyArmy() { Raise(EVTID::PVE_ENABLE_SUPPLY_ARMY); }

void g_guideFuncEnableHealSkill() {
  // The controls can be shown only if the battle start screen is present, but the event below is
  // raised either way.
  if (CPrefabGui* piece = PieceAt("CBattleStartPveUI/CBattleStartPvePrefab"); piece && piece->gui)
    for (int id : {2, 3, 4})
      if (engine::Control* c = piece->gui->Find(id)) c->visible = true;
  Raise(EVTID::PVE_ENABLE_HEAL_SKILL);
}

void g_guideFuncEnableSubArmy() { Raise(EVTID::PVE_ENABLE_SUB_ARMY); }

// Starts a 30-times-a-second check of the player's first team that warns once and then removes
// itself. A repeated call replaces the earlier timer, so two watches never run side by side.
void g_guideFuncMonitorPveHpWarn() {
  CGuideMgr* guide = game_client::Find(&CGameClient::mgr_guide);
  if (!guide || !g_fnGetBattleFieldInstance()) return;
  if (g_actions.hp_watch) guide->DestroyTimer(*g_actions.hp_watch);
  g_actions.hp_watch = guide->CreateTimer(
      [](engine::TimerId) {
        // Looked up on every tick, because the battle may end while the timer runs. Without a
        // battle or team the tick just returns and the watch goes on.
        CBattleFieldInstance* field = g_fnGetBattleFieldInstance();
        const std::vector<CLogicTeam*> teams = field ? field->GetPlayerTeams() : std::vector<CLogicTeam*>{};
        CLogicTeam* team = teams.empty() ? nullptr : teams.front();
        if (!team) return;
        for (CLogicActor* actor : team->GetActorArray()) {
          const int64_t max = actor ? actor->GetMaxHP() : 0;
          // Warns at 60 percent health or below, using whole numbers only. With a maximum of 500,
          // 300 health gives 3000 against 3000 and warns, while 301 gives 3010 and is skipped. A
          // null actor counts as maximum 0 and is skipped too.
          if (max <= 0 || actor->GetHP() * 10 > max * 6) continue;
          Raise(EVTID::MONITOR_PVE_HP_WARN);
          if (CGuideMgr* g = game_client::Find(&CGameClient::mgr_guide); g && g_actions.hp_watch)
            g->DestroyTimer(*g_actions.hp_watch);
          // Clearing the id and returning at once makes this a single warning, even if several
          // soldiers are low in the same tick.
          g_actions.hp_watch.reset();
          return;
        }
      },
      1.0 / 30);
}

namespace {

// The world position of the player's first team in the running battle.
std::optional<std::pair<double, double>> FirstTeamPosition() {
  CBattleFieldInstance* field = g_fnGetBattleFieldInstance();
  const CLogicTeam* team = field ? field->GetPlayerTeamByIndex(1) : nullptr;
  if (!team) return std::nullopt;
  const auto [x, y, z] = team->GetPosition();
  (void)z;
  return std::pair{x, y};
}

void OpenHandAtFirstTeam(int action, const char* tip) {
  const auto at = FirstTeamPosition();
  if (!at) return;
  Raise(EVTID::GUIDE_HAND_OPEN, engine::EventArgs{action, 0, {g_fnStringFormat(tip), guide_battle::HandPoints({*at})}});
}

}  // namespace

void g_guideFuncPointPveTeam() {
  // Checked here as well as in OpenHandAtFirstTeam, so that without a team neither the hand nor
  // the highlight appears.
  const auto at = FirstTeamPosition();
  if (!at) return;
  OpenHandAtFirstTeam(guide_battle::kHandClickScene, "guide_battle_cast_heal");
  if (CGuideMgr* guide = game_client::Find(&CGameClient::mgr_guide))
    guide->PushbackGuideMaskInfoOfBattleArea(at->first, at->second, 420, 420);
  Raise(EVTID::GUIDE_INDICATOR_OPEN);
}

void g_guideFuncTipSendSubArmy() {
  OpenHandAtFirstTeam(guide_battle::kHandPressScene, "guide_tip_press_to_send_sub_army");
}

namespace {

// A soldier of a camp hostile to the player's: of the other sign.
bool IsEnemy(const CLogicActor& actor) {
  // The product is negative only for opposite signs: camps 1 and -1 give -1, an enemy; 1 and 2
  // give 2, and camp 0 gives 0, neither of them an enemy. Widening first keeps the product from
  // overflowing an int.
  return static_cast<int64_t>(actor.GetCampId()) * g_fnBattlePlayerCampId() < 0;
}

void SetEnemyHeld(CBattleFieldInstance& field, bool held) {
  for (const engine::battle::Handle h : field.logic().LiveActors())
    if (CLogicActor* actor = CLogicActor::GetActor(h); actor && IsEnemy(*actor))
      actor->SetCanMove(!held, engine::battle::MoveRestriction::Held);
}

bool ArmyHasMarkedATarget(const CBattleFieldInstance& field) {
  for (const CLogicTeam* team : field.GetPlayerTeams())
    for (const CLogicActor* actor : team->GetActorArray())
      if (actor && actor->GetMarkTarget()) return true;
  return false;
}

void LetGoOfEnemy() {
  if (!g_actions.hold.enemy_held) return;
  // The flag is cleared before the battle is looked up, so the hold ends even when there is no
  // battle left to release soldiers in.
  g_actions.hold.enemy_held = false;
  if (CBattleFieldInstance* field = g_fnGetBattleFieldInstance()) SetEnemyHeld(*field, false);
}

void LetGoOfTimers() {
  // Timers are continued only if a guide's pause is on record here; a pause begun elsewhere is
  // left alone.
  if (!g_actions.hold.timers_paused) return;
  g_actions.hold.timers_paused = false;
  g_guideFuncContinueTimer();
}

// Run every 1/30 s while something is held (also while the engine's timers are paused): the
// enemy stays held, newcomers too, until an army marks a target or the battle is gone; once the
// guide that holds has ended, it lets go of everything.
void WatchHold() {
  Hold& hold = g_actions.hold;
  if (Eng().guide().CurrentId() != hold.guide) {
    LetGoOfEnemy();
    LetGoOfTimers();
  }
  if (hold.enemy_held) {
    CBattleFieldInstance* field = g_fnGetBattleFieldInstance();
    if (!field || ArmyHasMarkedATarget(*field))
      LetGoOfEnemy();
    else
      SetEnemyHeld(*field, true);
  }
  // The timer removes itself only when neither kind of hold is left, so ending one does not stop
  // the watch over the other.
  if (hold.enemy_held || hold.timers_paused || !hold.watch) return;
  if (CGuideMgr* guide = game_client::Find(&CGameClient::mgr_guide)) guide->DestroyTimer(*hold.watch);
  hold.watch.reset();
}

// Something is held now for the running guide: the watch runs until it is all let go.
void Watch() {
  Hold& hold = g_actions.hold;
  const int guide_id = Eng().guide().CurrentId();
  // Holds left by an earlier guide are released before the new id is stored; otherwise they would
  // pass to the new guide and last as long as it does.
  if (hold.guide != guide_id) {
    LetGoOfEnemy();
    LetGoOfTimers();
    hold.guide = guide_id;
  }
  CGuideMgr* guide = game_client::Find(&CGameClient::mgr_guide);
  if (hold.watch || !guide) return;
  // This timer has to tick during a pause as well, because it is what ends the pause of a guide
  // that has gone.
  hold.watch = guide->CreateTimer([](engine::TimerId) { WatchHold(); }, 1.0 / 30, -1, true);
}

}  // namespace

void g_guideFuncHoldPveEnemy() {
  CBattleFieldInstance* field = g_fnGetBattleFieldInstance();
  if (!field || ArmyHasMarkedATarget(*field)) return;
  // Must come before the flag is set: when the guide has changed, Watch releases the old holds and
  // would clear a flag set earlier.
  Watch();
  g_actions.hold.enemy_held = true;
  SetEnemyHeld(*field, true);
}

namespace guide_actions {

void Init() { g_actions = State{}; }

void PauseTimerForGuide() {
  Watch();
  g_actions.hold.timers_paused = true;
  g_guideFuncPauseTimer();
}

// Leaves the watch timer alone; at its next tick WatchHold finds nothing held and removes it, or
// keeps it if the enemy is still held.
void ContinueTimerForGuide() {
  g_actions.hold.timers_paused = false;
  g_guideFuncContinueTimer();
}

}  // namespace guide_actions

}  // namespace game
