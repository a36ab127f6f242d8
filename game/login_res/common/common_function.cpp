/*
 * Turns numbers, texts and times into the forms the game shows, and finds country ids in a table
 * this module opens. The short-form overloads that take a text go through ParseNumber and then the
 * integer or real overload, and all of them meet in ShortText. The width helpers decode a whole
 * text before measuring it and return an empty optional for bad UTF-8, which the public functions
 * turn into a console line and an empty or zero result. Country lookups read the global
 * wov_country, which Init points at the accessor held in ModuleState, and they answer 0 while it
 * is null. The server lookup also needs a source installed through sources().
 */
#include "game/login_res/common/common_function.h"

#include <utf8.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/cloud_http.h"
#include "game/login_res/common/language.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/wov_accessor.h"
#include "game/script/common/game_wov.h"

namespace game {

namespace common_function {
int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  // C++ division truncates toward zero, so an inexact quotient of operands with different signs is
  // one too high: -7 / 2 gives -3 and becomes -4.
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// The remainder taken directly, so that no product can overflow near the ends of the range.
int64_t FloorMod(int64_t a, int64_t b) {
  // INT64_MIN % -1 is undefined because its quotient does not fit 64 bits. Every integer is a
  // multiple of -1, so 0 is exact.
  if (b == -1) return 0;
  const int64_t r = a % b;
  // r and b have opposite signs when they are added, so the sum cannot overflow: for -7 and 2, r
  // is -1 and the result is 1.
  return r != 0 && ((r < 0) != (b < 0)) ? r + b : r;
}
}  // namespace common_function

namespace {

using common_function::FloorDiv;
using common_function::FloorMod;

engine::Console& Console() { return Eng().console(); }

// A number on its way through the short-form passes: exact while it fits 64 bits.
struct Magnitude {
  bool is_int = true;
  uint64_t i = 0;
  double d = 0;
};

// Divides by 1000 up to three times, rebuilding the text on each pass, so only the last pass's
// rest supplies decimals. 1234567 first becomes 1234 with rest 567, "1234K", then 1 with rest 234,
// "1.23M". Digits are cut off, not rounded.
std::string ShortText(bool negative, Magnitude m) {
  static constexpr const char* kSuffix[] = {"K", "M", "B"};
  const std::string sign = negative ? "-" : "";
  auto at_least = [&m](uint64_t v) { return m.is_int ? m.i >= v : m.d >= static_cast<double>(v); };
  if (!at_least(1000)) return sign + (m.is_int ? std::to_string(m.i) : NumberText(m.d));

  std::string text;
  // After "B" no suffix is left, so larger values keep a long whole part: 5000000000000 gives
  // "5000B".
  for (int pass = 0; pass < 3 && at_least(1000); ++pass) {
    int64_t rest = 0;
    if (m.is_int) {
      rest = static_cast<int64_t>(m.i % 1000);
      m.i /= 1000;
    } else {
      rest = static_cast<int64_t>(std::floor(std::fmod(m.d, 1000.0)));
      m.d = std::floor(m.d / 1000.0);
      // A quotient below 9.2e18 fits int64_t, so the remaining passes run in exact integers and
      // the cast to whole below cannot overflow.
      if (m.d < 9.2e18) m = Magnitude{true, static_cast<uint64_t>(m.d), 0};
    }
    // A value still held as a real is far above 100, and INT64_MAX makes getDecimalStr return no
    // decimals for it.
    const int64_t whole = m.is_int ? static_cast<int64_t>(m.i) : INT64_MAX;
    const std::string decimals = getDecimalStr(whole, rest);
    text = (m.is_int ? std::to_string(m.i) : NumberText(m.d)) + (decimals.empty() ? "" : "." + decimals) +
           kSuffix[pass];
  }
  return sign + text;
}

// n < 10^digits for an integer n.
bool BelowPowerOfTen(int64_t n, int digits) {
  // 10 to the power 0 or less is at most 1 and above 0, and the integers below such a limit are
  // exactly those up to 0.
  if (digits <= 0) return n <= 0;
  // 10^19 exceeds INT64_MAX, so every int64_t is below it. Returning here also keeps limit at
  // 10^18 or less, which fits.
  if (digits >= 19) return true;
  int64_t limit = 1;
  for (int k = 0; k < digits; ++k) limit *= 10;
  return n < limit;
}

// Plain comparisons do not depend on the locale and accept negative char values, which the
// <cctype> functions do not.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";

std::string UpperAscii(std::string_view s) {
  std::string out(s);
  // Only a to z change, so the bytes of multi-byte characters pass through untouched.
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// One character of a valid UTF-8 text.
struct Utf8Char {
  std::size_t offset;
  std::size_t size;
  char32_t code;
};

// The characters of text, or none when it is not valid UTF-8 (overlong forms, surrogates and
// truncated sequences included).
std::optional<std::vector<Utf8Char>> DecodeUtf8(std::string_view text) {
  if (!utf8::is_valid(text.begin(), text.end())) return std::nullopt;
  std::vector<Utf8Char> out;
  auto it = text.begin();
  while (it != text.end()) {
    auto start = it;
    // unchecked::next does no validation and advances it, so the is_valid test must come first and
    // start must be taken before this call.
    const char32_t code = utf8::unchecked::next(it);
    out.push_back({static_cast<std::size_t>(start - text.begin()), static_cast<std::size_t>(it - start), code});
  }
  return out;
}

int64_t CharWidth(char32_t code) { return code < 128 ? 1 : 2; }

std::optional<int64_t> DisplayWidth(std::string_view text) {
  auto chars = DecodeUtf8(text);
  if (!chars) return std::nullopt;
  int64_t width = 0;
  for (const auto& c : *chars) width += CharWidth(c.code);
  return width;
}

// Stops at the first character that does not fit, even if a later, narrower one would. With limit
// 2, an ASCII letter followed by a wide character gives just the letter, since 1 + 2 exceeds 2.
std::optional<std::string> CutToWidth(std::string_view text, int64_t limit) {
  auto chars = DecodeUtf8(text);
  if (!chars) return std::nullopt;
  int64_t width = 0;
  std::size_t end = 0;
  for (const auto& c : *chars) {
    if (width + CharWidth(c.code) > limit) break;
    width += CharWidth(c.code);
    // end moves only past whole characters, so the cut never falls inside a byte sequence.
    end = c.offset + c.size;
  }
  return std::string(text.substr(0, end));
}

void ReportBadUtf8(std::string_view where) { Console().Line(std::string(where) + ": text is not valid UTF-8"); }

// The one instance lives in State(). country owns the accessor that wov_country points at after
// Init, so the global must be cleared before this pointer is replaced or reset.
struct ModuleState {
  std::unique_ptr<CWovAccessor> country;
  common_function::Sources sources;
};
ModuleState& State() {
  static ModuleState state;
  return state;
}

// The id of the first row of wov_country whose list column holds a piece matching key.
int64_t FindCountry(std::string_view column, const std::function<bool(std::string_view piece)>& match) {
  CWovAccessor* wov = wov_country;
  if (!wov) return 0;
  const int rows = wov->GetRowCount().value_or(0);
  for (int row = 1; row <= rows; ++row) {
    WovRecordPtr record = wov->GetRowDataSafe(row);
    if (!record) continue;
    auto list = record->GetString(column);
    if (!list) continue;
    for (const auto& piece : g_fnSplitString(*list, ","))
      if (match(piece)) return record->GetInt("id").value_or(record->id());
  }
  return 0;
}

}  // namespace

// ---------------------------------------------------------------- numbers

std::string convertUnit(int64_t n) {
  const bool negative = n < 0;
  // Negating in unsigned arithmetic is defined for INT64_MIN too and gives 2^63, which int64_t
  // could not hold.
  const uint64_t m = negative ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  return ShortText(negative, Magnitude{true, m, 0});
}

std::optional<std::string> convertUnit(double n) {
  // NaN and infinity have no digits to shorten, and ShortText casts its remainders to integers, so
  // they must be stopped here.
  if (!std::isfinite(n)) return std::nullopt;
  return ShortText(n < 0, Magnitude{false, 0, std::fabs(n)});
}

std::optional<std::string> convertUnit(std::string_view n) {
  auto parsed = ParseNumber(n);
  if (!parsed) return std::nullopt;
  // Integers keep to the integer path; going through double would lose digits above 2^53.
  if (parsed->is_int) return convertUnit(parsed->i);
  return convertUnit(parsed->d);
}

// Gives at most two digits, cut off rather than rounded, and none once the whole part has three
// digits. For r = 50, d1 is 0 and d2 is 5, giving "05" as in "1.05K"; r = 500 gives "5"; r = 5
// gives nothing.
std::string getDecimalStr(int64_t m, int64_t r) {
  if (m >= 100 || r == 0) return {};
  const int64_t d1 = FloorDiv(r, 100);
  const int64_t d2 = FloorDiv(FloorMod(r, 100), 10);
  if (d2 == 0) return d1 == 0 ? std::string() : std::to_string(d1);
  return std::to_string(d1) + std::to_string(d2);
}

std::string g_fnConvertUnitByDigit(int64_t n, std::optional<int> digits) {
  // The comparison is signed, so with digits given every negative n takes the separator form.
  if (digits && BelowPowerOfTen(n, *digits)) return g_fnNumberToSeparatorString(n);
  return convertUnit(n);
}

std::string g_fnConvertUnitByDigit(double n, std::optional<int> digits) {
  if (!std::isfinite(n)) return {};
  if (digits && n < std::pow(10.0, *digits)) return g_fnNumberToSeparatorString(n);
  return convertUnit(n).value_or(std::string());
}

std::string g_fnConvertUnitByDigit(std::string_view n, std::optional<int> digits) {
  auto parsed = ParseNumber(n);
  if (!parsed) return std::string(n);
  if (parsed->is_int) return g_fnConvertUnitByDigit(parsed->i, digits);
  return g_fnConvertUnitByDigit(parsed->d, digits);
}

// Works on the text alone: the minus sign and the fraction are set aside, the whole part is
// grouped, and both are put back. The characters are not checked to be digits.
std::string g_fnNumberToSeparatorString(std::string_view n, int group, std::string_view sep) {
  const bool negative = n.find('-') != std::string_view::npos;
  std::string text;
  for (char c : n)
    if (c != '-') text += c;
  std::string fraction;
  if (auto point = text.find('.'); point != std::string::npos) {
    fraction = text.substr(point);
    text.resize(point);
  }
  std::string grouped;
  if (group < 1) {
    grouped = text;
  } else {
    const std::size_t g = static_cast<std::size_t>(group);
    // The leading group takes the leftover digits: seven digits in groups of 3 start with one, as
    // in "1,234,567". With no leftover it takes a full group, so "123456" gives "123,456" without
    // a leading separator. The min covers an empty whole part.
    std::size_t first = text.size() % g;
    if (first == 0) first = std::min(g, text.size());
    grouped = text.substr(0, first);
    for (std::size_t i = first; i < text.size(); i += g) grouped.append(sep).append(text, i, g);
  }
  return (negative ? "-" : "") + grouped + fraction;
}

std::string g_fnNumberToSeparatorString(int64_t n, int group, std::string_view sep) {
  return g_fnNumberToSeparatorString(std::string_view(NumberText(n)), group, sep);
}

std::string g_fnNumberToSeparatorString(double n, int group, std::string_view sep) {
  if (!std::isfinite(n)) return {};
  return g_fnNumberToSeparatorString(std::string_view(NumberText(n)), group, sep);
}

// Every character that is not a digit is skipped, a minus sign or decimal point included, so the
// result is never negative.
std::optional<int64_t> g_fnThousandsStringToNumber(std::string_view text) {
  std::string digits;
  for (char c : text)
    if (IsDigit(c)) digits += c;
  if (digits.empty()) return std::nullopt;
  int64_t value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // from_chars reports a value beyond int64_t through ec.
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

// Copies the text through and handles each run of digits followed by a point as a number. The
// fraction is consumed with it, so a second point starts nothing new: "1.50.20" gives "1.5.20".
std::string g_fnStrTrimDecimalZero(std::string_view text) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    if (!IsDigit(text[i])) {
      out += text[i++];
      continue;
    }
    std::size_t j = i;
    while (j < text.size() && IsDigit(text[j])) ++j;
    out.append(text.substr(i, j - i));
    i = j;
    if (j >= text.size() || text[j] != '.') continue;
    std::size_t k = j + 1;
    while (k < text.size() && IsDigit(text[k])) ++k;
    std::string_view fraction = text.substr(j + 1, k - j - 1);
    while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
    if (!fraction.empty()) out.append(".").append(fraction);
    i = k;
  }
  return out;
}

std::optional<std::string> g_fnFloatToPercentString(double x, int decimals) {
  const double percent = x * 100;
  // The product is tested rather than x, because a finite x can still overflow when multiplied by
  // 100.
  if (!std::isfinite(percent)) return std::nullopt;
  // The clamp also bounds the buffer: a double has at most 309 whole digits, and with sign, point,
  // 20 decimals, percent sign and terminator that makes 333 of the 400 characters.
  decimals = std::clamp(decimals, 0, 20);
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f%%", decimals, percent);
  return std::string(buf);
}

std::optional<std::string> g_fnFloatToPercentString(std::string_view x, int decimals) {
  auto parsed = ParseNumber(x);
  if (!parsed) return std::nullopt;
  return g_fnFloatToPercentString(parsed->AsDouble(), decimals);
}

std::optional<double> g_MathClamp(std::optional<double> x, std::optional<double> lo, std::optional<double> hi) {
  // The stack print only reports the missing argument; the call still goes on with whatever is
  // present.
  if (!x || !lo || !hi) g_fnPrintCallStack();
  if (!x) return std::nullopt;
  double v = *x;
  if (lo) v = std::max(*lo, v);
  // The upper bound is applied last, so it wins when lo is above hi.
  if (hi) v = std::min(*hi, v);
  return v;
}

bool g_MathEqual(double a, double b) { return std::fabs(a - b) < 0.001; }

double g_fnMod(double a, double b) {
  const double r = std::fmod(a, b);
  // fmod gives NaN for b = 0 or an infinite a, and both come out as 0.
  return std::isfinite(r) ? r : 0.0;
}

// ---------------------------------------------------------------- texts

std::vector<std::string> g_fnSplitString(std::string_view text, std::string_view sep, bool keep_empty) {
  std::vector<std::string> pieces;
  auto add = [&](std::string_view piece) {
    if (keep_empty || !piece.empty()) pieces.emplace_back(piece);
  };
  // An empty separator would be found at pos every time without advancing it, so the loop below
  // would never end.
  if (sep.empty()) {
    add(text);
    return pieces;
  }
  std::size_t pos = 0;
  while (true) {
    const std::size_t found = text.find(sep, pos);
    if (found == std::string_view::npos) {
      add(text.substr(pos));
      return pieces;
    }
    add(text.substr(pos, found - pos));
    pos = found + sep.size();
  }
}

// Empty pieces are dropped before reading, so an index counts the non-empty pieces, not the
// separators. A piece that reads as a number but not as an integer leaves nothing too.
std::vector<std::optional<int64_t>> g_fnSplitStringToIntArray(std::string_view text, std::string_view sep) {
  std::vector<std::optional<int64_t>> out;
  for (const auto& piece : g_fnSplitString(text, sep)) {
    auto n = ParseNumber(piece);
    out.push_back(n && n->is_int ? std::optional<int64_t>(n->i) : std::nullopt);
  }
  return out;
}

std::vector<std::optional<ParsedNumber>> g_fnSplitStringToNumber(std::string_view text, std::string_view sep) {
  std::vector<std::optional<ParsedNumber>> out;
  for (const auto& piece : g_fnSplitString(text, sep)) out.push_back(ParseNumber(piece));
  return out;
}

std::string g_fnConcatStringArr(std::span<const std::string> array, std::string_view sep) {
  std::string out;
  for (std::size_t i = 0; i < array.size(); ++i) {
    if (i > 0) out.append(sep);
    out += array[i];
  }
  return out;
}

bool g_fnIsStringEndWith(std::string_view text, char ch) { return !text.empty() && text.back() == ch; }

// Blanks and ideographic spaces can alternate, so every removal restarts the tests and the loop
// ends only when neither kind is left at either end. An ideographic space is three bytes and is
// matched as a whole.
std::string g_fnStrTrim(std::string_view text) {
  while (true) {
    if (!text.empty() && IsBlank(text.front())) {
      while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
      continue;
    }
    if (text.starts_with(kIdeographicSpace)) {
      text.remove_prefix(kIdeographicSpace.size());
      continue;
    }
    if (!text.empty() && IsBlank(text.back())) {
      while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
      continue;
    }
    if (text.ends_with(kIdeographicSpace)) {
      text.remove_suffix(kIdeographicSpace.size());
      continue;
    }
    return std::string(text);
  }
}

std::optional<StrFindResult> g_fnStrFind(std::string_view text, std::string_view sub, int64_t start) {
  const auto len = static_cast<int64_t>(text.size());
  // -1 means the last byte and a start before the text means 1. In a text of 5 bytes, -3 becomes 5
  // - 3 + 1 = 3.
  if (start < 0) start = -start > len ? 1 : len + start + 1;
  if (start < 1) start = 1;
  // len + 1 is still allowed, since an empty sub can be found just past the last byte.
  if (start > len + 1) return std::nullopt;
  const std::size_t found = text.find(sub, static_cast<std::size_t>(start - 1));
  if (found == std::string_view::npos) return std::nullopt;
  // found is 0-based: "ll" in "hello" is found at 2 and gives first 3 and last 4. An empty sub
  // gives last one less than first.
  return StrFindResult{found + 1, found + sub.size()};
}

std::string g_fnStrRemove(std::string_view text, char ch) {
  std::string out;
  for (char c : text)
    if (c != ch) out += c;
  return out;
}

std::map<std::string, UrlValue, std::less<>> g_fnSplitUrl(std::string_view query) {
  std::map<std::string, UrlValue, std::less<>> out;
  for (const auto& pair : g_fnSplitString(query, "&")) {
    // The first "=" divides the pair, so a value may hold more of them: "a=b=c" gives a the value
    // "b=c". Names and values are not percent-decoded.
    const std::size_t eq = pair.find('=');
    if (eq == std::string::npos || eq == 0 || eq + 1 == pair.size()) continue;
    const std::string name = pair.substr(0, eq);
    const std::string value = pair.substr(eq + 1);
    auto n = ParseNumber(value);
    out[name] = n && n->is_int ? UrlValue(n->i) : UrlValue(value);
  }
  return out;
}

std::string g_fnMakeDisplayTextColorRed(std::string_view text) {
  return "/l:" + std::string(text) + "/c#FF#FF#00#00<";
}

std::string g_fnMakeDisplayTextColorWhite(std::string_view text) {
  return "/l:" + std::string(text) + "/c#FF#FF#FF#FF<";
}

// ---------------------------------------------------------------- arrays and maps

std::vector<int64_t> g_array_seq(int64_t a, int64_t b) {
  std::vector<int64_t> out;
  // The loop below ends only on meeting b, so a range that runs backwards must leave here.
  if (b < a) return out;
  for (int64_t v = a;; ++v) {
    out.push_back(v);
    // Leaving before the increment keeps v from overflowing when b is INT64_MAX.
    if (v == b) break;
  }
  return out;
}

namespace common_function {
// Defined here so that the header's shuffle and print templates reach the engine without including
// its headers.
int64_t DrawIndex(int64_t lo, int64_t hi) { return Eng().random().Range(lo, hi); }
void PrintLine(const std::string& line) { Console().Line(line); }
}  // namespace common_function

// ---------------------------------------------------------------- time and debugging

int64_t g_fnGetTodayBeginTimeStamp(int64_t t) {
  constexpr int64_t kDay = 86400, kOffset = 28800;
  // Adding the offset after the remainder keeps t near the ends of the range from overflowing, and
  // FloorMod keeps times before 1970 in the right day. For t = 100000 the remainder is 13600, plus
  // 28800 is 42400, and the day starts at 57600, which is 16:00 UTC.
  return t - (FloorMod(t, kDay) + kOffset) % kDay;
}

int64_t g_fnGetNextDayBeginTimeStamp(int64_t t) { return g_fnGetTodayBeginTimeStamp(t) + 86400; }

std::optional<VanoTimeTable> g_fnGetVanoTimeTable(int64_t t) {
  const std::time_t tt = static_cast<std::time_t>(t);
  std::tm tm{};
  if (!localtime_r(&tt, &tm)) {
    Console().Line("g_fnGetVanoTimeTable: time " + std::to_string(t) + " is out of range");
    return std::nullopt;
  }
  // tm counts years from 1900 and months, weekdays and year days from 0. A negative tm_isdst means
  // unknown and reads as false.
  return VanoTimeTable{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                       tm.tm_sec,         tm.tm_wday + 1, tm.tm_yday + 1, tm.tm_isdst > 0};
}

// noinline keeps this function a frame of its own, which the fixed first argument of PrintFrames
// counts on to begin at the caller.
[[gnu::noinline]] void g_fnPrintCallStack() {
  Console().Line(std::string(35, 'X') + std::string(23, '+'));
  launch_debug::PrintFrames(1, 19);
  Console().Line(std::string(35, 'X') + std::string(23, '-'));
}

// ---------------------------------------------------------------- login-stage game helpers

int64_t g_fn_GetServerCountryDesc() {
  if (g_version_banshu) return 0;
  const auto& source = State().sources.server_country;
  // An unset std::function throws when called, so it is tested first; no source and no country
  // text both end in 0.
  const std::optional<std::string> country = source ? source() : std::nullopt;
  if (!country) return 0;
  const int64_t id = FindCountry("ServerDesc", [&](std::string_view piece) { return piece == *country; });
  if (id != 0) Console().Line("GetServerCountryDesc Found:" + *country);
  return id;
}

int64_t g_fnGetClientSystemCountryId() {
  if (g_version_banshu) return 0;
  const auto& language = Eng().device().language;
  if (!language) return 0;
  std::string tag = *language;
  std::replace(tag.begin(), tag.end(), '_', '-');
  const auto pieces = g_fnSplitString(tag, "-");
  // Pieces are tried from the last to the first, ignoring ASCII case, so "zh_Hans_CN" looks for
  // CN, then HANS, then ZH. Each try scans the table anew.
  for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
    const std::string wanted = UpperAscii(*it);
    const int64_t id = FindCountry("Logogram", [&](std::string_view code) { return UpperAscii(code) == wanted; });
    if (id != 0) return id;
  }
  return 0;
}

