// The teleport screens: the confirmation that shows what moving the base costs (one teleport item,
// or its price in diamonds) and sends the move, and the failure notice of a teleport result.
#pragma once
#include <cstdint>

#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/common/common_prefab.h"
#include "game/script/sandtable/sandtable_framed_ui.h"
#include "layouts/sandtable_send_tip01.h"
#include "layouts/sandtable_send_tip03.h"

namespace game {

#define PREFAB_CONTROLS_CSandtableDeliveryConfirmPrefab LAYOUT_sandtable_send_tip03
class CSandtableDeliveryConfirmPrefab final : public CPrefabGui {
  PREFAB_SCENE_PIECE(CSandtableDeliveryConfirmPrefab, "/gui/sandtable_send_tip03.gui")
  int32_t x = 0, y = 0;
  ItemPtr item;

  void Update();
  void Confirm();

 protected:
  void VirtualShowed() override;
};

class CSandtableDeliveryConfirmUI final : public CSandtableFramedUI<CSandtableDeliveryConfirmPrefab> {
  PREFAB_SCREEN(CSandtableDeliveryConfirmUI)
};

#define PREFAB_CONTROLS_CSandtableDeliveryFailPrefab LAYOUT_sandtable_send_tip01
class CSandtableDeliveryFailPrefab final : public CPrefabGui {
  PREFAB_SCENE_PIECE(CSandtableDeliveryFailPrefab, "/gui/sandtable_send_tip01.gui")

 protected:
  void VirtualShowed() override;
};

class CSandtableDeliveryFailUI final : public CSandtableFramedUI<CSandtableDeliveryFailPrefab> {
  PREFAB_SCREEN(CSandtableDeliveryFailUI)
};

SCREEN_MODULE(ui_sandtable_delivery)

}  // namespace game
