// The formation editor's overlay: the edited army's troops as a radio list (the selected troop
// takes the touches on the field) and the button that saves the formation and leaves.
#pragma once
#include <cstdint>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/radio_box.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/battle/client/battle_overlay_ui.h"

namespace game {

class CArmyHeroInfo;

#define PREFAB_CONTROLS_CPvpFormationArmyItemPrefab(ONE, ARRAY) \
  ONE(img_head, Image, 0)                                       \
  ONE(img_soldier, Image, 1)                                    \
  ONE(lb_count, Label, 2)                                       \
  ONE(btn_select, Button, 3)                                    \
  ONE(img_selected, Image, 4)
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

#define PREFAB_CONTROLS_CPvpFormationExitPrafab(ONE, ARRAY) \
  ONE(btn_save_exit, Button, 1)                             \
  ONE(btn_exit, Button, 2)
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
