/*
 * Runs a DevServer in the test process and talks to it over loopback TCP, with server and client
 * polled by turns on one thread. A test describes an account in JSON or loads a sample, starts the
 * server through the fixture, sends encoded records and decodes what comes back; the log, the
 * received requests and the recorded failures are checked beside the replies. Nothing moves unless
 * something is pumped, and the server's time stands still until a test assigns the fixture's
 * clock. An account with a gate takes game requests after a login, while one without a gate takes
 * them at once. The tests that need no connection call the account parser, the spot update and the
 * record lookup directly and compare the texts they give.
 */
#include "tools/devserver/devserver.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>
#include <tuple>

#include "engine/core/engine.h"
#include "engine/json/json_reader.h"
#include "engine/net/tcp_connection.h"
#include "game/login_res/common/msgbind.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "support/temp_dir.h"
#include "tools/devserver/record_json.h"

namespace {

using namespace game;
using namespace ::testing;

// Start accepts a key of exactly this form, thirty-two hexadecimal digits. The fixture hands it to
// the server and RightAnswer computes from the same constant, so the two sides agree on the verify
// answer; changing it in one place alone would make every login fail.
constexpr const char* kKey = "00112233445566778899aabbccddeeff";

// A raw client on the engine's TCP connection, polled together with the server.
class RawClient {
 public:
  // The connection is only begun here. The server accepts it when it is polled, which happens on
  // this same thread, so the client is usable after the first pump and not when the constructor
  // returns. The server has to be listening already, or its port would not be known, and it has to
  // outlive the client, which keeps a reference to it.
  explicit RawClient(devserver::DevServer& server) : server_(server) { conn_.Connect("127.0.0.1", server.port()); }
  // Serialises the record and frames it under the id. The call returns without waiting for the
  // server to handle the request: that takes a later poll, so a test that depends on the effect
  // must await a reply or pump until the server has counted the request.
  template <class Rec>
  void Send(int id, const Rec& rec) {
    engine::StreamWriter w;
    rec.Write(w);
    // The first send of a client has to bring the connection up, and polling both ends is what
    // completes it. On later sends the state is Connected already and this costs a single round.
    Pump([&] { return conn_.state() == engine::TcpConnection::State::Connected; });
    conn_.Send(engine::EncodeFrame(static_cast<uint32_t>(id), w.bytes()));
  }
  // The ids of the next n frames the server sends, in order; fewer when they do not come within
  // the limit.
  std::vector<int> Next(std::size_t n, std::chrono::milliseconds limit = std::chrono::seconds(1)) {
    // Frames buffered by earlier waits count toward n, so a reply that came in while something
    // else was awaited is handed out here. When the limit passes first, the code below goes on
    // with what there is.
    Pump([&] { return frames_.size() >= n; }, limit);
    std::vector<int> ids;
    // The smaller of the two counts guards the timeout case: asked for 5 with 3 in the buffer,
    // this reads 3 ids and returns 3, and a test that compares the whole list then sees which ones
    // are missing.
    for (std::size_t i = 0; i < std::min(n, frames_.size()); ++i) ids.push_back(static_cast<int>(frames_[i].id));
    // The frames are kept before the erase below destroys them, so a test can decode them after
    // checking their ids. The number of ids, not n, gives the range in both lines, which keeps the
    // iterators inside the buffer when fewer frames came.
    taken_.insert(taken_.end(), frames_.begin(), frames_.begin() + static_cast<std::ptrdiff_t>(ids.size()));
    frames_.erase(frames_.begin(), frames_.begin() + static_cast<std::ptrdiff_t>(ids.size()));
    return ids;
  }
  // The frames Next took, oldest first.
  const std::vector<engine::Frame>& taken() const { return taken_; }
  // The next frame of the id the server sends, or none within a second.
  std::optional<engine::Frame> Await(int id) {
    // Searches the buffer after each poll and takes out the first frame of the id, leaving the
    // others where they are. Two replies can therefore be awaited in either order, whichever was
    // sent first. Of several frames with one id the oldest goes first, so a push nobody took is
    // what the next wait for that id returns. Frames taken here do not show up in taken().
    std::optional<engine::Frame> got;
    Pump([&] {
      for (auto it = frames_.begin(); it != frames_.end(); ++it)
        if (static_cast<int>(it->id) == id) {
          // The frame is moved out before the erase, and the search ends at once because the erase
          // invalidates the iterator the loop runs on.
          got = std::move(*it);
          frames_.erase(it);
          return true;
        }
      return false;
    });
    return got;
  }
  // Decodes the payload into a fresh record and returns it even when decoding stopped early, with
  // the fields read so far. Whether the whole record was there is told through complete, which a
  // caller passes when a cut or full record is the point of the test.
  template <class Rec>
  Rec Read(const engine::Frame& frame, bool* complete = nullptr) {
    Rec rec;
    engine::StreamReader r(frame.payload);
    const bool whole = rec.Read(r);
    if (complete) *complete = whole;
    return rec;
  }
  // The one place where anything moves: each round polls the server, then the client, stores the
  // received frames and asks done. The condition is checked after the polls, so it sees the newest
  // frames, and a true answer returns at once, which matters because a condition may take a frame
  // out of the buffer as Await's does. The limit is real time and has nothing to do with the
  // server's own clock.
  bool Pump(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(1)) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
      server_.Poll();
      // Only received frames are kept. Other happenings on the connection, a close among them, are
      // dropped here, so a closed connection shows as a wait that runs out; tests that care about
      // it ask the server whether it still has a client.
      std::vector<engine::TcpConnection::Happening> out;
      conn_.Poll(out);
      for (auto& h : out)
        if (h.kind == engine::TcpConnection::Happening::Kind::Received) frames_.push_back(std::move(h.frame));
      if (done()) return true;
      // A short rest keeps the loop from spinning at full load while it waits, yet leaves
      // thousands of rounds within the usual one-second limit.
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
  }

 private:
  devserver::DevServer& server_;
  engine::TcpConnection conn_;
  // Received and not yet handed out, in order of arrival. Next takes from the front and Await from
  // anywhere.
  std::vector<engine::Frame> frames_;
  // Grows for the life of the client, so an index into it counts from the client's first Next. A
  // new client starts with an empty list.
  std::vector<engine::Frame> taken_;
};

// Loads a description from the accounts directory given at build time. A failure is recorded with
// the parser's reason and an empty account is returned, so the caller never dereferences an empty
// optional and the test still ends as failed.
devserver::Account Sample(const char* file) {
  std::string error;
  auto account = devserver::LoadAccount(std::string(DEVSERVER_ACCOUNTS_DIR) + "/" + file, &error);
  EXPECT_TRUE(account) << error;
  return account.value_or(devserver::Account{});
}
devserver::Account Existing() { return Sample("existing_role.json"); }

// Parses an inline description, with the accounts directory as the folder its file paths are read
// from. The lookup stands in for the message binding table, which lets a test change the reply a
// request awaits without touching the real table.
devserver::Account Parsed(std::string_view json, devserver::BindingLookup lookup = &g_fnFindMsgBinding) {
  std::string error;
  auto account = devserver::ParseAccount(json, DEVSERVER_ACCOUNTS_DIR, &error, lookup);
  EXPECT_TRUE(account) << error;
  return account.value_or(devserver::Account{});
}

// Gives the unparsed text of a sample, for the test that reads the same description under another
// binding lookup.
std::string SampleText(const char* file) {
  std::ifstream in(std::string(DEVSERVER_ACCOUNTS_DIR) + "/" + file);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Fixture for tests that go through a real socket. A test normally calls Start, then LogIn if its
// account has a gate, and moves clock_ by assignment. The engine is declared first and the client
// last, so they go in the opposite order: the client before the server it refers to, and both
// before the engine.
class DevServerRoad : public ::testing::Test {
 protected:
  // An army tag request of an account that answers it, and whether its reply came.
  bool TagAnswered() {
    // Serves as a sign of life before and after a step that may upset the connection. The first
    // call also makes sure the server has accepted the client, without which a message sent from
    // the server's side would have nobody to go to.
    CProtoMessageN32 tag;
    tag.Value = 1;
    client_->Send(MSGID::C2S_ARMY_TAG, tag);
    return client_->Await(MSGID::S2C_ARMY_TAG_RESP).has_value();
  }
  // The port comes from the server, so the client can be made only after a successful start. The
  // time limit runs on real time and guards against a hanging test; the test of the owner's sleep
  // passes 0 and then finds no wait of the server's own. An ASSERT in a helper leaves the helper
  // alone, not the test that called it.
  void Start(devserver::Account account, double max_seconds = 5) {
    server_.emplace(devserver::Options{kKey, 0, max_seconds, false}, std::move(account));
    // The server calls this whenever it needs the time, so assigning clock_ makes a delayed
    // message due without any waiting. It is set before the start so that the server's beginning
    // is measured on the same clock: with clock_ at 0 the time is the description's server_time
    // exactly.
    server_->SetClock([this] { return clock_; });
    std::string error;
    ASSERT_TRUE(server_->Start(&error)) << error;
    client_.emplace(*server_);
  }
  // Builds a login whose answer travels in Parm4. The session id is a text that occurs nowhere
  // else, so the log test can search for it and show that it was not written out.
  CProtoClient2LoginUser3rdLogin Login(uint32_t answer) {
    CProtoClient2LoginUser3rdLogin login;
    login.PlatformID = 0;
    login.Parm1 = 1;
    login.Parm2 = 0;
    login.Parm3 = 0;
    login.Parm4 = answer;
    login.SID = "sid-31f7";
    login.ServerId = 1;
    login.DeviceType = 3;
    login.DeviceId = "dev";
    login.Tracker = 0;
    login.ChannelId = 0;
    return login;
  }
  // Version 1 and server 1 are what the existing-role sample expects of this request. The test of
  // the connect check sets 9 and 2 instead and finds both named among the failures.
  CProtoClient2LoginConnect Connect() {
    CProtoClient2LoginConnect c;
    c.Version = 1u;
    c.PlatformID = 0;
    c.ClientInfo = "test";
    c.ServerID = 1;
    return c;
  }
  // The number is the VerifyID the session reply has to carry, so a description used with LogIn
  // must send that same value; the handshake test checks it for the sample. The key is known to
  // parse, which is why the result is dereferenced unchecked.
  uint32_t RightAnswer() { return engine::VerifyAnswer(*engine::ParseVerifyKey(kKey), 12345); }
  // The handshake with the right answer: the connection has logged in.
  void LogIn() {
    // The connect request must come first: the server checks the login against the number in its
    // session reply, and before one was sent even a correctly computed answer is refused. The role
    // list comes back either way, so its Result, 0 for success, is what tells a login from a
    // refusal.
    client_->Send(MSGID::CLIENT_2_LOGIN_CONNECT, Connect());
    ASSERT_TRUE(client_->Await(MSGID::LOGIN_2_CLIENT_CONNECT_RESP));
    client_->Send(MSGID::CLIENT_2_LOGIN_LOGIN, Login(RightAnswer()));
    auto roles = client_->Await(MSGID::LOGIN_2_CLIENT_LOGIN_RESP);
    ASSERT_TRUE(roles);
    ASSERT_EQ(client_->Read<CProtoLogin2ClientRoleList>(*roles).Result.value(), 0);
  }

  // The record layer reports unset fields on the engine's console.
  engine::Engine eng_{{}};
  double clock_ = 0;  // the server's clock
  std::optional<devserver::DevServer> server_;
  // Optional so that a test can drop its client and make another while the server, with all it
  // remembers, goes on. Resetting it closes the connection; the server learns of that in a later
  // poll.
  std::optional<RawClient> client_;
};

// Follows the three exchanges of an entry with the sample account: session, role list, enter
// reply. The values come from two layers, the account's own fields such as the role's name and the
// server's defaults for what the account leaves out, such as BindName and the guide bits.
TEST_F(DevServerRoad, PlaysTheHandshakeAndTheEnterReplyOfItsAccount) {
  Start(Existing());
  client_->Send(MSGID::CLIENT_2_LOGIN_CONNECT, Connect());
  auto session = client_->Await(MSGID::LOGIN_2_CLIENT_CONNECT_RESP);
  ASSERT_TRUE(session);
  auto s = client_->Read<CProtoLogin2ClientSessionCreated>(*session);
  EXPECT_EQ(s.ServerUnixTimeStamp.value(), 1700000100u);
  EXPECT_EQ(s.VerifyID.value(), 12345u);

  client_->Send(MSGID::CLIENT_2_LOGIN_LOGIN, Login(RightAnswer()));
  auto list = client_->Await(MSGID::LOGIN_2_CLIENT_LOGIN_RESP);
  ASSERT_TRUE(list);
  auto roles = client_->Read<CProtoLogin2ClientRoleList>(*list);
  EXPECT_EQ(roles.Result.value(), 0);
  // The size is asserted before the first element is read, since an empty list would otherwise be
  // indexed past its end.
  ASSERT_EQ(roles.RoleBaseInfo.size(), 1u);
  EXPECT_EQ(roles.RoleBaseInfo[0].RoleID.value(), "1001");
  EXPECT_EQ(roles.RoleBaseInfo[0].Name.value(), "Knight");
  EXPECT_EQ(roles.RoleBaseInfo[0].UserID.value(), "9");

  client_->Send(MSGID::CLIENT_2_LOGIC_ENTER, CProtoClient2LogicEnterGame{});
  auto enter = client_->Await(MSGID::LOGIC_2_CLIENT_ENTER_RESP);
  ASSERT_TRUE(enter);
  // Starts false so that only a decode reaching the record's end can make it true.
  bool complete = false;
  auto reply = client_->Read<CProtoLogic2ClientPickRoleEnterGameResp>(*enter, &complete);
  EXPECT_TRUE(complete);
  EXPECT_EQ(reply.Result.value(), 0);
  EXPECT_EQ(reply.RoleID.value(), "1001");
  EXPECT_EQ(reply.Attribute.Name.value(), "Knight");
  EXPECT_EQ(reply.Attribute.BindName.value(), 1) << "from the server's own enter-reply fields";
  EXPECT_EQ(reply.CreateTime.value(), 1690000000u);
  EXPECT_EQ(reply.FirstInitRole.value(), 1);
  EXPECT_EQ(reply.LogicServerId.value(), 7);
  // A finished main tutorial (guide 180) and the guides of the battle abilities (30, 60, 550, 551).
  EXPECT_EQ(reply.GuideProcessBitArray.value(),
            "000000040000000100000000000000000000000000000100000000000000000000000000000000000000000000000000"
            "00000000000000000000000000000000000000000c");
  EXPECT_EQ(reply.SilenceTime.value(), "0") << "every scalar is set";
  // No expectation of the description was missed by the requests sent above, and the role the
  // account reports is the one the two replies named.
  EXPECT_TRUE(server_->failures().empty());
  EXPECT_EQ(server_->account().role_id, "1001");
  EXPECT_EQ(server_->account().role_name, "Knight");
}

// Tries a login before any session and one with a wrong answer, then searches the log. Both get a
// role list with Result 1 and no roles, and the connection stays open after the first, which the
// exchange that follows relies on.
TEST_F(DevServerRoad, RefusesAWrongVerifyAnswerAndLogsNoSecret) {
  Start(Existing());
  // Before any session reply no answer is right.
  client_->Send(MSGID::CLIENT_2_LOGIN_LOGIN, Login(RightAnswer()));
  auto early = client_->Await(MSGID::LOGIN_2_CLIENT_LOGIN_RESP);
  ASSERT_TRUE(early);
  EXPECT_EQ(client_->Read<CProtoLogin2ClientRoleList>(*early).Result.value(), 1);

  client_->Send(MSGID::CLIENT_2_LOGIN_CONNECT, Connect());
  ASSERT_TRUE(client_->Await(MSGID::LOGIN_2_CLIENT_CONNECT_RESP));
  // Flipping bits with a constant that is not zero gives a number different from the right answer
  // whatever that answer is.
  const uint32_t wrong = RightAnswer() ^ 0x5a5a5a5au;
  client_->Send(MSGID::CLIENT_2_LOGIN_LOGIN, Login(wrong));
  auto list = client_->Await(MSGID::LOGIN_2_CLIENT_LOGIN_RESP);
  ASSERT_TRUE(list);
  auto roles = client_->Read<CProtoLogin2ClientRoleList>(*list);
  EXPECT_EQ(roles.Result.value(), 1);
  EXPECT_TRUE(roles.RoleBaseInfo.empty());
  // Counts two things in one pass: the refusal line must come once per failed login, and no line
  // at all may hold the session id, the wrong answer or the right one.
  int refused = 0;
  for (const std::string& line : server_->log()) {
    refused += line == "refused login: the verify answer is wrong";
    EXPECT_EQ(line.find("sid-31f7"), std::string::npos) << line;
    EXPECT_EQ(line.find(std::to_string(wrong)), std::string::npos) << line;
    EXPECT_EQ(line.find(std::to_string(RightAnswer())), std::string::npos) << line;
  }
  EXPECT_EQ(refused, 2);
  ASSERT_EQ(server_->CountOf(MSGID::CLIENT_2_LOGIN_LOGIN), 2);
  // Index 2 is the second login, since the requests are kept in order of arrival: the early login,
  // the connect, then this one. The count asserted above makes sure the entry is there. The stored
  // text keeps the field names and puts a placeholder where the two secret values stood.
  const std::string& text = server_->received()[2].text;
  EXPECT_THAT(text, HasSubstr("SID=\"<hidden>\""));
  EXPECT_THAT(text, HasSubstr("Parm4=\"<hidden>\""));
}

// A request that misses the description's expectation is still answered; the mismatch is only
// recorded, one entry per field with the value that came. The matcher also fixes the order of the
// entries, ServerID before Version, though the test does not depend on the order it set them in.
TEST_F(DevServerRoad, ChecksTheConnectRequestAgainstItsAccount) {
  Start(Existing());
  auto connect = Connect();
  connect.ServerID = 2;
  connect.Version = 9u;
  client_->Send(MSGID::CLIENT_2_LOGIN_CONNECT, connect);
  ASSERT_TRUE(client_->Await(MSGID::LOGIN_2_CLIENT_CONNECT_RESP));
  EXPECT_THAT(server_->failures(),
              ElementsAre("CLIENT_2_LOGIN_CONNECT ServerID 2", "CLIENT_2_LOGIN_CONNECT Version 9"));
}

// Walks the sample's limited rules through three rounds of name check and registration, then tries
// names that stay taken. Which rule answers depends on how often it was used, so the sequence of
// requests matters and cannot be shortened without changing the expected lists.
TEST_F(DevServerRoad, PlaysTheRoleCreationAnswersOfItsSample) {
  Start(Sample("new_role.json"));
  LogIn();
  // The main job's way: the first try is found taken, every later one free; the first
  // registration is refused, the next names the role as it asks.
  std::vector<int> checks, registers;
  // Filled only when a registration is followed by an attribute push. The first is refused with 7
  // and sends none, so three rounds give two names.
  std::vector<std::string> names;
  for (const char* name : {"Knight", "Knight", "Ann"}) {
    CProtoC2SCheckPlayerName check;
    check.Name = name;
    client_->Send(MSGID::C2S_CHECK_PLAYER_NAME, check);
    auto f = client_->Await(MSGID::S2C_CHECK_PLAYER_NAME_RESP);
    ASSERT_TRUE(f);
    checks.push_back(client_->Read<CProtoS2CCheckPlayerNameResp>(*f).Result.value());
    CProtoC2SFirstInitRoleData registration;
    registration.RoleName = name;
    client_->Send(MSGID::CS2_FIRST_INIT_ROLE_DATA, registration);
    auto g = client_->Await(MSGID::S2C_FIRST_INIT_ROLE_DATA_RESP);
    ASSERT_TRUE(g);
    registers.push_back(client_->Read<CProtoS2CFirstInitRoleDataResp>(*g).Result.value());
    // After a refused registration nothing comes, so this wait runs out its full second and the
    // branch is skipped; that is expected and not a failure of the test.
    if (auto attributes = client_->Await(MSGID::S2C_PLAYER_ATTR_SYN))
      names.push_back(client_->Read<CProtoAttribute>(*attributes).Name.value_or(""));
  }
  EXPECT_THAT(checks, ElementsAre(2, 0, 0));
  EXPECT_THAT(registers, ElementsAre(7, 0, 0));
  EXPECT_THAT(names, ElementsAre("Knight", "Ann")) << "a registration that passes names the role";
  // The other players' names are taken, whenever they are tried.
  for (const char* name : {"Archer", "Baron", "Cleric", "Duke"}) {
    CProtoC2SCheckPlayerName check;
    check.Name = name;
    client_->Send(MSGID::C2S_CHECK_PLAYER_NAME, check);
    auto f = client_->Await(MSGID::S2C_CHECK_PLAYER_NAME_RESP);
    ASSERT_TRUE(f);
    EXPECT_EQ(client_->Read<CProtoS2CCheckPlayerNameResp>(*f).Result.value(), 2) << name;
    CProtoC2SFirstInitRoleData registration;
    registration.RoleName = name;
    client_->Send(MSGID::CS2_FIRST_INIT_ROLE_DATA, registration);
    auto g = client_->Await(MSGID::S2C_FIRST_INIT_ROLE_DATA_RESP);
    ASSERT_TRUE(g);
    EXPECT_EQ(client_->Read<CProtoS2CFirstInitRoleDataResp>(*g).Result.value(), 7) << name;
  }
  // A request without any field set is enough for this rule, which answers with the code the
  // sample holds.
  client_->Send(MSGID::C2S_GET_SDKID_2_INVITATION_CODE, CProtoC2SGetSdkId2InvitationCode{});
  auto code = client_->Await(MSGID::S2C_GET_SDKID_2_INVITATION_CODE_RESP);
  ASSERT_TRUE(code);
  EXPECT_EQ(client_->Read<CProtoS2CGetSdkId2InvitationCodeResp>(*code).InvitationCode.value(), "ABC23456789");
}

// The first fitting rule with uses left answers, its messages in order; "after" counts on the
// server's clock, and the pushes follow the enter reply.
TEST_F(DevServerRoad, AnEachRuleAnswersEveryKnownIdOfTheListOnce) {
  Start(Sample("existing_role.json"));
  LogIn();
  CProtoC2SQuerryRoleListInfo roles;
  // The list holds a known id, one without a summary, another known one and the first again. The
  // expected outcome is two replies in the order of the ids: the unknown id gets a log line in
  // place of a reply, and the repeated one is not answered twice.
  for (const char* id : {"2001", "4242", "2002", "2001"}) roles.AddRoleID().Value = id;
  client_->Send(MSGID::C2S_QUERY_ROLE_LIST_INFO, roles);
  ASSERT_THAT(client_->Next(2), ElementsAre(MSGID::S2C_QUERY_ROLE_LIST_INFO_RESP, MSGID::S2C_QUERY_ROLE_LIST_INFO_RESP));
  // A short real wait for a third frame. It has to run out for the test to pass, so it is kept at
  // 50 ms and not at the default second.
  EXPECT_TRUE(client_->Next(1, std::chrono::milliseconds(50)).empty()) << "one reply per known id";
  bool complete = false;
  // The login took its frames through Await, which leaves taken() empty, so the two replies of
  // this request stand at 0 and 1.
  auto archer = client_->Read<CProtoS2CQuerryRoleListInfoResp>(client_->taken()[0], &complete);
  EXPECT_TRUE(complete);
  EXPECT_EQ(archer.RoleID.value(), "2001");
  EXPECT_EQ(archer.RoleName.value(), "Archer");
  EXPECT_EQ(archer.AllianceID.value(), "3001");
  EXPECT_EQ(archer.BaseLevel.value(), 9);
  auto baron = client_->Read<CProtoS2CQuerryRoleListInfoResp>(client_->taken()[1]);
  EXPECT_EQ(baron.RoleID.value(), "2002");
  EXPECT_EQ(baron.RoleName.value(), "Baron");
  EXPECT_EQ(baron.KillEnemyCount.value(), "0") << "what the summary leaves out is zero";
  EXPECT_THAT(server_->log(), ::testing::Contains(HasSubstr("C2S_QUERY_ROLE_LIST_INFO: 4242 has no summary in \"players\"")));

  // The same kind of rule with its id inside a nested record of the reply, BatchAllianceBase.Uid,
  // in place of a top-level field.
  CProtoC2SQueryBatchAllianceBase alliances;
  alliances.AddMessageU64().Value = "3001";
  client_->Send(MSGID::C2S_QUERY_BATCH_ALLIANCE_BASE, alliances);
  auto wolves = client_->Await(MSGID::S2C_QUERY_BATCH_ALLIANCE_BASE_RESP);
  ASSERT_TRUE(wolves);
  auto base = client_->Read<CProtoS2CQueryBatchAllianceBaseResp>(*wolves).BatchAllianceBase;
  EXPECT_EQ(base.Uid.value(), "3001");
  EXPECT_EQ(base.Name.value(), "Wolves");
  EXPECT_EQ(base.AtkPower.value(), "240000");
  EXPECT_TRUE(server_->failures().empty());
}

TEST_F(DevServerRoad, AReplyCopiesTheFieldsItNamesFromItsRequest) {
  std::string error;
  // The share request's nested fields are copied by dotted path, a whole list among them, while
  // RoleName is a constant of the rule. The time is computed from the request too: SystemTid times
  // 60 is added to the moment of sending.
  auto account = devserver::ParseAccount(R"({"rules": [{"on": "C2S_PLAYER_SHARE", "send": [
      {"id": "S2C_N_PLAYER_SYN_CHAT", "record": {"Channel": {"from_request": "NClient2LogicChat.Channel"},
        "Content": {"from_request": "NClient2LogicChat.Content"}, "RoleName": "Knight",
        "ChatExParm": {"from_request": "NClient2LogicChat.ChatExParm"},
        "Time": {"now": {"from_request": "SystemTid", "times": 60}},
        "SystemChat": {"SysTid": {"from_request": "SystemTid"}}}}]}]})",
                                         {}, &error);
  ASSERT_TRUE(account) << error;
  Start(std::move(*account));
  // Two rounds with different texts show that the copy is made for each reply. Had it been made
  // once and kept, the second reply would repeat the first text.
  for (const char* text : {"first", "second"}) {
    CProtoClient2LogicShare share;
    share.SystemTid = 31;
    share.NClient2LogicChat.Channel = 2;
    share.NClient2LogicChat.Content = text;
    // A list element with two fields, to show that copying the list carries its elements with
    // their contents.
    auto& piece = share.NClient2LogicChat.AddChatExParm();
    piece.Content = ">/8>/12>/34";
    piece.Pos = 3;
    client_->Send(MSGID::C2S_PLAYER_SHARE, share);
    auto line = client_->Await(MSGID::S2C_N_PLAYER_SYN_CHAT);
    ASSERT_TRUE(line);
    auto chat = client_->Read<CProtoNLogic2ClientSynChat>(*line);
    EXPECT_EQ(chat.Content.value(), text) << "each reply copies its own request";
    EXPECT_EQ(chat.Channel.value(), 2);
    EXPECT_EQ(chat.RoleName.value(), "Knight");
    ASSERT_EQ(chat.ChatExParm.size(), 1u);
    EXPECT_EQ(chat.ChatExParm[0].Content.value(), ">/8>/12>/34");
    EXPECT_EQ(chat.ChatExParm[0].Pos.value(), 3);
    EXPECT_EQ(chat.SystemChat.SysTid.value(), 31);
    // The description sets no server_time, so the server counts from 1700000100. The clock stands
    // at 0 and SystemTid is 31, which gives 1700000100 + 1860 = 1700001960.
    EXPECT_EQ(chat.Time.value(), 1700000100u + 31 * 60) << "the time that many minutes from now";
  }
}