std::string g_fnGetOfficeTypeName(int64_t n) { return g_fnStringFormat("officer_type_" + NumberText(n)); }

std::string g_fnMakeRoleName(std::string_view name, std::optional<int64_t> bind) {
  // Only a bind that is present and 0 changes the name; a missing one counts as bound.
  if (bind && *bind == 0) return g_fnStringFormat("no_bind_role_name", name);
  return std::string(name);
}

void g_fnEmpty() {}

Utf8Chars g_fnPickCharFromUTF8Str(std::string_view text) {
  Utf8Chars out;
  auto chars = DecodeUtf8(text);
  if (!chars) {
    ReportBadUtf8("g_fnPickCharFromUTF8Str");
    return out;
  }
  // chars and codes grow together, so the same index in both means the same character.
  for (const auto& c : *chars) {
    out.chars.emplace_back(text.substr(c.offset, c.size));
    out.codes.push_back(c.code);
  }
  return out;
}

int64_t g_fnGetStrlengthInTextbox(std::string_view text) {
  auto width = DisplayWidth(text);
  if (!width) ReportBadUtf8("g_fnGetStrlengthInTextbox");
  // 0 also stands for an empty text; only the console line tells the two apart.
  return width.value_or(0);
}

std::string g_fnTruncationName(std::string_view text, int64_t limit) {
  auto cut = CutToWidth(text, limit);
  if (!cut) ReportBadUtf8("g_fnTruncationName");
  return cut.value_or(std::string());
}

