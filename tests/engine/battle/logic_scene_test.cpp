// The logic scene: handles, messages and their order, death and destruction at frame end,
// frame timers, detectors, queries, camps, formations and the fight itself.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <stdexcept>
#include <utility>
#include <string>
#include <vector>

#include "engine/battle/logic_formation.h"
#include "engine/battle/logic_grid.h"
#include "engine/battle/logic_scene.h"

namespace {

using namespace engine::battle;
using namespace ::testing;
using engine::battle::Message;

// The tests below work out their numbers from these values: 100 hit points, 20 a blow, a scout
// range of 150, a walk of 2 units a frame and a blow every 30 frames. Changing one shifts the
// expected hit points and frame counts of many tests at once.
InitialAttributes Soldier() { return {100, 30, 20, 150, 100, 0, 60, 0, 0, 0}; }

TeamSetup NewTeam(int count, double x, double y, int camp) {
  TeamSetup s;
  s.actor_id = 1001;
  s.count = count;
  s.attrs = Soldier();
  s.x = x;
  s.y = y;
  s.camp = camp;
  s.player_id = "7";
  return s;
}

// Each test gets a scene of its own, 100 by 100 cells or 2400 units a side, with the clock still
// off: Step does nothing until a test calls SetTick(true). Callbacks write short strings to log,
// so one comparison checks both what was reported and in which order across objects.
class Scene : public ::testing::Test {
 protected:
  LogicScene scene{100, 100};
  std::vector<std::string> log;

  void Listen(Handle h, const std::string& name) {
    ObjectCallbacks cb;
    cb.message = [this, name](const Message& m) { log.push_back(name + ":" + std::to_string(m.id)); };
    // Looks its own handle up while being told of the destruction: "gone" proves that the scene
    // drops the object from its table before it calls the listener.
    cb.destroy = [this, name, h] { log.push_back(name + ":destroy:" + (scene.Find(h) ? "found" : "gone")); };
    cb.frame_timer = [this, name](const TimerFiring& f) {
      log.push_back(name + ":timer" + std::to_string(f.id) + "#" + std::to_string(f.firing));
    };
    cb.trigger = [this, name](const TriggerReport& r) {
      log.push_back(name + ":" + (r.kind == static_cast<int>(TriggerEvent::Entered) ? "in:" : "out:") +
                    std::to_string(r.v1));
    };
    scene.SetCallbacks(h, cb);
  }
  void ListenScene() {
    scene.SetSceneMessage([this](const Message& m) { log.push_back("scene:" + std::to_string(m.id)); });
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) scene.Step();
  }
};

// One counter numbers plain objects, teams and actors alike: the plain one takes 1, the team 2 and
// its three actors 3 to 5. The next object gets 6 although 1 is free by then, so a stale handle
// finds nothing instead of a stranger.
TEST_F(Scene, HandlesGrowAndAreNeverReused) {
  const Handle a = scene.CreatePlain();
  const Handle team = scene.CreateTeam(NewTeam(3, 100, 100, 1));
  EXPECT_EQ(a, 1);
  EXPECT_EQ(team, 2);
  EXPECT_THAT(scene.FindTeam(team)->actors, ElementsAre(3, 4, 5));
  scene.Destroy(a);
  EXPECT_EQ(scene.Find(a), nullptr);
  EXPECT_EQ(scene.Find(0), nullptr);
  EXPECT_EQ(scene.CreatePlain(), 6);
  // Destroying a team takes its actors with it.
  scene.Destroy(team);
  for (Handle h : {2, 3, 4, 5}) EXPECT_EQ(scene.Find(h), nullptr) << h;
  EXPECT_TRUE(scene.LiveActors().empty());
}

TEST_F(Scene, ScenesShareNothing) {
  LogicScene other(10, 10);
  scene.CreatePlain();
  scene.Random().Seed(5);
  EXPECT_EQ(other.CreatePlain(), 1);
  EXPECT_EQ(other.Random().Seed(), 0u);
}

TEST_F(Scene, BornAndDeadGoToTheObjectFirstThenTheSceneAndTheTeamFollowsItsLastActor) {
  const Handle team = scene.CreateTeam(NewTeam(2, 100, 100, 1));
  const auto actors = scene.FindTeam(team)->actors;
  Listen(team, "team");
  Listen(actors[0], "a");
  Listen(actors[1], "b");
  ListenScene();
  // Born on a container reaches its actors first and the container last, so a listener on the team
  // finds its actors announced already. Each object hears its own message before the scene does.
  scene.Born(team);
  EXPECT_THAT(log, ElementsAre("a:1", "scene:1", "b:1", "scene:1", "team:1", "scene:1"));
  log.clear();
  // The first death leaves the team standing; the second empties it, and the team's own death
  // message follows inside the same call.
  scene.Kill(actors[0]);
  scene.Kill(actors[1]);
  EXPECT_THAT(log, ElementsAre("a:2", "scene:2", "b:2", "scene:2", "team:2", "scene:2"));
  // Dead but not destroyed until the frame's end; the destroy listeners find the handle gone.
  EXPECT_NE(scene.FindActor(actors[0]), nullptr);
  EXPECT_TRUE(scene.FindActor(actors[0])->dead);
  log.clear();
  scene.SetTick(true);
  scene.Step();
  EXPECT_THAT(log, ElementsAre("a:destroy:gone", "b:destroy:gone", "team:destroy:gone"));
  EXPECT_EQ(scene.Find(team), nullptr);
}

TEST_F(Scene, BornAndDeadValuesCarryTypeGuidCampActorIdAndPlayer) {
  const Handle team = scene.CreateTeam(NewTeam(1, 100, 100, -1));
  const Handle actor = scene.FindTeam(team)->actors[0];
  std::vector<Message> seen;
  scene.SetSceneMessage([&](const Message& m) { seen.push_back(m); });
  scene.Born(team);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].first, actor);
  EXPECT_EQ(seen[0].second, 0);
  EXPECT_EQ(seen[0].i1, static_cast<int64_t>(ObjectType::Actor));
  EXPECT_EQ(seen[0].i2, scene.FindActor(actor)->guid);
  EXPECT_EQ(seen[0].i3, -1);
  EXPECT_EQ(seen[0].i4, 1001);
  EXPECT_EQ(seen[0].text, "7");
  // The guid packs the container's type and id, so it leads back to the team without asking the
  // scene. FindActorByGuid goes the other way, and 0 stands for no actor.
  const Guid g = AnalyseGuid(seen[0].i2);
  EXPECT_EQ(g.container_type, ContainerType::Team);
  EXPECT_EQ(g.container_id, team);
  EXPECT_EQ(scene.FindActorByGuid(seen[0].i2), actor);
  EXPECT_EQ(scene.FindActorByGuid(0), 0);
  EXPECT_EQ(scene.FindContainerById(team), team);
  EXPECT_EQ(scene.FindContainerById(actor), 0);
}

