// The engine's data-table reader: tables of typed, named columns with one row per record,
// loaded from a resource file or from bytes (the server's replacement tables). The file format
// is ours and written down in docs/formats.md.
#pragma once
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class TableParser;

// Column types as the reader reports them.
enum class ColumnType : int {
  NULL_ = 0,
  BIN = 1,
  STRINGTABLE = 2,
  INT = 3,
  FLOAT = 4,
  INDEX = 5,
  STRING = 6,
  V_INDEX = 7,
  BIGINT = 8,
};

std::optional<ColumnType> ColumnTypeFromName(std::string_view name);
std::string_view ColumnTypeName(ColumnType type);

// Input text (a table name or cell) quoted for a one-line message: in double quotes, escaped
// again as in the file format, and cut short.
std::string QuoteText(std::string_view text);

// Room for values of a trivial type that is not zeroed when it is made: only the values written
// are read. Its size is how many of them are in use.
template <class T>
class RawBuffer {
 public:
  T* data() { return data_.get(); }
  const T* data() const { return data_.get(); }
  std::size_t size() const { return size_; }
  std::size_t capacity() const { return capacity_; }
  const T& operator[](std::size_t i) const { return data_[i]; }
  void set_size(std::size_t n) { size_ = n; }
  // Room for at least n values, keeping those in use.
  void Reserve(std::size_t n) {
    if (n > capacity_) MoveTo(n);
  }
  void ShrinkToFit() {
    if (capacity_ > size_) MoveTo(size_);
  }

 private:
  void MoveTo(std::size_t n) {
    auto moved = std::make_unique_for_overwrite<T[]>(n);
    if (size_ > 0) std::memcpy(moved.get(), data_.get(), size_ * sizeof(T));
    data_ = std::move(moved);
    capacity_ = n;
  }

  std::unique_ptr<T[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

class Table {
 public:
  const std::string& file_name() const { return file_name_; }
  int ColCount() const { return static_cast<int>(columns_.size()); }
  int RowCount() const { return rows_; }
  // Name and type of a column by 0-based index; none when out of range.
  std::optional<std::string> ColName(int col) const;
  std::optional<ColumnType> ColType(int col) const;
  std::optional<int> ColIndex(std::string_view name) const;

  bool HasRow(int64_t id) const { return RowIndex(id).has_value(); }
  // 0-based index of the row with the id.
  std::optional<int> RowIndex(int64_t id) const;

  // Typed cells by (row id, 0-based column). None when the row or column is missing or the
  // cell does not read as that type. Cells are parsed once, at load, into their column's type:
  // integer columns answer as integers and, widened, as reals; FLOAT columns as reals; text
  // columns as text, and as numbers when their text reads as one. Number cells keep no text.
  std::optional<int64_t> GetInt(int64_t id, int col) const;
  std::optional<double> GetFloat(int64_t id, int col) const;
  std::optional<std::string> GetString(int64_t id, int col) const;
  // The integer in column 0 of a row by 0-based row index.
  std::optional<int64_t> GetRowId(int row_index) const;
  // A string cell by (0-based row index, column name).
  std::optional<std::string> GetStringAt(int row_index, std::string_view col_name) const;

  // The same cells by (0-based row index, 0-based column); text views live as long as the table.
  std::optional<int64_t> IntAt(int row_index, int col) const;
  std::optional<double> FloatAt(int row_index, int col) const;
  std::optional<std::string_view> TextAt(int row_index, int col) const;

  // Bytes the table holds (every buffer's capacity and the column list).
  std::size_t MemoryBytes() const;

 private:
  friend class TableParser;
  struct Column {
    std::string name;
    ColumnType type;
  };
  // One parsed cell: the value of an integer or FLOAT column, or the place of a text cell's
  // unescaped bytes inside text_.
  union Cell {
    int64_t i;
    double f;
    struct {
      uint32_t offset;
      uint32_t size;
    } text;
  };
  static constexpr uint32_t kNoRow = 0xFFFFFFFFu;

  const Cell* CellAt(int row_index, int col) const;
  int64_t IdOf(uint32_t row) const { return cells_[static_cast<std::size_t>(row) * columns_.size()].i; }
  // The slot of the id in by_id_: the one holding its row, or the empty one where it would go.
  std::size_t Slot(int64_t id) const;
  // Sizes by_id_ for at least rows rows and enters every row already read.
  void Rehash(std::size_t rows);
  // Counts the row whose cells were just stored, under its id (room: the rows expected in all);
  // false, counting nothing, when the id is already there.
  bool AddRow(int64_t id, std::size_t room);
  // Once every row is read: gives back the room reserved beyond what the rows took.
  void GiveBackRoom();

  std::string file_name_;
  std::vector<Column> columns_;
  RawBuffer<char> text_;       // the text cells' bytes, back to back
  RawBuffer<Cell> cells_;      // row-major; column 0 holds the row ids
  // Open-addressed row index per slot, kNoRow when empty; none while the ids ascend.
  std::vector<uint32_t> by_id_;
  int rows_ = 0;
};

struct TableLoad {
  std::shared_ptr<const Table> table;  // null on failure
  std::string error;                    // why it failed, naming the table
};

class TableReader {
 public:
  explicit TableReader(Engine& engine) : engine_(engine) {}

  // Loads a table file from the resource root's table folder ("/wov/" + file name).
  TableLoad LoadFile(std::string_view file_name);
  // Parses bytes under a file name (the server's copy); never opens a file.
  TableLoad LoadBytes(std::string_view file_name, std::string_view bytes);
  // Pure parse without console output, for the fuzzer and the benchmark.
  static TableLoad Parse(std::string_view file_name, std::string_view bytes);

  // Bytes larger than this are refused; it also keeps every cell offset within 32 bits.
  static constexpr std::size_t kMaxBytes = 64u << 20;
  // The largest read buffer kept between file loads.
  static constexpr std::size_t kScratchKeepBytes = 16u << 20;

 private:
  Engine& engine_;
  // The bytes of the last file read, kept as room for the next one when it is small enough.
  std::string scratch_;
};

}  // namespace engine
