// The tutorial's dialogue (a left and a right speaker box playing the lines the actions queued)
// and its one-shot particle overlay. Both are overlays outside the screen stack that the
// tutorial's hide-all switch spares.
#pragma once
#include <optional>

#include "engine/core/timers.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/guide/guide_mgr.h"
#include "layouts/yindao.h"

namespace game {

#define PREFAB_CONTROLS_CGuideTalkBasePrefab LAYOUT_yindao
class CGuideTalkBasePrefab : public CPrefabGui {
 public:
  CGuideTalkBasePrefab(std::string_view type_name, engine::Scene* scene, const char* layout, const char* side_curve,
                       bool left);

  void TalkShow(const CGuideTalkInfo& info);
  void UpdateCurrInfoImage(double elapsed);
  void TalkContentSetVisible(bool visible);
  void SetBackGroundAlpha(double alpha);
  void PlayMoveInAni();
  void PlayMoveOutAni();

  std::optional<CGuideTalkInfo> talk_info;
  double start_time = 0;
  double run_time = 0;
  double layout_content_height = 0, layout_bg_height = 0, layout_arrow_y = 0, layout_y = 0;
  const bool left;
  PREFAB_CONTROLS(PREFAB_CONTROLS_CGuideTalkBasePrefab)

 private:
  void VirtualTalkShow();
};

class CGuideTalkLeftPrefab final : public CGuideTalkBasePrefab {
  PREFAB_TYPE(CGuideTalkLeftPrefab, "/gui/yindao.gui")
  explicit CGuideTalkLeftPrefab(engine::Scene* scene);
};

class CGuideTalkRightPrefab final : public CGuideTalkBasePrefab {
  PREFAB_TYPE(CGuideTalkRightPrefab, "/gui/yindao2.gui")
  explicit CGuideTalkRightPrefab(engine::Scene* scene);
};

class CGuideTalkUI final : public CUIBaseController {
  PREFAB_SCREEN(CGuideTalkUI)

  // Shows the next queued line, or raises GUIDE_TALK_CLOSE when there is none.
  void NextTalkShow();

  CGuideTalkLeftPrefab* gui_guide_talk_left = nullptr;
  CGuideTalkRightPrefab* gui_guide_talk_right = nullptr;
  double bg_alpha = 1;
  engine::TimerId frame_timer = -1;

 protected:
  SCREEN_SHOW_HIDE
  void VirtualTimer(engine::TimerId timer_id, double, double elapsed, double, double) override;
};

#define PREFAB_CONTROLS_CGuideParticlePrefab(ONE, ARRAY) ONE(par_effect, Particle, 1)
class CGuideParticlePrefab final : public CPrefabGui {
  PREFAB_SCENE_PIECE(CGuideParticlePrefab, "/gui/guide_particle.gui")
};

class CGuideParticleUI final : public CUIBaseController {
  PREFAB_SCREEN(CGuideParticleUI)

  CGuideParticlePrefab* ui_main = nullptr;
  engine::TimerId frame_timer = -1;

 protected:
  SCREEN_SHOW_HIDE_TIMER
};

SCREEN_MODULE(ui_guide_talk)

}  // namespace game
