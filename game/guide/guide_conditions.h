// The tutorial's step conditions and value getters over the running campaign battle: whether the
// player's first unit wants a soldier supply, whether the sub army may be sent, and the battle
// values a step's text may carry.
#pragma once
#include <cstdint>
#include <string>

namespace game {

// A soldier supply is due: some but not all of the initial soldiers lost, at most 7/8 alive,
// and the supply affordable.
bool g_guideSupplyDue(int64_t alive, int64_t initial, bool affordable);

// In a running campaign battle, the player's first unit: g_guideSupplyDue of its counts and the
// field-skill manager's energy test.
bool g_guideFuncCheckSupplyArmy();
// In a running campaign battle from mission 3 on, with two heroes owned, a hero in slot 1 and
// the loading screen gone.
bool g_guideFuncCheckSubArmy();

// The values answer "" outside a battle.
std::string g_guideFuncGetSoldierTypeName();
std::string g_guideFuncGetSoldierEnergyComsume();
std::string g_guideFuncGetHealSkillEnergyComsume();

}  // namespace game
