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

// Text from the input quoted in an error line stays one short line.
constexpr std::size_t kQuoteMax = 40;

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

}  // namespace

std::string QuoteText(std::string_view s) {
  bool cut = false;
  if (s.size() > kQuoteMax) {
    std::size_t n = kQuoteMax;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    s = s.substr(0, n);
    cut = true;
  }
  std::string out = "\"";
  for (char c : s) {
    switch (c) {
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      default: out += c; break;
    }
  }
  out += cut ? "...\"" : "\"";
  return out;
}

namespace {

// Splits one line at tabs, appending each cell's unescaped bytes to text and its place to
// cells. Runs without escapes are copied in one piece. False on an unknown or cut escape.
template <class Ref>
bool AppendCells(std::string_view line, std::string& text, std::vector<Ref>& cells) {
  std::size_t cell_start = text.size();
  std::size_t run = 0;  // start of the bytes not yet copied
  auto flush = [&](std::size_t end) { text.append(line.data() + run, end - run); };
  auto close = [&] {
    cells.push_back(Ref{static_cast<uint32_t>(cell_start), static_cast<uint32_t>(text.size() - cell_start)});
    cell_start = text.size();
  };
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\t') {
      flush(i);
      run = i + 1;
      close();
    } else if (c == '\\') {
      flush(i);
      if (++i >= line.size()) return false;
      switch (line[i]) {
        case 't': text += '\t'; break;
        case 'n': text += '\n'; break;
        case 'r': text += '\r'; break;
        case '\\': text += '\\'; break;
        default: return false;
      }
      run = i + 1;
    }
  }
  flush(line.size());
  close();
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

