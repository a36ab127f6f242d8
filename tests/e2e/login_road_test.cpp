// The road into the game end to end: the client's engine loop and the local server over real
// loopback sockets, from the SDK sign-in to the Main state, with the failures on the way.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/parameter_def.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/login_res/login_event.h"
#include "game/script/building/building_info_mgr.h"
#include "game/script/game_event.h"
#include "game/script/other_alliance_info.h"
#include "game/script/other_role_info.h"
#include "game/script/player/player_attribute.h"
#include "game/script/player/shut_down.h"
#include "game/script/friend/friend_mgr.h"
#include "game/script_modules.h"
#include "support/fault_relay.h"
#include "support/loopback_peer.h"
#include "support/loopback_road.h"
#include "support/pvp_battle.h"
#include "tools/devserver/devserver.h"

namespace {

using namespace game;
using namespace ::testing;

// A parameter table of one row, in the reader's format, as the server sends it.
constexpr const char* kParameterTable = "wov 1\nId:INT\tValue:INT\n8\t77\nend\n";

// The base fixture of the tests below. It hands the name of a time zone to LoopbackRoad, and the
// classes derived from it add what a restart, a relay fault or another zone needs.
class LoginRoadEndToEnd : public test_support::LoopbackRoad {
 protected:
  // The zone reaches the server as an offset in seconds: Asia/Shanghai is UTC+8, so the timezone
  // notice carries 8 * 3600 = 28800. A test that needs another zone passes its name through a
  // derived fixture.
  explicit LoginRoadEndToEnd(const char* tz = "Asia/Shanghai") : LoopbackRoad(tz) {}
};

// The undisturbed entry with a role that exists. The tokens and the device id are set before
// EnterTheGame because the login message, the enter message and the analytics log are checked for
// them afterwards.
TEST_F(LoginRoadEndToEnd, ExistingRoleReachesTheMainStateAndKeepsItsHeartbeat) {
  StartServer(Account("existing_role.json"));
  eng_.analytics().SetTokens({{"enter_game", "eg0001"}});
  eng_.device().device_id = "dev-42";
  EnterTheGame();

  // ElementsAre below compares the whole list in order, so one message too many fails it just as a
  // missing one does. Settling first lets late messages arrive before the list is read.
  Settle();
  // The world map's entry asks for its fixed buildings and the blocks around the base.
  EXPECT_THAT(Received(), ElementsAre(MSGID::CLIENT_2_LOGIN_CONNECT, MSGID::CLIENT_2_LOGIN_LOGIN,
                                      MSGID::CLIENT_2_LOGIC_ENTER, MSGID::C2S_SET_NOTICE_TIMEZONE,
                                      MSGID::C2S_MAP_FIXED_BUILDING, MSGID::C2S_ENTER_MAP));
  // The streamed text is evaluated when the expectation fails and not otherwise, so front() is not
  // called on an empty list.
  EXPECT_TRUE(server_->failures().empty()) << server_->failures().front();
  EXPECT_EQ(Sent<CProtoC2SNoticeTimezone>(MSGID::C2S_SET_NOTICE_TIMEZONE).TimezoneTimeOffset.value(), 28800);
  EXPECT_EQ(server_->CountOf(MSGID::C2S_PLAYER_PLATFORM_BIND), 0) << "no store uid, no binding";

  const auto login = Sent<CProtoClient2LoginUser3rdLogin>(MSGID::CLIENT_2_LOGIN_LOGIN);
  EXPECT_EQ(login.ServerId.value(), 1);
  EXPECT_EQ(login.DeviceId.value(), "dev-42");
  const auto enter = Sent<CProtoClient2LogicEnterGame>(MSGID::CLIENT_2_LOGIC_ENTER);
  EXPECT_EQ(enter.Position.value(), 0);
  EXPECT_EQ(enter.RoleID.value(), "1001");
  EXPECT_EQ(enter.Language.value(), 1);
  EXPECT_EQ(enter.UserID.value(), "0") << "none goes out as zero";
  EXPECT_EQ(enter.Authority.value(), 0u);
  EXPECT_EQ(enter.PlatformID.value(), 0);
  EXPECT_EQ(enter.LoginIp.value(), "");
  EXPECT_EQ(enter.Tracker.value(), 0);
  EXPECT_EQ(enter.SdkID.value(), "en");
  EXPECT_EQ(enter.Mac.value(), "dev-42");

  EXPECT_EQ(eng_.server_clock().Now(), 1700000100);
  EXPECT_EQ(eng_.settings().GetString("LastPlayedRole", ""), "1001");
  EXPECT_EQ(eng_.net_login().reported_role_id(), "1001");
  EXPECT_TRUE(g_game_client->IsValid());
  EXPECT_TRUE(g_game_client->IsLoadSceneBegin());
  EXPECT_EQ(g_game_client->logic_server_id, 7);
  EXPECT_EQ(g_game_client->player_attribute->GetRoleIdString(), "1001");
  EXPECT_THAT(eng_.analytics().Log(), ElementsAre("event enter_game 0", "token eg0001"));
  EXPECT_FALSE(eng_.net().notice()) << "the loading screen's close takes the operation mask away";
  EXPECT_FALSE(eng_.net().IsInputBlocked());
  EXPECT_FALSE(CCommandExecutor_Get()) << "the loader completed";
  EXPECT_TRUE(Raised(EVTID::GAME_ENTER_GAME));

  // The heartbeat: nothing before 60 s, then one every 60 s.
  eng_.Advance(59);
  // A beat sent too early would still be on its way through the socket. Settling before the count
  // makes the zero mean that none was sent within the first 59 s.
  Settle();
  EXPECT_EQ(server_->CountOf(MSGID::C2S_FRESH_COUNTER), 0);
  for (int beat = 1; beat <= 3; ++beat) {
    // The first step adds 1 s to the 59 s already passed, the others add 60 s, so the beats fall
    // at 60, 120 and 180 s. The wait stands inside the loop because each beat has to reach the
    // server before the clock moves on; the equality would also miss its value if two came at
    // once.
    eng_.Advance(beat == 1 ? 1 : 60);
    ASSERT_TRUE(Pump([&] { return server_->CountOf(MSGID::C2S_FRESH_COUNTER) == beat; })) << beat;
  }
  // Settling once more gives a surplus fourth beat the time to show up in the count.
  Settle();
  EXPECT_EQ(server_->CountOf(MSGID::C2S_FRESH_COUNTER), 3);

  // No line of either side carries the session id or the verify answer.
  const uint32_t answer = *eng_.net_login().VerifyAnswer(12345);
  EXPECT_FALSE(AnyLineHas("sid-7a61c2"));
  EXPECT_FALSE(AnyLineHas(std::to_string(answer)));
  // The counterpart of the two checks above: the login message was logged, with its session id
  // masked. Without it, those two would also pass if nothing had been logged at all.
  EXPECT_TRUE(AnyLineHas("SID=\"<hidden>\""));
}

// Drives the creation of a role through the game client's own calls, without the screen. The
// account answers the first name check with 2 and the second with 0, and the first registration
// with 7, so both calls are made twice.
TEST_F(LoginRoadEndToEnd, NewRoleGoesThroughTheNameCheckAndTheFirstRegistration) {
  StartServer(Account("new_role.json"));
  eng_.analytics().SetTokens({{"register", "rg0001"}});
  BootToLogin();
  PressEnter();
  // The main state cannot be waited for here, because a role without a name does not get there.
  // The timezone notice is the last message of the expected list, so its arrival marks the end of
  // this stage.
  ASSERT_TRUE(Pump([&] { return server_->CountOf(MSGID::C2S_SET_NOTICE_TIMEZONE) == 1; })) << Ids();
  Settle();
  EXPECT_THAT(Received(), ElementsAre(MSGID::CLIENT_2_LOGIN_CONNECT, MSGID::CLIENT_2_LOGIN_LOGIN,
                                      MSGID::CLIENT_2_LOGIC_ENTER, MSGID::C2S_GET_SDKID_2_INVITATION_CODE,
                                      MSGID::C2S_SET_NOTICE_TIMEZONE));
  ASSERT_TRUE(g_game_client);
  EXPECT_FALSE(g_game_client->IsValid());
  EXPECT_EQ(g_game_client->mgr_friend->GetLastInvitedCode(), "ABC23456789");
  EXPECT_TRUE(Raised(EVTID::FIRST_REGISTER_CHANGED));

  std::vector<int> name_answers;
  eng_.events().Register(EVTID::PLAYER_CHANGE_INFO_UPDATE_NAME,
                         [&](int, const engine::EventArgs& a) { name_answers.push_back(a.i); });
  // The same name goes out twice and each round waits for its own answer, i + 1 in all, before the
  // next is sent. That ties the answers to their requests: first 2, then 0.
  for (int i = 0; i < 2; ++i) {
    eng_.Call("name edit", [] { g_game_client->SendCheckName("Ann"); });
    ASSERT_TRUE(Pump([&] { return name_answers.size() == static_cast<std::size_t>(i + 1); }));
  }
  EXPECT_THAT(name_answers, ElementsAre(2, 0));
  EXPECT_EQ(Sent<CProtoC2SCheckPlayerName>(MSGID::C2S_CHECK_PLAYER_NAME).Name.value(), "Ann");
  EXPECT_EQ(g_game_client->player_attribute->GetName(), "") << "the role has no name yet";

  eng_.Call("confirm", [] { g_game_client->SendRegisterMessage("Ann", ""); });
  // The refused registration is checked by what does not happen, so there is no condition to pump
  // for. The loop is left to settle instead, and then the role must still be invalid and the state
  // still Login.
  Settle();
  EXPECT_FALSE(g_game_client->IsValid()) << "Result 7 keeps the role in creation";
  EXPECT_EQ(eng_.states().Current(), static_cast<int>(EGameState::Login));
  eng_.Call("confirm", [] { g_game_client->SendRegisterMessage("Ann", ""); });
  ASSERT_TRUE(Pump([&] { return InMain(); }));
  EXPECT_TRUE(g_game_client->IsValid());
  EXPECT_EQ(g_game_client->player_attribute->GetName(), "Ann") << "the role bears the name it was given";
  EXPECT_THAT(eng_.analytics().Log(), ElementsAre("event register 0", "token rg0001"));

  // A role made in this session gets its heartbeat like one that existed before: after 60 s the
  // server has counted one.
  eng_.Advance(60);
  ASSERT_TRUE(Pump([&] { return server_->CountOf(MSGID::C2S_FRESH_COUNTER) == 1; }));
}

// Goes the same way as the test before, but through the screen's own elements, while the loading
// bar is watched. The progress receiver is registered before the boot so that no report of the
// load is missed.
TEST_F(LoginRoadEndToEnd, ANewRoleIsNamedOnTheRoleCreationScreenWhileTheLoadingBarStands) {
  StartServer(Account("new_role.json"));
  eng_.analytics().SetTokens({{"register", "rg0001"}});
  std::vector<double> progress;
  eng_.events().Register(EVTID::COMMAND_PROGRESS, [&](int, const engine::EventArgs& a) {
    progress.push_back(std::stod(a.Text(1)));
  });
  // Looks the controller up anew on every call and may give null before the screen has been made.
  // The wait below therefore tests the pointer before it asks whether the screen shows.
  auto creation = [] { return CUIManage::Singleton().GetUIController("CRegisterUI"); };
  // Gives a copy of the element's text. The path has to name an element that exists by then, as
  // the result of Find is dereferenced directly; the calls below come after the screen is known to
  // show.
  auto text = [](std::string_view path) { return ui_touch::Find(path)->text; };
  BootToLogin();
  PressEnter();
  // The device account's code arrives and fills the invitation panel.
  ASSERT_TRUE(Pump([&] { return creation() && creation()->IsShowing() && Raised(EVTID::FIRST_REGISTER_CHANGED); }))
      << Ids();
  EXPECT_EQ(text("CRegisterUI/CRegisterPrefab/6"), "Invitation code entered");
  EXPECT_EQ(text("CRegisterUI/CInvitedCodePrefab/4"), "ABC23456789");

  // The bar stands at the wait for entry: the modules and the enter request done.
  const double modules = static_cast<double>(script_modules::Built(script_modules::GameStage()).size());
  // Finished steps over all steps: every module and the enter request are done, out of the modules
  // and 12 more. With 20 modules, for example, the bar would stand at 21 / 32 = 0.65625. Reading
  // the module count from the stage keeps the expectation right when modules are added.
  const double standing = (modules + 1) / (modules + 12);
  ASSERT_FALSE(progress.empty());
  EXPECT_NEAR(progress.back(), standing, 1e-6);
  // Remembers how many reports had come by now. The loop after the first registration starts at
  // this index and so looks at the reports made while the role was being named.
  const std::size_t reports = progress.size();

  // The server finds the first name taken, then free.
  std::vector<int> name_answers;
  eng_.events().Register(EVTID::PLAYER_CHANGE_INFO_UPDATE_NAME,
                         [&](int, const engine::EventArgs& a) { name_answers.push_back(a.i); });
  // Typing is pumped too, as it may not succeed at the first attempt. The blanks around the name
  // are part of the test: the server must receive "Knight" without them. Both rounds type the same
  // name, and each waits for one more answer than the round before.
  for (std::size_t i = 0; i < 2; ++i) {
    ASSERT_TRUE(Pump([] { return ui_touch::Type("CRegisterUI/CRegisterPrefab/3", " Knight "); }));
    ASSERT_TRUE(Pump([&] { return name_answers.size() == i + 1; }));
  }
  EXPECT_EQ(Sent<CProtoC2SCheckPlayerName>(MSGID::C2S_CHECK_PLAYER_NAME).Name.value(), "Knight");
  EXPECT_EQ(text("CRegisterUI/CRegisterPrefab/4"), "This name is available");

  // The first registration is answered 7: the screen stays and says why.
  ASSERT_TRUE(ui_touch::Touch("CRegisterUI/CRegisterPrefab/7"));
  ASSERT_TRUE(Pump([&] { return text("CRegisterUI/CRegisterPrefab/4") == "This name is already taken"; }));
  EXPECT_TRUE(creation()->IsShowing());
  EXPECT_FALSE(g_game_client->IsValid());
  // The bar may report again while the screen stands, but each such report has to repeat the
  // standing value. A larger one would mean that the load went on without a registered role.
  for (std::size_t i = reports; i < progress.size(); ++i) EXPECT_NEAR(progress[i], standing, 1e-6) << i;

  // The second is answered 0: the screen closes and the load goes on into the game.
  ASSERT_TRUE(ui_touch::Touch("CRegisterUI/CRegisterPrefab/7"));
  ASSERT_TRUE(Pump([&] { return InMain(); })) << Ids();
  EXPECT_FALSE(creation()->IsShowing());
  EXPECT_TRUE(g_game_client->IsValid());
  EXPECT_THAT(eng_.analytics().Log(), ElementsAre("event register 0", "token rg0001"));
  const auto registration = Sent<CProtoC2SFirstInitRoleData>(MSGID::CS2_FIRST_INIT_ROLE_DATA);
  EXPECT_EQ(registration.RoleName, "Knight");
  EXPECT_EQ(registration.InvitationCode, "ABC23456789");
  // Both touches of the confirm button reached the server: the registration answered 7 and the one
  // answered 0.
  EXPECT_EQ(server_->CountOf(MSGID::CS2_FIRST_INIT_ROLE_DATA), 2);
  EXPECT_GT(progress.back(), standing);
  EXPECT_TRUE(server_->failures().empty());
}

// Records for each state entered whether the preload scene was shown at that very moment, then
// compares the first three records.
TEST_F(LoginRoadEndToEnd, ThePreloadScreenShowsThroughTheUpdateCheckAndHidesOnTheWayToTheLogin) {
  StartServer(Account("existing_role.json"));
  std::vector<std::string> states;
  // The receiver has to be in place before EnterTheGame, or the entry into Splash would be missing
  // from the list. Each record is the state's number, with " preload" behind it when the scene
  // exists and is shown, so Splash gives "0 preload" and Login gives "2".
  eng_.events().Register(EVTID::GE_GAME_STATE_ENTER, [&](int, const engine::EventArgs& a) {
    const engine::Scene* preload = eng_.gui().FindScene("preload");
    states.push_back(std::to_string(a.i) + (preload && preload->IsShown() ? " preload" : ""));
  });
  EnterTheGame();
  // Splash, the update check's Preloading, Login, then the game.
  ASSERT_GE(states.size(), 3u);
  // Only the first three states are compared; those of the game itself may follow. Building the
  // range to begin() + 3 relies on the size check above, which ends the test when fewer states
  // came.
  EXPECT_THAT(std::vector<std::string>(states.begin(), states.begin() + 3),
              ElementsAre("0 preload", "1 preload", "2"));
  const engine::Scene* preload = eng_.gui().FindScene("preload");
  ASSERT_NE(preload, nullptr);
  EXPECT_FALSE(preload->IsShown()) << "not listed among the screens in the game";
}

// Uses a bare socket as a second client, so that nothing of the engine's network layer limits what
// is sent. The server has to deal with it and still serve the real client.
TEST_F(LoginRoadEndToEnd, AfterAClientFloodsTheServerTheNextReachesTheMainState) {
  StartServer(Account("existing_role.json"));
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  // The port and the address go into the structure in network byte order, hence htons and htonl.
  at.sin_port = htons(server_->port());
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
  std::string flood;
  // Puts 2000 connect messages with empty bodies one behind the other in a single buffer, so that
  // they reach the server in one burst.
  for (int i = 0; i < 2000; ++i) flood += engine::EncodeFrame(MSGID::CLIENT_2_LOGIN_CONNECT, "");
  // With MSG_NOSIGNAL, a server that closes the connection during the send gives an error here and
  // not a SIGPIPE, which would end the whole test process. The comparison with the full size also
  // catches a send that took only part of the buffer.
  ASSERT_EQ(::send(fd, flood.data(), flood.size(), MSG_NOSIGNAL), static_cast<ssize_t>(flood.size()));
  ASSERT_TRUE(Pump([&] { return AnyLineHas("client flooded the server with "); }));
  // The flooding socket is still open on this side and is closed after the checks, so the game's
  // entry does not depend on the other client hanging up first.
  EnterTheGame();
  EXPECT_FALSE(AnyLineHas("timed out")) << "the client was served at once";
  ::close(fd);
}

// Sends the messages a server may push during play one after another and waits for the effect of
// each before the next goes out, so every check belongs to its own push.
TEST_F(LoginRoadEndToEnd, PushesDuringPlay) {
  StartServer(Account("existing_role.json"));
  eng_.analytics().SetTokens({{"zonline_15", "zo0015"}});
  EnterTheGame();

  ASSERT_TRUE(server_->Send(MSGID::S2C_LAUNCH_INTERNET_SPEED, nlohmann::json::object()));
  ASSERT_TRUE(Pump([&] { return server_->CountOf(MSGID::C2S_LAUNCH_INTERNET_SPEED_RESPOND) == 1; }));

  ASSERT_TRUE(server_->Send(MSGID::LOGIC_2_CLIENT_ASK_SERVER_TIME_RESP, {{"Result", 5}, {"Time", 1700009999u}}));
  ASSERT_TRUE(Pump([&] { return eng_.server_clock().Now() == 1700009999; })) << "set whatever the Result";

  server_->SendKick(MSGID::LOGIN_2_CLIENT_KICK, 8);
  // That nothing happened cannot be waited for, so the loop settles before the notices are
  // checked. The same kick with code 8 then comes from the logic service and does leave a notice,
  // which shows that the message id makes the difference.
  Settle();
  EXPECT_TRUE(eng_.net_login().kick_notices().empty()) << "a login-service kick does nothing";
  server_->SendKick(MSGID::LOGIC_2_CLIENT_KICK, 8);
  ASSERT_TRUE(Pump([&] { return !eng_.net_login().kick_notices().empty(); }));
  EXPECT_EQ(eng_.net_login().kick_notices()[0].text, "You were disconnected(8)");

  // The log still holds what the entry wrote. Clearing it makes the exact comparison below speak
  // of the pushed event alone, which gives a token line and no event line.
  eng_.analytics().ClearLog();
  ASSERT_TRUE(server_->Send(MSGID::S2C_EVENT_TRACKER, {{"EventId", 8}}));
  ASSERT_TRUE(Pump([&] { return !eng_.analytics().Log().empty(); }));
  EXPECT_THAT(eng_.analytics().Log(), ElementsAre("token zo0015"));

  // Both times travel as text and are read back as the same text; no conversion lies between the
  // push and the getters.
  ASSERT_TRUE(server_->Send(MSGID::S2C_SHUTDOWN_MSG_SYN, {{"CloseTime", "1700003600"}, {"OpenTime", "1700010800"}}));
  ASSERT_TRUE(Pump([&] { return g_game_client->mgr_shutdown->GetStopServerTime() == "1700003600"; }));
  EXPECT_EQ(g_game_client->mgr_shutdown->GetOpenServerTime(), "1700010800");

  // A lost connection during play opens the server window.
  server_->CloseClient();
  ASSERT_TRUE(Pump([&] { return eng_.net_login().server_windows() == 1; }));
}

// Follows role and alliance summaries from the first request through one combined query to the
// filled objects, then opens the interaction menu for an unknown and for a known role.
TEST_F(LoginRoadEndToEnd, TheCachesAskTheServerInOneQueryPerFrameAndShowItsSummaries) {
  StartServer(Account("existing_role.json"));
  EnterTheGame();
  Settle();
  COtherPlayerRoleInfoMgr& roles = *g_game_client->mgr_other_role_info;
  COtherAllianceBaseMgr& alliances = *g_game_client->mgr_other_alliance_info;
  // The caches tick on the frame timer, which the manual clock moves.
  auto frames_until = [&](const std::function<bool()>& done) {
    // Each attempt moves the clock by one frame period before it looks at the condition. Pump by
    // itself leaves the manual clock where it is, so the caches would not tick and the wait would
    // run out.
    return Pump([&] {
      eng_.Advance(COtherPlayerRoleInfoMgr::kFramePeriod);
      return done();
    });
  };
  roles.GetInfoArray({"2001", "2002", "4242"});
  // The object is taken before any answer has come and is read again afterwards through this same
  // handle. The test thereby shows that the cache fills the object it gave out, and callers may
  // hold on to it while it is still invalid.
  const auto wolves = alliances.GetInfo("3001");
  // Forgets the events of the entry, so that the two update events waited for below can only come
  // from the summaries asked for here.
  eng_.events().ClearHistory();
  ASSERT_TRUE(frames_until([&] { return roles.GetInfo("2002")->IsValid() && wolves->IsValid(); }));
  EXPECT_EQ(server_->CountOf(MSGID::C2S_QUERY_ROLE_LIST_INFO), 1);
  const auto query = Sent<CProtoC2SQuerryRoleListInfo>(MSGID::C2S_QUERY_ROLE_LIST_INFO);
  // The set sorts the ids, which makes the comparison independent of the order in which the cache
  // wrote them into the query.
  std::set<std::string> asked;
  for (const auto& id : query.RoleID) asked.insert(id.Value.value());
  EXPECT_THAT(asked, ElementsAre("2001", "2002", "4242"));
  ASSERT_TRUE(frames_until([&] { return Raised(EVTID::ROLE_INFO_UPDATE) && Raised(EVTID::ALLIANCE_BASE_INFO_UPDATE); }));

  const auto archer = roles.GetInfo("2001");
  EXPECT_EQ(archer->GetRoleName(), "Archer");
  EXPECT_EQ(archer->GetAllianceUid(), "3001");
  EXPECT_EQ(archer->GetBaseLevel(), "9");
  EXPECT_EQ(archer->GetPowerVal(), 18000);
  EXPECT_EQ(roles.GetInfo("2002")->GetRoleName(), "Baron (guest)") << "an unbound name";
  EXPECT_EQ(wolves->GetAllianceName(), "Wolves");
  EXPECT_EQ(wolves->GetMemberNum(), 12);
  EXPECT_FALSE(roles.GetInfo("4242")->IsValid()) << "the server knows no such role";
  EXPECT_TRUE(AnyLineHas("4242 has no summary in \"players\""));

  // The interaction menu of a role asked for the first time opens on the server's answer.
  eng_.events().Raise(EVTID::INTERACTIVE_MENU_OPEN, engine::Args(0, "100", "100", "4343"));
  // The three roles above were asked for in the first query, so the unknown 4343 has to bring the
  // count to 2. Waiting for that ensures that the menu's request really went out before its screen
  // is checked.
  ASSERT_TRUE(frames_until([&] { return server_->CountOf(MSGID::C2S_QUERY_ROLE_LIST_INFO) == 2; }));
  Settle();
  // Gives the caches and the menu one more second of game time in which the screen could wrongly
  // open.
  eng_.Advance(1);
  EXPECT_FALSE(CUIManage::Singleton().GetUIController("CInteractiveMenuUI")->IsShowing()) << "4343 is unknown";
  eng_.events().Raise(EVTID::INTERACTIVE_MENU_OPEN, engine::Args(0, "100", "100", "2001"));
  ASSERT_TRUE(frames_until([] { return CUIManage::Singleton().GetUIController("CInteractiveMenuUI")->IsShowing(); }));
  EXPECT_TRUE(server_->failures().empty());
}

// The reply carries a role whose own Result is 0 under an outer Result of 5. The outer one
// decides: its code is shown, the role is not entered and no game client is made.
TEST_F(LoginRoadEndToEnd, RoleListFailureShowsTheCodeAndEntersNothing) {
  StartServer(Account("existing_role.json", [](nlohmann::json& d) {
    First(d, R"({"on": "CLIENT_2_LOGIN_LOGIN", "send": [{"record": {"Result": 5, "RoleBaseInfo": [
                 {"Result": 0, "UserID": "9", "RoleID": "1001", "Name": "Knight", "Profession": 0}]}}]})");
  }));
  BootToLogin();
  PressEnter();
  ASSERT_TRUE(Pump([&] { return !eng_.net_login().login_error_text().empty(); }));
  Settle();
  EXPECT_EQ(eng_.net_login().login_error_text(), "Login failed (code 5)");
  EXPECT_EQ(server_->CountOf(MSGID::CLIENT_2_LOGIC_ENTER), 0);
  EXPECT_FALSE(g_game_client);
}

