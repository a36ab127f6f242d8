/*
 * Connects one engine object's timers and events to script callbacks. Engine calls enter through
 * the two callbacks set in the constructor, and OnTimer or OnEvent then finds the delegate by id
 * and runs it. The two tables mirror what is registered with the engine, so entries are added and
 * removed on both sides together. VirtualDestroy cuts the link before the engine object goes.
 */
#include "game/script/object_base/extended_object.h"

#include <vector>

#include "game/launch_res/debug/launch_debug.h"

namespace game {

CExtendedObject::CExtendedObject(engine::SceneObject& object) : CGameObject(object) {
  g_fnDebugAssert(GetObject() != nullptr, "CExtendedObject: no engine object");
  timer_processor_ = GetObject();
  event_receiver_ = GetObject();
  // The engine object goes before this object, whose destruction clears both callbacks first.
  timer_processor_->SetTimerCallback([this](engine::TimerId id, double a, double b, double c, double d) {
    if (IsValid()) OnTimer(id, a, b, c, d);
  });
  event_receiver_->SetEventCallback([this](int id, int64_t, const engine::EventArgs& args) {
    if (IsValid()) OnEvent(id, args);
  });
}

CExtendedObject::EventDelegate& CExtendedObject::EventList(int event_id) {
  auto it = table_event_.find(event_id);
  if (it != table_event_.end()) return it->second;
  // Only the first listener for an id registers it with the engine; later ones join the same list.
  if (event_receiver_) event_receiver_->RegisterEvent(event_id);
  return table_event_[event_id];
}

void CExtendedObject::UnregisterEvent(int event_id, const void* owner) {
  // The list may now be empty, yet the engine registration stays. OnEvent removes both when a run
  // of the list returns 0.
  if (auto it = table_event_.find(event_id); it != table_event_.end()) it->second.SubFunction(owner);
}

std::optional<engine::TimerId> CExtendedObject::CreateTimer(double interval, int count, const void* owner, TimerFn fn) {
  const std::optional<engine::TimerId> id = timer_processor_ ? timer_processor_->CreateTimer(interval, count) : std::nullopt;
  if (id) table_timer_[*id].AddFunction(owner, nullptr, std::move(fn));
  return id;
}

void CExtendedObject::DestroyTimer(engine::TimerId id) {
  auto it = table_timer_.find(id);
  if (it == table_timer_.end()) return;
  if (timer_processor_) timer_processor_->DestroyTimer(id);
  table_timer_.erase(it);
}

// The engine is told first, while the tables still name the ids to remove; clearing them earlier
// would leave those registrations behind.
void CExtendedObject::UnregisterAll() {
  CGameObject::UnregisterAll();
  for (const auto& [id, list] : table_event_)
    if (event_receiver_) event_receiver_->UnregisterEvent(id);
  for (const auto& [id, list] : table_timer_)
    if (timer_processor_) timer_processor_->DestroyTimer(id);
  table_event_.clear();
  table_timer_.clear();
}

void CExtendedObject::OnTimer(engine::TimerId id, double a, double b, double c, double d) {
  auto it = table_timer_.find(id);
  if (it == table_timer_.end()) return;
  // A callback may destroy this object and drop its last outside reference, so keep holds it until
  // Run returns.
  const auto keep = shared_from_this();
  it->second.Run(id, a, b, c, d);
}

void CExtendedObject::OnEvent(int id, const engine::EventArgs& args) {
  auto it = table_event_.find(id);
  if (it == table_event_.end()) return;
  const auto keep = shared_from_this();
  if (it->second.Run(id, args) == 0) {
    // Erased by id, because listeners may have changed the table during Run and made the iterator
    // invalid.
    table_event_.erase(id);
    if (event_receiver_) event_receiver_->UnregisterEvent(id);
  }
}

void CExtendedObject::VirtualDestroy() {
  if (timer_processor_) timer_processor_->SetTimerCallback({});
  if (event_receiver_) event_receiver_->SetEventCallback({});
  // With null pointers, a later CreateTimer gives no id and EventList registers nothing with the
  // engine.
  timer_processor_ = nullptr;
  event_receiver_ = nullptr;
}

}  // namespace game
