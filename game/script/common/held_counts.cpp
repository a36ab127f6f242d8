/*
 * Ties a screen's redraw to the item update event and turns a held count into display text.
 */
#include "game/script/common/held_counts.h"

#include <utility>

#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/game_event.h"

namespace game {

void g_fnFollowHeldCounts(CUIBaseController& screen, std::function<void(int32_t item_id)> redraw) {
  // redraw gets the id alone, taken from the event's integer argument, not the new count.
  screen.SetEventCallback(EVTID::BACKPACK_ITEM_UPDATE,
                          [redraw = std::move(redraw)](const engine::EventArgs& args) { redraw(args.i); }, false);
}

std::string g_fnHeldCountText(int64_t count) {
  return g_fnStringFormat("storage", g_fnConvertUnitByDigit(count, 6));
}

}  // namespace game
