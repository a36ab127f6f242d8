// The hero development tips over the details window: the equip tip of one slot item (its gains,
// owned count and needed level; put in, or led to its source), the compose tip of an item made
// from up to three ingredients (composed, then put into the slot), and the get tip that lists the
// campaign missions dropping an item.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/common/common_prefab.h"
#include "game/script/hero/hero_info_mgr.h"

namespace game {

#define PREFAB_CONTROLS_CHeroGetEquipPrefab(ONE, ARRAY) \
  ONE(img_item, Image, 1)                               \
  ONE(lb_hp_up, Label, 2)                               \
  ONE(lb_atk_up, Label, 3)                              \
  ONE(lb_have, Label, 4)                                \
  ONE(lb_level, Label, 5)                               \
  ONE(lb_level_red, Label, 6)                           \
  ONE(lb_title, Label, 7)                               \
  ONE(btn_main, Button, 8)                              \
  ONE(btn_close, Button, 9)
class CHeroGetEquipPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CHeroGetEquipPrefab, "/gui/hero_daojuxiangqing_tip.gui")

  int64_t item_id = 0;
  int inventory_id = 0;
  HeroPtr hero_info;
  ItemPtr item_info;
  int sign = 0;

  void CHeroGetEquipPrefab_Init(int64_t item, int slot, HeroPtr record, int view);
  void CHeroGetEquipPrefab_InitEquip();
  void CHeroGetEquipPrefab_InitEquipButton();
  void CHeroGetEquipPrefab_PutEquip();
  void CHeroGetEquipPrefab_GetEquip();
  void CHeroGetEquipPrefab_OnClose();
  // The hero level the slot needs at the hero's equip level.
  int64_t NeedLevel() const;
};

class CHeroDevelopEquipTipUI final : public CCommonPopupUI {
  PREFAB_SCREEN(CHeroDevelopEquipTipUI)
  CHeroGetEquipPrefab* ui_equip_tip = nullptr;
};

// Up to three ingredients, each an icon button and a held-over-needed count.
#define PREFAB_CONTROLS_CHeroDevelopComposeTipPrefab(ONE, ARRAY) \
  ONE(img_item, Image, 1)                                        \
  ONE(lb_have, Label, 2)                                         \
  ONE(lb_title, Label, 3)                                        \
  ONE(btn_compose, Button, 4)                                    \
  ONE(btn_close, Button, 5)                                      \
  ARRAY(btn_part, Button, 11, 3)                                 \
  ARRAY(lb_part, Label, 21, 3)
class CHeroDevelopComposeTipPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CHeroDevelopComposeTipPrefab, "/gui/hero_daojuhecheng_tip.gui")

  int64_t item_id = 0;
  int64_t hero_id = 0;
  int inventory_id = 0;

  void CHeroDevelopComposeTipPrefab_Init(int64_t item, int64_t hero, int slot);
  void CHeroDevelopComposeTipPrefab_Update();
  void OnConfirm();
  void OnClose();
};

class CHeroDevelopComposeTipUI final : public CCommonPopupUI {
  PREFAB_SCREEN(CHeroDevelopComposeTipUI)
  CHeroDevelopComposeTipPrefab* ui_get_tip = nullptr;
};

// Three mission rows, each an icon, a title, a go button and a decoration.
#define PREFAB_CONTROLS_CHeroGetPropsPrefab(ONE, ARRAY) \
  ONE(img_item, Image, 1)                               \
  ONE(lb_have, Label, 2)                                \
  ONE(lb_title, Label, 3)                               \
  ONE(btn_close, Button, 4)                             \
  ONE(img_mission_1, Image, 11)                         \
  ONE(lb_mission_1, Label, 12)                          \
  ONE(btn_go_1, Button, 13)                             \
  ONE(img_row_1, Image, 14)                             \
  ONE(img_mission_2, Image, 21)                         \
  ONE(lb_mission_2, Label, 22)                          \
  ONE(btn_go_2, Button, 23)                             \
  ONE(img_row_2, Image, 24)                             \
  ONE(img_mission_3, Image, 31)                         \
  ONE(lb_mission_3, Label, 32)                          \
  ONE(btn_go_3, Button, 33)                             \
  ONE(img_row_3, Image, 34)
class CHeroGetPropsPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CHeroGetPropsPrefab, "/gui/hero_huoqvdaoju_tip.gui")

  int64_t item_id = 0;

  void CHeroGetPropsPrefab_Init(int64_t item);
  void CHeroGetPropsPrefab_UpdateHave();
  void CHeroGetPropsPrefab_ToPve(int64_t mission);
  void CHeroGetPropsPrefab_OnClose();
};

class CHeroDevelopGetTipUI final : public CCommonPopupUI {
  PREFAB_SCREEN(CHeroDevelopGetTipUI)
  CHeroGetPropsPrefab* ui_get_tip = nullptr;
};

SCREEN_MODULE(ui_hero_develop_tip)

}  // namespace game
