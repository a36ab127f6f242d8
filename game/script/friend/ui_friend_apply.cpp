/*
 * Draws the list of received friend applications and a separate tip about a level that is too low.
 * The list screen opens by event and has its piece rebuild the rows, which timers then add one
 * after another. A row's buttons send the answer through the friend manager and leave the row in
 * place; the list is redrawn when the update event arrives. The timer calls capture the list
 * piece, so hiding, rebuilding and destroying it each cancel what is still due.
 */
#include "game/script/friend/ui_friend_apply.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/common/timer_data.h"
#include "game/script/friend/ui_friend_main.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/other_role_info.h"

namespace game {

using game_client::Find;

CFriendApplyItemPrefab::CFriendApplyItemPrefab(CFriendApply record)
    : CPrefabGui(kTypeName), apply_info(std::move(record)) {}

void CFriendApplyItemPrefab::VirtualScrollListInitFinish() {
  SetName(std::string(kTypeName) + "_" + apply_info.GetRoleId());
  const auto info = friend_mgr::CachedRole(apply_info.GetRoleId());
  // A reference into what info holds, so info has to stay in scope while the controls are filled.
  const COtherPlayerRoleInfo& shown = *info;
  lb_name->text = shown.GetRoleName();
  lb_dev->text = g_fnConvertUnitByDigit(shown.GetDevelopmentVal(), 6);
  lb_power->text = g_fnConvertUnitByDigit(shown.GetPowerVal(), 6);
  img_avatar->image = shown.GetFaceIcon();
  img_avatar->grey = img_frame->grey = !shown.IsOnline();
  const std::string role_id = apply_info.GetRoleId();
  // The handlers capture the id by value and look the manager up at the click, so they hold no
  // pointer to the row or to the manager.
  SetButton(btn_accept, [role_id](const engine::ControlInput&) {
    if (CFriendMgr* friends = Find(&CGameClient::mgr_friend))
      friends->SendProcessFriendApply(role_id, EFriendApplyNotify::Agree);
  }, EBtnSoundType::Normal);
  SetButton(btn_refuse, [role_id](const engine::ControlInput&) {
    if (CFriendMgr* friends = Find(&CGameClient::mgr_friend))
      friends->SendProcessFriendApply(role_id, EFriendApplyNotify::Del);
  }, EBtnSoundType::Normal);
  PlayCurveAnimeCtrlSet(AddCurveAnimeCtrlSet({1, 2, 3, 4, 5, 6, 7}, kSlideCurve));
}

CFriendApplyMainPrefab::CFriendApplyMainPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  // Rows are added with template number 0, so it has to be set before the first Init.
  scl_list->list()->SetTemplate(0, kItemLayout);
}

// The delayed calls hold this pointer; one that ran after destruction would use a dead object.
CFriendApplyMainPrefab::~CFriendApplyMainPrefab() { CancelPending(); }

void CFriendApplyMainPrefab::CancelPending() {
  // Numbers are not taken out when their call runs, so this also passes the numbers of rows
  // already added.
  for (int number : pending) CTimerData::Singleton().RemoveFun(number);
  pending.clear();
}

void CFriendApplyMainPrefab::Init() {
  ui_friend_main::ShowFigureHeadings(lb_dev_title, lb_power_title);
  CancelPending();
  // Read before the list is emptied and put back at the end of Init, when no row has been added
  // yet: the first is due after 0.1 s.
  const double offset = scl_list->list()->offset;
  const CFriendMgr* friends = Find(&CGameClient::mgr_friend);
  ClearScrollList(scl_list);
  if (friends) {
    int n = 0;
    for (const CFriendApply* apply : friends->GetArrFriendApply()) {
      ++n;
      // Counting starts at 1, so three applications appear after 0.1, 0.2 and 0.3 s. The record is
      // copied into the call because the manager's list may change before the row is due.
      pending.push_back(CTimerData::Singleton().AddFun(n * kRowInterval, [this, record = *apply](const auto&) {
        AddScrollListNode<CFriendApplyItemPrefab>(scl_list, 0, record);
      }));
    }
  }
  scl_list->list()->offset = offset;
}