// Joins the lines before line whole and without a separator, then adds that line shortened. In
// English it is cut between words: "Hello big world" at width 9 keeps "Hello big", since 5 + 1 + 3
// fits and 9 + 1 + 5 does not, and gives "Hello big..". In other languages it is cut between
// characters. The two dots come on top of width.
std::string g_fnGetSimpleContent(std::span<const std::string> lines, int line, int64_t width) {
  auto line_text = [&](int n) -> std::string_view {
    return n >= 0 && static_cast<std::size_t>(n) < lines.size() ? std::string_view(lines[static_cast<std::size_t>(n)])
                                                                  : std::string_view();
  };
  std::string_view text = line_text(line);
  // The optionals dereferenced below rely on this check. Splitting at an ASCII space and cutting
  // by whole characters keep the parts valid UTF-8.
  if (!DecodeUtf8(text)) {
    ReportBadUtf8("g_fnGetSimpleContent");
    text = {};
  }

  const bool english = CLanguageMgr::Get().GetCurrLang() == "EN";
  std::string shown;
  bool cut = false;
  if (english) {
    // Empty pieces are dropped, so a run of spaces shrinks to a single space in the result.
    const auto words = g_fnSplitString(text, " ");
    for (std::size_t i = 0; i < words.size(); ++i) {
      const int64_t word_width = *DisplayWidth(words[i]);
      if (i == 0) {
        shown = word_width > width ? *CutToWidth(words[i], width) : words[i];
        continue;
      }
      if (*DisplayWidth(shown) + 1 + word_width > width) {
        shown += "..";
        cut = true;
        break;
      }
      shown += " " + words[i];
    }
  } else {
    shown = *CutToWidth(text, width);
    if (*DisplayWidth(text) > width) {
      shown += "..";
      cut = true;
    }
  }
  // Text on the next line also calls for the dots; cut keeps them from being added twice.
  if (!cut && !line_text(line + 1).empty()) shown += "..";

  std::string out;
  for (int n = 0; n < line; ++n) out += line_text(n);
  return out + shown;
}

