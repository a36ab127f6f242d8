// The army manage screen: one army of the edit copy with its unlocked slots, each slot's soldier
// count set by a stepper or a slider, the hero groups, what the changes cost against what the
// player holds, auto supply and the formation picture; the confirm saves the edit copy, after a
// diamond confirm when resources are missing.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/army/army_info_mgr.h"
#include "game/script/common/common_prefab.h"
#include "game/script/common/update_add_or_sub.h"

namespace game {

// A slot with a hero: its images, and the count set by the stepper and the slider.
class CArmyManagePrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CArmyManagePrefab";
  static constexpr int kDragId = 9;
  static constexpr int kTrackId = 10;
  CArmyManagePrefab(int64_t army, int slot_number);

  int64_t army_id = 0;
  int slot = 0;
  int64_t soldier_num = 0;
  int64_t max_num = 0;
  std::unique_ptr<CUpdateAddOrSubNumber> add_sub_obj;

  engine::Control* btn_head = nullptr;           // 1
  engine::Control* btn_frame = nullptr;          // 2
  engine::Control* btn_soldier = nullptr;        // 3
  engine::Control* btn_soldier_level = nullptr;  // 4
  engine::Control* btn_soldier_bg = nullptr;     // 5
  engine::Control* lb_count = nullptr;           // 6
  engine::Control* btn_sub = nullptr;            // 7
  engine::Control* btn_add = nullptr;            // 8
  engine::Control* btn_drag = nullptr;           // 9

  // The slot record of the edit copy; none once the edit is gone.
  CArmyHeroInfo* ArmyInfo() const;
  void UpdateSellNum();
  void UpdateArmyInfo();
  void InitHeroSelect();

 protected:
  void VirtualScrollListInitFinish() override;
  void VirtualDrageCtrlProgress(int button_id, double progress_x, double progress_y) override;
};

// An empty slot: the add-hero button.
class CNoArmyManagePrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CNoArmyManagePrefab";
  CNoArmyManagePrefab(int64_t army, int slot_number) : CPrefabGui(kTypeName), army_id(army), slot(slot_number) {}
  int64_t army_id = 0;
  int slot = 0;
  engine::Control* btn_add_hero = nullptr;  // 1

 protected:
  void VirtualScrollListInitFinish() override;
};

// The pointer to the research of more slots.
class CArmyTechPromptPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CArmyTechPromptPrefab";
  static constexpr int32_t kSlotTech = 2003;
  CArmyTechPromptPrefab() : CPrefabGui(kTypeName) {}
  void OnClick();

 protected:
  void VirtualScrollListInitFinish() override;
};

class CArmyManageMainPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CArmyManageMainPrefab";
  static constexpr const char* kLayout = "/gui/building_bingli.gui";
  static constexpr const char* kSlotLayout = "/gui/building_bingli_item01.gui";
  static constexpr const char* kLineLayout = "/gui/building_bingli_item02.gui";
  static constexpr const char* kTechLayout = "/gui/building_bingli_item03.gui";
  static constexpr const char* kEmptyLayout = "/gui/building_bingli_item04.gui";
  static constexpr const char* kSupplyOn = "/image/gui_2/xuanzhong_001.png";
  static constexpr const char* kSupplyOff = "/image/gui_2/xuanzhong_002.png";
  explicit CArmyManageMainPrefab(engine::Scene* scene);

  int64_t army_id = 0;
  int auto_supply = 0;

  engine::Control* btn_formation = nullptr;      // 1
  engine::Control* lb_formation = nullptr;       // 2
  engine::Control* img_formation = nullptr;      // 3
  engine::Control* lb_group_title = nullptr;     // 5
  engine::Control* lb_group_name[2] = {};        // 6, 8
  engine::Control* lb_group_count[2] = {};       // 7, 9
  engine::Control* lb_expend_title = nullptr;    // 10
  engine::Control* rlb_cost[4] = {};             // 11 to 14
  engine::Control* img_res[4] = {};              // 15 to 18
  engine::Control* btn_res_add[4] = {};          // 19 to 22
  engine::Control* btn_confirm = nullptr;        // 23
  engine::Control* lb_confirm = nullptr;         // 24
  engine::Control* btn_auto_supply = nullptr;    // 25
  engine::Control* btn_supply_area = nullptr;    // 26
  engine::Control* lb_auto_supply = nullptr;     // 27
  engine::Control* scl_list = nullptr;           // 28

  void InitArmy(int64_t army);
  void UpdateAll();
  void UpadteExpend();
  void UpadteHeroGroup();
  void RefreshFormation();
  void ToggleAutoSupply();
  void ShowAutoSupply();
  // None when the price tables cannot price the shortfall.
  std::optional<int64_t> GetDiamondCost() const;
  void ChangeArmy();
  void UseResItem(int currency);
  void OpenFormation();

 protected:
  void VirtualShowed() override;
};

class CBuildingArmyManageUI final : public CUIBaseController {
 public:
  static constexpr const char* kTypeName = "CBuildingArmyManageUI";
  explicit CBuildingArmyManageUI(std::string name);

  CVanoCommonBgPrefab* com_bg = nullptr;
  CArmyManageMainPrefab* army_main = nullptr;
  int64_t army = 0;
  std::optional<int64_t> is_out;
  engine::TimerId timer = -1;

  void OnOpen(int64_t army_id, std::optional<int64_t> flag);
  void OnClose(int sound_kind, bool saved);

 protected:
  void VirtualShow() override;
  void VirtualHide() override;
  void VirtualTimer(engine::TimerId timer_id, double, double, double, double) override;
  void VirtualManagerReturnableStateChanged(bool returnable) override;
};

namespace ui_building_army_manage {
// The module's load: registers the army manage screen.
void Init();
}  // namespace ui_building_army_manage

}  // namespace game
