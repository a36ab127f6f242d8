// Stands in for chat: the chat manager's channel lists and the share link.
// The feature that builds chat deletes this file.
#pragma once
#include <string>
#include <vector>

#include "game/launch_res/common/launch_enum.h"

namespace game {

// Until built: answers the chat channels with the numbers the server uses.
#define ENUM_EChatChannelType(X) X(System, 0) X(World, 1) X(Alliance, 2) X(Team, 3)
GAME_DECLARE_ENUM(EChatChannelType, ENUM_EChatChannelType)

// A link parameter of a chat message.
struct SChatHyperLink {
  std::string link;
  int pos = 0;
};

// Until built: answers a channel clear by noting the channel and raising CHAT_INFO_UPDATE, as no
// channel holds messages yet.
class CChatMsgMgr {
 public:
  void ClearChannelChat(EChatChannelType channel);
  // The channels cleared, oldest first.
  std::vector<EChatChannelType> cleared;
  // Until built: answers by recording the share, as no chat message is sent yet; the share of
  // links in a channel.
  struct SShare {
    int channel = 0;
    std::string content;
    std::vector<std::string> links;
    int sys_tid = 0;
  };
  void SendShareInfo(int channel, const std::string& content, const std::vector<SChatHyperLink>& links,
                     int sys_tid);
  std::vector<SShare> shares;
};

// Until built: answers the parts joined, each preceded by ">/", at position 0; the link that
// shares a thing in chat.
SChatHyperLink g_fnGetShareChatHyperFormat(const std::vector<std::string>& parts);

// Until built: answers by recording the share (no channel picker opens and nothing is sent); the
// share of links in chat, offered at the screen point (x, y).
void g_fnShareChat(double x, double y, const std::vector<SChatHyperLink>& links);

namespace stand_ins {
struct ChatShare {
  double x = 0, y = 0;
  std::vector<std::string> links;
};
// Until built: answers with the shares so far, oldest first.
const std::vector<ChatShare>& ChatShares();
void ResetChatShares();
// Until built: answers the chat module's set-up by putting CChatMsgMgr on the game client.
void InitChatMgr();
}  // namespace stand_ins

}  // namespace game
