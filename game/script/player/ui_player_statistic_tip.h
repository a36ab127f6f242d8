// The statistics tip: a popup listing a role's statistics under their category headings, asked
// for from the server each time it opens.
#pragma once
#include <string>
#include <string_view>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/script/common/common_prefab.h"

namespace game {

class CPlayerStatisticInfo;

// A category heading row.
class CPlayerStatisticTipTitlePrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CPlayerStatisticTipTitlePrefab";
  explicit CPlayerStatisticTipTitlePrefab(std::string heading);

  std::string heading;
  engine::Control* lb_title = nullptr;  // 1

 protected:
  void VirtualScrollListInitFinish() override;
};

// A statistic row: its name and its value.
class CPlayerStatisticTipItemPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CPlayerStatisticTipItemPrefab";
  CPlayerStatisticTipItemPrefab(std::string name, std::string value)
      : CPlayerStatisticTipItemPrefab(kTypeName, std::move(name), std::move(value)) {}

  std::string name, value;
  engine::Control* lb_name = nullptr;   // 1
  engine::Control* lb_value = nullptr;  // 2

 protected:
  CPlayerStatisticTipItemPrefab(std::string_view type_name, std::string name, std::string value);
  void VirtualScrollListInitFinish() override;
};

class CPlayerStatisticTipPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CPlayerStatisticTipPrefab";
  static constexpr const char* kLayout = "/gui/player_tongji_tip.gui";
  static constexpr const char* kTitleLayout = "/gui/player_tongji_tip_item1.gui";
  static constexpr const char* kItemLayout = "/gui/player_tongji_tip_item2.gui";

  explicit CPlayerStatisticTipPrefab(engine::Scene* scene);

  engine::Control* scl_list = nullptr;   // 1
  engine::Control* btn_close = nullptr;  // 2
  engine::Control* lb_title = nullptr;   // 3

  // Lists the statistics in ascending type order, a heading before each new category.
  void Refresh(const std::vector<CPlayerStatisticInfo>& statistics);
};

class CPlayerStatisticTipUI final : public CCommonPopupUI {
 public:
  static constexpr const char* kTypeName = "CPlayerStatisticTipUI";

  explicit CPlayerStatisticTipUI(std::string name);

  CPlayerStatisticTipPrefab* ui_main = nullptr;

 protected:
  void VirtualShow() override;
};

namespace ui_player_statistic_tip {
// The module's load: registers CPlayerStatisticTipUI.
void Init();
}  // namespace ui_player_statistic_tip

}  // namespace game
