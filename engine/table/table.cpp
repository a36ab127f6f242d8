#include "engine/table/table.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_set>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Room kept past unescaped text, so that it is written sixteen bytes at a time.
constexpr std::size_t kTextSlack = 16;

// Text from the input quoted in an error line stays one short line.
constexpr std::size_t kQuoteMax = 40;

bool IsIntegerType(ColumnType t) {
  return t == ColumnType::INT || t == ColumnType::INDEX || t == ColumnType::V_INDEX ||
         t == ColumnType::BIGINT;
}

constexpr uint64_t kZeros = 0x3030303030303030u;  // eight '0's

// The place of the lowest bit set in x, which is not 0: one instruction, where std::countr_zero
// also answers for 0.
[[gnu::always_inline]] inline int LowestBit(uint64_t x) { return __builtin_ctzll(x); }

// The eight bytes at p as a word, the first in its lowest byte.
[[gnu::always_inline]] inline uint64_t Load8(const char* p) {
  uint64_t x;
  std::memcpy(&x, p, sizeof x);
  if constexpr (std::endian::native == std::endian::big) x = __builtin_bswap64(x);
  return x;
}

// The value of a word of eight byte values 0 to 9, added up in three multiplications.
[[gnu::always_inline]] inline uint64_t ValueOfDigits(uint64_t x) {
  x = x * 2561 >> 8;
  x = (x & 0x00FF00FF00FF00FFu) * 6553601 >> 16;
  return (x & 0x0000FFFF0000FFFFu) * 42949672960001u >> 32;
}

// The value of the k (1 to 8) digits at p, eight bytes being readable there; false when one of
// them is not a digit.
[[gnu::always_inline]] inline bool EightDigits(const char* p, std::size_t k, uint64_t& out) {
  // Less '0', a digit's byte is 0 to 9: no top bit, nor once 0x76 is added. The first byte that is
  // no digit sets one (below '0' in x itself, above '9' in the sum); what it borrows or carries
  // changes only the bytes after it. The k bytes go to the top, zeros coming in below them.
  const uint64_t x = (Load8(p) - kZeros) << (8 * (8 - k));
  if (((x + 0x7676767676767676u) | x) & 0x8080808080808080u) return false;
  out = ValueOfDigits(x);
  return true;
}

// The digits at p, before `end`, added to v and counted in n; gives the byte after them. v wraps
// past 19 digits.
[[gnu::always_inline]] inline const char* AddDigits(const char* p, const char* end, uint64_t& v, int& n) {
  const char* const from = p;
  for (; p != end && static_cast<unsigned char>(*p - '0') <= 9; ++p) v = v * 10 + static_cast<unsigned>(*p - '0');
  n += static_cast<int>(p - from);
  return p;
}

// Exactly what std::from_chars accepts for int64 over the whole text: an optional '-', then
// decimal digits, within range. Up to sixteen digits are read eight at a time when the bytes up
// to `readable` allow.
[[gnu::always_inline]] inline std::optional<int64_t> ParseInt(std::string_view s, const char* readable) {
  const bool negative = !s.empty() && s[0] == '-';
  if (s.size() == static_cast<std::size_t>(negative)) return std::nullopt;
  const char* const digits = s.data() + negative;
  const std::size_t n = s.size() - negative;
  if (n <= 16 && readable - digits >= 8) {
    uint64_t v = 0, low = 0;
    if (n <= 8 ? !EightDigits(digits, n, v) : !EightDigits(digits, n - 8, v) || !EightDigits(digits + n - 8, 8, low))
      return std::nullopt;
    if (n > 8) v = v * 100000000 + low;  // under 10^16: no overflow
    return negative ? static_cast<int64_t>(0 - v) : static_cast<int64_t>(v);
  }
  const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
  uint64_t v = 0;
  for (std::size_t i = negative; i < s.size(); ++i) {
    const uint64_t digit = static_cast<uint64_t>(static_cast<unsigned char>(s[i])) - '0';
    if (digit > 9 || v > (limit - digit) / 10) return std::nullopt;
    v = v * 10 + digit;
  }
  return negative ? static_cast<int64_t>(0 - v) : static_cast<int64_t>(v);
}

