/*
 * Follows one press from Down to Up and reports a tap on the Up alone; moving out of range,
 * another button or a second press drops it.
 */
#include "game/script/input_click_judge.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/common/launch_enum.h"

namespace game {

CInputClickJudge::CInputClickJudge() : last_input_frame_(Eng().frame_number()) {}

bool CInputClickJudge::InRange(double x, double y) const {
  return (x - x_) * (x - x_) + (y - y_) * (y - y_) < kTolerance;
}

bool CInputClickJudge::Judge(int kind, int action, int button, double x, double y) {
  if (kind != static_cast<int>(EInputDeviceType::MouseInput)) return false;
  if (button != static_cast<int>(EButton::Button_0)) {
    start_ = false;
    return false;
  }
  switch (action) {
    case static_cast<int>(EInputType::Down):
      // A second press before the release cancels the first and starts none itself.
      if (start_) {
        start_ = false;
      } else {
        start_ = true;
        x_ = x, y_ = y;
      }
      return false;
    case static_cast<int>(EInputType::Move):
      // Dropped for good, even if the pointer comes back.
      if (start_ && !InRange(x, y)) start_ = false;
      return false;
    case static_cast<int>(EInputType::Up): {
      if (!start_) return false;
      start_ = false;
      const int64_t frame = Eng().frame_number();
      // After a tap at frame 100, a release at 103 is refused and one at 104 counts.
      if (frame > last_input_frame_ + 3 && InRange(x, y)) {
        last_input_frame_ = frame;
        return true;
      }
      return false;
    }
    default: return false;
  }
}

}  // namespace game
