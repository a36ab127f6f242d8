// The login stage's platform-choice configuration and its four separate globals.
#pragma once
#include <optional>

#include "game/launch_res/common/launch_enum.h"

namespace game {

struct LoginConfig {
  bool skip_game_platform = false;
  bool need_choose_platform = true;
  std::optional<EGameState> curr_change_state;
  bool need_restart = false;
};

// Set when the login stage loads; nothing reads or changes them after that.
extern LoginConfig g_login_config;
extern bool g_skip_game_platform_login;
extern bool g_need_choose_game_platform;
extern std::optional<EGameState> g_curr_change_state;
extern bool g_need_resert;

namespace login_config {
// Sets the configuration and the four globals to their defaults (also the reset).
void Init();
}  // namespace login_config

}  // namespace game
