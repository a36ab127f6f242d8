// The bonus tip: every bonus property of the player with its current value, grouped under the
// titles of their categories in display order.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/script/common/common_prefab.h"
#include "game/script/player/ui_player_statistic_tip.h"

namespace game {

class CPlayerPropertiesDisplay;

// The title key of a bonus category; empty for a category without one.
std::string_view g_fnAdditionCategoryTitleKey(int64_t category);

// A category title row: the text of its category's title.
#define PREFAB_CONTROLS_CBuildingAdditionTipCategoryPrefab(ONE, ARRAY) ONE(lb_title, Label, 1)
class CBuildingAdditionTipCategoryPrefab : public CPrefabGui {
  PREFAB_PIECE(CBuildingAdditionTipCategoryPrefab, "/gui/building_zenfutongji_tip_item1.gui")
  explicit CBuildingAdditionTipCategoryPrefab(int64_t number) : CBuildingAdditionTipCategoryPrefab(kTypeName, number) {}

  int64_t category;

 protected:
  CBuildingAdditionTipCategoryPrefab(std::string_view type_name, int64_t number)
      : CPrefabGui(type_name), category(number) {}
  void VirtualScrollListInitFinish() override;
};

// One bonus: its name and its value with unit, in the rows of the statistics tip.
class CBuildingAdditionTipItemPrefab : public CPlayerStatisticTipItemPrefab {
  PREFAB_TYPE(CBuildingAdditionTipItemPrefab)
  explicit CBuildingAdditionTipItemPrefab(const CPlayerPropertiesDisplay& entry);
};

#define PREFAB_CONTROLS_CBuildingAdditionTipPrefab(ONE, ARRAY) \
  ONE(scl_list, ScrollList, 1)                                 \
  ONE(btn_close, Button, 2)                                    \
  ONE(lb_title, Label, 3)
class CBuildingAdditionTipPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CBuildingAdditionTipPrefab, "/gui/building_zenfutongji_tip.gui")
  static constexpr const char* kItemLayout = "/gui/building_zenfutongji_tip_item2.gui";

  // The display entries in ascending id order, a title row each time the category changes.
  void CBuildingAdditionTipPrefab_Update();

 protected:
  void VirtualShowed() override;
};

class CBuildingAdditionTipUI final : public CCommonPopupUI {
  PREFAB_SCREEN(CBuildingAdditionTipUI)

  CBuildingAdditionTipPrefab* addition_tip = nullptr;
};

SCREEN_MODULE(ui_building_addition_tip)

}  // namespace game
