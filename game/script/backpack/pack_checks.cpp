/*
 * Keeps two plain function pointers and calls them afresh on each question, so no answer is cached
 * and a later hand-down replaces the earlier one.
 */
#include "game/script/backpack/pack_checks.h"

namespace game::pack_checks {

namespace {
FindBuffs g_find_buffs = nullptr;
ArmyUnderWay g_army_under_way = nullptr;
}  // namespace

void HandDownBuffs(FindBuffs find) { g_find_buffs = find; }

const CPackBuffs* Buffs() { return g_find_buffs ? g_find_buffs() : nullptr; }

void HandDownMarches(ArmyUnderWay read) { g_army_under_way = read; }

bool AnyArmyUnderWay() { return g_army_under_way && g_army_under_way(); }

}  // namespace game::pack_checks
