/*
 * Exercises music, effects and ambient sounds through direct calls on g_audio, through the manager
 * that is ticked for cross-fades and ambient groups, and through game state and UI events. The
 * checks read the engine's own list of playing sounds, its channel volumes and its log of audio
 * calls. Music has channel 1, shared effects use -1, and looping effects get channels from 10 up.
 * Two clocks are involved: TickFor moves only the manager's time, while Advance moves the engine,
 * which ends sounds and fires timers.
 */
#include "game/login_res/common/audio.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "game/launch_res/common/launch_enum.h"
#include "game/launch_res/common/launch_event.h"
#include "game/login_res/common/audio_effect_ui.h"
#include "game/login_res/login_event.h"
#include "game/login_res/common/uimanage.h"
#include "game/login_res/login_load_wov.h"
#include "game/script/common/ui_timer.h"
#include "support/audio_sounds.h"
#include "support/temp_assets.h"

namespace {

using namespace ::testing;
using game::CAudioEffectMgr;
using game::EBgm;
using game::g_audio;
namespace EVTID = game::EVTID;

// The tables are loaded before the audio code starts and released last, and the tear-down runs in
// reverse while the engine still exists. The managers are singletons, so without these resets
// their fades, groups and channels would leak into the next test.
class SoundMusicTest : public ::testing::Test {
 protected:
  SoundMusicTest() : eng_({.resource_root = assets_.root()}) {
    game::login_load_wov::Init();
    game::audio::Init();
    game::ui_timer::Init();
  }
  ~SoundMusicTest() override {
    game::CUIManage::Reset();
    game::CTimerData::Reset();
    game::audio::Reset();
    game::login_load_wov::Release();
  }

  engine::Audio& audio() { return eng_.audio(); }
  CAudioEffectMgr& mgr() { return CAudioEffectMgr::Singleton(); }
  // Gives -1 when the channel has no volume, so that this cannot be taken for a silent channel at
  // 0.
  double MusicVolume() { return audio().ChannelVolume(1).value_or(-1); }
  // Each entry is written as the file name, "@" and the channel, such as "/music/a.mp3@1".
  std::vector<std::string> Music() { return test_support::SoundNames(audio().Playing(1)); }
  // Ticks the manager by hand as the screen's timer would.
  void TickFor(double seconds, double step = 0.1) {
    // The small margin absorbs rounding: ten additions of 0.1 come to slightly less than 1, and
    // without it a one-second run would take an eleventh step. now_ is kept between calls, so
    // successive runs continue the same time line.
    for (double t = 0; t < seconds - 1e-9; t += step) {
      now_ += step;
      mgr().Tick(now_);
    }
  }
  void Enter(game::EGameState state) { eng_.states().Request(static_cast<int>(state)); }
  // Counts the timers on the audio screen's scene, which shows whether the manager is ticked by
  // none, one or two of them.
  std::size_t TickTimers() { return game::audio::Screen()->gui_scene->timers().size(); }

