// The tip dialog: a small pop-up of explanatory text next to the control the player tapped. Its
// height follows the text and its width stays; a tap anywhere else closes it.
#pragma once
#include <optional>
#include <string>

#include "game/launch_res/common/launch_enum.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/script/common/common_prefab.h"
#include "layouts/tip_dialog.h"

namespace game {

// The tip kinds; other features use them as the integer of their own tip events.
#define ENUM_ETipDialogType(X)                                                                    \
  X(Item, 1) X(Product, 2) X(Soldier, 3) X(Building, 4) X(Technology, 5) X(Workshop, 6) X(Desc, 7) \
      X(Affair, 8) X(Office, 9) X(Country, 10) X(HeroSkill, 11) X(TechTree, 12)
GAME_DECLARE_ENUM(ETipDialogType, ENUM_ETipDialogType)

// The dialog's body. All sizing starts from the sizes the layout has as loaded. The extra label
// stays empty for the described kind.
#define PREFAB_CONTROLS_CTipDialogPrefab LAYOUT_tip_dialog
class CTipDialogPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CTipDialogPrefab, "/gui/tip_dialog.gui")

  double desc_w = 0, desc_h = 0;
  double outer_w = 0, outer_h = 0;
  double inner_w = 0, inner_h = 0;

  // Only the described kind is shown (assertion, before anything changes). The title is not
  // shown; a format mode is the description's horizontal format.
  void Init(ETipDialogType kind, double x, double y, const std::string& text, const std::string& title,
            std::optional<int> format = std::nullopt);

 private:
  void FitToText();
};

class CTipDialogUI final : public CPiecePopupUI<CTipDialogPrefab> {
  PREFAB_SCREEN(CTipDialogUI)

 private:
  void OnOpen(const engine::EventArgs& args);
};

SCREEN_MODULE(ui_tip_dialog)

}  // namespace game
