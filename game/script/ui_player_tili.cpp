/*
 * Runs the stamina screen and the purchase screen opened from it. The two hold no pointer to each
 * other: opening, closing and the result of a purchase travel as events. Each Update reads its
 * values afresh, and runs on show, on a one-second timer while visible, and when
 * PLAYER_TILI_BUY_UPDATE arrives. The buy button only sends the request and leaves its screen
 * open; the stamina screen raises the close once stamina has reached its maximum.
 */
#include "game/script/ui_player_tili.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/parameter_def.h"
#include "game/login_res/common/script_common_function.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/common/common_dialog.h"
#include "game/script/game_client_access.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/pve/pve_mgr.h"
#include "game/script/utils/utils_gui.h"

namespace game {

namespace {

// The VIP page of the store.
// The daily limit at which the buy button turns grey and takes no tap.
constexpr int64_t kGreyLimit = 10;

}  // namespace

std::string g_fnTiliCountdownText(std::optional<int64_t> seconds) {
  return seconds ? g_convert_time_to_str_max_hour_2(static_cast<double>(*seconds)) : std::string();
}

CPlayerTiliPrefab::CPlayerTiliPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  // The tap decides from the current counts, not from the button's look. With 2 of 5 used it opens
  // the purchase screen, with 5 of 5 the limit dialog, and with 10 of 10 it does nothing, since
  // kGreyLimit is where the dialog is no longer offered.
  SetButton(btn_buy, [](const engine::ControlInput&) {
    const auto [used, allowed] = game_client::Player().GetTiliCount();
    if (used != allowed)
      Raise(EVTID::PLAYER_TILI_BUY_OPEN);
    else if (allowed != kGreyLimit)
      Raise(EVTID::PLAYER_TILI_BUY_LIMIT_COUNT);
  });
  SetButton(btn_vip, [](const engine::ControlInput&) { Raise(EVTID::PURCHASE_OPEN, static_cast<int>(EPurchaseUIPage::VIP)); },
            EBtnSoundType::Normal);
}

void CPlayerTiliPrefab::SetTexts() {
  rlb_desc->text = g_fnStringFormat("tili_desc");
  lb_title->text = g_fnStringFormat("tili");
  lb_one_cap->text = g_fnStringFormat("1_tili_remain");
  lb_all_cap->text = g_fnStringFormat("all_tili_remain");
  btn_buy->text = g_fnStringFormat("buy_tili");
  btn_vip->text = g_fnStringFormat("buy_tili_max");
}

void CPlayerTiliPrefab::Update() {
  CPlayerAttribute& player = game_client::Player();
  const int64_t max = player.GetTiliMax();
  const int64_t whole = player.GetTili().whole;
  // Below the maximum there are two targets: with 37 of 100, one label counts to 38 and the other
  // to 100. At or above the maximum there is nothing to wait for, so both labels take the same
  // "full" text.
  if (max > whole) {
    lb_one_time->text = g_fnTiliCountdownText(player.GetTiliRecoveryTime(whole + 1));
    lb_all_time->text = g_fnTiliCountdownText(player.GetTiliRecoveryTime(max));
    lb_all_time->visible = true;
  } else {
    lb_one_time->text = lb_all_time->text = g_fnStringFormat("tili_max");
  }
  const auto [used, allowed] = player.GetTiliCount();
  lb_limit->text = g_fnStringFormat("buy_tili_limt");
  // The number shown is what is left, not what was used: 3 of 5 used reads 2/5 in green, and 5 of
  // 5 reads 0/5 in red.
  const char* colour = used == allowed ? "/c#FF#FF#00#00<" : "/c#FF#2E#FF#00<";
  rlb_count->text = "/l:" + std::to_string(allowed - used) + colour + "/" + std::to_string(allowed);
  // A limit reached below kGreyLimit matches neither branch, so the button keeps its look and its
  // tap still leads to the limit dialog.
  if (used == allowed && allowed == kGreyLimit)
    g_fnUtilsGuiSetButtonDisable({}, btn_buy);
  else if (used != allowed)
    g_fnUtilsGuiSetButtonEnable(EColorType::BLUE1, btn_buy);
}

