// The statistics tip: a popup listing a role's statistics under their category headings, asked
// for from the server each time it opens.
#pragma once
#include <string>
#include <string_view>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/script/common/common_prefab.h"
#include "layouts/player_tongji_tip_item2.h"

namespace game {

class CPlayerStatisticInfo;

// A category heading row.
#define PREFAB_CONTROLS_CPlayerStatisticTipTitlePrefab(ONE, ARRAY) ONE(lb_title, Label, 1)
class CPlayerStatisticTipTitlePrefab : public CPrefabGui {
  PREFAB_ROW(CPlayerStatisticTipTitlePrefab)
  explicit CPlayerStatisticTipTitlePrefab(std::string heading);

  std::string heading;
};

// A statistic row: its name and its value.
#define PREFAB_CONTROLS_CPlayerStatisticTipItemPrefab LAYOUT_player_tongji_tip_item2
class CPlayerStatisticTipItemPrefab : public CPrefabGui {
  PREFAB_PIECE(CPlayerStatisticTipItemPrefab)
  CPlayerStatisticTipItemPrefab(std::string name, std::string value)
      : CPlayerStatisticTipItemPrefab(kTypeName, std::move(name), std::move(value)) {}

  std::string name, value;

 protected:
  CPlayerStatisticTipItemPrefab(std::string_view type_name, std::string name, std::string value);
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CPlayerStatisticTipPrefab(ONE, ARRAY) \
  ONE(scl_list, ScrollList, 1)                                \
  ONE(btn_close, Button, 2)                                   \
  ONE(lb_title, Label, 3)
class CPlayerStatisticTipPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CPlayerStatisticTipPrefab, "/gui/player_tongji_tip.gui")
  static constexpr const char* kTitleLayout = "/gui/player_tongji_tip_item1.gui";
  static constexpr const char* kItemLayout = "/gui/player_tongji_tip_item2.gui";

  // Lists the statistics in ascending type order, a heading before each new category.
  void Refresh(const std::vector<CPlayerStatisticInfo>& statistics);
};

class CPlayerStatisticTipUI final : public CPiecePopupUI<CPlayerStatisticTipPrefab> {
  PREFAB_SCREEN(CPlayerStatisticTipUI)

 protected:
  void VirtualShow() override;
};

SCREEN_MODULE(ui_player_statistic_tip)

}  // namespace game
