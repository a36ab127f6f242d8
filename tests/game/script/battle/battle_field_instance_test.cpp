// The battle field instance: automatic indexes, a scene loaded twice, towers and team actors from
// unit instances, the alive counts, the end conditions it builds from the init data, the battle
// clocks, the camp counts and settlement.
#include "game/script/battle/battle_field_instance.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "game/script/battle/battle_logic_interface.h"
#include "game/script/battle/logic_facility.h"
#include "game/script/game_event.h"
#include "support/field_instance.h"
#include "support/script_error.h"
#include "support/temp_dir.h"

namespace {

using namespace game;
using test_support::Soldier;
using namespace ::testing;

class BattleFieldInstanceTest : public ::testing::Test {
 protected:
  test_support::FieldInstance fi;
  CBattleFieldInstance& field() { return fi.field(); }
  // The effects of the deaths, such as camp counts and signals, arrive within the call. Tests that
  // need the team object itself to be gone step one more frame.
  void KillAll(int camp) {
    for (auto h : fi.logic().LiveActors())
      if (fi.logic().FindActor(h)->camp == camp) fi.logic().Kill(h);
  }
};

TEST_F(BattleFieldInstanceTest, AutomaticIndexesStartAbove100000AndATakenIndexIsRefused) {
  fi.Load();
  // Asking for an index does not reserve it: the timer below can still take 100001 explicitly.
  EXPECT_EQ(field().ApplyForValidIndex(), 100001);
  STimerParam p;
  p.index = 100001;
  p.interval = 1;
  CLogicObject::New<CGameTimer>(p);
  EXPECT_THAT(test_support::ScriptErrorOf([&] { CLogicObject::New<CGameTimer>(p); }),
              HasSubstr("index 100001 is repeated."));
  // Zero is no request for an automatic index. It is refused with the same message as a taken one.
  p.index = 0;
  EXPECT_THAT(test_support::ScriptErrorOf([&] { CLogicObject::New<CGameTimer>(p); }),
              HasSubstr("index 0 is repeated."));
}

TEST_F(BattleFieldInstanceTest, TheSameSceneAgainResetsTheBattleAndStillSeeds) {
  fi.init().battle_random_seed = 7;
  // The two actors also draw their AI start delays from the generator, so the seed after loading
  // is no longer 7 but is the same after every load with this seed.
  fi.AddUnit(Soldier("10001", 1, 1001, 2), {{480, 480}, {504, 480}});
  fi.Load();
  ASSERT_NE(field().GetPlayerTeamByIndex(1), nullptr);
  const int64_t team_index = field().GetPlayerTeamByIndex(1)->index();
  const uint32_t seed_after_load = fi.logic().Random().Seed();  // 7, then the AI's start delays
  // Moves the generator on, so that finding the old seed again can only mean that the second load
  // seeded it anew.
  fi.logic().Random().Int(0, 100);
  ASSERT_NE(fi.logic().Random().Seed(), seed_after_load);
  // If the second load kept the first battle's objects, this number would grow.
  const auto objects = field().GetLogicObjectTable().size();
  fi.Load();
  EXPECT_EQ(fi.logic().Random().Seed(), seed_after_load) << "seeded again";
  EXPECT_EQ(field().GetLogicObjectTable().size(), objects) << "the first battle's objects are gone";
  EXPECT_EQ(field().GetPlayerUnitAliveCountByIndex(1), 2);
  EXPECT_EQ(field().GetPlayerTeamByIndex(1)->index(), team_index) << "automatic indexes start again";
  EXPECT_EQ(fi.logic().Grid().Width(), 200) << "the scene's grid is kept";
}

// One field (and engine) per case.
TEST(BattleFieldInstanceCasesTest, TowersOfOneUnitAtSeveralPositionsTakeTheIndexOnceAndAutomaticOnes) {
  // Without an index all three towers take automatic ones. With 500 given, one tower takes it and
  // the other two fall back to automatic ones, since an index may be used just once.
  for (const std::optional<int64_t> index : {std::optional<int64_t>(), std::optional<int64_t>(500)}) {
    test_support::FieldInstance f;
    f.AddUnit(Soldier("10001", 1, 30001, 3), {{480, 480}, {960, 480}, {1440, 480}}, index);
    f.Load();
    std::set<int64_t> indexes;
    // The set merges equal indexes, so a size of three proves that they all differ.
    for (auto* tower : f.field().GetPlayerUnitDataByIndex(1)->GetTowerArray()) indexes.insert(tower->index());
    ASSERT_EQ(indexes.size(), 3u) << "three towers, three indexes";
    if (index) {
      EXPECT_TRUE(indexes.count(*index));
    }
    for (int64_t i : indexes) {
      // An empty optional is unequal to any number, so in the first case all three indexes are
      // checked; in the second, 500 is left out.
      if (i != index) {
        EXPECT_GT(i, SIGNAL::CUSTOMIZED);
      }
    }
    EXPECT_EQ(f.field().GetPlayerUnitAliveCountByIndex(1), 3);
  }
}

TEST_F(BattleFieldInstanceTest, TeamActorsTakeTheirInitialHitPointsAtLeastOneAndFullBeyondTheList) {
  // The list covers two of the three actors: 0 is raised to 1 so that nobody starts dead, 50 is
  // taken as it is, and the third actor gets its full 300.
  fi.AddUnit(Soldier("10001", 1, 1001, 3, 480, 480, {0, 50}), {{480, 480}, {504, 480}, {528, 480}});
  fi.Load();
  std::vector<int64_t> hp;
  for (auto* a : field().GetPlayerTeamByIndex(1)->GetActorArray()) hp.push_back(a->GetHP());
  EXPECT_THAT(hp, ElementsAre(1, 50, 300));
}

TEST_F(BattleFieldInstanceTest, AUnitWhoseTeamIsGoneHasNoneAlive) {
  fi.AddUnit(Soldier("10001", 1, 1001, 2), {{480, 480}, {504, 480}});
  fi.Load();
  EXPECT_EQ(field().GetPlayerUnitAliveCountByIndex(1), 2);
  EXPECT_EQ(field().GetPlayerUnitInitCountByIndex(1), 2);
  KillAll(1);
  // The step gives the field time to remove the emptied team before it is looked up.
  fi.Steps(1);
  EXPECT_EQ(field().GetPlayerTeamByIndex(1), nullptr);
  // The count copes with the missing team and gives 0, while the unit's record stays available.
  EXPECT_EQ(field().GetPlayerUnitAliveCountByIndex(1), 0);
  // This remembers that the player once had a team, which separates a lost army from one that was
  // never sent.
  EXPECT_TRUE(field().PlayerHadTeam());
  EXPECT_EQ(field().GetPlayerUnitDataByIndex(1)->GetSurvivingCount(), 0);
}

TEST_F(BattleFieldInstanceTest, QueriesByRoleIndexAndUnitId) {
  // The last argument goes into the unit id in front of the actor id: 7 and 1001 give 7001001.
  // Without it the unit id is the actor id itself, as with 2001 below.
  fi.AddUnit(Soldier("10001", 1, 1001, 1, 480, 480, {}, 7), {{480, 480}});
  fi.AddUnit(Soldier("20002", -1, 2001, 1), {{960, 480}});
  fi.AddUnit(Soldier("10001", 1, 777, 1), {{480, 480}});  // no actor row: dropped
  fi.Load();
  EXPECT_THAT(field().GetRoles(), ElementsAre("10001", "20002"));
  EXPECT_EQ(field().GetUnitIdByIndex("10001", 1), 7001001);
  // The dropped unit takes no index, so the player has no second unit, and the query gives an
  // empty optional instead of an error.
  EXPECT_EQ(field().GetUnitIdByIndex("10001", 2), std::nullopt);
  EXPECT_EQ(field().GetUnitIndexByUnitId("20002", 2001), 1);
  EXPECT_EQ(field().GetUnitDataByUnitId("nobody", 2001), nullptr);
  EXPECT_EQ(field().GetPlayerTeams().size(), 1u);
  const CLogicTeam* foe = field().GetTeamByIndex("20002", 1);
  ASSERT_NE(foe, nullptr);
  // The team's id leads back to the very same record as the role and index do.
  EXPECT_EQ(field().GetUnitDataByContainerId(foe->GetTeamId()), field().GetUnitDataByIndex("20002", 1));
  EXPECT_THAT(fi.Lines(), Contains("CBattleFieldInstance:StartBattle"));
  EXPECT_EQ(fi.EventCount(EVTID::BATTLE_START), 1);
}

TEST_F(BattleFieldInstanceTest, EveryRolesUnitDataByIdAndInLoadOrder) {
  // Both views can be read before a battle is loaded and are simply empty then.
  EXPECT_TRUE(field().GetAllUnitData().empty());
  EXPECT_TRUE(field().GetAllUnitDataArray().empty());
  // Loaded out of id order, so that the two views differ: the array keeps the records' order.
  fi.AddUnit(Soldier("10001", 1, 2001, 1, 480, 480, {}, 9), {{480, 480}});
  fi.AddUnit(Soldier("10001", 1, 1001, 1, 480, 480, {}, 7), {{520, 480}});
  fi.AddUnit(Soldier("20002", -1, 2001, 1), {{960, 480}});
  fi.AddUnit(Soldier("30003", -1, 777, 1), {{960, 480}});  // no actor row: no role either
  fi.Load();
  const auto& by_id = field().GetAllUnitData();
  ASSERT_EQ(by_id.size(), 2u);
  std::vector<int64_t> ids;
  // The map goes by unit id, so 7001001 comes before 9002001 although it was loaded second.
  for (const auto& [id, unit] : by_id.at("10001")) {
    EXPECT_EQ(unit->GetUnitId(), id);
    ids.push_back(id);
  }
  EXPECT_THAT(ids, ElementsAre(7001001, 9002001));
  const auto in_order = field().GetAllUnitDataArray();
  ASSERT_EQ(in_order.size(), 2u);
  std::vector<int64_t> order;
  for (const CBattleUnitData* unit : in_order.at("10001")) order.push_back(unit->GetUnitId());
  EXPECT_THAT(order, ElementsAre(9002001, 7001001));
  // The arrays hold pointers, so equality here means the same records in the same order, not equal
  // copies.
  EXPECT_EQ(in_order.at("10001"), field().GetUnitDataArray("10001"));
  ASSERT_EQ(in_order.at("20002").size(), 1u);
  EXPECT_EQ(in_order.at("20002")[0], by_id.at("20002").at(2001).get());
  EXPECT_FALSE(in_order.count("30003"));
}

TEST_F(BattleFieldInstanceTest, AnUnknownUnitInstanceIsLoggedAndSkipped) {
  // An instance is given without any unit data to match it, so the field cannot resolve it. The
  // load goes on past it and leaves a console line.
  fi.init().unit_instance_init = std::vector<SUnitInstanceInit>{{"10001", 1001, 0, {{480, 480}}, {}}};
  fi.Load();
  EXPECT_THAT(fi.Lines(),
              Contains("CBattleFieldInstance:CreateActorInstance can not create instance:player_id=10001,unit_id=1001"));
}

// No battle is loaded here: the answer follows the init data at the time of the call, and a
// missing time counts like zero.
TEST_F(BattleFieldInstanceTest, SendingTheArmyNeedsPreparationTime) {
  EXPECT_FALSE(field().CanSendArmy());
  fi.init().time_send_army_init = 0;
  EXPECT_FALSE(field().CanSendArmy());
  fi.init().time_send_army_init = 10;
  EXPECT_TRUE(field().CanSendArmy());
}

// When both flags are set, the slot of the all-dead signal holds the trigger for the player's
// elimination, and the conflict is reported as a console line, not an error.
TEST_F(BattleFieldInstanceTest, BothEliminationFlagsBuildThePlayerEliminatedTriggerOnlyWithALine) {
  fi.init().can_alldead_end = true;
  fi.init().can_campdead_end = true;
  fi.Load();
  EXPECT_NE(dynamic_cast<CGameTrigger_PlayerEliminated*>(field().GetObjectByIndex(SIGNAL::PLAYER_ALL_DEAD)), nullptr);
  EXPECT_THAT(fi.Lines(), Contains(HasSubstr("can_alldead_end and can_campdead_end are both set")));
}

// A preparation of 5 s lasts 150 frames at 30 a second. Frame 149 must still find the clocks
// stopped and frame 151 must find them running; the boundary itself is left out.
TEST(BattleFieldInstanceCasesTest, ClocksRunFromTheStartWithoutPreparationElseFromItsEndOrTheArmy) {
  struct Case {
    std::optional<double> prepare;
    bool send_army;
    int frames;
    bool running;
  };
  const Case cases[] = {{std::nullopt, false, 1, true}, {0, false, 1, true},   {5, false, 149, false},
                        {5, false, 151, true},          {5, true, 1, true}};
  for (const Case& c : cases) {
    test_support::FieldInstance f;
    f.init().time_send_army_init = c.prepare;
    f.init().time_init = 60;
    f.init().can_timeout_end = true;
    f.Load();
    // Sending the army ends the preparation early: the clocks run after a single frame instead of
    // 150.
    if (c.send_army) {
      f.field().mgr_gametrigger.SendSignal(SIGNAL::BATTLE_SEND_ARMY);
      f.field().mgr_gametrigger.SendSignal(SIGNAL::TIMER_BATTLE_START);
    }
    f.Steps(c.frames);
    // The display timer is found by its fixed signal index, and the cast gives null if another
    // kind of object sits there.
    auto* display = dynamic_cast<CGameTimer*>(f.field().GetObjectByIndex(SIGNAL::TIMER_BATTLE_DISPLAY));
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(f.field().battle_timer()->IsActive(), c.running) << c.frames;
    EXPECT_EQ(display->IsActive(), c.running) << c.frames;
    // The preparation timer is read only in the cases that have a preparation time. It must never
    // be active together with the battle clocks.
    if (c.prepare.value_or(0) > 0) {
      EXPECT_FALSE(f.field().prepare_timer()->IsActive() && c.running);
    }
  }
}

// The tutorial battle's battle time is 0: it has no second to count and no display timer, and
// the start leaves no console line.
TEST_F(BattleFieldInstanceTest, ABattleTimeOfZeroMakesNoDisplayTimer) {
  // Zero is set explicitly here, which is not the same as leaving the battle time unset.
  fi.init().time_init = 0;
  fi.Load();
  fi.Steps(2);
  EXPECT_EQ(field().GetObjectByIndex(SIGNAL::TIMER_BATTLE_DISPLAY), nullptr);
  // The check looks for the absence of the complaint, so a timer that was tried and failed would
  // be noticed even though the object is missing either way.
  EXPECT_THAT(fi.Lines(), Not(Contains(HasSubstr("has no frame timer"))));
}

TEST_F(BattleFieldInstanceTest, LosingTeamsBeforeAnyWasSentDoesNotEndAnAllDeadBattle) {
  fi.init().can_alldead_end = true;
  SSettleParam settle;
  fi.init().manual_settle_param = settle;
  fi.AddUnit(Soldier("20002", -1, 1001, 1), {{960, 480}});
  // The player owns a unit but has no actor on the field, so "all dead" would be true from the
  // first frame if it were judged by the living alone.
  fi.init().unit_data_init->push_back(Soldier("10001", 1, 1001, 1));  // the player's, never sent
  fi.Load();
  KillAll(-1);
  fi.Steps(2);
  // Neither the foe's death nor the player's empty field settles the battle, because no player
  // team has been on the field yet.
  EXPECT_TRUE(fi.results().empty());
  EXPECT_FALSE(field().PlayerHadTeam());
}

TEST_F(BattleFieldInstanceTest, TheFoeCampReachingZeroSendsItsSignalEachTime) {
  fi.AddUnit(Soldier("20002", -1, 1001, 1), {{960, 480}});
  fi.AddUnit(Soldier("20002", -1, 2001, 1), {{1440, 480}});
  fi.AddUnit(Soldier("10001", 1, 30001, 1), {{480, 480}});  // a tower: not counted
  fi.Load();
  int eliminated = 0;
  // The counter is raised inside the signal's handler, so the checks after each kill show that the
  // signal is sent within the kill.
  field().mgr_gametrigger.RegisterSignal(SIGNAL::BATTLE_FIELD_ENEMY_ELIMINATED, this, nullptr,
                                         [&](const SSignal&) { ++eliminated; });
  EXPECT_EQ(field().GetCampAlive(-1), 2);
  // The player's tower is alive, yet the camp count is 0.
  EXPECT_EQ(field().GetCampAlive(1), 0);
  // The first kill takes the foe camp from 2 to 1, which must not send the signal; the second
  // takes it to 0 and does.
  fi.logic().Kill(*field().GetTeamByIndex("20002", 1)->GetActorAt(0)->GetHandle());
  EXPECT_EQ(eliminated, 0);
  fi.logic().Kill(*field().GetTeamByIndex("20002", 2)->GetActorAt(0)->GetHandle());
  EXPECT_EQ(eliminated, 1);
  fi.Steps(1);
  // A unit created later brings the count back to 1, so it can reach zero a second time and send
  // the signal again.
  field().CreateUnitInstance("20002", 1001, 0, {{960, 960}}, std::nullopt);
  EXPECT_EQ(field().GetCampAlive(-1), 1);
  KillAll(-1);
  EXPECT_EQ(eliminated, 2);
}

// Each blow counts as taken for the victim's unit and as dealt for the striker's; a unit that
// strikes and takes nothing has no entry.
TEST_F(BattleFieldInstanceTest, DamageStatisticsCountEachBlowDealtAndTaken) {
  fi.AddUnit(Soldier("10001", 1, 1001, 2), {{480, 480}, {480, 504}});
  // This foe stands 24 from the nearest player actor, so the two units meet at once.
  fi.AddUnit(Soldier("20002", -1, 2001, 1), {{504, 480}});
  fi.AddUnit(Soldier("20002", -1, 1001, 1), {{1920, 1920}});  // out of sight of everyone
  fi.Load();
  fi.Steps(30 * 20);
  const auto stats = field().GetDamageStatistics();
  // The roles are asserted first because at() throws on a missing key, which would end the test
  // without a useful message.
  ASSERT_EQ(stats.count("10001"), 1u);
  ASSERT_EQ(stats.count("20002"), 1u);
  const SUnitDamage mine = stats.at("10001").at(field().GetUnitIdByIndex("10001", 1).value());
  const SUnitDamage foe = stats.at("20002").at(field().GetUnitIdByIndex("20002", 1).value());
  EXPECT_GT(mine.damage, 0);
  EXPECT_GT(foe.damage, 0);
  // Only these two units fight, so what one deals must equal what the other takes, in both
  // directions.
  EXPECT_EQ(mine.damage, foe.damage_take);
  EXPECT_EQ(foe.damage, mine.damage_take);
  EXPECT_EQ(stats.at("20002").count(field().GetUnitIdByIndex("20002", 2).value()), 0u) << "no blow, no entry";
  // Collected damage is kept: asking again gives the same table.
  const auto again = field().GetDamageStatistics();
  EXPECT_EQ(again.at("10001").at(field().GetUnitIdByIndex("10001", 1).value()).damage, mine.damage);
}

TEST_F(BattleFieldInstanceTest, TheResultIsStoredAfterTheEndSignalAndSeenByTheCallback) {
  fi.PvpEnd();
  fi.AddUnit(Soldier("10001", 1, 1001, 1), {{480, 480}});
  fi.AddUnit(Soldier("20002", -1, 1001, 1), {{2400, 480}});
  fi.Load();
  std::vector<std::string> seen;
  // The handler notes the state at the moment of the end signal, which the checks after the battle
  // could no longer see.
  field().mgr_gametrigger.RegisterSignal(SIGNAL::BATTLE_END, this, nullptr, [&](const SSignal&) {
    seen.push_back(std::string(field().GetBattleResult() ? "result" : "none") +
                   (field().battle_timer()->IsActive() ? " running" : " stopped"));
  });
  fi.Steps(10);
  // The frame number is kept to show that the battle is decided inside KillAll, without another
  // step.
  const int64_t frame = fi.logic().Frame();
  KillAll(-1);
  // At the end signal the battle timer has already stopped but no result is stored yet. Handlers
  // of that signal must not rely on the result.
  EXPECT_THAT(seen, ElementsAre("none stopped"));
  EXPECT_THAT(fi.results(), ElementsAre(true));
  // By the time the result callback runs the result is stored, so the callback can read it from
  // the field.
  EXPECT_EQ(fi.seen_result_, true);
  // The stored seed equals the generator's current one, so no random number is drawn between
  // storing it and this check.
  EXPECT_EQ(field().GetBattleResultRandomSeed(), static_cast<int64_t>(fi.logic().Random().Seed()));
  EXPECT_FALSE(field().IsBattleStarted());
  EXPECT_EQ(fi.logic().Frame(), frame) << "won within the frame of the death";
  EXPECT_EQ(fi.EventCount(EVTID::BATTLE_SETTLE_RESULT), 1);
  // The other side's signal after the decision reaches nobody.
  field().mgr_gametrigger.SendSignal(SIGNAL::BATTLE_FAIL);
  EXPECT_THAT(fi.results(), ElementsAre(true));
}

TEST_F(BattleFieldInstanceTest, TheRunningTimeCountsWholeSecondsWhileTheBattleRuns) {
  fi.Load();
  // 95 frames are 3.17 s, and the part of a second is dropped, which gives 3.
  fi.Steps(95);
  EXPECT_EQ(field().GetBattleRunningTime(), 3);
  field().SetBattleResult(false);
  // Two more seconds pass after the result. If the clock still ran, 155 frames would give 5.
  fi.Steps(60);
  EXPECT_EQ(field().GetBattleRunningTime(), 3);
}

TEST_F(BattleFieldInstanceTest, MessageHandlersUnregisterOneByOneAndTimersWithoutHandlerAreIgnored) {
  fi.Load();
  std::vector<int> calls;
  const int64_t a = field().RegisterMessage(9001, this, [&](const engine::battle::Message&) { calls.push_back(1); });
  const int64_t b = field().RegisterMessage(9001, this, [&](const engine::battle::Message&) { calls.push_back(2); });
  // The ids are handed out in sequence, and each handler of the same message gets its own, so one
  // can be removed without the other.
  EXPECT_EQ(b, a + 1);
  // The first send reaches both handlers in the order of registration, the second just the one
  // that is left and the third nobody, which gives 1, 2, 2.
  g_fnSendLogicGameMessage(0, 0, 9001);
  field().UnregisterMessage(a);
  g_fnSendLogicGameMessage(0, 0, 9001);
  field().UnregisterMessage(b);
  // An id that was never handed out is ignored, as is the unknown timer number below.
  field().UnregisterMessage(12345);
  g_fnSendLogicGameMessage(0, 0, 9001);
  EXPECT_THAT(calls, ElementsAre(1, 2, 2));
  field().DestroyFrameTimer(4242);
  // A refused timer comes back as a negative number, not as a script error, so callers can tell it
  // from a usable id.
  EXPECT_LT(field().CreateFrameTimer(0, 1, this, [](const engine::battle::TimerFiring&) {}), 0);
}

}  // namespace

#ifndef NDEBUG
namespace {

// The dump goes to a folder relative to the working directory, so the test moves into a temporary
// one. It is built only where NDEBUG is not defined.
TEST(BattleFieldInstanceDumpTest, TheInitDataGoesToTheFixedFolderByRename) {
  test_support::FieldInstance fi;
  test_support::TempDir dir;
  // The working directory belongs to the whole process, so the old one is kept and restored for
  // the tests that follow.
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  fi.init().battle_syn_id = 900001;
  EXPECT_TRUE(fi.field().SaveInitData());
  std::ifstream in(dir.path() / "battle_diagnostics" / "battle_init_data.data");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_THAT(text.str(), ::testing::StartsWith("init_battle_data = {"));
  EXPECT_THAT(text.str(), ::testing::HasSubstr("battle_syn_id = 900001"));
  // The data is written under the temporary name first and then renamed. A leftover .tmp would
  // mean that the rename did not take place.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "battle_diagnostics" / "battle_init_data.data.tmp"));
  // Restored before the temporary folder goes out of scope, so the process is not left standing in
  // a removed directory. The checks above do not abort the test, so a failed one does not skip
  // this line.
  std::filesystem::current_path(previous);
}

}  // namespace
#endif
