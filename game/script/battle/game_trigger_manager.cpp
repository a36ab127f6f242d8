/*
 * Routes signals by id through a table of delegates. Registering creates the delegate for an id on
 * demand, while sending and unregistering only look it up, so a signal without listeners costs one
 * search and leaves no entry. Id 0 means no signal in all three calls.
 */
#include "game/script/battle/game_trigger_manager.h"

namespace game {

CGameTriggerManager::Entry CGameTriggerManager::RegisterSignal(int64_t id, const void* owner, const void* key,
                                                               Callback callback) {
  // Callers keep this null entry or skip the call, so they test an entry before using it.
  if (id == 0) return nullptr;
  return GetSignalDelegate(id, true)->AddFunction(owner, key, std::move(callback));
}

void CGameTriggerManager::UnregisterSignal(int64_t id, const void* owner, const void* key) {
  if (id == 0) return;
  Delegate* d = GetSignalDelegate(id, false);
  if (!d) return;
  if (key)
    d->SubFunction(owner, key);
  else
    d->SubFunction(owner);
}

void CGameTriggerManager::SendSignal(int64_t id, std::optional<int64_t> v1, std::optional<int64_t> v2,
                                     std::optional<int64_t> v3, std::optional<int64_t> v4, std::optional<int64_t> v5,
                                     std::optional<std::string> text) {
  if (id == 0) return;
  Delegate* d = GetSignalDelegate(id, false);
  if (!d) return;
  // Absent values become 0 or empty text, so callbacks cannot tell them from values sent as such.
  const SSignal signal{id, v1.value_or(0), v2.value_or(0), v3.value_or(0), v4.value_or(0), v5.value_or(0),
                       text.value_or("")};
  d->Run(signal);
}

CGameTriggerManager::Delegate* CGameTriggerManager::GetSignalDelegate(int64_t id, bool create) {
  auto it = tbl_signal_.find(id);
  if (it != tbl_signal_.end()) return it->second.get();
  if (!create) return nullptr;
  return tbl_signal_.emplace(id, std::make_unique<Delegate>()).first->second.get();
}

}  // namespace game
