// Flying coins: a stream of coin or diamond pieces from the point of collection to the matching
// counter of the main screen's resource bar; the last piece's arrival raises the caller's event.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "game/script/ui_control_fly.h"

namespace game {

// Plans streams and keeps nothing: a stream lives in its delayed calls alone.
class CControlFlyMgr {
 public:
  static constexpr int kPieces = 20;
  static constexpr double kStartGap = 0.04;
  static constexpr double kScale = 0.55;

  // The amount does not change the number of pieces. The end event comes with 0 and the end
  // text when the last piece lands; the last-piece event, when given, just before that piece
  // starts.
  void StartNewResourceCommon(int64_t amount, double x, double y, double time, EFlyItemType kind, int64_t item_id,
                              int end_event, bool short_brake = false,
                              EFlyItemDirection direction = EFlyItemDirection::Double, std::string end_text = "",
                              std::optional<int> last_piece_event = std::nullopt, double start_scale = kScale,
                              double end_scale = kScale);
};

namespace control_fly_mgr {
// The module load: attaches the stream planner to the game client.
void Init();
}  // namespace control_fly_mgr

}  // namespace game
