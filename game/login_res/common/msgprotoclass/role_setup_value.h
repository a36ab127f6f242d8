// What an analytics-event record asks the client to log.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/login_res/common/msgprotoclass/role_setup.h"

namespace game {

// The attribution event that a server tracker id names, with the social network's standard app
// event logged beside it where there is one ("" where there is none); nothing for an id without
// an event.
struct ServerTrackerEvent {
  std::string_view name;
  std::string_view standard_event;
  friend bool operator==(const ServerTrackerEvent&, const ServerTrackerEvent&) = default;
};
std::optional<ServerTrackerEvent> ServerTrackerEventOf(int32_t event_id);

}  // namespace game
