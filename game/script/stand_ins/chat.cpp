#include "game/script/stand_ins/chat.h"

#include <memory>

#include "game/launch_res/common/engine_access.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"

namespace game {

void CChatMsgMgr::ClearChannelChat(EChatChannelType channel) {
  cleared.push_back(channel);
  Raise(EVTID::CHAT_INFO_UPDATE);
}

SChatHyperLink g_fnGetShareChatHyperFormat(const std::vector<std::string>& parts) {
  SChatHyperLink link;
  for (const std::string& part : parts) link.link += ">/" + part;
  return link;
}

namespace stand_ins {
void InitChatMgr() {
  game_client::Client().mgr_chat.reset(std::make_unique<CChatMsgMgr>());
}
}  // namespace stand_ins

}  // namespace game
