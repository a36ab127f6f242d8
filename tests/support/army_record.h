// An army record as the server sends it: five slots, the ones not given empty.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/login_res/common/msgprotoclass/msgprotoclass.h"

namespace test_support {

struct ArmySlot {
  int32_t hero, soldier, count;
};

inline game::CProtoArmyData ArmyRec(int32_t id, std::vector<ArmySlot> slots, int64_t power = 0, int8_t supply = 0) {
  game::CProtoArmyData army;
  army.ArmyId = id;
  slots.resize(5, {0, 0, 0});
  for (const ArmySlot& s : slots) {
    game::CProtoArmyHero& h = army.AddArmyHero();
    h.HeroTid = s.hero, h.SoldierTid = s.soldier, h.SoldierNum = s.count;
  }
  army.ArmyPowerVal = std::to_string(power);
  army.AutoSupply = supply;
  return army;
}

}  // namespace test_support
