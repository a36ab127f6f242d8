// The three floating tips of a technology: the maximum tip at its last level, the quick tip of
// its running research with the finish, and the list of every level's effect.
#pragma once
#include <string>

#include "engine/core/timers.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/common/common_prefab.h"
#include "game/script/tech/tech_item.h"

namespace game {

class CTechUpgradeMaxTipPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CTechUpgradeMaxTipPrefab";
  static constexpr const char* kLayout = "/gui/tech_kjs_tip02.gui";
  explicit CTechUpgradeMaxTipPrefab(engine::Scene* scene);

  TechPtr tech;
  engine::Control* img_bg_icon = nullptr;  // 1
  engine::Control* img_fg_icon = nullptr;  // 2
  engine::Control* lb_name = nullptr;      // 3
  engine::Control* lb_level = nullptr;     // 4
  engine::Control* lb_effect = nullptr;    // 5
  engine::Control* lb_title = nullptr;     // 6
  engine::Control* btn_close = nullptr;    // 7

  void CTechUpgradeMaxTipPrefab_Refresh(TechPtr shown);
};

class CTechUpgradeMaxTipUI final : public CUIBaseController {
 public:
  static constexpr const char* kTypeName = "CTechUpgradeMaxTipUI";
  explicit CTechUpgradeMaxTipUI(std::string name);

  CTechUpgradeMaxTipPrefab* ui_main = nullptr;
  CVanoCommonBgPrefab* ui_bg = nullptr;

 protected:
  void VirtualShow() override;
  void VirtualHide() override;
};

class CTechUpgradeQuickTipPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CTechUpgradeQuickTipPrefab";
  static constexpr const char* kLayout = "/gui/tech_kjs_tip01.gui";
  explicit CTechUpgradeQuickTipPrefab(engine::Scene* scene);

  TechPtr tech;
  engine::Control* img_bg_icon = nullptr;      // 1
  engine::Control* img_fg_icon = nullptr;      // 2
  engine::Control* lb_name = nullptr;          // 3
  engine::Control* lb_level = nullptr;         // 4
  engine::Control* lb_effect = nullptr;        // 5
  engine::Control* img_line = nullptr;         // 6
  engine::Control* lb_next_caption = nullptr;  // 7
  engine::Control* lb_next_effect = nullptr;   // 8
  engine::Control* lb_alt_caption = nullptr;   // 9
  engine::Control* lb_alt_effect = nullptr;    // 10
  engine::Control* lb_development = nullptr;   // 11
  engine::Control* pro_time = nullptr;         // 12
  engine::Control* lb_time = nullptr;          // 13
  engine::Control* lb_title = nullptr;         // 14
  engine::Control* btn_quick = nullptr;        // 15
  engine::Control* btn_close = nullptr;        // 16

  // Without a technology it keeps the one shown.
  void CTechUpgradeQuickTipPrefab_Refresh(TechPtr shown = nullptr);
  void CTechUpgradeQuickTipPrefab_OnQuickClicked();
};

class CTechUpgradeQuickTipUI final : public CUIBaseController {
 public:
  static constexpr const char* kTypeName = "CTechUpgradeQuickTipUI";
  explicit CTechUpgradeQuickTipUI(std::string name);

  TechPtr tech;
  engine::TimerId timer = -1;
  CTechUpgradeQuickTipPrefab* ui_main = nullptr;
  CVanoCommonBgPrefab* ui_bg = nullptr;

 protected:
  void VirtualShow() override;
  void VirtualHide() override;
  void VirtualTimer(engine::TimerId timer_id, double, double, double, double) override;
};

class CTechUpgradeTipPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CTechUpgradeTipPrefab";
  static constexpr const char* kLayout = "/gui/tech_main_tip.gui";
  static constexpr const char* kLevelLayout = "/gui/tech_main_tip_item.gui";
  static constexpr const char* kHeadingLayout = "/gui/tech_main_tip_item02.gui";
  static constexpr double kShiftLeft = 85;
  explicit CTechUpgradeTipPrefab(engine::Scene* scene);

  TechPtr tech;
  engine::Control* lb_title = nullptr;  // 1
  engine::Control* scl_list = nullptr;  // 2

  void CTechUpgradeTipPrefab_Refresh(int32_t id);
};

class CTechUpgradeTipUI final : public CUIBaseController {
 public:
  static constexpr const char* kTypeName = "CTechUpgradeTipUI";
  explicit CTechUpgradeTipUI(std::string name);

  CTechUpgradeTipPrefab* ui_main = nullptr;
  CVanoCommonBgPrefab* ui_bg = nullptr;

 protected:
  void VirtualShow() override;
  void VirtualHide() override;
};

namespace ui_tech_upgrade_tip {
// The module's load: registers the three tips.
void Init();
}  // namespace ui_tech_upgrade_tip

}  // namespace game
