/*
 * Fills the main screen's player panel and runs the countdown to a server stop. CMainBaseInfoUI
 * owns both pieces: a one-second timer refreshes them while the screen shows, and attribute,
 * corner and language events refresh the panel in between. The panel reads everything anew from
 * g_game_client on each update and keeps no copy. Its buttons and the countdown's only raise
 * events that open other windows.
 */
#include "game/script/ui_main_base_info.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/script_common_function.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/corner_mgr.h"
#include "game/script/game_client.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"
#include "game/script/main_overlay.h"
#include "game/script/player/player_attribute.h"
#include "game/script/player/shut_down.h"
#include "game/script/guide/guide_mgr.h"
#include "game/script/guide/guide_gates.h"

namespace game {

namespace {

constexpr int64_t kDay = 86400;

// Counts as not in a guide while the client or its guide manager doesn't exist yet.
bool InGuide() { return g_game_client && g_game_client->mgr_guide && g_game_client->mgr_guide->IsInGuide(); }

// Gives None without a corner manager, so the callers need no check of their own and simply show
// no marker.
ECorner Corner(ECornerType type) {
  return g_game_client && g_game_client->mgr_corner ? g_game_client->mgr_corner->ShowCorner(type) : ECorner::None;
}

// A touch released on the control opens the purchase window at the page.
void OpenPurchaseOnRelease(CPrefabGui& piece, engine::Control* control, int page) {
  // Reacts to the release alone, so one tap opens the window once. The page is captured by value
  // because the handler is used long after this call returns.
  piece.Mouse(control, [page](engine::Control&, const engine::ControlInput& input) {
    if (input.action == engine::MouseAction::Up) Raise(EVTID::PURCHASE_OPEN, page);
  });
}

}  // namespace

CMainBaseInfoPrefab::CMainBaseInfoPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  const auto normal = EBtnSoundType::Normal;
  SetButton(btn_player_potrait, [](const engine::ControlInput&) { Raise(EVTID::PLAYER_DETAIL_OPEN); }, normal);
  SetButton(btn_tili, [](const engine::ControlInput&) { Raise(EVTID::PLAYER_TILI_OPEN); }, normal);
  SetButton(btn_diamond, [](const engine::ControlInput&) { Raise(EVTID::PURCHASE_OPEN, static_cast<int>(EPurchaseUIPage::Purchase)); },
            normal);
  SetButton(btn_huodong, [](const engine::ControlInput&) { Raise(EVTID::POINTSACT_OPEN); }, normal);
  SetButton(btn_shop, [](const engine::ControlInput&) { Raise(EVTID::SHOP_MAIN_OPEN); }, normal);
  SetButton(btn_chongzhi, [](const engine::ControlInput&) { Raise(EVTID::RECHARGE_ACTIVITY_OPEN); }, normal);
  // These images and labels are not buttons, so they get a mouse handler. The diamond image and
  // text lead to the same page as btn_diamond, the VIP level and image to the VIP page.
  OpenPurchaseOnRelease(*this, img_diamond, static_cast<int>(EPurchaseUIPage::Purchase));
  OpenPurchaseOnRelease(*this, lb_diamond, static_cast<int>(EPurchaseUIPage::Purchase));
  OpenPurchaseOnRelease(*this, lbe_vip_level, static_cast<int>(EPurchaseUIPage::VIP));
  OpenPurchaseOnRelease(*this, img_vip, static_cast<int>(EPurchaseUIPage::VIP));
}

void CMainBaseInfoPrefab::Update() {
  if (!GetVisible() || !g_game_client || !g_game_client->player_attribute) return;
  CPlayerAttribute& player = *g_game_client->player_attribute;
  // All four markers go off first, because the switches below only turn them on; a marker whose
  // reason has gone would otherwise stay lit.
  img_chongzhi_new->visible = img_chongzhi_redpoint->visible = false;
  img_huodong_new->visible = img_huodong_redpoint->visible = false;
  lb_player_name->text = g_fnMakeRoleName(player.GetName(), player.GetBindName());
  lbe_vip_level->text = std::to_string(player.GetVipLevel());
  lbe_vip_level->visible = img_vip->visible = player.GetVipActive() != 0;
  // Always false during a guide, whatever the second check says, which hides the activity button
  // there.
  const bool show_activity = !InGuide() && g_guideFuncCheckShowActivity();
  btn_huodong->visible = show_activity;
  // Only the whole part of the stamina is shown, then the separator from the language texts and
  // the maximum, such as 35/120 where that separator is a slash.
  lb_tili->text = std::to_string(player.GetTili().whole) + g_fnStringFormat("lang_common_slash") +
                  std::to_string(player.GetTiliMax());
  lb_coin->text = g_fnConvertUnitByDigit(player.GetGold(), 6);
  lb_diamond->text = g_fnConvertUnitByDigit(player.GetDiamond(), 6);
  img_player_potrait->image = player.GetFaceIcon();
  par_vip->fired = Corner(ECornerType::Vip) == ECorner::RedPoint;
  switch (Corner(ECornerType::RechargeActivity)) {
    case ECorner::New: img_chongzhi_new->visible = true; break;
    case ECorner::RedPoint: img_chongzhi_redpoint->visible = true; break;
    default: break;
  }
  switch (Corner(ECornerType::PointActivity)) {
    // In a guide show_activity is false, so New stays off there. The red point asks
    // g_fnIsGuideEnable instead, and with guides enabled it follows the activity button.
    case ECorner::New: img_huodong_new->visible = !InGuide() || show_activity; break;
    case ECorner::RedPoint: img_huodong_redpoint->visible = !g_fnIsGuideEnable() || show_activity; break;
    default: break;
  }
}

