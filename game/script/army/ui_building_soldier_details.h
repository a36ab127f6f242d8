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
#include "game/script/common/common_prefab.h"

namespace game {

// The technologies that unlock more levels of a soldier kind, walked in this order; empty for
// another kind.
std::vector<int32_t> g_fnSoldierResearchTechs(int64_t soldier_kind);

class CBuildingSoldierDetailsItemPrefab : public CGameRadioBox {
 public:
  static constexpr const char* kTypeName = "CBuildingSoldierDetailsItemPrefab";
  CBuildingSoldierDetailsItemPrefab(CGameRadioBoxManager* group, SoldierPtr soldier, int64_t hero);
  SoldierPtr soldier_info;
  int64_t hero_id = 0;  // the slot's hero

  engine::Control* img_soldier = nullptr;   // 1
  engine::Control* img_level = nullptr;     // 2
  engine::Control* img_selected = nullptr;  // 3
  engine::Control* img_bg = nullptr;        // 4
  engine::Control* btn_select = nullptr;    // 5

 protected:
  void VirtualScrollListInitFinish() override;
  void VirtualOnSelected() override;
  void VirtualOnUnSelected() override;
};

class CBuildingSoldierDetailsTechPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CBuildingSoldierDetailsTechPrefab";
  explicit CBuildingSoldierDetailsTechPrefab(int64_t kind) : CPrefabGui(kTypeName), soldier_type_id(kind) {}
  int64_t soldier_type_id = 0;
  void OnClick();

 protected:
  void VirtualScrollListInitFinish() override;
};

class CBuildingArmySoldierSelectPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CBuildingArmySoldierSelectPrefab";
  static constexpr const char* kLayout = "/gui/building_bingzhong_tip.gui";
  static constexpr const char* kCellLayout = "/gui/building_bingzhong_tip_item.gui";
  static constexpr const char* kTechLayout = "/gui/building_bingzhong_tip_item02.gui";
  static constexpr int64_t kMaxLevel = 15;
  explicit CBuildingArmySoldierSelectPrefab(engine::Scene* scene);

  int64_t army_id = 0;
  int slot = 0;
  int64_t soldier_actor_id = 0;
  int64_t soldier_type_id = 0;
  CGameRadioBoxManager box_soldier_manager;

  engine::Control* btn_close = nullptr;             // 1
  engine::Control* btn_confirm = nullptr;           // 2
  engine::Control* lb_title = nullptr;              // 3
  engine::Control* lb_desc = nullptr;               // 4
  engine::Control* img_soldier = nullptr;           // 5
  engine::Control* lb_level = nullptr;              // 6
  engine::Control* lb_cost_caption = nullptr;       // 7
  engine::Control* lb_cost_gas = nullptr;           // 8
  engine::Control* lb_cost_crystal = nullptr;       // 9
  engine::Control* lb_cost_metal = nullptr;         // 10
  engine::Control* lb_cost_reserve = nullptr;       // 11
  engine::Control* lb_hp = nullptr;                 // 12
  engine::Control* lb_atk = nullptr;                // 13
  engine::Control* lb_strength_caption = nullptr;   // 14
  engine::Control* scl_soldier = nullptr;           // 15

  void InitScrollList(std::optional<std::pair<int64_t, int>> army_and_slot = std::nullopt);
  void Update(int64_t actor_id);
  void Init();
  void OnConfirmClick();
  void OnCloseClick();
  // The slot's record in the edit copy; none once the edit is gone.
  const CArmyHeroInfo* ArmyHeroInfo() const;
};

class CBuildingSoldierDetailsUI final : public CUIBaseController {
 public:
  static constexpr const char* kTypeName = "CBuildingSoldierDetailsUI";
  explicit CBuildingSoldierDetailsUI(std::string name);

  CBuildingArmySoldierSelectPrefab* ui_main = nullptr;
  CVanoCommonBgPrefab* ui_bg = nullptr;
  int64_t army_id = 0;
  int slot = 0;

 protected:
  void VirtualShow() override;
  void VirtualHide() override;
};

namespace ui_building_soldier_details {
// The module's load: registers the soldier select screen.
void Init();
}  // namespace ui_building_soldier_details

}  // namespace game
