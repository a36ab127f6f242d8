#include "game/script/stand_ins/chat.h"

#include <memory>

#include "engine/core/engine.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"

namespace game {

void CChatMsgMgr::ClearChannelChat(EChatChannelType channel) {
  cleared.push_back(channel);
  engine::Engine::Get().events().Raise(EVTID::CHAT_INFO_UPDATE);
}

namespace stand_ins {
void InitChatMgr() { game_client::Client().mgr_chat.reset(std::make_unique<CChatMsgMgr>()); }
}  // namespace stand_ins

}  // namespace game
