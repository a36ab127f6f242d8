/*
 * Shows one player's conversation as a scroll list of rows, each holding one bubble, with a reply
 * input below. The reply exists in two forms: last_content is the raw text that gets checked and
 * sent, and the input shows its converted form except while being edited. Rows and bubbles keep
 * plain pointers to mails held by the conversation, so they must be gone before those mails are.
 * Rows are named after their mail id, which is how a translation event reaches the right one.
 */
#include "game/script/mail/ui_mail_person.h"

#include "engine/core/utf8.h"
#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/dfa_mask_word.h"
#include "game/login_res/common/parameter_def.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/script/expression/expression_mgr.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/mail/mail_mgr.h"
#include "game/script/mail/mail_msg.h"
#include "game/script/player/player_attribute.h"

namespace game {

namespace {

// The longest reply allowed, read from the parameter table at each call, with 1000 given as the
// default.
int64_t MailLimit() {
  return g_fnGetParameterValue(ZParameterIndex::VANO_PARM_ID_MAX_MAIL_CONTENT_LEN, WovNumber(int64_t{1000})).AsInt();
}

}  // namespace

// ---------------------------------------------------------------- bubble

CMailMsgTextTempletPrefab::CMailMsgTextTempletPrefab(CMailMsg* mail, bool show_translate)
    : CChatBasicMsgTextTempletPrefab(kTypeName, show_translate), mail_data(mail) {
  prefab_name = std::string(kTypeName) + "_" + mail->GetMailId();
}

void CMailMsgTextTempletPrefab::VirtualScrollListInitFinish() {
  // Links in a bubble are not acted on.
  SaveOldSize();
  message_rlb->text = mail_data->GetContent();
  ReSize(mail_data->IsMyMail());
}

// ---------------------------------------------------------------- row

CMailMainMsgItemPrefab::CMailMainMsgItemPrefab(CMailMsg* mail)
    : CChatBasicMsgItemPrefab(kTypeName, !mail->IsMyMail()), mail_data(mail) {
  // RefreshAll builds the same string, type name, underscore and mail id, to find this row; change
  // both together.
  prefab_name = std::string(kTypeName) + "_" + mail->GetMailId();
}

// The bubble template has to be set before UpdateContent adds a node from it.
void CMailMainMsgItemPrefab::VirtualScrollListInitFinish() {
  message_scl->list()->SetTemplate(0, CMailMsgTextTempletPrefab::kLayout);
  Init();
  SetButton(
      btn_translate,
      [this](const engine::ControlInput&) {
        // Cancelling takes effect at once, so the event that redraws the row is raised here.
        // TranslateContent is only started, and nothing is redrawn at this point.
        if (mail_data->GetIsTranslated()) {
          mail_data->CancelTranslated();
          Raise(EVTID::CHAT_CONTENT_TRANSLATE, engine::Args(0, mail_data->GetMailId()));
        } else {
          mail_data->TranslateContent();
        }
      },
      EBtnSoundType::Normal);
  UpdateContent();
  // The menu opens on release and only for the other player. Its position is relative to the
  // control: a click at x 130 on a control at x 100 gives 30.
  const auto menu = [this](engine::Control& control, const engine::ControlInput& in) {
    if (in.action != engine::MouseAction::Up || mail_data->IsMyMail()) return;
    g_fnOpenActionMenuAt(&control, in.x - control.x, in.y - control.y, mail_data->GetSenderRoleId());
  };
  Mouse(img_face, menu);
  Mouse(rlb_speaker, menu);
}

// Rebuilds the bubble from scratch, so content_item must be reassigned after the clear or it would
// still point to the removed one. ReSize comes after the texts are set, since their length decides
// the size.
void CMailMainMsgItemPrefab::UpdateContent() {
  ClearScrollList(message_scl);
  content_item = AddScrollListNode<CMailMsgTextTempletPrefab>(message_scl, 0, mail_data, is_show_translate);
  rlb_speaker->text = mail_data->GetSpeakerInfoInPerson();
  ReSize(mail_data->IsMyMail());
  UpdateFaceAndTime();
  UpdateTranslateBtnShow(mail_data->GetIsTranslated());
}

void CMailMainMsgItemPrefab::UpdateFaceAndTime() {
  img_face->image = CPlayerAttribute::GetFaceIcon(std::string_view(mail_data->GetFaceId()));
  rlb_time->text = mail_data->GetPassTime();
}

// Without arguments only the face, time and translate button are updated. Any argument also
// rebuilds the bubble; its presence counts, not its value.
bool CMailMainMsgItemPrefab::VirtualRefreshScrollItem(std::span<const Value> args) {
  UpdateFaceAndTime();
  UpdateTranslateBtnShow(mail_data->GetIsTranslated());
  if (!args.empty()) UpdateContent();
  return true;
}

// ---------------------------------------------------------------- view

CMailPersonPrefab::CMailPersonPrefab(engine::Scene* scene, std::string role) : CPrefabGui(kTypeName), role_id(std::move(role)) {
  Load(scene, kLayout);
  scl_msg->list()->SetTemplate(0, kOtherRow);
  scl_msg->list()->SetTemplate(1, kOwnRow);
  // Outside editing the input holds the converted text, which can be longer than the raw one, so
  // it gets four times the limit: 4000 for a limit of 1000.
  elb_input->max_chars = static_cast<int>(4 * MailLimit());
  SetEditingCallBack(elb_input, [this](const engine::ControlInput& in) { OnEdit(in); });
  SetButton(btn_send, [this](const engine::ControlInput&) { Send(); }, EBtnSoundType::Normal);
  SetButton(
      btn_expression,
      [](const engine::ControlInput&) {
        Raise(EVTID::CHAT_DOWN_EXPRESSION_OPEN, engine::Args(static_cast<int>(EExpressionSite::PersonMail), "-391", "80"));
      },
      EBtnSoundType::Normal);
  SetButton(btn_delete, [this](const engine::ControlInput&) { Delete(); }, EBtnSoundType::Normal);
  lb_desc->visible = false;
  // The callback captures this, so it is registered together with alive_, a token owned by the
  // view that expires with it.
  if (CMailMsgMgr* box = game_client::Find(&CGameClient::mgr_mail))
    box->AddSendResultListener(alive_, [this](int result) { OnSendResult(result); });
  UpdateAll();
}

CMailPersonPrefab::~CMailPersonPrefab() { ClearScrollList(scl_msg); }

// Refills the whole list; an absent manager or conversation leaves it empty. Template 1 is the
// player's own row and 0 the other's, matching the constructor.
void CMailPersonPrefab::UpdateAll() {
  lb_send->text = g_fnStringFormat("mail_send");
  if (!GetVisible()) Visible(true, true);
  ClearScrollList(scl_msg);
  CMailMsgMgr* box = game_client::Find(&CGameClient::mgr_mail);
  CPersonMailMsgListData* conversation = box ? box->GetPersonMailDataList(role_id) : nullptr;
  if (conversation)
    for (const auto& mail : conversation->GetMailArr())
      AddScrollListNode<CMailMainMsgItemPrefab>(scl_msg, mail->IsMyMail() ? 1 : 0, mail.get());
  RefreshMsgSclPos();
}

// Scrolls to the newest mail at the bottom. Rows adding up to 500 in a list 300 high give an
// offset of 200; rows adding up to 200 would give -100, which is raised to 0.
void CMailPersonPrefab::RefreshMsgSclPos() {
  double r = 0;
  for (int i = 0; i < GetScrollListItemCount(scl_msg); ++i) r += GetScrollListItem(scl_msg, i)->GetSize().second;
  scl_msg->list()->offset = std::max(0.0, r - scl_msg->height);
}

void CMailPersonPrefab::RefreshAll(const std::string& mail_id) {
  const Value changed[] = {Value(true)};
  RefreshScrollList<CMailMainMsgItemPrefab>(scl_msg, std::string(CMailMainMsgItemPrefab::kTypeName) + "_" + mail_id,
                                            changed);
}

// Editing begins on the raw text under the real limit. At its end the limit is widened first, and
// the raw text is saved before the converted one replaces it; in the other order the raw form
// would be lost.
void CMailPersonPrefab::OnEdit(const engine::ControlInput& in) {
  if (in.event == engine::GuiEvent::EditBegin) {
    elb_input->max_chars = static_cast<int>(MailLimit());
    elb_input->text = last_content;
  } else if (in.event == engine::GuiEvent::EditEnd) {
    elb_input->max_chars = static_cast<int>(4 * MailLimit());
    last_content = elb_input->text;
    elb_input->text = CExpressionMgr::MailReplaceExpression(last_content);
  }
}

void CMailPersonPrefab::EditExpression(int number) {
  // Appended after whole characters only: a cut one at the end is replaced first.
  const std::string candidate = engine::ValidUtf8(last_content) + CExpressionMgr::GetExpressionIndexBNum(number);
  // A reply that would pass the limit is left unchanged: at 998 of 1000, an expression of length 4
  // is refused, while one of length 2 just fits.
  if (g_fnGetStrlengthInTextbox(candidate) > MailLimit()) return;
  last_content = candidate;
  elb_input->text = CExpressionMgr::MailReplaceExpression(last_content);
}

// Sends last_content and never the input's text, which may be the converted form. An illegal word
// shows a tooltip and keeps the reply for correction.
void CMailPersonPrefab::Send() {
  if (role_id.empty()) return;
  if (g_chat_mask_word.IsContainIllegal(last_content)) {
    g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("content_illegal_char"));
    return;
  }
  CMailMsgMgr* box = game_client::Find(&CGameClient::mgr_mail);
  const int normal = static_cast<int>(EMailSendType::Normal);
  if (!box || !box->CheckMail(normal, last_content)) return;
  // The reply stays until the server accepts it: a refusal keeps it for another try.
  awaiting_reply = box->SendSendMail(normal, role_id, last_content, true);
}

// Results that arrive while this view awaits none are ignored. Only 0 clears the reply; either way
// the wait is over and the player can send again.
void CMailPersonPrefab::OnSendResult(int result) {
  if (!awaiting_reply) return;
  awaiting_reply = false;
  if (result != 0) return;
  last_content.clear();
  elb_input->text.clear();
}

// Unlike Send, this drops the draft at once without waiting for a result. The rows stay until the
// list is updated.
void CMailPersonPrefab::Delete() {
  if (role_id.empty()) return;
  if (CMailMsgMgr* box = game_client::Find(&CGameClient::mgr_mail)) box->SendDelPersonMail({role_id});
  last_content.clear();
  elb_input->text.clear();
}

}  // namespace game