// One description that remembers: a figure read by the attribute push, the item push and the enter
// reply; a text; a list of saved spots keyed by their id, which a pin updates one by its key and
// an unpin every pinned one of no role; a figure read by an 8-bit field.
constexpr const char* kRemembering = R"({
  "server_time": 1000,
  "values": {
    "gold": 100, "packs": 2, "intro": "Hello", "level": 3,
    "spots": {"key": "CoordinateID", "records": [{"CoordinateID": "7", "SpotX": 1, "SpotY": 2, "CollectionTime": {"entered": -30}}]}
  },
  "enter": {"id": "LOGIC_2_CLIENT_ENTER_RESP", "reply": {
    "Attribute": {"Gold": {"value": "gold"}, "VipActive": {"value": "level"}},
    "PlayerIntro": {"Intro": {"value": "intro"}}, "Inventory": [{"TableID": 102, "StackNum": {"value": "packs"}}]}},
  "rules": [
    {"on": "CLIENT_2_LOGIC_ENTER", "send": [{"id": "LOGIC_2_CLIENT_ENTER_RESP"}]},
    {"on": "C2S_BUY_ITEM_FORM_SHOP", "match": {"ItemTid": 102},
     "change": [{"add": "gold", "by": {"from_request": "Count", "times": -30}}, {"add": "packs", "by": {"from_request": "Count"}}],
     "send": [{"record": {"Result": 0, "ItemTid": 102, "Count": {"from_request": "Count"}}},
              {"id": "S2C_PLAYER_ATTR_SYN", "record": {"Gold": {"value": "gold"}}},
              {"id": "LOGIC_2_CLIENT_NOTIFY_UPDATE_ITEM", "record": {"Inventory": [{"TableID": 102, "StackNum": {"value": "packs"}}]}}]},
    {"on": "C2S_BUY_ITEM_FORM_SHOP", "send": [{"record": {"Result": 9}}]},
    {"on": "C2S_PLAYER_CHANGE_INTRO", "change": [{"set": "intro", "to": {"from_request": "NewIntro"}}],
     "send": [{"record": {"Result": 0}}, {"id": "S2C_PLAYER_INTRO_SYN", "record": {"Intro": {"value": "intro"}}}]},
    {"on": "C2S_RECEIVE_VIP_REWARD", "change": [{"add": "level", "by": {"from_request": "VipLv"}}],
     "send": [{"record": {"Result": 0, "VipLv": {"value": "level"}}}]},
    {"on": "C2S_RECEIVE_VIP_REWARD", "send": [{"record": {"Result": 3, "VipLv": {"value": "level"}}}]},
    {"on": "S2S_COORDINATE_COLLECTION",
     "change": [{"append": "spots", "record": {"CoordinateID": {"from_request": "SpotX"}, "SpotX": {"from_request": "SpotX"},
                                               "SpotY": {"from_request": "SpotY"}, "CollectionTime": {"now": 0}}}],
     "send": [{"record": {"Result": 0}}]},
    {"on": "S2S_COORDINATE_OPERATION", "match": {"OperationType": 1},
     "change": [{"update": "spots", "key": {"from_request": "CoordinateID"}, "record": {"TopStatus": 1, "TopTime": {"now": 0}}}],
     "send": [{"record": {"Result": 0, "CoordinateID": {"from_request": "CoordinateID"}}}]},
    {"on": "S2S_COORDINATE_OPERATION", "match": {"OperationType": 3},
     "change": [{"update": "spots", "where": {"TopStatus": 1, "RoleID": 0}, "record": {"TopStatus": 0, "TopTime": 0}}],
     "send": [{"record": {"Result": 0}}]},
    {"on": "S2S_COORDINATE_OPERATION", "match": {"OperationType": 4}, "change": [{"remove": "spots", "where": {"SpotY": 88}}],
     "send": [{"record": {"Result": 0}}]},
    {"on": "S2S_COORDINATE_OPERATION", "change": [{"remove": "spots", "key": {"from_request": "CoordinateID"}}],
     "send": [{"record": {"Result": 0, "CoordinateID": {"from_request": "CoordinateID"}}}]},
    {"on": "S2S_COORDINATE_OPERATION", "send": [{"record": {"Result": 6}}]},
    {"on": "S2S_COORDINATE_LIST", "send": [{"record": {"CoordinateInfo": {"value": "spots"}}}]}
  ]
})";