TEST_F(Scene, DestroyingAnObjectInsideItsOwnDeadMessageWaitsForNothing) {
  const Handle team = scene.CreateTeam(NewTeam(1, 100, 100, 1));
  const Handle actor = scene.FindTeam(team)->actors[0];
  scene.Born(team);
  ObjectCallbacks cb;
  bool destroyed = false;
  cb.destroy = [&] { destroyed = true; };
  cb.message = [&](const Message& m) {
    if (m.id == kMsgObjectDead) scene.Destroy(actor);  // as a script object deleting itself
  };
  scene.SetCallbacks(actor, cb);
  // Kill sends the dead message while it is still at work on the actor, and the callback removes
  // that actor under it. The destruction takes effect before Kill returns, yet the death must
  // still count for the team, which is gone after the next frame.
  scene.Kill(actor);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(scene.Find(actor), nullptr);
  scene.SetTick(true);
  scene.Step();  // the frame's end finds nothing left to destroy
  EXPECT_EQ(scene.Find(team), nullptr);
}

TEST_F(Scene, PostedMessagesReachTheObjectOrTheScene) {
  const Handle obj = scene.CreatePlain();
  Listen(obj, "obj");
  ListenScene();
  // The first field is the addressee and the third the message id. A message to an object is not
  // passed on to the scene, unlike born and dead; addressee 0 means the scene, and one to the
  // unknown handle 999 is dropped without a trace.
  scene.SendMessage({obj, obj, 500, 9, 0, 0, 0, ""});
  scene.SendMessage({0, 0, 501, 0, 0, 0, 0, ""});
  scene.SendMessage({999, 0, 500, 0, 0, 0, 0, ""});
  EXPECT_THAT(log, ElementsAre("obj:500", "scene:501"));
}

TEST_F(Scene, FramePeriodsRoundToWholeFramesOfAtLeastOne) {
  struct Case {
    double interval;
    int64_t first_frame;
  };
  // A second has 30 frames. 1/60 s is half a frame and becomes 1, 0.1 s makes 3, and 0.05 s is 1.5
  // frames and goes up to 2. A hundred frames are enough for two firings of the longest period, at
  // 30 and 60.
  for (const Case& c : {Case{1.0 / 60, 1}, Case{1.0 / 30, 1}, Case{0.1, 3}, Case{1.0, 30}, Case{0.05, 2}}) {
    LogicScene s(4, 4);
    const Handle obj = s.CreatePlain();
    std::vector<TimerFiring> firings;
    ObjectCallbacks cb;
    cb.frame_timer = [&](const TimerFiring& f) { firings.push_back(f); };
    s.SetCallbacks(obj, cb);
    const int id = s.CreateFrameTimer(obj, c.interval, 2, false, false);
    s.SetTick(true);
    for (int i = 0; i < 100; ++i) s.Step();
    ASSERT_EQ(firings.size(), 2u) << c.interval;
    EXPECT_EQ(firings[0].id, id);
    EXPECT_EQ(firings[0].firing, 1);
    EXPECT_EQ(firings[1].firing, 2);
    EXPECT_EQ(firings[1].loops, 2);
    EXPECT_DOUBLE_EQ(firings[0].time, c.first_frame / 30.0) << c.interval;
    EXPECT_DOUBLE_EQ(firings[1].time, 2 * c.first_frame / 30.0);
    EXPECT_FALSE(s.HasFrameTimer(id));  // gone after its last firing
  }
}

TEST_F(Scene, RefusedTimersAnswerMinusOneAndStoreNothing) {
  const Handle obj = scene.CreatePlain();
  // Zero, negative and NaN intervals are refused, as are 0 loops and a count of -2; -1 itself is
  // valid and means without end.
  for (auto [interval, loops] : std::vector<std::pair<double, int64_t>>{{0, 1}, {-1, 1}, {1, 0}, {1, -2}, {NAN, 1}})
    EXPECT_EQ(scene.CreateFrameTimer(obj, interval, loops, false, false), -1);
  EXPECT_EQ(scene.CreateFrameTimer(12345, 1, 1, false, false), -1);
  // The hash is compared across a refusal, so a trace left in the hashed state would show. The id
  // 1 given next confirms that the seven refusals so far spent none.
  const uint64_t before = scene.StateHash();
  EXPECT_EQ(scene.CreateFrameTimer(obj, 0, 1, false, false), -1);
  EXPECT_EQ(scene.StateHash(), before);
  EXPECT_EQ(scene.CreateFrameTimer(obj, 1, 1, false, false), 1);  // no id was spent
}

TEST_F(Scene, TimersFireInCreationOrderAndMayDestroyThemselvesOrOthers) {
  const Handle obj = scene.CreatePlain();
  std::vector<int> fired;
  int first = 0, second = 0, third = 0;
  ObjectCallbacks cb;
  cb.frame_timer = [&](const TimerFiring& f) {
    fired.push_back(f.id);
    if (f.id == first) scene.DestroyFrameTimer(first);   // itself
    if (f.id == second) scene.DestroyFrameTimer(third);  // a later one due in the same frame
  };
  scene.SetCallbacks(obj, cb);
  first = scene.CreateFrameTimer(obj, 0.1, -1, false, false);
  second = scene.CreateFrameTimer(obj, 0.1, -1, false, false);
  third = scene.CreateFrameTimer(obj, 0.1, -1, false, false);
  scene.SetTick(true);
  // 0.1 s is 3 frames, so the timers fall due in frames 3 and 6. In frame 3 the first fires and
  // removes itself, then the second fires and removes the third before its turn. In frame 6 the
  // second is alone, and removing the third again changes nothing.
  Run(6);
  EXPECT_THAT(fired, ElementsAre(first, second, second));
  EXPECT_DOUBLE_EQ(scene.TimerRunningTime(second), 6 / 30.0);
  EXPECT_EQ(scene.TimerRunningTime(first), 0.0);
}

