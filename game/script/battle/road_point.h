// Road points and road point groups of a battle scene, and the manager that keeps them by index
// and hands out private cursors over a group's route.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "game/launch_res/common/launch_enum.h"

namespace game {

#define ENUM_ERoadPointGroupLoopType(X) X(None, 0) X(Circle, 1) X(ForthBack, 2)
GAME_DECLARE_ENUM(ERoadPointGroupLoopType, ENUM_ERoadPointGroupLoopType)

struct SScenePosition {
  double x = 0;
  double y = 0;
};

struct CRoadPointInstance {
  double x = 0;
  double y = 0;
};

class CRoadPoint {
 public:
  struct Record {
    SScenePosition position;
    int64_t index = -1;
  };
  // Registers a new road point with the running battle field's manager under its index (an
  // index below 0 keeps nothing) and answers it, or null when not kept.
  static CRoadPoint* Create(const Record& record);
  explicit CRoadPoint(const Record& record) : position_(record.position) {}
  std::pair<double, double> GetPosition() const { return {position_.x, position_.y}; }
  std::unique_ptr<CRoadPointInstance> CreateInstance() const;

 private:
  SScenePosition position_;
};

class CRoadPointGroupInstance {
 public:
  CRoadPointGroupInstance(ERoadPointGroupLoopType loop_type, std::vector<std::unique_ptr<CRoadPointInstance>> points);
  // The point GetNext handed out last, or null.
  const CRoadPointInstance* GetCurrent() const;
  // The next point of the route, or null once a None route is used up.
  const CRoadPointInstance* GetNext();
  const std::vector<std::unique_ptr<CRoadPointInstance>>& GetAllRoadPoint() const { return points_; }
  ERoadPointGroupLoopType loop_type() const { return loop_type_; }

 private:
  ERoadPointGroupLoopType loop_type_;
  std::vector<std::unique_ptr<CRoadPointInstance>> points_;
  int direction_ = 1;
  int current_ = 0;  // 1-based position of the point last handed out; 0 none yet
};

class CRoadPointGroup {
 public:
  struct Record {
    int64_t index = -1;
    int loop_type = 0;
    // The keys "road_point_1", "road_point_2" ... by their number.
    std::map<int, int64_t> road_points;
  };
  static CRoadPointGroup* Create(const Record& record);
  explicit CRoadPointGroup(const Record& record);
  std::unique_ptr<CRoadPointGroupInstance> CreateInstance() const;
  const std::vector<int64_t>& route() const { return table_road_point_index_; }

 private:
  int loop_type_;
  std::vector<int64_t> table_road_point_index_;
};

class CRoadPointManager {
 public:
  CRoadPointManager() = default;
  ~CRoadPointManager() { Cleanup(); }
  CRoadPointManager(const CRoadPointManager&) = delete;
  CRoadPointManager& operator=(const CRoadPointManager&) = delete;

  // Keeps the object under the index (0 or more); a second object under one index fails the
  // assertion. A negative index drops the object.
  CRoadPoint* RegisterRoadPoint(int64_t index, std::unique_ptr<CRoadPoint> point);
  CRoadPointGroup* RegisterGroup(int64_t index, std::unique_ptr<CRoadPointGroup> group);
  std::unique_ptr<CRoadPointInstance> GetRoadPointInstance(int64_t index) const;
  std::unique_ptr<CRoadPointGroupInstance> GetGroupInstance(int64_t index) const;
  std::optional<std::pair<double, double>> GetRoadPointPosition(int64_t index) const;
  void Cleanup();

 private:
  std::map<int64_t, std::unique_ptr<CRoadPoint>> tbl_indexed_roadpoint_;
  std::map<int64_t, std::unique_ptr<CRoadPointGroup>> tbl_indexed_roadpoint_group_;
};

}  // namespace game
