/*
 * Shows two accounts side by side and lets the player confirm or cancel the overwrite. Prepare
 * finds or creates the screen and stores the two actions in it. The open event then fills the
 * panel through Refresh, and the panel's buttons raise confirm or cancel events instead of calling
 * the screen directly. The screen answers these by closing itself and running the stored action.
 */
#include "game/login_res/ui_warn_overwrite_account.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/uimanage.h"
#include "game/login_res/login_3rd_platform.h"
#include "game/login_res/login_client.h"
#include "game/login_res/login_event.h"

namespace game {

namespace {

// The name of the store channel, as the store calls itself.
std::string PlatformName() {
  // Both the platform object and its optional type may be absent; that case and every type other
  // than the two below give an empty name, which Refresh passes on to its texts.
  if (!g_login_3rd_platform || !g_login_3rd_platform->platform_type) return "";
  if (*g_login_3rd_platform->platform_type == EBindPartyType::GooglePlay) return "Google Play";
  if (*g_login_3rd_platform->platform_type == EBindPartyType::GameCenter) return "Game Center";
  return "";
}

// The modal backdrop behind the panel.
class CWarnOverwriteBgPrefab final : public CPrefabGui {
 public:
  explicit CWarnOverwriteBgPrefab(engine::Scene* scene) : CPrefabGui("CWarnOverwriteBgPrefab") {
    Load(scene, CWarnOverwriteAccountUI::kBackgroundLayout);
    gui->SetModal(true);
  }
};

}  // namespace

// ---------------------------------------------------------------- the panel

CWarnOverWritePrefab::CWarnOverWritePrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  SetButton(btn_ok, [](const engine::ControlInput&) { Raise(EVTID::LOGIN_WARN_OVERWRITE_CONFIRM); });
  SetButton(btn_cancel, [](const engine::ControlInput&) { Raise(EVTID::LOGIN_WARN_OVERWRITE_CANCEL); });
}

// Sets the texts that do not depend on an account; those that name the platform or carry account
// values are written by Refresh.
void CWarnOverWritePrefab::VirtualShowed() {
  gui->SetModal(true);
  btn_ok->text = g_fnStringFormat("common_ok");
  btn_cancel->text = g_fnStringFormat("common_cancel");
  lb_title->text = g_fnStringFormat("login_warn_overwrite_title");
  lb_msg3->text = g_fnStringFormat("login_warn_overwrite_msg3");
  lb_msg8->text = g_fnStringFormat("login_warn_overwrite_msg8");
  lb_msg10->text = g_fnStringFormat("login_warn_overwrite_msg10");
}

void CWarnOverWritePrefab::Refresh(std::string_view server, std::string_view name, std::string_view level) {
  // The selected server after the new sign-in; without one its values stay empty.
  std::string new_server, new_name, new_level;
  // The conditional yields an empty optional when there is no login client, so a missing client
  // and a missing selection take the same path.
  if (auto selected = g_login_client ? g_login_client->GetSelectedServer() : std::nullopt) {
    new_server = g_fnStringFormat("login_server_id", selected->id);
    new_name = selected->role_name;
    new_level = g_fnStringFormat("login_role_level", selected->role_level);
  }
  const std::string platform = PlatformName();
  // The three captions are fetched once and put before the values of both accounts. Without a
  // selected server the overwrite labels therefore show the caption alone.
  const std::string caption_server = g_fnStringFormat("login_warn_overwrite_msg5");
  const std::string caption_name = g_fnStringFormat("login_warn_overwrite_msg6");
  const std::string caption_level = g_fnStringFormat("login_warn_overwrite_msg7");
  lb_msg1->text = g_fnStringFormat("login_warn_overwrite_msg1", platform);
  // The overwrite labels take the account of the selected server, the current labels below take
  // the device account passed in by the caller.
  lbl_overwrite_server->text = caption_server + new_server;
  lbl_overwrite_name->text = caption_name + new_name;
  lbl_overwrite_level->text = caption_level + new_level;
  lbl_current_server->text = caption_server + std::string(server);
  lbl_current_name->text = caption_name + std::string(name);
  lbl_current_level->text = caption_level + std::string(level);
  lb_msg9->text = g_fnStringFormat("login_warn_overwrite_msg9_ml", platform);
}

// ---------------------------------------------------------------- the screen

CWarnOverwriteAccountUI::CWarnOverwriteAccountUI(std::string name, Action confirm, Action cancel)
    : CUIBaseController(std::move(name)), confirm_(std::move(confirm)), cancel_(std::move(cancel)) {
  background = CreatePrefab<CWarnOverwriteBgPrefab>(gui_scene);
  panel = CreatePrefab<CWarnOverWritePrefab>(gui_scene);
  // The device account arrives as three texts, so that a comma in a role name shifts nothing.
  SetEventCallback(EVTID::LOGIN_WARN_OVERWRITE_OPEN, [this](const engine::EventArgs& a) {
    // Init comes before the texts are filled. Arguments 1, 2 and 3 are the server text, the role
    // name and the level text, in the order Refresh takes them.
    Init();
    panel->Refresh(a.Text(1), a.Text(2), a.Text(3));
  });
  // Closed first, then the flow's action: the action may open the warning again.
  auto finish = [this](Action CWarnOverwriteAccountUI::*action) {
    return [this, action](const engine::EventArgs&) {
      Close();
      // Runs a local copy, because the action may lead back to Prepare and SetActions, which would
      // overwrite the stored function while it is still executing. An empty action is skipped.
      if (Action act = this->*action) act();
    };
  };
  SetEventCallback(EVTID::LOGIN_WARN_OVERWRITE_CONFIRM, finish(&CWarnOverwriteAccountUI::confirm_), false);
  SetEventCallback(EVTID::LOGIN_WARN_OVERWRITE_CANCEL, finish(&CWarnOverwriteAccountUI::cancel_), false);
}

void CWarnOverwriteAccountUI::SetActions(Action confirm, Action cancel) {
  confirm_ = std::move(confirm);
  cancel_ = std::move(cancel);
}

void CWarnOverwriteAccountUI::VirtualShow() {
  background->Visible(true);
  panel->Visible(true);
}

void CWarnOverwriteAccountUI::VirtualHide() {
  background->Visible(false);
  panel->Visible(false);
}

namespace ui_warn_overwrite_account {

CWarnOverwriteAccountUI* Prepare(CWarnOverwriteAccountUI::Action confirm, CWarnOverwriteAccountUI::Action cancel) {
  CUIManage& manage = CUIManage::Singleton();
  const std::string name(CWarnOverwriteAccountUI::kTypeName);
  // The cast gives null when no screen is registered under the name or when it has another type.
  // An existing screen keeps its prefabs and event callbacks and gets just the new actions.
  if (auto* screen = dynamic_cast<CWarnOverwriteAccountUI*>(manage.GetUIController(name))) {
    screen->SetActions(std::move(confirm), std::move(cancel));
    return screen;
  }
  // The actions are captured by reference and moved inside the factory. They are still intact
  // here, since the branch that moves them into an existing screen has already returned.
  return static_cast<CWarnOverwriteAccountUI*>(manage.CheckUI(name, [&](std::string n) {
    return std::make_unique<CWarnOverwriteAccountUI>(std::move(n), std::move(confirm), std::move(cancel));
  }));
}

}  // namespace ui_warn_overwrite_account

}  // namespace game
