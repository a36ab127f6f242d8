// A list that holds its first N elements inside itself and only a longer one on the heap: for the
// short lists that every one of many records carries.
#pragma once
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace game {

template <class T, std::size_t N>
class InlineVector {
 public:
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;

  InlineVector() = default;
  InlineVector(const InlineVector&) = default;
  InlineVector& operator=(const InlineVector&) = default;
  // A list moved from is left empty.
  InlineVector(InlineVector&& o) noexcept
      : inline_(std::move(o.inline_)), heap_(std::move(o.heap_)), size_(std::exchange(o.size_, 0)) {}
  InlineVector& operator=(InlineVector&& o) noexcept {
    if (this == &o) return *this;
    inline_ = std::move(o.inline_);
    heap_ = std::move(o.heap_);
    size_ = std::exchange(o.size_, 0);
    return *this;
  }

  void reserve(std::size_t n) {
    if (n > N) heap_.reserve(n);
  }
  // Moving past N elements moves them all to the heap.
  template <class... A>
  T& emplace_back(A&&... args) {
    if (size_ < N) return inline_[size_++] = T(std::forward<A>(args)...);
    if (size_ == N) {
      heap_.reserve(2 * N);
      for (T& e : inline_) heap_.push_back(std::move(e));
      inline_ = {};
    }
    ++size_;
    return heap_.emplace_back(std::forward<A>(args)...);
  }
  void push_back(T value) { emplace_back(std::move(value)); }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T* begin() { return size_ <= N ? inline_.data() : heap_.data(); }
  T* end() { return begin() + size_; }
  const T* begin() const { return size_ <= N ? inline_.data() : heap_.data(); }
  const T* end() const { return begin() + size_; }
  T& operator[](std::size_t i) { return begin()[i]; }
  const T& operator[](std::size_t i) const { return begin()[i]; }

 private:
  std::array<T, N> inline_{};
  std::vector<T> heap_;
  std::size_t size_ = 0;
};

}  // namespace game
