// The building details: a table of every level of one building kind with the effect values of
// each level, under a header of the kind's effect titles.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/building/building_info.h"
#include "game/script/common/common_prefab.h"

namespace game {

// A level row's level cell, then its effect cells; the header's cells likewise. A row template
// holds as many effect cells as it has columns.
#define PREFAB_CONTROLS_CBuildingDetailsItemPrefab(ONE, ARRAY) \
  ARRAY(lb_cell, Maybe, 1, kMaxColumns + 1)                    \
  ARRAY(lb_head, Maybe, 11, kMaxColumns + 1)
class CBuildingDetailsItemPrefab : public CPrefabGui {
  PREFAB_TYPE(CBuildingDetailsItemPrefab)
  // The most effect columns a row template holds.
  static constexpr int kMaxColumns = 3;

  // index: 0 for the header row, else the level; cells: the texts of the effect cells.
  CBuildingDetailsItemPrefab(int32_t index, BuildingPtr building, std::optional<CBuildingUpgrades> upgrades,
                             std::vector<std::string> cells);

  int32_t index;
  BuildingPtr building_info;
  std::optional<CBuildingUpgrades> upgrades_info;
  int effect_count;
  std::vector<std::string> cell_texts;
  PREFAB_CONTROLS(PREFAB_CONTROLS_CBuildingDetailsItemPrefab)

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CBuildingDetailsPrefab(ONE, ARRAY) \
  ONE(lb_title, Label, 1)                                  \
  ONE(scl_list, ScrollList, 2)                             \
  ONE(btn_close, Button, 3)                                \
  ONE(lb_desc, Label, 4)
class CBuildingDetailsPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CBuildingDetailsPrefab, "/gui/building_xiangqing_tip.gui")
  // Row templates by the number of effect columns.
  static constexpr const char* kItemLayouts[] = {"/gui/building_xiangqing_tip_item_2.gui",
                                                 "/gui/building_xiangqing_tip_item_3.gui",
                                                 "/gui/building_xiangqing_tip_item.gui"};

  BuildingPtr building_info;
  std::map<int32_t, CBuildingUpgrades> arr_upgrades_info;

  // False, with a console line and the list left as it was, for a kind the tables lack.
  bool CBuildingDetailsPrefab_Update(int32_t kind, std::optional<int32_t> slot);
  void CBuildingDetailsPrefab_Init();

 private:
  void AddRow(int32_t index, std::optional<CBuildingUpgrades> upgrades, std::vector<std::string> cells);
};

class CBuildingDetailsUI final : public CFramedScreen {
  PREFAB_SCREEN(CBuildingDetailsUI)

  CBuildingDetailsPrefab* building_details = nullptr;

  void CBuildingDetailsUI_OnOpen(const engine::EventArgs& args);

 protected:
  void VirtualShow() override;
};

SCREEN_MODULE(ui_building_details)

}  // namespace game
