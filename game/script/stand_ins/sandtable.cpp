/*
 * Passes a share straight to the chat manager, or drops it silently when the client or that
 * manager does not exist; the two unnamed parameters have no effect.
 */
#include "game/script/stand_ins/sandtable.h"

#include "game/script/chat/chat_msg_mgr.h"
#include "game/script/game_client.h"

namespace game::stand_ins {

void SandtableShareInfo(int channel, const std::string& content, const std::vector<CChatExParm>& pieces,
                        std::optional<int64_t> system_tid, bool, const std::string&) {
  if (g_game_client && g_game_client->mgr_chat) g_game_client->mgr_chat->SendShareInfo(channel, content, pieces, system_tid);
}

}  // namespace game::stand_ins
