// The soldier select screen over the army manage screen: the unlocked levels of a slot's soldier
// kind, the details of the chosen level, the way to the research of more levels, and the confirm
// that gives the slot of the edit copy soldiers of that level.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/radio_box.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/army/army_info_mgr.h"
#include "game/script/army/army_screen.h"
#include "game/script/common/common_prefab.h"

namespace game {

// The technologies that unlock more levels of a soldier kind, walked in this order; empty for
// another kind.
std::vector<int32_t> g_fnSoldierResearchTechs(int64_t soldier_kind);

#define PREFAB_CONTROLS_CBuildingSoldierDetailsItemPrefab(ONE, ARRAY) \
  ONE(img_soldier, Image, 1)                                         \
  ONE(img_level, Image, 2)                                           \
  ONE(img_selected, Image, 3)                                        \
  ONE(img_bg, Image, 4)                                              \
  ONE(btn_select, Button, 5)
class CBuildingSoldierDetailsItemPrefab : public CArmyPickCellPrefab {
  PREFAB_PIECE(CBuildingSoldierDetailsItemPrefab)
  CBuildingSoldierDetailsItemPrefab(CGameRadioBoxManager* group, SoldierPtr soldier, int64_t hero);
  SoldierPtr soldier_info;
  int64_t hero_id = 0;  // the slot's hero

 protected:
  void VirtualScrollListInitFinish() override;
  void VirtualChosen() override;
};

#define PREFAB_CONTROLS_CBuildingSoldierDetailsTechPrefab(ONE, ARRAY) \
  ONE(lb_text, Label, 1)                                             \
  ONE(btn_research, Button, 2)
class CBuildingSoldierDetailsTechPrefab : public CPrefabGui {
  PREFAB_PIECE(CBuildingSoldierDetailsTechPrefab)
  explicit CBuildingSoldierDetailsTechPrefab(int64_t kind) : CPrefabGui(kTypeName), soldier_type_id(kind) {}
  int64_t soldier_type_id = 0;
  void OnClick();

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CBuildingArmySoldierSelectPrefab(ONE, ARRAY) \
  ONE(btn_close, Button, 1)                                         \
  ONE(btn_confirm, Button, 2)                                       \
  ONE(lb_title, Label, 3)                                           \
  ONE(lb_desc, Label, 4)                                            \
  ONE(img_soldier, Image, 5)                                        \
  ONE(lb_level, Label, 6)                                           \
  ONE(lb_cost_caption, Label, 7)                                    \
  ONE(lb_cost_gas, Label, 8)                                        \
  ONE(lb_cost_crystal, Label, 9)                                    \
  ONE(lb_cost_metal, Label, 10)                                     \
  ONE(lb_cost_reserve, Label, 11)                                   \
  ONE(lb_hp, Label, 12)                                             \
  ONE(lb_atk, Label, 13)                                            \
  ONE(lb_strength_caption, Label, 14)                               \
  ONE(scl_soldier, ScrollList, 15)
class CBuildingArmySoldierSelectPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CBuildingArmySoldierSelectPrefab, "/gui/building_bingzhong_tip.gui")
  static constexpr const char* kCellLayout = "/gui/building_bingzhong_tip_item.gui";
  static constexpr const char* kTechLayout = "/gui/building_bingzhong_tip_item02.gui";
  static constexpr int64_t kMaxLevel = 15;

  int64_t army_id = 0;
  int slot = 0;
  int64_t soldier_actor_id = 0;
  int64_t soldier_type_id = 0;
  CGameRadioBoxManager box_soldier_manager;

  void InitScrollList(std::optional<std::pair<int64_t, int>> army_and_slot = std::nullopt);
  void Update(int64_t actor_id);
  void Init();
  void OnConfirmClick();
  void OnCloseClick();
  // The slot's record in the edit copy; none once the edit is gone.
  const CArmyHeroInfo* ArmyHeroInfo() const;
};

class CBuildingSoldierDetailsUI final : public CArmyPickUI<CBuildingArmySoldierSelectPrefab> {
  PREFAB_SCREEN(CBuildingSoldierDetailsUI)

  int64_t army_id = 0;
  int slot = 0;

 protected:
  void VirtualOpen(int64_t, int64_t army, int slot_number) override;
  void VirtualShow() override;
};

SCREEN_MODULE(ui_building_soldier_details)

}  // namespace game