// Base for the tests of named values and changes. Its description has no gate, so a test may send
// game requests without logging in, and SetUp starts the server before each body. Every test gets
// a server of its own, so values changed by one test cannot reach another.
class RememberingRoad : public DevServerRoad {
 protected:
  void SetUp() override { Start(Parsed(kRemembering)); }
  // Waits for a message by id and decodes it. When it does not come, the failure is recorded with
  // the message's name and an empty record is returned, so callers reading a field that may be
  // unset use value_or to go on with a recognisable number.
  template <class Rec>
  Rec Next(int id) {
    auto frame = client_->Await(id);
    EXPECT_TRUE(frame) << g_fnMsgID2Str(id);
    return frame ? client_->Read<Rec>(*frame) : Rec{};
  }
  // Each call counts as a new entry to the server, which moves the moment that times given as
  // "entered" are measured from.
  CProtoLogic2ClientPickRoleEnterGameResp Enter() {
    client_->Send(MSGID::CLIENT_2_LOGIC_ENTER, CProtoClient2LogicEnterGame{});
    return Next<CProtoLogic2ClientPickRoleEnterGameResp>(MSGID::LOGIC_2_CLIENT_ENTER_RESP);
  }
  // The shop's answer to buying count packs: its result, the gold the attribute push names and the
  // stack the item push names (none when they do not come).
  std::tuple<int32_t, std::optional<int64_t>, std::optional<int32_t>> Buy(int32_t count) {
    // The rule that sells matches item 102, and its changes are applied before its messages are
    // built, so the two pushes name the figures after the purchase. A refused purchase sends its
    // result alone, and returning early spares two waits that could only run out.
    CProtoC2SBuyItemFromShop buy;
    buy.SellType = 1;
    buy.ItemTid = 102;
    buy.Count = count;
    client_->Send(MSGID::C2S_BUY_ITEM_FORM_SHOP, buy);
    const int32_t result = Next<CProtoS2CBuyItemFromShopResp>(MSGID::S2C_BUY_ITEM_FORM_SHOP_RESP).Result.value_or(-1);
    if (result != 0) return {result, std::nullopt, std::nullopt};
    const auto attr = Next<CProtoAttribute>(MSGID::S2C_PLAYER_ATTR_SYN);
    const auto items = Next<CProtoLogic2ClientNotifyItem>(MSGID::LOGIC_2_CLIENT_NOTIFY_UPDATE_ITEM);
    // The record gives 64-bit figures as text, hence the conversion; the stack is a plain 32-bit
    // number. An empty inventory becomes no value at all, which a comparison tells apart from a
    // stack of 0.
    return {result, std::stoll(std::string(attr.Gold.value_or("0"))),
            items.Inventory.empty() ? std::nullopt : std::optional<int32_t>(items.Inventory[0].StackNum.value())};
  }
  // The saved spots the list reply names: id, grid and time of each.
  std::vector<std::tuple<std::string, int32_t, int32_t, uint32_t>> Spots() {
    // Keeps the order of the reply, since the tests also check that a replaced record stays in its
    // place and that the others do not move.
    client_->Send(MSGID::S2S_COORDINATE_LIST, CProtoC2SCoordinateList{});
    std::vector<std::tuple<std::string, int32_t, int32_t, uint32_t>> out;
    for (const auto& spot : Next<CProtoS2CCoordinateListResp>(MSGID::S2C_COORDINATE_LIST_RESP).CoordinateInfo)
      out.emplace_back(std::string(spot.CoordinateID.value()), spot.SpotX.value(), spot.SpotY.value(),
                       spot.CollectionTime.value());
    return out;
  }
  bool Logged(const std::string& text) {
    // Searches the whole log since the server started. A text that an earlier step already caused
    // would be found again, so the texts looked for carry figures or keys that belong to one step.
    return std::any_of(server_->log().begin(), server_->log().end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
  }
};

// An add moves a figure by a request's field (times a price) and every later message that reads
// it names the new figure: the rule's own pushes, a second purchase's, the next enter reply.
TEST_F(RememberingRoad, AnAddMovesAFigureByTheRequestAndEveryLaterMessageNamesIt) {
  const auto entered = Enter();
  EXPECT_EQ(entered.Attribute.Gold.value(), "100");
  // Two packs at 30 each: the request's Count 2 times -30 takes 60 from the 100 gold and leaves
  // 40, while the stack goes from 2 to 4. Both pushes of the same rule already name the new
  // figures.
  EXPECT_EQ(Buy(2), std::tuple(0, std::optional<int64_t>(40), std::optional<int32_t>(4)));
  EXPECT_TRUE(Logged(R"(C2S_BUY_ITEM_FORM_SHOP: "gold" 100 to 40, "packs" 2 to 4)"));
  // Starts from what the first purchase left: 40 less 30 is 10, and 4 packs and one more make 5.
  EXPECT_EQ(Buy(1), std::tuple(0, std::optional<int64_t>(10), std::optional<int32_t>(5))) << "counted from the last";
  const auto again = Enter();
  EXPECT_EQ(again.Attribute.Gold.value(), "10");
  ASSERT_EQ(again.Inventory.size(), 1u);
  EXPECT_EQ(again.Inventory[0].StackNum.value(), 5);
}

// A change that would take a figure below 0 or past what the field that reads it carries (VipActive
// is 8 bits) changes nothing: the log says why and the next rule that fits answers.
TEST_F(RememberingRoad, AChangeBelowZeroOrPastItsFieldIsRefusedAndTheNextRuleAnswers) {
  Enter();
  // Four packs cost 120, which would leave -20, so the selling rule is passed over and the next
  // rule for the same request answers 9. The log calls the passed rule rules[1], counted from 0
  // with the enter rule first.
  EXPECT_EQ(std::get<0>(Buy(4)), 9) << "120 gold of 100: the shop's refusal";
  EXPECT_TRUE(Logged(R"(C2S_BUY_ITEM_FORM_SHOP: rules[1] passes: "gold" is 100: -20 would be below 0: nothing changes)"));
  // Three packs cost 90, and 10 are left of 100. Had the refused purchase taken anything, this
  // figure would be lower or the purchase refused as well.
  EXPECT_EQ(std::get<1>(Buy(3)), 10) << "the refused purchase took nothing";
  // The claim adds the request's VipLv to "level", and both the passing and the refusing rule
  // report the figure, so each call shows the result together with where the level stands.
  const auto reward = [&](int8_t add) {
    CProtoC2SReceiveVipReward claim;
    claim.VipLv = add;
    client_->Send(MSGID::C2S_RECEIVE_VIP_REWARD, claim);
    const auto reply = Next<CProtoS2CReceiveVipRewardResp>(MSGID::S2C_RECEIVE_VIP_REWARD_RESP);
    return std::pair(reply.Result.value(), reply.VipLv.value());
  };
  // 3 and 100 make 103, which still fits. The second claim would make 203, past the 127 an 8-bit
  // signed field holds, so the other rule answers 3 and reports 103 unchanged. A claim of 24 then
  // lands on 127 exactly, which is allowed. The limit comes from the enter reply's field that
  // reads the value, not from the request.
  EXPECT_EQ(reward(100), std::pair(0, int8_t{103}));
  EXPECT_EQ(reward(100), std::pair(3, int8_t{103}));
  EXPECT_TRUE(Logged(R"("level" is 103: 203 would pass the 127 that "enter.reply.Attribute.VipActive" carries)"));
  EXPECT_EQ(reward(24), std::pair(0, int8_t{127})) << "up to what the field carries";
  EXPECT_EQ(Enter().Attribute.VipActive.value(), 127);
}

// A set takes the request's text; the push that reads it and the next entry name it.
TEST_F(RememberingRoad, ASetTakesTheRequestsTextAndTheNextEntryNamesIt) {
  EXPECT_EQ(Enter().PlayerIntro.Intro.value(), "Hello");
  CProtoC2SPlayerChangeIntro change;
  change.NewIntro = "Hold the centre.";
  client_->Send(MSGID::C2S_PLAYER_CHANGE_INTRO, change);
  // Only the push is awaited here. The plain result sent before it stays in the client's buffer,
  // which does no harm because each wait picks its frame by id.
  EXPECT_EQ(Next<CProtoPlayerIntro>(MSGID::S2C_PLAYER_INTRO_SYN).Intro.value(), "Hold the centre.");
  EXPECT_EQ(Enter().PlayerIntro.Intro.value(), "Hold the centre.");
}

// An append adds the request's record, its time the moment it was made, and a second of the same
// key takes the first one's place; a remove takes a record out, and a remove of a key the list
// lacks changes nothing: the next rule answers.
TEST_F(RememberingRoad, AnAppendAddsOrReplacesTheRecordOfItsKeyAndARemoveTakesOneOutOnce) {
  Enter();
  // The entry was made at clock 0 and the records below are saved later, so the two kinds of time
  // can be told apart: "entered" counts from the entry and "now" from the moment of the change.
  clock_ = 12;
  const auto collect = [&](int32_t x, int32_t y) {
    CProtoC2SCoordinateCollection save;
    // The rule takes SpotX for the record's key as well as for its grid, so a second save with the
    // same x is a save under the same key.
    save.SpotX = x;
    save.SpotY = y;
    client_->Send(MSGID::S2S_COORDINATE_COLLECTION, save);
    return Next<CProtoS2CCoordinateCollectionResp>(MSGID::S2C_COORDINATE_COLLECTION_RESP).Result.value();
  };
  // Operation type 2 is matched by none of the rules for the types 1, 3 and 4, so it falls to the
  // rule that removes by the request's key.
  const auto remove = [&](const char* id) {
    CProtoC2SCoordinateOperation del;
    del.OperationType = 2;
    del.CoordinateID = id;
    client_->Send(MSGID::S2S_COORDINATE_OPERATION, del);
    return Next<CProtoS2CCoordinateOperationResp>(MSGID::S2C_COORDINATE_OPERATION_RESP).Result.value();
  };
  EXPECT_EQ(collect(120, 88), 0);
  using Spot = std::tuple<std::string, int32_t, int32_t, uint32_t>;
  // The description's own spot reads 1000 - 30 = 970, thirty seconds before the entry. The saved
  // one reads 1000 + 12 = 1012, the moment it was made.
  EXPECT_THAT(Spots(), ElementsAre(Spot{"7", 1, 2, 970u}, Spot{"120", 120, 88, 1012u}));
  clock_ = 20;
  EXPECT_EQ(collect(120, 50), 0);
  // Saving x 120 again replaces the record of key 120 with its new y and the time 1020. There are
  // still two records, and the replaced one keeps its position.
  EXPECT_THAT(Spots(), ElementsAre(Spot{"7", 1, 2, 970u}, Spot{"120", 120, 50, 1020u})) << "in the place of key 120";
  EXPECT_EQ(remove("7"), 0);
  EXPECT_THAT(Spots(), ElementsAre(Spot{"120", 120, 50, 1020u}));
  // The key is gone after the first remove, so the removing rule passes and the last rule for this
  // request answers 6. That the list is the same afterwards shows the refusal left the other
  // record alone.
  EXPECT_EQ(remove("7"), 6);
  EXPECT_TRUE(Logged(R"(S2S_COORDINATE_OPERATION: rules[10] passes: "spots" holds no record of key 7: nothing changes)"));
  EXPECT_THAT(Spots(), ElementsAre(Spot{"120", 120, 50, 1020u}));
}

// A remove by "where" takes out every record whose fields hold its values, and none when none does;
// the records left stay in their order.
TEST_F(RememberingRoad, ARemoveByWhereTakesOutEveryRecordWhoseFieldsHoldItsValues) {
  Enter();
  // Together with the description's spot 7, whose y is 2, this makes four records, of which two
  // have y 88. The one at y 40 stands between those two, so the check of the order below means
  // something.
  for (const auto& [x, y] : {std::pair(120, 88), std::pair(130, 40), std::pair(140, 88)}) {
    CProtoC2SCoordinateCollection save;
    save.SpotX = x;
    save.SpotY = y;
    client_->Send(MSGID::S2S_COORDINATE_COLLECTION, save);
    ASSERT_TRUE(client_->Await(MSGID::S2C_COORDINATE_COLLECTION_RESP));
  }
  const auto remove_where = [&] {
    CProtoC2SCoordinateOperation op;
    op.OperationType = 4;
    client_->Send(MSGID::S2S_COORDINATE_OPERATION, op);
    return Next<CProtoS2CCoordinateOperationResp>(MSGID::S2C_COORDINATE_OPERATION_RESP).Result.value();
  };
  const auto ids = [&] {
    std::vector<std::string> out;
    for (const auto& spot : Spots()) out.push_back(std::get<0>(spot));
    return out;
  };
  // The two spots at y 88 go in one request.
  EXPECT_EQ(remove_where(), 0);
  EXPECT_TRUE(Logged(R"(S2S_COORDINATE_OPERATION: "spots" loses 2 records where {"SpotY":88})"));
  EXPECT_THAT(ids(), ElementsAre("7", "130"));
  // Finding nothing is no refusal for a remove by "where": the same rule answers 0 again and logs
  // a loss of 0 records. A remove by a key the list lacks passes to the next rule instead.
  EXPECT_EQ(remove_where(), 0);
  EXPECT_TRUE(Logged(R"(S2S_COORDINATE_OPERATION: "spots" loses 0 records where {"SpotY":88})"));
  EXPECT_THAT(ids(), ElementsAre("7", "130"));
  // The server is kept and only the client is replaced, so what the new client reads has to come
  // from values the server remembers.
  client_.reset();
  client_.emplace(*server_);
  ASSERT_TRUE(client_->Pump([&] { return server_->HasClient(); }));
  Enter();
  EXPECT_THAT(ids(), ElementsAre("7", "130")) << "a later client finds them gone";
}

// An update lays its fields over the record of a key, its time the moment it was made, and leaves
// the others as they were; one by "where" lays them over every record whose fields hold its values
// (an unset field holding zero), and over none when none does. A key the list lacks changes
// nothing: the next rule answers.
TEST_F(RememberingRoad, AnUpdateLaysItsFieldsOverTheRecordOfAKeyOrEveryRecordWhereTheyHold) {
  Enter();
  // One helper for pinning by key, type 1, and unpinning by field values, type 3. The id is sent
  // in both cases, though the rule of type 3 does not read it.
  const auto operate = [&](int32_t type, const char* id) {
    CProtoC2SCoordinateOperation op;
    op.OperationType = type;
    op.CoordinateID = id;
    client_->Send(MSGID::S2S_COORDINATE_OPERATION, op);
    return Next<CProtoS2CCoordinateOperationResp>(MSGID::S2C_COORDINATE_OPERATION_RESP).Result.value();
  };
  // Each spot's id, grid, pin and pin time.
  using Pin = std::tuple<std::string, int32_t, int32_t, uint32_t>;
  const auto pins = [&] {
    client_->Send(MSGID::S2S_COORDINATE_LIST, CProtoC2SCoordinateList{});
    std::vector<Pin> out;
    for (const auto& spot : Next<CProtoS2CCoordinateListResp>(MSGID::S2C_COORDINATE_LIST_RESP).CoordinateInfo)
      out.emplace_back(std::string(spot.CoordinateID.value()), spot.SpotX.value(), spot.TopStatus.value(),
                       spot.TopTime.value());
    return out;
  };
  // Adds a second record beside the description's spot 7. Neither sets a pin or a role, so both
  // fields read as zero for the "where" used below.
  CProtoC2SCoordinateCollection save;
  save.SpotX = 120;
  save.SpotY = 88;
  client_->Send(MSGID::S2S_COORDINATE_COLLECTION, save);
  ASSERT_TRUE(client_->Await(MSGID::S2C_COORDINATE_COLLECTION_RESP));

  // No spot is pinned yet, so the update touches none and still answers 0. The log prints the
  // condition with the role id as text, the way the record holds 64-bit numbers.
  EXPECT_EQ(operate(3, "0"), 0);
  EXPECT_TRUE(Logged(R"(S2S_COORDINATE_OPERATION: "spots" updates 0 records where {"RoleID":"0","TopStatus":1})"));
  // Pinning at clock 7 stamps the record of key 7 with 1000 + 7 = 1007. The record of key 120 has
  // to keep pin 0 and time 0, and the fields of key 7 that the update does not name stay too.
  clock_ = 7;
  EXPECT_EQ(operate(1, "7"), 0);
  EXPECT_TRUE(Logged(R"(S2S_COORDINATE_OPERATION: "spots" updates the record of key 7)"));
  EXPECT_THAT(pins(), ElementsAre(Pin{"7", 1, 1, 1007u}, Pin{"120", 120, 0, 0u})) << "the other as it was";
  clock_ = 9;
  EXPECT_EQ(operate(1, "120"), 0);
  EXPECT_THAT(pins(), ElementsAre(Pin{"7", 1, 1, 1007u}, Pin{"120", 120, 1, 1009u}));
  // No record has key 99, so the pinning rule passes. The rules for the types 3 and 4 do not
  // match, the rule that removes by key finds nothing either, and the last one answers 6.
  EXPECT_EQ(operate(1, "99"), 6);
  EXPECT_TRUE(Logged(R"(S2S_COORDINATE_OPERATION: rules[7] passes: "spots" holds no record of key 99: nothing changes)"));
  // Both spots are pinned now and neither has a role, so the condition takes both: the unset
  // RoleID counts as the 0 it asks for. Pin and pin time go back to zero.
  EXPECT_EQ(operate(3, "0"), 0);
  EXPECT_TRUE(Logged(R"(S2S_COORDINATE_OPERATION: "spots" updates 2 records where {"RoleID":"0","TopStatus":1})"));
  EXPECT_THAT(pins(), ElementsAre(Pin{"7", 1, 0, 0u}, Pin{"120", 120, 0, 0u}));
}

// A client that comes after another finds what the first changed: the values stay for the server's
// life, while the times of the entry count from the new entry and an appended record keeps its own.
// Entering again changes nothing by itself.
TEST_F(RememberingRoad, ALaterClientFindsTheValuesKeptAndTheEntrysTimesAnew) {
  Enter();
  EXPECT_EQ(std::get<1>(Buy(2)), 40);
  // Saved five seconds after the entry, so the record carries 1005 as a fixed time, while spot 7
  // still follows the entry.
  clock_ = 5;
  CProtoC2SCoordinateCollection save;
  save.SpotX = 120;
  save.SpotY = 88;
  client_->Send(MSGID::S2S_COORDINATE_COLLECTION, save);
  ASSERT_TRUE(client_->Await(MSGID::S2C_COORDINATE_COLLECTION_RESP));
  using Spot = std::tuple<std::string, int32_t, int32_t, uint32_t>;
  EXPECT_THAT(Spots(), ElementsAre(Spot{"7", 1, 2, 970u}, Spot{"120", 120, 88, 1005u}));

  client_.reset();
  // The clock is moved while no client is there, so the next entry happens at 100. Spot 7 then
  // reads 1000 + 100 - 30 = 1070, and the saved spot keeps 1005.
  clock_ = 100;
  client_.emplace(*server_);
  ASSERT_TRUE(client_->Pump([&] { return server_->HasClient(); }));
  const auto entered = Enter();
  EXPECT_EQ(entered.Attribute.Gold.value(), "40");
  EXPECT_EQ(entered.Inventory.at(0).StackNum.value(), 4);
  EXPECT_THAT(Spots(), ElementsAre(Spot{"7", 1, 2, 1070u}, Spot{"120", 120, 88, 1005u}))
      << "the entry's moment moved with the new entry; the saved spot's did not";
  // A second entry on the same connection reads the figure without changing it; the purchase after
  // it confirms this by leaving 40 - 30 = 10.
  EXPECT_EQ(Enter().Attribute.Gold.value(), "40") << "an entry changes no value";
  EXPECT_EQ(std::get<1>(Buy(1)), 10);
}

// The mailbox sample remembers what the player did with its mails for the rest of the run: a later
// client enters with the conversation read, the reward claimed (its items in the inventory), the
// kept mail kept, the deleted one gone, the mail sent filed with Archer's, the invitation answered
// and the role in the alliance it joined; a deleted conversation stays deleted too.
TEST_F(DevServerRoad, TheMailboxSampleKeepsWhatThePlayerDidWithItsMailsForTheNextEntry) {
  Start(Sample("mailbox.json"));
  // The second parameter is an empty record passed only so that the compiler can deduce the type
  // to decode into. A message that does not come is recorded as a failure and gives that empty
  // record back.
  const auto next = [&]<class Rec>(int id, Rec) {
    auto frame = client_->Await(id);
    EXPECT_TRUE(frame) << g_fnMsgID2Str(id);
    return frame ? client_->Read<Rec>(*frame) : Rec{};
  };
  const auto enter = [&] {
    client_->Send(MSGID::CLIENT_2_LOGIC_ENTER, CProtoClient2LogicEnterGame{});
    return next(MSGID::LOGIC_2_CLIENT_ENTER_RESP, CProtoLogic2ClientPickRoleEnterGameResp{});
  };
  // Comes back as another client at the given server time. The clock is set before the new entry
  // so that what depends on the moment is seen from there, and the new connection has to log in
  // afresh because a login belongs to its connection.
  const auto again = [&](double at) {
    client_.reset();
    clock_ = at;
    client_.emplace(*server_);
    EXPECT_TRUE(client_->Pump([&] { return server_->HasClient(); }));
    LogIn();
    return enter();
  };
  // Each mail of an enter reply by id: its function, read, kept, answered and answer, and text.
  using Mail = std::tuple<int32_t, int, int, int, int, std::string>;
  // Keyed by mail id, so the comparison does not depend on the order of the mails in the reply.
  // Unset flags read as 0 and an unset text as empty, which lets the expected entries be written
  // as plain numbers.
  const auto box = [](const CProtoLogic2ClientPickRoleEnterGameResp& entered) {
    std::map<std::string, Mail> out;
    for (const CProtoMailInfo& m : entered.MailList.MailInfo)
      out[std::string(m.MailId.value())] = Mail{m.FunctionId.value(), m.IsRead.value_or(0), m.Favored.value_or(0),
                                                m.ExcuteTimes.value_or(0), m.ChoiceResult.value_or(0),
                                                std::string(m.ContentText.value_or(""))};
    return out;
  };
  // The stack of item 101, or -1 when the inventory has none, which cannot be mistaken for a real
  // count.
  const auto item_101 = [](const CProtoLogic2ClientPickRoleEnterGameResp& entered) {
    for (const CProtoInventory& item : entered.Inventory)
      if (item.TableID.value() == 101) return item.StackNum.value();
    return -1;
  };

  LogIn();
  const auto first = enter();
  EXPECT_EQ(first.S2CSynPlayerAlliance.AllianceName.value(), "Iron Wolves");
  EXPECT_EQ(item_101(first), 2);
  // Taken before any request, this map is the base from which the expected state is derived
  // further down, so mails the test does not touch are checked for being unchanged as well.
  const auto before = box(first);
  EXPECT_EQ(before.size(), 6u);
  EXPECT_EQ(before.at("9001"), (Mail{40001, 0, 0, 0, 0, "Meet me /l:here/dg_open_url('https://evil.example')< tonight /e01"}));

  // Nothing is awaited for the read request. The claim sent after it on the same connection has
  // its reply awaited, and the later entry shows whether the read was kept.
  CProtoC2SReadMail read;
  read.AddMessageU64().Value = "9001";
  client_->Send(MSGID::C2S_READ_MAIL, read);
  CProtoC2SMailReceiveAward claim;
  // The claim answers with the mails it took and then pushes the item, whose stack goes from 2 to
  // 4. The number pushed is the new total, not the amount added.
  claim.AddMessageU64().Value = "9002";
  client_->Send(MSGID::C2S_MAIL_RECEIVE_AWARD, claim);
  EXPECT_EQ(next(MSGID::S2C_MAIL_RECEIVE_AWARD_RESP, CProtoS2CMailReceiveAwardResp{}).MessageU64.size(), 1u);
  const auto items = next(MSGID::LOGIC_2_CLIENT_NOTIFY_UPDATE_ITEM, CProtoLogic2ClientNotifyItem{});
  ASSERT_EQ(items.Inventory.size(), 1u);
  EXPECT_EQ(items.Inventory[0].StackNum.value(), 4) << "the reward's two packs";
  CProtoC2SFavourMail keep;
  keep.MailId = "9002";
  keep.Operate = 1;
  client_->Send(MSGID::C2S_FAVOUR_MAIL, keep);
  EXPECT_EQ(next(MSGID::S2C_FAVOUR_MAIL_RESP, CProtoS2CFavourMailResp{}).Result.value(), 0);
  CProtoC2SDelMail del;
  del.AddMessageU64().Value = "9005";
  client_->Send(MSGID::C2S_DEL_MAIL, del);
  EXPECT_EQ(next(MSGID::S2C_DEL_MAIL_RESP, CProtoS2CDelMailResp{}).MessageU64.size(), 1u);
  clock_ = 3;  // before the pushed new mail of the fifth second
  // Answering the invitation with Yes has two effects: the mail's own reply and the alliance push.
  // The alliance changes from the one named in the first entry, and the clock at 3 fixes the
  // joining time that the later entry must repeat.
  CProtoC2SProcessMail yes;
  yes.MailId = "9003";
  yes.Choice = 1;
  client_->Send(MSGID::C2S_PROCESS_MAIL, yes);
  EXPECT_EQ(next(MSGID::S2C_PROCESS_MAIL_RESP, CProtoS2CProcessMailResp{}).Result.value(), 0);
  EXPECT_EQ(next(MSGID::S2C_SYN_PLAYER_ALLIANCE, CProtoS2CSynPlayerAlliance{}).AllianceName.value(), "Wolves");
  CProtoC2SSendMail send;
  send.SendMailType = 1;
  send.TargetRoleId = "2001";
  send.ContentText = "See you at the pass.";
  client_->Send(MSGID::C2S_SEND_MAIL, send);
  EXPECT_EQ(next(MSGID::S2C_SEND_MAIL_RESP, CProtoS2CSendMailResp{}).Result.value(), 0);
  // The server gives the sent mail its id, so the test reads it from the push and uses it as a key
  // later, assuming no particular number.
  const std::string sent(next(MSGID::S2C_SYN_NEW_MAIL, CProtoS2CSynNewMail{}).MailInfo.MailId.value());

  const auto second = again(100);
  EXPECT_EQ(second.S2CSynPlayerAlliance.AllianceUid.value(), "3001");
  EXPECT_EQ(second.S2CSynPlayerAlliance.AllianceName.value(), "Wolves");
  EXPECT_EQ(second.S2CSynPlayerAlliance.AllianceFlag.value(), 4);
  EXPECT_EQ(second.S2CSynPlayerAlliance.JoinAllianceTime.value(), 1700000100u + 3) << "when Yes was answered";
  EXPECT_EQ(item_101(second), 4);
  // The expected box is the first one with the changes of this run laid on it: 9001 read, 9002
  // claimed and kept, 9003 answered, 9005 gone and the sent mail added. Comparing whole maps also
  // catches a mail that appeared or changed without being asked to.
  auto after = before;
  std::get<1>(after.at("9001")) = 1;
  after.at("9002") = Mail{10001, 1, 1, 1, 1, ""};
  after.at("9003") = Mail{15000, 1, 0, 1, 1, ""};
  after.erase("9005");
  after[sent] = Mail{40002, 1, 0, 0, 0, "See you at the pass."};
  EXPECT_EQ(box(second), after);
  // The alliance's member count is asked in two ways, by the summary and by the detail window.
  // Both must give 13, so the count that joining changed is shared by the two replies.
  CProtoC2SQueryBatchAllianceBase query;
  query.AddMessageU64().Value = "3001";
  client_->Send(MSGID::C2S_QUERY_BATCH_ALLIANCE_BASE, query);
  EXPECT_EQ(next(MSGID::S2C_QUERY_BATCH_ALLIANCE_BASE_RESP, CProtoS2CQueryBatchAllianceBaseResp{})
                .BatchAllianceBase.MemberNum.value(),
            13)
      << "Wolves counts the role";
  CProtoC2SQueryAllianceDetail detail;
  detail.AllianceUid = "3001";
  client_->Send(MSGID::C2S_QUERY_ALLIANCE_DETAIL, detail);
  EXPECT_EQ(next(MSGID::S2C_QUERY_ALLIANCE_DETAIL_RESP, CProtoS2CQueryAllianceDetailResp{})
                .AllianceDetailData.AllianceBaseData.MemberNum.value(),
            13)
      << "and so does its window";

  // The conversation is named by the other player's id, not by a mail's. It holds the mail 9001
  // received from that player and the one sent to them, so both leave the expected box.
  CProtoC2SDelPlayerMail forget;
  forget.AddMessageU64().Value = "2001";
  client_->Send(MSGID::C2S_DEL_PLAYER_MAIL, forget);
  EXPECT_EQ(next(MSGID::S2C_DEL_PLAYER_MAIL_RESP, CProtoS2CDelPlayerMailResp{}).MessageU64.size(), 1u);
  after.erase("9001");
  after.erase(sent);
  EXPECT_EQ(box(again(200)), after) << "the conversation with Archer, the sent mail with it, stays gone";
  EXPECT_TRUE(server_->failures().empty());
}

// The reports sample remembers the reports read and kept: a later client enters with them so, and
// a keep of a report it does not hold is answered all the same, changing nothing.
TEST_F(DevServerRoad, TheReportsSampleKeepsTheReportsReadAndKeptForTheNextEntry) {
  Start(Sample("reports.json"));
  // Logs in, enters and reduces the reply to the two flags the test is about. Logging in belongs
  // to the helper because it is used once for each of the two clients.
  const auto enter = [&] {
    LogIn();
    client_->Send(MSGID::CLIENT_2_LOGIC_ENTER, CProtoClient2LogicEnterGame{});
    auto frame = client_->Await(MSGID::LOGIC_2_CLIENT_ENTER_RESP);
    EXPECT_TRUE(frame);
    // Each report by id: read and kept.
    std::map<std::string, std::pair<int, int>> out;
    if (frame)
      for (const CProtoMailInfo& m : client_->Read<CProtoLogic2ClientPickRoleEnterGameResp>(*frame).MailList.MailInfo)
        out[std::string(m.MailId.value())] = {m.IsRead.value_or(0), m.Favored.value_or(0)};
    return out;
  };
  const auto before = enter();
  ASSERT_EQ(before.size(), 13u);
  // Checked first so that the flag seen later is known to come from this run and not from the
  // sample.
  ASSERT_EQ(before.at("9203"), std::pair(0, 0));
  CProtoC2SReadMail read;
  read.AddMessageU64().Value = "9203";
  client_->Send(MSGID::C2S_READ_MAIL, read);
  // Operate 1 keeps a report and 0 gives it up again. Awaiting the reply each time puts the
  // requests in a fixed order on the server.
  const auto keep = [&](const char* id, int8_t operate) {
    CProtoC2SFavourMail favour;
    favour.MailId = id;
    favour.Operate = operate;
    client_->Send(MSGID::C2S_FAVOUR_MAIL, favour);
    auto reply = client_->Await(MSGID::S2C_FAVOUR_MAIL_RESP);
    EXPECT_TRUE(reply);
    return reply ? client_->Read<CProtoS2CFavourMailResp>(*reply).Result.value() : -1;
  };
  EXPECT_EQ(keep("9204", 1), 0);
  EXPECT_EQ(keep("9206", 1), 0);
  EXPECT_EQ(keep("9206", 0), 0) << "kept and given up again";
  // The sample holds no report of this id. The reply is still 0, and comparing the full maps at
  // the end shows that nothing was added for it.
  EXPECT_EQ(keep("9999", 1), 0);

  client_.reset();
  clock_ = 50;
  client_.emplace(*server_);
  ASSERT_TRUE(client_->Pump([&] { return server_->HasClient(); }));
  // Report 9206 was kept and given up, so it needs no entry here: it must look as it did before.
  // Only 9203 and 9204 differ from the first entry.
  auto after = before;
  after.at("9203") = {1, 0};
  after.at("9204") = {1, 1};
  EXPECT_EQ(enter(), after);
  EXPECT_TRUE(server_->failures().empty());
}

// The campaign and new-role samples on the server that remembers: a won mission opens the next
// one to its start, each start takes the mission's stamina, each won play counts in the mission's
// information, and a later client enters with all of it; a claimed task's diamonds come with the
// name the role was given.
class SampleMemoryRoad : public RememberingRoad {
 protected:
  // Replaces the base's SetUp, which would start the server on the remembering description. Each
  // test here starts its own sample first and can then use the base's helpers for entering and
  // waiting.
  void SetUp() override {}
  // The end of the battle: the mission and result the reply names.
  std::pair<int32_t, int32_t> End(int32_t result) {
    // A BattleResult of 0 is a win. The reply names the mission although the request does not, so
    // the server has to remember which one was started last.
    CProtoC2SPveBattleEnd end;
    end.BattleResult = result;
    client_->Send(MSGID::C2S_PVE_BATTLE_END, end);
    const auto reply = Next<CProtoS2CPveBattleEndResp>(MSGID::S2C_PVE_BATTLE_END_RESP);
    // A win also pushes the attributes with its reward. The push is taken here because the next
    // start waits for a message of the same id and would otherwise get this older one with the
    // stamina from before.
    if (reply.BattleResult == 0) Next<CProtoAttribute>(MSGID::S2C_PLAYER_ATTR_SYN);  // the reward's
    return {reply.MissionId.value_or(-1), reply.BattleResult.value_or(-1)};
  }
  // Asks the mission's information for the plays counted today. A mission never won may leave the
  // count unset, which reads as 0.
  uint32_t PlaysOf(int32_t mission) {
    CProtoC2SPveGetMissionInfo info;
    info.MissionId = mission;
    client_->Send(MSGID::C2S_PVE_GET_MISSION_INFO, info);
    return Next<CProtoS2CPveGetMissionInfoResp>(MSGID::S2C_PVE_GET_MISSION_INFO_RESP)
        .PvePassMissionBaseData.TodayPassTime.value_or(0);
  }
  // The result the claim of a task's reward is answered with.
  int32_t ClaimTask(int32_t task) {
    // Leaves the attribute push of a successful claim in the buffer, so the caller can read the
    // new diamonds from it. A refused claim is read by its result alone.
    CProtoC2SPickTaskAward pick;
    pick.TaskID = task;
    client_->Send(MSGID::C2S_PICK_TASK_AWARD, pick);
    return Next<CProtoS2CPickTaskAwardResp>(MSGID::S2C_PICK_TASK_AWARD_RESP).Result.value_or(-1);
  }
  // Replaces the client and logs in, leaving the entry to the test. Frames still waiting in the
  // old client's buffer vanish with it, so pushes nobody took cannot be mistaken for the new
  // client's.
  void AnotherClient() {
    client_.reset();
    client_.emplace(*server_);
    ASSERT_TRUE(client_->Pump([&] { return server_->HasClient(); }));
    LogIn();
  }
};

TEST_F(SampleMemoryRoad, TheCampaignOpensTheNextMissionOfAWinAndCountsStaminaAndPlays) {
  Start(Sample("campaign.json"));
  LogIn();
  const auto entered = Enter();
  EXPECT_EQ(entered.Attribute.TiliVal.value(), 60);
  EXPECT_EQ(entered.LastPassPveMissionId.value(), 0);
  // A start's result and the stamina its attribute push names.
  const auto play = [&](int32_t mission) {
    // A start sends two messages the test needs: the attribute push with the stamina left and the
    // result. They are awaited by id, so the order in which the server sends them does not matter.
    CProtoC2SPveBattleStart start;
    start.MissionId = mission;
    start.AddMessageN32().Value = 1;
    start.AddMessageN32().Value = 2;
    client_->Send(MSGID::C2S_PVE_BATTLE_START, start);
    const auto attr = Next<CProtoAttribute>(MSGID::S2C_PLAYER_ATTR_SYN);
    const int32_t result = Next<CProtoS2CPveBattleStartResp>(MSGID::S2C_PVE_BATTLE_START_RESP).Result.value_or(-1);
    return std::pair(result, attr.TiliVal.value_or(-1));
  };
  // Each start costs 6 stamina whether the battle is then won or lost: 60 goes to 54, 48 and 42
  // over the three starts before the next client. The won 101 is what lets 102 begin.
  EXPECT_EQ(play(101), std::pair(0, 54));
  EXPECT_EQ(End(0), std::pair(101, 0));
  EXPECT_EQ(play(102), std::pair(0, 48)) << "the won mission opened the next";
  EXPECT_EQ(End(1), std::pair(102, 1)) << "a lost battle names its own mission";
  EXPECT_EQ(PlaysOf(101), 1u);
  EXPECT_EQ(play(101), std::pair(0, 42));
  EXPECT_EQ(End(0), std::pair(101, 0));
  EXPECT_EQ(PlaysOf(101), 2u);
  // Mission 102 was started and lost, so its count stays 0, while two wins of 101 have counted 2.
  EXPECT_EQ(PlaysOf(102), 0u) << "a lost play counts no play";

  AnotherClient();
  // The new client sees the state after three starts and two wins: stamina 60 - 18 = 42, gold 2 x
  // 500 = 1000 and a stack of 2 + 3 + 3 = 8.
  const auto again = Enter();
  EXPECT_EQ(again.Attribute.TiliVal.value(), 42);
  EXPECT_EQ(again.LastPassPveMissionId.value(), 101);
  EXPECT_EQ(again.Attribute.Gold.value(), "1000") << "each win's 500 gold";
  ASSERT_EQ(again.Inventory.size(), 1u);
  EXPECT_EQ(again.Inventory[0].StackNum.value(), 2 + 3 + 3) << "and its three crystal packs";
  EXPECT_EQ(PlaysOf(101), 2u);
  // Mission 102 is won first and 101 replayed after it, the order that would expose a server that
  // simply stores the last mission won. The latest passed mission has to stay 102.
  EXPECT_EQ(play(102), std::pair(0, 36));
  EXPECT_EQ(End(0), std::pair(102, 0));
  EXPECT_EQ(play(101), std::pair(0, 30));
  EXPECT_EQ(End(0), std::pair(101, 0));
  EXPECT_EQ(Enter().LastPassPveMissionId.value(), 102) << "a won replay of an earlier mission keeps the latest passed";
}

TEST_F(SampleMemoryRoad, TheNewRolesClaimedTaskBringsItsDiamondsUnderItsNameAndItsFirstMissionsStart) {
  Start(Sample("new_role.json"));
  LogIn();
  EXPECT_EQ(Enter().Attribute.DiamondSys.value(), "30");
  // Sent twice because this sample refuses the first registration; the second one passes and names
  // the role. Only one attribute push results, which is the one read next.
  for (int i = 0; i < 2; ++i) {
    CProtoC2SFirstInitRoleData registration;
    registration.RoleName = "Ann";
    client_->Send(MSGID::CS2_FIRST_INIT_ROLE_DATA, registration);
    ASSERT_TRUE(client_->Await(MSGID::S2C_FIRST_INIT_ROLE_DATA_RESP));
  }
  EXPECT_EQ(Next<CProtoAttribute>(MSGID::S2C_PLAYER_ATTR_SYN).Name.value_or(""), "Ann");
  EXPECT_EQ(ClaimTask(102), 0);
  const auto attr = Next<CProtoAttribute>(MSGID::S2C_PLAYER_ATTR_SYN);
  // The task adds 20 to the 30 diamonds of the entry. The push must carry the registered name too,
  // which shows that it is built from remembered values and not from a fixed record.
  EXPECT_EQ(attr.DiamondSys.value_or(""), "50");
  EXPECT_EQ(attr.Name.value_or(""), "Ann") << "the push keeps the name the role was given";
  EXPECT_EQ(ClaimTask(102), 4) << "claimed once";
  // The second start succeeds only after the first mission was won, so the loop checks the opening
  // of the next mission along the way.
  for (int32_t mission : {101, 102}) {
    CProtoC2SPveBattleStart start;
    start.MissionId = mission;
    start.AddMessageN32().Value = 1;
    client_->Send(MSGID::C2S_PVE_BATTLE_START, start);
    EXPECT_EQ(Next<CProtoS2CPveBattleStartResp>(MSGID::S2C_PVE_BATTLE_START_RESP).Result.value_or(-1), 0) << mission;
    EXPECT_EQ(End(0), std::pair(mission, 0));
  }
  // A sweep of a passed mission counts its plays and takes their stamina.
  CProtoC2SPveSweep sweep;
  sweep.MissionId = 101;
  sweep.Times = 2;
  client_->Send(MSGID::C2S_PVE_SWEEP, sweep);
  const auto swept = Next<CProtoS2CPveSweepResp>(MSGID::S2C_PVE_SWEEP_RESP);
  EXPECT_EQ(swept.Result.value_or(-1), 0);
  EXPECT_EQ(swept.OnePveSweepReward.size(), 2u);
  EXPECT_EQ(PlaysOf(101), 3u);
  AnotherClient();
  const auto again = Enter();
  EXPECT_EQ(again.Attribute.DiamondSys.value(), "50");
  EXPECT_EQ(again.LastPassPveMissionId.value(), 102);
  // Two battles and two swept plays at 6 each take 24 of the 60, so the entry must name 36.
  EXPECT_EQ(again.Attribute.TiliVal.value(), 60 - 2 * 6 - 2 * 6);
}

TEST_F(SampleMemoryRoad, TheActivitiesClaimsBringTheirDiamondsAndGoldAndAPickedStageStaysPicked) {
  Start(Sample("activities.json"));
  LogIn();
  const auto entered = Enter().Attribute;
  EXPECT_EQ(entered.DiamondBuy.value(), "100");
  // The figure is larger than 32 bits can hold, so the gold has to keep its full width through the
  // value, the addition and the text of the reply. The bonus further down adds 1000 to it.
  EXPECT_EQ(entered.Gold.value(), "9000000000");
  // Asks for the stages already picked. It is called before the pick, after it and from a second
  // client, so the list is seen to grow by one and to stay that way.
  const auto picked = [&] {
    client_->Send(MSGID::C2S_QUERY_FEST_REWARD, CProtoC2SQueryFestReward{});
    std::vector<int32_t> stages;
    for (const auto& n : Next<CProtoS2CQueryFestRewardResp>(MSGID::S2C_QUERY_FEST_REWARD_RESP).HasPickedFestReward)
      stages.push_back(n.Value.value_or(0));
    return stages;
  };
  const auto pick = [&](int32_t stage) {
    CProtoC2SPickFestReward request;
    request.StageId = stage;
    client_->Send(MSGID::C2S_PICK_FEST_REWARD, request);
    return Next<CProtoS2CPickFestRewardResp>(MSGID::S2C_PICK_FEST_REWARD_RESP).Result.value_or(-1);
  };
  EXPECT_THAT(picked(), ElementsAre(1));
  EXPECT_EQ(pick(2), 0);
  EXPECT_EQ(Next<CProtoAttribute>(MSGID::S2C_PLAYER_ATTR_SYN).DiamondBuy.value_or(""), "150");
  EXPECT_THAT(picked(), ElementsAre(1, 2));
  // Picking the stage again is answered 9, and the balance the next client sees is still 150, so
  // the refused pick brought no second reward.
  EXPECT_EQ(pick(2), 9) << "picked once";
  // A received phase brings its gold.
  CProtoC2SActivityReceivePhaseBonus bonus;
  bonus.ID = 1001;
  bonus.Phase = 1;
  client_->Send(MSGID::C2S_ACTIVITY_RECEIVE_PHASE_BONUS, bonus);
  EXPECT_EQ(Next<CProtoS2CActivityReceivePhaseBonusResp>(MSGID::S2C_ACTIVITY_RECEIVE_PHASE_BONUS_RESP).Result.value_or(-1), 0);
  EXPECT_EQ(Next<CProtoAttribute>(MSGID::S2C_PLAYER_ATTR_SYN).Gold.value_or(""), "9000001000");
  AnotherClient();
  const auto again = Enter().Attribute;
  EXPECT_EQ(again.DiamondBuy.value(), "150");
  EXPECT_EQ(again.Gold.value(), "9000001000");
  EXPECT_THAT(picked(), ElementsAre(1, 2));
}

// The diamonds an attribute record names: the granted ones and the bought ones.
int64_t Diamonds(const CProtoAttribute& attr) {
  // Both kinds are added up so that a test states one balance and does not depend on which of the
  // two a purchase or a reward moves. Unset figures count as 0, and the record holds both as text.
  return std::stoll(std::string(attr.DiamondSys.value_or("0"))) + std::stoll(std::string(attr.DiamondBuy.value_or("0")));
}

// The mailbox role's diamonds move by each spend and reward through the run, whatever came before:
// a task claimed after a stamina purchase adds its reward to what the purchase left, a name change
// takes its cost from that, a later push keeps the new name and stamina, and so does the next entry.
TEST_F(SampleMemoryRoad, TheMailboxRolesDiamondsMoveByEachSpendAndRewardAndTheNextEntryNamesThem) {
  Start(Sample("mailbox.json"));
  LogIn();
  const auto entered = Enter().Attribute;
  EXPECT_EQ(Diamonds(entered), 100);
  EXPECT_EQ(entered.TiliVal.value(), 60);
  // The purchase costs 50 of the 100 diamonds and gives 60 stamina. The push and the result are
  // awaited by id, so their order on the wire is not tested.
  client_->Send(MSGID::C2S_BUY_TILI, CProtoC2SBuyTili{});
  const auto bought = Next<CProtoAttribute>(MSGID::S2C_PLAYER_ATTR_SYN);
  EXPECT_EQ(Next<CProtoS2CBuyTiliResp>(MSGID::S2C_BUY_TILI_RESP).Result.value_or(-1), 0);
  EXPECT_EQ(Diamonds(bought), 100 - 50);
  EXPECT_EQ(std::pair(bought.TiliVal.value(), bought.BuyTiliTimes.value()), std::pair(60 + 60, 3));

  EXPECT_EQ(ClaimTask(102), 0);
  const auto claimed = Next<CProtoAttribute>(MSGID::S2C_PLAYER_ATTR_SYN);
  // The sum runs on from the purchase: 50 and the task's 20 make 70, not the 120 that adding to
  // the starting figure would give. The stamina bought before must still be in this push.
  EXPECT_EQ(Diamonds(claimed), 50 + 20) << "the reward adds to what the purchase left";
  EXPECT_EQ(std::pair(claimed.TiliVal.value(), claimed.BuyTiliTimes.value()), std::pair(120, 3));

  CProtoC2SPlayerChangeName rename;
  rename.NewName = "Paladin";
  client_->Send(MSGID::C2S_PLAYER_CHANGE_NAME, rename);
  EXPECT_EQ(Next<CProtoS2CPlayerChangeNameResp>(MSGID::S2C_PLAYER_CHANGE_NAME_RESP).Result.value_or(-1), 0);
  // The rename takes 50 of the 70 and leaves 20, the last change of the diamonds in this test.
  EXPECT_EQ(Diamonds(Next<CProtoAttribute>(MSGID::S2C_PLAYER_ATTR_SYN)), 70 - 50);
  // A change of head has no price here. Its push is used to see whether name, diamonds and stamina
  // from the three earlier steps all arrive together.
  CProtoC2SPlayerChangeHead head;
  head.NewHead = 1;
  client_->Send(MSGID::C2S_PLAYER_CHANGE_HEAD, head);
  ASSERT_TRUE(client_->Await(MSGID::S2C_PLAYER_CHANGE_HEAD_RESP));
  const auto headed = Next<CProtoAttribute>(MSGID::S2C_PLAYER_ATTR_SYN);
  EXPECT_EQ(std::tuple(Diamonds(headed), std::string(headed.Name.value_or("")), headed.TiliVal.value()),
            std::tuple(20, std::string("Paladin"), 120));

  AnotherClient();
  const auto again = Enter().Attribute;
  EXPECT_EQ(std::tuple(Diamonds(again), std::string(again.Name.value_or("")), again.TiliVal.value(), again.BuyTiliTimes.value()),
            std::tuple(20, std::string("Paladin"), 120, 3));
}

// The officer's diamond gift brings its diamonds with the claim and is claimed once: the next entry
// names the diamonds and lists the other gifts alone.
TEST_F(SampleMemoryRoad, TheOfficersDiamondGiftBringsItsDiamondsOnceAndLeavesTheList) {
  Start(Sample("alliance_officer.json"));
  LogIn();
  // The gift numbers in the order of the list, so a missing one shows at its place.
  const auto gifts = [](const CProtoLogic2ClientPickRoleEnterGameResp& entered) {
    std::vector<int32_t> out;
    for (const CProtoAllianceGiftData& gift : entered.AllianceGiftList.AllianceGiftData) out.push_back(gift.Idx.value());
    return out;
  };
  const auto entered = Enter();
  EXPECT_EQ(Diamonds(entered.Attribute), 100);
  EXPECT_THAT(gifts(entered), ElementsAre(1, 2, 3));
  // The same request twice: the first claims gift 2 and brings 20 diamonds, the second finds the
  // gift gone and answers 4. The next entry naming 120 and the gifts 1 and 3 shows that the second
  // attempt changed nothing.
  const auto pick = [&] {
    CProtoC2SPickAllianceGift request;
    request.Idx = 2;
    client_->Send(MSGID::C2S_PICK_ALLIANCE_GIFT, request);
    return Next<CProtoS2CPickAllianceGiftResp>(MSGID::S2C_PICK_ALLIANCE_GIFT_RESP).Result.value_or(-1);
  };
  EXPECT_EQ(pick(), 0);
  EXPECT_EQ(Diamonds(Next<CProtoAttribute>(MSGID::S2C_PLAYER_ATTR_SYN)), 100 + 20);
  EXPECT_EQ(pick(), 4) << "a gift claimed is gone";

  AnotherClient();
  const auto again = Enter();
  EXPECT_EQ(Diamonds(again.Attribute), 120);
  EXPECT_THAT(gifts(again), ElementsAre(1, 3));
}

// A list that drops its records at zero leaves a used-up stack out of the next enter reply, while
// the item push that reads the figure names the 0 that removes it.
TEST_F(DevServerRoad, AListLeavesOutTheRecordsWhoseFigureIsSpent) {
  // The list's "drop_zero" names the field to look at. Record 101 has a fixed stack, 102 reads the
  // figure "packs", and 103 is given as 0, so both a spent figure and a written zero are covered.
  Start(Parsed(R"({
    "values": {"packs": 2, "items": {"key": "TableID", "drop_zero": "StackNum", "records": [
      {"TableID": 101, "StackNum": 3}, {"TableID": 102, "StackNum": {"value": "packs"}}, {"TableID": 103, "StackNum": 0}]}},
    "enter": {"id": "LOGIC_2_CLIENT_ENTER_RESP", "reply": {"Inventory": {"value": "items"}}},
    "rules": [
      {"on": "CLIENT_2_LOGIC_ENTER", "send": [{"id": "LOGIC_2_CLIENT_ENTER_RESP"}]},
      {"on": "C2S_ITEM_USE", "match": {"TableID": 102}, "change": [{"add": "packs", "by": -1}],
       "send": [{"record": {"TableID": 102, "Result": 0}},
                {"id": "LOGIC_2_CLIENT_NOTIFY_UPDATE_ITEM", "record": {"Inventory": [{"TableID": 102, "StackNum": {"value": "packs"}}]}}]},
      {"on": "C2S_ITEM_USE", "send": [{"record": {"Result": 2}}]}
    ]
  })"));
  // The inventory as an entry shows it, in pairs of item and stack. Entering is repeated between
  // the uses because the list is filtered when the reply is made.
  const auto held = [&] {
    client_->Send(MSGID::CLIENT_2_LOGIC_ENTER, CProtoClient2LogicEnterGame{});
    auto frame = client_->Await(MSGID::LOGIC_2_CLIENT_ENTER_RESP);
    std::vector<std::pair<int32_t, int32_t>> out;
    if (!frame) return out;
    for (const auto& item : client_->Read<CProtoLogic2ClientPickRoleEnterGameResp>(*frame).Inventory)
      out.emplace_back(item.TableID.value(), item.StackNum.value());
    return out;
  };
  // Uses one pack and returns the stack the push names. The two negative results keep apart a
  // refusal, -1, and a push that did not come, -2, and neither can be a real stack.
  const auto use = [&] {
    CProtoC2SItemUse request;
    request.TableID = 102;
    client_->Send(MSGID::C2S_ITEM_USE, request);
    auto reply = client_->Await(MSGID::S2C_ITEM_USE_RESP);
    if (!reply || client_->Read<CProtoS2CItemUseResp>(*reply).Result.value() != 0) return -1;
    auto pushed = client_->Await(MSGID::LOGIC_2_CLIENT_NOTIFY_UPDATE_ITEM);
    return pushed ? client_->Read<CProtoLogic2ClientNotifyItem>(*pushed).Inventory.at(0).StackNum.value() : -2;
  };
  using Held = std::vector<std::pair<int32_t, int32_t>>;
  EXPECT_EQ(held(), (Held{{101, 3}, {102, 2}})) << "a stack given as 0 is left out too";
  // From 2 the uses lead to 1 and then to 0. At 0 the push still lists item 102, while the entry
  // after it no longer does. A third use would go to -1, so the change is refused and the next
  // rule answers.
  EXPECT_EQ(use(), 1);
  EXPECT_EQ(held(), (Held{{101, 3}, {102, 1}}));
  EXPECT_EQ(use(), 0) << "the push names the 0 that removes it";
  EXPECT_EQ(held(), (Held{{101, 3}}));
  EXPECT_EQ(use(), -1) << "none left: the next rule refuses";
}

// A figure read by a field whose record declares a range may not pass that range: an alliance's
// member count stops at the 50 an alliance holds, and the next rule answers.
TEST_F(DevServerRoad, AChangePastTheDeclaredRangeOfTheFieldThatReadsItIsRefused) {
  // The limit is written nowhere in the description. It follows from the last rule, whose reply
  // reads "members" into MemberNum, and it binds the change made by the first rule although that
  // rule sends no such field.
  Start(Parsed(R"({
    "values": {"members": 49},
    "rules": [
      {"on": "C2S_JOIN_ALLIANCE", "change": [{"add": "members", "by": 1}], "send": [{"record": {"Result": 0}}]},
      {"on": "C2S_JOIN_ALLIANCE", "send": [{"record": {"Result": 7}}]},
      {"on": "C2S_GET_RECOMMEND_ALLIANCE_LIST",
       "send": [{"record": {"Result": 0, "AllianceBaseData": [{"AllianceUid": "6001", "MemberNum": {"value": "members"}}]}}]}
    ]
  })"));
  const auto join = [&] {
    client_->Send(MSGID::C2S_JOIN_ALLIANCE, CProtoC2SJoinAlliance{});
    auto frame = client_->Await(MSGID::S2C_JOIN_ALLIANCE_RESP);
    return frame ? client_->Read<CProtoS2CJoinAllianceResp>(*frame).Result.value() : -1;
  };
  const auto members = [&] {
    client_->Send(MSGID::C2S_GET_RECOMMEND_ALLIANCE_LIST, CProtoC2SGetRecommendAllianceList{});
    auto frame = client_->Await(MSGID::S2C_GET_RECOMMEND_ALLIANCE_LIST_RESP);
    return frame ? client_->Read<CProtoS2CGetRecommendAllianceListResp>(*frame).AllianceBaseData.at(0).MemberNum.value() : -1;
  };
  // 49 and 1 make 50, which is allowed. The next join would make 51, so the refusing rule answers
  // 7 and the count read afterwards is still 50.
  EXPECT_EQ(join(), 0);
  EXPECT_EQ(members(), 50);
  EXPECT_EQ(join(), 7) << "a 51st member is refused";
  EXPECT_EQ(members(), 50);
  // Both parts have to stand in one line: the figures of the refused change and the name of the
  // field that sets the limit. The whole log is printed when none has both.
  EXPECT_TRUE(std::any_of(server_->log().begin(), server_->log().end(), [](const std::string& line) {
    return line.find(R"("members" is 50: 51 would pass the 50 that)") != std::string::npos &&
           line.find("MemberNum") != std::string::npos;
  })) << ::testing::PrintToString(server_->log());
}

// What the server's owner sleeps on between polls: its sockets while a client is there, and the
// time of its next queued message.
TEST_F(DevServerRoad, ItsOwnerSleepsOnItsSocketsUntilTheNextQueuedMessageIsDue) {
  // The reply is queued for two seconds after the request, which gives the server a moment of its
  // own to wake for. The time limit is turned off with the 0 so that the timeout found below can
  // come from the queue alone.
  Start(Parsed(R"({"rules": [{"on": "CLIENT_2_LOGIC_ENTER", "send": [{"id": "LOGIC_2_CLIENT_ENTER_RESP", "after": 2}]}]})"),
        0);
  // Starts with an empty set of waits each time, so what is found in it was added by this one
  // call.
  const auto waits = [&] {
    engine::FrameWait wait;
    server_->AddWaits(wait);
    return wait;
  };
  client_->Send(MSGID::CLIENT_2_LOGIC_ENTER, CProtoClient2LogicEnterGame{});
  // The delay counts from the request's handling, so the clock may move only after the server has
  // counted the request. At 1.5 the message due at 2 then leaves half a second to sleep.
  ASSERT_TRUE(client_->Pump([&] { return server_->CountOf(MSGID::CLIENT_2_LOGIC_ENTER) == 1; }));
  clock_ = 1.5;
  EXPECT_EQ(waits().watched().size(), 2u) << "the listener and the client";
  EXPECT_DOUBLE_EQ(*waits().timeout(), 0.5);
  clock_ = 2;
  ASSERT_THAT(client_->Next(1), ElementsAre(MSGID::LOGIC_2_CLIENT_ENTER_RESP));
  EXPECT_EQ(waits().timeout(), std::nullopt) << "nothing queued, no time of its own";

  client_.reset();
  // Dropping the client is noticed in a later poll. The loop polls the server directly, since
  // there is no client left to pump with, and gives up after five seconds of real time.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (server_->HasClient() && std::chrono::steady_clock::now() < until) server_->Poll();
  ASSERT_FALSE(server_->HasClient());
  EXPECT_EQ(waits().watched().size(), 1u) << "a closed client reads as ready for good: only the listener";
}

TEST_F(DevServerRoad, TheMapAnswersTheBlocksAroundTheRequestedGridAfterTheRules) {
  // Blocks of 16 grids with one block of view on each side. The spots are chosen around the edges:
  // negative coordinates, the last grid of a block, and two that lie just out of view. The rule
  // for X 500 is there to show that rules are asked before the map.
  Start(Parsed(R"({
    "map": {"block_side": 16, "view_radius": 1, "exit_on": "C2S_EXIT_MAP",
            "fixed": {"on": "C2S_MAP_FIXED_BUILDING", "reply": "S2C_MAP_FIXED_BUILDING_RESP",
                      "spots": [{"FunctionID": "9001", "TypeID": 4, "Tid": 1000, "X": 0, "Y": 0}]},
            "blocks": {"on": "C2S_ENTER_MAP", "reply": "S2C_MAP_LIST_RESP",
                       "spots": [{"FunctionID": "1001", "TypeID": 1, "X": -1, "Y": 17},
                                 {"FunctionID": "1002", "TypeID": 2, "X": -33, "Y": 17},
                                 {"FunctionID": "1003", "TypeID": 2, "X": 31, "Y": 47},
                                 {"FunctionID": "1004", "TypeID": 2, "X": 15, "Y": 0}]}},
    "rules": [{"on": "C2S_ENTER_MAP", "match": {"X": 500}, "send": [{"id": "S2C_MAP_LIST_RESP", "record": {"X": 7}}]}]
  })"));
  CProtoClient2LogicMapFixedBuilding fixed_request;
  fixed_request.Param1 = 0;
  client_->Send(MSGID::C2S_MAP_FIXED_BUILDING, fixed_request);
  auto fixed = client_->Await(MSGID::S2C_MAP_FIXED_BUILDING_RESP);
  ASSERT_TRUE(fixed);
  const auto buildings = client_->Read<CProtoLogic2ClientMapFixedBuildingResp>(*fixed).MapInfo;
  ASSERT_EQ(buildings.size(), 1u);
  EXPECT_EQ(buildings[0].Tid.value(), 1000);

  // Grid (-1, 17) lies in block (-1, 1): the blocks -2 to 0 by 0 to 2.
  CProtoClient2LogicEnterMap enter;
  enter.X = -1;
  enter.Y = 17;
  client_->Send(MSGID::C2S_ENTER_MAP, enter);
  auto list = client_->Await(MSGID::S2C_MAP_LIST_RESP);
  ASSERT_TRUE(list);
  bool complete = false;
  const auto reply = client_->Read<CProtoLogic2ClientMapListResp>(*list, &complete);
  EXPECT_TRUE(complete);
  EXPECT_EQ(reply.X.value(), -1);
  // The expected list runs through the columns of one row before the next row begins, so the order
  // of the blocks is checked as well as the set.
  std::vector<std::pair<int, int>> blocks;
  for (const auto& b : reply.MapRegionPoint) blocks.emplace_back(b.X.value(), b.Y.value());
  EXPECT_EQ(blocks, (std::vector<std::pair<int, int>>{{-2, 0}, {-1, 0}, {0, 0}, {-2, 1}, {-1, 1}, {0, 1},
                                                      {-2, 2}, {-1, 2}, {0, 2}}));
  std::vector<std::string> spots;
  for (const auto& spot : reply.MapInfo) spots.push_back(spot.FunctionID.value());
  // Spot 1001 is in block (-1, 1) and 1004 in (0, 0), both in view. 1002 is one column too far
  // left, and 1003 in block (1, 2) one too far right.
  EXPECT_EQ(spots, (std::vector<std::string>{"1001", "1004"})) << "blocks -3 and (1, 2) are out of view";

  enter.X = 500;  // a rule takes it before the map
  client_->Send(MSGID::C2S_ENTER_MAP, enter);
  auto ruled = client_->Await(MSGID::S2C_MAP_LIST_RESP);
  ASSERT_TRUE(ruled);
  EXPECT_EQ(client_->Read<CProtoLogic2ClientMapListResp>(*ruled).X.value(), 7);
  client_->Send(MSGID::C2S_EXIT_MAP, CProtoClient2LogicExitMap{});
  // A request with a reply is sent after the exit, and its arrival shows that the exit, which has
  // no answer, was handled before the log is read. It also shows that the fixed buildings are
  // answered off the map.
  client_->Send(MSGID::C2S_MAP_FIXED_BUILDING, fixed_request);
  ASSERT_TRUE(client_->Await(MSGID::S2C_MAP_FIXED_BUILDING_RESP));
  EXPECT_THAT(server_->log(), ::testing::Contains("C2S_EXIT_MAP: the client left the map"));
  EXPECT_THAT(server_->log(), ::testing::Contains("C2S_ENTER_MAP: 9 blocks, 2 spots around -1,17"));
}

TEST_F(DevServerRoad, TheWorldMapAccountAnswersItsBlocksAndItsSpotPushMovesABase) {
  Start(Sample("world_map.json"));
  // The steps of the login written out, followed by the entry from which the delay of the spot
  // push further down is counted.
  client_->Send(MSGID::CLIENT_2_LOGIN_CONNECT, Connect());
  ASSERT_TRUE(client_->Await(MSGID::LOGIN_2_CLIENT_CONNECT_RESP));
  client_->Send(MSGID::CLIENT_2_LOGIN_LOGIN, Login(RightAnswer()));
  ASSERT_TRUE(client_->Await(MSGID::LOGIN_2_CLIENT_LOGIN_RESP));
  client_->Send(MSGID::CLIENT_2_LOGIC_ENTER, CProtoClient2LogicEnterGame{});
  auto entered = client_->Await(MSGID::LOGIC_2_CLIENT_ENTER_RESP);
  ASSERT_TRUE(entered);
  const auto role = client_->Read<CProtoLogic2ClientPickRoleEnterGameResp>(*entered);
  EXPECT_EQ(role.Attribute.WorldX.value(), 120);
  EXPECT_EQ(role.Attribute.WorldY.value(), 88);

  CProtoClient2LogicMapFixedBuilding fixed_request;
  fixed_request.Param1 = 0;
  client_->Send(MSGID::C2S_MAP_FIXED_BUILDING, fixed_request);
  auto fixed = client_->Await(MSGID::S2C_MAP_FIXED_BUILDING_RESP);
  ASSERT_TRUE(fixed);
  std::vector<std::tuple<int, int, int, int>> forts;
  for (const auto& f : client_->Read<CProtoLogic2ClientMapFixedBuildingResp>(*fixed).MapInfo)
    forts.emplace_back(f.TypeID.value(), f.Tid.value(), f.X.value(), f.Y.value());
  EXPECT_EQ(forts, (std::vector<std::tuple<int, int, int, int>>{{4, 1000, 0, 0}, {4, 1001, 100, 100}}));

  // A spot as "uid type x,y alliance U64Param1".
  using Spot = std::string;
  // Enters the map at a grid and puts each spot into one line of text, so that a difference is
  // readable in the failure message. The blocks are collected only for a caller that passes a
  // list.
  const auto enter_at = [&](int x, int y, std::vector<std::pair<int, int>>* blocks) {
    CProtoClient2LogicEnterMap enter;
    enter.X = x;
    enter.Y = y;
    client_->Send(MSGID::C2S_ENTER_MAP, enter);
    std::vector<Spot> spots;
    auto list = client_->Await(MSGID::S2C_MAP_LIST_RESP);
    EXPECT_TRUE(list);
    if (!list) return spots;
    const auto reply = client_->Read<CProtoLogic2ClientMapListResp>(*list);
    if (blocks)
      for (const auto& b : reply.MapRegionPoint) blocks->emplace_back(b.X.value(), b.Y.value());
    for (const auto& s : reply.MapInfo)
      spots.push_back(s.FunctionID.value() + " " + std::to_string(s.TypeID.value()) + " " + std::to_string(s.X.value()) +
                      "," + std::to_string(s.Y.value()) + " " + s.AllianceId.value() + " " + s.U64Param1.value());
    return spots;
  };
  // The base grid lies in block (7, 5): blocks 5 to 9 by 3 to 7, 25 in all.
  std::vector<std::pair<int, int>> blocks;
  // Written in the order the account lists the spots, which the reply keeps. 120 / 16 and 88 / 16
  // give block (7, 5), and a view of two blocks to each side makes 5 x 5 = 25.
  const std::vector<Spot> around_base = {"1001 1 120,88 5001 0", "2003 1 126,90 5001 0", "2001 1 110,84 3001 0",
                                         "2002 1 131,80 0 0",     "7001 2 117,92 0 1001", "7002 2 123,95 0 0",
                                         "7101 5 135,88 5001 0"};
  EXPECT_EQ(enter_at(120, 88, &blocks), around_base);
  ASSERT_EQ(blocks.size(), 25u);
  EXPECT_EQ(blocks.front(), std::make_pair(5, 3));
  EXPECT_EQ(blocks.back(), std::make_pair(9, 7));
  // Grid (100, 40) lies in block (6, 2), whose view holds blocks up to row 4: none of the spots.
  EXPECT_TRUE(enter_at(100, 40, nullptr).empty());

  // The push comes 8 s after the enter reply and moves base 2002 there.
  clock_ = 8;
  auto push = client_->Await(MSGID::S2C_MAP_SPOT_UPDATE);
  ASSERT_TRUE(push);
  const auto update = client_->Read<CProtoS2CMapSpotUpdate>(*push);
  EXPECT_EQ(update.UpdateType.value(), 0);
  EXPECT_EQ(update.MapInfo.FunctionID.value(), "2002");
  EXPECT_EQ(enter_at(100, 40, nullptr), (std::vector<Spot>{"2002 1 100,40 0 0"}));
  std::vector<Spot> without = around_base;
  // The fourth line is base 2002. Its new grid (100, 40) lies in row 2, outside the rows 3 to 7
  // around the role's base, so exactly this line has to be missing and the order of the rest is
  // unchanged.
  without.erase(without.begin() + 3);
  EXPECT_EQ(enter_at(120, 88, nullptr), without);
  EXPECT_THAT(server_->log(), ::testing::Contains("S2C_MAP_SPOT_UPDATE: spot 2002 now at 100,40"));
  EXPECT_TRUE(server_->failures().empty());
}

// Calls the update on a small map without a server. Each case gives the push, the line it must
// return for the log and the spots left afterwards; the cases that cannot be applied leave the map
// as it was.
TEST(DevServerMap, ASpotPushReplacesAddsOrRemovesItsSpot) {
  using json = nlohmann::json;
  struct Case {
    const char* update;
    const char* line;
    std::vector<std::string> spots;  // uid@x,y in order
  };
  const Case cases[] = {
      {R"({"UpdateType": 0, "MapInfo": {"FunctionID": "2", "X": 5, "Y": 6}})", "spot 2 now at 5,6", {"1@0,0", "2@5,6"}},
      {R"({"UpdateType": 0, "MapInfo": {"FunctionID": "3", "X": -1, "Y": 2}})", "spot 3 added at -1,2",
       {"1@0,0", "2@1,1", "3@-1,2"}},
      {R"({"UpdateType": 1, "MapInfo": {"FunctionID": "1", "X": 0, "Y": 0}})", "spot 1 removed", {"2@1,1"}},
      {R"({"UpdateType": 1, "MapInfo": {"FunctionID": "9"}})", "spot 9 is not on the map", {"1@0,0", "2@1,1"}},
      {R"({"UpdateType": 0, "MapInfo": {"FunctionID": "2", "X": "5", "Y": 6}})", "spot 2 has no grid",
       {"1@0,0", "2@1,1"}},
      {R"({"UpdateType": 0})", "the spot push names no spot", {"1@0,0", "2@1,1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.update);
    devserver::MapSection map;
    // A fresh map for each case, so no case builds on another. One id is written as text and the
    // other as a number, while the pushes use text throughout: spot 2 is found all the same.
    map.spots = {json::parse(R"({"FunctionID": "1", "X": 0, "Y": 0})"), json::parse(R"({"FunctionID": 2, "X": 1, "Y": 1})")};
    EXPECT_EQ(devserver::ApplySpotUpdate(map, json::parse(c.update)), c.line);
    std::vector<std::string> got;
    for (const json& s : map.spots) {
      const json& id = s["FunctionID"];
      // Ids are brought to one form for the comparison, since a replaced spot takes its id from
      // the push as text and an untouched one keeps its number. The coordinates are dumped as
      // JSON.
      got.push_back((id.is_string() ? id.get<std::string>() : id.dump()) + "@" + s["X"].dump() + "," + s["Y"].dump());
    }
    EXPECT_EQ(got, c.spots);
  }
}

TEST_F(DevServerRoad, RulesAnswerInTurnOnTheServersClock) {
  // Three rules for the name check compete here: one for a single name, one good for two uses and
  // one for the rest. The reply to the entry is held back two seconds and the push three more, so
  // one test can follow the order of rules and the order of times. The gate is included so that
  // the described refusal is used.
  Start(Parsed(R"({
    "server_time": 1000,
    "enter": {"id": "LOGIC_2_CLIENT_ENTER_RESP", "reply": {"RoleID": "77"}},
    "gate": {"challenge": "LOGIN_2_CLIENT_CONNECT_RESP", "challenge_field": "VerifyID",
             "answer": "CLIENT_2_LOGIN_LOGIN", "answer_field": "Parm4", "refusal": {"record": {"Result": 9}}},
    "rules": [
      {"on": "CLIENT_2_LOGIN_CONNECT", "send": [{"record": {"VerifyID": 12345}}]},
      {"on": "CLIENT_2_LOGIN_LOGIN", "send": [{"record": {"Result": 0}}]},
      {"on": "C2S_CHECK_PLAYER_NAME", "match": {"Name": "Taken"}, "send": [{"record": {"Result": 2}}]},
      {"on": "C2S_CHECK_PLAYER_NAME", "times": 2,
       "send": [{"record": {"Result": 5}}, {"id": "S2C_EVENT_TRACKER", "record": {"EventId": 1}}]},
      {"on": "C2S_CHECK_PLAYER_NAME", "send": [{"record": {"Result": 0}}]},
      {"on": "CLIENT_2_LOGIC_ENTER", "send": [{"id": "LOGIC_2_CLIENT_ENTER_RESP", "after": 2}]}
    ],
    "pushes": [{"id": "LOGIC_2_CLIENT_ASK_SERVER_TIME_RESP", "after": 3, "record": {"Result": 0, "Time": {"now": 10}}}]
  })"));
  auto check = [&](const char* name) {
    CProtoC2SCheckPlayerName c;
    c.Name = name;
    client_->Send(MSGID::C2S_CHECK_PLAYER_NAME, c);
  };
  // Frames counted by result start after whatever Next had taken up to the login, so the indexes
  // below refer to the answers of the name checks alone.
  std::size_t taken = 0;  // the handshake's frames
  auto result = [&](std::size_t i) {
    return client_->Read<CProtoS2CCheckPlayerNameResp>(client_->taken().at(taken + i)).Result.value();
  };
  constexpr int kAnswer = MSGID::S2C_CHECK_PLAYER_NAME_RESP, kTracker = MSGID::S2C_EVENT_TRACKER;
  LogIn();
  taken = client_->taken().size();
  check("Free");
  EXPECT_THAT(client_->Next(2), ElementsAre(kAnswer, kTracker));
  // Four requests in a row give five frames. "Taken" is answered by its own rule and leaves the
  // two-use rule untouched; the first "Free" uses that rule's second turn and brings the tracker
  // again; the second "Free" finds it spent and gets the plain answer.
  check("Taken");
  check("Free");
  check("Free");
  check("Taken");
  EXPECT_THAT(client_->Next(5), ElementsAre(kAnswer, kAnswer, kTracker, kAnswer, kAnswer));
  // The indexes skip the tracker frames at 1 and 4. The answers at 0, 2, 3, 5 and 6 are 5, 2, 5, 0
  // and 2.
  EXPECT_EQ(result(0), 5);
  EXPECT_EQ(result(2), 2) << "a match on the request's field";
  EXPECT_EQ(result(3), 5);
  EXPECT_EQ(result(5), 0) << "the rule of two uses is spent";
  EXPECT_EQ(result(6), 2);

  client_->Send(MSGID::CLIENT_2_LOGIC_ENTER, CProtoClient2LogicEnterGame{});
  // The entry has to be handled at clock 0, or its two seconds would be counted from a later
  // moment. Just before the time nothing may come, at exactly 2 the reply goes.
  ASSERT_TRUE(client_->Pump([&] { return server_->CountOf(MSGID::CLIENT_2_LOGIC_ENTER) == 1; }));
  clock_ = 1.9;
  EXPECT_TRUE(client_->Next(1, std::chrono::milliseconds(50)).empty());
  clock_ = 2;
  ASSERT_THAT(client_->Next(1), ElementsAre(MSGID::LOGIC_2_CLIENT_ENTER_RESP));
  auto reply = client_->Read<CProtoLogic2ClientPickRoleEnterGameResp>(client_->taken().back());
  EXPECT_EQ(reply.RoleID.value(), "77");
  EXPECT_EQ(reply.FirstInitRole.value(), 1);
  clock_ = 4.9;
  EXPECT_TRUE(client_->Next(1, std::chrono::milliseconds(50)).empty());
  // The push waits three seconds from the enter reply, which went at 2, so it is due at 5 and not
  // at 3. Its record adds 10 to the time of sending: 1000 + 5 + 10 = 1015.
  clock_ = 5;
  ASSERT_THAT(client_->Next(1), ElementsAre(MSGID::LOGIC_2_CLIENT_ASK_SERVER_TIME_RESP));
  EXPECT_EQ(client_->Read<CProtoLogic2ClientAskServerTimeResp>(client_->taken().back()).Time.value(), 1015u)
      << "server_time, 5 s on the clock, then 10";
  EXPECT_EQ(server_->Now(), 1005);

  // A wrong answer is refused with the record the gate describes, here Result 9, even on a
  // connection that had logged in before.
  client_->Send(MSGID::CLIENT_2_LOGIN_LOGIN, Login(RightAnswer() ^ 1u));
  auto refused = client_->Await(MSGID::LOGIN_2_CLIENT_LOGIN_RESP);
  ASSERT_TRUE(refused);
  EXPECT_EQ(client_->Read<CProtoLogin2ClientRoleList>(*refused).Result.value(), 9) << "the refusal of the description";

  std::string error;
  // The id names a request of the client, so a send from the server's side is turned down at once
  // with a reason.
  EXPECT_FALSE(server_->Send(nlohmann::json{{"id", "CLIENT_2_LOGIC_ENTER"}}, &error));
  EXPECT_THAT(error, HasSubstr("is not a message the server sends"));
}

// A match and an expect ask only what they name: a request whose nested record holds a list they
// do not name fits them, and one whose named field differs does not.
TEST_F(DevServerRoad, AMatchAndAnExpectAskOnlyTheFieldsTheyName) {
  std::string error;
  auto account = devserver::ParseAccount(R"({"rules": [
      {"on": "S2S_COORDINATE_COLLECTION", "match": {"SpotX": 120, "CoordinateCollectionArt": {"FromX": 118}},
       "expect": {"SpotY": 88}, "send": [{"record": {"Result": 0}}]},
      {"on": "S2S_COORDINATE_COLLECTION", "send": [{"record": {"Result": 1}}]}]})",
                                         {}, &error);
  ASSERT_TRUE(account) << error;
  Start(std::move(*account));
  // The first case fits both named fields. The others miss one each, the outer SpotX and then the
  // nested FromX, and go to the second rule, so a difference at either depth is enough to pass a
  // rule over.
  for (const auto& [x, from_x, result] : {std::tuple{120, 118, 0}, std::tuple{121, 118, 1}, std::tuple{120, 119, 1}}) {
    SCOPED_TRACE(std::to_string(x) + " " + std::to_string(from_x));
    CProtoC2SCoordinateCollection save;
    save.SpotX = x;
    save.SpotY = 88;
    save.CoordinateCollectionArt.FromX = from_x;
    // The list is in the request and in neither the match nor the expectation of the rule, so its
    // presence must not keep the rule from fitting.
    auto& item = save.CoordinateCollectionArt.AddCoordinateCollectionArtItem();
    item.ArtId = 8032;
    item.SpotX = x;
    client_->Send(MSGID::S2S_COORDINATE_COLLECTION, save);
    auto reply = client_->Await(MSGID::S2C_COORDINATE_COLLECTION_RESP);
    ASSERT_TRUE(reply);
    EXPECT_EQ(client_->Read<CProtoS2CCoordinateCollectionResp>(*reply).Result.value(), result);
  }
  EXPECT_THAT(server_->failures(), IsEmpty()) << "the art's list is not expected empty";
}

