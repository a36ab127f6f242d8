// User settings: typed key/value pairs with defaults. Kept in memory here.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Settings {
 public:
  using Value = std::variant<int64_t, double, std::string, bool>;

  int64_t GetInt(std::string_view key, int64_t fallback) const;
  double GetFloat(std::string_view key, double fallback) const;
  std::string GetString(std::string_view key, std::string_view fallback) const;
  bool GetBool(std::string_view key, bool fallback) const;

  void SetInt(std::string_view key, int64_t value) { values_[std::string(key)] = value; }
  void SetFloat(std::string_view key, double value) { values_[std::string(key)] = value; }
  void SetString(std::string_view key, std::string_view value) { values_[std::string(key)] = std::string(value); }
  void SetBool(std::string_view key, bool value) { values_[std::string(key)] = value; }

  bool Has(std::string_view key) const { return values_.count(std::string(key)) != 0; }
  void Remove(std::string_view key) { values_.erase(std::string(key)); }

 private:
  template <class T>
  const T* Find(std::string_view key) const {
    auto it = values_.find(std::string(key));
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
  }
  std::map<std::string, Value> values_;
};

}  // namespace engine
