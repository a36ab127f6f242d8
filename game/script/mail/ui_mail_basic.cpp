/*
 * Shows the mail box: the frame around one mail, the rows of a tab, the batch bar and the list
 * itself. A refill clears the rows, asks the mail manager for the entries and lets FillRows order
 * them, pick the selected one and insert them; a selected row then raises the event that shows its
 * content and marks itself read. Batch ticks are kept in the manager under each row's key, and the
 * batch bar works from them. A row stands for one mail or one conversation, and the conversation
 * is looked at first.
 */
#include "game/script/mail/ui_mail_basic.h"

#include <algorithm>

#include "engine/gui/rich_markup.h"
#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/corner_mgr.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/mail/mail_mgr.h"

namespace game {

namespace {

constexpr int kPerson = static_cast<int>(EMailType::Person);
constexpr int kFavored = static_cast<int>(EMailType::Favored);
// FillRows scrolls by this much per row, so it has to match the height a row takes in the list.
constexpr double kRowHeight = 100;

// With both pointers null it asks about the tab itself, as the refills do; without a manager there
// is no corner.
ECorner MailCorner(int tab, const CMailMsg* mail, const CPersonMailMsgListData* conversation) {
  CCornerMgr* corners = game_client::Find(&CGameClient::mgr_corner);
  if (!corners) return ECorner::None;
  CCornerArgs args;
  args.mail_type = tab;
  args.mail = mail;
  args.person_mail = conversation;
  return corners->ShowCorner(ECornerType::Mail, args);
}

// A mail that is no report, or a report without a result, counts as 1.
int BattleResultOf(const CMailMsg& mail) {
  const auto* report = dynamic_cast<const CReportMailMsg*>(&mail);
  return report ? report->GetBattleResult().value_or(1) : 1;
}

}  // namespace

// ---------------------------------------------------------------- the single-mail frame

CMailNormalBgPrefab::CMailNormalBgPrefab(std::string_view type_name, engine::Scene* scene, CMailMsg* mail)
    : CPrefabGui(type_name), mail_data(mail) {
  Load(scene, kLayout);
  for (engine::Control* c : {btn_yes, lb_yes, btn_no, lb_no, btn_get, lb_get}) c->visible = false;
  SetButton(btn_yes, [this](const engine::ControlInput&) { ClickYes(); }, EBtnSoundType::Normal);
  SetButton(btn_no, [this](const engine::ControlInput&) { ClickNo(); }, EBtnSoundType::Normal);
  SetButton(btn_send, [this](const engine::ControlInput&) { Send(); }, EBtnSoundType::Normal);
  SetButton(btn_get, [this](const engine::ControlInput&) { Get(); }, EBtnSoundType::Normal);
  SetButton(btn_del, [this](const engine::ControlInput&) { Delete(); }, EBtnSoundType::Normal);
  SetButton(btn_favour, [this](const engine::ControlInput&) { Favour(); }, EBtnSoundType::Normal);
}

void CMailNormalBgPrefab::ClickYes() {
  if (CMailMsgMgr* box = game_client::Find(&CGameClient::mgr_mail))
    box->SendProcessMail(mail_data->GetMailId(), static_cast<int>(EChoiceMailType::Yes));
}

void CMailNormalBgPrefab::ClickNo() {
  if (CMailMsgMgr* box = game_client::Find(&CGameClient::mgr_mail))
    box->SendProcessMail(mail_data->GetMailId(), static_cast<int>(EChoiceMailType::No));
}

void CMailNormalBgPrefab::Send() {
  // The order of the texts matters: the compose screen reads id, name and type as texts 1, 2 and
  // 3.
  Raise(EVTID::MAIL_EDIT_OPEN, engine::Args(0, mail_data->GetSenderRoleId(), mail_data->GetSenderRoleName(),
                                            std::to_string(static_cast<int>(EMailSendType::Normal))));
}

void CMailNormalBgPrefab::Get() {
  if (!mail_data->IsCanGetReward()) return;
  if (CMailMsgMgr* box = game_client::Find(&CGameClient::mgr_mail)) box->SendGetMailReward({mail_data});
}

void CMailNormalBgPrefab::Delete() {
  if (CMailMsgMgr* box = game_client::Find(&CGameClient::mgr_mail)) box->SendDelMail({mail_data->GetMailId()});
}

void CMailNormalBgPrefab::Favour() {
  const auto op = mail_data->IsFavored() ? EFavourMailType::Cancel : EFavourMailType::Favour;
  if (CMailMsgMgr* box = game_client::Find(&CGameClient::mgr_mail))
    box->SendFavourMail(mail_data->GetMailId(), static_cast<int>(op));
}

// Moves the frame to the front only while the list of the main window is showing; each step may
// find nothing, and then nothing moves.
void CMailNormalBgPrefab::ChangeIndex() {
  CUIBaseController* window = CUIManage::Singleton().GetUIController("CMailMainUI");
  CPrefabGui* list = window ? window->FindPrefab(CMailBasicMainPrefab::kTypeName) : nullptr;
  if (list && list->GetVisible() && gui) gui->scene().MoveToFront(gui);
}

// ---------------------------------------------------------------- one row

CMailTitleItemPrefab::CMailTitleItemPrefab(CGameRadioBoxManager* group, CMailMsg* mail, int type, bool selected,
                                           CPersonMailMsgListData* conversation)
    : CGameRadioBox(kTypeName, group), mail_data(mail), mail_type(type), person_mail_data(conversation) {
  Selected = selected;
}

// The key under which the manager keeps the row's tick: the role id for a conversation, the mail
// id for a mail, empty with neither.
std::string CMailTitleItemPrefab::Key() const {
  if (person_mail_data) return person_mail_data->GetRoleId();
  return mail_data ? mail_data->GetMailId() : std::string();
}

void CMailTitleItemPrefab::VirtualScrollListInitFinish() {
  img_select->visible = false;
  SetButton(btn_select, [this](const engine::ControlInput&) { OnSelected(); }, EBtnSoundType::Normal);
  SetButton(btn_batch, [this](const engine::ControlInput&) { UpdateBatchSelect(); }, EBtnSoundType::Normal);
  const CMailMsgMgr* box = game_client::Find(&CGameClient::mgr_mail);
  // A refill builds new rows, so the tick is read back from the manager.
  is_batch_select = box && box->GetBatchMailData(Key()).has_value();
  ShowCorner();
  // The row is already marked Selected, so the switch is opened for just this call, which shows
  // the content. Title, time and read state are drawn afterwards, since the call also marks the
  // mail read.
  if (Selected) {
    SetSelectedCanHandleInput(true);
    OnSelected();
    SetSelectedCanHandleInput(false);
  }
  RefreshBatchSelectShow();
  SetTitleTime();
  UpdateIsRead();
}

// The event has three forms: a conversation sends "0" and its role id, a favoured mail adds its
// own type because the tab number does not tell it, and any other mail needs its id only.
void CMailTitleItemPrefab::VirtualOnSelected() {
  img_select->visible = true;
  if (person_mail_data)
    Raise(EVTID::MAIL_SHOW_CONTENT, engine::Args(mail_type, "0", person_mail_data->GetRoleId()));
  else if (mail_type == kFavored)
    Raise(EVTID::MAIL_SHOW_CONTENT,
          engine::Args(mail_type, mail_data->GetMailId(), std::to_string(mail_data->GetMailType())));
  else
    Raise(EVTID::MAIL_SHOW_CONTENT, engine::Args(mail_type, mail_data->GetMailId()));
  OnRead(true);
}

void CMailTitleItemPrefab::VirtualOnUnSelected() {
  img_select->visible = false;
  ShowCorner();
}

// All sets the tick to flag and redraws nothing else. Read marks the ticked rows read first, then
// redraws. Without a batch, neither comparison holds and the row is only redrawn.
void CMailTitleItemPrefab::Refresh(std::optional<EMailBatchType> batch, bool flag) {
  if (batch == EMailBatchType::All) {
    UpdateBatchShow(flag);
    return;
  }
  if (batch == EMailBatchType::Read) OnRead(false);
  UpdateIsRead();
  SetTitleTime();
}

void CMailTitleItemPrefab::UpdateBatchSelect() {
  is_batch_select = !is_batch_select;
  RefreshBatchSelect();
  RefreshBatchSelectShow();
}

void CMailTitleItemPrefab::UpdateBatchShow(bool flag) {
  is_batch_select = flag;
  RefreshBatchSelect();
  RefreshBatchSelectShow();
}

void CMailTitleItemPrefab::RefreshBatchSelect() {
  CMailMsgMgr* box = game_client::Find(&CGameClient::mgr_mail);
  if (!box) return;
  if (!is_batch_select) {
    box->CancelBatchMailId(Key());
  } else if (person_mail_data) {
    box->SetBatchMailId(Key(), person_mail_data);
  } else {
    box->SetBatchMailId(Key(), mail_data);
  }
}

void CMailTitleItemPrefab::RefreshBatchSelectShow() {
  btn_batch->image = btn_batch->pressed_image =
      is_batch_select ? "/image/gui_2/xuanzhong_001.png" : "/image/gui_2/xuanzhong_002.png";
}

// An unread row is marked when it is ticked or when force is set, as on selection. Without a
// manager no row counts as ticked, and a forced one is marked here but not sent.
void CMailTitleItemPrefab::OnRead(bool force) {
  CMailMsgMgr* box = game_client::Find(&CGameClient::mgr_mail);
  const bool marked = box && box->GetBatchMailData(Key()).has_value();
  if (person_mail_data) {
    if (!person_mail_data->IsRead() && (marked || force)) {
      person_mail_data->UpdateRead();
      std::vector<std::string> ids;
      for (const auto& mail : person_mail_data->GetMailArr())
        if (!mail->IsRead()) {
          mail->UpdateRead();
          ids.push_back(mail->GetMailId());
        }
      if (box) box->SendReadMail(ids);
    }
  } else if (mail_data && !mail_data->IsRead() && (marked || force)) {
    mail_data->UpdateRead();
    if (box) box->SendReadMail({mail_data->GetMailId()});
  }
  // Hidden whether or not anything was marked. In a batch read Refresh calls UpdateIsRead next,
  // which works the badge out again for rows left unread.
  img_red->visible = img_new->visible = false;
}

void CMailTitleItemPrefab::SetTitleTime() {
  if (person_mail_data) {
    lb_title->text = person_mail_data->GetRoleName();
    lb_time->text = person_mail_data->GetPassTime();
    return;
  }
  // The title label is plain: a title made with links (a role's name) shows their texts.
  switch (static_cast<EMailType>(mail_data->GetMailType())) {
    // The mail's own type chooses the title, not the row's tab, since the favoured tab can hold
    // mails of other types.
    case EMailType::System: lb_title->text = engine::RichShownText(mail_data->GetSystemTitle()); break;
    case EMailType::Report: {
      // A report that cannot be read claims no result.
      const auto* report = dynamic_cast<const CReportMailMsg*>(mail_data);
      lb_title->text = report && report->IsUnreadable()
                           ? g_fnStringFormat("report_unreadable_title")
                           : engine::RichShownText(
                                 mail_data->GetReportTitleAndTemplateAndResult(BattleResultOf(*mail_data)).title);
      break;
    }
    default: lb_title->text = mail_data->GetSenderRoleName(); break;
  }
  lb_time->text = mail_data->GetPassTime();
}

void CMailTitleItemPrefab::UpdateIsRead() {
  const bool read = person_mail_data ? person_mail_data->IsRead() : mail_data->IsRead();
  img_icon->image = person_mail_data ? person_mail_data->GetMailImg() : mail_data->GetMailImg();
  // Channels run from 0 to 1: 88 / 255.0 is about 0.345, where whole-number division would give 0.
  if (read)
    img_bg->effect_color = engine::Color{88 / 255.0, 151 / 255.0, 162 / 255.0, 1};
  else
    img_bg->effect_color.reset();
  ShowCorner();
}

void CMailTitleItemPrefab::ShowCorner() {
  const ECorner c = MailCorner(mail_type, mail_data, person_mail_data);
  img_new->visible = c == ECorner::New;
  img_red->visible = c == ECorner::RedPoint;
}

// ---------------------------------------------------------------- the batch bar

CMailBatchProcessPrefab::CMailBatchProcessPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  SetButton(btn_read, [this](const engine::ControlInput&) { Read(); }, EBtnSoundType::Normal);
  SetButton(btn_delete, [this](const engine::ControlInput&) { Delete(); }, EBtnSoundType::Normal);
  SetButton(btn_get, [this](const engine::ControlInput&) { Get(); }, EBtnSoundType::Normal);
}