CTiliBuyPrefab::CTiliBuyPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  SetButton(btn_buy, [](const engine::ControlInput&) { game_client::Player().SendTiliBuy(); }, EBtnSoundType::Normal);
  SetButton(btn_close, [](const engine::ControlInput&) { Raise(EVTID::PLAYER_TILI_BUY_CLOSE); }, EBtnSoundType::Normal);
}

void CTiliBuyPrefab::SetTexts() {
  lb_title->text = g_fnStringFormat("tili_buy");
  rlb_text1->text = g_fnStringFormat("tili_buy_1");
  rlb_text2->text = g_fnStringFormat("tili_buy_2");
}

void CTiliBuyPrefab::Update() {
  lb_price->text =
      std::to_string(g_fnGetParameterValue(ZParameterIndex::VANO_PARM_ID_TILI_DIAMOND_PER_BUY, 0).AsInt());
  lb_price->grey = false;
  g_fnUtilsGuiSetButtonEnable(EColorType::BLUE1, btn_buy);
}

// These template members are defined here and not in the header, so they are instantiated for the
// two screens of this file; a screen built on this base in another source file would not find them
// at link time.
template <class Piece>
void CTiliScreenBase<Piece>::VirtualShow() {
  ShowFrame();
  ui_main->SetTexts();
  ui_main->Update();
  // The id -1 means no timer. Testing it keeps a second show without a hide between from starting
  // another timer and losing the first one's id.
  if (refresh_timer == -1) refresh_timer = CreateTimer(1.0);
}

template <class Piece>
void CTiliScreenBase<Piece>::VirtualHide() {
  if (refresh_timer != -1) DestroyTimer(refresh_timer);
  // Resetting the id lets the next show start a new timer and keeps a second hide from destroying
  // the same one twice.
  refresh_timer = -1;
  HideFrame();
}

template <class Piece>
void CTiliScreenBase<Piece>::VirtualTimer(engine::TimerId timer_id, double, double, double, double) {
  if (timer_id == refresh_timer && ui_main->GetVisible()) ui_main->Update();
}

CPlayerTiliUI::CPlayerTiliUI(std::string name) : CTiliScreenBase(std::move(name), CloseStack()) {
  SetEventCallback(EVTID::PLAYER_TILI_OPEN, [this](const engine::EventArgs&) { Init(); });
  SetEventCallback(EVTID::PLAYER_TILI_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  // Heard also while the purchase screen covers this one (the stack hides it then), so that the
  // purchase that fills stamina closes the purchase screen.
  SetEventCallback(EVTID::PLAYER_TILI_BUY_UPDATE, [this](const engine::EventArgs&) {
    if (ui_main->GetVisible()) ui_main->Update();
    CPlayerAttribute& player = game_client::Player();
    if (player.GetTili().whole >= player.GetTiliMax()) Raise(EVTID::PLAYER_TILI_BUY_CLOSE);
  });
  SetEventCallback(EVTID::PLAYER_TILI_BUY_LIMIT_COUNT, [](const engine::EventArgs&) { OnBuyLimit(); });
}

void CPlayerTiliUI::OnBuyLimit() {
  // The lambda captures nothing and reads the clock and the reset time on each call, so it can
  // serve both as the first text and as the source the dialog calls again for its countdown.
  auto context = [] {
    const int64_t now = Eng().server_clock().Now();
    const int64_t left = g_fnPveSweepTimeRecoverLeft(game_client::Player().GetDayPassTime(), now);
    return g_fnStringFormat("buy_tili_fail_context", g_convert_time_to_str(static_cast<double>(left)));
  };
  g_fnCommonDialog(g_fnStringFormat("buy_tili_fail"), context(), g_fnStringFormat("pve_sweep_fail_btn"),
                   [] { Raise(EVTID::PURCHASE_OPEN, static_cast<int>(EPurchaseUIPage::VIP)); }, context);
}

CTiliBuyUI::CTiliBuyUI(std::string name) : CTiliScreenBase(std::move(name), ReturnBack()) {
  SetEventCallback(EVTID::PLAYER_TILI_BUY_OPEN, [this](const engine::EventArgs&) { Init(); });
  SetEventCallback(EVTID::PLAYER_TILI_BUY_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  SetEventCallback(EVTID::PLAYER_TILI_BUY_UPDATE, [this](const engine::EventArgs&) { ui_main->Update(); }, false);
}

SCREEN_MODULE_SETUP(ui_player_tili, CPlayerTiliUI, CTiliBuyUI)

}  // namespace game
