/*
 * Runs events and posted effects from one queue in the order they came, calling an event's
 * receivers by falling priority. Raise stores the arguments in the history and queues only a
 * pointer to them, so an entry must stay in place until DeliverPending is done with it. Inside an
 * engine call both kinds just wait; outside one, an empty call is made to get them delivered.
 */
#include "engine/event/events.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

const std::string& EventArgs::Text(int n) const {
  static const std::string kEmpty;
  return HasText(n) ? texts[static_cast<std::size_t>(n - 1)] : kEmpty;
}

void Events::Define(int id, std::string name) {
  // After Define(1, "a") and Define(2, "a"), IdOf("a") gives 2 while NameOf(1) still gives "a".
  ids_[name] = id;
  names_[id] = std::move(name);
}

std::optional<std::string> Events::NameOf(int id) const {
  auto it = names_.find(id);
  if (it == names_.end()) return std::nullopt;
  return it->second;
}

std::optional<int> Events::IdOf(std::string_view name) const {
  auto it = ids_.find(std::string(name));
  if (it == ids_.end()) return std::nullopt;
  return it->second;
}

void Events::Raise(int id, EventArgs args) {
  if (args.texts.size() > 5) args.texts.resize(5);
  history_.push_back({id, std::move(args)});
  queue_.push_back({id, &history_.back().args, {}});
  if (!engine_.InCall()) engine_.Call("event", [] {});
}

void Events::ClearHistory() {
  // Events still to be delivered, or the one being delivered, read their texts from the entries.
  if (delivering_ || !queue_.empty()) {
    // The swap leaves a fresh history and keeps the old entries alive until DeliverPending ends.
    cleared_.emplace_back().swap(history_);
    return;
  }
  cleared_.clear();
  history_.clear();
}

void Events::Post(std::function<void()> effect) {
  queue_.push_back({0, nullptr, std::move(effect)});
  if (!engine_.InCall()) engine_.Call("effect", [] {});
}

ReceiverId Events::Register(int id, EventHandler handler, std::function<bool()> active, int priority) {
  ReceiverId rid = next_rid_++;
  auto& list = receivers_[id];
  // Stops at the first lower priority, so equals stay ahead: with 5, 0, 0 registered, a new 3 goes
  // second and a new 0 last.
  auto at = std::find_if(list.begin(), list.end(), [&](const Receiver& r) { return r.priority < priority; });
  list.insert(at, {rid, std::move(handler), std::move(active), priority});
  receiver_ids_[rid] = id;
  return rid;
}

void Events::Unregister(ReceiverId receiver) {
  auto it = receiver_ids_.find(receiver);
  if (it == receiver_ids_.end()) return;
  auto& list = receivers_[it->second];
  std::erase_if(list, [&](const Receiver& r) { return r.rid == receiver; });
  receiver_ids_.erase(it);
}

void Events::UnregisterAll(int id) {
  auto it = receivers_.find(id);
  if (it == receivers_.end()) return;
  for (const auto& r : it->second) receiver_ids_.erase(r.rid);
  receivers_.erase(it);
}

void Events::DeliverPending() {
  if (delivering_) return;  // the outer loop delivers what handlers raise
  delivering_ = true;
  while (!queue_.empty()) {
    Pending pending = std::move(queue_.front());
    // Taken off before anything runs, because handlers may queue more.
    queue_.pop_front();
    if (pending.effect) {
      engine_.Guard("effect", pending.effect);
      continue;
    }
    const int id = pending.id;
    const EventArgs& args = *pending.args;
    auto it = receivers_.find(id);
    if (it == receivers_.end()) continue;
    // Handlers may change the receiver list, so the ids are copied and each is looked up again on
    // its turn. A receiver registered during this event waits for the next one.
    std::vector<ReceiverId> order;
    for (const auto& r : it->second) order.push_back(r.rid);
    for (ReceiverId rid : order) {
      // A receiver removed by an earlier handler of this event is not called.
      if (!receiver_ids_.count(rid)) continue;
      const auto& list = receivers_[id];
      auto r = std::find_if(list.begin(), list.end(), [&](const Receiver& x) { return x.rid == rid; });
      if (r == list.end()) continue;
      if (r->active && !r->active()) continue;
      // A copy, so a handler that unregisters itself does not destroy the function it is running
      // in.
      EventHandler handler = r->handler;
      engine_.Guard("event", [&] { handler(id, args); });
    }
  }
  delivering_ = false;
  cleared_.clear();
}

}  // namespace engine
