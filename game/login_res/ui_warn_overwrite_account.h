// The account overwrite warning: a modal screen that shows the account on the device beside the
// account bound to the signed-in store account, and finishes the switch with the binding flow's
// confirm or cancel action.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "layouts/login_4.h"

namespace game {

#define PREFAB_CONTROLS_CWarnOverWritePrefab LAYOUT_login_4
class CWarnOverWritePrefab final : public CPrefabGui {
  PREFAB_SCENE_PIECE(CWarnOverWritePrefab, "/gui/login_4.gui")

  // The account on the device: its server text, role name and level text.
  void Refresh(std::string_view server, std::string_view name, std::string_view level);

 protected:
  void VirtualShowed() override;
};

class CWarnOverwriteAccountUI final : public CUIBaseController {
  PREFAB_TYPE(CWarnOverwriteAccountUI)
  static constexpr std::string_view kBackgroundLayout = "/gui/login_4_bg.gui";
  using Action = std::function<void()>;

  CWarnOverwriteAccountUI(std::string name, Action confirm, Action cancel);
  void SetActions(Action confirm, Action cancel);

  CPrefabGui* background = nullptr;
  CWarnOverWritePrefab* panel = nullptr;

 protected:
  SCREEN_SHOW_HIDE

 private:
  Action confirm_, cancel_;
};

namespace ui_warn_overwrite_account {
// The binding flow's warning screen: made and registered the first time, given the flow's
// actions every time.
CWarnOverwriteAccountUI* Prepare(CWarnOverwriteAccountUI::Action confirm, CWarnOverwriteAccountUI::Action cancel);
}  // namespace ui_warn_overwrite_account

}  // namespace game
