// The scout dialog (how long a scout travels to a base or collection point, and its send) and the
// nest popup (the player's monster nest: its buff, the stamina an attack costs and the attack).
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/common/common_prefab.h"
#include "game/script/sandtable/sandtable_framed_ui.h"
#include "layouts/sandtable_aa.h"
#include "layouts/sandtable_zhencha_tip01.h"

namespace game {

#define PREFAB_CONTROLS_CSandtableSpyAvailablePrefab LAYOUT_sandtable_zhencha_tip01
class CSandtableSpyAvailablePrefab final : public CPrefabGui {
  PREFAB_SCENE_PIECE(CSandtableSpyAvailablePrefab, "/gui/sandtable_zhencha_tip01.gui")
  EHexaObjectType des_type = EHexaObjectType::None;
  int grid_x = 0, grid_y = 0;
  std::string function_id;
  double layout_text_width = 0;  // of the time label's layout text
  double layout_icon_x = 0;

  void Prepare(int x, int y, std::string function, EHexaObjectType kind);
  // Writes the travel time and centres its icon with it.
  void Update();
  void Confirm();
};

class CSandtableSpyUI final : public CSandtableFramedUI<CSandtableSpyAvailablePrefab> {
  PREFAB_SCREEN(CSandtableSpyUI)
  int tab = 1;
};

#define PREFAB_CONTROLS_CSandtableNestPrefab LAYOUT_sandtable_aa
class CSandtableNestPrefab final : public CPrefabGui {
  PREFAB_SCENE_PIECE(CSandtableNestPrefab, "/gui/sandtable_aa.gui")
  std::unique_ptr<CPimBackBtnPrefab> back_btn;
  int64_t tid = 0;
  int grid_x = 0, grid_y = 0;
  bool in_range = false;
  int64_t buff_id = 0;

  void Init();
  void OnBuff();
  void OnAttack();

 protected:
  void VirtualShowed() override;
  void VirtualHided() override;
};

class CSandtableNestUI final : public CUIBaseController {
  PREFAB_SCREEN(CSandtableNestUI)
  CSandtableNestPrefab* prefab = nullptr;

 protected:
  void VirtualShow() override { prefab->Visible(true, true); }
  void VirtualHide() override { prefab->Visible(false); }
};

SCREEN_MODULE(ui_sandtable_spy)

}  // namespace game
