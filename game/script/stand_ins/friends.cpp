/*
 * Keeps the friend list and the last invitation code, and sends the friend requests. InitFriendMgr
 * puts the manager on an existing game client, and the manager registers its reply handler on that
 * client while it is being constructed. What the screens need to know goes out through Raise.
 */
#include "game/script/stand_ins/friends.h"

#include <memory>
#include <optional>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/script_config.h"
#include "game/script/game_client_access.h"
#include "game/login_res/login_event.h"
#include "game/script/game_event.h"
#include "game/script/other_role_info.h"
#include "game/script/player/player_attribute.h"

namespace game {

using game_client::Client;
using game_client::Need;
using game_client::SendOneField;

CFriendMgr::CFriendMgr() {
  if (g_game_client)
    g_game_client->RegNetMessage<CProtoS2CGetSdkId2InvitationCodeResp>(
        MSGID::S2C_GET_SDKID_2_INVITATION_CODE_RESP, this, &CFriendMgr::HandleGetSdkId2InvitationCodeResp);
}

void CFriendMgr::HandleGetSdkId2InvitationCodeResp(const CProtoS2CGetSdkId2InvitationCodeResp* reply, int) {
  if (!reply) return;
  // A missing Result reads as -1 and leaves the earlier code in place; the event below is raised
  // either way.
  if (reply->Result.value_or(-1) == 0) last_invited_code_ = reply->InvitationCode.value_or("");
  Raise(EVTID::FIRST_REGISTER_CHANGED, engine::Args(0));
}

const CFriend* CFriendMgr::GetFriendInfo(const std::string& role_id) const {
  auto it = friends.find(role_id);
  return it == friends.end() ? nullptr : &it->second;
}

void CFriendMgr::SendDelFriend(const std::string& role_id) {
  // An id that is not in the list gives null here, so its request is still sent.
  if (const CFriend* f = GetFriendInfo(role_id); f && f->IsInviteFriend()) return;
  SendOneField(MSGID::C2S_DEL_FRIEND, &CProtoC2SDelFriend::FriendId, role_id);
}

void CFriendMgr::SendFriendApply(const std::string& role_id) {
  Need(Client().mgr_other_role_info, "mgr_other_role_info")
      .GetRoleInfoAsyn(role_id, [role_id](const COtherPlayerRoleInfo& info) {
        // The player's level is read when the role info is handed over, not when the apply was
        // asked for. It is tested first, so a level 1 player applying to a level 1 target gets the
        // tip, not the tooltip.
        if (game_client::Player().GetLevel() == 1) {
          Raise(EVTID::FRIEND_APPLY_TIP_OPEN);
        } else if (info.base_level == 1) {
          g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("EFriendAddErr.ObjIsNovice"));
        } else {
          SendOneField(MSGID::C2S_SEND_FRIEND_APPLY, &CProtoC2SSendFriendApply::FriendId, role_id);
        }
      });
}

namespace stand_ins {

void InitFriendMgr() {
  if (g_game_client) g_game_client->mgr_friend.reset(std::make_unique<CFriendMgr>());
}

void FacebookLogin() { Raise(EVTID::LOGIN_ACCOUNT_REFRESH); }
void FacebookLogout() { Raise(EVTID::LOGIN_ACCOUNT_REFRESH); }

}  // namespace stand_ins

}  // namespace game
