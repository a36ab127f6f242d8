// Stands in for chat: the chat manager's channel lists.
// The feature that builds chat deletes this file.
#pragma once
#include <vector>

#include "game/launch_res/common/launch_enum.h"

namespace game {

// Until built: answers the chat channels with the numbers the server uses.
#define ENUM_EChatChannelType(X) X(System, 0) X(World, 1) X(Alliance, 2) X(Team, 3)
GAME_DECLARE_ENUM(EChatChannelType, ENUM_EChatChannelType)

// Until built: answers a channel clear by noting the channel and raising CHAT_INFO_UPDATE, as no
// channel holds messages yet.
class CChatMsgMgr {
 public:
  void ClearChannelChat(EChatChannelType channel);
  // The channels cleared, oldest first.
  std::vector<EChatChannelType> cleared;
};

namespace stand_ins {
// Until built: answers the chat module's set-up by putting CChatMsgMgr on the game client.
void InitChatMgr();
}  // namespace stand_ins

}  // namespace game
