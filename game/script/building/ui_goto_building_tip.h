// The go-to-building tip: tells the player that a building must be used or improved first, and
// its button opens that building's screen.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/script/common/common_prefab.h"

namespace game {

// The go button's picture and the city object a building kind selects; none for another kind.
struct CGotoBuildingTarget {
  const char* image;
  int object_kind;
};
std::optional<CGotoBuildingTarget> g_fnGotoBuildingTarget(int64_t building_kind);

#define PREFAB_CONTROLS_CGotoBuildingTipPrefab(ONE, ARRAY) \
  ONE(btn_close, Button, 1)                                \
  ONE(btn_go, Button, 2)                                   \
  ONE(lb_title, Label, 3)                                  \
  ONE(lb_desc, Label, 4)
class CGotoBuildingTipPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CGotoBuildingTipPrefab, "/gui/hero_tip.gui")

  int32_t building_id = 0;
  std::optional<int32_t> postion;

  // False, with a console line, for a kind no building screen answers.
  bool CGotoBuildingTipPrefab_Init(const std::string& kind, const std::string& slot, const std::string& title_key,
                                   const std::string& desc_key, const std::optional<std::string>& argument);
  void CGotoBuildingTipPrefab_OnClickEnter();
};

class CGotoBuildingTipUI final : public CCommonPopupUI {
  PREFAB_SCREEN(CGotoBuildingTipUI)

  CGotoBuildingTipPrefab* goto_tip = nullptr;
};

SCREEN_MODULE(ui_goto_building_tip)

}  // namespace game
