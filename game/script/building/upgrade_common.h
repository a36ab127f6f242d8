// What building upgrades and research share: the VIP free time, the diamonds for a missing
// level material, and the local notifications of a running upgrade.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace game {

// The VIP free time of the player's VIP level, in seconds; 0 before the player is known.
int64_t g_fnUpgradeVipFreeTime();

// Diamonds for the pieces of the material item that the player lacks for `need`, at the item's
// diamond unit price; never below 0.
int64_t g_fnMaterialShortfallDiamonds(int32_t item_id, int64_t need);

// An upgrade's finish time changed to `time` (0: none runs). Schedules or cancels the
// notification of `kind` and the VIP-free notification with `kind` as its sub-kind, which is
// scheduled only while VIP is active, carries `name` and is dropped again when the notification
// service could place it only at or after the finish.
void g_fnUpgradeFinishNotify(int kind, int64_t time, const std::string& name);

// The tooltip of a successful speed-up by items: the remembered item's name and amount, which are
// then forgotten.
void g_fnShowSpeedItemsUsed(std::optional<int32_t>& item_id, std::optional<int32_t>& amount);

}  // namespace game
