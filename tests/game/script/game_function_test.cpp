/*
 * Checks what happens to a command word given to g_fnSendGM: whether it acts on the client, goes
 * to the server, or both. The fixture connects a real engine to a loopback peer, so sent commands
 * are decoded from the bytes that arrived, while local effects are read from the console, the
 * event history and global switches. With debug scripts on, a set of words is handled locally and
 * "info" is also sent; with them off, every word tried is only sent.
 */
#include "game/script/game_function.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "game/launch_res/launch.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/uifile_helper.h"
#include "game/login_res/login_event.h"
#include "game/script/game_event.h"
#include "support/loopback_peer.h"
#include "support/scoped_time_zone.h"

namespace {

using namespace ::testing;
using game::g_fnSendGM;
using game::GmArgument;
namespace EVTID = game::EVTID;

// The console line each send leaves behind. Tests that compare the whole console output need it
// after a word's own lines.
constexpr const char* kSendLine = "Send---------------\t13\tCLIENT_2_LOGIC_GM";

// One decoded command. The defaulted comparison lets ElementsAre match whole commands, word and
// arguments together.
struct SentGm {
  std::string cmd;
  std::vector<std::string> args;
  bool operator==(const SentGm&) const = default;
};

// Sets up the script modules on a bare engine instead of loading the game, so g_gm_services starts
// empty and a test supplies only the services its words ask for.
class GmCommandTest : public ::testing::Test {
 protected:
  GmCommandTest() : eng_({.resource_root = CLIENT_ASSETS_DIR}) {
    game::launch::Run();
    game::login_event::Init();
    game::game_event::Init();
    game::game_function::Init();
    eng_.device().debug_scripts = true;
    eng_.net().Connect("127.0.0.1", peer_.port());
    // Connecting takes several updates. Both ends must be ready before a test sends, otherwise its
    // first command could be lost.
    EXPECT_TRUE(peer_.PumpUntil(eng_, [&] { return eng_.net().IsConnected() && peer_.HasClient(); }));
  }
  ~GmCommandTest() override {
    // These are globals that live longer than the engine. The services may hold lambdas that refer
    // to a test's local variables, so they are emptied before the next test can call them.
    game::g_gm_services() = {};
    game::CUIFileHelper::Reset();
    game::launch::Reset();
  }

  // Every GM message the peer has received, decoded.
  std::vector<SentGm> Sent() {
    // The condition is never true, so this pumps for the full 30 ms. That gives late messages time
    // to arrive, which the tests expecting nothing sent rely on.
    peer_.PumpUntil(eng_, [] { return false; }, std::chrono::milliseconds(30));
    std::vector<SentGm> out;
    for (const auto& frame : peer_.Frames()) {
      EXPECT_EQ(frame.id, static_cast<uint32_t>(game::MSGID::CLIENT_2_LOGIC_GM));
      game::CProtoClient2LogicGMCommand msg;
      engine::StreamReader reader(frame.payload);
      EXPECT_TRUE(game::msgproto::Read(msg, reader));
      SentGm sent{msg.Cmd.value_or(""), {}};
      for (const auto& s : msg.MessageStr) sent.args.push_back(s.String.value_or(""));
      out.push_back(std::move(sent));
    }
    return out;
  }
  std::vector<std::string> Tooltips() {
    std::vector<std::string> out;
    for (const auto& r : eng_.events().History())
      if (r.id == EVTID::TOOLTIP_ADD_MSG) out.push_back(r.args.Text(1));
    return out;
  }
  // Counts only events raised without an argument, so an event that was sent along with stray
  // values is not counted and the test fails.
  int Raised(int id) {
    int n = 0;
    for (const auto& r : eng_.events().History()) n += r.id == id && r.args.i == 0 && r.args.texts.empty();
    return n;
  }

