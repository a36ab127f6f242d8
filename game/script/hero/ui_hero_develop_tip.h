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

class CHeroGetEquipPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CHeroGetEquipPrefab";
  static constexpr const char* kLayout = "/gui/hero_daojuxiangqing_tip.gui";
  explicit CHeroGetEquipPrefab(engine::Scene* scene);

  int64_t item_id = 0;
  int inventory_id = 0;
  HeroPtr hero_info;
  ItemPtr item_info;
  int sign = 0;

  engine::Control* img_item = nullptr;      // 1
  engine::Control* lb_hp_up = nullptr;      // 2
  engine::Control* lb_atk_up = nullptr;     // 3
  engine::Control* lb_have = nullptr;       // 4
  engine::Control* lb_level = nullptr;      // 5
  engine::Control* lb_level_red = nullptr;  // 6
  engine::Control* lb_title = nullptr;      // 7
  engine::Control* btn_main = nullptr;      // 8
  engine::Control* btn_close = nullptr;     // 9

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
 public:
  static constexpr const char* kTypeName = "CHeroDevelopEquipTipUI";
  explicit CHeroDevelopEquipTipUI(std::string name);
  CHeroGetEquipPrefab* ui_equip_tip = nullptr;
};

class CHeroDevelopComposeTipPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CHeroDevelopComposeTipPrefab";
  static constexpr const char* kLayout = "/gui/hero_daojuhecheng_tip.gui";
  static constexpr int kFirstIngredientImage = 11;  // 11..13
  static constexpr int kFirstIngredientLabel = 21;  // 21..23
  explicit CHeroDevelopComposeTipPrefab(engine::Scene* scene);

  int64_t item_id = 0;
  int64_t hero_id = 0;
  int inventory_id = 0;

  engine::Control* img_item = nullptr;     // 1
  engine::Control* lb_have = nullptr;      // 2
  engine::Control* lb_title = nullptr;     // 3
  engine::Control* btn_compose = nullptr;  // 4
  engine::Control* btn_close = nullptr;    // 5

  void CHeroDevelopComposeTipPrefab_Init(int64_t item, int64_t hero, int slot);
  void CHeroDevelopComposeTipPrefab_Update();
  void OnConfirm();
  void OnClose();
};

class CHeroDevelopComposeTipUI final : public CCommonPopupUI {
 public:
  static constexpr const char* kTypeName = "CHeroDevelopComposeTipUI";
  explicit CHeroDevelopComposeTipUI(std::string name);
  CHeroDevelopComposeTipPrefab* ui_get_tip = nullptr;
};

class CHeroGetPropsPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CHeroGetPropsPrefab";
  static constexpr const char* kLayout = "/gui/hero_huoqvdaoju_tip.gui";
  // Row n (1 to 3): icon 10n+1, title 10n+2, go button 10n+3, decoration 10n+4.
  explicit CHeroGetPropsPrefab(engine::Scene* scene);

  int64_t item_id = 0;
  engine::Control* img_item = nullptr;   // 1
  engine::Control* lb_have = nullptr;    // 2
  engine::Control* lb_title = nullptr;   // 3
  engine::Control* btn_close = nullptr;  // 4

  void CHeroGetPropsPrefab_Init(int64_t item);
  void CHeroGetPropsPrefab_ToPve(int64_t mission);
  void CHeroGetPropsPrefab_OnClose();
};

class CHeroDevelopGetTipUI final : public CCommonPopupUI {
 public:
  static constexpr const char* kTypeName = "CHeroDevelopGetTipUI";
  explicit CHeroDevelopGetTipUI(std::string name);
  CHeroGetPropsPrefab* ui_get_tip = nullptr;
};

namespace ui_hero_develop_tip {
// The module's load: registers the three tips.
void Init();
}  // namespace ui_hero_develop_tip

}  // namespace game
