// A client and the local server over real loopback sockets, for end-to-end tests: the server
// plays a sample account description (edited by the test), is listed as the SDK's one server,
// and is polled with the client's engine frames.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/login_res/common/language.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/ui_touch.h"
#include "game/script/common/command.h"
#include "game/script/game_client.h"
#include "support/fault_relay.h"
#include "support/game_road.h"
#include "tools/devserver/devserver.h"

namespace test_support {

class LoopbackRoad : public GameRoad {
 protected:
  explicit LoopbackRoad(const char* tz = "Asia/Shanghai") : GameRoad(tz) {}

  // The account of a sample description, after edit has changed it.
  devserver::Account Account(const char* file, const std::function<void(nlohmann::json&)>& edit = {}) {
    std::ifstream in(std::string(DEVSERVER_ACCOUNTS_DIR) + "/" + file);
    nlohmann::json description = nlohmann::json::parse(in, nullptr, false);
    if (edit) edit(description);
    std::string error;
    auto account = devserver::ParseAccount(description.dump(), DEVSERVER_ACCOUNTS_DIR, &error);
    EXPECT_TRUE(account) << error;
    return account.value_or(devserver::Account{});
  }
  // Puts a rule before the description's own, so that it answers first.
  static void First(nlohmann::json& description, const char* rule) {
    description["rules"].insert(description["rules"].begin(), nlohmann::json::parse(rule));
  }
  static nlohmann::json Table(const char* file, const char* data) { return {{"file", file}, {"data", data}}; }

  // Starts the server and lists it as the SDK's one server.
  void StartServer(devserver::Account account, int state = 1, std::optional<int> left_time = std::nullopt) {
    devserver::StockStore(account, eng_.store());
    server_.emplace(devserver::Options{kTestVerifyKey, 0, 20, false}, std::move(account));
    std::string error;
    ASSERT_TRUE(server_->Start(&error)) << error;
    ListServer(server_->port(), state, left_time);
  }
  // The server behind the fault relay, which is listed in its place; the relay plays the fault on
  // the server's first frame of id.
  void StartRelayed(devserver::Account account, FaultRelay::Fault fault = FaultRelay::Fault::None, uint32_t id = 0) {
    StartServer(std::move(account));
    relay_.emplace(server_->port());
    ASSERT_FALSE(relay_->failed());
    relay_->SetFault(fault, id);
    ListServer(relay_->port());
  }
  void ListServer(uint16_t port, int state = 1, std::optional<int> left_time = std::nullopt) {
    engine::ServerEntry entry;
    entry.id = 1;
    entry.name = "T1";
    entry.ip = "127.0.0.1";
    entry.port = port;
    entry.state = state;
    entry.role_id = "1001";
    entry.role_level = 3;
    entry.extra_role_data = R"({"BindName":1,"UpTime":1700000000})";
    entry.left_time = left_time;
    entry.role_name = "Knight";
    eng_.net_login().config().servers = {entry};
    eng_.net_login().config().recommended_id = 1;
  }

  // Polls the server and runs engine frames until done() holds (false after a few seconds).
  bool Pump(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
      if (server_) server_->Poll();
      if (relay_) relay_->Poll();
      // The loader runs on a 0.01-second timer of the manual clock, whose processor time stands
      // still: a waiting step would be asked again until the call limit of a tick.
      if (game::CCommandExecutor* loader = game::CCommandExecutor_Get()) {
        loader->tick_max_index = 50;
        eng_.Advance(0.01);
      } else {
        eng_.Frame();
      }
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
  }
  // Runs the manual clock in steps, the server polled at each, until done() holds.
  bool Within(double seconds, const std::function<bool()>& done, double step = 0.05) {
    for (double t = 0; t < seconds && !done(); t += step) {
      if (server_) server_->Poll();
      if (relay_) relay_->Poll();
      eng_.Advance(step);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
  }
  // A tap on the control at path, then 30 ms of frames for what it sends and gets; whether a
  // shown control took it.
  bool Tap(const std::string& path) {
    bool done = false;
    eng_.Call("tap", [&] { done = game::ui_touch::Touch(path); });
    Pump([] { return false; }, std::chrono::milliseconds(30));
    return done;
  }
  // Lets what is in flight arrive.
  void Settle() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(60);
    Pump([&] { return std::chrono::steady_clock::now() > until; });
  }

  // The login screen's enter button.
  void PressEnter() { EXPECT_TRUE(game::ui_touch::Touch("CLoginMainUI/CLoginMainPrefab/1")); }

  bool InMain() {
    return game::g_game_client && game::g_game_client->IsLoadSceneEnd() &&
           eng_.states().Current() == static_cast<int>(game::EGameState::Main);
  }
  // The road from the boot to the Main state.
  void EnterTheGame() {
    BootToLogin();
    ASSERT_EQ(eng_.states().Current(), static_cast<int>(game::EGameState::Login));
    PressEnter();
    ASSERT_TRUE(Pump([&] { return InMain(); })) << Ids();
  }
  // The server on a sample account description and the road to the Main state; then the
  // dictionaries the test reads its texts from.
  void EnterOn(const char* file, std::initializer_list<const char*> dictionaries = {}) {
    StartServer(Account(file));
    EnterTheGame();
    for (const char* dictionary : dictionaries) game::CLanguageMgr::Get().AddFileByResource(dictionary);
  }

  std::vector<int> Received() const {
    std::vector<int> ids;
    for (const auto& r : server_->received()) ids.push_back(r.id);
    return ids;
  }
  // "won|lost frame F seed S hash H" of the client's last settlement of the battle of that sync id.
  std::string ClientEnd(const std::string& id) {
    std::string last;
    const std::string head = "CGameStateBattle: battle " + id + " ";
    for (const std::string& line : eng_.console().Lines())
      if (line.rfind(head, 0) == 0) last = line.substr(head.size());
    return last;
  }
  std::string Ids() const {
    std::string s;
    for (int id : Received()) s += std::to_string(id) + " ";
    return s;
  }
  template <class Rec>
  Rec Sent(int id) const {
    for (const auto& r : server_->received())
      if (r.id == id) {
        Rec rec;
        engine::StreamReader reader(r.payload);
        EXPECT_TRUE(rec.Read(reader)) << id;
        return rec;
      }
    ADD_FAILURE() << "the client never sent " << id;
    return {};
  }
  bool Raised(int event) {
    for (const auto& r : eng_.events().History())
      if (r.id == event) return true;
    return false;
  }
  bool AnyLineHas(std::string_view part) {
    for (const std::string& line : eng_.console().Lines())
      if (line.find(part) != std::string::npos) return true;
    for (const std::string& line : server_->log())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  std::optional<devserver::DevServer> server_;
  std::optional<FaultRelay> relay_;
};

}  // namespace test_support
