// A level's logic file on the client: its objects are created by loader steps of their own, in
// file order, between the logic-file step and the next; the sample level makes its mission board
// and plays to the result the server host reaches from the same data. And the glue's scene
// services: ground particles, input callbacks and mimicked input, replay data, skill records.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/launch_res/common/engine_access.h"
#include "game/script/battle/battle_logic_file.h"
#include "game/script/battle/client/battle_client.h"
#include "game/script/battle/game_timer.h"
#include "game/script/battle/pvp_battle_data.h"
#include "game/script/battle/server/host_battle.h"
#include "game/script/common/command.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/game_state_battle.h"
#include "support/field_instance.h"
#include "support/game_road.h"
#include "support/temp_assets.h"

namespace {

using namespace game;
using namespace ::testing;
using game::Value;

// The player's two soldiers on the nation-war scene, settled by the level alone.
std::shared_ptr<SBattleInitData> LevelData(std::optional<std::string> logic_file) {
  // The data is built anew on each call, so the host run and the client run of one test don't
  // share a record that either could change. A logic_file of nullopt gives a battle without level
  // objects.
  auto d = g_fnFillPvpBattleData(test_support::OneArmyStart(31), std::string("43"), "7001");
  d->logic_file = logic_file;
  d->manual_settle_param.reset();
  return d;
}

// The assets' copy exists before the road that reads it.
struct LevelAssets {
  test_support::TempAssets assets_;
};

// The order of the bases matters: C++ constructs them left to right, so assets_ is ready when its
// root is passed to GameRoad, and it is destroyed after the road. As a member of this class it
// would be constructed too late.
class ClientLevel : public LevelAssets, public test_support::GameRoad {
 protected:
  ClientLevel() : GameRoad("UTC", assets_.root()) { LoadGameAt(1700000000, {"/language/lang_battle.xml"}); }

  void Enter(std::shared_ptr<SBattleInitData> data) {
    auto ctx = std::make_shared<CBattleContext>();
    ctx->battle_data = std::move(data);
    // Results are counted, not flagged, so a battle that reported its end twice would show as 2.
    ctx->result_callback = [this] { ++results_; };
    eng_.Call("enter", [&] { g_game_client->EnterGameState(EGameState::Battle, ctx); });
    // Loading runs over engine time, so this polls for at most 100 * 0.05 = 5 seconds. Field() is
    // tested first because there may be no battle state or field yet.
    for (int i = 0; i < 100 && !(Field() && Field()->IsBattleStarted()); ++i) eng_.Advance(0.05);
    ASSERT_TRUE(Field() && Field()->IsBattleStarted());
  }
  CBattleFieldInstance* Field() { return g_fnGetBattleState() ? g_fnGetBattleState()->GetBattleField() : nullptr; }
  // Field() isn't checked for null here, so call this only after Enter has succeeded.
  bool Has(int64_t index) { return Field()->GetObjectByIndex(index) != nullptr; }

