// The teleport screens: the confirmation that shows what moving the base costs (one teleport item,
// or its price in diamonds) and sends the move, and the failure notice of a teleport result.
#pragma once
#include <cstdint>

#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/common/common_prefab.h"
#include "game/script/sandtable/sandtable_framed_ui.h"

namespace game {

#define PREFAB_CONTROLS_CSandtableDeliveryConfirmPrefab(ONE, ARRAY) \
  ONE(btn_close, Button, 1)                                        \
  ONE(btn_confirm, Button, 2)                                      \
  ONE(lb_title, Label, 3)                                          \
  ONE(lb_confirm, Label, 4)                                        \
  ONE(img_diamond, Image, 5)                                       \
  ONE(lb_price, Label, 6)                                          \
  ONE(lb_desc, Label, 7)                                           \
  ONE(lb_name, Label, 8)                                           \
  ONE(lb_storage, Label, 9)                                        \
  ONE(img_item, Image, 10)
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

#define PREFAB_CONTROLS_CSandtableDeliveryFailPrefab(ONE, ARRAY) \
  ONE(lb_title, Label, 1)                                     \
  ONE(lb_desc, Label, 2)                                      \
  ONE(btn_confirm, Button, 3)                                 \
  ONE(lb_confirm, Label, 4)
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
