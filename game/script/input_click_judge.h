// Tells a tap from a drag: a primary press and its release within 20 screen units, not within
// three frames of the last accepted tap.
#pragma once
#include <cstdint>

namespace game {

class CInputClickJudge {
 public:
  // Squared distance a tap's release must stay under.
  static constexpr double kTolerance = 400;

  CInputClickJudge();
  // True exactly when the event completes a tap at (x, y).
  bool Judge(int kind, int action, int button, double x, double y);
  bool judging() const { return start_; }

 private:
  bool InRange(double x, double y) const;

  bool start_ = false;
  double x_ = 0, y_ = 0;
  int64_t last_input_frame_;
};

}  // namespace game
