/*
 * Turns the callback name in a skill's data into a function call. g_fnRunScriptSkill looks the
 * name up, pushes the skill's context onto a file-wide stack, calls the function with the skill's
 * numbers and pops the context on the way out. The callbacks receive only those numbers, so one
 * that needs the victims asks g_fnCurrentSkillContext, which answers for the innermost skill still
 * running.
 */
#include "game/script/battle/script_skill_table.h"

#include <string>
#include <utility>

#include "game/launch_res/common/engine_access.h"
#include "game/script/battle/logic_actor.h"
#include "game/script/battle/script_skill.h"

namespace game {

namespace {

// Names are matched exactly, so odd spellings such as OnDashVehicleBron have to stay in step with
// the skill data. A new callback can be reached from data only once it has a row here.
constexpr std::pair<std::string_view, ScriptSkillFn> kScriptSkills[] = {
    {"g_fnScriptSkill_SetCanMoveFalse", &g_fnScriptSkill_SetCanMoveFalse},
    {"g_fnScriptSkill_OnDashVehicleBron", &g_fnScriptSkill_OnDashVehicleBron},
    {"g_fsSkillCreateActorTeam", &g_fsSkillCreateActorTeam},
    {"g_fsSkillMilitaryCampCreateActorTeam", &g_fsSkillMilitaryCampCreateActorTeam},
    {"g_fsCreateSpider", &g_fsCreateSpider},
    {"g_fnScriptSkill_CreateRefractingCrystal", &g_fnScriptSkill_CreateRefractingCrystal},
    {"g_fnScriptSkill_CreateDashVehicle", &g_fnScriptSkill_CreateDashVehicle},
    {"g_fnScriptSkill_CreateMachineGun", &g_fnScriptSkill_CreateMachineGun},
    {"g_fnScriptSkill_CreateScarecrow", &g_fnScriptSkill_CreateScarecrow},
    {"g_fnWholeSceneSkillSummonedAddRef", &g_fnWholeSceneSkillSummonedAddRef},
    {"g_fnWholeSceneSkillSummonedReleaseRef", &g_fnWholeSceneSkillSummonedReleaseRef},
    {"g_fsSkillPreloadActorTeam", &g_fsSkillPreloadActorTeam},
    {"g_fsPreloadSpider", &g_fsPreloadSpider},
    {"g_fnScriptSkill_Preload_CreateRefractingCrystal", &g_fnScriptSkill_Preload_CreateRefractingCrystal},
    {"g_fnScriptSkill_Preload_MachineGun", &g_fnScriptSkill_Preload_MachineGun},
    {"g_fnScriptSkill_Preload_Scarecrow", &g_fnScriptSkill_Preload_Scarecrow},
    {"g_fnScriptSkill_PreloadDashVehicle", &g_fnScriptSkill_PreloadDashVehicle},
    {"g_fnScriptSkill_Preload_WholeSceneSkillSummoned", &g_fnScriptSkill_Preload_WholeSceneSkillSummoned},
    {"g_fnScriptSkill_Preload_Defectation", &g_fnScriptSkill_Preload_Defectation},
    {"g_fnBuffSetActorVisible", &g_fnBuffSetActorVisible},
    {"g_fnBuffSetActorSelectable", &g_fnBuffSetActorSelectable},
    {"g_fsRestoreHealthPointByPercentOfHealthPointCeiling", &g_fsRestoreHealthPointByPercentOfHealthPointCeiling},
    {"g_fsPlayerTeamRestoreActor", &g_fsPlayerTeamRestoreActor},
    {"g_fnColossusAddActorCounterIncrease", &g_fnColossusAddActorCounterIncrease},
    {"g_fnScriptSkill_Prepare_Defectation", &g_fnScriptSkill_Prepare_Defectation},
    {"g_fnScriptSkill_Defectation", &g_fnScriptSkill_Defectation},
    {"g_fnDestroyPlayerActorOnRetreat", &g_fnDestroyPlayerActorOnRetreat},
    {"g_fnScriptSkill_ChangeEnergy", &g_fnScriptSkill_ChangeEnergy},
    {"g_fnScriptSkill_BossPrewarningStart", &g_fnScriptSkill_BossPrewarningStart},
    {"g_fnScriptSkill_BossPrewarningEnd", &g_fnScriptSkill_BossPrewarningEnd},
    {"g_fnElecTowerAttack", &g_fnElecTowerAttack},
};

// A stack rather than one pointer: when a callback runs another skill, the outer context becomes
// current again afterwards. The pointers are borrowed from g_fnRunScriptSkill's caller and are
// held only for the length of the call.
std::vector<const engine::battle::SkillContext*> g_contexts;

}  // namespace

ScriptSkillFn g_fnFindScriptSkill(std::string_view name) {
  for (const auto& [n, fn] : kScriptSkills)
    if (n == name) return fn;
  return nullptr;
}

void g_fnRunScriptSkill(const engine::battle::SkillContext& context, const engine::battle::SkillDef& skill) {
  const ScriptSkillFn fn = g_fnFindScriptSkill(skill.callback);
  // Leaving before the push keeps the stack balanced for an unknown name.
  if (!fn) {
    Eng().console().Line("battle skill " + std::to_string(skill.id) + ": \"" + skill.callback +
                         "\" is no script skill; nothing done");
    return;
  }
  g_contexts.push_back(&context);
  // The destructor pops on each way out of the callback, an exception included, so no pointer to a
  // finished skill's context stays on the stack.
  struct Pop {
    ~Pop() { g_contexts.pop_back(); }
  } pop;
  fn(skill.args);
}

const engine::battle::SkillContext* g_fnCurrentSkillContext() { return g_contexts.empty() ? nullptr : g_contexts.back(); }

void g_fnScriptSkill_SetCanMoveFalse(const std::vector<double>&) {
  const engine::battle::SkillContext* context = g_fnCurrentSkillContext();
  if (!context) return;
  // A handle that no longer resolves to an actor is passed over; the other victims are still
  // stopped.
  for (LogicHandle h : context->victims)
    if (CLogicActor* actor = CLogicActor::GetActor(h)) actor->SetCanMove(false, engine::battle::MoveRestriction::Skill);
}

void g_fnScriptSkill_OnDashVehicleBron(const std::vector<double>&) {}

}  // namespace game
