/*
 * Holds the alliance detail last received, sends the alliance requests and turns their replies
 * into tooltips, dialogs and screen events. The send methods change nothing here; state moves only
 * when a reply arrives. A handler first takes the result code through ResultOf, then lets the
 * shared checks report a refusal, and only on success stores the detail with SetDataFromMsg and
 * raises events. Listeners read the manager back, so storing has to come before raising.
 */
#include "game/script/alliance/alliance_data_mgr.h"

#include <string_view>
#include <utility>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/decimal.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/alliance/alliance_privilege_mgr.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/chat/translate_mgr.h"

namespace game {

using game_client::Client;
using game_client::Find;
using game_client::Player;

namespace {

// A reply without its result is taken as no answer: a console line, nothing applied.
template <class Rec>
std::optional<int32_t> ResultOf(const Rec* reply, std::string_view who) {
  // A value is returned only for a non-null reply, which is why handlers may dereference the reply
  // once they hold a code.
  if (reply && reply->Result.has_value()) return reply->Result.value();
  Eng().console().Line(std::string(who) + ": the reply has no result; it is ignored");
  return std::nullopt;
}

// Keeps an absent field apart from a real 0, which value_or(0) would merge.
template <class Field>
std::optional<int32_t> Opt(const Field& field) {
  return field.has_value() ? std::optional<int32_t>(field.value()) : std::nullopt;
}

// The settings the create and the modify requests share.
template <class Rec>
void FillSettings(Rec& request, const std::string& description, int32_t flag_id, int32_t lang_id, int32_t join_type,
                  int32_t req_type, const std::string& req_val) {
  request.Desc = description;
  request.FlagId = flag_id;
  request.LangId = lang_id;
  request.JoinType = join_type;
  request.ReqType = req_type;
  request.ReqVal = req_val;
}


}  // namespace

// Two codes are handled ahead of the table because their member names differ from their keys: 26
// is spelled NameLengthTooLang in the enumeration, and 14 borrows the key of 10. The rest take the
// member's name, so 7 gives "EAllianceError_GoldNotEnough". A code added past 47 also needs the
// bound here raised.
std::string g_fnAllianceErrorKey(int32_t code) {
  if (code < 1 || code > 47) return "";
  if (code == static_cast<int32_t>(EAllianceError::NameLengthTooLang)) return "EAllianceError_NameLengthTooLong";
  if (code == static_cast<int32_t>(EAllianceError::AllianceNotExist2)) return "EAllianceError_AllianceNotExist";
  for (const EnumMember& m : EAllianceError_members)
    if (m.value == code) return "EAllianceError_" + std::string(m.name);
  return "";
}

// Shows the tooltip as a side effect, so call it once per reply. A code with no key, such as 99,
// or with a key the dictionary lacks falls back to the general text for its number.
bool g_fnCheckAllianceMsgResultSucessed(int32_t code) {
  if (code == 0) return true;
  const std::string key = g_fnAllianceErrorKey(code);
  Tip(!key.empty() && Eng().dictionary().Has(key) ? g_fnStringFormat(key) : CErrCheckFunc::CodeText(code));
  return false;
}

void g_fnAllianceErrTip(std::function<void()> on_ok) {
  g_fnToolTipTitleConfirm(0, g_fnStringFormat("alliance_err_tip_content"), std::string("alliance_err_tip_title"),
                          std::move(on_ok));
}

// Membership is tested first, since a position means nothing without an alliance. A missing
// privilege manager counts as lacking the power. The close event belongs to the dialog's OK alone;
// the no-power path raises nothing.
bool g_fnAllianceCheckCommon(int power_id, int close_event) {
  CPlayerAttribute& player = Player();
  if (!player.HasInAlliance()) {
    // The event id is captured by value because OK is pressed after this function has returned.
    g_fnAllianceErrTip([close_event] { Raise(close_event); });
    return false;
  }
  const CAlliancePrivilegeMgr* privileges = Find(&CGameClient::mgr_alliance_privilege);
  if (!privileges || !privileges->GetPrivilege(power_id, player.GetAlliancePosition())) {
    Tip(g_fnStringFormat("EAllianceError_NoPower"));
    return false;
  }
  return true;
}

// Call this before g_fnCheckAllianceMsgResultSucessed, which would report the same codes with a
// plain tooltip. For 8 it opens the dialog and returns true; for 7, and also for 0, it returns
// false and leaves the code to the caller.
bool g_fnAllianceHandleCommonErr(int32_t code, int close_event) {
  if (code != static_cast<int32_t>(EAllianceError::PlayerNoAlliance) &&
      code != static_cast<int32_t>(EAllianceError::AllianceNotExist) &&
      code != static_cast<int32_t>(EAllianceError::AllianceNotExist2))
    return false;
  g_fnAllianceErrTip([close_event] { Raise(close_event); });
  return true;
}

// The key carries the number and not the member's name: 4 looks up "EAlliancePosition_4".
std::string g_fnGetPostionStr(int64_t position) {
  return g_fnStringFormat("EAlliancePosition_" + std::to_string(position));
}

// Ties the cap shown on screens to the upper bound of the record's member count; changing one of
// them alone stops the build.
static_assert(range::kAllianceMembers.hi == g_alliance_member_max_num, "the record refuses counts past the cap");

// A null record leaves the field defaults, with uid "0" and no stored record.
CAllianceBaseData::CAllianceBaseData(const CProtoAllianceBaseData* record) {
  if (!record) return;
  // The parameter hides the member of the same name, hence this->. The record is copied, so it
  // does not depend on how long the reply lives.
  this->record = std::make_shared<const CProtoAllianceBaseData>(*record);
  alliance_uid = record->AllianceUid.value_or("0");
  flag_id = record->FlagId.value_or(0);
  lang_id = record->LangId.value_or(0);
  name = record->Name.value_or("");
  // The three values read through NumberOf fall back to 0 when it yields no number.
  atk = msgproto::NumberOf(record->Atk).value_or(0);
  development_val = msgproto::NumberOf(record->DevelopmentVal).value_or(0);
  member_num = record->MemberNum.value_or(0);
  join_type = record->JoinType.value_or(0);
  gift_exp = msgproto::NumberOf(record->GiftExp).value_or(0);
}

std::optional<std::string> g_fnAllianceLanguageName(int64_t lang_id) {
  // A table that is not loaded and an unknown language id both end in no name.
  WovRecordPtr row = wov_language ? wov_language->GetDataSafe(lang_id) : nullptr;
  if (!row) return std::nullopt;
  return g_fnStringFormat(row->GetString("ShowName").value_or(""));
}

// Without a game client no handler is registered, the help request ones included, so the client
// has to exist before the manager is built.
CAllianceDataMgr::CAllianceDataMgr() {
  if (!g_game_client) return;
  CGameClient& c = *g_game_client;
  c.RegNetMessage<&CAllianceDataMgr::HandleCreate>(MSGID::S2C_CREATE_ALLIANCE_RESP, this, Refuse::Incomplete,
                                               false);
  c.RegNetMessage<&CAllianceDataMgr::HandleDetail>(MSGID::S2C_QUERY_ALLIANCE_DETAIL_RESP, this,
                                                    Refuse::Incomplete, false);
  c.RegNetMessage<&CAllianceDataMgr::HandleModify>(MSGID::S2C_MODIFY_ALLIANCE_RESP, this, Refuse::Incomplete,
                                               false);
  c.RegNetMessage<&CAllianceDataMgr::HandleDismiss>(MSGID::S2C_DISMISS_ALLIANCE_RESP, this,
                                                Refuse::Incomplete, false);
  c.RegNetMessage<&CAllianceDataMgr::HandleCheckName>(MSGID::S2C_ALLIANCE_CHECK_NAME_VAILD_RESP, this,
                                                       Refuse::Incomplete, false);
  c.RegNetMessage<&CAllianceDataMgr::HandleInvite>(MSGID::S2C_ALLIANCE_INVITE_JOIN_RESP, this,
                                                   Refuse::Incomplete, false);
  c.RegNetMessage<&CAllianceDataMgr::HandleInviteNotice>(MSGID::S2C_NOTIFY_ALLIANCE_INVITE_JOIN_ERR, this,
                                                        Refuse::Incomplete);
  RegAssistHandlers();
}

const std::string& CAllianceDataMgr::GetDesc() const { return is_translate ? translate_desc : desc; }

void CAllianceDataMgr::TranslateDesc() {
  CTranslateMgr* translate = Find(&CGameClient::mgr_translate);
  if (!translate) return;
  // A copy, because the callback may run after the description has been replaced, and it needs the
  // exact text that was sent. It is the text on show, which is the translation if one is
  // displayed.
  const std::string text = GetDesc();
  // Expires with the manager. The callback tests it before touching any member, as the answer may
  // come after the manager is gone.
  std::weak_ptr<int> alive = alive_;
  translate->TranslateContentArr(
      CTranslateMgr::GetToTranslateTextArr(text),
      [this, alive, text](std::optional<CTranslateMgr::Sections> sections) {
        if (alive.expired()) return;
        // A failed translation leaves the displayed text as it was.
        if (!sections) return Tip(g_fnStringFormat("translate_fail"));
        // Looked up afresh rather than captured, since the translate manager may have gone by the
        // time the answer arrives.
        if (CTranslateMgr* mgr = Find(&CGameClient::mgr_translate)) mgr->SetTranslateContent(text, *sections);
        translate_desc = CTranslateMgr::GetTranslateTextResult(*sections, text);
        // Set before the event, so that listeners calling GetDesc already get the translation.
        is_translate = true;
        Raise(EVTID::CHAT_CONTENT_TRANSLATE);
      },
      text);
}

// Nothing is recorded locally; the outcome arrives in HandleCreate, which stores no detail either.
void CAllianceDataMgr::SendCreateAlliance(const std::string& name, const std::string& description, int32_t flag_id,
                                          int32_t lang_id, int32_t join_type, int32_t req_type,
                                          const std::string& req_val, int32_t need_diamonds) {
  CProtoC2SCreateAlliance request;
  request.Name = name;
  FillSettings(request, description, flag_id, lang_id, join_type, req_type, req_val);
  request.NeedDia = need_diamonds;
  Client().SendNetMessage(MSGID::C2S_CREATE_ALLIANCE, request);
}

// The reply replaces the detail held here, whichever alliance was asked about.
void CAllianceDataMgr::SendQueryDetail(const std::string& alliance_uid) {
  game_client::SendOneField(MSGID::C2S_QUERY_ALLIANCE_DETAIL, &CProtoC2SQueryAllianceDetail::AllianceUid, alliance_uid);
}

void CAllianceDataMgr::SendModifyAlliance(const std::string& description, int32_t flag_id, int32_t lang_id,
                                          int32_t join_type, int32_t req_type, const std::string& req_val) {
  CProtoC2SModifyAlliance request;
  // The request names the alliance of the detail last received, or "0" if none has arrived, so the
  // player's own detail should be loaded before modifying.
  request.AllianceUid = alliance_base ? alliance_base->GetAllianceUid() : std::string("0");
  FillSettings(request, description, flag_id, lang_id, join_type, req_type, req_val);
  Client().SendNetMessage(MSGID::C2S_MODIFY_ALLIANCE, request);
}

void CAllianceDataMgr::SendDismissAlliance() {
  Client().SendNetMessage(MSGID::C2S_DISMISS_ALLIANCE, CProtoC2SDismissAlliance{});
}

void CAllianceDataMgr::SendCheckNameVaild(const std::string& name) {
  game_client::SendOneField(MSGID::C2S_ALLIANCE_CHECK_NAME_VAILD, &CProtoC2SCheckAllianceNameVaild::Name, name);
}

void CAllianceDataMgr::SendAllianceInviteJoin(const std::string& role_id) {
  game_client::SendOneField(MSGID::C2S_ALLIANCE_INVITE_JOIN, &CProtoC2SAllianceInviteJoin::RoleId, role_id);
}

// Replaces the whole detail: an optional field absent from the new record becomes empty and does
// not keep its former value. The old base object is destroyed, so a pointer from GetAllianceBase
// must not be kept across a call.
bool CAllianceDataMgr::SetDataFromMsg(const CProtoAllianceDetailData* detail) {
  if (!detail) return false;
  alliance_base = std::make_unique<CAllianceBaseData>(&detail->AllianceBaseData);
  desc = detail->Intro.value_or("");
  req_type = Opt(detail->ReqType);
  req_val = Opt(detail->ReqVal);
  chairman_role_id = detail->ChairmanRoleId.has_value() ? std::optional<std::string>(detail->ChairmanRoleId.value())
                                                        : std::nullopt;
  apply_num = Opt(detail->ApplyNum);
  operator_position = Opt(detail->OperatorPosition);
  // The stored translation belongs to the former description, so the display returns to the
  // original text.
  is_translate = false;
  return true;
}

void CAllianceDataMgr::HandleCreate(const CProtoS2CCreateAllianceResp* reply, int) {
  const auto code = ResultOf(reply, "CAllianceDataMgr_HandleCreateAlliance");
  if (!code || !g_fnCheckAllianceMsgResultSucessed(*code)) return;
  Tip(g_fnStringFormat("alliance_create_success"));
  Raise(EVTID::ALLIANCE_CHANGE_INFO_CLOSE);
  Raise(EVTID::ALLIANCE_LIST_CLOSE);
}

void CAllianceDataMgr::HandleDetail(const CProtoS2CQueryAllianceDetailResp* reply, int) {
  const auto code = ResultOf(reply, "CAllianceDataMgr_HandleQueryDetail");
  if (!code) return;
  // A refusal shows its tooltip and closes the info screen, while a reply without a result returns
  // above and leaves the screen alone.
  if (!g_fnCheckAllianceMsgResultSucessed(*code)) {
    Raise(EVTID::ALLIANCE_INFO_CLOSE);
    return;
  }
  if (!SetDataFromMsg(&reply->AllianceDetailData)) return;
  Raise(EVTID::ALLIANCE_INFO_UPDATE);
}

// There are three outcomes. Code 8 opens the dialog, whose OK closes the edit screen; code 15
// shows a tooltip and closes the info screen; code 0 stores the new detail, refreshes the info
// screen and closes the edit screen.
void CAllianceDataMgr::HandleModify(const CProtoS2CModifyAllianceResp* reply, int) {
  const auto code = ResultOf(reply, "CAllianceDataMgr_HandleModifyAlliance");
  if (!code || g_fnAllianceHandleCommonErr(*code, EVTID::ALLIANCE_CHANGE_INFO_CLOSE)) return;
  if (!g_fnCheckAllianceMsgResultSucessed(*code)) {
    Raise(EVTID::ALLIANCE_INFO_CLOSE);
    return;
  }
  if (!SetDataFromMsg(&reply->AllianceDetailData)) return;
  Raise(EVTID::ALLIANCE_INFO_UPDATE);
  Raise(EVTID::ALLIANCE_CHANGE_INFO_CLOSE);
}

void CAllianceDataMgr::HandleDismiss(const CProtoS2CDismissAllianceResp* reply, int) {
  const auto code = ResultOf(reply, "CAllianceDataMgr_HandleDismissAlliance");
  // Success closes the open screens, but the detail held here stays until another one replaces it.
  if (code && g_fnCheckAllianceMsgResultSucessed(*code)) CUIManage::Singleton().CloseStack();
}

void CAllianceDataMgr::HandleCheckName(const CProtoS2CCheckAllianceNameVaildResp* reply, int) {
  const auto code = ResultOf(reply, "CAllianceDataMgr_HandleCheckNameVaild");
  if (!code) return;
  // Called for its tooltip only; its answer is ignored because the event below goes out either way
  // and carries the code. For 35 the player sees the tooltip, and listeners receive 35 with the
  // name.
  g_fnCheckAllianceMsgResultSucessed(*code);
  Raise(EVTID::ALLIANCE_CHANGE_INFO_UPDATE_NAME, engine::Args(*code, reply->Name.value_or("")));
}

void CAllianceDataMgr::HandleInvite(const CProtoS2CAllianceInviteJoinResp* reply, int) {
  const auto code = ResultOf(reply, "CAllianceDataMgr_HandleInviteJoin");
  if (code && g_fnCheckAllianceMsgResultSucessed(*code)) Tip(g_fnStringFormat("alliance_invite_send_success"));
}

void CAllianceDataMgr::HandleInviteNotice(const CProtoS2CNotifyAllianceInviteJoinErr* push, int) {
  const auto code = ResultOf(push, "CAllianceDataMgr_HandleNotifyInviteJoinErr");
  if (!code) return;
  // Success is handled apart because its text includes the alliance's name; the shared check shows
  // nothing for 0.
  if (*code == 0) {
    Tip(g_fnStringFormat("alliance_join_success", std::string(push->AllianceName.value_or(""))));
  } else {
    g_fnCheckAllianceMsgResultSucessed(*code);
  }
}

namespace alliance_data_mgr {
void Init() {
  // Building the manager also registers its handlers, so this must run after the game client is
  // created; without the client it does nothing.
  if (g_game_client) g_game_client->mgr_alliance.reset(std::make_unique<CAllianceDataMgr>());
}
}  // namespace alliance_data_mgr

}  // namespace game