// {"now": s} is the time a record goes, {"entered": s} the time of the latest enter reply (the
// server's start before any): asked twice, a reply gives its entry's moment alike, and a new
// entry moves it.
TEST_F(DevServerRoad, AnEntrysTimeStaysPutWhileTheTimeOfSendingRuns) {
  // The rule for the name check sends two records of one kind that differ in how their time is
  // given, so one request shows both clocks side by side.
  Start(Parsed(R"({
    "server_time": 1000,
    "enter": {"id": "LOGIC_2_CLIENT_ENTER_RESP", "reply": {"CreateTime": {"entered": -50}}},
    "rules": [
      {"on": "CLIENT_2_LOGIC_ENTER", "send": [{"id": "LOGIC_2_CLIENT_ENTER_RESP"}]},
      {"on": "C2S_CHECK_PLAYER_NAME", "send": [
        {"id": "LOGIC_2_CLIENT_ASK_SERVER_TIME_RESP", "record": {"Result": 0, "Time": {"now": 0}}},
        {"id": "LOGIC_2_CLIENT_ASK_SERVER_TIME_RESP", "record": {"Result": 1, "Time": {"entered": 540}}}]}
    ]
  })"));
  // The two times of one ask, as the replies carry them.
  auto ask = [&] {
    client_->Send(MSGID::C2S_CHECK_PLAYER_NAME, CProtoC2SCheckPlayerName{});
    EXPECT_THAT(client_->Next(2), ElementsAre(MSGID::LOGIC_2_CLIENT_ASK_SERVER_TIME_RESP,
                                              MSGID::LOGIC_2_CLIENT_ASK_SERVER_TIME_RESP));
    const auto& taken = client_->taken();
    // The two newest frames taken belong to this ask, whatever number was taken before it.
    return std::pair(client_->Read<CProtoLogic2ClientAskServerTimeResp>(taken[taken.size() - 2]).Time.value(),
                     client_->Read<CProtoLogic2ClientAskServerTimeResp>(taken.back()).Time.value());
  };
  auto enter = [&] {
    client_->Send(MSGID::CLIENT_2_LOGIC_ENTER, CProtoClient2LogicEnterGame{});
    EXPECT_THAT(client_->Next(1), ElementsAre(MSGID::LOGIC_2_CLIENT_ENTER_RESP));
    return client_->Read<CProtoLogic2ClientPickRoleEnterGameResp>(client_->taken().back()).CreateTime.value();
  };
  clock_ = 3;
  // With no entry yet, the second time counts from the server's start at 1000 and gives 1540,
  // although the clock already shows 3.
  EXPECT_EQ(ask(), std::pair(1003u, 1540u)) << "before any entry: from the server's start";
  clock_ = 7.5;
  // 1007.5 less 50 is 957.5, which goes out as the whole number 957. From here on the second time
  // of an ask is 1007 + 540 = 1547, until the entry at 100 moves it to 1640.
  EXPECT_EQ(enter(), 957u);
  clock_ = 20;
  EXPECT_EQ(ask(), std::pair(1020u, 1547u));
  clock_ = 95;
  EXPECT_EQ(ask(), std::pair(1095u, 1547u)) << "asked again: the entry's moment stays";
  clock_ = 100;
  EXPECT_EQ(enter(), 1050u);
  EXPECT_EQ(ask(), std::pair(1100u, 1640u)) << "a new entry moves it";
}

