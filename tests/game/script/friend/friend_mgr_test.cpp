// The friend manager and the social-network binding as the server and the bridge drive them:
// the entry fill and the badge, the two pushes, the requests and their refusals, the invitee
// lists and the income, the orderings, and the sign-in with its friends.
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/script/common/ui_tip_get_reward.h"
#include "game/script/friend/friend_mgr.h"
#include "game/script/friend/login_facebook.h"
#include "game/script/game_event.h"
#include "game/script/other_role_info.h"
#include "game/script/player/player_attribute.h"
#include "engine/net/stream.h"
#include "support/game_road.h"
#include "support/loopback_peer.h"

namespace {

using namespace game;
using namespace ::testing;

constexpr int64_t kNow = 1'700'000'000;

// The two marks are independent: a record can be a game friend and an invitee at once, which the
// deletion test relies on. By default it is a plain game friend.
CProtoFriendInfo FriendRecord(const char* id, int game = 1, int invitee = 0) {
  CProtoFriendInfo r;
  r.RoleId = id;
  r.GameFriend = game;
  r.Invitees = invitee;
  return r;
}

// Starts each test with the game loaded at kNow and the own role 1001 at level 5, high enough to
// send friend requests. Server messages come in through Arrive, and the tests read back the lists,
// the raised events, the tooltips and the recorded sends.
class FriendMgrTest : public test_support::GameRoad {
 protected:
  void SetUp() override {
    LoadGameAt(kNow, {"/language/lang_friend.xml"});
    g_game_client->player_attribute->role_id = "1001";
    g_game_client->player_attribute->level = 5;
    // Loading may raise events and send messages of its own; both records are emptied so that the
    // tests count just what they cause.
    eng_.events().ClearHistory();
    eng_.net().ClearCalls();
  }
  CFriendMgr& Friends() { return *g_game_client->mgr_friend; }
  CloginFacebook& Facebook() { return *g_game_client->login_facebook; }
  // The role cache's answer for a role of that base level.
  void Known(const char* id, int base_level, bool online = false, const char* dev = "0", const char* power = "0") {
    CProtoS2CQuerryRoleListInfoResp reply;
    reply.RoleID = id;
    reply.RoleName = std::string("R") + id;
    reply.BindName = 1;
    reply.IsOnline = online ? 1 : 0;
    reply.DevelopmentVal = dev;
    reply.PowerVal = power;
    reply.BaseLevel = base_level;
    Arrive(MSGID::S2C_QUERY_ROLE_LIST_INFO_RESP, reply);
  }
  // Tag 1 adds the friend or replaces the entry already held, and tag 0 removes it. With cut set,
  // the message arrives incomplete.
  void FriendPush(int tag, const CProtoFriendInfo& info, bool cut = false) {
    CProtoS2CFriendNotify push;
    push.Tag = tag;
    push.FriendInfo = info;
    Arrive(MSGID::S2C_FRIEND_NOTIFY, push, cut);
  }
  // Tag 1 adds an application and tag 0 withdraws it. Without a time given, applications are all
  // of the same moment, and their order falls to the friend keys.
  void ApplyPush(int tag, const char* id, uint32_t time = kNow) {
    CProtoS2CFriendApplyNotify push;
    push.Tag = tag;
    push.FriendApplyInfo.RoleId = id;
    push.FriendApplyInfo.Time = time;
    Arrive(MSGID::S2C_FRIEND_APPLY_NOTIFY, push);
  }
  // Keeps the order in which the manager hands out its friends, so the sorting tests can compare
  // whole lists.
  std::vector<std::string> FriendIds() {
    std::vector<std::string> ids;
    for (const CFriend* f : Friends().GetArrFriend()) ids.push_back(f->GetRoleId());
    return ids;
  }
  bool ConsoleHas(std::string_view part) {
    for (const std::string& line : eng_.console().Lines())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
};

TEST_F(FriendMgrTest, ApplicationsAtEntryRaiseTheBadgeWhichOnlyLeavingTheListClears) {
  msgproto::List<CProtoFriendInfo> friends;
  friends.push_back(FriendRecord("2001"));
  msgproto::List<CProtoFriendApplyInfo> applications;
  applications.emplace_back().RoleId = "2003";
  eng_.Call("entry", [&] { Friends().InitFromGameMessage(friends, applications); });
  EXPECT_TRUE(Friends().GetFriendApplyCorner());
  // The badge event comes once for the whole entry fill.
  EXPECT_EQ(RaisedCount(EVTID::CORNER_UPDATE), 1);
  ASSERT_NE(Friends().GetFriendInfo("2001"), nullptr);
  EXPECT_TRUE(Friends().GetFriendInfo("2001")->IsGameFriend());
  // Withdrawing every application leaves the badge up.
  ApplyPush(0, "2003");
  EXPECT_EQ(Friends().GetFriendApplyInfo("2003"), nullptr);
  EXPECT_TRUE(Friends().GetFriendApplyCorner());
  EXPECT_THAT(RaisedLines(EVTID::FRIEND_APPLY_UPDATE), ElementsAre("0 2003"));
  // The list is already empty at this point, so the badge depends on this call and not on the
  // number of applications left.
  eng_.Call("leave", [&] { Friends().ClearFriendApplyCorner(); });
  EXPECT_FALSE(Friends().GetFriendApplyCorner());
}

TEST_F(FriendMgrTest, TheFriendPushAddsRemovesAndRebuildsAndACutOneIsRefused) {
  FriendPush(1, FriendRecord("2001"));
  // The mark is set on the client's entry and is not part of the push, so it shows whether the
  // second push kept the entry or built a new one. The entry is looked up again after the push for
  // the same reason: a pointer from before must not be relied on.
  Friends().GetFriendInfo("2001")->SetFaceBookFriend();
  FriendPush(1, FriendRecord("2001"));
  ASSERT_NE(Friends().GetFriendInfo("2001"), nullptr);
  EXPECT_FALSE(Friends().GetFriendInfo("2001")->IsFaceBookFriend()) << "re-sent: the mark goes";
  FriendPush(7, FriendRecord("2002"));
  EXPECT_EQ(Friends().GetFriendInfo("2002"), nullptr) << "another tag changes nothing";
  FriendPush(0, FriendRecord("2001"));
  EXPECT_EQ(Friends().GetFriendInfo("2001"), nullptr);
  // The event follows every complete push, even the one with tag 7 that changed no list. Its first
  // value is 0 for the tags 1, 1, 7 and 0 alike, so it does not carry the tag.
  EXPECT_THAT(RaisedLines(EVTID::FRIEND_UPDATE), ElementsAre("0 2001", "0 2001", "0 2002", "0 2001"));

  // A cut push is dropped as a whole: no entry, no event, just a line on the console. The count
  // therefore stays at the 4 of the pushes before.
  FriendPush(1, FriendRecord("2005", 1, 1), true);
  EXPECT_EQ(Friends().GetFriendInfo("2005"), nullptr);
  EXPECT_TRUE(ConsoleHas("CFriendMgr::HandleFriendNotify refuses the incomplete"));
  EXPECT_EQ(RaisedCount(EVTID::FRIEND_UPDATE), 4);
}

TEST_F(FriendMgrTest, AnApplicationGoesOutOnlyFromAPlayerPastLevelOneToAPlayerPastNovice) {
  struct Case {
    int own_level;
    int target_level;
    bool sent;
    bool tip;
    const char* tooltip;
  } cases[] = {
      {1, 5, false, true, nullptr},
      {5, 1, false, false, "This player is still a novice."},
      {5, 5, true, false, nullptr},
      {2, 2, true, false, nullptr},  // both just past level 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.own_level) + " to " + std::to_string(c.target_level));
    eng_.events().ClearHistory();
    eng_.net().ClearCalls();
    g_game_client->player_attribute->level = c.own_level;
    // Gives every case a role of its own, such as 3015 for levels 1 and 5 or 3022 for 2 and 2, so
    // an application sent in one case cannot influence the next.
    const std::string id = std::to_string(3000 + c.own_level * 10 + c.target_level);
    // SendFriendApply is given just the id, so the target's level has to be in the role cache
    // before the call.
    Known(id.c_str(), c.target_level);
    eng_.Call("apply", [&] { Friends().SendFriendApply(id); });
    if (c.sent)
      EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_SEND_FRIEND_APPLY)));
    else
      EXPECT_THAT(Sent(), IsEmpty());
    EXPECT_EQ(RaisedCount(EVTID::FRIEND_APPLY_TIP_OPEN), c.tip ? 1 : 0);
    if (c.tooltip) { EXPECT_THAT(Tooltips(), ElementsAre(c.tooltip)); }
  }
  CProtoS2CSendFriendApplyResp reply;
  // Cleared once before the three replies, so their tooltips pile up and are compared in order: 0
  // and 7 have texts of their own, while 2 falls back to the general text with its number.
  eng_.events().ClearHistory();
  for (int code : {0, 7, 2}) {
    reply.Result = code;
    Arrive(MSGID::S2C_SEND_FRIEND_APPLY_RESP, reply);
  }
  EXPECT_THAT(Tooltips(), ElementsAre("Friend request sent", "You have already sent this player a request.",
                                      "The server refused the request (code 2)."))
      << "2 is no member of its enumeration: its code is said";
}

