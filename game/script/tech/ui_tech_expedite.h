// The speed-up screens of a running research: the list of speed-up items with the diamond finish
// of the remaining time, and the tip that uses a chosen count of one item.
#pragma once
#include <string>

#include "engine/core/timers.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/building/building_prefab.h"
#include "game/script/common/common_prefab.h"
#include "game/script/tech/tech_item.h"

namespace game {

class CTechUseExpediteItemPrefab : public CUseOrBuyItemRowPrefab {
 public:
  static constexpr const char* kTypeName = "CTechUseExpediteItemPrefab";
  CTechUseExpediteItemPrefab(ItemPtr item, TechPtr research)
      : CUseOrBuyItemRowPrefab(kTypeName, std::move(item)), tech(std::move(research)) {}

  TechPtr tech;

 protected:
  // A held item always goes through the tip, which decides on a use at once.
  void Use() override;
};

class CTechComUsePrefab : public CBuildingUseItemMainPrefab {
 public:
  static constexpr const char* kTypeName = "CTechComUsePrefab";
  explicit CTechComUsePrefab(engine::Scene* scene);

  TechPtr tech;

  void CTechComUsePrefab_UpdateAll();
  void CTechComUsePrefab_Update();
  void CTechComUsePrefab_UpdateScl();
  // The item list again, at the same scroll place.
  void CTechComUsePrefab_ItemUseUpdate();
  void CTechComUsePrefab_OnClickFinish();
};

class CTechExpediteItemUI final : public CBuildingFramedScreen {
 public:
  static constexpr const char* kTypeName = "CTechExpediteItemUI";
  explicit CTechExpediteItemUI(std::string name);

  CTechComUsePrefab* tech_expedite_item = nullptr;

 protected:
  std::string Title() const override;
  void Redraw() override;
  void Tick() override;
};

class CTechExpediteUseTipPrefab : public CBuildingUseTipPrefab {
 public:
  static constexpr const char* kTypeName = "CTechExpediteUseTipPrefab";
  explicit CTechExpediteUseTipPrefab(engine::Scene* scene);

  TechPtr tech;

  void CTechExpediteUseTipPrefab_Init(int32_t item, TechPtr research);
  void CTechExpediteUseTipPrefab_Refresh();
  int64_t CTechExpediteUseTipPrefab_GetRecommendUseItem() const;
  int64_t CTechExpediteUseTipPrefab_GetMaxUseItem() const;
  int64_t CTechExpediteUseTipPrefab_GetAfterUseItemTime() const;
  void CTechExpediteUseTipPrefab_OnUseClick();
  // One tap adds or takes one; the redraw clamps.
  void CTechExpediteUseTipPrefab_Step(int delta);

  // Shown: the texts and the back catcher; the plus and minus buttons are the tip's own.
  void ShowControls() override;
  void RedrawCount() override { CTechExpediteUseTipPrefab_Refresh(); }

 protected:
  int64_t MaxCount() const override { return CTechExpediteUseTipPrefab_GetMaxUseItem(); }
};

class CTechExpediteItemUseUI final : public CBuildingUseTipUI {
 public:
  static constexpr const char* kTypeName = "CTechExpediteItemUseUI";
  explicit CTechExpediteItemUseUI(std::string name);

  CTechExpediteUseTipPrefab* tech_expedite_item_use = nullptr;
};

namespace ui_tech_expedite {
// The module's load: registers both screens.
void Init();
}  // namespace ui_tech_expedite

}  // namespace game
