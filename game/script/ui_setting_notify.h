// The notification settings screen: an on/off button for each notification category, and the
// application's version.
#pragma once
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/common/common_prefab.h"

namespace game {


// Category n (1 to kCategoryCount, an ENotifyType) has label 10 + n and button 20 + n.
#define PREFAB_CONTROLS_CSettingNotifyPrefab(ONE, ARRAY) \
  ONE(lb_version, Label, 1)                              \
  ARRAY(lb_arr, Label, 11, kCategoryCount)               \
  ARRAY(btn_arr, Button, 21, kCategoryCount)
class CSettingNotifyPrefab : public CPrefabGui {
  PREFAB_TYPE(CSettingNotifyPrefab, "/gui/setting_main_tuisong.gui")
  static constexpr int kCategoryCount = 6;
  explicit CSettingNotifyPrefab(engine::Scene* scene);

  // Names, looks, actions and the version.
  void Init();
  // The button looks alone.
  void Update();

  PREFAB_CONTROLS(PREFAB_CONTROLS_CSettingNotifyPrefab)
};

class CSettingNotifyUI final : public CFramedScreen {
  PREFAB_SCREEN(CSettingNotifyUI)

  CSettingNotifyPrefab* ui_main = nullptr;

 protected:
  void VirtualShow() override;
};

namespace ui_setting_notify {
// The module load: registers the screen; the on and off labels keep the language of this moment.
void Init();
}  // namespace ui_setting_notify

}  // namespace game
