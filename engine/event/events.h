// Game events: ids the game defines, raised with one integer and up to five texts, delivered
// to registered receivers after the engine call that raised them returns.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Engine;

struct EventArgs {
  int i = 0;
  int64_t engine_value = 0;
  std::vector<std::string> texts;  // text 1 is texts[0]; at most five

  // Text n (1-based), or "" when not given.
  const std::string& Text(int n) const;
  bool HasText(int n) const { return n >= 1 && n <= static_cast<int>(texts.size()); }
};

// Builds the arguments of a raise: EventArgs Args(3, "a", "b").
template <class... T>
EventArgs Args(int i, T&&... texts) {
  static_assert(sizeof...(T) <= 5, "an event carries at most five texts");
  return EventArgs{i, 0, {std::string(std::forward<T>(texts))...}};
}

using EventHandler = std::function<void(int id, const EventArgs&)>;
using ReceiverId = uint64_t;

class Events {
 public:
  explicit Events(Engine& engine) : engine_(engine) {}

  // The engine learns the name of an id; a name given again points at the newer id.
  void Define(int id, std::string name);
  std::optional<std::string> NameOf(int id) const;
  std::optional<int> IdOf(std::string_view name) const;

  // Queues the event. Outside any engine call it is delivered at once.
  void Raise(int id, EventArgs args = {});
  void Raise(int id, int i) { Raise(id, EventArgs{i, 0, {}}); }
  // Queues another engine effect (a dialog shown, a screen opened) behind the events raised
  // so far, so that it happens in the order asked for. Outside any engine call it runs at once.
  void Post(std::function<void()> effect);

  // A receiver of one id; active (when given) is asked at delivery time. Receivers of higher
  // priority are called first, those of equal priority in the order registered.
  ReceiverId Register(int id, EventHandler handler, std::function<bool()> active = {}, int priority = 0);
  void Unregister(ReceiverId receiver);
  void UnregisterAll(int id);

  // Delivers every queued event, in the order raised (the engine calls this).
  void DeliverPending();
  bool HasPending() const { return !queue_.empty(); }

  // Every event raised so far, for tests. An event waiting for delivery keeps its texts here
  // only, so a raise copies nothing.
  struct Raised {
    int id;
    EventArgs args;
  };
  const std::deque<Raised>& History() const { return history_; }
  void ClearHistory();

 private:
  struct Receiver {
    ReceiverId rid;
    EventHandler handler;
    std::function<bool()> active;
    int priority = 0;
  };
  Engine& engine_;
  std::unordered_map<int, std::string> names_;
  std::unordered_map<std::string, int> ids_;
  std::map<int, std::vector<Receiver>> receivers_;
  std::unordered_map<ReceiverId, int> receiver_ids_;
  struct Pending {
    int id = 0;
    const EventArgs* args = nullptr;  // in the history, or in a cleared one kept until delivered
    std::function<void()> effect;     // set for a posted effect, which carries no event
  };
  std::deque<Pending> queue_;
  // A deque keeps its entries in place as it grows, and a swap keeps them in place too.
  std::deque<Raised> history_;
  std::deque<std::deque<Raised>> cleared_;
  ReceiverId next_rid_ = 1;
  bool delivering_ = false;
};

}  // namespace engine
