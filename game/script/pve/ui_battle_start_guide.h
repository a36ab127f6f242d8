// The tutorial battle's overlay: the campaign battle panel reduced to the main army item of slot
// 1, selected when the screen opens so that the first tap on a landing cell sends the army; no
// energy is shown anywhere. The panel's GUI takes no input itself.
#pragma once
#include <vector>

#include "game/login_res/common/uibase/radio_box.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/battle/client/battle_overlay_ui.h"
#include "game/script/pve/ui_battle_start_pve.h"

namespace game {

class CGuideHeroMainItemPrefab final : public CBattleHeroMainItemPrefab {
  PREFAB_TYPE(CGuideHeroMainItemPrefab)
  // The reserve mask, count and its background, the energy mask, cost label, effect and icon.
  static constexpr int kEnergyControls[] = {103, 4, 7, 102, 8, 110, 11};
  explicit CGuideHeroMainItemPrefab(CGameRadioBoxManager* group);

  void RefreshHero() override;

 private:
  void HideEnergyControl();
};

#define PREFAB_CONTROLS_CBattleStartGuidePrefab(ONE, ARRAY) \
  ONE(scl_hero, ScrollList, 1)                              \
  ONE(lb_energy, Label, 3)
class CBattleStartGuidePrefab final : public CPrefabGui {
  PREFAB_SCENE_PIECE(CBattleStartGuidePrefab, "/gui/pve_guanqia_zuoxia.gui")
  static constexpr int kEnergyControls[] = {2, 3, 4};

  void Init();
  void Refresh();
  void Tick();

  CGameRadioBoxManager radio_manager;
  CGuideHeroMainItemPrefab* main_hero = nullptr;
};

class CBattleStartGuideUI final : public CBattleOverlayUI {
  PREFAB_SCREEN(CBattleStartGuideUI)

  CBattleStartGuidePrefab* ui_main = nullptr;

 protected:
  SCREEN_SHOW_HIDE
  void Frame() override { ui_main->Tick(); }
};

SCREEN_MODULE(ui_battle_start_guide)

}  // namespace game