// Powers of ten a double holds exactly.
constexpr std::array<double, 23> kExactTens{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The value of a whole text of the form -?D+(.D+)?([eE][+-]?D+)? whose digits make an integer
// of at most 2^53 scaled by a power of ten within 10^22 either way: both are exact doubles, so
// the one multiplication or division rounds as from_chars does. False for any other text.
[[gnu::always_inline]] inline bool PlainFloat(std::string_view s, double& out) {
  const char* p = s.data();
  const char* const end = p + s.size();
  const bool negative = p != end && *p == '-';
  p += negative;
  uint64_t m = 0;
  int digits = 0, fraction = 0, power = 0;
  p = AddDigits(p, end, m, digits);
  if (digits == 0) return false;
  if (p != end && *p == '.') {
    p = AddDigits(p + 1, end, m, fraction);
    if (fraction == 0) return false;
    digits += fraction;
  }
  if (p != end && (*p | 0x20) == 'e') {
    const bool down = ++p != end && *p == '-';
    p += p != end && (*p == '-' || *p == '+');
    uint64_t e = 0;
    int e_digits = 0;
    p = AddDigits(p, end, e, e_digits);
    if (e_digits == 0 || e_digits > 3) return false;
    power = down ? -static_cast<int>(e) : static_cast<int>(e);
  }
  power -= fraction;
  if (p != end || digits > 19 || m > uint64_t{1} << 53 || power < -22 || power > 22) return false;
  const double v = power < 0 ? static_cast<double>(m) / kExactTens[static_cast<std::size_t>(-power)]
                             : static_cast<double>(m) * kExactTens[static_cast<std::size_t>(power)];
  out = negative ? -v : v;
  return true;
}

// "inf" and "nan" are refused: a table number is always finite. Plain decimals are read in
// place, any other text by std::from_chars.
[[gnu::always_inline]] inline std::optional<double> ParseFloat(std::string_view s) {
  double v = 0;
  if (s.empty()) return std::nullopt;
#if FLT_EVAL_METHOD == 0
  if (PlainFloat(s, v)) return v;
#endif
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

enum class Kind { Int, Float, Text };

Kind KindOf(ColumnType t) {
  if (IsIntegerType(t)) return Kind::Int;
  return t == ColumnType::FLOAT ? Kind::Float : Kind::Text;
}

const char* Find(const char* from, const char* end, char c) {
  return static_cast<const char*>(std::memchr(from, c, static_cast<std::size_t>(end - from)));
}

// The byte an escape stands for by the letter after its backslash: \t \n \r or \\; 0 for any other.
inline char Escaped(char letter) {
  switch (letter) {
    case 't': return '\t';
    case 'n': return '\n';
    case 'r': return '\r';
    case '\\': return '\\';
    default: return 0;
  }
}

// True when every backslash of the line starts a known escape.
bool EscapesValid(std::string_view line) {
  const char* end = line.data() + line.size();
  for (const char* p = Find(line.data(), end, '\\'); p; p = Find(p + 2, end, '\\')) {
    if (p + 1 == end || !Escaped(p[1])) return false;
    if (p + 2 == end) break;
  }
  return true;
}

// Copies the n bytes at `from` to `to`, undoing their escapes, sixteen at a time where the bytes
// up to `readable` allow, `to` having kTextSlack bytes of room past n; gives how many bytes it
// wrote, or none at a backslash that starts no known escape.
[[gnu::always_inline]] inline std::optional<std::size_t> CopyUnescaped(const char* from, std::size_t n,
                                                                       const char* readable, char* to) {
  const char* r = from;
  const char* const end = from + n;
  char* w = to;
  while (r != end) {
    std::size_t plain = 0;  // bytes before the next backslash or the end
#if defined(__SSE2__)
    if (readable - r >= 16) {
      const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(w), x);
      const auto at_slash = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_set1_epi8('\\'))));
      plain = std::min<std::size_t>(at_slash ? LowestBit(at_slash) : 16, static_cast<std::size_t>(end - r));
    } else
#endif
      for (; r + plain != end && r[plain] != '\\'; ++plain) w[plain] = r[plain];
    r += plain;
    w += plain;
    if (r == end || *r != '\\') continue;
    const char c = r + 1 == end ? 0 : Escaped(r[1]);
    if (!c) return std::nullopt;
    *w++ = c;
    r += 2;
  }
  return static_cast<std::size_t>(w - to);
}

// The unescaped text of a cell whose escapes are valid.
std::string Unescaped(std::string_view cell) {
  std::string out(cell.size() + kTextSlack, '\0');
  out.resize(CopyUnescaped(cell.data(), cell.size(), cell.data() + cell.size(), out.data()).value_or(0));
  return out;
}

