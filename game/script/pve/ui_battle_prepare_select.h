// The hero picker of a campaign battle's preparation: every owned hero as a card, four to a row,
// the heroes already in a slot marked; a press puts the hero into the slot being edited.
#pragma once
#include <cstdint>
#include <vector>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/radio_box.h"
#include "game/login_res/common/uibase/ui_base_controller.h"

namespace game {

class CVanoCommonBgPrefab;

#define PREFAB_CONTROLS_CBattlePrepareSelectHeroItemPrefab(ONE, ARRAY) \
  ONE(lb_name, Label, 0)                                               \
  ONE(img_bust, Image, 1)                                              \
  ONE(img_frame, Image, 2)                                             \
  ONE(lb_state, Label, 5)                                              \
  ONE(img_soldier, Image, 6)                                           \
  ONE(img_skill, Image, 7)                                             \
  ONE(img_mask, Image, 8)                                              \
  ONE(btn_click, Button, 10)
class CBattlePrepareSelectHeroItemPrefab : public CGameRadioBox {
 public:
  static constexpr const char* kTypeName = "CBattlePrepareSelectHeroItemPrefab";
  CBattlePrepareSelectHeroItemPrefab(CGameRadioBoxManager* group, int64_t hero_id, int slot, int index);
  PREFAB_CONTROLS(PREFAB_CONTROLS_CBattlePrepareSelectHeroItemPrefab)
  void Refresh();
  int64_t hero_id;
  int slot;

 protected:
  void VirtualScrollListInitFinish() override;
  // Selected: the card's hero goes into the edited slot; unselected: it leaves it.
  void VirtualOnSelected() override;
  void VirtualOnUnSelected() override;

 private:
  void OnPress();
};

#define PREFAB_CONTROLS_CBattlePrepareSelectRowItemPrefab(ONE, ARRAY) ONE(scl_heros, ScrollList, 1)
class CBattlePrepareSelectRowItemPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CBattlePrepareSelectRowItemPrefab";
  static constexpr const char* kCardLayout = "/gui/pve_guanqia_hero_item01.gui";
  CBattlePrepareSelectRowItemPrefab(CGameRadioBoxManager* group, int slot, std::vector<int64_t> heroes, int first);
  PREFAB_CONTROLS(PREFAB_CONTROLS_CBattlePrepareSelectRowItemPrefab)

 protected:
  void VirtualScrollListInitFinish() override;

 private:
  CGameRadioBoxManager* group_;
  int slot_;
  std::vector<int64_t> heroes_;
  int first_;
};

#define PREFAB_CONTROLS_CBattlePrepareSelectPrefab(ONE, ARRAY) ONE(scl_row, ScrollList, 1)
class CBattlePrepareSelectPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CBattlePrepareSelectPrefab";
  static constexpr const char* kLayout = "/gui/hero_tongyongdi_1.gui";
  static constexpr const char* kRowLayout = "/gui/pve_guanqia_hero_item00.gui";
  explicit CBattlePrepareSelectPrefab(engine::Scene* scene);
  PREFAB_CONTROLS(PREFAB_CONTROLS_CBattlePrepareSelectPrefab)
  void Init(int slot);
  // Every card of every row; a card leaves it when the list is cleared.
  CGameRadioBoxManager radio_manager;
};

class CBattlePrepareSelectUI final : public CUIBaseController {
 public:
  static constexpr const char* kTypeName = "CBattlePrepareSelectUI";
  explicit CBattlePrepareSelectUI(std::string name);
  CBattlePrepareSelectPrefab* ui_main = nullptr;
  CVanoCommonBgPrefab* ui_bg = nullptr;

 protected:
  void VirtualShow() override;
  void VirtualHide() override;
};

namespace ui_battle_prepare_select {
// The module's load: registers CBattlePrepareSelectUI.
void Init();
}  // namespace ui_battle_prepare_select

}  // namespace game
