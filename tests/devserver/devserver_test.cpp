#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/engine.h"
#include "engine/net/tcp_connection.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "support/temp_dir.h"
#include "tools/devserver/devserver.h"

namespace {

using namespace game;
using ::testing::HasSubstr;

constexpr const char* kKey = "00112233445566778899aabbccddeeff";

// A raw client on the engine's TCP connection, polled together with the server.
class RawClient {
 public:
  explicit RawClient(devserver::DevServer& server) : server_(server) { conn_.Connect("127.0.0.1", server.port()); }
  template <class Rec>
  void Send(int id, const Rec& rec) {
    engine::StreamWriter w;
    rec.Write(w);
    Pump([&] { return conn_.state() == engine::TcpConnection::State::Connected; });
    conn_.Send(engine::EncodeFrame(static_cast<uint32_t>(id), w.bytes()));
  }
  // The next frame of the id the server sends, or none within a second.
  std::optional<engine::Frame> Await(int id) {
    std::optional<engine::Frame> got;
    Pump([&] {
      for (auto it = frames_.begin(); it != frames_.end(); ++it)
        if (static_cast<int>(it->id) == id) {
          got = std::move(*it);
          frames_.erase(it);
          return true;
        }
      return false;
    });
    return got;
  }
  template <class Rec>
  Rec Read(const engine::Frame& frame, bool* complete = nullptr) {
    Rec rec;
    engine::StreamReader r(frame.payload);
    const bool whole = rec.Read(r);
    if (complete) *complete = whole;
    return rec;
  }
  bool Pump(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (std::chrono::steady_clock::now() < until) {
      server_.Poll();
      std::vector<engine::TcpConnection::Happening> out;
      conn_.Poll(out);
      for (auto& h : out)
        if (h.kind == engine::TcpConnection::Happening::Kind::Received) frames_.push_back(std::move(h.frame));
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
  }

 private:
  devserver::DevServer& server_;
  engine::TcpConnection conn_;
  std::vector<engine::Frame> frames_;
};

devserver::Account Existing() {
  std::string error;
  auto account = devserver::LoadAccount(std::string(DEVSERVER_ACCOUNTS_DIR) + "/existing_role.json", &error);
  EXPECT_TRUE(account) << error;
  return account.value_or(devserver::Account{});
}

class DevServerRoad : public ::testing::Test {
 protected:
  void Start(devserver::Account account, double max_seconds = 5) {
    server_.emplace(devserver::Options{kKey, 0, max_seconds, false}, std::move(account));
    std::string error;
    ASSERT_TRUE(server_->Start(&error)) << error;
    client_.emplace(*server_);
  }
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
  CProtoClient2LoginConnect Connect() {
    CProtoClient2LoginConnect c;
    c.Version = 1u;
    c.PlatformID = 0;
    c.ClientInfo = "test";
    c.ServerID = 1;
    return c;
  }
  uint32_t RightAnswer() { return engine::VerifyAnswer(*engine::ParseVerifyKey(kKey), 12345); }

  // The record layer reports unset fields on the engine's console.
  engine::Engine eng_{{}};
  std::optional<devserver::DevServer> server_;
  std::optional<RawClient> client_;
};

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
  ASSERT_EQ(roles.RoleBaseInfo.size(), 1u);
  EXPECT_EQ(roles.RoleBaseInfo[0].RoleID.value(), "1001");
  EXPECT_EQ(roles.RoleBaseInfo[0].Name.value(), "Knight");
  EXPECT_EQ(roles.RoleBaseInfo[0].UserID.value(), "9");

