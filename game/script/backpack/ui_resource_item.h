// The resource items screen of the bag: every pack of one resource, held ones first, each used a
// chosen number at a time or, when none is held, bought in the shop.
#pragma once
#include <string>

#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/building/ui_building_resource_item.h"
#include "game/script/common/common_prefab.h"

namespace game {

class CResoutceItemUI final : public CFramedScreen {
  PREFAB_SCREEN(CResoutceItemUI)

  CVanoCommonBgPrefab* com_bg = nullptr;
  CBuildingUseResourceItemMainPrefab* resource_item_use = nullptr;

 protected:
  void VirtualShow() override;
};

SCREEN_MODULE(ui_resource_item)

}  // namespace game
