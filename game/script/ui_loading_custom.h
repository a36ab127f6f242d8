// The loading pieces of the gate, radar (battle map) and battle-start loading types. Each eases
// its display toward the loader's progress over half a second and decides, at its end, when the
// loading screen closes.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/gui/gui.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/loading/ui_loading.h"
#include "layouts/loding_ready.h"
#include "layouts/pve_start.h"

namespace game {

// What the three pieces share: the loading state, the target and the eased display.
class CCustomLoadingPrefab : public CLoadingPieceGui {
 public:
  enum class EState : int { Loading = 1, WaitingEnding = 2, Ending = 3 };
  static constexpr double kCatchUpTime = 0.5;

  EState state = EState::Loading;
  double target_progress = 0;
  double current_progress = 0;
  double time_to_target = kCatchUpTime;

  void VirtualUpdateProgress(double progress) override;
  void VirtualTick(double seconds) override;
  void VirtualComplete() override;

 protected:
  CCustomLoadingPrefab(std::string_view type_name, engine::Scene* scene, std::string_view layout);
  // Back to the start of a showing: nothing reached, half a second to go.
  void ResetProgress();
  // The pieces with a progress display move it and show it; the others only count time down.
  virtual bool MovesDisplay() const { return true; }
  virtual void ShowProgress(double /*progress*/) {}
  // Ending was reached.
  virtual void VirtualEnd() = 0;
  // Stops every curve animation and every particle of the layout.
  void StopAnimations();
};

#define PREFAB_CONTROLS_CLoadingGatePrefab(ONE, ARRAY) \
  ONE(pgc_loading, ProgressCircle, 1)                  \
  ONE(lb_progress, Label, 2)                           \
  ONE(img_gear_left, Image, 3)                         \
  ONE(img_gear_right, Image, 4)                        \
  ONE(par_gear_left, Particle, 5)                      \
  ONE(par_gear_right, Particle, 6)                     \
  ONE(img_end, Image, 7)                               \
  ONE(par_loading_end, Particle, 8)                    \
  ONE(par_door_open, Particle, 9)                      \
  ARRAY(img_door_left, Image, 10, 9)                   \
  ARRAY(img_door_right, Image, 20, 6)
class CLoadingGatePrefab : public CCustomLoadingPrefab {
  PREFAB_SCENE_PIECE(CLoadingGatePrefab, "/gui/loading_battle.gui")
  static constexpr const char* kLeftDoorCurve = "/curve_anim/damen_zuo.ca;1";
  static constexpr const char* kRightDoorCurve = "/curve_anim/damen_you.ca;1";

  const std::vector<engine::DramaNode>& table_drama_data() const { return table_drama_data_; }
  // What moves with each door: thirteen controls on the left, seven on the right.
  std::vector<engine::Control*> LeftDoor() const;
  std::vector<engine::Control*> RightDoor() const;

 protected:
  void VirtualShowed() override;
  void ShowProgress(double progress) override;
  void VirtualEnd() override;

 private:
  std::vector<engine::DramaNode> table_drama_data_;
};

#define PREFAB_CONTROLS_CBattleMapLoadingPrefab LAYOUT_loding_ready
class CBattleMapLoadingPrefab : public CCustomLoadingPrefab {
  PREFAB_SCENE_PIECE(CBattleMapLoadingPrefab, "/gui/loding_ready.gui")
  static constexpr int kDefaultTipCount = 2;

  void InitShow();
  void SetControlVisible(bool visible);
  void RefreshTips();
  // The percentage of a progress: its whole per cent rounded up ("1%" for 0.001).
  static std::string PercentText(double progress);

 protected:
  // Resets, behind the loading screen's other layouts.
  void VirtualShowed() override;
  void ShowProgress(double progress) override;
  void VirtualEnd() override;
};

#define PREFAB_CONTROLS_CLoadingBattleStartPrefab LAYOUT_pve_start
class CLoadingBattleStartPrefab : public CCustomLoadingPrefab {
  PREFAB_SCENE_PIECE(CLoadingBattleStartPrefab, "/gui/pve_start.gui")
  static constexpr const char* kFadeInCurve = "/curve_anim/fadein_15.ca;1";
  static constexpr const char* kLeftGunCurve = "/curve_anim/pve_start_left.ca;1";
  static constexpr const char* kRightGunCurve = "/curve_anim/pve_start_right.ca;1";
  static constexpr const char* kWordCurve = "/curve_anim/pve_start_word.ca;1";
  static constexpr const char* kFadeOutCurve = "/curve_anim/fadeout_15.ca";

  const std::vector<engine::DramaNode>& table_drama_data() const { return table_drama_data_; }

  bool is_start = false;

 protected:
  bool MovesDisplay() const override { return false; }
  void VirtualShowed() override;
  void VirtualEnd() override;

 private:
  void DramaEnd();

  std::vector<engine::DramaNode> table_drama_data_;
  double right_gun_x_ = 0, right_gun_y_ = 0;
  int drama_id_ = 0;
};

namespace ui_loading_custom {
// The module's set-up: the three pieces join the loading screen.
void Init();
}  // namespace ui_loading_custom

}  // namespace game