// A timer with a function of its own calls it, not the slot, in the same id order as the slot's
// timers; the function outlives its own destruction inside the call and goes with the timer.
TEST_F(Scene, TimersWithTheirOwnFunctionFireItInIdOrderAndLetItGoWithTheTimer) {
  const Handle obj = scene.CreatePlain();
  std::vector<std::string> fired;
  ObjectCallbacks cb;
  cb.frame_timer = [&](const TimerFiring& f) { fired.push_back("slot" + std::to_string(f.id)); };
  scene.SetCallbacks(obj, cb);
  // A token that shows how long the function lives: the lambda takes a copy of held, the test
  // drops its own below, and from then on watch expires when the function is destroyed.
  auto held = std::make_shared<int>(7);
  const std::weak_ptr<int> watch = held;
  int own = 0;
  auto fn = std::make_shared<const LogicScene::TimerFn>([&, held](const TimerFiring& f) {
    // The timer is removed before held is read, so the scene has to keep the function alive until
    // the call returns; otherwise *held would be read from a destroyed lambda.
    scene.DestroyFrameTimer(own);
    fired.push_back("own" + std::to_string(f.id) + ":" + (watch.expired() ? "gone" : std::to_string(*held)));
  });
  held.reset();
  const int slot_first = scene.CreateFrameTimer(obj, 0.1, -1, false, false);
  // Moved in, so that the test keeps no reference; a copy held here would stop watch from expiring
  // at the end.
  own = scene.CreateFrameTimer(obj, 0.1, -1, false, false, std::move(fn));
  const int slot_last = scene.CreateFrameTimer(obj, 0.1, 2, false, false);
  const auto other = std::make_shared<const LogicScene::TimerFn>([&](const TimerFiring& f) {
    fired.push_back("other" + std::to_string(f.id));
  });
  const int destroyed = scene.CreateFrameTimer(obj, 0.1, -1, false, false, other);
  scene.DestroyFrameTimer(destroyed);
  EXPECT_EQ(scene.CreateFrameTimer(12345, 0.1, 1, false, false, other), -1);
  EXPECT_EQ(other.use_count(), 1);  // neither the destroyed nor the refused timer keeps it
  EXPECT_FALSE(watch.expired());
  scene.SetTick(true);
  Run(6);
  // Frame 3 fires slot, own and slot by id, whichever way each is called. In frame 6 the own timer
  // is gone, and the last one fires its second and final time.
  EXPECT_THAT(fired, ElementsAre("slot" + std::to_string(slot_first), "own" + std::to_string(own) + ":7",
                                 "slot" + std::to_string(slot_last), "slot" + std::to_string(slot_first),
                                 "slot" + std::to_string(slot_last)));
  EXPECT_TRUE(watch.expired());  // the call ended and the timer is gone: so is its function
}

TEST_F(Scene, ACallbackThatThrowsLeavesTheSceneUsable) {
  const Handle obj = scene.CreatePlain();
  ObjectCallbacks cb;
  cb.frame_timer = [&](const TimerFiring&) {
    // Removes the object whose timer is firing and then throws through Step, so the scene has to
    // end the frame and drop the object on the way out.
    scene.Destroy(obj);
    throw std::runtime_error("script error");
  };
  scene.SetCallbacks(obj, cb);
  scene.CreateFrameTimer(obj, 1.0 / 30, 1, false, false);
  scene.SetTick(true);
  EXPECT_THROW(scene.Step(), std::runtime_error);
  EXPECT_EQ(scene.Find(obj), nullptr);
  // Outside a frame again: a damage skill lands at once; and the next frame runs.
  scene.SetSkillTable(ReadSkillTable("battle_skills 1\n1\t0\t30\t0\t0\t0\t0\t-\t-\nend\n").table.value());
  const Handle team = scene.CreateTeam(NewTeam(1, 100, 100, -1));
  scene.Born(team);
  const Handle a = scene.FindTeam(team)->actors[0];
  scene.CastFieldSkill(1, 1, 0, 0, 0, {a});
  // Row 1 of the table is a damage skill of 30 points. Had the scene still held itself to be
  // inside the frame, the damage would be waiting for the frame's end and this would read 100
  // instead of 70.
  EXPECT_EQ(scene.Attr(a, kAttrHp), 70);
  EXPECT_TRUE(scene.Step());
  EXPECT_EQ(scene.Frame(), 2);
}

TEST_F(Scene, TheClockRunsOnlyWhileTheTickIsOn) {
  EXPECT_FALSE(scene.Step());
  EXPECT_EQ(scene.Frame(), 0);
  scene.SetTick(true);
  Run(45);
  EXPECT_EQ(scene.Frame(), 45);
  EXPECT_DOUBLE_EQ(scene.RunningTime(), 1.5);
}

TEST_F(Scene, CampRelationGoesBySignAlone) {
  struct Case {
    int a, b;
    CampRelation r;
  };
  // The size of a camp number plays no part: 1 and 2 are allies, 2 and -3 are foes. Zero is
  // neutral to both signs.
  for (const Case& c : {Case{1, 2, CampRelation::Ally}, Case{1, -1, CampRelation::Hostile},
                        Case{-2, -1, CampRelation::Ally}, Case{0, 1, CampRelation::Neutral},
                        Case{-1, 0, CampRelation::Neutral}, Case{2, -3, CampRelation::Hostile}})
    EXPECT_EQ(RelationOf(c.a, c.b), c.r) << c.a << " " << c.b;
}

// The far team is created first, so its actor has the lowest handle although it stands 200 away;
// an answer sorted by distance would put it last. After the centre, a query takes the outer and
// the inner distance, then the asking camp.
TEST_F(Scene, RangeQueriesAndPicksAnswerInAscendingHandleOrder) {
  const Handle far = scene.CreateTeam(NewTeam(1, 300, 100, -1));
  const Handle mine = scene.CreateTeam(NewTeam(1, 110, 100, 1));
  const Handle near = scene.CreateTeam(NewTeam(2, 100, 100, -1));
  for (Handle t : {far, mine, near}) scene.Born(t);
  const Handle f = scene.FindTeam(far)->actors[0];
  const Handle m = scene.FindTeam(mine)->actors[0];
  const auto n = scene.FindTeam(near)->actors;
  const int64_t hostile = MakeActorFlag(kActorSoldier, kCampHostile);
  EXPECT_THAT(scene.QueryRange(100, 100, 1000, 0, 1, SelectFlag::FullCheck, hostile, false),
              ElementsAre(f, n[0], n[1]));
  // A flag built from 0 and 0 sets no limit on kind or camp, so the asker's own side is in the
  // answer too; the distance of 50 is what keeps f out.
  EXPECT_THAT(scene.QueryRange(100, 100, 50, 0, 1, SelectFlag::None, MakeActorFlag(0, 0), false),
              ElementsAre(m, n[0], n[1]));
  // Asked by camp -1, the one hostile actor is m, 10 units from the centre; the inner distance of
  // 150 leaves it out.
  EXPECT_THAT(scene.QueryRange(100, 100, 1000, 150, -1, SelectFlag::None, hostile, false), ElementsAre());
  // f stands 200 away. A range of 185 misses it, but with the last argument set a range of 195
  // takes it in, so that argument must extend the reach past the bare distance.
  EXPECT_THAT(scene.QueryRange(100, 100, 185, 0, 1, SelectFlag::None, hostile, false), ElementsAre(n[0], n[1]));
  EXPECT_THAT(scene.QueryRange(100, 100, 195, 0, 1, SelectFlag::None, hostile, true), ElementsAre(f, n[0], n[1]));
  // Untargetable actors drop out of full checks by hostile camps only.
  scene.FindActor(n[0])->selectable = kSelectUntargetable;
  EXPECT_THAT(scene.QueryRange(100, 100, 1000, 0, 1, SelectFlag::FullCheck, hostile, false), ElementsAre(f, n[1]));
  EXPECT_TRUE(scene.SelectableCheck(n[0], -1, SelectFlag::FullCheck));
  // Both near actors stand on the point: the lower handle is picked.
  EXPECT_EQ(scene.PickAt(100, 100, hostile, 1), n[0]);
  EXPECT_EQ(scene.PickAt(100, 100, MakeActorFlag(kActorTower, 0), 1), 0);
  EXPECT_EQ(scene.PickAt(200, 200, 0, 1), 0);
  EXPECT_THAT(scene.ObjectsInGridRect(0, 0, 5, 5), ElementsAre(m, n[0], n[1]));
  EXPECT_THAT(scene.Containers(), ElementsAre(far, mine, near));
}

