#include "game/login_res/common/msgprotoclass/role_setup_value.h"

#include <utility>

namespace game {

namespace {

constexpr std::pair<int32_t, ServerTrackerEvent> kTrackerEvents[] = {
    {2, {"zonline_02", "fb_mobile_tutorial_completion"}},
    {3, {"zonline_03", "fb_mobile_level_achieved"}},
    {4, {"zonline_04", "fb_mobile_rate"}},
    {5, {"zonline_05", ""}},
    {6, {"zonline_06", ""}},
    {7, {"zonline_07", ""}},
    {8, {"zonline_15", ""}},
    {9, {"zonline_30", ""}},
    {10, {"key01", "fb_mobile_add_to_wishlist"}},
    {11, {"key02", "fb_mobile_spent_credits"}},
};

}  // namespace

std::optional<ServerTrackerEvent> ServerTrackerEventOf(int32_t event_id) {
  for (const auto& [id, event] : kTrackerEvents)
    if (id == event_id) return event;
  return std::nullopt;
}

}  // namespace game
