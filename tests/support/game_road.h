// A client on the road into the game, for tests: a fresh engine over the sample assets with the
// manual clock, the boot and the login stage run, and every global of the road forgotten again
// at the end. The time zone is set per fixture.
#pragma once
#include <algorithm>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/net/stream.h"
#include "game/launch_res/launch.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/dfa_mask_word.h"
#include "game/login_res/common/language.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/world_view.h"
#include "game/login_res/common/script_config_net.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/login_res/common/wov_accessor.h"
#include "game/login_res/login_3rd_platform.h"
#include "game/login_res/login_client.h"
#include "game/login_res/login_event.h"
#include "game/script/common/command.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_client.h"
#include "game/script/player/player_attribute.h"
#include "game/script_init_login.h"
#include "game/script_modules.h"
#include "support/raised_count.h"
#include "support/scoped_time_zone.h"

namespace test_support {

inline constexpr const char* kTestVerifyKey = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";

class GameRoad : public ::testing::Test {
 protected:
  explicit GameRoad(const char* tz = "Asia/Shanghai") : GameRoad(tz, CLIENT_ASSETS_DIR) {}
  // Over another copy of the assets (a test's own layouts).
  GameRoad(const char* tz, std::filesystem::path root)
      : tz_(tz), eng_{{.manual_clock = true, .resource_root = std::move(root)}} {
    ForgetGlobals();
    eng_.device().guide_enabled = false;
    eng_.device().language = "en";
    eng_.net_login().config().verify_key = kTestVerifyKey;
    eng_.net_login().config().session_id = "sid-7a61c2";
  }
  ~GameRoad() override { ForgetGlobals(); }

  // The boot and the login stage; the login client then waits for the SDK's answers.
  void BootToLogin() {
    game::launch::Run();
    game::script_init_login::Run();
  }
  // The game stage's modules, without the loader.
  void LoadGame() {
    eng_.Call("game stage", [] {
      for (const game::ScriptModule& m : game::script_modules::Built(game::script_modules::GameStage()))
        game::script_modules::LoadModule(m);
    });
  }

  // The boot, the login stage and the game stage's modules, with these dictionaries added.
  void LoadGameWith(std::initializer_list<const char*> dictionaries) {
    BootToLogin();
    LoadGame();
    for (const char* path : dictionaries) game::CLanguageMgr::Get().AddFileByResource(path);
  }
  // That with the server clock at `now`: where a screen or manager test starts.
  void LoadGameAt(int64_t now, std::initializer_list<const char*> dictionaries) {
    LoadGameWith(dictionaries);
    eng_.server_clock().Set(now);
  }

  // Raises a game event as one engine call, as the front end's raise does.
  void Raise(int event, engine::EventArgs args = {}) {
    eng_.Call("raise", [&] { eng_.events().Raise(event, args); });
  }
  // Hands a record to the game client's dispatcher as if it had arrived under the id; a cut one
  // keeps the first half of its bytes.
  template <class Rec>
  void Arrive(int id, const Rec& rec, bool cut = false) {
    engine::StreamWriter w;
    rec.Write(w);
    const std::string bytes = cut ? w.bytes().substr(0, w.bytes().size() / 2) : w.bytes();
    eng_.Call("message", [&] {
      engine::StreamReader r(bytes);
      game::g_game_client->handle_msg->Run(&r, id);
    });
  }
  // The world map's entry ends at its first map list: an empty one, as the server sends for a
  // map without content.
  void MapListArrives() {
    game::CProtoLogic2ClientMapListResp reply;
    reply.X = 0;
    reply.Y = 0;
    Arrive(game::MSGID::S2C_MAP_LIST_RESP, reply);
  }
  int RaisedCount(int event) {
    return test_support::RaisedCount(eng_.events(), event);
  }
  // The ids of the events raised since the history was last cleared, in order; with only given,
  // those among them.
  std::vector<int> RaisedIds(std::initializer_list<int> only = {}) {
    std::vector<int> ids;
    for (const auto& r : eng_.events().History())
      if (only.size() == 0 || std::find(only.begin(), only.end(), r.id) != only.end()) ids.push_back(r.id);
    return ids;
  }

  // Each raise of the event since the history was last cleared, as its integer and texts joined
  // by blanks.
  std::vector<std::string> RaisedLines(int event) {
    std::vector<std::string> out;
    for (const auto& r : eng_.events().History())
      if (r.id == event) {
        std::string line = std::to_string(r.args.i);
        for (const std::string& t : r.args.texts) line += " " + t;
        out.push_back(line);
      }
    return out;
  }

  // The texts of the floating tooltips shown since the history was last cleared.
  std::vector<std::string> Tooltips() {
    std::vector<std::string> out;
    for (const auto& r : eng_.events().History())
      if (r.id == game::EVTID::TOOLTIP_ADD_MSG) out.push_back(r.args.Text(1));
    return out;
  }

  // The ids of the records sent since the net calls were last cleared, each as "Send <id>".
  std::vector<std::string> Sent() {
    std::vector<std::string> sends;
    for (const std::string& call : eng_.net().Calls())
      if (call.rfind("Send ", 0) == 0) sends.push_back(call.substr(0, call.find(' ', 5)));
    return sends;
  }
  static std::string SendOf(int id) { return "Send " + std::to_string(id); }
  // The requests of the id sent since the net calls were last cleared.
  int SentCount(int id) {
    const std::vector<std::string> sends = Sent();
    return static_cast<int>(std::count(sends.begin(), sends.end(), SendOf(id)));
  }
  // A manager's request: its name, the call that sends it, the record id and the reply it awaits.
  struct ManagerRequest {
    const char* name;
    std::function<bool()> send;
    int id;
    int reply;
  };
  // Each request, made inside the engine, sends its record alone and waits for its reply in mode.
  void ExpectEachSendsAndWaits(std::span<const ManagerRequest> requests, int mode) {
    for (const ManagerRequest& r : requests) {
      eng_.net().ClearCalls();
      eng_.Call("touch", [&] { r.send(); });
      EXPECT_THAT(Sent(), ::testing::ElementsAre(SendOf(r.id))) << r.name;
      EXPECT_THAT(eng_.net().Calls(),
                  ::testing::Contains("Wait " + std::to_string(mode) + " " + std::to_string(r.reply)))
          << r.name;
    }
  }

  // A control's text by its path ("<none>" when no control has it), whether it is shown, and
  // the topmost screen.
  static std::string Text(const std::string& path) {
    const engine::Control* c = game::ui_touch::Lookup(path);
    return c ? c->text : "<none>";
  }
  static bool Has(const std::string& path) {
    const engine::Control* c = game::ui_touch::Lookup(path);
    return c && c->visible;
  }
  static std::optional<std::string> Top() { return game::CUIManage::Singleton().GetTopUI(); }
  // A tap on the control at path, as one engine call; whether a shown control took it.
  bool Tap(const std::string& path) {
    bool done = false;
    eng_.Call("tap", [&] { done = game::ui_touch::Touch(path); });
    return done;
  }
  // Whether the screen registered under that name shows (false for a name none has).
  static bool Showing(const char* screen) {
    const game::CUIBaseController* ui = game::CUIManage::Singleton().GetUIController(screen);
    return ui && ui->IsShowing();
  }
  static engine::Control* At(const std::string& path) { return game::ui_touch::Lookup(path); }
  static game::CPlayerAttribute& Player() { return *game::g_game_client->player_attribute; }

  static void ForgetGlobals() { game::script_modules::ResetAll(); }

  ScopedTimeZone tz_;
  engine::Engine eng_;
};

}  // namespace test_support