// Gives the client a different key before the boot, so the answer it computes does not match what
// the server expects. The refusal arrives as code 1 and stops the road before the enter message.
TEST_F(LoginRoadEndToEnd, WrongVerifyAnswerIsRefused) {
  StartServer(Account("existing_role.json"));
  eng_.net_login().config().verify_key = "ffeeddccbbaa99887766554433221100";
  BootToLogin();
  PressEnter();
  ASSERT_TRUE(Pump([&] { return !eng_.net_login().login_error_text().empty(); }));
  EXPECT_EQ(eng_.net_login().login_error_text(), "Login failed (code 1)");
  EXPECT_EQ(server_->CountOf(MSGID::CLIENT_2_LOGIC_ENTER), 0);
  // An ASSERT because the lines below index the list: with one login message received after the
  // connect message, entry 1 exists and is the login.
  ASSERT_EQ(server_->CountOf(MSGID::CLIENT_2_LOGIN_LOGIN), 1);
  EXPECT_THAT(server_->received()[1].text, HasSubstr("SID=\"<hidden>\""));
  EXPECT_THAT(server_->received()[1].text, HasSubstr("Parm4=\"<hidden>\""));
  EXPECT_FALSE(AnyLineHas("sid-7a61c2"));
}

// The server leaves the first connect message without a reply and then drops the connection. The
// rule holds for one time, so the second entry in the same test meets a server that answers.
TEST_F(LoginRoadEndToEnd, AWithheldSessionAndALostConnectionLeaveACleanStateToEnterAgain) {
  StartServer(Account("existing_role.json", [](nlohmann::json& d) {
    First(d, R"({"on": "CLIENT_2_LOGIN_CONNECT", "times": 1, "send": []})");
  }));
  BootToLogin();
  PressEnter();
  ASSERT_TRUE(Pump([&] { return server_->CountOf(MSGID::CLIENT_2_LOGIN_CONNECT) == 1; }));
  Settle();
  EXPECT_EQ(server_->CountOf(MSGID::CLIENT_2_LOGIN_LOGIN), 0);
  server_->CloseClient();
  ASSERT_TRUE(Pump([&] { return eng_.net_login().server_windows() == 1; }));
  // The lost connection has to undo all that the unfinished handshake set up: the operation mask,
  // the input block and the wait for the reply. Any of them left over would stand in the way of
  // the next entry.
  EXPECT_FALSE(eng_.net().notice());
  EXPECT_FALSE(eng_.net().IsInputBlocked());
  EXPECT_TRUE(eng_.net().PendingWaits().empty());

  // The player reconnects through the server window and enters again; the server now answers.
  ASSERT_TRUE(Pump([&] { return eng_.dialogs().Shown() != nullptr; }));
  // The count is taken before the tap. The client is still in the Login state at that point, so
  // waiting for the state alone would succeed at once, before the restart has begun; a higher
  // count proves a new sign-in.
  const int sign_ins = eng_.net_login().sign_ins();
  ASSERT_TRUE(eng_.dialogs().TapOk());
  ASSERT_TRUE(Pump([&] {
    return eng_.net_login().sign_ins() > sign_ins && eng_.states().Current() == static_cast<int>(EGameState::Login);
  }));
  PressEnter();
  ASSERT_TRUE(Pump([&] { return InMain(); })) << Ids();

  // A session reply that no wait expects is dropped and changes nothing.
  ASSERT_TRUE(
      server_->Send(MSGID::LOGIN_2_CLIENT_CONNECT_RESP, {{"ServerUnixTimeStamp", 1800000000}, {"VerifyID", 12345}}));
  ASSERT_TRUE(Pump([&] { return eng_.console().HasPart("net: message 3 has no receiver"); }));
  EXPECT_LT(eng_.server_clock().Now(), 1800000000);
  // One login message in all: the first attempt ended without a session and sent none, the second
  // sent one, and the stray session reply did not set off another.
  EXPECT_EQ(server_->CountOf(MSGID::CLIENT_2_LOGIN_LOGIN), 1);
}