// Splits the line that starts at `from` at its tabs and finds its end in the same pass, sixteen
// bytes at a time where the machine has SSE2: gives the '\n' that ends it, or nullptr when it
// runs to `end`. The views point into the line, escaped[k] tells whether cell k holds a
// backslash, and `backslash` whether the line does.
const char* SplitLine(const char* from, const char* end, std::vector<std::string_view>& cells,
                      std::vector<uint8_t>& escaped, bool& backslash) {
  cells.clear();
  escaped.clear();
  backslash = false;
  const char* start = from;
  bool in_cell = false;
  // A tab ends a cell; a backslash marks the cell it stands in.
  auto mark = [&](const char* at, bool is_backslash) {
    if (is_backslash) {
      in_cell = backslash = true;
      return;
    }
    cells.emplace_back(start, static_cast<std::size_t>(at - start));
    escaped.push_back(in_cell);
    in_cell = false;
    start = at + 1;
  };
  const char* p = from;
  const char* nl = nullptr;
#if defined(__SSE2__)
  const __m128i tabs = _mm_set1_epi8('\t'), slashes = _mm_set1_epi8('\\'), newlines = _mm_set1_epi8('\n');
  for (; !nl && end - p >= 16; p += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const auto at_tab = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, tabs)));
    const auto at_slash = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, slashes)));
    const auto at_nl = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, newlines)));
    // Tabs and backslashes in the order they stand, before the line's end.
    const unsigned before = at_nl ? (at_nl & (0 - at_nl)) - 1 : ~0u;
    for (unsigned marks = (at_tab | at_slash) & before; marks; marks &= marks - 1)
      mark(p + std::countr_zero(marks), (at_slash & marks & (0 - marks)) != 0);
    if (at_nl) nl = p + std::countr_zero(at_nl);
  }
#endif
  for (; !nl && p != end; ++p) {
    if (*p == '\n') nl = p;
    else if (*p == '\t' || *p == '\\') mark(p, *p == '\\');
  }
  cells.emplace_back(start, static_cast<std::size_t>((nl ? nl : end) - start));
  escaped.push_back(in_cell);
  return nl;
}

// Splits a line (no '\n' in it) at tabs, as SplitLine does; gives whether it holds a backslash.
bool SplitCells(std::string_view line, std::vector<std::string_view>& cells, std::vector<uint8_t>& escaped) {
  bool backslash = false;
  SplitLine(line.data(), line.data() + line.size(), cells, escaped, backslash);
  return backslash;
}

// The tabs and '\n's among the 64 bytes at p, one bit a byte, with the bytes 0x08 and 0x0B beside
// them (one test finds all four); a cell that seems to end at either is read by the line steps.
[[gnu::always_inline]] inline uint64_t MarksOf(const char* p) {
  uint64_t marks = 0;
#if defined(__SSE2__)
  const __m128i low_bits = _mm_set1_epi8(0x03), ends = _mm_set1_epi8(0x0B);
  for (int i = 0; i < 4; ++i) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
    const __m128i at = _mm_cmpeq_epi8(_mm_or_si128(x, low_bits), ends);
    marks |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(at))} << (16 * i);
  }
#else
  for (int i = 0; i < 64; ++i) marks |= uint64_t{(p[i] | 0x03) == 0x0B} << i;
#endif
  return marks;
}

// Finds where the cells of a row end: the tabs and '\n's of the 128 bytes from the row's start
// are found at once and taken one by one, the first 64 bytes' before the next 64 bytes' (rows
// alike cross from one to the other at the same cell, so the branch is foreseen), and the bytes
// past them 128 at a time. A backslash never hides either: an escape's letter is
// never a tab or '\n' (such a backslash is the cell's fault, found as its text is unescaped).
class CellFinder {
 public:
  static constexpr char kNoEnd = 0;

  CellFinder(const char* from, const char* end) : end_(end) { Rebase(from); }

  // The tab or '\n' (or 0x08 or 0x0B) that ends the cell at the search's start; the search goes
  // on after it. Where the end lies past the last 128 bytes (the line steps read such a line) it
  // gives kNoEnd, which is none of them.
  [[gnu::always_inline]] const char* End() {
    for (;;) {
      if (low_) {
        const char* const at = block_ + LowestBit(low_);
        low_ &= low_ - 1;
        return at;
      }
      if (high_) {
        const char* const at = block_ + 64 + LowestBit(high_);
        high_ &= high_ - 1;
        return at;
      }
      if (!Refill()) return &kNoEnd;
    }
  }

