/*
 * Builds and runs the scripted guide battle. StartFirstBattle prepares the battle context and
 * loads the battle, and the step methods are then called from outside as the guide advances. A
 * step typically selects an input mode, shows a hand or markers and registers for a signal of the
 * level; the signal's handler stops or redirects the team and raises an event that reports the
 * step done. Battle input goes through HandleBattleInput to the one active handler, which checks
 * the player's click or drawn line. The team, field and camera are fetched again at each use,
 * because they exist only while a battle runs.
 */
#include "game/script/guide/guide_battle_mgr.h"

#include <algorithm>
#include <cmath>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/common/launch_enum.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/number_text.h"
#include "game/script/battle/ai_state/ai_state_machine.h"
#include "game/script/battle/battle_enum.h"
#include "game/script/battle/battle_field_instance.h"
#include "game/script/battle/battle_logic_interface.h"
#include "game/script/battle/battle_parameter.h"
#include "game/script/battle/client/actor_object.h"
#include "game/script/battle/client/battle_client.h"
#include "game/script/battle/instruction/instruction_manager.h"
#include "game/script/battle/logic_actor.h"
#include "game/script/battle/logic_facility.h"
#include "game/script/battle/logic_team.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/game_state_battle.h"
#include "game/script/hero/hero_info.h"
#include "game/script/hero/hero_info_mgr.h"
#include "game/script/main_camera.h"
#include "game/script/player/player_attribute.h"
#include "game/script/player/player_properties.h"
#include "game/script/pve/pve_battle_mgr.h"

