#include "game/login_res/common/msgbind.h"
#include "game/login_res/common/msgid.h"

namespace game {

std::span<const MsgBinding> AccountMsgBindings() {
  using namespace MSGID;
  using D = MsgDir;
  static constexpr MsgBinding kBindings[] = {
      {CLIENT_2_LOGIN_CONNECT, "CProtoClient2LoginConnect", D::ToServer, LOGIN_2_CLIENT_CONNECT_RESP, -1},
      {LOGIN_2_CLIENT_CONNECT_RESP, "CProtoLogin2ClientSessionCreated", D::FromServer, 0, 0, false},
      {CLIENT_2_LOGIN_LOGIN, "CProtoClient2LoginUser3rdLogin", D::ToServer, LOGIN_2_CLIENT_LOGIN_RESP, 0},
      {LOGIN_2_CLIENT_LOGIN_RESP, "CProtoLogin2ClientRoleList", D::FromServer, 0, 0, false},
      {CLIENT_2_LOGIC_ENTER, "CProtoClient2LogicEnterGame", D::ToServer},
      {LOGIC_2_CLIENT_ENTER_RESP, "CProtoLogic2ClientPickRoleEnterGameResp", D::FromServer},
      {LOGIC_2_CLIENT_KICK, "CProtoNotifyKick", D::FromServer},
      {LOGIN_2_CLIENT_KICK, "CProtoNotifyKick", D::FromServer},
      {CLIENT_2_LOGIC_ASK_SERVER_TIME, "CProtoClient2LogicAskServerTime", D::ToServer},
      {LOGIC_2_CLIENT_ASK_SERVER_TIME_RESP, "CProtoLogic2ClientAskServerTimeResp", D::FromServer},
      {CLIENT_2_LOGIC_GM, "CProtoClient2LogicGMCommand", D::ToServer},
      {S2C_LAUNCH_INTERNET_SPEED, "CProtoS2CLaunchNetSpeed", D::FromServer},
      {C2S_LAUNCH_INTERNET_SPEED_RESPOND, "CProtoC2SLaunchNetSpeedRespond", D::ToServer},
      {C2S_FRESH_COUNTER, "CProtoC2SFreshCounter", D::ToServer},
      {C2S_KICK_TIME_OUT, "CProtoC2SKickTimeOut", D::ToServer},
  };
  return kBindings;
}

}  // namespace game
