/*
 * Adapts the server's request to the shared PvP filler: it picks the role whose view is used,
 * passes the battle id on as optional text, and then strips the fields that only a display needs.
 */
#include "game/script/battle/server/server_fill_battle_data.h"

#include "game/script/battle/pvp_battle_data.h"

namespace game {

std::shared_ptr<SBattleInitData> g_fnServerFillBattleData(const CProtoS2SBattleDataReq& request) {
  const auto& armies = request.BattleStartData.BattleStartArmy;
  // With no army, or a first army without a role id, the viewing role is "0".
  const std::string first = !armies.empty() && armies[0].RoleId.has_value() ? armies[0].RoleId.value() : std::string("0");
  std::optional<std::string> id;
  if (request.BattleId.has_value()) id = std::string(request.BattleId.value());
  auto d = g_fnFillPvpBattleData(request.BattleStartData, id, first);
  d->role_power.clear();
  d->type.reset();
  return d;
}

}  // namespace game
