// The privilege screen: the power matrix by position, read-only without PowerSetting, else with
// cells that flip and a done button that sends the whole buffer.
#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/alliance/alliance_privilege_mgr.h"
#include "game/script/common/common_prefab.h"

namespace game {

#define PREFAB_CONTROLS_CAlliancePrivilegeItemPrefab(ONE, ARRAY) \
  ONE(lb_name, Label, 102)                                       \
  ARRAY(btn_cells, Button, 1, 5)
// One power's row. It edits through a pointer into the page's buffer and never talks to the server
// itself.
class CAlliancePrivilegeItemPrefab : public CPrefabGui {
  PREFAB_PIECE(CAlliancePrivilegeItemPrefab)
  // The cells' positions, in button order.
  static constexpr int32_t kPositions[5] = {1, 2, 3, 4, 0};
  CAlliancePrivilegeItemPrefab(int32_t power_id, CAlliancePrivilegeMgr::PositionMap positions,
                               CAlliancePrivilegeMgr::PositionMap* buffer, bool can_set);

  int32_t power_id;
  // Only the keys matter to the row: they tell which positions get a starting entry. The values
  // are read from the manager.
  CAlliancePrivilegeMgr::PositionMap positions;
  // Not owned: the entry for power_id in the page's buffer. It must be set and must outlive the
  // row, as it is used without a null check.
  CAlliancePrivilegeMgr::PositionMap* edit = nullptr;
  bool can_set = false;
  // Whether this power can be changed at all, set when the row is initialised. A cell reacts only
  // if can_set holds too.
  bool editable = false;

 protected:
  void VirtualScrollListInitFinish() override;

 private:
  void DrawCell(int index);
};

#define PREFAB_CONTROLS_CAlliancePrivilegePrefab(ONE, ARRAY) \
  ARRAY(lb_heads, Label, 101, 5)                             \
  ONE(scl_list, ScrollList, 200)                             \
  ONE(img_bg, Image, 300)                                    \
  ONE(btn_done, Button, 1)
class CAlliancePrivilegePrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CAlliancePrivilegePrefab, "/gui/alliance_quanxian.gui")
  static constexpr const char* kItemLayout = "/gui/alliance_quanxian_item.gui";

  // Power to position to held: the edited state, shared with the rows by pointer.
  CAlliancePrivilegeMgr::Matrix buffer;
  // Heights as loaded, the base for both the read-only and the editable size.
  double layout_bg_height = 0, layout_list_height = 0;

 protected:
  void VirtualShowed() override;
};

class CAlliancePrivilegeUI final : public CFramedScreen {
  PREFAB_SCREEN(CAlliancePrivilegeUI)
  CAlliancePrivilegePrefab* ui_main = nullptr;

 protected:
  void VirtualHide() override;
};

SCREEN_MODULE(ui_alliance_privilege)

}  // namespace game
