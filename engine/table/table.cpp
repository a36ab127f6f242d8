#include "engine/table/table.h"

#include <array>
#include <charconv>
#include <cmath>
#include <unordered_set>

#include "engine/core/engine.h"

namespace engine {

namespace {

constexpr std::array<std::pair<std::string_view, ColumnType>, 9> kTypes{{
    {"NULL", ColumnType::NULL_},
    {"BIN", ColumnType::BIN},
    {"STRINGTABLE", ColumnType::STRINGTABLE},
    {"INT", ColumnType::INT},
    {"FLOAT", ColumnType::FLOAT},
    {"INDEX", ColumnType::INDEX},
    {"STRING", ColumnType::STRING},
    {"V_INDEX", ColumnType::V_INDEX},
    {"BIGINT", ColumnType::BIGINT},
}};

bool IsIntegerType(ColumnType t) {
  return t == ColumnType::INT || t == ColumnType::INDEX || t == ColumnType::V_INDEX ||
         t == ColumnType::BIGINT;
}

std::optional<int64_t> ParseInt(std::string_view s) {
  int64_t v = 0;
  if (s.empty()) return std::nullopt;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

// "inf" and "nan" are refused: a table number is always finite.
std::optional<double> ParseFloat(std::string_view s) {
  double v = 0;
  if (s.empty()) return std::nullopt;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Splits one line at tabs and undoes the cell escapes; false on an unknown escape.
bool SplitCells(std::string_view line, std::vector<std::string>& out) {
  out.clear();
  std::string cell;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (c == '\t') {
      out.push_back(std::move(cell));
      cell.clear();
    } else if (c == '\\') {
      if (++i >= line.size()) return false;
      switch (line[i]) {
        case 't': cell += '\t'; break;
        case 'n': cell += '\n'; break;
        case 'r': cell += '\r'; break;
        case '\\': cell += '\\'; break;
        default: return false;
      }
    } else {
      cell += c;
    }
  }
  out.push_back(std::move(cell));
  return true;
}

}  // namespace

std::optional<ColumnType> ColumnTypeFromName(std::string_view name) {
  for (const auto& [n, t] : kTypes)
    if (n == name) return t;
  return std::nullopt;
}

std::string_view ColumnTypeName(ColumnType type) {
  for (const auto& [n, t] : kTypes)
    if (t == type) return n;
  return "?";
}

std::optional<std::string> Table::ColName(int col) const {
  if (col < 0 || col >= ColCount()) return std::nullopt;
  return columns_[static_cast<std::size_t>(col)].name;
}

std::optional<ColumnType> Table::ColType(int col) const {
  if (col < 0 || col >= ColCount()) return std::nullopt;
  return columns_[static_cast<std::size_t>(col)].type;
}

std::optional<int> Table::ColIndex(std::string_view name) const {
  for (std::size_t i = 0; i < columns_.size(); ++i)
    if (columns_[i].name == name) return static_cast<int>(i);
  return std::nullopt;
}

const std::string* Table::Cell(int row_index, int col) const {
  if (row_index < 0 || row_index >= RowCount() || col < 0 || col >= ColCount()) return nullptr;
  return &cells_[static_cast<std::size_t>(row_index) * columns_.size() + static_cast<std::size_t>(col)];
}

std::optional<int64_t> Table::GetInt(int64_t id, int col) const {
  auto it = by_id_.find(id);
  if (it == by_id_.end()) return std::nullopt;
  const std::string* c = Cell(it->second, col);
  return c ? ParseInt(*c) : std::nullopt;
}

std::optional<double> Table::GetFloat(int64_t id, int col) const {
  auto it = by_id_.find(id);
  if (it == by_id_.end()) return std::nullopt;
  const std::string* c = Cell(it->second, col);
  return c ? ParseFloat(*c) : std::nullopt;
}

std::optional<std::string> Table::GetString(int64_t id, int col) const {
  auto it = by_id_.find(id);
  if (it == by_id_.end()) return std::nullopt;
  const std::string* c = Cell(it->second, col);
  if (!c) return std::nullopt;
  return *c;
}

std::optional<int64_t> Table::GetRowId(int row_index) const {
  if (row_index < 0 || row_index >= RowCount()) return std::nullopt;
  return row_ids_[static_cast<std::size_t>(row_index)];
}

std::optional<std::string> Table::GetStringAt(int row_index, std::string_view col_name) const {
  auto col = ColIndex(col_name);
  if (!col) return std::nullopt;
  const std::string* c = Cell(row_index, *col);
  if (!c) return std::nullopt;
  return *c;
}

TableLoad TableReader::Parse(std::string_view file_name, std::string_view bytes) {
  const std::string name(file_name);
  auto fail = [&](std::string why) { return TableLoad{nullptr, "table \"" + name + "\": " + why}; };
  if (bytes.size() > kMaxBytes) return fail("larger than the reader's limit");

  auto table = std::make_shared<Table>();
  table->file_name_ = name;
  std::size_t pos = 0;
  int line_no = 0;
  enum class Stage { Magic, Header, Rows, End } stage = Stage::Magic;
  std::vector<std::string> cells;
  while (pos < bytes.size()) {
    std::size_t nl = bytes.find('\n', pos);
    bool has_break = nl != std::string_view::npos;
    std::string_view line = bytes.substr(pos, has_break ? nl - pos : std::string_view::npos);
    pos = has_break ? nl + 1 : bytes.size();
    ++line_no;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || (stage != Stage::Magic && line[0] == '#')) continue;
    const std::string at = " (line " + std::to_string(line_no) + ")";
    switch (stage) {
      case Stage::Magic:
        if (line != "wov 1") return fail("does not start with \"wov 1\"" + at);
        stage = Stage::Header;
        break;
      case Stage::Header: {
        if (!SplitCells(line, cells)) return fail("bad escape in the header" + at);
        // A set keeps the repeat check linear: a hostile header may hold millions of columns.
        std::unordered_set<std::string_view> names;
        for (const auto& c : cells) {
          auto colon = c.rfind(':');
          if (colon == std::string::npos || colon == 0) return fail("column \"" + c + "\" has no name:TYPE form" + at);
          auto type = ColumnTypeFromName(std::string_view(c).substr(colon + 1));
          if (!type) return fail("column \"" + c.substr(0, colon) + "\" has the unknown type \"" + c.substr(colon + 1) + "\"" + at);
          const std::string_view col_name = std::string_view(c).substr(0, colon);
          if (!names.insert(col_name).second) return fail("column \"" + std::string(col_name) + "\" repeated" + at);
          table->columns_.push_back({std::string(col_name), *type});
        }
        if (!IsIntegerType(table->columns_[0].type)) return fail("column 0 is not an integer id column" + at);
        stage = Stage::Rows;
        break;
      }
      case Stage::Rows: {
        if (line == "end") {
          stage = Stage::End;
          break;
        }
        if (!SplitCells(line, cells)) return fail("bad escape in a cell" + at);
        if (cells.size() != table->columns_.size())
          return fail("row has " + std::to_string(cells.size()) + " cells for " +
                      std::to_string(table->columns_.size()) + " columns" + at);
        for (std::size_t i = 0; i < cells.size(); ++i) {
          ColumnType t = table->columns_[i].type;
          bool ok = true;
          if (IsIntegerType(t)) ok = ParseInt(cells[i]).has_value();
          else if (t == ColumnType::FLOAT) ok = ParseFloat(cells[i]).has_value();
          if (!ok)
            return fail("cell \"" + cells[i] + "\" of column \"" + table->columns_[i].name + "\" is not " +
                        std::string(ColumnTypeName(t)) + at);
        }
        int64_t id = *ParseInt(cells[0]);
        int row_index = table->RowCount();
        if (!table->by_id_.emplace(id, row_index).second)
          return fail("row id " + std::to_string(id) + " repeated" + at);
        table->row_ids_.push_back(id);
        for (auto& c : cells) table->cells_.push_back(std::move(c));
        break;
      }
      case Stage::End:
        return fail("text after \"end\"" + at);
    }
  }
  if (stage == Stage::Magic) return fail("empty");
  if (stage != Stage::End) return fail("truncated: no \"end\" line");
  return TableLoad{std::move(table), {}};
}

TableLoad TableReader::LoadFile(std::string_view file_name) {
  if (file_name.empty() || file_name.find('/') != std::string_view::npos ||
      file_name.find('\\') != std::string_view::npos) {
    TableLoad bad{nullptr, "table \"" + std::string(file_name) + "\": not a plain file name"};
    engine_.console().Line(bad.error);
    return bad;
  }
  auto bytes = engine_.ReadResource("/wov/" + std::string(file_name));
  if (!bytes) {
    TableLoad missing{nullptr, "table \"" + std::string(file_name) + "\": file not found"};
    engine_.console().Line(missing.error);
    return missing;
  }
  TableLoad load = Parse(file_name, *bytes);
  if (!load.table) engine_.console().Line(load.error);
  return load;
}

TableLoad TableReader::LoadBytes(std::string_view file_name, std::string_view bytes) {
  TableLoad load = Parse(file_name, bytes);
  if (!load.table) engine_.console().Line(load.error);
  return load;
}

}  // namespace engine
