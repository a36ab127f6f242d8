// The objectives panel of a battle with a mission board: one row per objective once it is active,
// its live progress, and a colour, mark and one burst when it ends. The prepare screen's
// reconnaissance panel shares its layouts and sizing.
#pragma once
#include <set>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/battle/client/battle_mission.h"
#include "game/script/battle/client/battle_overlay_ui.h"
#include "layouts/pve_guanqia_mubiao_item.h"

namespace game {

namespace ui_battle_mission {
inline constexpr const char* kPanelLayout = "/gui/pve_guanqia_mubiao.gui";
inline constexpr const char* kRowLayout = "/gui/pve_guanqia_mubiao_item.gui";
struct SDescFit {
  double label_width = 0, text_width = 0;
  bool one_line = true;
};
// Sets a row's description and lets the label fit it; a taller label makes the row taller.
SDescFit FitDescription(CPrefabGui& row, engine::Control& desc, const std::string& text);
}  // namespace ui_battle_mission

// The panel of objective rows both screens load: background 1, rows 2, title 4.
#define PREFAB_CONTROLS_CBattleObjectivesPanel(ONE, ARRAY) \
  ONE(img_bg, Image, 1)                                    \
  ONE(scl, ScrollList, 2)                                  \
  ONE(lb_title, Label, 4)
class CBattleObjectivesPanel : public CPrefabGui {
 public:
  CBattleObjectivesPanel(std::string_view type_name, engine::Scene* scene);
  PREFAB_CONTROLS(PREFAB_CONTROLS_CBattleObjectivesPanel)
  // The list as tall as its rows, the background keeping its margin around it.
  void FitToRows();
  double width_scl = 0, height_scl = 0, width_bg = 0, height_bg = 0;  // as loaded
};

#define PREFAB_CONTROLS_CBattleMissionStepPrefab LAYOUT_pve_guanqia_mubiao_item
class CBattleMissionStepPrefab final : public CPrefabGui {
  PREFAB_PIECE(CBattleMissionStepPrefab)
  static constexpr const char* kShowCurve = "/curve_anim/pve_wenzi_chuxian.ca";
  explicit CBattleMissionStepPrefab(const CBattleMissionStep* step);

  void VirtualScrollListInitFinish() override;
  // The progress while running; the end look once when the step ends.
  void Refresh();

  const CBattleMissionStep* mission_step;
  EBattleMissionStepState step_state = EBattleMissionStepState::Running;

 private:
  void ApplyState(EBattleMissionStepState state);
};

class CBattleMissionPrefab final : public CBattleObjectivesPanel {
  PREFAB_TYPE(CBattleMissionPrefab)
  explicit CBattleMissionPrefab(engine::Scene* scene);

  void Clear();
  void Update(const CBattleMission& mission);

  std::set<int64_t> table_mission_item_index;
};

class CBattleMissionUI final : public CBattleOverlayUI {
  PREFAB_SCREEN(CBattleMissionUI)

  CBattleMissionPrefab* prefab = nullptr;

 protected:
  SCREEN_SHOW_HIDE
  void Frame() override;
};

SCREEN_MODULE(ui_battle_mission)

}  // namespace game
