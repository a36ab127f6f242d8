// The research centre's screen: the building's own section, the categories as icons that open
// their trees once the centre is high enough, and the panel of the research under way.
#pragma once
#include <optional>
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/script/building/building_prefab.h"
#include "game/script/tech/tech_mgr.h"
#include "layouts/tech_main_item.h"

namespace game {

#define PREFAB_CONTROLS_CTechMainItemPrefab LAYOUT_tech_main_item
class CTechMainItemPrefab : public CPrefabGui {
  PREFAB_PIECE(CTechMainItemPrefab)
  explicit CTechMainItemPrefab(CategoryPtr shown) : CPrefabGui(kTypeName), category(std::move(shown)) {}

  CategoryPtr category;
  bool open = false;

  void CTechMainItemPrefab_OnClick();

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CTechMainRowItemPrefab(ONE, ARRAY) ONE(scl_items, ScrollList, 1)
class CTechMainRowItemPrefab : public CPrefabGui {
  PREFAB_PIECE(CTechMainRowItemPrefab)
  static constexpr const char* kItemLayout = "/gui/tech_main_item.gui";
  explicit CTechMainRowItemPrefab(int first) : CPrefabGui(kTypeName), index(first) {}

  int index;

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CTechMainPrefab(ONE, ARRAY) \
  ONE(lb_desc, Label, 10)                           \
  ONE(scl_category, ScrollList, 11)                 \
  ONE(img_research, Image, 12)                      \
  ONE(pro_research, Progress, 13)                   \
  ONE(img_research_bg, Image, 14)                   \
  ONE(lb_research_time, Label, 15)                  \
  ONE(btn_quick, Button, 16)                        \
  ONE(lb_research_name, Label, 17)                  \
  ONE(lb_none, Label, 18)                           \
  ONE(img_max_badge, Image, 19)
class CTechMainPrefab : public CBuildingBasicsPrefab {
  PREFAB_SCENE_PIECE(CTechMainPrefab, "/gui/tech_main.gui")
  static constexpr const char* kRowLayout = "/gui/tech_main_row_item.gui";

  // Every category's state as it is now.
  void CTechMainPrefab_UpdateCategory();
  // The arguments are those of a building update, or none.
  void CTechMainPrefab_Refresh(std::optional<std::string> gained = std::nullopt, std::optional<int32_t> kind = std::nullopt,
                               std::optional<std::string> slot = std::nullopt);
};

class CTechMainUI final : public CBuildingFramedScreen {
  PREFAB_SCREEN(CTechMainUI)

  CTechMainPrefab* ui_main = nullptr;

  void CTechMainUI_OnOpen(std::optional<int32_t> id);

 protected:
  std::string Title() const override;
  void Redraw() override;
  void Tick() override;
};

SCREEN_MODULE(ui_tech_main)

}  // namespace game
