// The fixed table of script-skill callbacks that the battle's skill data may name. The battle
// logic calls a script skill through g_fnRunScriptSkill; a name outside the table gives a
// console line and does nothing (nothing from outside runs as code).
#pragma once
#include <string_view>
#include <vector>

#include "engine/battle/logic_scene.h"

namespace game {

using ScriptSkillFn = void (*)(const std::vector<double>& args);

// The callback of a name in the table, or null.
ScriptSkillFn g_fnFindScriptSkill(std::string_view name);
// Runs the skill's named callback with the skill's context current.
void g_fnRunScriptSkill(const engine::battle::SkillContext& context, const engine::battle::SkillDef& skill);
// The context of the skill being resolved, or null outside one.
const engine::battle::SkillContext* g_fnCurrentSkillContext();

// Forbids every victim to move, under the move restriction Skill.
void g_fnScriptSkill_SetCanMoveFalse(const std::vector<double>& args);
// The hook for a dash vehicle's birth: does nothing.
void g_fnScriptSkill_OnDashVehicleBron(const std::vector<double>& args);

}  // namespace game
