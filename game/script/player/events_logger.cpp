/*
 * Maps server records to milestone names and sends each through ReportMilestone, which looks the
 * name up twice, for a token and for a standard event, and reports what it finds. LogEvent stands
 * apart: it commits the name as given and does not consult the standard table. The class keeps no
 * state, so a record handled twice is reported twice.
 */
#include "game/script/player/events_logger.h"

#include <cstdio>
#include <string>

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/msgprotoclass/role_setup_value.h"
#include "game/script/game_client.h"

namespace game {

namespace {

engine::Analytics& Analytics() { return Eng().analytics(); }

constexpr std::pair<std::string_view, std::string_view> kStandardEvents[] = {
    {"zonline_02", "fb_mobile_tutorial_completion"}, {"zonline_03", "fb_mobile_level_achieved"},
    {"zonline_04", "fb_mobile_rate"},                {"rich_big", "fb_mobile_add_payment_info"},
    {"key01", "fb_mobile_add_to_wishlist"},          {"key02", "fb_mobile_spent_credits"},
};

constexpr int kRichBigProducts[] = {3, 4, 5, 6, 2002, 2003, 10000};

}  // namespace

std::optional<std::string_view> CEventsLogger::StandardEventOf(std::string_view name) {
  for (const auto& [event, standard] : kStandardEvents)
    if (event == name) return standard;
  return std::nullopt;
}

void CEventsLogger::ReportMilestone(std::string_view name) {
  if (auto token = Analytics().Token(name)) Analytics().LogToken(*token);
  // Independent of the token above: a name may have either, both or neither, and with neither
  // nothing is reported.
  if (auto standard = StandardEventOf(name)) Analytics().CommitEvent(*standard, engine::Analytics::kAllChannels);
}

void CEventsLogger::LogEvent(std::string_view name, int channel) const {
  Analytics().CommitEvent(name, channel);
  // An event for a single channel ends here, without a token.
  if (channel != engine::Analytics::kAllChannels) return;
  if (auto token = Analytics().Token(name)) Analytics().LogToken(*token);
}

void CEventsLogger::HandleEventTracker(const CProtoS2CEventTracker* record) const {
  if (!record || !record->EventId.has_value()) return;
  if (auto event = ServerTrackerEventOf(record->EventId.value())) ReportMilestone(event->name);
}

void CEventsLogger::HandleDateMessage(std::span<const CProtoMessageN32> marks) const {
  for (const CProtoMessageN32& mark : marks) {
    if (!mark.Value.has_value()) continue;
    char name[32];
    // At least two digits, to match the keys of the table: mark 2 gives "zonline_02", which has a
    // standard event, and mark 12 gives "zonline_12", which has none there.
    std::snprintf(name, sizeof name, "zonline_%02d", mark.Value.value());
    ReportMilestone(name);
  }
}

void CEventsLogger::HandlePurchaseMessage(const CProtoS2CNotifyPayResult& record) const {
  // A missing product id reads as 0, which is not in the list.
  const int id = record.WovTid.value_or(0);
  for (int big : kRichBigProducts)
    if (big == id) {
      ReportMilestone("rich_big");
      return;
    }
}

namespace events_logger {
void Init() {
  if (g_game_client) g_game_client->player_event_logger.reset(std::make_unique<CEventsLogger>());
}
}  // namespace events_logger

}  // namespace game
