// The tutorial's highlight indicator: four touch-catching masks around one highlighted
// rectangle from the tutorial manager's mask queue, corner marks and a burst of particles. A tap
// by control outside the highlight is caught by the masks; one inside passes.
#pragma once
#include <optional>

#include "engine/core/timers.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/guide/guide_mgr.h"
#include "layouts/guide.h"

namespace game {

#define PREFAB_CONTROLS_CGuideIndicatorPrefab LAYOUT_guide
class CGuideIndicatorPrefab final : public CPrefabGui {
  PREFAB_SCENE_PIECE(CGuideIndicatorPrefab, "/gui/guide.gui")

  // Every frame while shown: the record's rectangle again, then the layout.
  void Tick(double elapsed);
  // Makes the prefab visible and lays it out around the held record.
  void Show(bool front);
  void HideIndicator();
  void PlayBurst();
  // Whether a screen point lies in the highlight (true when no record, one without size or one
  // whose target is gone is held).
  bool Inside(double x, double y) const;

  bool showing = false;
  std::optional<CGuideMaskInfo> mask_info;

 private:
  void Layout();
};

class CGuideIndicatorUI final : public CUIBaseController {
  PREFAB_SCREEN(CGuideIndicatorUI)
  ~CGuideIndicatorUI() override;

  CGuideIndicatorPrefab* ui_main = nullptr;
  engine::TimerId frame_timer = -1;

 protected:
  SCREEN_SHOW_HIDE
  void VirtualTimer(engine::TimerId timer_id, double, double elapsed, double, double) override;
};

SCREEN_MODULE(ui_guide_indicator)

}  // namespace game
