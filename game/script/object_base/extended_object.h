// A scene object with timers and game-event listeners of its own, made from its engine object;
// also serves as a bare frame ticker or event listener for objects that show nothing.
#pragma once
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "game/script/object_base/game_object.h"

namespace game {

class CExtendedObject : public CGameObject {
 public:
  // Timer id, then the engine's four timer values.
  using TimerDelegate = CDelegate<void(engine::TimerId, double, double, double, double)>;
  using TimerFn = std::function<void(engine::TimerId, double, double, double, double)>;
  // Event id, the event's integer, the engine's value and the strings (in the arguments).
  using EventDelegate = CDelegate<void(int, const engine::EventArgs&)>;
  using EventFn = std::function<void(int, const engine::EventArgs&)>;

  explicit CExtendedObject(engine::SceneObject& object);

  template <class T, class M>
    requires std::is_member_function_pointer_v<M>
  void RegisterEvent(int event_id, T* owner, M method) {
    EventList(event_id).AddFunction(owner, method);
  }
  void RegisterEvent(int event_id, const void* owner, const void* key, EventFn fn) {
    EventList(event_id).AddFunction(owner, key, std::move(fn));
  }
  template <class T, class M>
    requires std::is_member_function_pointer_v<M>
  void UnregisterEvent(int event_id, T* owner, M method) {
    if (auto it = table_event_.find(event_id); it != table_event_.end()) it->second.SubFunction(owner, method);
  }
  void UnregisterEvent(int event_id, const void* owner);

  // The timer's id, or none when the engine refuses it (no entry is made).
  template <class T, class M>
    requires std::is_member_function_pointer_v<M>
  std::optional<engine::TimerId> CreateTimer(double interval, int count, T* owner, M method) {
    const std::optional<engine::TimerId> id = timer_processor_ ? timer_processor_->CreateTimer(interval, count) : std::nullopt;
    if (id) table_timer_[*id].AddFunction(owner, method);
    return id;
  }
  std::optional<engine::TimerId> CreateTimer(double interval, int count, const void* owner, TimerFn fn);
  void DestroyTimer(engine::TimerId id);
  bool HasTimer(engine::TimerId id) const { return table_timer_.count(id) != 0; }
  bool HasEventList(int event_id) const { return table_event_.count(event_id) != 0; }

  void UnregisterAll() override;

 protected:
  void VirtualDestroy() override;

 private:
  EventDelegate& EventList(int event_id);
  void OnTimer(engine::TimerId id, double a, double b, double c, double d);
  void OnEvent(int id, const engine::EventArgs& args);

  std::unordered_map<engine::TimerId, TimerDelegate> table_timer_;
  std::unordered_map<int, EventDelegate> table_event_;
  // The engine object serves as the timer processor and the event receiver.
  engine::SceneObject* timer_processor_ = nullptr;
  engine::SceneObject* event_receiver_ = nullptr;
};

}  // namespace game
