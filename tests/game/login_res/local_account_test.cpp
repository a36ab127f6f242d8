/*
 * Checks that saving and loading an account keeps the password out of the plain settings. The
 * tests write through CLocalAccount or straight into the settings, then read both stores back:
 * user and role belong in the settings, the password in the credential store. A backup value that
 * is set wins over the main one on Load, which then commits the result and empties the backup. The
 * file test opens one directory with several engines in turn, so what carries over has to be on
 * disk.
 */
#include <gtest/gtest.h>

#include <system_error>

#include "engine/core/engine.h"
#include "support/game_road.h"
#include "support/temp_dir.h"

namespace {

using game::CLocalAccount;

class LocalAccountStore : public test_support::GameRoad {
 protected:
  engine::Settings& settings() { return eng_.settings(); }
  engine::Credentials& secrets() { return eng_.credentials(); }
  // Looks at the main and the backup key, since either could hold a password in plain form.
  void ExpectNoPlainPassword() {
    EXPECT_FALSE(settings().Has("DefaultPassword"));
    EXPECT_FALSE(settings().Has("DefaultPassword_backup"));
  }
};

TEST_F(LocalAccountStore, SaveKeepsThePasswordInTheCredentialStoreOnly) {
  CLocalAccount account{"ann", "pw-1", "1001", ""};
  account.Save();
  ExpectNoPlainPassword();
  EXPECT_EQ(settings().GetString("DefaultUser", ""), "ann");
  EXPECT_EQ(settings().GetString("LastPlayedRole", ""), "1001");
  EXPECT_TRUE(settings().GetBool("SavePassword", false));
  EXPECT_EQ(secrets().Get("DefaultPassword"), "pw-1");
  const CLocalAccount loaded = CLocalAccount::Load();
  EXPECT_EQ(loaded.username, "ann");
  EXPECT_EQ(loaded.password, "pw-1");
  EXPECT_FALSE(loaded.IsBound());
  ExpectNoPlainPassword();
}

TEST_F(LocalAccountStore, LoadTakesEachBackupValueThatIsSetThenCommitsAndEmptiesTheBackup) {
  CLocalAccount{"ann", "pw-1", "1001", "g-7"}.Save();
  // Only the password and the role are set here, so Load must mix the two copies: ann and g-7 from
  // the main values, pw-old and 2002 from the backup.
  CLocalAccount::Backup(CLocalAccount{"", "pw-old", "2002", ""});
  ExpectNoPlainPassword();
  EXPECT_EQ(secrets().Get("DefaultPassword_backup"), "pw-old");
  const CLocalAccount loaded = CLocalAccount::Load();
  EXPECT_EQ(loaded.username, "ann") << "an empty backup value leaves the main one";
  EXPECT_EQ(loaded.lastrole, "2002");
  EXPECT_EQ(loaded.password, "pw-old");
  EXPECT_EQ(loaded.boundpid, "g-7");
  EXPECT_EQ(settings().GetString("LastPlayedRole", ""), "2002");
  // The default "x" would come back for a missing key, so this shows that the key is present and
  // empty.
  EXPECT_EQ(settings().GetString("LastPlayedRole_backup", "x"), "");
  EXPECT_FALSE(secrets().Has("DefaultPassword_backup"));
  EXPECT_EQ(secrets().Get("DefaultPassword"), "pw-old");
}

TEST_F(LocalAccountStore, APlainPasswordOfAnOlderBuildMovesOnceToTheCredentialStore) {
  settings().SetString("DefaultUser", "bob");
  settings().SetString("DefaultPassword", "legacy");
  settings().SetString("DefaultPassword_backup", "legacy-backup");
  settings().Save();
  const CLocalAccount loaded = CLocalAccount::Load();
  ExpectNoPlainPassword();
  EXPECT_EQ(loaded.password, "legacy-backup") << "the backup copy wins, as for every value";
  EXPECT_EQ(secrets().Get("DefaultPassword"), "legacy-backup");
  EXPECT_FALSE(secrets().Has("DefaultPassword_backup"));
  EXPECT_TRUE(eng_.console().HasPart("moved to the credential store"));
  // "legacy" is also the start of "legacy-backup", so one search covers both passwords.
  for (const std::string& line : eng_.console().Lines()) {
    EXPECT_EQ(line.find("legacy"), std::string::npos) << line;
  }
  // A plain password written by anything else is moved again on the next save.
  settings().SetString("DefaultPassword", "again");
  CLocalAccount{"bob", "pw-2", "", ""}.Save();
  ExpectNoPlainPassword();
  EXPECT_EQ(secrets().Get("DefaultPassword"), "pw-2");
}

TEST(LocalAccountFiles, APlainPasswordStaysWhereItIsUntilTheCredentialStoreHasSavedIt) {
  test_support::TempDir dir;
  {
    // Each engine lives in its own scope and is gone before the next one opens the same directory.
    engine::Engine eng({.user_data_dir = dir.path()});
    eng.settings().SetString("DefaultPassword", "legacy");
    ASSERT_TRUE(eng.settings().Save());
  }
  {
    engine::Engine eng({.user_data_dir = dir.path()});
    // With every rename failing, the credential file cannot be replaced. Load must still give the
    // password, and must not report a move that did not reach the disk.
    eng.credentials().file().SetRenameForTest(
        [](const auto&, const auto&) { return std::make_error_code(std::errc::io_error); });
    EXPECT_EQ(CLocalAccount::Load().password, "legacy");
    EXPECT_FALSE(eng.console().HasPart("moved to the credential store"));
  }
  {
    // This engine has no failing rename set, so the same Load now completes the move.
    engine::Engine eng({.user_data_dir = dir.path()});  // after a restart the password is still there
    EXPECT_EQ(CLocalAccount::Load().password, "legacy");
    EXPECT_FALSE(eng.settings().Has("DefaultPassword"));
    EXPECT_EQ(eng.credentials().Get("DefaultPassword"), "legacy");
  }
}

}  // namespace
