// The speed-up screens of a running building upgrade: the list of speed-up items with the diamond
// finish of the remaining time, and the tip that uses a chosen count of one item.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/timers.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/building/building_prefab.h"
#include "game/script/common/common_prefab.h"
#include "game/script/common/update_add_or_sub.h"

namespace game {

class CBuildingUseExpediteItemPrefab : public CUseOrBuyItemRowPrefab {
 public:
  static constexpr const char* kTypeName = "CBuildingUseExpediteItemPrefab";
  CBuildingUseExpediteItemPrefab(ItemPtr item, BuildingPtr building)
      : CUseOrBuyItemRowPrefab(kTypeName, std::move(item)), building_info(std::move(building)) {}

  BuildingPtr building_info;

  void CBuildingUseExpediteItemPrefab_UseOrBuyItem() { UseOrBuy(); }

 protected:
  void Use() override;
};

class CBuildingComUsePrefab : public CBuildingUseItemMainPrefab {
 public:
  static constexpr const char* kTypeName = "CBuildingComUsePrefab";
  explicit CBuildingComUsePrefab(engine::Scene* scene);

  BuildingPtr building_info;

  void CBuildingComUsePrefab_UpdateAll(BuildingPtr building = nullptr);
  void CBuildingComUsePrefab_Update();
  void CBuildingComUsePrefab_UpdateScl();
  void CBuildingComUsePrefab_ItemUseUpdate();
  void CBuildingComUsePrefab_UpdateJewelNum();
  void CBuildingComUsePrefab_OnClickFinish();
  // None when the time table cannot price it: then nothing may be bought.
  std::optional<int64_t> Price() const;
};

class CBuildingExpediteItemUI final : public CBuildingFramedScreen {
 public:
  static constexpr const char* kTypeName = "CBuildingExpediteItemUI";
  explicit CBuildingExpediteItemUI(std::string name);

  CBuildingComUsePrefab* building_expedite_item = nullptr;

 protected:
  std::string Title() const override;
  void Redraw() override;
  void Tick() override;
};

class CBuildingExpediteUseTipPrefab : public CBuildingUseTipPrefab {
 public:
  static constexpr const char* kTypeName = "CBuildingExpediteUseTipPrefab";
  explicit CBuildingExpediteUseTipPrefab(engine::Scene* scene);

  BuildingPtr building_info;

  void CBuildingExpediteUseTipPrefab_Init(int32_t item, BuildingPtr building);
  void CBuildingExpediteUseTipPrefab_UpdateScroll();
  int64_t CBuildingExpediteUseTipPrefab_GetRecommendUseItem() const;
  int64_t CBuildingExpediteUseTipPrefab_GetMaxUseItem() const;
  int64_t CBuildingExpediteUseTipPrefab_GetAfterUseItemTime() const;
  void CBuildingExpediteUseTipPrefab_OnUseClick();
  void CBuildingExpediteUseTipPrefab_OnCloseClick();
  void RedrawCount() override { CBuildingExpediteUseTipPrefab_UpdateScroll(); }

 protected:
  int64_t MaxCount() const override { return CBuildingExpediteUseTipPrefab_GetMaxUseItem(); }
};

class CBuildingExpediteItemUseUI final : public CBuildingUseTipUI {
 public:
  static constexpr const char* kTypeName = "CBuildingExpediteItemUseUI";
  explicit CBuildingExpediteItemUseUI(std::string name);

  CBuildingExpediteUseTipPrefab* building_expedite_item_use = nullptr;
};

namespace ui_building_expedite {
// The module's load: registers both screens.
void Init();
}  // namespace ui_building_expedite

}  // namespace game