 private:
  // The marks of the 128 bytes at p, or none when fewer are left.
  [[gnu::always_inline]] void Rebase(const char* p) {
    if (end_ - p >= 128) {
      block_ = p;
      low_ = MarksOf(p);
      high_ = MarksOf(p + 64);
    } else {
      block_ = end_;
      low_ = high_ = 0;
    }
  }

  [[gnu::noinline]] bool Refill() {
    while (!(low_ | high_)) {
      if (end_ - block_ < 256) return false;
      block_ += 128;
      low_ = MarksOf(block_);
      high_ = MarksOf(block_ + 64);
    }
    return true;
  }

  const char* end_;
  const char* block_;  // the 128 bytes whose marks not yet taken low_ and high_ hold
  uint64_t low_, high_;
};

std::size_t CountLines(std::string_view bytes) {
  std::size_t n = 1;
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
#if defined(__SSE2__)
  // Sixteen byte counts, up by one at each newline of 64 bytes at a time (a match is -1, taken
  // away), summed before any can wrap.
  const __m128i newlines = _mm_set1_epi8('\n'), zero = _mm_setzero_si128();
  auto at = [&](int i) {
    return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i)), newlines);
  };
  while (end - p >= 64) {
    __m128i counts = zero;
    for (int i = 0; i < 63 && end - p >= 64; ++i, p += 64)
      counts = _mm_sub_epi8(counts, _mm_add_epi8(_mm_add_epi8(at(0), at(1)), _mm_add_epi8(at(2), at(3))));
    const __m128i sums = _mm_sad_epu8(counts, zero);
    n += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) + static_cast<std::size_t>(_mm_extract_epi16(sums, 4));
  }
#endif
  for (; p != end; ++p) n += *p == '\n';
  return n;
}

// The rows whose text sizes the room for the rest, and the room given before them.
constexpr int kSampleRows = 64;
constexpr std::size_t kTextSampleBytes = 1u << 16;

uint64_t HashId(int64_t id) { return static_cast<uint64_t>(id) * 0x9E3779B97F4A7C15u; }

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

const Table::Cell* Table::CellAt(int row_index, int col) const {
  if (row_index < 0 || row_index >= RowCount() || col < 0 || col >= ColCount()) return nullptr;
  return &cells_[static_cast<std::size_t>(row_index) * columns_.size() + static_cast<std::size_t>(col)];
}

std::optional<std::string_view> Table::TextAt(int row_index, int col) const {
  const Cell* c = CellAt(row_index, col);
  if (!c || KindOf(columns_[static_cast<std::size_t>(col)].type) != Kind::Text) return std::nullopt;
  return std::string_view(text_.data() + c->text.offset, c->text.size);
}

std::optional<int64_t> Table::IntAt(int row_index, int col) const {
  const Cell* c = CellAt(row_index, col);
  if (!c) return std::nullopt;
  switch (KindOf(columns_[static_cast<std::size_t>(col)].type)) {
    case Kind::Int:
      return c->i;
    case Kind::Float: {
      // A real answers as an integer only when it is one.
      constexpr double kTwo63 = 9223372036854775808.0;
      if (c->f != std::trunc(c->f) || c->f < -kTwo63 || c->f >= kTwo63) return std::nullopt;
      return static_cast<int64_t>(c->f);
    }
    case Kind::Text:
      return ParseInt(std::string_view(text_.data() + c->text.offset, c->text.size), text_.data() + text_.size());
  }
  return std::nullopt;
}

std::optional<double> Table::FloatAt(int row_index, int col) const {
  const Cell* c = CellAt(row_index, col);
  if (!c) return std::nullopt;
  switch (KindOf(columns_[static_cast<std::size_t>(col)].type)) {
    case Kind::Int:
      return static_cast<double>(c->i);
    case Kind::Float:
      return c->f;
    case Kind::Text:
      return ParseFloat(std::string_view(text_.data() + c->text.offset, c->text.size));
  }
  return std::nullopt;
}

std::size_t Table::Slot(int64_t id) const {
  const std::size_t mask = by_id_.size() - 1;
  for (std::size_t slot = HashId(id) >> 32 & mask;; slot = (slot + 1) & mask)
    if (by_id_[slot] == kNoRow || IdOf(by_id_[slot]) == id) return slot;
}

void Table::Rehash(std::size_t rows) {
  // At most half the slots are used, so every probe ends soon at an empty one.
  std::size_t size = 16;
  while (size < 2 * rows) size *= 2;
  by_id_.assign(size, kNoRow);
  by_id_.shrink_to_fit();
  for (int row = 0; row < rows_; ++row) by_id_[Slot(IdOf(static_cast<uint32_t>(row)))] = static_cast<uint32_t>(row);
}

