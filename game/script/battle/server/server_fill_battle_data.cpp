#include "game/script/battle/server/server_fill_battle_data.h"

#include <charconv>

#include "game/launch_res/common/engine_access.h"
#include "game/script/battle/battle_parameter.h"

namespace game {

std::shared_ptr<SBattleInitData> g_fnServerFillBattleData(const CProtoS2SBattleDataReq& request) {
  auto d = std::make_shared<SBattleInitData>();
  const CProtoBattleStartData& start = request.BattleStartData;
  const auto& armies = start.BattleStartArmy;
  d->player_id = !armies.empty() && armies[0].RoleId.has_value() ? armies[0].RoleId.value() : std::string("0");
  d->scene_file = "/scene_config/nation_war.xml";
  d->forbidden_file = d->scene_file;
  SParsedBattleActorData parsed = g_fnParseBattleActorData(armies, d->player_id);
  d->unit_data_init = std::move(parsed.unit_data);
  d->unit_instance_init = std::move(parsed.unit_instance);
  if (request.BattleId.has_value()) {
    const std::string text = request.BattleId.value();
    uint64_t id = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), id);
    if (r.ec == std::errc() && r.ptr == text.data() + text.size())
      d->battle_syn_id = id;
    else
      Eng().console().Line("g_fnServerFillBattleData: battle id \"" + text + "\" is not an unsigned number; sync id 0");
  }
  d->battle_random_seed = start.RandSeed.value_or(0);
  d->energy_init = 0;
  d->forbidden_show = false;
  d->time_init = ZBattleParameter().PVP_DURATION;
  d->time_send_army_init = 0;
  d->can_timeout_end = true;
  d->can_alldead_end = false;
  d->can_campdead_end = true;
  SSettleParam settle;
  settle.is_succeed_trigger_parallel = true;
  settle.succeed_param.input_signal_on[0] = SIGNAL::BATTLE_FIELD_ENEMY_ELIMINATED;
  settle.is_fail_trigger_parallel = true;
  d->manual_settle_param = settle;
  return d;
}

}  // namespace game
