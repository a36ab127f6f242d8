/*
 * Wraps an engine hex map with a cell range, lists of the objects standing on each grid, and two
 * optional renders. Create and Load are the ways to make one, and the engine map is held from then
 * until Delete. Afterwards the conversions and flag tests fall back to fixed answers, while the
 * range and the object lists remain.
 */
#include "game/script/scene/hexagon_map.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/parameter_def.h"

namespace game {

namespace {

// A 2048 x 2048 extent has 16 M cells; its file is a little over that.
constexpr size_t kMaxMapFileBytes = size_t{17} << 20;

}  // namespace

// The pitch is twice the width of the range, so cells inside it cannot share an index although x
// may be negative. With a largest column of 100 the pitch is 400: (5, 2) gives 805 and (-5, 2)
// gives 795.
CHexagonMap::CHexagonMap(engine::HexMap map) : map_(std::move(map)) {
  range_ = {-map_->MaxCol(), -map_->MaxRow(), map_->MaxCol(), map_->MaxRow()};
  pitch_ = int64_t{4} * map_->MaxCol();
}

CHexagonMap::~CHexagonMap() { Delete(); }

std::unique_ptr<CHexagonMap> CHexagonMap::Create(double cell, int e1, int e2) {
  // The constructor is private, so std::make_unique cannot reach it.
  return std::unique_ptr<CHexagonMap>(new CHexagonMap(engine::HexMap(cell, e1, e2)));
}

std::unique_ptr<CHexagonMap> CHexagonMap::Load(double cell, std::string_view path) {
  engine::Engine& eng = Eng();
  const engine::FileRead read = eng.ReadResourceFile(path, kMaxMapFileBytes);
  if (!read.ok()) {
    eng.console().Line("CHexagonMap.Load: " + std::string(path) + " " + engine::NotReadText(read));
    return nullptr;
  }
  std::string why;
  // On failure Parse gives no map, and the text in why goes to the console line.
  std::optional<engine::HexMap> map = engine::HexMap::Parse(cell, read.bytes, &why);
  if (!map) {
    eng.console().Line("CHexagonMap.Load: " + std::string(path) + " refused: " + why);
    return nullptr;
  }
  return std::unique_ptr<CHexagonMap>(new CHexagonMap(std::move(*map)));
}

void CHexagonMap::CreateEdgeRender() {
  if (!map_ || edge_render_) return;
  edge_render_ = engine::HexEdgeRender{map_->MaxCol(), map_->MaxRow()};
}

void CHexagonMap::CreateOutsideRender() {
  if (!map_ || outside_render_) return;
  outside_render_ = engine::HexOutsideRender{"/image/white.png", {0, 0, 0, 140}};
}

std::pair<double, double> CHexagonMap::OffsetToWorld(int x, int y) const {
  if (!map_) return {0, 0};
  const engine::HexWorld w = map_->OffsetToWorld(x, y);
  return {w.x, w.y};
}

std::pair<int, int> CHexagonMap::WorldToOffset(double wx, double wy) const {
  if (!map_) return {0, 0};
  const engine::HexGrid g = map_->WorldToOffset(wx, wy);
  return {g.x, g.y};
}

// The list keeps bare pointers and does not own them, so an object must be removed before it is
// destroyed. Adding one twice stores it twice, and each removal takes out one entry.
void CHexagonMap::AddObject(int x, int y, CHexaObject* object) { objects_[Index(x, y)].push_back(object); }

void CHexagonMap::RemoveObject(int x, int y, CHexaObject* object) {
  const auto it = objects_.find(Index(x, y));
  if (it == objects_.end()) return;
  std::vector<CHexaObject*>& list = it->second;
  const auto at = std::find(list.begin(), list.end(), object);
  if (at != list.end()) list.erase(at);
}

const std::vector<CHexaObject*>* CHexagonMap::GetObjectInOffset(int x, int y) const {
  const auto it = objects_.find(Index(x, y));
  return it == objects_.end() ? nullptr : &it->second;
}

bool CHexagonMap::TestFlag(int x, int y, int mask, int value, bool expected) const {
  // A map that is gone has no cell: every grid reads as unaccessible ground.
  if (!map_) return ((engine::HexMap::kUnaccessible & mask) == value) == expected;
  return map_->TestFlag(x, y, mask, value, expected);
}

// May run more than once, as the destructor calls it again; resetting an empty optional does
// nothing.
void CHexagonMap::Delete() {
  edge_render_.reset();
  outside_render_.reset();
  map_.reset();
}

double g_fnGetDefaultHexaGridSize() {
  return g_fnGetParameterValue(ZParameterIndex::HEXAGON_MAP_GRID_SIZE).AsDouble() * 0.00001;
}

}  // namespace game