  test_support::TempAssets assets_;
  engine::Engine eng_;
  double now_ = 0;
};

TEST_F(SoundMusicTest, EffectsGoToTheirChannelsAndLoopingChannelsAreReused) {
  struct Case {
    const char* name;
    std::optional<int> channel;
    int played_on;
  };
  // A missing channel, the music channel and 0 all fall back to the shared channel -1, so an
  // effect can never cut into the music. Only 2 is used as given.
  const Case cases[] = {{"none", std::nullopt, -1}, {"music channel", 1, -1}, {"zero", 0, -1}, {"named", 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    audio().StopAll();
    g_audio.fnPlaySfx("/sound/click.wav", c.channel);
    EXPECT_THAT(test_support::SoundNames(audio().Playing()),
                ElementsAre("/sound/click.wav@" + std::to_string(c.played_on)));
  }
  audio().StopAll();
  // "0" stands for no sound, and an empty list has nothing to pick from, so neither reaches the
  // engine.
  g_audio.fnPlaySfx("0");
  g_audio.fnPlaySfx(std::vector<std::string>{});
  EXPECT_THAT(audio().Playing(), IsEmpty());
  g_audio.fnPlaySfx(std::vector<std::string>{"/sound/wind.wav", "/sound/birds.wav"});
  ASSERT_EQ(audio().Playing().size(), 1u);
  // A list plays one of its files at random, so the test can only ask for either of the two.
  EXPECT_THAT(audio().Playing()[0].file, ::testing::AnyOf("/sound/wind.wav", "/sound/birds.wav"));

  // 10, 11, 12; free 11 then 10; the freed ones come back oldest first.
  EXPECT_EQ(g_audio.fnPlayLoopSfx("/sound/wind.wav"), 10);
  EXPECT_EQ(g_audio.fnPlayLoopSfx("/sound/birds.wav"), 11);
  EXPECT_EQ(g_audio.fnPlayLoopSfx("0"), 12);  // allocated, nothing played
  EXPECT_THAT(test_support::SoundNames(audio().Playing(12)), IsEmpty());
  g_audio.fnStopLoopSfx(11);
  g_audio.fnStopLoopSfx(10);
  EXPECT_THAT(audio().Playing(10), IsEmpty());
  EXPECT_EQ(g_audio.fnPlayLoopSfx(""), 11);
  EXPECT_EQ(g_audio.fnPlayLoopSfx(""), 10);
  audio().ClearCalls();
  g_audio.fnStopLoopSfx(42);  // never allocated: not stopped
  EXPECT_THAT(audio().Calls(), IsEmpty());
  // Freeing reports false for a channel that was never handed out.
  EXPECT_FALSE(g_audio.fnFreeChannelId(42));
}

TEST_F(SoundMusicTest, VolumesMultiplyAndEffectVolumesAreClamped) {
  g_audio.fnSetSfxMainVolumn(0.5);
  // 0.5 times 4 would be 2.0, so the final volume is clamped to 1.0. Channel -1 has no factor of
  // its own and keeps the main 0.5.
  g_audio.fnSetSfxChannelVolumn(2, 4);
  EXPECT_DOUBLE_EQ(g_audio.fnGetSfxFinalVolumn(2), 1.0);
  EXPECT_EQ(audio().ChannelVolume(2), 1.0);
  EXPECT_DOUBLE_EQ(g_audio.fnGetSfxFinalVolumn(-1), 0.5);
  // A factor of 1 changes nothing, so its entry is erased and the map holds only channels that
  // differ.
  g_audio.fnSetSfxChannelVolumn(2, 1);
  EXPECT_TRUE(g_audio.map_channel_sfx_volumn.empty());

  g_audio.fnSetBgmVolumn(0.5);
  g_audio.fnSetBgmMaxVolumn(0.8);
  // The music's volume and its maximum are multiplied: 0.5 times 0.8 is 0.4.
  EXPECT_DOUBLE_EQ(g_audio.fnGetBgmFinalVolumn(), 0.4);
  EXPECT_DOUBLE_EQ(MusicVolume(), 0.4);

  // The effect volumes reach the shared channel and every looping channel.
  const int loop = g_audio.fnPlayLoopSfx("/sound/wind.wav");
  g_audio.fnSetSfxVolumn(0.5);
  // The effect volume 0.5 meets the main volume 0.5 set at the start, giving 0.25, and the sound
  // already looping is turned down as well.
  EXPECT_DOUBLE_EQ(audio().ChannelVolume(-1).value(), 0.25);
  EXPECT_DOUBLE_EQ(audio().Playing(loop)[0].volume, 0.25);

  g_audio.fnSilence();
  EXPECT_DOUBLE_EQ(MusicVolume(), 0.0);
  EXPECT_DOUBLE_EQ(g_audio.fnGetSfxFinalVolumn(-1), 0.0);
  eng_.settings().SetBool("music_mute", true);
  // Restoring reads the mute settings and not the volumes from before the silence. Music is muted
  // and stays at 0, while the effects' main volume comes back as 1, not as the earlier 0.5.
  g_audio.fnRestore();
  EXPECT_EQ(g_audio.fnGetBgmMainVolumn(), 0);
  EXPECT_EQ(g_audio.fnGetSfxMainVolumn(), 1);

  g_audio.fnPlayBgm("/music/a.mp3");
  g_audio.fnReset();
  EXPECT_THAT(audio().Playing(), IsEmpty());
  EXPECT_EQ(g_audio.fnGetBgm(), "");
  EXPECT_EQ(g_audio.fnGetBgmVolumn(), 1);
  EXPECT_EQ(g_audio.fnGetBgmMaxVolumn(), 1);
  EXPECT_EQ(g_audio.fnGetSfxVolumn(), 1);
  EXPECT_EQ(g_audio.fnGetBgmMainVolumn(), 0);  // main volumes stay
  // Channel 10 was still held by the looping wind sound, so getting it again shows that the reset
  // also starts the channel numbers over.
  EXPECT_EQ(g_audio.fnPlayLoopSfx(""), 10);
}

TEST_F(SoundMusicTest, MusicPlaysOnceOnItsChannelAndStops) {
  g_audio.fnPlayBgm("/music/a.mp3", false);
  // The same file is already playing, so the call is ignored although it asks for looping this
  // time.
  g_audio.fnPlayBgm("/music/a.mp3");
  // A Play entry lists the file, the channel, once or looping, and the volume.
  EXPECT_THAT(audio().Calls(), ElementsAre("Play /music/a.mp3 1 once 1"));
  g_audio.fnPlayBgm("/music/b.mp3");
  EXPECT_THAT(Music(), ElementsAre("/music/b.mp3@1"));
  g_audio.fnStopBgm();
  EXPECT_THAT(Music(), IsEmpty());
  EXPECT_EQ(g_audio.fnGetBgm(), "");
  EXPECT_DOUBLE_EQ(g_audio.fnGetAudioDuration("/sound/wind.wav"), 4.0);
  EXPECT_DOUBLE_EQ(g_audio.fnGetAudioDuration("0"), 0.0);
  // A file that cannot be found has length 0, whatever the second argument is.
  EXPECT_DOUBLE_EQ(g_audio.fnGetAudioDuration("/sound/missing.wav", 5), 0.0);
}

TEST_F(SoundMusicTest, CrossFadeLetsOnlyTheLatestMusicPlayWhenItEnds) {
  mgr().PlayBgm("/music/a.mp3");  // nothing plays: at once
  EXPECT_THAT(Music(), ElementsAre("/music/a.mp3@1"));
  // Without this tick the first step of TickFor would be the one that counts as 0, and the volume
  // below would be 0.6 instead of 0.5.
  mgr().Tick(now_);  // first tick: dt 0

  mgr().PlayBgm("/music/b.mp3", true, 1.0);
  TickFor(0.5);
  EXPECT_THAT(MusicVolume(), DoubleNear(0.5, 1e-9));
  mgr().PlayBgm("/music/b.mp3", true, 1.0);  // the music last asked for: nothing changes
  // The fade simply runs on: 0.7 of its one second has passed, which leaves 0.3. A restart would
  // have given 0.8.
  TickFor(0.2);
  EXPECT_THAT(MusicVolume(), DoubleNear(0.3, 1e-9));
  mgr().PlayBgm("/music/c.mp3", true, 1.0);  // replaces the fade, which starts again from 1
  TickFor(0.1);
  EXPECT_THAT(MusicVolume(), DoubleNear(0.9, 1e-9));
  TickFor(0.9);
  EXPECT_THAT(Music(), ElementsAre("/music/c.mp3@1"));
  EXPECT_DOUBLE_EQ(MusicVolume(), 1.0);
  EXPECT_TRUE(mgr().map_fade_data.empty());
  // Track b was replaced before its fade ended, so it must not have reached the engine at all, not
  // even for a moment.
  for (const auto& call : audio().Calls()) EXPECT_EQ(call.find("/music/b.mp3"), std::string::npos) << call;

  mgr().PlayBgm("/music/d.mp3", true, 0);  // no fade: at once
  EXPECT_THAT(Music(), ElementsAre("/music/d.mp3@1"));
}

TEST_F(SoundMusicTest, MusicStartedWhileNothingPlaysEndsAFadeStillRunning) {
  mgr().PlayBgm("/music/a.mp3");
  mgr().Tick(now_);
  mgr().PlayBgm("/music/b.mp3", true, 1.0);
  TickFor(0.5);
  // The music is stopped half-way through the fade (a battle result), and the next asked for
  // starts at once: the old fade neither turns it down nor switches to the older music.
  g_audio.fnStopBgm();
  mgr().PlayBgm("/music/c.mp3", true, 1.0);
  EXPECT_THAT(Music(), ElementsAre("/music/c.mp3@1"));
  // Runs well past the second that the old fade would have needed, so a leftover of it would show
  // up as track b or as a lowered volume.
  TickFor(1.5);
  EXPECT_THAT(Music(), ElementsAre("/music/c.mp3@1"));
  EXPECT_DOUBLE_EQ(MusicVolume(), 1.0);
  EXPECT_TRUE(mgr().map_fade_data.empty());
}

TEST_F(SoundMusicTest, MusicRowsGiveLoopingFadeAndAClampedMaximum) {
  g_audio.fnPlayBgm("/music/old.mp3");
  game::g_fnPlayBgm(EBgm::MainBase);  // fade 1 s, volume 80 %
  // The logged number is the row's Id, so MainBase is row 1, the same row that is rewritten below.
  EXPECT_TRUE(eng_.console().Has("play_bgm\t1"));
  EXPECT_DOUBLE_EQ(g_audio.fnGetBgmMaxVolumn(), 0.8);
  EXPECT_DOUBLE_EQ(MusicVolume(), 0.8);  // applied to the music playing now
  // The old music is still playing, so the new one waits behind a fade, which is kept under key 0.
  ASSERT_EQ(mgr().map_fade_data.count(0), 1u);
  EXPECT_DOUBLE_EQ(mgr().map_fade_data.at(0).total_time, 1.0);

  // Row 1 now asks for no looping, no fade and 150 % volume; row 2 has "0" in place of a file.
  assets_.Write("/wov/bgm.wov",
                "wov 1\nId:INT\tBgm:STRING\tLooping:INT\tFade_Out_Time:INT\tVolume:INT\n"
                "1\t/music/loud.mp3\t0\t0\t150\n2\t0\t1\t0\t50\nend\n");
  // The table is held in memory, so the rewritten file counts only after it is loaded again.
  game::login_load_wov::Init();
  audio().ClearCalls();
  game::g_fnPlayBgm(EBgm::MainBase);
  EXPECT_DOUBLE_EQ(g_audio.fnGetBgmMaxVolumn(), 1.0);
  // The clamped maximum is applied first, while the old music is still on, and then the switch
  // follows at once because the fade time is 0.
  EXPECT_THAT(audio().Calls(), ElementsAre("Volume 1 1", "Stop /music/old.mp3 1", "Play /music/loud.mp3 1 once 1",
                                           "Volume 1 1"));
  audio().ClearCalls();
  game::g_fnPlayBgm(EBgm::Sandtable);  // "0": nothing
  game::g_fnPlayBgm(EBgm::Battle);     // no row: nothing
  EXPECT_THAT(audio().Calls(), IsEmpty());
  // The "0" row asks for 50 %, but a row without music does not touch the maximum either.
  EXPECT_DOUBLE_EQ(g_audio.fnGetBgmMaxVolumn(), 1.0);
}

TEST_F(SoundMusicTest, MusicFollowsTheGameStateWithItsCrossFadeOnTheTimer) {
  Enter(game::EGameState::Splash);
  EXPECT_EQ(TickTimers(), 0u);
  EXPECT_THAT(Music(), IsEmpty());

  // Set before Login is entered, because that is when the main volumes are read from the settings.
  eng_.settings().SetBool("sfx_mute", true);
  Enter(game::EGameState::Login);
  EXPECT_THAT(Music(), ElementsAre("/music/login.mp3@1"));
  EXPECT_EQ(g_audio.fnGetSfxMainVolumn(), 0);  // restored from the settings
  EXPECT_NE(game::audio::Screen()->timer_id, -1);
  EXPECT_EQ(TickTimers(), 1u);

  Enter(game::EGameState::Main);  // Sandtable, fade 1.5 s
  // Two thirds of the 1.5 s fade are over, so login music still plays at about a third of its
  // volume. Another 0.6 s passes the end, and the new track starts at full volume.
  eng_.Advance(1.0);
  EXPECT_THAT(Music(), ElementsAre("/music/login.mp3@1"));
  EXPECT_LT(MusicVolume(), 0.5);
  eng_.Advance(0.6);
  EXPECT_THAT(Music(), ElementsAre("/music/sandtable.mp3@1"));
  EXPECT_DOUBLE_EQ(MusicVolume(), 1.0);

  // Raises the UI event with the scene's name and then waits 1.1 s, enough for the change to the
  // world map music.
  const auto shown = [&](int event, const char* scene) {
    eng_.events().Raise(event, engine::Args(0, scene, "true"));
    eng_.Advance(1.1);
  };
  // A screen without music of its own leaves the current track alone.
  shown(EVTID::UI_OPEN_FINAL, "CMailMainUI");
  EXPECT_THAT(Music(), ElementsAre("/music/sandtable.mp3@1"));
  shown(EVTID::UI_OPEN_FINAL, "CSandtableMapUI");
  EXPECT_THAT(Music(), ElementsAre("/music/worldmap.mp3@1"));
  shown(EVTID::UI_HIDE_FINAL, "CSandtableMapUI");
  // Going back to the state's own music takes its 1.5 s fade, and the 1.1 s inside the helper are
  // not enough for that.
  eng_.Advance(0.5);
  EXPECT_THAT(Music(), ElementsAre("/music/sandtable.mp3@1"));

  Enter(game::EGameState::Drama);  // other states change nothing
  eng_.Advance(2);
  EXPECT_THAT(Music(), ElementsAre("/music/sandtable.mp3@1"));
}

TEST_F(SoundMusicTest, SecondChangeIntoLoginReplacesTheTickTimer) {
  Enter(game::EGameState::Login);
  const engine::TimerId first = game::audio::Screen()->timer_id;
  Enter(game::EGameState::Splash);
  Enter(game::EGameState::Login);
  EXPECT_NE(game::audio::Screen()->timer_id, first);
  // The first timer has to be stopped when the second starts; otherwise both would go on ticking
  // the same manager.
  EXPECT_FALSE(eng_.timers().IsActive(first));
  EXPECT_EQ(TickTimers(), 1u);
  // One tick per 1/30 s, not two.
  mgr().PlayRandomSfx(0, {{"/sound/click.wav", 1, 0, 0}});
  // The extra microsecond keeps rounding from leaving the first tick just short of its time.
  eng_.Advance(1.0 / 30 + 1e-6);
  eng_.Advance(1.0 / 30);
  // Two ticks have run, but the first has a dt of 0, so the starting wait of 3 s has dropped by
  // one interval only.
  EXPECT_THAT(mgr().map_sfx_data.at(0)->wait_cd2, DoubleNear(3 - 1.0 / 30, 1e-6));
}

TEST_F(SoundMusicTest, AmbientGroupWaitsThenPlaysCoolsDownAndWaitsAgain) {
  // Group 2 of the sample table: birds, chance 1, no own cooldown, 2 s before the next.
  game::g_fnPlayEnvironmentSfx(2);
  ASSERT_EQ(mgr().map_sfx_data.count(0), 1u);
  // Gives the manager its starting time, so that all steps of the following TickFor count in full.
  mgr().Tick(0);
  now_ = 0;
  // A new group first waits 3 s: nothing at 2.9, the first sound by 3.1.
  TickFor(2.9);
  EXPECT_THAT(audio().Playing(), IsEmpty());
  TickFor(0.2);
  EXPECT_THAT(test_support::SoundNames(audio().Playing()), ElementsAre("/sound/birds.wav@-1"));
  eng_.Advance(3);  // the sound's 3 s end
  EXPECT_THAT(audio().Playing(), IsEmpty());
  // The 2 s before the next sound begin when the last one has ended, not when it started, so it is
  // still quiet after 1.9 s of ticks and plays within the next 0.2.
  TickFor(1.9);
  EXPECT_THAT(audio().Playing(), IsEmpty());
  TickFor(0.2);
  EXPECT_EQ(audio().Playing().size(), 1u);

  // Group 1 leaves out its "0" row and cools each entry after it played.
  game::g_fnPlayEnvironmentSfx(1);
  // Taken after the call above, because starting group 1 replaces the group kept under key 0.
  const auto& group = *mgr().map_sfx_data.at(0);
  ASSERT_EQ(group.arr_sfx.size(), 2u);
  TickFor(3.1);
  ASSERT_TRUE(group.curr_idx);
  const std::size_t played = *group.curr_idx;
  audio().StopAll();
  // Moves no time; it only lets the engine report the stopped sound as finished, which clears
  // curr_idx and starts both cooldowns.
  eng_.Advance(0);
  EXPECT_FALSE(group.curr_idx);
  EXPECT_DOUBLE_EQ(group.map_cd1.at(played), group.arr_sfx[played].cd1);
  EXPECT_DOUBLE_EQ(group.wait_cd2, 5);
  // Just over the 5 s between sounds, yet shorter than the first entry's own cooldown.
  TickFor(5.1);
  ASSERT_TRUE(group.curr_idx);
  EXPECT_NE(*group.curr_idx, played);  // the other one: the first still cools
}

TEST_F(SoundMusicTest, AmbientGroupWithoutChancesStaysSilentAndNoEntriesMakeNoGroup) {
  // With all chances at 0 there is nothing to draw from. The 10 s go far beyond the starting wait,
  // so the silence is not just the wait.
  mgr().PlayRandomSfx(0, {{"/sound/wind.wav", 0, 0, 0}, {"/sound/birds.wav", 0, 0, 0}});
  TickFor(10);
  EXPECT_THAT(audio().Playing(), IsEmpty());
  game::g_fnPlayEnvironmentSfx(99);
  // The silent group from above is gone too: asking for an unknown group ends the running one and
  // puts nothing in its place.
  EXPECT_TRUE(mgr().map_sfx_data.empty());
}

TEST_F(SoundMusicTest, IntervalPlayersBlockASoundForItsDurationOrCooldown) {
  auto& once = game::CAudioIntervalPlayMgr::Singleton();
  once.Play("/sound/click.wav");  // 0.5 s
  // Refused, because the 0.5 s sound started just now; after 0.6 s the same call plays again.
  once.Play("/sound/click.wav");
  EXPECT_EQ(audio().Calls().size(), 1u);
  eng_.Advance(0.6);
  once.Play("/sound/click.wav");
  EXPECT_EQ(audio().Calls().size(), 2u);

  auto& random = game::CAudioIntervalRandomPlayMgr::Singleton();
  audio().ClearCalls();
  // Sets the interval to 15 s, well beyond the 4 s of the sound, so the refusal at 14.9 s shows
  // that the group's time counts and not the sound's length.
  const game::CAudioIntervalGroup group{7, {"/sound/wind.wav"}, 15, 15};
  random.Play(group);
  eng_.Advance(14.9);
  random.Play(group);
  EXPECT_EQ(audio().Calls().size(), 1u);
  eng_.Advance(0.2);
  random.Play(group);
  EXPECT_EQ(audio().Calls().size(), 2u);
}

}  // namespace
