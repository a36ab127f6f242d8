// The campaign battle's army panel items: the hero item of one army slot (1 the main army, 2 the
// sub army) and the skill item of that slot's battlefield skill. They show the hero the campaign
// battle manager holds for the slot and collapse to no width while the tutorial keeps their slot
// locked; the prepare screen and the battle overlay derive their own items from them.
#pragma once
#include <string>
#include <string_view>

#include "game/login_res/common/uibase/radio_box.h"
#include "game/login_res/common/uibase/ui_base_controller.h"

namespace game {

class CHeroInfo;

// The hero the campaign battle manager holds for an army slot, or null.
CHeroInfo* g_fnPveSlotHero(int slot);

#define PREFAB_CONTROLS_CBattleHeroItemPrefab(ONE, ARRAY) \
  ONE(img_bar, Image, 0)                                  \
  ONE(btn_item, Button, 1)                                \
  ONE(img_soldier, Image, 2)                              \
  ONE(img_head, Image, 3)                                 \
  ONE(lb_reserve, Label, 4)                               \
  ONE(lb_count, Label, 5)                                 \
  ONE(pb_count, Progress, 6)                              \
  ONE(img_reserve_bg, Image, 7)                           \
  ONE(lb_energy, Label, 8)                                \
  ONE(lb_name, Label, 10)                                 \
  ONE(img_energy, Image, 11)                              \
  ONE(img_count_bg, Image, 12)                            \
  ONE(img_frame, Image, 13)                               \
  ONE(img_selected, Image, 14)                            \
  ONE(img_bg, Image, 15)                                  \
  ONE(img_soldier_mask, Image, 17)                        \
  ONE(img_empty, Image, 20)                               \
  ONE(img_hero_mask, Image, 100)                          \
  ONE(pb_mask, Progress, 101)                             \
  ONE(img_energy_mask, Image, 102)                        \
  ONE(img_reserve_mask, Image, 103)                       \
  ONE(par_energy, Particle, 110)
// One army slot: a radio box of its panel.
class CBattleHeroItemPrefab : public CGameRadioBox {
 public:
  CBattleHeroItemPrefab(std::string_view type_name, CGameRadioBoxManager* group, int index);
  PREFAB_CONTROLS(PREFAB_CONTROLS_CBattleHeroItemPrefab)

  int index;
  double width = 0, height = 0;  // as laid out; a collapsed item gets them back

  void VirtualScrollListInitFinish() override;
  // The full display, or no width and nothing shown while the slot is locked.
  virtual void Refresh();
  virtual void RefreshHero();
  virtual void RefreshSoldier();
  virtual CHeroInfo* GetHero() const;
  std::pair<double, double> GetInitSize() const { return {width, height}; }

 protected:
  bool VirtualRefreshScrollItem(std::span<const Value> args) override;
  void VirtualOnSelected() override;
  void VirtualOnUnSelected() override;
  // The button's action: toggles the selection.
  virtual void VirtualOnClick() { ToggleSelected(); }
  // The derived items act here.
  virtual void VirtualHeroOnSelected() {}
  virtual void VirtualHeroOnUnSelected() {}
  bool Collapsed() const;
  void HideMasks();
};

#define PREFAB_CONTROLS_CBattleSkillItemPrefab(ONE, ARRAY) \
  ONE(img_bar, Image, 0)                                   \
  ONE(btn_item, Button, 1)                                 \
  ONE(img_icon, Image, 2)                                  \
  ONE(img_energy_bg, Image, 3)                             \
  ONE(img_energy_mask, Image, 4)                           \
  ONE(lb_name, Label, 5)                                   \
  ONE(lb_energy, Label, 6)                                 \
  ONE(img_unavailable, Image, 7)                           \
  ONE(img_selected, Image, 8)                              \
  ONE(par_reveal, Maybe, 111)
// The battlefield skill of one army slot's hero. A derived item that can be selected answers the
// radio hooks itself.
class CBattleSkillItemPrefab : public CGameRadioBox {
 public:
  CBattleSkillItemPrefab(std::string_view type_name, CGameRadioBoxManager* group, int index);
  PREFAB_CONTROLS(PREFAB_CONTROLS_CBattleSkillItemPrefab)

  int index;
  double width = 0, height = 0;

  void VirtualScrollListInitFinish() override;
  virtual void Refresh();
  virtual CHeroInfo* GetHero() const;
  std::pair<double, double> GetInitSize() const { return {width, height}; }
  // Back at its size with the slot hero's skill: the heal-skill unlock shows it so.
  void ShowSkill();

 protected:
  bool VirtualRefreshScrollItem(std::span<const Value> args) override;
  virtual void VirtualOnClick() { ToggleSelected(); }
  bool Collapsed() const;
};

// The battle's main screen: registered, with no content, opened by nothing; a campaign battle's
// controls are on its overlay.
class CBattleMainUI final : public CUIBaseController {
  PREFAB_TYPE(CBattleMainUI)
  explicit CBattleMainUI(std::string name) : CUIBaseController(std::move(name)) {}
};

namespace ui_battle_common {
// The module's load: registers CBattleMainUI.
void Init();
// Every control of the piece shown or hidden.
void ShowAllControls(CPrefabGui& piece, bool show);
// Bound to the slot's colour: the blue bar for slot 1, the green for slot 2.
void SetSlotBar(engine::Control& bar, int slot);
}  // namespace ui_battle_common

}  // namespace game
