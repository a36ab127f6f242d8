// The territory screen: the own alliance's territories (abandoned after a question by members
// with the right) and the recommended ones (their holder, a share to chat); a position moves the
// world map there. Hiding the screen clears the territory badge.
#pragma once
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/alliance/alliance_territory_mgr.h"
#include "game/script/common/common_prefab.h"
#include "layouts/alliance_lingdi_item.h"

namespace game {

#define PREFAB_CONTROLS_CAllianceTerritoryTitlePrefab(ONE, ARRAY) ONE(lb_title, Label, 6)
class CAllianceTerritoryTitlePrefab : public CPrefabGui {
  PREFAB_PIECE(CAllianceTerritoryTitlePrefab)
  CAllianceTerritoryTitlePrefab(int index, std::string text)
      : CPrefabGui(kTypeName), index(index), text(std::move(text)) {}
  int index;
  std::string text;

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CAllianceTerritoryItemPrefab LAYOUT_alliance_lingdi_item
class CAllianceTerritoryItemPrefab : public CPrefabGui {
  PREFAB_PIECE(CAllianceTerritoryItemPrefab)
  CAllianceTerritoryItemPrefab(CAllianceTerritoryInfo info, int index)
      : CPrefabGui(kTypeName), info(std::move(info)), index(index) {}
  CAllianceTerritoryInfo info;
  int index;

 protected:
  void VirtualScrollListInitFinish() override;
  bool VirtualRefreshScrollItem(std::span<const Value> args) override;

 private:
  bool Other() const;
  void DrawHolder();
};

#define PREFAB_CONTROLS_CAllianceTerritoryPrefab(ONE, ARRAY) ONE(scl_list, ScrollList, 2)
class CAllianceTerritoryPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CAllianceTerritoryPrefab, "/gui/alliance_lingdi.gui")
  void Update(double pos = 0);
};

class CAllianceTerritoryUI final : public CFramedScreen {
  PREFAB_SCREEN(CAllianceTerritoryUI)
  CAllianceTerritoryPrefab* ui_main = nullptr;

 protected:
  SCREEN_SHOW_HIDE
};

SCREEN_MODULE(ui_alliance_territory)

}  // namespace game
