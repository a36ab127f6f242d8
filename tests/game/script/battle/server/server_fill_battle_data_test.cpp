// The server host's battle: the init data of a battle request, the factory's refusal of guide
// objects, and a whole battle from the request to its result.
#include "game/script/battle/server/server_fill_battle_data.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/script/battle/server/host_battle.h"
#include "game/script/battle/server/server_scene_factory.h"
#include "support/field_instance.h"
#include "support/script_error.h"

namespace {

using namespace game;
using test_support::Soldier;
using namespace ::testing;

// Follows one battle request through the server host: the init data filled from it, a field loaded
// from that data and stepped to a result, and two host battles compared. Request() gives the first
// army two units and the second army one, 120 apart in x, and tests copy it before changing it.
// The fixture's field serves the tests that load a battle or read logged lines; g_fnRunHostBattle
// works apart from it, so the last test finds that field still empty.
CProtoS2SBattleDataReq Request() {
  CProtoS2SBattleDataReq r;
  r.BattleId = "900001";
  r.BattleStartData.RandSeed = 99;
  CProtoBattleStartArmy mine, foe;
  mine.RoleId = "10001";
  foe.RoleId = "20002";
  mine.BattleSoldier.push_back(Soldier("", 0, 1001, 2, 480, 480));
  foe.BattleSoldier.push_back(Soldier("", 0, 1001, 1, 600, 480));
  r.BattleStartData.BattleStartArmy = {mine, foe};
  return r;
}

class ServerFillBattleDataTest : public ::testing::Test {
 protected:
  test_support::FieldInstance fi;
};

TEST_F(ServerFillBattleDataTest, ThePvpWiringOnTheNationWarScene) {
  const auto d = g_fnServerFillBattleData(Request());
  EXPECT_EQ(d->player_id, "10001");
  EXPECT_EQ(d->scene_file, "/scene_config/nation_war.xml");
  EXPECT_EQ(d->forbidden_file, d->scene_file);
  EXPECT_EQ(d->time_init, 900);
  EXPECT_EQ(d->time_send_army_init, 0);
  EXPECT_TRUE(d->can_timeout_end);
  EXPECT_FALSE(d->can_alldead_end);
  EXPECT_TRUE(d->can_campdead_end);
  EXPECT_EQ(d->battle_syn_id, 900001u);
  EXPECT_EQ(d->battle_random_seed, 99);
  EXPECT_FALSE(d->type.has_value());
  ASSERT_TRUE(d->manual_settle_param.has_value());
  EXPECT_EQ(d->manual_settle_param->succeed_param.input_signal_on[0], SIGNAL::BATTLE_FIELD_ENEMY_ELIMINATED);
  // The fail side's five signal places stay zero, so only the succeed side names a signal.
  EXPECT_EQ(d->manual_settle_param->fail_param.input_signal_on, (std::array<int64_t, 5>{}));
  ASSERT_EQ(d->unit_data_init->size(), 2u);
  // The first army's role becomes player_id, and the second army is put in camp -1 against the
  // player's camp 1.
  EXPECT_EQ((*d->unit_data_init)[1].CampId, -1);
}

TEST_F(ServerFillBattleDataTest, ABattleIdThatIsNoUnsignedNumberGivesALineAndSyncIdZero) {
  CProtoS2SBattleDataReq r = Request();
  r.BattleId = "12ab";
  const auto d = g_fnServerFillBattleData(r);
  // The digits at the front are not taken on their own: "12ab" leaves the id unset, which differs
  // from holding 0, and the text is logged.
  EXPECT_FALSE(d->battle_syn_id.has_value());
  EXPECT_THAT(fi.Lines(), Contains(HasSubstr("battle id \"12ab\" is not an unsigned number")));
}

TEST_F(ServerFillBattleDataTest, AGuideObjectIsRefusedOnTheServer) {
  EXPECT_THAT(test_support::ScriptErrorOf([] { g_fnSceneCreateGuideReferenceObj(); }),
              HasSubstr("Guide object should not be created in server"));
}

TEST_F(ServerFillBattleDataTest, TheHostPlaysTheBattleToItsResult) {
  g_fnBattleFieldLoadData(fi.field(), g_fnServerFillBattleData(Request()), nullptr);
  EXPECT_EQ(fi.field().GetPlayerId(), "10001");
  EXPECT_EQ(fi.logic().BattleLogId(), 900001);
  EXPECT_EQ(fi.field().GetCampAlive(1), 2);
  int frames = 0;
  // The bound is one frame past 900 * 30 = 27000, so a battle without a result ends the loop and
  // fails the assertion below instead of hanging.
  while (!fi.field().GetBattleResult() && frames < 27001) {
    fi.logic().Step();
    ++frames;
  }
  ASSERT_TRUE(fi.field().GetBattleResult().has_value());
  EXPECT_TRUE(*fi.field().GetBattleResult()) << "two against one within reach";
}

TEST_F(ServerFillBattleDataTest, SeenFromTheSecondArmyTheBattleEndsMirroredInTheSameFrameAndSeed) {
  const CProtoS2SBattleDataReq request = Request();
  const SHostBattleResult first = g_fnRunHostBattle(request);
  auto mirrored = g_fnServerFillBattleData(request);
  mirrored->player_id = "20002";
  // Unit data and instances are parsed again for role 20002 and must change together with
  // player_id; the seed and armies stay the same, so only the point of view differs.
  SParsedBattleActorData parsed = g_fnParseBattleActorData(request.BattleStartData.BattleStartArmy, "20002");
  mirrored->unit_data_init = parsed.unit_data;
  mirrored->unit_instance_init = parsed.unit_instance;
  const SHostBattleResult second = g_fnRunHostBattle(mirrored);
  ASSERT_EQ(first.win, true);
  EXPECT_EQ(second.win, false);
  EXPECT_EQ(second.frame, first.frame);
  EXPECT_EQ(second.end_seed, first.end_seed);
  EXPECT_LT(first.frame, 900 * 30);
  EXPECT_EQ(fi.field().GetLogicObjectTable().size(), 0u) << "the running field is left as it was";
}

}  // namespace
