// The item tip: one item's icon, name, held count, corner mark and description beside the place
// the player tapped, with a way to the hero's details for a hero shard.
#pragma once
#include <memory>
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/script/common/common_prefab.h"

namespace game {

class CItemOne;

class CItemTipPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CItemTipPrefab";
  static constexpr const char* kLayout = "/gui/tip_item.gui";
  explicit CItemTipPrefab(engine::Scene* scene);

  // Fills the tip for the item and places it at (x, y), shifted inside the design screen.
  void Fill(std::shared_ptr<CItemOne> item, double x, double y);

  std::shared_ptr<CItemOne> item_info;
  engine::Control* btn_close = nullptr;  // 0
  engine::Control* lb_title = nullptr;   // 1
  engine::Control* img_item = nullptr;   // 2
  engine::Control* lb_desc = nullptr;    // 3
  engine::Control* img_check = nullptr;  // 4
  engine::Control* lb_name = nullptr;    // 5
  engine::Control* lb_num = nullptr;     // 6
  engine::Control* lb_value = nullptr;   // 7
  engine::Control* btn_hero = nullptr;   // 8
  engine::Control* img_bg = nullptr;     // 9
};

class CItemTipUI final : public CCommonPopupUI {
 public:
  static constexpr const char* kTypeName = "CItemTipUI";
  explicit CItemTipUI(std::string name);

  CItemTipPrefab* item_tip = nullptr;
};

namespace ui_tip_item {
// The module's load: registers CItemTipUI.
void Init();
}  // namespace ui_tip_item

}  // namespace game
