#include "engine/hexmap/hex_map.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr double kSqrt3 = 1.7320508075688772;
constexpr std::string_view kMagic = "HGD1";
constexpr size_t kHeaderBytes = 8;

int ClampExtent(int e) { return std::clamp(e, 0, HexMap::kMaxExtent); }

// Coordinates beyond this are held at it, so no sum of two of them overflows.
constexpr int kCoordLimit = 1 << 29;
int Held(int v) { return std::clamp(v, -kCoordLimit, kCoordLimit); }
double Held(double v) { return std::clamp(v, -double(kCoordLimit), double(kCoordLimit)); }

int ReadU16(std::string_view bytes, size_t at) {
  return static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8);
}

}  // namespace

HexMap::HexMap(double side, int max_col, int max_row)
    : side_(side),
      max_col_(ClampExtent(max_col)),
      max_row_(ClampExtent(max_row)),
      flags_(static_cast<size_t>(max_col_) * 2 * static_cast<size_t>(max_row_) * 2, 0) {}

std::optional<HexMap> HexMap::Parse(double side, std::string_view bytes, std::string* why) {
  auto refuse = [why](std::string text) -> std::optional<HexMap> {
    if (why) *why = std::move(text);
    return std::nullopt;
  };
  if (bytes.size() < kHeaderBytes || bytes.substr(0, kMagic.size()) != kMagic) {
    return refuse("not a hexagon map (no HGD1 header)");
  }
  const int max_col = ReadU16(bytes, 4);
  const int max_row = ReadU16(bytes, 6);
  if (max_col < 1 || max_col > kMaxExtent || max_row < 1 || max_row > kMaxExtent) {
    return refuse("extent " + std::to_string(max_col) + " x " + std::to_string(max_row) + " outside 1 to " +
                  std::to_string(kMaxExtent));
  }
  const size_t cells = static_cast<size_t>(max_col) * 2 * static_cast<size_t>(max_row) * 2;
  if (bytes.size() - kHeaderBytes != cells) {
    return refuse(std::to_string(bytes.size() - kHeaderBytes) + " cell bytes for " + std::to_string(cells) +
                  " cells");
  }
  HexMap map(side, max_col, max_row);
  std::copy(bytes.begin() + kHeaderBytes, bytes.end(), reinterpret_cast<char*>(map.flags_.data()));
  return map;
}

std::string HexMap::Serialize() const {
  std::string out(kMagic);
  for (int v : {max_col_, max_row_}) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
  }
  out.append(reinterpret_cast<const char*>(flags_.data()), flags_.size());
  return out;
}

HexCube HexMap::OffsetToCube(int x, int y) {
  x = Held(x);
  y = Held(y);
  // Odd rows are shifted towards +x; (y - (y & 1)) is even for negative rows too.
  const int cx = x - (y - (y & 1)) / 2;
  return {cx, -cx - y, y};
}

HexGrid HexMap::CubeToOffset(const HexCube& cube) {
  const int cx = Held(cube.x), cz = Held(cube.z);
  return {cx + (cz - (cz & 1)) / 2, cz};
}

HexWorld HexMap::CubeToUnitWorld(const HexCube& cube) {
  return {kSqrt3 * (cube.x + cube.z / 2.0), 1.5 * cube.z};
}

HexWorld HexMap::OffsetToWorld(int x, int y) const {
  const HexWorld unit = CubeToUnitWorld(OffsetToCube(x, y));
  return {unit.x * side_, unit.y * side_};
}

HexGrid HexMap::WorldToOffset(double wx, double wy) const {
  if (!(side_ > 0) || !std::isfinite(wx) || !std::isfinite(wy)) return {0, 0};
  const double q = Held((kSqrt3 / 3 * wx - wy / 3) / side_);
  const double r = Held((2.0 / 3 * wy) / side_);
  const double s = -q - r;
  double rq = std::round(q), rr = std::round(r), rs = std::round(s);
  const double dq = std::abs(rq - q), dr = std::abs(rr - r), ds = std::abs(rs - s);
  if (dq > dr && dq > ds) {
    rq = -rr - rs;
  } else if (dr > ds) {
    rr = -rq - rs;
  }
  return CubeToOffset({static_cast<int>(rq), static_cast<int>(-rq - rr), static_cast<int>(rr)});
}

uint8_t HexMap::Flags(int x, int y) const {
  if (!Contains(x, y)) return kUnaccessible;
  return flags_[static_cast<size_t>(y + max_row_) * 2 * max_col_ + static_cast<size_t>(x + max_col_)];
}

void HexMap::SetFlags(int x, int y, uint8_t flags) {
  if (!Contains(x, y)) return;
  flags_[static_cast<size_t>(y + max_row_) * 2 * max_col_ + static_cast<size_t>(x + max_col_)] = flags;
}

bool HexMap::TestFlag(int x, int y, int mask, int value, bool expected) const {
  return ((Flags(x, y) & mask) == value) == expected;
}

void HexCustomRender::SetDisplayGrid(const int* xy, int n) {
  grids.clear();
  if (!xy || n <= 0) return;
  grids.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) grids.push_back({xy[2 * i], xy[2 * i + 1]});
}

}  // namespace engine
