/*
 * Checks the hash behind the verify answer, then drives the engine's login and store sign-in with
 * outcomes set in their config. The fixture turns login events into text lines, so a test can
 * compare a whole sequence at once. Answers asked for inside an engine Call arrive only after it,
 * which the tests use to look at the state in between. The last test covers the dialogs that clear
 * the network waits and leave the game.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/sdk/verify.h"

namespace {

using engine::NetLoginEvent;
using namespace ::testing;

// SipHash takes 8-byte words, so the lengths cover an empty message, one whole word, and a word
// followed by the longest tail, 7 bytes.
TEST(SdkVerifyAnswer, SipHashMatchesTheReferenceVectors) {
  engine::VerifyKey key{};
  for (int i = 0; i < 16; ++i) key[i] = static_cast<uint8_t>(i);
  uint8_t msg[15];
  for (int i = 0; i < 15; ++i) msg[i] = static_cast<uint8_t>(i);
  EXPECT_EQ(engine::SipHash24(key, msg, 0), 0x726fdb47dd0e0e31ull);
  EXPECT_EQ(engine::SipHash24(key, msg, 8), 0x93f5f5799a932462ull);
  EXPECT_EQ(engine::SipHash24(key, msg, 15), 0xa129ca6149be45e5ull);
}

// 31 digits and a closing letter outside hex are both refused, while upper case is accepted. The
// second key differs from the first in its last digit alone, which must still change the answer.
TEST(SdkVerifyAnswer, KeyTextIsThirtyTwoHexDigitsAndTheAnswerDependsOnKeyAndId) {
  EXPECT_FALSE(engine::ParseVerifyKey(""));
  EXPECT_FALSE(engine::ParseVerifyKey("000102030405060708090a0b0c0d0e0"));
  EXPECT_FALSE(engine::ParseVerifyKey("000102030405060708090a0b0c0d0e0g"));
  auto a = engine::ParseVerifyKey("000102030405060708090a0b0c0d0e0f");
  auto b = engine::ParseVerifyKey("000102030405060708090A0B0C0D0E0E");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(engine::VerifyAnswer(*a, 12345), engine::VerifyAnswer(*a, 12345));
  EXPECT_NE(engine::VerifyAnswer(*a, 12345), engine::VerifyAnswer(*a, 12346));
  EXPECT_NE(engine::VerifyAnswer(*a, 12345), engine::VerifyAnswer(*b, 12345));
}

// Records each login event as one line: its number, the payload or "-" when there is none, then
// the extra strings. Ev builds the expected lines in the same form.
class SdkStandIn : public ::testing::Test {
 protected:
  void SetUp() override {
    eng_.net_login().SetEventCallback(
        [this](NetLoginEvent e, const std::optional<std::string>& p, const std::vector<std::string>& x) {
          std::string line = std::to_string(static_cast<int>(e)) + " " + p.value_or("-");
          for (const auto& v : x) line += " " + v;
          events_.push_back(line);
        });
  }
  static std::string Ev(NetLoginEvent e, std::string rest) { return std::to_string(static_cast<int>(e)) + " " + rest; }
  engine::Engine eng_{{}};
  std::vector<std::string> events_;
};

TEST_F(SdkStandIn, FirstSignInRegistersAnAccountWithItsPasswordInTheCredentialStoreOnly) {
  auto& sdk = eng_.net_login();
  sdk.config().uid = "42";
  sdk.config().zorv_uid = "7";
  engine::ServerEntry t1;
  t1.id = 1;
  t1.name = "T1";
  sdk.config().servers = {t1};
  sdk.config().recommended_id = 1;
  // Inside Call the answers are held back, and they are there once it returns. The second sign-in
  // below is made outside a Call and has its events delivered by the time it returns.
  eng_.Call("test", [&] {
    sdk.SignInSavedAccount();
    EXPECT_TRUE(events_.empty()) << "answers come after the call";
  });
  const std::string user = eng_.settings().GetString("DefaultUser", "");
  EXPECT_EQ(user.rfind("guest_", 0), 0u);
  EXPECT_TRUE(eng_.credentials().Has("DefaultPassword"));
  EXPECT_FALSE(eng_.settings().Has("DefaultPassword"));
  // One exact line is expected, so the console names the account and shows no password.
  EXPECT_THAT(eng_.console().Lines(), ElementsAre("net_login: no saved account, registered " + user + " and saved it"));
  // The uid event carries uid, zorv_uid and a number that goes up by one with the next sign-in, 1
  // here and 2 below; the server list event carries the same number.
  EXPECT_THAT(events_, ElementsAre(Ev(NetLoginEvent::LoginSdkSucceeded, user + " 42"),
                                   Ev(NetLoginEvent::QueryUidSucceeded, "42 7 1"),
                                   Ev(NetLoginEvent::ServerListSucceeded, "1")));
  ASSERT_NE(sdk.ServerById(1), nullptr);
  EXPECT_EQ(sdk.RecommendedServer()->name, "T1");

  // The next sign-in keeps the saved account.
  events_.clear();
  sdk.SignInSavedAccount();
  EXPECT_EQ(eng_.settings().GetString("DefaultUser", ""), user);
  EXPECT_EQ(eng_.console().Lines().back(), "net_login: signing in with the saved account " + user);
  EXPECT_THAT(events_, ElementsAre(Ev(NetLoginEvent::LoginSdkSucceeded, user + " 42"),
                                   Ev(NetLoginEvent::QueryUidSucceeded, "42 7 2"),
                                   Ev(NetLoginEvent::ServerListSucceeded, "2")));
}

TEST_F(SdkStandIn, FailedSignInDeliversNoServerList) {
  eng_.net_login().config().sign_in_succeeds = false;
  eng_.net_login().SignInSavedAccount();
  EXPECT_THAT(events_, ElementsAre(Ev(NetLoginEvent::LoginSdkFailed, "-")));
  EXPECT_EQ(eng_.net_login().ServerCount(), 0u);
}

TEST_F(SdkStandIn, VerifyAnswerNeedsAConfiguredKey) {
  auto& sdk = eng_.net_login();
  EXPECT_FALSE(sdk.VerifyAnswer(7));
  EXPECT_TRUE(eng_.console().HasPart("no valid verify key"));
  sdk.config().verify_key = "00112233445566778899aabbccddeeff";
  auto key = engine::ParseVerifyKey(sdk.config().verify_key);
  EXPECT_EQ(sdk.VerifyAnswer(7), engine::VerifyAnswer(*key, 7));
}

TEST_F(SdkStandIn, InvitationCodesRoundTripOverTheAlphabet) {
  auto& sdk = eng_.net_login();
  EXPECT_EQ(sdk.CodeFromRoleId("1001"), "") << "no alphabet yet";
  sdk.SetInvitationAlphabet("123456789ABCDEFGHJKLMNPQRSTUVWXYZ");
  for (const char* id : {"1", "1001", "18446744073709551615"})
    EXPECT_EQ(sdk.RoleIdFromCode(sdk.CodeFromRoleId(id)), id) << id;
  EXPECT_EQ(sdk.CodeFromRoleId("33"), "21");
  EXPECT_EQ(sdk.RoleIdFromCode("I0"), "0") << "letters outside the alphabet";
  EXPECT_EQ(sdk.RoleIdFromCode(""), "0");
  // Eighteen Z stand for 33^18 - 1, a value of about 91 bits, so the decoder has to notice the
  // overflow and give "0" instead of a wrapped id.
  EXPECT_EQ(sdk.RoleIdFromCode("ZZZZZZZZZZZZZZZZZZ"), "0") << "too large for 64 bits";
}

TEST_F(SdkStandIn, StoreSignInAnswersLaterAndKeepsTheToken) {
  auto& store = eng_.store();
  store.config().silent.code = 0;
  store.config().silent.token = "t";
  std::vector<int> codes;
  eng_.Call("test", [&] {
    store.SilentSignIn([&](const engine::StoreSignInResult& r) { codes.push_back(r.code); });
    EXPECT_TRUE(codes.empty());
  });
  EXPECT_THAT(codes, ElementsAre(0));
  EXPECT_EQ(store.Token(), "t");
  store.SignOut();
  EXPECT_EQ(store.Token(), "");
}

}  // namespace

// The server window and the kick notice are one-button dialogs that reconnect: the waits, masks
// and the waiting notice end, and the exit follows. One shows at a time.
TEST_F(SdkStandIn, TheServerWindowAndTheKickNoticeReconnectThroughTheirDialog) {
  auto& sdk = eng_.net_login();
  auto& dialogs = eng_.dialogs();
  for (const bool kick : {false, true}) {
    SCOPED_TRACE(kick ? "kick notice" : "server window");
    const int exits = sdk.exits();
    // A wait, a mask and a notice are opened first, so that the checks after the tap can show the
    // dialog's answer ended them.
    eng_.net().Wait(0, 7, [](engine::StreamReader*, int) {});
    eng_.net().OpenMask(3);
    eng_.net().ShowNotice(0, "");
    if (kick)
      sdk.ShowKickNotice({"kicked", "Tip", "OK"});
    else
      sdk.OpenServerWindow();
    // In the first round this repeats the server window; in the second it comes on top of the kick
    // notice. The dialog already open must stay in both.
    sdk.OpenServerWindow();
    eng_.Advance(0);
    EXPECT_EQ(dialogs.OpenCount(), 1u) << "a second request shows no second dialog";
    const engine::DialogRequest* d = dialogs.Shown();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->kind, engine::DialogKind::Confirm);
    EXPECT_EQ(d->text, kick ? "kicked" : engine::NetLoginSdk::kServerWindowText);
    EXPECT_EQ(d->title, kick ? "Tip" : engine::NetLoginSdk::kServerWindowTitle);
    EXPECT_EQ(d->ok_text, kick ? "OK" : engine::NetLoginSdk::kServerWindowButton);
    EXPECT_EQ(sdk.exits(), exits);
    events_.clear();
    // The server window answers its button, the kick notice a background tap, the same way.
    ASSERT_TRUE(kick ? dialogs.TapBackground() : dialogs.TapOk());
    EXPECT_FALSE(dialogs.Shown());
    EXPECT_TRUE(eng_.net().PendingWaits().empty());
    EXPECT_FALSE(eng_.net().IsInputBlocked());
    EXPECT_FALSE(eng_.net().notice());
    EXPECT_EQ(sdk.exits(), exits + 1);
    eng_.Advance(0);
    EXPECT_THAT(events_, ::testing::ElementsAre(Ev(NetLoginEvent::ExitGame, "-")));
  }
  // Requests count even when they show no dialog: two in the first round and one in the second.
  EXPECT_EQ(sdk.server_windows(), 3);
  EXPECT_EQ(sdk.kick_notices().size(), 1u);
}

