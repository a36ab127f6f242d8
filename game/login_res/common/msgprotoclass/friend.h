// Social records: friends and applications, invitees and their income, the invitation code,
// outside-account bindings with the social network's friends, and mail contacts.
#pragma once
#include "game/login_res/common/msgprotoclass/record.h"
#include "game/login_res/common/msgprotoclass/base.h"

// Used one at a time in CProtoS2CFriendApplyNotify, beside a Tag, and as a list in the enter-game
// reply. RoleId is U64, so order it with NumberLess: compared as text, "10" would come before "9".
#define MSGPROTO_FIELDS_CProtoFriendApplyInfo(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Time, U32) \
  FIELD(RoleId, U64)

// GameFriend and Invitees are separate fields, so nothing in the record makes one exclude the
// other. The enter-game reply lists these rows, and CProtoS2CFriendNotify later carries a single
// one with a Tag.
#define MSGPROTO_FIELDS_CProtoFriendInfo(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(RoleId, U64) \
  FIELD(GameFriend, N8) \
  FIELD(Invitees, N8)

// Arrives as S2C_FRIEND_NOTIFY.
#define MSGPROTO_FIELDS_CProtoS2CFriendNotify(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Tag, N32) \
  RECORD(FriendInfo, CProtoFriendInfo)

// Arrives as S2C_FRIEND_APPLY_NOTIFY.
#define MSGPROTO_FIELDS_CProtoS2CFriendApplyNotify(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Tag, N32) \
  RECORD(FriendApplyInfo, CProtoFriendApplyInfo)

// Sent as C2S_SEND_FRIEND_APPLY.
#define MSGPROTO_FIELDS_CProtoC2SSendFriendApply(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(FriendId, U64)

// Arrives as S2C_SEND_FRIEND_APPLY_RESP.
#define MSGPROTO_FIELDS_CProtoS2CSendFriendApplyResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N8)

// Sent as C2S_DEL_FRIEND.
#define MSGPROTO_FIELDS_CProtoC2SDelFriend(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(FriendId, U64)

// Arrives as S2C_DEL_FRIEND_RESP.
#define MSGPROTO_FIELDS_CProtoS2CDelFriendResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N8)

// Sent as C2S_PROCESS_FRIEND_APPLY.
#define MSGPROTO_FIELDS_CProtoC2SProcessFriendApply(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(FriendId, U64) \
  FIELD(Flag, N8)

// Arrives as S2C_PROCESS_FRIEND_APPLY_RESP.
#define MSGPROTO_FIELDS_CProtoS2CProcessFriendApplyResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N8) \
  FIELD(FriendId, U64) \
  FIELD(Flag, N8)

// CProtoS2CGetInviteesListResp carries these rows next to a separate list of CProtoInviteRoleBase.
// The RoleId is what links a row to CProtoC2SReceiveInvitees, whose reply repeats it beside the
// Result, so the answer can be matched to its row.
#define MSGPROTO_FIELDS_CProtoInviteesInfo(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(RoleId, U64) \
  FIELD(RoleName, STR) \
  FIELD(BindName, N8) \
  FIELD(TotalIncome, N32) \
  FIELD(CurIncome, N32)

// Starts with the same three fields as CProtoInviteesInfo but has a time in place of the incomes.
// SortInviteRoles reads InviteTime and RoleId from here; a row whose InviteTime is unset counts as
// 0 and so goes to the end.
#define MSGPROTO_FIELDS_CProtoInviteRoleBase(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(RoleId, U64) \
  FIELD(RoleName, STR) \
  FIELD(BindName, N8) \
  FIELD(InviteTime, U32)

// Sent as C2S_GET_INVITEES_LIST.
#define MSGPROTO_FIELDS_CProtoC2SGetInviteesList(FIELD, SECRET, LIST, RECORD, LOCAL)

// Arrives as S2C_GET_INVITEES_LIST_RESP.
#define MSGPROTO_FIELDS_CProtoS2CGetInviteesListResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N8) \
  LIST(InviteesInfo, CProtoInviteesInfo) \
  LIST(InviteRoleBase, CProtoInviteRoleBase)

// Sent as C2S_RECEIVE_INVITEES.
#define MSGPROTO_FIELDS_CProtoC2SReceiveInvitees(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(RoleId, U64)

// Arrives as S2C_RECEIVE_INVITEES_RESP.
#define MSGPROTO_FIELDS_CProtoS2CReceiveInviteesResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N8) \
  FIELD(RoleId, U64)

// Sent as C2S_GET_SDKID_2_INVITATION_CODE.
#define MSGPROTO_FIELDS_CProtoC2SGetSdkId2InvitationCode(FIELD, SECRET, LIST, RECORD, LOCAL)

