// Free helpers every stage uses: short number texts, separators and percentages, splitting and
// trimming of texts, small array and map operations, clamping, the game day and the call-stack
// print; and the login stage's game helpers: country lookups, role and officer names, display
// width of UTF-8 names, cutting of names and label lines, actor skill lists.
//
// Sections:
//   1. numbers: short number texts, separators, percentages, clamping
//   2. texts: splitting, trimming, finding, URL queries, coloured texts
//   3. arrays and maps: finding, joining, folds, comparison, shuffling, removal, table prints
//   4. time and debugging: the game day, the local calendar, the call-stack print
//   5. login-stage game helpers: countries, names, display widths, cutting, skill lists
//   6. the module: what it asks of the login client, Init and Reset
#pragma once
#include <algorithm>
#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "game/login_res/common/number_text.h"

namespace engine {
class Control;
}

namespace game {

class CWovRecord;

// Integer types other than bool, which take the exact integer paths below.
template <class T>
concept Integer = std::integral<T> && !std::same_as<T, bool>;

// ---------------------------------------------------------------- 1. numbers

// Short number text: 1050 "1.05K", 1234567 "1.23M", -1500 "-1.5K". Integers are computed in
// integers. A text must read as a number; a non-finite real or another text gives nothing.
std::string convertUnit(int64_t n);
std::optional<std::string> convertUnit(double n);
std::optional<std::string> convertUnit(std::string_view n);
template <Integer T>
std::string convertUnit(T n) {
  return convertUnit(static_cast<int64_t>(n));
}

// The separator form when digits is given and the value is below 10 to the power digits, else
// the short form. A text that is no number comes back unchanged; a non-finite real gives "".
std::string g_fnConvertUnitByDigit(int64_t n, std::optional<int> digits = std::nullopt);
std::string g_fnConvertUnitByDigit(double n, std::optional<int> digits = std::nullopt);
std::string g_fnConvertUnitByDigit(std::string_view n, std::optional<int> digits = std::nullopt);
template <Integer T>
std::string g_fnConvertUnitByDigit(T n, std::optional<int> digits = std::nullopt) {
  return g_fnConvertUnitByDigit(static_cast<int64_t>(n), digits);
}

// The decimal digits after the point of a short number text with whole part m and rest r
// (0..999): "" when there are none.
std::string getDecimalStr(int64_t m, int64_t r);

// Grouped digits of the number text (a text is used unchanged): 1234567.25 "1,234,567.25".
// A group below 1 leaves the whole part ungrouped; a non-finite real gives "".
std::string g_fnNumberToSeparatorString(int64_t n, int group = 3, std::string_view sep = ",");
std::string g_fnNumberToSeparatorString(double n, int group = 3, std::string_view sep = ",");
std::string g_fnNumberToSeparatorString(std::string_view n, int group = 3, std::string_view sep = ",");
template <Integer T>
std::string g_fnNumberToSeparatorString(T n, int group = 3, std::string_view sep = ",") {
  return g_fnNumberToSeparatorString(static_cast<int64_t>(n), group, sep);
}

// The decimal digits of the text read as one integer ("12,345" 12345); nothing when no digit
// is left or the digits exceed the 64-bit range.
std::optional<int64_t> g_fnThousandsStringToNumber(std::string_view text);

// Drops the trailing zeros of every fraction, and its point when nothing is left: "1.50" "1.5".
std::string g_fnStrTrimDecimalZero(std::string_view text);

// x times 100 with decimals digits after the point, then "%": 0.1234 "12%". Nothing for a text
// that is no number or a non-finite value. decimals is kept within 0..20.
std::optional<std::string> g_fnFloatToPercentString(double x, int decimals = 0);
std::optional<std::string> g_fnFloatToPercentString(std::string_view x, int decimals = 0);

// x clamped to the range between a and b, whichever is smaller.
template <class X, class A, class B>
  requires std::is_arithmetic_v<X> && std::is_arithmetic_v<A> && std::is_arithmetic_v<B>
std::common_type_t<X, A, B> g_fnBetween(X x, A a, B b) {
  using T = std::common_type_t<X, A, B>;
  const T lo = std::min<T>(a, b), hi = std::max<T>(a, b);
  return std::min<T>(hi, std::max<T>(lo, x));
}

// The smaller of hi and the larger of lo and x (no swap: lo above hi gives hi).
template <class X, class L, class H>
  requires std::is_arithmetic_v<X> && std::is_arithmetic_v<L> && std::is_arithmetic_v<H>
std::common_type_t<X, L, H> g_MathClamp(X x, L lo, H hi) {
  using T = std::common_type_t<X, L, H>;
  return std::min<T>(hi, std::max<T>(lo, x));
}
// With an argument missing: prints the call stack; a missing bound does not limit, and a
// missing x gives nothing.
std::optional<double> g_MathClamp(std::optional<double> x, std::optional<double> lo, std::optional<double> hi);

bool g_MathEqual(double a, double b);
// The remainder with the sign of a, as a real; 0 when b is 0.
double g_fnMod(double a, double b);
template <class T>
T g_fnSquare(T a) {
  return a * a;
}

// ---------------------------------------------------------------- 2. texts

// Pieces between literal occurrences of sep. Without keep_empty, empty pieces are dropped; with
// it, none is ("" gives one empty piece). An empty sep gives the whole text as its one piece.
std::vector<std::string> g_fnSplitString(std::string_view text, std::string_view sep, bool keep_empty = false);
// The non-empty pieces read as integers / numbers; a piece that does not read leaves nothing at
// its place.
std::vector<std::optional<int64_t>> g_fnSplitStringToIntArray(std::string_view text, std::string_view sep);
std::vector<std::optional<ParsedNumber>> g_fnSplitStringToNumber(std::string_view text, std::string_view sep);
std::string g_fnConcatStringArr(std::span<const std::string> array, std::string_view sep = {});
bool g_fnIsStringEndWith(std::string_view text, char ch);
// Blanks and single ideographic spaces (U+3000) are taken off both ends until none is left.
std::string g_fnStrTrim(std::string_view text);

// First and last 1-based positions of the first literal occurrence of sub at or after start
// (a negative start counts from the end).
struct StrFindResult {
  std::size_t first = 0;
  std::size_t last = 0;
  friend bool operator==(const StrFindResult&, const StrFindResult&) = default;
};
std::optional<StrFindResult> g_fnStrFind(std::string_view text, std::string_view sub, int64_t start = 1);
std::string g_fnStrRemove(std::string_view text, char ch);

// "a=1&b=x" as a map: values that read as integers become integers. Pairs without a name or a
// value are left out; a later pair of a name wins.
using UrlValue = std::variant<int64_t, std::string>;
std::map<std::string, UrlValue, std::less<>> g_fnSplitUrl(std::string_view query);

std::string g_fnMakeDisplayTextColorRed(std::string_view text);
std::string g_fnMakeDisplayTextColorWhite(std::string_view text);

// ---------------------------------------------------------------- 3. arrays and maps

// 1-based position of the first element equal to v.
template <class T, class V>
std::optional<std::size_t> g_fnArrayFind(const std::vector<T>& array, const V& v) {
  for (std::size_t i = 0; i < array.size(); ++i)
    if (array[i] == v) return i + 1;
  return std::nullopt;
}

// Appends the elements of b to a, in order (b may be a itself).
template <class T>
void g_fnConcatArray(std::vector<T>& a, const std::vector<T>& b) {
  if (&a == &b) {
    const std::vector<T> copy = b;
    a.insert(a.end(), copy.begin(), copy.end());
    return;
  }
  a.insert(a.end(), b.begin(), b.end());
}

// The distinct elements of a that do not occur in b, in the order of their first occurrence.
template <class T>
std::vector<T> g_fnIntegerSetMinus(const std::vector<T>& a, const std::vector<T>& b) {
  std::set<T> skip(b.begin(), b.end());
  std::vector<T> out;
  for (const T& e : a)
    if (skip.insert(e).second) out.push_back(e);
  return out;
}

// acc = f(element, acc) for each element in order.
template <class F, class Acc, class T>
Acc g_array_foldl(F&& f, Acc init, const std::vector<T>& array) {
  for (const T& e : array) init = f(e, std::move(init));
  return init;
}

// acc = f(key, value, acc) over every entry.
template <class F, class Acc, class Map>
Acc g_map_foldl(F&& f, Acc init, const Map& map) {
  for (const auto& [key, value] : map) init = f(key, value, std::move(init));
  return init;
}

std::vector<int64_t> g_array_seq(int64_t a, int64_t b);

// Equal lengths and every pair at the same index matching, by eq when given. Two missing
// arrays are equal; one missing array is not.
template <class T, class U, class Eq = std::equal_to<>>
bool g_fnCheckArrayEqual(const std::vector<T>& a, const std::vector<U>& b, Eq eq = {}) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!eq(a[i], b[i])) return false;
  return true;
}
template <class T, class U, class Eq = std::equal_to<>>
bool g_fnCheckArrayEqual(const std::vector<T>* a, const std::vector<U>* b, Eq eq = {}) {
  if (!a || !b) return !a && !b;
  return g_fnCheckArrayEqual(*a, *b, std::move(eq));
}

