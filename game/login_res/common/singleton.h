// The class model's singleton base: one instance of T, made on first use and reached with
// Singleton().
#pragma once
#include <memory>

namespace game {

template <class T>
class CSingleton {
 public:
  static T& Singleton() {
    if (!Slot()) Slot() = std::make_unique<T>();
    return *Slot();
  }
  static bool Exists() { return Slot() != nullptr; }
  // Drops the instance (a new run, and tests).
  static void Reset() {
    std::unique_ptr<T> gone = std::move(Slot());
    gone.reset();
  }

 private:
  static std::unique_ptr<T>& Slot() {
    static std::unique_ptr<T> instance;
    return instance;
  }
};

}  // namespace game
