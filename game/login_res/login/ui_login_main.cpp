/*
 * Creates the background and the login panel once, in the screen's constructor, and from then on
 * shows, hides and refreshes those same two pieces. Game-state events open and close the whole
 * screen, the server-list events hide and show the panel alone, and LOGIN_ACCOUNT_REFRESH rewrites
 * the panel's captions. The buttons pass their work to g_login_client and g_login_3rd_platform,
 * which are tested for null at each use, so the panel can be shown before either exists.
 */
#include "game/login_res/login/ui_login_main.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/preload/launch_preload.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/language.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/login_res/common/uimanage.h"
#include "game/login_res/login/login_main.h"
#include "game/login_res/login_3rd_platform.h"
#include "game/login_res/login_client.h"
#include "game/login_res/login_enum.h"
#include "game/login_res/login_event.h"

namespace game {

void g_fnLoginWideScreen(engine::Layout* layout) { launch_preload::ApplyWideScreenRule(layout); }

// ---------------------------------------------------------------- the background

CBackGroundPrefabGui::CBackGroundPrefabGui(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  g_fnLoginWideScreen(gui);
}

void CBackGroundPrefabGui::VirtualShowed() { img_logo->image = CLanguageMgr::Get().GetCurrLangLogoNameImage(); }

// ---------------------------------------------------------------- the login panel

CLoginMainPrefab::CLoginMainPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  g_fnLoginWideScreen(gui);
  SetButton(btn_enter, [this](const engine::ControlInput&) { EnterGameSever(); }, EBtnSoundType::Normal);
  SetButton(btn_3rd, [this](const engine::ControlInput&) { On3rdLoginClick(); }, EBtnSoundType::Normal,
            {lb_3rd->id, img_3rd_logo->id});
}

// Runs at each showing and on LOGIN_ACCOUNT_REFRESH. Authorized() reads the store's token anew, so
// the caption follows the present sign-in and not a remembered one.
void CLoginMainPrefab::OnRefresh() {
  // No selected server is no fault here: the panel shows what it has.
  const bool authorized = g_login_3rd_platform && g_login_3rd_platform->Authorized();
  lb_enter->text = g_fnStringFormat(authorized ? "login_platform_login" : "login_tourist_login");
  // With no platform type the store button, its label and its logo stay as they were.
  if (!g_login_3rd_platform || !g_login_3rd_platform->platform_type) return;
  switch (*g_login_3rd_platform->platform_type) {
    case EBindPartyType::GooglePlay:
      lb_3rd->text = g_fnStringFormat("google_play");
      img_3rd_logo->image = kGooglePlayLogo;
      lb_3rd->visible = img_3rd_logo->visible = btn_3rd->visible = true;
      break;
    case EBindPartyType::GameCenter:
      lb_3rd->text = g_fnStringFormat("Game Center");
      img_3rd_logo->image = kGameCenterLogo;
      lb_3rd->visible = img_3rd_logo->visible = btn_3rd->visible = false;
      break;
    default:
      break;
  }
}

void CLoginMainPrefab::EnterGameSever() {
  // A server under maintenance gets its notice and no connection.
  if (!g_login_client || !g_fnCanEnterSelectServer()) return;
  g_fnWaitOperate(0, "");
  g_login_client->EnterGameServer();
}

void CLoginMainPrefab::On3rdLoginClick() {
  if (!g_login_3rd_platform) return;
  // LogoutPlatform raises LOGIN_ACCOUNT_REFRESH, so this panel is refreshed once before the new
  // sign-in starts.
  if (g_login_3rd_platform->Authorized()) g_login_3rd_platform->LogoutPlatform();
  g_login_3rd_platform->LoginPlatform();
}

// ---------------------------------------------------------------- the screen

CLoginMainUI::CLoginMainUI(std::string name) : CUIBaseController(std::move(name)) {
  unique_no_manage = true;
  reg_common_after_init_callback = false;
  background = CreatePrefab<CBackGroundPrefabGui>(gui_scene);
  panel = CreatePrefab<CLoginMainPrefab>(gui_scene);
  // Both state events carry the state in a.i; those for other states are ignored.
  static constexpr int kLogin = static_cast<int>(EGameState::Login);
  SetEventCallback(EVTID::GE_GAME_STATE_ENTER, [this](const engine::EventArgs& a) {
    if (a.i == kLogin) Init();
  });
  SetEventCallback(
      EVTID::GE_GAME_STATE_LEAVE,
      [this](const engine::EventArgs& a) {
        if (a.i == kLogin) Close();
      },
      false);
  // Just the panel gives way; the background stays visible behind the server list.
  SetEventCallback(EVTID::LOGIN_SERVER_OPEN, [this](const engine::EventArgs&) { panel->Visible(false); }, false);
  SetEventCallback(EVTID::LOGIN_SERVER_CLOSE, [this](const engine::EventArgs&) { panel->Visible(true); }, false);
  SetEventCallback(EVTID::LOGIN_ACCOUNT_REFRESH, [this](const engine::EventArgs&) { panel->OnRefresh(); }, false);
  SetEventCallback(EVTID::ESC_MSG, [this](const engine::EventArgs& a) { EventEscMsg(a); });
}

void CLoginMainUI::VirtualShow() {
  background->Visible(true);
  panel->Visible(true);
}

void CLoginMainUI::VirtualHide() {
  background->Visible(false);
  panel->Visible(false);
}

void CLoginMainUI::EventEscMsg(const engine::EventArgs& args) {
  auto& sdk = Eng().net_login();
  // Undoes the pause made at the end of this method before it asks for the exit.
  auto exit = [] {
    auto& net_login = Eng().net_login();
    net_login.ResumeTimers();
    net_login.Exit();
  };
  // With 1 the event brings its own content and title, in that order; other values get the general
  // network error under the common title.
  if (args.i == 1) {
    g_fnToopTipTitleConfirm(0, args.Text(1), args.Text(2), exit);
  } else {
    g_fnToopTipTitleConfirm(0, g_fnStringFormat("zorvsdk_network_error"), g_fnStringFormat("common_tip"), exit);
  }
  // The SDK's timers stand still while the notice waits for its OK.
  sdk.PauseTimers();
}

SCREEN_MODULE_SETUP(ui_login_main, CLoginMainUI)

}  // namespace game
