/*
 * Drives the state manager through switches between the world map, the battle and the base, and
 * checks what each switch reports, blocks and leaves behind. A switch sets a pending id and an
 * input mask, reports the scene load to the context's callbacks, and clears both when the entry
 * ends. The world map's entry ends only once a map list arrives, so tests call MapListed after
 * entering it. The callbacks write to one shared log, which shows both their order and the
 * requests that were dropped.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "game/game_states.h"
#include "game/login_res/common/script_config_net.h"
#include "game/script/common/game_state.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_client.h"
#include "game/script/game_state_main.h"

namespace {

using game::EGameState;
using namespace ::testing;

class GameStateManager : public ::testing::Test {
 protected:
  // The world map's scene reads the game's tables.
  void SetUp() override {
    // The network state is not part of the fixture's own objects, so it is reset before and after
    // each test to keep one from reaching into the next.
    game::net_detail::Reset();
    game::game_wov::Init();
  }
  void TearDown() override {
    game::game_wov::Release();
    game::net_detail::Reset();
  }

  // A context whose callbacks log, and whose end callback notes whether a mask was still open.
  game::StateContextPtr Logging(const std::string& who) {
    auto ctx = std::make_shared<game::CStateContext>();
    ctx->load_scene_callback = [this, who](EGameState s) { log_.push_back(who + " begin " + Name(s)); };
    ctx->load_scene_complete_callback = [this, who](EGameState s) { log_.push_back(who + " loaded " + Name(s)); };
    // The suffix "masked" records that input was still blocked while the end callback ran, so the
    // log itself shows that the mask closes only after it.
    ctx->enter_state_end_callback = [this, who](EGameState s) {
      log_.push_back(who + " end " + Name(s) + (eng_.net().IsInputBlocked() ? " masked" : ""));
    };
    return ctx;
  }
  static std::string Name(EGameState s) { return std::to_string(static_cast<int>(s)); }
  // EnterState alone reports only the start of the load. Advancing by zero runs what is already
  // due, which finishes the scene load without moving the clock.
  void Enter(EGameState id, game::StateContextPtr ctx = nullptr) {
    eng_.Call("test", [&] { mgr_.EnterState(id, std::move(ctx)); });
    eng_.Advance(0);
  }
  // The world map's entry ends at its first map list.
  void MapListed() {
    // A reply with nothing filled in is enough, since its arrival is what ends the entry.
    game::CProtoLogic2ClientMapListResp reply;
    eng_.Call("test", [&] {
      dynamic_cast<game::CGameStateMain*>(mgr_.GetState(EGameState::Main))->HandleMapListResp(&reply, 0);
    });
  }

  // The engine is declared before the manager and so destroyed after it. A manager deleted during
  // a switch closes its mask on the engine, which must still exist then.
  engine::Engine eng_{{.resource_root = CLIENT_ASSETS_DIR}};
  game::CGameStateMgr mgr_{game::game_states::Make()};
  std::vector<std::string> log_;
};

TEST_F(GameStateManager, HoldsExactlyTheThreeStatesOfTheSystem) {
  ASSERT_NE(mgr_.GetState(EGameState::Main), nullptr);
  EXPECT_EQ(mgr_.GetState(EGameState::Main)->GetName(), "CGameStateMain");
  EXPECT_EQ(mgr_.GetState(EGameState::Battle)->GetName(), "CGameStateBattle");
  EXPECT_EQ(mgr_.GetState(EGameState::MainBase)->GetName(), "CGameStateMainBase");
  // Login is a state the engine knows but the manager has no object for. Later tests use it as a
  // place to come from that is not a game state.
  EXPECT_EQ(mgr_.GetState(EGameState::Login), nullptr);
  EXPECT_TRUE(eng_.states().HasTick(static_cast<int>(EGameState::Battle)));
  EXPECT_TRUE(eng_.states().HasTick(static_cast<int>(EGameState::MainBase)));
  EXPECT_FALSE(eng_.states().HasTick(static_cast<int>(EGameState::Main)));
}

TEST_F(GameStateManager, EachStateReportsItsSceneLoadInItsOwnOrderAndTheMaskClosesAfterTheCaller) {
  eng_.states().Request(static_cast<int>(EGameState::Login));
  Enter(EGameState::Main, Logging("a"));
  // The scene has loaded by now, but Main stays pending until the map list arrives.
  EXPECT_EQ(mgr_.next_enter_state(), EGameState::Main);
  MapListed();
  EXPECT_FALSE(mgr_.next_enter_state());
  EXPECT_FALSE(eng_.net().IsInputBlocked());
  Enter(EGameState::Battle, Logging("b"));
  eng_.Advance(0.1);  // the battle's loading steps
  Enter(EGameState::MainBase, Logging("c"));
  EXPECT_THAT(log_, ElementsAre("a begin 4", "a loaded 4", "a end 4 masked", "b begin 5", "b loaded 5",
                                "b end 5 masked", "c begin 6", "c loaded 6", "c end 6 masked"));
  EXPECT_EQ(eng_.states().Current(), static_cast<int>(EGameState::MainBase));
  EXPECT_TRUE(mgr_.GetState(EGameState::MainBase)->VirtualIsLoadStateEnd());
}

TEST_F(GameStateManager, RequestsForTheCurrentStateOrWhilePendingAreDropped) {
  Enter(EGameState::Main, Logging("a"));
  MapListed();
  // Main is already the current state, so this request is dropped and "again" never shows in the
  // log.
  Enter(EGameState::Main, Logging("again"));
  eng_.Call("test", [&] {
    mgr_.EnterState(EGameState::Battle, Logging("b"));
    // Battle is still pending inside this call, so the second request is dropped rather than
    // queued, and its context's callbacks do not run.
    mgr_.EnterState(EGameState::MainBase, Logging("dropped"));
    EXPECT_EQ(mgr_.next_enter_state(), EGameState::Battle);
  });
  EXPECT_TRUE(eng_.net().IsInputBlocked());
  eng_.Advance(0.1);
  Enter(EGameState::MainBase, Logging("c"));
  EXPECT_THAT(log_, ElementsAre("a begin 4", "a loaded 4", "a end 4 masked", "b begin 5", "b loaded 5",
                                "b end 5 masked", "c begin 6", "c loaded 6", "c end 6 masked"));
}

TEST_F(GameStateManager, AnIdWithoutAStateObjectDoesNotBlockLaterSwitches) {
  Enter(EGameState::Drama, Logging("x"));
  EXPECT_FALSE(mgr_.next_enter_state());
  EXPECT_FALSE(eng_.net().IsInputBlocked());
  EXPECT_TRUE(eng_.console().HasPart("no state object for state 8"));
  Enter(EGameState::Main, Logging("a"));
  MapListed();
  EXPECT_EQ(eng_.states().Current(), static_cast<int>(EGameState::Main));
  // There is no line from "x": an id without a state object runs none of its context's callbacks.
  EXPECT_THAT(log_, ElementsAre("a begin 4", "a loaded 4", "a end 4 masked"));
}

TEST_F(GameStateManager, ReturnAndLastStateFollowWhereTheStateWasEnteredFrom) {
  eng_.states().Request(static_cast<int>(EGameState::Login));
  Enter(EGameState::Battle);
  EXPECT_EQ(mgr_.GetLastState(), mgr_.GetState(EGameState::Main)) << "entered from an engine state";
  // GetLastState names Main here because Login has no object, yet the return goes to Login, where
  // the battle was really entered from.
  eng_.Call("test", [&] { mgr_.ReturnLastState(); });
  EXPECT_EQ(eng_.states().Current(), static_cast<int>(EGameState::Login));
  EXPECT_EQ(mgr_.GetLastState(), nullptr);
  Enter(EGameState::Main);
  MapListed();
  Enter(EGameState::MainBase);
  EXPECT_EQ(mgr_.GetLastState(), mgr_.GetState(EGameState::Main));
}

TEST_F(GameStateManager, PostEnterCallbacksRunOnceOnTheNextEntry) {
  Enter(EGameState::MainBase);
  int runs = 0;
  const int owner = 0;
  game::CGameState* main = mgr_.GetState(EGameState::Main);
  main->AddPostEnterDelegate(&owner, [&](const void* o) {
    EXPECT_EQ(o, &owner);
    ++runs;
    // Registered from inside a running callback, this one would add 100. A total of 1 therefore
    // shows that it has not run and that the first callback did not run a second time.
    main->AddPostEnterDelegate(nullptr, [&](const void*) { runs += 100; });
  });
  Enter(EGameState::Main);
  MapListed();
  Enter(EGameState::MainBase);
  Enter(EGameState::Main);
  EXPECT_EQ(runs, 1);
}

TEST_F(GameStateManager, LeavingAStateCancelsItsPendingSceneLoad) {
  eng_.Call("test", [&] { mgr_.EnterState(EGameState::Main, Logging("a")); });
  // This request goes to the engine directly and bypasses the manager, so the manager must learn
  // from the state being left that its switch is over.
  eng_.states().Request(static_cast<int>(EGameState::Login));  // the engine leaves before the load ends
  // A load that had not been cancelled would have a full second to report "a loaded 4".
  eng_.Advance(1);
  EXPECT_THAT(log_, ElementsAre("a begin 4"));
  EXPECT_FALSE(mgr_.GetState(EGameState::Main)->IsRunning());
  // The switch that never ended leaves neither its mask nor a pending id behind.
  EXPECT_FALSE(mgr_.next_enter_state());
  EXPECT_FALSE(eng_.net().IsInputBlocked());
  Enter(EGameState::MainBase, Logging("b"));
  EXPECT_EQ(eng_.states().Current(), static_cast<int>(EGameState::MainBase));
}

// The fixture's manager lives as long as the test, so this one is held by a pointer and deleted in
// mid-switch while the engine lives on to be asked about its mask.
TEST(GameStateManagerDeletion, DeletingTheManagerDuringASwitchClosesItsMask) {
  game::net_detail::Reset();
  engine::Engine eng{{}};
  auto mgr = std::make_unique<game::CGameStateMgr>(game::game_states::Make());
  eng.Call("test", [&] { mgr->EnterState(EGameState::Main); });
  ASSERT_TRUE(eng.net().IsInputBlocked());
  mgr.reset();
  EXPECT_FALSE(eng.net().IsInputBlocked());
  game::net_detail::Reset();
}

}  // namespace
