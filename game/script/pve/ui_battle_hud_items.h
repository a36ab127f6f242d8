// The campaign battle overlay's field-skill item (select, then tap the field to cast the slot's
// battlefield skill) and its sub army item (hold a finger inside the main army's scope ring to
// send mercenaries one by one).
#pragma once
#include <optional>

#include "game/script/pve/ui_battle_common.h"

namespace game {

class CBattleUnitData;

class CBattleSkillItemPvePrefab final : public CBattleSkillItemPrefab {
  PREFAB_TYPE(CBattleSkillItemPvePrefab)
  static constexpr const char* kCastEffect = "/effect/jineng_shifang.par";
  static constexpr double kTapTolerance = 8000;  // squared screen units
  CBattleSkillItemPvePrefab(CGameRadioBoxManager* group, int index);

  void VirtualScrollListInitFinish() override;
  void Refresh() override;

  // The slot's battlefield skill; none when the battle has none in the slot (a tap casts nothing).
  std::optional<int64_t> skill_id;

 protected:
  void VirtualOnSelected() override;
  void VirtualOnUnSelected() override;

 private:
  bool HandleInput(int kind, int action, int button, double x, double y);
  // The gesture of one selection.
  int presses_ = 0;
  double press_x_ = 0, press_y_ = 0;
  bool dragged_ = false, cast_ = false;
};

class CBattleHeroSubItemPrefab final : public CBattleHeroItemPrefab {
  PREFAB_TYPE(CBattleHeroSubItemPrefab)
  static constexpr double kSendInterval = 0.1;
  static constexpr double kScopeTolerance = 100;
  explicit CBattleHeroSubItemPrefab(CGameRadioBoxManager* group);

  void VirtualScrollListInitFinish() override;
  void RefreshSoldier() override;
  void Tick();

  CBattleUnitData* unit_data = nullptr;
  int64_t left_num = 0;  // mercenaries in reserve
  int64_t team_num = 0;  // most alive at once
  int64_t gen_num = 0;
  bool sending = false;
  double sending_x = 0, sending_y = 0;  // the held finger, on screen
  double last_sending_time = 0;

 protected:
  void VirtualHeroOnSelected() override;
  void VirtualHeroOnUnSelected() override;

 private:
  bool HandleInput(int kind, int action, int button, double x, double y);
  // Whether a mercenary may go now; the first failure's tooltip when asked with tips.
  bool CheckSendAvailable(bool tips) const;
  void UpdateMask();
  void StartSending(double x, double y);
  void StopSending(bool unselect);
  void SendStep();
  void SetMainHolding(bool hold);
};

}  // namespace game
