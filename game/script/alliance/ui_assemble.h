// The rally screens: the sponsor dialog (the target, the waiting time and the power limit of
// responders) and the army pick of any rally role with the march figures, whose confirm sends
// the role's request.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/common/common_prefab.h"
#include "game/script/sandtable/ui_sandtable_army.h"
#include "layouts/alliance_war_jijie_tip.h"

namespace game {

class CRallyMember;

#define PREFAB_CONTROLS_CAssemblePrefab LAYOUT_alliance_war_jijie_tip
class CAssemblePrefab final : public CPrefabGui {
  PREFAB_SCENE_PIECE(CAssemblePrefab, "/gui/alliance_war_jijie_tip.gui")
  static constexpr const char* selected_icon = "/image/gui_2/xuanzhong_001.png";
  static constexpr const char* unselected_icon = "/image/gui_2/xuanzhong_002.png";

  void RefreshInfo();
  void CheckTimeLimit(int index);
  void OpenKeyboard();
  void OnConfirmNumericInput(int64_t value);
  void OnConfirm();

  int64_t value_time_limit = 1;
  int64_t value_power_limit = 0;
  std::array<int64_t, 4> time_limit_rank{};

 protected:
  void VirtualShowed() override { RefreshInfo(); }
  void VirtualHided() override;
};

class CAssembleUI final : public CFramedScreen {
  PREFAB_SCREEN(CAssembleUI)
  CAssemblePrefab* ui_main = nullptr;
};

// The army pick on the march screen's layout: the army list of the march pick, the rally figures.
class CSelectTroopPrefab final : public CSandtableArmyPrefab {
  PREFAB_TYPE(CSelectTroopPrefab)
  explicit CSelectTroopPrefab(engine::Scene* scene);
  void OnConfirm();

 protected:
  void VirtualShowed() override;
  void VirtualUpdateRight(int64_t army_id) override;
};

class CAssembleSelectTroopUI final : public CFramedScreen {
  PREFAB_SCREEN(CAssembleSelectTroopUI)
  void RefreshLeft() { ui_main->UpdateLeft(); }
  void RefreshRight(int64_t army_id) { ui_main->UpdateRight(army_id); }
  CSelectTroopPrefab* ui_main = nullptr;
};

namespace ui_assemble {
// The role the troop selection works for; null when none.
CRallyMember* CurrentRole();
// The module load: registers both screens.
void Init();
}  // namespace ui_assemble

}  // namespace game