template <class Map>
std::size_t g_fnGetTablePairCount(const Map& map) {
  return map.size();
}

// Standard containers hold their nested containers by value, so a copy is deep; a missing
// table gives an empty one.
template <class Map>
Map g_fnDeepCopyTable(const Map* map) {
  return map ? Map(*map) : Map{};
}

namespace common_function {
// Division rounding toward minus infinity, and the remainder that goes with it (the sign of
// b); b is not 0.
int64_t FloorDiv(int64_t a, int64_t b);
int64_t FloorMod(int64_t a, int64_t b);
// A uniform draw from [lo, hi] of the engine's cosmetic generator.
int64_t DrawIndex(int64_t lo, int64_t hi);
}  // namespace common_function

// A new array with the same elements in a uniformly random order; the input is not changed.
template <class T>
std::vector<T> g_fnShuffleArray(const std::vector<T>& array) {
  std::vector<T> out = array;
  const auto n = static_cast<int64_t>(out.size());
  for (int64_t i = 0; i < n; ++i) {
    const int64_t j = common_function::DrawIndex(i, n - 1);
    if (j != i) std::swap(out[static_cast<std::size_t>(i)], out[static_cast<std::size_t>(j)]);
  }
  return out;
}

// Deletes the object held under key and removes the entry; nothing for a missing map or key.
// The entry leaves the map before its object is destroyed, so a destructor may use the map.
template <class Map, class K>
void table_remove_key(Map* map, const K& key) {
  if (!map) return;
  auto it = map->find(key);
  if (it == map->end()) return;
  [[maybe_unused]] auto held = std::move(it->second);
  map->erase(it);
}