// Covers a connection that is neither accepted nor refused. The peer listens, but its backlog is
// full, so the attempt stays pending until the client's own time-out ends it.
TEST_F(LoginRoadEndToEnd, ConnectTimeOutOpensTheServerWindowFromACleanState) {
  test_support::LoopbackPeer silent(0);
  ASSERT_TRUE(silent.FillBacklog());
  ListServer(silent.port());
  BootToLogin();
  PressEnter();
  EXPECT_TRUE(eng_.net().notice()) << "the operation mask is up while connecting";
  // The condition is false on purpose, so this merely runs the loop for 30 ms of real time and the
  // result is ignored. The time-out itself is reached by the next line, which moves the manual
  // clock by 30 s.
  Pump([&] { return false; }, std::chrono::milliseconds(30));
  eng_.Advance(30);
  ASSERT_TRUE(Pump([&] { return eng_.net_login().server_windows() == 1; }));
  EXPECT_FALSE(eng_.net().notice());
  EXPECT_FALSE(eng_.net().IsInputBlocked());
}

// An enter reply with Result 3 must leave the client as it was. Parameter 8 shows whether the
// server's table was taken over: it would read 77 then, and it has to stay at 20.
TEST_F(LoginRoadEndToEnd, RefusedEnterReplyChangesNothingAndEndsTheWait) {
  StartServer(Account("existing_role.json", [](nlohmann::json& d) {
    d["enter"]["tables"] = nlohmann::json::array({Table("parameter.wov", kParameterTable)});
    First(d, R"({"on": "CLIENT_2_LOGIC_ENTER", "times": 1,
                 "send": [{"id": "LOGIC_2_CLIENT_ENTER_RESP", "record": {"Result": 3}}]})");
  }));
  BootToLogin();
  PressEnter();
  // Both halves are needed. Before the load starts there is no executor either, so its absence
  // alone would be true too early; together with an existing game client it means that the load
  // has begun and ended.
  ASSERT_TRUE(Pump([&] { return g_game_client && !CCommandExecutor_Get(); })) << Ids();
  Settle();
  EXPECT_EQ(eng_.net_login().login_error_text(), "Login failed (code 3)");
  EXPECT_FALSE(g_game_client->IsValid());
  EXPECT_FALSE(g_game_client->logic_server_id);
  EXPECT_EQ(g_fnGetParameterValue(8, -1), 20) << "as the sample table has it";
  EXPECT_EQ(g_game_client->player_attribute->GetRoleIdString(), "0");
  EXPECT_EQ(server_->CountOf(MSGID::C2S_SET_NOTICE_TIMEZONE), 0);
  EXPECT_EQ(eng_.states().Current(), static_cast<int>(EGameState::Login));
  EXPECT_FALSE(eng_.net().notice());

  // The player enters again: the game stage loads a second time and goes on into the game.
  eng_.console().Clear();
  PressEnter();
  ASSERT_TRUE(Pump([&] { return InMain(); })) << Ids();
  EXPECT_FALSE(eng_.console().Has(std::string(38, '!'))) << "no script error";
}

