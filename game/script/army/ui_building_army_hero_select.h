// The army hero select screen over the army manage screen: every owned hero, free ones first,
// then those in armies at home, then those out marching; the chosen hero's picture, stats,
// skills and group; and the confirm that puts the hero into the slot of the edit copy or the
// take-out that empties the slot.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/radio_box.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/army/army_screen.h"
#include "game/script/common/common_prefab.h"
#include "game/script/hero/hero_info.h"
#include "layouts/building_zhenrong_tip_item2.h"
#include "layouts/building_zhenrong_tip_item3_1.h"

namespace game {

// A copy of a hero record as it stood when the list was built, so that a hero push while the
// screen shows leaves nothing dangling.
using HeroSnapshot = std::shared_ptr<const CHeroInfo>;

#define PREFAB_CONTROLS_CBuildingArmyHeroSelectPrefab LAYOUT_building_zhenrong_tip_item3_1
class CBuildingArmyHeroSelectPrefab : public CArmyPickCellPrefab {
  PREFAB_PIECE(CBuildingArmyHeroSelectPrefab)
  CBuildingArmyHeroSelectPrefab(CGameRadioBoxManager* group, HeroSnapshot hero, bool selected);
  HeroSnapshot hero_info;
  bool is_selected = false;

 protected:
  void VirtualScrollListInitFinish() override;
  void VirtualChosen() override;
};

// One line of the hero list: up to two cells.
#define PREFAB_CONTROLS_CBuildingArmyHeroLinePrefab(ONE, ARRAY) ONE(scl_cell, ScrollList, 1)
class CBuildingArmyHeroLinePrefab : public CPrefabGui {
  PREFAB_PIECE(CBuildingArmyHeroLinePrefab)
  static constexpr const char* kCellLayout = "/gui/building_zhenrong_tip_item3_1.gui";
  explicit CBuildingArmyHeroLinePrefab(int line_index);
  void AddInfo(HeroSnapshot hero, CGameRadioBoxManager* group, bool selected);
  int Count() { return GetScrollListItemCount(scl_cell); }

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CBuildingArmyHeroSkillPrefab LAYOUT_building_zhenrong_tip_item2
class CBuildingArmyHeroSkillPrefab : public CPrefabGui {
  PREFAB_PIECE(CBuildingArmyHeroSkillPrefab)
  static constexpr double kMinHeight = 101;
  CBuildingArmyHeroSkillPrefab(int64_t skill, bool unlocked, HeroSnapshot hero, int skill_index, double x, double y);
  int64_t hero_skill = 0;
  int skill_unlock = 0;
  HeroSnapshot hero_info;
  int index = 0;
  double offset_x = 0, offset_y = 0;

  void OnLockClick();
  void OnSkillClick();

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CBuildingArmyHeroSkillGroupPrefab(ONE, ARRAY) ONE(img_head, Image, 1)
class CBuildingArmyHeroSkillGroupPrefab : public CPrefabGui {
  PREFAB_PIECE(CBuildingArmyHeroSkillGroupPrefab)
  CBuildingArmyHeroSkillGroupPrefab(int64_t hero, int64_t group)
      : CPrefabGui(kTypeName), hero_id(hero), group_id(group) {}
  int64_t hero_id = 0, group_id = 0;

 protected:
  void VirtualScrollListInitFinish() override;
};

// img_bust to img_deco show the chosen hero and hide together when there is none.
#define PREFAB_CONTROLS_CBuildingArmyHeroSelectMainPrefab(ONE, ARRAY) \
  ONE(lb_title, Label, 1)                                            \
  ONE(btn_confirm, Button, 2)                                        \
  ONE(btn_outgoing, Button, 3)                                       \
  ONE(btn_close, Button, 4)                                          \
  ONE(img_bust, Image, 6)                                            \
  ONE(img_card_top, Image, 7)                                        \
  ONE(img_rank, Image, 8)                                            \
  ONE(lb_hp, Label, 9)                                               \
  ONE(lb_atk, Label, 10)                                             \
  ONE(lb_name, Label, 11)                                            \
  ONE(lb_level, Label, 12)                                           \
  ONE(img_soldier, Image, 13)                                        \
  ARRAY(img_deco, Image, 14, 4)                                      \
  ONE(scl_hero, ScrollList, 18)                                      \
  ONE(scl_skill, ScrollList, 19)                                     \
  ONE(scl_group, ScrollList, 20)
class CBuildingArmyHeroSelectMainPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CBuildingArmyHeroSelectMainPrefab, "/gui/building_zhenrong_tip.gui")
  static constexpr const char* kLineLayout = "/gui/building_zhenrong_tip_item3_0.gui";
  static constexpr const char* kSkillLayout = "/gui/building_zhenrong_tip_item2.gui";
  static constexpr const char* kGroupLayout = "/gui/building_zhenrong_tip_item1.gui";

  int64_t hero_id = 0;
  int64_t army_id = 0;
  int slot = 0;
  CGameRadioBoxManager box_hero_manager;
  std::unique_ptr<CPimBackBtnPrefab> back_btn;

  void InitHeroList(int64_t hero, int64_t army, int slot_number);
  void UpdateHeroDetails();
  void HeroAttribute(const CHeroInfo& hero);
  void ControlHeroShow(bool visible);
  void ClearScl();
  void ChangeHero();
  void Outgoing();
  void OnCloseClick();
  // The selected cell's hero, or null.
  HeroSnapshot SelectedHero() const;

 private:
  bool IsHaveBattle(int64_t hero) const;
  void CreatItemPrefab(const std::vector<CHeroInfo*>& heroes, bool& first_chosen);
};

class CBuildingArmyHeroSelectUI final : public CArmyPickUI<CBuildingArmyHeroSelectMainPrefab> {
  PREFAB_SCREEN(CBuildingArmyHeroSelectUI)

 protected:
  void VirtualOpen(int64_t hero, int64_t army, int slot) override { ui_main->InitHeroList(hero, army, slot); }
  SCREEN_SHOW_HIDE
};

SCREEN_MODULE(ui_building_army_hero_select)

}  // namespace game
