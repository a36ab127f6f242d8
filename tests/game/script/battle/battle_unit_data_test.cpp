// Unit data and attribute records: the attribute array with hero bonus and extra factor, the PvP
// army parse (positions, camps, power), teams of a unit over time, and the buff calculator.
#include "game/script/battle/battle_unit_data.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/script/battle/battle_field_instance.h"
#include "support/field_instance.h"

namespace {

using namespace game;
using test_support::Soldier;
using namespace ::testing;

CProtoKeyValN32 KeyVal(int32_t key, int32_t val) {
  CProtoKeyValN32 kv;
  kv.Key = key;
  kv.Val = val;
  return kv;
}

// The rule checked is (wire value + hero bonus) * factor / 10000. Attack is (20 + 10) * 1.5 = 45,
// while scaling the wire value before adding the bonus would give 40. Max HP has no bonus here, so
// it is 100 * 0.5 = 50.
TEST(BattleActorAttrDataTest, WireValueAndHeroBonusAreAddedThenScaledTogether) {
  CProtoBattleAttr a;
  a.MaxHp = 100;
  a.Attack = 20;
  a.Defense = 4;
  a.HeroAttr.KeyValN32.push_back(KeyVal(engine::battle::kAttrAtkBase, 10));
  a.ExtraAttrScale.KeyValN32.push_back(KeyVal(engine::battle::kAttrAtkBase, 15000));
  a.ExtraAttrScale.KeyValN32.push_back(KeyVal(engine::battle::kAttrMaxHpBase, 5000));
  CProtoMessageN32 skill;
  skill.Value = 20002;
  a.MessageN32.push_back(skill);
  const CBattleActorAttrData data(a);
  const auto [attrs, count] = data.GetAttrArray();
  EXPECT_EQ(count, engine::battle::kInitialAttrCount);
  EXPECT_DOUBLE_EQ(attrs.at(engine::battle::kAttrAtkBase), 45);
  EXPECT_DOUBLE_EQ(attrs.at(engine::battle::kAttrMaxHpBase), 50);
  EXPECT_DOUBLE_EQ(attrs.at(engine::battle::kAttrDefBase), 4);
  // Defense has neither a factor nor a bonus entry, so the lookups answer the neutral values, 1 to
  // multiply by and 0 to add, and the wire value 4 passes through unchanged.
  EXPECT_DOUBLE_EQ(data.extra_attr_scale().GetExtraScaleByType(engine::battle::kAttrDefBase), 1);
  EXPECT_DOUBLE_EQ(data.hero_append_data().GetAppendValueByType(engine::battle::kAttrDefBase), 0);
  EXPECT_THAT(data.GetSkillList(), ElementsAre(20002));
}

TEST(BattleBuffCalculatorTest, AttackPercentByLevelClampedToOneToSix) {
  // The steps are uneven, 40 points apart but 60 between levels 4 and 5, so a straight-line
  // formula can't satisfy these rows.
  const std::pair<int64_t, int64_t> cases[] = {{-3, -60}, {0, -60}, {1, -60}, {2, -20}, {3, 20},
                                               {4, 60},   {5, 120}, {6, 160}, {9, 160}};
  for (const auto& [level, percent] : cases) EXPECT_EQ(g_fnBuffCalculator_SetAtkPercent(level), percent) << level;
}

class BattleUnitDataTest : public ::testing::Test {
 protected:
  test_support::FieldInstance fi;
};

TEST_F(BattleUnitDataTest, ArmiesParseIntoUnitsOfTheirCampsWithPositionsAndPower) {
  fi.ActorRows("1001\t1\t5\t300\t36\t25\t200\t100\t0\t60\t5\t0\t0\t256\t1\t1\ts\t1\t1\n");
  CProtoBattleStartArmy mine, foe;
  mine.RoleId = "10001";
  foe.RoleId = "20002";
  CProtoBattleSoldier s = Soldier("", 0, 1001, 5, 700, 800);
  s.PowerValParam = "3";
  // Three positions for five actors: the first three actors take them in order, and the last two
  // fall back to the soldier's own point (700, 800).
  for (int i = 0; i < 3; ++i) {
    CProtoSoldierPos pos;
    pos.PosX = 10 * i;
    pos.PosY = 20 * i;
    s.SoldierPos.push_back(pos);
  }
  mine.BattleSoldier.push_back(s);
  CProtoBattleSoldier ten = Soldier("", 0, 1001, 10);
  ten.PowerValParam = "3";
  foe.BattleSoldier.push_back(ten);
  foe.BattleSoldier.push_back(Soldier("", 0, 1001, 0));  // no actors: skipped
  // The second argument picks the point of view: that role's army gets camp 1 and the other army
  // gets -1.
  const SParsedBattleActorData parsed = g_fnParseBattleActorData({mine, foe}, "10001");
  ASSERT_EQ(parsed.unit_data.size(), 2u);
  EXPECT_EQ(parsed.unit_data[0].CampId, 1);
  EXPECT_EQ(parsed.unit_data[1].CampId, -1);
  EXPECT_EQ(parsed.unit_data[1].PlayerId, "20002");
  std::vector<std::pair<double, double>> at;
  for (const auto& p : parsed.unit_instance[0].array_position) at.emplace_back(p.x, p.y);
  EXPECT_THAT(at, ElementsAre(std::pair(0.0, 0.0), std::pair(10.0, 20.0), std::pair(20.0, 40.0),
                              std::pair(700.0, 800.0), std::pair(700.0, 800.0)));
  // Power is rounded down per role: 150 / 120 = 1.25 gives 1 and 75 / 120 = 0.625 gives 0. A role
  // with power 0 still has its entry, since at() throws on a missing key.
  EXPECT_EQ(parsed.role_power.at("20002"), 1) << "floor(10 * 3 * 5 / 120)";
  EXPECT_EQ(parsed.role_power.at("10001"), 0) << "floor(5 * 3 * 5 / 120)";
}

TEST_F(BattleUnitDataTest, AUnitAnswersItsLiveTeamAndRemembersThatItHadOne) {
  fi.AddUnit(Soldier("10001", 1, 1001, 1, 480, 480, {}, 3), {{480, 480}});
  fi.Load();
  CBattleUnitData* unit = fi.field().GetPlayerUnitDataByIndex(1);
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->GetUnitId(), 3001001);
  EXPECT_EQ(unit->GetActorType(), 1);
  EXPECT_EQ(unit->GetShadowId(2), 10001002);
  CLogicTeam* first = unit->GetTeam();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(unit->GetCurrentMaxHp(), 300);
  // One logic step runs between the kill and the next question to the unit. The unit record
  // outlives its team: it then answers with a null team, a max HP of 0 and an empty HP list.
  fi.logic().Kill(*first->GetActorAt(0)->GetHandle());
  fi.Steps(1);
  EXPECT_EQ(unit->GetTeam(), nullptr);
  EXPECT_TRUE(unit->HadTeam());
  EXPECT_EQ(unit->GetCurrentMaxHp(), 0);
  EXPECT_TRUE(unit->GetSurvivingHpArray().empty());
  // Role, actor id and the 3 match the soldier added above, so the new team attaches to the
  // existing record and the pointer taken before the kill sees it.
  fi.field().CreateUnitInstance("10001", 1001, 3, {{600, 480}}, std::nullopt);
  ASSERT_NE(unit->GetTeam(), nullptr);
  EXPECT_NE(unit->GetTeam()->GetHandle(), std::optional<engine::battle::Handle>());
  EXPECT_THAT(unit->GetSurvivingHpArray(), ElementsAre(300));
  EXPECT_EQ(unit->GetSurvivingCount(), 1) << "created 2, consumed 1";
}