TEST_F(FriendMgrTest, DeletingSendsOnlyForAListedFriendWhoIsNoInvitee) {
  // 2001 is a plain friend and 2002 a friend who is also an invitee. Deleting 2002, or 4242 who is
  // not on the list, ends without a message to the server.
  FriendPush(1, FriendRecord("2001"));
  FriendPush(1, FriendRecord("2002", 1, 1));
  eng_.net().ClearCalls();
  eng_.Call("delete", [&] {
    Friends().SendDelFriend("2002");
    Friends().SendDelFriend("4242");
  });
  EXPECT_THAT(Sent(), IsEmpty());
  eng_.Call("delete", [&] { Friends().SendDelFriend("2001"); });
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_DEL_FRIEND)));
}

TEST_F(FriendMgrTest, AcceptingAndRefusingSendTheirFlagsAndOnlyAnAcceptShowsSuccess) {
  eng_.Call("answer", [&] {
    Friends().SendProcessFriendApply("2003", EFriendApplyNotify::Agree);
    Friends().SendProcessFriendApply("2004", EFriendApplyNotify::Del);
  });
  ASSERT_EQ(Sent().size(), 2u);
  // The reply tells by its flag which answer it belongs to. Result 0 shows a tooltip for flag 1
  // and stays silent for flag 2, while a refusal such as 2 shows its own text.
  const struct {
    int result, flag;
    const char* tooltip;
  } replies[] = {{0, 1, "Friend added"}, {0, 2, nullptr}, {2, 1, "Your friend list is full."}};
  for (const auto& r : replies) {
    eng_.events().ClearHistory();
    CProtoS2CProcessFriendApplyResp reply;
    reply.Result = r.result;
    reply.FriendId = "2003";
    reply.Flag = r.flag;
    Arrive(MSGID::S2C_PROCESS_FRIEND_APPLY_RESP, reply);
    if (r.tooltip)
      EXPECT_THAT(Tooltips(), ElementsAre(r.tooltip));
    else
      EXPECT_THAT(Tooltips(), IsEmpty());
  }
  EXPECT_TRUE(Friends().arr_friend.empty()) << "the lists change only by push";
}