// The nearest-enemy search walks its buckets ring by ring and stops early; it must answer what a
// walk over every actor answers: the nearest hostile one within the scout range that can be
// seen, the lower handle on a tie. Actors stand clustered, on the same points (ties), on bucket
// edges, outside the grid (clamped into the edge buckets) and hidden.
TEST_F(Scene, TheNearestEnemyIsTheOneAWalkOverEveryActorFinds) {
  // A fixed seed repeats the same scenes on each run. The generator wraps modulo 2^64, where the
  // low bits repeat after short periods, so next takes its number from the high ones and answers 0
  // to n - 1.
  uint64_t seed = 12345;
  const auto next = [&seed](int n) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int>((seed >> 33) % static_cast<uint64_t>(n));
  };
  int found = 0, none = 0;
  // From sparse scenes, where the nearest often lies rings away behind a farther one, to dense.
  for (const int count : {15, 40, 120, 300}) {
    scene.Reset(100, 100);
    std::vector<Handle> actors;
    for (int i = 0; i < count; ++i) {
      const Handle team = scene.CreateTeam(NewTeam(1, 100, 100, next(3) - 1));
      scene.Born(team);
      const Handle a = scene.FindTeam(team)->actors[0];
      double x = 0, y = 0;
      switch (next(4)) {
        case 0: x = 1000 + next(200), y = 1000 + next(200); break;    // a cluster
        case 1: x = 96.0 * next(25), y = 96.0 * next(25); break;      // bucket corners, often shared
        case 2: x = -300 + next(3000), y = -300 + next(3000); break;  // partly outside the grid
        // Steps of 0.25 are exact in binary, so equal distances compare equal and the ties are
        // real ones.
        default: x = 500 + next(40) * 0.25, y = 500; break;            // a line of near ties
      }
      scene.SetPosition(a, x, y, 0);
      Actor* actor = scene.FindActor(a);
      actor->attrs[kAttrScoutRange] = 20 + next(900);
      if (next(10) == 0) actor->visible = false;
      actors.push_back(a);
    }
    // Checked where they were placed, then again after a small step of each, mostly within its
    // bucket: the index follows every move.
    for (int pass = 0; pass < 2; ++pass) {
      if (pass == 1)
        for (Handle o : actors) {
          const Actor& t = *scene.FindActor(o);
          scene.SetPosition(o, t.x + next(15) - 7, t.y + next(15) - 7, 0);
        }
      for (Handle h : actors) {
        const Actor& a = *scene.FindActor(h);
        const double r = static_cast<double>(a.attrs[kAttrScoutRange]);
        // The expected answer comes from a plain walk over the actors of this scene. A foe exactly
        // at the scout range counts, a hidden one does not, and whether the searching actor is
        // itself hidden is not asked.
        Handle expected = 0;
        double best = 0;
        for (Handle o : actors) {
          const Actor& t = *scene.FindActor(o);
          if (RelationOf(a.camp, t.camp) != CampRelation::Hostile || !t.visible) continue;
          const double d2 = (a.x - t.x) * (a.x - t.x) + (a.y - t.y) * (a.y - t.y);
          if (d2 > r * r) continue;
          if (expected == 0 || d2 < best || (d2 == best && o < expected)) expected = o, best = d2;
        }
        EXPECT_EQ(scene.NearestEnemyInScout(h), expected) << count << " actors, actor " << h;
        ++(expected ? found : none);
      }
    }
  }
  // Of the 950 searches, both outcomes must turn up often enough; otherwise scenes with no foe in
  // reach would let the comparisons pass while testing little.
  EXPECT_GT(found, 200);
  EXPECT_GT(none, 20);
  // A tie across buckets: the lower handle stands in the bucket walked after the other's.
  scene.Reset(100, 100);
  const auto one = [&](double x, int camp) {
    const Handle team = scene.CreateTeam(NewTeam(1, x, 480, camp));
    scene.Born(team);
    const Handle a = scene.FindTeam(team)->actors[0];
    scene.SetPosition(a, x, 480, 0);
    return a;
  };
  const Handle right = one(576, -1);
  const Handle left = one(384, -1);
  // Both foes are 96 units away, within the scout range of 150. The one on the right was created
  // first and has the lower handle, so a search that kept the first foe met in walking order would
  // answer left.
  const Handle seer = one(480, 1);
  ASSERT_LT(right, left);
  EXPECT_EQ(scene.NearestEnemyInScout(seer), right);
}

