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
#include "layouts/building_bingzhong_tip.h"
#include "layouts/building_bingzhong_tip_item.h"
#include "layouts/building_bingzhong_tip_item02.h"

namespace game {

// The technologies that unlock more levels of a soldier kind, walked in this order; empty for
// another kind.
std::vector<int32_t> g_fnSoldierResearchTechs(int64_t soldier_kind);

#define PREFAB_CONTROLS_CBuildingSoldierDetailsItemPrefab LAYOUT_building_bingzhong_tip_item
class CBuildingSoldierDetailsItemPrefab : public CArmyPickCellPrefab {
  PREFAB_PIECE(CBuildingSoldierDetailsItemPrefab)
  CBuildingSoldierDetailsItemPrefab(CGameRadioBoxManager* group, SoldierPtr soldier, int64_t hero);
  SoldierPtr soldier_info;
  int64_t hero_id = 0;  // the slot's hero

 protected:
  void VirtualScrollListInitFinish() override;
  void VirtualChosen() override;
};

#define PREFAB_CONTROLS_CBuildingSoldierDetailsTechPrefab LAYOUT_building_bingzhong_tip_item02
class CBuildingSoldierDetailsTechPrefab : public CPrefabGui {
  PREFAB_PIECE(CBuildingSoldierDetailsTechPrefab)
  explicit CBuildingSoldierDetailsTechPrefab(int64_t kind) : CPrefabGui(kTypeName), soldier_type_id(kind) {}
  int64_t soldier_type_id = 0;
  void OnClick();

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CBuildingArmySoldierSelectPrefab LAYOUT_building_bingzhong_tip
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
