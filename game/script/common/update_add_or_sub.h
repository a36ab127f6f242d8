// Number steppers: a label and a plus and a minus button bound to a number between a minimum and
// a maximum. A tap changes the number by one step; holding repeats the step on a 0.05-second
// timer after 0.3 seconds, with a bonus from 1.5 seconds on that grows tenfold every 0.4 seconds.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "engine/core/timers.h"
#include "engine/gui/gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"

namespace game {

class CUpdateAddOrSubBase {
 public:
  // Told of every change: the new value, the old value, the plus button's tag and the stepper.
  using AffectFn = std::function<void(double new_value, double old_value, int tag, CUpdateAddOrSubBase* stepper)>;

  static constexpr double kTimerPeriod = 0.05;
  static constexpr double kRepeatAfter = 0.3;
  static constexpr double kBonusAfter = 1.5;
  static constexpr double kBonusTenfoldEvery = 0.4;
  static constexpr double kStepOnReleaseBelow = 1;

  // The owner's scene is not used. A missing button gets no touch handling; a change function
  // needs the plus button (assertion).
  CUpdateAddOrSubBase(engine::Scene* scene, engine::Control* label, engine::Control* add, engine::Control* sub,
                      double min, double max, double step, AffectFn affect = {}, double speed = 0,
                      std::optional<double> now_num = std::nullopt);
  virtual ~CUpdateAddOrSubBase();
  CUpdateAddOrSubBase(const CUpdateAddOrSubBase&) = delete;
  CUpdateAddOrSubBase& operator=(const CUpdateAddOrSubBase&) = delete;

  engine::Control* lb_show = nullptr;
  engine::Control* btn_add = nullptr;
  engine::Control* btn_sub = nullptr;
  double val_min = 0, val_max = 0;
  double val_step = 0;
  AffectFn fun_affect;
  std::optional<double> now_num;
  double val_inc = -1;  // the bonus of the current repeat; -1 while no button is held
  double val_speed = 0;
  engine::TimerId btn_time_id = -1;
  double add_btn_time = -1, sub_btn_time = -1;  // seconds held; -1 while not held
  std::optional<double> add_run_time, sub_run_time;

  double GetMinValue() const { return val_min; }
  void SetMinValue(double v) { val_min = v; }
  double GetMaxValue() const { return val_max; }
  void SetMaxValue(double v) { val_max = v; }
  void UpdateNowNum(double v) { now_num = v; }

  // A tick of the repeat timer; another timer's tick is ignored.
  void UpdateBtnTime(engine::TimerId id, double running);
  // One step up or down, from the label's number (or the stored value).
  void UpdateVal(bool is_add);
  double CalcInc(double held) const;

 protected:
  // The new value of one step; the base has no step of its own (assertion).
  virtual double VirtualUpdateVal(bool is_add, double value);

 private:
  void OnMouse(bool is_add, const engine::ControlInput& input);
  void Press(bool is_add);
  void Release(bool is_add);
  void StopTimer();
  double& HoldTime(bool is_add) { return is_add ? add_btn_time : sub_btn_time; }
  std::optional<double>& RunTime(bool is_add) { return is_add ? add_run_time : sub_run_time; }

  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

// Steps by val_step plus the bonus, held inside the bounds.
class CUpdateAddOrSubNumber final : public CUpdateAddOrSubBase {
 public:
  using CUpdateAddOrSubBase::CUpdateAddOrSubBase;

 protected:
  double VirtualUpdateVal(bool is_add, double value) override;
};

// Steps by the rate val_step, held inside the bounds and then rounded down to a multiple of 100
// (which may fall below the minimum); the bonus takes no part.
class CUpdateAddOrSubPercent final : public CUpdateAddOrSubBase {
 public:
  using CUpdateAddOrSubBase::CUpdateAddOrSubBase;

 protected:
  double VirtualUpdateVal(bool is_add, double value) override;
};

// The repeat timers of every stepper, on the scene of the hidden timer host.
class CUpdateAddOrSubMgr {
 public:
  engine::Scene* gui_scene = nullptr;
  std::map<engine::TimerId, CUpdateAddOrSubBase*> map_timer_obj;

  void SetGuiScene(engine::Scene* scene) { gui_scene = scene; }
  // -1 without a stepper; count -1 runs until destroyed.
  engine::TimerId CreateTimer(CUpdateAddOrSubBase* stepper, double period, int count = -1);
  void DestroyTimer(engine::TimerId id);
  void OnTimer(engine::TimerId id, double running);
};

// Registered at load and never opened: its scene hosts the steppers' timers.
class CUpdateAddOrSubTimer final : public CUIHiddenController {
  PREFAB_SCREEN(CUpdateAddOrSubTimer)

 protected:
  void VirtualTimer(engine::TimerId id, double v1, double elapsed, double v3, double v4) override;
};

namespace update_add_or_sub {
// The module's load: the manager on the game client, then the timer host.
void Init();
}  // namespace update_add_or_sub

}  // namespace game
