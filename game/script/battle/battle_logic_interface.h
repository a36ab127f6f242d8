// The global wrappers through which the battle code reaches the running battle's logic: clock,
// seeded generator, messages and lookups, grid, and detectors. Native objects come back as their
// script objects; objects without one are left out.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/battle/logic_scene.h"
#include "game/script/battle/battle_logic_scene.h"

namespace game {

class CLogicObject;
class CLogicActor;

void g_fnSetInBattle(bool flag);
bool g_fnGetInBattle();
void g_fnSetLogicTick(bool flag);
double g_fnGetLogicRunningTime();
void g_fnInitBattleLog(int64_t battle_sync_id);

void g_fnBattleRandomSeed(int64_t seed);
int64_t g_fnBattleRandomInt(int64_t low, int64_t high);
double g_fnBattleRandomFloat(double low, double high);
int64_t g_fnGetBattleRandomSeed();

// Absent integers are 0 and an absent text "".
void g_fnSendLogicGameMessage(LogicHandle first, LogicHandle second, int message_id,
                              std::optional<int64_t> i1 = {}, std::optional<int64_t> i2 = {},
                              std::optional<int64_t> i3 = {}, std::optional<int64_t> i4 = {},
                              std::optional<std::string> text = {});
CLogicObject* g_fnFindContainerById(int64_t container_id);
CLogicActor* g_fnFindActorById(int64_t guid);
std::vector<CLogicObject*> g_fnGetBattleFieldContainers();
std::vector<CLogicObject*> g_fnGetLogicObjectInGrid(int x1, int y1, int x2, int y2);
// In the order the logic reports the actors (ascending handle). The final flag holds only when
// given as true.
std::vector<CLogicActor*> g_fnGetMatchActorInRange(double x, double y, double range, double min_range, int camp_id,
                                                   int select_flag, int64_t actor_flag,
                                                   std::optional<bool> final = {});
// The actors whose radius covers the world point and that the flag admits for the camp, in the
// logic's order.
std::vector<CLogicActor*> g_fnGetMatchActorInWorld(double x, double y, int camp_id, int select_flag, int64_t actor_flag);
// Both must still hold their native objects (assertion).
bool g_fnInAttackRange(const CLogicObject* attacker, const CLogicObject* target);
engine::battle::CampRelation g_fnCampRelation(int camp_a, int camp_b);
int64_t g_fnCreateActorFlag(uint32_t actor_kind_flag, uint32_t camp_flag);
std::string g_fnGetBattleRobotPlayerId();

std::pair<int, int> g_fnWorldToGridPosition(double x, double y);
std::pair<double, double> g_fnGridToWorldPosition(int gx, int gy);
std::pair<double, double> g_fnWorldToGridToWorld(double x, double y);
void g_fnSetLogicGridMapFlagByRadius(int gx, int gy, int radius, uint32_t mask, uint32_t value);
// The second setter: the cell rectangle (x1, y1)..(x2, y2), mask and value.
void g_fnSetLogicGridMapFlag(int x1, int y1, int x2, int y2, uint32_t mask, uint32_t value);
bool g_fnCheckGridInMap(int gx, int gy);
bool g_fnExamineLogicGridMapFlag(int gx, int gy, int radius, uint32_t mask, uint32_t value, bool final);

// Detectors to add to an object with CLogicObject::RegisterTrigger.
engine::battle::DetectorSetup g_fnCreateTriggerActorGridDetector(const CLogicActor& actor, uint32_t mask, uint32_t value,
                                                                bool final);
engine::battle::DetectorSetup g_fnCreateTriggerActorArriveGrid(const CLogicActor& actor, int gx, int gy);

// Casts a field skill for the camp at the point, on the targets when given (objects without
// their native object are left out). False for a skill the table does not have.
bool g_fnCastFieldSkill(int64_t skill_id, int camp_id, double x, double y, double z,
                        const std::vector<CLogicActor*>& targets = {});
// The skill being resolved: its casting actor (null for a field skill or outside a skill), its
// point, camp and victims.
CLogicActor* g_fnGetSkillScriptCurrentAttacker();
std::tuple<double, double, double> g_fnGetSkillScriptCurrentPosition();
int g_fnGetSkillScriptCurrentCampId();
std::vector<CLogicActor*> g_fnGetSkillScriptCurrentVictims();

// The local player's camp and role of the running battle field's side (a bare logic scene's own,
// camp 1 and "0" without a field), and an enemy slot's actor id (none without a side).
int g_fnBattlePlayerCampId();
std::string g_fnBattlePlayerId();
std::optional<int64_t> g_fnBattleSlotActorId(int64_t slot_id);
// Through the running battle field's glue; nothing without one. Skills absent: the actor row's.
void g_fnPreloadActorResource(int64_t actor_id, int camp_id = 0, const std::optional<std::vector<int64_t>>& skills = {});

}  // namespace game
