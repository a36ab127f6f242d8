#include "game/script/battle/logic_message_bus.h"

#include <algorithm>
#include <cstdint>

namespace game {

namespace {
// The slot of the message id in the ascending slots (const or not), or where it would go.
template <class Slots>
auto Lower(Slots& slots, int msg_id) {
  return std::lower_bound(slots.begin(), slots.end(), msg_id, [](const auto& s, int id) { return s.first < id; });
}
}  // namespace

bool CLogicMessageBus::Has(int msg_id) const {
  auto it = Lower(table_message_, msg_id);
  return it != table_message_.end() && it->first == msg_id;
}

int64_t CLogicMessageBus::Register(int msg_id, const void* owner, std::function<void(const Message&)> fn) {
  const int64_t id = ++max_msg_delegate_item_id_;
  auto slot = Lower(table_message_, msg_id);
  if (slot == table_message_.end() || slot->first != msg_id)
    slot = table_message_.emplace(slot, msg_id, std::make_unique<Delegate>());
  Delegate* d = slot->second.get();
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
  auto it = Lower(table_message_, m.id);
  if (it == table_message_.end() || it->first != m.id) return;
  Delegate* d = it->second.get();
  const std::weak_ptr<int> alive = alive_;
  const int called = d->Run(m);
  if (alive.expired() || called > 0) return;
  // The handlers may have added or dropped ids meanwhile.
  auto again = Lower(table_message_, m.id);
  if (again != table_message_.end() && again->first == m.id && again->second.get() == d) table_message_.erase(again);
}

void CLogicMessageBus::Clear() {
  // A delegate running now survives its removal: its run ends after the current call.
  table_message_.clear();
  table_msg_delegate_item_.clear();
}

}  // namespace game
