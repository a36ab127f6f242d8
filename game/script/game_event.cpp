/*
 * Registers the names in kNames as game events, with EVT_GAME_ID_BEGIN as their starting id.
 */
#include "game/script/game_event.h"

namespace game::game_event {

void Init() { g_EVTID().fnDefineGameEvent(kNames, EVTID::EVT_GAME_ID_BEGIN); }

}  // namespace game::game_event
