// Number text: how numbers are shown in placeholders, record text and short number texts.
// Integers in plain decimal; reals with 14 significant digits and ".0" after a whole value.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

std::string NumberText(int64_t value);
std::string NumberText(double value);

// A number read from text: an integer when the text is one, else a real.
struct ParsedNumber {
  bool is_int = false;
  int64_t i = 0;
  double d = 0;
  double AsDouble() const { return is_int ? static_cast<double>(i) : d; }
};

// Reads decimal text with optional surrounding blanks and sign, a fraction and an exponent,
// or a hexadecimal integer (0x...). Nothing when the whole text is not one number.
std::optional<ParsedNumber> ParseNumber(std::string_view text);

}  // namespace game