void CMailBatchProcessPrefab::Read() { Raise(EVTID::MAIL_BATCH_PROCESS_READ); }

void CMailBatchProcessPrefab::Delete() {
  CMailMsgMgr* box = game_client::Find(&CGameClient::mgr_mail);
  if (!box) return;
  // The keys are collected before any is cancelled, so the walk never sees the set change.
  std::vector<std::string> keys;
  for (const auto& [key, object] : box->GetBatchMailIdArr()) keys.push_back(key);
  for (const std::string& key : keys) box->CancelBatchMailId(key);
  // In the conversation tab the keys are role ids, elsewhere mail ids, so each kind needs its own
  // request. They are copies, which is why they can be sent after the ticks are gone.
  if (box->IsPerson())
    box->SendDelPersonMail(keys);
  else
    box->SendDelMail(keys);
}

void CMailBatchProcessPrefab::Get() {
  CMailMsgMgr* box = game_client::Find(&CGameClient::mgr_mail);
  if (!box || box->IsPerson()) return;
  std::vector<CMailMsg*> mails;
  // get_if gives null for an entry that holds a conversation, which is then skipped, as are mails
  // without a reward to take. The ticks stay set, unlike in Delete.
  for (const auto& [key, object] : box->GetBatchMailIdArr())
    if (CMailMsg* const* mail = std::get_if<CMailMsg*>(&object); mail && (*mail)->IsCanGetReward()) mails.push_back(*mail);
  box->SendGetMailReward(mails);
}

