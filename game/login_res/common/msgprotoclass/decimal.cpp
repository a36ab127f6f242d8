/*
 * Turns the text of 64-bit fields into numbers. NumberOf takes a field's bits when it has them and
 * parses its text otherwise; NumberLess compares through NumberOf.
 */
#include "game/login_res/common/msgprotoclass/decimal.h"

#include <charconv>

namespace game::msgproto {

namespace {

template <class T>
std::optional<T> Parse(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The end check refuses "12a": from_chars stops at the a and still reports success, with 12 in
  // value.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

std::optional<uint64_t> ParseDecimalU64(std::string_view text) { return Parse<uint64_t>(text); }
std::optional<int64_t> ParseDecimalN64(std::string_view text) { return Parse<int64_t>(text); }

// A field that holds bits gives them without making its text.
std::optional<uint64_t> NumberOf(const Scalar<WireKind::U64>& field) {
  if (const auto bits = field.WireBits()) return *bits;
  return field.has_value() ? ParseDecimalU64(field.value()) : std::nullopt;
}

std::optional<int64_t> NumberOf(const Scalar<WireKind::N64>& field) {
  // The bits are the two's complement form of the signed value, so 0xFFFFFFFFFFFFFFFF gives -1.
  if (const auto bits = field.WireBits()) return static_cast<int64_t>(*bits);
  return field.has_value() ? ParseDecimalN64(field.value()) : std::nullopt;
}

bool NumberLess(const Scalar<WireKind::U64>& a, const Scalar<WireKind::U64>& b) {
  return NumberOf(a).value_or(0) < NumberOf(b).value_or(0);
}

}  // namespace game::msgproto