CMainStopServerTimeFunPrefab::CMainStopServerTimeFunPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  SetButton(btn_set, [](const engine::ControlInput&) { Raise(EVTID::STOP_SERVER_MAIN_OPEN); }, EBtnSoundType::Normal);
}

namespace {

// The stop time in server seconds; 0 for none or a text that is no whole number.
int64_t StopTime() {
  // The 0 for a missing manager lies before any server time, so RefreshTimer treats it like a stop
  // that has passed.
  return g_game_client && g_game_client->mgr_shutdown ? g_game_client->mgr_shutdown->GetStopServerSeconds() : 0;
}

}  // namespace

// Shows the countdown only while the stop lies ahead by less than 86400 seconds: 86399 left shows
// it, 86400 left or the moment of the stop itself hides it. The server clock is used because the
// stop time is in server seconds, whatever the device's clock says.
void CMainStopServerTimeFunPrefab::RefreshTimer() {
  const int64_t stop = StopTime();
  const int64_t now = Eng().server_clock().Now();
  if (now < stop && stop - now < kDay) {
    lb_time->text = g_convert_time_to_str_max_hour(static_cast<double>(stop - now));
    Visible(true, false);
    return;
  }
  Visible(false);
  // Both events go out on each call outside that window, so with the timer running they come every
  // second, and their listeners must cope with repeats.
  Raise(EVTID::STOP_SERVER_MAIN_CLOSE);
  Raise(EVTID::STOP_SERVER_TIME_MAIN);
}

CMainBaseInfoUI::CMainBaseInfoUI(std::string name) : CUIBaseController(std::move(name)) {
  main_base_info = CreatePrefab<CMainBaseInfoPrefab>(gui_scene);
  stop_server_fun = CreatePrefab<CMainStopServerTimeFunPrefab>(gui_scene);
  // Stays hidden until a timer tick has checked the stop time.
  stop_server_fun->Visible(false);
  g_fnMainOverlayFollowStates(*this);
  SetEventCallback(EVTID::GAME_LANGUAGE_CHANGED, [this](const engine::EventArgs&) {
    if (StopTime() != 0) stop_server_fun->Visible(true, false);
    main_base_info->Update();
  });
  // Needs no check whether the screen shows, since Update returns at once for a hidden panel.
  const auto refresh = [this](const engine::EventArgs&) { main_base_info->Update(); };
  SetEventCallback(EVTID::PLAYER_ATTRIBUTE_UPDATE, refresh, false);
  SetEventCallback(EVTID::CORNER_UPDATE, refresh, false);
}

void CMainBaseInfoUI::VirtualShow() {
  // Must come before Update, which does nothing while the panel is hidden.
  main_base_info->Visible(true, true);
  main_base_info->Update();
  // The test for -1 keeps a second show without a hide between from starting another timer and
  // losing the first one's id.
  if (timer == -1) timer = CreateTimer(1.0);
}

void CMainBaseInfoUI::VirtualHide() {
  main_base_info->Visible(false);
  stop_server_fun->Visible(false);
  if (timer != -1) DestroyTimer(timer);
  // Back to -1, the mark for no timer, or the next show would not create one.
  timer = -1;
}

void CMainBaseInfoUI::VirtualTimer(engine::TimerId timer_id, double, double, double, double) {
  // Ticks of other timers on this screen are ignored.
  if (timer_id != timer) return;
  main_base_info->Update();
  stop_server_fun->RefreshTimer();
}

SCREEN_MODULE_SETUP(ui_main_base_info, CMainBaseInfoUI)

}  // namespace game
