// Data-table access: one accessor per opened table turns rows into read-only records, cached by
// id, and the finder maps a table's file name to the accessors opened on it.
#pragma once
#include <concepts>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/string_map.h"
#include "engine/table/table.h"

namespace game {

using WOV_ITEM_TYPE = engine::ColumnType;

// A number read from a table: an integer or a real, kept apart so that 64-bit integers never
// pass through double.
class WovNumber {
 public:
  constexpr WovNumber() = default;
  template <std::integral T>
  constexpr WovNumber(T v) : value_(static_cast<int64_t>(v)) {}
  template <std::floating_point T>
  constexpr WovNumber(T v) : value_(static_cast<double>(v)) {}

  bool IsInt() const { return std::holds_alternative<int64_t>(value_); }
  // A real truncates toward zero, saturating at the int64 range.
  int64_t AsInt() const;
  double AsDouble() const;
  // Number text: "5" for the integer, "5.0" for the real.
  std::string ToString() const;

  // Numeric equality: 5 == 5.0.
  friend bool operator==(const WovNumber& a, const WovNumber& b);

 private:
  std::variant<int64_t, double> value_{int64_t{0}};
};

void PrintTo(const WovNumber& n, std::ostream* os);

// The typed value of one record field: INT and V_INDEX cells as integers, FLOAT as reals,
// STRING and STRINGTABLE as text.
using WovValue = std::variant<int64_t, double, std::string>;

// The column list of a loaded table (the index table), shared by the accessor and the records
// built from it.
struct WovColumn {
  std::string name;
  WOV_ITEM_TYPE type;
  int field = -1;  // slot in a record, -1 for a type that is not read
};

class WovColumns {
 public:
  explicit WovColumns(const engine::Table& table);
  int Count() const { return static_cast<int>(columns_.size()); }
  // 0-based column index.
  const WovColumn* At(int col) const;
  // Slot of the readable column of that name, or -1.
  int FieldOf(std::string_view name) const;
  // 0-based column indices of the readable columns, in slot order.
  const std::vector<int>& read() const { return read_; }

 private:
  std::vector<WovColumn> columns_;
  std::vector<int> read_;
  engine::StringMap<int> field_by_name_;
};

// One row as a read-only record: the id it was made for and one field per readable column.
class CWovRecord {
 public:
  int64_t id() const { return id_; }
  // The field named exactly so (names are case-sensitive). "id" gives the record's id unless a
  // readable column of that name holds something else. Null when absent.
  const WovValue* Get(std::string_view name) const;
  std::optional<int64_t> GetInt(std::string_view name) const;
  // Integer fields widen.
  std::optional<double> GetFloat(std::string_view name) const;
  std::optional<WovNumber> GetNumber(std::string_view name) const;
  // Valid while the record lives.
  std::optional<std::string_view> GetString(std::string_view name) const;
  // The field of the n-th column (1-based), by that column's name.
  const WovValue* GetColData(int n) const;
  // Records are read-only: always prints the call stack and raises "wov read only!!!".
  [[noreturn]] void Set(std::string_view name, const WovValue& value) const;

 private:
  friend class CWovAccessor;
  CWovRecord(int64_t id, std::shared_ptr<const WovColumns> columns)
      : id_(id), id_value_(id), columns_(std::move(columns)) {}
  int64_t id_;
  WovValue id_value_;
  std::shared_ptr<const WovColumns> columns_;
  std::vector<WovValue> fields_;  // by slot
};

// Holders keep a record alive across a replacement of its table; the accessor hands out the
// one cached object per id.
using WovRecordPtr = std::shared_ptr<const CWovRecord>;

class CWovAccessor {
 public:
  // With load, loads the file (a file that fails to load fails the assertion and no accessor
  // is made); then registers in the finder under file_name.
  explicit CWovAccessor(std::string_view file_name, bool load = true);
  // Cleans the data and leaves the finder.
  ~CWovAccessor();
  CWovAccessor(const CWovAccessor&) = delete;
  CWovAccessor& operator=(const CWovAccessor&) = delete;

  // Loads a table file of the resource root; nothing for an empty name. A file that does not
  // load fails the assertion and leaves the accessor as it was.
  void LoadFileData(std::string_view file_name);
  // Replaces the table by the server's copy of the file, in this accessor and in every other
  // accessor opened on that name, and drops their cached records and row ids. Bytes that do not
  // load give one console line naming the table and the fault and change nothing; true when
  // replaced. The bytes are only parsed: no file of that name is opened. (The server's
  // CProtoGameWov record passes its WovFileName and WovData here.)
  bool LoadMessageBaseData(std::string_view file_name, std::string_view bytes);
  // Reads the counts and the column list of the loaded table.
  void LoadWovData();

  // The cached record of the id; an id that is missing or without a row prints the call stack
  // and fails the assertion ("\"<file>\" <id>\n").
  WovRecordPtr GetData(std::optional<int64_t> id);
  // The record, or null: a missing id prints the call stack, an id without a row is silent.
  WovRecordPtr GetDataSafe(std::optional<int64_t> id);
  bool IsDataValid(std::optional<int64_t> id) const;
  // The id in column 0 of the row at a 1-based position, in file order.
  std::optional<int64_t> GetRowId(int row);
  WovRecordPtr GetRowData(int row);
  // Null when the position has no row.
  WovRecordPtr GetRowDataSafe(int row);
  // None until a table is loaded.
  std::optional<int> GetRowCount() const { return row_count_; }
  std::optional<int> GetColCount() const { return col_count_; }
  // Drops the table, its counts and both caches; wov_file becomes "".
  void CleanData();

  // The engine table, for raw cell queries; null before loading.
  const engine::Table* wov() const { return wov_.get(); }
  // The name the table was loaded under ("" when none).
  const std::string& wov_file() const { return wov_file_; }

 private:
  void Adopt(std::string_view file_name, std::shared_ptr<const engine::Table> table);
  WovRecordPtr CreateData(int64_t id);
  void ClearCaches();

  std::shared_ptr<const engine::Table> wov_;
  std::string wov_file_;
  std::optional<int> col_count_;
  std::optional<int> row_count_;
  std::shared_ptr<const WovColumns> index_table_;
  std::unordered_map<int64_t, WovRecordPtr> data_table_;
  std::vector<std::optional<int64_t>> row_id_table_;  // by 0-based position, filled on use
};

// Every accessor registers under the file name it was opened with and leaves when deleted.
// GetWov answers the latest one of a name; a server table reaches all of them.
class CWovAccessorFinder {
 public:
  static CWovAccessorFinder& Get();

  // Adds the accessor as the latest of the file name.
  void Insert(std::string_view file_name, CWovAccessor* accessor);
  // Drops the accessor wherever it is registered.
  void Remove(const CWovAccessor* accessor);
  CWovAccessor* GetWov(std::string_view file_name) const;
  // Every accessor of the file name, oldest first.
  std::vector<CWovAccessor*> GetAll(std::string_view file_name) const;
  // The server's copy of a table: a name that no accessor holds gives one console line and is
  // skipped; otherwise LoadMessageBaseData of the latest accessor. True when applied.
  bool ReplaceFromServer(std::string_view file_name, std::string_view bytes);
  void Clear();

 private:
  CWovAccessorFinder() = default;
  engine::StringMap<std::vector<CWovAccessor*>> table_wov_;
};

namespace wov_accessor {
// Forgets every registration of the finder.
void Reset();
}  // namespace wov_accessor

}  // namespace game