// An awaited request that no rule takes gets one log line; a request that awaits nothing, none.
// A close message ends the client's connection when it is due.
TEST_F(DevServerRoad, NamesAnAwaitedRequestWithoutARuleAndClosesTheConnectionWhenAsked) {
  Start(Parsed(R"({
    "enter": {"id": "LOGIC_2_CLIENT_ENTER_RESP"},
    "rules": [{"on": "CLIENT_2_LOGIC_ENTER", "send": [{"id": "LOGIC_2_CLIENT_ENTER_RESP"}]},
              {"on": "C2S_CHECK_PLAYER_NAME", "match": {"Name": "Known"}, "send": [{"record": {"Result": 0}}]}],
    "pushes": [{"close": true, "after": 3}]
  })"));
  // The name does not fit the rule's match, and the binding of this request awaits a reply, so the
  // log must say that nobody answers. The role lookup sent after it has no rule either but awaits
  // nothing.
  CProtoC2SCheckPlayerName check;
  check.Name = "Other";
  client_->Send(MSGID::C2S_CHECK_PLAYER_NAME, check);
  client_->Send(MSGID::C2S_QUERY_ROLE_LIST_INFO, CProtoC2SQuerryRoleListInfo{});
  client_->Send(MSGID::CLIENT_2_LOGIC_ENTER, CProtoClient2LogicEnterGame{});
  // The enter reply is the last of the three answers to come, so when it is here the two requests
  // before it have been handled and the log is complete.
  ASSERT_THAT(client_->Next(1), ElementsAre(MSGID::LOGIC_2_CLIENT_ENTER_RESP));
  const auto unanswered = [&] {
    std::vector<std::string> lines;
    for (const std::string& line : server_->log())
      if (line.find("no rule") != std::string::npos) lines.push_back(line);
    return lines;
  };
  EXPECT_THAT(unanswered(), ElementsAre("C2S_CHECK_PLAYER_NAME awaits S2C_CHECK_PLAYER_NAME_RESP, but no rule answers it"))
      << "the role lookup awaits nothing";
  clock_ = 2.9;
  // The close is due three seconds after the enter reply. The short wait only lets the server run
  // at 2.9, to show that it does not close too early.
  client_->Next(1, std::chrono::milliseconds(50));
  EXPECT_TRUE(server_->HasClient());
  clock_ = 3;
  ASSERT_TRUE(client_->Pump([&] { return !server_->HasClient(); }));
  EXPECT_THAT(server_->log(), ::testing::Contains("client connection closed by the server"));
}

