/*
 * Runs one battle at a time as a game state. Start() copies the context, builds the battle field
 * and camera and queues the scene's load steps; Fire() queues units and skills and has
 * StartBattle() called when its run ends. With a manual start, Fire() waits for
 * ManualStartBattleResp(); otherwise Start() calls it directly. OnResult() reports a defeat at
 * once and a victory after RunWinSequence(). Start() and Clean() both raise generation_, so steps
 * and timers left from an earlier battle do nothing. Clean() must come before another Start().
 */
#include "game/script/game_state_battle.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/common/launch_enum.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/login_res/common/audio.h"
#include "game/login_res/common/common_function.h"
#include "game/script/battle/battle_logic_interface.h"
#include "game/script/battle/battle_skill_data.h"
#include "game/script/battle/client/actor_object.h"
#include "game/script/battle/client/battle_client.h"
#include "game/script/battle/client/battle_displayers.h"
#include "game/script/battle/logic_actor.h"
#include "game/script/battle/logic_team.h"
#include "game/script/battle/script_skill.h"
#include "game/script/common/command.h"
#include "game/script/common/game_wov.h"
#include "game/script/common/timer_data.h"
#include "game/script/game_event.h"
#include "game/script/game_message.h"
#include "game/script/main_camera.h"

namespace game {

namespace {

// Reads a comma-separated cell. A cell without text gives an empty list; an entry without a value
// becomes 0 and is not dropped, so the entries after it keep their slot positions.
std::vector<int64_t> IntList(const WovRecordPtr& row, const char* column) {
  std::vector<int64_t> out;
  const auto text = row->GetString(column);
  if (!text) return out;
  for (const auto& v : g_fnSplitStringToIntArray(*text, ",")) out.push_back(v.value_or(0));
  return out;
}

}  // namespace

CGameStateBattle::CGameStateBattle() : CGameState(EGameState::Battle, "CGameStateBattle") { EnableTick(); }

CGameStateBattle::~CGameStateBattle() {
  // Clean() asserts that a battle exists, so it is skipped when the state was already left or
  // never entered.
  if (battle_field_) Clean();
}

BattleContextPtr CGameStateBattle::Context() {
  if (auto context = std::dynamic_pointer_cast<CBattleContext>(state_context())) return context;
  // Entered without a battle (the front end's state switch): an empty battle with the request's
  // callbacks.
  auto context = std::make_shared<CBattleContext>();
  if (const StateContextPtr& plain = state_context()) {
    context->load_scene_callback = plain->load_scene_callback;
    context->load_scene_complete_callback = plain->load_scene_complete_callback;
    context->enter_state_end_callback = plain->enter_state_end_callback;
  }
  // The new context is stored, not just returned, because Fire() reads enter_state_end_callback
  // from state_context() later.
  SetContext(context);
  return context;
}

void CGameStateBattle::VirtualOnEnter(EGameState) { Start(); }

// Captures the generation current when the step is made, not when it runs, and compares the two at
// run time.
CommandFn CGameStateBattle::Step(std::function<void()> fn, engine::SourcePlace where) {
  // Every step belongs to its battle only: a replaced battle's steps do nothing.
  return CommandFn(
      [this, generation = generation_, fn = std::move(fn)]() -> CommandAnswer {
        if (generation == generation_ && battle_field_) fn();
        return {};
      },
      where);
}

void CGameStateBattle::Start() {
  g_fnDebugAssert(!battle_field_, "CGameStateBattle: a battle field exists already");
  const BattleContextPtr context = Context();
  // Raised before any step is made, so the steps below carry this battle's number.
  ++generation_;
  battle_data_ = context->battle_data;
  func_manual_start_ = context->func_manual_start;
  func_load_callback_ = context->func_load_callback;
  func_result_callback_ = context->result_callback;
  func_actor_creating_callback_ = context->actor_creating_callback;
  func_team_creating_callback_ = context->team_creating_callback;
  logic_input_callback_ = context->logic_input_callback;
  battle_wov_id_ = context->battle_wov_id;
  difficulty_ = context->difficulty.value_or(0);
  // Cleared first, so a battle without a valid wov_pve_battle row has no enemy slots:
  // GetSlotCount() then gives 0.
  array_slot_actor_base_.reset();
  array_slot_actor_level_.reset();
  if (battle_wov_id_ && wov_pve_battle && wov_pve_battle->IsDataValid(*battle_wov_id_))
    if (const WovRecordPtr row = wov_pve_battle->GetDataSafe(*battle_wov_id_)) {
      array_slot_actor_base_ = IntList(row, "Enemy_Actor");
      array_slot_actor_level_ = IntList(row, "Enemy_level");
    }
  camera_ = std::make_unique<CMainCamera>();
  battle_field_ = std::make_unique<CBattleFieldInstance>(std::make_unique<CBattleGlueClient>(), battle_data_,
                                                         [this](bool win) { OnResult(win); },
                                                         context->array_instruction.get());
  // Published before the load steps are queued, so code that goes through g_fnGetBattleField()
  // finds the field while they run.
  g_fnSetBattleField(battle_field_.get());

  const auto step = [this](std::function<void()> fn, engine::SourcePlace where = engine::SourcePlace::current()) {
    return Step(std::move(fn), where);
  };
  CCommandExecutor_Init(ECommandLoadingType::Radar);
  CCommandExecutor_AddCommand(step([this] { battle_field_->LoadSceneFile(); }));
  // Queued ahead of the logic file and the units, so display objects created from those steps on
  // reach OnDisplayObject().
  CCommandExecutor_AddCommand(step([this] {
    g_fnGetBattleDisplay().SetCreateCallback(
        [this](engine::ObjectHandle display, engine::battle::Handle logic, engine::battle::ObjectType type) {
          OnDisplayObject(display, logic, type);
        });
  }));
  CCommandExecutor_AddCommand(step([this] { battle_field_->InitBattleLog(); }));
  CCommandExecutor_AddCommand(step([this] { battle_field_->InitStatistics(); }));
  CCommandExecutor_AddCommand(step([this] { battle_field_->LoadLogicFile(); }));
  CCommandExecutor_AddCommand(step([this] { battle_field_->LoadForbiddenFile(); }));
  CCommandExecutor_AddCommand(step([] { g_fnBattleSetViewCamera(); }));
  // The object table is walked when this step runs, after the step that loads the logic file, and
  // not while Start() is queueing. The step helper is captured by copy because Start()'s local is
  // gone by then. Each preload looks its object up again by index, as the object may have been
  // removed in the meantime.
  CCommandExecutor_AddCommand(step([this, step] {
    for (const auto& [index, object] : battle_field_->GetIndexedObjectTable())
      if (object->HasPreload())
        CCommandExecutor_AddCommand(step([this, index = index] {
          if (CLogicObject* o = battle_field_->GetObjectByIndex(index)) o->VirtualPreload();
        }));
  }));
  // With a manual start the load and enter callbacks are queued behind the scene's steps, before
  // any units are known; otherwise Fire() queues them behind the unit and skill steps.
  if (func_manual_start_) {
    if (func_load_callback_) CCommandExecutor_AddCommand(step([this] { func_load_callback_(); }));
    CCommandExecutor_AddCommand(step([this] {
      rotating_simulator_.reset();
      rotating_simulator_ = std::make_unique<CFacilityRotatingSimulator>();
    }));
    // Copied out of the context, so the step still has its callback if the state's context is
    // replaced.
    const auto enter_end = context->enter_state_end_callback;
    if (enter_end) CCommandExecutor_AddCommand(step([enter_end] { enter_end(EGameState::Battle); }));
    CCommandExecutor_Run(false);
  } else {
    Fire(false);
  }
  load_state_end_ = true;
}

// Queues the second half of the load: preloads first, then unit data, unit instances and skill
// data. The battle starts from the completion callback and not from a step.
void CGameStateBattle::Fire(bool immediate) {
  const int generation = generation_;
  const auto step = [this](std::function<void()> fn, engine::SourcePlace where = engine::SourcePlace::current()) {
    return Step(std::move(fn), where);
  };
  CCommandExecutor_Init(is_ready.value_or(false) ? ECommandLoadingType::BattleStart : ECommandLoadingType::Common);
  // The simulator lives while a manual-start battle waits for its units; for other battles this
  // step has nothing to drop.
  CCommandExecutor_AddCommand(step([this] { rotating_simulator_.reset(); }));
  // A record replays the live start: its level was made from the default seed, its units load
  // after the server's.
  if (battle_data_->type == EBattleType::Record)
    CCommandExecutor_AddCommand(step([this] { battle_field_->RandomSeed(battle_data_->battle_random_seed); }));
  for (const SFieldSkillInit& skill : battle_data_->field_skill_init)
    CCommandExecutor_AddCommand(step([id = skill.SkillId] { g_fnPreloadFieldSkill(id); }));
  if (battle_data_->unit_data_init)
    for (const CProtoBattleSoldier& soldier : *battle_data_->unit_data_init) {
      // The skill ids are collected now and moved into the step by value, because the soldier
      // reference belongs to this loop; a missing value counts as skill 0.
      std::vector<int64_t> skills;
      for (const auto& entry : soldier.BattleAttr.MessageN32) skills.push_back(entry.Value.value_or(0));
      CCommandExecutor_AddCommand(step([actor = soldier.ActorId.value_or(0), camp = soldier.CampId, skills] {
        g_fnPreloadActorResource(actor, camp, skills);
      }));
    }
  CCommandExecutor_AddCommand(step([this] { battle_field_->LoadUnitData(); }));
  CCommandExecutor_AddCommand(step([this] { battle_field_->LoadUnitInstance(); }));
  CCommandExecutor_AddCommand(step([] { g_fnInitializeScriptSkillData(); }));
  CCommandExecutor_AddCommand(step([this] { battle_field_->LoadFieldSkillData(); }));
  // Start() has queued both callbacks already when there is a manual start; queueing them here too
  // would call them twice.
  if (!func_manual_start_) {
    if (func_load_callback_) CCommandExecutor_AddCommand(step([this] { func_load_callback_(); }));
    const auto enter_end = state_context()->enter_state_end_callback;
    if (enter_end) CCommandExecutor_AddCommand(step([enter_end] { enter_end(EGameState::Battle); }));
  }
  // Readiness overrides the caller: even Fire(true) from ManualStartBattleResp() then runs with
  // immediate false.
  if (is_ready.value_or(false)) immediate = false;
  // This callback is not made by Step(), so it repeats the generation and field checks itself.
  CCommandExecutor_Run(immediate, [this, generation] {
    if (generation != generation_ || !battle_field_) return;
    battle_field_->StartBattle();
    // The display objects hear the start too (a selected building's details close).
    for (engine::ObjectHandle h : g_fnGetBattleDisplay().DisplayObjects())
      Eng().scene().Send(h, {h, 0, OBJMSGID::BATTLE_START, 0, 0, 0, 0, 0});
  });
  CallLoadScene();
  CallLoadSceneComplete();
}

// Only asks: the result is the callback's answer, or false without one. The battle starts later,
// when ManualStartBattleResp() brings the units.
bool CGameStateBattle::ManualStartBattleRequest() {
  g_fnDebugAssert(static_cast<bool>(func_manual_start_), "CGameStateBattle_ManualStartBattleRequest: no manual start");
  return func_manual_start_ && func_manual_start_();
}

// Overwrites the start values in the battle data, which Fire() and the steps it queues read, so
// all of them must be stored before Fire() is called.
void CGameStateBattle::ManualStartBattleResp(msgproto::List<CProtoBattleSoldier> unit_data,
                                             std::vector<SUnitInstanceInit> instances,
                                             std::vector<SFieldSkillInit> field_skills, int64_t random_seed,
                                             int64_t energy, uint64_t sync_id, BattleInputCallback logic_input) {
  g_fnDebugAssert(battle_field_ != nullptr, "CGameStateBattle_ManualStartBattleResp: no battle field");
  if (!battle_field_) return;
  battle_data_->unit_data_init = std::move(unit_data);
  battle_data_->unit_instance_init = std::move(instances);
  battle_data_->field_skill_init = std::move(field_skills);
  battle_data_->battle_random_seed = random_seed;
  battle_data_->energy_init = energy;
  battle_data_->battle_syn_id = sync_id;
  logic_input_callback_ = std::move(logic_input);
  // Seeds a live battle before its units load; a record is seeded again by a step in Fire().
  battle_field_->RandomSeed(random_seed);
  if (const CCommandExecutor* loader = CCommandExecutor_Get(); loader && loader->Ended()) {
    // The scene's loader is closing its loading screen: the units load once it has gone.
    CCommandExecutor_Run(false, [this, generation = generation_] {
      // The battle may be replaced while the loading screen closes, so the generation taken at the
      // request is checked before firing.
      if (generation == generation_ && battle_field_) Fire(true);
    });
    return;
  }
  Fire(true);
}

// The order is fixed: Clean() first, because Start() asserts that no field exists, then the new
// context, because Start() reads everything from it.
void CGameStateBattle::LoadBattle(BattleContextPtr context) {
  g_fnDebugAssert(IsRunning(), "CGameStateBattle_LoadBattle: the battle state is not running");
  if (battle_field_) Clean();
  SetContext(std::move(context));
  Start();
}

void CGameStateBattle::OnResult(bool win) {
  g_audio.fnStopBgm();
  if (!battle_field_) return;
  if (const auto* glue = dynamic_cast<const CBattleGlueClient*>(&battle_field_->glue()))
    Eng().console().Line("CGameStateBattle: battle " + std::to_string(battle_data_->battle_syn_id.value_or(0)) +
                         (win ? " won " : " lost ") + glue->settlement());
  // The field's own result takes precedence and the argument is used when it has none: if the
  // field says won, the win sequence runs even for win == false.
  if (battle_field_->GetBattleResult().value_or(win))
    RunWinSequence();
  else if (func_result_callback_)
    func_result_callback_();
}

// Destroys the remaining hostile buildings one after another and then reports the result. The
// search is centred on the player's team 1, or on the camera when there is no such team.
void CGameStateBattle::RunWinSequence() {
  double cx = 0, cy = 0;
  if (CLogicTeam* team = battle_field_->GetPlayerTeamByIndex(1)) {
    std::tie(cx, cy, std::ignore) = team->GetPosition();
  } else if (camera_) {
    std::tie(cx, cy) = camera_->GetPosition();
  }
  using namespace engine::battle;
  const auto found = g_fnGetMatchActorInRange(
      cx, cy, 10000, 0, g_fnBattlePlayerCampId(), 0,
      g_fnCalcActorFlag(kCampHostile, kActorTower | kActorPowerPlant | kActorDoor | kActorBarracks), true);
  // With nothing to destroy the result is reported at once, and input is never captured.
  if (found.empty()) {
    if (func_result_callback_) func_result_callback_();
    return;
  }
  // Makes VirtualHandleInput() return at once until the last delayed call releases it. The two
  // callbacks cleared below are not restored afterwards.
  g_fnGetBattleDisplay().SetInputCaptured(true);
  ui_input_callback_ = nullptr;
  logic_input_callback_ = nullptr;
  const int generation = generation_;
  int tenths = 0;
  for (std::size_t i = 0; i < found.size(); ++i) {
    // The gap shrinks by a tenth after every three buildings: delays run 0.5, 1.0, 1.5, then 1.9,
    // 2.3, 2.7, and so on to 4.5 for the fifteenth. From the sixteenth on the gap is 0, so the
    // rest fall together at 4.5.
    tenths += std::max(5 - static_cast<int>(i / 3), 0);
    // Keeps the handle and not the pointer, because the actor may be gone before its turn;
    // GetActor() then gives null and the call does nothing.
    const std::optional<LogicHandle> handle = found[i]->GetHandle();
    delayed_calls_.push_back(CTimerData::Singleton().AddFun(tenths / 10.0, [this, generation, handle](const std::vector<Value>&) {
      if (generation != generation_) return;
      if (CLogicActor* actor = CLogicActor::GetActor(handle)) actor->Dead();
    }));
  }
  // Due a tenth after the last building: 0.6 for a single building, 4.6 for fifteen or more. Input
  // is released before the result callback runs.
  delayed_calls_.push_back(CTimerData::Singleton().AddFun((tenths + 1) / 10.0, [this, generation](const std::vector<Value>&) {
    if (generation != generation_) return;
    delayed_calls_.clear();
    g_fnGetBattleDisplay().SetInputCaptured(false);
    if (func_result_callback_) func_result_callback_();
  }));
}

void CGameStateBattle::CancelDelayedCalls() {
  for (int call : delayed_calls_) CTimerData::Singleton().RemoveFun(call);
  delayed_calls_.clear();
}

// Moves the mark: the old particle stops first, then the instruction goes out, then the new
// particle plays. A null target still sends the instruction, with guid 0, and shows no particle.
void CGameStateBattle::SetMarkTarget(const CLogicTeam& team, const CLogicActor* target) {
  if (handle_mark_target_par_) {
    // The marked object may have left the scene, so it is looked up by handle before its particle
    // is stopped.
    if (engine::SceneObject* o = Eng().scene().Find(handle_mark_target_par_->first))
      o->StopParticle(handle_mark_target_par_->second, false);
    handle_mark_target_par_.reset();
  }
  if (!battle_field_) return;
  battle_field_->mgr_instruction->AddInstruction(EInstructionType::ContainerMarkTarget,
                                                 {team.GetTeamId(), target ? target->GetGuid() : int64_t{0}});
  if (!target) return;
  const std::shared_ptr<CGameObject> display = g_fnGetDisplayObject(target);
  if (!display || !display->GetObject()) return;
  // The effect grows with the target: an art radius of 12 plays it at scale 1, 24 at scale 2.
  const double scale = target->GetArtRadius() / 12;
  handle_mark_target_par_ = std::make_pair(
      display->GetHandle(), display->GetObject()->PlayParticle({"/effect/jihuo.par", {0, 0, 0}, {scale, scale, scale},
                                                                {0, 0, 0}, engine::kMapParticleDepth, 1,
                                                                engine::kParticleReplay, false}));
}

// Slots count from 1. The id is the slot's base plus its level, where the level is the row's value
// plus the difficulty, held within 1 to 110. Base 5000, level 12 and difficulty 3 give 5015; level
// 109 with the same difficulty stops at 110 and gives 5110. A slot outside either list, or a
// negative difficulty, gives 0.
int64_t CGameStateBattle::GetSlotActorId(int64_t slot) const {
  const bool ok = array_slot_actor_base_ && array_slot_actor_level_ && difficulty_ >= 0 && slot >= 1 &&
                  slot <= static_cast<int64_t>(array_slot_actor_base_->size()) &&
                  slot <= static_cast<int64_t>(array_slot_actor_level_->size());
  g_fnDebugAssert(ok, "CGameStateBattle_GetSlotActorId: no enemy slot " + std::to_string(slot));
  if (!ok) return 0;
  const int64_t level = std::clamp<int64_t>((*array_slot_actor_level_)[slot - 1] + difficulty_, 1, 110);
  return (*array_slot_actor_base_)[slot - 1] + level;
}

// The shorter list decides, so each slot from 1 to this count has both a base and a level.
int CGameStateBattle::GetSlotCount() const {
  if (!array_slot_actor_base_ || !array_slot_actor_level_) return 0;
  return static_cast<int>(std::min(array_slot_actor_base_->size(), array_slot_actor_level_->size()));
}

// A battle takes one mission board; a second is refused until Clean() removes the first. The event
// is raised after the board is stored, so listeners can already find it.
void CGameStateBattle::SetBattleMission(const SMissionBoardParam& param) {
  g_fnDebugAssert(!battle_mission_, "CGameStateBattle_SetBattleMission: the battle has a mission board");
  if (battle_mission_) return;
  battle_mission_ = std::make_unique<CBattleMission>(param);
  Raise(EVTID::BATTLE_MISSION_NEW);
}

// Wraps a new scene object in its script object, then lets the battle's creator adjust it. Types
// other than Actor and Team get no wrapper.
void CGameStateBattle::OnDisplayObject(engine::ObjectHandle display, engine::battle::Handle, engine::battle::ObjectType type) {
  engine::SceneObject* object = Eng().scene().Find(display);
  if (!object) return;
  if (type == engine::battle::ObjectType::Actor) {
    auto actor = CGameObject::Create<CActorObject>(*object);
    if (func_actor_creating_callback_) func_actor_creating_callback_(*actor);
  } else if (type == engine::battle::ObjectType::Team) {
    auto team = CGameObject::Create<CTeamObject>(*object);
    if (func_team_creating_callback_) func_team_creating_callback_(*team);
  }
}

// Undoes Start(). A callback or battle field member added there needs its reset here; battle_data_
// and difficulty_ keep their values until the next Start() overwrites them.
void CGameStateBattle::Clean() {
  g_fnDebugAssert(battle_field_ != nullptr, "CGameStateBattle: no battle to clean");
  // Raised before anything is torn down, so steps and timers of this battle are already void if
  // they run from here on.
  ++generation_;
  CancelDelayedCalls();
  handle_mark_target_par_.reset();
  g_fnGetBattleDisplay().SetCreateCallback(nullptr);
  // Compared before the reset, which empties the pointer. The global is withdrawn only if it still
  // names this field, and after the destruction, so the field's destructor can still be reached
  // through g_fnGetBattleField().
  const bool installed = g_fnGetBattleField() == battle_field_.get();
  battle_field_.reset();
  if (installed) g_fnSetBattleField(nullptr);
  camera_.reset();
  battle_mission_.reset();
  rotating_simulator_.reset();
  ui_input_callback_ = nullptr;
  logic_input_callback_ = nullptr;
  func_manual_start_ = nullptr;
  func_load_callback_ = nullptr;
  func_result_callback_ = nullptr;
  func_actor_creating_callback_ = nullptr;
  func_team_creating_callback_ = nullptr;
  battle_wov_id_.reset();
  array_slot_actor_base_.reset();
  array_slot_actor_level_.reset();
  load_state_end_ = false;
}

void CGameStateBattle::VirtualOnLeave(int64_t) {
  if (battle_field_) Clean();
  // Clean() may have cancelled the delayed call that would have released the input after a win.
  g_fnGetBattleDisplay().SetInputCaptured(false);
  Raise(EVTID::GAME_STATE_BATTLE_ON_LEAVE);
}

// Offers input in a fixed order: the UI callback, the logic callback, then the camera and
// selection. A callback that returns true uses the input up, so nothing after it sees it.
void CGameStateBattle::VirtualHandleInput(int kind, int action, int button, double x, double y) {
  if (g_fnGetBattleDisplay().input_captured()) return;
  // Copies: a callback may replace itself while it runs.
  if (const BattleInputCallback ui = ui_input_callback_; ui && ui(kind, action, button, x, y)) return;
  if (const BattleInputCallback logic = logic_input_callback_; logic && logic(kind, action, button, x, y)) return;
  if (!camera_) return;
  const bool moved = camera_->HandleInput(kind, action, button, x, y);
  if (action == static_cast<int>(EInputType::Down)) dragged_ = false;
  // Once the camera has moved, the flag stays set until the next press: press, drag, release
  // selects nothing, even if the release itself moves nothing.
  dragged_ = dragged_ || moved;
  // A press and release without a drag selects the actor under the point, or none.
  if (action != static_cast<int>(EInputType::Up) || dragged_ || !battle_field_) return;
  const auto [wx, wy] = camera_->ScreenToWorldPos(x, y);
  engine::BattleDisplay& display = g_fnGetBattleDisplay();
  using namespace engine::battle;
  const int64_t every = g_fnCalcActorFlag(kCampHostile | kCampAlly | kCampNeutral,
                                          kActorSoldier | kActorTower | kActorPowerPlant | kActorDoor | kActorBarracks);
  // Takes the first picked actor that has a display object and skips those without one; if none
  // has, the current selection is dropped.
  for (LogicHandle h : battle_field_->logic().PickAllAt(wx, wy, every, g_fnBattlePlayerCampId()))
    if (const engine::ObjectHandle shown = display.DisplayOf(h)) {
      display.Select(shown);
      return;
    }
  display.Unselect();
}

void CGameStateBattle::VirtualTick() { g_fnGetBattleDisplay().Tick(Eng().clock().Now()); }

}  // namespace game
