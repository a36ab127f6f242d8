// Chat records: chat and share requests, pushed lines, recent chat and the chat silence.
#pragma once
#include "game/login_res/common/msgprotoclass/record.h"
#include "game/login_res/common/msgprotoclass/base.h"

// Shapes outgoing chat, the answer to it and the lines pushed to players. Requests and pushed
// lines share CProtoChatExParm, and a share request wraps an ordinary chat request and adds
// SystemTid. Recent chat reuses the pushed-line record, so one reader can serve both stored and
// live lines.
#define MSGPROTO_FIELDS_CProtoChatExParm(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Content, STR) \
  FIELD(Pos, N32)

// Sent as C2S_PLAYER_CHAT.
#define MSGPROTO_FIELDS_CProtoNClient2LogicChat(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Channel, U8) \
  FIELD(Content, STR) \
  LIST(ChatExParm, CProtoChatExParm)

// Sent as C2S_PLAYER_SHARE.
#define MSGPROTO_FIELDS_CProtoClient2LogicShare(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(SystemTid, N32) \
  RECORD(NClient2LogicChat, CProtoNClient2LogicChat)

// Arrives as S2C_PLAYER_CHAT_RESP.
#define MSGPROTO_FIELDS_CProtoNLogic2ClientChatResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(NextTimeCD, U32) \
  FIELD(Channel, U8) \
  FIELD(LogicType, N8)

// The texts form a list, so their number can vary with SysTid; each one is read from the String
// member of its element.
#define MSGPROTO_FIELDS_CProtoSystemChat(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(SysTid, N32) \
  LIST(MessageStr, CProtoMessageStr)

// Arrives as S2C_N_PLAYER_SYN_CHAT.
#define MSGPROTO_FIELDS_CProtoNLogic2ClientSynChat(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(FaceId, N32) \
  FIELD(RoleName, STR) \
  FIELD(BindName, U8) \
  FIELD(VipLevel, N32, range::kLevel) \
  FIELD(AllianceIcon, N32) \
  FIELD(Time, U32) \
  FIELD(Content, STR) \
  LIST(ChatExParm, CProtoChatExParm) \
  FIELD(Channel, U8) \
  FIELD(RoleId, U64) \
  FIELD(AllianceId, U64) \
  FIELD(AllianceName, STR) \
  FIELD(TeamId, U64) \
  FIELD(MsgType, U8) \
  FIELD(LogicType, N32) \
  RECORD(SystemChat, CProtoSystemChat)

// LIST takes one record type, so a list of lists needs this record in between. It has no channel
// of its own: the channel has to be read from a line's Channel, and an empty array tells none.
#define MSGPROTO_FIELDS_CProtoChannelChatArray(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(NLogic2ClientSynChat, CProtoNLogic2ClientSynChat)

// Two loops are needed to reach a line, the outer over ChannelChatArray and the inner over its
// NLogic2ClientSynChat.
#define MSGPROTO_FIELDS_CProtoS2CLoginSynOnlineChat(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(ChannelChatArray, CProtoChannelChatArray)

// Arrives as S2C_SYN_SILENCE_TIME.
#define MSGPROTO_FIELDS_CProtoS2CSynSilenceTime(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(SilenceTime, U64)

// CProtoSystemChat comes before the pushed line that nests it, and the line before the two
// recent-chat records.
#define MSGPROTO_RECORDS_CHAT(X) \
  X(CProtoChatExParm) \
  X(CProtoNClient2LogicChat) \
  X(CProtoClient2LogicShare) \
  X(CProtoNLogic2ClientChatResp) \
  X(CProtoSystemChat) \
  X(CProtoNLogic2ClientSynChat) \
  X(CProtoChannelChatArray) \
  X(CProtoS2CLoginSynOnlineChat) \
  X(CProtoS2CSynSilenceTime)

namespace game {
MSGPROTO_RECORDS_CHAT(MSGPROTO_DECLARE)
}  // namespace game
