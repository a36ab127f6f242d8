// The build menu of an empty resource slot: one row per resource building kind, and a row's tap
// asks the server to build that kind there.
#pragma once
#include <cstdint>
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/building/building_info.h"
#include "game/script/common/common_prefab.h"
#include "layouts/building_tip_item.h"

namespace game {

#define PREFAB_CONTROLS_CBuildingBuildItemPrefab LAYOUT_building_tip_item
class CBuildingBuildItemPrefab : public CPrefabGui {
  PREFAB_PIECE(CBuildingBuildItemPrefab)
  // The least height of a row.
  static constexpr double kMinHeight = 115;
  // Named after the kind and the slot: the tutorial finds rows by that name.
  CBuildingBuildItemPrefab(int32_t kind, int32_t slot);

  int32_t res_building_type;
  BuildingPtr res_building_info;
  int32_t position;

  void CBuildingBuildItemPrefab_SelectBuildingBuild();

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CBuildingBuildMainPrefab(ONE, ARRAY) \
  ONE(btn_close, Button, 1)                                  \
  ONE(lb_title, Label, 2)                                    \
  ONE(scl_building, ScrollList, 3)
class CBuildingBuildMainPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CBuildingBuildMainPrefab, "/gui/building_tip.gui")
  static constexpr const char* kItemLayout = "/gui/building_tip_item.gui";

  void CBuildingBuildMainPrefab_Init(int32_t slot);
};

class CBuildingBuildTipUI final : public CFramedScreen {
  PREFAB_SCREEN(CBuildingBuildTipUI)

  CBuildingBuildMainPrefab* building_build_main = nullptr;

  // Opens the menu when the slot is one of the city's and holds no building.
  void CBuildingBuildTipUI_Init(int64_t slot);
};

SCREEN_MODULE(ui_building_build_tip)

}  // namespace game
