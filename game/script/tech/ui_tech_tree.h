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

namespace game {

// One tree level's column of up to six tiles.
class CTechTreeItemPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CTechTreeItemPrefab";
  static constexpr int kSlots = 6;
  // Tile slot k (1 to 6) holds its controls under 10 × k plus these.
  enum Part { Frame = 1, BgIcon = 2, Tile = 3, Name = 4, Level = 5, Badge = 6, FgIcon = 7 };
  static constexpr int kResearchParticleId = 71;
  static constexpr int kTargetParticleId = 72;

  CTechTreeItemPrefab(CategoryPtr shown, int tree_level, std::optional<int32_t> target, bool highlight);

  CategoryPtr category;
  int level;
  std::vector<TechPtr> items;
  std::optional<int32_t> tech_id;
  bool locate;

  engine::Control* Slot(int k, Part part) { return GetControl(10 * k + part); }
  void CTechTreeItemPrefab_Refresh(std::optional<int32_t> target, bool highlight);

 protected:
  void VirtualScrollListInitFinish() override;

 private:
  void DrawTile(int k, const CTechItem& tech);
  std::array<double, 8> first_y_{};  // the layout's first-slot places, by part
};

// The links between tree levels L and L + 1.
class CTechTreeItemLinkPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CTechTreeItemLinkPrefab";
  static constexpr int kLeftId = 1;       // 1 to 6
  static constexpr int kRightId = 11;     // 11 to 16
  static constexpr int kVerticalId = 21;  // 21 to 32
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

class CTechTreeContentPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CTechTreeContentPrefab";
  static constexpr const char* kColumnLayout = "/gui/tech_kjs_item02.gui";
  static constexpr const char* kLinkLayout = "/gui/tech_kjs_item03.gui";
  CTechTreeContentPrefab() : CPrefabGui(kTypeName) {}

  CategoryPtr category;
  engine::Control* img_bg = nullptr;       // 1
  engine::Control* scl_content = nullptr;  // 2

  // Gives the outer scroll offset when located.
  std::optional<double> CTechTreeContentPrefab_Refresh(int32_t category_id, std::optional<int32_t> tech_id, bool locate);

 protected:
  void VirtualScrollListInitFinish() override;
};

class CTechTreePrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CTechTreePrefab";
  static constexpr const char* kLayout = "/gui/tech_kjs.gui";
  static constexpr const char* kContentLayout = "/gui/tech_kjs_item01.gui";
  explicit CTechTreePrefab(engine::Scene* scene);

  engine::Control* scl_tree = nullptr;  // 1
  CTechTreeContentPrefab* content = nullptr;

  void CTechTreePrefab_Refresh(int32_t category_id, std::optional<int32_t> tech_id, bool locate);
};

class CTechTreeUI final : public CBuildingFramedScreen {
 public:
  static constexpr const char* kTypeName = "CTechTreeUI";
  explicit CTechTreeUI(std::string name);

  CTechTreePrefab* ui_main = nullptr;

  void CTechTreeUI_Open(int32_t category_id, std::optional<int32_t> tech_id, bool locate);

 protected:
  std::string Title() const override;
  void Redraw() override;
  void Tick() override {}
};

namespace ui_tech_tree {
// The module's load: registers the screen.
void Init();
}  // namespace ui_tech_tree

}  // namespace game
