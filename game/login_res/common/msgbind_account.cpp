/*
 * Supplies the bindings of the login handshake, game entry, kick, server time and net speed
 * messages. The two login requests await their replies, while entering the game opens no wait, so
 * its answer is bound as a push.
 */
#include "game/login_res/common/msgbind.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"

namespace game {

std::span<const MsgBinding> AccountMsgBindings() {
  using namespace MSGID;
  using namespace msgbind;
  // Static, because the returned span and the id index refer to these elements after the call.
  // Rows are found by id, so two kick ids can share the record CProtoNotifyKick.
  static constexpr MsgBinding kBindings[] = {
      Request<CProtoClient2LoginConnect>(CLIENT_2_LOGIN_CONNECT, LOGIN_2_CLIENT_CONNECT_RESP, -1),
      Awaited<CProtoLogin2ClientSessionCreated>(LOGIN_2_CLIENT_CONNECT_RESP),
      Request<CProtoClient2LoginUser3rdLogin>(CLIENT_2_LOGIN_LOGIN, LOGIN_2_CLIENT_LOGIN_RESP, 0),
      Awaited<CProtoLogin2ClientRoleList>(LOGIN_2_CLIENT_LOGIN_RESP),
      Send<CProtoClient2LogicEnterGame>(CLIENT_2_LOGIC_ENTER),
      Push<CProtoLogic2ClientPickRoleEnterGameResp>(LOGIC_2_CLIENT_ENTER_RESP),
      Push<CProtoNotifyKick>(LOGIC_2_CLIENT_KICK),
      Push<CProtoNotifyKick>(LOGIN_2_CLIENT_KICK),
      Send<CProtoClient2LogicAskServerTime>(CLIENT_2_LOGIC_ASK_SERVER_TIME),
      Push<CProtoLogic2ClientAskServerTimeResp>(LOGIC_2_CLIENT_ASK_SERVER_TIME_RESP),
      Send<CProtoClient2LogicGMCommand>(CLIENT_2_LOGIC_GM),
      Push<CProtoS2CLaunchNetSpeed>(S2C_LAUNCH_INTERNET_SPEED),
      Send<CProtoC2SLaunchNetSpeedRespond>(C2S_LAUNCH_INTERNET_SPEED_RESPOND),
      Send<CProtoC2SFreshCounter>(C2S_FRESH_COUNTER),
      Send<CProtoC2SKickTimeOut>(C2S_KICK_TIME_OUT),
  };
  return kBindings;
}

}  // namespace game
