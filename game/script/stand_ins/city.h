// Stands in for the city: the city view state and the armies' auto supply.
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

}  // namespace game
