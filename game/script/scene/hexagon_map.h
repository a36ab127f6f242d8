// The world map's hexagonal grid: one engine map with the map's range, the map objects standing
// on each grid, the in-map test and the edge and outside renders; and the grid distances.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/hexmap/hex_map.h"
#include "game/script/hex_grid.h"

namespace game {

class CHexaObject;

class CHexagonMap {
 public:
  struct Range {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
  };

  // A map of cell size `cell` with the largest column e1 and row e2.
  static std::unique_ptr<CHexagonMap> Create(double cell, int e1, int e2);
  // A map read from a ".hgd" resource; none, with one console line, when it is missing or does
  // not decode.
  static std::unique_ptr<CHexagonMap> Load(double cell, std::string_view path);
  ~CHexagonMap();

  Range GetRange() const { return range_; }
  // Once each; nothing when one exists or the map is gone.
  void CreateEdgeRender();
  void CreateOutsideRender();
  const std::optional<engine::HexEdgeRender>& edge_render() const { return edge_render_; }
  const std::optional<engine::HexOutsideRender>& outside_render() const { return outside_render_; }

  std::pair<double, double> OffsetToWorld(int x, int y) const;
  std::pair<int, int> WorldToOffset(double wx, double wy) const;
  double GetGridSideLength() const { return map_ ? map_->SideLength() : 0; }
  const engine::HexMap* platform_map() const { return map_ ? &*map_ : nullptr; }

  void AddObject(int x, int y, CHexaObject* object);
  // Takes out the first entry of the object; nothing when absent.
  void RemoveObject(int x, int y, CHexaObject* object);
  // The grid's list as kept (empty once its last object left); none where nothing was ever added.
  const std::vector<CHexaObject*>* GetObjectInOffset(int x, int y) const;

  bool InMap(int x, int y) const {
    return x >= range_.left && x < range_.right && y >= range_.top && y < range_.bottom;
  }
  bool TestFlag(int x, int y, int mask, int value, bool expected) const;

  // Destroys the edge render, then the outside render, then the engine map.
  void Delete();

 private:
  explicit CHexagonMap(engine::HexMap map);
  int64_t Index(int x, int y) const { return int64_t{y} * pitch_ + x; }

  std::optional<engine::HexMap> map_;
  Range range_;
  int64_t pitch_ = 0;
  std::unordered_map<int64_t, std::vector<CHexaObject*>> objects_;
  std::optional<engine::HexEdgeRender> edge_render_;
  std::optional<engine::HexOutsideRender> outside_render_;
};

// The world cell size: the parameter HEXAGON_MAP_GRID_SIZE in hundred-thousandths.
double g_fnGetDefaultHexaGridSize();
// y x 4096 + x: the key of a grid in the static content table and the fortress rings.
inline int64_t g_fnCalcGridIndex(int x, int y) { return int64_t{y} * 4096 + x; }

}  // namespace game
