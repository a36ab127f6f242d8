// The login block of event ids, defined when the login stage loads.
#pragma once
#include <string_view>

#include "game/launch_res/common/launch_event.h"

#define EVT_LOGIN_EVENTS(X)       \
  X(COMMON_TIP_OPEN)              \
  X(COMMON_TIP_CLOSE)             \
  X(COMMAND_BEGIN)                \
  X(COMMAND_PROGRESS)             \
  X(COMMAND_END)                  \
  X(ESC_MSG)                      \
  X(LOGIN_SERVER_OPEN)            \
  X(LOGIN_SERVER_CLOSE)           \
  X(LOGIN_SERVER_REFRESH)         \
  X(LOGIN_ACCOUNT_REFRESH)        \
  X(LOGIN_WARN_OVERWRITE_OPEN)    \
  X(LOGIN_WARN_OVERWRITE_CONFIRM) \
  X(LOGIN_WARN_OVERWRITE_CANCEL)  \
  X(LOADING_UI_CLOSE)             \
  X(TOOLTIP_ADD_MSG)              \
  X(TOOLTIP_CLEAR)                \
  X(UI_OPEN_FINAL)                \
  X(UI_HIDE_FINAL)                \
  X(UI_ACTIVE_FINAL)              \
  X(UI_CLOSE_UNTIL_FINAL)         \
  X(UI_RESTORE_STACK)

namespace game {

namespace EVTID {
inline constexpr int EVT_LOGIN_ID_BEGIN = 400;
GAME_EVENT_BLOCK_IDS(LOGIN_EVENT_BEFORE_FIRST, EVT_LOGIN_ID_BEGIN, EVT_LOGIN_EVENTS)
}  // namespace EVTID

GAME_EVENT_BLOCK_NAMES(EVT_LOGIN_NAMES, EVT_LOGIN_EVENTS)

namespace login_event {
// Defines the login block in the event table and with the engine.
void Init();
}  // namespace login_event

}  // namespace game