// What goes on the wire: an accept carries flag 1 and a refusal flag 2, each with its applicant.
TEST_F(FriendMgrTest, AnAcceptSendsFlagOneAndARefusalFlagTwoForItsApplicant) {
  // The other tests compare sends by message id; this one goes through a local connection so that
  // the fields can be read from the bytes received.
  test_support::LoopbackPeer peer;
  eng_.net().Connect("127.0.0.1", peer.port());
  // Both ends have to be up before anything is sent: the engine must see the connection and the
  // peer its client. PumpUntil keeps the engine running during the wait.
  ASSERT_TRUE(peer.PumpUntil(eng_, [&] { return eng_.net().IsConnected() && peer.HasClient(); }));
  eng_.Call("answer", [&] {
    Friends().SendProcessFriendApply("2003", EFriendApplyNotify::Agree);
    Friends().SendProcessFriendApply("2004", EFriendApplyNotify::Del);
  });
  // Frames arrive some time after the calls, so the engine is pumped until two answers are in.
  ASSERT_TRUE(peer.PumpUntil(eng_, [&] {
    return std::count_if(peer.Frames().begin(), peer.Frames().end(), [](const engine::Frame& f) {
             return static_cast<int>(f.id) == MSGID::C2S_PROCESS_FRIEND_APPLY;
           }) >= 2;
  }));
  std::vector<std::string> sent;
  for (const engine::Frame& f : peer.Frames()) {
    // The peer keeps frames of every id; those of other messages are passed over, so further
    // traffic does not disturb the comparison.
    if (static_cast<int>(f.id) != MSGID::C2S_PROCESS_FRIEND_APPLY) continue;
    CProtoC2SProcessFriendApply request;
    engine::StreamReader reader(f.payload);
    ASSERT_TRUE(request.Read(reader));
    // A field left out of the message turns into "?" or -1, so the comparison fails with a
    // readable text and no empty optional is read.
    sent.push_back(request.FriendId.value_or("?") + " " + std::to_string(request.Flag.value_or(-1)));
  }
  EXPECT_THAT(sent, ElementsAre("2003 1", "2004 2"));
}