TEST_F(Scene, DetectorsReportOneEnteredAndOneLeftPerCrossing) {
  const Handle host = scene.CreatePlain();
  Listen(host, "host");
  const Handle walker_team = scene.CreateTeam(NewTeam(1, 100, 500, -1));
  const Handle walker = scene.FindTeam(walker_team)->actors[0];
  scene.FindActor(walker)->action = ActionState::Nothing;
  scene.Born(walker_team);
  DetectorSetup range;
  range.kind = DetectorKind::ActorInRange;
  range.x = 500;
  range.y = 500;
  range.radius = 100;
  range.camp = 1;
  // Three detectors share the host, and the log does not name them; where two report in one frame,
  // their order of creation tells the reports apart.
  const int in_range = scene.AddTrigger(host, range, true);
  DetectorSetup teams = range;
  teams.kind = DetectorKind::TeamInRange;
  const int team_range = scene.AddTrigger(host, teams, true);
  DetectorSetup arrive;
  arrive.kind = DetectorKind::ActorArriveGrid;
  arrive.subject = walker;
  arrive.grid_x = WorldToGrid(500);
  arrive.grid_y = WorldToGrid(500);
  const int arrived = scene.AddTrigger(host, arrive, true);
  EXPECT_GT(in_range, 0);
  EXPECT_GT(team_range, in_range);
  EXPECT_GT(arrived, team_range);
  EXPECT_EQ(scene.AddTrigger(host, DetectorSetup{DetectorKind::ActorGrid, 9999}, true), -1);
  DetectorSetup negative = range;
  negative.radius = -1;
  EXPECT_EQ(scene.AddTrigger(host, negative, true), -1);
  scene.SetTick(true);
  // Walk across the circle and back twice, stepping 2 units a frame.
  for (double target : {900.0, 100.0}) {
    scene.TryMove(walker, target, 500);
    Run(400);
  }
  const std::string w = std::to_string(walker), t = std::to_string(walker_team);
  // On the way right the walker enters the circle at x = 400, reported for the actor and then for
  // its team, walks into the cell from 480 to 504 and out of it, and leaves the circle at 600. The
  // way back crosses the same borders in reverse and gives the same six reports.
  EXPECT_THAT(log, ElementsAre("host:in:" + w, "host:in:" + t, "host:in:" + w, "host:out:" + w,
                               "host:out:" + w, "host:out:" + t, "host:in:" + w, "host:in:" + t,
                               "host:in:" + w, "host:out:" + w, "host:out:" + w, "host:out:" + t));
}

// A team stands where its soldiers still standing stand about (each one's position less its place
// in the formation): a six-soldier formation ordered onto a point enters a small circle around it
// once its place is there, and so does what is left of it after the soldiers nearest its place have
// fallen, though none of those left ever comes within the circle itself.
TEST_F(Scene, ATeamIsInRangeWhereItsSoldiersStillStandingStandAbout) {
  const Handle host = scene.CreatePlain();
  Listen(host, "host");
  TeamSetup setup = NewTeam(6, 240, 720, 1);
  setup.formation.kind = FormationKind::Rectangle;
  setup.formation.direction = static_cast<int>(FormationDirection::Left);
  setup.formation.grid_interval = 10;  // 240 units between places
  const Handle full = scene.CreateTeam(setup);
  setup.y = 1680;
  const Handle rest = scene.CreateTeam(setup);
  for (Handle team : {full, rest}) {
    for (Handle a : scene.FindTeam(team)->actors) scene.FindActor(a)->action = ActionState::Nothing;
    scene.Born(team);
  }
  // The rest keeps its two soldiers farthest from its place: 240 across and 240 and 340 away.
  for (Handle a : std::vector<Handle>(scene.FindTeam(rest)->actors))
    if (scene.FindActor(a)->offset.y <= 0) scene.Kill(a);
  DetectorSetup place;
  place.kind = DetectorKind::TeamInRange;
  place.radius = 100;
  place.camp = 1;
  place.relations = kCampAlly;
  place.x = 700;
  place.y = 720;
  ASSERT_GT(scene.AddTrigger(host, place, true), 0);
  place.y = 1680;
  ASSERT_GT(scene.AddTrigger(host, place, true), 0);
  scene.SetTick(true);
  Run(1);
  const std::vector<std::string> none;
  EXPECT_EQ(log, none) << "both places far off";
  scene.TeamMoveTo(full, 700, 720);
  scene.TeamMoveTo(rest, 700, 1680);
  const auto nearest = [&](Handle team, double x, double y) {
    double best = 1e18;
    for (Handle a : scene.FindTeam(team)->actors) {
      const Actor* actor = scene.FindActor(a);
      if (actor && !actor->dead) best = std::min(best, std::hypot(actor->x - x, actor->y - y));
    }
    return best;
  };
  double closest_of_rest = 1e18;
  // The 460 units to go take about 230 frames, so 600 bring both teams to rest. The distance is
  // taken each frame, as a soldier passing near the point on the way would not show at the end.
  for (int frame = 0; frame < 600; ++frame) {
    Run(1);
    closest_of_rest = std::min(closest_of_rest, nearest(rest, 700, 1680));
  }
  // One entry each and no exit: both teams stay in. The survivors of the second team end 240 and
  // about 340 units from the point, well outside the radius of 100, so it is the place worked out
  // from their offsets that entered.
  EXPECT_THAT(log, UnorderedElementsAre("host:in:" + std::to_string(full), "host:in:" + std::to_string(rest)));
  EXPECT_GT(closest_of_rest, 200) << "no soldier of the rest came near the point";
  EXPECT_LT(nearest(full, 700, 720), 1) << "the full team's middle soldier stands on it";
}

TEST_F(Scene, GridDetectorReportsCellsThatFailItsTest) {
  const Handle team = scene.CreateTeam(NewTeam(1, GridToWorld(2), GridToWorld(2), 1));
  const Handle a = scene.FindTeam(team)->actors[0];
  scene.Born(team);
  Listen(team, "team");
  scene.Grid().SetFlags(4, 2, kGridLanding);
  DetectorSetup grid;
  grid.kind = DetectorKind::ActorGrid;
  grid.subject = a;
  // The detector's test is that the cell's flags under the mask equal value. With the landing mask
  // and value 0, open ground passes; stepping on cell (4, 2) fails the test and gives the in
  // report, and stepping off gives the out.
  grid.mask = kGridLanding;
  grid.value = 0;
  ASSERT_GT(scene.AddTrigger(team, grid, true), 0);
  scene.SetTick(true);
  scene.TryMove(a, GridToWorld(7), GridToWorld(2));
  Run(200);
  EXPECT_THAT(log, ElementsAre("team:in:" + std::to_string(a), "team:out:" + std::to_string(a)));
}

