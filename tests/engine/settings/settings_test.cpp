/*
 * Starts whole Engines to check how user settings and credentials are held, saved and loaded. The
 * first tests give the engine no user folder and stay in memory. The others work on one temporary
 * folder in a cycle: an engine saves or a test plants a bad file, Boot replaces the engine, and
 * the new engine's values and console show what the files gave. Settings need an explicit Save,
 * while nothing beyond Set and Remove is called to write credentials.
 */
#include "engine/settings/settings.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <system_error>

#include "engine/settings/store_file.h"

#include "engine/core/engine.h"
#include "support/temp_dir.h"

namespace {

using engine::Engine;

// dir_ is declared before eng_, so the last engine is destroyed while its folder still exists.
class UserDataTest : public ::testing::Test {
 protected:
  // The reset has to come first: in "eng_ = Boot()" the assignment would destroy the old engine
  // only after the new one had already loaded the same folder.
  std::unique_ptr<Engine> Boot() {
    eng_.reset();  // one engine at a time
    return std::make_unique<Engine>(Engine::Options{.user_data_dir = dir_.path()});
  }
  std::optional<std::string> SettingsBytes() const { return dir_.Read(Engine::kSettingsFile); }
  std::filesystem::path SettingsPath() const { return dir_ / Engine::kSettingsFile; }

