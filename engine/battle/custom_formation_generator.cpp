/*
 * Turns a drawn line into a custom formation, and formation bytes into hex text and back. Start
 * opens a drawing, AppendPoint collects world points, and End converts them to grid cells and
 * stores their offsets in data_. Start, Cancel and an idle End leave data_ alone; ending a running
 * drawing replaces it, or clears it on failure.
 */
#include "engine/battle/custom_formation_generator.h"

#include <cmath>
#include <cstdlib>

#include "engine/battle/logic_formation.h"
#include "engine/battle/logic_grid.h"

namespace engine::battle {

void CustomFormationGenerator::Start() {
  drawing_ = true;
  points_.clear();
}

bool CustomFormationGenerator::AppendPoint(double x, double y) {
  if (!drawing_ || !std::isfinite(x) || !std::isfinite(y)) return false;
  points_.push_back({x, y});
  return true;
}

void CustomFormationGenerator::Cancel() {
  drawing_ = false;
  points_.clear();
}

CustomFormationGenerator::EndResult CustomFormationGenerator::End() {
  EndResult result;
  if (!drawing_) return result;
  drawing_ = false;
  std::vector<std::array<int, 2>> cells;
  // Keeps the first visit of a cell, so a line that crosses itself gives the crossing one place.
  auto add = [&cells](int cx, int cy) {
    for (const auto& c : cells)
      if (c[0] == cx && c[1] == cy) return;
    cells.push_back({cx, cy});
  };
  bool too_far = false;
  for (std::size_t i = 0; i < points_.size() && !too_far; ++i) {
    const int x1 = WorldToGrid(points_[i].x), y1 = WorldToGrid(points_[i].y);
    if (cells.empty()) {
      add(x1, y1);
      continue;
    }
    // Walk from the last cell to this one, one cell per step (diagonal first).
    int x = cells.back()[0], y = cells.back()[1];
    if (std::abs(x1 - x) > kMaxCustomCells || std::abs(y1 - y) > kMaxCustomCells) too_far = true;
    while (!too_far && (x != x1 || y != y1)) {
      // Each difference of comparisons is -1, 0 or 1, so both axes move until one arrives: from
      // (0, 0) to (3, 1) the walk adds (1, 1), (2, 1) and (3, 1).
      x += (x1 > x) - (x1 < x);
      y += (y1 > y) - (y1 < y);
      add(x, y);
      if (cells.size() > static_cast<std::size_t>(kMaxCustomCells)) too_far = true;
    }
  }
  points_.clear();
  if (too_far || cells.size() < 2) {
    data_.reset();
    return result;
  }
  // An even number of cells takes the later of the two middle ones: for x = 2, 3, 4, 5 on one row
  // the anchor is 4 and the offsets are -2, -1, 0, 1.
  const auto anchor = cells[cells.size() / 2];
  FormationParam param;
  param.kind = FormationKind::Custom;
  for (const auto& c : cells) param.custom.push_back({c[0] - anchor[0], c[1] - anchor[1]});
  data_ = std::move(param);
  result.success = true;
  result.x = GridToWorld(anchor[0]);
  result.y = GridToWorld(anchor[1]);
  return result;
}

std::string CustomFormationGenerator::GetSerializedData() const {
  return data_ ? WriteCustomFormation(data_->custom) : std::string();
}

std::string CustomFormationToText(const std::string& bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  // Unsigned, so that a byte above 127 does not become a negative index into kHex.
  for (unsigned char c : bytes) {
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out;
}

// Uppercase digits are refused, as CustomFormationToText never writes them. Empty text gives an
// empty string, not nullopt.
std::optional<std::string> CustomFormationFromText(const std::string& text) {
  if (text.size() % 2 != 0) return std::nullopt;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string out;
  out.reserve(text.size() / 2);
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int hi = digit(text[i]), lo = digit(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
  }
  return out;
}

}  // namespace engine::battle
