// The client executable: boots the game on the headless engine. Until the login road exists, it
// shows the preload screen through the update check and prints what the screen shows.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/engine.h"
#include "game/launch_res/common/launch_event.h"
#include "game/launch_res/launch.h"
#include "game/launch_res/preload/launch_preload.h"

namespace {

// Prints the preload screen's progress and notice whenever either changes.
class PreloadWatcher {
 public:
  explicit PreloadWatcher(engine::Engine& eng) : eng_(eng) {}
  void Print() {
    const double progress = game::launch_preload::Progress();
    const std::string& notice = game::launch_preload::Notice();
    if (progress == last_progress_ && notice == last_notice_) return;
    last_progress_ = progress;
    last_notice_ = notice;
    eng_.console().Line("preload progress " + std::to_string(static_cast<int>(progress * 100 + 0.5)) +
                        "% | " + (notice.empty() ? std::string("-") : notice));
  }

 private:
  engine::Engine& eng_;
  double last_progress_ = -1;
  std::string last_notice_;
};

}  // namespace

int main() {
  const char* root = std::getenv("CLIENT_ASSETS");
  engine::Engine eng({.manual_clock = false,
                      .resource_root = root && *root ? root : CLIENT_ASSETS_DIR,
                      .echo_console = true});
  if (const char* lang = std::getenv("CLIENT_DEVICE_LANG"); lang && *lang) eng.device().language = lang;

  game::launch::Run();
  PreloadWatcher watcher(eng);
  watcher.Print();

  // The update check the boot asked for, as the stand-in SDK reports it.
  using E = engine::NetLoginEvent;
  auto progress = [&](const char* fraction) {
    eng.events().Raise(game::EVTID::LOGIN_PROGRESS_CHANGED, engine::Args(0, fraction));
    watcher.Print();
  };
  auto fire = [&](E event, std::optional<std::string> param = std::nullopt) {
    eng.net_login().Fire(event, std::move(param));
    watcher.Print();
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
  eng.Frame();
  return 0;
}
