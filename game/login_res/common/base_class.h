// Base containers: a multicast callback list with lazy removal, a table owning lists of objects
// by key, a stack, a 3-D vector and an RGBA colour.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/login_res/common/common_function.h"

namespace game {

namespace base_class {

// What a delegate entry compares its function by: a method pointer, a function pointer or an
// explicit key.
class FuncId {
 public:
  virtual ~FuncId() = default;
  virtual bool Equals(const FuncId& other) const = 0;
};

template <class F>
class FuncIdOf final : public FuncId {
 public:
  explicit FuncIdOf(F f) : f_(f) {}
  bool Equals(const FuncId& other) const override {
    const auto* same = dynamic_cast<const FuncIdOf*>(&other);
    return same && same->f_ == f_;
  }

 private:
  F f_;
};

}  // namespace base_class

template <class Sig>
class CDelegate;

// A multicast callback list. Removal marks an entry (valid false); a run drops the marked
// entries it passes and calls only the entries present when it started.
template <class R, class... Args>
class CDelegate<R(Args...)> {
 public:
  struct Entry {
    const void* obj = nullptr;  // the object the function belongs to; null for none
    bool valid = true;          // a holder clears it to unregister
    std::shared_ptr<const base_class::FuncId> func;
    std::function<void(Args...)> call;
  };
  using EntryPtr = std::shared_ptr<Entry>;

  CDelegate() = default;
  // Adds one entry, as AddFunction does with the same arguments.
  template <class... A>
    requires(sizeof...(A) > 0)
  explicit CDelegate(A&&... a) {
    AddFunction(std::forward<A>(a)...);
  }
  CDelegate(const CDelegate&) = delete;
  CDelegate& operator=(const CDelegate&) = delete;

  void Clear() {
    array_delegate_item_.clear();
    ++clears_;
  }

  // A method of obj, called as obj->method(args...).
  template <class T, class M>
    requires std::is_member_function_pointer_v<M>
  EntryPtr AddFunction(T* obj, M method) {
    return Add(obj, std::make_shared<const base_class::FuncIdOf<M>>(method),
               [obj, method](Args... args) { std::invoke(method, obj, std::forward<Args>(args)...); });
  }
  EntryPtr AddFunction(R (*fn)(Args...)) {
    return Add(nullptr, std::make_shared<const base_class::FuncIdOf<R (*)(Args...)>>(fn),
               [fn](Args... args) { fn(std::forward<Args>(args)...); });
  }
  // Any callable, compared by (obj, key); obj may be null.
  EntryPtr AddFunction(const void* obj, const void* key, std::function<R(Args...)> fn) {
    return Add(obj, std::make_shared<const base_class::FuncIdOf<const void*>>(key),
               [fn = std::move(fn)](Args... args) { fn(std::forward<Args>(args)...); });
  }

  // Marks every entry of obj.
  void SubFunction(const void* obj) {
    for (const EntryPtr& e : array_delegate_item_)
      if (e->obj == obj) e->valid = false;
  }
  // Marks the first entry of (obj, function), whether or not it is marked already.
  template <class T, class M>
    requires std::is_member_function_pointer_v<M>
  void SubFunction(T* obj, M method) {
    MarkFirst(obj, base_class::FuncIdOf<M>(method));
  }
  void SubFunction(R (*fn)(Args...)) { MarkFirst(nullptr, base_class::FuncIdOf<R (*)(Args...)>(fn)); }
  void SubFunction(const void* obj, const void* key) { MarkFirst(obj, base_class::FuncIdOf<const void*>(key)); }

  // Calls the valid entries present now, in order, and gives how many were called. A callback
  // that clears or destroys the delegate ends the run after its call.
  int Run(Args... args) {
    const std::weak_ptr<const int> alive = alive_;
    const uint64_t clears = clears_;
    std::size_t n = array_delegate_item_.size();
    std::size_t i = 0;
    int called = 0;
    while (i < n && i < array_delegate_item_.size()) {
      const EntryPtr entry = array_delegate_item_[i];
      if (!entry->valid) {
        array_delegate_item_.erase(array_delegate_item_.begin() + static_cast<std::ptrdiff_t>(i));
        --n;
        continue;
      }
      entry->call(args...);
      ++called;
      if (alive.expired() || clears_ != clears) break;
      ++i;
    }
    return called;
  }

  // True when the list holds no entry, marked entries not yet dropped included.
  bool IsEmpty() const { return array_delegate_item_.empty(); }
  const std::vector<EntryPtr>& array_delegate_item() const { return array_delegate_item_; }

 private:
  EntryPtr Add(const void* obj, std::shared_ptr<const base_class::FuncId> func, std::function<void(Args...)> call) {
    auto entry = std::make_shared<Entry>();
    entry->obj = obj;
    entry->func = std::move(func);
    entry->call = std::move(call);
    array_delegate_item_.push_back(entry);
    return entry;
  }

