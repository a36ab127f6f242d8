/*
 * Wraps an actor of the battle logic for the scripts. The object keeps a handle, not the native
 * actor, and looks the actor up on each call; if it is gone, getters return neutral defaults and
 * setters do nothing. Changes go either through logic() or straight into fields of the native
 * actor, while art and skill data come from the wov tables by the actor's data id. Construction
 * enters the object in the field's index and destruction takes it out, so the field must outlive
 * its actors.
 */
#include "game/script/battle/logic_actor.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "game/launch_res/debug/launch_debug.h"
#include "game/login_res/common/common_function.h"
#include "game/launch_res/common/engine_access.h"
#include "game/script/common/game_wov.h"

namespace game {

namespace {

// Unit facing vectors by orientation (left, right, top, bottom, then the diagonals).
constexpr double kDiagonal = 0.70710678118654752;
// Indexed directly by the orientation value, so the order must follow the engine's enumeration and
// there must be an entry for each value below Orientation::Count. The diagonal components give
// length 1, as 0.5 + 0.5 = 1.
constexpr std::pair<double, double> kFacing[] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1},
                                                 {-kDiagonal, kDiagonal}, {kDiagonal, kDiagonal},
                                                 {-kDiagonal, -kDiagonal}, {kDiagonal, -kDiagonal}};

// A column's position is the attribute index it fills: "Hp" sets attribute 0, "Atk_Range"
// attribute 1. Reordering the names would silently swap attributes.
constexpr const char* kAttrColumns[engine::battle::kInitialAttrCount] = {
    "Hp", "Atk_Range", "Atk", "Scout_Range", "Atk_Spd", "Max_Atk_Spd", "Move", "Def", "Min_Range", "Def_Type"};

}  // namespace

// Columns without a value get no key, so the caller can tell a missing attribute from one that is
// 0.
std::map<int, double> g_fnActorRowAttributes(const CWovRecord& row) {
  std::map<int, double> attrs;
  for (int i = 0; i < engine::battle::kInitialAttrCount; ++i)
    if (auto v = row.GetFloat(kAttrColumns[i])) attrs[i] = *v;
  return attrs;
}

// Rounds down, not toward zero: 2.7 becomes 2 and -2.3 becomes -3. Values beyond 1e12 either way
// are clamped first, because converting a double that does not fit the integer type is undefined.
int64_t g_fnAttrToLogic(double value) {
  constexpr double kLimit = 1e12;
  // NaN is the only value unequal to itself. It would pass both limit checks below, so it has to
  // be caught here.
  if (!(value == value)) return 0;
  if (value > kLimit) return static_cast<int64_t>(kLimit);
  if (value < -kLimit) return static_cast<int64_t>(-kLimit);
  return static_cast<int64_t>(std::floor(value));
}

// Drops empty slots, so positions close up: 5, none, 7 becomes 5, 7. Use GetSkillArray where the
// slot number matters.
std::vector<int64_t> g_fnActorRowSkills(const CWovRecord& row) {
  std::vector<int64_t> skills;
  for (const auto& s : g_fnGetSkillArrFromActorWovData(row))
    if (s) skills.push_back(*s);
  return skills;
}

// Parses a comma-separated id list, all or nothing: one bad piece empties the whole result and
// writes a console line, while a missing or empty column is simply no skills.
std::vector<int64_t> g_fnActorRowInactiveSkills(const CWovRecord& row) {
  const std::optional<std::string_view> text = row.GetString("Inactive_Skill");
  if (!text || text->empty()) return {};
  std::vector<int64_t> skills;
  for (const std::string& piece : g_fnSplitString(*text, ",", true)) {
    int64_t id = 0;
    const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
    // from_chars stops at the first character it cannot use, so the end must be checked as well:
    // "12a" would otherwise pass as 12. Ids too large for 64 bits are refused through ec.
    if (piece.empty() || ec != std::errc() || end != piece.data() + piece.size()) {
      Eng().console().Line("actor " + std::to_string(row.id()) + ": Inactive_Skill \"" + std::string(*text) +
                           "\" is no list of skill ids; the actor has no inactive skills");
      return {};
    }
    skills.push_back(id);
  }
  return skills;
}