TEST_F(Scene, AlertActorsFightToTheDeathAndTheTeamsDieAfterTheirLastActor) {
  TeamSetup one = NewTeam(1, 100, 100, 1);
  TeamSetup two = NewTeam(1, 400, 100, -1);
  two.attrs[kAttrAtkBase] = 10;
  const Handle t1 = scene.CreateTeam(one), t2 = scene.CreateTeam(two);
  const Handle a1 = scene.FindTeam(t1)->actors[0], a2 = scene.FindTeam(t2)->actors[0];
  scene.Born(t1);
  scene.Born(t2);
  scene.SetTick(true);
  Run(60);  // out of scout range (150): nobody moves
  EXPECT_EQ(scene.FindActor(a1)->x, 100);
  scene.TeamMoveTo(t1, 300, 100);
  int64_t first_hit = 0;
  // Waits for the team to vanish rather than for a set number of frames; 2000 is the limit that
  // ends the loop should the fight stall.
  while (scene.Find(t2) && scene.Frame() < 2000) {
    scene.Step();
    if (!first_hit && scene.Attr(a2, kAttrHp) < 100) first_hit = scene.Frame();
  }
  EXPECT_EQ(scene.Find(t2), nullptr);
  // 100 hit points at 20 a blow take five blows, one a second; blows of one frame land together,
  // so a2 strikes back five times at 10.
  EXPECT_EQ(scene.Attr(a1, kAttrHp), 50);
  EXPECT_EQ(scene.AttackPeriod(a1), 30);
  EXPECT_GT(first_hit, 0);
}

// Blows struck in one frame land together, each naming the striker's team as it stood at the
// strike: two actors that fell each other in one frame are both credited; a cast skill names its caster's.
TEST_F(Scene, DamageRecordsNameTheStrikersTeamEvenWhenTheStrikerFallsInTheSameFrame) {
  SkillTable table = ReadSkillTable("battle_skills 1\n1\t0\t7\t50\t0\t0\t0\t-\t-\n" "end\n").table.value();
  scene.SetSkillTable(table);
  const Handle t1 = scene.CreateTeam(NewTeam(1, 100, 100, 1)), t2 = scene.CreateTeam(NewTeam(1, 120, 100, -1));
  const Handle a1 = scene.FindTeam(t1)->actors[0], a2 = scene.FindTeam(t2)->actors[0];
  scene.Born(t1);
  scene.Born(t2);
  EXPECT_TRUE(scene.ForceCastSkill(a1, 1, {a2}, 120, 100, 0));
  // Each record holds the team struck, the amount and the striker's team. Taking the records
  // empties the list, so the 7 points here do not turn up again in the check at the end.
  EXPECT_THAT(scene.TakeDamageStats(), ElementsAre(DamageRecord{t2, 7, t1}));
  scene.SetAttr(a1, kAttrHp, 20);
  scene.SetAttr(a2, kAttrHp, 20);
  scene.SetTick(true);
  while (scene.Find(a1) && scene.Frame() < 300) scene.Step();
  EXPECT_EQ(scene.Find(a1), nullptr);
  EXPECT_EQ(scene.Find(a2), nullptr);
  // Both blows fall in one frame. Were the first applied at once, the second actor would die
  // before striking and one record would be missing.
  EXPECT_THAT(scene.TakeDamageStats(), ElementsAre(DamageRecord{t2, 20, t1}, DamageRecord{t1, 20, t2}));
}

TEST_F(Scene, HoldingStaysAndNothingNeverStrikesFirst) {
  // a1 stands 20 units from a2 and 140 from a3, so both foes are within its scout range of 150 and
  // it is within theirs. What keeps the peace below is the action of each, not the distance.
  TeamSetup one = NewTeam(1, 100, 100, 1), two = NewTeam(1, 120, 100, -1), three = NewTeam(1, 240, 100, -1);
  const Handle t1 = scene.CreateTeam(one), t2 = scene.CreateTeam(two), t3 = scene.CreateTeam(three);
  const Handle a1 = scene.FindTeam(t1)->actors[0], a2 = scene.FindTeam(t2)->actors[0];
  const Handle a3 = scene.FindTeam(t3)->actors[0];
  for (Handle t : {t1, t2, t3}) scene.Born(t);
  scene.SetAction(a1, ActionState::Nothing);
  scene.SetAction(a2, ActionState::Nothing);
  scene.SetAction(a3, ActionState::Holding);
  scene.SetTick(true);
  Run(90);
  EXPECT_EQ(scene.Attr(a1, kAttrHp), 100);
  EXPECT_EQ(scene.Attr(a2, kAttrHp), 100);
  EXPECT_EQ(scene.FindActor(a3)->x, 240);  // a1 is in scout range but holding does not chase
  scene.TryMove(a3, 100, 100);
  Run(30);
  EXPECT_EQ(scene.FindActor(a3)->x, 240);
  // A mark target is struck whatever the action.
  scene.SetMarkTarget(a1, a2);
  Run(31);
  EXPECT_LT(scene.Attr(a2, kAttrHp), 100);
}

TEST_F(Scene, MovesWalkAroundWhatTheyMayNotCrossAndStopAtAClosedWay) {
  const Handle t = scene.CreateTeam(NewTeam(3, GridToWorld(2), GridToWorld(2), 1));
  const auto actors = scene.FindTeam(t)->actors;
  scene.Born(t);
  // A post at (6, 2) on the way, and a wall at x = 30 across the whole map.
  scene.Grid().SetFlags(6, 2, kGridImpassable);
  // The wall closes rows 0 to 99 in full, so no path leads to cell 40; the single post at (6, 2)
  // can be walked around.
  scene.Grid().SetRect(30, 0, 30, 99, kGridUnaccessible, kGridUnaccessible);
  scene.SetTick(true);
  // Five units off the cell's centre: the walk has to end on the exact point and not on the centre
  // of its last cell.
  scene.TryMove(actors[0], GridToWorld(10) + 5, GridToWorld(2));
  // The move heads for row 20 but ends once it is within 48 units of the second point, in row 12.
  // With steps of 2 units it comes to rest 48 short of that point, give or take one step.
  scene.TryMoveWithRange(actors[1], GridToWorld(2), GridToWorld(20), 48, GridToWorld(2), GridToWorld(12));
  scene.TryMove(actors[2], GridToWorld(40), GridToWorld(2));
  ASSERT_FALSE(scene.FindActor(actors[0])->move.path.empty());
  EXPECT_TRUE(scene.FindActor(actors[2])->move.path.empty());  // no way through: straight on
  for (int i = 0; i < 600; ++i) {
    scene.Step();
    const Actor* a = scene.FindActor(actors[0]);
    ASSERT_FALSE(WorldToGrid(a->x) == 6 && WorldToGrid(a->y) == 2) << "frame " << i;
  }
  EXPECT_EQ(scene.FindActor(actors[0])->x, GridToWorld(10) + 5);
  EXPECT_EQ(scene.FindActor(actors[0])->y, GridToWorld(2));
  EXPECT_FALSE(scene.FindActor(actors[0])->move.active);
  EXPECT_NEAR(scene.FindActor(actors[1])->y, GridToWorld(12) - 48, 2.01);
  EXPECT_EQ(WorldToGrid(scene.FindActor(actors[2])->x), 5);  // straight on, it stops before the post
  EXPECT_FALSE(scene.FindActor(actors[2])->move.active);
  // Asked for the post's own cell, it answers a place in another one. The check packs the cell
  // into one number, x * 1000 + y, which is unique on a map of 100 rows.
  const Point p = scene.ValidPosition(actors[0], GridToWorld(6), GridToWorld(2));
  EXPECT_NE(WorldToGrid(p.x) * 1000 + WorldToGrid(p.y), 6 * 1000 + 2);
  scene.SetCanMove(actors[0], false, MoveRestriction::Skill);
  EXPECT_FALSE(scene.CanMove(actors[0]));
  scene.SetCanMove(actors[0], true, MoveRestriction::Skill);
  EXPECT_TRUE(scene.CanMove(actors[0]));
}

