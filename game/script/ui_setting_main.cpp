/*
 * Draws the settings screens from shared managers: `g_audio`, the login objects and
 * `CLanguageMgr`. The prefabs keep no copy of volume, sign-in state or language, so a redraw
 * always reads the current values. A volume click changes the manager and raises
 * SETTING_MAIN_REFRESH, which leads back to `UpdateAll`. A language choice goes through a dialog;
 * its callback saves the language and closes the list, and GAME_LANGUAGE_CHANGED redraws the main
 * screen's texts.
 */
#include "game/script/ui_setting_main.h"

#include <cmath>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/audio.h"
#include "game/login_res/common/language.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/uimanage.h"
#include "game/login_res/login_3rd_platform.h"
#include "game/login_res/login_event.h"
#include "game/script/common/common_prefab.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/friend/login_facebook.h"
#include "game/script/utils/utils_gui.h"

namespace game {

namespace {

// A missing Facebook object counts as signed out.
bool FacebookSignedIn() {
  const CloginFacebook* facebook = game_client::Find(&CGameClient::login_facebook);
  return facebook && facebook->IsSignedIn();
}

// The first two looks serve the volume switches, the last two the account buttons; `SetLook` draws
// all four.
enum class Look { Off, On, NotConnected, Connected };

void SetLook(engine::Control* button, Look look) {
  // Only Off uses the red picture. NotConnected shares the green picture with On and Connected,
  // and is set apart by the grey flag and the GRAY1 colour.
  const bool red = look == Look::Off;
  button->image = red ? "/image/gui_2/button_01_hong.png" : "/image/gui_2/button_01_lv.png";
  switch (look) {
    case Look::Off: button->text = g_fnStringFormat("common_off"); break;
    case Look::On: button->text = g_fnStringFormat("common_on"); break;
    case Look::NotConnected: button->text = g_fnStringFormat("login_platform_disconnect"); break;
    case Look::Connected: button->text = g_fnStringFormat("login_platform_connected"); break;
  }
  g_fnUtilsGuiSetButtonEnable(look == Look::Off ? EColorType::RED
                              : look == Look::NotConnected ? EColorType::GRAY1
                                                           : EColorType::GREEN,
                              button);
  button->grey = look == Look::NotConnected;
}

// floor(volume + 1.5) picks off (1) below 0.5 and on (2) from 0.5.
Look VolumeLook(double volume) { return std::floor(volume + 1.5) >= 2 ? Look::On : Look::Off; }

// Below 0.5 turns to 1, else to 0; the mute setting follows.
void ToggleVolume(double current, void (CAudio::*set)(double), const char* mute_key) {
  // A volume of 0.5 counts as on and turns to 0, while 0.3 turns to 1. This is the same border as
  // in `VolumeLook`, so a click always swaps the look shown.
  const double next = current < 0.5 ? 1 : 0;
  (g_audio.*set)(next);
  // The mute setting is written only when the client and its settings exist; the volume itself
  // changes in any case.
  if (g_game_client && g_game_client->setting) g_game_client->setting->Set(mute_key, next < 0.5);
  Raise(EVTID::SETTING_MAIN_REFRESH);
}

bool StoreHidden() { return g_fnIsMainLandVersion() || g_fnCheckIsIosTiShen(); }

// Empty when there is no platform object or it has no type yet. `RefreshAccount` treats an empty
// type as "not GameCenter".
std::optional<EBindPartyType> PlatformType() {
  return g_login_3rd_platform ? g_login_3rd_platform->platform_type : std::nullopt;
}

}  // namespace

CSettingMainPrefab::CSettingMainPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  btn_notice->visible = btn_help->visible = lb_prompt->visible = false;
  const auto normal = EBtnSoundType::Normal;
  SetButton(btn_music, [this](const engine::ControlInput&) { OnMusicBtnClick(); }, normal);
  SetButton(btn_se, [this](const engine::ControlInput&) { OnSoundEffectBtnClick(); }, normal);
  // The language screen is asked for before this one is closed.
  SetButton(btn_language, [](const engine::ControlInput&) {
    Raise(EVTID::SETTING_LANGUAGE_OPEN);
    Raise(EVTID::SETTING_MAIN_CLOSE);
  }, normal);
  SetButton(btn_notify, [](const engine::ControlInput&) { Raise(EVTID::SETTING_NOTIFY_DATA_OPEN); }, normal);
}

void CSettingMainPrefab::OnMusicBtnClick() {
  ToggleVolume(g_audio.fnGetBgmMainVolumn(), &CAudio::fnSetBgmMainVolumn, "music_mute");
}

