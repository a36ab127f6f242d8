// What the caches of other players and alliances share: a lookup that answers at once and marks
// a missing or stale id for the next batched query, the waiting callbacks of an id, and one
// repeating frame timer that sends each frame's batch and announces the last frame's arrivals
// with one event.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/debug/launch_debug.h"

namespace game {

// A 64-bit id in its decimal-text form: digits only, within 64 bits, and not zero ("" and "0"
// are none).
bool g_fnIsU64Id(std::string_view id);

namespace read_through_cache {
// A 64-bit count in decimal text as a number; 0 for text that is none.
int64_t DecimalValue(std::string_view text);
}  // namespace read_through_cache

template <class Entry>
class CReadThroughCache {
 public:
  using EntryPtr = std::shared_ptr<const Entry>;
  using Callback = std::function<void(const Entry&)>;

  // The frame timer's period.
  static constexpr double kFramePeriod = 1.0 / 60;
  // Seconds on the engine clock after which an id sent and never answered counts as no longer
  // in flight: the next lookup of it asks again. Nothing is re-sent by itself.
  static constexpr double kInFlightTimeout = 30;

  CReadThroughCache(const CReadThroughCache&) = delete;
  CReadThroughCache& operator=(const CReadThroughCache&) = delete;

  // Whether the id is among the arrivals that the last update event announced.
  bool IsNew(const std::string& id) const { return last_arrivals_.count(id) != 0; }
  const std::unordered_set<std::string>& NewIds() const { return last_arrivals_; }

 protected:
  // name and id_kind make the lookup's error line ("COtherPlayerRoleInfoMgr", "role id").
  CReadThroughCache(std::string_view name, std::string_view id_kind, int update_event)
      : name_(name), id_kind_(id_kind), update_event_(update_event) {
    timer_ = Eng().timers().Add(kFramePeriod, -1, [this](engine::TimerId, double) { Tick(); });
  }
  virtual ~CReadThroughCache() {
    Eng().timers().Cancel(timer_);
    for (auto& [id, entry] : entries_) entry->deleted = true;
  }

  virtual bool IsFresh(const Entry& entry) const = 0;
  virtual std::shared_ptr<Entry> MakePlaceholder(const std::string& id) const = 0;
  // Sends one request for the ids.
  virtual void SendQuery(const std::vector<std::string>& ids) = 0;

  // The entry of the id, a stored placeholder when none is held; a missing or stale one is
  // marked for the next frame's query. An id that is no id is reported and answered with a
  // placeholder that is neither stored nor queried.
  EntryPtr Lookup(const std::string& id) {
    if (!g_fnIsU64Id(id)) {
      Eng().console().Line(name_ + "_GetInfo: \"" + id + "\" is no " + id_kind_);
      g_fnDebugPrintStack();
      return MakePlaceholder(id);
    }
    auto it = entries_.find(id);
    if (it == entries_.end()) it = entries_.emplace(id, MakePlaceholder(id)).first;
    if (!IsFresh(*it->second)) to_query_.insert(id);
    return it->second;
  }

  std::vector<EntryPtr> LookupArray(const std::vector<std::string>& ids) {
    std::vector<EntryPtr> entries;
    entries.reserve(ids.size());
    for (const std::string& id : ids) entries.push_back(Lookup(id));
    return entries;
  }

  // Calls back at once with a fresh entry; otherwise keeps the callback until the id's reply
  // and looks the id up. With an owner, the callback is skipped once the owner has gone.
  void LookupAsyn(const std::string& id, Callback callback, std::weak_ptr<const void> owner, bool owned) {
    if (!g_fnIsU64Id(id)) {
      Lookup(id);
      return;
    }
    if (auto it = entries_.find(id); it != entries_.end() && IsFresh(*it->second)) {
      callback(*it->second);
      return;
    }
    waiting_[id].push_back({std::move(owner), owned, std::move(callback)});
    Lookup(id);
  }

  std::shared_ptr<Entry> Find(const std::string& id) const {
    auto it = entries_.find(id);
    return it == entries_.end() ? nullptr : it->second;
  }
  // Stores the entry under its id; one it replaces keeps its values and is marked deleted.
  void Store(const std::string& id, std::shared_ptr<Entry> entry) {
    auto [it, added] = entries_.try_emplace(id, entry);
    if (!added) {
      it->second->deleted = true;
      it->second = std::move(entry);
    }
  }
  // The reply of an id has been applied: its waiting callbacks run in order with the entry, and
  // the id leaves the sets to query and in flight and joins this frame's arrivals.
  void Arrived(const std::string& id) {
    std::shared_ptr<Entry> entry = Find(id);
    if (auto w = waiting_.find(id); w != waiting_.end()) {
      std::vector<Waiting> callbacks = std::move(w->second);
      waiting_.erase(w);
      for (const Waiting& c : callbacks)
        if (!c.owned || !c.owner.expired()) c.fn(*entry);
    }
    in_flight_.erase(id);
    to_query_.erase(id);
    arrivals_.insert(id);
  }

 private:
  struct Waiting {
    std::weak_ptr<const void> owner;
    bool owned = false;
    Callback fn;
  };

  void Tick() {
    const double now = Eng().clock().Now();
    std::vector<std::string> ids;
    ids.reserve(to_query_.size());
    for (const std::string& id : to_query_) {
      auto [it, added] = in_flight_.try_emplace(id, now);
      if (!added) {
        if (now - it->second < kInFlightTimeout) continue;
        it->second = now;
      }
      ids.push_back(id);
    }
    to_query_.clear();
    if (!ids.empty()) SendQuery(ids);
    last_arrivals_.swap(arrivals_);
    arrivals_.clear();
    if (!last_arrivals_.empty()) Raise(update_event_);
  }

  std::string name_;
  std::string id_kind_;
  int update_event_;
  engine::TimerId timer_ = 0;
  std::unordered_map<std::string, std::shared_ptr<Entry>> entries_;
  std::unordered_map<std::string, std::vector<Waiting>> waiting_;
  std::unordered_set<std::string> to_query_;
  std::unordered_map<std::string, double> in_flight_;  // id: when it was sent (engine clock)
  std::unordered_set<std::string> arrivals_;
  std::unordered_set<std::string> last_arrivals_;
};

}  // namespace game