TEST_F(FriendMgrTest, TheInviteeListsOpenTheirWindowAndTheIncomeMovesOnlyOnSuccess) {
  CProtoS2CGetInviteesListResp lists;
  lists.Result = 0;
  // A recent invitee alone is not enough for the invitee window: without an income entry the reply
  // opens the rule window.
  CProtoInviteRoleBase& recent = lists.AddInviteRoleBase();
  recent.RoleId = "2002";
  recent.InviteTime = 10;
  Arrive(MSGID::S2C_GET_INVITEES_LIST_RESP, lists);
  EXPECT_THAT(RaisedLines(EVTID::FRIEND_INVITED_RULE_OPEN), ElementsAre("0")) << "no income entry yet";
  EXPECT_EQ(RaisedCount(EVTID::FRIEND_INVITED_OPEN), 0);

  // Added to the same message, so the second reply holds the recent invitee as well as the income
  // entry. CurIncome is what waits to be collected and TotalIncome what has been collected
  // already.
  CProtoInviteesInfo& income = lists.AddInviteesInfo();
  income.RoleId = "2002";
  income.TotalIncome = 40;
  income.CurIncome = 25;
  eng_.events().ClearHistory();
  Arrive(MSGID::S2C_GET_INVITEES_LIST_RESP, lists);
  EXPECT_EQ(RaisedCount(EVTID::FRIEND_INVITED_OPEN), 1);
  EXPECT_EQ(RaisedCount(EVTID::FRIEND_INCOME_REFRESH), 1);
  EXPECT_TRUE(Friends().IncomeCanGet());

  // With a failed result neither window opens, though both lists are filled; the refresh event is
  // still raised.
  lists.Result = 1;
  eng_.events().ClearHistory();
  Arrive(MSGID::S2C_GET_INVITEES_LIST_RESP, lists);
  EXPECT_THAT(RaisedIds({EVTID::FRIEND_INVITED_OPEN, EVTID::FRIEND_INVITED_RULE_OPEN, EVTID::FRIEND_INCOME_REFRESH}),
              ElementsAre(EVTID::FRIEND_INCOME_REFRESH));

  // The collection is answered three times: refused, granted for an unknown invitee and granted
  // for 2002. The waiting 25 must outlast the first two, since the third pays it out.
  CProtoS2CReceiveInviteesResp collected;
  collected.Result = 3;
  collected.RoleId = "2002";
  eng_.Call("collect", [&] { Friends().SendGetFriendIncome("2002"); });
  eng_.events().ClearHistory();
  Arrive(MSGID::S2C_RECEIVE_INVITEES_RESP, collected);
  EXPECT_EQ(Friends().GetInvitedFriendInfo("2002")->GetIncomeNumber(), 25);
  EXPECT_THAT(Tooltips(), ElementsAre("The income could not be collected."));
  EXPECT_THAT(RaisedLines(EVTID::FRIEND_INCOME_REFRESH), ElementsAre("0 2002")) << "the row is restored";
  collected.Result = 0;
  collected.RoleId = "4242";
  Arrive(MSGID::S2C_RECEIVE_INVITEES_RESP, collected);
  EXPECT_EQ(RaisedCount(EVTID::TIP_GET_REWARD_OPEN), 0) << "an invitee not held is ignored";
  collected.RoleId = "2002";
  // Empties the reward list first, so the one entry checked afterwards can come only from this
  // reply.
  g_game_client->mgr_tip_get_reward->ResetData();
  Arrive(MSGID::S2C_RECEIVE_INVITEES_RESP, collected);
  EXPECT_EQ(RaisedCount(EVTID::TIP_GET_REWARD_OPEN), 1);
  ASSERT_EQ(g_game_client->mgr_tip_get_reward->GetRewardArray().size(), 1u);
  EXPECT_EQ(g_game_client->mgr_tip_get_reward->GetRewardArray()[0].Num, 25);
  // The 25 that waited moves to the collected sum, 40 + 25 = 65, and nothing is left to collect.
  EXPECT_EQ(Friends().GetInvitedFriendInfo("2002")->GetTotalInvomeNumber(), 65);
  EXPECT_FALSE(Friends().IncomeCanGet());
  // The event carries the amount collected and then the role: 25 on success, 0 in the refused case
  // above.
  EXPECT_THAT(RaisedLines(EVTID::FRIEND_INCOME_REFRESH), ::testing::Contains("25 2002"));
}

