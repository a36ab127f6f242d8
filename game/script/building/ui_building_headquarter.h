// The headquarters screen: the command post's building section above the player's economy, each
// resource and the reserve with its amount, capacity and hourly gain, and the way to the bonus tip.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "game/script/building/building_prefab.h"
#include "game/script/building/ui_building_addition_tip.h"
#include "layouts/building_shengji_item.h"

namespace game {

// A category title row of the economy list.
class CBuildingHeadquarterMainCategoryPrefab : public CBuildingAdditionTipCategoryPrefab {
  PREFAB_TYPE(CBuildingHeadquarterMainCategoryPrefab)
  explicit CBuildingHeadquarterMainCategoryPrefab(int64_t number) : CBuildingAdditionTipCategoryPrefab(kTypeName, number) {}
};

// One resource or the reserve: amount over capacity, and the gain per hour.
struct CHeadquarterValue {
  std::string name;
  int64_t val = 0;
  int64_t max_value = 0;
  int64_t product = 0;
  std::string icon;
};

#define PREFAB_CONTROLS_CBuildingHeadquarterMainItemPrefab LAYOUT_building_shengji_item
class CBuildingHeadquarterMainItemPrefab : public CPrefabGui {
  PREFAB_PIECE(CBuildingHeadquarterMainItemPrefab)
  explicit CBuildingHeadquarterMainItemPrefab(CHeadquarterValue value);

  CHeadquarterValue record;

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CBuildingHeadquarterMainPrefab(ONE, ARRAY) \
  ONE(lb_building_desc, Label, 10)                                 \
  ONE(scl_Headquarter, ScrollList, 11)                             \
  ONE(btn_addition, Button, 12)                                    \
  ONE(img_max_badge, Image, 13)
class CBuildingHeadquarterMainPrefab : public CBuildingBasicsPrefab {
  PREFAB_SCENE_PIECE(CBuildingHeadquarterMainPrefab, "/gui/building_shengji.gui")
  static constexpr const char* kItemLayout = "/gui/building_shengji_item.gui";

  void CBuildingHeadquarterMainPrefab_Init();
  // The arguments are those of the building-update event, or none.
  void CBuildingHeadquarterMainPrefab_Update(std::optional<std::string> gained = std::nullopt,
                                             std::optional<int32_t> kind = std::nullopt,
                                             std::optional<std::string> slot = std::nullopt);
  void CBuildingHeadquarterMainPrefab_UpdateScrollList();
  void CBuildingHeadquarterMainPrefab_TimeUpdate() { CBuildingHeadquarterMainPrefab_Update(); }
  void CBuildingHeadquarterMainPrefab_OnAdditionClick();
};

class CBuildingHeadquarterMainUI final : public CBuildingFramedScreen {
  PREFAB_SCREEN(CBuildingHeadquarterMainUI)

  CBuildingHeadquarterMainPrefab* Headquarter = nullptr;

 protected:
  std::string Title() const override;
  void Redraw() override;
  void Tick() override;

 private:
  void Open();
};

SCREEN_MODULE(ui_building_headquarter)

}  // namespace game
