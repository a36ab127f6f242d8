// Script objects of battle-logic objects: the handle table, message registrations and their
// ids, destroy listeners, refused timers and detectors, and the state machine slot.
#include "game/script/battle/logic_object.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/script/battle/logic_actor.h"
#include "support/battle_field.h"
#include "support/script_error.h"

namespace {

using namespace game;
using namespace ::testing;
using engine::battle::Message;

class LogicObjectTest : public ::testing::Test {
 protected:
  test_support::BattleField bf;
};

TEST_F(LogicObjectTest, RegistrationIdsRunAcrossMessageIdsAndAreNeverFreed) {
  CLogicObject* obj = CLogicObject::NewPlain();
  std::vector<int> seen;
  // Ids are counted per object, not per message id: 500 gets 1, 501 gets 2 and 500 again gets 3.
  EXPECT_EQ(obj->RegisterMessage(500, this, [&](const Message&) { seen.push_back(1); }), 1);
  EXPECT_EQ(obj->RegisterMessage(501, this, [&](const Message&) { seen.push_back(2); }), 2);
  EXPECT_EQ(obj->RegisterMessage(500, this, [&](const Message&) { seen.push_back(3); }), 3);
  obj->UnregisterMessage(2);
  obj->UnregisterMessage(99);  // not held: ignored
  // The withdrawn id 2 is not given out again, so a caller still holding it can't withdraw
  // somebody else's registration.
  EXPECT_EQ(obj->RegisterMessage(501, this, [&](const Message&) { seen.push_back(4); }), 4);
  const LogicHandle h = *obj->GetHandle();
  bf.logic().SendMessage({h, h, 500, 0, 0, 0, 0, ""});
  bf.logic().SendMessage({h, h, 501, 0, 0, 0, 0, ""});
  // Message 500 reaches 1 and 3 in the order they registered, message 501 only 4, as 2 was
  // withdrawn.
  EXPECT_THAT(seen, ElementsAre(1, 3, 4));
}

TEST_F(LogicObjectTest, AMessageIdWithEveryRegistrationWithdrawnDropsItsDelegateAtTheNextMessage) {
  CLogicObject* obj = CLogicObject::NewPlain();
  const LogicHandle h = *obj->GetHandle();
  const int64_t a = obj->RegisterMessage(500, this, [](const Message&) {});
  const int64_t b = obj->RegisterMessage(500, this, [](const Message&) {});
  obj->UnregisterMessage(a);
  obj->UnregisterMessage(b);
  // Withdrawing the last registration leaves the delegate in place; the next message of that id
  // finds it empty and drops it.
  EXPECT_TRUE(obj->HasMessageDelegate(500));
  bf.logic().SendMessage({h, h, 500, 0, 0, 0, 0, ""});
  EXPECT_FALSE(obj->HasMessageDelegate(500));
  int calls = 0;
  // Registering after the drop has to set up a new delegate, or this call would not be reached.
  obj->RegisterMessage(500, this, [&](const Message&) { ++calls; });
  bf.logic().SendMessage({h, h, 500, 0, 0, 0, 0, ""});
  EXPECT_EQ(calls, 1);
}

TEST_F(LogicObjectTest, DestroyListenersFindTheHandleGone) {
  CLogicObject* obj = CLogicObject::NewPlain();
  const LogicHandle h = *obj->GetHandle();
  EXPECT_EQ(CLogicObject::GetScriptObject(h), obj);
  // Proves that the listener ran; its own expectations would be skipped silently if it did not.
  bool ran = false;
  obj->RegisterDestroy(this, nullptr, [&] {
    ran = true;
    EXPECT_EQ(CLogicObject::GetScriptObject(h), nullptr);
    EXPECT_EQ(bf.logic().Find(h), nullptr);
  });
  obj->Delete();
  EXPECT_TRUE(ran);
  EXPECT_EQ(CLogicObject::GetScriptObject(std::nullopt), nullptr);
  EXPECT_TRUE(bf.field().GetLogicObjectTable().empty());
}

TEST_F(LogicObjectTest, DeletingAfterTheLogicDestroyedTheNativeObjectSkipsTheSelfDestruction) {
  CLogicObject* obj = CLogicObject::NewPlain();
  const LogicHandle h = *obj->GetHandle();
  // Empty callbacks cut the link to the script object, so destroying the native object leaves obj
  // alive. Its Delete then finds nothing native to destroy but must still run the listeners.
  bf.logic().SetCallbacks(h, {});
  bf.logic().Destroy(h);
  int ran = 0;
  obj->RegisterDestroy(this, nullptr, [&] { ++ran; });
  obj->Delete();
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(CLogicObject::GetScriptObject(h), nullptr);
  // The logic destroying an object with its callbacks deletes the script object.
  CLogicObject* other = CLogicObject::NewPlain();
  const LogicHandle oh = *other->GetHandle();
  // The callbacks are still set here, so this one call takes the script object along.
  bf.logic().Destroy(oh);
  EXPECT_EQ(CLogicObject::GetScriptObject(oh), nullptr);
}

TEST_F(LogicObjectTest, RefusedTimersAndDetectorsAnswerNegativeAndStoreNothing) {
  CLogicObject* obj = CLogicObject::NewPlain();
  int fired = 0;
  // An interval of 0 and, below, a count of 0 are both refused with a negative id.
  EXPECT_LT(obj->CreateFrameTimer(0, 1, this, [&](const auto&) { ++fired; }), 0);
  EXPECT_LT(obj->CreateFrameTimer(1, 0, this, [&](const auto&) { ++fired; }), 0);
  engine::battle::DetectorSetup bad;
  bad.kind = engine::battle::DetectorKind::ActorGrid;
  // No object has this handle, so the detector would have nothing to watch.
  bad.subject = 9999;
  EXPECT_LT(obj->RegisterTrigger(bad, this, [](const auto&) {}, true), 0);
  // At 30 steps per second, 0.1 seconds are 3 steps: the timer fires at steps 3 and 6 and then
  // ends, having reached its count of 2. The firing number starts at 1.
  const int id = obj->CreateFrameTimer(0.1, 2, this, [&](const engine::battle::TimerFiring& f) {
    ++fired;
    EXPECT_EQ(f.firing, fired);
  });
  ASSERT_GE(id, 0);
  bf.Steps(2);
  EXPECT_DOUBLE_EQ(obj->GetTimerRunningTime(id), 2 / 30.0);
  // An id that is not in use answers 0 instead of failing.
  EXPECT_EQ(obj->GetTimerRunningTime(id + 1), 0.0);
  bf.Steps(10);
  EXPECT_EQ(fired, 2);
  // Withdrawing everything stops a repeating timer.
  obj->CreateFrameTimer(1.0 / 30, -1, this, [&](const auto&) { ++fired; });
  // An interval of one step with count -1 repeats without end. This step brings the third firing,
  // and the five after UnregisterAll add none.
  bf.Steps(1);
  obj->UnregisterAll();
  bf.Steps(5);
  EXPECT_EQ(fired, 3);
}

TEST_F(LogicObjectTest, ASecondScriptObjectForOneHandleFailsTheAssertion) {
  // The team is made directly in the logic, so its actor has no script object yet and the first
  // New below is the one that takes the handle.
  engine::battle::TeamSetup setup;
  setup.count = 1;
  const LogicHandle team = bf.logic().CreateTeam(setup);
  const LogicHandle actor = bf.logic().FindTeam(team)->actors[0];
  CLogicObject::New<CLogicActor>(actor);
  EXPECT_THAT(test_support::ScriptErrorOf([&] { CLogicObject::New<CLogicActor>(actor); }),
              ::testing::HasSubstr("already has a script object"));
  // The handle exists but belongs to a team, so it is refused for its type and not for being
  // taken.
  EXPECT_THAT(test_support::ScriptErrorOf([&] { CLogicObject::New<CLogicActor>(team); }),
              ::testing::HasSubstr("no actor"));
}

// Counts deletions through a pointer to the test's own variable, so the number can be read after
// the machine is gone.
struct CountingMachine : CLogicStateMachine {
  explicit CountingMachine(int* deleted) : deleted(deleted) {}
  ~CountingMachine() override { ++*deleted; }
  int* deleted;
};

TEST_F(LogicObjectTest, ASecondStateMachineDeletesTheFirst) {
  CLogicObject* obj = CLogicObject::NewPlain();
  int deleted = 0;
  obj->SetStateMachine(std::make_unique<CountingMachine>(&deleted));
  // The object owns its machine: setting a new one deletes the old, and deleting the object takes
  // the last one with it.
  obj->SetStateMachine(std::make_unique<CountingMachine>(&deleted));
  EXPECT_EQ(deleted, 1);
  obj->Delete();
  EXPECT_EQ(deleted, 2);
}

}  // namespace