// Arrives as S2C_GET_SDKID_2_INVITATION_CODE_RESP.
#define MSGPROTO_FIELDS_CProtoS2CGetSdkId2InvitationCodeResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(InvitationCode, STR)

// PId tells which outside network the account belongs to; FacebookFriendListRequest uses 2. PUid
// is STR rather than U64, so NumberOf does not take it. The enter-game reply holds a list of
// these, so look a binding up by PId instead of expecting a single one.
#define MSGPROTO_FIELDS_CProtoPlatformBind(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(PId, N32) \
  FIELD(PUid, STR) \
  FIELD(GetFlag, N32)

// Sent as C2S_PLATFORM_GET_FRIEND_LIST.
#define MSGPROTO_FIELDS_CProtoC2SPlatformGetFriendList(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(PId, N32) \
  LIST(MessageStr, CProtoMessageStr)

// Arrives as S2C_PLATFORM_GET_FRIEND_LIST_RESP.
#define MSGPROTO_FIELDS_CProtoS2CPlatformGetFriendListResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(PId, N32) \
  LIST(MessageU64, CProtoMessageU64)

// Sent as C2S_PLAYER_PLATFORM_BIND.
#define MSGPROTO_FIELDS_CProtoC2SPlayerPlatformBind(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(PId, N32) \
  FIELD(PUid, STR)

// Arrives as S2C_PLAYER_PLATFORM_BIND_RESP.
#define MSGPROTO_FIELDS_CProtoS2CPlayerPlatformBindResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32)

// Names the network by PId alone. Without a PUid, two accounts of the same network could not be
// told apart in this request.
#define MSGPROTO_FIELDS_CProtoC2SPlayerPlatformGetBindBonus(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(PId, N32)

// Holds the Result and no PId, so whoever handles it must remember which network was asked about.
// CProtoS2CReceiveInviteesResp differs: it repeats the RoleId of its request.
#define MSGPROTO_FIELDS_CProtoS2CPlayerPlatformGetBindBonusResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32)

// One Group with two lists, one of texts and one of 64-bit values. Nothing in the record keeps the
// lists equally long, so walk each by its own size. Their element classes come from the headers
// included above.
#define MSGPROTO_FIELDS_CProtoContacts(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Group, N32) \
  LIST(MessageStr, CProtoMessageStr) \
  LIST(MessageU64, CProtoMessageU64)

// Sent as C2S_GET_CONTACTS.
#define MSGPROTO_FIELDS_CProtoC2SGetContacts(FIELD, SECRET, LIST, RECORD, LOCAL)

// Arrives as S2C_GET_CONTACTS_RESP.
#define MSGPROTO_FIELDS_CProtoS2CGetContactsResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(Contacts, CProtoContacts)

// Elements come before the records that hold them: CProtoInviteesInfo and CProtoInviteRoleBase
// before CProtoS2CGetInviteesListResp, CProtoContacts before CProtoS2CGetContactsResp.
// CProtoPlatformBind has no holder in this header, but the enter-game reply lists it, so its entry
// must stay.
#define MSGPROTO_RECORDS_FRIEND(X) \
  X(CProtoFriendApplyInfo) \
  X(CProtoFriendInfo) \
  X(CProtoS2CFriendNotify) \
  X(CProtoS2CFriendApplyNotify) \
  X(CProtoC2SSendFriendApply) \
  X(CProtoS2CSendFriendApplyResp) \
  X(CProtoC2SDelFriend) \
  X(CProtoS2CDelFriendResp) \
  X(CProtoC2SProcessFriendApply) \
  X(CProtoS2CProcessFriendApplyResp) \
  X(CProtoInviteesInfo) \
  X(CProtoInviteRoleBase) \
  X(CProtoC2SGetInviteesList) \
  X(CProtoS2CGetInviteesListResp) \
  X(CProtoC2SReceiveInvitees) \
  X(CProtoS2CReceiveInviteesResp) \
  X(CProtoC2SGetSdkId2InvitationCode) \
  X(CProtoS2CGetSdkId2InvitationCodeResp) \
  X(CProtoPlatformBind) \
  X(CProtoC2SPlatformGetFriendList) \
  X(CProtoS2CPlatformGetFriendListResp) \
  X(CProtoC2SPlayerPlatformBind) \
  X(CProtoS2CPlayerPlatformBindResp) \
  X(CProtoC2SPlayerPlatformGetBindBonus) \
  X(CProtoS2CPlayerPlatformGetBindBonusResp) \
  X(CProtoContacts) \
  X(CProtoC2SGetContacts) \
  X(CProtoS2CGetContactsResp)

namespace game {
// The classes made here are used through members named after the fields: friend_value.cpp sets
// request.PId, reads InviteTime.value_or(0) and appends to the MessageStr list with
// AddMessageStr().
MSGPROTO_RECORDS_FRIEND(MSGPROTO_DECLARE)
}  // namespace game
