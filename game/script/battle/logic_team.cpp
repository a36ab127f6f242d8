/*
 * Builds a native team from a parameter record, wraps it and its actors in script objects, then
 * answers queries and passes on orders. Creation order matters: the native team comes first
 * because the base object takes its handle, and the actors' script objects must exist before they
 * are shifted or given an AI. Live state stays in the native team, which queries look up again by
 * handle, so a team that is gone reads as zero, null or empty. The set of original handles kept
 * here tells starting actors from those appended later.
 */
#include "game/script/battle/logic_team.h"

#include <cmath>
#include <string>

#include "engine/battle/logic_formation.h"
#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/login_res/common/common_function.h"
#include "game/script/battle/battle_logic_interface.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_message.h"
#include "game/script/battle/ai_state/ai_state_team.h"
#include "game/script/battle/battle_field_instance.h"

namespace game {

namespace {

using engine::battle::FormationKind;
using engine::battle::FormationParam;

// The actor row's columns by attribute index.

FormationParam BuildFormation(const SFormationInfo& info) {
  using engine::battle::FormationDirection;
  using engine::battle::LineKind;
  FormationParam p;
  p.kind = info.formation_type;
  p.grid_interval = info.grid_interval;
  // The formation type decides which fields of the record are read. Those belonging to other types
  // are ignored, and their counterparts in the result keep their defaults.
  switch (info.formation_type) {
    case FormationKind::Line:
      g_fnDebugAssert(info.line_type >= 0 && info.line_type < static_cast<int>(LineKind::Count),
                      "CLogicTeam: line kind " + std::to_string(info.line_type) + " out of range");
      p.line_kind = info.line_type;
      p.row_count = info.row_count;
      break;
    case FormationKind::Triangle:
      g_fnDebugAssert(info.triangle_dir >= 0 && info.triangle_dir < static_cast<int>(FormationDirection::Count),
                      "CLogicTeam: triangle direction " + std::to_string(info.triangle_dir) + " out of range");
      p.direction = info.triangle_dir;
      p.side_length = info.side_length;
      break;
    case FormationKind::Rectangle:
      g_fnDebugAssert(info.rect_dir >= 0 && info.rect_dir < static_cast<int>(FormationDirection::Count),
                      "CLogicTeam: rectangle direction " + std::to_string(info.rect_dir) + " out of range");
      p.direction = info.rect_dir;
      p.width = info.width;
      p.height = info.height;
      break;
    case FormationKind::Custom:
      // The whole parameter block is replaced, including the grid interval set above, so the kind
      // has to be written again afterwards.
      p = info.custom_param;
      p.kind = FormationKind::Custom;
      Eng().console().Line("CLogicTeam: custom formation of " + std::to_string(p.custom.size()) + " cells");
      break;
    case FormationKind::None: break;
  }
  return p;
}

// Grid steps to a cell's eight neighbours plus {0, 0}, which keeps the actor in its own cell.
constexpr int kOffsets[9][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};

}  // namespace

std::optional<int64_t> CLogicTeam::GetActorId(const STeamParam& param) {
  // An explicit actor id wins over the slot. With neither usable the id becomes 0 and must still
  // pass the table check below.
  const int64_t id = param.actor_id ? *param.actor_id : g_fnBattleSlotActorId(param.actor_slot_id.value_or(0)).value_or(0);
  if (wov_actor && wov_actor->IsDataValid(id)) return id;
  Eng().console().Line("CLogicTeam:Virtual_ObjectCreate _actor_id is invalid _actor_id=\t" + std::to_string(id));
  return std::nullopt;
}

const char* CLogicTeam::DefaultAiStateClass(std::optional<int64_t> ai) {
  static constexpr const char* kStates[] = {"CAiStateTeamChase", "CAiStateTeamFlyKite", "CAiStateTeamPatrol",
                                            "CAiStateTeamPatrolIsolate"};
  // The value is 1-based: 3 picks kStates[2], the patrol state, while 0, 5 or an absent value
  // falls back to the chase state.
  return ai && *ai >= 1 && *ai <= 4 ? kStates[*ai - 1] : kStates[0];
}

// Static because it runs before any part of the object exists; what the constructor needs later
// comes back in the returned record.
CLogicTeam::Native_ CLogicTeam::CreateNative(const STeamParam& param) {
  int64_t actor_id = 0;
  std::vector<int64_t> skills;
  const std::optional<int64_t> id = GetActorId(param);
  g_fnDebugAssert(wov_actor != nullptr, "CLogicTeam: no actor table");
  // An invalid id ends here on the table's own assertion.
  const WovRecordPtr row = wov_actor->GetData(id ? *id : param.actor_id.value_or(0));
  actor_id = *id;
  engine::battle::TeamSetup setup;
  setup.actor_id = actor_id;
  setup.formation = BuildFormation(param.formation_info);
  std::map<int, double> attrs = g_fnActorRowAttributes(*row);
  // Custom values replace the row's value at the same index and leave the other attributes as the
  // row gives them.
  for (const auto& [index, value] : param.custom_attr) attrs[index] = value;
  for (int i = 0; i < engine::battle::kInitialAttrCount; ++i) {
    // The logic takes a full set of initial attributes, so an index that neither the row nor the
    // custom map fills is reported here.
    g_fnDebugAssert(attrs.count(i) != 0, "CLogicTeam: attribute " + std::to_string(i) + " has no value");
    setup.attrs[i] = g_fnAttrToLogic(attrs[i]);
  }
  // A custom list replaces the row's skills entirely, even when it is empty. The inactive skills
  // come from the row either way.
  if (param.custom_skill) {
    skills = *param.custom_skill;
  } else {
    skills = g_fnActorRowSkills(*row);
  }
  setup.skills = skills;
  setup.inactive_skills = g_fnActorRowInactiveSkills(*row);
  // A team without a player belongs to the battle's robot player, as generated NPC teams do.
  setup.player_id = param.player_id ? *param.player_id : g_fnGetBattleRobotPlayerId();
  const int64_t unit = row->GetInt("Unit").value_or(0);
  g_fnDebugAssert(unit > 0, "team actor <" + std::to_string(actor_id) + "> should not equal zero.\n");
  // The record counts soldiers and one actor stands for a whole unit, rounded down: 250 with a
  // unit of 100 gives 2 actors. A count of 80 gives 0, which is raised to 1 unless the team is
  // meant to be empty.
  int64_t count = param.actor_count / unit;
  if (count == 0 && !param.empty_team) {
    Eng().console().Line("Warning !!! Team actor <" + std::to_string(actor_id) + "> creating error: actor_count " +
                         std::to_string(param.actor_count) + " must larger equal than unit" + std::to_string(unit));
    count = 1;
  }
  setup.count = static_cast<int>(count);
  setup.x = param.position.x;
  setup.y = param.position.y;
  setup.orientation = param.orientation;
  setup.camp = param.camp_id;
  setup.empty = param.empty_team;
  setup.summoned = param.summoned;
  CBattleLogicScene* field = g_fnGetBattleField();
  g_fnDebugAssert(field != nullptr, "no battle field is running");
  return {field->logic().CreateTeam(setup), actor_id, std::move(skills)};
}

// Delegation lets the native team be created before the base class is constructed with its handle.
CLogicTeam::CLogicTeam(const STeamParam& param) : CLogicTeam(param, CreateNative(param)) {}

CLogicTeam::CLogicTeam(const STeamParam& param, Native_ native)
    : CLogicObject(native.handle), actor_id_(native.actor_id), array_skill_(std::move(native.skills)) {
  // A copy of the handles, so that the loops do not walk the native team's own vector while script
  // objects are being made.
  const std::vector<LogicHandle> actors = Native()->actors;
  for (LogicHandle h : actors) {
    New<CLogicActor>(h);
    table_origin_actor_.insert(h);
  }
  if (param.random_position_offset) {
    // From the battle's seeded generator, so that a replay places every actor alike.
    for (LogicHandle h : actors) {
      // The lookup relies on the loop above having made a script object for each handle.
      CLogicActor* actor = CLogicActor::GetActor(h);
      const auto [x, y, z] = actor->GetPosition();
      const auto [gx, gy] = g_fnWorldToGridPosition(x, y);
      // One draw per actor, in list order. Changing the number or order of draws would shift later
      // results of the shared generator.
      const auto& d = kOffsets[g_fnBattleRandomInt(0, 8)];
      // Going through the grid also snaps the actor to its cell's world position, so even the {0,
      // 0} step can move it slightly.
      const auto [wx, wy] = g_fnGridToWorldPosition(gx + d[0], gy + d[1]);
      actor->SetPosition(wx, wy, z);
    }
  }
  if (!param.custom_ai) g_fnAttachTeamAi(*this, DefaultAiStateClass(param.ai), param.ai_param1);
  // With manual_born set, the creator has to call Born() itself.
  if (!param.manual_born) Born();
  index_ = field().EnterIndexed(param.index, this);
}

void CLogicTeam::VirtualPreload() { g_fnPreloadActorResource(actor_id_, GetCampId(), array_skill_); }

CLogicTeam::~CLogicTeam() { field().LeaveIndexed(index_, this); }

// Looked up on each call and not cached, so callers must test for null: the handle or the native
// team may be gone.
engine::battle::Team* CLogicTeam::Native() const { return GetHandle() ? logic().FindTeam(*GetHandle()) : nullptr; }

int CLogicTeam::GetCampId() const {
  const auto* t = Native();
  return t ? t->camp : 0;
}

int CLogicTeam::GetActorCount() const {
  const auto* t = Native();
  return t ? static_cast<int>(t->actors.size()) : 0;
}

int CLogicTeam::GetActorCeiling() const {
  const auto* t = Native();
  return t ? t->ceiling : 0;
}

CLogicActor* CLogicTeam::GetActorAt(int position) const {
  const auto* t = Native();
  if (!t || position < 0 || position >= static_cast<int>(t->actors.size())) return nullptr;
  return CLogicActor::GetActor(t->actors[position]);
}

// A zero pair can mean a bad position or a missing actor as well as a true zero offset.
std::pair<double, double> CLogicTeam::GetOffsetAt(int position) const {
  const auto* t = Native();
  if (!t || position < 0 || position >= static_cast<int>(t->actors.size())) return {0, 0};
  const auto* a = logic().FindActor(t->actors[position]);
  return a ? std::pair(a->offset.x, a->offset.y) : std::pair(0.0, 0.0);
}

// Handles without a script object are skipped, so the list can be shorter than GetActorCount() and
// its indexes need not match GetActorAt().
std::vector<CLogicActor*> CLogicTeam::GetActorArray() const {
  std::vector<CLogicActor*> out;
  if (const auto* t = Native())
    for (LogicHandle h : t->actors)
      if (CLogicActor* a = CLogicActor::GetActor(h)) out.push_back(a);
  return out;
}

std::vector<CLogicActor*> CLogicTeam::GetOriginActorArray() const {
  std::vector<CLogicActor*> out;
  for (CLogicActor* a : GetActorArray())
    if (IsOriginActor(*a->GetHandle())) out.push_back(a);
  return out;
}

// Reads the death flag from the battle logic's actors, so it does not depend on script objects.
int CLogicTeam::GetOriginActorLiveNum() const {
  int n = 0;
  if (const auto* t = Native())
    for (LogicHandle h : t->actors) {
      const auto* a = logic().FindActor(h);
      n += IsOriginActor(h) && a && !a->dead;
    }
  return n;
}

CLogicActor* CLogicTeam::AppendActor(bool is_origin) {
  if (!GetHandle()) return nullptr;
  const LogicHandle h = logic().TeamAppendActor(*GetHandle());
  // Handle 0 means that the logic added no actor.
  if (h == 0) return nullptr;
  CLogicActor* actor = New<CLogicActor>(h);
  // Recorded before the message goes out, so that receivers asking IsOriginActor() already get the
  // right answer.
  if (is_origin) table_origin_actor_.insert(h);
  g_fnSendLogicGameMessage(*GetHandle(), *GetHandle(), OBJMSGID::TEAM_APPEND_ACTOR, h);
  // Handlers of the message may have removed the actor. The pointer is only compared, and is
  // returned if the handle still leads to it.
  return CLogicActor::GetActor(h) == actor ? actor : nullptr;
}

void CLogicTeam::Born() {
  if (GetHandle()) logic().Born(*GetHandle());
}

void CLogicTeam::MoveToPoint(double x, double y) {
  if (GetHandle()) logic().TeamMoveTo(*GetHandle(), x, y);
}

// Reaches the actors present at the time of the call; later additions are not marked by it.
void CLogicTeam::SetMarkTarget(const CLogicActor* target) {
  for (CLogicActor* a : GetActorArray()) a->SetMarkTarget(target);
}

void CLogicTeam::UseFormation(FormationKind kind, const FormationParam& param, std::optional<double> x,
                              std::optional<double> y) {
  if (!GetHandle()) return;
  FormationParam p = param;
  // The kind argument overrides whatever kind the parameter block carries.
  p.kind = kind;
  std::optional<engine::battle::Point> at;
  if (x && y) at = engine::battle::Point{*x, *y};
  logic().TeamUseFormation(*GetHandle(), p, at);
}

void CLogicTeam::UseCustomForamtion(const std::string& bytes, double x, double y) {
  // Without a handle the bytes are not read and no line is printed.
  if (GetHandle() && !logic().TeamUseCustomFormation(*GetHandle(), bytes, x, y))
    Eng().console().Line("CLogicTeam_UseCustomForamtion: the custom formation could not be read");
}

void CLogicTeam::ResetOffset() {
  if (GetHandle()) logic().TeamResetOffset(*GetHandle());
}

void CLogicTeam::Reform(const std::vector<CLogicTeam*>& teams) {
  std::vector<engine::battle::Handle> handles;
  const CLogicTeam* first = nullptr;
  // Null teams and teams without a handle drop out while the rest keep their order: {null, A, B}
  // passes A and B through A's logic. If none remain, nothing is called.
  for (const CLogicTeam* team : teams)
    if (team && team->GetHandle()) {
      if (!first) first = team;
      handles.push_back(*team->GetHandle());
    }
  if (first) first->logic().Reform(handles);
}

CLogicTeam_Indexed::CLogicTeam_Indexed(const STeamParam& param) : CLogicTeam(param) {
  // Registered after the base constructor, when handle and index are set. The handle test ignores
  // deaths of other objects; a team with index 7 sends -7.
  RegisterMessage(engine::battle::kMsgObjectDead, this, [this](const Message& m) {
    if (m.first == GetHandle()) field().mgr_gametrigger.SendSignal(-index());
  });
}

}  // namespace game
