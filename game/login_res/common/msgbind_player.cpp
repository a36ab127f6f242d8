#include "game/login_res/common/msgbind.h"
#include "game/login_res/common/msgid.h"

namespace game {

std::span<const MsgBinding> PlayerMsgBindings() { return {}; }

}  // namespace game
