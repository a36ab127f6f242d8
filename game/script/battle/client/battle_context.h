// The hand-over of a battle from its builder to the battle state: the builder's callbacks and the
// battle data the battle field keeps as its init data (shared, so what the state writes into it
// while loading is seen by both).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "game/script/battle/battle_field_instance.h"
#include "game/script/battle/instruction/instruction_manager.h"
#include "game/script/common/game_state.h"

namespace game {

class CActorObject;
class CTeamObject;

// (input kind, action, button, screen x, screen y) -> whether the input was used.
using BattleInputCallback = std::function<bool(int, int, int, double, double)>;

struct CBattleContext : CStateContext {
  std::shared_ptr<SBattleInitData> battle_data = std::make_shared<SBattleInitData>();
  std::function<bool()> func_manual_start;  // asks the server for the start; whether it went out
  std::function<void()> func_load_callback;
  std::function<void()> result_callback;
  std::function<void(CActorObject&)> actor_creating_callback;
  std::function<void(CTeamObject&)> team_creating_callback;
  BattleInputCallback logic_input_callback;
  std::optional<int64_t> battle_wov_id;
  std::optional<int64_t> difficulty;
  std::shared_ptr<const std::vector<SInstructionRecord>> array_instruction;
  // The recorded length of a PvP battle in seconds; read by the replay, not the state.
  std::optional<int64_t> duration;
};
using BattleContextPtr = std::shared_ptr<CBattleContext>;

}  // namespace game
