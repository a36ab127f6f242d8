/*
 * Covers the login client from the first server list to the restart after a failed sign-in. Server
 * lists reach it as SDK events: it selects a server, refreshes the account display and, on the
 * first list, moves the game to Login. The tests set up the SDK before BootToLogin whenever the
 * boot itself should see the values, and use Choose for lists that arrive later. Two plain
 * functions, for packing a server entry and for the text of a kick, are checked by their results.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/login_event.h"
#include "support/game_road.h"

namespace {

using engine::ServerEntry;
using game::g_login_client;
using namespace ::testing;

ServerEntry Server(int id, std::string extra, int state = 1) {
  ServerEntry s;
  s.id = id;
  s.name = "S" + std::to_string(id);
  s.ip = "127.0.0.1";
  s.port = 1000 + id;
  s.state = state;
  s.role_name = "Knight";
  s.extra_role_data = std::move(extra);
  return s;
}

class LoginClientRoad : public test_support::GameRoad {
 protected:
  // Delivers a server list the way the SDK does, and gives the selected id.
  std::optional<int> Choose(std::vector<ServerEntry> servers, int recommended) {
    // The list is put in place before the event fires, because the event itself carries no
    // servers.
    eng_.net_login().SetServers(std::move(servers), recommended);
    eng_.net_login().Fire(engine::NetLoginEvent::ServerListSucceeded, "9");
    return g_login_client->GetSelectedServerId();
  }
};

TEST_F(LoginClientRoad, TheFirstServerListSelectsAServerAndEntersLogin) {
  // Configured before the boot, so that this is the first list the client receives.
  eng_.net_login().config().servers = {Server(1, R"({"BindName":1,"UpTime":1700000000})")};
  eng_.net_login().config().recommended_id = 1;
  BootToLogin();
  ASSERT_TRUE(g_login_client);
  EXPECT_EQ(g_login_client->GetSelectedServerId(), 1);
  EXPECT_EQ(eng_.states().Current(), static_cast<int>(game::EGameState::Login));
  EXPECT_THAT(eng_.store().Calls(), ElementsAre("SilentSignIn"));
  EXPECT_EQ(eng_.net_login().sign_ins(), 1) << "the silent sign-in failed, so the SDK signs in";
  EXPECT_FALSE(eng_.net().notice()) << "the operation mask closes with the server list";
}

TEST_F(LoginClientRoad, ServerChoiceTakesTheGreatestPositiveUpTimeElseTheRecommended) {
  BootToLogin();
  struct Case {
    const char* name;
    std::vector<ServerEntry> servers;
    int recommended;
    std::optional<int> selected;
  };
  // A server replaces the choice only with a strictly greater UpTime above zero. Times of 10, 30
  // and 20 select server 2; with 30 on both 2 and 3 the earlier one stays. Zero, negative or
  // unreadable times leave no candidate, and the recommended id is used.
  const Case cases[] = {
      {"empty list", {}, 5, 5},
      {"all zero", {Server(1, R"({"UpTime":0})"), Server(2, R"({"UpTime":0})")}, 2, 2},
      {"greatest wins", {Server(1, R"({"UpTime":10})"), Server(2, R"({"UpTime":30})"), Server(3, R"({"UpTime":20})")}, 1, 2},
      {"tie takes the earlier", {Server(1, R"({"UpTime":5})"), Server(2, R"({"UpTime":30})"), Server(3, R"({"UpTime":30})")}, 1, 2},
      {"not json", {Server(1, "not json"), Server(2, "")}, 2, 2},
      {"negative is none", {Server(1, R"({"UpTime":-4})")}, 1, 1},
  };
  for (const Case& c : cases) {
    // The cases are const and Choose takes its list by value, so each pass works on a copy.
    std::vector<ServerEntry> servers = c.servers;
    if (c.servers.empty()) eng_.net_login().config().servers = {Server(5, "")};
    EXPECT_EQ(Choose(servers, c.recommended), c.selected) << c.name;
  }
}

TEST_F(LoginClientRoad, WithAnEmptyListTheRecommendedServerStaysSelectable) {
  eng_.net_login().config().servers = {Server(5, "")};
  eng_.net_login().config().recommended_id = 5;
  BootToLogin();
  // Server 5 is no longer in the list that arrives, yet the selection must still give a whole
  // entry and not just an id.
  Choose({}, 5);
  auto selected = g_login_client->GetSelectedServer();
  ASSERT_TRUE(selected);
  EXPECT_EQ(selected->id, 5);
}

TEST_F(LoginClientRoad, ExtraRoleDataThatDoesNotParseShowsTheNameAsUnbound) {
  BootToLogin();
  auto bound = game::PackServerTable(Server(1, R"({"BindName":1,"UpTime":7})"));
  EXPECT_EQ(bound.up_time, 7);
  EXPECT_EQ(bound.role_name, "Knight");
  // The key has no quotes and the brace is not closed, so this is not JSON. The time falls back to
  // 0 and the name gets the guest mark.
  auto broken = game::PackServerTable(Server(2, "{BindName:1"));
  EXPECT_EQ(broken.up_time, 0);
  EXPECT_EQ(broken.role_name, "Knight (guest)");
  EXPECT_FALSE(broken.left_time);
  auto maintained = game::PackServerTable(Server(3, "", 2));
  EXPECT_FALSE(maintained.left_time) << "none given: the maintenance notice counts an hour";
  ServerEntry timed = Server(4, "", 2);
  timed.left_time = 59;
  EXPECT_EQ(game::PackServerTable(timed).left_time, 59);
}

TEST_F(LoginClientRoad, ALaterServerListRefreshesTheAccountWithoutASwitch) {
  BootToLogin();
  // The boot switches states too, so the count is taken after it.
  const int switches = eng_.states().switches();
  eng_.events().ClearHistory();
  std::optional<int> ran;
  int runs = 0;
  // The callback runs for one list only: two lists arrive and runs stays at 1. It reads the
  // selection itself, which shows that the new server is selected before the callback is called.
  g_login_client->SetServerInfoCallback([&] {
    ++runs;
    ran = g_login_client->GetSelectedServerId();
  });
  Choose({Server(4, R"({"UpTime":3})")}, 4);
  Choose({Server(4, R"({"UpTime":3})")}, 4);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(ran, 4);
  EXPECT_EQ(eng_.states().switches(), switches);
  int refreshes = 0;
  // The comparison adds 1 for a match and 0 otherwise. Unlike the callback, the refresh comes with
  // every list.
  for (const auto& r : eng_.events().History()) refreshes += r.id == game::EVTID::LOGIN_ACCOUNT_REFRESH;
  EXPECT_EQ(refreshes, 2);
}

TEST_F(LoginClientRoad, KickTextFollowsTheResult) {
  BootToLogin();
  struct Case {
    int result;
    int param1;
    std::string text;
    std::string title;
  };
  // Result 7 puts param1 into the text as minutes. Results without a text of their own, such as 8
  // and -2, show their number in brackets, while 0 shows the plain sentence.
  const Case cases[] = {
      {0, 0, "You were disconnected", "Tip"},
      {1, 0, "Your account logged in elsewhere", "Tip"},
      {7, 15, "You are banned for 15 minutes", "Tip"},
      {8, 0, "You were disconnected(8)", "Tip"},
      {13, 0, "Your role was moved", "Tip"},
      {19, 0, "The connection was taken over elsewhere", "Connection"},
      {-2, 0, "You were disconnected(-2)", "Tip"},
  };
  for (const Case& c : cases) {
    const engine::KickNotice notice = game::KickNoticeFor(c.result, c.param1);
    EXPECT_EQ(notice.text, c.text) << c.result;
    EXPECT_EQ(notice.title, c.title) << c.result;
  }
  // Only the takeover offers to reconnect; result 8 stands for the ordinary notice with OK.
  EXPECT_EQ(game::KickNoticeFor(19, 0).button, "Reconnect");
  EXPECT_EQ(game::KickNoticeFor(8, 0).button, "OK");
}

TEST_F(LoginClientRoad, SdkSignInFailureOffersOnlyTheExitWhichStartsTheGameAgain) {
  // Must be set before the boot, since the SDK signs in during it.
  eng_.net_login().config().sign_in_succeeds = false;
  BootToLogin();
  const engine::DialogRequest* dialog = eng_.dialogs().Shown();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->text, "The login service could not start");
  EXPECT_EQ(eng_.net_login().sign_ins(), 1);
  // Drops the Splash of the first boot, so that the count further down sees only the one caused by
  // the exit.
  eng_.events().ClearHistory();
  EXPECT_TRUE(eng_.dialogs().TapOk());
  EXPECT_EQ(eng_.net_login().exits(), 1);
  // The splash led on to the update check's preloading, where the game waits for a sign-in.
  EXPECT_EQ(eng_.states().Current(), static_cast<int>(game::EGameState::Preloading));
  // The exit ran the boot and the login stage again: a new login client signs in anew.
  EXPECT_EQ(eng_.net_login().sign_ins(), 2);
  ASSERT_TRUE(g_login_client);
  // Fetched again, because the earlier pointer belongs to the dialog that was just answered.
  dialog = eng_.dialogs().Shown();
  ASSERT_NE(dialog, nullptr) << "the second sign-in fails as the first did";
  EXPECT_EQ(dialog->text, "The login service could not start");
  int splash = 0;
  for (const auto& r : eng_.events().History())
    splash += r.id == game::EVTID::GE_GAME_STATE_ENTER && r.args.i == static_cast<int>(game::EGameState::Splash);
  EXPECT_EQ(splash, 1);
  // Once the player signs in, the account's server list takes the game to Login.
  eng_.net_login().config().sign_in_succeeds = true;
  // This OK exits once more, and the third sign-in succeeds: the first two were the boot and the
  // restart after the first exit.
  EXPECT_TRUE(eng_.dialogs().TapOk());
  EXPECT_EQ(eng_.net_login().sign_ins(), 3);
  EXPECT_EQ(eng_.states().Current(), static_cast<int>(game::EGameState::Login));
}

}  // namespace