// The parameter read through g_fnGetParameterValue gives the server's 77 in place of the client's
// 20. The second table has a name the client does not know: it is mentioned in the console and
// does not keep the entry from succeeding.
TEST_F(LoginRoadEndToEnd, EnterReplyTablesReplaceTheClientsBeforeTheManagersRead) {
  StartServer(Account("existing_role.json", [](nlohmann::json& d) {
    d["enter"]["tables"] =
        nlohmann::json::array({Table("parameter.wov", kParameterTable), Table("no_such_table.wov", kParameterTable)});
  }));
  EnterTheGame();
  EXPECT_EQ(g_fnGetParameterValue(8, -1), 77);
  EXPECT_TRUE(eng_.console().HasPart("no_such_table.wov"));
}

// The reply ends right behind the field with the tables, so the tables themselves have arrived
// complete. They must still not be applied, because the record as a whole cannot be read: the code
// shown is -1 and parameter 8 stays at 20.
TEST_F(LoginRoadEndToEnd, EnterReplyCutAfterItsTablesIsRefusedWhole) {
  StartServer(Account("existing_role.json", [](nlohmann::json& d) {
    d["enter"]["tables"] = nlohmann::json::array({Table("parameter.wov", kParameterTable)});
    First(d, R"({"on": "CLIENT_2_LOGIC_ENTER",
                 "send": [{"id": "LOGIC_2_CLIENT_ENTER_RESP", "cut_after": "GameWovArray"}]})");
  }));
  BootToLogin();
  PressEnter();
  ASSERT_TRUE(Pump([&] { return g_game_client && !CCommandExecutor_Get(); })) << Ids();
  EXPECT_TRUE(eng_.console().HasPart("Recv incomplete record"));
  EXPECT_EQ(eng_.net_login().login_error_text(), "Login failed (code -1)");
  EXPECT_FALSE(g_game_client->IsValid());
  EXPECT_EQ(g_fnGetParameterValue(8, -1), 20) << "as the sample table has it";
}

