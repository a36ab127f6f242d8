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
#include "game/script/army/army_screen.h"
#include "game/script/common/common_prefab.h"
#include "game/script/common/update_add_or_sub.h"
#include "layouts/building_bingli_item01.h"
#include "layouts/building_bingli_item03.h"

namespace game {

// A slot with a hero: its images, and the count set by the stepper and the slider (the knob
// btn_drag runs along img_track).
#define PREFAB_CONTROLS_CArmyManagePrefab LAYOUT_building_bingli_item01
class CArmyManagePrefab : public CPrefabGui {
  PREFAB_PIECE(CArmyManagePrefab)
  CArmyManagePrefab(int64_t army, int slot_number);

  int64_t army_id = 0;
  int slot = 0;
  int64_t soldier_num = 0;
  int64_t max_num = 0;
  std::unique_ptr<CUpdateAddOrSubNumber> add_sub_obj;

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
#define PREFAB_CONTROLS_CNoArmyManagePrefab(ONE, ARRAY) ONE(btn_add_hero, Button, 1)
class CNoArmyManagePrefab : public CPrefabGui {
  PREFAB_PIECE(CNoArmyManagePrefab)
  CNoArmyManagePrefab(int64_t army, int slot_number) : CPrefabGui(kTypeName), army_id(army), slot(slot_number) {}
  int64_t army_id = 0;
  int slot = 0;

 protected:
  void VirtualScrollListInitFinish() override;
};

// The pointer to the research of more slots.
#define PREFAB_CONTROLS_CArmyTechPromptPrefab LAYOUT_building_bingli_item03
class CArmyTechPromptPrefab : public CPrefabGui {
  PREFAB_PIECE(CArmyTechPromptPrefab)
  static constexpr int32_t kSlotTech = 2003;
  CArmyTechPromptPrefab() : CPrefabGui(kTypeName) {}
  void OnClick();

 protected:
  void VirtualScrollListInitFinish() override;
};

// The cost rows, their icons and their add buttons: the three resources, then the reserve.
#define PREFAB_CONTROLS_CArmyManageMainPrefab(ONE, ARRAY) \
  ONE(btn_formation, Button, 1)                          \
  ONE(lb_formation, Label, 2)                            \
  ONE(img_formation, Image, 3)                           \
  ONE(lb_group_title, Label, 5)                          \
  ONE(lb_group_name_1, Label, 6)                         \
  ONE(lb_group_count_1, Label, 7)                        \
  ONE(lb_group_name_2, Label, 8)                         \
  ONE(lb_group_count_2, Label, 9)                        \
  ONE(lb_expend_title, Label, 10)                        \
  ARRAY(rlb_cost, RichLabel, 11, 4)                      \
  ARRAY(img_res, Image, 15, 4)                           \
  ARRAY(btn_res_add, Button, 19, 4)                      \
  ONE(btn_confirm, Button, 23)                           \
  ONE(lb_confirm, Label, 24)                             \
  ONE(btn_auto_supply, Button, 25)                       \
  ONE(btn_supply_area, Button, 26)                       \
  ONE(lb_auto_supply, Label, 27)                         \
  ONE(scl_list, ScrollList, 28)
class CArmyManageMainPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CArmyManageMainPrefab, "/gui/building_bingli.gui")
  static constexpr const char* kSlotLayout = "/gui/building_bingli_item01.gui";
  static constexpr const char* kLineLayout = "/gui/building_bingli_item02.gui";
  static constexpr const char* kTechLayout = "/gui/building_bingli_item03.gui";
  static constexpr const char* kEmptyLayout = "/gui/building_bingli_item04.gui";
  static constexpr const char* kSupplyOn = "/image/gui_2/xuanzhong_001.png";
  static constexpr const char* kSupplyOff = "/image/gui_2/xuanzhong_002.png";

  int64_t army_id = 0;
  int auto_supply = 0;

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

// The subject is one army of the edit copy; leaving without a save (the frame's back or close)
// discards the edit.
class CBuildingArmyManageUI final : public CArmyScreenUI<CArmyManageMainPrefab> {
  PREFAB_SCREEN(CBuildingArmyManageUI)

  int64_t army = 0;
  // Set when the barracks was opened from outside it: a save closes the barracks too.
  std::optional<int64_t> is_out;

  void OnOpen(int64_t army_id, std::optional<int64_t> flag);
  void OnClose(int sound_kind, bool saved);

 protected:
  void VirtualOpen(const engine::EventArgs& args) override;
  void VirtualClose(const engine::EventArgs& args) override { OnClose(args.i, args.Text(1) == "1"); }
  void VirtualRefill(const engine::EventArgs&) override { ui_main->UpdateAll(); }
  void Redraw() override { ui_main->InitArmy(army); }
  void Tick() override { ui_main->UpadteExpend(); }
};

SCREEN_MODULE(ui_building_army_manage)

}  // namespace game
