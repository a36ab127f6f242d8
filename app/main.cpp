// The client executable: the game on the headless engine, played in a terminal. It boots the
// client, shows the preload screen through the stand-in update check and runs the login stage;
// from then on the frame loop runs on the real clock while commands come from a script file and
// standard input.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "app/front_end.h"
#include "app/line_input.h"
#include "app/options.h"
#include "engine/core/engine.h"
#include "game/launch_res/common/launch_event.h"
#include "game/launch_res/launch.h"
#include "game/login_res/script_init_login.h"

namespace {

constexpr double kFramePeriod = 1.0 / 60;

void Print(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// The update check the boot asks for, as the stand-in SDK reports it, then the login stage.
void Boot(engine::Engine& eng, app::FrontEnd& front) {
  game::launch::Run();
  front.AfterFrame();
  using E = engine::NetLoginEvent;
  auto progress = [&](const char* fraction) {
    eng.events().Raise(game::EVTID::LOGIN_PROGRESS_CHANGED, engine::Args(0, fraction));
    front.AfterFrame();
  };
  auto fire = [&](E event, std::optional<std::string> param = std::nullopt) {
    eng.net_login().Fire(event, std::move(param));
    front.AfterFrame();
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
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  std::optional<app::Options> options = app::ParseOptions(argc, argv, &error);
  if (!options) {
    std::fprintf(stderr, "client: %s\n\n%s", error.c_str(), app::UsageText().c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(app::UsageText().c_str(), stdout);
    return 0;
  }
  std::optional<app::LineInput> script;
  int script_fd = -1;
  if (options->script) {
    script_fd = ::open(options->script->c_str(), O_RDONLY | O_CLOEXEC);
    if (script_fd < 0) {
      std::fprintf(stderr, "client: cannot read the script \"%s\"\n", options->script->c_str());
      return 2;
    }
    script.emplace(script_fd);
  }

  const char* root = std::getenv("CLIENT_ASSETS");
  engine::Engine eng({.manual_clock = false, .resource_root = root && *root ? root : CLIENT_ASSETS_DIR});
  if (const char* lang = std::getenv("CLIENT_DEVICE_LANG"); lang && *lang) eng.device().language = lang;
  app::FrontEnd front(eng, *options, Print);
  Boot(eng, front);

  app::LineInput input(STDIN_FILENO);
  int status = 0;
  while (!front.quit()) {
    eng.Frame();
    front.AfterFrame();
    if (!front.Waiting()) {
      if (script && !script->Done()) {
        script->Poll(0);
        if (auto line = script->Take()) {
          Print("> " + line->text);
          if (line->too_long) front.Error("the line is too long");
          if (line->too_long || !front.Run(line->text)) {
            status = 1;
            break;
          }
          continue;
        }
      } else if (auto line = input.Take()) {
        if (line->too_long) front.Error("the line is too long");
        else front.Run(line->text);
        continue;
      } else if (input.Done()) {
        break;
      }
    }
    input.Poll(kFramePeriod);
  }
  if (script_fd >= 0) ::close(script_fd);
  return status;
}