  client_->Send(MSGID::CLIENT_2_LOGIC_ENTER, CProtoClient2LogicEnterGame{});
  auto enter = client_->Await(MSGID::LOGIC_2_CLIENT_ENTER_RESP);
  ASSERT_TRUE(enter);
  bool complete = false;
  auto reply = client_->Read<CProtoLogic2ClientPickRoleEnterGameResp>(*enter, &complete);
  EXPECT_TRUE(complete);
  EXPECT_EQ(reply.Result.value(), 0);
  EXPECT_EQ(reply.RoleID.value(), "1001");
  EXPECT_EQ(reply.FirstInitRole.value(), 1);
  EXPECT_EQ(reply.LogicServerId.value(), 7);
  EXPECT_EQ(reply.GuideProcessBitArray.value(), "");
  EXPECT_EQ(reply.SilenceTime.value(), "0") << "every scalar is set";
  EXPECT_TRUE(server_->failures().empty());
}

TEST_F(DevServerRoad, RefusesAWrongVerifyAnswerAndLogsNoSecret) {
  Start(Existing());
  client_->Send(MSGID::CLIENT_2_LOGIN_CONNECT, Connect());
  ASSERT_TRUE(client_->Await(MSGID::LOGIN_2_CLIENT_CONNECT_RESP));
  const uint32_t wrong = RightAnswer() ^ 0x5a5a5a5au;
  client_->Send(MSGID::CLIENT_2_LOGIN_LOGIN, Login(wrong));
  auto list = client_->Await(MSGID::LOGIN_2_CLIENT_LOGIN_RESP);
  ASSERT_TRUE(list);
  auto roles = client_->Read<CProtoLogin2ClientRoleList>(*list);
  EXPECT_EQ(roles.Result.value(), 1);
  EXPECT_TRUE(roles.RoleBaseInfo.empty());
  bool refused = false;
  for (const std::string& line : server_->log()) {
    refused = refused || line == "refused login: the verify answer is wrong";
    EXPECT_EQ(line.find("sid-31f7"), std::string::npos) << line;
    EXPECT_EQ(line.find(std::to_string(wrong)), std::string::npos) << line;
    EXPECT_EQ(line.find(std::to_string(RightAnswer())), std::string::npos) << line;
  }
  EXPECT_TRUE(refused);
  ASSERT_EQ(server_->CountOf(MSGID::CLIENT_2_LOGIN_LOGIN), 1);
  const std::string& text = server_->received()[1].text;
  EXPECT_THAT(text, HasSubstr("SID=\"<hidden>\""));
  EXPECT_THAT(text, HasSubstr("Parm4=\"<hidden>\""));
}

TEST_F(DevServerRoad, ChecksTheConnectRequestAgainstItsAccount) {
  Start(Existing());
  auto connect = Connect();
  connect.ServerID = 2;
  connect.Version = 9u;
  client_->Send(MSGID::CLIENT_2_LOGIN_CONNECT, connect);
  ASSERT_TRUE(client_->Await(MSGID::LOGIN_2_CLIENT_CONNECT_RESP));
  EXPECT_THAT(server_->failures(), ::testing::ElementsAre("connect ServerID 2", "connect Version 9"));
}

TEST_F(DevServerRoad, AnswersNameChecksAndRegistrationsInTurnTheLastOneRepeating) {
  auto account = Existing();
  account.name_check_results = {2, 0};
  account.register_results = {7};
  account.invitation_code = "ABC23456789";
  Start(account);
  std::vector<int> checks, registers;
  for (int i = 0; i < 3; ++i) {
    client_->Send(MSGID::C2S_CHECK_PLAYER_NAME, CProtoC2SCheckPlayerName{});
    auto f = client_->Await(MSGID::S2C_CHECK_PLAYER_NAME_RESP);
    ASSERT_TRUE(f);
    checks.push_back(client_->Read<CProtoS2CCheckPlayerNameResp>(*f).Result.value());
    client_->Send(MSGID::CS2_FIRST_INIT_ROLE_DATA, CProtoC2SFirstInitRoleData{});
    auto g = client_->Await(MSGID::S2C_FIRST_INIT_ROLE_DATA_RESP);
    ASSERT_TRUE(g);
    registers.push_back(client_->Read<CProtoS2CFirstInitRoleDataResp>(*g).Result.value());
  }
  EXPECT_THAT(checks, ::testing::ElementsAre(2, 0, 0));
  EXPECT_THAT(registers, ::testing::ElementsAre(7, 7, 7));
  client_->Send(MSGID::C2S_GET_SDKID_2_INVITATION_CODE, CProtoC2SGetSdkId2InvitationCode{});
  auto code = client_->Await(MSGID::S2C_GET_SDKID_2_INVITATION_CODE_RESP);
  ASSERT_TRUE(code);
  EXPECT_EQ(client_->Read<CProtoS2CGetSdkId2InvitationCodeResp>(*code).InvitationCode.value(), "ABC23456789");
}

TEST_F(DevServerRoad, AnEnterReplyCutAfterItsTablesStopsDecodingThere) {
  auto account = Existing();
  account.cut_after_tables = true;
  account.tables = {devserver::Table{"parameter.wov", "bytes"}};
  Start(account);
  client_->Send(MSGID::CLIENT_2_LOGIC_ENTER, CProtoClient2LogicEnterGame{});
  auto enter = client_->Await(MSGID::LOGIC_2_CLIENT_ENTER_RESP);
  ASSERT_TRUE(enter);
  bool complete = true;
  auto reply = client_->Read<CProtoLogic2ClientPickRoleEnterGameResp>(*enter, &complete);
  EXPECT_FALSE(complete);
  ASSERT_EQ(reply.GameWovArray.GameWov.size(), 1u);
  EXPECT_EQ(reply.GameWovArray.GameWov[0].WovData.value(), "bytes");
  EXPECT_FALSE(reply.FirstInitRole.has_value());
}

TEST_F(DevServerRoad, StopsByItselfWhenItsTimeIsUp) {
  Start(Existing(), 0.05);
  std::this_thread::sleep_for(std::chrono::milliseconds(80));
  EXPECT_FALSE(server_->Poll());
  EXPECT_TRUE(server_->stopped());
  EXPECT_EQ(server_->log().back(), "devserver stops: its time is up");
}

TEST(DevServerStart, RefusesAKeyThatIsNotThirtyTwoHexDigits) {
  devserver::DevServer server(devserver::Options{"not a key", 0, 1, false}, devserver::Account{});
  std::string error;
  EXPECT_FALSE(server.Start(&error));
  EXPECT_THAT(error, HasSubstr("32 hexadecimal digits"));
}

TEST(DevServerAccount, DescriptionsThatDoNotFitAreRefusedWithTheReason) {
  test_support::TempDir dir;
  struct Case {
    const char* json;
    const char* reason;
  };
  const Case cases[] = {
      {"[]", "not a JSON object"},
      {R"({"server_id": "one"})", "\"server_id\" is not a whole number"},
      {R"({"server_time": -1})", "\"server_time\" is out of range"},
      {R"({"session": "sometimes"})", "\"session\" is neither"},
      {R"({"enter": {"tables": [{"file": "a.wov", "path": "../secret"}]}})", "cannot be read below"},
      {R"({"enter": {"tables": [{"path": "x"}]}})", "has no \"file\""},
      {R"({"name_check_results": [1, "2"]})", "holds something other than a number"},
      {R"({"user_id": 9})", "\"user_id\" is not a text"},
      {R"({"enter": {"cut_after_tables": 1}})", "\"cut_after_tables\" is not true or false"},
      {R"({"register_results": 2})", "\"register_results\" is not a list"},
      {R"({"roles": {}})", "\"roles\" is not a list"},
      {R"({"roles": [3]})", "a role is not an object"},
      {R"({"enter": []})", "\"enter\" is not an object"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(devserver::ParseAccount(c.json, dir.path(), &error)) << c.json;
    EXPECT_THAT(error, HasSubstr(c.reason)) << c.json;
  }
  std::string error;
  auto fine = devserver::ParseAccount(R"({"enter": {"first_init_role": 0, "tables": [{"file": "a.wov", "data": "x"}]}})",
                                      dir.path(), &error);
  ASSERT_TRUE(fine) << error;
  EXPECT_EQ(fine->first_init_role, 0);
  ASSERT_EQ(fine->tables.size(), 1u);
  EXPECT_EQ(fine->tables[0].bytes, "x");
}

}  // namespace
