/*
 * Keeps static flags and an occupant count per cell, stored row by row, and a running digest of
 * the flags. The setters all store through Write, which changes a cell and the digest together.
 * Occupied is never stored: Flags derives it from the count, and the setters strip it, so actors
 * moving about leave the digest as it is.
 */
#include "engine/battle/logic_grid.h"

#include <cmath>
#include <utility>

namespace engine::battle {

namespace {
constexpr uint32_t kOutside = kGridEdge | kGridImpassable | kGridUnaccessible;

uint64_t Mix(std::size_t index, uint32_t flags) {
  // A cell without flags adds nothing, so a fresh grid matches the initial digest_ of 0 without a
  // pass over its cells.
  if (flags == 0) return 0;
  uint64_t z = (uint64_t{index} << 32 | flags) + 0x9e3779b97f4a7c15ull;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}
}  // namespace

void LogicGrid::Write(std::size_t index, uint32_t flags) {
  // XOR takes out the cell's old share and puts in the new one, so the digest depends on the
  // present flags and not on the order of writes. It reads the old flags and has to run before
  // they are overwritten.
  digest_ ^= Mix(index, flags_[index]) ^ Mix(index, flags);
  flags_[index] = flags;
}

int WorldToGrid(double world) {
  // Far outside any map (and not a number) stays far outside, without overflow.
  constexpr double kFar = 1 << 30;
  // floor, not truncation: world -1 belongs to cell -1, where a plain cast would give 0.
  const double cell = std::floor(world / kCellWidth);
  // The negated comparison is also true for NaN, which therefore lands on the negative side.
  if (!(cell > -kFar)) return -(1 << 30);
  if (!(cell < kFar)) return 1 << 30;
  return static_cast<int>(cell);
}

// Cell 2 spans 48 to 72 and answers 60, which WorldToGrid maps back to 2.
double GridToWorld(int cell) { return cell * kCellWidth + kCellWidth / 2; }

LogicGrid::LogicGrid(int width, int height)
    : width_(width > 0 ? width : 0),
      height_(height > 0 ? height : 0),
      flags_(static_cast<std::size_t>(width_) * height_, 0),
      occupants_(flags_.size(), 0) {}

uint32_t LogicGrid::Flags(int gx, int gy) const {
  if (!InMap(gx, gy)) return kOutside;
  const std::size_t i = static_cast<std::size_t>(gy) * width_ + gx;
  return flags_[i] | (occupants_[i] ? kGridOccupied : 0u);
}

void LogicGrid::SetFlags(int gx, int gy, uint32_t flags) {
  if (InMap(gx, gy)) Write(static_cast<std::size_t>(gy) * width_ + gx, flags & ~kGridOccupied);
}

void LogicGrid::SetByRadius(int gx, int gy, int radius, uint32_t mask, uint32_t value) {
  if (radius < 0) radius = 0;
  mask &= ~kGridOccupied;
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx) {
      // Radius 2 includes (2, 0), as 4 <= 4, but not (2, 1), as 5 > 4.
      if (dx * dx + dy * dy > radius * radius || !InMap(gx + dx, gy + dy)) continue;
      const std::size_t i = static_cast<std::size_t>(gy + dy) * width_ + gx + dx;
      Write(i, (flags_[i] & ~mask) | (value & mask));
    }
}

void LogicGrid::SetRect(int x1, int y1, int x2, int y2, uint32_t mask, uint32_t value) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  mask &= ~kGridOccupied;
  // Both loops are cut to the map, so a rectangle reaching far outside costs no more than its
  // in-map cells.
  for (int y = y1 < 0 ? 0 : y1; y <= y2 && y < height_; ++y)
    for (int x = x1 < 0 ? 0 : x1; x <= x2 && x < width_; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * width_ + x;
      Write(i, (flags_[i] & ~mask) | (value & mask));
    }
}

bool LogicGrid::Examine(int gx, int gy, int radius, uint32_t mask, uint32_t value, bool final) const {
  if (radius < 0) radius = 0;
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx) {
      if (dx * dx + dy * dy > radius * radius) continue;
      if (!InMap(gx + dx, gy + dy)) {
        if (final) return false;
        continue;
      }
      // Goes through Flags, so the mask may include Occupied here, unlike in the setters.
      if ((Flags(gx + dx, gy + dy) & mask) != (value & mask)) return false;
    }
  return true;
}

void LogicGrid::AddOccupant(int gx, int gy) {
  if (InMap(gx, gy)) ++occupants_[static_cast<std::size_t>(gy) * width_ + gx];
}

void LogicGrid::RemoveOccupant(int gx, int gy) {
  if (!InMap(gx, gy)) return;
  uint16_t& n = occupants_[static_cast<std::size_t>(gy) * width_ + gx];
  // Stops at zero, since one less would wrap the unsigned count to 65535 and leave the cell
  // occupied.
  if (n) --n;
}

}  // namespace engine::battle
