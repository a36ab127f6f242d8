// The main settings screen (music, sound effects, language, notifications and account bindings)
// and the language screen.
#pragma once
#include <string>
#include <vector>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/login_res/common/wov_accessor.h"
#include "game/script/common/common_prefab.h"

namespace game {


#define PREFAB_CONTROLS_CSettingMainPrefab(ONE, ARRAY) \
  ONE(lb_music, Label, 1)                              \
  ONE(btn_music, Button, 2)                            \
  ONE(lb_se, Label, 3)                                 \
  ONE(btn_se, Button, 4)                               \
  ONE(lb_language, Label, 5)                           \
  ONE(btn_language, Button, 6)                         \
  ONE(btn_notify, Button, 7)                           \
  ONE(btn_facebook, Button, 8)                         \
  ONE(img_facebook, Image, 9)                          \
  ONE(img_fb_background, Image, 10)                    \
  ONE(lb_tip_facebook, Label, 11)                      \
  ONE(btn_gcpf, Button, 12)                            \
  ONE(img_gcpf, Image, 13)                             \
  ONE(img_gpgc_background, Image, 14)                  \
  ONE(lb_tip_gamecenter, Label, 15)                    \
  ONE(btn_gamecenter, Button, 16)                      \
  ONE(btn_notice, Button, 17)                          \
  ONE(btn_help, Button, 18)                            \
  ONE(lb_prompt, Label, 19)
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

#define PREFAB_CONTROLS_CSettingLanguageItemPrefab(ONE, ARRAY) \
  ONE(btn_name, Button, 1)                                     \
  ONE(img_sel, Image, 2)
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