void CSettingMainPrefab::OnSoundEffectBtnClick() {
  ToggleVolume(g_audio.fnGetSfxMainVolumn(), &CAudio::fnSetSfxMainVolumn, "sfx_mute");
}

void CSettingMainPrefab::UpdateAll() {
  UpdateVoiceUI();
  RefreshAccount();
  UpdateLanguageUI();
  UpdateOthersUI();
}

void CSettingMainPrefab::UpdateVoiceUI() {
  lb_music->text = g_fnStringFormat("common_music");
  lb_se->text = g_fnStringFormat("common_sound_effect");
  SetLook(btn_music, VolumeLook(g_audio.fnGetBgmMainVolumn()));
  SetLook(btn_se, VolumeLook(g_audio.fnGetSfxMainVolumn()));
}

void CSettingMainPrefab::RefreshAccount() {
  const auto platform = PlatformType();
  // GameCenter has a button of its own, which is set before the store test and so does not depend
  // on it.
  btn_gamecenter->visible = platform == EBindPartyType::GameCenter;
  if (StoreHidden()) {
    lb_tip_facebook->visible = btn_facebook->visible = img_facebook->visible = img_fb_background->visible = false;
    img_gcpf->visible = btn_gcpf->visible = img_gpgc_background->visible = lb_tip_gamecenter->visible = false;
  } else {
    // This method runs on every refresh, but the click handlers are attached just once, at the
    // first pass where the rows may be shown. While `StoreHidden` holds they are not attached at
    // all.
    if (!account_actions_set_) {
      account_actions_set_ = true;
      SetButton(btn_facebook, [](const engine::ControlInput&) {
        CloginFacebook* facebook = game_client::Find(&CGameClient::login_facebook);
        if (!facebook) return;
        if (facebook->IsSignedIn())
          facebook->LogoutFacebook();
        else
          facebook->LoginFacebook();
      }, EBtnSoundType::Normal);
      SetButton(btn_gcpf, [](const engine::ControlInput&) {
        if (!g_login_3rd_platform) return;
        // There is no else here on purpose of the flow: an authorised player is logged out and
        // then sent straight to login, while others go to login directly.
        if (g_login_3rd_platform->Authorized()) g_login_3rd_platform->LogoutPlatform();
        g_login_3rd_platform->LoginPlatform();
      }, EBtnSoundType::Normal);
    }
    // The row is hidden for GameCenter, whose own button replaces it. An empty type still shows
    // the row, with the picture and text it already has.
    const bool store_row = platform != EBindPartyType::GameCenter;
    img_gcpf->visible = btn_gcpf->visible = img_gpgc_background->visible = lb_tip_gamecenter->visible = store_row;
    if (platform == EBindPartyType::GooglePlay) {
      img_gcpf->image = "/image/gui_2/googleplay.png";
      lb_tip_gamecenter->text = g_fnStringFormat("google_play");
    }
  }
  const bool authorised = g_login_3rd_platform && g_login_3rd_platform->Authorized();
  // The looks are set even when the rows are hidden; visibility was decided above and is not
  // changed by `SetLook`.
  SetLook(btn_gcpf, authorised ? Look::Connected : Look::NotConnected);
  if (g_fnIsEnableFackbook())
    SetLook(btn_facebook, FacebookSignedIn() ? Look::Connected : Look::NotConnected);
}

void CSettingMainPrefab::UpdateLanguageUI() {
  std::string name;
  const std::string& current = CLanguageMgr::Get().GetCurrLang();
  for (const WovRecordPtr& row : CLanguageMgr::Get().GetAllLang()) {
    const auto [code, shown] = CLanguageMgr::GetLangNames(row.get());
    // A row without a code never matches. If no row matches the current language, the button is
    // left with an empty text.
    if (code == current) {
      name = shown.value_or("");
      break;
    }
  }
  btn_language->text = name;
  lb_language->text = g_fnStringFormat("setting_ui_language");
}

void CSettingMainPrefab::UpdateOthersUI() {
  btn_notify->text = g_fnStringFormat("setting_notify");
  btn_notice->text = g_fnStringFormat("setting_ui_notice");
  btn_help->text = g_fnStringFormat("setting_ui_help_and_support");
}

