// Display helpers of the battle field: the idle turning of facilities before a manual start, the
// landing area's pulsing display and a team's pulsing scope circle, which also pulls points into
// its ring.
#pragma once
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/timers.h"
#include "game/script/battle/battle_enum.h"

namespace engine {
struct RangeDisplay;
}

namespace game {

class CTeamObject;

// While a battle waits for its manual start, every actor of the field that turns while standing
// turns its display to a random direction now and then (cosmetic randomness). Actors made after
// the simulator are not turned.
class CFacilityRotatingSimulator {
 public:
  struct SEntry {
    int64_t handle = 0;     // the logic actor; its display object is looked up on each tick
    double cooldown = 0;    // seconds to the next turn; negative while turning
    double speed = 0;       // degrees per second
    double curr_angle = 0;  // degrees, while turning
    double to_angle = 0;
  };
  CFacilityRotatingSimulator();
  ~CFacilityRotatingSimulator();
  CFacilityRotatingSimulator(const CFacilityRotatingSimulator&) = delete;
  CFacilityRotatingSimulator& operator=(const CFacilityRotatingSimulator&) = delete;

  const std::vector<SEntry>& array_data() const { return array_data_; }
  // One tick of elapsed seconds (the simulator's timer calls it every 1/60 s).
  void Tick(double elapsed);
  // The facing direction 0..7 of an angle in degrees.
  static int DirectionOf(double angle);
  // Where a turn from current to target ends: the short way round (at most 180 degrees).
  static double ToAngle(double current, double target);

 private:
  std::vector<SEntry> array_data_;
  std::optional<engine::TimerId> timer_;
};

class CForbiddenZoneDisplayer : public CForbiddenZoneDisplayerBase {
 public:
  static constexpr double kBaseOpacity = 0.31;
  CForbiddenZoneDisplayer() = default;
  ~CForbiddenZoneDisplayer() override;

  // The scene's landing cells (area argument 5) become the area; a previous area goes without
  // its destruction callback.
  void ReadLandingAreaObjectFile(const std::string& scene_path) override;
  // Nothing before an area was read.
  void SetVisible(bool visible) override;
  void SetUpdateDelta(double delta) override { update_delta_ = delta; }
  std::optional<int> area_object() const { return area_object_; }
  // One pulse step (every 1/60 s while the area exists).
  void Pulse();

 private:
  void DropArea(bool run_callback);
  std::optional<int> area_object_;
  std::optional<engine::TimerId> timer_;
  double update_delta_ = 3;
  double value_ = 100;
  bool rising_ = true;
};

class CTeamScopeDisplayer {
 public:
  // Registers itself as the team object's scope displayer: the team object owns it.
  static CTeamScopeDisplayer* Create(CTeamObject& team, const std::string& image, double max_range, double min_range);
  CTeamScopeDisplayer(CTeamObject& team, const std::string& image, double max_range, double min_range);
  ~CTeamScopeDisplayer();

  void SetVisible(bool visible);
  // Inside the ring widened by the tolerance (negative: 0); a point beyond the ring is pulled
  // onto it, a point within the inner circle pushed onto that.
  std::tuple<bool, double, double> CheckPosIsIn(double x, double y, double tolerance) const;
  void Pulse();
  int current_alpha() const { return current_alpha_; }

 private:
  CTeamObject& team_object_;
  engine::RangeDisplay* scope_displayer_ = nullptr;
  double max_range_, min_range_;
  std::optional<engine::TimerId> timer_;
  int current_alpha_ = 255;
  int delta_ = -3;
};

}  // namespace game
