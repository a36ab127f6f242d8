/*
 * Runs the invitations window: a frame with two side tabs, each tab being a screen of its own that
 * is driven by open and close events. The main screen holds just the selected tab number and
 * raises the events named in kTabs; the tab screens answer by building or hiding their piece.
 * Recent invitees are listed in pairs, while income rows arrive by timer, with a mask shown until
 * shortly after the last one. A collection goes from the row through the friend manager and comes
 * back as a refresh event, which raises the grand total and redraws that one row.
 */
#include "game/script/friend/ui_friend_invite.h"

#include <algorithm>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/msgprotoclass/friend_value.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/common/timer_data.h"
#include "game/script/corner_mgr.h"
#include "game/script/friend/ui_invited_rule.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/other_role_info.h"
#include "game/script/player/player_attribute.h"
#include "game/script/utils/utils_gui.h"

namespace game {

using game_client::Find;

namespace {

constexpr const char* kGrayButton = "/image/gui_2/button_02_hui.png";
constexpr const char* kYellowButton = "/image/gui_2/button_02_huang.png";

// The badge of a tab is its kind.
const CSideTabRow kTabs[] = {
    {1, "/image/gui_2/button_2_yaoqing1.png", "/image/gui_2/button_2_yaoqing2.png", "friend_nearest_invitees",
     EVTID::FRIEND_NEW_INVITED_OPEN, EVTID::FRIEND_NEW_INVITED_CLOSE, nullptr,
     static_cast<int>(ECornerType::FriendInvitee)},
    {2, "/image/gui_2/button_2_jiangli1.png", "/image/gui_2/button_2_jiangli2.png", "friend_income",
     EVTID::FRIEND_INCOME_OPEN, EVTID::FRIEND_INCOME_CLOSE, nullptr, static_cast<int>(ECornerType::FriendReward)},
};

// Tab ids start at 1 and give the position in kTabs, so the table has to stay in id order: id 2
// reads kTabs[1]. Ids 0 and 3 give null; 0 is the value tab_sel has before the first opening,
// which makes OpenTab and CloseTab do nothing then.
const CSideTabRow* TabOf(int id) {
  if (id < 1 || id > static_cast<int>(std::size(kTabs))) return nullptr;
  return &kTabs[id - 1];
}

// Only a red point counts as a badge here; other corner states, or no corner manager, give false.
bool BadgeUp(ECornerType type) {
  const CCornerMgr* corners = Find(&CGameClient::mgr_corner);
  return corners && corners->ShowCorner(type) == ECorner::RedPoint;
}

void ClearBadge(ECornerType type) {
  if (CCornerMgr* corners = Find(&CGameClient::mgr_corner)) corners->SendCornerStateClear(type);
}

// "new_invitee_server" and the role's server, the top 16 bits of its id.
std::string ServerText(const std::string& role_id) {
  // A role id that yields no server is shown with server number 0.
  const std::optional<uint32_t> server = RoleServerId(role_id);
  return g_fnStringFormat("login_server_id", server ? std::to_string(*server) : std::string("0"));
}

}  // namespace

CFriendInviteeNodePrefab::CFriendInviteeNodePrefab(CInvitees invitee)
    : CPrefabGui(kTypeName), invitee_info(std::move(invitee)) {}

void CFriendInviteeNodePrefab::VirtualScrollListInitFinish() {
  SetName(std::string(kTypeName) + "_" + invitee_info.GetRoleId());
  lb_name->text = g_fnStringFormat("new_invitee_name") + invitee_info.GetRoleName();
  lb_server->text = g_fnStringFormat("new_invitee_server") + ServerText(invitee_info.GetRoleId());
  const auto info = friend_mgr::CachedRole(invitee_info.GetRoleId());
  img_avatar->image = info->GetFaceIcon();
  img_avatar->grey = img_frame->grey = !info->IsOnline();
  const CCornerMgr* corners = Find(&CGameClient::mgr_corner);
  // The mark shows when the invitation is later than the last reading: with a last reading at 100,
  // an invitation at 150 is new and one at 100 is not. Without a corner manager the limit is 0, so
  // every positive time counts as new.
  const int64_t seen = corners ? corners->GetLastReadTime(ECornerType::FriendInvitee) : 0;
  img_new->visible = seen < invitee_info.GetInviteTime();
}

CFriendInviteeGroupPrefab::CFriendInviteeGroupPrefab(std::vector<CInvitees> group)
    : CPrefabGui(kTypeName), invitees(std::move(group)) {}

// Each group row carries a list of its own, which needs its own template before the one or two
// invitees are added.
void CFriendInviteeGroupPrefab::VirtualScrollListInitFinish() {
  scl_cells->list()->SetTemplate(0, "/gui/friends_yaoqing_item02.gui");
  for (const CInvitees& one : invitees) AddScrollListNode<CFriendInviteeNodePrefab>(scl_cells, 0, one);
}

Cui_friend_invite_listPrefab::Cui_friend_invite_listPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  scl_list->list()->SetTemplate(0, "/gui/friends_yaoqing_item.gui");
  SetButton(btn_copy, [](const engine::ControlInput&) { ui_invited_rule::CopyInvitationCode(); },
            EBtnSoundType::Normal);
  SetButton(btn_rules, [](const engine::ControlInput&) { Raise(EVTID::FRIEND_INVITED_RULE_OPEN, engine::Args(1)); },
            EBtnSoundType::Normal);
}