namespace common_function {

template <class T>
struct IsTable : std::false_type {};
template <class K, class V, class C, class A>
struct IsTable<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V, class H, class E, class A>
struct IsTable<std::unordered_map<K, V, H, E, A>> : std::true_type {};
template <class T, class A>
struct IsTable<std::vector<T, A>> : std::true_type {};

// The text of a plain value as the console shows it: numbers as number text.
inline std::string ValueText(std::string_view s) { return std::string(s); }
inline std::string ValueText(const char* s) { return std::string(s); }
inline std::string ValueText(bool b) { return b ? "true" : "false"; }
template <Integer T>
std::string ValueText(T n) {
  return NumberText(static_cast<int64_t>(n));
}
template <std::floating_point T>
std::string ValueText(T n) {
  return NumberText(static_cast<double>(n));
}
template <class... T>
std::string ValueText(const std::variant<T...>& v) {
  return std::visit([](const auto& e) { return ValueText(e); }, v);
}

void PrintLine(const std::string& line);

template <class Table>
void PrintEntries(const Table& table);

template <class V>
void PrintEntry(const std::string& key, const V& value) {
  if constexpr (IsTable<V>::value) {
    PrintLine(key + ":table");
    PrintEntries(value);
  } else {
    PrintLine(key + ":" + ValueText(value));
  }
}

template <class Table>
void PrintEntries(const Table& table) {
  if constexpr (requires { typename Table::mapped_type; }) {
    for (const auto& [key, value] : table) PrintEntry(ValueText(key), value);
  } else {
    for (std::size_t i = 0; i < table.size(); ++i) PrintEntry(NumberText(static_cast<int64_t>(i + 1)), table[i]);
  }
}

}  // namespace common_function