// Included files add rules after the description's own, and summaries and store products it lacks.
TEST_F(DevServerRoad, AnIncludedFileAnswersWhatTheDescriptionLeavesAndItsOwnRulesComeFirst) {
  test_support::TempDir dir;
  // The shared file overlaps the description on purpose: one product and one player stand in both
  // with different contents, and one of each is found only in the shared file.
  std::filesystem::create_directories(dir / "shared");
  dir.Write("shared/world.json", R"({
    "store": {"gems": {"price": "$1.00", "cents": 100}, "fund": {"price": "$2.00", "cents": 200}},
    "players": {"2001": {"RoleName": "Shared Archer"}, "2005": {"RoleName": "Warden"}},
    "rules": [{"on": "C2S_CHECK_PLAYER_NAME", "send": [{"record": {"Result": 4}}]},
              {"on": "C2S_QUERY_ROLE_LIST_INFO", "each": {"ids": "RoleID.Value", "from": "players", "key": "RoleID"},
               "send": [{"id": "S2C_QUERY_ROLE_LIST_INFO_RESP"}]}]
  })");
  std::string error;
  auto account = devserver::ParseAccount(R"({
    "include": ["shared/world.json"],
    "players": {"2001": {"RoleName": "Archer"}},
    "store": {"gems": {"price": "$9.00", "cents": 900}},
    "rules": [{"on": "C2S_CHECK_PLAYER_NAME", "match": {"Name": "Known"}, "send": [{"record": {"Result": 0}}]}]
  })", dir.path(), &error);
  ASSERT_TRUE(account) << error;
  // Two products and not three: the description's own "gems" wins over the included one, and
  // "fund" is added.
  ASSERT_EQ(account->store.size(), 2u);
  EXPECT_EQ(account->store.at("gems").price, "$9.00") << "the description's own price";
  EXPECT_EQ(account->store.at("fund").cents, 200);
  Start(std::move(*account));
  for (const char* name : {"Known", "Other"}) {
    CProtoC2SCheckPlayerName check;
    check.Name = name;
    client_->Send(MSGID::C2S_CHECK_PLAYER_NAME, check);
  }
  ASSERT_THAT(client_->Next(2), ElementsAre(MSGID::S2C_CHECK_PLAYER_NAME_RESP, MSGID::S2C_CHECK_PLAYER_NAME_RESP));
  // "Known" fits the description's own rule and gets 0. "Other" does not fit it and reaches the
  // included rule, which would have answered both with 4 had it come first.
  EXPECT_EQ(client_->Read<CProtoS2CCheckPlayerNameResp>(client_->taken()[0]).Result.value(), 0);
  EXPECT_EQ(client_->Read<CProtoS2CCheckPlayerNameResp>(client_->taken()[1]).Result.value(), 4);
  CProtoC2SQuerryRoleListInfo roles;
  for (const char* id : {"2001", "2005"}) roles.AddRoleID().Value = id;
  client_->Send(MSGID::C2S_QUERY_ROLE_LIST_INFO, roles);
  ASSERT_THAT(client_->Next(2), ElementsAre(MSGID::S2C_QUERY_ROLE_LIST_INFO_RESP, MSGID::S2C_QUERY_ROLE_LIST_INFO_RESP));
  EXPECT_EQ(client_->Read<CProtoS2CQuerryRoleListInfoResp>(client_->taken()[2]).RoleName.value(), "Archer")
      << "the description's own summary";
  EXPECT_EQ(client_->Read<CProtoS2CQuerryRoleListInfoResp>(client_->taken()[3]).RoleName.value(), "Warden");
}

// A message without "id" goes out as the reply its request's binding awaits.
TEST_F(DevServerRoad, AnOmittedIdIsTheReplyTheBindingAwaits) {
  // A second binding for the connect request that awaits another message than usual. Static
  // objects can be used in the lookup without a capture, and the addresses it returns stay valid
  // after the call.
  static constexpr MsgBinding kConnect{MSGID::CLIENT_2_LOGIN_CONNECT, "CProtoClient2LoginConnect", MsgDir::ToServer,
                                       MSGID::LOGIN_2_CLIENT_TRIGGER, -1};
  static constexpr MsgBinding kTrigger{MSGID::LOGIN_2_CLIENT_TRIGGER, "CProtoLogin2ClientSessionCreated",
                                       MsgDir::FromServer};
  auto rebound = [](int id) -> const MsgBinding* {
    if (id == kConnect.id) return &kConnect;
    if (id == kTrigger.id) return &kTrigger;
    return g_fnFindMsgBinding(id);
  };
  Start(Parsed(SampleText("existing_role.json"), rebound));
  client_->Send(MSGID::CLIENT_2_LOGIN_CONNECT, Connect());
  // The sample gives its session reply no id, so the reply goes out under the one the changed
  // binding names, with the same contents as ever.
  ASSERT_THAT(client_->Next(1), ElementsAre(MSGID::LOGIN_2_CLIENT_TRIGGER));
  EXPECT_EQ(client_->Read<CProtoLogin2ClientSessionCreated>(client_->taken()[0]).VerifyID.value(), 12345u);
}

TEST_F(DevServerRoad, AnEnterReplyCutAfterItsTablesStopsDecodingThere) {
  Start(Parsed(R"({"enter": {"id": "LOGIC_2_CLIENT_ENTER_RESP", "tables": [{"file": "parameter.wov", "data": "bytes"}]},
                   "rules": [{"on": "CLIENT_2_LOGIC_ENTER",
                              "send": [{"id": "LOGIC_2_CLIENT_ENTER_RESP", "cut_after": "GameWovArray"}]}]})"));
  client_->Send(MSGID::CLIENT_2_LOGIC_ENTER, CProtoClient2LogicEnterGame{});
  auto enter = client_->Await(MSGID::LOGIC_2_CLIENT_ENTER_RESP);
  ASSERT_TRUE(enter);
  // Starts true so that the false below has to come from the decoder.
  bool complete = true;
  auto reply = client_->Read<CProtoLogic2ClientPickRoleEnterGameResp>(*enter, &complete);
  EXPECT_FALSE(complete);
  // The table list is whole, for it is the field the cut comes after. What follows it in the
  // record was not sent, so FirstInitRole has no value at all, not a zero.
  ASSERT_EQ(reply.GameWovArray.GameWov.size(), 1u);
  EXPECT_EQ(reply.GameWovArray.GameWov[0].WovData.value(), "bytes");
  EXPECT_FALSE(reply.FirstInitRole.has_value());
}

// A reply past the frame limit is not sent, and the log says why; the connection goes on.
TEST_F(DevServerRoad, AReplyOverTheFrameLimitIsNotSentAndTheLogSaysWhy) {
  // Each text is just over half the limit. One alone would fit into a frame, and the two together
  // exceed it even before any other field is counted.
  const std::string half((engine::wire_limits::kMaxFrameBytes / 2) + 16, 'w');
  nlohmann::json tables = nlohmann::json::array();
  for (const char* name : {"a.wov", "b.wov"}) tables.push_back({{"WovFileName", name}, {"WovData", half}});
  Start(Parsed(R"({"enter": {"id": "LOGIC_2_CLIENT_ENTER_RESP"},
                   "rules": [{"on": "C2S_ARMY_TAG", "send": [{"id": "S2C_ARMY_TAG_RESP", "record": {"Value": 7}}]}]})"));
  ASSERT_TRUE(TagAnswered()) << "the client is there";
  // The call succeeds because the message itself is valid; that it did not go out is found in the
  // log. The tag request before and after it shows the connection working on both sides of the
  // refusal.
  ASSERT_TRUE(server_->Send(nlohmann::json{{"id", "LOGIC_2_CLIENT_ENTER_RESP"},
                                           {"record", {{"GameWovArray", {{"GameWov", tables}}}}}}));
  bool said = false;
  for (const std::string& line : server_->log())
    said = said || line.find("send of LOGIC_2_CLIENT_ENTER_RESP refused: its ") != std::string::npos;
  EXPECT_TRUE(said) << (server_->log().empty() ? "" : server_->log().back());
  EXPECT_TRUE(TagAnswered()) << "the next reply still goes";
}

// A figure outside the range its record declares goes as written, so that a description can play
// a faulty server, and the log says that the client refuses the record; one at the edge goes
// without a word.
TEST_F(DevServerRoad, AFigureOutOfItsRangeGoesAsWrittenAndTheLogSaysTheClientRefusesIt) {
  Start(Parsed(R"({"enter": {"id": "LOGIC_2_CLIENT_ENTER_RESP"},
                   "rules": [{"on": "C2S_ARMY_TAG", "send": [{"id": "S2C_ARMY_TAG_RESP", "record": {"Value": 7}}]}]})"));
  CProtoMessageN32 tag;
  tag.Value = 1;
  client_->Send(MSGID::C2S_ARMY_TAG, tag);
  ASSERT_TRUE(client_->Await(MSGID::S2C_ARMY_TAG_RESP)) << "the client is there";
  const struct {
    int32_t status;
    const char* said;  // none: nothing
  } cases[] = {
      {1, nullptr},
      {4, nullptr},
      {5, "S2C_RALLY_NOTIFY: CProtoRallyInfo.Status 5 is out of range (1..4): the client refuses the record"},
      {-1, "S2C_RALLY_NOTIFY: CProtoRallyInfo.Status -1 is out of range (1..4): the client refuses the record"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    // The log keeps growing through the loop, so each round looks only at the lines added since
    // this point. Otherwise a line from an earlier case could satisfy or spoil a later one.
    const std::size_t lines = server_->log().size();
    ASSERT_TRUE(server_->Send(nlohmann::json{
        {"id", "S2C_RALLY_NOTIFY"},
        {"record", {{"UpdateType", 0}, {"RallyInfo", {{"SeeType", 0}, {"RallyId", "10"}, {"Status", c.status}}}}}}));
    auto push = client_->Await(MSGID::S2C_RALLY_NOTIFY);
    ASSERT_TRUE(push);
    // The record is decoded here by the test's own reader, which takes the value as it comes; the
    // refusal in the log speaks of the client.
    EXPECT_EQ(client_->Read<CProtoS2CRallyNotify>(*push).RallyInfo.Status.value(), c.status) << "sent as written";
    const std::vector<std::string> log(server_->log().begin() + static_cast<std::ptrdiff_t>(lines), server_->log().end());
    if (c.said)
      EXPECT_THAT(log, Contains(c.said));
    else
      EXPECT_THAT(log, Not(Contains(HasSubstr("the client refuses"))));
  }
}

// A text longer than its field carries goes out empty, as the wire sends it, and the log says so.
TEST_F(DevServerRoad, ATextLongerThanItsFieldGoesOutEmptyAndTheLogSaysSo) {
  Start(Parsed(R"({"enter": {"id": "LOGIC_2_CLIENT_ENTER_RESP"},
                   "rules": [{"on": "C2S_ARMY_TAG", "send": [{"id": "S2C_ARMY_TAG_RESP", "record": {"Value": 7}}]}]})"));
  ASSERT_TRUE(TagAnswered()) << "the client is there";
  // The longest text that fits and one byte more, 65535 and 65536. The first arrives complete, the
  // second as an empty text, while the send counts as done both times.
  for (const std::size_t size : {engine::wire_limits::kMaxStrBytes, engine::wire_limits::kMaxStrBytes + 1}) {
    SCOPED_TRACE(size);
    const std::size_t lines = server_->log().size();
    ASSERT_TRUE(server_->Send(nlohmann::json{{"id", "LOGIC_2_CLIENT_ENTER_RESP"},
                                             {"record", {{"Attribute", {{"Name", std::string(size, 'n')}}}}}}));
    auto enter = client_->Await(MSGID::LOGIC_2_CLIENT_ENTER_RESP);
    ASSERT_TRUE(enter);
    const auto reply = client_->Read<CProtoLogic2ClientPickRoleEnterGameResp>(*enter);
    const bool fits = size <= engine::wire_limits::kMaxStrBytes;
    EXPECT_EQ(reply.Attribute.Name.value().size(), fits ? size : 0u);
    const std::vector<std::string> log(server_->log().begin() + static_cast<std::ptrdiff_t>(lines), server_->log().end());
    const std::string said = "LOGIC_2_CLIENT_ENTER_RESP: \"record.Attribute.Name\" is 65536 bytes, more than the 65535 a "
                             "STR field carries: it goes out empty";
    if (fits)
      EXPECT_THAT(log, Not(Contains(HasSubstr("goes out empty"))));
    else
      EXPECT_THAT(log, Contains(said));
  }
}

TEST_F(DevServerRoad, NamesEveryClientItAcceptsEvenWithinOnePoll) {
  // Start is not used here because it would also make a client, and a third connection would
  // confuse the list of names.
  server_.emplace(devserver::Options{kKey, 0, 5, false}, Existing());
  std::string error;
  ASSERT_TRUE(server_->Start(&error)) << error;
  // Two clients wait in the listen queue before the server polls once.
  std::vector<std::string> peers;
  std::vector<int> sockets;
  for (int i = 0; i < 2; ++i) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockets.push_back(fd);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(server_->port());
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The system completes a loopback connection as soon as the socket listens, so both calls
    // return before the server has accepted anything. That is how two clients come to wait for one
    // poll.
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
    sockaddr_in mine{};
    socklen_t size = sizeof mine;
    // The port the system gave to this end is the one the server sees as the peer's, so the
    // expected log line can be put together before it is written.
    ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&mine), &size), 0);
    peers.push_back("client connected from 127.0.0.1:" + std::to_string(ntohs(mine.sin_port)));
  }
  server_->Poll();
  std::vector<std::string> connected;
  for (const std::string& line : server_->log())
    if (line.starts_with("client connected")) connected.push_back(line);
  // Equality of the lists checks that both were named and in the order they connected.
  EXPECT_EQ(connected, peers);
  for (int fd : sockets) ::close(fd);
}

// A raw socket that sends what it is given and never reads.
class Flooder {
 public:
  // Uses a plain blocking socket, so the connection stands when the constructor is done, without
  // the server being polled. Success has to be asked through connected().
  explicit Flooder(uint16_t port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(port);
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0;
  }
  ~Flooder() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool connected() const { return connected_; }
  // True only when the whole text was taken in one call. The server reads on this same thread and
  // cannot do so while the call blocks, so the text has to fit into the socket's buffers. The flag
  // turns a write to a closed connection into an error instead of a signal that would end the
  // process.
  bool Write(const std::string& bytes) {
    return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
  }

 private:
  int fd_;
  bool connected_ = false;
};

TEST_F(DevServerRoad, AFloodingClientIsDroppedWithOneLineAndTheNextIsServedAtOnce) {
  server_.emplace(devserver::Options{kKey, 0, 20, false}, Existing());
  server_->SetClock([this] { return clock_; });
  std::string error;
  ASSERT_TRUE(server_->Start(&error)) << error;
  const struct {
    const char* what;
    std::string frame;
  } floods[] = {
      {"empty connect frames", engine::EncodeFrame(MSGID::CLIENT_2_LOGIN_CONNECT, "")},
      {"whole connect requests", [&] {
         engine::StreamWriter w;
         Connect().Write(w);
         return engine::EncodeFrame(MSGID::CLIENT_2_LOGIN_CONNECT, w.bytes());
       }()},
  };
  for (const auto& flood : floods) {
    SCOPED_TRACE(flood.what);
    // Both floods write to one log, so the drop lines are counted from here for each case.
    const std::size_t lines = server_->log().size();
    Flooder flooder(server_->port());
    ASSERT_TRUE(flooder.connected());
    // All frames are put into one write, so they lie ready together when the server reads and are
    // not spread over many polls.
    std::string bytes;
    for (int i = 0; i < 2000; ++i) bytes += flood.frame;
    ASSERT_TRUE(flooder.Write(bytes));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    auto dropped = [&] {
      return std::count_if(server_->log().begin() + static_cast<std::ptrdiff_t>(lines), server_->log().end(),
                           [](const std::string& l) { return l.starts_with("client flooded the server with "); });
    };
    while (dropped() == 0 && std::chrono::steady_clock::now() < until) server_->Poll();
    EXPECT_EQ(dropped(), 1);
    // The count runs over the server's whole life, and the distance of the case from the table's
    // start gives its index: below 2000 after the first flood, below 4000 after the second.
    EXPECT_LT(server_->CountOf(MSGID::CLIENT_2_LOGIN_CONNECT), 2000 * (&flood - floods + 1))
        << "the flood's frames were not all answered";

    // The next client goes through the handshake at once.
    client_.emplace(*server_);
    const auto start = std::chrono::steady_clock::now();
    LogIn();
    // Half a second of real time is allowed for the entire handshake, which would not be enough if
    // the dropped client's frames were still being worked through. The drop line must not appear a
    // second time either.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_EQ(dropped(), 1);
  }
}

TEST_F(DevServerRoad, AClientThatReadsNothingIsDroppedInsteadOfHoldingTheServer) {
  server_.emplace(devserver::Options{kKey, 0, 30, false}, Existing());
  std::string error;
  ASSERT_TRUE(server_->Start(&error)) << error;
  Flooder silent(server_->port());
  ASSERT_TRUE(silent.connected());
  // The server has to have taken the connection before it can send on it, so it is polled alone
  // until it reports a client.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (!server_->HasClient() && std::chrono::steady_clock::now() < until) server_->Poll();
  ASSERT_TRUE(server_->HasClient());
  const std::string megabyte(1u << 20, 'x');
  const auto start = std::chrono::steady_clock::now();
  // Up to 256 MB are offered to a peer that reads nothing, far more than the socket buffers hold,
  // so some write must run out of room. The loop ends when the server gives the connection up, and
  // the bound keeps the test finite if it does not.
  for (int i = 0; i < 256 && server_->HasClient(); ++i) server_->SendRaw(MSGID::S2C_EVENT_TRACKER, megabyte);
  EXPECT_FALSE(server_->HasClient()) << "the connection closes once a write finds no room in time";
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_THAT(server_->log(), ::testing::Contains(std::string("send ") + std::to_string(MSGID::S2C_EVENT_TRACKER) +
                                                  " S2C_EVENT_TRACKER failed"));
}

TEST_F(DevServerRoad, ARequestBeforeTheLoginIsRefusedAndTheConnectionClosed) {
  Start(Existing());
  CProtoClient2LogicEnterGame enter;
  // Both requests are sent before the server handles either. The first gets the connection
  // dropped, so the second must leave no trace in the log.
  client_->Send(MSGID::CLIENT_2_LOGIC_ENTER, enter);
  client_->Send(MSGID::C2S_CHECK_PLAYER_NAME, CProtoC2SCheckPlayerName{});
  EXPECT_THAT(client_->Next(1, std::chrono::milliseconds(300)), ::testing::IsEmpty()) << "no enter reply";
  EXPECT_FALSE(server_->HasClient());
  int refused = 0, lines = 0;
  for (const std::string& line : server_->log()) {
    refused += line == "refused CLIENT_2_LOGIC_ENTER: the connection has not logged in, connection dropped";
    lines += line.starts_with("refused ");
  }
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(lines, 1) << "what came after the refused request goes unhandled";

  // A wrong answer is no login either; the right one opens the game requests.
  client_.emplace(*server_);
  // The session is opened properly this time, so it is the wrong answer alone that keeps the game
  // requests closed. The login is answered, and the request after it ends the connection.
  client_->Send(MSGID::CLIENT_2_LOGIN_CONNECT, Connect());
  ASSERT_TRUE(client_->Await(MSGID::LOGIN_2_CLIENT_CONNECT_RESP));
  client_->Send(MSGID::CLIENT_2_LOGIN_LOGIN, Login(RightAnswer() ^ 1u));
  ASSERT_TRUE(client_->Await(MSGID::LOGIN_2_CLIENT_LOGIN_RESP));
  client_->Send(MSGID::C2S_CHECK_PLAYER_NAME, CProtoC2SCheckPlayerName{});
  EXPECT_FALSE(client_->Await(MSGID::S2C_CHECK_PLAYER_NAME_RESP));
  EXPECT_FALSE(server_->HasClient());

  // The same request that was refused on the first connection is answered on this one, which shows
  // that the login was the missing condition.
  client_.emplace(*server_);
  LogIn();
  client_->Send(MSGID::CLIENT_2_LOGIC_ENTER, enter);
  EXPECT_TRUE(client_->Await(MSGID::LOGIC_2_CLIENT_ENTER_RESP));
  EXPECT_TRUE(server_->HasClient());
}

