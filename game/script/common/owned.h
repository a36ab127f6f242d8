// One owned object whose class may be only declared where the owner is: the deleter is taken
// where the object is handed over, so the owner can delete what it holds without knowing it.
#pragma once
#include <memory>

namespace game {

template <class T>
class Owned {
 public:
  Owned() = default;
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  ~Owned() { reset(); }

  // Takes the object over; the earlier one is deleted first.
  template <class U>
  void reset(std::unique_ptr<U> object) {
    reset();
    U* raw = object.release();
    ptr_ = raw;
    deleter_ = [](T* p) { delete static_cast<U*>(p); };
  }
  // Deletes the object, if any.
  void reset() {
    T* p = ptr_;
    auto deleter = deleter_;
    ptr_ = nullptr;
    deleter_ = nullptr;
    if (p) deleter(p);
  }

  T* get() const { return ptr_; }
  T* operator->() const { return ptr_; }
  T& operator*() const { return *ptr_; }
  explicit operator bool() const { return ptr_ != nullptr; }

 private:
  T* ptr_ = nullptr;
  void (*deleter_)(T*) = nullptr;
};

}  // namespace game
