/*
 * Checks the settings proxies against the engine's store beneath them. The first Set of a key on a
 * proxy declares it: a stored value wins over the given one, which otherwise stays in memory as a
 * default. Later Sets that change the value write it to the store, save and report to the
 * callback. The fixture can restart the engine over the same directory, which separates what
 * reached the file from what lived in memory.
 */
#include "game/script/common/setting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "support/temp_dir.h"

namespace {

using engine::Engine;
using game::SettingValue;
using Stored = engine::Settings::Value;

// The directory is declared before the engine and so outlives it. The destructor body runs while
// both still exist, and its Init keeps a proxy made in one test from being handed to the next.
class SettingTest : public ::testing::Test {
 protected:
  SettingTest() { Restart(); }
  ~SettingTest() override { game::setting::Init(); }

  // A new run of the program: a fresh engine over the same user data, a fresh login stage.
  void Restart() {
    // The old engine has to go first: the assignment below builds the new engine before it lets go
    // of the old one, so without the reset two engines would share the directory for a moment.
    eng_.reset();
    eng_ = std::make_unique<Engine>(Engine::Options{.user_data_dir = dir_.path()});
    game::setting::Init();
  }
  engine::Settings& store() { return eng_->settings(); }

  test_support::TempDir dir_;
  std::unique_ptr<Engine> eng_;
};

TEST_F(SettingTest, DeclaringLoadsTheStoredValueAndWritesNothing) {
  store().SetBool("music_mute", true);
  auto proxy = game::g_fnCreateSetting("");
  EXPECT_TRUE(proxy->Get("music_mute").IsNothing());  // not declared yet
  proxy->Set("music_mute", false);
  proxy->Set("volume", 0.5);
  proxy->Set("name", "none");
  EXPECT_EQ(proxy->Get("music_mute"), SettingValue(true));
  EXPECT_EQ(proxy->Get("volume"), SettingValue(0.5));
  EXPECT_EQ(proxy->Get("name"), SettingValue("none"));
  EXPECT_FALSE(store().Has("volume"));
  EXPECT_EQ(store().save_count(), 0);
}

TEST_F(SettingTest, ANumberTakesTheSetterOfItsKindEachTime) {
  std::vector<std::pair<std::string, SettingValue>> changes;
  auto proxy = game::g_fnCreateSetting("", {}, [&](const std::string& k, const SettingValue& v) {
    changes.emplace_back(k, v);
  });
  // This Set only declares k, so it is neither saved nor reported, and the counts start with 2.5.
  // Four of the six steps change the value, hence four saves and four changes.
  proxy->Set("k", 1);
  struct Step {
    SettingValue value;
    Stored stored;
    int saves;
  };
  const Step steps[] = {
      {2.5, Stored(2.5), 1},
      {3, Stored(int64_t{3}), 2},
      {3.0, Stored(int64_t{3}), 2},  // the same value: nothing written, nothing saved
      {"3", Stored(std::string("3")), 3},
      {true, Stored(true), 4},
      {true, Stored(true), 4},
  };
  for (const auto& s : steps) {
    proxy->Set("k", s.value);
    EXPECT_EQ(proxy->Get("k"), s.value);
    EXPECT_EQ(store().Peek("", "k"), s.stored);
    EXPECT_EQ(store().save_count(), s.saves);
  }
  EXPECT_EQ(changes.size(), 4u);
  EXPECT_EQ(changes.front(), std::make_pair(std::string("k"), SettingValue(2.5)));
}

// On each proxy the first Set declares and the second writes, so 2 and 6 are the stored values;
// one key name in two groups does not collide.
TEST_F(SettingTest, GroupsAreOpenedOnlyForANamedGroupAndClosedAgain) {
  auto audio = game::g_fnCreateSetting("audio");
  auto top = game::g_fnCreateSetting("");
  audio->Set("volume", 1);
  audio->Set("volume", 2);
  top->Set("volume", 5);
  top->Set("volume", 6);
  EXPECT_EQ(store().Peek("audio", "volume"), Stored(int64_t{2}));
  EXPECT_EQ(store().Peek("", "volume"), Stored(int64_t{6}));
  EXPECT_EQ(store().group(), "");
}

TEST_F(SettingTest, NothingFailsTheAssertionAndChangesNothing) {
  auto audio = game::g_fnCreateSetting("audio");
  try {
    audio->Set("k", SettingValue());
    ADD_FAILURE() << "no assertion";
  } catch (const engine::ScriptError& e) {
    EXPECT_STREQ(e.what(), "_setting.k value is invalid");
  }
  EXPECT_FALSE(audio->IsDeclared("k"));
  EXPECT_EQ(store().group(), "");  // closed on the way out
  audio->Set("k", 4);
  audio->Set("k", 7);
  // The earlier refusal met an undeclared key, this one a declared key: 7 stays, and the single
  // save is the one that wrote it.
  EXPECT_THROW(audio->Set("k", std::nullopt), engine::ScriptError);
  EXPECT_EQ(audio->Get("k"), SettingValue(7));
  EXPECT_EQ(store().save_count(), 1);
}

TEST_F(SettingTest, TheGameKeysSurviveARestartAndASecondLoadGetsAFreshProxy) {
  auto proxy = game::setting::MakeGameSetting();
  for (const auto& k : game::setting::kGameKeys) EXPECT_TRUE(proxy->IsDeclared(k.key)) << k.key;
  EXPECT_EQ(proxy->Get("world_channel"), SettingValue(true));
  EXPECT_EQ(proxy->Get("user_lang"), SettingValue(""));
  proxy->Set("music_mute", true);
  proxy->Set("user_lang", "PT");

  // A second game load in the same run: the same proxy, made fresh, reads the store again; the
  // declaring assignments do not put the defaults back.
  int calls = 0;
  auto again = game::g_fnCreateSetting("", {}, [&](const std::string&, const SettingValue&) { ++calls; });
  ASSERT_EQ(again, proxy);
  EXPECT_FALSE(again->IsDeclared("music_mute"));
  game::setting::MakeGameSetting();
  EXPECT_EQ(again->Get("music_mute"), SettingValue(true));
  EXPECT_EQ(calls, 0);  // MakeGameSetting asked again, without a callback
  EXPECT_EQ(game::setting::Find(""), proxy.get());
  EXPECT_EQ(game::setting::Find("audio"), nullptr);

  Restart();
  auto loaded = game::setting::MakeGameSetting();
  EXPECT_NE(loaded, proxy);
  EXPECT_EQ(loaded->Get("music_mute"), SettingValue(true));
  EXPECT_EQ(loaded->Get("user_lang"), SettingValue("PT"));
  EXPECT_EQ(loaded->Get("chat_show"), SettingValue(true));
  // The count belongs to the engine made by Restart, so zero shows that loading and declaring
  // again save nothing.
  EXPECT_EQ(store().save_count(), 0);
}

// The value 1 declares, 2 reaches the file, and 3 changes memory only, because the rename fails.
// After the restart the declaring 1 gives way to the 2 still in the file.
TEST_F(SettingTest, AFailedSaveKeepsThePreviousFileAndTheRunGoesOn) {
  auto proxy = game::g_fnCreateSetting("");
  proxy->Set("volume", 1);
  proxy->Set("volume", 2);
  store().file().SetRenameForTest([](const auto&, const auto&) { return std::make_error_code(std::errc::io_error); });
  proxy->Set("volume", 3);
  EXPECT_EQ(proxy->Get("volume"), SettingValue(3));
  EXPECT_TRUE(eng_->console().HasPart("not saved"));
  Restart();
  proxy = game::g_fnCreateSetting("");
  proxy->Set("volume", 1);
  EXPECT_EQ(proxy->Get("volume"), SettingValue(2));
}

}  // namespace
