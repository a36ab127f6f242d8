// A level's logic file on the client: its objects are created by loader steps of their own, in
// file order, between the logic-file step and the next; the sample level makes its mission board
// and plays to the result the server host reaches from the same data.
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
using ::testing::Contains;
using ::testing::ElementsAre;

// The player's two soldiers on the nation-war scene, settled by the level alone.
std::shared_ptr<SBattleInitData> LevelData(std::optional<std::string> logic_file) {
  CProtoBattleStartData data;
  data.RandSeed = 31;
  CProtoBattleStartArmy mine;
  mine.RoleId = "7001";
  mine.AllianceUid = "0";
  mine.BattleSoldier.push_back(test_support::Soldier("", 0, 1001, 2, 600, 1200, {}, 101));
  data.BattleStartArmy.push_back(mine);
  auto d = g_fnFillPvpBattleData(data, std::string("43"), "7001");
  d->logic_file = logic_file;
  d->manual_settle_param.reset();
  return d;
}

// The assets' copy exists before the road that reads it.
struct LevelAssets {
  test_support::TempAssets assets_;
};

class ClientLevel : public LevelAssets, public test_support::GameRoad {
 protected:
  ClientLevel() : GameRoad("UTC", assets_.root()) { LoadGameAt(1700000000, {"/language/lang_battle.xml"}); }

  void Enter(std::shared_ptr<SBattleInitData> data) {
    auto ctx = std::make_shared<CBattleContext>();
    ctx->battle_data = std::move(data);
    ctx->result_callback = [this] { ++results_; };
    eng_.Call("enter", [&] { g_game_client->EnterGameState(EGameState::Battle, ctx); });
    for (int i = 0; i < 100 && !(Field() && Field()->IsBattleStarted()); ++i) eng_.Advance(0.05);
    ASSERT_TRUE(Field() && Field()->IsBattleStarted());
  }
  CBattleFieldInstance* Field() { return g_fnGetBattleState() ? g_fnGetBattleState()->GetBattleField() : nullptr; }
  bool Has(int64_t index) { return Field()->GetObjectByIndex(index) != nullptr; }

  int results_ = 0;
};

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
  EXPECT_LT(*Field()->GetObjectByIndex(61)->GetHandle(), *Field()->GetObjectByIndex(62)->GetHandle());
  EXPECT_LT(*Field()->GetObjectByIndex(62)->GetHandle(), *Field()->GetObjectByIndex(SIGNAL::BATTLE_SUCCEED)->GetHandle());
  EXPECT_EQ(g_fnGetBattleState()->battle_data()->camera_pos, std::make_pair(300.0, 450.0));
  EXPECT_THAT(eng_.console().Lines(), Contains("Has not dispart the logic and the display of object:CCircleProgress"));
}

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

  for (int i = 0; i < 2000 && results_ == 0; ++i) eng_.Advance(0.1);
  ASSERT_EQ(results_, 1);
  char hash[24];
  std::snprintf(hash, sizeof hash, "0x%016llx", static_cast<unsigned long long>(host.hash));
  const std::string expected = "CGameStateBattle: battle 43 " + std::string(*host.win ? "won" : "lost") + " frame " +
                               std::to_string(host.frame) + " seed " + std::to_string(host.end_seed) + " hash " + hash;
  EXPECT_THAT(eng_.console().Lines(), Contains(expected));
  const CBattleMissionStep* kill = mission->GetStep(11);
  ASSERT_NE(kill, nullptr);
  EXPECT_TRUE(*host.win) << "the field skill fells the enemy team within the time";
  EXPECT_EQ(kill->current_count(), 1) << "the enemy team's fall counts";
}

}  // namespace