TEST_F(Scene, FormationsPlaceActorsAndRefuseDirectionsOutOfRange) {
  FormationParam line;
  line.kind = FormationKind::Line;
  // Four places with row_count 2 make a block of two by two centred on the team: 24 units between
  // neighbours puts x at -12 and 12, and the third place opens the second row at y = 12.
  line.row_count = 2;
  const auto offsets = FormationOffsets(line, 4);
  ASSERT_EQ(offsets.size(), 4u);
  EXPECT_EQ(offsets[0].x, -12);
  EXPECT_EQ(offsets[1].x, 12);
  EXPECT_EQ(offsets[2].y, 12);
  FormationParam bad = line;
  bad.line_kind = 2;
  EXPECT_FALSE(FormationValid(bad));
  TeamSetup setup = NewTeam(3, 100, 100, 1);
  setup.formation.kind = FormationKind::Rectangle;
  setup.formation.direction = 4;
  EXPECT_EQ(scene.CreateTeam(setup), 0);
  setup.formation.direction = static_cast<int>(FormationDirection::Left);
  // Three places side by side along y, 24 units apart and centred, lie at -24, 0 and 24 from the
  // team; the third is checked below.
  setup.formation.width = 3;
  const Handle team = scene.CreateTeam(setup);
  ASSERT_NE(team, 0);
  EXPECT_EQ(scene.FindActor(scene.FindTeam(team)->actors[2])->y - 100, 24);
  // Custom formations travel as bytes; broken bytes apply nothing.
  const std::string bytes = WriteCustomFormation({{1, 0}, {0, -2}, {-3, 1}});
  const auto read = ReadCustomFormation(bytes);
  ASSERT_TRUE(read);
  EXPECT_THAT(read->custom, ElementsAreArray(std::vector<std::array<int, 2>>{{1, 0}, {0, -2}, {-3, 1}}));
  // In turn: the two opening letters alone, the last byte cut off, and the right length under
  // wrong letters.
  for (const std::string& broken : {std::string("CF"), bytes.substr(0, bytes.size() - 1), "XF" + bytes.substr(2)})
    EXPECT_FALSE(scene.TeamUseCustomFormation(team, broken, 0, 0));
  EXPECT_TRUE(scene.TeamUseCustomFormation(team, bytes, 200, 200));
  EXPECT_EQ(scene.FindActor(scene.FindTeam(team)->actors[1])->offset.y, -48);
  EXPECT_TRUE(scene.FindActor(scene.FindTeam(team)->actors[1])->move.active);
}

TEST_F(Scene, AppendedActorsStayUnbornUntilBornAndTheCeilingHolds) {
  TeamSetup setup = NewTeam(2, 100, 100, 1);
  // Makes the team with no actors in spite of its count of 2. Having no last actor to lose, it
  // stays alive through its own Born.
  setup.empty = true;
  const Handle team = scene.CreateTeam(setup);
  EXPECT_TRUE(scene.FindTeam(team)->actors.empty());
  scene.Born(team);
  const Handle a = scene.TeamAppendActor(team);
  const Handle b = scene.TeamAppendActor(team);
  // Starts at 2 because a and b are in the team already; this loop fills it, and the next append
  // answers 0.
  for (int i = 2; i < LogicScene::kTeamCeiling; ++i) ASSERT_NE(scene.TeamAppendActor(team), 0);
  EXPECT_EQ(scene.TeamAppendActor(team), 0);
  // The team was born before a was added, so a needs a Born of its own. The other appended actors
  // stay unborn, which is why LiveActors lists a alone.
  EXPECT_FALSE(scene.IsActive(a));
  scene.Born(a);
  EXPECT_TRUE(scene.IsActive(a));
  EXPECT_THAT(scene.LiveActors(), ElementsAre(a));
  EXPECT_NE(b, 0);
}