// ---------------------------------------------------------------- one tab's list

CMailBasicMainPrefab::CMailBasicMainPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout, std::string(kTypeName));
  scl_mail_title->list()->SetTemplate(0, CMailTitleItemPrefab::kLayout);
  SetButton(btn_write_mail, [](const engine::ControlInput&) { Raise(EVTID::MAIL_EDIT_OPEN); }, EBtnSoundType::Normal);
  SetButton(btn_batch_process, [](const engine::ControlInput&) { Raise(EVTID::MAIL_BATCH_PROCESS_ALL); },
            EBtnSoundType::Normal);
}

// Rows were given a plain pointer to the box_manager object, so they go first, while it still
// exists.
CMailBasicMainPrefab::~CMailBasicMainPrefab() { ClearRows(); }

void CMailBasicMainPrefab::ClearRows() {
  if (scl_mail_title) ClearScrollList(scl_mail_title);
}

CMailTitleItemPrefab* CMailBasicMainPrefab::Row(int index) {
  return dynamic_cast<CMailTitleItemPrefab*>(GetScrollListItem(scl_mail_title, index));
}

namespace {

// The entries in the order of the ids, those the ids lack after them in their own order.
template <class Entry, class IdOf>
std::vector<Entry*> InOrder(std::vector<Entry*> entries, const std::vector<std::string>& ids, IdOf id_of) {
  // The place in ids is the rank: with a, b, c, entry b gets 1 and an unknown one 3, behind all
  // known. The stable sort keeps unknown entries in the order they came.
  const auto rank = [&](Entry* e) {
    return static_cast<std::size_t>(std::find(ids.begin(), ids.end(), id_of(e)) - ids.begin());
  };
  std::stable_sort(entries.begin(), entries.end(), [&](Entry* a, Entry* b) { return rank(a) < rank(b); });
  return entries;
}

// Steps 3 to 7 of a refill over entries of any kind: picks the selected position and inserts the
// rows in reverse so that the last entry is the top row. A return keeps the rows' last order and
// the remembered entry.
template <class Entry, class IdOf, class Unread, class Insert>
void FillRows(CMailBasicMainPrefab& list, int tab, std::vector<Entry*> shown, std::string& remembered, bool opening,
              bool returning, bool badge, IdOf id_of, Unread unread, Insert insert) {
  std::vector<std::string>& order = list.shown_order[tab];
  if (returning) shown = InOrder(std::move(shown), order, id_of);
  // Written anew on each refill, after the old order was used, so that the next return finds the
  // rows as shown now.
  order.clear();
  for (Entry* e : shown) order.push_back(id_of(e));
  if (shown.empty()) return;
  if (remembered.empty()) remembered = id_of(shown.back());
  std::optional<std::size_t> chosen;
  // An opening with a badge takes the unread entry nearest the top, so it searches from the end.
  // An opening without one leaves chosen empty and falls to the last entry, as does a remembered
  // entry that is gone.
  if (returning || !opening) {
    for (std::size_t i = 0; i < shown.size(); ++i)
      if (id_of(shown[i]) == remembered) chosen = i;
  } else if (badge) {
    for (std::size_t i = shown.size(); i-- > 0;)
      if (unread(shown[i])) {
        chosen = i;
        break;
      }
  }
  if (!chosen) {
    chosen = shown.size() - 1;
    remembered = id_of(shown.back());
  }
  for (std::size_t i = 0; i < shown.size(); ++i) insert(shown[i], i == *chosen);
  // Of 5 rows with index 1 chosen, p is 2 and 3 rows lie above it, so the offset is 300 and the
  // chosen row comes to the top. The row count is read after the inserts.
  const int p = static_cast<int>(*chosen) + 1;
  list.scl_mail_title->list()->offset = std::max(0, list.RowCount() - p) * kRowHeight;
}

}  // namespace

