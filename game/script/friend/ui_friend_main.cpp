/*
 * Shows the friend list, its buttons for applications, Facebook and invitations, and the badges on
 * them. Opening the screen first asks for the Facebook friends when the player is signed in; their
 * arrival raises ROLE_INFO_UPDATE, which redraws the rows and keeps the scroll position.
 * FRIEND_UPDATE redraws the whole piece instead. Rows hold copies of the friend records, and each
 * rebuild reads the friend manager afresh. SocialOffered decides whether the Facebook and
 * invitation controls and the invitation badge appear at all.
 */
#include "game/script/friend/ui_friend_main.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/friend/login_facebook.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/other_role_info.h"

namespace game {

using game_client::Find;

namespace {

// An empty result means that there is no corner manager, which differs from ECorner::None, the
// manager's answer that nothing is to be shown.
std::optional<ECorner> CornerOf(ECornerType type) {
  const CCornerMgr* corners = Find(&CGameClient::mgr_corner);
  if (!corners) return std::nullopt;
  return corners->ShowCorner(type);
}

// The touch point of a row's control: the row's place plus the click's coordinates.
std::pair<std::string, std::string> TouchPoint(const CPrefabGui& row, const engine::ControlInput& input) {
  const auto [x, y] = row.GetPosition();
  // The sum is formed first and then cut toward zero: 100.5 plus 20.7 gives "121". Texts are
  // returned because the menu event takes the coordinates as texts.
  return {std::to_string(static_cast<int64_t>(x + input.x)), std::to_string(static_cast<int64_t>(y + input.y))};
}

}  // namespace

CFriendItemPrefab::CFriendItemPrefab(CFriend record) : CPrefabGui(kTypeName), friend_info(std::move(record)) {}

void CFriendItemPrefab::VirtualScrollListInitFinish() {
  SetName(std::string(kTypeName) + "_" + friend_info.GetRoleId());
  const auto info = friend_mgr::CachedRole(friend_info.GetRoleId());
  const COtherPlayerRoleInfo& shown = *info;
  lb_name->text = shown.role_name;
  lb_dev->text = g_fnConvertUnitByDigit(shown.GetDevelopmentVal(), 6);
  lb_power->text = g_fnConvertUnitByDigit(shown.GetPowerVal(), 6);
  img_avatar->image = shown.GetFaceIcon();
  img_avatar->grey = img_frame->grey = !shown.IsOnline();
  // These two marks come from the friend record; the name, figures and avatar above come from the
  // role cache.
  img_facebook->visible = friend_info.IsFaceBookFriend();
  img_invitee->visible = friend_info.IsInviteFriend();
  // The row's position is read at the click and not when the row is built, as the list may have
  // been rebuilt around it or scrolled since.
  SetButton(btn_option, [this](const engine::ControlInput& input) {
    const auto [x, y] = TouchPoint(*this, input);
    Raise(EVTID::INTERACTIVE_MENU_OPEN, engine::Args(0, x, y, friend_info.GetRoleId()));
  }, EBtnSoundType::Normal);
}

CFriendMainPrefab::CFriendMainPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  scl_list->list()->SetTemplate(0, kItemLayout);
  SetButton(btn_apply, [](const engine::ControlInput&) {
    const CFriendMgr* friends = Find(&CGameClient::mgr_friend);
    // A missing friend manager is treated like an empty list: the tooltip appears and the
    // application screen is not opened.
    if (!friends || friends->GetArrFriendApply().empty())
      g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("have_not_friend_apply"));
    else
      Raise(EVTID::FRIEND_APPLY_MAIN_OPEN);
  }, EBtnSoundType::Normal);
  SetButton(btn_facebook, [](const engine::ControlInput&) {
    CloginFacebook* facebook = Find(&CGameClient::login_facebook);
    if (!facebook) return;
    // One button with two uses: it opens the invite dialog for a signed-in player and starts the
    // sign-in for others.
    if (facebook->IsSignedIn())
      facebook->FacebookInviteFriendToPlay();
    else
      facebook->LoginFacebook();
  }, EBtnSoundType::Normal, {21, 22});
  SetButton(btn_invite, [](const engine::ControlInput&) {
    // Only sends the request for the invitees; the invitations window is not opened from here.
    if (CFriendMgr* friends = Find(&CGameClient::mgr_friend)) friends->SendInviteesList();
  }, EBtnSoundType::Normal, {31, 32});
}

