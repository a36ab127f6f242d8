// Stands in for what the battle game state needs of a state that loads later.
// The feature that builds the battle state deletes this file.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/timers.h"
#include "game/script/common/game_state.h"

namespace game {

// Until built: answers that the state's scene has loaded from the frame after its entry on,
// unless the state is left first; the loaded step runs then.
class CStandInState : public CGameState {
 public:
  using CGameState::CGameState;
  ~CStandInState() override;
  bool VirtualIsLoadStateEnd() override { return loaded_; }

 protected:
  void LoadSceneLater(std::function<void()> loaded);
  void VirtualOnLeave(int64_t value) override;

 private:
  bool loaded_ = false;
  std::optional<engine::TimerId> load_timer_;
};

}  // namespace game
