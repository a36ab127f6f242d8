// The client executable's main job: starts the local server on loopback, boots the client on the
// headless engine, logs in, enters the game and reaches the Main state, printing the road (the
// console lines, with the preload and loading screens drawn as bars), then exits.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "app/loading_bar.h"
#include "app/loading_bar.h"
#include "engine/core/engine.h"
#include "game/launch_res/common/launch_event.h"
#include "game/launch_res/launch.h"
#include "game/login_res/script_init_login.h"
#include "game/login_res/login_client.h"
#include "game/login_res/login_event.h"
#include "game/script/common/command.h"
#include "game/script/game_client.h"
#include "game/script/stand_ins.h"
#include "tools/devserver/devserver.h"

namespace {

// A key for this run only, shared by the client's login SDK and the local server.
std::string FreshVerifyKey() {
  static constexpr char kHex[] = "0123456789abcdef";
  std::random_device rd;
  std::string key;
  for (int i = 0; i < 32; ++i) key += kHex[rd() & 15];
  return key;
}

std::string Env(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  return v && *v ? v : fallback;
}

}  // namespace

int main() {
  engine::Engine eng({.manual_clock = false,
                      .resource_root = Env("CLIENT_ASSETS", CLIENT_ASSETS_DIR),
                      .echo_console = true});
  if (const char* lang = std::getenv("CLIENT_DEVICE_LANG"); lang && *lang) eng.device().language = lang;
  // The tutorial is not built yet: the entry runs with it switched off.
  eng.device().guide_enabled = Env("CLIENT_GUIDE_ENABLE", "0") == "1";

  // The local server, on loopback.
  const std::string key = FreshVerifyKey();
  std::string error;
  auto account = devserver::LoadAccount(Env("CLIENT_DEVSERVER_ACCOUNT", DEVSERVER_ACCOUNT), &error);
  if (!account) {
    std::fprintf(stderr, "client: %s\n", error.c_str());
    return 1;
  }
  devserver::DevServer server(devserver::Options{key, 0, 60, false}, std::move(*account));
  if (!server.Start(&error)) {
    std::fprintf(stderr, "client: %s\n", error.c_str());
    return 1;
  }
  eng.console().Line("devserver listening on 127.0.0.1:" + std::to_string(server.port()));

  // The login SDK signs in and lists that one server.
  auto& sdk = eng.net_login().config();
  sdk.verify_key = key;
  sdk.session_id = FreshVerifyKey();
  engine::ServerEntry entry;
  entry.id = server.account().server_id;
  entry.name = "T1";
  entry.ip = "127.0.0.1";
  entry.port = server.port();
  entry.state = 1;
  entry.role_id = server.account().roles.empty() ? "" : server.account().roles.front().role_id;
  entry.role_level = 3;
  entry.extra_role_data = R"({"BindName":1,"UpTime":1700000000})";
  entry.role_name = server.account().roles.empty() ? "" : server.account().roles.front().name;
  sdk.servers = {entry};
  sdk.recommended_id = entry.id;

  eng.events().Register(game::EVTID::COMMAND_END,
                        [&](int, const engine::EventArgs&) { eng.console().Line("loading complete"); });
  eng.events().Register(game::EVTID::GE_GAME_STATE_ENTER, [&](int, const engine::EventArgs& a) {
    eng.console().Line("game state entered: " + std::to_string(a.i));
  });

  game::launch::Run();
  app::LoadingBars bars(eng);
  bars.Preload();
  // The update check the boot asked for, as the stand-in SDK reports it.
  using E = engine::NetLoginEvent;
  auto fire = [&](E event, std::optional<std::string> param = std::nullopt) {
    eng.net_login().Fire(event, std::move(param));
    bars.Preload();
  };
  fire(E::ResourceCheckUpdate);
  fire(E::ResourceUpdateSucceeded);
  fire(E::LoginInit);
  fire(E::LoginInitSucceeded);
  eng.events().Raise(game::EVTID::LOGIN_PROGRESS_CHANGED, engine::Args(0, "1"));
  bars.Preload();

  game::script_init_login::Run();
  auto pump = [&](const std::function<bool()>& done, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
      server.Poll();
      eng.Frame();
      bars.Preload();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  };
  if (!pump([&] { return eng.states().Current() == static_cast<int>(game::EGameState::Login); }, 10)) {
    eng.console().Line("client: the login state was not reached");
    return 1;
  }
  eng.console().Line("client: in the Login state, pressing enter");
  eng.Call("enter button", [] { game::stand_ins::PressLoginEnter(); });
  const bool entered = pump(
      [&] {
        return game::g_game_client && game::g_game_client->IsLoadSceneEnd() && !game::CCommandExecutor_Get() &&
               eng.states().Current() == static_cast<int>(game::EGameState::Main);
      },
      20);
  if (!entered) {
    const std::string& why = eng.net_login().login_error_text();
    eng.console().Line("client: the Main state was not reached" + (why.empty() ? std::string() : ": " + why));
    return 1;
  }
  eng.console().Line("client: in the Main state as role " + game::g_login_client->GetRoleID().value_or("?"));
  eng.net_login().Exit();
  pump([&] { return !game::g_game_client && !game::g_login_client; }, 5);
  eng.console().Line("client: exit");
  return 0;
}
