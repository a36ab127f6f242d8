// The mission tip beside a tapped node of the campaign map: the mission's facts, rewards, plays
// left today and stamina cost, with enter (the battle) and sweep.
#pragma once
#include <array>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/script/common/common_prefab.h"

namespace game {

class CBonus;

// Fills reward icons from a reward row: slot i shows reward i with its count text when counts has
// a label for it (an item's corner mark, a resource's short amount); a touch released on an item
// or a hero opens its tip.
void g_fnPveShowBonusSlots(CPrefabGui& piece, CBonus* bonus, std::span<engine::Control* const> bgs,
                           std::span<engine::Control* const> icons, std::span<engine::Control* const> counts);

#define PREFAB_CONTROLS_CPveMissionPrefab(ONE, ARRAY) \
  ONE(img_icon, Image, 1)                             \
  ONE(lb_name, Label, 2)                              \
  ONE(lb_order, Label, 3)                             \
  ONE(lb_tili, Label, 4)                              \
  ONE(lb_times, Label, 5)                             \
  ONE(btn_enter, Button, 6)                           \
  ONE(btn_sweep, Button, 7)                           \
  ONE(lb_sweep, Label, 8)                             \
  ARRAY(img_bonus_bg, Image, 11, 4)                   \
  ARRAY(btn_bonus, Button, 21, 4)                     \
  ARRAY(lb_bonus, Label, 31, 4)
class CPveMissionPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CPveMissionPrefab, "/gui/pve_main_tip01.gui")

  void Init(int id);
  void Refresh();
  int mission_id = -1;

 protected:
  void VirtualShowed() override { Refresh(); }
};

class CPveMissionUI final : public CCommonPopupUI {
  PREFAB_SCREEN(CPveMissionUI)
  CPveMissionPrefab* ui_mission = nullptr;

 protected:
  void VirtualShow() override;
};

SCREEN_MODULE(ui_pve_mission)

}  // namespace game
