// The speed-up screens of a running research: the list of speed-up items with the diamond finish
// of the remaining time, and the tip that uses a chosen count of one item.
#pragma once
#include <optional>
#include <string>

#include "game/script/building/building_prefab.h"
#include "game/script/building/speed_up_screens.h"
#include "game/script/tech/tech_item.h"

namespace game {

class CTechUseExpediteItemPrefab final : public CSpeedUpItemRowPrefab {
  PREFAB_TYPE(CTechUseExpediteItemPrefab)
  CTechUseExpediteItemPrefab(ItemPtr item, CSpeedUpListPrefab& list)
      : CSpeedUpItemRowPrefab(kTypeName, std::move(item), list) {}
};

class CTechComUsePrefab : public CSpeedUpListPrefab {
  PREFAB_TYPE(CTechComUsePrefab)
  explicit CTechComUsePrefab(engine::Scene* scene);

  TechPtr tech;

 protected:
  // The research, running or not; none without one.
  std::optional<CSpeedUpJob> Job() const override;
  void AddItemRow(const ItemPtr& item) override;
  // A held item always goes through the tip, which decides on a use at once.
  void UseItem(const CItemOne& item) override;
  void OnClickFinish() override;
};

class CTechExpediteItemUI final : public CSpeedUpListUI {
  PREFAB_SCREEN(CTechExpediteItemUI)

  CTechComUsePrefab* tech_expedite_item = nullptr;

 protected:
  bool Take(const engine::EventArgs& args) override;
};

class CTechExpediteUseTipPrefab : public CSpeedUpTipPrefab {
  PREFAB_TYPE(CTechExpediteUseTipPrefab)
  explicit CTechExpediteUseTipPrefab(engine::Scene* scene);

  TechPtr tech;

  // One tap adds or takes one; the redraw clamps.
  void CTechExpediteUseTipPrefab_Step(int delta);

  // Shown: the texts and the back catcher; the plus and minus buttons are the tip's own.
  void ShowControls() override;

 protected:
  std::optional<CSpeedUpTime> Time() const override;
  void UseItems(int32_t count) override;
};

class CTechExpediteItemUseUI final : public CSpeedUpTipUI {
  PREFAB_SCREEN(CTechExpediteItemUseUI)

  CTechExpediteUseTipPrefab* tech_expedite_item_use = nullptr;

 protected:
  // One owned item that does not reach into the free time is used at once, without the tip.
  bool Take(const engine::EventArgs& args) override;
};

SCREEN_MODULE(ui_tech_expedite)

}  // namespace game
