// The community SDK wrapper against the recording bridge: a build without the SDK stays inert,
// logins share one result and one profile update, the states raise events only on change, and
// the community's sound silences the game within the player's mute settings.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/audio.h"
#include "game/script/external_sdk/ktplay.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "support/game_road.h"

namespace {

using namespace game;
using namespace ::testing;

class KTPlayTest : public test_support::GameRoad {
 protected:
  // The wrapper of a build with the SDK, made anew so that it reads the switch.
  CKTPlay& Built() {
    eng_.community().built = true;
    CKTPlay::Reset();
    return CKTPlay::Singleton();
  }
  void SetUp() override {
    LoadGameAt(1'700'000'000, {});
    g_game_client->player_attribute->role_id = "1001";
    g_game_client->player_attribute->name = "Knight";
    eng_.events().ClearHistory();
  }
};

TEST_F(KTPlayTest, WithoutTheSdkEveryOperationIsInert) {
  CKTPlay& ktplay = CKTPlay::Singleton();
  EXPECT_FALSE(ktplay.IsValid());
  bool called = false;
  eng_.Call("login", [&] {
    ktplay.Login([&](bool) { called = true; });
    ktplay.Show();
  });
  Raise(EVTID::GAME_ENTER_GAME);
  EXPECT_FALSE(called);
  EXPECT_FALSE(ktplay.IsEnable());
  EXPECT_THAT(eng_.community().Calls(), IsEmpty());
}

TEST_F(KTPlayTest, TwoLoginsDuringOneGetTheOneResultAndOneProfileUpdate) {
  CKTPlay& ktplay = Built();
  EXPECT_TRUE(ktplay.IsEnable()) << "the SDK's first availability";
  std::vector<bool> results;
  eng_.Call("login", [&] {
    ktplay.Login([&](bool ok) { results.push_back(ok); });
    ktplay.Login([&](bool ok) { results.push_back(ok); });
  });
  EXPECT_TRUE(ktplay.is_logging_in);
  EXPECT_TRUE(eng_.net().notice().has_value()) << "the waiting mask";
  eng_.Advance(0);
  EXPECT_THAT(results, ElementsAre(true, true));
  EXPECT_THAT(eng_.community().Calls(), ElementsAre("login 1001", "profile Knight"));
  EXPECT_FALSE(eng_.net().notice().has_value());

  // Logged in: the window opens at once, without a mask.
  eng_.community().ClearCalls();
  eng_.Call("show", [&] { ktplay.Show(); });
  EXPECT_THAT(eng_.community().Calls(), ElementsAre("show"));
  EXPECT_FALSE(ktplay.is_logging_in);
}

TEST_F(KTPlayTest, ARefusedStartAnswersFalseAndAFailedLoginOpensNothing) {
  CKTPlay& ktplay = Built();
  eng_.community().login_starts = false;
  std::vector<bool> results;
  eng_.Call("login", [&] { ktplay.Login([&](bool ok) { results.push_back(ok); }); });
  EXPECT_THAT(results, ElementsAre(false));
  EXPECT_FALSE(ktplay.login_return_delegate.has_value());
  eng_.community().login_starts = true;
  eng_.community().login_result = false;
  eng_.community().ClearCalls();
  eng_.Call("show", [&] { ktplay.Show(); });
  eng_.Advance(0);
  EXPECT_THAT(eng_.community().Calls(), ElementsAre("login 1001"));
}

TEST_F(KTPlayTest, StatesRaiseOnlyOnChangeAndTheSoundSilencesWithinTheMuteSettings) {
  CKTPlay& ktplay = Built();
  eng_.community().ReportVisibility(false);
  eng_.community().ReportVisibility(true);
  eng_.community().ReportVisibility(true);
  eng_.community().ReportActivity(true);
  EXPECT_THAT(RaisedLines(EVTID::KTPLAY_VISIBILITY_CHANGED), ElementsAre("1"));
  EXPECT_THAT(RaisedLines(EVTID::KTPLAY_ACTIVITY_CHANGED), ElementsAre("1"));
  EXPECT_TRUE(ktplay.HasNewActivity());

  eng_.settings().SetBool("sfx_mute", true);
  eng_.community().ReportSoundPlaying(true);
  EXPECT_EQ(g_audio.fnGetBgmMainVolumn(), 0);
  EXPECT_EQ(g_audio.fnGetSfxMainVolumn(), 0);
  eng_.community().ReportSoundPlaying(false);
  EXPECT_EQ(g_audio.fnGetBgmMainVolumn(), 1);
  EXPECT_EQ(g_audio.fnGetSfxMainVolumn(), 0) << "held by sfx_mute";
  EXPECT_THAT(RaisedLines(EVTID::KTPLAY_SOUND_PLAYING_CHANGED), ElementsAre("1", "0"));

  // Game entry logs in; a name change updates the profile once logged in.
  eng_.community().ClearCalls();
  Raise(EVTID::GAME_ENTER_GAME);
  eng_.Advance(0);
  Raise(EVTID::PLAYER_ATTRIBUTE_ENUM_UPDATE, engine::Args(static_cast<int>(EnumPlayerAttr::PlayerName)));
  EXPECT_THAT(eng_.community().Calls(), ElementsAre("login 1001", "profile Knight", "profile Knight"));
}

}  // namespace
