/*
 * Checks the strict conversion of decimal text to 64-bit numbers, first on plain text and then
 * through record fields that hold such text.
 */
#include "game/login_res/common/msgprotoclass/decimal.h"

#include <gtest/gtest.h>

namespace {

using namespace game::msgproto;

TEST(DecimalFieldText, OnlyWholeDecimalTextOfTheKindIsANumber) {
  struct Case {
    const char* text;
    std::optional<uint64_t> u64;
    std::optional<int64_t> n64;
  };
  // 18446744073709551615 is 2^64 - 1: it fits the unsigned kind and is too large for the signed
  // one. One more fits neither. Spaces, a plus sign and an exponent are refused, not skipped.
  const Case cases[] = {
      {"0", 0u, 0},
      {"281474976710657", 281474976710657u, 281474976710657},
      {"18446744073709551615", 18446744073709551615u, std::nullopt},
      {"18446744073709551616", std::nullopt, std::nullopt},
      {"-9223372036854775808", std::nullopt, INT64_MIN},
      {"-1", std::nullopt, -1},
      {"", std::nullopt, std::nullopt},
      {" 1", std::nullopt, std::nullopt},
      {"1 ", std::nullopt, std::nullopt},
      {"+1", std::nullopt, std::nullopt},
      {"1e3", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseDecimalU64(c.text), c.u64) << c.text;
    EXPECT_EQ(ParseDecimalN64(c.text), c.n64) << c.text;
  }
}

TEST(DecimalFieldText, FieldsGiveTheirNumberOnceSet) {
  Scalar<WireKind::U64> id;
  // An unset field gives no number, which keeps it apart from a field set to 0.
  EXPECT_EQ(NumberOf(id), std::nullopt);
  id = uint64_t{42};
  EXPECT_EQ(NumberOf(id), 42u);
  Scalar<WireKind::N64> money;
  money = "-7";
  EXPECT_EQ(NumberOf(money), -7);
}

}  // namespace