CSettingMainUI::CSettingMainUI(std::string name) : CFramedScreen(std::move(name)) {
  MakeFrame({.kind = EBgPrefabType::Big_NoTab, .close = Raising(EVTID::SETTING_MAIN_CLOSE),
             .title = "setting_ui_title"});
  ui_main = CreateFramed<CSettingMainPrefab>(gui_scene);
  SetEventCallback(EVTID::SETTING_MAIN_OPEN, [this](const engine::EventArgs&) { Init(); });
  SetEventCallback(EVTID::SETTING_MAIN_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  // One handler serves both events, as a changed language touches every text on the screen. An
  // account event redraws only the account part.
  const auto refresh = [this](const engine::EventArgs&) { ui_main->UpdateAll(); };
  SetEventCallback(EVTID::SETTING_MAIN_REFRESH, refresh, false);
  SetEventCallback(EVTID::GAME_LANGUAGE_CHANGED, refresh, false);
  SetEventCallback(EVTID::LOGIN_ACCOUNT_REFRESH, [this](const engine::EventArgs&) { ui_main->RefreshAccount(); },
                   false);
}

// The texts and states are read anew at each showing, so changes made while the screen was hidden
// are picked up.
void CSettingMainUI::VirtualShow() {
  ShowFrame();
  ui_main->UpdateAll();
}

// Only the language row is stored here. The controls are filled in `VirtualScrollListInitFinish`.
CSettingLanguageItemPrefab::CSettingLanguageItemPrefab(WovRecordPtr row)
    : CPrefabGui(kTypeName), language_wov(std::move(row)) {}

void CSettingLanguageItemPrefab::VirtualScrollListInitFinish() {
  const auto [code, shown] = CLanguageMgr::GetLangNames(language_wov.get());
  // The language code is added to the type name, so rows with different codes get different names.
  SetName(std::string(kTypeName) + "_" + code.value_or(""));
  btn_name->text = shown.value_or("");
  SetButton(btn_name, [this](const engine::ControlInput&) { OnLanguageBtnClick(); }, EBtnSoundType::Normal);
  Update();
}

void CSettingLanguageItemPrefab::Update() {
  const auto code = CLanguageMgr::GetLangNames(language_wov.get()).first;
  // The mark needs a code: a row without one is never marked, even if the current language were
  // empty.
  img_sel->visible = code && *code == CLanguageMgr::Get().GetCurrLang();
}

void CSettingLanguageItemPrefab::OnLanguageBtnClick() {
  const auto [code, shown] = CLanguageMgr::GetLangNames(language_wov.get());
  // The code is copied into the callback, so the callback does not depend on this list item still
  // existing when the dialog is answered.
  const std::string chosen = code.value_or("");
  g_fnTooltipTitleOkCancel(
      0, g_fnStringFormat("setting_lang", shown.value_or("")),
      [chosen] {
        // The language is changed only inside the callback; the click alone changes nothing.
        CLanguageMgr::Get().ChangeAndSaveLang(chosen);
        Raise(EVTID::SETTING_LANGUAGE_CLOSE);
      },
      std::string("setting_lang_title"), {}, g_fnStringFormat("common_ok"), g_fnStringFormat("common_cancel"));
}

CSettingLanguagePrefab::CSettingLanguagePrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  // The item layout is registered as template 0 before any row is added, because the rows below
  // are made from that number.
  scl_language->list()->SetTemplate(0, kItemLayout);
  // The rows are built once, from the languages known at construction. A row that could not be
  // made is left out, so `Update` can use the items without a null test.
  for (const WovRecordPtr& row : CLanguageMgr::Get().GetAllLang())
    if (auto* item = AddScrollListNode<CSettingLanguageItemPrefab>(scl_language, 0, row)) arr_item.push_back(item);
}

void CSettingLanguagePrefab::Update() {
  for (CSettingLanguageItemPrefab* item : arr_item) item->Update();
}

CSettingLanguageUI::CSettingLanguageUI(std::string name) : CFramedScreen(std::move(name)) {
  // The two buttons differ: back raises the close event of this screen, while close uses
  // `CloseStack`.
  MakeFrame({.kind = EBgPrefabType::Big_NoTab, .close = CloseStack(), .back = Raising(EVTID::SETTING_LANGUAGE_CLOSE),
             .title = "setting_ui_language_title"});
  ui_main = CreateFramed<CSettingLanguagePrefab>(gui_scene);
  SetEventCallback(EVTID::SETTING_LANGUAGE_OPEN, [this](const engine::EventArgs&) { Init(); });
  SetEventCallback(EVTID::SETTING_LANGUAGE_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
}

void CSettingLanguageUI::VirtualShow() {
  ShowFrame();
  // Moves the selection mark to the current language; the rows themselves are not rebuilt.
  ui_main->Update();
}

namespace ui_setting_main {
void Init() {
  // The language file is added before the two screens are asked for, as their constructors deal
  // with language rows and title keys.
  CLanguageMgr::Get().AddFileByResource("/language/lang_pre_language.xml");
  g_fnCheckCallUI<CSettingMainUI>();
  g_fnCheckCallUI<CSettingLanguageUI>();
}
}  // namespace ui_setting_main

}  // namespace game
