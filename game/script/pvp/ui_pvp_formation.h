// The formation editor's overlay: the edited army's troops as a radio list (the selected troop
// takes the touches on the field) and the button that saves the formation and leaves.
#pragma once
#include <cstdint>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/radio_box.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/battle/client/battle_overlay_ui.h"
#include "layouts/pvp_formation_exit.h"
#include "layouts/pvp_troops_item_blue.h"

namespace game {

class CArmyHeroInfo;

#define PREFAB_CONTROLS_CPvpFormationArmyItemPrefab LAYOUT_pvp_troops_item_blue
class CPvpFormationArmyItemPrefab final : public CGameRadioBox {
  PREFAB_PIECE(CPvpFormationArmyItemPrefab)
  CPvpFormationArmyItemPrefab(CGameRadioBoxManager* group, const CArmyHeroInfo& troop);
  int64_t hero_id = 0;
  int64_t soldier_num = 0;

 protected:
  void VirtualScrollListInitFinish() override;
  void VirtualOnSelected() override;
  void VirtualOnUnSelected() override;
};

#define PREFAB_CONTROLS_CPvpFormationArmyPrefab(ONE, ARRAY) ONE(scl_army, ScrollList, 0)
class CPvpFormationArmyPrefab final : public CPrefabGui {
  PREFAB_SCENE_PIECE(CPvpFormationArmyPrefab, "/gui/pvp_troops_left.gui")
  static constexpr const char* kItemLayout = "/gui/pvp_troops_item_blue.gui";
  // One item per troop of the edited army, the first selected.
  void Init();
  CGameRadioBoxManager radio_manager;
};

#define PREFAB_CONTROLS_CPvpFormationExitPrafab LAYOUT_pvp_formation_exit
class CPvpFormationExitPrafab final : public CPrefabGui {
  PREFAB_SCENE_PIECE(CPvpFormationExitPrafab, "/gui/pvp_formation_exit.gui")
  void SetLabels();
};

class CPvpFormationUI final : public CBattleOverlayUI {
  PREFAB_SCREEN(CPvpFormationUI)
  CPvpFormationArmyPrefab* army_prefab = nullptr;
  CPvpFormationExitPrafab* exit_prefab = nullptr;

 protected:
  SCREEN_SHOW_HIDE
};

SCREEN_MODULE(ui_pvp_formation)

}  // namespace game
