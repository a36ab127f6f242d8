#include "game/login_res/common/msgprotoclass/battle_data_value.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

using namespace game;

CProtoBattleStartData Armies(std::initializer_list<std::pair<const char*, const char*>> role_and_alliance) {
  CProtoBattleStartData data;
  for (const auto& [role, alliance] : role_and_alliance) {
    CProtoBattleStartArmy& army = data.AddBattleStartArmy();
    army.RoleId = role;
    army.AllianceUid = alliance;
  }
  data.RandSeed = 7;
  data.BattleTime = 0;
  return data;
}

TEST(PvpReplayViewpoint, OwnAllianceThenOwnArmyThenTheFirst) {
  const CProtoBattleStartData data = Armies({{"11", "0"}, {"22", "500"}, {"33", "500"}, {"44", "600"}});
  struct Case {
    const char* role;
    const char* alliance;
    std::optional<std::size_t> army;
  };
  const Case cases[] = {
      {"33", "500", 1},  // the first army of the own alliance, even before the own army
      {"44", "600", 3},
      {"33", "0", 2},    // without an alliance: the own army
      {"33", "", 2},
      {"99", "700", 0},  // neither: the first army
      {"99", "0", 0},
      {"11", "0", 0},    // no alliance is no match for armies without one
  };
  for (const Case& c : cases) EXPECT_EQ(PvpViewpointArmy(data, c.role, c.alliance), c.army) << c.role << " " << c.alliance;
  EXPECT_EQ(PvpViewpointArmy(CProtoBattleStartData{}, "11", "500"), std::nullopt);
}

TEST(PvpReplayPower, GroupsWithSoldiersRoundedDownEach) {
  CProtoBattleStartArmy army;
  army.RoleId = "11";
  const std::tuple<int32_t, int32_t, const char*> groups[] = {
      {1001, 10, "7"},   // 10 * 7 * 2 / 120 = 1.16: 1
      {1002, 3, "50"},   // 3 * 50 * 5 / 120 = 6.25: 6
      {1001, 0, "900"},  // no soldiers: left out
      {1003, 1, "x"},    // a factor that is no number counts as 0
  };
  for (const auto& [actor, count, param] : groups) {
    CProtoBattleSoldier& g = army.AddBattleSoldier();
    g.ActorId = actor;
    g.ActorNum = count;
    g.PowerValParam = param;
  }
  const auto unit_of = [](int32_t actor) -> int64_t { return actor == 1001 ? 2 : 5; };
  EXPECT_EQ(BattleArmyPower(army, unit_of), 7);

  CProtoBattleStartArmy huge;
  CProtoBattleSoldier& g = huge.AddBattleSoldier();
  g.ActorNum = 1000;
  g.PowerValParam = "9223372036854775807";
  EXPECT_EQ(BattleArmyPower(huge, unit_of), 0) << "a product past 64 bits adds nothing";
}

}  // namespace
