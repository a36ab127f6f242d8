// The tree of one research category: a column of tiles per tree level with link strips between
// neighbouring columns, scrolled sideways, optionally located at one technology.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/script/building/building_prefab.h"
#include "game/script/tech/tech_mgr.h"
#include "layouts/tech_kjs_item01.h"

namespace game {

// One tree level's column of up to six tiles: tile slot k (1 to 6) holds its parts under 10 × k
// plus the part's number (images, the tile button, the name and level labels).
#define PREFAB_CONTROLS_CTechTreeItemPrefab(ONE, ARRAY) \
  ARRAY(slot_1, Any, 11, kParts)                        \
  ARRAY(slot_2, Any, 21, kParts)                        \
  ARRAY(slot_3, Any, 31, kParts)                        \
  ARRAY(slot_4, Any, 41, kParts)                        \
  ARRAY(slot_5, Any, 51, kParts)                        \
  ARRAY(slot_6, Any, 61, kParts)                        \
  ONE(par_research, Particle, 71)                       \
  ONE(par_target, Particle, 72)
class CTechTreeItemPrefab : public CPrefabGui {
  PREFAB_TYPE(CTechTreeItemPrefab)
  static constexpr int kSlots = 6;
  enum Part { Frame = 1, BgIcon = 2, Tile = 3, Name = 4, Level = 5, Badge = 6, FgIcon = 7 };
  static constexpr int kParts = FgIcon;

  CTechTreeItemPrefab(CategoryPtr shown, int tree_level, std::optional<int32_t> target, bool highlight);

  CategoryPtr category;
  int level;
  std::vector<TechPtr> items;
  std::optional<int32_t> tech_id;
  bool locate;

  PREFAB_CONTROLS(PREFAB_CONTROLS_CTechTreeItemPrefab)

  engine::Control* Slot(int k, Part part) {
    const std::array<std::array<engine::Control*, kParts>*, kSlots> slots = {&slot_1, &slot_2, &slot_3,
                                                                            &slot_4, &slot_5, &slot_6};
    return (*slots[static_cast<std::size_t>(k - 1)])[static_cast<std::size_t>(part - 1)];
  }
  void CTechTreeItemPrefab_Refresh(std::optional<int32_t> target, bool highlight);

 protected:
  void VirtualScrollListInitFinish() override;

 private:
  void DrawTile(int k, const CTechItem& tech);
  std::array<double, 8> first_y_{};  // the layout's first-slot places, by part
};

// The links between tree levels L and L + 1: a stub from each left tile and to each right tile,
// and the vertical segments of the twelve half steps between them.
#define PREFAB_CONTROLS_CTechTreeItemLinkPrefab(ONE, ARRAY) \
  ARRAY(img_left, Image, 1, 6)                              \
  ARRAY(img_right, Image, 11, 6)                            \
  ARRAY(img_vertical, Image, 21, 12)
class CTechTreeItemLinkPrefab : public CPrefabGui {
  PREFAB_PIECE(CTechTreeItemLinkPrefab)
  CTechTreeItemLinkPrefab(CategoryPtr shown, int left_level);

  CategoryPtr category;
  int level;

  // Redraws unless a technology is named that stands on neither level.
  void CTechTreeItemLinkPrefab_Refresh(std::optional<int32_t> tech);

 protected:
  void VirtualScrollListInitFinish() override;

 private:
  void Draw();
};

#define PREFAB_CONTROLS_CTechTreeContentPrefab LAYOUT_tech_kjs_item01
class CTechTreeContentPrefab : public CPrefabGui {
  PREFAB_PIECE(CTechTreeContentPrefab)
  static constexpr const char* kColumnLayout = "/gui/tech_kjs_item02.gui";
  static constexpr const char* kLinkLayout = "/gui/tech_kjs_item03.gui";
  CTechTreeContentPrefab() : CPrefabGui(kTypeName) {}

  CategoryPtr category;

  // Gives the outer scroll offset when located.
  std::optional<double> CTechTreeContentPrefab_Refresh(int32_t category_id, std::optional<int32_t> tech_id, bool locate);

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CTechTreePrefab(ONE, ARRAY) ONE(scl_tree, ScrollList, 1)
class CTechTreePrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CTechTreePrefab, "/gui/tech_kjs.gui")
  static constexpr const char* kContentLayout = "/gui/tech_kjs_item01.gui";

  CTechTreeContentPrefab* content = nullptr;

  void CTechTreePrefab_Refresh(int32_t category_id, std::optional<int32_t> tech_id, bool locate);
};

class CTechTreeUI final : public CBuildingFramedScreen {
  PREFAB_SCREEN(CTechTreeUI)

  CTechTreePrefab* ui_main = nullptr;

  void CTechTreeUI_Open(int32_t category_id, std::optional<int32_t> tech_id, bool locate);

 protected:
  std::string Title() const override;
  void Redraw() override;
  void Tick() override {}
};

SCREEN_MODULE(ui_tech_tree)

}  // namespace game
