/*
 * Looks up an event's token by exact name and returns a copy.
 */
#include "engine/sdk/analytics.h"

namespace engine {

std::optional<std::string> Analytics::Token(std::string_view event_name) const {
  auto it = tokens_.find(event_name);
  if (it == tokens_.end()) return std::nullopt;
  return it->second;
}

}  // namespace engine
