// The three floating tips of a technology: the maximum tip at its last level, the quick tip of
// its running research with the finish, and the list of every level's effect.
#pragma once
#include <string>

#include "engine/core/timers.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/common/common_prefab.h"
#include "game/script/tech/tech_item.h"
#include "layouts/tech_kjs_tip01.h"
#include "layouts/tech_kjs_tip02.h"
#include "layouts/tech_main_tip.h"

namespace game {

// A floating tip of a technology over no frame, out of the screen stack; its close event closes it.
class CTechTipUI : public CFramedScreen {
 protected:
  // close: what the tip's close button and a tap beside it do.
  CTechTipUI(std::string name, ActionFn close, int close_event);
};

#define PREFAB_CONTROLS_CTechUpgradeMaxTipPrefab LAYOUT_tech_kjs_tip02
class CTechUpgradeMaxTipPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CTechUpgradeMaxTipPrefab, "/gui/tech_kjs_tip02.gui")

  TechPtr tech;

  void CTechUpgradeMaxTipPrefab_Refresh(TechPtr shown);
};

class CTechUpgradeMaxTipUI final : public CTechTipUI {
  PREFAB_SCREEN(CTechUpgradeMaxTipUI)

  CTechUpgradeMaxTipPrefab* ui_main = nullptr;
};

#define PREFAB_CONTROLS_CTechUpgradeQuickTipPrefab LAYOUT_tech_kjs_tip01
class CTechUpgradeQuickTipPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CTechUpgradeQuickTipPrefab, "/gui/tech_kjs_tip01.gui")

  TechPtr tech;

  // Without a technology it keeps the one shown.
  void CTechUpgradeQuickTipPrefab_Refresh(TechPtr shown = nullptr);
  void CTechUpgradeQuickTipPrefab_OnQuickClicked();
};

class CTechUpgradeQuickTipUI final : public CTechTipUI {
  PREFAB_SCREEN(CTechUpgradeQuickTipUI)

  TechPtr tech;
  engine::TimerId timer = -1;
  CTechUpgradeQuickTipPrefab* ui_main = nullptr;

 protected:
  SCREEN_SHOW_HIDE_TIMER
};

#define PREFAB_CONTROLS_CTechUpgradeTipPrefab LAYOUT_tech_main_tip
class CTechUpgradeTipPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CTechUpgradeTipPrefab, "/gui/tech_main_tip.gui")
  static constexpr const char* kLevelLayout = "/gui/tech_main_tip_item.gui";
  static constexpr const char* kHeadingLayout = "/gui/tech_main_tip_item02.gui";
  static constexpr double kShiftLeft = 85;

  TechPtr tech;

  void CTechUpgradeTipPrefab_Refresh(int32_t id);
};

class CTechUpgradeTipUI final : public CTechTipUI {
  PREFAB_SCREEN(CTechUpgradeTipUI)

  CTechUpgradeTipPrefab* ui_main = nullptr;
};

SCREEN_MODULE(ui_tech_upgrade_tip)

}  // namespace game