CFriendApplyMainUI::CFriendApplyMainUI(std::string name) : CFramedScreen(std::move(name)) {
  // Close leaves the friend screen as well, by raising both close events; back raises only this
  // screen's own and so returns to the friend list.
  MakeFrame({.kind = EBgPrefabType::Big_NoTab,
             .close = [] {
               Raise(EVTID::FRIEND_APPLY_MAIN_CLOSE);
               Raise(EVTID::FRIEND_MAIN_CLOSE);
             },
             .back = Raising(EVTID::FRIEND_APPLY_MAIN_CLOSE),
             .back_shown = BackButton::Always,
             .title = "friend_request",
             .hidden = true});
  ui_main = CreateFramed<CFriendApplyMainPrefab>(gui_scene);
  SetEventCallback(EVTID::FRIEND_APPLY_MAIN_OPEN, [this](const engine::EventArgs&) { Init(); });
  SetEventCallback(EVTID::FRIEND_APPLY_MAIN_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  SetEventCallback(EVTID::FRIEND_APPLY_UPDATE, [this](const engine::EventArgs& a) {
    const CFriendMgr* friends = Find(&CGameClient::mgr_friend);
    COtherPlayerRoleInfoMgr* cache = Find(&CGameClient::mgr_other_role_info);
    // The role cache is asked only while the application is still held. The list is rebuilt in
    // either case, so an application that has been dealt with disappears.
    if (friends && cache && friends->GetFriendApplyInfo(a.Text(1))) cache->GetInfo(a.Text(1));
    ui_main->Init();
  }, false);
}

void CFriendApplyMainUI::VirtualShow() {
  ui_main->Init();
  ShowFrame();
}

void CFriendApplyMainUI::VirtualHide() {
  // Without this, rows still due would go on being added to a hidden list.
  ui_main->CancelPending();
  HideFrame();
  if (CFriendMgr* friends = Find(&CGameClient::mgr_friend)) friends->ClearFriendApplyCorner();
}

CApplyTipPrefab::CApplyTipPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  SetButton(btn_close, [](const engine::ControlInput&) { Raise(EVTID::FRIEND_APPLY_TIP_CLOSE); },
            EBtnSoundType::Close);
  SetButton(btn_headquarter, [](const engine::ControlInput&) {
    // The tip is closed first, then the game goes to the main base, and only then is the
    // headquarters window asked to open. Without a game client the state change is skipped and the
    // event is still raised.
    Raise(EVTID::FRIEND_APPLY_TIP_CLOSE);
    if (g_game_client) g_game_client->EnterGameState(EGameState::MainBase);
    Raise(EVTID::BUILDING_HEADQUARTER_OPEN);
  }, EBtnSoundType::Normal);
}

CApplyTipUI::CApplyTipUI(std::string name) : CFramedScreen(std::move(name)) {
  MakeFrame({.kind = EBgPrefabType::None, .close = Raising(EVTID::FRIEND_APPLY_TIP_CLOSE), .hidden = true});
  ui_main = CreateFramed<CApplyTipPrefab>(gui_scene);
  SetEventCallback(EVTID::FRIEND_APPLY_TIP_OPEN, [this](const engine::EventArgs&) { Init(); });
  SetEventCallback(EVTID::FRIEND_APPLY_TIP_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  SetEventCallback(EVTID::FRIEND_APPLY_TIP_CHANGED, [](const engine::EventArgs&) {}, false);
}

void CApplyTipUI::VirtualShow() {
  // The texts are looked up at each showing, not once in the constructor.
  ui_main->lb_title->text = g_fnStringFormat("level_not_enough_title");
  ui_main->lb_text->text = g_fnStringFormat("level_not_enough");
  ShowFrame();
}

SCREEN_MODULE_SETUP(ui_friend_apply, CFriendApplyMainUI, CApplyTipUI)

}  // namespace game
