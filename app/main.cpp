// The client executable: boots the game on the headless engine, shows the preload screen through
// the update check and then runs the login stage. Until the login road exists, it stops there. The
// console is echoed, with the preload and loading screens drawn as bars.
#include <cstdlib>
#include <optional>
#include <string>

#include "app/loading_bar.h"
#include "engine/core/engine.h"
#include "game/launch_res/common/launch_event.h"
#include "game/launch_res/launch.h"
#include "game/login_res/script_init_login.h"

int main() {
  const char* root = std::getenv("CLIENT_ASSETS");
  engine::Engine eng({.manual_clock = false,
                      .resource_root = root && *root ? root : CLIENT_ASSETS_DIR,
                      .echo_console = true});
  if (const char* lang = std::getenv("CLIENT_DEVICE_LANG"); lang && *lang) eng.device().language = lang;

  game::launch::Run();
  app::LoadingBars bars(eng);
  bars.Preload();

  // The update check the boot asked for, as the stand-in SDK reports it.
  using E = engine::NetLoginEvent;
  auto progress = [&](const char* fraction) {
    eng.events().Raise(game::EVTID::LOGIN_PROGRESS_CHANGED, engine::Args(0, fraction));
    bars.Preload();
  };
  auto fire = [&](E event, std::optional<std::string> param = std::nullopt) {
    eng.net_login().Fire(event, std::move(param));
    bars.Preload();
  };
  fire(E::ResourceCheckUpdate);
  progress("0.25");
  fire(E::ResourceUpdate, "1/2");
  progress("0.5");
  fire(E::ResourceUpdate, "2/2");
  progress("0.75");
  fire(E::ResourceUpdateSucceeded);
  fire(E::LoginInit);
  fire(E::LoginInitSucceeded);
  progress("1");
  game::script_init_login::Run();
  eng.Frame();
  return 0;
}
