// The resource item screens: the list of material items that add one resource, with the diamond
// fill of the whole shortfall, and the tip that uses a chosen count of one item.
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

// A material item row: a held item fills the shortfall at once or through the tip.
class CBuildingUseResourceItemPrefab : public CUseOrBuyItemRowPrefab {
  PREFAB_TYPE(CBuildingUseResourceItemPrefab)
  CBuildingUseResourceItemPrefab(ItemPtr item, int64_t need, int kind, bool not_red);

  int64_t need_num;
  int type;
  bool is_not_show_red;

 protected:
  void Use() override;
};

class CBuildingUseResourceItemMainPrefab : public CBuildingUseItemMainPrefab {
  PREFAB_TYPE(CBuildingUseResourceItemMainPrefab)
  // Full: the held amount against the need with the diamond fill. ListOnly: the packs alone
  // under an "OK" button that closes the bag's resource items screen; the header never changes.
  enum class Form { Full, ListOnly };
  explicit CBuildingUseResourceItemMainPrefab(engine::Scene* scene, Form form = Form::Full);

  Form form;
  std::optional<int> type;
  int64_t need_num = 0;
  bool is_not_show_red = false;

  void CBuildingUseResourceItemMainPrefab_Init(int kind, int64_t need, bool not_red);
  void CBuildingUseResourceItemMainPrefab_Update();
  void CBuildingUseResourceItemMainPrefab_ItemUseUpdate();
  void CBuildingUseResourceItemMainPrefab_RefreshRes();
  void CBuildingUseResourceItemMainPrefab_UpdateNum();
  int64_t CBuildingUseResourceItemMainPrefab_GetRealNeedResNum() const;
  bool CBuildingUseResourceItemMainPrefab_IsNeedRes() const { return CBuildingUseResourceItemMainPrefab_GetRealNeedResNum() > 0; }
  // None when the price table cannot price the shortfall: then nothing may be bought.
  std::optional<int64_t> CBuildingUseResourceItemMainPrefab_GetDiamondNumiamondNum() const;
  void CBuildingUseResourceItemMainPrefab_OnClickFinish();
  void CBuildingUseResourceItemMainPrefab_OnClose();

 protected:
  void VirtualShowed() override;
};

class CBuildingResourceItemUI final : public CBuildingFramedScreen {
  PREFAB_SCREEN(CBuildingResourceItemUI)

  CBuildingUseResourceItemMainPrefab* building_resource_item_use = nullptr;

 protected:
  std::string Title() const override;
  void Redraw() override;
  void Tick() override;
};

class CBuildingResUseTipPrefab : public CBuildingUseTipPrefab {
  PREFAB_TYPE(CBuildingResUseTipPrefab)
  explicit CBuildingResUseTipPrefab(engine::Scene* scene);

  int32_t item_id = 0;
  int64_t num = 0;
  int type = 0;
  bool is_not_show_red = false;
  int64_t real_num = 0;

  void CBuildingResUseTipPrefab_Init(int32_t item, int64_t need, int kind, bool not_red);
  int64_t CBuildingResUseTipPrefab_GetMaxUseItem() const;
  int64_t CBuildingResUseTipPrefab_GetRecommendUseItem() const;
  void CBuildingResUseTipPrefab_UpdateSellNum();
  void CBuildingResUseTipPrefab_OnUseClick();
  void CBuildingResUseTipPrefab_OnCloseClick();
 protected:
  int64_t MaxCount() const override { return CBuildingResUseTipPrefab_GetMaxUseItem(); }
  void RedrawCount() override { CBuildingResUseTipPrefab_UpdateSellNum(); }

 private:
  int64_t UseValue() const;
};

class CBuildingResourceItemUseUI final : public CFramedScreen {
  PREFAB_SCREEN(CBuildingResourceItemUseUI)

  CBuildingResUseTipPrefab* ui_res_tip = nullptr;

 protected:
  SCREEN_SHOW_HIDE
};

SCREEN_MODULE(ui_building_resource_item)

}  // namespace game
