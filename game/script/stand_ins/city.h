// Stands in for the city: the city view state, the level-up popup queue and the armies' auto supply.
// The feature that builds the city and its buildings deletes this file.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/login_res/common/uimanage.h"
#include "game/script/stand_ins/states.h"

namespace game {

// Until built: answers with the scene load alone. It ticks; once its scene has loaded, one frame
// after entry, it calls the three callbacks in order. It records and restores the screen stack as
// the world map does.
class CGameStateMainBase : public CStandInState {
 public:
  CGameStateMainBase();

  std::optional<CUIManage::RecordedStack> ui_stack_table;

 protected:
  void VirtualOnEnter(EGameState last_state) override;
  void VirtualOnLeave(int64_t value) override;
};

// Until built: answers by recording each level-up popup asked for (kind of ETipUpgradeType and its
// five values, "" where the kind has none), as there is no level-up queue to show it; the level-up
// popup queue.
class CUpgradeEffectMgr {
 public:
  static constexpr int kVip = 4;
  using Values = std::array<std::string, 5>;
  void AddEffect(int upgrade_type, Values values) { effects.push_back({upgrade_type, std::move(values)}); }
  struct Effect {
    int upgrade_type;
    Values values;
  };
  std::vector<Effect> effects;
};

namespace stand_ins {
// Until built: answers the module set-up by putting a recording level-up queue on the game client.
void InitUpgradeEffectMgr();
}  // namespace stand_ins

}  // namespace game
