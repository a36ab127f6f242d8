// The engine console: every line the system prints goes through here, and tests read it back.
#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Console {
 public:
  explicit Console(bool echo = false) : echo_(echo) {}
  // Prints text; a text holding line breaks becomes one line per break.
  void Line(std::string_view text);
  // Every line kept, oldest first (a long run keeps only the newest kMaxLines).
  std::vector<std::string> Lines() const;
  std::size_t Count() const { return ends_.size(); }
  // True when some kept line equals text exactly.
  bool Has(std::string_view text) const;
  // True when some kept line contains part.
  bool HasPart(std::string_view part) const;
  void Clear();
  // Also writes every line to standard output (the app does; tests do not).
  void SetEcho(bool echo) { echo_ = echo; }
  // Hands every line to a listener as well (the app filters and prints them): first the kept
  // lines that no listener has heard yet (those printed before it was installed), then each new
  // one.
  void SetListener(std::function<void(const std::string&)> listener);

  static constexpr std::size_t kMaxLines = 100000;

 private:
  void Push(std::string_view line);
  std::string_view LineAt(std::size_t i) const;
  // The kept lines' bytes end to end, and where each ends, counted from the first byte ever
  // kept (base_ is the count of bytes let go before text_): a kept line is no heap block of its
  // own, so a run that prints many lines neither allocates for each nor scatters the heap.
  std::string text_;
  std::deque<std::size_t> ends_;
  std::size_t base_ = 0;
  std::size_t start_ = 0;  // where the oldest kept line begins
  bool echo_ = false;
  std::size_t unheard_ = 0;  // the newest kept lines that no listener was given
  std::function<void(const std::string&)> listener_;
};

}  // namespace engine
