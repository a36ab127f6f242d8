/*
 * Builds the views of a single mail as a two-row scroll list, a title row and a body row, from
 * templates set on the list beforehand. Rows fill themselves in VirtualScrollListInitFinish from
 * the mail pointer they were given. A system mail is redrawn by rebuilding both rows and resetting
 * its buttons, whereas an alliance mail only refreshes its body when the translation changes.
 * Links are wired up for the system body alone.
 */
#include "game/script/mail/ui_mail_views.h"

#include "engine/gui/rich_markup.h"
#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/backpack/item_one.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"
#include "game/script/hyperlink_processer.h"

namespace game {

namespace {

// These serve both as template slots and as the slot each row is created from, so SetTemplate and
// AddScrollListNode must use the same constant.
constexpr int kTitleRow = 0;
constexpr int kBodyRow = 1;

void ProcessTrusted(const engine::LinkInput& in) {
  if (in.action != engine::MouseAction::Up) return;
  if (CHyperLinkProcesser* links = game_client::Find(&CGameClient::hyper_link_processer))
    links->Process(in.link, ELinkOrigin::Trusted);
}

}  // namespace

// ---------------------------------------------------------------- system mail

void CMailSystemTitlePrefab::VirtualScrollListInitFinish() {
  lb_title->text = engine::RichShownText(mail_data->GetSystemTitle());  // a plain label: link texts only
  scl_items->list()->SetTemplate(0, kCellLayout);
  ClearScrollList(scl_items);
  // While a choice is still open the rewards are not listed; RefreshAll rebuilds this row, so they
  // can appear once it is answered.
  if (mail_data->IsHaveReward() && !mail_data->IsNeedChoice())
    for (CAbstractItem& item : mail_data->GetItemArr()) AddScrollListNode<CMailSystemRewardItemPrefab>(scl_items, 0, item);
}

void CMailSystemContentPrefab::VirtualScrollListInitFinish() {
  // The layout is shared with the alliance body, which does use this button.
  btn_translate->visible = false;
  // The body is a dictionary template; the parameters in it are made plain by their makers.
  rlb_content->text = mail_data->GetSystemContent();
  HyperLink(rlb_content, ProcessTrusted);
}

void CMailSystemRewardItemPrefab::VirtualScrollListInitFinish() {
  img_icon->image = item_data.GetIcon();
  lb_count->text = "x" + g_fnConvertUnitByDigit(item_data.GetNum(), 5);
  // Stays empty unless the reward is an item with a nonzero table id and the backpack holds one,
  // whose corner mark is then shown.
  lb_value->text = "";
  const bool is_item = item_data.GetType() == static_cast<int>(EbstractItemType::ITEM);
  if (is_item && item_data.GetTableId().value_or(0) != 0)
    if (const CBackPack* pack = game_client::Find(&CGameClient::mgr_back_pack))
      if (ItemPtr held = pack->FindItemById(item_data.GetTableId())) lb_value->text = held->GetItemConnerMark();
  // is_item is captured by value because it is a local that is gone by the time of the click.
  // Rewards of other types ignore the click.
  SetButton(btn_details, [this, is_item](const engine::ControlInput& in) {
    if (is_item) g_fnOptenItemTip(item_data.GetType(), item_data.GetTableId(), in.x, in.y);
  });
}

CMailSystemPrefab::CMailSystemPrefab(engine::Scene* scene, CMailMsg* mail) : CMailNormalBgPrefab(kTypeName, scene, mail) {
  btn_send->visible = lb_send->visible = false;
  scl_content->list()->SetTemplate(kTitleRow, CMailSystemTitlePrefab::kLayout);
  scl_content->list()->SetTemplate(kBodyRow, CMailSystemContentPrefab::kLayout);
  if (!GetVisible()) Visible(true);
  RefreshAll();
}

// Resets the rows and every button from the mail's present state, so it can be called again after
// a claim or an answer. A pending choice shows yes and no and hides the claim button; an answered
// one shows its answer instead.
void CMailSystemPrefab::RefreshAll() {
  if (!mail_data) return;
  ClearScrollList(scl_content);
  AddScrollListNode<CMailSystemTitlePrefab>(scl_content, kTitleRow, mail_data);
  AddScrollListNode<CMailSystemContentPrefab>(scl_content, kBodyRow, mail_data);
  const bool choice = mail_data->IsNeedChoice();
  btn_get->visible = lb_get->visible = mail_data->IsHaveReward() && !choice;
  btn_yes->visible = lb_yes->visible = btn_no->visible = lb_no->visible = choice;
  // An answered choice says what it was answered with where its buttons stood.
  const bool answered = mail_data->IsChoiceMail() && !choice;
  lb_answered->visible = answered;
  if (answered)
    lb_answered->text = g_fnStringFormat(mail_data->choice_result == static_cast<int>(EChoiceMailType::Yes)
                                             ? "mail_choice_answered_yes"
                                             : "mail_choice_answered_no");
  // Visible and claimable are separate: a mail whose reward was already taken still has one, so
  // its button stays in view, greyed and with the "have got" text.
  const bool claimable = mail_data->IsCanGetReward() && !choice;
  btn_get->grey = !claimable;
  lb_get->background = claimable ? engine::Color{240 / 255.0, 218 / 255.0, 60 / 255.0, 1}
                                 : engine::Color{211 / 255.0, 211 / 255.0, 211 / 255.0, 1};
  lb_get->text = g_fnStringFormat(claimable ? "mail_rewards_get" : "mail_rewards_have_got");
}

// ---------------------------------------------------------------- alliance mail

void CMailAllianceTitlePrefab::VirtualScrollListInitFinish() {
  lb_sender->text = mail_data->GetSenderRoleName();
  // The recipients come as an optional text key; without one, only the label is shown.
  const auto recipients = mail_data->GetAllianceMailRecipients();
  lb_recipients->text = g_fnStringFormat("mail_recipient") + (recipients ? g_fnStringFormat(*recipients) : "");
  lb_position->text = mail_data->GetPosName();
  lb_time->text = mail_data->GetPassTime();
}

void CMailAllianceContentPrefab::VirtualScrollListInitFinish() {
  SetButton(btn_translate, [this](const engine::ControlInput&) { OnTranslateClick(); }, EBtnSoundType::Normal);
  Refresh();
}

void CMailAllianceContentPrefab::Refresh() {
  // Another member's words: links in them are shown and never acted on.
  rlb_content->text = mail_data->GetContent();
  // The pressed image is set along with the normal one, or the button would show the old state
  // while held down.
  btn_translate->image = btn_translate->pressed_image =
      mail_data->GetIsTranslated() ? "/image/gui_2/news_fanyi01.png" : "/image/gui_2/news_fanyi02.png";
}

// Cancelling raises the event that makes the mail window call Refresh on this view; starting a
// translation raises nothing here.
void CMailAllianceContentPrefab::OnTranslateClick() {
  if (mail_data->GetIsTranslated()) {
    mail_data->CancelTranslated();
    Raise(EVTID::CHAT_CONTENT_TRANSLATE, engine::Args(0, mail_data->GetMailId()));
  } else {
    mail_data->TranslateContent();
  }
}

CMailAlliancePrefab::CMailAlliancePrefab(engine::Scene* scene, CMailMsg* mail)
    : CMailNormalBgPrefab(kTypeName, scene, mail) {
  // Replying makes no sense on one's own mail, so the button is hidden there.
  btn_send->visible = lb_send->visible = !mail->SenderIsMe();
  UpdateAll();
}

void CMailAlliancePrefab::UpdateAll() {
  scl_content->list()->SetTemplate(kTitleRow, CMailAllianceTitlePrefab::kLayout);
  // CMailAllianceContentPrefab names no layout of its own, so the system body's is used; both
  // classes bind the same controls.
  scl_content->list()->SetTemplate(kBodyRow, CMailSystemContentPrefab::kLayout);
  if (!GetVisible()) Visible(true, true);
  ClearScrollList(scl_content);
  AddScrollListNode<CMailAllianceTitlePrefab>(scl_content, kTitleRow, mail_data);
  AddScrollListNode<CMailAllianceContentPrefab>(scl_content, kBodyRow, mail_data);
}

// Updates the body row in place, leaving the title row and the list itself untouched. The cast is
// what picks the body out.
void CMailAlliancePrefab::Refresh() {
  for (int i = 0; i < GetScrollListItemCount(scl_content); ++i)
    if (auto* row = dynamic_cast<CMailAllianceContentPrefab*>(GetScrollListItem(scl_content, i))) row->Refresh();
}

void CMailAlliancePrefab::VirtualShowed() {
  lb_send->text = g_fnStringFormat("mail_send");
  ChangeIndex();
}

}  // namespace game
