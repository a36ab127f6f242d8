/*
 * Drives three timed display effects of the battle field and tests points against a team's ring.
 * Each effect steps on a timer with a period of 1/60 second whose callback holds a raw this
 * pointer, so the timer has to be cancelled before its owner goes. The rotating simulator and the
 * landing area take timers from the engine, while the scope circle takes its timer from the team
 * object and returns it there. Both pulses start when shown, stop when hidden, and swing a value
 * between 100 and 255.
 */
#include "game/script/battle/client/battle_displayers.h"

#include <algorithm>
#include <cmath>

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/parameter_def.h"
#include "game/script/battle/client/actor_object.h"
#include "game/script/battle/battle_logic_scene.h"
#include "game/script/battle/client/battle_client.h"
#include "game/script/battle/logic_actor.h"

namespace game {

namespace {

constexpr int kLandingAreaArg = 5;
constexpr double kPulsePeriod = 1.0 / 60;

}  // namespace

// --- idle turning ---

namespace {
double Cooldown() { return static_cast<double>(Eng().random().Range(1, 3)); }
}  // namespace

CFacilityRotatingSimulator::CFacilityRotatingSimulator() {
  // The list is filled once, with handles instead of pointers, so an actor that disappears later
  // is simply not found by Tick. Each entry draws its own first wait, and actors with no standby
  // turn speed are left out.
  if (const CBattleLogicScene* field = g_fnGetBattleField())
    for (const auto& [handle, object] : field->GetLogicObjectTable())
      if (const auto* actor = dynamic_cast<const CLogicActor*>(object))
        if (const double speed = actor->GetStandbyTurnSpeed(); speed > 0)
          array_data_.push_back({static_cast<int64_t>(handle), Cooldown(), speed, 0, 0});
  timer_ = Eng().timers().Add(kPulsePeriod, -1, [this](engine::TimerId, double elapsed) { Tick(elapsed); });
}

CFacilityRotatingSimulator::~CFacilityRotatingSimulator() {
  if (timer_) Eng().timers().Cancel(*timer_);
}

int CFacilityRotatingSimulator::DirectionOf(double angle) {
  const double n = angle / 45;
  // Angles from 0 up round to the nearest eighth: 100 / 45 = 2.2 gives 2. The double modulo below
  // brings results outside 0..7 back in, so 405 degrees gives 9 and then 1, and -45 gives -1 and
  // then 7.
  const int64_t d = n >= 0 ? static_cast<int64_t>(std::floor(n + 0.5)) : static_cast<int64_t>(std::trunc(n));
  return static_cast<int>(((d % 8) + 8) % 8);
}

double CFacilityRotatingSimulator::ToAngle(double current, double target) {
  // The result may leave 0..360 on purpose, so that stepping towards it crosses north without a
  // jump: from 315 to 45 the difference -270 becomes 90 and the turn ends at 405.
  double diff = std::fmod(target - current, 360.0);
  if (diff > 180) diff -= 360;
  if (diff < -180) diff += 360;
  return current + diff;
}

void CFacilityRotatingSimulator::Tick(double elapsed) {
  engine::BattleDisplay& display = g_fnGetBattleDisplay();
  for (SEntry& e : array_data_) {
    const engine::ObjectHandle object = display.DisplayOf(static_cast<engine::battle::Handle>(e.handle));
    // Without a display object the entry is frozen: neither its wait nor its turn advances.
    if (object == 0) continue;
    if (e.cooldown > 0) {
      e.cooldown -= elapsed;
      if (e.cooldown < 0) {
        // The turn starts from the facing the display has now, since it may have changed during
        // the wait.
        const double current = display.Facing(object) * 45.0;
        const double target = static_cast<double>(Eng().random().Range(1, 7)) * 45.0;
        e.curr_angle = current;
        e.to_angle = ToAngle(current, target);
      }
    }
    if (e.cooldown < 0) {
      const double left = e.to_angle - e.curr_angle;
      // The step is capped at the angle left, so the turn lands exactly on its target. At 90
      // degrees per second a tick of 1/60 second turns 1.5 degrees; the display changes only when
      // the rounded direction does.
      const double step = std::min(e.speed * elapsed, std::fabs(left));
      e.curr_angle += left < 0 ? -step : step;
      display.SetFacing(object, DirectionOf(e.curr_angle));
      // A positive cooldown ends the turn and starts the next wait.
      if (step >= std::fabs(left)) e.cooldown = Cooldown();
    }
  }
}

// --- the landing area ---

CForbiddenZoneDisplayer::~CForbiddenZoneDisplayer() { DropArea(false); }

void CForbiddenZoneDisplayer::DropArea(bool run_callback) {
  if (timer_) Eng().timers().Cancel(*timer_);
  timer_.reset();
  // With run_callback the area's on_destroy handler also runs; it clears the same members, which
  // the reset below merely repeats.
  if (area_object_) g_fnGetBattleDisplay().DestroyLandingArea(*area_object_, run_callback);
  area_object_.reset();
}

void CForbiddenZoneDisplayer::ReadLandingAreaObjectFile(const std::string&) {
  DropArea(false);
  engine::BattleDisplay& display = g_fnGetBattleDisplay();
  const int area = display.ReadLandingArea(kLandingAreaArg, 24 * std::sqrt(2.0) / 2);
  area_object_ = area;
  engine::LandingArea* a = display.FindLandingArea(area);
  // Covers a destruction that DropArea did not start: the timer and the stored id must not outlast
  // the area.
  a->on_destroy = [this] {
    if (timer_) Eng().timers().Cancel(*timer_);
    timer_.reset();
    area_object_.reset();
  };
  a->color = {0.121, 0.8, 0.858, kBaseOpacity};
  a->contour = {0.243, 1, 0, 0.55};
  a->active = false;
  value_ = 100;
  rising_ = true;
}

void CForbiddenZoneDisplayer::SetVisible(bool visible) {
  if (!area_object_) return;
  engine::LandingArea* a = g_fnGetBattleDisplay().FindLandingArea(*area_object_);
  if (!a) {
    area_object_.reset();
    return;
  }
  // Hiding keeps the area and the pulse value, so showing it again continues the pulse from where
  // it stopped.
  a->active = visible;
  // The pulse only shows while the area does.
  if (visible && !timer_)
    timer_ = Eng().timers().Add(kPulsePeriod, -1, [this](engine::TimerId, double) { Pulse(); });
  if (!visible && timer_) {
    Eng().timers().Cancel(*timer_);
    timer_.reset();
  }
}

void CForbiddenZoneDisplayer::Pulse() {
  engine::LandingArea* a = area_object_ ? g_fnGetBattleDisplay().FindLandingArea(*area_object_) : nullptr;
  if (!a) return;
  value_ += rising_ ? update_delta_ : -update_delta_;
  // Clamping at the ends keeps the range exact for any step size. With the default step of 3,
  // going from 100 to 255 takes 52 pulses, and the opacity moves between about 0.12 and 0.31.
  if (rising_ && value_ >= 255) {
    value_ = 255;
    rising_ = false;
  } else if (!rising_ && value_ <= 100) {
    value_ = 100;
    rising_ = true;
  }
  a->color[3] = kBaseOpacity * value_ / 255;
}

// --- a team's scope ---

CTeamScopeDisplayer* CTeamScopeDisplayer::Create(CTeamObject& team, const std::string& image, double max_range,
                                                 double min_range) {
  auto made = std::make_unique<CTeamScopeDisplayer>(team, image, max_range, min_range);
  // The raw pointer is taken before the move, which empties made; it is valid only as long as the
  // team object keeps the displayer.
  CTeamScopeDisplayer* raw = made.get();
  team.SetScopeDisplayer(std::move(made));
  return raw;
}

CTeamScopeDisplayer::CTeamScopeDisplayer(CTeamObject& team, const std::string& image, double max_range, double min_range)
    : team_object_(team), max_range_(max_range), min_range_(min_range) {
  // A team without a scene object gets no circle. SetVisible then does nothing, but CheckPosIsIn
  // still works because it uses only the ranges and the team's position.
  if (engine::SceneObject* o = team.GetObject()) scope_displayer_ = o->AddRangeDisplay(image, max_range, min_range);
}

CTeamScopeDisplayer::~CTeamScopeDisplayer() {
  if (timer_) team_object_.DestroyTimer(*timer_);
}

void CTeamScopeDisplayer::SetVisible(bool visible) {
  // Repeating the current state returns early and leaves the running timer and its pulse alone.
  if (!scope_displayer_ || scope_displayer_->on == visible) return;
  if (timer_) team_object_.DestroyTimer(*timer_);
  timer_.reset();
  if (visible)
    timer_ = team_object_.CreateTimer(kPulsePeriod, -1, this,
                                      [this](engine::TimerId, double, double, double, double) { Pulse(); });
  scope_displayer_->on = visible;
}

void CTeamScopeDisplayer::Pulse() {
  current_alpha_ += delta_;
  if (delta_ > 0 && current_alpha_ >= 255) {
    current_alpha_ = 255;
    delta_ = -delta_;
  } else if (delta_ < 0 && current_alpha_ <= 100) {
    current_alpha_ = 100;
    delta_ = -delta_;
  }
  if (scope_displayer_) scope_displayer_->color[3] = current_alpha_;
}

std::tuple<bool, double, double> CTeamScopeDisplayer::CheckPosIsIn(double x, double y, double tolerance) const {
  const double t = std::max(0.0, tolerance);
  const engine::Vec3 c = team_object_.GetPosition();
  const double dx = x - c.x, dy = y - c.y;
  const double d = std::sqrt(dx * dx + dy * dy);
  // Accepted points are corrected onto the real ring, not the widened one. With a ring of 4 to 10
  // and a tolerance of 2, distance 11 is accepted and pulled to 10, while 13 is refused and the
  // point comes back unchanged.
  if (!(d <= max_range_ + t && min_range_ - t <= d)) return {false, x, y};
  if (d > max_range_) return {true, c.x + dx * max_range_ / d, c.y + dy * max_range_ / d};
  if (d < min_range_) {
    // The exact centre has no direction to push along, and dividing by d would fail, so the point
    // goes out along positive x.
    if (d == 0) return {true, c.x + min_range_, c.y};
    return {true, c.x + dx * min_range_ / d, c.y + dy * min_range_ / d};
  }
  return {true, x, y};
}

}  // namespace game