TEST_F(LoginRoadEndToEnd, AServerUnderMaintenanceIsNeverConnected) {
  StartServer(Account("existing_role.json"), 2, 59);
  BootToLogin();
  PressEnter();
  Settle();
  EXPECT_FALSE(server_->HasClient());
  // With 0 as its start position, rfind looks at the beginning of the text alone and gives npos
  // unless the call starts with "Connect". Going through all the calls also catches an attempt
  // that failed, which the server would not have seen.
  for (const std::string& call : eng_.net().Calls()) EXPECT_EQ(call.rfind("Connect", 0), std::string::npos) << call;
  const engine::DialogRequest* dialog = eng_.dialogs().Shown();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->text, "The server is under maintenance for 00:59");
  EXPECT_EQ(dialog->title, "MAINTENANCE") << "titles show in title form";
}

// An exit from the game (the network layer's, or one that an SDK flow asks for) ends the game
// client, returns to Splash and starts the game again: the player signs in anew and enters again.
class LoginRoadExit : public LoginRoadEndToEnd {
 protected:
  // The network layer's exit, up to the Login state of the restarted game.
  void ExitToLogin() {
    // Has to come before the exit: the checks that follow count the entry into Splash and look for
    // the sign-in call, and both must come from this restart and not from the first start.
    Forget();
    eng_.net_login().Exit();
    ExpectRestartedInLogin();
  }
  // Forgets the events and SDK calls so far.
  void Forget() {
    eng_.events().ClearHistory();
    eng_.net_login().ClearCalls();
  }
  // Expects Forget to have run before the exit was set off and timers_in_login_ to have been noted
  // in an earlier Login state. A failed ASSERT here leaves this helper only; the test that called
  // it goes on.
  void ExpectRestartedInLogin() {
    ASSERT_TRUE(Pump([&] { return eng_.states().Current() == static_cast<int>(EGameState::Login); }));
    EXPECT_EQ(EnteredCount(EGameState::Splash), 1) << "Splash once per exit";
    EXPECT_FALSE(g_game_client);
    EXPECT_FALSE(eng_.console().HasPart("deleted while running"));
    EXPECT_FALSE(eng_.net().IsConnected());
    // The count goes back to that of the first Login state. A timer left behind by the ended game
    // client would make it larger and would tick on into the next session.
    EXPECT_EQ(eng_.timers().Count(), timers_in_login_) << "the heartbeat went with the client";
    EXPECT_THAT(eng_.net_login().Calls(), ::testing::Contains("SignInSavedAccount"));
  }
  // The road into the game as EnterTheGame goes it, noting the timers of the Login state.
  void FirstEntry() {
    BootToLogin();
    ASSERT_EQ(eng_.states().Current(), static_cast<int>(EGameState::Login));
    // Noted before the enter button is pressed, because the entry adds the game client's own
    // timers, such as the heartbeat, which must not be part of the reference.
    timers_in_login_ = eng_.timers().Count();
    EnterAgain();
  }
  void EnterAgain() {
    PressEnter();
    ASSERT_TRUE(Pump([&] { return InMain(); })) << Ids();
  }
  // Counts the entries into one state since the events were last forgotten. Each comparison adds 1
  // or 0 to the sum.
  int EnteredCount(EGameState state) {
    int n = 0;
    for (const auto& r : eng_.events().History())
      n += r.id == EVTID::GE_GAME_STATE_ENTER && r.args.i == static_cast<int>(state);
    return n;
  }
  // Decodes the role id of every enter message the server has received since it started, across
  // all restarts. A message without an id adds an empty text, so the size of the list stays equal
  // to the number of messages.
  std::vector<std::string> RoleIdsEntered() {
    std::vector<std::string> ids;
    for (const auto& r : server_->received())
      if (r.id == MSGID::CLIENT_2_LOGIC_ENTER) {
        CProtoClient2LogicEnterGame enter;
        engine::StreamReader reader(r.payload);
        // An EXPECT and not an ASSERT, since ASSERT returns without a value and cannot be used in
        // a function that gives a result.
        EXPECT_TRUE(enter.Read(reader));
        ids.push_back(enter.RoleID.value_or(""));
      }
    return ids;
  }

  // The number of timers in the Login state before the first entry. FirstEntry sets it; a test
  // that goes the road step by step has to set it itself before anything calls
  // ExpectRestartedInLogin.
  std::size_t timers_in_login_ = 0;
};

TEST_F(LoginRoadExit, TheSameAccountSignsInAgainAndEntersTheGameOnceMore) {
  StartServer(Account("existing_role.json"));
  FirstEntry();
  const std::string user = eng_.settings().GetString("DefaultUser", "");
  ASSERT_FALSE(user.empty()) << "the first start registered an account";

  // Two rounds, because a leftover of the first restart might show only in the second. With the
  // first entry that makes three connects and three enter messages, each for role 1001.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ExitToLogin();
    EXPECT_THAT(eng_.net_login().Calls(), Not(Contains("RegisterAccount"))) << "the saved account signs in";
    EXPECT_EQ(eng_.settings().GetString("DefaultUser", ""), user);
    EnterAgain();
    EXPECT_EQ(EnteredCount(EGameState::Main), 1);
  }
  EXPECT_THAT(RoleIdsEntered(), ElementsAre("1001", "1001", "1001"));
  EXPECT_EQ(server_->CountOf(MSGID::CLIENT_2_LOGIN_CONNECT), 3);
  EXPECT_EQ(g_game_client->player_attribute->GetRoleIdString(), "1001");
  EXPECT_TRUE(server_->failures().empty()) << server_->failures().front();
}

