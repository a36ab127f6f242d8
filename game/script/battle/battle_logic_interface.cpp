/*
 * Forwards free function calls to the logic scene of the battle field that is running, turning
 * script objects into handles on the way in and handles into script objects on the way out. Nearly
 * all calls go through Field(), so a field must have been set with g_fnSetBattleField first. The
 * skill getters at the end read the context of the skill being resolved instead, and give neutral
 * values when there is none. No state is kept here.
 */
#include "game/script/battle/battle_logic_interface.h"

#include "game/launch_res/debug/launch_debug.h"
#include "game/script/battle/logic_actor.h"
#include "game/script/battle/script_skill_table.h"

namespace game {

namespace {

// For calls that make no sense without a battle. A function that may run outside one has to test
// g_fnGetBattleField() itself, as g_fnGetInBattle does.
CBattleLogicScene& Field() {
  CBattleLogicScene* field = g_fnGetBattleField();
  g_fnDebugAssert(field != nullptr, "no battle field is running");
  return *field;
}
engine::battle::LogicScene& Logic() { return Field().logic(); }

// Keeps the order of the handles but may return fewer entries: a handle without a script object
// gives null, dynamic_cast passes null through, and an object of another type than T becomes null
// too. Callers must not match results to handles by position.
template <class T>
std::vector<T*> ScriptObjectsOf(const std::vector<LogicHandle>& handles) {
  std::vector<T*> out;
  for (LogicHandle h : handles)
    if (auto* obj = dynamic_cast<T*>(CLogicObject::GetScriptObject(h))) out.push_back(obj);
  return out;
}

}  // namespace

void g_fnSetInBattle(bool flag) { Field().in_battle = flag; }
// Answers false without a field, where the setter above asserts, so it can be asked at any time.
bool g_fnGetInBattle() { return g_fnGetBattleField() && g_fnGetBattleField()->in_battle; }
void g_fnSetLogicTick(bool flag) { Logic().SetTick(flag); }
double g_fnGetLogicRunningTime() { return Logic().RunningTime(); }
void g_fnInitBattleLog(int64_t battle_sync_id) { Logic().InitBattleLog(battle_sync_id); }

// The seed and both kinds of draw act on the one generator of the running scene. An added, dropped
// or reordered draw therefore shifts the results that later callers get from the same seed.
void g_fnBattleRandomSeed(int64_t seed) { Logic().Random().Seed(seed); }
int64_t g_fnBattleRandomInt(int64_t low, int64_t high) { return Logic().Random().Int(low, high); }
double g_fnBattleRandomFloat(double low, double high) { return Logic().Random().Real(low, high); }
int64_t g_fnGetBattleRandomSeed() { return Logic().Random().Seed(); }

void g_fnSendLogicGameMessage(LogicHandle first, LogicHandle second, int message_id, std::optional<int64_t> i1,
                              std::optional<int64_t> i2, std::optional<int64_t> i3, std::optional<int64_t> i4,
                              std::optional<std::string> text) {
  // The message has plain fields, so a receiver cannot tell an absent integer from a 0 that was
  // passed, nor an absent text from "".
  Logic().SendMessage({first, second, message_id, i1.value_or(0), i2.value_or(0), i3.value_or(0), i4.value_or(0),
                       text.value_or("")});
}

CLogicObject* g_fnFindContainerById(int64_t container_id) {
  return CLogicObject::GetScriptObject(Logic().FindContainerById(container_id));
}

CLogicActor* g_fnFindActorById(int64_t guid) {
  // Guid 0 means no actor. Returning before Logic() also lets this case pass without a running
  // field.
  if (guid == 0) return nullptr;
  return CLogicActor::GetActor(Logic().FindActorByGuid(guid));
}

std::vector<CLogicObject*> g_fnGetBattleFieldContainers() { return ScriptObjectsOf<CLogicObject>(Logic().Containers()); }

std::vector<CLogicObject*> g_fnGetLogicObjectInGrid(int x1, int y1, int x2, int y2) {
  return ScriptObjectsOf<CLogicObject>(Logic().ObjectsInGridRect(x1, y1, x2, y2));
}

std::vector<CLogicActor*> g_fnGetMatchActorInRange(double x, double y, double range, double min_range, int camp_id,
                                                   int select_flag, int64_t actor_flag, std::optional<bool> final) {
  // Maps the plain integer by comparison instead of a cast: a value other than FullCheck's becomes
  // None, so the query does not see an enum value that does not exist.
  const auto select = select_flag == static_cast<int>(engine::battle::SelectFlag::FullCheck)
                          ? engine::battle::SelectFlag::FullCheck
                          : engine::battle::SelectFlag::None;
  return ScriptObjectsOf<CLogicActor>(
      Logic().QueryRange(x, y, range, min_range, camp_id, select, actor_flag, final.value_or(false)));
}

bool g_fnInAttackRange(const CLogicObject* attacker, const CLogicObject* target) {
  g_fnDebugAssert(attacker && attacker->GetObject() && target && target->GetObject(),
                  "g_fnInAttackRange: a script object without its native object");
  // GetHandle() gives an optional that is dereferenced unchecked, which is why the assertion above
  // asks for both native objects.
  return Logic().InAttackRange(*attacker->GetHandle(), *target->GetHandle());
}

engine::battle::CampRelation g_fnCampRelation(int camp_a, int camp_b) { return engine::battle::RelationOf(camp_a, camp_b); }

int64_t g_fnCreateActorFlag(uint32_t actor_kind_flag, uint32_t camp_flag) {
  return engine::battle::MakeActorFlag(actor_kind_flag, camp_flag);
}

std::string g_fnGetBattleRobotPlayerId() { return "1024"; }

std::vector<CLogicActor*> g_fnGetMatchActorInWorld(double x, double y, int camp_id, int, int64_t actor_flag) {
  return ScriptObjectsOf<CLogicActor>(Logic().PickAllAt(x, y, actor_flag, camp_id));
}

bool g_fnCheckGridInMap(int gx, int gy) { return Logic().Grid().InMap(gx, gy); }

std::pair<int, int> g_fnWorldToGridPosition(double x, double y) {
  return {engine::battle::WorldToGrid(x), engine::battle::WorldToGrid(y)};
}

std::pair<double, double> g_fnGridToWorldPosition(int gx, int gy) {
  return {engine::battle::GridToWorld(gx), engine::battle::GridToWorld(gy)};
}

// Snaps a point to the position that stands for its cell, so two points in the same cell give the
// same result.
std::pair<double, double> g_fnWorldToGridToWorld(double x, double y) {
  const auto [gx, gy] = g_fnWorldToGridPosition(x, y);
  return g_fnGridToWorldPosition(gx, gy);
}

void g_fnSetLogicGridMapFlagByRadius(int gx, int gy, int radius, uint32_t mask, uint32_t value) {
  Logic().Grid().SetByRadius(gx, gy, radius, mask, value);
}

void g_fnSetLogicGridMapFlag(int x1, int y1, int x2, int y2, uint32_t mask, uint32_t value) {
  Logic().Grid().SetRect(x1, y1, x2, y2, mask, value);
}

bool g_fnExamineLogicGridMapFlag(int gx, int gy, int radius, uint32_t mask, uint32_t value, bool final) {
  return Logic().Grid().Examine(gx, gy, radius, mask, value, final);
}

// Only fills in a description; nothing is watched until the setup is registered on an object. An
// actor without a handle gives subject 0 instead of a failure.
engine::battle::DetectorSetup g_fnCreateTriggerActorGridDetector(const CLogicActor& actor, uint32_t mask,
                                                                uint32_t value, bool final) {
  engine::battle::DetectorSetup setup;
  setup.kind = engine::battle::DetectorKind::ActorGrid;
  setup.subject = actor.GetHandle().value_or(0);
  setup.mask = mask;
  setup.value = value;
  setup.final = final;
  return setup;
}

// Fills in the target cell where the detector above fills in mask, value and final; the fields not
// set here keep their defaults in DetectorSetup.
engine::battle::DetectorSetup g_fnCreateTriggerActorArriveGrid(const CLogicActor& actor, int gx, int gy) {
  engine::battle::DetectorSetup setup;
  setup.kind = engine::battle::DetectorKind::ActorArriveGrid;
  setup.subject = actor.GetHandle().value_or(0);
  setup.grid_x = gx;
  setup.grid_y = gy;
  return setup;
}

bool g_fnCastFieldSkill(int64_t skill_id, int camp_id, double x, double y, double z,
                        const std::vector<CLogicActor*>& targets) {
  std::vector<LogicHandle> handles;
  // Null pointers and actors that have lost their native object are dropped. If none remain, the
  // logic gets an empty list, just as when the caller names no targets.
  for (const CLogicActor* t : targets)
    if (t && t->GetObject()) handles.push_back(*t->GetHandle());
  return Logic().CastFieldSkill(skill_id, camp_id, x, y, z, handles);
}

CLogicActor* g_fnGetSkillScriptCurrentAttacker() {
  const auto* c = g_fnCurrentSkillContext();
  // Attacker handle 0 means that no actor casts, so it is not looked up.
  return c && c->attacker ? CLogicActor::GetActor(c->attacker) : nullptr;
}

// Outside a skill this is the origin, which a skill can also have as its point; the result alone
// does not show whether a skill is being resolved.
std::tuple<double, double, double> g_fnGetSkillScriptCurrentPosition() {
  const auto* c = g_fnCurrentSkillContext();
  return c ? std::tuple(c->x, c->y, c->z) : std::tuple(0.0, 0.0, 0.0);
}

int g_fnGetSkillScriptCurrentCampId() {
  const auto* c = g_fnCurrentSkillContext();
  return c ? c->camp : 0;
}

std::vector<CLogicActor*> g_fnGetSkillScriptCurrentVictims() {
  const auto* c = g_fnCurrentSkillContext();
  // Resolved anew at each call, so a victim whose script object has gone since the context was
  // filled is left out.
  return c ? ScriptObjectsOf<CLogicActor>(c->victims) : std::vector<CLogicActor*>{};
}

}  // namespace game
