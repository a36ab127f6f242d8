/*
 * Copies of a value are deep and moves hand the table over, so no two trees share a table. Entries
 * are added and removed through ValueTable::Set, which divides them between the list part and the
 * keyed map and shifts them across when a gap opens or closes. Lookup and equality both rely on
 * that division being the same for the same entries.
 */
#include "game/login_res/common/value.h"

#include <cmath>

namespace game {

// Whole reals turn into integer keys, so 2.0 and 2 name one entry while 2.5 stays a real key. A
// NaN key would also break the ordering that the map of keys depends on.
std::optional<ValueKey> ValueKey::Real(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  // The range test keeps the cast defined; 2^63 itself is not an int64.
  if (v == std::floor(v) && v >= -9223372036854775808.0 && v < 9223372036854775808.0)
    return ValueKey(static_cast<long long>(v));
  return ValueKey(RealTag{}, v);
}

Value::Value(ValueTable table) : v_(std::make_unique<ValueTable>(std::move(table))) {}

Value::Value(const Value& other) {
  if (const auto* t = std::get_if<std::unique_ptr<ValueTable>>(&other.v_)) {
    // Copying the table copies its values, which brings nested tables back through this
    // constructor.
    v_ = std::make_unique<ValueTable>(**t);
  } else {
    std::visit(
        [this](const auto& v) {
          if constexpr (!std::is_same_v<std::decay_t<decltype(v)>, std::unique_ptr<ValueTable>>) v_ = v;
        },
        other.v_);
  }
}

Value& Value::operator=(const Value& other) {
  if (this != &other) {
    // The copy is finished before the old content is destroyed, so a value can be assigned from an
    // entry inside its own table.
    Value copy(other);
    *this = std::move(copy);
  }
  return *this;
}

// Defined here because destroying the unique_ptr needs the complete ValueTable.
Value::~Value() = default;

Value Value::Table(std::initializer_list<std::pair<ValueKey, Value>> entries) {
  ValueTable t;
  for (const auto& [k, v] : entries) t.Set(k, v);
  return Value(std::move(t));
}

Value Value::List(std::initializer_list<Value> values) {
  ValueTable t;
  // A nil adds no entry and leaves no gap: the values 1, nil, 3 end up as 1 and 3 at positions 1
  // and 2.
  for (const auto& v : values) t.Append(v);
  return Value(std::move(t));
}

std::optional<bool> Value::AsBool() const {
  if (const bool* b = std::get_if<bool>(&v_)) return *b;
  return std::nullopt;
}

std::optional<int64_t> Value::AsInt() const {
  if (const int64_t* i = std::get_if<int64_t>(&v_)) return *i;
  return std::nullopt;
}

std::optional<double> Value::AsNumber() const {
  if (const int64_t* i = std::get_if<int64_t>(&v_)) return static_cast<double>(*i);
  if (const double* d = std::get_if<double>(&v_)) return *d;
  return std::nullopt;
}

const std::string* Value::AsText() const { return std::get_if<std::string>(&v_); }

const ValueTable* Value::AsTable() const {
  const auto* t = std::get_if<std::unique_ptr<ValueTable>>(&v_);
  return t ? t->get() : nullptr;
}

ValueTable* Value::AsTable() {
  auto* t = std::get_if<std::unique_ptr<ValueTable>>(&v_);
  return t ? t->get() : nullptr;
}

bool operator==(const Value& a, const Value& b) {
  if (a.v_.index() != b.v_.index()) return false;
  // Comparing the variants directly would compare the table pointers, not their contents.
  if (const ValueTable* t = a.AsTable()) return *t == *b.AsTable();
  return a.v_ == b.v_;
}

const Value* ValueTable::Find(const ValueKey& key) const {
  // With three list entries, key 3 reads list_[2], while keys 0, -1 and 4 go to the map.
  if (key.IsInt() && key.AsInt() >= 1 && static_cast<uint64_t>(key.AsInt()) <= list_.size())
    return &list_[static_cast<std::size_t>(key.AsInt() - 1)];
  auto it = keyed_.find(key);
  return it == keyed_.end() ? nullptr : &it->second;
}

const Value& ValueTable::Get(const ValueKey& key) const {
  static const Value kNil;
  const Value* v = Find(key);
  return v ? *v : kNil;
}

// The list part always holds the longest run of keys 1, 2, 3 ... so that equal tables have equal
// parts.
void ValueTable::Set(const ValueKey& key, Value value) {
  const int64_t n = static_cast<int64_t>(list_.size());
  if (key.IsInt() && key.AsInt() >= 1 && key.AsInt() <= n) {
    const int64_t i = key.AsInt();
    if (!value.IsNil()) {
      list_[static_cast<std::size_t>(i - 1)] = std::move(value);
      return;
    }
    // Removing from the middle ends the run there, so later entries become keyed: clearing 2 in
    // {a, b, c} leaves the list {a} and the keyed entry 3 = c.
    for (int64_t k = i + 1; k <= n; ++k) keyed_.emplace(static_cast<long long>(k), std::move(list_[static_cast<std::size_t>(k - 1)]));
    list_.resize(static_cast<std::size_t>(i - 1));
    return;
  }
  if (value.IsNil()) {
    keyed_.erase(key);
    return;
  }
  if (key.IsInt() && key.AsInt() == n + 1) {
    list_.push_back(std::move(value));
    keyed_.erase(key);
    // Filling the gap may join keyed entries to the run: setting 2 = x on the list {a} with keyed
    // 3 = c gives {a, x, c}.
    for (auto it = keyed_.find(static_cast<long long>(list_.size() + 1)); it != keyed_.end();
         it = keyed_.find(static_cast<long long>(list_.size() + 1))) {
      list_.push_back(std::move(it->second));
      keyed_.erase(it);
    }
    return;
  }
  keyed_.insert_or_assign(key, std::move(value));
}

void ValueTable::ForEachTable(const std::function<void(ValueTable&)>& fn) {
  for (Value& v : list_)
    if (ValueTable* t = v.AsTable()) fn(*t);
  for (auto& [k, v] : keyed_)
    if (ValueTable* t = v.AsTable()) fn(*t);
}

void ValueTable::ForEachTable(const std::function<void(const ValueTable&)>& fn) const {
  for (const Value& v : list_)
    if (const ValueTable* t = v.AsTable()) fn(*t);
  for (const auto& [k, v] : keyed_)
    if (const ValueTable* t = v.AsTable()) fn(*t);
}

bool operator==(const ValueTable& a, const ValueTable& b) {
  return a.record_class_ == b.record_class_ && a.list_ == b.list_ && a.keyed_ == b.keyed_;
}

}  // namespace game
