// The territory screen: the own alliance's territories (abandoned after a question by members
// with the right) and the recommended ones (their holder, a share to chat); a position moves the
// world map there. Hiding the screen clears the territory badge.
#pragma once
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/alliance/alliance_territory_mgr.h"
#include "game/script/common/common_prefab.h"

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

#define PREFAB_CONTROLS_CAllianceTerritoryItemPrefab(ONE, ARRAY) \
  ONE(lb_name, Label, 100)                                       \
  ONE(img_icon, Image, 101)                                      \
  ONE(lb_pos, Label, 106)                                        \
  ONE(img_res, Image, 103)                                       \
  ONE(lb_income, Label, 107)                                     \
  ONE(img_bg_1, Image, 300)                                      \
  ONE(img_bg_2, Image, 301)                                      \
  ONE(img_new, Image, 4)                                         \
  ONE(btn_abandon, Button, 102)                                  \
  ONE(lb_holder, Label, 108)                                     \
  ONE(img_flag_sign, Image, 6)                                   \
  ONE(img_flag_pattern, Image, 7)                                \
  ONE(img_flag_bg, Image, 8)                                     \
  ONE(lb_occupied, Label, 109)                                   \
  ONE(btn_share, Button, 110)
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