  int results_ = 0;
};

// The logic file is loaded by hand from inside a loader step, in a battle entered without one. The
// first step sees none of the objects just after the load call, and the second, queued before the
// run began, sees them all. The object steps must therefore be inserted right behind the running
// step, not appended at the end of the queue.
TEST_F(ClientLevel, EachObjectIsALoaderStepOfItsOwnInFileOrderBeforeTheNextStep) {
  assets_.Write("/battle_logic/order.xml",
                "<battle_logic version=\"1\">"
                "<object kind=\"GameTimer\" index=\"61\" interval=\"5\"/>"
                "<object kind=\"GameTrigger_Counter\" index=\"62\" count_ceil=\"2\" add_signal=\"61\"/>"
                "<object kind=\"BatlleSettle\"><succeed_param input_signal_on_1=\"62\"/></object>"
                "<object kind=\"SendArmyCamaraPosition\"><position x=\"300\" y=\"450\"/></object>"
                "<object kind=\"CircileProgress\"/><object kind=\"PlayerPosition\"/>"
                "</battle_logic>");
  Enter(LevelData(std::nullopt));
  std::vector<std::string> seen;
  eng_.Call("load", [&] {
    // The queue is set up before the two commands are added, and nothing runs until
    // CCommandExecutor_Run. Both steps have finished when this Call returns, as the list is
    // checked directly after it.
    CCommandExecutor_Init();
    CCommandExecutor_AddCommand([&]() -> CommandAnswer {
      EXPECT_TRUE(g_fnLoadSceneObject("order.xml"));
      seen.push_back(std::string("in the step: ") + (Has(61) || Has(62) || Has(SIGNAL::BATTLE_SUCCEED) ? "some" : "none"));
      return {};
    });
    CCommandExecutor_AddCommand([&]() -> CommandAnswer {
      seen.push_back(std::string("next step: ") + (Has(61) && Has(62) && Has(SIGNAL::BATTLE_SUCCEED) ? "all" : "not all"));
      return {};
    });
    CCommandExecutor_Run(true);
  });
  EXPECT_THAT(seen, ElementsAre("in the step: none", "next step: all"));
  // Handles grow in order of creation, so comparing them shows that the objects were made in file
  // order: 61, then 62, then the settle object, which is found under the success signal and has no
  // index in the file.
  EXPECT_LT(*Field()->GetObjectByIndex(61)->GetHandle(), *Field()->GetObjectByIndex(62)->GetHandle());
  EXPECT_LT(*Field()->GetObjectByIndex(62)->GetHandle(), *Field()->GetObjectByIndex(SIGNAL::BATTLE_SUCCEED)->GetHandle());
  EXPECT_EQ(g_fnGetBattleState()->battle_data()->camera_pos, std::make_pair(300.0, 450.0));
  EXPECT_THAT(eng_.console().Lines(), Contains("Has not dispart the logic and the display of object:CCircleProgress"));
}

// The file is checked as a whole before anything is queued: object 1 is well formed, yet it isn't
// created because object 2 is refused. The message counts objects from 1. Enter still succeeds, so
// a refused file leaves the battle running without its level objects.
TEST_F(ClientLevel, ABadFileQueuesNothing) {
  assets_.Write("/battle_logic/bad.xml",
                "<battle_logic version=\"1\"><object kind=\"GameTimer\" index=\"61\"/>"
                "<object kind=\"MissionBoard\" mission_id=\"1\"><step_param_1 target_count=\"many\"/></object>"
                "</battle_logic>");
  Enter(LevelData("bad.xml"));
  EXPECT_THAT(eng_.console().Lines(),
              Contains("battle logic file \"bad.xml\" refused: object 2 (MissionBoard): step_param_1.target_count: not an "
                       "integer"));
  EXPECT_FALSE(Has(61));
  EXPECT_EQ(g_fnGetBattleState()->GetBattleMission(), nullptr);
}

TEST_F(ClientLevel, TheSampleLevelMakesItsBoardAndEndsAsTheHostEndsIt) {
  // The host's run is the reference. The client has to reach the same outcome on the same frame
  // with the same end seed and state hash, so a difference in the order of logic or random draws
  // on either side breaks the comparison.
  const SHostBattleResult host = g_fnRunHostBattle(LevelData("level_1.xml"));
  ASSERT_TRUE(host.error.empty()) << host.error;
  ASSERT_TRUE(host.win.has_value());
  Enter(LevelData("level_1.xml"));
  const std::vector<std::string> lines = eng_.console().Lines();
  EXPECT_THAT(lines, Contains("g_fnLoadBattleLogicFile = function(logic_file)"));
  EXPECT_THAT(lines, Contains("level_1.xml"));
  EXPECT_THAT(lines, Contains("Has not dispart the logic and the display of object:CScopeDisplayer"));
  for (int64_t index : {10, 20, 30, 40, 41}) EXPECT_TRUE(Has(index)) << index;
  EXPECT_EQ(RaisedCount(EVTID::BATTLE_MISSION_NEW), 1);
  CBattleMission* mission = g_fnGetBattleState()->GetBattleMission();
  ASSERT_NE(mission, nullptr);
  EXPECT_THAT(mission->GetPrepareStepIndexArray(), ElementsAre(11, 13));

  // Up to 2000 * 0.1 = 200 seconds of engine time, ended early by the first result. The mission
  // pointer taken above is read again afterwards, so the mission must outlive the result callback.
  for (int i = 0; i < 2000 && results_ == 0; ++i) eng_.Advance(0.1);
  ASSERT_EQ(results_, 1);
  char hash[24];
  // The hash is padded to 16 hex digits to match the console line. With the 0x prefix and the
  // terminator that takes 19 of the 24 bytes.
  std::snprintf(hash, sizeof hash, "0x%016llx", static_cast<unsigned long long>(host.hash));
  const std::string expected = "CGameStateBattle: battle 43 " + std::string(*host.win ? "won" : "lost") + " frame " +
                               std::to_string(host.frame) + " seed " + std::to_string(host.end_seed) + " hash " + hash;
  EXPECT_THAT(eng_.console().Lines(), Contains(expected));
  const CBattleMissionStep* kill = mission->GetStep(11);
  ASSERT_NE(kill, nullptr);
  EXPECT_TRUE(*host.win) << "the field skill fells the enemy team within the time";
  EXPECT_EQ(kill->current_count(), 1) << "the enemy team's fall counts";
}

TEST_F(ClientLevel, GroundParticlesPlayAndStopByHandleAndGoWithTheScene) {
  Enter(LevelData(std::nullopt));
  engine::BattleDisplay& display = g_fnGetBattleDisplay();
  const int first = g_fnPlayOnGroundParticle("/effect/blast.par", 10, 20, 0, 2, 2, 2, 0, 90, 0);
  // The four trailing arguments override defaults: 3 arrives as the depth, 2 as the instance limit
  // and true as the flag. The first call leaves them out and gets a limit of -1 and replay mode.
  const int second = g_fnPlayOnGroundParticle("/effect/smoke.par", 30, 40, 5, 1, 1, 1, 0, 0, 0, 3, 2, 1, true);
  EXPECT_NE(first, second);
  ASSERT_EQ(display.ground_particles().size(), 2u);
  const engine::ParticleRequest& blast = display.ground_particles().at(first);
  EXPECT_EQ(blast.offset.y, 20);
  EXPECT_EQ(blast.scale.x, 2);
  EXPECT_EQ(blast.further[1], 90);
  EXPECT_EQ(blast.count, -1) << "no instance limit by default";
  EXPECT_EQ(blast.mode, engine::kParticleReplay);
  const engine::ParticleRequest& smoke = display.ground_particles().at(second);
  EXPECT_EQ(smoke.depth, 3);
  EXPECT_EQ(smoke.count, 2);
  EXPECT_TRUE(smoke.flag);
  g_fnStopParticle(first);
  // With handles that aren't negative, this sum is larger than both, so it names no playing
  // particle. Stopping it must be a harmless no-op that leaves the second particle in place.
  g_fnStopParticle(first + second + 1);
  EXPECT_EQ(display.ground_particles().count(first), 0u);
  EXPECT_EQ(display.ground_particles().size(), 1u);
  // The lambda is called on the spot to build a new context, and the battle is loaded again
  // without leaving the battle state.
  eng_.Call("reload", [&] { g_fnGetBattleState()->LoadBattle([] {
    auto ctx = std::make_shared<CBattleContext>();
    ctx->battle_data = LevelData(std::nullopt);
    return ctx;
  }()); });
  EXPECT_TRUE(display.ground_particles().empty()) << "a new scene plays none of the old";
}

TEST_F(ClientLevel, RegisteredInputCallbacksAndMimickedInputGoTheWayThePlayersInputGoes) {
  Enter(LevelData(std::nullopt));
  std::vector<std::string> heard;
  // The return value says whether the input was used. Kind 7 returns true and stops here, while
  // kind 3 returns false and goes on to the builder's callback.
  g_fnSetBattleStateInputScriptCallback([&](int kind, int, int, double x, double) {
    heard.push_back("screens " + std::to_string(kind) + " " + std::to_string(static_cast<int>(x)));
    return kind == 7;
  });
  g_fnSetBattleInputCallback([&](int kind, int, int, double, double) {
    heard.push_back("builder " + std::to_string(kind));
    return true;
  });
  eng_.Call("input", [] {
    g_fnMimicBattleInput(7, 1, 0, 100, 200);
    g_fnMimicBattleInput(3, 1, 0, 50, 60);
  });
  EXPECT_THAT(heard, ElementsAre("screens 7 100", "screens 3 50", "builder 3"))
      << "the screens first; what they leave goes to the builder";
  heard.clear();
  g_fnGetBattleDisplay().SetInputCaptured(true);
  eng_.Call("captured", [] { g_fnMimicBattleInput(3, 1, 0, 50, 60); });
  EXPECT_TRUE(heard.empty()) << "a captured input reaches no callback";
}

TEST_F(ClientLevel, ReplayDataPacksToRecordTextAndParsesBackAsData) {
  // The value mixes what a text format can easily lose: quotes and a line break inside a string, a
  // nested list, and an integer beside a fraction.
  const Value data = Value::Table({{"tick_frame", 90}, {"text", "say \"hi\"\nthen go"}, {"list", Value::List({1, 2.5})}});
  const std::string packed = g_fnPackBattleRecordData(data);
  EXPECT_EQ(g_fnParseBattleRecordData(packed), data);
  // Text that looks like a script call is refused, not run: the parser accepts data alone, returns
  // an empty result and logs the byte where it stopped.
  EXPECT_FALSE(g_fnParseBattleRecordData("{ os.exit() }"));
  EXPECT_THAT(eng_.console().Lines().back(), ::testing::StartsWith("g_fnParseBattleRecordData: not record data at byte "));
}

TEST_F(ClientLevel, SkillRecordsPreloadTheirValues) {
  msgproto::List<CProtoMessageN32> records;
  for (int32_t skill : {20001, 20002}) {
    CProtoMessageN32 r;
    r.Value = skill;
    records.push_back(r);
  }
  g_fnPreloadSkillArray(msgproto::List<CProtoMessageN32>{});
  EXPECT_TRUE(Eng().scene_resources().preloaded_skills().empty());
  g_fnPreloadSkillArray(records);
  EXPECT_THAT(Eng().scene_resources().preloaded_skills(), ElementsAre(20001, 20002));
}

TEST_F(ClientLevel, ASkillsPreloadCallbackLoadsWhatItWillMake) {
  Enter(LevelData(std::nullopt));
  // Entering the battle may already have preloaded art, so the old size is kept and just the
  // entries added after it are compared.
  const std::size_t before = Eng().scene_resources().preloaded_art().size();
  g_fnPreloadSkill(20004);  // makes a machine gun (actor 10000)
  const auto& art = Eng().scene_resources().preloaded_art();
  EXPECT_THAT(std::vector<std::string>(art.begin() + static_cast<std::ptrdiff_t>(before), art.end()),
              ElementsAre("gatlin_ally", "gatlin_enemy"))
      << "both camps' looks";
  g_fnPreloadSkill(20001);
  EXPECT_EQ(art.size(), before + 2) << "a skill without preload callback loads no looks";
}

}  // namespace