namespace game {

namespace {

using Point = std::pair<double, double>;

bool IsMouse(int kind) { return kind == static_cast<int>(EInputDeviceType::MouseInput); }
bool Is(int action, EInputType type) { return action == static_cast<int>(type); }
bool Primary(int button) { return button == static_cast<int>(EButton::Button_0); }
double Square(double dx, double dy) { return dx * dx + dy * dy; }

// Without a battle camera the screen coordinates are returned unchanged.
Point ToWorld(double x, double y) {
  const CMainCamera* camera = g_fnGetBattleCamera();
  return camera ? camera->ScreenToWorldPos(x, y) : Point{x, y};
}

CBattleFieldInstance* Field() { return g_fnGetBattleFieldInstance(); }
// Null when no battle runs or the team does not exist, so callers have to check it.
CLogicTeam* FirstTeam() {
  CBattleFieldInstance* field = Field();
  return field ? field->GetPlayerTeamByIndex(1) : nullptr;
}

template <class Fn>
void ForEachFirstTeamActor(Fn fn) {
  if (CLogicTeam* team = FirstTeam())
    for (CLogicActor* actor : team->GetActorArray())
      if (actor) fn(*actor);
}

std::optional<Point> RoadPoint(int64_t index) {
  CBattleFieldInstance* field = Field();
  return field ? field->mgr_roadpoint.GetRoadPointPosition(index) : std::nullopt;
}

// A whole coordinate without a fraction.
std::string Coordinate(double v) {
  const double whole = std::round(v);
  // Only whole values below 1e15 in size are cast, which keeps them well inside the 64-bit range;
  // 12.0 becomes "12". Fractions, huge values, infinities and NaN go to NumberText.
  return whole == v && std::abs(v) < 1e15 ? std::to_string(static_cast<int64_t>(whole)) : NumberText(v);
}

void OpenHand(int action, const char* text_key, const std::vector<Point>& points) {
  Raise(EVTID::GUIDE_HAND_OPEN,
        engine::EventArgs{action, 0, {g_fnStringFormat(text_key), guide_battle::HandPoints(points)}});
}

void OpenHandAt(int action, const char* text_key, int64_t road_point) {
  const std::optional<Point> p = RoadPoint(road_point);
  // A missing road point is logged, but the hand still opens with its text and an empty list of
  // points.
  if (!p) Eng().console().Line("CGuideBattleMgr: the level has no road point " + std::to_string(road_point));
  OpenHand(action, text_key, p ? std::vector<Point>{*p} : std::vector<Point>{});
}

std::string RoleId() {
  const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
  return player ? player->GetRoleIdString() : std::string("0");
}

}  // namespace

// Writes the points as one flat list of alternating x and y: (10, 20) and (30, 40) become
// "10,20,30,40". No points give an empty string, so a reader has to take the numbers in pairs.
std::string guide_battle::HandPoints(const std::vector<Point>& points) {
  std::string text;
  for (const auto& [x, y] : points) {
    if (!text.empty()) text += ",";
    text += Coordinate(x) + "," + Coordinate(y);
  }
  return text;
}

// ---- focus input

bool CGuideBattleFocusInput::HandleInput(int kind, int action, int button, double x, double y) {
  if (!IsMouse(kind)) return false;
  // Using another button in the middle of a click drops the press, so the later release of the
  // primary button selects nothing.
  if (!Primary(button)) {
    pressed_ = false;
    return false;
  }
  if (Is(action, EInputType::Down)) {
    pressed_ = true;
    press_x_ = x, press_y_ = y;
  } else if (pressed_ && Is(action, EInputType::Move)) {
    // Compares squared lengths in screen units, so no root is needed. With a threshold of 100, a
    // drag by (6, 8) gives exactly 100 and still counts as a click, while (6, 9) gives 117 and
    // cancels it. Without the parameter any movement cancels.
    const double threshold = ZBattleParameter().VANO_PARM_ID_FORMATION_THRESHOLD_SQR.value_or(0);
    if (Square(x - press_x_, y - press_y_) > threshold) pressed_ = false;
  } else if (pressed_ && Is(action, EInputType::Up)) {
    TrySetFocus();
  }
  return true;
}

void CGuideBattleFocusInput::TrySetFocus() {
  pressed_ = false;
  // The place where the button went down decides the target, not the place of release, which may
  // differ by up to the threshold.
  const auto [wx, wy] = ToWorld(press_x_, press_y_);
  CLogicTeam* team = FirstTeam();
  if (!team) return;
  const std::vector<CLogicActor*> hits = g_fnGetMatchActorInWorld(
      wx, wy, team->GetCampId(), static_cast<int>(engine::battle::SelectFlag::FullCheck),
      g_fnCreateActorFlag(engine::battle::kActorMarkTarget, engine::battle::kCampHostile));
  // A click that hits no hostile target ends here and leaves the mode active, so the player can
  // try again.
  if (hits.empty()) return;
  if (CGameStateBattle* state = g_fnGetBattleState()) state->SetMarkTarget(*team, hits.front());
  ForEachFirstTeamActor([](CLogicActor& actor) { actor.ActionAlert(); });
  // Later clicks can still change the target and alert the soldiers, but the guide is not told
  // again while this flag is set.
  if (event_sent_) return;
  event_sent_ = true;
  Raise(EVTID::GUIDE_PLAYER_SET_FOCUS);
}

// ---- formation input

double CGuideBattleFormationInput::SegmentDistanceSqr(Point p, Point a, Point b) {
  // Projects p onto the line through a and b, limits the result to the segment and returns the
  // squared distance to that point. For a (0, 0), b (10, 0) and p (3, 4), t is 30 / 100 = 0.3 and
  // the result 16; for p (13, 4), t is cut from 1.3 to 1 and the result is 9 + 16 = 25.
  const double bx = b.first - a.first, by = b.second - a.second;
  const double length = Square(bx, by);
  double t = (p.first - a.first) * bx + (p.second - a.second) * by;
  // If a and b coincide, t is already 0 and the division is skipped, so the result is the distance
  // to a.
  if (length > 0) t /= length;
  t = std::clamp(t, 0.0, 1.0);
  return Square(p.first - (a.first + t * bx), p.second - (a.second + t * by));
}

bool CGuideBattleFormationInput::HandleInput(int kind, int action, int button, double x, double y) {
  if (!IsMouse(kind)) return false;
  if (!Primary(button)) {
    Reset();
    return false;
  }
  const auto [wx, wy] = ToWorld(x, y);
  if (Is(action, EInputType::Down)) {
    // A stroke counts as good until a check fails. The checks only ever turn success_ off, so one
    // bad point spoils the stroke until the next press.
    success_ = started_ = true;
    generator_.Start();
    Append(wx, wy);
    CheckStart(wx, wy);
  } else if (started_ && Is(action, EInputType::Move)) {
    Append(wx, wy);
    CheckMiddle(wx, wy);
  } else if (started_ && Is(action, EInputType::Up)) {
    Append(wx, wy);
    CheckEnd(wx, wy);
    Complete();
  }
  return true;
}

// Reset ends just the current stroke and keeps the line, so a failed try can be repeated; Clean
// also forgets the line when the mode is left.
void CGuideBattleFormationInput::Clean() {
  Reset();
  line_.clear();
}

void CGuideBattleFormationInput::Append(double x, double y) { generator_.AppendPoint(x, y); }

void CGuideBattleFormationInput::CheckStart(double x, double y) {
  if (!success_) return;
  success_ = !line_.empty() && Square(x - line_.front().first, y - line_.front().second) <= kToleranceSqr;
}

void CGuideBattleFormationInput::CheckMiddle(double x, double y) {
  if (!success_) return;
  // A point passes if it is near any segment, not a particular one; the direction of the stroke is
  // enforced by the start and end checks. A line of fewer than two points has no segments, so
  // every move fails.
  for (std::size_t i = 0; i + 1 < line_.size(); ++i)
    if (SegmentDistanceSqr({x, y}, line_[i], line_[i + 1]) <= kToleranceSqr) return;
  success_ = false;
}

void CGuideBattleFormationInput::CheckEnd(double x, double y) {
  if (!success_) return;
  success_ = !line_.empty() && Square(x - line_.back().first, y - line_.back().second) <= kToleranceSqr;
}

void CGuideBattleFormationInput::Complete() {
  // The player's own stroke is dropped here. After a good one the level's exact line is fed to the
  // generator instead, so the formation comes out the same however roughly it was traced.
  generator_.Cancel();
  if (success_) {
    generator_.Start();
    for (const auto& [x, y] : line_) generator_.AppendPoint(x, y);
    const auto [made, ax, ay] = generator_.End();
    CBattleFieldInstance* field = Field();
    const CLogicTeam* team = FirstTeam();
    if (made && field && team) {
      // Converting to the grid and back snaps the position the generator returned to the grid
      // before it goes into the instruction.
      const auto [cx, cy] = g_fnWorldToGridToWorld(ax, ay);
      field->mgr_instruction->AddInstruction(EInstructionType::CustomFormation,
                                             {team->GetTeamId(), generator_.GetSerializedData(), cx, cy});
      // Raised only after the instruction has been added. A stroke that failed the checks raises
      // nothing, and the guide keeps waiting for another try.
      Raise(EVTID::GUIDE_PLAYER_FORMATING_COMPLETED);
    } else if (!made) {
      Eng().console().Line("CGuideBattleFormationInput: the level's formation line makes no formation");
    }
  }
  Reset();
}

void CGuideBattleFormationInput::Reset() {
  generator_.Cancel();
  started_ = success_ = false;
}

// ---- the manager

CGuideBattleMgr::CGuideBattleMgr() {
  // The table owns the handlers for the manager's whole life, and input_handler_ merely points
  // into it. EInputMode::None gets no entry, and that is how it switches input off.
  table_input_handler_[EInputMode::Formating] = std::make_unique<CGuideBattleFormationInput>();
  table_input_handler_[EInputMode::Focus] = std::make_unique<CGuideBattleFocusInput>();
  table_input_handler_[EInputMode::Free] = std::make_unique<CGuideBattleFreeInput>();
}

CGuideBattleMgr::~CGuideBattleMgr() {
  if (input_handler_) input_handler_->Clean();
}

std::shared_ptr<SBattleInitData> CGuideBattleMgr::MakeBattleData() {
  auto data = std::make_shared<SBattleInitData>();
  data->player_id = RoleId();
  data->scene_file = guide_battle::kScene;
  data->logic_file = guide_battle::kLogic;
  data->forbidden_file = guide_battle::kScene;
  data->forbidden_show = true;
  data->time_init = data->time_send_army_init = 0;
  data->energy_init = 0;
  data->add_energy_interal = 0;
  data->per_time_add_energy = 0;
  data->time_add_energy_max = 0;
  data->can_timeout_end = false;
  data->can_alldead_end = true;
  data->can_campdead_end = false;
  data->type = EBattleType::Guide;
  data->unit_instance_init.emplace();
  data->field_skill_init.clear();

  CProtoBattleSoldier unit;
  const int64_t hero_id = game_client::Client().parameter["VANO_PARM_ID_PLAYER_INIT_HERO"].AsInt();
  const CHeroInfoMgr* heroes = game_client::Find(&CGameClient::mgr_hero_info);
  const CHeroInfo* hero = heroes ? heroes->GetHeroInfoHaveGotById(hero_id) : nullptr;
  if (!hero)
    Eng().console().Line("CGuideBattleMgr: the player has no starting hero " + std::to_string(hero_id));
  const int64_t soldier = hero ? hero->GetSoldierId() : 0;
  // Actor ids are the soldier id followed by three digits, here 001: soldier 203 gives 203001.
  // Without a hero the soldier is 0 and the id 1.
  const int64_t actor_id = soldier * 1000 + 1;
  const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
  const std::optional<int> property =
      g_fnSoldierPropertyId(ZPlayerProperties::soldier_count, static_cast<int>(soldier));
  unit.HeroTid = static_cast<int32_t>(hero_id);
  unit.ActorId = static_cast<int32_t>(actor_id);
  unit.ActorNum = static_cast<int32_t>(player && property ? player->GetPropertiesValById(*property) : 0);
  unit.PlayerId = data->player_id;
  unit.CampId = 1;
  const WovRecordPtr row = wov_actor && wov_actor->IsDataValid(actor_id) ? wov_actor->GetDataSafe(actor_id) : nullptr;
  if (row) {
    // A column without a value becomes 0 rather than stopping the setup.
    const auto n = [&](const char* column) { return static_cast<int32_t>(row->GetInt(column).value_or(0)); };
    CProtoBattleAttr& attr = unit.BattleAttr;
    attr.MaxHp = n("Hp");
    attr.AttackRange = n("Atk_Range");
    attr.Sight = n("Scout_Range");
    attr.Attack = n("Atk");
    attr.AttackFrequency = n("Atk_Spd");
    attr.MaxAttackFrequency = n("Max_Atk_Spd");
    attr.MoveSpeed = n("Move");
    attr.Defense = n("Def");
    attr.MinAttackRange = n("Min_Range");
    attr.DefenseType = n("Def_Type");
    if (const auto skills = row->GetString("Atk_Skill"))
      for (const auto& skill : g_fnSplitStringToIntArray(*skills, ","))
        if (skill) attr.AddMessageN32().Value = static_cast<int32_t>(*skill);
  } else {
    Eng().console().Line("CGuideBattleMgr: the actor table has no row " + std::to_string(actor_id));
  }
  data->unit_data_init.emplace();
  data->unit_data_init->push_back(std::move(unit));
  if (CPveBattleMgr* pve = game_client::Find(&CGameClient::pve_battle_mgr)) pve->SetSelectedHeroId(1, hero_id);
  return data;
}

void CGuideBattleMgr::StartFirstBattle() {
  SetInputHandler(EInputMode::None);
  array_particle_handle_.clear();
  // The context is built once and reused, so starting again replays the same hero and unit values
  // even if the player's data has changed since.
  if (!battle_context_) {
    auto context = std::make_shared<CBattleContext>();
    context->battle_data = MakeBattleData();
    context->func_load_callback = [] {};
    // The callbacks capture this manager, so it has to outlive any battle that still uses the
    // context.
    context->result_callback = [this] { OnBattleCompleted(); };
    context->actor_creating_callback = g_fnOnActorCreated;
    context->team_creating_callback = [this](CTeamObject& team) { OnTeamCreated(team); };
    context->battle_wov_id = context->battle_data->battle_wov_id = 1;
    context->difficulty = context->battle_data->difficulty = 0;
    context->logic_input_callback = [this](int kind, int action, int button, double x, double y) {
      return HandleBattleInput(kind, action, button, x, y);
    };
    battle_context_ = std::move(context);
  }
  CGameClient& client = game_client::Client();
  if (g_fnCurrentGameState() == EGameState::Login) {
    battle_context_->load_scene_callback = [](EGameState) {
      if (g_game_client) g_game_client->enter_game_state_begin = true;
    };
    battle_context_->load_scene_complete_callback = [](EGameState) {
      if (g_game_client) g_game_client->enter_game_state_end = true;
    };
    client.EnterGameState(EGameState::Battle, battle_context_);
    Eng().gui().InitAllScenes();
  } else {
    battle_context_->load_scene_callback = nullptr;
    CGameStateBattle* state = g_fnGetBattleState();
    // When a battle state is already active, the battle is loaded into it instead of entering the
    // same state again.
    if (g_fnCurrentGameState() == EGameState::Battle && state)
      state->LoadBattle(battle_context_);
    else
      client.EnterGameState(EGameState::Battle, battle_context_);
  }
  Raise(EVTID::GUIDE_BATTLE_START);
}

// Only shows the hand; the input mode stays as the previous step left it.
void CGuideBattleMgr::MovePlayerTeam() {
  OpenHandAt(guide_battle::kHandClickScene, "guide_battle_send_army", guide_battle::kSendArmyPoint);
}

void CGuideBattleMgr::MoveToFormatingPoint() {
  SetInputHandler(EInputMode::Free);
  OpenHandAt(guide_battle::kHandClickScene, "guide_battle_move_army", guide_battle::kFormationPosition);
  Listen(guide_battle::kSignalInFormationPosition, &CGuideBattleMgr::OnPlayerInFormationPoint);
}

void CGuideBattleMgr::Format() {
  std::vector<Point> line;
  // Road points the level lacks are logged and left out, and the line joins the ones that remain.
  // The same points go to the hand and to the input handler, so the player is checked against
  // exactly what is shown.
  for (int64_t index = guide_battle::kFormationLineFirst; index <= guide_battle::kFormationLineLast; ++index)
    if (const std::optional<Point> p = RoadPoint(index))
      line.push_back(*p);
    else
      Eng().console().Line("CGuideBattleMgr: the level has no road point " + std::to_string(index));
  OpenHand(guide_battle::kHandFormat, "guide_tip_please_format", line);
  SetInputHandler(EInputMode::Formating, line);
}

// The player has no input during this step: the soldiers are alerted and act by themselves until
// the tower signal arrives.
void CGuideBattleMgr::EngagingFire() {
  SetInputHandler(EInputMode::None);
  ForEachFirstTeamActor([](CLogicActor& actor) { actor.ActionAlert(); });
  Listen(guide_battle::kSignalFirstTowerCleaned, &CGuideBattleMgr::OnFirstTowerCleaned);
}

void CGuideBattleMgr::SetFocus() {
  SetInputHandler(EInputMode::Focus);
  CBattleFieldInstance* field = Field();
  for (int64_t index : guide_battle::kLeftTowers) {
    CLogicObject* tower = field ? field->GetObjectByIndex(index) : nullptr;
    const CLogicActor* actor = nullptr;
    if (const auto* facility = dynamic_cast<const CLogicFacility*>(tower)) actor = facility->GetActor();
    const std::shared_ptr<CGameObject> display = actor ? g_fnGetDisplayObject(actor) : nullptr;
    engine::SceneObject* object = display ? display->GetObject() : nullptr;
    // Each link from tower to facility, actor, display and scene object may be missing; such a
    // tower gets no marker and the others still do.
    if (!object) continue;
    const int particle = object->PlayParticle({guide_battle::kTargetMarker, {0, 0, 0}, {1, 1, 1}, {0, 0, 0},
                                               engine::kMapParticleDepth, -1, 0, false});
    // Stores the object's handle, not its pointer, so that StopParticles can look it up again and
    // skip one that has since disappeared.
    array_particle_handle_.emplace_back(display->GetHandle(), particle);
  }
  Listen(guide_battle::kSignalGateCleaned, &CGuideBattleMgr::OnGateCleaned);
}

void CGuideBattleMgr::End() {
  StopParticles();
  SetInputHandler(EInputMode::Free);
  // OnTeamCreated took the state machine away to keep the team under the guide's control; this
  // gives the first team one again for free play.
  if (CLogicTeam* team = FirstTeam()) CAiStateMachine::CreateStateMachine(team, "CAiStateTeamPlayer");
}

void CGuideBattleMgr::StopParticles() {
  for (const auto& [handle, particle] : array_particle_handle_)
    if (engine::SceneObject* object = Eng().scene().Find(handle)) object->StopParticle(particle, false);
  array_particle_handle_.clear();
}

void CGuideBattleMgr::SetInputHandler(EInputMode mode, const std::vector<Point>& line) {
  // The old handler is cleaned before the new one is set up. When the same mode is chosen again
  // both are one object, so the other order would wipe the line just passed in.
  if (input_handler_) input_handler_->Clean();
  input_handler_ = nullptr;
  mode_ = mode;
  const auto it = table_input_handler_.find(mode);
  if (it == table_input_handler_.end()) return;
  input_handler_ = it->second.get();
  input_handler_->Init(line);
}

bool CGuideBattleMgr::HandleBattleInput(int kind, int action, int button, double x, double y) {
  // Copy: a handler may switch the mode while it runs.
  if (CGuideBattleInputHandler* handler = input_handler_) handler->HandleInput(kind, action, button, x, y);
  // Returns true whatever the handler answered, and also when no handler is active.
  return true;
}

void CGuideBattleMgr::Listen(int64_t signal, void (CGuideBattleMgr::*fn)()) {
  CBattleFieldInstance* field = Field();
  // Signals are registered with the running battle, so a step called without one shows its hints
  // but never gets its callback.
  if (!field) return;
  field->mgr_gametrigger.RegisterSignal(signal, this, nullptr, [this, fn](const SSignal&) { (this->*fn)(); });
}

void CGuideBattleMgr::OnTeamCreated(CTeamObject& object) {
  CLogicTeam* team = object.GetLogicTeam();
  if (!team) return;
  // Without state machines the team and its soldiers take no decisions of their own and stand idle
  // until a step gives them something to do. This applies to every team passed in; only the
  // player's first team goes on to the event and the camera zoom.
  team->SetStateMachine(nullptr);
  for (CLogicActor* actor : team->GetActorArray()) {
    if (!actor) continue;
    actor->SetStateMachine(nullptr);
    actor->ActionNothing();
  }
  if (team != FirstTeam()) return;
  Raise(EVTID::GUIDE_PLAYER_TEAM_CREATED);
  if (CMainCamera* camera = g_fnGetBattleCamera()) camera->SetZoom(2.0, true, 1);
}

void CGuideBattleMgr::OnBattleCompleted() {
  const CBattleFieldInstance* field = Field();
  // A missing battle or a battle without a result is reported as failed.
  Raise(field && field->GetBattleResult().value_or(false) ? EVTID::GUIDE_BATTLE_SUCCEEDED : EVTID::GUIDE_BATTLE_FAILED);
  if (input_handler_) input_handler_->Clean();
  input_handler_ = nullptr;
}

void CGuideBattleMgr::OnPlayerInFormationPoint() {
  SetInputHandler(EInputMode::None);
  ForEachFirstTeamActor([](CLogicActor& actor) {
    actor.ActionNothing();
    actor.CancelMove();
  });
  // Raised last because a listener may start the next step at once; switching the input off after
  // that would undo the mode that step has chosen.
  Raise(EVTID::GUIDE_PLAYER_IN_FORMATION_POSITION);
}

void CGuideBattleMgr::OnFirstTowerCleaned() {
  ForEachFirstTeamActor([](CLogicActor& actor) { actor.ActionNothing(); });
  Raise(EVTID::GUIDE_BATTLE_FIRST_TOWER_CLEANED);
}

void CGuideBattleMgr::OnGateCleaned() {
  SetInputHandler(EInputMode::None);
  const std::optional<Point> end = RoadPoint(guide_battle::kEndPosition);
  ForEachFirstTeamActor([&end](CLogicActor& actor) {
    actor.ActionNothing();
    // If the level has no end point, the soldiers simply stay where they are.
    if (end) actor.TryMove(end->first, end->second);
  });
  // Registered directly rather than through Listen, because the handler needs the signal's first
  // value, the handle of the soldier who arrived.
  if (CBattleFieldInstance* field = Field())
    field->mgr_gametrigger.RegisterSignal(guide_battle::kSignalPlayerInGate, this, nullptr,
                                          [this](const SSignal& s) { OnPlayerInGate(s.v1); });
}

// Hides the soldier who reached the gate and ends the battle once none of the first team is
// visible. With three soldiers, the first two arrivals return in the loop and the third sends the
// completion signal. A soldier without a display object counts as already through.
void CGuideBattleMgr::OnPlayerInGate(int64_t actor_handle) {
  if (const CLogicActor* actor = CLogicActor::GetActor(actor_handle))
    if (const std::shared_ptr<CGameObject> display = g_fnGetDisplayObject(actor))
      if (engine::SceneObject* object = display->GetObject()) object->SetActive(false);
  const CLogicTeam* team = FirstTeam();
  if (!team) return;
  for (const CLogicActor* actor : team->GetActorArray()) {
    const std::shared_ptr<CGameObject> display = actor ? g_fnGetDisplayObject(actor) : nullptr;
    const engine::SceneObject* object = display ? display->GetObject() : nullptr;
    if (object && object->active()) return;
  }
  if (CBattleFieldInstance* field = Field()) field->mgr_gametrigger.SendSignal(SIGNAL::GUIDE_BATTLE_COMPLETE);
}

namespace guide_battle_mgr {
void Init() {
  // Any manager from before is replaced, and its destructor cleans the handler that was active.
  if (g_game_client) g_game_client->guide_battle_mgr.reset(std::make_unique<CGuideBattleMgr>());
}
}  // namespace guide_battle_mgr

}  // namespace game
