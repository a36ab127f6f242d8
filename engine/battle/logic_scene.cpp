// The scene's life, its frame and its battle log: what a frame does and in which order.
#include "engine/battle/logic_scene.h"

#include "engine/battle/logic_scene_internal.h"

namespace engine::battle {

LogicScene::LogicScene(int grid_width, int grid_height) { Reset(grid_width, grid_height); }

LogicScene::~LogicScene() = default;

void LogicScene::Reset(int grid_width, int grid_height) {
  objects_.clear();
  by_handle_.clear();
  log_id_.reset();
  log_.clear();
  graveyard_.clear();
  actors_.clear();
  timers_.Clear();
  timers_due_.clear();
  triggers_.clear();
  hits_.clear();
  buffs_.clear();
  damage_stats_.clear();
  casting_.clear();
  pending_destroy_.clear();
  grid_ = LogicGrid(grid_width, grid_height);
  random_.Reset();
  tick_ = false;
  frame_ = 0;
  last_handle_ = 0;
  last_timer_ = 0;
  last_trigger_ = 0;
  SizeBuckets();
}

void LogicScene::SizeBuckets() {
  buckets_x_ = scene_internal::BucketsFor(grid_.Width());
  buckets_y_ = scene_internal::BucketsFor(grid_.Height());
  buckets_.assign(static_cast<std::size_t>(buckets_x_) * buckets_y_ * kCampSides, {});
  bucket_filled_.assign(buckets_.size(), 0);
}

bool LogicScene::Step() {
  if (!tick_) return false;
  // A callback that raises leaves the frame where it stood, but the scene consistent.
  struct EndOfStep {
    LogicScene& scene;
    ~EndOfStep() {
      scene.stepping_ = false;
      scene.Compact();
    }
  } end_of_step{*this};
  stepping_ = true;
  ++frame_;
  EndBuffs();
  FireTimers();
  // Actors created during the frame (by timers or messages) act from the next frame on.
  const std::size_t count = actors_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Actor* a = actors_[i];
    if (!scene_internal::Standing(*a)) continue;
    StepActor(*a);
  }
  ApplyHits();
  EvaluateTriggers();
  DestroyDead();
  return true;
}

void LogicScene::DestroyDead() {
  if (pending_destroy_.empty()) return;
  // Actors first, then their containers, each group in ascending handle order.
  std::vector<Handle> actors, others;
  for (Handle h : pending_destroy_) {
    const LogicObject* o = Find(h);
    if (!o) continue;
    (o->type == ObjectType::Actor ? actors : others).push_back(h);
  }
  pending_destroy_.clear();
  for (const auto* group : {&actors, &others})
    for (Handle h : *group)
      if (LogicObject* o = Find(h)) Erase(*o, true);
}

// Objects destroyed while a frame runs keep their memory until it ends. Only a destroyed object
// leaves an actor gone, and every one waits in the graveyard: a frame without one reads no actor.
void LogicScene::Compact() {
  if (graveyard_.empty()) return;
  std::erase_if(actors_, [](const Actor* a) { return a->gone; });
  graveyard_.clear();
}

void LogicScene::InitBattleLog(int64_t sync_id) {
  log_id_ = sync_id;
  log_.clear();
}

void LogicScene::Log(const char* what, Handle handle, int64_t value) {
  if (!log_id_) return;
  log_.push_back(std::to_string(frame_) + " " + what + " " + std::to_string(handle) + " " + std::to_string(value));
}

}  // namespace engine::battle
