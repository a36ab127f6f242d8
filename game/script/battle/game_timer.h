// Battle timers: scene objects that, while on, send their index on the signal bus every interval
// of logic time, a given number of times, switched on and off by signals; and their manager.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "game/script/battle/logic_object.h"

namespace game {

struct STimerParam {
  std::optional<int64_t> index;
  double interval = 0;
  int64_t loop_count = 1;
  int64_t turn_on_signal = 0;
  int64_t turn_off_signal = 0;
  bool default_on = false;
  bool active_notice = false;
};

class CGameTimer : public CLogicObject {
 public:
  explicit CGameTimer(const STimerParam& param);
  ~CGameTimer() override;

  int64_t index() const { return index_; }
  bool IsActive() const { return active_; }
  double GetRunningTime() const;
  int timer_id() const { return timer_id_; }

  void TurnOn(std::optional<int64_t> activator);
  void TurnOff();

 private:
  void RegisterTimerSignal(int64_t id, void (CGameTimer::*handler)(const SSignal&));
  void OnTurnOn(const SSignal& s) { TurnOn(s.v1); }
  void OnTurnOff(const SSignal&) { TurnOff(); }
  void OnFiring(const TimerFiring& f);

  STimerParam param_;
  int64_t index_ = 0;
  bool active_ = false;
  int timer_id_ = -1;
  std::optional<int64_t> activator_;
  std::map<int64_t, CGameTriggerManager::Entry> signal_delegate_item_table_;
};

class CGameTimerManager {
 public:
  void AddTimerObject(const CGameTimer* timer) { tbl_timer_.push_back(timer); }
  // The list is emptied only with the manager.
  void RemoveTimerObject(const CGameTimer*) {}
  const std::vector<const CGameTimer*>& timers() const { return tbl_timer_; }

 private:
  std::vector<const CGameTimer*> tbl_timer_;
};

}  // namespace game
