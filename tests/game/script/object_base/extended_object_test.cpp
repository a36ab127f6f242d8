/*
 * Exercises the event lists and timers an extended object keeps, by raising events and advancing
 * time on a live engine and noting what the callbacks receive. The object registers with its
 * engine object, which passes deliveries on to the callbacks, so the tests check both sides. The
 * fixture defines the event name before a test registers for it.
 */
#include "game/script/object_base/extended_object.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace {

using namespace ::testing;

class ExtendedObjectTest : public ::testing::Test {
 protected:
  ExtendedObjectTest() { eng_.events().Define(kPing, "OBJECT_PING"); }
  // A derived destructor body runs before members are destroyed, so leftover objects go while eng_
  // still exists.
  ~ExtendedObjectTest() override { game::game_object::Reset(); }
  static constexpr int kPing = 610;
  engine::Engine eng_{{.resource_root = CLIENT_ASSETS_DIR}};
};

TEST_F(ExtendedObjectTest, AnEventListWhoseLastListenerWentIsUnregisteredOnTheNextDelivery) {
  auto object = game::CGameObject::Create<game::CExtendedObject>();
  std::vector<std::string> heard;
  int key = 0;
  object->RegisterEvent(kPing, this, &key, [&](int id, const engine::EventArgs& args) {
    heard.push_back(std::to_string(id) + " " + std::to_string(args.i) + " " + args.Text(1));
  });
  eng_.events().Raise(kPing, engine::Args(3, "x"));
  object->UnregisterEvent(kPing, this);
  // Unregistering empties the list but keeps the engine registration; the next delivery finds
  // nobody and removes both.
  EXPECT_TRUE(object->GetObject()->IsRegistered(kPing));
  eng_.events().Raise(kPing, 4);
  EXPECT_FALSE(object->HasEventList(kPing));
  EXPECT_FALSE(object->GetObject()->IsRegistered(kPing));
  EXPECT_THAT(heard, ElementsAre("610 3 x"));
}

TEST_F(ExtendedObjectTest, TimersRunTheirListAndARefusedTimerMakesNoEntry) {
  auto object = game::CGameObject::Create<game::CExtendedObject>();
  std::vector<double> ticks;
  auto record = [&](engine::TimerId, double, double, double count, double) { ticks.push_back(count); };
  // A period of zero or infinity yields no id.
  EXPECT_FALSE(object->CreateTimer(0, -1, this, record).has_value());
  EXPECT_FALSE(object->CreateTimer(std::numeric_limits<double>::infinity(), 1, this, record).has_value());
  const auto tick = object->CreateTimer(1.0 / 60, -1, this, record);
  ASSERT_TRUE(tick.has_value());
  EXPECT_TRUE(object->HasTimer(*tick));
  // Three periods plus a nanosecond, so rounding cannot leave the third tick just short.
  eng_.Advance(3.0 / 60 + 1e-9);
  EXPECT_THAT(ticks, ElementsAre(1, 2, 3));
  object->DestroyTimer(*tick);
  // Destroying the same id twice has no further effect.
  object->DestroyTimer(*tick);
  EXPECT_FALSE(object->GetObject()->HasTimer(*tick));
  eng_.Advance(1);
  EXPECT_EQ(ticks.size(), 3u);
}

TEST_F(ExtendedObjectTest, UnregisterAllDropsEventsAndTimersAndTheyEndWithTheObject) {
  for (const bool by_engine : {false, true}) {
    auto object = game::CGameObject::Create<game::CExtendedObject>();
    int calls = 0;
    auto count_event = [&](int, const engine::EventArgs&) { ++calls; };
    auto count_timer = [&](engine::TimerId, double, double, double, double) { ++calls; };
    object->RegisterEvent(kPing, this, nullptr, count_event);
    object->CreateTimer(0.5, -1, this, count_timer);
    if (by_engine) {
      eng_.scene().Destroy(object->GetHandle());
    } else {
      object->UnregisterAll();
      EXPECT_FALSE(object->GetObject()->IsRegistered(kPing));
      EXPECT_EQ(object->GetObject()->TimerCount(), 0u);
    }
    eng_.events().Raise(kPing, 1);
    // Two seconds would give a surviving 0.5 s timer four calls.
    eng_.Advance(2);
    EXPECT_EQ(calls, 0) << by_engine;
  }
}

}  // namespace
