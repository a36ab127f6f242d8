// The campaign map: one stage of one difficulty as fifteen mission nodes joined by connectors,
// the player's stamina, and the stage and difficulty selectors.
#pragma once
#include <array>
#include <optional>
#include <utility>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/common/common_prefab.h"
#include "layouts/pve_main.h"

namespace game {


// Fifteen nodes of nine controls from 1 (node n: 10(n - 1) + 1 ..), fourteen connectors of four
// from 200 (connector n: 200 + 10(n - 1) ..), and the focus mark 500; each role is declared as
// one array over the nodes or connectors.
#define PREFAB_CONTROLS_CPveStagePrefab(ONE, ARRAY) \
  ARRAY(btn_face, Button, 1, 15, 10)                \
  ARRAY(img_title_plate, Image, 2, 15, 10)          \
  ARRAY(img_name_plate, Image, 3, 15, 10)           \
  ARRAY(lb_title, Label, 4, 15, 10)                 \
  ARRAY(lb_name, Label, 5, 15, 10)                  \
  ARRAY(btn_face_bg, Button, 6, 15, 10)             \
  ARRAY(img_lock, Image, 7, 15, 10)                 \
  ARRAY(img_passed, Image, 8, 15, 10)               \
  ARRAY(img_frame, Image, 9, 15, 10)                \
  ARRAY(img_dot_start, Image, 200, 14, 10)          \
  ARRAY(img_dot_end, Image, 201, 14, 10)            \
  ARRAY(img_line_across, Image, 202, 14, 10)        \
  ARRAY(img_line_upright, Image, 203, 14, 10)       \
  ONE(par_focus, Particle, 500)
class CPveStagePrefab : public CPrefabGui {
  PREFAB_PIECE(CPveStagePrefab)
  static constexpr int kNodes = 15;
  CPveStagePrefab();
  void InitStage(int stage_id);
  void FocusMission(std::optional<int> mission_id);
  std::array<int, kNodes> mission_ids{};

 protected:
  void VirtualScrollListInitFinish() override;

 private:
  // The nine controls of node i (0-based), in their id order.
  std::array<engine::Control*, 9> Node(std::size_t i) const;
  void OnMissionClick(std::size_t node, const engine::ControlInput& input);
  std::array<std::pair<double, double>, 9> offsets_{};
  double plate_w_ = 0, plate_h_ = 0, line_w_ = 0, dot_w_ = 0, dot_h_ = 0;
  bool measured_ = false;
};

#define PREFAB_CONTROLS_CPveMainPrefab LAYOUT_pve_main
class CPveMainPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CPveMainPrefab, "/gui/pve_main.gui")
  static constexpr const char* kStageLayout = "/gui/pve_main_item.gui";

  void Refresh(std::optional<int> stage, std::optional<int> mission, std::optional<int> focus,
               std::optional<double> scroll);
  double GetScrollListPosition() const { return scl_map->list()->offset; }
  int stage_id = -1;
  int difficulty = 1;
  CPveStagePrefab* ui_stage = nullptr;

 private:
  void OnDiffClicked();
};

class CPveMainUI final : public CFramedScreen {
  PREFAB_SCREEN(CPveMainUI)
  UIContextPtr GetContext() override;

  CPveMainPrefab* pve_main = nullptr;
  bool new_mission = false;

 protected:
  SCREEN_SHOW_HIDE

 private:
  void Open();
  void OnOpen(int mission_id);
  void RefreshFromContext(std::optional<double> scroll);
  void OnSelectStage(int stage_id);
  void OnSelectDifficulty(int difficulty);
};

SCREEN_MODULE(ui_pve_main)

}  // namespace game
