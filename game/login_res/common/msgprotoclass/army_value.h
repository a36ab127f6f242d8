// What an army edit sends: which armies changed, and each changed army in the form the edit
// request carries.
#pragma once

#include "game/login_res/common/msgprotoclass/army.h"

namespace game {

// Hero slots of an army, in slot order 1 to 5.
inline constexpr int kArmyHeroSlots = 5;

// True when one of the five slots differs from the held army in hero, soldier or soldier count,
// or the automatic-supply flag differs; a slot that is missing or unset counts as empty (0).
// Without a held army every edit counts as a change.
bool IsArmyEditChanged(const CProtoArmyData& edited, const CProtoArmyData* held);

// The army as the edit request carries it: its id, exactly five slots with empty ones as zeros,
// power "0", the supply flag as 1 or 0 and no attributes.
CProtoArmyData ArmyEditEntry(const CProtoArmyData& edited);

}  // namespace game