  test_support::TempDir dir_;
  std::unique_ptr<Engine> eng_;
};

// Each key in the case list is asked for as all four kinds. Numbers cross over where they fit: 7
// reads as 7.0 and 2.75 reads as 2, but 1e300 is past int64 and gives the fallback. Strings and
// booleans do not convert.
TEST(EngineSettings, GettersGiveTheFallbackUnlessTheStoredKindFits) {
  Engine eng({});
  auto& s = eng.settings();
  s.SetInt("i", 7);
  s.SetFloat("f", 2.75);
  s.SetFloat("big", 1e300);
  s.SetFloat("nan", std::nan(""));
  s.SetString("s", "text");
  s.SetBool("b", true);

  struct Case {
    const char* key;
    int64_t as_int;
    double as_float;
    std::string as_string;
    bool as_bool;
  };
  // Fallbacks: -1, -1.5, "none", false.
  const Case cases[] = {
      {"i", 7, 7.0, "none", false},         {"f", 2, 2.75, "none", false},
      {"big", -1, 1e300, "none", false},    {"s", -1, -1.5, "text", false},
      {"b", -1, -1.5, "none", true},        {"missing", -1, -1.5, "none", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(s.GetInt(c.key, -1), c.as_int) << c.key;
    EXPECT_EQ(s.GetFloat(c.key, -1.5), c.as_float) << c.key;
    EXPECT_EQ(s.GetString(c.key, "none"), c.as_string) << c.key;
    EXPECT_EQ(s.GetBool(c.key, false), c.as_bool) << c.key;
  }
  // NaN is kept out of the case list because it is unequal to itself, so EXPECT_EQ could not check
  // it.
  EXPECT_EQ(s.GetInt("nan", -1), -1);
  EXPECT_TRUE(std::isnan(s.GetFloat("nan", 0)));
}

TEST(EngineSettings, GroupsKeepTheirKeysApartAndSavesAreCountedInMemory) {
  Engine eng({});
  auto& s = eng.settings();
  s.SetInt("volume", 1);
  s.OpenGroup("audio");
  EXPECT_FALSE(s.Has("volume"));
  s.SetInt("volume", 2);
  s.OpenGroup("chat");  // groups do not nest: this switches
  s.SetBool("volume", true);
  s.CloseGroup();
  // Closing "chat" leads back to the unnamed group, not to "audio", so this reads 1 and not 2.
  EXPECT_EQ(s.GetInt("volume", 0), 1);
  EXPECT_EQ(s.Peek("audio", "volume"), engine::Settings::Value(int64_t{2}));
  EXPECT_EQ(s.Peek("chat", "volume"), engine::Settings::Value(true));
  EXPECT_FALSE(s.Peek("chat", "other").has_value());
  s.Remove("volume");
  EXPECT_FALSE(s.Has("volume"));
  EXPECT_TRUE(s.Peek("audio", "volume").has_value());

  // Without a user folder there is no file to write, yet Save succeeds and counts, even when
  // nothing changed since the last one.
  EXPECT_TRUE(s.Save());
  EXPECT_TRUE(s.Save());
  EXPECT_EQ(s.save_count(), 2);
  EXPECT_TRUE(s.file().in_memory());
}

TEST_F(UserDataTest, SavedValuesOfEveryKindSurviveARestart) {
  // Tabs and line feeds divide the file into fields and lines, and a backslash starts an escape.
  // This text, used as value, key and group name, survives only if saving escapes what loading
  // decodes.
  const std::string awkward = "tab\there\nline\\back\rslash \xC3\xA9";
  eng_ = Boot();
  EXPECT_FALSE(SettingsBytes().has_value());  // nothing written before a save
  auto& s = eng_->settings();
  // This is -(2^53 + 1); a trip through a double would bring back -9007199254740992.
  s.SetInt("i", -9007199254740993);  // not representable as a double
  s.SetFloat("f", 0.1);
  s.SetFloat("tiny", 5e-324);
  s.SetString(awkward, awkward);
  s.SetBool("b", false);
  s.OpenGroup(awkward);
  s.SetString("", "");
  s.CloseGroup();
  ASSERT_TRUE(s.Save());

  eng_ = Boot();
  auto& r = eng_->settings();
  EXPECT_EQ(r.Peek("", "i"), engine::Settings::Value(int64_t{-9007199254740993}));
  EXPECT_EQ(r.Peek("", "f"), engine::Settings::Value(0.1));
  EXPECT_EQ(r.Peek("", "tiny"), engine::Settings::Value(5e-324));
  EXPECT_EQ(r.GetString(awkward, ""), awkward);
  EXPECT_EQ(r.Peek("", "b"), engine::Settings::Value(false));
  EXPECT_EQ(r.Peek(awkward, ""), engine::Settings::Value(std::string()));
  EXPECT_EQ(eng_->console().Count(), 0u);
}

TEST_F(UserDataTest, ADamagedFileIsKeptAsideReportedAndTheStoreStartsEmpty) {
  // A good entry is kind, group, key and value with tabs between, as in int, an empty group, k and
  // 1. Some cases hold such an entry beside the fault, which shows that nothing is taken from a
  // file that fails further on.
  const char* damaged[] = {
      "",                                                    // empty
      "user-settings 2\nend\n",                              // another header
      "user-settings 1\nint\t\tk\t1\n",                      // no end line
      "user-settings 1\nint\t\tk\t1\nend",                   // cut inside the end line
      "user-settings 1\nint\t\tk\n1\nend\n",                 // a field short
      "user-settings 1\nstring\t\tk\tbad\\q\nend\n",         // unknown escape
      "user-settings 1\nstring\t\tk\tcut\\\nend\n",          // cut escape
      "user-settings 1\nint\t\tk\t12x\nend\n",               // not an integer
      "user-settings 1\nint\t\tk\t99999999999999999999\nend\n",  // out of range
      "user-settings 1\nbool\t\tk\tyes\nend\n",              // not a boolean
      "user-settings 1\nlist\t\tk\t1\nend\n",                // unknown kind
      "user-settings 1\nend\nint\t\tk\t1\n",                 // text after the end
  };
  for (const char* bytes : damaged) {
    SCOPED_TRACE(::testing::PrintToString(std::string(bytes)));
    // A file left from the previous case would send this one to ".damaged.1", and the comparison
    // below would then read the old bytes.
    std::filesystem::remove(SettingsPath().string() + ".damaged");
    dir_.Write(Engine::kSettingsFile, bytes);
    eng_ = Boot();
    EXPECT_FALSE(eng_->settings().Has("k"));
    ASSERT_EQ(eng_->console().Count(), 1u);
    EXPECT_NE(eng_->console().Lines()[0].find("is damaged"), std::string::npos);
    EXPECT_EQ(dir_.Read(std::string(Engine::kSettingsFile) + ".damaged"), std::string(bytes));
    EXPECT_FALSE(SettingsBytes().has_value());
  }
  // The next save writes a sound file again.
  eng_->settings().SetInt("k", 3);
  ASSERT_TRUE(eng_->settings().Save());
  eng_ = Boot();
  EXPECT_EQ(eng_->settings().GetInt("k", 0), 3);
}

// Opening a FIFO to read normally blocks until a writer comes, and /dev/zero never ends, so a load
// has to judge what it found before reading it. Each case must then end like damaged text: moved
// aside, one console line, and a store that can save.
TEST_F(UserDataTest, WhatIsNotARegularFileWithinTheLimitIsDamagedAndNeverWaitedOn) {
  struct Case {
    const char* file;
    const char* what;
    const char* why;
    std::function<void(const std::filesystem::path&)> make;
  };
  const Case cases[] = {
      {Engine::kSettingsFile, "user settings", "not a regular file",
       [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {Engine::kCredentialsFile, "credentials", "not a regular file",
       [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {Engine::kSettingsFile, "user settings", "not a regular file",
       [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); }},
      {Engine::kCredentialsFile, "credentials", "a folder",
       [](const auto& p) { std::filesystem::create_directories(p / "inside"); }},
      {Engine::kSettingsFile, "user settings", "larger than 4194304 bytes",
       [](const auto& p) {
         std::ofstream{p}.close();
         std::filesystem::resize_file(p, engine::StoreFile::kMaxBytes + 1);  // sparse
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ": " + c.why);
    // The engine goes before its folder is emptied. remove_all also clears the previous case's
    // kept-aside entry, and it deletes a symlink itself, not its target.
    eng_.reset();
    std::filesystem::remove_all(dir_.path());
    std::filesystem::create_directories(dir_.path());
    const std::filesystem::path path = dir_ / c.file;
    c.make(path);
    // A load that waited on the FIFO is freed by a writer, so that the test fails instead of hanging.
    auto boot = std::async(std::launch::async, [this] { return Boot(); });
    if (boot.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
      // Opening the write end releases a reader blocked in its own open, and closing it gives that
      // reader an end of file. With O_NONBLOCK this open fails, instead of blocking in turn, when
      // no reader is waiting.
      const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
      ADD_FAILURE() << "the load waited on the file";
    }
    eng_ = boot.get();
    const std::string aside = path.string() + ".damaged";
    EXPECT_THAT(eng_->console().Lines(),
                ::testing::ElementsAre(std::string(c.what) + " file \"" + path.string() + "\" is damaged (" + c.why +
                                       "); kept as \"" + aside + "\", starting empty"));
    // symlink_status describes the entry itself; exists(path) alone would follow a link and answer
    // for /dev/zero.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path)));
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(aside)));
    // The store saves afresh in place.
    eng_->settings().SetInt("k", 1);
    ASSERT_TRUE(eng_->credentials().Set("key", "secret"));
    EXPECT_TRUE(eng_->settings().Save());
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
  }
}

TEST_F(UserDataTest, TheDamagedFileLineIsEchoedLikeAnyOther) {
  dir_.Write(Engine::kSettingsFile, "garbage\n");
  ::testing::internal::CaptureStdout();
  {
    // The damaged file is met during construction, so echoing must already be on when the stores
    // load. The inner scope ends the engine before the captured output is read.
    Engine eng(Engine::Options{.echo_console = true, .user_data_dir = dir_.path()});
    eng.console().Line("later");
  }
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "user settings file \"" + SettingsPath().string() +
                     "\" is damaged (no \"user-settings 1\" header); kept as \"" + SettingsPath().string() +
                     ".damaged\", starting empty\nlater\n");
}

TEST_F(UserDataTest, AFailedRenameLeavesThePreviousFileIntact) {
  eng_ = Boot();
  eng_->settings().SetString("user_lang", "PT");
  ASSERT_TRUE(eng_->settings().Save());
  const auto before = SettingsBytes();

  // Makes only the rename step fail. New bytes reach the settings file through that rename alone,
  // so the old bytes must stay and the ".new" file must not be left behind.
  eng_->settings().file().SetRenameForTest(
      [](const auto&, const auto&) { return std::make_error_code(std::errc::io_error); });
  eng_->settings().SetString("user_lang", "DE");
  EXPECT_FALSE(eng_->settings().Save());
  EXPECT_TRUE(eng_->console().HasPart("user settings not saved to"));
  EXPECT_EQ(SettingsBytes(), before);
  EXPECT_FALSE(std::filesystem::exists(SettingsPath().string() + ".new"));
  EXPECT_EQ(eng_->settings().GetString("user_lang", ""), "DE");  // kept in memory

  eng_ = Boot();  // as after a crash in the middle of the save
  EXPECT_EQ(eng_->settings().GetString("user_lang", ""), "PT");
}

// Each round finds the earlier names taken, so the files go to ".damaged", ".damaged.1" and
// ".damaged.2" in order, each with its own round's bytes.
TEST_F(UserDataTest, AnEarlierKeptAsideFileIsNeverReplaced) {
  const std::string aside = SettingsPath().string() + ".damaged";
  for (const char* bytes : {"first damage\n", "second damage\n", "third damage\n"}) {
    dir_.Write(Engine::kSettingsFile, bytes);
    eng_ = Boot();
    EXPECT_TRUE(eng_->console().HasPart("is damaged"));
  }
  EXPECT_EQ(dir_.Read(std::string(Engine::kSettingsFile) + ".damaged"), std::string("first damage\n"));
  EXPECT_EQ(dir_.Read(std::string(Engine::kSettingsFile) + ".damaged.1"), std::string("second damage\n"));
  EXPECT_EQ(dir_.Read(std::string(Engine::kSettingsFile) + ".damaged.2"), std::string("third damage\n"));
  EXPECT_TRUE(eng_->console().HasPart("kept as \"" + aside + ".2\""));
  eng_->settings().SetInt("k", 1);
  EXPECT_TRUE(eng_->settings().Save());
}

TEST_F(UserDataTest, ADamagedFileThatCannotBeKeptAsideIsNeverOverwritten) {
  dir_.Write(Engine::kSettingsFile, "garbage\n");
  // A folder in the way of the kept-aside name makes that rename fail.
  std::filesystem::create_directories(dir_ / (std::string(Engine::kSettingsFile) + ".damaged/x"));
  eng_ = Boot();
  EXPECT_TRUE(eng_->console().HasPart("could not be kept aside"));
  eng_->settings().SetInt("k", 1);
  // The file in place is still the only copy of the damaged bytes, so Save refuses instead of
  // replacing it.
  EXPECT_FALSE(eng_->settings().Save());
  EXPECT_EQ(SettingsBytes(), std::string("garbage\n"));
}

TEST_F(UserDataTest, CredentialsLiveApartInAPrivateFileAndAreNeverPrinted) {
  const std::string secret = "p@ss\tw\"rd";
  eng_ = Boot();
  ASSERT_TRUE(eng_->credentials().Set("login.password", secret));
  ASSERT_TRUE(eng_->settings().Save());
  struct stat st {};
  ASSERT_EQ(::stat((dir_ / Engine::kCredentialsFile).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Searches for the part before the tab, since escaping would change the tab and hide the whole
  // secret from the search. The ASSERT on Save guarantees that there are bytes to look at.
  EXPECT_EQ(SettingsBytes()->find("p@ss"), std::string::npos);

  eng_ = Boot();
  EXPECT_EQ(eng_->credentials().Get("login.password"), secret);
  EXPECT_FALSE(eng_->settings().Has("login.password"));
  ASSERT_TRUE(eng_->credentials().Remove("login.password"));
  EXPECT_FALSE(eng_->credentials().Has("login.password"));

  // A damaged store is reported without its contents.
  dir_.Write(Engine::kCredentialsFile, "credentials 1\none-field-only-p@ss\nend\n");
  eng_ = Boot();
  EXPECT_TRUE(eng_->console().HasPart("credentials file"));
  for (const auto& line : eng_->console().Lines()) EXPECT_EQ(line.find("p@ss"), std::string::npos) << line;
  EXPECT_FALSE(eng_->credentials().Get("login.password").has_value());
  ASSERT_EQ(::stat((dir_ / (std::string(Engine::kCredentialsFile) + ".damaged")).c_str(), &st), 0);
}

}  // namespace