TEST_F(FriendMgrTest, FriendsSortByOnlineValuesAndRoleIdAsTextAndRecentInviteesByTimeThenNumber) {
  for (const char* id : {"9", "10", "2001", "2002"}) FriendPush(1, FriendRecord(id));
  Known("2001", 5, true, "100", "5");
  Known("2002", 5, false, "900", "5");
  Known("9", 5, false, "0", "0");
  Known("10", 5, false, "0", "0");
  // 2001 leads because it is online, although 2002 has the greater development, 900 against 100. 9
  // and 10 are equal in all values, so their ids decide as text, where "9" is the greater and goes
  // first.
  EXPECT_THAT(FriendIds(), ElementsAre("2001", "2002", "9", "10"));
  // Of one development, the greater power first, whatever the ids.
  FriendPush(1, FriendRecord("3001"));
  FriendPush(1, FriendRecord("3002"));
  Known("3001", 5, false, "900", "7");
  Known("3002", 5, false, "900", "6");
  // The three with development 900 follow their power of 7, 6 and 5. By id alone 3002 would stand
  // before 3001.
  EXPECT_THAT(FriendIds(), ElementsAre("2001", "3001", "3002", "2002", "9", "10"));

  CProtoS2CGetInviteesListResp lists;
  lists.Result = 0;
  for (auto [id, time] : {std::pair{"20", 5u}, {"3", 5u}, {"100", 9u}}) {
    CProtoInviteRoleBase& r = lists.AddInviteRoleBase();
    r.RoleId = id;
    r.InviteTime = time;
  }
  Arrive(MSGID::S2C_GET_INVITEES_LIST_RESP, lists);
  std::vector<std::string> recent;
  for (const CInvitees& r : Friends().GetInviteesTimeArr()) recent.push_back(r.GetRoleId());
  // The newest, of time 9, leads. The two of time 5 go by number, 3 before 20; as text "20" would
  // come first.
  EXPECT_THAT(recent, ElementsAre("100", "3", "20"));
}