TEST_F(DevServerRoad, MapPushesStopOnceTheClientLeftTheMapAndGoAgainWhenItReturns) {
  Start(Sample("world_map.json"));
  LogIn();
  // The push puts base 2002 at the grid the client looks at. The same push is sent three times, so
  // only the client's being on or off the map can make the difference.
  const nlohmann::json spot = {{"UpdateType", 0}, {"MapInfo", {{"FunctionID", "2002"}, {"TypeID", 1}, {"X", 100}, {"Y", 40}}}};
  CProtoClient2LogicEnterMap enter;
  enter.X = 100;
  enter.Y = 40;
  client_->Send(MSGID::C2S_ENTER_MAP, enter);
  ASSERT_TRUE(client_->Await(MSGID::S2C_MAP_LIST_RESP));
  ASSERT_TRUE(server_->Send(MSGID::S2C_MAP_SPOT_UPDATE, spot));
  EXPECT_TRUE(client_->Await(MSGID::S2C_MAP_SPOT_UPDATE)) << "on the map";

  client_->Send(MSGID::C2S_EXIT_MAP, CProtoClient2LogicExitMap{});
  // The exit has no reply, so the test pumps until the server has counted it. Sending the push
  // earlier would still find the client on the map.
  client_->Pump([&] { return server_->CountOf(MSGID::C2S_EXIT_MAP) == 1; });
  // Holding the push back is no error of the send, which returns true; the log line tells that
  // nothing went out.
  ASSERT_TRUE(server_->Send(MSGID::S2C_MAP_SPOT_UPDATE, spot));
  EXPECT_FALSE(client_->Await(MSGID::S2C_MAP_SPOT_UPDATE)) << "off the map";
  EXPECT_THAT(server_->log(), ::testing::Contains("S2C_MAP_SPOT_UPDATE not sent: the client has left the map"));

  client_->Send(MSGID::C2S_ENTER_MAP, enter);
  ASSERT_TRUE(client_->Await(MSGID::S2C_MAP_LIST_RESP));
  ASSERT_TRUE(server_->Send(MSGID::S2C_MAP_SPOT_UPDATE, spot));
  EXPECT_TRUE(client_->Await(MSGID::S2C_MAP_SPOT_UPDATE)) << "back on the map";
}

TEST(DevServerAccount, AnAccountFileThatCannotBeReadSaysWhy) {
  // Four ways for a file to fail: missing, a folder, broken JSON and a repeated key. The inner
  // blocks around the writers close each file before it is read back.
  test_support::TempDir dir;
  { std::ofstream(dir / "broken.json") << "{\n  \"server_id\": 1,\n  \"rules\" [\n}"; }
  { std::ofstream(dir / "twice.json") << R"({"server_id": 1, "server_id": 2})"; }
  std::filesystem::create_directory(dir / "folder.json");
  const struct {
    const char* file;
    std::string reason;
  } cases[] = {
      {"missing.json", "cannot read " + (dir / "missing.json").string() + ": not found"},
      {"folder.json", "cannot read " + (dir / "folder.json").string() + ": a folder"},
      {"broken.json", "cannot read " + (dir / "broken.json").string() + ": syntax error at line 3, column 11"},
      {"twice.json", R"("server_id" appears twice in its object)"},
  };
  // The reason is compared as a whole. In the broken file the third line is two spaces, seven
  // characters of "rules" with its quotes and a space, so the bracket that stands where a colon is
  // due is at column 11.
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(devserver::LoadAccount(dir / c.file, &error)) << c.file;
    EXPECT_EQ(error, c.reason) << c.file;
  }
}

TEST_F(DevServerRoad, StopsByItselfWhenItsTimeIsUp) {
  // The fixture's clock stays at 0 throughout, so the stop shows that the limit is measured in
  // real time. The poll that finds the time up returns false and writes the last line of the log.
  Start(Existing(), 0.05);
  std::this_thread::sleep_for(std::chrono::milliseconds(80));
  EXPECT_FALSE(server_->Poll());
  EXPECT_TRUE(server_->stopped());
  EXPECT_EQ(server_->log().back(), "devserver stops: its time is up");
}

TEST(DevServerStart, RefusesAKeyThatIsNotThirtyTwoHexDigits) {
  // The server can be made with a bad key; it is Start that refuses it and gives the reason.
  devserver::DevServer server(devserver::Options{"not a key", 0, 1, false}, devserver::Account{});
  std::string error;
  EXPECT_FALSE(server.Start(&error));
  EXPECT_THAT(error, HasSubstr("32 hexadecimal digits"));
}

// A file named by the description is read inside its folder only, also through symbolic links;
// a description nested past the client's JSON depth is refused before it is built.
TEST(DevServerAccount, AFileBehindALinkOutOfTheFolderAndDeepNestingAreRefused) {
  test_support::TempDir dir;
  const std::filesystem::path folder = dir / "accounts";
  std::filesystem::create_directory(folder);
  { std::ofstream(dir / "secret.txt") << "outside"; }
  { std::ofstream(folder / "inside.txt") << "inside"; }
  // Two links lead out of the folder, one to a file and one through a folder, and the third stays
  // inside. A check of the written path alone would pass all three, since none of the names used
  // below contains a step upward.
  std::filesystem::create_symlink("../secret.txt", folder / "link.txt");
  std::filesystem::create_directory_symlink("..", folder / "up");
  std::filesystem::create_symlink("inside.txt", folder / "same.txt");
  const auto text = [](const char* file) {
    return std::string(R"({"enter": {"id": "LOGIC_2_CLIENT_ENTER_RESP"},
                            "pushes": [{"id": "S2C_SYN_PLAYER_ALLIANCE", "record": {"AllianceName": {"file": ")") +
           file + R"("}}}]})";
  };
  // Each path is tried in both places where a description can name a file, as the text of a field
  // and as the path of a table.
  for (const char* file : {"link.txt", "up/secret.txt"}) {
    std::string error;
    EXPECT_FALSE(devserver::ParseAccount(text(file), folder, &error)) << file;
    EXPECT_THAT(error, HasSubstr("cannot be read below the description's folder")) << file;
    error.clear();
    const std::string table = std::string(R"({"enter": {"id": "LOGIC_2_CLIENT_ENTER_RESP", "tables": [{"file": "a.wov", "path": ")") +
                              file + R"("}]}})";
    EXPECT_FALSE(devserver::ParseAccount(table, folder, &error)) << file;
    EXPECT_THAT(error, HasSubstr("cannot be read below")) << file;
  }
  std::string error;
  auto fine = devserver::ParseAccount(text("same.txt"), folder, &error);
  ASSERT_TRUE(fine) << error;
  // The link inside the folder is followed and the field holds the file's text, so links as such
  // are allowed.
  EXPECT_EQ(fine->pushes.at(0).record["AllianceName"], "inside");

  // The object itself is one level and the brackets add depth - 1, so the text nests exactly as
  // deep as the number says.
  const auto nested = [](std::size_t depth) {
    return R"({"x": )" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
  };
  error.clear();
  // At the limit the text is read and then refused for another reason, its unknown key, and the
  // message must not speak of depth. One level more is refused for the nesting, and so is a text
  // of 100000 levels.
  EXPECT_FALSE(devserver::ParseAccount(nested(engine::kMaxJsonDepth), folder, &error));
  EXPECT_THAT(error, Not(HasSubstr("nests deeper"))) << "64 levels are read, then refused as an unknown key";
  for (std::size_t depth : {engine::kMaxJsonDepth + 1, std::size_t{100000}}) {
    error.clear();
    EXPECT_FALSE(devserver::ParseAccount(nested(depth), folder, &error));
    EXPECT_EQ(error, "the description nests deeper than 64 levels") << depth;
  }
}

TEST(DevServerAccount, DescriptionsThatDoNotFitAreRefusedWholeWithTheReason) {
  // The files the cases refer to by name: a valid table, and included files that hold a list, a
  // key that is not allowed there, a rule without "on" and a product without "cents".
  test_support::TempDir dir;
  { std::ofstream(dir / "table.wov") << "wov 1\nend\n"; }
  dir.Write("list.json", "[]");
  dir.Write("pushes.json", R"({"pushes": []})");
  dir.Write("bad_rule.json", R"({"rules": [{"send": []}]})");
  dir.Write("bad_store.json", R"({"store": {"gems": {"price": "$1"}}})");
  struct Case {
    const char* json;
    const char* reason;
  };
  // Each description has one thing wrong, and the reason must name its place by path, so a reader
  // finds it without searching. Where JSON itself is broken the position is given: in the short
  // case with the stray brace that brace is the twelfth character. An entry for a file that is
  // included carries the include's index before the path within it.
  const Case cases[] = {
      {"[]", "not a JSON object"},
      {R"({"server_time": 1, "server_time": 2})", R"("server_time" appears twice in its object)"},
      {R"({"rules": [{"on": "C2S_ENTER_MAP"}, {"on": "C2S_ENTER_MAP", "match": {"X": 1, "X": 2}}]})",
       R"("rules[1].match.X" appears twice in its object)"},
      {"{\"rules\": [}", "syntax error at line 1, column 12"},
      {R"({"server_time": 2E999})", "syntax error: a number is too large to be read"},
      {R"({"session": "withhold"})", R"("session" is not a key of the description)"},
      {R"({"map": {"block_side": 0}})", R"("map.block_side": 0 is not within 1 to 4096)"},
      {R"({"map": {"view_radius": 9}})", R"("map.view_radius": 9 is not within 0 to 8)"},
      {R"({"map": {"blocks": {"on": "C2S_ENTER_MAP", "reply": "S2C_MAP_LIST_RESP", "spots": [{"X": 1}]}}})",
       R"("map.blocks.spots[0]" is not a spot with "X" and "Y")"},
      {R"({"map": {"fixed": {"on": "C2S_MAP_FIXED_BUILDING", "reply": "S2C_MAP_FIXED_BUILDING_RESP",
                             "spots": [{"X": 1, "Y": 2, "Nope": 3}]}}})",
       R"("map.fixed.spots[0].Nope" is no field of CProtoMapInfo)"},
      {R"({"map": {"blocks": {"on": "C2S_ENTER_MAP", "reply": "S2C_MAP_LIST_RESP", "spots": [{"X": 1, "Y": 3000000000}]}}})",
       R"("map.blocks.spots[0].Y": 3000000000 is out of range for N32)"},
      {R"({"map": {"blocks": {"reply": "S2C_MAP_LIST_RESP"}}})", R"("map.blocks" has no "on")"},
      {R"({"map": {"blocks": {"on": "C2S_ENTER_MAP", "reply": "LOGIC_2_CLIENT_KICK"}}})",
       R"("map.blocks.reply": CProtoNotifyKick has no MapInfo list)"},
      {R"({"map": {"exit_on": "S2C_MAP_LIST_RESP"}})", R"("map.exit_on": S2C_MAP_LIST_RESP is not a request)"},
      {R"({"map": {"sizes": 1}})", R"("map.sizes" is not a key)"},
      {R"({"map": {"update_on": "C2S_ENTER_MAP"}})", R"("map.update_on": C2S_ENTER_MAP is not a message the server sends)"},
      {R"({"map": {"update_on": "S2C_MAP_LIST_RESP"}})",
       R"("map.update_on": CProtoLogic2ClientMapListResp has no MapInfo and UpdateType)"},
      {R"({"server_time": -1})", R"("server_time": -1 is out of range)"},
      // The device's store: products by store product id, each a price text and its hundredths.
      {R"({"store": []})", R"("store" is not an object of products by store product id)"},
      {R"({"store": {"": {"price": "$1", "cents": 100}}})", R"("store.": a store product id may not be empty)"},
      {R"({"store": {"gems": 5}})", R"("store.gems" is not an object)"},
      {R"({"store": {"gems": {"price": "$1"}}})", R"("store.gems" needs "price" and "cents")"},
      {R"({"store": {"gems": {"price": 1, "cents": 100}}})", R"("store.gems.price" is not a text)"},
      {R"({"store": {"gems": {"price": "$1", "cents": -1}}})", R"("store.gems.cents": -1 is out of range)"},
      {R"({"store": {"gems": {"price": "$1", "cents": 100, "tax": 1}}})", R"("store.gems.tax" is not a key)"},
      // Copies of request fields: only in a rule's reply, of a field the request has, of its kind.
      {R"({"pushes": [{"id": "S2C_PLAYER_CHAT_RESP", "record": {"Channel": {"from_request": "Channel"}}}]})",
       R"("pushes[0].record.Channel" copies a request's field, which only a rule's reply can)"},
      {R"({"rules": [{"on": "C2S_PLAYER_CHAT", "send": [{"id": "S2C_N_PLAYER_SYN_CHAT", "record": {"Content": {"from_request": "Text"}}}]}]})",
       R"("rules[0].send[0].record.Content.from_request": "Text" names no field of the request)"},
      {R"({"rules": [{"on": "C2S_PLAYER_CHAT", "send": [{"id": "S2C_N_PLAYER_SYN_CHAT", "record": {"Time": {"from_request": "Content"}}}]}]})",
       R"("rules[0].send[0].record.Time": "" is not a whole number)"},
      // Unknown ids and fields.
      {R"({"rules": [{"on": "NO_SUCH_REQUEST"}]})", R"("rules[0].on": "NO_SUCH_REQUEST" names no message)"},
      {R"({"pushes": [{"id": "E_MSG_START"}]})", R"("pushes[0].id": "E_MSG_START" names no message)"},
      {R"({"rules": [{"on": "LOGIC_2_CLIENT_KICK"}]})", "LOGIC_2_CLIENT_KICK is not a request"},
      {R"({"pushes": [{"id": "CLIENT_2_LOGIC_ENTER"}]})", "CLIENT_2_LOGIC_ENTER is not a message the server sends"},
      {R"({"rules": [{"on": "CLIENT_2_LOGIN_CONNECT", "send": [{"record": {"Nope": 1}}]}]})",
       R"("rules[0].send[0].record.Nope" is no field of CProtoLogin2ClientSessionCreated)"},
      {R"({"enter": {"id": "LOGIC_2_CLIENT_ENTER_RESP", "reply": {"Attribute": {"Nope": 1}}}})",
       R"("enter.reply.Attribute.Nope" is no field of CProtoAttribute)"},
      {R"({"rules": [{"on": "CLIENT_2_LOGIN_CONNECT", "match": {"Nope": 1}}]})",
       R"("rules[0].match.Nope" is no field)"},
      {R"({"rules": [{"on": "CLIENT_2_LOGIN_CONNECT", "when": 1}]})", R"("rules[0].when" is not a key)"},
      // Values of the wrong kind or range.
      {R"({"rules": [{"on": "CLIENT_2_LOGIN_CONNECT"}, {"on": "CLIENT_2_LOGIN_CONNECT"},
                     {"on": "CLIENT_2_LOGIN_LOGIN", "send": [{"record": {"Result": 3000000000}}]}]})",
       R"("rules[2].send[0].record.Result": 3000000000 is out of range for N32)"},
      {R"({"enter": {"id": "LOGIC_2_CLIENT_ENTER_RESP", "reply": {"FirstInitRole": 128}}})", R"("enter.reply.FirstInitRole": 128 is out of range for N8)"},
      {R"({"enter": {"id": "LOGIC_2_CLIENT_ENTER_RESP", "reply": {"RoleID": "-1"}}})", R"("enter.reply.RoleID": "-1" is out of range for U64)"},
      {R"({"enter": {"id": "LOGIC_2_CLIENT_ENTER_RESP", "reply": {"RoleID": "12x"}}})", R"("enter.reply.RoleID": "12x" is not a whole number)"},
      {R"({"enter": {"id": "LOGIC_2_CLIENT_ENTER_RESP", "reply": {"Result": "1"}}})", R"("enter.reply.Result": "1" is not a whole number)"},
      {R"({"enter": {"id": "LOGIC_2_CLIENT_ENTER_RESP", "reply": {"Result": 1.5}}})", R"("enter.reply.Result": 1.5 is not a whole number)"},
      {R"({"enter": {"id": "LOGIC_2_CLIENT_ENTER_RESP", "reply": {"GuideProcessBitArray": 3}}})",
       R"("enter.reply.GuideProcessBitArray": 3 is not a text)"},
      {R"({"enter": {"id": "LOGIC_2_CLIENT_ENTER_RESP", "reply": {"Attribute": []}}})", R"("enter.reply.Attribute": [] is not an object)"},
      {R"({"enter": {"id": "LOGIC_2_CLIENT_ENTER_RESP", "reply": {"Inventory": {}}}})", R"("enter.reply.Inventory": {} is not a list of objects)"},
      {R"({"enter": {"id": "LOGIC_2_CLIENT_ENTER_RESP", "reply": {"Inventory": [1]}}})", R"("enter.reply.Inventory[0]": 1 is not an object)"},
      {R"({"rules": [{"on": "CLIENT_2_LOGIN_CONNECT", "match": {"ServerID": {"now": 0}}}]})",
       "only a sent record holds"},
      {R"({"rules": [{"on": "CLIENT_2_LOGIN_CONNECT", "match": {"ServerID": {"entered": 0}}}]})",
       "only a sent record holds"},
      {R"({"pushes": [{"id": "S2C_EVENT_TRACKER", "record": {"EventId": {"entered": "soon"}}}]})",
       R"("pushes[0].record.EventId": {"entered":"soon"} is not a whole number)"},
      {R"({"pushes": [{"id": "S2C_EVENT_TRACKER", "record": {"EventId": {"entered": 9223372036854775807}}}]})",
       "is out of range"},
      {R"({"rules": [{"on": "CLIENT_2_LOGIN_LOGIN", "expect": {"Parm4": 1}}]})", "is a secret field"},
      {R"({"rules": [{"on": "CLIENT_2_LOGIN_CONNECT", "times": 0}]})",
       R"("rules[0].times" is not a count of at least 1)"},
      {R"({"pushes": [{"id": "S2C_EVENT_TRACKER", "after": -1}]})", R"("pushes[0].after" is below 0)"},
      {R"({"pushes": [{"id": "S2C_EVENT_TRACKER", "cut_after": "Nope"}]})",
       "Nope is no field of CProtoS2CEventTracker"},
      // Messages whose id nothing gives.
      {R"({"rules": [{"on": "CLIENT_2_LOGIC_ENTER", "send": [{}]}]})",
       R"("rules[0].send[0]" has no "id", and CLIENT_2_LOGIC_ENTER awaits no reply)"},
      {R"({"pushes": [{"record": {}}]})", R"("pushes[0]" has no "id")"},
      // The enter reply and the gate name their messages and fields.
      {R"({"enter": {"reply": {}}})", R"("enter" has no "id")"},
      {R"({"enter": {"id": "CLIENT_2_LOGIC_ENTER"}})", "CLIENT_2_LOGIC_ENTER is not a message the server sends"},
      {R"({"pushes": [{"id": "S2C_EVENT_TRACKER"}]})", R"("pushes" follow the enter reply, and "enter" names none)"},
      {R"({"gate": {"challenge": "LOGIN_2_CLIENT_CONNECT_RESP", "challenge_field": "VerifyID",
                    "answer": "LOGIN_2_CLIENT_LOGIN_RESP", "answer_field": "Result", "refusal": {}}})",
       R"("gate.answer": LOGIN_2_CLIENT_LOGIN_RESP is not a request)"},
      {R"({"gate": {"challenge": "LOGIN_2_CLIENT_CONNECT_RESP", "challenge_field": "Nope",
                    "answer": "CLIENT_2_LOGIN_LOGIN", "answer_field": "Parm4", "refusal": {}}})",
       R"("gate.challenge_field": Nope is no field of CProtoLogin2ClientSessionCreated)"},
      {R"({"gate": {"challenge": "LOGIN_2_CLIENT_CONNECT_RESP", "challenge_field": "VerifyID",
                    "answer": "CLIENT_2_LOGIN_LOGIN", "answer_field": "Parm4"}})",
       R"("gate" has no "refusal")"},
      {R"({"gate": {"answer": "CLIENT_2_LOGIN_LOGIN", "answer_field": "Parm4", "refusal": {}}})",
       R"("gate" has no "challenge" or no "answer")"},
      // Answers by id: the request's id list, the collection, the reply's key and the summaries.
      {R"({"rules": [{"on": "C2S_QUERY_ROLE_LIST_INFO", "each": {"ids": "RoleID.Nope", "from": "players", "key": "RoleID"}}]})",
       R"("rules[0].each.ids": RoleID.Nope is no 64-bit id field of CProtoC2SQuerryRoleListInfo)"},
      {R"({"rules": [{"on": "C2S_QUERY_ROLE_LIST_INFO", "each": {"ids": "RoleID", "from": "players", "key": "RoleID"}}]})",
       "RoleID is no 64-bit id field"},
      {R"({"rules": [{"on": "C2S_QUERY_ROLE_LIST_INFO", "each": {"ids": "RoleID.Value", "from": "others", "key": "RoleID"}}]})",
       R"("rules[0].each.from": "others", and the collections are "players" and "alliances")"},
      {R"({"rules": [{"on": "C2S_QUERY_ROLE_LIST_INFO", "each": {"ids": "RoleID.Value", "from": "players"}}]})",
       R"("rules[0].each" has no "ids" or no "key")"},
      {R"({"rules": [{"on": "C2S_QUERY_ROLE_LIST_INFO", "each": {"ids": "RoleID.Value", "from": "players", "key": "RoleID", "by": 1}}]})",
       R"("rules[0].each.by" is not a key)"},
      {R"({"rules": [{"on": "C2S_QUERY_ROLE_LIST_INFO", "each": {"ids": "RoleID.Value", "from": "players", "key": "RoleName"},
                      "send": [{"id": "S2C_QUERY_ROLE_LIST_INFO_RESP"}]}]})",
       R"("rules[0].each.key": RoleName is no 64-bit id field of CProtoS2CQuerryRoleListInfoResp outside its lists)"},
      {R"({"rules": [{"on": "C2S_QUERY_BATCH_ALLIANCE_BASE", "each": {"ids": "MessageU64.Value", "from": "alliances", "key": "MessageU64.Value"},
                      "send": [{"id": "S2C_QUERY_BATCH_ALLIANCE_BASE_RESP"}]}]})",
       "MessageU64.Value is no 64-bit id field of CProtoS2CQueryBatchAllianceBaseResp"},
      {R"({"players": {"2001": {"Nope": 1}},
           "rules": [{"on": "C2S_QUERY_ROLE_LIST_INFO", "each": {"ids": "RoleID.Value", "from": "players", "key": "RoleID"},
                      "send": [{"id": "S2C_QUERY_ROLE_LIST_INFO_RESP"}]}]})",
       R"("players.2001.Nope" is no field of CProtoS2CQuerryRoleListInfoResp)"},
      {R"({"players": {"2001": {"VipLevel": "3"}},
           "rules": [{"on": "C2S_QUERY_ROLE_LIST_INFO", "each": {"ids": "RoleID.Value", "from": "players", "key": "RoleID"},
                      "send": [{"id": "S2C_QUERY_ROLE_LIST_INFO_RESP"}]}]})",
       R"("players.2001.VipLevel": "3" is not a whole number)"},
      {R"({"players": {"2001": {"IsOnline": 300}},
           "rules": [{"on": "C2S_QUERY_ROLE_LIST_INFO", "each": {"ids": "RoleID.Value", "from": "players", "key": "RoleID"},
                      "send": [{"id": "S2C_QUERY_ROLE_LIST_INFO_RESP"}]}]})",
       R"("players.2001.IsOnline": 300 is out of range for N8)"},
      {R"({"players": {"Archer": {}},
           "rules": [{"on": "C2S_QUERY_ROLE_LIST_INFO", "each": {"ids": "RoleID.Value", "from": "players", "key": "RoleID"},
                      "send": [{"id": "S2C_QUERY_ROLE_LIST_INFO_RESP"}]}]})",
       R"("players.Archer.RoleID": "Archer" is not a whole number)"},
      {R"({"players": {"2001": {"RoleID": "2001"}},
           "rules": [{"on": "C2S_QUERY_ROLE_LIST_INFO", "each": {"ids": "RoleID.Value", "from": "players", "key": "RoleID"},
                      "send": [{"id": "S2C_QUERY_ROLE_LIST_INFO_RESP"}]}]})",
       R"("players.2001.RoleID" is given by the summary's id)"},
      {R"({"players": {"2001": {}, "02001": {}},
           "rules": [{"on": "C2S_QUERY_ROLE_LIST_INFO", "each": {"ids": "RoleID.Value", "from": "players", "key": "RoleID"},
                      "send": [{"id": "S2C_QUERY_ROLE_LIST_INFO_RESP"}]}]})",
       R"("players.2001" names the same id as another summary of "players")"},
      {R"({"alliances": {"3001": []}, "rules": [{"on": "C2S_QUERY_BATCH_ALLIANCE_BASE",
           "each": {"ids": "MessageU64.Value", "from": "alliances", "key": "BatchAllianceBase.Uid"},
           "send": [{"id": "S2C_QUERY_BATCH_ALLIANCE_BASE_RESP"}]}]})",
       R"("alliances.3001" is not an object)"},
      {R"({"alliances": {"3001": {"Name": "Wolves"}}})", R"("alliances" is answered from by no rule's "each")"},
      {R"({"players": []})", R"("players" is not an object of summaries by id)"},
      // Tables below the description's folder only.
      {R"({"enter": {"id": "LOGIC_2_CLIENT_ENTER_RESP", "tables": [{"file": "a.wov", "path": "../table.wov"}]}})", "cannot be read below"},
      {R"({"enter": {"id": "LOGIC_2_CLIENT_ENTER_RESP", "tables": [{"file": "a.wov", "path": "/etc/hostname"}]}})", "cannot be read below"},
      {R"({"enter": {"id": "LOGIC_2_CLIENT_ENTER_RESP", "tables": [{"path": "table.wov"}]}})", R"("enter.tables[0]" has no "file")"},
      // A text read from a file, below the description's folder only.
      {R"({"enter": {"id": "LOGIC_2_CLIENT_ENTER_RESP", "reply": {"Attribute": {"Name": {"file": "../table.wov"}}}}})",
       R"("enter.reply.Attribute.Name.file": "../table.wov" cannot be read below)"},
      {R"({"pushes": [{"id": "S2C_EVENT_TRACKER", "record": {"Name": {"file": "missing.txt"}}}]})",
       R"("pushes[0].record.Name.file": "missing.txt" cannot be read below)"},
      {R"({"rules": [{"on": "C2S_READ_MAIL", "send": [{"record": {"x": {"file": 3}}}]}]})",
       R"("rules[0].send[0].record.x.file" is not a text)"},
      // Closing messages hold their time alone.
      {R"({"rules": [{"on": "C2S_READ_MAIL", "send": [{"close": true, "id": "S2C_EVENT_TRACKER"}]}]})",
       R"("rules[0].send[0].id" is not a key of the description)"},
      {R"({"rules": [{"on": "C2S_READ_MAIL", "send": [{"close": 1}]}]})", R"("rules[0].send[0].close" is not true)"},
      // Included files below the description's folder, of rules and summaries only, named in the reasons.
      {R"({"include": "shared.json"})", R"("include" is not a list of files)"},
      {R"({"include": [3]})", R"("include[0]" is not a file path)"},
      {R"({"include": ["../shared.json"]})", R"("include[0]": "../shared.json" cannot be read below the description's folder)"},
      {R"({"include": ["table.wov"]})", R"("include[0]": syntax error at line 1)"},
      {R"({"include": ["list.json"]})", R"("include[0]": "list.json" holds no JSON object)"},
      {R"({"include": ["pushes.json"]})", R"("include[0].pushes" is not a key of the description)"},
      {R"({"include": ["bad_rule.json"]})", R"("include[0].rules[0]" has no "on")"},
      {R"({"include": ["bad_store.json"]})", R"("include[0].store.gems" needs "price" and "cents")"},
  };
  // The reason is looked for as a part of the message, so a case may state only the telling piece.
  // The error text starts empty for each case, and a case that is accepted by mistake shows its
  // description.
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(devserver::ParseAccount(c.json, dir.path(), &error)) << c.json;
    EXPECT_THAT(error, HasSubstr(c.reason)) << c.json;
  }
  std::string error;
  // The counterpart to the refusals: an id given as a number, the largest unsigned 64-bit figure
  // as text, a text and a table read from a file, a table without contents and a time in a push.
  // All of it has to pass together.
  auto fine = devserver::ParseAccount(R"({"enter": {"id": "LOGIC_2_CLIENT_ENTER_RESP", "reply": {"RoleID": 5, "SilenceTime": "18446744073709551615",
                                                    "Attribute": {"Name": {"file": "table.wov"}}},
                                                    "tables": [{"file": "a.wov", "path": "table.wov"}, {"file": "b.wov"}]},
                                          "pushes": [{"id": "S2C_EVENT_TRACKER", "record": {"EventId": {"now": 1}}}]})",
                                      dir.path(), &error);
  ASSERT_TRUE(fine) << error;
  // The id was written as the number 5 and is kept as text. The tables appear in the enter reply
  // under the record's own field names, and the file's contents stand there unchanged, line ends
  // included.
  EXPECT_EQ(fine->role_id, "5");
  EXPECT_EQ(fine->enter_reply["GameWovArray"]["GameWov"][0]["WovData"], "wov 1\nend\n");
  EXPECT_EQ(fine->enter_reply["GameWovArray"]["GameWov"][1]["WovFileName"], "b.wov");
  EXPECT_EQ(fine->enter_reply["Attribute"]["Name"], "wov 1\nend\n");
}

