// The flying-rewards screen: a burst where a reward was taken, then coin or diamond pieces on
// curved paths from there to the main screen's counter, each landing with a flash, a sound and
// an event. The currency-fly manager decides which pieces fly; this screen only moves them.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/core/timers.h"
#include "game/launch_res/common/launch_enum.h"
#include "game/login_res/common/base_class.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "layouts/fly_ui.h"

namespace game {

// What flies, and so which counter it lands on.
#define ENUM_EFlyItemType(X) X(Gold, 1) X(Diamond, 2)
GAME_DECLARE_ENUM(EFlyItemType, ENUM_EFlyItemType)

// How far each piece's path may bend sideways.
#define ENUM_EFlyItemDirection(X) X(Double, 1) X(Left, 2) X(Rigtht, 3)
GAME_DECLARE_ENUM(EFlyItemDirection, ENUM_EFlyItemDirection)

// What one piece's launch is given.
struct CFlyPiece {
  double start_x = 0, start_y = 0;
  double target_x = 0, target_y = 0;
  double time = 0;
  int kind = 0;  // EFlyItemType: Gold 1, Diamond 2
  int64_t item_id = 0;
  bool short_brake = false;
  int direction = 1;  // EFlyItemDirection
  std::string end_text;
  double start_scale = 0.55, end_scale = 0.55;
};

#define PREFAB_CONTROLS_CUIFlyPosPrefab LAYOUT_fly_ui

// The start burst.
class CUIFlyStartPosPrefab final : public CPrefabGui {
  PREFAB_TYPE(CUIFlyStartPosPrefab, "/gui/fly_ui.gui")
  CUIFlyStartPosPrefab(engine::Scene* scene, double x, double y);
  PREFAB_CONTROLS(PREFAB_CONTROLS_CUIFlyPosPrefab)
};

// One flying piece.
class CUIFlyPrefab final : public CPrefabGui {
  PREFAB_TYPE(CUIFlyPrefab)
  using EndFn = std::function<void(const std::string& end_text)>;
  CUIFlyPrefab(engine::Scene* scene, int index);
  void InitData(const CFlyPiece& piece, EndFn end);
  // Advances the flight by dt; true once the piece is due to land.
  bool Tick(double dt);
  // Shows the landing once: the flash, the sound when due, the end point, the end function.
  void OnFlyFinish(bool sound);
  void Place(const CVector& at);

  int unique_index;
  double time_total = 0, time_sub_speed = 0, time_add_speed = 0, time_cur_fly = 0;
  CVector v_start_pos, v_cur_pos, v_end_pos, v_control_pos, v_cur_speed, v_sub_a;
  double sub_a_len = 0;
  std::optional<CVector> v_add_a;
  double start_z = 0;
  int fly_item_type = 0;
  int64_t fly_item_id = 0;
  EndFn fnEndCallback;
  std::string evt_args;
  double init_scale = 0.55, end_scale = 0.55, scale_speed = 0;
  bool finish_display = false;
  bool is_valid = false;
  PREFAB_CONTROLS(PREFAB_CONTROLS_CUIFlyPosPrefab)
};

class CControlFlyUI final : public CUIBaseController {
  PREFAB_SCREEN(CControlFlyUI)
  static constexpr double kLandsAt = 0.98;
  static constexpr double kTick = 0.016;
  static constexpr double kSoundGap = 0.03;
  using EndFn = CUIFlyPrefab::EndFn;
  ~CControlFlyUI() override;

  void StartNewStartPos(double x, double y);
  void StartNewFly(const CFlyPiece& piece, EndFn end);

  std::map<int, CUIFlyPrefab*> map_fly_ui;
  std::deque<int> array_free_index;
  std::set<int> map_used_index;
  int gen_free_index = 0;
  CUIFlyStartPosPrefab* stable = nullptr;
  engine::TimerId timer_fly_tick = -1;
  double cur_run_time = 0;
  double step_play_start = kSoundGap, step_play_end = kSoundGap;

 protected:
  void VirtualShow() override {}
  void VirtualHide() override {}
  void VirtualTimer(engine::TimerId timer_id, double, double running, double, double) override;

 private:
  void Free(int index);
  // Pieces and bursts are made on the screen's scene and deleted with their slot.
  std::map<int, std::unique_ptr<CUIFlyPrefab>> pieces_;
  std::unique_ptr<CUIFlyStartPosPrefab> burst_;
};

SCREEN_MODULE(ui_control_fly)

}  // namespace game
