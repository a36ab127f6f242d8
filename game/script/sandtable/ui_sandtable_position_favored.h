// The favourites screen: the saved map spots, pinned first, each with its jump, share, pin,
// delete and owner touches, and the delete-all button.
#pragma once
#include <memory>
#include <string>

#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/common/common_prefab.h"
#include "game/script/sandtable/sandtable_map_mgr.h"

namespace game {

#define PREFAB_CONTROLS_CSandtablePositionFavoredItemPrefab(ONE, ARRAY) \
  ONE(img_flag_border, Image, 1)                                       \
  ONE(img_flag_bg, Image, 2)                                           \
  ONE(img_flag_sign, Image, 3)                                         \
  ONE(lb_name, Label, 4)                                               \
  ONE(lb_owner, Label, 5)                                              \
  ONE(lb_position, Label, 6)                                           \
  ONE(img_picture, Image, 7)                                           \
  ONE(btn_goto, Button, 8)                                             \
  ONE(btn_position, Button, 9)                                         \
  ONE(btn_share, Button, 10)                                           \
  ONE(btn_top, Button, 11)                                             \
  ONE(btn_delete, Button, 12)                                          \
  ONE(btn_name, Button, 13)
class CSandtablePositionFavoredItemPrefab final : public CPrefabGui {
  PREFAB_PIECE(CSandtablePositionFavoredItemPrefab)
  explicit CSandtablePositionFavoredItemPrefab(CSandtableMapMgr::EntryPtr entry)
      : CPrefabGui(kTypeName), coordinate_info(std::move(entry)) {}
  CSandtableMapMgr::EntryPtr coordinate_info;

  void OnGoto();
  void OnShare(const engine::ControlInput& input);
  void OnTop();
  void OnDelete();
  void OnName();

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CSandtablePositionFavoredPrefab(ONE, ARRAY) \
  ONE(scl_list, ScrollList, 1)                                     \
  ONE(btn_delete_all, Button, 2)
class CSandtablePositionFavoredPrefab final : public CPrefabGui {
  PREFAB_SCENE_PIECE(CSandtablePositionFavoredPrefab, "/gui/sandtable_shoucang.gui")
  void UpdateList();

 protected:
  void VirtualShowed() override;
};

class CSandtablePositionFavoredUI final : public CFramedScreen {
  PREFAB_SCREEN(CSandtablePositionFavoredUI)
  CSandtablePositionFavoredPrefab* ui_sandtable_favored = nullptr;
};

SCREEN_MODULE(ui_sandtable_position_favored)

}  // namespace game
