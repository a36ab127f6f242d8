// The battle's signal bus: signal ids with five integers and a text, delivered synchronously to
// listener lists in registration order.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/login_res/common/base_class.h"

namespace game {

#define ENUM_SIGNAL(X)                  \
  X(BATTLE_START, 1)                    \
  X(BATTLE_SEND_ARMY, 2)                \
  X(BATTLE_SUCCEED, 3)                  \
  X(BATTLE_FAIL, 4)                     \
  X(BATTLE_PREPARE_START, 5)            \
  X(BATTLE_PRESTART, 6)                 \
  X(BATTLE_END, 7)                      \
  X(RETREAT_START, 10)                  \
  X(RETREAT_END, 11)                    \
  X(PLAYER_ALL_DEAD, 12)                \
  X(TIMER_SETTLE, 13)                   \
  X(TIMER_BATTLE_DISPLAY, 14)           \
  X(TIMER_BATTLE_PREPARE_DISPLAY, 15)   \
  X(TIMER_BATTLE_START, 16)             \
  X(TIMER_BATTLE_ADD_SKILL_ENERGY, 17)  \
  X(TIMER_LEAGUE_WAR_LEFT, 22)          \
  X(TIMER_LEAGUE_WAR_LEFT_DISPLAY, 23)  \
  X(BATTLE_START_PRELOAD, 24)           \
  X(BATTLE_FIELD_ENEMY_ELIMINATED, 100) \
  X(GUIDE_BATTLE_COMPLETE, 500)         \
  X(CUSTOMIZED, 100000)

namespace SIGNAL {
#define GAME_SIGNAL_ID(name, id) inline constexpr int64_t name = id;
ENUM_SIGNAL(GAME_SIGNAL_ID)
#undef GAME_SIGNAL_ID
}  // namespace SIGNAL

// A signal as a listener receives it (the owner is bound into the callback).
struct SSignal {
  int64_t id = 0;
  int64_t v1 = 0, v2 = 0, v3 = 0, v4 = 0, v5 = 0;
  std::string text;
};

class CGameTriggerManager {
 public:
  using Delegate = CDelegate<void(const SSignal&)>;
  using Entry = Delegate::EntryPtr;
  using Callback = std::function<void(const SSignal&)>;

  CGameTriggerManager() = default;
  CGameTriggerManager(const CGameTriggerManager&) = delete;
  CGameTriggerManager& operator=(const CGameTriggerManager&) = delete;

  // Nothing for id 0 (null entry). The same owner and key may be registered twice and are then
  // called twice; key tells registrations of one owner apart for UnregisterSignal.
  Entry RegisterSignal(int64_t id, const void* owner, const void* key, Callback callback);
  // With a key: marks the first entry of (owner, key) invalid; without: every entry of owner.
  void UnregisterSignal(int64_t id, const void* owner, const void* key = nullptr);
  // Absent values are 0 and an absent text "". Nothing for id 0 or an id without a list.
  void SendSignal(int64_t id, std::optional<int64_t> v1 = {}, std::optional<int64_t> v2 = {},
                  std::optional<int64_t> v3 = {}, std::optional<int64_t> v4 = {}, std::optional<int64_t> v5 = {},
                  std::optional<std::string> text = {});
  Delegate* GetSignalDelegate(int64_t id, bool create);
  void AddGameTrigger(const void* trigger) { tbl_trigger_.push_back(trigger); }

 private:
  std::map<int64_t, std::unique_ptr<Delegate>> tbl_signal_;
  std::vector<const void*> tbl_trigger_;
};

}  // namespace game
