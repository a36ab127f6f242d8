#include "game/login_res/common/msgprotoclass/tech_request_value.h"

#include <gtest/gtest.h>

namespace {

using namespace game;

TEST(IdWithLevelValue, IdTimesHundredPlusLevel) {
  const std::pair<int32_t, IdWithLevel> cases[] = {
      {200003, {2000, 3}},  // technology 2000 researched from level 3
      {200000, {2000, 0}},  // never researched
      {1130, {11, 30}},     // command post at its top level
      {3101, {31, 1}},
      {0, {0, 0}},
  };
  for (const auto& [value, decoded] : cases) {
    EXPECT_EQ(DecodeIdWithLevel(value), decoded) << value;
    EXPECT_EQ(EncodeIdWithLevel(decoded), value) << value;
  }
}

TEST(SpeedItemAmount, BoundedProposedAndSentAtOnce) {
  struct Case {
    int64_t remaining, vip_free, seconds, owned;
    SpeedItemUse use;
  };
  const Case cases[] = {
      {3600, 300, 600, 10, {6, 5, false}},
      {3601, 0, 600, 10, {7, 6, false}},   // the bound rounds up
      {3600, 300, 600, 3, {3, 3, false}},  // capped at what is owned
      {3600, 300, 600, 1, {1, 1, true}},   // one item, the quotient above 0: no use screen
      {500, 300, 600, 1, {1, 1, false}},   // the quotient is 0: raised to 1, not sent at once
      {100, 300, 600, 5, {1, 1, false}},   // within the free time
      {0, 0, 600, 5, {0, 0, false}},
      {3600, 0, 0, 5, {0, 0, false}},      // an item without seconds
      {3600, 0, 600, 0, {0, 0, false}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SpeedItemUseFor(c.remaining, c.vip_free, c.seconds, c.owned), c.use)
        << c.remaining << " " << c.vip_free << " " << c.seconds << " " << c.owned;
}

}  // namespace
