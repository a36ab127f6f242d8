// The research centre's screen: the building's own section, the categories as icons that open
// their trees once the centre is high enough, and the panel of the research under way.
#pragma once
#include <optional>
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/script/building/building_prefab.h"
#include "game/script/tech/tech_mgr.h"

namespace game {

class CTechMainItemPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CTechMainItemPrefab";
  explicit CTechMainItemPrefab(CategoryPtr shown) : CPrefabGui(kTypeName), category(std::move(shown)) {}

  CategoryPtr category;
  bool open = false;
  engine::Control* btn_icon = nullptr;   // 1
  engine::Control* lb_name = nullptr;    // 2
  engine::Control* img_lock = nullptr;   // 3
  engine::Control* btn_state = nullptr;  // 4

  void CTechMainItemPrefab_OnClick();

 protected:
  void VirtualScrollListInitFinish() override;
};

class CTechMainRowItemPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CTechMainRowItemPrefab";
  static constexpr const char* kItemLayout = "/gui/tech_main_item.gui";
  explicit CTechMainRowItemPrefab(int first) : CPrefabGui(kTypeName), index(first) {}

  int index;
  engine::Control* scl_items = nullptr;  // 1

 protected:
  void VirtualScrollListInitFinish() override;
};

class CTechMainPrefab : public CBuildingBasicsPrefab {
 public:
  static constexpr const char* kTypeName = "CTechMainPrefab";
  static constexpr const char* kLayout = "/gui/tech_main.gui";
  static constexpr const char* kRowLayout = "/gui/tech_main_row_item.gui";
  explicit CTechMainPrefab(engine::Scene* scene);

  engine::Control* lb_desc = nullptr;          // 10
  engine::Control* scl_category = nullptr;     // 11
  engine::Control* img_research = nullptr;     // 12
  engine::Control* pro_research = nullptr;     // 13
  engine::Control* img_research_bg = nullptr;  // 14
  engine::Control* lb_research_time = nullptr; // 15
  engine::Control* btn_quick = nullptr;        // 16
  engine::Control* lb_research_name = nullptr; // 17
  engine::Control* lb_none = nullptr;          // 18

  // Every category's state as it is now.
  void CTechMainPrefab_UpdateCategory();
  // The arguments are those of a building update, or none.
  void CTechMainPrefab_Refresh(std::optional<std::string> gained = std::nullopt, std::optional<int32_t> kind = std::nullopt,
                               std::optional<std::string> slot = std::nullopt);
};

class CTechMainUI final : public CBuildingFramedScreen {
 public:
  static constexpr const char* kTypeName = "CTechMainUI";
  explicit CTechMainUI(std::string name);

  CTechMainPrefab* ui_main = nullptr;

  void CTechMainUI_OnOpen(std::optional<int32_t> id);

 protected:
  std::string Title() const override;
  void Redraw() override;
  void Tick() override;
  void VirtualHide() override;
};

namespace ui_tech_main {
// The module's load: registers the screen.
void Init();
}  // namespace ui_tech_main

}  // namespace game