TEST_F(LoginRoadExit, AnAccountSwitchFromTheGameRestartsWithTheNewAccount) {
  // A store channel whose store account is bound to another account of the account centre.
  eng_.net_login().config().channel_param1 = 17;
  eng_.store().config().with_ui = {0, "g-77", "store-token", "Ann", "", "ann@example.org"};
  // The old account is stored before the server starts and the client boots, so the first sign-in
  // finds it as the saved one and the switch later has something to replace.
  CLocalAccount{"old-user", "pw-old", "", "g-1"}.Save();
  StartServer(Account("existing_role.json"));
  FirstEntry();
  ASSERT_TRUE(g_login_3rd_platform->LoginPlatform());
  Settle();
  EXPECT_EQ(g_login_3rd_platform->login_type, ELoginType::FromGameMainUI);
  auto reply = [&](engine::NetLoginEvent event, std::vector<std::string> extras) {
    // Reads the request id at the moment of the call, so each reply carries the number of the
    // request then open and not the one that was current when the lambda was made.
    eng_.net_login().Fire(event, std::to_string(g_login_3rd_platform->request_id), std::move(extras));
  };
  reply(engine::NetLoginEvent::QueryBoundUidResponse, {"1", "zorv-5", "2"});
  // Placed between the two replies because the second one sets off the exit during the call.
  // Forgetting any later would erase the very restart that is checked below.
  Forget();
  // A bound old account is replaced at once; from the game the switch asks for the exit.
  reply(engine::NetLoginEvent::QueryBoundUserPasswordResponse, {"1", "new-user", "pw-new", "2"});
  EXPECT_EQ(eng_.net_login().exits(), 1);
  ExpectRestartedInLogin();
  EXPECT_EQ(eng_.settings().GetString("DefaultUser", ""), "new-user");
  EnterAgain();
  EXPECT_EQ(g_login_3rd_platform->login_type, ELoginType::Background) << "a new binding object";
  EXPECT_TRUE(server_->failures().empty()) << server_->failures().front();
}

// The server's bytes pass a relay that drops, cuts, holds back or corrupts one of its frames.
class LoginRoadFaults : public LoginRoadExit {
 protected:
  // A screen counts as not showing when the UI manager, its controller or the screen itself is
  // missing. Checks made right after a restart can therefore use this without knowing how far the
  // UI has been built.
  bool Showing(const char* screen) {
    if (!CUIManage::Exists()) return false;
    auto* ui = CUIManage::Singleton().GetUIController(screen);
    return ui && ui->IsShowing();
  }
  // Compares the text because other dialogs, such as the maintenance notice, are shown through the
  // same place.
  bool ServerWindowShows() {
    const engine::DialogRequest* d = eng_.dialogs().Shown();
    return d && d->text == "The connection to the server was lost";
  }
  // The server sends the client a message of its own while a reply is held: a server heard
  // meanwhile and a silent one end alike, by the wait's time-out.
  void HearTheServer(int id) {
    const std::string recv = "Recv---------------\t" + std::to_string(id);
    ASSERT_TRUE(server_->Send(nlohmann::json{{"id", game::g_fnMsgID2Str(id)}}));
    // Waits until the client's console notes the receipt. The caller moves the clock next, and the
    // message has to have been heard before the time-out for the case to mean anything.
    ASSERT_TRUE(Pump([&] { return eng_.console().HasPart(recv); }));
  }
  // The player touches the server window's reconnect button: the game starts again and no
  // screen of the abandoned entry stays.
  void Reconnect() {
    const engine::DialogRequest* d = eng_.dialogs().Shown();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->title, "Connection");
    EXPECT_EQ(d->ok_text, "Reconnect");
    Forget();
    const int sign_ins = eng_.net_login().sign_ins();
    ASSERT_TRUE(eng_.dialogs().TapOk());
    // When the load or the handshake breaks off, the client is still in the Login state. Waiting
    // for that state first would succeed on the old session, so the new sign-in is awaited before
    // the restart is checked.
    ASSERT_TRUE(Pump([&] { return eng_.net_login().sign_ins() > sign_ins; }));
    ExpectRestartedInLogin();
    EXPECT_FALSE(eng_.dialogs().Shown());
    EXPECT_FALSE(CCommandExecutor_Get()) << "the load was given up";
    EXPECT_FALSE(Showing("CLoadingUI"));
    EXPECT_FALSE(Showing("CRegisterUI"));
    EXPECT_FALSE(eng_.net().notice());
    EXPECT_FALSE(eng_.net().IsInputBlocked());
    EXPECT_TRUE(eng_.net().PendingWaits().empty());
  }
};

// Runs four ways of losing the connection around the enter reply through one server and one
// client. Every round breaks one entry, reconnects, enters properly and exits, so the next round
// starts from the Login state again.
TEST_F(LoginRoadFaults, AConnectionLostWhileTheGameLoadsShowsTheServerWindowAndReconnectsIntoTheGame) {
  using Fault = test_support::FaultRelay::Fault;
  const struct {
    Fault fault;
    const char* what;
  } cases[] = {
      {Fault::DropBefore, "dropped before the enter reply"},
      {Fault::CutThenDrop, "dropped during the enter reply"},
      {Fault::DropAfter, "dropped after the enter reply"},
      {Fault::BadLength, "an enter reply with a bad length"},
  };
  // The relay starts without a fault and passes everything on; each round arms the fault it needs
  // just before the enter button is pressed.
  StartRelayed(Account("existing_role.json"), Fault::None, 0);
  BootToLogin();
  ASSERT_EQ(eng_.states().Current(), static_cast<int>(EGameState::Login));
  timers_in_login_ = eng_.timers().Count();
  const std::string user = eng_.settings().GetString("DefaultUser", "");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    relay_->SetFault(c.fault, MSGID::LOGIC_2_CLIENT_ENTER_RESP);
    const int windows = eng_.net_login().server_windows();
    PressEnter();
    ASSERT_TRUE(Pump([&] { return ServerWindowShows(); })) << Ids();
    EXPECT_TRUE(relay_->played());
    EXPECT_FALSE(eng_.net().IsConnected());
    EXPECT_EQ(eng_.net_login().server_windows(), windows + 1);
    Reconnect();
    // The fault played once: this entry goes through, with the same account.
    EnterAgain();
    EXPECT_EQ(eng_.settings().GetString("DefaultUser", ""), user);
    EXPECT_EQ(RoleIdsEntered().back(), "1001");
    EXPECT_FALSE(ServerWindowShows());
    ExitToLogin();
  }
  // Each of the four rounds sends two enter messages, one into the fault and one that goes
  // through: 4 * 2 = 8. The request reaches the server in all cases, since the fault hits the
  // reply.
  EXPECT_EQ(RoleIdsEntered().size(), 8u);
  EXPECT_TRUE(server_->failures().empty()) << server_->failures().front();
}

TEST_F(LoginRoadFaults, AConnectionLostOnTheRoleCreationScreenLeavesNoNamingScreenBehind) {
  StartRelayed(Account("new_role.json"), test_support::FaultRelay::Fault::None, 0);
  BootToLogin();
  timers_in_login_ = eng_.timers().Count();
  PressEnter();
  // Waits for the invitation code as well as the screen, so that the connection is closed after
  // the load has come to rest on the naming of the role.
  ASSERT_TRUE(Pump([&] { return Showing("CRegisterUI") && Raised(EVTID::FIRST_REGISTER_CHANGED); })) << Ids();
  server_->CloseClient();
  ASSERT_TRUE(Pump([&] { return ServerWindowShows(); }));
  EXPECT_TRUE(Showing("CRegisterUI")) << "the window shows over the screen";
  Reconnect();
  PressEnter();
  // Reconnect has checked that the old screen was gone, so a screen showing now belongs to the new
  // entry.
  ASSERT_TRUE(Pump([&] { return Showing("CRegisterUI"); })) << "the new role is named over the new connection";
  EXPECT_TRUE(eng_.net().IsConnected());
}

