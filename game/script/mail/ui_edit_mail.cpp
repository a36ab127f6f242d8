/*
 * Runs the compose screen. last_content holds the mail as typed, with emoticons as codes; the edit
 * box shows that text only while it is being edited and otherwise the form in which the codes are
 * replaced. CMailEditUI turns events into calls on the piece: open, change of recipient, chosen
 * emoticon. SendMail checks and sends last_content, and OnSendResult ends the wait, clearing the
 * text and closing only on success.
 */
#include "game/script/mail/ui_edit_mail.h"

#include "engine/core/utf8.h"
#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/dfa_mask_word.h"
#include "game/login_res/common/parameter_def.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/common/rich_text.h"
#include "game/script/expression/expression_mgr.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/mail/mail_mgr.h"

namespace game {

namespace {

int MailLimit() {
  return static_cast<int>(g_fnGetParameterValue(static_cast<int64_t>(1000), WovNumber(int64_t{1000})).AsInt());
}

// n counts from 1. A text that was not passed gives nullopt, which differs from an empty one: two
// texts leave TextOf(a, 3) without a value.
std::optional<std::string> TextOf(const engine::EventArgs& a, int n) {
  if (static_cast<int>(a.texts.size()) < n) return std::nullopt;
  return a.Text(n);
}

}  // namespace

// Replaced codes can be longer than what was typed, so the box holds 15 times the limit while not
// edited: 200 becomes 3000.
CMailEditMainPrefab::CMailEditMainPrefab(engine::Scene* scene) : CPrefabGui(kTypeName), limit_showing(15 * MailLimit()) {
  Load(scene, kLayout);
  lb_count->visible = false;
  elb_import->max_chars = limit_showing;
  SetButton(btn_expression, [](const engine::ControlInput&) {
    Raise(EVTID::CHAT_DOWN_EXPRESSION_OPEN, engine::Args(static_cast<int>(EExpressionSite::EditMail), "-297", "-10"));
  }, EBtnSoundType::Normal);
  SetButton(btn_contacts, [](const engine::ControlInput&) { Raise(EVTID::MAIL_FRIEDN_OPEN); }, EBtnSoundType::Normal);
  SetButton(btn_send, [this](const engine::ControlInput&) { SendMail(); }, EBtnSoundType::Normal);
  SetButton(btn_close, [](const engine::ControlInput&) { Raise(EVTID::MAIL_EDIT_CLOSE); }, EBtnSoundType::Close);
  SetEditingCallBack(elb_import, [this](const engine::ControlInput& in) { MessageChanged(in); });
  if (CMailMsgMgr* box = game_client::Find(&CGameClient::mgr_mail))
    box->AddSendResultListener(alive, [this](int result) { OnSendResult(result); });
}

// Swaps the two forms of the text. Editing starts from last_content under the real limit; at the
// end the wide limit comes back before the replaced form is put in.
void CMailEditMainPrefab::MessageChanged(const engine::ControlInput& in) {
  if (in.event == engine::GuiEvent::EditBegin) {
    elb_import->max_chars = MailLimit();
    elb_import->text = last_content;
  } else if (in.event == engine::GuiEvent::EditEnd) {
    elb_import->max_chars = limit_showing;
    // Read before EditChanged overwrites the box, or the typed text would be lost.
    last_content = elb_import->text;
    EditChanged();
  }
}

void CMailEditMainPrefab::EditChanged() { elb_import->text = CExpressionMgr::MailReplaceExpression(last_content); }

void CMailEditMainPrefab::EditExpression(int index) {
  // Appended after whole characters only: a cut one at the end is replaced first.
  const std::string candidate = engine::ValidUtf8(last_content) + CExpressionMgr::GetExpressionIndexBNum(index);
  // Over the limit the emoticon is dropped whole: at 198 of 200 a code of length 3 changes
  // nothing.
  if (g_fnGetStrlengthInTextbox(candidate) > MailLimit()) return;
  last_content = candidate;
  EditChanged();
}

void CMailEditMainPrefab::UpdateRecipient(std::optional<std::string> id, std::optional<std::string> name, int type) {
  role_id = std::move(id);
  role_name = std::move(name);
  send_type = type;
  lb_recipient->text = role_name && !role_name->empty() ? g_fnRichTextPlain(*role_name) : g_fnStringFormat("mail_select_contact");
}

void CMailEditMainPrefab::VirtualShowed() {
  lb_title->text = g_fnStringFormat("mail_edit");
  lb_recipient_caption->text = g_fnStringFormat("mail_recipient");
  lb_send->text = g_fnStringFormat("mail_send");
  // Passes the stored values back as copies, just to write the label again.
  UpdateRecipient(role_id, role_name, send_type);
}

void CMailEditMainPrefab::SendMail() {
  if (!role_id || role_id->empty()) {
    Tip(g_fnStringFormat("mail_select_contact"));
    return;
  }
  // This check, like the send, takes the typed text and not the replaced form in the box.
  if (g_chat_mask_word.IsContainIllegal(last_content)) {
    Tip(g_fnStringFormat("content_illegal_char"));
    return;
  }
  CMailMsgMgr* box = game_client::Find(&CGameClient::mgr_mail);
  if (!box || !box->CheckMail(send_type, last_content)) return;
  // The text stays until the server accepts the mail: a refusal keeps it for another try.
  awaiting_reply = box->SendSendMail(send_type, *role_id, last_content);
}

void CMailEditMainPrefab::OnSendResult(int result) {
  // A result that arrives while this screen waits for none is ignored. The flag drops before the
  // result is looked at, so a refusal ends the wait too.
  if (!awaiting_reply) return;
  awaiting_reply = false;
  if (result != 0) return;
  last_content.clear();
  elb_import->text.clear();
  Raise(EVTID::MAIL_EDIT_CLOSE);
}

CMailEditUI::CMailEditUI(std::string name) : CCommonPopupUI(std::move(name), EVTID::MAIL_EDIT_CLOSE) {
  ui_mail_edit = CreatePopupPiece<CMailEditMainPrefab>();
  ui_mail_edit->Visible(false);
  SetEventCallback(EVTID::MAIL_EDIT_OPEN, [this](const engine::EventArgs& a) {
    const auto type = TextOf(a, 3);
    ui_mail_edit->UpdateRecipient(TextOf(a, 1), TextOf(a, 2), type ? static_cast<int>(g_fnParseInt64(*type).value_or(0)) : 0);
    Init();
  });
  SetEventCallback(EVTID::CHAT_EDIT_EXPRESSION, [this](const engine::EventArgs& a) {
    // The first text of the event names the site it is meant for, and its number is the emoticon.
    if (g_fnParseInt64(a.Text(1)) == static_cast<int>(EExpressionSite::EditMail)) ui_mail_edit->EditExpression(a.i);
  }, false);
  // Changes the recipient only, without Init; the draft stays.
  SetEventCallback(EVTID::MAIL_EDIT_RECIPIENTS_UPDATE, [this](const engine::EventArgs& a) {
    const auto type = TextOf(a, 3);
    ui_mail_edit->UpdateRecipient(TextOf(a, 1), TextOf(a, 2), type ? static_cast<int>(g_fnParseInt64(*type).value_or(0)) : 0);
  }, false);
}

SCREEN_MODULE_SETUP(ui_edit_mail, CMailEditUI)

}  // namespace game
