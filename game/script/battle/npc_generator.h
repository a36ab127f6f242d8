// Scene objects that act on signals: the NPC generator, which puts computer-controlled teams into
// a running battle on its generate signal while switched on, and the triggered field skill, which
// casts one field skill at a fixed point for a fixed camp on every arrival of its signal.
#pragma once
#include <cstdint>
#include <optional>

#include "game/script/battle/game_trigger_manager.h"
#include "game/script/battle/logic_team.h"

namespace game {

struct SNpcGeneratorParam {
  std::optional<int64_t> actor_id;
  std::optional<int64_t> actor_slot_id;
  int64_t actor_count = 0;
  int orientation = 0;
  int camp_id = 0;
  SFormationInfo formation_info;
  std::optional<int64_t> ai;
  std::optional<int64_t> ai_param1;
  bool random_position_offset = false;
  std::optional<int64_t> gene_batch_count;  // absent: never switches itself off
  SScenePosition position;
  bool is_pos_relative = false;
  int64_t gene_signal = 0;
  int64_t turn_on_signal = 0;
  int64_t turn_off_signal = 0;
  bool default_on = false;
  std::optional<int64_t> index;
};

// A plain carrier in the battle field's indexed-object table; its teams' deaths send -index.
class CNpcGenerator : public CLogicObject {
 public:
  explicit CNpcGenerator(const SNpcGeneratorParam& param);
  ~CNpcGenerator() override;

  bool HasPreload() const override { return true; }
  void VirtualPreload() override;

  void CNpcGenerator_Activate();
  void CNpcGenerator_Deactivate();
  void CNpcGenerator_GenerateNpc(const SSignal& signal);

  int64_t index() const { return index_; }
  bool active() const { return active_; }
  int64_t current_batch_count() const { return current_batch_count_; }

 private:
  STeamParam team_param_;
  std::optional<int64_t> gene_batch_count_;
  int64_t current_batch_count_ = 0;
  bool active_ = false;
  bool is_pos_relative_;
  SScenePosition position_;
  int64_t gene_signal_, turn_on_signal_, turn_off_signal_;
  int64_t index_ = 0;
};

struct STriggeredFieldSkillParam {
  int64_t skill_id = 0;
  double x = 0, y = 0, z = 0;
  std::optional<int> camp_id;  // absent: the player's camp
  int64_t trigger_signal = 0;
};

class CTriggeredFieldSkill {
 public:
  explicit CTriggeredFieldSkill(const STriggeredFieldSkillParam& param);
  ~CTriggeredFieldSkill();
  CTriggeredFieldSkill(const CTriggeredFieldSkill&) = delete;
  CTriggeredFieldSkill& operator=(const CTriggeredFieldSkill&) = delete;
  // Releases the skill, unchecked, as the scene (BattleFaild); the signal's values are not read.
  void CTriggeredFieldSkill_OnTriggered();

 private:
  STriggeredFieldSkillParam param_;
  CGameTriggerManager::Entry entry_;
};

// The running battle field's factories of both scene objects; the field owns what they make.
CNpcGenerator* g_fnSceneCreateNpcGenerator(const SNpcGeneratorParam& param);
CTriggeredFieldSkill* g_fnSceneCreateTriggeredFieldSkill(const STriggeredFieldSkillParam& param);

}  // namespace game
