/*
 * Turns two line-based text formats into a SkillTable and a LogicGrid. Both readers cut the bytes
 * into lines, check the header line and the closing "end", then convert the rest piece by piece.
 * The first failed check returns an empty optional with its message, so a half-filled table or
 * grid never leaves. The pieces are views into the caller's bytes, which must stay alive during
 * the call; names are copied into strings as they are stored.
 */
#include "engine/battle/battle_files.h"

#include <charconv>
#include <cmath>

#include "engine/battle/logic_types.h"

namespace engine::battle {

namespace {

// Empty pieces are kept: n separators give n + 1 pieces, so "a,,b" gives "a", "" and "b", and an
// empty input gives one empty piece. Field counts rely on this.
std::vector<std::string_view> Split(std::string_view s, char sep) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = s.find(sep, start);
    out.push_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return out;
    start = at + 1;
  }
}

// Lines without their ends; a "\r" before a "\n" is dropped.
std::vector<std::string_view> Lines(std::string_view bytes) {
  std::vector<std::string_view> lines = Split(bytes, '\n');
  for (auto& l : lines)
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
  // Drops just the one empty piece after a final newline. "end\n\n" still ends in an empty line
  // and so fails the readers' "end" check, while empty input comes out as no lines.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

template <class T>
bool Number(std::string_view s, T& out) {
  if (s.empty()) return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The number has to fill the whole field: "12x", " 12" and "+12" are refused, and so is a value
  // too large for T.
  return ec == std::errc() && end == s.data() + s.size();
}

// from_chars reads "inf" and "nan" as doubles, hence the extra test; a NaN would also slip past
// range checks written as "< 0 or > max".
bool Real(std::string_view s, double& out) { return Number(s, out) && std::isfinite(out); }

bool NameOk(std::string_view s) {
  if (s.empty() || s.size() > 64) return false;
  for (char c : s)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

// Takes the zero-based index into the lines and reports it counted from 1.
std::string At(std::size_t line, const std::string& what) { return "line " + std::to_string(line + 1) + ": " + what; }

}  // namespace

SkillTableRead ReadSkillTable(std::string_view bytes) {
  const auto lines = Lines(bytes);
  if (lines.empty() || lines[0] != "battle_skills 1") return {std::nullopt, "not a skill table (no \"battle_skills 1\")"};
  if (lines.size() < 2 || lines.back() != "end") return {std::nullopt, "the table does not end with \"end\""};
  // The header and "end" are not skills, hence the 2.
  if (lines.size() - 2 > kMaxSkills) return {std::nullopt, "more than " + std::to_string(kMaxSkills) + " skills"};
  SkillTable table;
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
    const auto f = Split(lines[i], '\t');
    if (f.size() != 9 && f.size() != 10)
      return {std::nullopt, At(i, "9 or 10 fields expected, " + std::to_string(f.size()) + " found")};
    SkillDef d;
    int kind = 0;
    if (!Number(f[0], d.id) || d.id <= 0) return {std::nullopt, At(i, "the id is not a positive integer")};
    // Refused here because emplace would silently keep the first of two equal ids.
    if (table.count(d.id)) return {std::nullopt, At(i, "skill " + std::to_string(d.id) + " repeated")};
    // Checked as an int first, so the cast below yields a named SkillKind.
    if (!Number(f[1], kind) || kind < 0 || kind > 2) return {std::nullopt, At(i, "the kind is not 0, 1 or 2")};
    d.kind = static_cast<SkillKind>(kind);
    if (!Number(f[2], d.damage) || d.damage < 0 || d.damage > 1000000000)
      return {std::nullopt, At(i, "the damage is not an integer from 0 to 1000000000")};
    if (!Real(f[3], d.radius) || d.radius < 0 || d.radius > 100000)
      return {std::nullopt, At(i, "the radius is not a number from 0 to 100000")};
    if (!Number(f[4], d.buff_attr) || d.buff_attr < 0 || d.buff_attr >= kAttrCount)
      return {std::nullopt, At(i, "the attribute is not an attribute index")};
    if (!Number(f[5], d.buff_value) || d.buff_value < -1000000000 || d.buff_value > 1000000000)
      return {std::nullopt, At(i, "the buff value is out of range")};
    if (!Number(f[6], d.buff_frames) || d.buff_frames < 0 || d.buff_frames > 1000000)
      return {std::nullopt, At(i, "the buff frames are not an integer from 0 to 1000000")};
    if (f[7] != "-") {
      if (!NameOk(f[7])) return {std::nullopt, At(i, "the callback is not a name")};
      d.callback = std::string(f[7]);
    }
    if (d.kind == SkillKind::Script && d.callback.empty()) return {std::nullopt, At(i, "a script skill without callback")};
    if (f[8] != "-")
      for (std::string_view a : Split(f[8], ',')) {
        double v = 0;
        // An empty piece is no number, so "1,,2" is refused. The size is tested before the push:
        // the 16th argument fits, the 17th does not.
        if (!Real(a, v) || d.args.size() >= 16) return {std::nullopt, At(i, "the arguments are not up to 16 numbers")};
        d.args.push_back(v);
      }
    // The tenth field is optional; a row of nine, or "-", leaves preload empty.
    if (f.size() == 10 && f[9] != "-") {
      if (!NameOk(f[9])) return {std::nullopt, At(i, "the preload callback is not a name")};
      d.preload = std::string(f[9]);
    }
    table.emplace(d.id, std::move(d));
  }
  return {std::move(table), ""};
}

GridRead ReadSceneGrid(std::string_view bytes) {
  const auto lines = Lines(bytes);
  if (lines.empty() || lines[0] != "battle_grid 1") return {std::nullopt, "not a scene grid (no \"battle_grid 1\")"};
  if (lines.size() < 2) return {std::nullopt, "no size line"};
  const auto size = Split(lines[1], ' ');
  int w = 0, h = 0;
  if (size.size() != 3 || size[0] != "size" || !Number(size[1], w) || !Number(size[2], h) || w < 1 || h < 1 ||
      w > kMaxGridSide || h > kMaxGridSide)
    return {std::nullopt, "the size line is not \"size <width> <height>\" with sides from 1 to 2048"};
  // Header, size line, h rows and "end": a height of 2 needs exactly 5 lines. This is also what
  // keeps lines[2 + row] in range below.
  if (lines.size() != static_cast<std::size_t>(h) + 3 || lines.back() != "end")
    return {std::nullopt, std::to_string(h) + " rows and \"end\" expected"};
  LogicGrid grid(w, h);
  for (int row = 0; row < h; ++row) {
    const std::string_view l = lines[2 + row];
    if (static_cast<int>(l.size()) != w) return {std::nullopt, At(2 + row, std::to_string(w) + " cells expected")};
    // The first row of the file is the top of the map (the highest y).
    const int y = h - 1 - row;
    for (int x = 0; x < w; ++x) {
      const char c = l[x];
      int v;
      if (c >= '0' && c <= '9')
        v = c - '0';
      else if (c >= 'a' && c <= 'f')
        v = c - 'a' + 10;
      else
        return {std::nullopt, At(2 + row, "a cell is not a hex digit")};
      // One digit carries the four static flags as bits: 'a' is 10, that is 2 + 8, Impassable and
      // Landing. Occupied is bit 4 and cannot be written in a digit.
      grid.SetFlags(x, y, static_cast<uint32_t>(v) & (kGridEdge | kGridImpassable | kGridUnaccessible | kGridLanding));
    }
  }
  return {std::move(grid), ""};
}

}  // namespace engine::battle
