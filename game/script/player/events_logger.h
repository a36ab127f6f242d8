// Player milestones reported to the two analytics channels: the attribution service by token
// (tokens are deployment configuration) and the platform event log, which passes some events on
// as the social network's standard app events.
#pragma once
#include <optional>
#include <span>
#include <string_view>

#include "engine/sdk/analytics.h"

namespace game {

struct CProtoS2CEventTracker;
struct CProtoMessageN32;
struct CProtoS2CNotifyPayResult;

class CEventsLogger {
 public:
  // A platform event of the name itself, committed on the channel; on all channels the name's
  // token goes to the attribution service too.
  void LogEvent(std::string_view name, int channel = engine::Analytics::kAllChannels) const;
  // The milestone of the record's tracker id; nothing for an id without one.
  void HandleEventTracker(const CProtoS2CEventTracker* record) const;
  // One milestone "zonline_%02d" per day mark, in list order.
  void HandleDateMessage(std::span<const CProtoMessageN32> marks) const;
  // "rich_big" for a completed purchase of a big product.
  void HandlePurchaseMessage(const CProtoS2CNotifyPayResult& record) const;

  // The token of the name, then the social network's standard app event of the name.
  static void ReportMilestone(std::string_view name);
  // The social network's standard app event of a milestone name, if it has one.
  static std::optional<std::string_view> StandardEventOf(std::string_view name);
};

namespace events_logger {
// The module load: attaches the logger to the game client.
void Init();
}  // namespace events_logger

}  // namespace game
