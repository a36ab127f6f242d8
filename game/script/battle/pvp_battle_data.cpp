/*
 * Fills one battle setup record from the start data, combining the armies parsed from the viewer's
 * side with fixed PvP rules for time, ending and victory.
 */
#include "game/script/battle/pvp_battle_data.h"

#include <charconv>

#include "game/launch_res/common/engine_access.h"
#include "game/script/battle/battle_parameter.h"

namespace game {

std::shared_ptr<SBattleInitData> g_fnFillPvpBattleData(const CProtoBattleStartData& start,
                                                       const std::optional<std::string>& battle_id,
                                                       const std::string& viewer) {
  auto d = std::make_shared<SBattleInitData>();
  d->type = EBattleType::Pvp;
  d->player_id = viewer;
  d->scene_file = "/scene_config/nation_war.xml";
  d->forbidden_file = d->scene_file;
  SParsedBattleActorData parsed = g_fnParseBattleActorData(start.BattleStartArmy, d->player_id);
  d->unit_data_init = std::move(parsed.unit_data);
  d->unit_instance_init = std::move(parsed.unit_instance);
  d->role_power = std::move(parsed.role_power);
  if (battle_id) {
    const std::string& text = *battle_id;
    uint64_t id = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), id);
    // The whole text must be consumed: "42" gives 42, while "42a", "-1" or a number beyond 64 bits
    // is refused. An absent id prints nothing.
    if (r.ec == std::errc() && r.ptr == text.data() + text.size())
      d->battle_syn_id = id;
    else
      Eng().console().Line("g_fnFillPvpBattleData: battle id \"" + text + "\" is not an unsigned number; sync id 0");
  }
  // Host and replay need the same seed to draw the same random numbers.
  d->battle_random_seed = start.RandSeed.value_or(0);
  d->energy_init = 0;
  d->forbidden_show = false;
  d->time_init = ZBattleParameter().PVP_DURATION;
  d->time_send_army_init = 0;
  // Time running out or one camp's defeat can end the battle.
  d->can_timeout_end = true;
  d->can_alldead_end = false;
  d->can_campdead_end = true;
  SSettleParam settle;
  settle.is_succeed_trigger_parallel = true;
  // Success hangs on the enemy-eliminated signal; no failure signal is set here.
  settle.succeed_param.input_signal_on[0] = SIGNAL::BATTLE_FIELD_ENEMY_ELIMINATED;
  settle.is_fail_trigger_parallel = true;
  d->manual_settle_param = settle;
  return d;
}

}  // namespace game
