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
#include "game/script/common/common_prefab.h"
#include "game/script/hero/hero_info.h"

namespace game {

// A copy of a hero record as it stood when the list was built, so that a hero push while the
// screen shows leaves nothing dangling.
using HeroSnapshot = std::shared_ptr<const CHeroInfo>;

class CBuildingArmyHeroSelectPrefab : public CGameRadioBox {
 public:
  static constexpr const char* kTypeName = "CBuildingArmyHeroSelectPrefab";
  CBuildingArmyHeroSelectPrefab(CGameRadioBoxManager* group, HeroSnapshot hero, bool selected);
  HeroSnapshot hero_info;
  bool is_selected = false;

  engine::Control* img_head = nullptr;      // 1
  engine::Control* img_quality = nullptr;   // 2
  engine::Control* img_selected = nullptr;  // 3
  engine::Control* btn_select = nullptr;    // 4
  engine::Control* img_home = nullptr;      // 5
  engine::Control* img_march = nullptr;     // 6
  engine::Control* img_march_bg = nullptr;  // 7

 protected:
  void VirtualScrollListInitFinish() override;
  void VirtualOnSelected() override;
  void VirtualOnUnSelected() override;
};

// One line of the hero list: up to two cells.
class CBuildingArmyHeroLinePrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CBuildingArmyHeroLinePrefab";
  static constexpr const char* kCellLayout = "/gui/building_zhenrong_tip_item3_1.gui";
  explicit CBuildingArmyHeroLinePrefab(int line_index);
  engine::Control* scl_cell = nullptr;  // 1
  void AddInfo(HeroSnapshot hero, CGameRadioBoxManager* group, bool selected);
  int Count() { return GetScrollListItemCount(scl_cell); }

 protected:
  void VirtualScrollListInitFinish() override;
};

class CBuildingArmyHeroSkillPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CBuildingArmyHeroSkillPrefab";
  static constexpr double kMinHeight = 101;
  CBuildingArmyHeroSkillPrefab(int64_t skill, bool unlocked, HeroSnapshot hero, int skill_index, double x, double y);
  int64_t hero_skill = 0;
  int skill_unlock = 0;
  HeroSnapshot hero_info;
  int index = 0;
  double offset_x = 0, offset_y = 0;

  engine::Control* img_icon = nullptr;         // 1
  engine::Control* lb_field_name = nullptr;    // 2
  engine::Control* lb_name = nullptr;          // 3
  engine::Control* lb_desc = nullptr;          // 4
  engine::Control* btn_skill = nullptr;        // 5
  engine::Control* img_lock = nullptr;         // 6
  engine::Control* img_lock_border = nullptr;  // 7
  engine::Control* btn_lock = nullptr;         // 8
  engine::Control* img_border = nullptr;       // 9
  engine::Control* img_bottom = nullptr;       // 10

  void OnLockClick();
  void OnSkillClick();

 protected:
  void VirtualScrollListInitFinish() override;
};

class CBuildingArmyHeroSkillGroupPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CBuildingArmyHeroSkillGroupPrefab";
  CBuildingArmyHeroSkillGroupPrefab(int64_t hero, int64_t group)
      : CPrefabGui(kTypeName), hero_id(hero), group_id(group) {}
  int64_t hero_id = 0, group_id = 0;

 protected:
  void VirtualScrollListInitFinish() override;
};

class CBuildingArmyHeroSelectMainPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CBuildingArmyHeroSelectMainPrefab";
  static constexpr const char* kLayout = "/gui/building_zhenrong_tip.gui";
  static constexpr const char* kLineLayout = "/gui/building_zhenrong_tip_item3_0.gui";
  static constexpr const char* kSkillLayout = "/gui/building_zhenrong_tip_item2.gui";
  static constexpr const char* kGroupLayout = "/gui/building_zhenrong_tip_item1.gui";
  explicit CBuildingArmyHeroSelectMainPrefab(engine::Scene* scene);

  int64_t hero_id = 0;
  int64_t army_id = 0;
  int slot = 0;
  CGameRadioBoxManager box_hero_manager;
  std::unique_ptr<CPimBackBtnPrefab> back_btn;

  engine::Control* lb_title = nullptr;       // 1
  engine::Control* btn_confirm = nullptr;    // 2
  engine::Control* btn_outgoing = nullptr;   // 3
  engine::Control* btn_close = nullptr;      // 4
  engine::Control* img_bust = nullptr;       // 6
  engine::Control* img_card_top = nullptr;   // 7
  engine::Control* img_rank = nullptr;       // 8
  engine::Control* lb_hp = nullptr;          // 9
  engine::Control* lb_atk = nullptr;         // 10
  engine::Control* lb_name = nullptr;        // 11
  engine::Control* lb_level = nullptr;       // 12
  engine::Control* img_soldier = nullptr;    // 13
  engine::Control* scl_hero = nullptr;       // 18
  engine::Control* scl_skill = nullptr;      // 19
  engine::Control* scl_group = nullptr;      // 20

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

class CBuildingArmyHeroSelectUI final : public CUIBaseController {
 public:
  static constexpr const char* kTypeName = "CBuildingArmyHeroSelectUI";
  explicit CBuildingArmyHeroSelectUI(std::string name);
  CBuildingArmyHeroSelectMainPrefab* ui_main = nullptr;
  CVanoCommonBgPrefab* ui_bg = nullptr;

 protected:
  void VirtualShow() override;
  void VirtualHide() override;
};

namespace ui_building_army_hero_select {
// The module's load: registers the army hero select screen.
void Init();
}  // namespace ui_building_army_hero_select

}  // namespace game
