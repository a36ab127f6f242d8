/*
 * Keeps the battle's road points and routes by index and gives callers copies to walk along.
 * Create passes a new object to the battle field's manager, which owns it from then on; a group
 * holds only the indexes of its points. Those are looked up when CreateInstance builds a cursor,
 * so a point may be registered after a group that names it, but must be there before the cursor is
 * made. GetNext moves a cursor, GetCurrent only reads it, and cursors share no state.
 */
#include "game/script/battle/road_point.h"

#include <string>

#include "game/launch_res/debug/launch_debug.h"
#include "game/script/battle/battle_logic_scene.h"

namespace game {

CRoadPoint* CRoadPoint::Create(const Record& record) {
  return g_fnGetBattleField()->mgr_roadpoint.RegisterRoadPoint(record.index, std::make_unique<CRoadPoint>(record));
}

std::unique_ptr<CRoadPointInstance> CRoadPoint::CreateInstance() const {
  return std::make_unique<CRoadPointInstance>(CRoadPointInstance{position_.x, position_.y});
}

// loop_type_ is declared before points_, so points.size() is read before the move empties the
// vector. A route of 0 or 1 points becomes None, since looping needs two ends.
CRoadPointGroupInstance::CRoadPointGroupInstance(ERoadPointGroupLoopType loop_type,
                                                 std::vector<std::unique_ptr<CRoadPointInstance>> points)
    : loop_type_(points.size() <= 1 ? ERoadPointGroupLoopType::None : loop_type), points_(std::move(points)) {}

const CRoadPointInstance* CRoadPointGroupInstance::GetCurrent() const {
  if (current_ < 1 || current_ > static_cast<int>(points_.size())) return nullptr;
  return points_[current_ - 1].get();
}

// Steps first, then reads. With three points Circle gives 1, 2, 3, 1 and ForthBack 1, 2, 3, 2, 1,
// 2: direction_ flips on reaching an end, for the next call to use. None gives 1, 2, 3, then null.
const CRoadPointInstance* CRoadPointGroupInstance::GetNext() {
  const int last = static_cast<int>(points_.size());
  int next = current_ + direction_;
  if (loop_type_ == ERoadPointGroupLoopType::Circle && next > last) next = 1;
  if (loop_type_ == ERoadPointGroupLoopType::ForthBack) {
    if (next == 1)
      direction_ = 1;
    else if (next == last)
      direction_ = -1;
  }
  // A used-up None route stays past its end.
  current_ = next > last + 1 ? last + 1 : next;
  return GetCurrent();
}

CRoadPointGroup* CRoadPointGroup::Create(const Record& record) {
  return g_fnGetBattleField()->mgr_roadpoint.RegisterGroup(record.index, std::make_unique<CRoadPointGroup>(record));
}

CRoadPointGroup::CRoadPointGroup(const Record& record) : loop_type_(record.loop_type) {
  // Stops at the first gap or negative index: {1:5, 2:7, 4:9} gives the route 5, 7.
  for (int n = 1;; ++n) {
    auto it = record.road_points.find(n);
    if (it == record.road_points.end() || it->second < 0) break;
    table_road_point_index_.push_back(it->second);
  }
}

std::unique_ptr<CRoadPointGroupInstance> CRoadPointGroup::CreateInstance() const {
  std::vector<std::unique_ptr<CRoadPointInstance>> points;
  // An index without a registered point is skipped, so route 5, 7, 9 lacking point 7 becomes a
  // two-point route.
  for (int64_t index : table_road_point_index_)
    if (auto p = g_fnGetBattleField()->mgr_roadpoint.GetRoadPointInstance(index)) points.push_back(std::move(p));
  // A number that is neither Circle nor ForthBack leaves None.
  ERoadPointGroupLoopType type = ERoadPointGroupLoopType::None;
  if (loop_type_ == static_cast<int>(ERoadPointGroupLoopType::Circle)) type = ERoadPointGroupLoopType::Circle;
  if (loop_type_ == static_cast<int>(ERoadPointGroupLoopType::ForthBack)) type = ERoadPointGroupLoopType::ForthBack;
  return std::make_unique<CRoadPointGroupInstance>(type, std::move(points));
}

CRoadPoint* CRoadPointManager::RegisterRoadPoint(int64_t index, std::unique_ptr<CRoadPoint> point) {
  if (index < 0 || !point) return nullptr;
  g_fnDebugAssert(!tbl_indexed_roadpoint_.count(index), "road point index " + std::to_string(index) + " repeated");
  // emplace does not replace: under a repeated index the first object stays and is the one
  // answered.
  return tbl_indexed_roadpoint_.emplace(index, std::move(point)).first->second.get();
}

CRoadPointGroup* CRoadPointManager::RegisterGroup(int64_t index, std::unique_ptr<CRoadPointGroup> group) {
  if (index < 0 || !group) return nullptr;
  g_fnDebugAssert(!tbl_indexed_roadpoint_group_.count(index),
                  "road point group index " + std::to_string(index) + " repeated");
  return tbl_indexed_roadpoint_group_.emplace(index, std::move(group)).first->second.get();
}

std::unique_ptr<CRoadPointInstance> CRoadPointManager::GetRoadPointInstance(int64_t index) const {
  auto it = tbl_indexed_roadpoint_.find(index);
  return it == tbl_indexed_roadpoint_.end() ? nullptr : it->second->CreateInstance();
}

std::unique_ptr<CRoadPointGroupInstance> CRoadPointManager::GetGroupInstance(int64_t index) const {
  auto it = tbl_indexed_roadpoint_group_.find(index);
  return it == tbl_indexed_roadpoint_group_.end() ? nullptr : it->second->CreateInstance();
}

std::optional<std::pair<double, double>> CRoadPointManager::GetRoadPointPosition(int64_t index) const {
  auto it = tbl_indexed_roadpoint_.find(index);
  if (it == tbl_indexed_roadpoint_.end()) return std::nullopt;
  return it->second->GetPosition();
}

// Pointers that Create answered dangle after this. Cursors already handed out still work, as they
// hold copies of the positions.
void CRoadPointManager::Cleanup() {
  tbl_indexed_roadpoint_.clear();
  tbl_indexed_roadpoint_group_.clear();
}

}  // namespace game
