/*
 * Checks the base scene object: its handle registry, destruction, message lists, attached GUIs and
 * the state it passes to the engine object. Each script object is paired with one engine object by
 * handle, and destruction from either side has to end both. Messages go through the engine scene
 * to numbered registrations, while attached GUIs are stored under a key and follow the object's
 * active flag. The actionable variant adds an art resource, picking by the art's rectangle and
 * curve animations whose completion goes through the shared timer table.
 */
#include "game/script/object_base/game_object.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "game/script/common/ui_timer.h"
#include "game/script/object_base/action_object.h"
#include "support/script_error.h"

namespace {

using namespace ::testing;
using test_support::ScriptErrorOf;

// A GUI that follows its active flag with its sprite and logs its life.
struct TagGui {
  TagGui(engine::Layout* sprite, std::vector<std::string>* log, std::string name)
      : sprite(sprite), log(log), name(std::move(name)) {
    // The parameter was moved into the member of the same name, so this-> is required; the bare
    // name would read the moved-from parameter.
    log->push_back("made " + this->name);
  }
  ~TagGui() { log->push_back("deleted " + name); }
  void SetActive(bool active) {
    // The sprite pointer may be null, in which case the active flag has nothing to act on.
    if (sprite) sprite->SetVisible(active);
  }
  engine::Layout* sprite;
  std::vector<std::string>* log;
  std::string name;
};

class GameObjectTest : public ::testing::Test {
 protected:
  ~GameObjectTest() override {
    // Both the object registry and the timer table outlive a single test, so they are emptied
    // here, while eng_ is still alive, to keep one test's leftovers from the next.
    game::game_object::Reset();
    game::CTimerData::Reset();
  }
  // The message id sits at index 2. Index 7 holds 5, so a handler that logs v[7] records the last
  // value, which in Msg(5) happens to equal the id.
  engine::MessageValues Msg(int64_t id) { return {7, 8, id, 1, 2, 3, 4, 5}; }

