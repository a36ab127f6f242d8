// The scene's grid and the ways across it: the actor index (the cell each actor occupies and
// the buckets of the range searches), free positions, the path search and walking along a path.
#include <algorithm>
#include <cmath>
#include <queue>
#include <tuple>

#include "engine/battle/logic_scene.h"
#include "engine/battle/logic_scene_internal.h"

namespace engine::battle {

using scene_internal::BucketOf;
using scene_internal::FacingOf;

// With an unchanged size only the cell flags are copied, and the actors keep their cells and
// buckets.
void LogicScene::LoadGrid(const LogicGrid& grid) {
  if (grid.Width() != grid_.Width() || grid.Height() != grid_.Height()) {
    // A new size: re-enter every standing actor in the new grid and buckets.
    std::vector<Actor*> standing;
    for (Actor* a : actors_)
      if (!a->gone && a->bucket >= 0) {
        // Must run against the old grid and buckets, because the actor's stored cell and slot
        // refer to them.
        LeaveIndex(*a);
        standing.push_back(a);
      }
    grid_ = grid;
    // Comes before the actors re-enter, since BucketList computes with the new bucket counts.
    SizeBuckets();
    for (Actor* a : standing) EnterIndex(*a);
    return;
  }
  for (int y = 0; y < grid.Height(); ++y)
    for (int x = 0; x < grid.Width(); ++x) grid_.SetFlags(x, y, grid.Flags(x, y));
}

// Each bucket owns kCampSides neighbouring lists, one per side. With 10 buckets across, bucket (3,
// 2) starts at list (2 * 10 + 3) * kCampSides. ForActorsNear relies on the same layout.
int LogicScene::BucketList(double x, double y, int camp) const {
  return (BucketOf(y, buckets_y_) * buckets_x_ + BucketOf(x, buckets_x_)) * kCampSides + CampSide(camp);
}

// A bucket of 0 or more means the actor is indexed, so entering twice counts no second occupant.
// The cell is stored for LeaveIndex, and the entry holds its own copy of the position, which
// PlaceActor has to refresh.
void LogicScene::EnterIndex(Actor& a) {
  if (a.bucket >= 0 || !scene_internal::Standing(a)) return;
  a.cell = {WorldToGrid(a.x), WorldToGrid(a.y)};
  grid_.AddOccupant(a.cell.x, a.cell.y);
  a.bucket = BucketList(a.x, a.y, a.camp);
  auto& list = buckets_[a.bucket];
  a.bucket_slot = static_cast<int>(list.size());
  list.push_back({a.x, a.y, a.handle, &a});
  MarkFilled(a.bucket);
}

void LogicScene::LeaveIndex(Actor& a) {
  if (a.bucket < 0) return;
  // Uses the stored cell, not the position: PlaceActor has already written the new x and y by now.
  grid_.RemoveOccupant(a.cell.x, a.cell.y);
  auto& list = buckets_[a.bucket];
  // The last entry takes the leaver's place.
  list[a.bucket_slot] = list.back();
  // The moved actor must learn its new slot. When A leaves [A, B, C], C lands in slot 0 and the
  // list becomes [C, B].
  list[a.bucket_slot].actor->bucket_slot = a.bucket_slot;
  list.pop_back();
  MarkFilled(a.bucket);
  a.bucket = -1;
  a.bucket_slot = -1;
}

// The flags are grouped by side, not by bucket: side s of bucket b is at s * buckets + b here, but
// at b * kCampSides + s in buckets_. Call it whenever a list gains or loses an entry.
void LogicScene::MarkFilled(int list) {
  const std::size_t buckets = buckets_.size() / kCampSides;
  bucket_filled_[static_cast<std::size_t>(list % kCampSides) * buckets + static_cast<std::size_t>(list / kCampSides)] =
      !buckets_[list].empty();
}

void LogicScene::PlaceActor(Actor& a, double x, double y) {
  a.x = x;
  a.y = y;
  if (a.bucket < 0) return;
  const Cell cell{WorldToGrid(x), WorldToGrid(y)};
  if (cell == a.cell && BucketList(x, y, a.camp) == a.bucket) {
    BucketEntry& entry = buckets_[a.bucket][a.bucket_slot];
    entry.x = x;
    entry.y = y;
    return;
  }
  LeaveIndex(a);
  EnterIndex(a);
}

// Searches square rings outward around the wanted cell. Within a ring the lowest y wins, then the
// lowest x, so the answer is repeatable. If no cell passes, the point comes back unchanged.
Point LogicScene::ValidPosition(Handle h, double x, double y) const {
  const Actor* actor = FindActor(h);
  const uint32_t mask = actor ? actor->path_mask : (kGridImpassable | kGridUnaccessible);
  const int gx = WorldToGrid(x), gy = WorldToGrid(y);
  if (grid_.Passable(gx, gy, mask)) return {x, y};
  const int reach = std::max(grid_.Width(), grid_.Height());
  for (int r = 1; r <= reach; ++r)
    for (int cy = gy - r; cy <= gy + r; ++cy)
      for (int cx = gx - r; cx <= gx + r; ++cx)
        if ((std::abs(cx - gx) == r || std::abs(cy - gy) == r) && grid_.Passable(cx, cy, mask))
          return {GridToWorld(cx), GridToWorld(cy)};
  return {x, y};
}

// True means the step is over, by arrival or by a block; a block also clears move.active, which is
// how WalkMove tells them apart. An actor without speed stays put and gets false.
bool LogicScene::StepToward(Actor& a, double x, double y, double stop_distance) {
  const double dx = x - a.x, dy = y - a.y;
  const double d = std::sqrt(dx * dx + dy * dy);
  if (d <= stop_distance) return true;
  const double speed = static_cast<double>(a.attrs[kAttrMoveSpeedBase]) / kFramesPerSecond;
  if (!(speed > 0)) return false;
  // Never goes past the stopping point. With speed 5, distance 10 and stop 2 the first step covers
  // 5, the second min(5, 3) = 3 and reports arrival.
  const double go = std::min(speed, d - stop_distance);
  const double nx = a.x + dx / d * go, ny = a.y + dy / d * go;
  // Other actors never block a step.
  if (!grid_.Passable(WorldToGrid(nx), WorldToGrid(ny), a.path_mask & ~kGridOccupied)) {
    a.move.active = false;
    return true;
  }
  a.orientation = FacingOf(dx, dy);
  PlaceActor(a, nx, ny);
  return go >= d - stop_distance;
}

void LogicScene::OrderMove(Actor& a, const MoveOrder& order) {
  a.move = order;
  // Has to follow the assignment, which overwrites the path. An empty result makes WalkMove head
  // straight for the destination.
  a.move.path = FindPath(a, order.x, order.y);
}

// Cell by cell along the path (cell centres, the destination itself last), else straight on.
bool LogicScene::WalkMove(Actor& a) {
  MoveOrder& m = a.move;
  if (m.path.empty()) return StepToward(a, m.x, m.y, 0);
  while (m.next < m.path.size()) {
    const bool last = m.next + 1 == m.path.size();
    const double wx = last ? m.x : GridToWorld(m.path[m.next].x);
    const double wy = last ? m.y : GridToWorld(m.path[m.next].y);
    if (!StepToward(a, wx, wy, 0)) return false;
    if (!a.move.active) return true;  // blocked on the way
    // Rounding in the step can leave the actor slightly off the waypoint; it then keeps this
    // waypoint for the next call.
    if (a.x != wx || a.y != wy) return false;
    ++m.next;
    if (last) return true;
    // At most one waypoint is passed per call, and speed left over is not carried into the next
    // cell.
    return false;
  }
  return true;
}

std::vector<Cell> LogicScene::FindPath(const Actor& a, double x, double y) {
  const Cell from{WorldToGrid(a.x), WorldToGrid(a.y)}, to{WorldToGrid(x), WorldToGrid(y)};
  // Occupied cells count as open, matching StepToward, so other actors neither bend nor stop a
  // path.
  const uint32_t mask = a.path_mask & ~kGridOccupied;
  auto open_cell = [&](int cx, int cy) { return grid_.Passable(cx, cy, mask); };
  if (from == to || !open_cell(from.x, from.y) || !open_cell(to.x, to.y)) return {};
  const std::size_t cells = static_cast<std::size_t>(grid_.Width()) * grid_.Height();
  if (path_stamp_.size() != cells) {
    path_stamp_.assign(cells, 0);
    path_cost_.assign(cells, 0);
    path_parent_.assign(cells, -1);
    path_generation_ = 0;
  }
  // Raising the generation voids all earlier stamps without clearing the arrays. On a wrap to 0
  // they are cleared, as old stamps could match again.
  if (++path_generation_ == 0) {
    std::fill(path_stamp_.begin(), path_stamp_.end(), 0);
    path_generation_ = 1;
  }
  const int w = grid_.Width();
  auto index = [w](int cx, int cy) { return cy * w + cx; };
  auto estimate = [&](int cx, int cy) {
    const int dx = std::abs(cx - to.x), dy = std::abs(cy - to.y);
    // The cost on an open grid, with 14 for a diagonal and 10 for a straight step. For dx 5 and dy
    // 2 it is 50 + 8 = 58, that is two diagonals and three straights.
    return 10 * std::max(dx, dy) + 4 * std::min(dx, dy);
  };
  // (estimated total, estimate, cell index): the smallest first, ties by estimate then index.
  using Node = std::tuple<int32_t, int32_t, int32_t>;
  std::priority_queue<Node, std::vector<Node>, std::greater<Node>> open;
  const int start = index(from.x, from.y), goal = index(to.x, to.y);
  path_stamp_[start] = path_generation_;
  path_cost_[start] = 0;
  path_parent_[start] = -1;
  open.push({estimate(from.x, from.y), estimate(from.x, from.y), start});
  static constexpr int kSteps[8][3] = {{1, 0, 10}, {-1, 0, 10}, {0, 1, 10}, {0, -1, 10},
                                       {1, 1, 14}, {-1, 1, 14}, {1, -1, 14}, {-1, -1, 14}};
  int searched = 0;
  while (!open.empty()) {
    const auto [f, h, at] = open.top();
    open.pop();
    const int cx = at % w, cy = at / w;
    // f - h is the cost when the entry was pushed; a cheaper way found since makes them differ.
    if (f - h != path_cost_[at]) continue;  // a stale entry
    if (at == goal) break;
    if (++searched > kPathSearchLimit) return {};
    for (const auto& st : kSteps) {
      const int nx = cx + st[0], ny = cy + st[1];
      if (!open_cell(nx, ny)) continue;
      // A diagonal needs both cells beside it open, so no path cuts a blocked corner.
      if (st[0] && st[1] && (!open_cell(cx + st[0], cy) || !open_cell(cx, cy + st[1]))) continue;
      const int n = index(nx, ny);
      const int32_t cost = path_cost_[at] + st[2];
      if (path_stamp_[n] == path_generation_ && path_cost_[n] <= cost) continue;
      path_stamp_[n] = path_generation_;
      path_cost_[n] = cost;
      path_parent_[n] = at;
      open.push({cost + estimate(nx, ny), estimate(nx, ny), n});
    }
  }
  if (path_stamp_[goal] != path_generation_) return {};
  std::vector<Cell> path;
  // Follows the parents back from the goal and leaves out the starting cell, so the first entry is
  // the first cell to walk to.
  for (int at = goal; at != start; at = path_parent_[at]) path.push_back({at % w, at / w});
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace engine::battle
