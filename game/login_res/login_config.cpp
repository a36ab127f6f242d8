/*
 * Holds the login settings as one struct and as four separate globals. Init replaces the struct
 * with a default-constructed one before copying its fields, so a later write to the struct does
 * not reach the copies.
 */
#include "game/login_res/login_config.h"

namespace game {

LoginConfig g_login_config;
bool g_skip_game_platform_login = false;
bool g_need_choose_game_platform = true;
std::optional<EGameState> g_curr_change_state;
bool g_need_resert = false;

namespace login_config {

void Init() {
  g_login_config = LoginConfig{};
  g_skip_game_platform_login = g_login_config.skip_game_platform;
  g_need_choose_game_platform = g_login_config.need_choose_platform;
  g_curr_change_state = g_login_config.curr_change_state;
  g_need_resert = g_login_config.need_restart;
}

}  // namespace login_config
}  // namespace game
