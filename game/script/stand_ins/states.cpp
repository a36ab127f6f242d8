/*
 * Fakes a scene load with a one-shot timer, of which a state has at most one pending.
 */
#include "game/script/stand_ins/states.h"

#include "game/launch_res/common/engine_access.h"

namespace game {

namespace {

engine::Timers& Timers() { return Eng().timers(); }

}  // namespace

CStandInState::~CStandInState() {
  // The timer's callback uses this, so it must not outlive the state.
  if (load_timer_) Timers().Cancel(*load_timer_);
}

void CStandInState::LoadSceneLater(std::function<void()> loaded) {
  loaded_ = false;
  if (load_timer_) Timers().Cancel(*load_timer_);
  load_timer_ = Timers().Once(0, [this, loaded = std::move(loaded)](engine::TimerId, double) {
    // Cleared first, so the loaded step can schedule another load without cancelling a timer that
    // has already fired.
    load_timer_.reset();
    loaded_ = true;
    loaded();
  });
}

void CStandInState::VirtualOnLeave(int64_t) {
  loaded_ = false;
  if (load_timer_) Timers().Cancel(*load_timer_);
  load_timer_.reset();
}

}  // namespace game
