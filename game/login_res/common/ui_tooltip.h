// Floating tooltips: short coloured lines that float in over whatever shows and vanish when
// their entry animation has run; at most five at a time, the newest lowest.
#pragma once
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/utils/utils_gui.h"

namespace game {

// One line in one of the five slots.
#define PREFAB_CONTROLS_CTooltipTextPrefab(ONE, ARRAY) ONE(rlb_text, RichLabel, 0)
class CTooltipTextPrefab final : public CPrefabGui {
 public:
  static constexpr const char* kLayout = "/login_res/common/tooltip_text.gui";
  static constexpr const char* kCurve = "/curve_anim/tooptip_text_in.ca";

  CTooltipTextPrefab(engine::Scene* scene, int slot, std::string text, int colour_index);

  int unique_idx = 0;
  std::string text;
  double y_offset = 0;
  bool go = false;  // the entry animation has finished
  bool valid = true;
  GuiColor color_rgba_arr{};
  PREFAB_CONTROLS(PREFAB_CONTROLS_CTooltipTextPrefab)
  // The label's own foreground colour, put back when the line is destroyed.
  double text_r = 1, text_g = 1, text_b = 1, text_a = 1;

  void SetY(double y);
  // Marks the line invalid, stops its animation, puts the label's colour back and hides it. The
  // layout stays in the scene for the next line of the slot.
  void Destroy();
};

class CTooltipUI final : public CUIHiddenController {
  PREFAB_SCREEN(CTooltipUI)
  static constexpr int kSlots = 5;
  static constexpr double kTick = 0.03;

  ~CTooltipUI() override;

  engine::TimerId timer_id = -1;
  std::vector<std::unique_ptr<CTooltipTextPrefab>> arr_text_use;  // oldest first
  std::deque<int> arr_text_idx{1, 2, 3, 4, 5};                     // free slots

  // The colour of an index: 1 red, 2 green, anything else yellow.
  static GuiColor ColourOf(int index);

 protected:
  void VirtualTimer(engine::TimerId id, double v1, double elapsed, double v3, double v4) override;

 private:
  void OnAdd(const engine::EventArgs& args);
  void ClearLines();
  void DropTimer();
};

SCREEN_MODULE(ui_tooltip)

}  // namespace game