TEST_F(BattleUnitDataTest, AnUnknownActorMakesAnInvalidUnitWithAShadowLine) {
  // An actor id without a table row doesn't stop construction, so a caller has to ask IsValid
  // before relying on the unit.
  const CBattleUnitData unit(Soldier("10001", 1, 777, 1));
  EXPECT_FALSE(unit.IsValid());
  EXPECT_EQ(unit.GetShadowId(), std::nullopt);
  EXPECT_THAT(fi.Lines(), testing::Contains("error !!! CBattleUnitData_GetShadowId fail actor_id=777"));
}

TEST_F(BattleUnitDataTest, ATowerReadsItsTypesOutdoorBuildingRowASoldierNone) {
  // Row 32 belongs to neither tower below, so reading the wrong row would give 8.0 and 35 in place
  // of 5.5 and 20. The CD column holds tenths: 55 reads as 5.5.
  fi.assets().Write("/wov/outdoor_building.wov", "wov 1\nId:INT\tCD:INT\tEnergy:INT\n31\t55\t20\n32\t80\t35\nend\n");
  struct Case {
    int32_t actor_id;
    std::optional<int64_t> row;
    double cooldown;
    int64_t energy;
  };
  const Case cases[] = {{31001, 31, 5.5, 20}, {31002, 31, 5.5, 20}, {1001, std::nullopt, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.actor_id);
    const CBattleUnitData unit(Soldier("10001", 1, c.actor_id, 1));
    ASSERT_TRUE(unit.IsValid());
    const WovRecordPtr row = unit.GetOutBuildingWOV();
    EXPECT_EQ(row ? row->GetInt("Id") : std::nullopt, c.row);
    EXPECT_DOUBLE_EQ(unit.GetRleaseCD(), c.cooldown);
    EXPECT_EQ(unit.GetComsumeEnergy(), c.energy);
  }
}

TEST_F(BattleUnitDataTest, ActorsAppendedWithoutOriginMarkChangeNoCountWhileTheTeamLives) {
  fi.init().battle_random_seed = 1;
  fi.AddUnit(Soldier("10001", 1, 1001, 2), {{480, 480}, {504, 480}});
  fi.Load();
  CBattleUnitData* unit = fi.field().GetPlayerUnitDataByIndex(1);
  CLogicTeam* team = unit->GetTeam();
  // A third actor joins a team that started with two. Its death leaves the surviving count at 2
  // and adds no consumption entry, whereas the death of a starting actor lowers the count to 1 and
  // records one.
  CLogicActor* extra = fi.field().CreateTeamActor(*team, 528, 480, false, -1);
  ASSERT_NE(extra, nullptr);
  fi.logic().Kill(*extra->GetHandle());
  EXPECT_EQ(unit->GetSurvivingCount(), 2);
  fi.logic().Kill(*team->GetActorAt(0)->GetHandle());
  EXPECT_EQ(unit->GetSurvivingCount(), 1);
  ASSERT_EQ(unit->GetConsumption().size(), 1u);
  EXPECT_TRUE(unit->GetConsumption()[0].has_value()) << "with its grid position";
}

}  // namespace
