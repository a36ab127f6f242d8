// The item-use tip: the items that serve one purpose, each with a button that hands the item to
// the caller's use action, or opens the shop on it when none is held and the shop sells it.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/script/common/common_prefab.h"

namespace game {

class CItemOne;
using ItemUseFn = std::function<void(const CItemOne&)>;

class CItemUseTipItemPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CItemUseTipItemPrefab";
  CItemUseTipItemPrefab(std::shared_ptr<CItemOne> item, ItemUseFn use);

  std::shared_ptr<CItemOne> item;
  ItemUseFn use_action;
  engine::Control* lb_desc = nullptr;  // 1
  engine::Control* img_icon = nullptr;  // 2
  engine::Control* btn_use = nullptr;  // 3
  engine::Control* lb_name = nullptr;  // 4
  engine::Control* lb_value = nullptr;  // 5

 protected:
  void VirtualScrollListInitFinish() override;
};

class CItemUseTipPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CItemUseTipPrefab";
  static constexpr const char* kLayout = "/gui/item_use_tip.gui";
  static constexpr const char* kItemLayout = "/gui/item_use_tip_item.gui";
  explicit CItemUseTipPrefab(engine::Scene* scene);

  // One row per id in the order given, each with the held item or a count-0 one.
  void Refresh();

  std::vector<int32_t> item_ids;
  ItemUseFn use_action;
  engine::Control* lb_title = nullptr;   // 1
  engine::Control* scl_list = nullptr;   // 2
  engine::Control* btn_close = nullptr;  // 6
};

class CItemUseTipUI final : public CCommonPopupUI {
 public:
  static constexpr const char* kTypeName = "CItemUseTipUI";
  explicit CItemUseTipUI(std::string name);

  void OpenWithItemList(std::vector<int32_t> ids, ItemUseFn use);

  CItemUseTipPrefab* ui_main = nullptr;

 protected:
  void VirtualShow() override;
};

namespace ui_item_use_tip {
// The module's load: registers CItemUseTipUI.
void Init();
}  // namespace ui_item_use_tip

}  // namespace game
