/*
 * Decides whether the enter button may connect: a selected server in state 2 is refused with a
 * notice whose OK leaves the game, while another state, or no selection at all, lets the caller go
 * on.
 */
#include "game/login_res/login/login_main.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/script_common_function.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/login_client.h"

namespace game {

bool g_fnCanEnterSelectServer() {
  // Without a login client the answer is no, and no notice explains it.
  if (!g_login_client) return false;
  auto server = g_login_client->GetSelectedServer();
  if (!server || server->state != 2) return true;
  // A server that gives no remaining time is announced with 3600 seconds.
  g_fnSelectServerMaintain(0, "", server->left_time.value_or(3600));
  return false;
}

void g_fnSelectServerMaintain(int code, std::string_view, double seconds) {
  if (code != 0) return;
  g_fnToopTipTitleConfirm(0, g_fnStringFormat("update_notice_content", g_convert_time_to_str_max_hour(seconds)),
                          g_fnStringFormat("update_notice_title"), [] {
                            auto& sdk = Eng().net_login();
                            sdk.ResumeTimers();
                            sdk.Exit();
                          });
}

}  // namespace game
