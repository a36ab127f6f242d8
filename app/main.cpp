// The client executable: the game on the headless engine, played in a terminal. It starts the
// local game server on loopback (or takes the server of the command line), boots the client,
// shows the preload screen through the stand-in update check and runs the login stage; from then
// on the frame loop runs on the real clock while commands come from a script file and standard
// input.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <system_error>

#include "app/front_end.h"
#include "app/line_input.h"
#include "app/options.h"
#include "engine/core/engine.h"
#include "game/launch_res/common/launch_enum.h"
#include "game/launch_res/common/launch_event.h"
#include "game/launch_res/launch.h"
#include "game/login_res/login_event.h"
#include "game/script_init_login.h"
#include "game/script_modules.h"
#include "tools/devserver/devserver.h"

namespace {

// The longest sleep between two frames when nothing is due sooner.
constexpr double kLongestSleep = 1.0;
// How long a script's tap or type waits for its control.
constexpr double kScriptPatience = 10;
// How often a told-later "opened no screen" line is checked, in seconds.
constexpr double kReportCheck = 0.05;

void Print(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// A key for this run only, shared by the client's login SDK and the local server.
std::string FreshKey() {
  static constexpr char kHex[] = "0123456789abcdef";
  std::random_device rd;
  std::string key;
  for (int i = 0; i < 32; ++i) key += kHex[rd() & 15];
  return key;
}

// An environment variable; none when it is unset or empty.
std::optional<std::string> EnvValue(const char* name) {
  const char* v = std::getenv(name);
  if (!v || !*v) return std::nullopt;
  return v;
}

std::string Env(const char* name, const char* fallback) { return EnvValue(name).value_or(fallback); }

// The user data folder, made readable by the user alone when it has to be created. False with
// the reason when it is not a folder that can be used.
bool MakeDataDir(const std::filesystem::path& dir, std::string* error) {
  std::error_code ec;
  if (dir.has_parent_path()) std::filesystem::create_directories(dir.parent_path(), ec);
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
    *error = std::strerror(errno);
    return false;
  }
  if (!std::filesystem::is_directory(dir, ec)) {
    *error = "it is no folder";
    return false;
  }
  return true;
}

// The server the login SDK lists: the local one, started into server, or the one of the command
// line. False with the reason when it cannot be set up.
bool SetUpServer(engine::Engine& eng, const app::Options& options, std::unique_ptr<devserver::DevServer>* server,
                 std::string* error) {
  auto& sdk = eng.net_login().config();
  sdk.session_id = FreshKey();
  engine::ServerEntry entry;
  entry.id = 1;
  entry.name = "T1";
  entry.state = 1;
  if (options.server) {
    sdk.verify_key = Env("CLIENT_VERIFY_KEY", "");
    if (sdk.verify_key.empty()) {
      *error = "--server needs the server's verify key in CLIENT_VERIFY_KEY";
      return false;
    }
    entry.ip = options.server->host;
    entry.port = options.server->port;
  } else {
    sdk.verify_key = FreshKey();
    auto account = devserver::LoadAccount(Env("CLIENT_DEVSERVER_ACCOUNT", DEVSERVER_ACCOUNT), error);
    if (!account) return false;
    *server = std::make_unique<devserver::DevServer>(devserver::Options{sdk.verify_key, 0, 0, false},
                                                     std::move(*account));
    if (!(*server)->Start(error)) return false;
    const devserver::Account& acc = (*server)->account();
    entry.id = acc.server_id;
    entry.ip = "127.0.0.1";
    entry.port = (*server)->port();
    entry.role_id = acc.role_id;
    entry.role_name = acc.role_name;
    entry.role_level = 3;
    entry.extra_role_data = R"({"BindName":1,"UpTime":1700000000})";
    devserver::StockStore(acc, eng.store());
  }
  sdk.servers = {entry};
  sdk.recommended_id = entry.id;
  return true;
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

// Sleeps until the next frame has work: what the engine and the local server wait for, the
// given inputs' lines, the end of the front end's wait or the time until. Then reads what came.
void SleepUntilDue(engine::Engine& eng, const devserver::DevServer* server, const app::FrontEnd& front,
                   std::initializer_list<app::LineInput*> inputs, std::optional<double> until) {
  engine::FrameWait wait;
  eng.AddWaits(wait);
  if (server) server->AddWaits(wait);
  const double now = eng.clock().Now();
  if (const auto end = front.WaitDeadline()) wait.WakeWithin(*end - now);
  if (front.Reporting()) wait.WakeWithin(kReportCheck);
  if (until) wait.WakeWithin(*until - now);
  for (const app::LineInput* input : inputs)
    if (input) input->AddWaits(wait);
  wait.Sleep(kLongestSleep);
  for (app::LineInput* input : inputs)
    if (input) input->ReadReady(wait);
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

  const auto data_dir = app::UserDataDir(*options, EnvValue, &error);
  if (!data_dir) {
    std::fprintf(stderr, "client: %s\n", error.c_str());
    return 2;
  }
  if (!MakeDataDir(*data_dir, &error)) {
    std::fprintf(stderr, "client: cannot use the user data folder \"%s\": %s\n", data_dir->c_str(), error.c_str());
    return 1;
  }

  engine::Engine eng({.manual_clock = false,
                      .resource_root = Env("CLIENT_ASSETS", CLIENT_ASSETS_DIR),
                      .user_data_dir = *data_dir});
  if (const char* lang = std::getenv("CLIENT_DEVICE_LANG"); lang && *lang) eng.device().language = lang;
  eng.device().guide_enabled = Env("CLIENT_GUIDE_ENABLE", "1") != "0";
  app::FrontEnd front(eng, *options, Print);
  std::unique_ptr<devserver::DevServer> server;
  if (!SetUpServer(eng, *options, &server, &error)) {
    std::fprintf(stderr, "client: %s\n", error.c_str());
    return 1;
  }
  eng.events().Register(game::EVTID::COMMAND_END,
                        [&](int, const engine::EventArgs&) { eng.console().Line("loading complete"); });
  eng.events().Register(game::EVTID::GE_GAME_STATE_ENTER, [&](int, const engine::EventArgs& a) {
    eng.console().Line("game state entered: " + std::to_string(a.i) + " (" + app::StateName(a.i) + ")");
  });
  Boot(eng, front);

  app::LineInput input(STDIN_FILENO);
  std::optional<app::Command> pending;  // a script command waiting for its control
  double pending_since = 0;
  bool script_waits = false;  // the wait in progress is the script's
  std::size_t server_lines = 0;
  int status = 0;
  while (!front.quit()) {
    if (server) {
      server->Poll();
      for (; server_lines < server->log().size(); ++server_lines)
        eng.console().Line("devserver: " + server->log()[server_lines]);
    }
    eng.Frame();
    front.AfterFrame();
    const auto wait = front.Wait();
    if (wait == app::FrontEnd::Outcome::NotReady) {
      SleepUntilDue(eng, server.get(), front, {&input}, std::nullopt);
      continue;
    }
    if (wait == app::FrontEnd::Outcome::Failed && script_waits) {
      status = 1;
      break;
    }
    script_waits = false;
    if (front.Reporting() && (pending || (script && !script->Done()))) {
      // The script goes on once its last act's outcome is told.
    } else if (pending) {
      const bool last_try = eng.clock().Now() - pending_since >= kScriptPatience;
      const auto outcome = front.Execute(*pending, last_try);
      if (outcome == app::FrontEnd::Outcome::Done) {
        script_waits = pending->kind == app::CommandKind::Wait;
        pending.reset();
        continue;
      } else if (outcome == app::FrontEnd::Outcome::Failed || last_try) {
        status = 1;
        break;
      }
    } else if (script && !script->Done()) {
      script->Poll(0);
      if (auto line = script->Take()) {
        std::optional<app::Command> command =
            line->too_long ? std::nullopt : app::ParseCommand(line->text, &error);
        if (command || !error.empty()) Print("> " + line->text);
        if (line->too_long || !error.empty()) {
          front.Error(line->too_long ? "the line is too long" : error);
          status = 1;
          break;
        }
        if (command) {
          pending = std::move(command);
          pending_since = eng.clock().Now();
        }
        continue;
      }
    } else if (auto line = input.Take()) {
      if (line->too_long) {
        front.Error("the line is too long");
      } else {
        front.Run(line->text);
      }
      continue;
    } else if (input.Done()) {
      break;
    }
    // The script is read on only once its command is done.
    app::LineInput* script_input = script && !pending && !script->Done() && !front.Reporting() ? &*script : nullptr;
    SleepUntilDue(eng, server.get(), front, {&input, script_input},
                  pending ? std::optional<double>(pending_since + kScriptPatience) : std::nullopt);
  }
  if (script_fd >= 0) ::close(script_fd);

  // Quitting ends the run rather than the game, whose exit starts it again: a state of the
  // game's own is left, then what the game set up goes while the engine still runs.
  if (eng.states().HasObject(eng.states().Current()))
    eng.states().Request(static_cast<int>(game::EGameState::Splash));
  game::script_modules::ResetAll();
  eng.console().Line("client: exit");
  return status;
}
