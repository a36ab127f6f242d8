/*
 * Runs the mail window: event callbacks rebuild the list, update the open mail or close the
 * window, while a click on a side tab goes through OnTab. tab_sel and cur_type describe the same
 * tab and move together; on a tab switch CloseCurType runs before they change and OpenCurType
 * after, because both read them. Selecting an entry replaces the view: person mail fills
 * person_view, the other buckets fill mail_info_frame. The mail manager is looked up at each use
 * and skipped when absent. A report view's scroll state is carried over a covered window in
 * table_context.
 */
#include "game/script/mail/ui_mail_main.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/common/common_prefab.h"
#include "game/script/corner_mgr.h"
#include "game/script/expression/expression_mgr.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/mail/mail_mgr.h"
#include "game/script/mail/ui_mail_views.h"
#include "game/script/mail/ui_mail_person.h"
#include "game/script/common/rich_text.h"
#include "game/script/mail/ui_mail_battle_report.h"

namespace game {

namespace {

constexpr int kPerson = static_cast<int>(EMailType::Person);

// Without a corner manager the answer is None, so callers simply show no badge and OnOpen falls
// back to its default tab.
ECorner BucketCorner(EMailType bucket) {
  CCornerMgr* corners = game_client::Find(&CGameClient::mgr_corner);
  if (!corners) return ECorner::None;
  CCornerArgs args;
  args.mail_type = static_cast<int>(bucket);
  return corners->ShowCorner(ECornerType::Mail, args);
}

}  // namespace

// Row order and keys are tied: the code reads kTabs[key - 1], so key 3 must stay at index 2. A new
// or moved tab also has to fit the 1 to 5 range check in OnTab.
const CSideTabRow CMailMainUI::kTabs[5] = {
    {1, "/image/gui_2/button_2_geren1.png", "/image/gui_2/button_2_geren2.png", "mail_person", 0, 0, nullptr,
     static_cast<int>(EMailType::Person)},
    {2, "/image/gui_2/button_2_lianmeng1.png", "/image/gui_2/button_2_lianmeng2.png", "mail_alliance", 0, 0, nullptr,
     static_cast<int>(EMailType::Alliance)},
    {3, "/image/gui_2/button_2_zhanbao1.png", "/image/gui_2/button_2_zhanbao2.png", "mail_battle_report", 0, 0, nullptr,
     static_cast<int>(EMailType::Report)},
    {4, "/image/gui_2/button_2_xitong1.png", "/image/gui_2/button_2_xitong2.png", "mail_system", 0, 0, nullptr,
     static_cast<int>(EMailType::System)},
    {5, "/image/gui_2/button_2_shoucang1.png", "/image/gui_2/button_2_shoucang2.png", "mail_favour", 0, 0, nullptr,
     static_cast<int>(EMailType::Favored)},
};

// Several callbacks use mail_frame and ui_mail_batch without a null check, and both are created
// only at the end of this constructor, so no event may be delivered before it returns.
CMailMainUI::CMailMainUI(std::string name) : CFramedScreen(std::move(name)) {
  SetEventCallback(EVTID::MAIL_MAIN_OPEN, [this](const engine::EventArgs&) { OnOpen(); });
  SetEventCallback(EVTID::MAIL_MAIN_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  SetEventCallback(EVTID::MAIL_SHOW_CONTENT, [this](const engine::EventArgs& a) {
    OnMailSelected(a.i, a.Text(1), a.Text(2));
  }, false);
  // A bucket of 0 concerns whichever tab is open; any other value rebuilds the list only when it
  // matches. The badges are recomputed either way, since another tab's count may have changed.
  SetEventCallback(EVTID::MAIL_LIST_CONTENT_UPDATE, [this](const engine::EventArgs& a) {
    if (a.i == 0 || a.i == cur_type) RebuildList();
    ProcessCorner();
  }, false);
  SetEventCallback(EVTID::MAIL_LIST_UPDATE, [this](const engine::EventArgs& a) {
    if (a.i != cur_type) return;
    // The view's mail may be gone: the view goes with it.
    DropView();
    RebuildList();
  }, false);
  // The Favored tab can show a system mail too, so both tabs are let through and the cast then
  // skips views of another kind.
  SetEventCallback(EVTID::MAIL_REFRESH_SHOW_CONTENT, [this](const engine::EventArgs&) {
    if (cur_type != static_cast<int>(EMailType::System) && cur_type != static_cast<int>(EMailType::Favored)) return;
    if (auto* view = dynamic_cast<CMailSystemPrefab*>(mail_info_frame.get())) view->RefreshAll();
    mail_frame->ResfreshScl();
  }, false);
  // The expression picker serves several inputs; the site number in the second argument tells
  // whether the choice was meant for this one.
  SetEventCallback(EVTID::CHAT_EDIT_EXPRESSION, [this](const engine::EventArgs& a) {
    if (person_view && g_fnParseInt64(a.Text(1)) == static_cast<int>(EExpressionSite::PersonMail))
      person_view->EditExpression(a.i);
  }, false);
  SetEventCallback(EVTID::CHAT_REFRESH_MSG_SCL_SIZE, [this](const engine::EventArgs&) {
    if (person_view) person_view->RefreshMsgSclPos();
  }, false);
  // Person mail refreshes just the bubble whose mail id is in the event, while the alliance view
  // holds a single mail and needs no id.
  SetEventCallback(EVTID::CHAT_CONTENT_TRANSLATE, [this](const engine::EventArgs& a) {
    if (cur_type == kPerson && person_view) person_view->RefreshAll(a.Text(1));
    if (cur_type != static_cast<int>(EMailType::Alliance)) return;
    if (auto* view = dynamic_cast<CMailAlliancePrefab*>(mail_info_frame.get())) view->Refresh();
  }, false);
  SetEventCallback(EVTID::CORNER_UPDATE, [this](const engine::EventArgs&) { mail_frame->ResfreshScl(); }, false);
  SetEventCallback(EVTID::MAIL_BATCH_PROCESS_OPEN, [this](const engine::EventArgs&) { ui_mail_batch->Visible(true, true); }, false);
  SetEventCallback(EVTID::MAIL_BATCH_PROCESS_CLOSE, [this](const engine::EventArgs&) { ui_mail_batch->Visible(false); }, false);
  SetEventCallback(EVTID::MAIL_BATCH_PROCESS_READ, [this](const engine::EventArgs&) {
    mail_frame->ResfreshScl(EMailBatchType::Read);
  }, false);
  SetEventCallback(EVTID::MAIL_BATCH_PROCESS_ALL, [this](const engine::EventArgs&) {
    mail_frame->ResfreshScl(EMailBatchType::All);
  }, false);

  ui_mail_batch = CreatePrefab<CMailBatchProcessPrefab>(gui_scene);
  ui_mail_batch->Visible(false);
  // Closing drops the batch selection first and then goes through MAIL_MAIN_CLOSE, the same event
  // that closes the window from elsewhere.
  mail_bg = MakeFrame({.kind = EBgPrefabType::Big,
                       .close =
                           [] {
                             if (CMailMsgMgr* box = game_client::Find(&CGameClient::mgr_mail)) box->ClearBatchMailIdArr();
                             Raise(EVTID::MAIL_MAIN_CLOSE);
                           },
                       .back = ReturnBack(),
                       .on_tab = [this](const ValueKey& key) { OnTab(static_cast<int>(key.AsInt())); },
                       .back_shown = BackButton::WhileReturnable});
  mail_bg->ClearTab();
  mail_bg->AddTabs(kTabs);
  mail_frame = CreatePrefab<CMailBasicMainPrefab>(gui_scene);
  mail_frame->Visible(false);
}

CMailMainUI::~CMailMainUI() = default;

// The two views are matched differently: a single-mail view by its type name, the conversation by
// its prefab_name.
CPrefabGui* CMailMainUI::VirtualFindPrefab(std::string_view name) {
  if (mail_info_frame && mail_info_frame->TypeName() == name) return mail_info_frame.get();
  if (person_view && person_view->prefab_name == name) return person_view.get();
  return nullptr;
}

void CMailMainUI::OnOpen() {
  // A scroll position kept for a covered window ends with a new opening.
  if (table_context) table_context->values.Set(ValueKey("prefab_context"), Value());
  // The first tab in table order with a badge wins, and tab 1 is used when none has one. With
  // badges on tabs 3 and 4, for example, chosen becomes 3 and cur_type the Report bucket.
  int chosen = 1;
  for (const CSideTabRow& tab : kTabs)
    if (BucketCorner(static_cast<EMailType>(tab.kind)) != ECorner::None) {
      chosen = tab.key;
      break;
    }
  // tab_sel is set before SelOneTab so that a tab callback coming from that call finds tab ==
  // tab_sel in OnTab and does not open the tab a second time.
  const int before = tab_sel;
  tab_sel = chosen;
  cur_type = kTabs[chosen - 1].kind;
  if (before != chosen) mail_bg->SelOneTab(ValueKey(chosen));
  // The flag spans only Init, so a VirtualShow run inside it opens the list afresh; any later
  // VirtualShow counts as a return.
  opening_ = true;
  Init();
  opening_ = false;
}

// The batch selection is cleared even when the same tab is clicked again, before the early return.
// CloseCurType must see the old cur_type, or the manager's person mode would not be ended when
// leaving the Person tab.
void CMailMainUI::OnTab(int tab) {
  if (CMailMsgMgr* box = game_client::Find(&CGameClient::mgr_mail)) box->ClearBatchMailIdArr();
  if (tab == tab_sel || tab < 1 || tab > 5) return;
  CloseCurType();
  tab_sel = tab;
  cur_type = kTabs[tab - 1].kind;
  OpenCurType();
}

// Badges are computed first because OpenCurType then removes the one of the tab being shown.
void CMailMainUI::VirtualShow() {
  ProcessCorner();
  ShowFrame();
  mail_bg->SelOneTab(ValueKey(tab_sel));
  // Shown again over the screens it was covered by, it comes back as it was left.
  OpenCurType(!opening_);
}

void CMailMainUI::VirtualHide() {
  HideFrame();
  CloseCurType();
  if (CMailMsgMgr* box = game_client::Find(&CGameClient::mgr_mail)) box->ClearBatchMailIdArr();
}

// Shows the list for tab_sel and cur_type, which must already be set. Person mail is listed by its
// own method, and the manager is told of person mode before that list is built.
void CMailMainUI::OpenCurType(bool returning) {
  mail_bg->SetTitle(g_fnStringFormat(kTabs[tab_sel - 1].title_key));
  CMailMsgMgr* box = game_client::Find(&CGameClient::mgr_mail);
  mail_frame->Visible(true, true);
  if (cur_type == kPerson) {
    if (box) box->SetIsPerson();
    mail_frame->RefreshPersonMailTitleList(true, returning);
  } else {
    mail_frame->RefreshTitleList(cur_type, true, returning);
  }
  mail_bg->SetTabCorner(ValueKey(tab_sel), false);
}

// Hides the views without destroying them. ProcessCorner runs again here because OpenCurType had
// switched off this tab's badge whatever its real state; now it shows what is still pending.
void CMailMainUI::CloseCurType() {
  if (cur_type == kPerson)
    if (CMailMsgMgr* box = game_client::Find(&CGameClient::mgr_mail)) box->SetNotIsPerson();
  mail_frame->Visible(false);
  if (mail_info_frame) mail_info_frame->Visible(false);
  if (person_view) person_view->Visible(false);
  ProcessCorner();
  ui_mail_batch->Visible(false);
}

// A corner that is neither RedPoint nor New still turns the badge on, with both style flags false.
void CMailMainUI::ProcessCorner() {
  for (const CSideTabRow& tab : kTabs) {
    const ECorner c = BucketCorner(static_cast<EMailType>(tab.kind));
    mail_bg->SetTabCorner(ValueKey(tab.key), c != ECorner::None, c == ECorner::RedPoint, c == ECorner::New);
  }
}

// A hidden window does nothing here: VirtualShow builds the list through OpenCurType when it is
// shown again.
void CMailMainUI::RebuildList() {
  if (!showed) return;
  if (cur_type == kPerson)
    mail_frame->RefreshPersonMailTitleList();
  else
    mail_frame->RefreshTitleList(cur_type);
}

void CMailMainUI::DropView() {
  mail_info_frame.reset();
  person_view.reset();
}

// Selections for another bucket are ignored, as the list may have changed tab since. In each
// branch the selected id is set before ResfreshScl so the rows redraw with the new highlight, and
// the old view is destroyed before the next is built.
void CMailMainUI::OnMailSelected(int bucket, const std::string& mail_id, const std::string& role_id) {
  if (bucket != cur_type) return;
  if (cur_type == kPerson) {
    mail_frame->SetSelectPersonId(role_id);
    mail_frame->ResfreshScl();
    DropView();
    person_view = std::make_unique<CMailPersonPrefab>(gui_scene, role_id);
    return;
  }
  CMailMsgMgr* box = game_client::Find(&CGameClient::mgr_mail);
  CMailMsg* mail = box ? box->GetOneMailDataByMailId(mail_id, cur_type) : nullptr;
  if (mail) {
    mail_frame->SetSelectMailId(mail_id, cur_type);
    mail_frame->ResfreshScl();
    DropView();
    // The view follows the mail's own type and not cur_type, because the Favored tab lists mails
    // of different types.
    switch (static_cast<EMailType>(mail->GetMailType())) {
      case EMailType::System: mail_info_frame = std::make_unique<CMailSystemPrefab>(gui_scene, mail); break;
      case EMailType::Alliance: mail_info_frame = std::make_unique<CMailAlliancePrefab>(gui_scene, mail); break;
      case EMailType::Report: mail_info_frame = g_fnMakeReportView(gui_scene, mail); break;
      default: break;
    }
  }
  if (mail_info_frame) mail_info_frame->Visible(true, true);
  // Only report views carry a scroll context. The first one creates table_context and has nothing
  // to restore; later ones receive the stored value, which OnOpen resets to an empty Value.
  if (auto* view = dynamic_cast<CReportScrollContext*>(mail_info_frame.get())) {
    if (!table_context)
      table_context = UIContext::Make();
    else
      view->SetContext(table_context->Get(ValueKey("prefab_context")));
  }
}

// Stores the current report view's scroll state under the key OnMailSelected reads back. With
// another kind of view open, the context is returned as it stands, which may be null.
UIContextPtr CMailMainUI::GetContext() {
  if (auto* view = dynamic_cast<CReportScrollContext*>(mail_info_frame.get())) {
    if (!table_context) table_context = UIContext::Make();
    table_context->values.Set(ValueKey("prefab_context"), Value(view->GetContext()));
  }
  return table_context;
}

SCREEN_MODULE_SETUP(ui_mail_main, CMailMainUI)

}  // namespace game