void Cui_friend_invite_listPrefab::Init() {
  btn_copy->text = g_fnStringFormat("copy_invition_code_1");
  const CPlayerAttribute* player = Find(&CGameClient::player_attribute);
  lb_code->text = player ? player->GetInvitationCode() : "";
  ClearScrollList(scl_list);
  CFriendMgr* friends = Find(&CGameClient::mgr_friend);
  // The invitation code above is filled in already, so without a friend manager the page still
  // shows it, over an empty list.
  if (!friends) return;
  const std::vector<CInvitees>& recent = friends->GetInviteesTimeArr();
  // Takes the invitees two at a time. Five of them give the ranges 0 to 2, 2 to 4 and 4 to 5; the
  // min keeps the last range from running past the end.
  for (std::size_t i = 0; i < recent.size(); i += 2) {
    std::vector<CInvitees> pair(recent.begin() + static_cast<std::ptrdiff_t>(i),
                                recent.begin() + static_cast<std::ptrdiff_t>(std::min(i + 2, recent.size())));
    AddScrollListNode<CFriendInviteeGroupPrefab>(scl_list, 0, std::move(pair));
  }
  // Reached only with a friend manager and after the rows have been added, so the badge stays when
  // there was nothing to read the invitees from.
  ClearBadge(ECornerType::FriendInvitee);
}

