// How the scene signals its callers: messages, frame timers and detectors (triggers), each
// delivered through a copy of the callback so that a callback may replace itself.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/battle/logic_scene.h"
#include "engine/battle/logic_scene_internal.h"

namespace engine::battle {

using scene_internal::CallCopy;

namespace {
// Timer ids come due mostly in ascending order (a frame's firings reschedule in id order, and a
// new timer's id is above every other): the id goes in at its place from the back, so that a due
// list is always in order.
void InsertDue(std::vector<int>& due, int id) {
  auto at = due.end();
  while (at != due.begin() && *(at - 1) > id) --at;
  due.insert(at, id);
}
}  // namespace

// ---- messages

void LogicScene::SendMessage(const Message& m) {
  if (m.first == 0) return CallCopy(scene_message_, m);
  if (LogicObject* o = Find(m.first)) CallCopy(o->callbacks.message, m);
}

// ---- frame timers

int LogicScene::CreateFrameTimer(Handle owner, double interval, int64_t loops, bool option1, bool option2) {
  return CreateFrameTimer(owner, interval, loops, option1, option2, nullptr);
}

int LogicScene::CreateFrameTimer(Handle owner, double interval, int64_t loops, bool option1, bool option2,
                                 std::shared_ptr<const TimerFn> fn) {
  if (!(interval > 0) || !std::isfinite(interval) || loops == 0 || loops < -1) return -1;
  LogicObject* host = owner != 0 ? Find(owner) : nullptr;
  if (owner != 0 && !host) return -1;
  Timer t;
  t.owner = owner;
  t.interval = interval;
  t.loops = loops;
  const double frames = std::round(interval * kFramesPerSecond);
  t.period = frames < 1 ? 1 : (frames > 1e15 ? static_cast<int64_t>(1e15) : static_cast<int64_t>(frames));
  t.created = frame_;
  t.option1 = option1;
  t.option2 = option2;
  if (host) t.fn = std::move(fn);
  const int id = ++last_timer_;
  timers_.Add(id, t);
  InsertDue(timers_due_[t.created + t.period], id);
  if (host) {
    // Forget the ids of timers that are gone before the list doubles.
    std::vector<int>& ids = host->timer_ids;
    if (ids.size() >= 16 && (ids.size() & (ids.size() - 1)) == 0)
      std::erase_if(ids, [&](int old) { return !timers_.Contains(old); });
    ids.push_back(id);
  }
  return id;
}

void LogicScene::DestroyFrameTimer(int id) { timers_.Erase(id); }

double LogicScene::TimerRunningTime(int id) const {
  const Timer* t = timers_.Find(id);
  return t ? static_cast<double>(frame_ - t->created) / kFramesPerSecond : 0.0;
}

// The timers due this frame fire in id order; one that a callback destroys before its turn
// does not fire.
void LogicScene::FireTimers() {
  // Frames before this one are past (none is left there); timers made while these fire are due
  // at a later frame.
  while (!timers_due_.empty() && timers_due_.begin()->first < frame_) timers_due_.erase(timers_due_.begin());
  if (timers_due_.empty() || timers_due_.begin()->first != frame_) return;
  std::vector<int> due = std::move(timers_due_.begin()->second);
  timers_due_.erase(timers_due_.begin());
  std::size_t from = 0;
  for (int id : due) {
    Timer* found = timers_.FindFrom(id, from);
    if (!found) continue;
    Timer& t = *found;
    ++t.fired;
    TimerFiring f{id, t.interval, static_cast<double>(t.fired * t.period) / kFramesPerSecond, t.fired, t.loops};
    const bool last = t.loops != -1 && t.fired >= t.loops;
    // The timer's own function is held for its call: the call may destroy the timer.
    std::shared_ptr<const TimerFn> own;
    TimerFn fn;
    if (t.owner == 0) {
      fn = scene_timer_;
    } else if (LogicObject* o = Find(t.owner)) {
      if (t.fn) own = t.fn;
      else fn = o->callbacks.frame_timer;
    }
    if (last) timers_.Erase(id);
    else InsertDue(timers_due_[t.created + (t.fired + 1) * t.period], id);
    if (own) (*own)(f);
    else if (fn) fn(f);
  }
}

// ---- detectors

int LogicScene::AddTrigger(Handle host, const DetectorSetup& setup, bool active) {
  if (!Find(host)) return -1;
  const bool range_kind = setup.kind == DetectorKind::ActorInRange || setup.kind == DetectorKind::TeamInRange;
  if (range_kind && (!(setup.radius >= 0) || !std::isfinite(setup.radius))) return -1;
  if (range_kind && setup.subject != 0 && !Find(setup.subject)) return -1;
  if (!range_kind && !FindActor(setup.subject)) return -1;
  const int id = ++last_trigger_;
  Trigger t;
  t.host = host;
  t.setup = setup;
  t.active = active;
  triggers_.emplace(id, std::move(t));
  return id;
}

void LogicScene::SetTriggerActive(int id, bool active) {
  auto it = triggers_.find(id);
  if (it == triggers_.end() || it->second.active == active) return;
  it->second.active = active;
  // A switched-off detector forgets who was inside; switched on again, it reports anew.
  it->second.inside.clear();
}

void LogicScene::RemoveTrigger(int id) { triggers_.erase(id); }

// Finds who is inside now (ascending), then reports who left and who entered since the last
// frame to the host, while the host and the detector are still there.
void LogicScene::EvaluateTrigger(int id, Trigger& t, std::vector<Handle>& now) {
  now.clear();
  const DetectorSetup& s = t.setup;
  if (s.kind == DetectorKind::ActorInRange || s.kind == DetectorKind::TeamInRange) {
    double cx = s.x, cy = s.y;
    if (s.subject != 0) {
      const LogicObject* o = Find(s.subject);
      if (!o) return;
      cx = o->x;
      cy = o->y;
    }
    const double r2 = s.radius * s.radius;
    auto counts = [&](const Actor& a) {
      if (!scene_internal::Standing(a) || a.handle == s.subject) return false;
      if ((scene_internal::RelationFlag(RelationOf(s.camp, a.camp)) & s.relations) == 0) return false;
      if (!s.include_invisible && (!a.visible || (a.selectable & kSelectInvisible))) return false;
      return !(s.exclude_summoned && a.summoned);
    };
    if (s.kind == DetectorKind::TeamInRange) {
      // A team stands where its soldiers still standing stand about: the mean of each one's
      // position less its place in the formation. Those left count, wherever their places lie.
      for (const auto& [h, o] : objects_) {
        if (o->type != ObjectType::Team || h == s.subject) continue;
        double sx = 0, sy = 0;
        int n = 0;
        for (Handle ah : static_cast<const Team&>(*o).actors)
          if (const Actor* a = FindActor(ah); a && counts(*a)) {
            sx += a->x - a->offset.x;
            sy += a->y - a->offset.y;
            ++n;
          }
        if (n > 0 && scene_internal::Dist2(cx, cy, sx / n, sy / n) <= r2) now.push_back(h);
      }
    } else {
      ForActorsNear(cx, cy, s.radius, [&](const Actor& a) {
        if (counts(a) && scene_internal::Dist2(cx, cy, a.x, a.y) <= r2) now.push_back(a.handle);
      });
      std::sort(now.begin(), now.end());
      now.erase(std::unique(now.begin(), now.end()), now.end());
    }
  } else {
    const LogicObject* o = Find(s.subject);
    if (!o || o->dead || !o->born) return;
    const auto& a = static_cast<const Actor&>(*o);
    const int gx = WorldToGrid(a.x), gy = WorldToGrid(a.y);
    bool in;
    if (s.kind == DetectorKind::ActorArriveGrid)
      in = gx == s.grid_x && gy == s.grid_y;
    else  // inside while the actor's cell fails the test (flags & mask) == value
      in = !grid_.Examine(gx, gy, 0, s.mask, s.value, s.final);
    if (in) now.push_back(a.handle);
  }
  std::vector<Handle> left, entered;
  std::set_difference(t.inside.begin(), t.inside.end(), now.begin(), now.end(), std::back_inserter(left));
  std::set_difference(now.begin(), now.end(), t.inside.begin(), t.inside.end(), std::back_inserter(entered));
  t.inside = now;
  const Handle host = t.host;
  auto report = [&](Handle who, TriggerEvent kind) {
    LogicObject* h = Find(host);
    if (!h || !triggers_.count(id)) return;
    TriggerReport r;
    r.v1 = who;
    r.trigger_id = id;
    r.kind = static_cast<int>(kind);
    if (s.kind == DetectorKind::ActorGrid || s.kind == DetectorKind::ActorArriveGrid) {
      const LogicObject* w = Find(who);
      r.v4 = w ? WorldToGrid(w->x) : 0;
      r.v5 = w ? WorldToGrid(w->y) : 0;
    }
    CallCopy(h->callbacks.trigger, r);
  };
  for (Handle h : left) report(h, TriggerEvent::Left);
  for (Handle h : entered) report(h, TriggerEvent::Entered);
}

void LogicScene::EvaluateTriggers() {
  if (triggers_.empty()) return;
  std::vector<int> ids;
  for (const auto& [id, t] : triggers_)
    if (t.active) ids.push_back(id);
  std::vector<Handle> now;
  for (int id : ids) {
    auto it = triggers_.find(id);
    if (it == triggers_.end() || !it->second.active) continue;
    EvaluateTrigger(id, it->second, now);
  }
}

}  // namespace engine::battle