std::optional<int> Table::RowIndex(int64_t id) const {
  if (by_id_.empty()) {
    // Rows in ascending id order keep no index: they are searched by halves.
    int low = 0, high = rows_;
    while (low < high) {
      const int mid = low + (high - low) / 2;
      if (IdOf(static_cast<uint32_t>(mid)) < id) low = mid + 1;
      else high = mid;
    }
    if (low < rows_ && IdOf(static_cast<uint32_t>(low)) == id) return low;
    return std::nullopt;
  }
  const uint32_t row = by_id_[Slot(id)];
  if (row == kNoRow) return std::nullopt;
  return static_cast<int>(row);
}

std::size_t Table::MemoryBytes() const {
  std::size_t bytes = sizeof(Table) + file_name_.capacity() + columns_.capacity() * sizeof(Column) +
                      text_.capacity() + cells_.capacity() * sizeof(Cell) + by_id_.capacity() * sizeof(uint32_t);
  for (const Column& c : columns_) bytes += c.name.capacity();
  return bytes;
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
  return IdOf(static_cast<uint32_t>(row_index));
}

std::optional<std::string> Table::GetStringAt(int row_index, std::string_view col_name) const {
  auto col = ColIndex(col_name);
  auto text = col ? TextAt(row_index, *col) : std::nullopt;
  if (!text) return std::nullopt;
  return std::string(*text);
}

// Once a row: kept inline in the parser's loop.
[[gnu::always_inline]] inline bool Table::AddRow(int64_t id, std::size_t room) {
  // While the ids ascend no repeat is possible and no index is kept; the first one out of order
  // indexes the rows so far.
  if (by_id_.empty() && rows_ > 0 && id <= IdOf(static_cast<uint32_t>(rows_ - 1)))
    Rehash(std::max(room, static_cast<std::size_t>(rows_) + 1));
  if (by_id_.empty()) {
    ++rows_;
    return true;
  }
  if (static_cast<std::size_t>(rows_ + 1) * 2 > by_id_.size()) Rehash(rows_ + 1);
  const std::size_t slot = Slot(id);
  if (by_id_[slot] != kNoRow) return false;
  by_id_[slot] = static_cast<uint32_t>(rows_++);
  return true;
}

void Table::GiveBackRoom() {
  // The room reserved from the byte count is given back where the cells took much less.
  auto fits = [](std::size_t capacity, std::size_t size) { return capacity - size <= size / 8 + 64; };
  if (!fits(text_.capacity(), text_.size())) text_.ShrinkToFit();
  if (!fits(cells_.capacity(), cells_.size())) cells_.ShrinkToFit();
  if (!by_id_.empty() && by_id_.size() > 4 * static_cast<std::size_t>(rows_) + 16) Rehash(rows_);
}

// One parse of a table's bytes, line by line: the magic line, the header, then the rows up to
// "end". A plain row is read in one pass straight into the table; any other line is split first.
// A refusal names the table and the line it stands on.
class TableParser {
 public:
  TableParser(std::string_view file_name, std::string_view bytes)
      : file_name_(file_name), bytes_(bytes), end_(bytes.data() + bytes.size()), table_(std::make_shared<Table>()) {
    table_->file_name_ = std::string(file_name);
  }

  TableLoad Run() {
    if (bytes_.size() > TableReader::kMaxBytes) return Refused("larger than the reader's limit");
    while (pos_ < bytes_.size()) {
      if (stage_ == Stage::Rows) {
        if (!ReadPlainRows()) return Refused(fault_);
        if (pos_ == bytes_.size()) break;
      }
      bool backslash = false;
      const std::string_view line = NextLine(backslash);
      if (line.empty() || (stage_ != Stage::Magic && line[0] == '#')) continue;
      bool ok = false;
      switch (stage_) {
        case Stage::Magic: ok = ReadMagic(line); break;
        case Stage::Header: ok = ReadHeader(line); break;
        case Stage::Rows: ok = ReadRowOrEnd(line, backslash); break;
        case Stage::End: ok = Refuse("text after \"end\""); break;
      }
      if (!ok) return Refused(fault_);
    }
    line_no_ = 0;
    if (stage_ == Stage::Magic) return Refused("empty");
    if (stage_ != Stage::End) return Refused("truncated: no \"end\" line");
    table_->text_.set_size(text_size_);
    table_->GiveBackRoom();
    return TableLoad{std::move(table_), {}};
  }

 private:
  enum class Stage { Magic, Header, Rows, End };

