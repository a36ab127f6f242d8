// The chosen server's country and the GM words' role and server facts, end to end over loopback.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/login_event.h"
#include "game/script/game_function.h"
#include "support/loopback_road.h"

namespace {

using namespace game;
using namespace ::testing;

// Checks which country the enter request carries and what two GM words print. The country is
// written into the server list before entering, and the decoded request shows two fields:
// LoginCountry holds just what the server's name matched, while Country falls back to the device's
// when nothing matched. The GM test enters the same way, then reads the console and the event
// history.
class ServerCountryRoad : public test_support::LoopbackRoad {
 protected:
  // Enters the game from a server list whose one server names the country.
  CProtoClient2LogicEnterGame EnterWithCountry(std::optional<std::string> country) {
    StartServer(Account("existing_role.json"));
    // Has to precede EnterTheGame, which sends the request under test; nullopt clears whatever
    // country the entry held.
    eng_.net_login().config().servers[0].country = std::move(country);
    EnterTheGame();
    return Sent<CProtoClient2LogicEnterGame>(MSGID::CLIENT_2_LOGIC_ENTER);
  }
};

TEST_F(ServerCountryRoad, TheEnterRequestCarriesTheCountryTheServerListNames) {
  const auto enter = EnterWithCountry("Brazil");
  EXPECT_EQ(enter.Country.value(), 2);
  EXPECT_EQ(enter.LoginCountry.value(), 2);
  EXPECT_TRUE(eng_.console().HasPart("GetServerCountryDesc Found:Brazil"));
  EXPECT_EQ(g_fn_GetServerCountryDesc(), 2);
}

// The device's language, "en", names country 1.
TEST_F(ServerCountryRoad, ACountryNoRowListsFallsBackToTheDevice) {
  const auto enter = EnterWithCountry("Atlantis");
  EXPECT_EQ(enter.Country.value(), 1);
  // Zero means no match, yet the field is still sent: value() would throw if it were absent.
  EXPECT_EQ(enter.LoginCountry.value(), 0);
  EXPECT_EQ(g_fn_GetServerCountryDesc(), 0);
}

TEST_F(ServerCountryRoad, AServerWithoutACountryFallsBackToTheDevice) {
  const auto enter = EnterWithCountry(std::nullopt);
  EXPECT_EQ(enter.Country.value(), 1);
  EXPECT_EQ(enter.LoginCountry.value(), 0);
}

TEST_F(ServerCountryRoad, GmWordsShowTheRoleAndTheServers) {
  EnterWithCountry(std::nullopt);
  eng_.device().debug_scripts = true;
  eng_.console().Clear();
  // Drops events raised while entering, so the tips counted below come from the two GM words
  // alone.
  eng_.events().ClearHistory();
  eng_.Call("gm", [] { g_fnSendGM("info", {}); });
  EXPECT_TRUE(eng_.console().HasPart("-------role id-------\t1001"));
  eng_.Call("gm", [] { g_fnSendGM("server_info", {}); });
  std::vector<std::string> tips;
  for (const auto& r : eng_.events().History())
    if (r.id == EVTID::TOOLTIP_ADD_MSG) tips.push_back(r.args.Text(1));
  // The history is not cleared between the words, so "info" adding a tip of its own would break
  // this count.
  ASSERT_EQ(tips.size(), 2u);
  EXPECT_EQ(tips[0], "[1] 127.0.0.1:" + std::to_string(server_->port()));
  EXPECT_THAT(tips[1], ::testing::StartsWith("[7] "));
}

}  // namespace
