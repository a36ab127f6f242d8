// The credential store: secrets (passwords, tokens) kept apart from the user settings, in a file
// readable by the user alone, and never printed. Every change is saved at once.
#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/settings/store_file.h"

namespace engine {

class Console;

class Credentials {
 public:
  // Loads the file at once; an empty path keeps the secrets in memory.
  Credentials(Console& console, std::filesystem::path file);

  std::optional<std::string> Get(std::string_view key) const;
  bool Has(std::string_view key) const { return secrets_.find(key) != secrets_.end(); }
  // Each gives false when the save failed; the change is kept in memory.
  bool Set(std::string_view key, std::string_view secret);
  bool Remove(std::string_view key);

  int save_count() const { return saves_; }
  StoreFile& file() { return file_; }

 private:
  bool Save();

  StoreFile file_;
  std::map<std::string, std::string, std::less<>> secrets_;
  int saves_ = 0;
};

}  // namespace engine