  engine::Engine eng_{{.resource_root = CLIENT_ASSETS_DIR}};
};

TEST_F(GameObjectTest, ASecondLiveObjectOfTheSameHandleFailsItsAssertion) {
  auto first = game::CGameObject::Create<game::CGameObject>();
  engine::SceneObject& engine_object = *first->GetObject();
  // Wrapping an engine object that already has a script object must fail as a script error, and
  // the failed attempt must not replace the first object in the registry.
  EXPECT_THAT(ScriptErrorOf([&] { game::CGameObject::Create<game::CGameObjectWrap>(engine_object); }),
              ::testing::HasSubstr("already has a scene object"));
  EXPECT_EQ(game::CGameObject::FindByHandle(first->GetHandle()), first);
  // The first keeps its engine callbacks.
  eng_.scene().Destroy(first->GetHandle());
  EXPECT_FALSE(first->IsValid());
  // A wrap of an object no scene object holds is fine.
  engine::SceneObject& loose = eng_.scene().Create(engine::ObjectKind::Wrapped);
  auto wrap = game::CGameObject::Create<game::CGameObjectWrap>(loose);
  EXPECT_EQ(wrap->GetObject(), &loose);
}

TEST_F(GameObjectTest, DestructionRunsOnceFromEitherSide) {
  for (const bool by_engine : {true, false}) {
    auto object = game::CGameObject::Create<game::CGameObject>();
    // The handle is copied up front because the lookups below need it after the object has lost
    // its engine side.
    const engine::ObjectHandle handle = object->GetHandle();
    std::vector<std::string> log;
    int listener_key = 0;
    object->RegisterDestroy(this, &listener_key, [&] {
      // Looks the object up from inside the destroy listener, to show that the registry entry is
      // already gone when listeners run.
      log.push_back(game::CGameObject::FindByHandle(handle) ? "found" : "none");
    });
    object->AppendUi<TagGui>({.gui_file = "/gui/backbtn.gui"}, &log, "tag");
    if (by_engine)
      eng_.scene().Destroy(handle);
    else
      object->Destroy();
    // The order is part of the rule: the attached GUI is deleted first, then the listener runs and
    // finds no object under the handle.
    EXPECT_THAT(log, ElementsAre("made tag", "deleted tag", "none")) << by_engine;
    EXPECT_EQ(game::CGameObject::FindByHandle(handle), nullptr);
    EXPECT_EQ(eng_.scene().Find(handle), nullptr);
    EXPECT_FALSE(object->IsValid());
    // A second Destroy is a script error, and the unchanged log size shows that neither the GUI
    // nor the listener is torn down twice.
    EXPECT_THAT(ScriptErrorOf([&] { object->Destroy(); }), ::testing::HasSubstr("destroyed already"));
    EXPECT_EQ(log.size(), 3u);
  }
  EXPECT_EQ(game::CGameObject::LiveCount(), 0u);
}

// Uses no fixture, because the first engine has to end inside the test while its object is still
// registered.
TEST(GameObjectRegistry, AnObjectLeftByAnEngineThatIsGoneLeavesTheNextEngineAlone) {
  {
    engine::Engine old({});
    game::CGameObject::Create<game::CGameObject>();
  }
  engine::Engine eng({});
  engine::SceneObject& fresh = eng.scene().Create(engine::ObjectKind::Plain);  // handle 1 again
  // The leftover object and fresh share handle 1. A reset that destroyed by handle alone would
  // take fresh out of the new scene.
  game::game_object::Reset();
  EXPECT_EQ(eng.scene().Find(fresh.handle()), &fresh);
  EXPECT_EQ(game::CGameObject::LiveCount(), 0u);
}

TEST_F(GameObjectTest, MessageListsGoOnlyWhenAMessageFindsNobody) {
  auto object = game::CGameObject::Create<game::CGameObject>();
  std::vector<int64_t> heard;
  const int only = object->RegisterMessage(5, this, [&](const engine::MessageValues& v) { heard.push_back(v[7]); });
  eng_.scene().Send(object->GetHandle(), Msg(5));
  EXPECT_THAT(heard, ElementsAre(5));
  object->UnregisterMessage(only);
  object->UnregisterMessage(only);  // not registered any more: nothing
  object->UnregisterMessage(1234);
  EXPECT_TRUE(object->HasMessageList(5));
  eng_.scene().Send(object->GetHandle(), Msg(6));  // another id leaves it
  EXPECT_TRUE(object->HasMessageList(5));
  // This is the first message 5 since the list became empty, so this delivery removes the list.
  eng_.scene().Send(object->GetHandle(), Msg(5));
  EXPECT_FALSE(object->HasMessageList(5));
  EXPECT_EQ(heard.size(), 1u);

  // A handler may remove itself while the list runs; the next registration makes a new list.
  int runs = 0;
  // Declared before the registration because the handler captures it by reference; its number is
  // known only once RegisterMessage returns.
  int self = 0;
  self = object->RegisterMessage(5, this, [&](const engine::MessageValues&) {
    ++runs;
    object->UnregisterMessage(self);
  });
  object->RegisterMessage(5, this, [&](const engine::MessageValues&) { ++runs; });
  eng_.scene().Send(object->GetHandle(), Msg(5));
  eng_.scene().Send(object->GetHandle(), Msg(5));
  // The first message runs both handlers, the second only the one that stayed: 2 + 1 = 3. Removing
  // an entry during the run must not skip the one after it.
  EXPECT_EQ(runs, 3);
}

TEST_F(GameObjectTest, RegistrationNumbersNeverRepeat) {
  auto object = game::CGameObject::Create<game::CGameObject>();
  auto none = [](const engine::MessageValues&) {};
  EXPECT_EQ(object->RegisterMessage(1, this, none), 1);
  EXPECT_EQ(object->RegisterMessage(1, this, none), 2);
  // Clearing the lists does not restart the numbering, so an old number kept by a caller cannot
  // remove a later registration. Here 1 and 2 are dropped and the next is 3.
  object->UnregisterMessageAll();
  EXPECT_FALSE(object->HasMessageList(1));
  EXPECT_EQ(object->RegisterMessage(2, this, none), 3);
  object->UnregisterAll();
  EXPECT_EQ(object->RegisterMessage(1, this, none), 4);
  EXPECT_EQ(object->max_msg_delegate_item_id(), 4);
}

TEST_F(GameObjectTest, AttachedGuisAreOnePerKeyAndFollowTheObjectsActivity) {
  auto object = game::CGameObject::Create<game::CGameObject>();
  std::vector<std::string> log;
  object->AppendUi<TagGui>({.gui_file = "/gui/backbtn.gui"}, &log, "first");
  // Neither call gives a unique_name, so both land on the same key. The old GUI is deleted before
  // the new one is constructed, as the log order shows.
  TagGui* second = object->AppendUi<TagGui>({.gui_file = "/gui/backbtn.gui"}, &log, "second");
  EXPECT_THAT(log, ElementsAre("made first", "deleted first", "made second"));
  EXPECT_EQ(object->AttachedUiCount(), 1u);
  EXPECT_EQ(object->GetObject()->attached().size(), 1u);

  object->SetActive(false);
  EXPECT_EQ(object->GetObject()->active_sets(), 1);
  EXPECT_FALSE(second->sprite->visible());
  TagGui* late = object->AppendUi<TagGui>({.gui_file = "/gui/backbtn.gui", .unique_name = "late"}, &log, "late");
  EXPECT_FALSE(late->sprite->visible());  // attached to an inactive object: hidden
  EXPECT_TRUE(object->HasUi("late"));
  object->SetActive(false);  // the current value: no engine call, GUIs untouched
  // Shown by hand against the object's inactive state, so that a repeated SetActive(false) that
  // still reached the GUIs would be noticed.
  late->sprite->SetVisible(true);
  EXPECT_EQ(object->GetObject()->active_sets(), 1);
  EXPECT_TRUE(late->sprite->visible());
  object->SetActive(true);
  EXPECT_EQ(object->GetObject()->active_sets(), 2);
  EXPECT_TRUE(object->GetObject()->active());
  EXPECT_TRUE(second->sprite->visible());
  object->RemoveUi("late");
  // Removing a key that is no longer there does nothing; the last log entry stays the single
  // deletion.
  object->RemoveUi("late");
  EXPECT_EQ(log.back(), "deleted late");
  EXPECT_EQ(object->GetObject()->attached().count("late"), 0u);
  object->Destroy();
  EXPECT_EQ(log.back(), "deleted second");
}

TEST_F(GameObjectTest, PassThroughStateReachesTheEngineObject) {
  auto object = game::CGameObject::Create<game::CGameObject>();
  engine::SceneObject& o = *object->GetObject();
  struct Case {
    uint32_t mask;
    std::optional<bool> enabled;
    bool pickable;
  };
  // With the flag left out the object is pickable, an explicit false turns that off, and an
  // explicit true turns it on again. The mask is written in each case.
  for (const Case& c : {Case{2, std::nullopt, true}, Case{2, false, false}, Case{1, true, true}}) {
    object->SetPickableMask(c.mask, c.enabled);
    EXPECT_EQ(o.pick_mask, c.mask);
    EXPECT_EQ(o.pickable, c.pickable);
  }
  object->SetPosition(1, 2, 3);
  object->SetDepth(4);
  object->SetColor(1, 2, 3, 4);
  object->SetCameraVisible(false);
  object->SetPermanent(true);
  EXPECT_EQ(object->GetPosition().y, 2);
  EXPECT_EQ(object->GetDepth(), 4);
  EXPECT_EQ(object->GetColor()[3], 4);
  EXPECT_FALSE(o.camera_visible);
  EXPECT_TRUE(o.permanent);
  // Only the path and three vectors are given, so the checks below pin the defaults: count -1,
  // replay mode and the flag off.
  const int particle = object->PlayParticle("/effect/a.par", {}, {1, 1, 1}, {0, 0, 0});
  const engine::ParticleRequest& p = o.particles().at(particle);
  EXPECT_EQ(p.count, -1);
  EXPECT_EQ(p.mode, engine::kParticleReplay);
  EXPECT_FALSE(p.flag);
  object->StopParticle(particle);
  EXPECT_TRUE(o.particles().empty());
  EXPECT_FALSE(object->IsDead());
}

TEST_F(GameObjectTest, ActionalObjectsKeepTheirFirstArtAndPickByItsRectangle) {
  auto object = game::CGameObject::Create<game::CActionalObject>(1);
  object->SetPosition(100, 0, 0);
  object->SetupResource(4);
  // The script side keeps the id given at creation, 1, although the engine object now draws art 4.
  EXPECT_EQ(object->GetResourceId(), 1);
  EXPECT_EQ(object->GetObject()->art_id(), 4);
  // Art 4 of the sample table reaches from -96 to 96 across.
  EXPECT_TRUE(object->CanSelectInWorld(190, 0));
  // The object stands at x = 100, so its right edge is 100 + 96 = 196: 190 is inside and 200
  // outside.
  EXPECT_FALSE(object->CanSelectInWorld(200, 0));
  // The box is relative to the object: its position of 100 is not added in.
  EXPECT_EQ(object->GetBoundingbox(), (std::array<double, 4>{-96, -48, 96, 144}));

  // An invalid resource id is reported on the console but still creates an object, one without a
  // bounding box.
  auto invalid = game::CGameObject::Create<game::CActionalObject>(-1);
  EXPECT_TRUE(eng_.console().Has("actional object resource invalid!!!!!!!!"));
  EXPECT_EQ(invalid->GetResourceId(), -1);
  EXPECT_FALSE(invalid->GetBoundingbox().has_value());

  // A curve without a file schedules nothing; with a file and a completion, one delayed call.
  int done = 0;
  object->PlayCurveAnim(std::nullopt, true, true, [&] { ++done; });
  EXPECT_TRUE(object->GetObject()->curves.empty());
  EXPECT_TRUE(game::CTimerData::Singleton().map_used.empty());
  object->PlayCurveAnim("/curve_anim/fadein_15.ca", std::nullopt, true, [&] { ++done; });
  ASSERT_EQ(object->GetObject()->curves.size(), 1u);
  // An omitted first flag reaches the engine as false.
  EXPECT_FALSE(object->GetObject()->curves[0].flag1);
  EXPECT_TRUE(object->GetObject()->curves[0].flag2);
  // The completion waits as one timer entry.
  EXPECT_EQ(game::CTimerData::Singleton().map_used.size(), 1u);
}

}  // namespace
