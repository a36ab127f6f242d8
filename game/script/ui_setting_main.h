// The main settings screen (music, sound effects, language, notifications and account bindings)
// and the language screen.
#pragma once
#include <string>
#include <vector>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/login_res/common/wov_accessor.h"

namespace game {

class CVanoCommonBgPrefab;

class CSettingMainPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CSettingMainPrefab";
  static constexpr const char* kLayout = "/gui/setting_main_setting.gui";
  explicit CSettingMainPrefab(engine::Scene* scene);

  void UpdateAll();
  void UpdateVoiceUI();
  void RefreshAccount();
  void UpdateLanguageUI();
  void UpdateOthersUI();
  // Music and sound effects: below 0.5 turns to 1, else to 0, with the mute setting.
  void OnMusicBtnClick();
  void OnSoundEffectBtnClick();

  engine::Control* lb_music = nullptr;             // 1
  engine::Control* btn_music = nullptr;            // 2
  engine::Control* lb_se = nullptr;                // 3
  engine::Control* btn_se = nullptr;               // 4
  engine::Control* lb_language = nullptr;          // 5
  engine::Control* btn_language = nullptr;         // 6
  engine::Control* btn_notify = nullptr;           // 7
  engine::Control* btn_facebook = nullptr;         // 8
  engine::Control* img_facebook = nullptr;         // 9
  engine::Control* img_fb_background = nullptr;    // 10
  engine::Control* lb_tip_facebook = nullptr;      // 11
  engine::Control* btn_gcpf = nullptr;             // 12
  engine::Control* img_gcpf = nullptr;             // 13
  engine::Control* img_gpgc_background = nullptr;  // 14
  engine::Control* lb_tip_gamecenter = nullptr;    // 15
  engine::Control* btn_gamecenter = nullptr;       // 16
  engine::Control* btn_notice = nullptr;           // 17
  engine::Control* btn_help = nullptr;             // 18
  engine::Control* lb_prompt = nullptr;            // 19

 private:
  bool account_actions_set_ = false;
};

class CSettingMainUI final : public CUIBaseController {
 public:
  static constexpr const char* kTypeName = "CSettingMainUI";
  explicit CSettingMainUI(std::string name);
  CVanoCommonBgPrefab* ui_bg = nullptr;
  CSettingMainPrefab* ui_main = nullptr;

 protected:
  void VirtualShow() override;
  void VirtualHide() override;
};

class CSettingLanguageItemPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CSettingLanguageItemPrefab";
  explicit CSettingLanguageItemPrefab(WovRecordPtr row);
  void Update();
  void OnLanguageBtnClick();
  WovRecordPtr language_wov;

 protected:
  void VirtualScrollListInitFinish() override;
};

class CSettingLanguagePrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CSettingLanguagePrefab";
  static constexpr const char* kLayout = "/gui/setting_main_language.gui";
  explicit CSettingLanguagePrefab(engine::Scene* scene);
  void Update();
  engine::Control* scl_language = nullptr;  // 1
  std::vector<CSettingLanguageItemPrefab*> arr_item;
};

class CSettingLanguageUI final : public CUIBaseController {
 public:
  static constexpr const char* kTypeName = "CSettingLanguageUI";
  explicit CSettingLanguageUI(std::string name);
  CVanoCommonBgPrefab* ui_bg = nullptr;
  CSettingLanguagePrefab* ui_main = nullptr;

 protected:
  void VirtualShow() override;
  void VirtualHide() override;
};

namespace ui_setting_main {
// The module load: adds the language names' dictionary and registers both screens.
void Init();
}  // namespace ui_setting_main

}  // namespace game