// Follows actor row to art row to Type. A missing table or row is logged and gives no value; an
// art row lacking Type gives no value without a log line.
std::optional<int64_t> CLogicActor::GetActorArtTypeByActorId(int64_t actor_id) {
  const WovRecordPtr row = wov_actor ? wov_actor->GetDataSafe(actor_id) : nullptr;
  if (!row) {
    Eng().console().Line("error !!! GetActorArtTypeByActorId actor_id=" + std::to_string(actor_id));
    return std::nullopt;
  }
  const std::optional<int64_t> art_id = row->GetInt("Art_Id");
  const WovRecordPtr art = wov_actor_art && art_id ? wov_actor_art->GetDataSafe(art_id) : nullptr;
  if (!art) {
    Eng().console().Line("error !!! GetActorArtTypeByActorId _actor_art_id=" +
                         (art_id ? std::to_string(*art_id) : std::string("nil")));
    return std::nullopt;
  }
  return art->GetInt("Type");
}

// The handle may belong to another kind of script object, such as a container; the cast turns that
// into null.
CLogicActor* CLogicActor::GetActor(std::optional<LogicHandle> handle) {
  return dynamic_cast<CLogicActor*>(GetScriptObject(handle));
}

// Null covers both an unknown handle and a dead actor, so callers need only one check.
CLogicActor* CLogicActor::GetAliveActor(std::optional<LogicHandle> handle) {
  CLogicActor* actor = GetActor(handle);
  return actor && !actor->IsDead() ? actor : nullptr;
}

bool CLogicActor::CheckActorIsSoldier(int64_t actor_id) {
  const WovRecordPtr row = wov_actor ? wov_actor->GetDataSafe(actor_id) : nullptr;
  // A row without Actor_type compares unequal and so gives false, as a missing row or table does.
  return row && row->GetInt("Actor_type") == 256;
}

// The base constructor stores the handle first, which lets the assertion look the actor up. index_
// is kept because the destructor needs it to leave the same entry.
CLogicActor::CLogicActor(LogicHandle native) : CLogicObject(native) {
  g_fnDebugAssert(logic().FindActor(native) != nullptr, "CLogicActor: the native object is no actor");
  index_ = field().EnterIndexed(std::nullopt, this);
}

CLogicActor::~CLogicActor() { field().LeaveIndexed(index_, this); }

// Null without a handle or when the logic no longer knows the actor. The result belongs to the
// logic and is fetched anew by each method here rather than stored.
engine::battle::Actor* CLogicActor::GetActor() const {
  return GetHandle() ? logic().FindActor(*GetHandle()) : nullptr;
}

// Also the key for the table lookups below; 0 stands for no actor.
int64_t CLogicActor::GetDataId() const {
  const auto* a = GetActor();
  return a ? a->actor_id : 0;
}

int64_t CLogicActor::GetGuid() const {
  const auto* a = GetActor();
  return a ? a->guid : 0;
}

std::string CLogicActor::GetPlayerId() const {
  const auto* a = GetActor();
  return a ? a->player_id : "";
}

int CLogicActor::GetCampId() const {
  const auto* a = GetActor();
  return a ? a->camp : 0;
}

// Keeps empty slots as empty optionals, so an index in the result is still the slot number.
std::vector<std::optional<int64_t>> CLogicActor::GetSkillArray() const {
  const WovRecordPtr row = wov_actor ? wov_actor->GetDataSafe(GetDataId()) : nullptr;
  return row ? g_fnGetSkillArrFromActorWovData(*row) : std::vector<std::optional<int64_t>>{};
}

// The container the native actor names at this moment; compare GetEverContainer.
CLogicObject* CLogicActor::GetContainer() const {
  const auto* a = GetActor();
  return a ? GetScriptObject(a->container) : nullptr;
}

// Takes the container id out of the actor's guid instead of its current container field, so it
// does not depend on that field still being set.
CLogicObject* CLogicActor::GetEverContainer() const {
  const engine::battle::Guid g = AnalyseId(GetGuid());
  return GetScriptObject(logic().FindContainerById(g.container_id));
}

