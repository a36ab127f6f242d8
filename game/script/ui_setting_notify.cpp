/*
 * Fills one row per notification category and passes each button press to the notification data
 * manager as a switch request. The manager holds the open state; the screen keeps no copy and
 * repaints its buttons when SETTING_NOTIFY_DATA_UPDATE arrives. The module's Init must run before
 * a button is painted, because the on and off texts it stores are shared by all rows.
 */
#include "game/script/ui_setting_notify.h"

#include <iterator>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/common/common_prefab.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/notify_data.h"
#include "game/script/utils/utils_gui.h"

namespace game {

namespace {

// Translated once at module load, as the screen's on and off labels keep that language.
std::string g_text_on, g_text_off;

// Rows are indexed by enum value less one, so the values must run from 1 to this count; a category
// added without its controls stops the build here.
static_assert(std::size(ENotifyType_members) == CSettingNotifyPrefab::kCategoryCount);

// An off button is red but not greyed: the enable helper runs in both cases, and its defaults also
// set the normal click sound and a black foreground.
void SetLook(engine::Control* button, bool on) {
  button->image = on ? "/image/gui_2/button_01_lv.png" : "/image/gui_2/button_01_hong.png";
  button->text = on ? g_text_on : g_text_off;
  g_fnUtilsGuiSetButtonEnable(on ? EColorType::GREEN : EColorType::RED, button);
}

}  // namespace

CSettingNotifyPrefab::CSettingNotifyPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
}

// Without the manager or the category, the row gets an empty name and the off look.
void CSettingNotifyPrefab::Init() {
  CNotifyDataMgr* notify = game_client::Find(&CGameClient::mgr_notify_data);
  for (const EnumMember& m : ENotifyType_members) {
    // Value 1 goes to index 0 and value 6 to index 5.
    const auto row = static_cast<std::size_t>(m.value - 1);
    const CNotifyCategory* category = notify ? notify->GetNotifyCategory(m.value) : nullptr;
    lb_arr[row]->text = category ? category->GetName() : "";
    SetLook(btn_arr[row], category && category->IsOpen());
    // The handler captures the type by value and finds the manager anew at each press, so it holds
    // no pointer that could go stale. It leaves the look alone; Update repaints it.
    SetButton(btn_arr[row], [type = m.value](const engine::ControlInput&) {
      if (CNotifyDataMgr* mgr = game_client::Find(&CGameClient::mgr_notify_data)) mgr->Switch(type);
    }, EBtnSoundType::Normal);
  }
  lb_version->text = Eng().device().display_version;
}

void CSettingNotifyPrefab::Update() {
  CNotifyDataMgr* notify = game_client::Find(&CGameClient::mgr_notify_data);
  for (const EnumMember& m : ENotifyType_members)
    SetLook(btn_arr[static_cast<std::size_t>(m.value - 1)], notify && notify->GetIsOpen(m.value));
}

CSettingNotifyUI::CSettingNotifyUI(std::string name) : CFramedScreen(std::move(name)) {
  MakeFrame({.kind = EBgPrefabType::Big_NoTab, .close = CloseStack(), .back = ReturnBack(),
             .back_shown = BackButton::Always, .title = "setting_notify"});
  ui_main = CreateFramed<CSettingNotifyPrefab>(gui_scene);
  SetEventCallback(EVTID::SETTING_NOTIFY_DATA_OPEN, [this](const engine::EventArgs&) { Init(); });
  SetEventCallback(EVTID::SETTING_NOTIFY_DATA_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  SetEventCallback(EVTID::SETTING_NOTIFY_DATA_UPDATE, [this](const engine::EventArgs&) { ui_main->Update(); }, false);
}

void CSettingNotifyUI::VirtualShow() {
  ShowFrame();
  ui_main->Init();
}

namespace ui_setting_notify {
// Both texts are stored before the screen is registered, since SetLook reads them whenever a
// button is painted.
void Init() {
  g_text_on = g_fnStringFormat("common_on");
  g_text_off = g_fnStringFormat("common_off");
  g_fnCheckCallUI<CSettingNotifyUI>();
}
}  // namespace ui_setting_notify

}  // namespace game
