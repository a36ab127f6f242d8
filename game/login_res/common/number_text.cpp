/*
 * Turns integers and reals into text and reads numbers back out of text. The reader goes by the
 * spelling: hexadecimal first, then a check of every character, then an integer if the value fits,
 * else a real. No state is kept between calls.
 */
#include "game/login_res/common/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace game {

std::string NumberText(int64_t value) { return std::to_string(value); }

std::string NumberText(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14g", value);
  std::string out(buf);
  // Bare digits would read back as an integer, so 3 becomes "3.0"; 1e15 already shows as "1e+15"
  // and stays.
  if (out.find_first_not_of("-0123456789") == std::string::npos) out += ".0";
  return out;
}

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
}  // namespace

std::optional<ParsedNumber> ParseNumber(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;

  bool negative = false;
  std::string_view body = text;
  if (body.front() == '-' || body.front() == '+') {
    negative = body.front() == '-';
    body.remove_prefix(1);
  }
  if (body.empty()) return std::nullopt;

  ParsedNumber n;
  if (body.size() > 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) {
    uint64_t u = 0;
    auto hex = body.substr(2);
    auto [p, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), u, 16);
    if (ec != std::errc() || p != hex.data() + hex.size()) return std::nullopt;
    n.is_int = true;
    // Hexadecimal covers all 64 bits and wraps: 0xFFFFFFFFFFFFFFFF gives -1. A longer value was
    // refused above, not turned into a real.
    n.i = static_cast<int64_t>(negative ? 0 - u : u);
    return n;
  }

  // Only digits, one point, and an exponent are accepted: no "inf", "nan" or hex floats.
  bool digits = false, point = false, exponent = false;
  for (std::size_t k = 0; k < body.size(); ++k) {
    char c = body[k];
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if (c == '.' && !point && !exponent) {
      point = true;
    } else if ((c == 'e' || c == 'E') && digits && !exponent) {
      exponent = true;
      if (k + 1 < body.size() && (body[k + 1] == '+' || body[k + 1] == '-')) ++k;
      // "1e" and "1e+" end here, as nothing follows the exponent mark or its sign.
      if (k + 1 >= body.size()) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;

  if (!point && !exponent) {
    uint64_t u = 0;
    auto [p, ec] = std::from_chars(body.data(), body.data() + body.size(), u);
    // A negative may reach 2^63, so -9223372036854775808 stays an integer, while
    // 9223372036854775808 goes on to be read as a real.
    const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
    if (ec == std::errc() && p == body.data() + body.size() && u <= limit) {
      n.is_int = true;
      n.i = negative ? static_cast<int64_t>(0 - u) : static_cast<int64_t>(u);
      return n;
    }
  }
  // strtod needs a terminated string, which a view does not promise.
  std::string copy(text);
  char* end = nullptr;
  n.d = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return std::nullopt;
  return n;
}

}  // namespace game
