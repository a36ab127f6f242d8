// The alliance gift screens: the waiting gifts with pick one and pick all, the gift box with its
// level, experience bar and the time left in the day; the box contents popup; the time tip.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/timers.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/common/common_prefab.h"

namespace game {

#define PREFAB_CONTROLS_CAllianceGiftItemPrefab(ONE, ARRAY) \
  ONE(btn_get, Button, 1)                                   \
  ONE(img_icon, Image, 2)                                   \
  ONE(lb_title, Label, 3)                                   \
  ONE(lb_desc, Label, 4)                                    \
  ONE(lb_corner, Label, 7)
class CAllianceGiftItemPrefab : public CPrefabGui {
  PREFAB_PIECE(CAllianceGiftItemPrefab)
  explicit CAllianceGiftItemPrefab(int32_t idx) : CPrefabGui(kTypeName), idx(idx) {}
  int32_t idx;

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CAllianceGiftMainPrefab(ONE, ARRAY) \
  ONE(lb_count, Label, 1)                                   \
  ONE(btn_get_all, Button, 2)                               \
  ONE(lb_desc_title, Label, 5)                              \
  ONE(lb_desc, Label, 6)                                    \
  ONE(btn_box, Button, 7)                                   \
  ONE(lb_level, Label, 8)                                   \
  ONE(bar_exp, Progress, 9)                                 \
  ONE(lb_exp_caption, Label, 10)                            \
  ONE(lb_exp, Label, 11)                                    \
  ONE(lb_time_left, Label, 12)                              \
  ONE(scl_gifts, ScrollList, 13)                            \
  ONE(img_top, Image, 50)
class CAllianceGiftMainPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CAllianceGiftMainPrefab, "/gui/alliance_gift.gui")
  static constexpr const char* kItemLayout = "/gui/alliance_gift_item.gui";

  void InitContent();
  void Refresh();
  void RefreshBox();
  void RefreshTimeLeft();

  int32_t level = 1;

 private:
  void PickAll();
};

class CAllianceGiftUI final : public CFramedScreen {
  PREFAB_SCREEN(CAllianceGiftUI)
  CAllianceGiftMainPrefab* ui_main = nullptr;
  engine::TimerId timer = -1;

 protected:
  SCREEN_SHOW_HIDE_TIMER
};

#define PREFAB_CONTROLS_CAllianceCanGetGiftItemPrefab(ONE, ARRAY) \
  ONE(img_icon, Image, 1)                                         \
  ONE(lb_desc, Label, 2)
class CAllianceCanGetGiftItemPrefab : public CPrefabGui {
  PREFAB_PIECE(CAllianceCanGetGiftItemPrefab)
  CAllianceCanGetGiftItemPrefab(int row, std::string icon, std::string desc)
      : CPrefabGui(kTypeName), row(row), icon(std::move(icon)), desc(std::move(desc)) {}
  int row;
  std::string icon, desc;

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CAllianceGiftDetailsPrefab(ONE, ARRAY) \
  ONE(lb_desc, Label, 1)                                       \
  ONE(scl_list, ScrollList, 2)                                 \
  ONE(img_bg_1, Image, 3)                                      \
  ONE(img_bg_2, Image, 4)
class CAllianceGiftDetailsPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CAllianceGiftDetailsPrefab, "/gui/alliance_gift_tip02.gui")
  static constexpr const char* kItemLayout = "/gui/alliance_gift_tip02_1.gui";
  void Fill(int32_t level);
  double layout_list_height = 0, layout_bg_1_height = 0, layout_bg_2_height = 0;
};

class CAllianceGiftDetailsUI final : public CPiecePopupUI<CAllianceGiftDetailsPrefab> {
  PREFAB_SCREEN(CAllianceGiftDetailsUI)
};

#define PREFAB_CONTROLS_CAllianceGiftDetailsTipPrefab(ONE, ARRAY) ONE(lb_time, Label, 1)
class CAllianceGiftDetailsTipPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CAllianceGiftDetailsTipPrefab, "/gui/alliance_gift_tip01.gui")
  void Refresh();

 protected:
  void VirtualShowed() override { Refresh(); }
};

class CAllianceGiftTipUI final : public CPiecePopupUI<CAllianceGiftDetailsTipPrefab> {
  PREFAB_SCREEN(CAllianceGiftTipUI)
  engine::TimerId timer = -1;

 protected:
  SCREEN_SHOW_HIDE_TIMER
};

SCREEN_MODULE(ui_alliance_gift)

}  // namespace game
