// The one way a screen follows the held counts it shows: every change of a held count arrives as
// BACKPACK_ITEM_UPDATE with the item id, after which a following screen redraws while it shows.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace game {

class CUIBaseController;

// redraw runs with the changed item's id at each change of a held count while the screen shows.
void g_fnFollowHeldCounts(CUIBaseController& screen, std::function<void(int32_t item_id)> redraw);

// The held count beside an item's name: "storage" with the count in six digits.
std::string g_fnHeldCountText(int64_t count);

}  // namespace game
