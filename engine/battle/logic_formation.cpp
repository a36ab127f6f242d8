/*
 * Computes where each actor of a team stands relative to the team's position, and converts custom
 * cells to bytes and back. FormationOffsets works from the actor's index alone: rectangles and
 * triangles compute a depth and a sideways distance that Orient turns to the facing, lines pick
 * their axis themselves, and custom formations scale stored cells. It does not call
 * FormationValid; a direction out of range is laid out by Orient's default case.
 */
#include "engine/battle/logic_formation.h"

#include "engine/battle/logic_grid.h"

namespace engine::battle {

namespace {

// Rounds up for a >= 0 and b > 0: 7 actors in 3 rows need (7 + 2) / 3 = 3 columns.
int CeilDiv(int a, int b) { return (a + b - 1) / b; }

// Rows run away from the front: a formation facing left has its first row at the smallest x.
Point Orient(int direction, double depth, double across) {
  switch (static_cast<FormationDirection>(direction)) {
    case FormationDirection::Left: return {depth, across};
    case FormationDirection::Right: return {-depth, across};
    case FormationDirection::Top: return {across, -depth};
    default: return {across, depth};
  }
}

}  // namespace

bool FormationValid(const FormationParam& p) {
  switch (p.kind) {
    case FormationKind::Line: return p.line_kind >= 0 && p.line_kind < static_cast<int>(LineKind::Count);
    case FormationKind::Triangle:
    case FormationKind::Rectangle:
      return p.direction >= 0 && p.direction < static_cast<int>(FormationDirection::Count);
    case FormationKind::None:
    case FormationKind::Custom: return true;
  }
  return false;
}

std::vector<Point> FormationOffsets(const FormationParam& p, int count) {
  std::vector<Point> out(count > 0 ? count : 0);
  // An interval of 0 or less counts as 1, which is 24 world units.
  const double step = (p.grid_interval > 0 ? p.grid_interval : 1) * kCellWidth;
  switch (p.kind) {
    case FormationKind::None: break;
    case FormationKind::Line: {
      const int rows = p.row_count > 0 ? p.row_count : 1;
      const int cols = count > 0 ? CeilDiv(count, rows) : 1;
      for (int i = 0; i < count; ++i) {
        // Centred on the full column count, so a short last row is not centred on its own: with 7
        // actors in 3 columns, actor 6 stands one step before the middle.
        const double along = (i % cols - (cols - 1) / 2.0) * step;
        const double row = (i / cols - (rows - 1) / 2.0) * step;
        out[i] = p.line_kind == static_cast<int>(LineKind::Horizontal) ? Point{along, row} : Point{row, along};
      }
      break;
    }
    case FormationKind::Rectangle: {
      int cols = p.width;
      // A positive width wins; without one, height is the number of rows to fill. With neither,
      // the columns grow until their square holds everyone: 10 actors get 4.
      if (cols <= 0) cols = p.height > 0 && count > 0 ? CeilDiv(count, p.height) : 0;
      if (cols <= 0) {
        cols = 1;
        while (cols * cols < count) ++cols;
      }
      for (int i = 0; i < count; ++i)
        out[i] = Orient(p.direction, (i / cols) * step, (i % cols - (cols - 1) / 2.0) * step);
      break;
    }
    case FormationKind::Triangle: {
      int row = 0, first = 0;
      for (int i = 0; i < count; ++i) {
        // Row r holds r + 1 actors and first is the index that opens it. Actor 3 is 2 past first =
        // 1 in row 1, so it opens row 2, whose places are -1, 0 and 1 steps across.
        if (i - first > row) {
          first = i;
          ++row;
        }
        out[i] = Orient(p.direction, row * step, ((i - first) - row / 2.0) * step);
      }
      break;
    }
    case FormationKind::Custom:
      if (!p.custom.empty())
        for (int i = 0; i < count; ++i) {
          // More actors than cells start over: with 3 cells, actor 3 shares the place of actor 0.
          // Without cells, all offsets stay zero.
          const auto& c = p.custom[static_cast<std::size_t>(i) % p.custom.size()];
          out[i] = {c[0] * kCellWidth, c[1] * kCellWidth};
        }
      break;
  }
  return out;
}

std::optional<FormationParam> ReadCustomFormation(const std::string& bytes) {
  if (bytes.size() < 4 || bytes[0] != 'C' || bytes[1] != 'F') return std::nullopt;
  auto u8 = [&](std::size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(bytes[i])); };
  const unsigned count = u8(2) | (u8(3) << 8);
  // The length must match exactly: a count of 2 needs 12 bytes. A count of 0 in 4 bytes is
  // accepted as a custom formation without cells.
  if (count > kMaxCustomCells || bytes.size() != 4 + std::size_t{count} * 4) return std::nullopt;
  FormationParam p;
  p.kind = FormationKind::Custom;
  for (unsigned i = 0; i < count; ++i) {
    const std::size_t at = 4 + std::size_t{i} * 4;
    // The cast to int16_t brings the sign back: bytes fe ff make 0xfffe, which is -2.
    const auto x = static_cast<int16_t>(u8(at) | (u8(at + 1) << 8));
    const auto y = static_cast<int16_t>(u8(at + 2) | (u8(at + 3) << 8));
    p.custom.push_back({x, y});
  }
  return p;
}

std::string WriteCustomFormation(const std::vector<std::array<int, 2>>& cells) {
  std::string out = "CF";
  // Cells past the limit are dropped and the count written is the reduced one, so
  // ReadCustomFormation accepts the result.
  const std::size_t n = cells.size() > kMaxCustomCells ? kMaxCustomCells : cells.size();
  out += static_cast<char>(n & 0xff);
  out += static_cast<char>(n >> 8);
  for (std::size_t i = 0; i < n; ++i)
    for (int v : cells[i]) {
      // Two bytes hold -32768 to 32767; an offset outside that range does not come back unchanged.
      const auto u = static_cast<uint16_t>(static_cast<int16_t>(v));
      out += static_cast<char>(u & 0xff);
      out += static_cast<char>(u >> 8);
    }
  return out;
}

}  // namespace engine::battle
