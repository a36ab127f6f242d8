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

class CLoadingGatePrefab : public CCustomLoadingPrefab {
 public:
  static constexpr std::string_view kTypeName = "CLoadingGatePrefab";
  static constexpr std::string_view kLayout = "/gui/loading_battle.gui";
  static constexpr const char* kLeftDoorCurve = "/curve_anim/damen_zuo.ca;1";
  static constexpr const char* kRightDoorCurve = "/curve_anim/damen_you.ca;1";
  // Controls.
  static constexpr int kProgressCircle = 1, kProgressLabel = 2, kLeftGear = 3, kRightGear = 4,
                       kLeftGearParticle = 5, kRightGearParticle = 6, kEndImage = 7, kEndParticle = 8,
                       kOpenParticle = 9;
  static const std::vector<int> kLeftDoor;   // thirteen controls
  static const std::vector<int> kRightDoor;  // seven controls

  explicit CLoadingGatePrefab(engine::Scene* scene);
  const std::vector<engine::DramaNode>& table_drama_data() const { return table_drama_data_; }

 protected:
  void VirtualShowed() override;
  void ShowProgress(double progress) override;
  void VirtualEnd() override;

 private:
  std::vector<engine::DramaNode> table_drama_data_;
};

class CBattleMapLoadingPrefab : public CCustomLoadingPrefab {
 public:
  static constexpr std::string_view kTypeName = "CBattleMapLoadingPrefab";
  static constexpr std::string_view kLayout = "/gui/loding_ready.gui";
  static constexpr int kDefaultTipCount = 2;
  // Controls.
  static constexpr int kParticle = 1, kProgressBar = 2, kPercentLabel = 3, kTipLabel = 4, kVersionLabel = 5;
  static constexpr int kDecorations[] = {6, 7, 8};

  explicit CBattleMapLoadingPrefab(engine::Scene* scene);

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

class CLoadingBattleStartPrefab : public CCustomLoadingPrefab {
 public:
  static constexpr std::string_view kTypeName = "CLoadingBattleStartPrefab";
  static constexpr std::string_view kLayout = "/gui/pve_start.gui";
  static constexpr const char* kFadeInCurve = "/curve_anim/fadein_15.ca;1";
  static constexpr const char* kLeftGunCurve = "/curve_anim/pve_start_left.ca;1";
  static constexpr const char* kRightGunCurve = "/curve_anim/pve_start_right.ca;1";
  static constexpr const char* kWordCurve = "/curve_anim/pve_start_word.ca;1";
  static constexpr const char* kFadeOutCurve = "/curve_anim/fadeout_15.ca";
  // Controls.
  static constexpr int kBackground = 1, kLeftGun = 2, kRightGun = 3, kWord = 4, kBurst1 = 5, kBurst2 = 6;

  explicit CLoadingBattleStartPrefab(engine::Scene* scene);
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
