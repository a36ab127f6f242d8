// User settings: typed key/value pairs, optionally inside a named group, kept in a file of the
// user's data folder and saved on demand (in memory only when the engine has no such folder).
// Secrets never go here: they belong in the credential store.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/settings/store_file.h"

namespace engine {

class Console;

class Settings {
 public:
  using Value = std::variant<int64_t, double, std::string, bool>;

  // Loads the file at once; an empty path keeps the settings in memory.
  Settings(Console& console, std::filesystem::path file);

  // Getters and setters act inside the open group, else at the top level. A number read with the
  // other number getter converts (a float is cut toward zero; one out of range or not finite
  // gives the fallback); any other kind of stored value gives the fallback.
  int64_t GetInt(std::string_view key, int64_t fallback) const;
  double GetFloat(std::string_view key, double fallback) const;
  std::string GetString(std::string_view key, std::string_view fallback) const;
  bool GetBool(std::string_view key, bool fallback) const;

  void SetInt(std::string_view key, int64_t value) { Put(key, value); }
  void SetFloat(std::string_view key, double value) { Put(key, value); }
  void SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }
  void SetBool(std::string_view key, bool value) { Put(key, value); }

  bool Has(std::string_view key) const;
  void Remove(std::string_view key);

  // Groups do not nest: opening one while another is open switches to it.
  void OpenGroup(std::string_view name) { group_ = std::string(name); }
  void CloseGroup() { group_.clear(); }
  const std::string& group() const { return group_; }

  // Writes every setting to the file. Counted whether or not there is a file; false when the
  // file could not be replaced (the values stay in memory).
  bool Save();
  int save_count() const { return saves_; }

  // The stored value of a key of a group ("" for the top level), with its kind.
  std::optional<Value> Peek(std::string_view group, std::string_view key) const;

  StoreFile& file() { return file_; }

 private:
  using Group = std::map<std::string, Value, std::less<>>;
  void Put(std::string_view key, Value value);
  const Value* Find(std::string_view key) const;

  StoreFile file_;
  std::map<std::string, Group, std::less<>> groups_;  // "" is the top level
  std::string group_;
  int saves_ = 0;
};

}  // namespace engine
