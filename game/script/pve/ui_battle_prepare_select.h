// The hero picker of a campaign battle's preparation: every owned hero as a card, four to a row,
// the heroes already in a slot marked; a press puts the hero into the slot being edited.
#pragma once
#include <cstdint>
#include <vector>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/radio_box.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/common/common_prefab.h"
#include "layouts/pve_guanqia_hero_item01.h"

namespace game {


#define PREFAB_CONTROLS_CBattlePrepareSelectHeroItemPrefab LAYOUT_pve_guanqia_hero_item01
class CBattlePrepareSelectHeroItemPrefab : public CGameRadioBox {
  PREFAB_PIECE(CBattlePrepareSelectHeroItemPrefab)
  CBattlePrepareSelectHeroItemPrefab(CGameRadioBoxManager* group, int64_t hero_id, int slot, int index);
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
  PREFAB_PIECE(CBattlePrepareSelectRowItemPrefab)
  static constexpr const char* kCardLayout = "/gui/pve_guanqia_hero_item01.gui";
  CBattlePrepareSelectRowItemPrefab(CGameRadioBoxManager* group, int slot, std::vector<int64_t> heroes, int first);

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
  PREFAB_SCENE_PIECE(CBattlePrepareSelectPrefab, "/gui/hero_tongyongdi_1.gui")
  static constexpr const char* kRowLayout = "/gui/pve_guanqia_hero_item00.gui";
  void Init(int slot);
  // Every card of every row; a card leaves it when the list is cleared.
  CGameRadioBoxManager radio_manager;
};

class CBattlePrepareSelectUI final : public CFramedScreen {
  PREFAB_SCREEN(CBattlePrepareSelectUI)
  CBattlePrepareSelectPrefab* ui_main = nullptr;
};

SCREEN_MODULE(ui_battle_prepare_select)

}  // namespace game
