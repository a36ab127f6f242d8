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

class CWarnOverWritePrefab final : public CPrefabGui {
 public:
  static constexpr std::string_view kTypeName = "CWarnOverWritePrefab";
  static constexpr std::string_view kLayout = "/gui/login_4.gui";
  static constexpr int kOkButton = 1, kCancelButton = 2, kTitle = 3;
  // The five message labels: the first, the third, the eighth, the ninth and the tenth message.
  static constexpr int kMsg1 = 4, kMsg3 = 5, kMsg8 = 6, kMsg9 = 7, kMsg10 = 8;
  static constexpr int lbl_overwrite_server = 9, lbl_overwrite_name = 10, lbl_overwrite_level = 11;
  static constexpr int lbl_current_server = 12, lbl_current_name = 13, lbl_current_level = 14;

  explicit CWarnOverWritePrefab(engine::Scene* scene);
  // The account on the device: its server text, role name and level text.
  void Refresh(std::string_view server, std::string_view name, std::string_view level);

 protected:
  void VirtualShowed() override;
};

class CWarnOverwriteAccountUI final : public CUIBaseController {
 public:
  static constexpr std::string_view kTypeName = "CWarnOverwriteAccountUI";
  static constexpr std::string_view kBackgroundLayout = "/gui/login_4_bg.gui";
  using Action = std::function<void()>;

  CWarnOverwriteAccountUI(std::string name, Action confirm, Action cancel);
  void SetActions(Action confirm, Action cancel);

  CPrefabGui* background = nullptr;
  CWarnOverWritePrefab* panel = nullptr;

 protected:
  void VirtualShow() override;
  void VirtualHide() override;

 private:
  Action confirm_, cancel_;
};

namespace ui_warn_overwrite_account {
// The binding flow's warning screen: made and registered the first time, given the flow's
// actions every time.
CWarnOverwriteAccountUI* Prepare(CWarnOverwriteAccountUI::Action confirm, CWarnOverwriteAccountUI::Action cancel);
}  // namespace ui_warn_overwrite_account

}  // namespace game
