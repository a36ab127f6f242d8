/*
 * Registers the login event names as one block of ids that begins at 400.
 */
#include "game/login_res/login_event.h"

namespace game::login_event {

void Init() { g_EVTID().fnDefineGameEvent(EVT_LOGIN_NAMES, EVTID::EVT_LOGIN_ID_BEGIN); }

}  // namespace game::login_event
