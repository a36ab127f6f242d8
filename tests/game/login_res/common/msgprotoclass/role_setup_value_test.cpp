/*
 * Checks one id table against `ServerTrackerEventOf`. A mapped id may leave its second text empty,
 * as 5 does with {"zonline_05", ""}, and that still counts as an event, while 0, 1 and 12 must
 * give no event at all.
 */
#include "game/login_res/common/msgprotoclass/role_setup_value.h"

#include <gtest/gtest.h>

namespace {

using game::ServerTrackerEvent;

TEST(ServerTrackerEvents, MappedIdsAndTheirStandardEvents) {
  const std::pair<int32_t, std::optional<ServerTrackerEvent>> cases[] = {
      {2, ServerTrackerEvent{"zonline_02", "fb_mobile_tutorial_completion"}},
      {4, ServerTrackerEvent{"zonline_04", "fb_mobile_rate"}},
      {5, ServerTrackerEvent{"zonline_05", ""}},  // the attribution event alone
      {8, ServerTrackerEvent{"zonline_15", ""}},
      {9, ServerTrackerEvent{"zonline_30", ""}},
      {11, ServerTrackerEvent{"key02", "fb_mobile_spent_credits"}},
      {1, std::nullopt},
      {12, std::nullopt},
      {0, std::nullopt},
  };
  for (const auto& [id, event] : cases) EXPECT_EQ(game::ServerTrackerEventOf(id), event) << id;
}

}  // namespace