TEST_F(Scene, SkillsDamageBuffAndCallScriptsWithTheirContext) {
  // Row 1 deals 30 within 50 units; row 2 adds 15 to attribute 2 for 3 frames; row 3 calls the
  // script function cb with the hostile actors within 100.
  SkillTable table = ReadSkillTable("battle_skills 1\n"
                                    "1\t0\t30\t50\t0\t0\t0\t-\t-\n"
                                    "2\t1\t0\t0\t2\t15\t3\t-\t-\n"
                                    "3\t2\t0\t100\t0\t0\t0\tcb\t7\n"
                                    "end\n")
                         .table.value();
  scene.SetSkillTable(table);
  const Handle near = scene.CreateTeam(NewTeam(2, 100, 100, -1));
  const Handle far = scene.CreateTeam(NewTeam(1, 200, 100, -1));
  const Handle mine = scene.CreateTeam(NewTeam(1, 110, 100, 1));
  for (Handle t : {near, far, mine}) scene.Born(t);
  const auto n = scene.FindTeam(near)->actors;
  const Handle m = scene.FindTeam(mine)->actors[0];
  // A field skill of camp 1 hits the hostile actors within 50 only, at once outside a frame.
  EXPECT_TRUE(scene.CastFieldSkill(1, 1, 100, 100, 0, {}));
  EXPECT_EQ(scene.Attr(n[0], kAttrHp), 70);
  EXPECT_EQ(scene.Attr(n[1], kAttrHp), 70);
  // m is 10 units from the centre but on the caster's side, and the far actor is 100 away, twice
  // the radius.
  EXPECT_EQ(scene.Attr(m, kAttrHp), 100);
  EXPECT_EQ(scene.Attr(scene.FindTeam(far)->actors[0], kAttrHp), 100);
  // No actor cast it: the damage is taken, dealt by no container.
  EXPECT_THAT(scene.TakeDamageStats(), ElementsAre(DamageRecord{near, 30, 0}, DamageRecord{near, 30, 0}));
  EXPECT_TRUE(scene.TakeDamageStats().empty());
  EXPECT_FALSE(scene.CastFieldSkill(99, 1, 0, 0, 0, {}));
  // A buff on the targets given lasts its frames.
  scene.SetTick(true);
  // m names itself as target, and a given target is taken as it is, without a search for foes. The
  // attack goes from 20 to 35.
  EXPECT_TRUE(scene.ForceCastSkill(m, 2, {m}, 0, 0, 0));
  EXPECT_EQ(scene.Attr(m, kAttrAtkBase), 35);
  Run(3);
  EXPECT_EQ(scene.Attr(m, kAttrAtkBase), 35);
  Run(1);
  EXPECT_EQ(scene.Attr(m, kAttrAtkBase), 20);
  // A script skill hands its context over.
  std::vector<SkillContext> seen;
  scene.SetScriptSkill([&](const SkillContext& c, const SkillDef& d) {
    seen.push_back(c);
    EXPECT_EQ(d.callback, "cb");
  });
  EXPECT_TRUE(scene.ForceCastSkill(m, 3, {}, 100, 100, 5));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].attacker, m);
  EXPECT_EQ(seen[0].camp, 1);
  EXPECT_EQ(seen[0].z, 5);
  // With no targets given, the scene gathered the hostile actors around the cast point itself, in
  // ascending handle order.
  EXPECT_THAT(seen[0].victims, ElementsAre(n[0], n[1], scene.FindTeam(far)->actors[0]));
  // A dead skill is cast where the actor fell.
  scene.FindActor(n[0])->dead_skill = 1;
  // Skill 1 goes off at the fallen actor's place for camp -1, so m, 10 units away, loses 30 of its
  // 100.
  scene.Kill(n[0]);
  EXPECT_EQ(scene.Attr(m, kAttrHp), 70);
}

TEST_F(Scene, AStrikeCarriesTheStrikersFirstSkillOnlyWhenItIsAScriptSkill) {
  SkillTable table;
  table[7] = {7, SkillKind::Script, 0, 0, 0, 0, 0, "summon", {}, {}};
  table[8] = {8, SkillKind::Damage, 50, 0, 0, 0, 0, "", {}, {}};
  scene.SetSkillTable(table);
  std::vector<SkillContext> seen;
  scene.SetScriptSkill([&](const SkillContext& c, const SkillDef&) { seen.push_back(c); });
  struct Case {
    int64_t first_skill;
    std::size_t casts;
  };
  // With 7 in front, the blow also casts the script. With 8 in front nothing is cast: the damage
  // skill is no script, and 7 in second place is not looked at.
  for (const Case c : {Case{7, 1}, Case{8, 0}}) {
    // Reset clears the actors but leaves the skill table and the script function, which were set
    // before the loop.
    scene.Reset(100, 100);
    seen.clear();
    TeamSetup a = NewTeam(1, 100, 100, 1);
    a.skills = {c.first_skill, 7};
    const Handle striker = scene.FindTeam(scene.CreateTeam(a))->actors[0];
    const Handle target = scene.FindTeam(scene.CreateTeam(NewTeam(1, 120, 100, -1)))->actors[0];
    scene.Born(scene.FindActor(striker)->container);
    scene.Born(scene.FindActor(target)->container);
    scene.SetTick(true);
    Run(31);  // one attack period
    ASSERT_EQ(seen.size(), c.casts) << c.first_skill;
    EXPECT_EQ(scene.Attr(target, kAttrHp), 100 - 20) << "the blow itself, and no damage skill with it";
    if (c.casts == 0) continue;
    EXPECT_EQ(seen[0].attacker, striker);
    EXPECT_THAT(seen[0].victims, ElementsAre(target));
    EXPECT_EQ(seen[0].x, 120);
  }
}

}  // namespace

namespace {

TEST_F(Scene, ResetOffsetKeepsWhereActorsStandAndReformSettlesEachOnACellOfItsOwn) {
  const Handle a = scene.CreateTeam(NewTeam(3, 480, 480, 1));
  const Handle b = scene.CreateTeam(NewTeam(2, 600, 480, 1));
  const auto as = scene.FindTeam(a)->actors, bs = scene.FindTeam(b)->actors;
  // Team a's soldiers placed by hand, two on one cell; team b's both on a's first cell.
  scene.SetPosition(as[0], 500, 500, 0);
  scene.SetPosition(as[1], 500, 500, 0);
  scene.SetPosition(as[2], 550, 500, 0);
  for (Handle h : bs) scene.SetPosition(h, 500, 500, 0);
  // Takes the present positions as the formation: an offset is the position less the team's place,
  // so 550 - 480 = 70 and 500 - 600 = -100.
  scene.TeamResetOffset(a);
  scene.TeamResetOffset(b);
  EXPECT_EQ(scene.FindActor(as[2])->offset.x, 70);
  EXPECT_EQ(scene.FindActor(bs[0])->offset.x, -100);
  scene.TryMove(as[2], 900, 900);
  // Both teams are settled in one call, so a soldier of b also gives way to those of a.
  scene.Reform({a, b});
  auto at = [&](Handle h) { return std::pair<double, double>{scene.FindActor(h)->x, scene.FindActor(h)->y}; };
  EXPECT_EQ(at(as[0]), std::make_pair(500.0, 500.0)) << "the first on a cell keeps its place";
  EXPECT_EQ(at(as[2]), std::make_pair(550.0, 500.0));
  std::set<std::pair<int, int>> cells;
  for (Handle h : {as[0], as[1], as[2], bs[0], bs[1]}) cells.insert({WorldToGrid(at(h).first), WorldToGrid(at(h).second)});
  EXPECT_EQ(cells.size(), 5u) << "one cell each";
  for (Handle h : {as[1], bs[0], bs[1]}) {
    // The three that had to move land in the cells next to (20, 20), not merely on some free cell.
    EXPECT_LE(std::abs(WorldToGrid(at(h).first) - WorldToGrid(500)), 1) << h;
    EXPECT_LE(std::abs(WorldToGrid(at(h).second) - WorldToGrid(500)), 1) << h;
  }
  // Offsets follow the settled places, and the order to move is gone.
  const Actor& moved = *scene.FindActor(bs[1]);
  // The place of team b is still x = 600, so a soldier shifted to another cell has its offset
  // shifted by the same amount.
  EXPECT_EQ(moved.offset.x, moved.x - 600);
  Run(30);
  EXPECT_EQ(at(as[2]), std::make_pair(550.0, 500.0));
}

}  // namespace