  // Every step below answers false when it refuses the table, with the reason in fault_.
  bool Refuse(std::string why) {
    fault_ = std::move(why);
    return false;
  }

  TableLoad Refused(const std::string& why) const {
    std::string error = "table " + QuoteText(file_name_) + ": " + why;
    if (line_no_ > 0) error += " (line " + std::to_string(line_no_) + ")";
    return TableLoad{nullptr, std::move(error)};
  }

  // The next line without its line end. A row is split into its cells in the pass that finds its
  // end; backslash tells whether it holds one.
  [[gnu::noinline]] std::string_view NextLine(bool& backslash) {
    const bool row = stage_ == Stage::Rows;
    const char* nl = row ? SplitLine(bytes_.data() + pos_, end_, parts_, part_escaped_, backslash)
                         : Find(bytes_.data() + pos_, end_, '\n');
    const std::size_t stop = nl ? static_cast<std::size_t>(nl - bytes_.data()) : bytes_.size();
    std::string_view line = bytes_.substr(pos_, stop - pos_);
    pos_ = nl ? stop + 1 : bytes_.size();
    ++line_no_;
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
      if (row) parts_.back().remove_suffix(1);
    }
    return line;
  }

  bool ReadMagic(std::string_view line) {
    if (line != "wov 1") return Refuse("does not start with \"wov 1\"");
    stage_ = Stage::Header;
    return true;
  }

  bool ReadHeader(std::string_view line) {
    if (!EscapesValid(line)) return Refuse("bad escape in the header");
    SplitCells(line, parts_, part_escaped_);
    std::vector<std::string> cells;
    cells.reserve(parts_.size());
    for (std::string_view part : parts_) cells.push_back(Unescaped(part));
    // A set keeps the repeat check linear: a hostile header may hold millions of columns.
    std::unordered_set<std::string_view> names;
    names.reserve(cells.size());
    table_->columns_.reserve(cells.size());
    for (const std::string& cell : cells) {
      const std::string_view c = cell;
      auto colon = c.rfind(':');
      if (colon == std::string_view::npos || colon == 0)
        return Refuse("column " + QuoteText(c) + " has no name:TYPE form");
      const std::string_view col_name = c.substr(0, colon);
      auto type = ColumnTypeFromName(c.substr(colon + 1));
      if (!type)
        return Refuse("column " + QuoteText(col_name) + " has the unknown type " + QuoteText(c.substr(colon + 1)));
      if (!names.insert(col_name).second) return Refuse("column " + QuoteText(col_name) + " repeated");
      table_->columns_.push_back({std::string(col_name), *type});
      kinds_.push_back(KindOf(*type));
    }
    for (std::size_t i = 0; i + 1 < kinds_.size(); ++i) {
      if (runs_.empty() || runs_.back().kind != kinds_[i]) runs_.push_back({kinds_[i], 0});
      ++runs_.back().count;
    }
    if (!IsIntegerType(table_->columns_[0].type)) return Refuse("column 0 is not an integer id column");
    ReserveRows();
    stage_ = Stage::Rows;
    return true;
  }

  // Room for every row at once: at most one per line left, and a row takes at least one byte
  // per column. Text cells never take more room than the bytes they come from.
  void ReserveRows() {
    const std::string_view rest = bytes_.substr(pos_);
    row_room_ = std::min(CountLines(rest), rest.size() / kinds_.size() + 1);
    table_->cells_.Reserve(row_room_ * kinds_.size());
    table_->text_.Reserve(std::min(rest.size(), kTextSampleBytes) + kTextSlack);
    rows_start_ = pos_;
  }

  [[gnu::noinline]] bool ReadRowOrEnd(std::string_view line, bool backslash) {
    if (line == "end") {
      stage_ = Stage::End;
      return true;
    }
    return ReadRow(line, backslash) && CountRow();
  }

  // Reads the row at pos_ in one pass when it is plain: as many cells as columns, each reading
  // as its column's kind, every escape known, and 128 bytes left to look at past its end. Any
  // other line (a comment, "end", a row refused, the last bytes) stores nothing and answers false,
  // for the line steps to read it. Its text cells are unescaped whether or not they hold a
  // backslash: the copy finds them as it goes.
  [[gnu::always_inline]] bool ReadPlainRow() {
    const char* p = bytes_.data() + pos_;
    RowOut out = StartRow();
    CellFinder finder(p, end_);
    const char* stop = nullptr;
    // Every cell but the last ends at a tab; they are read a run of one kind at a time.
    Table::Cell* cell = out.cells;
    for (const KindRun& run : runs_) {
      Table::Cell* const run_end = cell + run.count;
      switch (run.kind) {
        case Kind::Int:
          for (; cell != run_end; ++cell, p = stop + 1)
            if (!NextCell<Kind::Int>(finder, p, stop, out, *cell)) return false;
          break;
        case Kind::Float:
          for (; cell != run_end; ++cell, p = stop + 1)
            if (!NextCell<Kind::Float>(finder, p, stop, out, *cell)) return false;
          break;
        case Kind::Text:
          for (; cell != run_end; ++cell, p = stop + 1)
            if (!NextCell<Kind::Text>(finder, p, stop, out, *cell)) return false;
          break;
      }
    }
    stop = finder.End();
    if (*stop != '\n') return false;
    std::string_view part(p, static_cast<std::size_t>(stop - p));
    // The line's '\r' before its '\n' (a backslash before it is the cell's fault).
    if (stop != p && stop[-1] == '\r') part.remove_suffix(1);
    if (!ReadCell(kinds_.back(), part, true, out, *cell)) return false;
    EndRow(out);
    pos_ = static_cast<std::size_t>(stop + 1 - bytes_.data());
    ++line_no_;
    return true;
  }

  // Reads the plain rows from pos_ on, up to a line that is not one; false when a row's id is
  // repeated. A loop of its own, for the registers to hold what a row needs.
  [[gnu::noinline]] bool ReadPlainRows() {
    while (pos_ < bytes_.size() && ReadPlainRow())
      if (!CountRow()) return false;
    return true;
  }

  // Counts the row just stored under its id.
  [[gnu::always_inline]] bool CountRow() {
    const int64_t id = table_->IdOf(static_cast<uint32_t>(table_->rows_));
    if (!table_->AddRow(id, row_room_)) return Refuse("row id " + std::to_string(id) + " repeated");
    if (table_->rows_ == kSampleRows) ReserveText();
    return true;
  }

  // Stores the row's cells; nothing is stored when it is refused. A bad escape is the row's
  // fault before any other; the line is checked for one only when the row fails, the text cells
  // being unescaped, and checked, as they are stored.
  bool ReadRow(std::string_view line, bool backslash) {
    Table& table = *table_;
    const std::size_t columns = kinds_.size();
    auto refuse = [&](std::string why) {
      return Refuse(backslash && !EscapesValid(line) ? "bad escape in a cell" : std::move(why));
    };
    if (parts_.size() != columns)
      return refuse("row has " + std::to_string(parts_.size()) + " cells for " + std::to_string(columns) + " columns");
    RowOut out = StartRow();
    for (std::size_t i = 0; i < columns; ++i) {
      if (!ReadCell(kinds_[i], parts_[i], part_escaped_[i] != 0, out, out.cells[i]))
        return refuse("cell " + QuoteText(Unescaped(parts_[i])) + " of column " + QuoteText(table.columns_[i].name) +
                      " is not " + std::string(ColumnTypeName(table.columns_[i].type)));
    }
    EndRow(out);
    return true;
  }

  // Where a row's cells and text go while it is read, held in locals: a byte of text written
  // could be any member, to be loaded again. Nothing counts as stored before EndRow.
  struct RowOut {
    Table::Cell* cells;  // room for the row's cells
    char* text;          // the table's text
    std::size_t text_size, text_room;
  };

  [[gnu::always_inline]] RowOut StartRow() {
    RawBuffer<Table::Cell>& cells = table_->cells_;
    // The rows reserved for are the most the bytes can hold; room grows all the same.
    if (cells.capacity() - cells.size() < kinds_.size()) cells.Reserve(2 * cells.capacity() + kinds_.size());
    return {cells.data() + cells.size(), table_->text_.data(), text_size_, table_->text_.capacity()};
  }

  [[gnu::always_inline]] void EndRow(const RowOut& out) {
    table_->cells_.set_size(table_->cells_.size() + kinds_.size());
    text_size_ = out.text_size;
  }

  // Finds the end of the cell at p, a tab, and reads the cell as a K.
  template <Kind K>
  [[gnu::always_inline]] bool NextCell(CellFinder& finder, const char* p, const char*& stop, RowOut& out,
                                       Table::Cell& cell) {
    stop = finder.End();
    return *stop == '\t' && ReadCell(K, std::string_view(p, static_cast<std::size_t>(stop - p)), true, out, cell);
  }

  // A cell, `part` (escaped: it may hold a backslash), as its column's kind; false when it does
  // not read as one.
  [[gnu::always_inline]] bool ReadCell(Kind kind, std::string_view part, bool escaped, RowOut& out, Table::Cell& cell) {
    switch (kind) {
      case Kind::Int: {
        auto v = ParseInt(part, end_);
        cell.i = v.value_or(0);
        return v.has_value();
      }
      case Kind::Float: {
        auto v = ParseFloat(part);
        cell.f = v.value_or(0.0);
        return v.has_value();
      }
      case Kind::Text:
        return StoreText(part, escaped, out, cell);
    }
    return true;
  }

  // Appends a text cell's unescaped bytes to the row's text. False at a backslash that starts no
  // known escape.
  [[gnu::always_inline]] bool StoreText(std::string_view part, bool escaped, RowOut& out, Table::Cell& cell) {
    std::size_t size = part.size();
    if (out.text_room - out.text_size < size + kTextSlack) GrowText(out, size + kTextSlack);
    char* const at = out.text + out.text_size;
    if (escaped) {
      const auto written = CopyUnescaped(part.data(), part.size(), end_, at);
      if (!written) return false;
      size = *written;
    } else if (size <= kTextSlack && end_ - part.data() >= static_cast<std::ptrdiff_t>(kTextSlack)) {
      std::memcpy(at, part.data(), kTextSlack);  // the room and the input both allow it
    } else {
      std::memcpy(at, part.data(), size);
    }
    cell.text.offset = static_cast<uint32_t>(out.text_size);
    cell.text.size = static_cast<uint32_t>(size);
    out.text_size += size;
    return true;
  }

  // Room for n more bytes of the row's text.
  [[gnu::noinline]] void GrowText(RowOut& out, std::size_t n) {
    RawBuffer<char>& text = table_->text_;
    text.set_size(out.text_size);
    text.Reserve(std::max(out.text_size + n, 2 * text.capacity()));
    out.text = text.data();
    out.text_room = text.capacity();
  }

  // The text of the first rows sizes the room for all of it, past which it grows.
  void ReserveText() {
    const std::size_t read = pos_ - rows_start_, total = bytes_.size() - rows_start_;
    // Both counts stay under the byte limit, so the product fits in 64 bits.
    const uint64_t guess = uint64_t{text_size_} * total / std::max<std::size_t>(read, 1);
    RawBuffer<char>& text = table_->text_;
    text.set_size(text_size_);
    text.Reserve(static_cast<std::size_t>(std::min<uint64_t>(total, guess + guess / 16 + 256)) + kTextSlack);
  }

  const std::string_view file_name_;
  const std::string_view bytes_;
  const char* const end_;
  std::shared_ptr<Table> table_;
  Stage stage_ = Stage::Magic;
  std::size_t pos_ = 0;         // where the next line starts
  int line_no_ = 0;             // of the line read last
  std::vector<Kind> kinds_;     // by column
  // Columns of one kind side by side, up to the last column.
  struct KindRun {
    Kind kind;
    std::size_t count;
  };
  std::vector<KindRun> runs_;
  std::vector<std::string_view> parts_;  // the cells of the line read last
  std::vector<uint8_t> part_escaped_;    // whether each of them holds a backslash
  std::size_t rows_start_ = 0;  // where the rows begin
  std::size_t row_room_ = 0;    // the most rows the bytes can hold
  std::size_t text_size_ = 0;   // bytes of the table's text in use
  std::string fault_;           // why the table is refused
};

TableLoad TableReader::Parse(std::string_view file_name, std::string_view bytes) {
  return TableParser(file_name, bytes).Run();
}

TableLoad TableReader::LoadFile(std::string_view file_name) {
  auto report = [this](TableLoad load) {
    if (!load.table) engine_.console().Line(load.error);
    return load;
  };
  if (file_name.empty() || file_name.find('/') != std::string_view::npos ||
      file_name.find('\\') != std::string_view::npos || file_name == "." || file_name == "..")
    return report({nullptr, "table " + QuoteText(file_name) + ": not a plain file name"});
  auto path = engine_.ResolveResource("/wov/" + std::string(file_name));
  FileRead read;
  if (path) read = ReadFileBounded(*path, kMaxBytes, std::move(scratch_));
  else read.why = "outside the resource root";
  if (read.ok()) {
    TableLoad load = Parse(file_name, read.bytes);
    // Tables load one after another at start: their bytes reuse one buffer, unless it is large.
    if (read.bytes.capacity() <= kScratchKeepBytes) scratch_ = std::move(read.bytes);
    return report(std::move(load));
  }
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