engine::battle::ContainerType CLogicActor::GetContainerType() const { return AnalyseId(GetGuid()).container_type; }

// Born and Dead only ask the logic for the change; nothing in this object is updated here, so
// later getters show whatever the logic made of it.
void CLogicActor::Born() {
  if (GetHandle()) logic().Born(*GetHandle());
}

void CLogicActor::Dead() {
  if (GetHandle()) logic().Kill(*GetHandle());
}

void CLogicActor::SetVisible(bool shown) {
  if (auto* a = GetActor()) a->visible = shown;
}

void CLogicActor::SetDeadSkill(int64_t skill_id) {
  if (auto* a = GetActor()) a->dead_skill = skill_id;
}

int64_t CLogicActor::GetHP() const { return GetAttrInt(engine::battle::kAttrHp); }
int64_t CLogicActor::GetMaxHP() const { return GetAttrInt(engine::battle::kAttrMaxHp); }

// Goes through the logic, unlike the setters that write a native field directly, so that the logic
// handles the change of hit points itself.
void CLogicActor::SetHP(int64_t hp) {
  if (GetHandle()) logic().SetHp(*GetHandle(), hp);
}

int64_t CLogicActor::GetAttrInt(int index) const { return GetHandle() ? logic().Attr(*GetHandle(), index) : 0; }

void CLogicActor::SetAttrInt(int index, int64_t value) {
  if (GetHandle()) logic().SetAttr(*GetHandle(), index, value);
}

// The source may be null; the logic is then given handle 0 in its place.
void CLogicActor::AppendBuff(int camp_id, const CLogicActor* source, int64_t buff_id) {
  if (GetHandle()) logic().AppendBuff(*GetHandle(), source ? source->GetHandle().value_or(0) : 0, camp_id, buff_id);
}

void CLogicActor::RemoveBuff(int64_t buff_id) {
  if (GetHandle()) logic().RemoveBuff(*GetHandle(), buff_id);
}

void CLogicActor::TryMove(double x, double y) {
  if (GetHandle()) logic().TryMove(*GetHandle(), x, y);
}

void CLogicActor::TryMoveWithRange(double x, double y, double range, double target_x, double target_y) {
  if (GetHandle()) logic().TryMoveWithRange(*GetHandle(), x, y, range, target_x, target_y);
}

void CLogicActor::CancelMove() {
  if (GetHandle()) logic().CancelMove(*GetHandle());
}

void CLogicActor::SetCanMove(bool allowed, engine::battle::MoveRestriction reason) {
  if (GetHandle()) logic().SetCanMove(*GetHandle(), allowed, reason);
}

// False without a handle, so a missing actor counts as unable to move.
bool CLogicActor::GetCanMove() const { return GetHandle() && logic().CanMove(*GetHandle()); }

// Reads the active flag of the current move, which is a different question from GetCanMove: an
// actor may be allowed to move and have no path.
bool CLogicActor::HasMovingPath() const {
  const auto* a = GetActor();
  return a && a->move.active;
}

// Works without a handle too, passing 0 so that the logic still answers for the point.
std::pair<double, double> CLogicActor::GetValidPosition(double x, double y) const {
  const engine::battle::Point p = logic().ValidPosition(GetHandle().value_or(0), x, y);
  return {p.x, p.y};
}

void CLogicActor::ActionNothing() {
  if (GetHandle()) logic().SetAction(*GetHandle(), engine::battle::ActionState::Nothing);
}
void CLogicActor::ActionAlert() {
  if (GetHandle()) logic().SetAction(*GetHandle(), engine::battle::ActionState::Alert);
}
void CLogicActor::ActionHolding() {
  if (GetHandle()) logic().SetAction(*GetHandle(), engine::battle::ActionState::Holding);
}

// Without an actor this reports Nothing, which cannot be told from a real Nothing state;
// GetMotionStateType does the same with Standby.
engine::battle::ActionState CLogicActor::GetActionStateType() const {
  const auto* a = GetActor();
  return a ? a->action : engine::battle::ActionState::Nothing;
}

engine::battle::MotionState CLogicActor::GetMotionStateType() const {
  const auto* a = GetActor();
  return a ? a->motion : engine::battle::MotionState::Standby;
}

