/*
 * Compares and builds armies through one normalised view: SlotOf and SupplyOf turn missing slots,
 * unset fields and odd flag values into plain numbers, and both public functions read armies
 * through them. An edit judged unchanged would therefore yield the same entry as the held army,
 * apart from the id.
 */
#include "game/login_res/common/msgprotoclass/army_value.h"

#include <cstddef>

namespace game {

namespace {

struct Slot {
  int32_t hero = 0;
  int32_t soldier = 0;
  int32_t count = 0;
  friend bool operator==(const Slot&, const Slot&) = default;
};

Slot SlotOf(const CProtoArmyData& army, std::size_t i) {
  // An army listing three heroes gives zeros for i = 3 and 4, so it equals one that lists five
  // with the last two empty.
  if (i >= army.ArmyHero.size()) return {};
  const CProtoArmyHero& h = army.ArmyHero[i];
  return {h.HeroTid.value_or(0), h.SoldierTid.value_or(0), h.SoldierNum.value_or(0)};
}

// Folding to 1 or 0 keeps a held 2 and an edited 1 from counting as a change.
int8_t SupplyOf(const CProtoArmyData& army) { return army.AutoSupply.value_or(0) != 0 ? 1 : 0; }

}  // namespace

bool IsArmyEditChanged(const CProtoArmyData& edited, const CProtoArmyData* held) {
  if (!held) return true;
  for (std::size_t i = 0; i < kArmyHeroSlots; ++i)
    if (!(SlotOf(edited, i) == SlotOf(*held, i))) return true;
  return SupplyOf(edited) != SupplyOf(*held);
}

CProtoArmyData ArmyEditEntry(const CProtoArmyData& edited) {
  CProtoArmyData entry;
  entry.ArmyId = edited.ArmyId;
  for (std::size_t i = 0; i < kArmyHeroSlots; ++i) {
    const Slot s = SlotOf(edited, i);
    CProtoArmyHero& h = entry.AddArmyHero();
    h.HeroTid = s.hero;
    h.SoldierTid = s.soldier;
    h.SoldierNum = s.count;
  }
  entry.ArmyPowerVal = "0";
  entry.AutoSupply = SupplyOf(edited);
  return entry;
}

}  // namespace game
