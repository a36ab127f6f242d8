// The battle's constants: four read from the battle parameter table (column `Value`), the rest
// fixed. Filled once when the module loads.
#pragma once
#include <array>
#include <optional>

namespace game {

struct SBattleParameter {
  std::optional<double> VANO_PARM_ID_FORMATION_THRESHOLD_SQR;     // row 361
  std::optional<double> VANO_PARM_ID_FORMATION_SAMPLE_THRESHOLD;  // row 362
  int VANO_PARM_ID_GRID_SIZE = 16;
  int VANO_PARM_ID_GRID_WIDTH = 24;
  std::optional<double> VANO_PARM_ID_MERCENARY_TOTAL_NUM;  // row 191
  std::optional<double> VANO_PARM_ID_MERCENARY_TEAM_NUM;   // row 192
  int VANO_PARM_ID_SKILL_ADD_SOLDIER = 11610;
  int VANO_PARM_ID_SKILL_ADD_SOLDIER_CD = 20;
  // By soldier type 1 to 6.
  std::array<int, 6> VANO_PARM_ID_SOLDIER_TEAM_ADD_NUM = {12, 5, 4, 6, 3, 2};
  std::array<int, 6> VANO_PARM_ID_SOLDIER_TEAM_ADD_ENERGY = {20, 48, 60, 40, 80, 120};
  int PVP_DURATION = 900;
  double HOLDING_THRESHOLD = 0.2;
};

// The table in force.
const SBattleParameter& ZBattleParameter();

namespace battle_parameter {
// Reads the four rows from the battle parameter table; a missing row leaves its key unset.
void Init();
}  // namespace battle_parameter

}  // namespace game
