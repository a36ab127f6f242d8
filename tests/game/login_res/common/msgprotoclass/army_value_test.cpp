/*
 * Checks how an edited army is compared with the held one, and how it is turned into the entry
 * that carries the edit. Both tests build their armies through one helper, so a case spells out
 * just its slots and supply flag. The second test feeds the finished entry back into the
 * comparison, which ties the two functions together.
 */
#include "game/login_res/common/msgprotoclass/army_value.h"

#include <gtest/gtest.h>

#include <tuple>


namespace {

using namespace game;

CProtoArmyData Army(std::initializer_list<std::tuple<int32_t, int32_t, int32_t>> slots, int8_t supply) {
  CProtoArmyData army;
  army.ArmyId = 2;
  for (const auto& [hero, soldier, count] : slots) {
    CProtoArmyHero& h = army.AddArmyHero();
    h.HeroTid = hero;
    h.SoldierTid = soldier;
    h.SoldierNum = count;
  }
  army.ArmyPowerVal = "5400";
  army.AutoSupply = supply;
  return army;
}

TEST(ArmyEdit, ChangedBySlotOrSupply) {
  const CProtoArmyData held = Army({{71, 1003, 200}, {0, 0, 0}, {72, 2001, 50}}, 1);
  struct Case {
    CProtoArmyData edited;
    bool changed;
  };
  const Case cases[] = {
      {held, false},
      {Army({{71, 1003, 200}, {0, 0, 0}, {72, 2001, 50}, {0, 0, 0}, {0, 0, 0}}, 1), false},  // empty slots written out
      {Army({{71, 1003, 200}, {0, 0, 0}, {72, 2001, 50}}, 2), false},  // any flag but 0 is on
      {Army({{71, 1003, 201}, {0, 0, 0}, {72, 2001, 50}}, 1), true},
      {Army({{71, 1004, 200}, {0, 0, 0}, {72, 2001, 50}}, 1), true},
      {Army({{73, 1003, 200}, {0, 0, 0}, {72, 2001, 50}}, 1), true},
      {Army({{71, 1003, 200}, {0, 0, 0}, {72, 2001, 50}, {0, 0, 0}, {74, 1001, 10}}, 1), true},
      {Army({{71, 1003, 200}, {0, 0, 0}, {72, 2001, 50}}, 0), true},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(IsArmyEditChanged(cases[i].edited, &held), cases[i].changed) << "case " << i;
  // With no held army to compare with, an edit counts as changed whatever it contains.
  EXPECT_TRUE(IsArmyEditChanged(held, nullptr));
}

TEST(ArmyEdit, EntryCarriesFiveSlotsZeroPowerAndNoAttributes) {
  CProtoArmyData edited = Army({{71, 1003, 200}, {0, 0, 0}, {72, 2001, 50}}, 1);
  edited.AddArmyAttr().WeightCollection = 3;
  // The slot stays in the list but its hero id is unset, so the entry has to turn a missing value
  // into a set 0.
  edited.ArmyHero[1].HeroTid.reset();
  const CProtoArmyData entry = ArmyEditEntry(edited);
  EXPECT_EQ(entry.ArmyId.value(), 2);
  ASSERT_EQ(entry.ArmyHero.size(), 5u);
  EXPECT_EQ(entry.ArmyHero[2].SoldierTid.value(), 2001);
  // Slot 1 was present and empty, while 3 and 4 are padding behind the three slots given.
  for (std::size_t i : {1u, 3u, 4u}) {
    EXPECT_EQ(entry.ArmyHero[i].HeroTid.value(), 0);
    EXPECT_EQ(entry.ArmyHero[i].SoldierNum.value(), 0);
  }
  EXPECT_EQ(entry.ArmyPowerVal.value(), "0");
  EXPECT_EQ(entry.AutoSupply.value(), 1);
  EXPECT_TRUE(entry.ArmyAttr.empty());
  EXPECT_EQ(entry.CheckType(), 0) << "every field of the entry is set";
  // Five slots against three, and a 0 against an unset id, must not count as an edit.
  EXPECT_FALSE(IsArmyEditChanged(entry, &edited));
}

}  // namespace
