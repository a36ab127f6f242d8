// Stands in for mail: what other screens name of it.
// The feature that builds mail deletes this file.
#pragma once
#include "game/launch_res/common/launch_enum.h"

namespace game {

// Until built: answers the send types of the compose screen with the numbers the server uses.
#define ENUM_EMailSendType(X) X(Normal, 0) X(Alliance, 1) X(Team, 2)
GAME_DECLARE_ENUM(EMailSendType, ENUM_EMailSendType)

}  // namespace game