// One console line per entry, nested tables after a "key:table" line, with no indentation.
// Tables are std::map, std::unordered_map and std::vector (keys 1..n) of plain values
// (numbers, texts, booleans, variants of them) or of further tables.
template <class Table>
void print_table(const Table& table) {
  common_function::PrintEntries(table);
}

// ---------------------------------------------------------------- 4. time and debugging

// The start of the game day (midnight UTC+8) holding t, and of the next one.
int64_t g_fnGetTodayBeginTimeStamp(int64_t t);
int64_t g_fnGetNextDayBeginTimeStamp(int64_t t);

// t in the device's local calendar; nothing (with a console line) when the C library cannot
// break it down.
struct VanoTimeTable {
  int year = 0;
  int month = 0;  // 1-12
  int day = 0;
  int hour = 0;
  int min = 0;
  int sec = 0;
  int wday = 0;  // 1 = Sunday
  int yday = 0;  // 1 = 1 January
  bool isdst = false;
  friend bool operator==(const VanoTimeTable&, const VanoTimeTable&) = default;
};
std::optional<VanoTimeTable> g_fnGetVanoTimeTable(int64_t t);

// The call stack of the caller between two marker lines, at most 19 frames, one
// "[ line : %-4d]  %-20s :: %s" line each: functions and places only, never values.
void g_fnPrintCallStack();

// ---------------------------------------------------------------- 5. login-stage game helpers

// Country id of the chosen server, or 0.
int64_t g_fn_GetServerCountryDesc();
// Country id of the device language, or 0.
int64_t g_fnGetClientSystemCountryId();
// The text of "officer_type_" followed by n.
std::string g_fnGetOfficeTypeName(int64_t n);
// "no_bind_role_name" with the name when bind is the number 0, else the name.
std::string g_fnMakeRoleName(std::string_view name, std::optional<int64_t> bind);
void g_fnEmpty();

// The characters of a UTF-8 text and their code points; both empty (with a console line) when
// the text is not valid UTF-8.
struct Utf8Chars {
  std::vector<std::string> chars;
  std::vector<char32_t> codes;
};
Utf8Chars g_fnPickCharFromUTF8Str(std::string_view text);
// Display width: 1 per code point below 128, 2 per other; 0 for text that is not valid UTF-8.
int64_t g_fnGetStrlengthInTextbox(std::string_view text);
// The longest leading run of characters of display width at most limit; "" for text that is
// not valid UTF-8. Never splits a character.
std::string g_fnTruncationName(std::string_view text, int64_t limit);
// The wrapped lines of a label (line 0 first) up to line n, that line shortened to width with
// ".." when it or a following line is cut off. Lines past the end are empty.
std::string g_fnGetSimpleContent(std::span<const std::string> lines, int line, int64_t width);
// The same over the lines the label shows of its text.
std::string g_fnGetSimpleContent(const engine::Control& label, int line, int64_t width);

double g_fnLerpNumber(double a, double b, double t);
// The row's `Atk_Skill` ids, split at ",".
std::vector<std::optional<int64_t>> g_fnGetSkillArrFromActorWovData(const CWovRecord& row);

// ---------------------------------------------------------------- 6. the module

namespace common_function {

// What the login-stage helpers ask of the login client, which comes later: it installs its
// answer, and an unset source answers as before there is one.
struct Sources {
  // The `country` text of the chosen server's record; none without a record or that field.
  std::function<std::optional<std::string>()> server_country;
};
Sources& sources();

// Module load: opens "country.wov" as wov_country.
void Init();
// Drops what Init opened and the installed sources.
void Reset();

}  // namespace common_function

}  // namespace game