  // Declared before the engine, so the peer is there first and goes last; the engine's connection
  // never outlasts the end it talks to.
  test_support::LoopbackPeer peer_;
  engine::Engine eng_;
};

TEST_F(GmCommandTest, OtherWordsGoToTheServerWithTheirArgumentsAsTexts) {
  g_fnSendGM("foo", {GmArgument("1"), GmArgument("2")});
  // Typed arguments become text on the way: 1001 has no decimal point, 2.5 keeps its fraction and
  // the boolean is spelled out.
  g_fnSendGM("additem", {GmArgument(int64_t{1001}), GmArgument(2.5), GmArgument(true)});
  g_fnSendGM("GUI", {});  // words compare exactly
  EXPECT_THAT(Sent(), ElementsAre(SentGm{"foo", {"1", "2"}}, SentGm{"additem", {"1001", "2.5", "true"}},
                                  SentGm{"GUI", {}}));
}

TEST_F(GmCommandTest, InfoPrintsItsBlockAndIsAlsoSent) {
  game::g_gm_services().role_id = [] { return std::string("4200000001"); };
  eng_.console().Clear();
  g_fnSendGM("info", {});
  // The block is printed before the command is sent, so the send line comes last. Nation and area
  // stay blank because only the role id service was supplied.
  EXPECT_THAT(eng_.console().Lines(),
              ElementsAre("---------------------", "-------role id-------\t4200000001", "-------nation--------",
                          "-------area----------", "---------------------", kSendLine));
  EXPECT_THAT(Sent(), ElementsAre(SentGm{"info", {}}));
}

TEST_F(GmCommandTest, LocalWordsActOnTheClientAndAreNotSent) {
  auto& trace = game::CUIFileHelper::Singleton();
  std::vector<bool> nation_war;
  game::g_gm_services().set_nation_war_always_visible = [&](bool on) { nation_war.push_back(on); };

  g_fnSendGM("gui", {});
  EXPECT_TRUE(trace.GetVisiable());
  // The word toggles, so a second call has to undo the first.
  g_fnSendGM("gui", {});
  EXPECT_FALSE(trace.GetVisiable());

  // Spaces around an id are trimmed, so " 123 " and "123" are the same id and it is stored once.
  // "12a" and the empty text are not numbers and are dropped, as is the call without an argument.
  for (const char* id : {" 123 ", "123", "12a", "", "456"}) g_fnSendGM("addfrank", {GmArgument(id)});
  g_fnSendGM("addfrank", {});
  EXPECT_THAT(game::g_arr_hook_friend_rank_role_id, ElementsAre("123", "456"));

  g_fnSendGM("fps", {});
  EXPECT_TRUE(eng_.debug_info_shown());
  g_fnSendGM("openguozhan", {});
  EXPECT_TRUE(game::g_fn_open_guozhan);

  eng_.events().ClearHistory();
  g_fnSendGM("sendevt", {GmArgument("TOOLTIP_CLEAR")});
  g_fnSendGM("sendevt", {GmArgument("NO_SUCH_EVENT")});
  g_fnSendGM("demomap", {});
  EXPECT_EQ(Raised(EVTID::TOOLTIP_CLEAR), 1);
  EXPECT_EQ(Raised(EVTID::WORLD_MAP_DEMO_OPEN), 1);
  // Two events in all: the unknown name raised nothing, and the two good words raised nothing
  // beyond their own event.
  EXPECT_EQ(eng_.events().History().size(), 2u);

  // A number other than 0 means on, so "0.5" counts as on. Text that is not a number and a missing
  // argument both mean off, and the service is still called for them.
  for (const char* v : {"1", "0", "x", "0.5"}) g_fnSendGM("guozhanshiye", {GmArgument(v)});
  g_fnSendGM("guozhanshiye", {});
  EXPECT_THAT(nation_war, ElementsAre(true, false, false, true, false));

  // Nothing typed in chat loads or runs code or writes a file.
  eng_.console().Clear();
  g_fnSendGM("rungm", {GmArgument("../../etc/passwd"), GmArgument("debug/cheat")});
  g_fnSendGM("savebuild", {});
  g_fnSendGM("saveres", {});
  EXPECT_THAT(eng_.console().Lines(), IsEmpty());
  EXPECT_THAT(Sent(), IsEmpty());
}

TEST_F(GmCommandTest, DiagnosticWordsPrintOrShowWhatTheyKnow) {
  // The server time shows in local calendar parts: the test's zone is UTC+8 whatever the machine's.
  const test_support::ScopedTimeZone zone("XST-8");
  eng_.settings().SetString("DefaultUser", "player@example");
  eng_.server_clock().Set(1767225600 + 3 * 3600 + 4 * 60 + 5);  // 2026-01-01 03:04:05 UTC
  g_fnSendGM("account_info", {});
  // Asked first with no services, when the server id falls back to 0 and no address line is shown,
  // then again with both services, which adds that line and puts 31 before the time.
  g_fnSendGM("server_info", {});
  game::g_gm_services().selected_server = [] { return game::GmServices::Server{7, "10.0.0.7", 9100}; };
  game::g_gm_services().logic_server_id = [] { return std::optional<int64_t>(31); };
  g_fnSendGM("server_info", {});
  EXPECT_THAT(Tooltips(), ElementsAre("player@example", "[0] 2026-1-1 11-4-5", "[7] 10.0.0.7:9100",
                                      "[31] 2026-1-1 11-4-5"));

  eng_.console().Clear();
  g_fnSendGM("getneighbors", {GmArgument(int64_t{12})});
  // A word that is not a number gets a message instead of a list, and it is still kept from the
  // server, as the empty Sent at the end shows.
  g_fnSendGM("getneighbors", {GmArgument("north")});
  g_fnSendGM("open", {});
  EXPECT_THAT(eng_.console().Lines(),
              ElementsAre(std::string(38, '#'), "### area : 12 neighbor list ###", std::string(38, '#'),
                          "getneighbors: the area id is not a whole number", std::string(30, '-'),
                          " all open nation:", " all open region:", std::string(30, '-')));
  EXPECT_THAT(Sent(), IsEmpty());
}

TEST_F(GmCommandTest, ReleaseBuildHasNoLocalWordsAndSendsThemAll) {
  // The switch is read at each call, so turning it off after the set-up is enough.
  eng_.device().debug_scripts = false;
  eng_.console().Clear();
  g_fnSendGM("gui", {});
  g_fnSendGM("info", {});
  g_fnSendGM("openguozhan", {});
  g_fnSendGM("sendevt", {GmArgument("TOOLTIP_CLEAR")});
  EXPECT_FALSE(game::CUIFileHelper::Singleton().GetVisiable());
  EXPECT_FALSE(game::g_fn_open_guozhan);
  EXPECT_EQ(Raised(EVTID::TOOLTIP_CLEAR), 0);
  // Four send lines and nothing else: "info" no longer prints its block here, though it is sent in
  // both kinds of build.
  EXPECT_THAT(eng_.console().Lines(), ElementsAre(kSendLine, kSendLine, kSendLine, kSendLine));
  EXPECT_THAT(Sent(), ElementsAre(SentGm{"gui", {}}, SentGm{"info", {}}, SentGm{"openguozhan", {}},
                                  SentGm{"sendevt", {"TOOLTIP_CLEAR"}}));
}

}  // namespace
