/*
 * Checks the engine's audio channels through what they report: the sounds now playing, the log of
 * calls, and the end callbacks. The channel tests share a fixture that builds an engine on
 * temporary assets, and sounds end there only when a test advances the clock, stops them or
 * replaces them. The duration test builds its own engine for each bad table. Two further tests
 * cover the events of a game state change and the record kept by the offscreen target, neither of
 * which involves sound.
 */
#include "engine/audio/audio.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "support/audio_sounds.h"
#include "support/temp_assets.h"

namespace {

using namespace ::testing;

class EngineAudio : public ::testing::Test {
 protected:
  EngineAudio() : eng_({.resource_root = assets_.root()}) {}
  engine::Audio& audio() { return eng_.audio(); }

  // Must stay declared before eng_: members are built in declaration order, and the engine's
  // constructor takes its resource root from here. Destruction runs the other way, so the engine
  // goes before its assets.
  test_support::TempAssets assets_;
  engine::Engine eng_;
};

TEST_F(EngineAudio, SharedChannelOverlapsAndANamedChannelPlaysOneSoundAtATime) {
  std::vector<std::string> ended;
  audio().Play("/sound/wind.wav", false, 1, -1, [&] { ended.push_back("wind"); });
  audio().Play("/sound/birds.wav", false, 0.5, -1);
  // Channel 1 holds one sound, so starting b.mp3 ends a.mp3 and runs its callback within that
  // Play, with no clock step. The two sounds on channel -1 do not displace each other.
  audio().Play("/music/a.mp3", true, 1, 1, [&] { ended.push_back("a"); });
  audio().Play("/music/b.mp3", true, 0.25, 1);
  EXPECT_THAT(test_support::SoundNames(audio().Playing()),
              ElementsAre("/sound/wind.wav@-1", "/sound/birds.wav@-1", "/music/b.mp3@1"));
  EXPECT_THAT(ended, ElementsAre("a"));  // replaced on its channel
  EXPECT_THAT(audio().Calls(), ElementsAre("Play /sound/wind.wav -1 once 1", "Play /sound/birds.wav -1 once 0.5",
                                           "Play /music/a.mp3 1 loop 1", "Play /music/b.mp3 1 loop 0.25"));
}

TEST_F(EngineAudio, OneShotEndsAfterItsDurationOnceAndLoopsPlayOn) {
  int wind = 0, unknown = 0, loop = 0;
  audio().Play("/sound/wind.wav", false, 1, -1, [&] { ++wind; });   // 4 s in the table
  audio().Play("/sound/none.wav", false, 1, 3, [&] { ++unknown; });  // no duration: ends at once
  audio().Play("/sound/wind.wav", true, 1, 10, [&] { ++loop; });
  EXPECT_DOUBLE_EQ(audio().Duration("/sound/wind.wav", -1), 4.0);
  EXPECT_DOUBLE_EQ(audio().Duration("/sound/none.wav", -1), 0.0);
  // A zero step is enough to have delivered the callback of a sound without a duration; it is not
  // lost for want of a timer.
  eng_.Advance(0);
  EXPECT_EQ(unknown, 1);
  eng_.Advance(3.9);
  EXPECT_EQ(wind, 0);
  EXPECT_TRUE(audio().IsPlaying("/sound/wind.wav", -1));
  // 3.9 + 0.2 = 4.1 s, just past the 4 s duration; at 3.9 s the callback had not run yet.
  eng_.Advance(0.2);
  EXPECT_EQ(wind, 1);
  EXPECT_FALSE(audio().IsPlaying("/sound/wind.wav", -1));
  // Long enough for the 4 s loop to repeat many times: a loop's repeats never count as an end, and
  // the finished one-shots do not report again.
  eng_.Advance(100);
  EXPECT_EQ(wind, 1);
  EXPECT_EQ(unknown, 1);
  EXPECT_EQ(loop, 0);
  EXPECT_TRUE(audio().IsPlaying("/sound/wind.wav", 10));
}

TEST_F(EngineAudio, StoppingEndsTheSoundsThatMatchAndCallsTheirCallbacksOnce) {
  std::vector<std::string> ended;
  // The name is captured by copy because the parameter is gone by the time a callback runs; the
  // list is captured by reference so that all callbacks append to the same one.
  auto note = [&](std::string name) { return [&ended, name] { ended.push_back(name); }; };
  audio().Play("/sound/wind.wav", false, 1, -1, note("wind-1"));
  audio().Play("/sound/birds.wav", false, 1, -1, note("birds-1"));
  audio().Play("/sound/wind.wav", true, 1, 10, note("wind-10"));
  audio().Play("/sound/birds.wav", true, 1, 11, note("birds-11"));
  audio().Play("/music/a.mp3", true, 1, 1, note("music"));

  // Both the name and the channel must match: the same file looping on channel 10 plays on until
  // StopChannel.
  audio().Stop("/sound/wind.wav", -1);
  EXPECT_THAT(ended, ElementsAre("wind-1"));
  audio().Stop("/sound/wind.wav", 11);  // not on that channel: nothing
  audio().StopChannel(10);
  EXPECT_THAT(ended, ElementsAre("wind-1", "wind-10"));
  // The callbacks of the remaining sounds come in the order the sounds were started, across
  // channels.
  audio().StopAll();
  EXPECT_THAT(ended, ElementsAre("wind-1", "wind-10", "birds-1", "birds-11", "music"));
  EXPECT_THAT(audio().Playing(), IsEmpty());
  eng_.Advance(10);  // the stopped one-shots' timers are gone
  EXPECT_EQ(ended.size(), 5u);
}

// Inside an engine Call the end callback waits until the call returns, so code that stops a sound
// runs to its end before any callback acts. Outside a Call, as in the test above, it has run by
// the time Stop returns.
TEST_F(EngineAudio, EndCallbackOfAStopDuringAnEngineCallRunsAfterTheCall) {
  std::vector<std::string> log;
  audio().Play("/sound/wind.wav", false, 1, -1, [&] { log.push_back("ended"); });
  eng_.Call("test", [&] {
    audio().StopAll();
    log.push_back("call goes on");
  });
  EXPECT_THAT(log, ElementsAre("call goes on", "ended"));
}

TEST_F(EngineAudio, ChannelVolumeAppliesToWhatPlaysThere) {
  // A channel has no volume of its own until one is set, which differs from a volume of 0.
  EXPECT_EQ(audio().ChannelVolume(1), std::nullopt);
  audio().Play("/music/a.mp3", true, 1, 1);
  audio().Play("/sound/wind.wav", true, 1, 10);
  // Changes the sound already playing on channel 1 from 1 to 0.4 and leaves channel 10 at 1.
  audio().SetChannelVolume(1, 0.4);
  EXPECT_EQ(audio().ChannelVolume(1), 0.4);
  EXPECT_DOUBLE_EQ(audio().Playing(1)[0].volume, 0.4);
  EXPECT_DOUBLE_EQ(audio().Playing(10)[0].volume, 1.0);
  audio().PlayGroup("Dead_Sound", 42, true, false);
  EXPECT_THAT(audio().Calls(), ElementsAre("Play /music/a.mp3 1 loop 1", "Play /sound/wind.wav 10 loop 1",
                                           "Volume 1 0.4", "PlayGroup Dead_Sound 42 true false"));
}

TEST(EngineAudioDurations, MissingOrBadTableSaysSoAndGivesNoDurations) {
  struct Case {
    const char* name;
    std::optional<std::string> table;  // none: removed
    std::string line;
  };
  // The malformed table has text in its FLOAT column; the last one is well formed but has neither
  // of the two columns that the lookup needs.
  const Case cases[] = {
      {"missing", std::nullopt, "audio: no duration table \"/sound/sound_duration.wov\""},
      {"malformed", "wov 1\nId:INT\tFile:STRING\tSeconds:FLOAT\n1\t/sound/wind.wav\tlong\nend\n",
       "table \"sound_duration.wov\""},
      {"columns", "wov 1\nId:INT\tName:STRING\n1\t/sound/wind.wav\nend\n",
       "audio: the duration table lacks its File or Seconds column"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::TempAssets assets;
    if (c.table)
      assets.Write(std::string(engine::Audio::kDurationTable), *c.table);
    else
      assets.Remove(std::string(engine::Audio::kDurationTable));
    // Built only after the table is replaced or removed, so the engine never sees the good one. A
    // bad table does not stop it from starting: wind.wav simply has duration 0 instead of 4, and
    // the console gets the line.
    std::optional<engine::Engine> eng;
    eng.emplace(engine::Engine::Options{.resource_root = assets.root()});
    EXPECT_DOUBLE_EQ(eng->audio().Duration("/sound/wind.wav", -1), 0.0);
    EXPECT_TRUE(eng->console().HasPart(c.line));
  }
}

TEST(EngineGameStates, ChangeReportsLeaveEnterAndTheStateReachedInText2) {
  engine::Engine eng({});
  // Enters a first state so that the next request has one to leave; its own events are then
  // cleared from the history.
  eng.states().Request(0);
  eng.events().ClearHistory();
  eng.states().Request(2);
  const auto& h = eng.events().History();
  ASSERT_EQ(h.size(), 3u);
  // The order is fixed: 5 for the state left, 4 for the state entered, then 3 with both as texts,
  // the old one first.
  EXPECT_EQ(h[0].id, 5);
  EXPECT_EQ(h[0].args.i, 0);
  EXPECT_EQ(h[1].id, 4);
  EXPECT_EQ(h[1].args.i, 2);
  EXPECT_EQ(h[2].id, 3);
  EXPECT_THAT(h[2].args.texts, ElementsAre("0", "2"));
}

TEST(EngineOffscreen, DrawingRecordsWhatTheCameraIsToldAndRendersNamedImages) {
  engine::OffscreenTarget target;
  EXPECT_FALSE(target.available());
  const int cam = target.Prepare(256, 128);
  target.SetClearColor(0, 0, 0, 0, true);
  target.Ortho(cam, -128, 128, 64, -64, -1000, 1000);
  target.LookAt(cam, 5, 7, 10, 5, 7, 0);
  target.AddObject(cam, 77);
  target.AddObject(cam + 1, 78);  // another camera: ignored
  ASSERT_TRUE(target.drawing());
  EXPECT_EQ(target.drawing()->width, 256);
  EXPECT_TRUE(target.drawing()->clear.enabled);
  EXPECT_EQ(target.drawing()->ortho, (std::array<double, 6>{-128, 128, 64, -64, -1000, 1000}));
  EXPECT_EQ(target.drawing()->look_at, (std::array<double, 6>{5, 7, 10, 5, 7, 0}));
  EXPECT_THAT(target.drawing()->objects, ElementsAre(77));
  EXPECT_EQ(target.Render(), "offscreen:1");
  // A new Prepare gives another camera and an empty object list, while the image number counts on
  // from the last Render.
  const int next = target.Prepare(8, 8);
  EXPECT_NE(next, cam);
  EXPECT_THAT(target.drawing()->objects, IsEmpty());
  EXPECT_EQ(target.Render(), "offscreen:2");
}

}  // namespace