void CMailBasicMainPrefab::RefreshTitleList(int type, bool opening, bool returning) {
  lb_desc->text = g_fnStringFormat("mail_not_select");
  ClearRows();
  CMailMsgMgr* box = game_client::Find(&CGameClient::mgr_mail);
  if (!box) return;
  std::vector<CMailMsg*> shown;
  // A favoured mail is left out of the tab of its own type and shows in the favoured tab.
  for (CMailMsg* mail : box->GetMailListByType(type))
    if (type == kFavored || !mail->IsFavored()) shown.push_back(mail);
  const bool badge = MailCorner(type, nullptr, nullptr) != ECorner::None;
  FillRows(*this, type, std::move(shown), select_mail_id[type], opening, returning, badge,
           [](CMailMsg* m) { return m->GetMailId(); }, [](CMailMsg* m) { return !m->IsRead(); },
           [&](CMailMsg* m, bool selected) {
             InsertScrollListNode<CMailTitleItemPrefab>(scl_mail_title, 0, 0, box_manager.get(), m, type, selected,
                                                        nullptr);
           });
}

void CMailBasicMainPrefab::RefreshPersonMailTitleList(bool opening, bool returning) {
  lb_desc->text = g_fnStringFormat("mail_not_select");
  ClearRows();
  CMailMsgMgr* box = game_client::Find(&CGameClient::mgr_mail);
  if (!box) return;
  std::string remembered = select_person_id.value_or("");
  const bool badge = MailCorner(kPerson, nullptr, nullptr) != ECorner::None;
  FillRows(*this, kPerson, box->GetPersonMailList(), remembered, opening, returning, badge,
           [](CPersonMailMsgListData* c) { return c->GetRoleId(); }, [](CPersonMailMsgListData* c) { return !c->IsRead(); },
           [&](CPersonMailMsgListData* c, bool selected) {
             InsertScrollListNode<CMailTitleItemPrefab>(scl_mail_title, 0, 0, box_manager.get(), nullptr, kPerson,
                                                        selected, c);
           });
  // FillRows worked on a local copy, so its choice is written back; with no conversations and
  // nothing remembered the member stays without a value.
  if (!remembered.empty()) select_person_id = remembered;
}

void CMailBasicMainPrefab::ResfreshScl(std::optional<EMailBatchType> batch) {
  const CMailMsgMgr* box = game_client::Find(&CGameClient::mgr_mail);
  // Fixed before the loop, since each row changes the number of ticks, and used by the All batch
  // only. With 3 of 5 ticked it is true and all get ticked; with 5 of 5 it is false and all are
  // cleared.
  const bool all = box && RowCount() > box->GetBatchMailNum();
  for (int i = 0; i < RowCount(); ++i)
    if (CMailTitleItemPrefab* row = Row(i)) row->Refresh(batch, all);
}

}  // namespace game