// Slots count from 0, so with two skills 0 and 1 are valid while -1 and 2 give no value. The size
// is cast to int to keep the comparison signed.
std::optional<int64_t> CLogicActor::GetActiveSkillId(int slot) const {
  const auto* a = GetActor();
  if (!a || slot < 0 || slot >= static_cast<int>(a->skills.size())) return std::nullopt;
  return a->skills[slot];
}

// Same range rule as GetActiveSkillId, but over the separate list of inactive skills; the two
// numberings are independent.
std::optional<int64_t> CLogicActor::GetInactiveSkillId(int slot) const {
  const auto* a = GetActor();
  if (!a || slot < 0 || slot >= static_cast<int>(a->inactive_skills.size())) return std::nullopt;
  return a->inactive_skills[slot];
}

int64_t CLogicActor::GetSkillCooldown() const {
  const auto* a = GetActor();
  return a ? a->cooldown : 0;
}

int64_t CLogicActor::GetAttackPeriod() const { return GetHandle() ? logic().AttackPeriod(*GetHandle()) : 0; }

void CLogicActor::SetSkillPriorToMovement(bool flag) {
  if (auto* a = GetActor()) a->skill_before_move = flag;
}

// No value means either no actor handle or no n-th target position in the logic.
std::optional<std::tuple<double, double, double>> CLogicActor::GetTargetPositionAt(int n) const {
  if (!GetHandle()) return std::nullopt;
  const std::optional<engine::battle::WorldPoint> p = logic().CastTargetPosition(*GetHandle(), n);
  if (!p) return std::nullopt;
  return std::tuple{p->x, p->y, p->z};
}

// Passes the target's handle together with its position at this moment. Nothing is cast if either
// side has no handle.
void CLogicActor::ForceCastSkill(int64_t skill_id, const CLogicActor* target) {
  if (!GetHandle() || !target || !target->GetHandle()) return;
  const auto [x, y, z] = target->GetPosition();
  logic().ForceCastSkill(*GetHandle(), skill_id, {*target->GetHandle()}, x, y, z);
}

void CLogicActor::ForceCastSkillWithTargetArray(int64_t skill_id, const std::vector<CLogicActor*>& targets) {
  std::vector<LogicHandle> handles;
  for (const CLogicActor* t : targets)
    if (t && t->GetHandle()) handles.push_back(*t->GetHandle());
  if (!GetHandle() || handles.empty()) return;
  const auto [x, y, z] = targets.front()->GetPosition();
  logic().ForceCastSkill(*GetHandle(), skill_id, handles, x, y, z);
}

// The empty handle list makes this a cast at a point with no target actor.
void CLogicActor::ForceCastSkillAtPosition(int64_t skill_id, double x, double y, double z) {
  if (GetHandle()) logic().ForceCastSkill(*GetHandle(), skill_id, {}, x, y, z);
}

// Turns the stored handle back into a script object; null if it no longer leads to an actor.
CLogicActor* CLogicActor::GetMarkTarget() const {
  const auto* a = GetActor();
  return a ? GetActor(a->mark_target) : nullptr;
}

// A null target is passed on as handle 0, which is how ContainerMarkTarget hands over a dead or
// unknown target.
void CLogicActor::SetMarkTarget(const CLogicActor* target) {
  if (GetHandle()) logic().SetMarkTarget(*GetHandle(), target ? target->GetHandle().value_or(0) : 0);
}

CLogicActor* CLogicActor::GetNearestEnemyInScout() const {
  return GetHandle() ? GetActor(logic().NearestEnemyInScout(*GetHandle())) : nullptr;
}

bool CLogicActor::SelectableCheck(int camp_id, int select_flag) const {
  // Scripts pass a plain int; anything other than FullCheck is treated as None instead of being
  // cast to an undefined flag.
  const auto flag = select_flag == static_cast<int>(engine::battle::SelectFlag::FullCheck)
                        ? engine::battle::SelectFlag::FullCheck
                        : engine::battle::SelectFlag::None;
  return GetHandle() && logic().SelectableCheck(*GetHandle(), camp_id, flag);
}