TEST_F(LoginRoadFaults, AnEnterReplyHeldPastTheWaitTimeOutOpensTheServerWindow) {
  using Fault = test_support::FaultRelay::Fault;
  StartRelayed(Account("existing_role.json"), Fault::None, 0);
  BootToLogin();
  timers_in_login_ = eng_.timers().Count();
  // A held reply stays in the relay and can be let go later, while a cut one leaves the client in
  // the middle of a frame. To the waiting load both look the same until the clock reaches the
  // time-out.
  for (Fault fault : {Fault::Hold, Fault::Cut}) {
    SCOPED_TRACE(fault == Fault::Hold ? "held back" : "cut");
    relay_->SetFault(fault, MSGID::LOGIC_2_CLIENT_ENTER_RESP);
    // The checks below search the console and count one line exactly, so the lines of the round
    // before must be gone.
    eng_.console().Clear();
    PressEnter();
    ASSERT_TRUE(Pump([&] { return relay_->played(); })) << Ids();
    Settle();
    EXPECT_FALSE(ServerWindowShows());
    EXPECT_TRUE(CCommandExecutor_Get()) << "the load waits for the reply";
    // Behind a cut frame nothing more can be read: the server is silent to the client. Heard or
    // not, the load's own time-out handler opens the window.
    if (fault == Fault::Hold) HearTheServer(MSGID::S2C_EVENT_TRACKER);
    eng_.Advance(30);
    ASSERT_TRUE(Pump([&] { return ServerWindowShows(); }));
    EXPECT_TRUE(eng_.console().HasPart("net: wait for message 7 timed out after 30 s"));
    int lines = 0;
    for (const std::string& line : eng_.console().Lines())
      lines += line.find("CGameClient: no reply to CLIENT_2_LOGIC_ENTER came within the wait time-out") != std::string::npos;
    // Exactly one report per time-out: the handler must neither stay silent nor run twice for the
    // same wait.
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(eng_.net().IsConnected()) << "the connection stays under the window";
    if (fault == Fault::Hold) {
      // The reply that comes after the time-out finds no receiver.
      relay_->Release();
      ASSERT_TRUE(Pump([&] { return eng_.console().HasPart("net: message 7 has no receiver"); }));
      // The released reply would have been a good one. Arriving late, it must not make the
      // abandoned game client valid behind the open window.
      EXPECT_FALSE(g_game_client->IsValid());
    }
    Reconnect();
    EnterAgain();
    ExitToLogin();
  }
}

// A handshake reply held past the wait time-out shows the server window, as a lost connection
// does: the connection stands open but half-way through the handshake, and the window's
// reconnect starts the sign-in over from a clean state.
TEST_F(LoginRoadFaults, AHandshakeReplyHeldPastTheWaitTimeOutOpensTheServerWindow) {
  using Fault = test_support::FaultRelay::Fault;
  StartRelayed(Account("existing_role.json"), Fault::None, 0);
  BootToLogin();
  timers_in_login_ = eng_.timers().Count();
  // The id tells the relay which reply to hold and is looked for in the network layer's line; the
  // request's name is the one the login client prints in its own line.
  const struct {
    int reply;
    const char* request;
  } cases[] = {
      {MSGID::LOGIN_2_CLIENT_CONNECT_RESP, "CLIENT_2_LOGIN_CONNECT"},
      {MSGID::LOGIN_2_CLIENT_LOGIN_RESP, "CLIENT_2_LOGIN_LOGIN"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request);
    relay_->SetFault(Fault::Hold, static_cast<uint32_t>(c.reply));
    eng_.console().Clear();
    PressEnter();
    ASSERT_TRUE(Pump([&] { return relay_->played(); })) << Ids();
    Settle();
    EXPECT_FALSE(ServerWindowShows());
    HearTheServer(MSGID::S2C_LAUNCH_INTERNET_SPEED);
    eng_.Advance(30);
    ASSERT_TRUE(Pump([&] { return ServerWindowShows(); }));
    EXPECT_TRUE(eng_.console().HasPart("net: wait for message " + std::to_string(c.reply) + " timed out after 30 s"));
    EXPECT_TRUE(eng_.console().HasPart(std::string("CLoginClient: no reply to ") + c.request +
                                       " came within the wait time-out, the server window opens"));
    // The handshake comes before the game client is made, so unlike a held enter reply this
    // time-out leaves no load behind that the reconnect would have to give up.
    EXPECT_FALSE(g_game_client) << "no game load began";
    Reconnect();
    EnterAgain();
    ExitToLogin();
  }
}

// The replies the load stands on after the enter reply, each held back past the wait time-out:
// the role-creation answer of a new role and the first map list of the Main state.
class LoginRoadHeldLoadReply : public LoginRoadFaults {
 protected:
  // Holds one reply until the wait times out, checks that the load stands still under the window,
  // lets the late reply go and finally reconnects into the game. The request's name is used to
  // find the client's line in the console.
  void HoldPastTheTimeOut(const char* account, int reply, const std::string& request) {
    // The held reply tells which account is in use: a role-creation answer occurs for a new role,
    // which has to be named on the way, both before the fault and again after the reconnect.
    const bool new_role = reply == MSGID::S2C_FIRST_INIT_ROLE_DATA_RESP;
    StartRelayed(Account(account), test_support::FaultRelay::Fault::Hold, static_cast<uint32_t>(reply));
    BootToLogin();
    timers_in_login_ = eng_.timers().Count();
    // The player types names until the server finds one free, and confirms.
    auto name_the_role = [&] {
      ASSERT_TRUE(Pump([&] { return Showing("CRegisterUI") && Raised(EVTID::FIRST_REGISTER_CHANGED); })) << Ids();
      // Empty means that no answer has come yet, which a plain number could not tell from the
      // answer 0. An empty optional also compares unequal to 0, so the loop below starts.
      std::optional<int> answer;
      const engine::ReceiverId heard = eng_.events().Register(
          EVTID::PLAYER_CHANGE_INFO_UPDATE_NAME, [&](int, const engine::EventArgs& a) { answer = a.i; });
      // Goes on until the name is free: an answer of 2 leads to another try, 0 ends the loop. The
      // limit of three keeps a server that refuses every name from holding the test in the loop.
      for (int tries = 0; tries < 3 && answer != 0; ++tries) {
        answer.reset();
        ASSERT_TRUE(Pump([] { return ui_touch::Type("CRegisterUI/CRegisterPrefab/3", " Knight "); }));
        ASSERT_TRUE(Pump([&] { return answer.has_value(); }));
      }
      // The receiver writes into a local variable of this lambda, which runs twice for a new role.
      // It has to be taken out before the variable goes, or a later answer would be written to
      // memory no longer in use.
      eng_.events().Unregister(heard);
      ASSERT_EQ(answer, 0);
      ASSERT_TRUE(ui_touch::Touch("CRegisterUI/CRegisterPrefab/7"));
    };
    eng_.console().Clear();
    PressEnter();
    if (new_role) name_the_role();
    ASSERT_TRUE(Pump([&] { return relay_->played(); })) << Ids();
    Settle();
    EXPECT_FALSE(ServerWindowShows());
    ASSERT_TRUE(CCommandExecutor_Get()) << "the load waits for the reply";

    HearTheServer(MSGID::S2C_EVENT_TRACKER);
    eng_.Advance(30);
    ASSERT_TRUE(Pump([&] { return ServerWindowShows(); }));
    EXPECT_TRUE(eng_.console().HasPart("net: wait for message " + std::to_string(reply) + " timed out after 30 s"));
    int lines = 0;
    for (const std::string& line : eng_.console().Lines())
      lines += line.find("CGameClient: no reply to " + request +
                         " came within the wait time-out, the server window opens") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(eng_.net().IsConnected()) << "the connection stays under the window";

    // Under the window the loader calls no step: the bar reports nothing more.
    ASSERT_TRUE(CCommandExecutor_Get());
    // The count is taken with the window already open, so it covers the reports made up to the
    // time-out. An equal count after settling shows that the loader made no further step.
    const int reports = RaisedCount(EVTID::COMMAND_PROGRESS);
    Settle();
    EXPECT_TRUE(CCommandExecutor_Get()->held());
    EXPECT_EQ(RaisedCount(EVTID::COMMAND_PROGRESS), reports);

    // The reply that comes after the time-out finds no receiver.
    relay_->Release();
    ASSERT_TRUE(Pump([&] {
      return eng_.console().HasPart("net: message " + std::to_string(reply) + " has no receiver");
    }));
    EXPECT_FALSE(InMain());

    Reconnect();
    PressEnter();
    // The first registration did not lead into the game, so the role is named and confirmed once
    // more over the new connection. The relay's fault has been used up by then and the answer
    // comes through.
    if (new_role) name_the_role();
    ASSERT_TRUE(Pump([&] { return InMain(); })) << Ids();
  }
};

