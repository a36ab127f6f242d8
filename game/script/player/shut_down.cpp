/*
 * Keeps the last announced close and open times as text and turns them into numbers only when a
 * notice or the stop time is asked for.
 */
#include "game/script/player/shut_down.h"

#include <charconv>
#include <cstdlib>

#include "game/launch_res/string_format.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/script_common_function.h"
#include "game/script/common/rich_text.h"
#include "game/script/game_client.h"

namespace game {

namespace {

// Accepts only a text that is a whole number to its last character; "12x", an empty text or an
// overflowing number gives 0.
int64_t Seconds(const std::string& text) {
  int64_t v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  return r.ec == std::errc() && r.ptr == text.data() + text.size() ? v : 0;
}

}  // namespace

CShutDown::CShutDown() {
  if (g_game_client)
    g_game_client->RegNetMessage<&CShutDown::handlemsg>(MSGID::S2C_SHUTDOWN_MSG_SYN, this, Refuse::Incomplete);
}

void CShutDown::handlemsg(const CProtoS2CShutdownMsg* record, int) {
  if (!record) return;
  CloseTime = record->CloseTime.value_or("0");
  OpenTime = record->OpenTime.value_or("0");
}

int64_t CShutDown::GetStopServerSeconds() const { return Seconds(CloseTime); }

std::optional<std::string> CShutDown::NoticeText(std::string_view role_name, int64_t now) const {
  const int64_t close = Seconds(CloseTime);
  const int64_t open = Seconds(OpenTime);
  // With close 1000 and open 4600, now 400 shows distances 600 and 4200, and now 1600, after the
  // stop, shows 600 and 3000. While no open time is known it counts as 0, so no notice appears.
  if (now >= open) return std::nullopt;
  return g_fnStringFormat("update_notice", g_fnRichTextPlain(role_name),
                          g_convert_time_to_str_max_hour(static_cast<double>(std::llabs(close - now))),
                          g_convert_time_to_str_max_hour(static_cast<double>(open - now)));
}

namespace shut_down {
void Init() {
  if (g_game_client) g_game_client->mgr_shutdown.reset(std::make_unique<CShutDown>());
}
}  // namespace shut_down

}  // namespace game
