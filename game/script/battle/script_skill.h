// Script skills: the named callbacks through which the battle logic's skill data hands part of a
// skill's effect to the battle code (summons, actor flags, hit points, energy, the retreat's end,
// events), and the per-battle data they keep (spawning hosts and whole-scene summons).
#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "game/script/battle/battle_logic_scene.h"

namespace game {

struct SHostCapacity {
  int64_t actor_id = 0;
  int64_t count_per_batch = 0;
  int64_t gene_count = 0;
  int64_t current_count = 0;
  int64_t capacity = -1;  // below 0: no limit
  double x = 0, y = 0;    // where the host's first spawning cast was, for spawns after deaths
};

struct SWholeSceneSummon {
  LogicHandle handle = 0;
  int64_t ref = 0;
};

struct SScriptSkillData {
  bool initialized = false;
  std::map<LogicHandle, SHostCapacity> table_host_capacity;
  // camp sign (-1, 0, 1) -> actor id -> summon
  std::map<int, std::map<int64_t, SWholeSceneSummon>> table_camp_wholeSceneSkillSummoned;
  // team handle -> casts counted by the reinforcement counter
  std::map<LogicHandle, int64_t> add_actor_count;
  // Scarecrows: per taunted actor the scarecrows that taunted it (newest last), and per
  // scarecrow the actors it taunts.
  std::map<LogicHandle, std::vector<LogicHandle>> taunt_stack;
  std::map<LogicHandle, std::set<LogicHandle>> taunted_by;
};

// Fills the running battle field's script-skill data with empty tables.
void g_fnInitializeScriptSkillData();
// Does nothing; the battle field drops the data itself.
void g_fnClearScriptSkillData();

using ScriptArgs = std::vector<double>;
void g_fsSkillCreateActorTeam(const ScriptArgs& args);
void g_fsSkillMilitaryCampCreateActorTeam(const ScriptArgs& args);
void g_fsCreateSpider(const ScriptArgs& args);
void g_fnScriptSkill_CreateRefractingCrystal(const ScriptArgs& args);
void g_fnScriptSkill_CreateDashVehicle(const ScriptArgs& args);
void g_fnScriptSkill_CreateMachineGun(const ScriptArgs& args);
void g_fnScriptSkill_CreateScarecrow(const ScriptArgs& args);
void g_fnWholeSceneSkillSummonedAddRef(const ScriptArgs& args);
void g_fnWholeSceneSkillSummonedReleaseRef(const ScriptArgs& args);
void g_fsSkillPreloadActorTeam(const ScriptArgs& args);
void g_fsPreloadSpider(const ScriptArgs& args);
void g_fnScriptSkill_Preload_CreateRefractingCrystal(const ScriptArgs& args);
void g_fnScriptSkill_Preload_MachineGun(const ScriptArgs& args);
void g_fnScriptSkill_Preload_Scarecrow(const ScriptArgs& args);
void g_fnScriptSkill_PreloadDashVehicle(const ScriptArgs& args);
void g_fnScriptSkill_Preload_WholeSceneSkillSummoned(const ScriptArgs& args);
void g_fnScriptSkill_Preload_Defectation(const ScriptArgs& args);
void g_fnBuffSetActorVisible(const ScriptArgs& args);
void g_fnBuffSetActorSelectable(const ScriptArgs& args);
void g_fsRestoreHealthPointByPercentOfHealthPointCeiling(const ScriptArgs& args);
void g_fsPlayerTeamRestoreActor(const ScriptArgs& args);
void g_fnColossusAddActorCounterIncrease(const ScriptArgs& args);
void g_fnScriptSkill_Prepare_Defectation(const ScriptArgs& args);
void g_fnScriptSkill_Defectation(const ScriptArgs& args);
void g_fnDestroyPlayerActorOnRetreat(const ScriptArgs& args);
void g_fnScriptSkill_ChangeEnergy(const ScriptArgs& args);
void g_fnScriptSkill_BossPrewarningStart(const ScriptArgs& args);
void g_fnScriptSkill_BossPrewarningEnd(const ScriptArgs& args);
void g_fnElecTowerAttack(const ScriptArgs& args);

}  // namespace game
