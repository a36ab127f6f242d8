/*
 * Records chat shares and channel clears instead of sending or showing them. Shares made through
 * the manager live and end with it, while those from g_fnShareChat go to one process-wide list
 * that InitChatMgr empties as it installs a new manager.
 */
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

void CChatMsgMgr::SendShareInfo(int channel, const std::string& content, const std::vector<SChatHyperLink>& links,
                                int sys_tid) {
  SShare share{channel, content, {}, sys_tid};
  // Keeps just the link text; each link's pos is dropped.
  for (const SChatHyperLink& link : links) share.links.push_back(link.link);
  shares.push_back(std::move(share));
}

SChatHyperLink g_fnGetShareChatHyperFormat(const std::vector<std::string>& parts) {
  SChatHyperLink link;
  // Parts "a" and "b" give ">/a>/b", and an empty list gives an empty link.
  for (const std::string& part : parts) link.link += ">/" + part;
  return link;
}

namespace {
std::vector<stand_ins::ChatShare>& Shares() {
  // Built on first use and shared by every caller, so a reference from ChatShares sees later
  // shares and resets.
  static std::vector<stand_ins::ChatShare> shares;
  return shares;
}
}  // namespace

void g_fnShareChat(double x, double y, const std::vector<SChatHyperLink>& links) {
  stand_ins::ChatShare share{x, y, {}};
  for (const SChatHyperLink& link : links) share.links.push_back(link.link);
  Shares().push_back(std::move(share));
}

namespace stand_ins {
const std::vector<ChatShare>& ChatShares() { return Shares(); }
void ResetChatShares() { Shares().clear(); }
void InitChatMgr() {
  ResetChatShares();
  game_client::Client().mgr_chat.reset(std::make_unique<CChatMsgMgr>());
}
}  // namespace stand_ins

}  // namespace game