// Applications go newest first; those of one time by the friend keys. Invitees go by the income
// waiting, then by the income collected, each larger first.
TEST_F(FriendMgrTest, ApplicationsGoNewestFirstAndInviteesByWaitingThenCollectedIncome) {
  ApplyPush(1, "2001", kNow - 30);
  ApplyPush(1, "2002", kNow - 10);
  ApplyPush(1, "2003", kNow - 20);
  ApplyPush(1, "2004", kNow - 20);
  // 2003 and 2004 applied at the same moment, so development decides between them: 20 goes before
  // 10.
  Known("2003", 5, false, "10", "0");
  Known("2004", 5, false, "20", "0");
  std::vector<std::string> applicants;
  for (const CFriendApply* a : Friends().GetArrFriendApply()) applicants.push_back(a->GetRoleId());
  EXPECT_THAT(applicants, ElementsAre("2002", "2004", "2003", "2001"));

  CProtoS2CGetInviteesListResp lists;
  lists.Result = 0;
  // The waiting amounts are 5, 9, 5 and 0. 3003 goes before 3001 by its 41 collected against 40,
  // and the 99 collected by 3004 does not help it, as nothing is waiting there.
  for (auto [id, waiting, collected] : {std::tuple{"3001", 5, 40}, {"3002", 9, 1}, {"3003", 5, 41}, {"3004", 0, 99}}) {
    CProtoInviteesInfo& r = lists.AddInviteesInfo();
    r.RoleId = id;
    r.CurIncome = waiting;
    r.TotalIncome = collected;
  }
  Arrive(MSGID::S2C_GET_INVITEES_LIST_RESP, lists);
  std::vector<std::string> invitees;
  for (const CInvitedFriend* f : Friends().GetArrInvitedFriend()) invitees.push_back(f->GetRoleId());
  EXPECT_THAT(invitees, ElementsAre("3002", "3003", "3001", "3004"));
}

