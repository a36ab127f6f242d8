#include "game/script/battle/logic_message_bus.h"

#include <cstdint>

namespace game {

int64_t CLogicMessageBus::Register(int msg_id, const void* owner, std::function<void(const Message&)> fn) {
  const int64_t id = ++max_msg_delegate_item_id_;
  auto& d = table_message_[msg_id];
  if (!d) d = std::make_unique<Delegate>();
  table_msg_delegate_item_[id] =
      d->AddFunction(owner, reinterpret_cast<const void*>(static_cast<intptr_t>(id)), std::move(fn));
  return id;
}

void CLogicMessageBus::Unregister(int64_t registration_id) {
  auto it = table_msg_delegate_item_.find(registration_id);
  if (it == table_msg_delegate_item_.end()) return;
  it->second->valid = false;
  table_msg_delegate_item_.erase(it);
}

void CLogicMessageBus::Dispatch(const Message& m) {
  auto it = table_message_.find(m.id);
  if (it == table_message_.end()) return;
  Delegate* d = it->second.get();
  const std::weak_ptr<int> alive = alive_;
  const int called = d->Run(m);
  if (alive.expired() || called > 0) return;
  auto again = table_message_.find(m.id);
  if (again != table_message_.end() && again->second.get() == d) table_message_.erase(again);
}

void CLogicMessageBus::Clear() {
  // A delegate running now survives its removal: its run ends after the current call.
  table_message_.clear();
  table_msg_delegate_item_.clear();
}

}  // namespace game
