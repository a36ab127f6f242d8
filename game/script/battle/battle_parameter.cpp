/*
 * Holds the one parameter table that ZBattleParameter hands out; until Init runs, its four
 * table-read values are empty and the fixed ones are already usable.
 */
#include "game/script/battle/battle_parameter.h"

#include "game/script/common/game_wov.h"

namespace game {

namespace {

SBattleParameter g_parameter;

std::optional<double> Row(int64_t id) {
  const WovRecordPtr row = wov_battle_parameter ? wov_battle_parameter->GetDataSafe(id) : nullptr;
  return row ? row->GetFloat("Value") : std::nullopt;
}

}  // namespace

const SBattleParameter& ZBattleParameter() { return g_parameter; }

namespace battle_parameter {
void Init() {
  // Starting from a fresh struct keeps a repeated Init from leaving a value of the earlier one.
  g_parameter = SBattleParameter{};
  g_parameter.VANO_PARM_ID_FORMATION_THRESHOLD_SQR = Row(361);
  g_parameter.VANO_PARM_ID_FORMATION_SAMPLE_THRESHOLD = Row(362);
  g_parameter.VANO_PARM_ID_MERCENARY_TOTAL_NUM = Row(191);
  g_parameter.VANO_PARM_ID_MERCENARY_TEAM_NUM = Row(192);
}
}  // namespace battle_parameter

}  // namespace game
