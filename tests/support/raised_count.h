// How often an event was raised since the history was last cleared.
#pragma once
#include <algorithm>

#include "engine/event/events.h"

namespace test_support {

inline int RaisedCount(const engine::Events& events, int id) {
  const auto& history = events.History();
  return static_cast<int>(std::count_if(history.begin(), history.end(), [id](const auto& r) { return r.id == id; }));
}

}  // namespace test_support