// Replaces the whole mask; ToggleSelectableFlag changes only the given bits.
void CLogicActor::SetSelectableFlag(uint32_t flags) {
  if (auto* a = GetActor()) a->selectable = flags;
}

void CLogicActor::ToggleSelectableFlag(uint32_t flag, bool on) {
  // With a mask of binary 0101, switching 0010 on gives 0111 and switching 0100 off gives 0001. A
  // flag may hold several bits.
  if (auto* a = GetActor()) a->selectable = on ? (a->selectable | flag) : (a->selectable & ~flag);
}

void CLogicActor::SetOccupiedMask(uint32_t mask) {
  if (auto* a = GetActor()) a->occupied_mask = mask;
}

void CLogicActor::SetOccupiedFlag(uint32_t flag) {
  if (auto* a = GetActor()) a->occupied_flag = flag;
}

void CLogicActor::SetPathFindingMask(uint32_t mask) {
  if (auto* a = GetActor()) a->path_mask = mask;
}

// Converts x and y to grid cells; the height is not part of the grid.
std::pair<int, int> CLogicActor::GetGridPosition() const {
  const auto [x, y, z] = GetPosition();
  return {engine::battle::WorldToGrid(x), engine::battle::WorldToGrid(y)};
}

int CLogicActor::GetGridRadius() const {
  const auto* a = GetActor();
  return a ? a->grid_radius : 0;
}

double CLogicActor::GetRadius() const {
  const auto* a = GetActor();
  return a ? a->radius : 0;
}

// The same as the logic radius; nothing is read from the art row, unlike for the height.
double CLogicActor::GetArtRadius() const { return GetRadius(); }

namespace {
// The art row of an actor row, or null.
WovRecordPtr ArtRowOf(int64_t data_id) {
  // Each step passes null on, so a missing table, row or Art_Id ends in a null result without a
  // log line.
  const WovRecordPtr row = wov_actor ? wov_actor->GetDataSafe(data_id) : nullptr;
  const std::optional<int64_t> art_id = row ? row->GetInt("Art_Id") : std::nullopt;
  return wov_actor_art && art_id ? wov_actor_art->GetDataSafe(art_id) : nullptr;
}
}  // namespace

// 0 when the art row or its Height is missing.
double CLogicActor::GetArtHeight() const {
  const WovRecordPtr art = ArtRowOf(GetDataId());
  return art ? art->GetFloat("Height").value_or(0) : 0;
}

int CLogicActor::GetFaceOrientation() const {
  const auto* a = GetActor();
  return a ? a->orientation : 0;
}

// Out-of-range values are ignored and the old facing stays, which keeps the orientation usable as
// an index into kFacing.
void CLogicActor::SetFaceOrientation(int orientation) {
  auto* a = GetActor();
  if (a && orientation >= 0 && orientation < static_cast<int>(engine::battle::Orientation::Count))
    a->orientation = orientation;
}

std::pair<double, double> CLogicActor::GetOrientVectUnit() const {
  const int o = GetFaceOrientation();
  // Checked again because the native field can hold a value not set through SetFaceOrientation.
  // The fallback is left, (-1, 0), which is also what a missing actor yields, its orientation
  // being 0.
  return o >= 0 && o < static_cast<int>(engine::battle::Orientation::Count) ? kFacing[o] : kFacing[0];
}

// The logic turns actors at once; only the display turns them while they stand (degrees per
// second of the art row's Standby_Turn_Speed, 0 when it has none).
double CLogicActor::GetStandbyTurnSpeed() const {
  const WovRecordPtr art = ArtRowOf(GetDataId());
  // A negative table value is raised to 0, so callers never get a negative speed.
  return art ? std::max(0.0, art->GetFloat("Standby_Turn_Speed").value_or(0)) : 0;
}

// Reads the base range attribute. Attributes are integers, so the result is a whole number despite
// its type, and it is 0 without a handle.
double CLogicActor::GetAttackRange() const {
  return static_cast<double>(GetAttrInt(engine::battle::kAttrAtkRangeBase));
}

double CLogicActor::GetMinAttackRange() const {
  return static_cast<double>(GetAttrInt(engine::battle::kAttrMinAtkRange));
}

}  // namespace game
