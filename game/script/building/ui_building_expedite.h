// The speed-up screens of a running building upgrade: the list of speed-up items with the diamond
// finish of the remaining time, and the tip that uses a chosen count of one item.
#pragma once
#include <optional>
#include <string>

#include "game/script/building/building_info.h"
#include "game/script/building/building_prefab.h"
#include "game/script/building/speed_up_screens.h"

namespace game {

class CBuildingUseExpediteItemPrefab final : public CSpeedUpItemRowPrefab {
  PREFAB_TYPE(CBuildingUseExpediteItemPrefab)
  CBuildingUseExpediteItemPrefab(ItemPtr item, CSpeedUpListPrefab& list)
      : CSpeedUpItemRowPrefab(kTypeName, std::move(item), list) {}
};

class CBuildingComUsePrefab : public CSpeedUpListPrefab {
  PREFAB_TYPE(CBuildingComUsePrefab)
  explicit CBuildingComUsePrefab(engine::Scene* scene);

  BuildingPtr building_info;

  // None when the time table cannot price it: then nothing may be bought.
  std::optional<int64_t> Price() const;

 protected:
  // The building's running upgrade; none while it does not run.
  std::optional<CSpeedUpJob> Job() const override;
  // The list closes.
  void NoJob() override;
  void AddItemRow(const ItemPtr& item) override;
  // A held item that does not reach into the free time is used at once; another opens the tip.
  void UseItem(const CItemOne& item) override;
  // The diamond finish when the diamonds suffice, else the diamond tip.
  void OnClickFinish() override;
};

class CBuildingExpediteItemUI final : public CSpeedUpListUI {
  PREFAB_SCREEN(CBuildingExpediteItemUI)

  CBuildingComUsePrefab* building_expedite_item = nullptr;

 protected:
  bool Take(const engine::EventArgs& args) override;
};

class CBuildingExpediteUseTipPrefab : public CSpeedUpTipPrefab {
  PREFAB_TYPE(CBuildingExpediteUseTipPrefab)
  explicit CBuildingExpediteUseTipPrefab(engine::Scene* scene);

  BuildingPtr building_info;

 protected:
  std::optional<CSpeedUpTime> Time() const override;
  void UseItems(int32_t count) override;
};

class CBuildingExpediteItemUseUI final : public CSpeedUpTipUI {
  PREFAB_SCREEN(CBuildingExpediteItemUseUI)

  CBuildingExpediteUseTipPrefab* building_expedite_item_use = nullptr;

 protected:
  bool Take(const engine::EventArgs& args) override;
};

SCREEN_MODULE(ui_building_expedite)

}  // namespace game
