// A small record file saved whole and safely: a save writes a new file beside it and renames it
// over the old one, so a crash mid-save leaves the previous file. The text format is in
// docs/formats.md ("Store files").
#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace engine {

class Console;

// Field escapes of store files: backslash, tab, line feed and carriage return.
std::string EscapeStoreField(std::string_view field);
// False on an unknown or cut escape.
bool UnescapeStoreField(std::string_view field, std::string& out);

class StoreFile {
 public:
  using Record = std::vector<std::string>;
  using RenameFn = std::function<std::error_code(const std::filesystem::path& from,
                                                 const std::filesystem::path& to)>;
  // Whether a record's fields read as the store expects.
  using RecordCheck = std::function<bool(const Record&)>;

  // what names the store in console lines ("user settings"); a private file is created readable
  // and writable by its owner alone. An empty path keeps the store in memory only.
  StoreFile(Console& console, std::filesystem::path path, std::string what, std::string header,
            std::size_t fields, bool private_file);

  // A larger file is damaged and is not read.
  static constexpr std::size_t kMaxBytes = 4u << 20;

  bool in_memory() const { return path_.empty(); }
  const std::filesystem::path& path() const { return path_; }
  // Where a damaged file is kept aside; when an earlier one is kept there, the first free of
  // damaged_path() and ".1", ".2" ... after it.
  std::filesystem::path damaged_path() const;

  // The file's records. A missing file gives none; a damaged one (not a regular file, over
  // kMaxBytes, not of the form, or a record that fails check) is renamed to damaged_path(),
  // reported with one console line, and gives none. When it cannot be kept aside, later saves are refused so that it is never overwritten.
  std::vector<Record> Load(const RecordCheck& check = {});
  // Writes every record; false (with one console line) when the file could not be replaced.
  bool Save(const std::vector<Record>& records);

  // Tests replace the final rename to simulate a crash before it.
  void SetRenameForTest(RenameFn rename) { rename_ = std::move(rename); }

 private:
  bool Parse(std::string_view bytes, const RecordCheck& check, std::vector<Record>& records,
             std::string& why) const;
  std::optional<std::filesystem::path> FreeDamagedPath() const;
  bool WriteNew(const std::filesystem::path& file, const std::string& bytes, std::string& why) const;

  Console& console_;
  std::filesystem::path path_;
  std::string what_;
  std::string header_;
  std::size_t fields_;
  bool private_file_;
  bool writable_ = true;
  RenameFn rename_;
};

}  // namespace engine
