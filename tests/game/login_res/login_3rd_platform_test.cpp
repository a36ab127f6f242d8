/*
 * Plays the account centre's replies against the flow that ties a store account to the account on
 * the device. SetUp boots with a silent store sign-in, which leaves a request for the bound
 * account open. Each test then answers with Reply, under the current request id, and looks at the
 * saved account, the SDK calls and the warnings raised. A reply counts only if it carries the id
 * of the latest request, so the id is read anew for every answer.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/login_event.h"
#include "support/game_road.h"

namespace {

using namespace game;
using engine::NetLoginEvent;
using namespace ::testing;

// A store account signed in silently on a store channel, with an account with a role on the
// device; the test plays the account centre's replies.
class StoreBinding : public test_support::GameRoad {
 protected:
  // Everything is prepared before BootToLogin, because the silent sign-in and the first query
  // already happen during the boot. The saved account has the role 1001, so replacing it would
  // lose something and needs the player's consent.
  void SetUp() override {
    auto& store = eng_.store().config().silent;
    store.code = 0;
    store.uid = "g-77";
    store.token = "store-token";
    store.email = "p@example.org";
    eng_.net_login().config().channel_param1 = 17;
    engine::ServerEntry entry;
    entry.id = 1;
    entry.ip = "127.0.0.1";
    entry.port = 1;
    entry.role_level = 3;
    entry.role_name = "Sir, Knight";
    entry.extra_role_data = R"({"BindName":1,"UpTime":5})";
    eng_.net_login().config().servers = {entry};
    eng_.net_login().config().recommended_id = 1;
    CLocalAccount{"ann", "pw-ann", "1001", ""}.Save();
    // A fixed time makes the stamp in the recorded e-mail call predictable.
    eng_.server_clock().Set(1700000000);
    BootToLogin();
    ASSERT_TRUE(g_login_3rd_platform);
  }
  CLogin3rdPlatform& binding() { return *g_login_3rd_platform; }
  // Reads the id at the moment of the call. A new request changes it, so a string kept from before
  // would count as a late reply.
  std::string Req() { return std::to_string(binding().request_id); }
  void Reply(NetLoginEvent event, std::string req, std::vector<std::string> extras) {
    eng_.net_login().Fire(event, std::move(req), std::move(extras));
  }
  // The texts of every LOGIN_WARN_OVERWRITE_OPEN raised.
  std::vector<std::vector<std::string>> Warnings() {
    // Goes through the whole event history, so a warning raised twice shows up as two entries.
    std::vector<std::vector<std::string>> out;
    for (const auto& r : eng_.events().History())
      if (r.id == EVTID::LOGIN_WARN_OVERWRITE_OPEN) out.push_back(r.args.texts);
    return out;
  }
  // The bound account's credentials arrive for user; the fetch is sent once a server is known.
  void CredentialsFor(const std::string& user) {
    // The extras are the code 1 for bound, the bound uid and the store type 2. The flow answers
    // with a credentials request under a new id, so Req() gives another value in the lines below.
    Reply(NetLoginEvent::QueryBoundUidResponse, Req(), {"1", "zorv-5", "2"});
    EXPECT_EQ(binding().platform_bound_uid, "zorv-5");
    // A search from position 0 that returns 0 means that the call starts with this text; whatever
    // follows it is left open.
    ASSERT_EQ(eng_.net_login().Calls().back().rfind("QueryCredentials " + Req() + " zorv-5 2 g-77", 0), 0u)
        << eng_.net_login().Calls().back();
    Reply(NetLoginEvent::QueryBoundUserPasswordResponse, Req(), {"1", user, "pw-" + user, "2"});
  }
  void ExpectNoPlainPassword() {
    EXPECT_FALSE(eng_.settings().Has("DefaultPassword"));
    EXPECT_FALSE(eng_.settings().Has("DefaultPassword_backup"));
    // Every password in these tests starts with "pw-", so one search finds any of them in the
    // console.
    for (const std::string& line : eng_.console().Lines()) {
      EXPECT_EQ(line.find("pw-"), std::string::npos) << line;
      EXPECT_EQ(line.find("store-token"), std::string::npos) << line;
    }
  }
};

TEST_F(StoreBinding, TheSilentSignInAsksTheAccountCentreForTheBoundAccount) {
  EXPECT_EQ(binding().platform_type, EBindPartyType::GooglePlay);
  EXPECT_EQ(binding().platform_uid, "g-77");
  EXPECT_THAT(eng_.net_login().Calls(), ::testing::Contains("QueryBoundAccount " + Req() + " 2 g-77"));
  EXPECT_EQ(eng_.net_login().sign_ins(), 0) << "the binding flow signs in at its end";
}

TEST_F(StoreBinding, AStaleReplyIsDroppedAndRequestIdsNeverRepeatWithinASecond) {
  const int64_t first = binding().request_id;
  // The id one below the current request stands for a late reply: it is reported and leaves the
  // bound uid unset.
  Reply(NetLoginEvent::QueryBoundUidResponse, std::to_string(first - 1), {"1", "zorv-5", "2"});
  EXPECT_TRUE(eng_.console().Has("CLogin3rdPlatform: reply to request " + std::to_string(first - 1) + " timed out"));
  EXPECT_FALSE(binding().platform_bound_uid);
  CredentialsFor("ann");
  EXPECT_GT(binding().request_id, first) << "the credentials fetch, in the same server second";
  Reply(NetLoginEvent::QueryBoundUidResponse, std::to_string(first), {"1", "zorv-9", "2"});
  EXPECT_EQ(binding().platform_bound_uid, "zorv-5") << "the earlier request's late reply changes nothing";
  // Here the id is no number and is dropped before any comparison with the current request.
  Reply(NetLoginEvent::QueryBoundUidResponse, "not a number", {"1"});
  EXPECT_TRUE(eng_.console().HasPart("without a request id or a code, dropped"));
  // A code beyond 32 bits is no code: 2^32 + 1 must not pass for 1, "bound".
  eng_.console().Clear();
  Reply(NetLoginEvent::QueryBoundUidResponse, Req(), {"4294967297", "zorv-7", "2"});
  EXPECT_TRUE(eng_.console().HasPart("without a request id or a code, dropped"));
  EXPECT_EQ(binding().platform_bound_uid, "zorv-5");
}

TEST_F(StoreBinding, TheSavedUserComingBackEmptiesItsLastRoleWithoutAWarning) {
  // The bound user is the one already saved, so no account is lost. The saved role 1001 is still
  // emptied, and the store uid g-77 is noted as the binding.
  CredentialsFor("ann");
  EXPECT_TRUE(Warnings().empty());
  const CLocalAccount saved = CLocalAccount::Load();
  EXPECT_EQ(saved.username, "ann");
  EXPECT_EQ(saved.lastrole, "");
  EXPECT_EQ(saved.boundpid, "g-77");
  EXPECT_EQ(saved.password, "pw-ann");
  ExpectNoPlainPassword();
}

TEST_F(StoreBinding, AnOldAccountWithoutARoleIsReplacedAtOnce) {
  // Overwrites the account from SetUp after the boot. The flow looks at the saved role only when
  // the credentials arrive, so the empty role is what it finds.
  CLocalAccount{"ann", "pw-ann", "", ""}.Save();
  CredentialsFor("bob");
  EXPECT_TRUE(Warnings().empty());
  EXPECT_EQ(CLocalAccount::Load().username, "bob");
  ExpectNoPlainPassword();
}

TEST_F(StoreBinding, ReplacingAnAccountWithARoleAsksFirstWithThreeSeparateTexts) {
  CredentialsFor("bob");
  ASSERT_EQ(Warnings().size(), 1u);
  EXPECT_THAT(Warnings()[0], ElementsAre("S 1", "Sir, Knight", "Lv. 3")) << "a comma in the name shifts nothing";
  EXPECT_FALSE(binding().weak_login_for_warning);
  // While the warning is open, bob is already in the main values and ann in the backup. Since a
  // set backup wins on Load, cancelling can bring ann back, and confirming has to empty the backup
  // or the next Load would restore ann.
  EXPECT_EQ(eng_.settings().GetString("DefaultUser", ""), "bob");
  EXPECT_EQ(eng_.settings().GetString("DefaultUser_backup", ""), "ann");
  EXPECT_EQ(eng_.credentials().Get("DefaultPassword_backup"), "pw-ann");
  ExpectNoPlainPassword();

  eng_.events().Raise(EVTID::LOGIN_WARN_OVERWRITE_CONFIRM, engine::Args(0));
  EXPECT_EQ(eng_.settings().GetString("DefaultUser_backup", "x"), "");
  EXPECT_FALSE(eng_.credentials().Has("DefaultPassword_backup"));
  const CLocalAccount now = CLocalAccount::Load();
  EXPECT_EQ(now.username, "bob");
  EXPECT_EQ(now.password, "pw-bob");
  EXPECT_THAT(eng_.net_login().Calls(), ::testing::Contains("RecordStoreEmail 1700000000 2 g-77 p@example.org"));
}

TEST_F(StoreBinding, CancellingTheWarningRestoresTheOldAccountAndSignsInWithIt) {
  CredentialsFor("bob");
  ASSERT_EQ(Warnings().size(), 1u);
  // Taken before the cancel, so the check below counts only the sign-in that the cancel causes.
  const int sign_ins = eng_.net_login().sign_ins();
  eng_.events().Raise(EVTID::LOGIN_WARN_OVERWRITE_CANCEL, engine::Args(0));
  const CLocalAccount now = CLocalAccount::Load();
  EXPECT_EQ(now.username, "ann");
  EXPECT_EQ(now.password, "pw-ann");
  EXPECT_EQ(now.lastrole, "1001");
  EXPECT_FALSE(binding().platform_uid) << "signed out of the store account";
  EXPECT_EQ(eng_.net_login().sign_ins(), sign_ins + 1);
  ExpectNoPlainPassword();
}

TEST_F(StoreBinding, AnUnboundStoreAccountIsBoundToTheSavedAccount) {
  // Set before the reply, because the Bind call made in answer to it carries this user id.
  eng_.net_login().config().current_user_id = "zu-1";
  // Code 22 with an empty uid is the answer for a store account without a binding, and it leads to
  // a Bind request in place of a credentials fetch.
  Reply(NetLoginEvent::QueryBoundUidResponse, Req(), {"22", "", "2"});
  EXPECT_EQ(eng_.net_login().Calls().back(), "Bind " + Req() + " 2 g-77 zu-1 p@example.org");
  Reply(NetLoginEvent::Bind3rdAccountSucceeded, Req(), {"1", "", "2"});
  // The success reply brings no uid, so the saved g-77 comes from the store sign-in that the flow
  // remembers.
  EXPECT_EQ(CLocalAccount::Load().boundpid, "g-77");
}

TEST_F(StoreBinding, TheBindRelationNeedsAGameClientAStoreUidAndAStoreChannel) {
  eng_.net().ClearCalls();
  binding().SendBindRelationToServer();
  EXPECT_TRUE(eng_.net().Calls().empty()) << "no game client yet";
  LoadGame();
  // Loading the game may send messages of its own; they are cleared so that only the bind message
  // remains to be seen.
  eng_.net().ClearCalls();
  binding().SendBindRelationToServer();
  EXPECT_THAT(eng_.net().Calls(), ElementsAre("Send " + std::to_string(MSGID::C2S_PLAYER_PLATFORM_BIND)));
  eng_.net().ClearCalls();
  // The game client and the store uid are still there, so the missing type alone must stop the
  // message.
  binding().platform_type.reset();
  binding().SendBindRelationToServer();
  EXPECT_TRUE(eng_.net().Calls().empty()) << "a channel without a store type";
}

}  // namespace
