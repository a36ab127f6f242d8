/*
 * Turns ".btr" text into a grid of texture indices and answers which texture lies under a world
 * point. Parse reads line by line in a fixed order: header, size, texture lines, cell rows, "end".
 * Rows are checked as they arrive but converted only at "end", once their count is known to match.
 * TopTextureAt then relies on each stored index having a name.
 */
#include "engine/scene/terrain.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace engine {

namespace {

// The next line without its end; false at the end of the text.
bool NextLine(std::string_view& text, std::string_view* line) {
  if (text.empty()) return false;
  const size_t end = text.find('\n');
  *line = text.substr(0, end);
  // "a\n" yields "a" and leaves nothing, so a final newline adds no empty line.
  text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  if (!line->empty() && line->back() == '\r') line->remove_suffix(1);
  return true;
}

bool IsCellChar(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

std::optional<Terrain> Terrain::Parse(std::string_view text, std::string* why) {
  auto refuse = [why](const std::string& reason, int line) -> std::optional<Terrain> {
    if (why) *why = "line " + std::to_string(line) + ": " + reason;
    return std::nullopt;
  };
  Terrain t;
  std::string_view line;
  int number = 1;
  if (!NextLine(text, &line) || line != "btr 1") return refuse("not a terrain (no \"btr 1\")", number);
  ++number;
  if (!NextLine(text, &line)) return refuse("no size line", number);
  {
    std::istringstream in{std::string(line)};
    std::string word, rest;
    // Reading one more word must fail, which refuses a sixth field; !(cell > 0) also refuses NaN.
    if (!(in >> word >> t.cols_ >> t.rows_ >> t.cell_ >> t.origin_x_ >> t.origin_y_) || word != "size" ||
        (in >> rest) || t.cols_ < 1 || t.rows_ < 1 || t.cols_ > kMaxSide || t.rows_ > kMaxSide ||
        !(t.cell_ > 0) || !std::isfinite(t.cell_) || !std::isfinite(t.origin_x_) || !std::isfinite(t.origin_y_))
      return refuse("not \"size <cols> <rows> <cell> <x> <y>\" within 1 to 4096 cells and a cell above 0", number);
  }
  // Maps an ASCII character to its index in names_, -1 while undeclared. IsCellChar is tested
  // before each lookup, keeping bytes above 127 out of the index.
  std::vector<int> index_of(128, -1);
  t.names_.push_back("");
  ++number;
  std::vector<std::string_view> grid_lines;
  while (NextLine(text, &line)) {
    if (line.starts_with("texture ")) {
      if (!grid_lines.empty()) return refuse("a texture after the cells", number);
      const std::string_view rest = line.substr(8);
      if (rest.size() < 3 || !IsCellChar(rest[0]) || rest[1] != ' ' ||
          rest.substr(2).find_first_of(" \t") != std::string_view::npos)
        return refuse("not \"texture <letter or digit> <name>\"", number);
      if (index_of[static_cast<unsigned char>(rest[0])] >= 0) return refuse("a texture letter given twice", number);
      index_of[static_cast<unsigned char>(rest[0])] = static_cast<int>(t.names_.size());
      t.names_.emplace_back(rest.substr(2));
    } else if (line == "end") {
      if (static_cast<int>(grid_lines.size()) != t.rows_)
        return refuse(std::to_string(grid_lines.size()) + " rows of cells for " + std::to_string(t.rows_), number);
      t.cells_.assign(static_cast<size_t>(t.cols_) * t.rows_, 0);
      // The first row of the file is the top of the terrain.
      for (int r = 0; r < t.rows_; ++r) {
        const std::string_view row = grid_lines[static_cast<size_t>(r)];
        for (int c = 0; c < t.cols_; ++c) {
          const char ch = row[static_cast<size_t>(c)];
          // Rows are flipped so that row 0 is the lowest: with 3 rows and 4 columns, column 1 of
          // the file's first row goes to (3 - 1 - 0) * 4 + 1 = 9. At most 62 letters and digits
          // can be declared, so an index fits a byte.
          t.cells_[static_cast<size_t>(t.rows_ - 1 - r) * t.cols_ + c] =
              ch == '.' ? 0 : static_cast<unsigned char>(index_of[static_cast<unsigned char>(ch)]);
        }
      }
      if (NextLine(text, &line) && !line.empty()) return refuse("text after \"end\"", number + 1);
      return t;
    } else {
      // The exact width lets the conversion at "end" index each row without a bounds check; a
      // blank line is refused here too.
      if (static_cast<int>(line.size()) != t.cols_)
        return refuse(std::to_string(line.size()) + " cells for " + std::to_string(t.cols_), number);
      if (static_cast<int>(grid_lines.size()) == t.rows_) return refuse("more rows than " + std::to_string(t.rows_), number);
      for (char ch : line) {
        if (ch != '.' && !(IsCellChar(ch) && index_of[static_cast<unsigned char>(ch)] >= 0))
          return refuse("a cell names no texture", number);
      }
      // Only a view into the caller's text is kept, which lasts until Parse returns.
      grid_lines.push_back(line);
    }
    ++number;
  }
  return refuse("no \"end\"", number);
}

std::string_view Terrain::TopTextureAt(double x, double y) const {
  if (!std::isfinite(x) || !std::isfinite(y)) return "";
  // Floor, not truncation: with origin 0 and cell 2, x = -0.5 gives -1 and is off the terrain,
  // where truncation would give column 0. The range is tested on doubles, before the casts.
  const double fc = std::floor((x - origin_x_) / cell_), fr = std::floor((y - origin_y_) / cell_);
  if (fc < 0 || fr < 0 || fc >= cols_ || fr >= rows_) return "";
  return names_[cells_[static_cast<size_t>(fr) * cols_ + static_cast<size_t>(fc)]];
}

}  // namespace engine
