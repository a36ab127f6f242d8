// The scene's actors: attributes, move and action orders, who sees and may target whom, and
// what an actor does in a frame (choose a target, strike, chase or walk its order).
#include <algorithm>
#include <cmath>

#include "engine/battle/logic_scene.h"
#include "engine/battle/logic_scene_internal.h"

namespace engine::battle {

using scene_internal::Dist2;
using scene_internal::FacingOf;

void LogicScene::SetHp(Handle h, int64_t hp) {
  Actor* a = FindActor(h);
  if (!a || a->dead) return;
  a->attrs[kAttrHp] = std::clamp<int64_t>(hp, 0, a->attrs[kAttrMaxHp]);
  if (a->attrs[kAttrHp] == 0 && a->born) Kill(h);
}

int64_t LogicScene::Attr(Handle h, int index) const {
  const Actor* a = FindActor(h);
  if (!a || index < 0 || index >= kAttrCount) return 0;
  return a->attrs[index];
}

void LogicScene::SetAttr(Handle h, int index, int64_t value) {
  Actor* a = FindActor(h);
  if (!a || index < 0 || index >= kAttrCount) return;
  if (index == kAttrHp) return SetHp(h, value);
  a->attrs[index] = value;
  if (index == kAttrMaxHpBase || index == kAttrMaxHp) {
    a->attrs[kAttrMaxHp] = value > 0 ? value : 0;
    scene_internal::CapHp(*a);
  }
}

int64_t LogicScene::AttackPeriod(Handle h) const {
  const Actor* a = FindActor(h);
  return a ? PeriodOf(*a) : 0;
}

int64_t LogicScene::PeriodOf(const Actor& a) {
  int64_t speed = a.attrs[kAttrAtkSpdBase];
  if (a.attrs[kAttrMaxAtkSpd] > 0 && speed > a.attrs[kAttrMaxAtkSpd]) speed = a.attrs[kAttrMaxAtkSpd];
  if (speed <= 0) return 0;
  // 100 s / speed, in frames, rounded to nearest.
  const int64_t frames = (int64_t{100} * kFramesPerSecond + speed / 2) / speed;
  return frames > 0 ? frames : 1;
}

void LogicScene::SetMotion(Actor& a, MotionState motion) {
  if (a.motion == motion) return;
  a.motion = motion;
  // Motion changes every few frames for every actor: no message is built when nobody listens.
  if (!a.callbacks.message && !scene_message_) return;
  Post(a, kMsgMotionChanged, static_cast<int64_t>(motion));
}

void LogicScene::TryMove(Handle h, double x, double y) {
  Actor* a = FindActor(h);
  if (!a || a->dead || !std::isfinite(x) || !std::isfinite(y)) return;
  OrderMove(*a, {true, x, y, false, 0, 0, 0, {}, 0});
  Log("move", h, static_cast<int64_t>(x) * 100000 + static_cast<int64_t>(y));
  Post(*a, kMsgMoveOrdered);
}

void LogicScene::TryMoveWithRange(Handle h, double x, double y, double range, double tx, double ty) {
  Actor* a = FindActor(h);
  if (!a || a->dead || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(tx) || !std::isfinite(ty)) return;
  OrderMove(*a, {true, x, y, true, range > 0 && std::isfinite(range) ? range : 0, tx, ty, {}, 0});
  Post(*a, kMsgMoveOrdered);
}

void LogicScene::CancelMove(Handle h) {
  if (Actor* a = FindActor(h)) {
    a->move.active = false;
    if (a->motion == MotionState::Move) SetMotion(*a, MotionState::Standby);
  }
}

void LogicScene::SetCanMove(Handle h, bool allowed, MoveRestriction reason) {
  Actor* a = FindActor(h);
  const int bit = static_cast<int>(reason);
  if (!a || bit < 0 || bit >= static_cast<int>(MoveRestriction::Count)) return;
  if (allowed)
    a->move_blocks &= ~(1u << bit);
  else
    a->move_blocks |= 1u << bit;
}

bool LogicScene::CanMove(Handle h) const {
  const Actor* a = FindActor(h);
  return a && a->move_blocks == 0;
}

void LogicScene::SetAction(Handle h, ActionState action) {
  Actor* a = FindActor(h);
  if (!a || a->action == action) return;
  a->action = action;
  a->target = 0;
  Post(*a, kMsgActionChanged, static_cast<int64_t>(action));
}

void LogicScene::SetMarkTarget(Handle h, Handle target) {
  Actor* a = FindActor(h);
  if (!a) return;
  a->mark_target = FindActor(target) ? target : 0;
  Post(*a, kMsgMarkTargetSet, a->mark_target);
}

bool LogicScene::Hostile(const Actor& a, const Actor& b) const {
  return RelationOf(a.camp, b.camp) == CampRelation::Hostile;
}

bool LogicScene::CanSee(const Actor& seer, const Actor& t) const {
  if (!scene_internal::Standing(t)) return false;
  return !Hostile(seer, t) || scene_internal::Exposed(t);
}

bool LogicScene::ValidTarget(const Actor& a, Handle h) const {
  const Actor* t = FindActor(h);
  return t && Hostile(a, *t) && CanSee(a, *t);
}

// The buckets of the range's square are walked in rings around the actor's own bucket. An actor
// in ring k is more than (k - 1) bucket widths away, so the walk stops at the first ring that
// cannot hold anyone as near as the best so far, and skips a bucket whose nearest edge lies
// beyond the range or the best so far: the answer is the one a walk over the whole square
// gives, ties included (the best is the least distance, then the least handle, in any order).
Handle LogicScene::NearestEnemy(const Actor& a, double range) const {
  using scene_internal::BucketOf;
  using scene_internal::kBucketWidth;
  // Only a camp of the other sign is hostile: neutral actors have no enemy.
  if (!(range >= 0) || a.camp == 0) return 0;
  const double r2 = range * range;
  const int enemies = CampSide(-a.camp);
  Handle best = 0;
  double best_d2 = 0;
  // How far the actor is from a bucket's span along one axis, less a hair for the rounding of
  // the bucket division; the first and last buckets also hold whatever lies beyond the field.
  const auto gap = [](double v, int b, int n) {
    const double lo = b * kBucketWidth - 1e-6, hi = (b + 1) * kBucketWidth + 1e-6;
    if (v < lo && b > 0) return lo - v;
    if (v > hi && b < n - 1) return v - hi;
    return 0.0;
  };
  const uint8_t* filled = bucket_filled_.data() + static_cast<std::size_t>(enemies) * (buckets_.size() / kCampSides);
  const auto visit = [&](int bx, int by) {
    const std::size_t bucket = static_cast<std::size_t>(by) * buckets_x_ + bx;
    if (!filled[bucket]) return;
    const auto& list = buckets_[bucket * kCampSides + enemies];
    const double gx = gap(a.x, bx, buckets_x_), gy = gap(a.y, by, buckets_y_);
    const double edge2 = gx * gx + gy * gy;
    if (edge2 > r2 || (best != 0 && edge2 > best_d2)) return;
    for (const BucketEntry& t : list) {
      const double d2 = Dist2(a.x, a.y, t.x, t.y);
      if (d2 > r2 || (best != 0 && (d2 > best_d2 || (d2 == best_d2 && t.handle > best)))) continue;
      if (!CanSee(a, *t.actor)) continue;
      best = t.handle;
      best_d2 = d2;
    }
  };
  const int x0 = BucketOf(a.x - range, buckets_x_), x1 = BucketOf(a.x + range, buckets_x_);
  const int y0 = BucketOf(a.y - range, buckets_y_), y1 = BucketOf(a.y + range, buckets_y_);
  const int cx = BucketOf(a.x, buckets_x_), cy = BucketOf(a.y, buckets_y_);
  const int rings = std::max({cx - x0, x1 - cx, cy - y0, y1 - cy});
  for (int k = 0; k <= rings; ++k) {
    if (best != 0 && k >= 2) {
      // Less a hair for the rounding of the bucket division.
      const double gap = (k - 1) * kBucketWidth - 1e-6;
      if (gap * gap >= best_d2) break;
    }
    for (int by = std::max(y0, cy - k); by <= std::min(y1, cy + k); ++by) {
      if (by == cy - k || by == cy + k) {
        for (int bx = std::max(x0, cx - k); bx <= std::min(x1, cx + k); ++bx) visit(bx, by);
      } else {
        if (cx - k >= x0) visit(cx - k, by);
        if (cx + k <= x1) visit(cx + k, by);
      }
    }
  }
  return best;
}

Handle LogicScene::NearestEnemyInScout(Handle h) const {
  const Actor* a = FindActor(h);
  return a ? NearestEnemy(*a, static_cast<double>(a->attrs[kAttrScoutRange])) : 0;
}

bool LogicScene::SelectableCheck(Handle h, int camp, SelectFlag flag) const {
  const Actor* a = FindActor(h);
  if (!a || !a->born || a->dead) return false;
  return flag == SelectFlag::None || RelationOf(camp, a->camp) != CampRelation::Hostile || scene_internal::Exposed(*a);
}

bool LogicScene::InAttackRange(Handle attacker, Handle target) const {
  const Actor* a = FindActor(attacker);
  const Actor* t = FindActor(target);
  return a && t && InRange(*a, *t);
}

bool LogicScene::InRange(const Actor& a, const LogicObject& t) {
  const double d2 = Dist2(a.x, a.y, t.x, t.y);
  const double hi = static_cast<double>(a.attrs[kAttrAtkRangeBase]);
  const double lo = static_cast<double>(a.attrs[kAttrMinAtkRange]);
  return d2 <= hi * hi && d2 >= lo * lo;
}

// The marked target while it is valid; else, unless the actor does nothing, the current target
// while it is within reach, else the nearest enemy within reach (the attack range when holding,
// the scout range otherwise).
Actor* LogicScene::ChooseTarget(Actor& a) {
  if (a.mark_target && ValidTarget(a, a.mark_target)) return FindActor(a.mark_target);
  if (a.action == ActionState::Nothing) {
    a.target = 0;
    return nullptr;
  }
  const double reach = static_cast<double>(a.action == ActionState::Holding ? a.attrs[kAttrAtkRangeBase]
                                                                              : a.attrs[kAttrScoutRange]);
  if (a.target && ValidTarget(a, a.target)) {
    Actor* t = FindActor(a.target);
    if (Dist2(a.x, a.y, t->x, t->y) <= reach * reach) return t;
  }
  a.target = NearestEnemy(a, reach);
  return a.target ? FindActor(a.target) : nullptr;
}

void LogicScene::StepActor(Actor& a) {
  const int64_t period = PeriodOf(a);
  if (period > 0 && a.cooldown < period) ++a.cooldown;
  Actor* target = ChooseTarget(a);
  if (target && InRange(a, *target)) {
    a.orientation = FacingOf(target->x - a.x, target->y - a.y);
    SetMotion(a, MotionState::Attack);
    if (period > 0 && a.cooldown >= period) {
      a.cooldown = 0;
      int64_t damage = a.attrs[kAttrAtkBase] - target->attrs[kAttrDefBase];
      if (damage < 1) damage = 1;
      hits_.push_back({a.handle, target->handle, damage, a.container});
      // A first attack skill of the script kind goes with every blow, at the target.
      if (!a.skills.empty())
        if (const SkillDef* skill = Skill(a.skills.front()); skill && skill->kind == SkillKind::Script)
          Cast(a.handle, skill->id, a.camp, target->x, target->y, target->z, {target->handle});
    }
    return;
  }
  const bool may_move = a.move_blocks == 0 && a.action != ActionState::Holding;
  if (target && may_move && (!a.move.active || target->handle == a.mark_target)) {
    SetMotion(a, MotionState::Move);
    StepToward(a, target->x, target->y, static_cast<double>(a.attrs[kAttrAtkRangeBase]) * 0.9);
    return;
  }
  if (a.move.active && may_move) {
    SetMotion(a, MotionState::Move);
    bool arrived;
    if (a.move.ranged && Dist2(a.x, a.y, a.move.target_x, a.move.target_y) <= a.move.range * a.move.range)
      arrived = true;
    else
      arrived = WalkMove(a);
    if (arrived) {
      a.move.active = false;
      SetMotion(a, MotionState::Standby);
    }
    return;
  }
  SetMotion(a, MotionState::Standby);
}

}  // namespace engine::battle
