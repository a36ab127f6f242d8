// A small tree of values as records carry them: nil, boolean, integer, real, text, and table
// (a 1-based list part and keyed entries). Tables are held by value, so a tree never holds
// itself.
#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace game {

class ValueTable;

// A table key: an integer, a real that is not whole, or a text. A whole real is the same key as
// that integer.
class ValueKey {
 public:
  ValueKey(int v) : k_(static_cast<int64_t>(v)) {}
  ValueKey(long v) : k_(static_cast<int64_t>(v)) {}
  ValueKey(long long v) : k_(static_cast<int64_t>(v)) {}
  ValueKey(const char* v) : k_(std::string(v)) {}
  ValueKey(std::string v) : k_(std::move(v)) {}
  ValueKey(std::string_view v) : k_(std::string(v)) {}
  // The key of a real; none for a non-finite one, which cannot be a key.
  static std::optional<ValueKey> Real(double v);

  bool IsInt() const { return std::holds_alternative<int64_t>(k_); }
  bool IsReal() const { return std::holds_alternative<double>(k_); }
  bool IsText() const { return std::holds_alternative<std::string>(k_); }
  int64_t AsInt() const { return std::get<int64_t>(k_); }
  double AsReal() const { return std::get<double>(k_); }
  const std::string& AsText() const { return std::get<std::string>(k_); }

  friend bool operator==(const ValueKey& a, const ValueKey& b) { return a.k_ == b.k_; }
  friend bool operator<(const ValueKey& a, const ValueKey& b) { return a.k_ < b.k_; }

 private:
  struct RealTag {};
  ValueKey(RealTag, double v) : k_(v) {}
  std::variant<int64_t, double, std::string> k_;
};

class Value {
 public:
  enum class Kind { Nil, Boolean, Integer, Real, Text, Table };

  Value() = default;
  Value(std::nullopt_t) {}
  Value(bool v) : v_(v) {}
  Value(int v) : v_(static_cast<int64_t>(v)) {}
  Value(long v) : v_(static_cast<int64_t>(v)) {}
  Value(long long v) : v_(static_cast<int64_t>(v)) {}
  Value(double v) : v_(v) {}
  Value(const char* v) : v_(std::string(v)) {}
  Value(std::string v) : v_(std::move(v)) {}
  Value(std::string_view v) : v_(std::string(v)) {}
  Value(ValueTable table);
  Value(const Value& other);
  Value(Value&& other) noexcept = default;
  Value& operator=(const Value& other);
  Value& operator=(Value&& other) noexcept = default;
  ~Value();

  // A table from key-value pairs (a nil value adds nothing).
  static Value Table(std::initializer_list<std::pair<ValueKey, Value>> entries = {});
  // A table whose list part holds the values in order.
  static Value List(std::initializer_list<Value> values);

  Kind kind() const { return static_cast<Kind>(v_.index()); }
  bool IsNil() const { return kind() == Kind::Nil; }
  bool IsTable() const { return kind() == Kind::Table; }

  std::optional<bool> AsBool() const;
  std::optional<int64_t> AsInt() const;
  // Integers widen.
  std::optional<double> AsNumber() const;
  const std::string* AsText() const;
  const ValueTable* AsTable() const;
  ValueTable* AsTable();

  // Kinds compare strictly: the integer 5 and the real 5.0 differ.
  friend bool operator==(const Value& a, const Value& b);

 private:
  std::variant<std::monostate, bool, int64_t, double, std::string, std::unique_ptr<ValueTable>> v_;
};

class ValueTable {
 public:
  // The entry of a key, or null.
  const Value* Find(const ValueKey& key) const;
  // The entry of a key, or nil.
  const Value& Get(const ValueKey& key) const;
  // A nil value removes the entry.
  void Set(const ValueKey& key, Value value);
  // Adds at position ListSize() + 1.
  void Append(Value value) { Set(static_cast<long long>(list_.size() + 1), std::move(value)); }

  // The list part: the entries 1..n, all present.
  std::size_t ListSize() const { return list_.size(); }
  const std::vector<Value>& list() const { return list_; }
  // The other entries: integer keys outside 1..n ascending, then reals, then texts.
  const std::map<ValueKey, Value>& keyed() const { return keyed_; }
  std::size_t Count() const { return list_.size() + keyed_.size(); }
  bool Empty() const { return Count() == 0; }

  // Every table directly inside this one, for changes that keep it a table.
  void ForEachTable(const std::function<void(ValueTable&)>& fn);
  void ForEachTable(const std::function<void(const ValueTable&)>& fn) const;

  // The registered class this table was restored to ("" for a plain table).
  const std::string& record_class() const { return record_class_; }
  void set_record_class(std::string name) { record_class_ = std::move(name); }

  friend bool operator==(const ValueTable& a, const ValueTable& b);

 private:
  std::vector<Value> list_;
  std::map<ValueKey, Value> keyed_;
  std::string record_class_;
};

// Record text of the value, for test messages.
void PrintTo(const Value& value, std::ostream* os);

}  // namespace game
