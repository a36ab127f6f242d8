// The join applications screen: the applicants newest first with their standing, each accepted
// or rejected by an officer holding the power to audit them.
#pragma once
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/alliance/redrawn_row_prefab.h"
#include "game/script/common/common_prefab.h"
#include "layouts/alliance_shenqing_item.h"

namespace game {

#define PREFAB_CONTROLS_CAllianceApplyListItemPrefab LAYOUT_alliance_shenqing_item
class CAllianceApplyListItemPrefab : public CRedrawnRowPrefab {
  PREFAB_PIECE(CAllianceApplyListItemPrefab)
  CAllianceApplyListItemPrefab(int row, std::string role_id)
      : CRedrawnRowPrefab(kTypeName), row(row), role_id(std::move(role_id)) {}
  int row;
  std::string role_id;

 protected:
  void VirtualScrollListInitFinish() override;
  void Draw() override;
};

#define PREFAB_CONTROLS_CAllianceApplyListPrefab(ONE, ARRAY) ONE(scl_list, ScrollList, 2)
class CAllianceApplyListPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CAllianceApplyListPrefab, "/gui/alliance_shenqing.gui")
  // The manager's list sorted newest first, one row each.
  void Build();

 protected:
  void VirtualShowed() override { Build(); }
};

class CAllianceApplyListUI final : public CFramedScreen {
  PREFAB_SCREEN(CAllianceApplyListUI)
  CAllianceApplyListPrefab* ui_main = nullptr;
};

SCREEN_MODULE(ui_alliance_apply)

}  // namespace game