void CFriendMainPrefab::RefreshAll() {
  btn_invite->text = g_fnStringFormat("friend_invitation");
  lb_invite->text = g_fnStringFormat("friend_invitation");
  btn_apply->text = g_fnStringFormat("friend_request");
  ui_friend_main::ShowFigureHeadings(lb_dev_title, lb_power_title);
  RefreshList(false);
  RefreshCorner();
  const bool offered = ui_friend_main::SocialOffered();
  // The badge images on the invitation button are not in this group; RefreshCorner applies the
  // same condition to them.
  for (engine::Control* c : {btn_facebook, lb_facebook, img_facebook, btn_invite, lb_invite, img_invite})
    c->visible = offered;
}

void CFriendMainPrefab::RefreshList(bool keep_scroll) {
  const double offset = scl_list->list()->offset;
  ClearScrollList(scl_list);
  if (const CFriendMgr* friends = Find(&CGameClient::mgr_friend))
    for (const CFriend* f : friends->GetArrFriend()) AddScrollListNode<CFriendItemPrefab>(scl_list, 0, *f);
  // Put back after the rows are in. Unlike the application list, this one adds its rows at once,
  // without timers.
  if (keep_scroll) scl_list->list()->offset = offset;
}

// The reward badge goes before the invitee badge: a red point for rewards hides a new mark for
// invitees, which shows only when the reward state is None. Without a corner manager the reward
// state is empty, which also differs from None, so empty is returned.
std::optional<ECorner> CFriendMainPrefab::corner_func() const {
  const std::optional<ECorner> reward = CornerOf(ECornerType::FriendReward);
  if (reward != ECorner::None) return reward;
  return CornerOf(ECornerType::FriendInvitee);
}

std::optional<ECorner> CFriendMainPrefab::friendapply_corner_func() const {
  const std::optional<ECorner> apply = CornerOf(ECornerType::FriendApply);
  // None is turned into an empty result, so callers get either a badge to show or nothing.
  if (apply == ECorner::None) return std::nullopt;
  return apply;
}

void CFriendMainPrefab::RefreshCorner() {
  // An empty value equals neither RedPoint nor New, so both invitation images are hidden when the
  // social features are not offered. The application badge below does not depend on that.
  const std::optional<ECorner> invite = ui_friend_main::SocialOffered() ? corner_func() : std::nullopt;
  img_invite_red->visible = invite == ECorner::RedPoint;
  img_invite_new->visible = invite == ECorner::New;
  img_apply_red->visible = friendapply_corner_func() == ECorner::RedPoint;
}

CFriendMainUI::CFriendMainUI(std::string name) : CFramedScreen(std::move(name)) {
  MakeFrame({.kind = EBgPrefabType::Big_NoTab, .close = CloseStack(), .hidden = true});
  ui_main = CreateFramed<CFriendMainPrefab>(gui_scene);
  SetEventCallback(EVTID::FRIEND_MAIN_OPEN, [this](const engine::EventArgs&) {
    CloginFacebook* facebook = Find(&CGameClient::login_facebook);
    if (g_fnIsEnableFackbook() && !g_fnCheckIsIosTiShen() && facebook && facebook->IsSignedIn())
      facebook->FacebookGetFbFriendList();
    ui_bg->SetTitle(g_fnStringFormat("main_friend"));
    Init();
  });
  SetEventCallback(EVTID::FRIEND_MAIN_CLOSE, [this](const engine::EventArgs&) {
    ui_main->ClearScrollList(ui_main->scl_list);
    Close();
  }, false);
  SetEventCallback(EVTID::ROLE_INFO_UPDATE, [this](const engine::EventArgs&) { ui_main->RefreshList(true); }, false);
  SetEventCallback(EVTID::FRIEND_UPDATE, [this](const engine::EventArgs& a) {
    const CFriendMgr* friends = Find(&CGameClient::mgr_friend);
    COtherPlayerRoleInfoMgr* cache = Find(&CGameClient::mgr_other_role_info);
    // The role cache is asked only if the role is still a friend. The redraw below runs in either
    // case, so a removed friend's row goes too.
    if (friends && cache && friends->GetFriendInfo(a.Text(1))) cache->GetInfo(a.Text(1));
    ui_main->RefreshAll();
  }, false);
}

namespace ui_friend_main {
bool SocialOffered() { return !g_fnIsMainLandVersion() && !g_fnCheckIsIosTiShen(); }
void ShowFigureHeadings(engine::Control* development, engine::Control* power) {
  development->text = g_fnStringFormat("friend_development");
  power->text = g_fnStringFormat("friend_power");
}
void Init() { g_fnCheckCallUI<CFriendMainUI>(); }
}  // namespace ui_friend_main

}  // namespace game
