// Values by id where ids only grow: a vector in id order, found by binary search and walked in
// id order without a pointer chase. An erased value leaves a hole, dropped once the holes
// outnumber the values. A pointer from Find lasts until the next Add or Erase.
#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine::battle {

template <typename T>
class FlatIdTable {
 public:
  // id must be above every id added before.
  void Add(int id, const T& value) {
    slots_.push_back({id, true, value});
    ++live_;
  }

  T* Find(int id) {
    auto it = Lower(id);
    return it != slots_.end() && it->id == id && it->live ? &it->value : nullptr;
  }
  const T* Find(int id) const { return const_cast<FlatIdTable*>(this)->Find(id); }
  // Find for ids asked in ascending order: the search starts at the place `from` (0 at first)
  // that the last answer left there, and widens from it, so that ids close together cost a
  // look or two. Any place is safe: one past the id falls back to a whole search.
  T* FindFrom(int id, std::size_t& from) {
    if (from > slots_.size() || (from > 0 && slots_[from - 1].id >= id)) from = 0;
    std::size_t low = from, step = 1;
    while (low + step < slots_.size() && slots_[low + step].id < id) {
      low += step;
      step *= 2;
    }
    auto it = std::lower_bound(slots_.begin() + static_cast<std::ptrdiff_t>(low),
                               slots_.begin() + static_cast<std::ptrdiff_t>(std::min(low + step + 1, slots_.size())), id,
                               [](const Slot& s, int v) { return s.id < v; });
    from = static_cast<std::size_t>(it - slots_.begin());
    return it != slots_.end() && it->id == id && it->live ? &it->value : nullptr;
  }
  bool Contains(int id) const { return Find(id) != nullptr; }

  void Erase(int id) {
    auto it = Lower(id);
    if (it == slots_.end() || it->id != id || !it->live) return;
    it->live = false;
    it->value = T{};  // what the value holds goes now, not at the next compaction
    --live_;
    if (slots_.size() > 32 && slots_.size() - live_ > live_)
      std::erase_if(slots_, [](const Slot& s) { return !s.live; });
  }

  // fn(id, value) for every value, in id order; fn must not add or erase.
  template <typename Fn>
  void ForEach(Fn&& fn) const {
    for (const Slot& s : slots_)
      if (s.live) fn(s.id, s.value);
  }

  std::size_t Size() const { return live_; }
  void Clear() {
    slots_.clear();
    live_ = 0;
  }

 private:
  struct Slot {
    int id;
    bool live;
    T value;
  };
  typename std::vector<Slot>::iterator Lower(int id) {
    return std::lower_bound(slots_.begin(), slots_.end(), id, [](const Slot& s, int v) { return s.id < v; });
  }

  std::vector<Slot> slots_;
  std::size_t live_ = 0;
};

}  // namespace engine::battle