  void MarkFirst(const void* obj, const base_class::FuncId& func) {
    for (const EntryPtr& e : array_delegate_item_) {
      if (e->obj == obj && e->func->Equals(func)) {
        e->valid = false;
        return;
      }
    }
  }

  std::vector<EntryPtr> array_delegate_item_;
  uint64_t clears_ = 0;
  // Expires with the delegate, so that a run can tell that a callback destroyed it.
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

// Lists of owned objects by key. Deleting a list deletes its objects in list order.
template <class K, class T>
class CComplexTable {
 public:
  using List = std::vector<std::unique_ptr<T>>;

  CComplexTable() = default;
  ~CComplexTable() {
    auto lists = std::move(table_value_);
    table_value_.clear();
    for (auto& entry : lists) DeleteInOrder(entry.second);
  }
  CComplexTable(const CComplexTable&) = delete;
  CComplexTable& operator=(const CComplexTable&) = delete;

  // The list under key, created empty when there is none.
  List& Update(const K& key) { return table_value_[key]; }

  // Deletes the objects of the key's list and removes the key.
  void Clear(const K& key) {
    auto it = table_value_.find(key);
    if (it == table_value_.end()) return;
    List list = std::move(it->second);
    table_value_.erase(it);
    DeleteInOrder(list);
  }

  const std::map<K, List>& Pairs() const { return table_value_; }

  // Stores list under key (nothing removes the key) and hands back the previous list, whose
  // objects are not deleted.
  std::optional<List> Replace(const K& key, std::optional<List> list) {
    std::optional<List> previous;
    if (auto it = table_value_.find(key); it != table_value_.end()) {
      previous = std::move(it->second);
      table_value_.erase(it);
    }
    if (list) table_value_.emplace(key, std::move(*list));
    return previous;
  }

 private:
  static void DeleteInOrder(List& list) {
    for (auto& object : list) object.reset();
  }

  std::map<K, List> table_value_;
};

template <class T>
class CStack {
 public:
  void Push(T e) { stack_elements_.push_back(std::move(e)); }
  // The same elements in the same order; shared elements stay shared.
  CStack Clone() const { return *this; }
  std::optional<T> Top() const {
    if (stack_elements_.empty()) return std::nullopt;
    return stack_elements_.back();
  }
  std::optional<T> Pop() {
    if (stack_elements_.empty()) return std::nullopt;
    T top = std::move(stack_elements_.back());
    stack_elements_.pop_back();
    return top;
  }
  // 1-based position from the bottom of the first element equal to e, or -1.
  int Find(const T& e) const {
    for (std::size_t i = 0; i < stack_elements_.size(); ++i)
      if (stack_elements_[i] == e) return static_cast<int>(i + 1);
    return -1;
  }
  bool IsEmpty() const { return stack_elements_.empty(); }
  // One console line per element, bottom to top.
  void Debug() const {
    for (const T& e : stack_elements_) common_function::PrintLine(common_function::ValueText(e));
  }
  std::size_t Count() const { return stack_elements_.size(); }
  void Clean() { stack_elements_.clear(); }
  const std::vector<T>& stack_elements() const { return stack_elements_; }

 private:
  std::vector<T> stack_elements_;
};

// A 3-D vector of reals. Its text form shows a whole part as an integer ("1,2,0"), so vectors
// made of integers read as they were given.
class CVector {
 public:
  double x = 0;
  double y = 0;
  double z = 0;

  CVector() = default;
  CVector(double x_, double y_ = 0, double z_ = 0) : x(x_), y(y_), z(z_) {}

  friend CVector operator+(const CVector& a, const CVector& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend CVector operator-(const CVector& a, const CVector& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend CVector operator*(const CVector& a, double k) { return {a.x * k, a.y * k, a.z * k}; }
  friend CVector operator/(const CVector& a, double k) { return a * (1 / k); }
  friend bool operator==(const CVector&, const CVector&) = default;

  std::string ToString() const;
  double distancesq(const CVector& other) const;
  double distancesqxy(const CVector& other) const;
  // Sets the parts from three integers separated by ","; other text leaves the vector as it
  // was, with a console line, and gives false.
  bool FromString(std::string_view text);
  // Divides by the length: callers pass vectors of non-zero length.
  CVector GetNormalize() const;
  double GetDistance(const CVector& other) const;
  double GetLen() const;
};

// An RGBA colour; channels are never clamped.
class CColor {
 public:
  double r = 0;
  double g = 0;
  double b = 0;
  double a = 255;

  CColor() = default;
  CColor(double r_, double g_, double b_, double a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}

  friend CColor operator*(const CColor& c, double k) { return {c.r * k, c.g * k, c.b * k, c.a * k}; }
  friend CColor operator+(const CColor& c, const CColor& d) { return {c.r + d.r, c.g + d.g, c.b + d.b, c.a + d.a}; }
  friend bool operator==(const CColor&, const CColor&) = default;
};

}  // namespace game