Cui_friend_invite_listUI::Cui_friend_invite_listUI(std::string name) : CUIBaseController(std::move(name)) {
  unique_no_manage = true;
  ui_main = CreatePrefab<Cui_friend_invite_listPrefab>(gui_scene);
  ui_main->Visible(false);
  SetEventCallback(EVTID::FRIEND_NEW_INVITED_OPEN, [this](const engine::EventArgs&) { Init(); });
  SetEventCallback(EVTID::FRIEND_NEW_INVITED_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  SetEventCallback(EVTID::FRIEND_NEW_INVITED_REFRESH, [this](const engine::EventArgs&) { ui_main->Init(); }, false);
}

void Cui_friend_invite_listUI::VirtualShow() {
  // Filled before it becomes visible, so the rows of an earlier opening are not shown.
  ui_main->Init();
  ui_main->Visible(true, true);
}

void Cui_friend_invite_listUI::VirtualHide() { ui_main->Visible(false); }

CInviteesItemPrefab::CInviteesItemPrefab(CInvitedFriend invitee, bool slide)
    : CPrefabGui(kTypeName), invitee_info(std::move(invitee)), slide_in(slide) {}

void CInviteesItemPrefab::VirtualScrollListInitFinish() {
  SetName(std::string(kTypeName) + "_" + invitee_info.GetRoleId());
  lb_name->text = invitee_info.GetRoleName();
  lb_server->text = ServerText(invitee_info.GetRoleId());
  SetButton(btn_collect, [this](const engine::ControlInput&) {
    CFriendMgr* friends = Find(&CGameClient::mgr_friend);
    // One request at a time for each row: further clicks are dropped until the refresh event
    // clears the flag.
    if (pending || !friends) return;
    pending = true;
    friends->SendGetFriendIncome(invitee_info.GetRoleId());
    // Redraws with pending set, which turns the button grey and disables it while the answer is
    // awaited.
    Refresh();
  }, EBtnSoundType::Normal);
  Refresh();
  if (slide_in) PlayCurveAnimeCtrlSet(AddCurveAnimeCtrlSet({1, 2, 3, 4, 5, 6, 7}, kSlideCurve));
}

// Compares the row's own copy, which keeps the income it was built with, with the manager's
// present record. Built with 5 and still 5: the amount and the button show. Built with 5 and now
// 0: it was collected while the row existed, so the button stays, disabled, with the collected
// text. Built with 0 and still 0: just the no-income label shows.
void CInviteesItemPrefab::Refresh() {
  const CFriendMgr* friends = Find(&CGameClient::mgr_friend);
  // The manager's pointer is used within this call only and is looked up again at each redraw.
  const CInvitedFriend* held = friends ? friends->GetInvitedFriendInfo(invitee_info.GetRoleId()) : nullptr;
  const CInvitedFriend& now = held ? *held : invitee_info;
  const bool collected_here = invitee_info.GetIncomeNumber() != 0 && now.GetIncomeNumber() == 0;
  lb_total->text = std::to_string(now.GetTotalInvomeNumber());
  lb_done->text = g_fnStringFormat("none_income");
  const bool waiting = now.GetIncomeNumber() != 0;
  lb_income->text = std::to_string(now.GetIncomeNumber());
  lb_income->visible = img_diamond->visible = waiting;
  lb_done->visible = !waiting && !collected_here;
  btn_collect->visible = waiting || collected_here;
  btn_collect->enabled = waiting && !pending;
  btn_collect->image = waiting && !pending ? kYellowButton : kGrayButton;
  if (collected_here) {
    g_fnUtilsGuiSetButtonDisable(EColorType::GRAY1, btn_collect);
    btn_collect->text = g_fnStringFormat("got_income");
  }
}

CInvitedFriendPrefab::CInvitedFriendPrefab(engine::Scene* scene, CCommonEffectMaskPrefab* layer)
    : CPrefabGui(kTypeName), mask(layer) {
  Load(scene, kLayout);
  scl_list->list()->SetTemplate(0, "/gui/friends_jiangli_item.gui");
}

// The calls still due hold this pointer and the mask, so they must not outlive the piece.
CInvitedFriendPrefab::~CInvitedFriendPrefab() { CancelPending(); }

void CInvitedFriendPrefab::CancelPending() {
  for (int number : pending) CTimerData::Singleton().RemoveFun(number);
  pending.clear();
}

// Searches the rows that are in the list now. A row whose timer has not run yet is not found, so
// callers must accept null.
CInviteesItemPrefab* CInvitedFriendPrefab::RowOf(const std::string& role_id) {
  for (int i = 0; i < GetScrollListItemCount(scl_list); ++i)
    if (auto* row = dynamic_cast<CInviteesItemPrefab*>(GetScrollListItem(scl_list, i));
        row && row->invitee_info.GetRoleId() == role_id)
      return row;
  return nullptr;
}

void CInvitedFriendPrefab::Init() {
  CancelPending();
  // The order must match the five heading controls, since text and label are paired by index.
  const char* heads[5] = {"invitee_name", "invitee_server_name", "total_invitee_income", "invitee_income",
                          "grand_total_income"};
  for (std::size_t i = 0; i < 5; ++i) lb_heads[i]->text = g_fnStringFormat(heads[i]);
  const double offset = scl_list->list()->offset;
  ClearScrollList(scl_list);
  mask->Visible(true, false);
  grand_total = 0;
  double delay = 0;
  if (const CFriendMgr* friends = Find(&CGameClient::mgr_friend)) {
    for (const CInvitedFriend* invitee : friends->GetArrInvitedFriend()) {
      // The delay grows by 0.03 s for each sliding row: the first comes at 0.03 s, the eighth at
      // 0.24 s, and from the ninth on it stays at 0.24 s without a slide. The small tolerance
      // covers rounding: eight additions of 0.03 may end just under 0.24, and a ninth row would
      // then slide too.
      const bool slide = delay < kLastSlide - 1e-9;
      if (slide) delay += kRowInterval;
      // Summed while scheduling and not when the rows appear, so the total is complete as soon as
      // Init returns.
      grand_total += invitee->GetTotalInvomeNumber();
      pending.push_back(CTimerData::Singleton().AddFun(delay, [this, record = *invitee, slide](const auto&) {
        AddScrollListNode<CInviteesItemPrefab>(scl_list, 0, record, slide);
        if (slide) mask->Visible(true, true);
      }));
    }
  }
  // Hides the mask half a second after the last row: at 0.74 s with eight or more rows, at 0.5 s
  // with none. Its number is kept with the rows' numbers, so CancelPending drops it too.
  pending.push_back(CTimerData::Singleton().AddFun(delay + 0.5, [this](const auto&) { mask->Visible(false); }));
  scl_list->list()->offset = offset;
  lb_grand_total->text = std::to_string(grand_total);
}

CInvitedFriendUI::CInvitedFriendUI(std::string name) : CUIBaseController(std::move(name)) {
  unique_no_manage = true;
  // The piece is created before its mask, so it starts with null and gets the pointer below. Its
  // Init uses the mask without a check, so the pointer must be set before the first opening.
  ui_main = CreatePrefab<CInvitedFriendPrefab>(gui_scene, nullptr);
  mask = CreatePrefab<CCommonEffectMaskPrefab>(gui_scene);
  ui_main->mask = mask;
  ui_main->Visible(false);
  mask->Visible(false);
  SetEventCallback(EVTID::FRIEND_INCOME_OPEN, [this](const engine::EventArgs&) { Init(); });
  SetEventCallback(EVTID::FRIEND_INCOME_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  SetEventCallback(EVTID::FRIEND_INCOME_REFRESH, [this](const engine::EventArgs& a) {
    // The event carries the amount to add and the role id: a total of 120 and an amount of 5 give
    // 125. The total changes even if the row is not in the list yet.
    ui_main->grand_total += a.i;
    ui_main->lb_grand_total->text = std::to_string(ui_main->grand_total);
    if (CInviteesItemPrefab* row = ui_main->RowOf(a.Text(1))) {
      // Cleared before the redraw, because Refresh reads it to choose the button's state.
      row->pending = false;
      row->Refresh();
    }
  }, false);
}

void CInvitedFriendUI::VirtualShow() {
  ui_main->Init();
  ui_main->Visible(true, true);
}

void CInvitedFriendUI::VirtualHide() {
  // Comes first, since a late row could show the mask again. The call that would have hidden the
  // mask is dropped with the others, so the mask is hidden here directly.
  ui_main->CancelPending();
  ui_main->Visible(false);
  mask->Visible(false);
  const CFriendMgr* friends = Find(&CGameClient::mgr_friend);
  // The reward badge is cleared on leaving only if the manager reports no income to collect.
  if (friends && !friends->IncomeCanGet()) ClearBadge(ECornerType::FriendReward);
}

Cui_friend_invite_mainUI::Cui_friend_invite_mainUI(std::string name) : CFramedScreen(std::move(name)) {
  MakeFrame({.kind = EBgPrefabType::Big,
             .close = CloseStack(),
             .back = Raising(EVTID::FRIEND_INVITED_CLOSE),
             .on_tab = [this](const ValueKey& key) {
               // A click on the tab already open is ignored, so its page is not closed and
               // rebuilt.
               if (!key.IsInt() || static_cast<int>(key.AsInt()) == tab_sel) return;
               // CloseTab works on tab_sel, so it has to run while that still names the tab being
               // left.
               CloseTab();
               tab_sel = static_cast<int>(key.AsInt());
               OpenTab();
             },
             .back_shown = BackButton::Always,
             .hidden = true});
  ui_bg->ClearTab();
  ui_bg->AddTabs(kTabs);
  SetEventCallback(EVTID::FRIEND_INVITED_OPEN, [this](const engine::EventArgs&) {
    // Each opening starts on the first tab; the number is set before Init because VirtualShow
    // opens the tab it names.
    tab_sel = 1;
    Init();
  });
  SetEventCallback(EVTID::FRIEND_INVITED_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
}

void Cui_friend_invite_mainUI::SetTabBadges() {
  for (int id = 1; id <= static_cast<int>(std::size(kTabs)); ++id)
    ui_bg->SetTabCorner(ValueKey(id), BadgeUp(static_cast<ECornerType>(kTabs[id - 1].kind)));
}

void Cui_friend_invite_mainUI::OpenTab() {
  const CSideTabRow* tab = TabOf(tab_sel);
  if (!tab) return;
  Raise(tab->open_event);
  ui_bg->SelOneTab(ValueKey(tab_sel));
  ui_bg->SetTitle(g_fnStringFormat(tab->title_key));
  // The open tab shows no badge; CloseTab asks the corner manager again when the tab is left.
  ui_bg->SetTabCorner(ValueKey(tab_sel), false);
}

void Cui_friend_invite_mainUI::CloseTab() {
  const CSideTabRow* tab = TabOf(tab_sel);
  if (!tab) return;
  ui_bg->SetTabCorner(ValueKey(tab_sel), BadgeUp(static_cast<ECornerType>(tab->kind)));
  Raise(tab->close_event);
}

void Cui_friend_invite_mainUI::VirtualShow() {
  ShowFrame();
  // Must come before OpenTab, which switches the selected tab's badge off; the other way round it
  // would be put back.
  SetTabBadges();
  OpenTab();
}

void Cui_friend_invite_mainUI::VirtualHide() {
  // The tab's page is a screen of its own and would stay up if just the frame were hidden.
  CloseTab();
  HideFrame();
}

SCREEN_MODULE_SETUP(ui_friend_invite, Cui_friend_invite_mainUI, Cui_friend_invite_listUI, CInvitedFriendUI)

}  // namespace game