std::string g_fnGetSimpleContent(const engine::Control& label, int line, int64_t width) {
  return g_fnGetSimpleContent(Eng().gui().metrics().Lines(label), line, width);
}

// t is not limited to 0..1, so values outside it extrapolate: 10, 20 and 1.5 give 25.
double g_fnLerpNumber(double a, double b, double t) { return a + t * (b - a); }

std::vector<std::optional<int64_t>> g_fnGetSkillArrFromActorWovData(const CWovRecord& row) {
  auto skills = row.GetString("Atk_Skill");
  if (!skills) {
    Console().Line("g_fnGetSkillArrFromActorWovData: row " + std::to_string(row.id()) + " has no Atk_Skill");
    return {};
  }
  return g_fnSplitStringToIntArray(*skills, ",");
}

namespace common_function {

// Hands out the live state: Init leaves installed sources in place, while Reset empties them and
// they must be installed again.
Sources& sources() { return State().sources; }

void Init() {
  cloud_http::Reset();
  auto& state = State();
  // Assigning the new accessor destroys the old one, so on a repeated Init the global must stop
  // pointing at it first.
  if (state.country && wov_country == state.country.get()) wov_country = nullptr;
  state.country = std::make_unique<CWovAccessor>("country.wov");
  wov_country = state.country.get();
}

void Reset() {
  cloud_http::Reset();
  auto& state = State();
  // Only a global that still points at this module's accessor is cleared, and before the accessor
  // is destroyed; one pointed elsewhere since Init stays as it is.
  if (state.country && wov_country == state.country.get()) wov_country = nullptr;
  state.country.reset();
  state.sources = Sources{};
}

}  // namespace common_function

}  // namespace game
