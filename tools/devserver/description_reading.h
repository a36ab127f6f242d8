// Pieces of reading an account description that its parts share: reasons naming the path of
// what they refuse, the keys an object may hold, and a key's value of a wanted kind.
#pragma once
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "tools/devserver/record_json.h"

namespace devserver::reading {

using nlohmann::json;

inline std::string Quoted(const std::string& path) { return "\"" + path + "\""; }
inline std::string At(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }

inline bool Fail(std::string* error, std::string why) {
  *error = std::move(why);
  return false;
}
inline std::nullopt_t Refuse(std::string* error, std::string why) {
  *error = std::move(why);
  return std::nullopt;
}

// Refuses a key of object that is not among keys.
inline bool OnlyKeys(const json& object, const std::string& path, std::initializer_list<std::string_view> keys,
                     std::string* error) {
  for (const auto& item : object.items()) {
    bool known = false;
    for (std::string_view k : keys) known = known || item.key() == k;
    if (!known) return Fail(error, Quoted(KeyPath(path, item.key())) + " is not a key of the description");
  }
  return true;
}

// The value of key when it has the wanted kind; null when absent; none (with a failure) when
// of another kind.
inline std::optional<const json*> Get(const json& object, const std::string& path, std::string_view key,
                                      bool (json::*is_kind)() const noexcept, const char* kind, std::string* error) {
  auto it = object.find(key);
  if (it == object.end()) return static_cast<const json*>(nullptr);
  if (!((*it).*is_kind)()) {
    Fail(error, Quoted(KeyPath(path, key)) + " is not " + kind);
    return std::nullopt;
  }
  return &*it;
}

}  // namespace devserver::reading
