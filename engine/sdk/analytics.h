// Analytics as a recording stand-in: the attribution service takes one token per event, the
// platform event log creates an event by name and commits it on a channel. The tokens are
// deployment configuration, set by the app; a name without a token has none.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Analytics {
 public:
  static constexpr int kAllChannels = 0;

  void SetTokens(std::map<std::string, std::string, std::less<>> tokens) { tokens_ = std::move(tokens); }
  std::optional<std::string> Token(std::string_view event_name) const;

  void LogToken(std::string_view token) { log_.push_back("token " + std::string(token)); }
  void CommitEvent(std::string_view name, int channel) {
    log_.push_back("event " + std::string(name) + " " + std::to_string(channel));
  }

  // "token abc123", "event register 0", oldest first.
  const std::vector<std::string>& Log() const { return log_; }
  void ClearLog() { log_.clear(); }

 private:
  std::map<std::string, std::string, std::less<>> tokens_;
  std::vector<std::string> log_;
};

}  // namespace engine