TEST_F(FriendMgrTest, TheNetworksFriendIdsAreDigitRunsKeptAsText) {
  const struct {
    const char* data;
    // Anything that is not a digit ends a run, and empty runs give no id, so "7;x8,,9'" yields
    // three ids. The run of 24 digits is too long for a 64-bit integer and survives because it is
    // never turned into a number.
    std::vector<std::string> ids;
  } cases[] = {
      {"123", {"123"}},
      {"1,22,333", {"1", "22", "333"}},
      {"123456789012345678901234", {"123456789012345678901234"}},
      {"7;x8,,9'", {"7", "8", "9"}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(login_facebook::SplitFriendIds(c.data), c.ids) << c.data;
}

TEST_F(FriendMgrTest, EntryBindingsSettleTheSignInWithoutUnbindingTheRole) {
  // Builds the binding list the server sends at entry. The entry with platform id 2 settles this
  // network's sign-in; one with id 1 leaves it as it was.
  const auto bindings = [](std::initializer_list<std::pair<int, const char*>> entries) {
    msgproto::List<CProtoPlatformBind> list;
    for (auto [pid, uid] : entries) {
      CProtoPlatformBind& b = list.emplace_back();
      b.PId = pid;
      b.PUid = uid;
    }
    return list;
  };
  eng_.social().SetSignedIn({"777", "tok"});
  eng_.Call("entry", [&] { Facebook().HandleIsBinded(bindings({{2, "777"}})); });
  EXPECT_TRUE(Facebook().IsSignedIn());
  eng_.Call("entry", [&] { Facebook().HandleIsBinded(bindings({{1, "g1"}})); });
  EXPECT_TRUE(Facebook().IsSignedIn()) << "another platform's binding changes nothing";
  // The server's binding is the same as in the first call; what differs is that the device no
  // longer has an account signed in, and that alone makes the role count as signed out.
  eng_.social().SetSignedIn({});
  eng_.Call("entry", [&] { Facebook().HandleIsBinded(bindings({{2, "777"}})); });
  EXPECT_FALSE(Facebook().IsSignedIn()) << "a device without the network's sign-in";
  eng_.Call("entry", [&] { Facebook().HandleIsBinded(bindings({})); });
  EXPECT_THAT(Sent(), IsEmpty()) << "only an explicit sign-out unbinds";
}

TEST_F(FriendMgrTest, ASignInBindsFetchesTheFriendsOnceAndASignOutDropsTheNetworkOnlyFriends) {
  // Put in the list before the sign-in, so the server's answer meets one friend already held and
  // one who is new.
  FriendPush(1, FriendRecord("2001"));
  eng_.social().SetAccount({"777", "secret-token"});
  eng_.social().SetFriendList({0, "11,12", 2});
  eng_.Call("login", [&] { Facebook().LoginFacebook(); });
  eng_.Advance(0);  // the sign-in's answer
  eng_.Advance(0);  // the friend list's answer
  EXPECT_TRUE(Facebook().IsSignedIn());
  // The order counts: the account is bound to the role first, and the friend list is asked for
  // after that.
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_PLAYER_PLATFORM_BIND), SendOf(MSGID::C2S_PLATFORM_GET_FRIEND_LIST)));
  EXPECT_THAT(Facebook().GetFacebookFriendList(), ElementsAre("11", "12"));

  // The network's ids 11 and 12 went out; the answer names game roles instead. 2001 is already a
  // game friend and gets the mark, while 2005 gets an entry for the network alone.
  CProtoS2CPlatformGetFriendListResp reply;
  reply.PId = 2;
  reply.AddMessageU64().Value = "2001";
  reply.AddMessageU64().Value = "2005";
  Arrive(MSGID::S2C_PLATFORM_GET_FRIEND_LIST_RESP, reply);
  EXPECT_TRUE(Friends().GetFriendInfo("2001")->IsFaceBookFriend());
  ASSERT_NE(Friends().GetFriendInfo("2005"), nullptr);
  EXPECT_EQ(Friends().arr_friend.size(), 2u) << "a game friend gets the mark, no second entry";

  eng_.social().ClearCalls();
  eng_.Call("open", [&] { Facebook().FacebookGetFbFriendList(); });
  EXPECT_THAT(eng_.social().Calls(), IsEmpty()) << "fetched once per sign-in";

  eng_.net().ClearCalls();
  eng_.Call("logout", [&] { Facebook().LogoutFacebook(); });
  EXPECT_FALSE(Facebook().IsSignedIn());
  // 2005 was held through the network alone and goes with the sign-out, while 2001 stays as a game
  // friend.
  EXPECT_EQ(Friends().GetFriendInfo("2005"), nullptr);
  ASSERT_NE(Friends().GetFriendInfo("2001"), nullptr);
  // An explicit sign-out sends the bind message again, this time to undo the binding, unlike the
  // entry check that sends nothing.
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_PLAYER_PLATFORM_BIND)));
  // The account's token must not turn up in a console line or in a recorded network call, at
  // sign-in or at sign-out.
  for (const std::string& line : eng_.console().Lines()) EXPECT_EQ(line.find("secret-token"), std::string::npos);
  for (const std::string& call : eng_.net().Calls()) EXPECT_EQ(call.find("secret-token"), std::string::npos);
}

}  // namespace
