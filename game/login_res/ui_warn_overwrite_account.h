// The account overwrite warning: a modal screen that shows the account on the device beside the
// account bound to the signed-in store account, and finishes the switch with the binding flow's
// confirm or cancel action.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"

namespace game {

#define PREFAB_CONTROLS_CWarnOverWritePrefab(ONE, ARRAY) \
  ONE(btn_ok, Button, 1)                                 \
  ONE(btn_cancel, Button, 2)                             \
  ONE(lb_title, Label, 3)                                \
  ONE(lb_msg1, Label, 4)                                 \
  ONE(lb_msg3, Label, 5)                                 \
  ONE(lb_msg8, Label, 6)                                 \
  ONE(lb_msg9, Label, 7)                                 \
  ONE(lb_msg10, Label, 8)                                \
  ONE(lbl_overwrite_server, Label, 9)                    \
  ONE(lbl_overwrite_name, Label, 10)                     \
  ONE(lbl_overwrite_level, Label, 11)                    \
  ONE(lbl_current_server, Label, 12)                     \
  ONE(lbl_current_name, Label, 13)                       \
  ONE(lbl_current_level, Label, 14)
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
