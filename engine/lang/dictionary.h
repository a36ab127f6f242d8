// Language dictionaries: XML files holding each key's text in several languages. A load adds one
// language's texts; a later load lays its texts over the earlier ones.
#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Engine;

class Dictionary {
 public:
  explicit Dictionary(Engine& engine) : engine_(engine) {}

  // Adds the texts of lang from the dictionary at a resource path. A file that is missing or not
  // well-formed gives one console line and changes nothing. Plain loads report a file that holds
  // no text of lang; safe loads (the overlay of a second language) tolerate it.
  bool Load(std::string_view path, std::string_view lang);
  bool LoadSafe(std::string_view path, std::string_view lang);
  // Parses a dictionary from bytes (also the fuzzer's entry).
  bool LoadBytes(std::string_view source_name, std::string_view bytes, std::string_view lang, bool safe);

  // The text of a key, or the key itself when no dictionary holds it.
  std::string Translate(std::string_view key) const;
  bool Has(std::string_view key) const { return texts_.count(std::string(key)) != 0; }
  void Clear() { texts_.clear(); }

  struct LoadRecord {
    std::string path;
    std::string lang;
    bool safe;
  };
  // Every load asked for, in order, for tests.
  const std::vector<LoadRecord>& loads() const { return loads_; }

 private:
  Engine& engine_;
  std::unordered_map<std::string, std::string> texts_;
  std::vector<LoadRecord> loads_;
};

}  // namespace engine
