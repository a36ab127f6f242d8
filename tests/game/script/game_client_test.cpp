/*
 * Drives the game client from the server's enter reply to the exit, with replies delivered as
 * network messages and the effects read from recorded calls, events, timers and console lines. The
 * enter reply either lets an existing role in or opens role creation, where a registration answer
 * of 0 lets it in; EnterGame then starts the heartbeat and moves to the main state. Several tests
 * send replies that are late, cut or refusing, and check that a role already in is left alone.
 * Deleting the client has to take its timers and message callbacks with it. The last test stands
 * apart and checks the time zone offset without a client.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/game_client_enter.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/common/static_render_target.h"
#include "game/script/game_event.h"
#include "game/script/game_state_main.h"
#include "game/script/player/events_logger.h"
#include "game/script/player/player_attribute.h"
#include "game/script/friend/friend_mgr.h"
#include "support/game_road.h"
#include "tools/devserver/fill.h"

namespace {

using namespace game;
using namespace ::testing;

// Starts each test at the login stage with the game loaded but no enter reply received, so the
// client exists and is not yet valid. Each test sends the reply it needs.
class GameClientRoad : public test_support::GameRoad {
 protected:
  void SetUp() override {
    BootToLogin();
    LoadGame();
    ASSERT_TRUE(g_game_client);
  }
  // Fills every field first, so that the handlers have something to read, then fixes the ones the
  // tests look at. FirstInitRole 1 stands for an existing role and 0 for one still to be created;
  // server id 7 is the value that later replies must not change.
  CProtoLogic2ClientPickRoleEnterGameResp Reply(int first_init_role = 1) {
    auto reply = devserver::Filled(CProtoLogic2ClientPickRoleEnterGameResp{});
    reply.RoleID = "1001";
    reply.FirstInitRole = static_cast<int8_t>(first_init_role);
    reply.LogicServerId = 7;
    return reply;
  }
  // Keeps the ids of the sent messages in order and drops the other recorded calls. A record reads
  // "Send " and the id, so the number starts at position 5.
  std::vector<int> Sends() {
    std::vector<int> ids;
    for (const std::string& call : eng_.net().Calls())
      if (call.rfind("Send ", 0) == 0) ids.push_back(std::stoi(call.substr(5)));
    return ids;
  }
};

TEST_F(GameClientRoad, TheFanOutNamesEveryManagerInItsFixedOrder) {
  // The reply is handed to the managers in this order, and the checks pin places at the start, in
  // the middle and at the end. An entry added or moved shows up here and has to be a deliberate
  // change.
  const auto fan_out = game_client::EnterGameFanOut();
  ASSERT_EQ(fan_out.size(), 34u);
  EXPECT_EQ(fan_out[0].field, "mgr_guide");
  EXPECT_EQ(fan_out[1].operation, "CPlayerAttribute_InitFromGameMessage");
  EXPECT_EQ(fan_out[2].field, "mgr_hero_info");
  EXPECT_EQ(fan_out[27].operation, "CShutDown_handlemsg");
  EXPECT_EQ(fan_out[32].operation, "CEventsLogger_HandleDateMessage");
  EXPECT_EQ(fan_out[33].operation, "CGameStateMain_LoadSceneHexaContentData");

  CGameStateMain* main = g_fnGetMainState();
  ASSERT_NE(main, nullptr);
  // Checked before the reply as well, since otherwise the later check could not tell content read
  // by the reply from content that was there since the load.
  EXPECT_TRUE(main->scene_hexa_content_data.empty());
  Arrive(MSGID::LOGIC_2_CLIENT_ENTER_RESP, Reply());
  EXPECT_FALSE(main->scene_hexa_content_data.empty()) << "the static content is read at the reply";
  EXPECT_EQ(g_game_client->player_attribute->GetRoleIdString(), "1001");
  EXPECT_TRUE(g_game_client->IsValid());
  EXPECT_EQ(eng_.net_login().invitation_alphabet(), "123456789ABCDEFGHJKLMNPQRSTUVWXYZ");
}

TEST_F(GameClientRoad, StoreReviewFlagFollowsIosAudit) {
  // Any value but 0 turns the flag on, negative ones included. The 0 comes last, so the pass also
  // shows that a later reply turns the flag off again.
  for (int audit : {1, -3, 0}) {
    auto reply = Reply();
    reply.IosAudit = static_cast<int8_t>(audit);
    Arrive(MSGID::LOGIC_2_CLIENT_ENTER_RESP, reply);
    EXPECT_EQ(g_version_ios_tishen, audit != 0) << audit;
  }
}

TEST_F(GameClientRoad, ANewRoleAsksForItsInvitationCodeThenReportsItsTimeZoneAndStaysInvalid) {
  eng_.net().ClearCalls();
  Arrive(MSGID::LOGIC_2_CLIENT_ENTER_RESP, Reply(0));
  EXPECT_FALSE(g_game_client->IsValid());
  // ElementsAre fixes the order and also that nothing else is sent. In particular the client does
  // not register by itself; that waits for the role creation screen.
  EXPECT_THAT(Sends(), ElementsAre(MSGID::C2S_GET_SDKID_2_INVITATION_CODE, MSGID::C2S_SET_NOTICE_TIMEZONE));
  // The code's request awaits nothing: the friend manager takes the reply whenever it comes.
  EXPECT_THAT(eng_.net().Calls(), ::testing::Not(::testing::Contains(::testing::StartsWith("Wait"))));
  EXPECT_TRUE(eng_.net().HasMsgCallback(MSGID::S2C_GET_SDKID_2_INVITATION_CODE_RESP));
  auto* creation = CUIManage::Singleton().GetUIController("CRegisterUI");
  ASSERT_NE(creation, nullptr);
  EXPECT_TRUE(creation->IsShowing()) << "the role creation screen opens";
}

TEST_F(GameClientRoad, OnlyAFirstRegistrationAnsweredZeroLetsTheRoleIn) {
  // The analytics log stays silent unless a token is known for the event, so one is set up for
  // "register" to make the absence of a line after the failures mean something.
  eng_.analytics().SetTokens({{"register", "rg0001"}});
  Arrive(MSGID::LOGIC_2_CLIENT_ENTER_RESP, Reply(0));
  // A failed answer leaves the client waiting, so several can follow one another and the good
  // answer after them still works. Registration is logged once, at the success, and not per
  // attempt.
  for (int result : {7, 9, 3}) {
    CProtoS2CFirstInitRoleDataResp answer;
    answer.Result = result;
    Arrive(MSGID::S2C_FIRST_INIT_ROLE_DATA_RESP, answer);
    EXPECT_FALSE(g_game_client->IsValid()) << result;
  }
  EXPECT_TRUE(eng_.analytics().Log().empty());
  CProtoS2CFirstInitRoleDataResp done;
  done.Result = 0;
  Arrive(MSGID::S2C_FIRST_INIT_ROLE_DATA_RESP, done);
  EXPECT_TRUE(g_game_client->IsValid());
  EXPECT_THAT(eng_.analytics().Log(), ElementsAre("event register 0", "token rg0001"));
}

TEST_F(GameClientRoad, ACutEnterReplyOnTheRoleCreationScreenKeepsTheScreenAndItsConnection) {
  Arrive(MSGID::LOGIC_2_CLIENT_ENTER_RESP, Reply(0));
  auto* creation = CUIManage::Singleton().GetUIController("CRegisterUI");
  ASSERT_TRUE(creation && creation->IsShowing());
  // Emptied so that a ResetConnection found below can only come from the cut reply.
  eng_.net_login().ClearCalls();
  // The third argument delivers the message cut short, so it cannot be read whole. The client must
  // tell from its own state, not from the reply, that the creation screen is in use and the
  // failure is to be ignored.
  Arrive(MSGID::LOGIC_2_CLIENT_ENTER_RESP, Reply(), true);
  // Advancing by zero time lets work that was put off to the next update run, so that a late
  // reaction would be seen by the checks.
  eng_.Advance(0);
  EXPECT_TRUE(creation->IsShowing());
  EXPECT_FALSE(g_game_client->enter_refused);
  EXPECT_EQ(eng_.net_login().login_error_text(), "");
  EXPECT_THAT(eng_.net_login().Calls(), ::testing::Not(::testing::Contains("ResetConnection")));
  EXPECT_TRUE(eng_.console().HasPart("is cut after the role is in, ignored"));
}

TEST_F(GameClientRoad, ARefusingOrCutEnterReplyAfterTheRoleIsInLeavesTheGameAsItIs) {
  Arrive(MSGID::LOGIC_2_CLIENT_ENTER_RESP, Reply());
  ASSERT_TRUE(g_game_client->IsValid());
  eng_.Call("entry", [] { g_game_client->EnterGame(); });
  eng_.Advance(0);
  ASSERT_EQ(eng_.states().Current(), static_cast<int>(EGameState::Main));
  auto refusing = Reply();
  refusing.Result = 3;
  refusing.LogicServerId = 9;
  // The road to the main state may have reset the connection before, so the test compares the
  // count before and after instead of expecting none.
  const auto resets = [&] {
    int n = 0;
    for (const std::string& call : eng_.net_login().Calls()) n += call == "ResetConnection";
    return n;
  };
  const int resets_before = resets();
  Arrive(MSGID::LOGIC_2_CLIENT_ENTER_RESP, refusing);
  // Copied from the refusal, so it carries server id 9 as well. Result 0 makes it look like a
  // success, but it is cut; the id staying 7 shows that neither reply was taken over, not even in
  // part.
  auto accepting = refusing;
  accepting.Result = 0;
  Arrive(MSGID::LOGIC_2_CLIENT_ENTER_RESP, accepting, true);
  eng_.Advance(0);
  EXPECT_TRUE(g_game_client->IsValid());
  EXPECT_FALSE(g_game_client->enter_refused);
  EXPECT_EQ(g_game_client->logic_server_id, 7);
  EXPECT_EQ(eng_.net_login().login_error_text(), "");
  EXPECT_EQ(resets(), resets_before) << "the game connection stays";
  EXPECT_EQ(eng_.states().Current(), static_cast<int>(EGameState::Main));
  EXPECT_TRUE(eng_.console().HasPart("has Result 3 after the role is in, ignored"));
  EXPECT_TRUE(eng_.console().HasPart("is cut after the role is in, ignored"));
}

TEST_F(GameClientRoad, ARefusingEnterReplyAfterAnUnaskedRegistrationAnswerStillRefuses) {
  CProtoS2CFirstInitRoleDataResp unasked;
  unasked.Result = 0;
  // This answer makes the client valid although no enter reply came before. Being valid is
  // therefore not enough to ignore a refusal: what counts is whether an enter reply has brought
  // the role's data.
  Arrive(MSGID::S2C_FIRST_INIT_ROLE_DATA_RESP, unasked);
  ASSERT_TRUE(g_game_client->IsValid());
  auto refusing = Reply();
  refusing.Result = 3;
  Arrive(MSGID::LOGIC_2_CLIENT_ENTER_RESP, refusing);
  EXPECT_TRUE(g_game_client->enter_refused) << "no enter reply has brought the role's data";
  EXPECT_EQ(eng_.net_login().login_error_text(), "Login failed (code 3)");
}

TEST_F(GameClientRoad, TheRequestsOfRoleCreationGoOutAsTheirRecords) {
  eng_.net().ClearCalls();
  g_game_client->SendCheckName("Knight");
  g_game_client->SendRegisterMessage("Knight", "");
  // Each request registers its wait before it sends and closes the pair afterwards, so the answer
  // cannot slip in unexpected. The number after "Wait" is the time-out, which differs between the
  // two: -1 for the name check and 0 for the registration.
  EXPECT_THAT(eng_.net().Calls(), ElementsAre("Wait -1 " + std::to_string(MSGID::S2C_CHECK_PLAYER_NAME_RESP),
                                              "Send " + std::to_string(MSGID::C2S_CHECK_PLAYER_NAME),
                                              "EndWait " + std::to_string(MSGID::S2C_CHECK_PLAYER_NAME_RESP),
                                              // Its answer is awaited for the time-out of the load.
                                              "Wait 0 " + std::to_string(MSGID::S2C_FIRST_INIT_ROLE_DATA_RESP),
                                              "Send " + std::to_string(MSGID::CS2_FIRST_INIT_ROLE_DATA),
                                              "EndWait " + std::to_string(MSGID::S2C_FIRST_INIT_ROLE_DATA_RESP)));
  // The name check's answer reaches only a waiting request: the network holds no callback for a
  // push of it, while the registration's answer is a push.
  EXPECT_FALSE(eng_.net().HasMsgCallback(MSGID::S2C_CHECK_PLAYER_NAME_RESP));
  EXPECT_TRUE(eng_.net().HasMsgCallback(MSGID::S2C_FIRST_INIT_ROLE_DATA_RESP));
}

TEST_F(GameClientRoad, EnteringTwiceStartsOneHeartbeat) {
  // Taken before the first entry, so that the sum below counts only what entering adds.
  const std::size_t timers = eng_.timers().Count();
  eng_.Call("entry", [] { g_game_client->EnterGame(); });
  eng_.Call("entry", [] { g_game_client->EnterGame(); });
  // One heartbeat, four overlays, one queue and one way home make 7 new timers for two entries. A
  // heartbeat started anew by the second call would make it 8.
  EXPECT_EQ(eng_.timers().Count(), timers + 1 + 4 + 1 + 1)
      << "one heartbeat, the refresh of the four main-screen overlays (the coordinate box and the side panel "
         "among them), the "
         "level-up queue's play after the entry and the world map's way home";
  // The second call is not ignored as a whole: the event goes out each time, and only the timers
  // are guarded against doubling.
  EXPECT_EQ(RaisedCount(EVTID::GAME_ENTER_GAME), 2);
  EXPECT_EQ(RaisedCount(EVTID::GUIDE_SYSTEM_ENTER_GAME), 0);
  eng_.Advance(0);
  EXPECT_EQ(eng_.states().Current(), static_cast<int>(EGameState::Main));
  EXPECT_TRUE(g_game_client->IsLoadSceneBegin());
  EXPECT_FALSE(g_game_client->IsLoadSceneEnd()) << "until the first map list";
  MapListArrives();
  EXPECT_TRUE(g_game_client->IsLoadSceneEnd());
}

TEST_F(GameClientRoad, WithTheTutorialOnTheEntryGoesThroughIt) {
  // The flag is global and outlives the fixture, so it is put back at the end; left on, it would
  // send the entries of later tests through the tutorial.
  g_guide_enable = true;
  eng_.Call("entry", [] { g_game_client->EnterGame(); });
  eng_.Advance(0);
  // The tutorial event comes in addition to the usual way: the state still becomes Main, and
  // loading still ends only with the first map list.
  EXPECT_EQ(RaisedCount(EVTID::GUIDE_SYSTEM_ENTER_GAME), 1);
  EXPECT_EQ(eng_.states().Current(), static_cast<int>(EGameState::Main));
  MapListArrives();
  EXPECT_TRUE(g_game_client->IsLoadSceneEnd());
  g_guide_enable = false;
}

TEST_F(GameClientRoad, DeletingTheClientLeavesNoTimerAndNoRegistration) {
  // Counted with the game loaded but not entered, so the two timers that go are those the load
  // itself started.
  const std::size_t timers = eng_.timers().Count();
  ASSERT_TRUE(g_game_client->static_render_target) << "the game stage's render target is the client's";
  g_game_client.reset();
  EXPECT_EQ(static_render_target::Get(), nullptr);
  EXPECT_EQ(eng_.timers().Count(), timers - 2) << "the two caches' frame timers go with it; no heartbeat was started";
  for (int id : {MSGID::LOGIC_2_CLIENT_ENTER_RESP, MSGID::S2C_EVENT_TRACKER, MSGID::S2C_SHUTDOWN_MSG_SYN,
                 MSGID::LOGIC_2_CLIENT_ASK_SERVER_TIME_RESP})
    EXPECT_FALSE(eng_.net().HasMsgCallback(id)) << id;
  // Loaded a second time to cover the other case, a client deleted after the entry, when the
  // heartbeat is running too.
  LoadGame();
  eng_.Call("entry", [] { g_game_client->EnterGame(); });
  const std::size_t with_heartbeat = eng_.timers().Count();
  g_game_client.reset();
  // Only a fall is required, not an exact number, because entering also starts timers that belong
  // to others than the client.
  EXPECT_LT(eng_.timers().Count(), with_heartbeat);
}

TEST_F(GameClientRoad, EachGameLoadHasOneExitHandlerSoOneExitLeavesAndDeletesOnce) {
  // A manager whose deletion the test counts: it goes with the client that holds it.
  struct CountedFriendMgr : CFriendMgr {
    explicit CountedFriendMgr(int* deletions) : deletions(deletions) {}
    ~CountedFriendMgr() { ++*deletions; }
    int* deletions;
  };
  int deletions = 0;
  // Listeners are counted before and after the second load. If each load added its own, a single
  // exit would leave the state and delete the client twice.
  const std::size_t exit_handlers = NetLoginListenerCount(engine::NetLoginEvent::ExitGame);
  LoadGame();  // a second load, as after a refused entry
  EXPECT_EQ(NetLoginListenerCount(engine::NetLoginEvent::ExitGame), exit_handlers);
  // Put in after the second load, since a load makes a new client with new managers. The counter
  // is a local variable and must outlive the manager, which holds here because the exit deletes
  // the client within the test.
  g_game_client->mgr_friend.reset(std::make_unique<CountedFriendMgr>(&deletions));
  eng_.Call("entry", [] { g_game_client->EnterGame(); });
  eng_.Advance(0);
  ASSERT_EQ(eng_.states().Current(), static_cast<int>(EGameState::Main));
  eng_.events().ClearHistory();
  eng_.net_login().Fire(engine::NetLoginEvent::ExitGame);
  // The exit is carried out at the next update, not inside the event, so the client is not deleted
  // while its own code may still be running. The console check at the end looks for the message of
  // that case.
  eng_.Advance(0);
  auto count = [&](int event, EGameState state) {
    int n = 0;
    // The comparison binds tighter than +=, so each record adds 1 when both the event and the
    // state match and 0 otherwise.
    for (const auto& r : eng_.events().History()) n += r.id == event && r.args.i == static_cast<int>(state);
    return n;
  };
  EXPECT_EQ(count(EVTID::GE_GAME_STATE_LEAVE, EGameState::Main), 1);
  EXPECT_EQ(count(EVTID::GE_GAME_STATE_ENTER, EGameState::Splash), 1);
  EXPECT_EQ(deletions, 1);
  EXPECT_FALSE(g_game_client);
  EXPECT_FALSE(eng_.console().HasPart("deleted while running"));
}

// Each case sets the process time zone for its own pass and asks for the offset at a given moment.
// Offsets east of UTC are positive: Asia/Kolkata, 5.5 hours ahead, gives 5.5 * 3600 = 19800. New
// York gives -18000 in July too, although its clocks then run at -14400, because daylight saving
// is left out.
TEST(GameClientTimeZone, OffsetIsTheZonesStandardOffsetInSeconds) {
  struct Case {
    const char* tz;
    int64_t t;
    int32_t offset;
  };
  const Case cases[] = {
      {"Asia/Shanghai", 1700000000, 28800},
      {"UTC", 1700000000, 0},
      {"Asia/Kolkata", 1700000000, 19800},
      {"America/New_York", 1704067200, -18000},  // January
      {"America/New_York", 1751371200, -18000},  // July, under daylight saving time
  };
  for (const Case& c : cases) {
    test_support::ScopedTimeZone tz(c.tz);
    EXPECT_EQ(g_fnTimezoneOffset(c.t), c.offset) << c.tz << " " << c.t;
  }
}

}  // namespace