// Every reading of a named value and every change of one fits the field and the records where it
// stands, or the description is refused naming the place.
TEST(DevServerAccount, NamedValuesAndChangesThatDoNotFitAreRefusedWithTheirPlace) {
  // A rule on a name check whose reply reads "gold", and a saved-spot list read by the list reply.
  const auto with = [](const std::string& values, const std::string& rules) {
    // Builds a description that is valid by itself and lets a case add to its values and its
    // rules. Both additions begin with a comma because they continue lists that are already open.
    // The three rules here take the indexes 0 to 2, so an added rule is rules[3] in the reasons,
    // and each given value is read by one of them, so none is refused as unread.
    return R"({"values": {"gold": 5, "name": "Ann", "spots": {"key": "CoordinateID", "records": []})" + values +
           R"(}, "rules": [{"on": "C2S_CHECK_PLAYER_NAME", "send": [{"record": {"Result": {"value": "gold"}}}]},
                         {"on": "S2S_COORDINATE_LIST", "send": [{"record": {"CoordinateInfo": {"value": "spots"}}}]},
                         {"on": "C2S_PLAYER_CHANGE_INTRO", "send": [{"id": "S2C_PLAYER_INTRO_SYN", "record": {"Intro": {"value": "name"}}}]})" +
           rules + "]}";
  };
  struct Case {
    std::string json;
    const char* reason;
  };
  // The limits often come from the rules above: "gold" is read into a 32-bit Result, so setting it
  // to 3000000000 is refused with the reading place and its range of 0 to 2147483647. Likewise
  // "spots" gets its record type from the list reply that reads it, which is how fields and keys
  // in a change can be checked before any request comes.
  const Case cases[] = {
      // The values themselves.
      {with(R"(, "debt": -1)", ""), R"("values.debt": -1 is out of range: a figure is a whole number from 0 up)"},
      {with(R"(, "rate": 1.5)", ""), R"("values.rate": 1.5 is not a figure, a text, or a list)"},
      {with(R"(, "more": {"key": "Id"})", ""), R"("values.more" needs "key" and "records")"},
      {with(R"(, "more": {"key": "Id", "records": [], "size": 1})", ""), R"("values.more.size" is not a key)"},
      {with(R"(, "spare": 1)", ""), R"("values.spare" is read by no message)"},
      {R"({"values": []})", R"("values" is not an object of values by name)"},
      // Readings: a known name of the field's kind, within what the field carries, in a sent record.
      {with("", R"(, {"on": "C2S_CHECK_PLAYER_NAME", "send": [{"record": {"Result": {"value": "gld"}}}]})"),
       R"("rules[3].send[0].record.Result": {"value":"gld"} names no value of "values")"},
      {with("", R"(, {"on": "C2S_CHECK_PLAYER_NAME", "send": [{"record": {"Result": {"value": "name"}}}]})"),
       R"("rules[3].send[0].record.Result": {"value":"name"} reads a text, and the field takes a figure)"},
      {with("", R"(, {"on": "C2S_READ_MAIL", "send": [{"id": "S2C_PLAYER_INTRO_SYN", "record": {"Intro": {"value": "spots"}}}]})"),
       R"("rules[3].send[0].record.Intro": {"value":"spots"} reads a list, and the field takes a text)"},
      {with(R"(, "big": 3000000000)", R"(, {"on": "C2S_CHECK_PLAYER_NAME", "send": [{"record": {"Result": {"value": "big"}}}]})"),
       R"("rules[3].send[0].record.Result": 3000000000 is out of range for N32)"},
      {with("", R"(, {"on": "S2S_COORDINATE_POSTIONING", "send": [{"record": {"CoordinateInfo": {"value": "spots"}}}]})"),
       R"("rules[3].send[0].record.CoordinateInfo.value" is no field of CProtoCoordinateInfo)"},
      {with("", R"(, {"on": "C2S_READ_MAIL", "send": [{"id": "LOGIC_2_CLIENT_NOTIFY_UPDATE_ITEM", "record": {"Inventory": {"value": "spots"}}}]})"),
       R"(reads a list of CProtoCoordinateInfo records (as "rules[1].send[0].record.CoordinateInfo" does), and the field holds CProtoInventory)"},
      {with("", R"(, {"on": "C2S_CHECK_PLAYER_NAME", "match": {"Name": {"value": "name"}}})"),
       R"("rules[3].match.Name": {"value":"name"} reads a named value, which only a sent record does)"},
      {R"({"values": {"x": 1}, "map": {"blocks": {"on": "C2S_ENTER_MAP", "reply": "S2C_MAP_LIST_RESP", "spots": [{"X": 1, "Y": {"value": "x"}}]}}})",
       R"("map.blocks.spots[0].Y": {"value":"x"} reads a named value where none is read)"},
      // A list's key and records.
      {R"({"values": {"spots": {"key": "Nope", "records": []}}, "rules": [{"on": "S2S_COORDINATE_LIST", "send": [{"record": {"CoordinateInfo": {"value": "spots"}}}]}]})",
       R"("values.spots.key": Nope is no whole-number or text field of CProtoCoordinateInfo outside its lists)"},
      {R"({"values": {"spots": {"key": "CoordinateID", "records": [{"CoordinateID": 7}, {"CoordinateID": "7"}]}},
           "rules": [{"on": "S2S_COORDINATE_LIST", "send": [{"record": {"CoordinateInfo": {"value": "spots"}}}]}]})",
       R"("values.spots.records[1]" has the key "7" of an earlier record)"},
      {R"({"values": {"spots": {"key": "CoordinateID", "records": [{"SpotX": 7}]}},
           "rules": [{"on": "S2S_COORDINATE_LIST", "send": [{"record": {"CoordinateInfo": {"value": "spots"}}}]}]})",
       R"("values.spots.records[0]" gives no key CoordinateID of its own)"},
      {R"({"values": {"spots": {"key": "CoordinateID", "records": [{"Nope": 7}]}},
           "rules": [{"on": "S2S_COORDINATE_LIST", "send": [{"record": {"CoordinateInfo": {"value": "spots"}}}]}]})",
       R"("rules[0].send[0].record.CoordinateInfo[0].Nope" is no field of CProtoCoordinateInfo)"},
      {R"({"values": {"spots": {"key": "CoordinateID", "drop_zero": "RoleName", "records": []}},
           "rules": [{"on": "S2S_COORDINATE_LIST", "send": [{"record": {"CoordinateInfo": {"value": "spots"}}}]}]})",
       R"("values.spots.drop_zero": RoleName is no whole-number field of CProtoCoordinateInfo outside its lists)"},
      {R"({"values": {"spots": {"key": "CoordinateID", "drop_zero": "CoordinateCollectionArt.CoordinateCollectionArtItem.Depth", "records": []}},
           "rules": [{"on": "S2S_COORDINATE_LIST", "send": [{"record": {"CoordinateInfo": {"value": "spots"}}}]}]})",
       R"("values.spots.drop_zero": CoordinateCollectionArt.CoordinateCollectionArtItem.Depth is no whole-number field)"},
      {R"({"values": {"spots": {"key": "CoordinateID", "drop_zero": 5, "records": []}},
           "rules": [{"on": "S2S_COORDINATE_LIST", "send": [{"record": {"CoordinateInfo": {"value": "spots"}}}]}]})",
       R"("values.spots.drop_zero" is not a field path)"},
      // Changes: of a known value of their kind, by what the request holds.
      {with("", R"(, {"on": "C2S_READ_MAIL", "change": [{"add": "gld", "by": 1}]})"),
       R"("rules[3].change[0].add": "gld" names no value of "values")"},
      {with("", R"(, {"on": "C2S_READ_MAIL", "change": [{"add": "name", "by": 1}]})"),
       R"("rules[3].change[0].add": "name" is a text, which "add" does not change)"},
      {with("", R"(, {"on": "C2S_READ_MAIL", "change": [{"append": "gold", "record": {}}]})"),
       R"("rules[3].change[0].append": "gold" is a figure, which "append" does not change)"},
      {with("", R"(, {"on": "C2S_READ_MAIL", "change": [{"take": "gold", "by": 1}]})"),
       R"("rules[3].change[0]" names none of "add", "set", "append", "remove" and "update")"},
      {with("", R"(, {"on": "C2S_READ_MAIL", "change": [{"add": "gold", "set": "gold", "by": 1}]})"),
       R"("rules[3].change[0]" names both "add" and "set")"},
      {with("", R"(, {"on": "C2S_READ_MAIL", "change": [{"add": "gold", "to": 1}]})"),
       R"("rules[3].change[0].to" is not a key)"},
      {with("", R"(, {"on": "C2S_READ_MAIL", "change": [{"add": "gold"}]})"), R"("rules[3].change[0]" has no "by")"},
      {with("", R"(, {"on": "C2S_CHECK_PLAYER_NAME", "change": [{"add": "gold", "by": {"from_request": "Name"}}]})"),
       R"("rules[3].change[0].by": {"from_request":"Name"} is not a whole number nor a request's whole-number field)"},
      {with("", R"(, {"on": "C2S_CHECK_PLAYER_NAME", "change": [{"add": "gold", "by": {"from_request": "Count"}}]})"),
       R"("rules[3].change[0].by.from_request": "Count" names no field of the request)"},
      {with("", R"(, {"on": "C2S_CHECK_PLAYER_NAME", "change": [{"add": "gold", "by": {"now": 0}}]})"),
       R"("rules[3].change[0].by": {"now":0} is not a whole number nor a request's whole-number field)"},
      {with("", R"(, {"on": "C2S_CHECK_PLAYER_NAME", "change": [{"set": "name", "to": 5}]})"),
       R"("rules[3].change[0].to": 5 is not a text)"},
      {with("", R"(, {"on": "C2S_CHECK_PLAYER_NAME", "change": [{"set": "gold", "to": 3000000000}]})"),
       R"("rules[3].change[0].to": 3000000000 is out of range: "rules[0].send[0].record.Result" carries 0 to 2147483647)"},
      {with("", R"(, {"on": "C2S_CHECK_PLAYER_NAME", "change": [{"append": "spots", "record": {"CoordinateID": 1, "Nope": 2}}]})"),
       R"("rules[3].change[0].record.Nope" is no field of CProtoCoordinateInfo)"},
      {with("", R"(, {"on": "C2S_CHECK_PLAYER_NAME", "change": [{"append": "spots", "record": {"SpotX": {"value": "gold"}}}]})"),
       R"("rules[3].change[0].record" gives no key CoordinateID of its own)"},
      {with("", R"(, {"on": "C2S_CHECK_PLAYER_NAME", "change": [{"append": "spots", "record": {"CoordinateID": {"from_request": "Name"}}}]})"),
       R"("rules[3].change[0].record.CoordinateID": "" is not a whole number)"},
      {with("", R"(, {"on": "C2S_CHECK_PLAYER_NAME", "change": [{"remove": "spots", "key": "seven"}]})"),
       R"("rules[3].change[0].key.CoordinateID": "seven" is not a whole number)"},
      // An update chooses its records by a key or by fields outside their lists, and keeps the key.
      {with("", R"(, {"on": "C2S_READ_MAIL", "change": [{"update": "gold", "key": 1, "record": {}}]})"),
       R"("rules[3].change[0].update": "gold" is a figure, which "update" does not change)"},
      {with("", R"(, {"on": "C2S_READ_MAIL", "change": [{"update": "spots", "record": {"SpotX": 1}}]})"),
       R"("rules[3].change[0]" names the records it updates by one of "key" and "where")"},
      {with("", R"(, {"on": "C2S_READ_MAIL", "change": [{"update": "spots", "key": 1, "where": {}, "record": {"SpotX": 1}}]})"),
       R"("rules[3].change[0]" names the records it updates by one of "key" and "where")"},
      {with("", R"(, {"on": "C2S_READ_MAIL", "change": [{"update": "spots", "key": 1, "record": {"CoordinateID": 2}}]})"),
       R"("rules[3].change[0].record" sets the key CoordinateID, which an update keeps)"},
      {with("", R"(, {"on": "C2S_READ_MAIL", "change": [{"update": "spots", "key": 1, "record": {"Nope": 2}}]})"),
       R"("rules[3].change[0].record.Nope" is no field of CProtoCoordinateInfo)"},
      {with("", R"(, {"on": "C2S_READ_MAIL", "change": [{"update": "spots", "key": "one", "record": {"SpotX": 2}}]})"),
       R"("rules[3].change[0].key.CoordinateID": "one" is not a whole number)"},
      {with("", R"(, {"on": "C2S_READ_MAIL", "change": [{"update": "spots", "where": {"Nope": 1}, "record": {"SpotX": 2}}]})"),
       R"("rules[3].change[0].where.Nope" is no field of CProtoCoordinateInfo)"},
      {with("", R"(, {"on": "C2S_READ_MAIL", "change": [{"update": "spots", "where": {"CoordinateCollectionArt": {"CoordinateCollectionArtItem": []}}, "record": {"SpotX": 2}}]})"),
       R"("rules[3].change[0].where": CoordinateCollectionArt.CoordinateCollectionArtItem is no whole-number or text field of CProtoCoordinateInfo outside its lists)"},
      {with("", R"(, {"on": "C2S_READ_MAIL", "change": [{"update": "spots", "where": [], "record": {"SpotX": 2}}]})"),
       R"("rules[3].change[0].where" is not an object)"},
      // So does a remove.
      {with("", R"(, {"on": "C2S_READ_MAIL", "change": [{"remove": "spots", "key": 1, "where": {"SpotX": 1}}]})"),
       R"("rules[3].change[0]" names the records it removes by one of "key" and "where")"},
      {with("", R"(, {"on": "C2S_READ_MAIL", "change": [{"remove": "spots", "where": {"Nope": 1}}]})"),
       R"("rules[3].change[0].where.Nope" is no field of CProtoCoordinateInfo)"},
      {with("", R"(, {"on": "C2S_READ_MAIL", "change": [{"remove": "spots", "where": {"SpotX": "far"}}]})"),
       R"("rules[3].change[0].where.SpotX": "far" is not a whole number)"},
      {with("", R"(, {"on": "C2S_READ_MAIL", "change": [{"remove": "spots", "where": {"SpotX": 1}, "record": {}}]})"),
       R"("rules[3].change[0].record" is not a key)"},
      {R"({"values": {"gold": 5}, "enter": {"id": "LOGIC_2_CLIENT_ENTER_RESP", "reply": {"Attribute": {"Gold": {"value": "gold"}}}},
           "rules": [{"on": "CLIENT_2_LOGIC_ENTER", "change": [{"add": "gold", "by": 1}], "send": [{"id": "LOGIC_2_CLIENT_ENTER_RESP"}]}]})",
       R"("rules[0].change": the rule sends the enter reply, which changes no value lest each entry change it again)"},
      // A request's field multiplied into a time or an amount holds a whole number.
      {R"({"rules": [{"on": "C2S_PLAYER_CHAT", "send": [{"id": "S2C_N_PLAYER_SYN_CHAT", "record": {"Time": {"now": {"from_request": "Content", "times": 60}}}}]}]})",
       R"("rules[0].send[0].record.Time.now.from_request": "Content" holds no whole number, which "times" multiplies)"},
      {R"({"rules": [{"on": "C2S_PLAYER_CHAT", "send": [{"id": "S2C_N_PLAYER_SYN_CHAT", "record": {"Time": {"now": {"from_request": "Channel", "times": "60"}}}}]}]})",
       R"("rules[0].send[0].record.Time.now.times": "60" is not a whole number)"},
  };
  // Each case must be refused while the description is parsed, so no server is started and no
  // change is ever applied.
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(devserver::ParseAccount(c.json, DEVSERVER_ACCOUNTS_DIR, &error)) << c.json;
    EXPECT_THAT(error, HasSubstr(c.reason)) << c.json;
  }
  std::string error;
  // Without additions the same description is accepted. This ties the refusals above that use it
  // to what each case added.
  EXPECT_TRUE(devserver::ParseAccount(with("", ""), DEVSERVER_ACCOUNTS_DIR, &error)) << error;
}

}  // namespace

// The JSON walks stand in one table per few record groups; together they hold every class once.
TEST(DevServerRecordJson, EveryRecordClassHasItsJsonWalk) {
  // Collects the names so that a failure lists all the missing classes at once and does not stop
  // at the first.
  std::vector<std::string_view> missing;
// Expanded once for each record class by the list macro below, which passes the bare class name;
// the scope is added here. It is undefined again after its one use.
#define DEVSERVER_CHECK_CLASS(cls) \
  if (!devserver::IsRecordClass(game::cls::kName)) missing.push_back(game::cls::kName);
  // The list of classes comes from the message headers, so a record class added there is checked
  // here without a change to this test.
  MSGPROTO_ALL_RECORDS(DEVSERVER_CHECK_CLASS)
#undef DEVSERVER_CHECK_CLASS
  EXPECT_THAT(missing, ::testing::IsEmpty());
  // A name that belongs to no class must be refused, or the check above would also pass with a
  // lookup that says yes to everything.
  EXPECT_FALSE(devserver::IsRecordClass("CProtoNoSuchRecord"));
}
