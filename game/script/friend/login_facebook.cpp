/*
 * Keeps the player's Facebook sign-in on the client and passes two things to the game server: the
 * role's binding and the ids of the network's friends. A sign-in runs through the engine's social
 * bridge, whose callback stores uid and token, sends the bind request and asks for the friend
 * list; the list is split into ids and sent on. The server's reply then sets the Facebook marks in
 * the friend manager. The flag lost_synch ties the two ends: sign-in sets it, the server's friend
 * reply clears it, and the fetch does nothing while it is clear.
 */
#include "game/script/friend/login_facebook.h"

#include <memory>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/friend_value.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/login_res/login_3rd_platform.h"
#include "game/login_res/login_event.h"
#include "game/script/friend/friend_mgr.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"

namespace game {

using game_client::Client;
using game_client::Find;

namespace {

constexpr int32_t kFacebook = static_cast<int32_t>(EPlatformLogicServerId::Facebook);

void ErrTip(const std::string& tag) {
  g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("facebook_login_err") + tag);
}

}  // namespace

CloginFacebook::CloginFacebook() {
  if (!g_game_client) return;
  g_game_client->RegNetMessage<&CloginFacebook::HandlePlatformBind>(MSGID::S2C_PLAYER_PLATFORM_BIND_RESP, this,
                                                                Refuse::Incomplete, true);
  g_game_client->RegNetMessage<&CloginFacebook::HandleUpdateFriendNotify>(
      MSGID::S2C_PLATFORM_GET_FRIEND_LIST_RESP, this, Refuse::Incomplete, true);
}

// Drops uid, token and friend ids together, so IsSignedIn and IsFriendsListGotten turn false at
// the same time. Nothing goes to the server from here; LogoutFacebook sends the change itself.
void CloginFacebook::ForgetSignIn() {
  facebook_uid.clear();
  facebook_token.clear();
  arr_friend.clear();
  Raise(EVTID::LOGIN_ACCOUNT_REFRESH);
}

void CloginFacebook::HandleIsBinded(const msgproto::List<CProtoPlatformBind>& bindings) {
  if (bindings.empty()) return ForgetSignIn();
  for (const CProtoPlatformBind& b : bindings) {
    if (b.PId.value_or(0) != kFacebook) continue;
    if (b.PUid.value_or("").empty()) {
      ForgetSignIn();
      continue;
    }
    // The uid in the binding is tested for presence only; the values kept come from the bridge. If
    // the bridge has no token, the uid just stored is cleared again.
    facebook_uid = Eng().social().CurrentUid();
    facebook_token = Eng().social().CurrentToken();
    if (facebook_token.empty()) ForgetSignIn();
  }
}

void CloginFacebook::LoginFacebook() {
  Eng().social().Login([this](int code, const std::string& uid, const std::string& token) {
    // Code -1 ends the attempt without a tooltip; other non-zero codes show one.
    if (code == -1) return;
    if (code != 0) return ErrTip("CloginFacebook_LoginFacebook");
    facebook_uid = uid;
    facebook_token = token;
    // Needs facebook_uid to be set already, because the request is filled from the field.
    SendMyUid();
    Raise(EVTID::LOGIN_ACCOUNT_REFRESH);
    // Must come before the fetch, which returns at once while the flag is false.
    lost_synch = true;
    FacebookGetFbFriendList();
  });
}

void CloginFacebook::LogoutFacebook() {
  Eng().console().Line("--------------LogoutFacebook--------------");
  Eng().social().Logout();
  ForgetSignIn();
  // Runs after ForgetSignIn, so the bind request goes out with an empty uid.
  SendMyUid();
  if (CFriendMgr* friends = Find(&CGameClient::mgr_friend)) friends->FBFriendGetOut();
}

void CloginFacebook::FacebookGetFbFriendList() {
  // The flag stays true until the server answers, so a fetch that failed can be tried again by a
  // later call, such as the next opening of the friend screen.
  if (!lost_synch) return;
  Eng().social().RequestFriendList([this](int code, const std::string& data, int) {
    if (code == -1) return ErrTip("CloginFacebook_FacebookGetFbFriendList");
    if (code != 0) return ErrTip("CloginFacebook_FacebookGetFbFriendList2");
    arr_friend = login_facebook::SplitFriendIds(data);
    SendFbFriendList();
  });
}

void CloginFacebook::FacebookInviteFriendToPlay() {
  Eng().social().InviteFriendsToPlay("parameter", [](int code, const std::string&, const std::string&) {
    if (code != 0 && code != -1) ErrTip("CloginFacebook_FacebookInviteFriendToPlay");
  });
}

void CloginFacebook::SendMyUid() {
  CProtoC2SPlayerPlatformBind request;
  request.PId = kFacebook;
  request.PUid = facebook_uid;
  Client().SendNetMessage(MSGID::C2S_PLAYER_PLATFORM_BIND, request);
}

void CloginFacebook::SendFbFriendList() {
  CProtoC2SPlatformGetFriendList request;
  request.PId = kFacebook;
  for (const std::string& id : arr_friend) request.AddMessageStr().String = id;
  Client().SendNetMessage(MSGID::C2S_PLATFORM_GET_FRIEND_LIST, request);
}

void CloginFacebook::HandlePlatformBind(const CProtoS2CPlayerPlatformBindResp* reply, int) {
  if (!reply) return;
  // A reply without a result counts as -1 and so shows the tooltip; success shows nothing.
  const int32_t code = reply->Result.value_or(-1);
  if (code != 0) ErrTip("CloginFacebook_HandlePlatformBind" + std::string("result=") + std::to_string(code));
}

void CloginFacebook::HandleUpdateFriendNotify(const CProtoS2CPlatformGetFriendListResp* reply, int) {
  // Cleared for a refused reply too, so the next fetch waits for a new sign-in.
  lost_synch = false;
  if (!reply || reply->PId.value_or(0) != kFacebook) return ErrTip("CloginFacebook_HandleUpdateFriendNotify");
  CFriendMgr* friends = Find(&CGameClient::mgr_friend);
  if (!friends) return;
  friends->FBFriendGetOut();
  for (const CProtoMessageU64& value : reply->MessageU64) {
    const std::string role_id = value.Value.value_or("0");
    if (CFriend* known = friends->GetFriendInfo(role_id)) {
      known->SetFaceBookFriend();
    } else {
      // A role not yet in the friend manager gets a record holding only its id.
      CProtoFriendInfo record;
      record.RoleId = role_id;
      friends->InitFriend(record, true);
    }
  }
  Raise(EVTID::ROLE_INFO_UPDATE);
}

namespace login_facebook {

std::vector<std::string> SplitFriendIds(const std::string& data) {
  std::vector<std::string> ids;
  for (const CProtoMessageStr& s : FacebookFriendListRequest(data).MessageStr) ids.push_back(s.String.value_or(""));
  return ids;
}

void Init() {
  if (g_game_client) g_game_client->login_facebook.reset(std::make_unique<CloginFacebook>());
}

}  // namespace login_facebook

}  // namespace game