std::optional<int> Table::RowIndex(int64_t id) const {
  auto it = by_id_.find(id);
  if (it == by_id_.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string_view> Table::TextAt(int row_index, int col) const {
  if (row_index < 0 || row_index >= RowCount() || col < 0 || col >= ColCount()) return std::nullopt;
  const CellRef& c =
      cells_[static_cast<std::size_t>(row_index) * columns_.size() + static_cast<std::size_t>(col)];
  return std::string_view(text_).substr(c.offset, c.size);
}

std::optional<int64_t> Table::IntAt(int row_index, int col) const {
  auto text = TextAt(row_index, col);
  return text ? ParseInt(*text) : std::nullopt;
}

std::optional<double> Table::FloatAt(int row_index, int col) const {
  auto text = TextAt(row_index, col);
  return text ? ParseFloat(*text) : std::nullopt;
}

std::optional<int64_t> Table::GetInt(int64_t id, int col) const {
  auto row = RowIndex(id);
  return row ? IntAt(*row, col) : std::nullopt;
}

std::optional<double> Table::GetFloat(int64_t id, int col) const {
  auto row = RowIndex(id);
  return row ? FloatAt(*row, col) : std::nullopt;
}

std::optional<std::string> Table::GetString(int64_t id, int col) const {
  auto row = RowIndex(id);
  auto text = row ? TextAt(*row, col) : std::nullopt;
  if (!text) return std::nullopt;
  return std::string(*text);
}

std::optional<int64_t> Table::GetRowId(int row_index) const {
  if (row_index < 0 || row_index >= RowCount()) return std::nullopt;
  return row_ids_[static_cast<std::size_t>(row_index)];
}

std::optional<std::string> Table::GetStringAt(int row_index, std::string_view col_name) const {
  auto col = ColIndex(col_name);
  auto text = col ? TextAt(row_index, *col) : std::nullopt;
  if (!text) return std::nullopt;
  return std::string(*text);
}

TableLoad TableReader::Parse(std::string_view file_name, std::string_view bytes) {
  int line_no = 0;
  auto fail = [&](const std::string& why) {
    std::string error = "table " + QuoteText(file_name) + ": " + why;
    if (line_no > 0) error += " (line " + std::to_string(line_no) + ")";
    return TableLoad{nullptr, std::move(error)};
  };
  if (bytes.size() > kMaxBytes) return fail("larger than the reader's limit");

  auto table = std::make_shared<Table>();
  table->file_name_ = std::string(file_name);
  // Unescaped cells never take more room than the bytes they come from.
  table->text_.reserve(bytes.size());
  std::size_t pos = 0;
  enum class Stage { Magic, Header, Rows, End } stage = Stage::Magic;
  while (pos < bytes.size()) {
    std::size_t nl = bytes.find('\n', pos);
    bool has_break = nl != std::string_view::npos;
    std::string_view line = bytes.substr(pos, has_break ? nl - pos : std::string_view::npos);
    pos = has_break ? nl + 1 : bytes.size();
    ++line_no;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || (stage != Stage::Magic && line[0] == '#')) continue;
    switch (stage) {
      case Stage::Magic:
        if (line != "wov 1") return fail("does not start with \"wov 1\"");
        stage = Stage::Header;
        break;
      case Stage::Header: {
        std::string names_text;
        std::vector<Table::CellRef> refs;
        if (!AppendCells(line, names_text, refs)) return fail("bad escape in the header");
        // A set keeps the repeat check linear: a hostile header may hold millions of columns.
        std::unordered_set<std::string_view> names;
        names.reserve(refs.size());
        table->columns_.reserve(refs.size());
        for (const auto& ref : refs) {
          const std::string_view c = std::string_view(names_text).substr(ref.offset, ref.size);
          auto colon = c.rfind(':');
          if (colon == std::string_view::npos || colon == 0)
            return fail("column " + QuoteText(c) + " has no name:TYPE form");
          const std::string_view col_name = c.substr(0, colon);
          auto type = ColumnTypeFromName(c.substr(colon + 1));
          if (!type) return fail("column " + QuoteText(col_name) + " has the unknown type " + QuoteText(c.substr(colon + 1)));
          if (!names.insert(col_name).second) return fail("column " + QuoteText(col_name) + " repeated");
          table->columns_.push_back({std::string(col_name), *type});
        }
        if (!IsIntegerType(table->columns_[0].type)) return fail("column 0 is not an integer id column");
        stage = Stage::Rows;
        break;
      }
      case Stage::Rows: {
        if (line == "end") {
          stage = Stage::End;
          break;
        }
        const std::size_t first = table->cells_.size();
        if (!AppendCells(line, table->text_, table->cells_)) return fail("bad escape in a cell");
        const std::size_t count = table->cells_.size() - first;
        if (count != table->columns_.size())
          return fail("row has " + std::to_string(count) + " cells for " +
                      std::to_string(table->columns_.size()) + " columns");
        const std::string_view text = table->text_;
        for (std::size_t i = 0; i < count; ++i) {
          const ColumnType t = table->columns_[i].type;
          const Table::CellRef& ref = table->cells_[first + i];
          const std::string_view cell = text.substr(ref.offset, ref.size);
          bool ok = true;
          if (IsIntegerType(t)) ok = ParseInt(cell).has_value();
          else if (t == ColumnType::FLOAT) ok = ParseFloat(cell).has_value();
          if (!ok)
            return fail("cell " + QuoteText(cell) + " of column " + QuoteText(table->columns_[i].name) + " is not " +
                        std::string(ColumnTypeName(t)));
        }
        const Table::CellRef& id_ref = table->cells_[first];
        const int64_t id = *ParseInt(text.substr(id_ref.offset, id_ref.size));
        if (!table->by_id_.emplace(id, table->RowCount()).second)
          return fail("row id " + std::to_string(id) + " repeated");
        table->row_ids_.push_back(id);
        break;
      }
      case Stage::End:
        return fail("text after \"end\"");
    }
  }
  line_no = 0;
  if (stage == Stage::Magic) return fail("empty");
  if (stage != Stage::End) return fail("truncated: no \"end\" line");
  return TableLoad{std::move(table), {}};
}

TableLoad TableReader::LoadFile(std::string_view file_name) {
  auto report = [this](TableLoad load) {
    if (!load.table) engine_.console().Line(load.error);
    return load;
  };
  if (file_name.empty() || file_name.find('/') != std::string_view::npos ||
      file_name.find('\\') != std::string_view::npos || file_name == "." || file_name == "..")
    return report({nullptr, "table " + QuoteText(file_name) + ": not a plain file name"});
  FileRead read = engine_.ReadResourceFile("/wov/" + std::string(file_name), kMaxBytes);
  if (read.ok()) return report(Parse(file_name, read.bytes));
  const std::string fault = read.status == FileRead::Status::Missing    ? "file not found"
                            : read.status == FileRead::Status::TooLarge ? "larger than the reader's limit"
                                                                        : read.why;
  return report({nullptr, "table " + QuoteText(file_name) + ": " + fault});
}

TableLoad TableReader::LoadBytes(std::string_view file_name, std::string_view bytes) {
  TableLoad load = Parse(file_name, bytes);
  if (!load.table) engine_.console().Line(load.error);
  return load;
}

}  // namespace engine
