#include "game/login_res/common/msgprotoclass/alliance_value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace game::alliance_value;

TEST(AllianceValue, IdsAreNumbersWithNoneForEmptyZeroAndJunk) {
  const std::pair<std::string_view, uint64_t> cases[] = {
      {"", 0},
      {"0", 0},
      {"42", 42},
      {"18446744073709551615", UINT64_MAX},
      {"9007199254740993", 9007199254740993u},  // not representable as a double
      {"18446744073709551616", 0},
      {"-1", 0},
      {"12ab", 0},
      {" 7", 0},
  };
  for (const auto& [text, number] : cases) {
    EXPECT_EQ(IdNumber(text), number) << text;
    EXPECT_EQ(HasId(text), number != 0) << text;
  }
}

TEST(AllianceValue, DiamondsForMissingGoldRoundUp) {
  struct Case {
    int64_t missing, rate, diamonds;
  };
  const Case cases[] = {
      {250, 100, 3}, {200, 100, 2}, {1, 100, 1},  {0, 100, 0},
      {-5, 100, 0},  {250, 0, 0},   {250, -1, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DiamondsForGold(c.missing, c.rate), c.diamonds) << c.missing << " / " << c.rate;
}

TEST(AllianceValue, RecommendedListPutsTheCurrentLanguageFirstThenMembersThenJoinType) {
  auto alliance = [](const char* id, int lang, int members, int join) {
    game::CProtoAllianceBaseData a;
    a.AllianceUid = id;
    a.LangId = lang;
    a.MemberNum = members;
    a.JoinType = join;
    return a;
  };
  std::vector<game::CProtoAllianceBaseData> list = {
      alliance("1", 2, 50, 1), alliance("2", 7, 10, 2), alliance("3", 7, 30, 2),
      alliance("4", 7, 30, 1), alliance("5", 3, 49, 1),
  };
  std::stable_sort(list.begin(), list.end(),
                   [](const auto& a, const auto& b) { return RecommendedBefore(a, b, 7); });
  std::string order;
  for (const auto& a : list) order += a.AllianceUid.value();
  EXPECT_EQ(order, "43215");
}

}  // namespace
