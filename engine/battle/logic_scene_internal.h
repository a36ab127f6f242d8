// What the files of LogicScene share and its callers never see: the actor buckets, plane
// geometry, the actor tests several concerns apply, and the walk over the actors near a point.
#pragma once
#include <algorithm>
#include <cmath>

#include "engine/battle/logic_scene.h"

namespace engine::battle::scene_internal {

constexpr int kBucketCells = 4;
constexpr double kBucketWidth = kBucketCells * kCellWidth;

// The bucket index of a coordinate, clamped to 0..n-1 before any conversion.
inline int BucketOf(double v, int n) {
  const double b = std::floor(v / kBucketWidth);
  if (!(b > 0)) return 0;
  if (b >= n - 1) return n - 1;
  return static_cast<int>(b);
}

// Buckets along a side of cells cells, at least one.
inline int BucketsFor(int cells) { return std::max(1, (cells + kBucketCells - 1) / kBucketCells); }

inline double Finite(double v) { return std::isfinite(v) ? v : 0.0; }

inline double Dist2(double ax, double ay, double bx, double by) {
  const double dx = ax - bx, dy = ay - by;
  return dx * dx + dy * dy;
}

// Eight-way facing from a direction, by comparisons only.
inline int FacingOf(double dx, double dy) {
  const double ax = std::fabs(dx), ay = std::fabs(dy);
  if (ax > 2 * ay) return static_cast<int>(dx < 0 ? Orientation::Left : Orientation::Right);
  if (ay > 2 * ax) return static_cast<int>(dy < 0 ? Orientation::Bottom : Orientation::Top);
  if (dy > 0) return static_cast<int>(dx < 0 ? Orientation::TopLeft : Orientation::TopRight);
  return static_cast<int>(dx < 0 ? Orientation::BottomLeft : Orientation::BottomRight);
}

inline uint32_t RelationFlag(CampRelation r) {
  switch (r) {
    case CampRelation::Hostile: return kCampHostile;
    case CampRelation::Ally: return kCampAlly;
    case CampRelation::Neutral: return kCampNeutral;
  }
  return 0;
}

// Born, not dead and not destroyed: an actor that takes part in the battle.
inline bool Standing(const LogicObject& o) { return o.born && !o.dead && !o.gone; }

// Neither untargetable nor invisible: what a hostile camp may see and choose.
inline bool Exposed(const Actor& a) { return (a.selectable & (kSelectUntargetable | kSelectInvisible)) == 0 && a.visible; }

// A selection flag (kinds * 65536 + camps, 0 in a half admitting all) read for an asking camp.
struct ActorFlagFilter {
  uint32_t kinds, camps;
  int camp;
  ActorFlagFilter(int64_t actor_flag, int asking_camp)
      : kinds(static_cast<uint32_t>((actor_flag >> 16) & 0xFFFF)),
        camps(static_cast<uint32_t>(actor_flag & 0xFFFF)),
        camp(asking_camp) {}
  // A standing actor of an admitted kind (marked-target counts for a targetable, visible one)
  // in an admitted relation.
  bool Admits(const Actor& a) const {
    if (!Standing(a)) return false;
    uint32_t k = a.kind;
    if ((a.selectable & kSelectUntargetable) == 0 && a.visible) k |= kActorMarkTarget;
    if (kinds && (k & kinds) == 0) return false;
    return !camps || (RelationFlag(RelationOf(camp, a.camp)) & camps) != 0;
  }
};

// The hit points cut back to the maximum after the maximum or the points changed.
inline void CapHp(Actor& a) {
  if (a.attrs[kAttrHp] > a.attrs[kAttrMaxHp]) a.attrs[kAttrHp] = a.attrs[kAttrMaxHp];
}

// Calls a callback through a copy: the callback may replace or drop the one it was called from.
template <typename Fn, typename Arg>
void CallCopy(const Fn& fn, const Arg& arg) {
  if (!fn) return;
  auto copy = fn;
  copy(arg);
}

}  // namespace engine::battle::scene_internal

namespace engine::battle {

// Every actor indexed in a bucket that a square of half-side range around (x, y) touches, in
// bucket order: callers that need an order sort or compare by handle. Always inline: the target
// search of every actor in every frame runs through it, its tallies kept in registers.
template <typename Fn>
[[gnu::always_inline]] inline void LogicScene::ForActorsNear(double x, double y, double range, Fn&& fn) const {
  using scene_internal::BucketOf;
  if (!(range >= 0)) return;
  const int x0 = BucketOf(x - range, buckets_x_), x1 = BucketOf(x + range, buckets_x_);
  const int y0 = BucketOf(y - range, buckets_y_), y1 = BucketOf(y + range, buckets_y_);
  for (int by = y0; by <= y1; ++by)
    for (int bx = x0; bx <= x1; ++bx) {
      const std::size_t first = (static_cast<std::size_t>(by) * buckets_x_ + bx) * kCampSides;
      for (std::size_t list = first; list < first + kCampSides; ++list)
        for (const BucketEntry& e : buckets_[list]) fn(*e.actor);
    }
}

}  // namespace engine::battle