TEST_F(LoginRoadHeldLoadReply, ARoleCreationAnswerHeldPastTheTimeOutOpensTheServerWindow) {
  HoldPastTheTimeOut("new_role.json", MSGID::S2C_FIRST_INIT_ROLE_DATA_RESP, "CS2_FIRST_INIT_ROLE_DATA");
}

TEST_F(LoginRoadHeldLoadReply, AMapListHeldPastTheTimeOutOpensTheServerWindow) {
  HoldPastTheTimeOut("existing_role.json", MSGID::S2C_MAP_LIST_RESP, "C2S_ENTER_MAP");
}

// The connection drops after the entry, before a reply the client waits for: the load's map list
// and a building upgrade's answer in the game.
TEST_F(LoginRoadFaults, AConnectionDroppedAfterTheEntryShowsTheServerWindowAndReconnectsIntoTheGame) {
  using Fault = test_support::FaultRelay::Fault;
  // The fault is armed from the start, as the map list comes late in the load: sign-in and enter
  // reply pass untouched, and the connection drops when the list is due.
  StartRelayed(Account("existing_role.json"), Fault::DropBefore, MSGID::S2C_MAP_LIST_RESP);
  BootToLogin();
  timers_in_login_ = eng_.timers().Count();
  PressEnter();
  ASSERT_TRUE(Pump([&] { return ServerWindowShows(); })) << Ids();
  EXPECT_TRUE(relay_->played());
  EXPECT_FALSE(InMain());
  Reconnect();
  EnterAgain();

  // Armed while the game is running, for a reply that a player's action asks for. The same window
  // and the same reconnect have to serve outside the load as well.
  relay_->SetFault(Fault::DropBefore, MSGID::S2C_BUILDING_UPGRADE_RESP);
  eng_.Call("touch", [&] { g_game_client->mgr_building_info->SendBuildingUpgrade(2203, 0); });
  EXPECT_TRUE(eng_.net().IsInputBlocked()) << "the upgrade waits for its answer";
  ASSERT_TRUE(Pump([&] { return ServerWindowShows(); })) << Ids();
  EXPECT_TRUE(relay_->played());
  Reconnect();
  EnterAgain();
  EXPECT_TRUE(server_->failures().empty()) << server_->failures().front();
}

// The server has run 5 s on since the entry when the connection drops: the reconnect's handshake
// brings its time as it is then, so that the stop notice, pushed again after the new entry,
// counts down its ten minutes from the new entry's time and not 5 s late.
TEST_F(LoginRoadFaults, AReconnectFiveSecondsAfterTheEntryGetsTheServersTimeFiveSecondsOn) {
  StartServer(Account("existing_role.json"));
  const auto started = std::chrono::steady_clock::now();
  // Shared between the test and the clock function given to the server. The test can change the
  // value while the server runs, and it lives for as long as the server keeps the function.
  const auto ahead = std::make_shared<double>(0);  // seconds the server's clock is put on
  // The server's clock becomes the real seconds since the start plus the seconds put on, so it
  // runs on steadily and can be moved forward at will.
  server_->SetClock([started, ahead] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() + *ahead;
  });
  FirstEntry();
  const int64_t entered = server_->Now();
  EXPECT_NEAR(static_cast<double>(eng_.server_clock().Now()), static_cast<double>(entered), 1);

  *ahead = 5;
  server_->CloseClient();
  ASSERT_TRUE(Pump([&] { return ServerWindowShows(); })) << Ids();
  Reconnect();
  EnterAgain();
  const int64_t now = eng_.server_clock().Now();
  // A client that kept the old time would be about 5 s off, well outside the tolerance of 1 s,
  // which is there for the real time spent on reconnecting.
  EXPECT_NEAR(static_cast<double>(now), static_cast<double>(entered + 5), 1) << "the server's time, 5 s on";
  EXPECT_NEAR(static_cast<double>(now), static_cast<double>(server_->Now()), 1);
  // The new game client starts without a stop time; a value above 0 shows that the notice was
  // pushed again after this entry.
  ASSERT_TRUE(Pump([&] { return g_game_client->mgr_shutdown->GetStopServerSeconds() > 0; }));
  // Both values are on the server's time, so their difference is the countdown the player would
  // see: 600 s, with 2 s allowed for the run. An error of 5 s would give 595 or 605 and fail.
  EXPECT_NEAR(static_cast<double>(g_game_client->mgr_shutdown->GetStopServerSeconds() - eng_.server_clock().Now()),
              600, 2)
      << "the stop notice closes ten minutes after its push";
  EXPECT_TRUE(server_->failures().empty()) << server_->failures().front();
}

class LoginRoadNewYork : public LoginRoadEndToEnd {
 protected:
  // Chosen because its clock differs between summer and winter, unlike that of the default zone.
  LoginRoadNewYork() : LoginRoadEndToEnd("America/New_York") {}
};

TEST_F(LoginRoadNewYork, DaylightSavingTimeReportsTheStandardOffset) {
  StartServer(Account("existing_role.json"));
  // The calendar is set before the entry, since the timezone notice is sent on the way in and
  // would otherwise be worked out for another day.
  eng_.manual_clock()->SetCalendarBase(1751371200);  // 2025-07-01 12:00 UTC, summer time in New York
  EnterTheGame();
  Settle();
  // The standard offset is -5 * 3600 = -18000 even on a summer day; with the summer hour added it
  // would be -14400.
  EXPECT_EQ(Sent<CProtoC2SNoticeTimezone>(MSGID::C2S_SET_NOTICE_TIMEZONE).TimezoneTimeOffset.value(), -18000);
}

}  // namespace

// A PvP battle fetched from the local server and replayed on the logic: the same data, seed and
// orders give the same battle, to the last bit, on every build.
TEST_F(LoginRoadEndToEnd, APvpBattleFetchedFromTheServerReplaysToItsGoldenHash) {
  StartServer(Account("pvp_battles.json"));
  EnterTheGame();
  std::optional<CProtoS2CGetPvpBattleDataResp> reply;
  // The handler is registered before the request goes out, so the reply cannot arrive without a
  // receiver. It copies the record, because the checks below need it after the handler has
  // returned.
  g_game_client->RegNetMessage<CProtoS2CGetPvpBattleDataResp>(
      MSGID::S2C_GET_PVP_BATTLE_DATA_RESP, "TestHandler", [&](const CProtoS2CGetPvpBattleDataResp* r, int) { reply = *r; }, game::Refuse::Incomplete, false);
  CProtoC2SGetPvpBattleData request;
  request.BattleId = "900001";
  ASSERT_TRUE(g_game_client->SendNetMessage(MSGID::C2S_GET_PVP_BATTLE_DATA, request));
  ASSERT_TRUE(Pump([&] { return reply.has_value(); })) << Ids();
  ASSERT_EQ(reply->Result, 0);
  // Ends the test unless exactly one battle came, since the lines below read entry 0.
  ASSERT_EQ(reply->BattleStartData.size(), 1u);
  EXPECT_EQ(reply->BattleStartData[0].RandSeed, 12345);
  test_support::PvpBattle battle("1001");
  ASSERT_TRUE(battle.Build(reply->BattleStartData[0]));
  EXPECT_EQ(battle.TeamCount(), 6u);  // the record without soldiers adds no team
  const uint64_t folded = battle.Run(900 * 30);
  // Printed before the comparison, so the value reached is in the output in either case. The cast
  // matches the %llx format on platforms where uint64_t is another type than unsigned long long.
  std::printf("pvp golden hash 0x%016llx\n", static_cast<unsigned long long>(folded));
  // Any change in the battle's rules, data, order of steps or arithmetic shows here as a different
  // value, even where the outcome looks the same.
  EXPECT_EQ(folded, 0x47940e805c9db66eull);
  const auto alive = battle.Alive();
  // These two checks show that the hash stands for a battle that was really fought: each army must
  // have lost somebody by the end of the run.
  EXPECT_LT(alive[0], 30) << "nobody of the first army fell";
  EXPECT_LT(alive[1], 30) << "nobody of the second army fell";
}
