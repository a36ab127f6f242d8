/*
 * Keeps the pending notifications by id and logs each schedule and cancel as text.
 */
#include "engine/sdk/local_notify.h"

namespace engine {

void LocalNotifications::Schedule(std::string_view id, int64_t delay_seconds, std::string_view title,
                                  std::string_view body) {
  pending_[std::string(id)] = Pending{delay_seconds, std::string(title), std::string(body)};
  calls_.push_back("schedule " + std::string(id) + " " + std::to_string(delay_seconds) + " " + std::string(title) +
                   " | " + std::string(body));
}

void LocalNotifications::Cancel(std::string_view id) {
  // An unknown id drops nothing, yet the cancel is still logged below.
  if (const auto it = pending_.find(id); it != pending_.end()) pending_.erase(it);
  calls_.push_back("cancel " + std::string(id));
}

}  // namespace engine
