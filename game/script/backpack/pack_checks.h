// What the pack reads of features above it before an item is used: the buffs and the marches.
// Each of those features hands down, at its module load, how to read it; none handed down reads
// as no buff and no army under way.
#pragma once
#include <cstdint>
#include <functional>

namespace game {

class CItemOne;

// The war fever, which the pack checks before an item is used.
inline constexpr int32_t kWarFeverBuffId = 2000;

class CPackBuffs {
 public:
  virtual ~CPackBuffs() = default;
  virtual bool IsBuffActive(int32_t id) const = 0;
  // Weighs the item's buff against the running one and calls next when the use may go on; false
  // when the catalogue lacks the item's buff (nothing weighed, next not called).
  virtual bool CheckItemBuff(const CItemOne& item, std::function<void()> next) const = 0;
};

namespace pack_checks {
using FindBuffs = const CPackBuffs* (*)();
void HandDownBuffs(FindBuffs find);
// The buffs, or null when none were handed down or none are there.
const CPackBuffs* Buffs();

using ArmyUnderWay = bool (*)();
void HandDownMarches(ArmyUnderWay read);
// Whether any army of the player is out on the map; false when nothing was handed down.
bool AnyArmyUnderWay();
}  // namespace pack_checks

}  // namespace game
