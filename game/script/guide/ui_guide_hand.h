// The tutorial's guiding hand: a hand image with an optional tip box that shows where to click
// or press, at a screen point or at a world point that it follows, or that traces a path of world
// points and draws a trail behind it.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/timers.h"
#include "engine/scene/scene_objects.h"
#include "game/launch_res/common/launch_enum.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "layouts/guide_hand.h"

namespace game {

#define ENUM_EGuideHandAction(X) \
  X(None, 0) X(ClickScreen, 1) X(Format, 2) X(PressScreen, 3) X(ClickScene, 4) X(PressScene, 5)
GAME_DECLARE_ENUM(EGuideHandAction, ENUM_EGuideHandAction)

// What the running action keeps.
struct GuideHandActionContext {
  // The target point (a world point for the scene actions, a screen point for the screen
  // actions), and the hand's and the tip's offsets from its screen point.
  double world_x = 0, world_y = 0;
  double hand_dx = 0, hand_dy = 0, tip_dx = 0, tip_dy = 0;
  // Format: the world points, the loop's length, each segment's time and the time run so far.
  std::vector<engine::Vec3> points;
  double duration = 0, segment_time = 0, elapsed = 0;
  engine::ObjectHandle trail_object = 0;
};

#define PREFAB_CONTROLS_CGuideHandPrefab LAYOUT_guide_hand
class CGuideHandPrefab final : public CPrefabGui {
  PREFAB_SCENE_PIECE(CGuideHandPrefab, "/gui/guide_hand.gui")
  static constexpr const char* kHandCurve = "/curve_anim/yindao_shou.ca";
  static constexpr const char* kTrailTexture = "/image/fangkuai.png";
  static constexpr double tip_border = 10;

  using ActionContext = GuideHandActionContext;

  ~CGuideHandPrefab() override;

  // Clears the running action, then starts the new one; an action outside the table fails the
  // debug assertion, and an argument text that is not a list of numbers leaves the hand idle.
  void Init(EGuideHandAction action, const std::string& tip, const std::string& argument);
  void Tick(double elapsed);
  // Runs the action's clean-up and hides everything; nothing while idle.
  void Clear();
  void HideHand();

  // The trail of a running Format; null otherwise.
  engine::RouteTrail* Trail() const;
  // Where the hand points: the screen point of a screen or scene action, the screen points of a
  // Format's path.
  std::vector<std::pair<double, double>> TargetPoints() const;

  EGuideHandAction current_action = EGuideHandAction::None;
  int hand_hori_inverse = 0, hand_vert_inverse = 0;
  double hand_width = 0, hand_height = 0, tip_max_width = 0;
  std::string tip_text;
  std::optional<ActionContext> table_action_context;

 private:
  enum class TipMode { Suitable, Above };
  bool StartScreen(const std::string& argument, bool curve, TipMode mode);
  bool StartScene(const std::string& argument, bool curve);
  bool StartFormat(const std::string& argument);
  void Trace(double elapsed);
  void FollowPoint();
  void PlaceHand(double x, double y, bool curve);
  // Shows the tip box with the text; false (no box) for an empty text.
  bool ShowTip();
  void PlaceTipAt(double px, double py);
  void PlaceTipByHand(TipMode mode);
  void PlaceDot(double x, double y);

  int hand_curve_ = -1;
};

class CGuideHandUI final : public CUIBaseController {
  PREFAB_SCREEN(CGuideHandUI)

  CGuideHandPrefab* ui_main = nullptr;
  engine::TimerId tick_timer = -1;
  // The opening event's values, started when the screen shows.
  EGuideHandAction open_action = EGuideHandAction::None;
  std::string open_tip, open_argument;

 protected:
  SCREEN_SHOW_HIDE
  void VirtualTimer(engine::TimerId timer_id, double since_last, double, double, double) override;
};

SCREEN_MODULE(ui_guide_hand)

}  // namespace game
