// The favourites screen: the saved map spots, pinned first, each with its jump, share, pin,
// delete and owner touches, and the delete-all button.
#pragma once
#include <memory>
#include <string>

#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/common/common_prefab.h"
#include "game/script/sandtable/sandtable_map_mgr.h"
#include "layouts/sandtable_shoucang.h"
#include "layouts/sandtable_shoucang_item.h"

namespace game {

#define PREFAB_CONTROLS_CSandtablePositionFavoredItemPrefab LAYOUT_sandtable_shoucang_item
// One row, bound to a single entry from construction; UpdateList makes new rows instead of
// rebinding old ones.
class CSandtablePositionFavoredItemPrefab final : public CPrefabGui {
  PREFAB_PIECE(CSandtablePositionFavoredItemPrefab)
  explicit CSandtablePositionFavoredItemPrefab(CSandtableMapMgr::EntryPtr entry)
      : CPrefabGui(kTypeName), coordinate_info(std::move(entry)) {}
  // Read again at each touch, so the handlers act on the entry's current pin state and position.
  // OnShare also hands this pointer on to the chat share.
  CSandtableMapMgr::EntryPtr coordinate_info;

  void OnGoto();
  void OnShare(const engine::ControlInput& input);
  void OnTop();
  void OnDelete();
  void OnName();

 protected:
  // Fills the labels, images and button handlers, since the constructor only stores the entry.
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CSandtablePositionFavoredPrefab LAYOUT_sandtable_shoucang
class CSandtablePositionFavoredPrefab final : public CPrefabGui {
  PREFAB_SCENE_PIECE(CSandtablePositionFavoredPrefab, "/gui/sandtable_shoucang.gui")
  void UpdateList();

 protected:
  // Writes only the delete-all caption; the rows wait for UpdateList.
  void VirtualShowed() override;
};

// Owns no list data: its events drive the piece, which reads the entries from the map manager.
class CSandtablePositionFavoredUI final : public CFramedScreen {
  PREFAB_SCREEN(CSandtablePositionFavoredUI)
  CSandtablePositionFavoredPrefab* ui_sandtable_favored = nullptr;
};

SCREEN_MODULE(ui_sandtable_position_favored)

}  // namespace game
