// The engine's hexagonal map, headless: pointy-top cells in offset coordinates (odd rows shifted
// half a cell towards +x), cube and world conversions, one flag byte per cell, and the edge,
// outside and custom renders as records.
//
// Columns run over [-max_col, max_col) and rows over [-max_row, max_row). The conversions are pure
// math: they never clamp and work for any grid, on the map or off it.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct HexCube {
  int x = 0;
  int y = 0;
  int z = 0;  // x + y + z == 0
  friend bool operator==(const HexCube&, const HexCube&) = default;
};

struct HexWorld {
  double x = 0;
  double y = 0;
};

struct HexGrid {
  int x = 0;
  int y = 0;
  friend bool operator==(const HexGrid&, const HexGrid&) = default;
};

class HexMap {
 public:
  // The cell flag of unaccessible ground; cells off the map read as this alone.
  static constexpr uint8_t kUnaccessible = 0x01;
  // The largest extent either way: grids must fit a row stride of 4096.
  static constexpr int kMaxExtent = 2048;

  // A map whose cells have side `side`, every flag 0. Extents are kept within 0 and kMaxExtent.
  HexMap(double side, int max_col, int max_row);

  // Our ".hgd" bytes: "HGD1", max_col and max_row as little-endian 16-bit values (1 to
  // kMaxExtent), then one flag byte per cell, row by row from row -max_row, each from column
  // -max_col. Anything else is refused with why set.
  static std::optional<HexMap> Parse(double side, std::string_view bytes, std::string* why);
  // The bytes Parse reads back to this map.
  std::string Serialize() const;

  int MaxCol() const { return max_col_; }
  int MaxRow() const { return max_row_; }
  double SideLength() const { return side_; }
  bool Contains(int x, int y) const { return x >= -max_col_ && x < max_col_ && y >= -max_row_ && y < max_row_; }

  static HexCube OffsetToCube(int x, int y);
  static HexGrid CubeToOffset(const HexCube& cube);
  // The centre of a cube cell in a layout of side 1: neighbouring centres are sqrt(3) apart.
  static HexWorld CubeToUnitWorld(const HexCube& cube);
  // The centre of a grid: side x CubeToUnitWorld(OffsetToCube(x, y)).
  HexWorld OffsetToWorld(int x, int y) const;
  // The grid whose cell holds the point (hexagon rounding).
  HexGrid WorldToOffset(double wx, double wy) const;

  uint8_t Flags(int x, int y) const;
  void SetFlags(int x, int y, uint8_t flags);
  // ((flags & mask) == value) == expected.
  bool TestFlag(int x, int y, int mask, int value, bool expected) const;

 private:
  double side_;
  int max_col_;
  int max_row_;
  std::vector<uint8_t> flags_;  // row-major from (-max_col, -max_row)
};

// What the renders draw, recorded.
struct HexEdgeRender {
  int max_col = 0;
  int max_row = 0;
};

struct HexOutsideRender {
  std::string image;
  std::array<int, 4> rgba{};
};

struct HexCustomRender {
  std::string image;
  std::array<int, 4> rgba{};
  std::vector<HexGrid> grids;
  bool active = true;
  // n grids as x, y pairs; a null array or a negative n shows none.
  void SetDisplayGrid(const int* xy, int n);
  void SetActive(bool on) { active = on; }
};

}  // namespace engine
