// The battle logic's grid: square cells of 24 world units, each with flag bits. Static flags come
// from the scene grid and the setters; Occupied is kept from the actors that stand on a cell.
#pragma once
#include <cstdint>
#include <vector>

namespace engine::battle {

constexpr double kCellWidth = 24.0;

enum GridFlag : uint32_t {
  kGridEdge = 1u << 0,
  kGridImpassable = 1u << 1,
  kGridUnaccessible = 1u << 2,
  kGridLanding = 1u << 3,
  kGridOccupied = 1u << 4,
};

struct Cell {
  int x = 0;
  int y = 0;
  bool operator==(const Cell&) const = default;
};

// floor(world / 24); beyond ±2^30 cells (or not a number) it answers ±2^30.
int WorldToGrid(double world);
double GridToWorld(int cell);  // the cell's centre

class LogicGrid {
 public:
  LogicGrid() = default;
  LogicGrid(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool InMap(int gx, int gy) const { return gx >= 0 && gy >= 0 && gx < width_ && gy < height_; }

  // Static flags and the Occupied bit; a cell outside the map answers Edge + Impassable +
  // Unaccessible.
  uint32_t Flags(int gx, int gy) const;
  void SetFlags(int gx, int gy, uint32_t flags);
  // In the map, with none of the mask's flags set: a cell a walker of that mask may stand on.
  bool Passable(int gx, int gy, uint32_t mask) const { return InMap(gx, gy) && (Flags(gx, gy) & mask) == 0; }

  // "Within radius r" means every cell (gx + dx, gy + dy) with dx*dx + dy*dy <= r*r; a negative
  // radius counts as 0 (the one cell). Setting writes value under mask to the in-map cells.
  void SetByRadius(int gx, int gy, int radius, uint32_t mask, uint32_t value);
  // Writes value under mask to the in-map cells of the rectangle (x1, y1)..(x2, y2), either order.
  void SetRect(int x1, int y1, int x2, int y2, uint32_t mask, uint32_t value);
  // True when every tested cell within the radius has (flags & mask) == value. With final set a
  // cell outside the map fails the test; without it such cells are skipped.
  bool Examine(int gx, int gy, int radius, uint32_t mask, uint32_t value, bool final) const;

  void AddOccupant(int gx, int gy);
  void RemoveOccupant(int gx, int gy);

  // A digest of the static flags, kept up to date by every write, for the state hash.
  uint64_t Digest() const { return digest_; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t> flags_;
  std::vector<uint16_t> occupants_;
  uint64_t digest_ = 0;
  void Write(std::size_t index, uint32_t flags);
};

}  // namespace engine::battle
