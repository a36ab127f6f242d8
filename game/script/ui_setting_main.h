// The main settings screen (music, sound effects, language, notifications and account bindings)
// and the language screen.
#pragma once
#include <string>
#include <vector>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/login_res/common/wov_accessor.h"
#include "game/script/common/common_prefab.h"
#include "layouts/setting_main_item3.h"
#include "layouts/setting_main_setting.h"

namespace game {


#define PREFAB_CONTROLS_CSettingMainPrefab LAYOUT_setting_main_setting
class CSettingMainPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CSettingMainPrefab, "/gui/setting_main_setting.gui")

  void UpdateAll();
  void UpdateVoiceUI();
  void RefreshAccount();
  void UpdateLanguageUI();
  void UpdateOthersUI();
  // Music and sound effects: below 0.5 turns to 1, else to 0, with the mute setting.
  void OnMusicBtnClick();
  void OnSoundEffectBtnClick();

 private:
  bool account_actions_set_ = false;
};

class CSettingMainUI final : public CFramedScreen {
  PREFAB_SCREEN(CSettingMainUI)
  CSettingMainPrefab* ui_main = nullptr;

 protected:
  void VirtualShow() override;
};

#define PREFAB_CONTROLS_CSettingLanguageItemPrefab LAYOUT_setting_main_item3
class CSettingLanguageItemPrefab : public CPrefabGui {
  PREFAB_ROW(CSettingLanguageItemPrefab)
  explicit CSettingLanguageItemPrefab(WovRecordPtr row);
  void Update();
  void OnLanguageBtnClick();
  WovRecordPtr language_wov;
};

#define PREFAB_CONTROLS_CSettingLanguagePrefab(ONE, ARRAY) ONE(scl_language, ScrollList, 1)
class CSettingLanguagePrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CSettingLanguagePrefab, "/gui/setting_main_language.gui")
  static constexpr const char* kItemLayout = "/gui/setting_main_item3.gui";
  void Update();
  std::vector<CSettingLanguageItemPrefab*> arr_item;
};

class CSettingLanguageUI final : public CFramedScreen {
  PREFAB_SCREEN(CSettingLanguageUI)
  CSettingLanguagePrefab* ui_main = nullptr;

 protected:
  void VirtualShow() override;
};

namespace ui_setting_main {
// The module load: adds the language names' dictionary and registers both screens.
void Init();
}  // namespace ui_setting_main

}  // namespace game
