// Loads the battle's skill table and a scene's grid from the resource root into the running
// battle field. A file that is missing or bad gives one console line and loads nothing.
#pragma once
#include <string_view>

namespace game {

inline constexpr std::string_view kBattleSkillTable = "/battle/battle_skill.txt";

bool g_fnLoadBattleSkillTable(std::string_view path = kBattleSkillTable);
// The grid of a scene, for example "/scene_config/nation_war.grid".
bool g_fnLoadBattleSceneGrid(std::string_view path);

// Writes text as name in the folder of the working directory (made when missing), through a
// temporary file and a rename, never through a link; false with a console line naming who.
bool g_fnWriteBattleFile(std::string_view folder, std::string_view name, std::string_view text, std::string_view who);

}  // namespace game
