// The device's local notifications as a recording stand-in: a schedule under an id replaces what
// that id had pending; a cancel drops it. The calls are kept for tests and the front end.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LocalNotifications {
 public:
  struct Pending {
    int64_t delay = 0;
    std::string title;
    std::string body;
    bool operator==(const Pending&) const = default;
  };

  void Schedule(std::string_view id, int64_t delay_seconds, std::string_view title, std::string_view body);
  void Cancel(std::string_view id);

  // What is scheduled and not cancelled, by id.
  const std::map<std::string, Pending, std::less<>>& PendingById() const { return pending_; }
  // "schedule Notify_Building 1000 <title> | <body>", "cancel Notify_Building", oldest first.
  const std::vector<std::string>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }

 private:
  std::map<std::string, Pending, std::less<>> pending_;
  std::vector<std::string> calls_;
};

}  // namespace engine
