// Language dictionaries: XML files holding each key's text in several languages, and for a
// language the texts of its own file beside them (format in docs/formats.md). A load adds one
// language's texts; a later load lays its texts over the earlier ones. Also the device language tag, the content server's address and the download of
// one dictionary file from it.
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/file_read.h"
#include "engine/core/string_map.h"

namespace engine {

class Engine;

class Dictionary {
 public:
  explicit Dictionary(Engine& engine) : engine_(engine) {}

  // A dictionary source read as data: each key with its (language, text) pairs.
  struct Entry {
    std::string key;
    std::vector<std::pair<std::string, std::string>> texts;
  };
  using Source = std::vector<Entry>;
  // None, with the reason in error, when the bytes are not a dictionary.
  static std::optional<Source> Parse(std::string_view bytes, std::string* error = nullptr);

  // Adds the texts of lang from the dictionary at a resource path. A file that is missing, not
  // a regular file of at most kMaxFileBytes, or not a dictionary gives one console line and
  // changes nothing. Plain loads report a file that holds
  // no text of lang; safe loads (the overlay of a second language) tolerate it.
  bool Load(std::string_view path, std::string_view lang);
  bool LoadSafe(std::string_view path, std::string_view lang);
  // The same from a full file path.
  bool LoadFile(const std::filesystem::path& file, std::string_view lang, bool safe);
  // Where a language's own texts of a dictionary stand: the folder named by its code beside
  // the dictionary ("/language/PT/lang_mail.xml" for "/language/lang_mail.xml"). A load for that
  // language lays them over the dictionary's own texts of it; a code that is not letters, digits,
  // "-" and "_" (one that could leave the folder) has no such file.
  static std::string BesidePath(std::string_view path, std::string_view lang);
  // Whether every key of the dictionary file with a text of base has a text of lang too, in the
  // file or in lang's own file beside it. False when the dictionary cannot be read.
  static bool Covers(const std::filesystem::path& file, std::string_view lang, std::string_view base);
  // Parses a dictionary from bytes (also the fuzzer's entry).
  bool LoadBytes(std::string_view source_name, std::string_view bytes, std::string_view lang, bool safe);

  // The text of a key, or the key itself when no dictionary holds it.
  std::string Translate(std::string_view key) const { return std::string(TranslateView(key)); }
  // The same, valid until the dictionary next changes.
  std::string_view TranslateView(std::string_view key) const {
    auto it = texts_.find(key);
    return it == texts_.end() ? key : std::string_view(it->second);
  }
  bool Has(std::string_view key) const { return texts_.find(key) != texts_.end(); }
  void Clear() { texts_.clear(); }

  // The device's language tag ("pt_BR"), none when the device gives none.
  std::optional<std::string> DeviceLanguage() const;

  // The content server's dictionary address: none, "" and a value are three different answers.
  const std::optional<std::string>& cdn_url() const { return cdn_url_; }
  void SetCdnUrl(std::optional<std::string> url) { cdn_url_ = std::move(url); }

  // Download results.
  static constexpr int kDownloadOk = 0;
  static constexpr int kDownloadFailed = 1;          // no answer, or an error status
  static constexpr int kDownloadTimedOut = 2;
  static constexpr int kDownloadTooLarge = 3;
  static constexpr int kDownloadNotADictionary = 4;
  static constexpr std::size_t kMaxDownloadBytes = 256 * 1024;
  static constexpr std::size_t kMaxFileBytes = 16u << 20;
  static constexpr double kDefaultDownloadTimeout = 15;  // seconds on the engine clock

  // done receives the result and, with kDownloadOk, the downloaded dictionary's bytes (already
  // known to parse as one); it runs later, on the engine thread. Nothing is loaded here.
  using DownloadFn = std::function<void(int code, const std::string& source)>;
  // True when the download has started; false (with one console line) for a refused address.
  bool Download(std::string_view url, DownloadFn done);
  void SetDownloadTimeout(double seconds) { download_timeout_ = seconds; }

  // Downloaded sources are handed over under a name, loaded, then dropped. Loading one for
  // as_lang puts each key's text of lang under the key, "_" and as_lang, so the texts of every
  // language live side by side (false when no source has that name).
  void HandOver(std::string name, std::string source);
  bool LoadPending(std::string_view name, std::string_view lang, std::string_view as_lang, bool safe);
  void DropPending(std::string_view name) { pending_.erase(std::string(name)); }
  bool HasPending(std::string_view name) const { return pending_.count(std::string(name)) != 0; }

  struct LoadRecord {
    std::string path;
    std::string lang;
    bool safe;
  };
  // Every load asked for, in order, for tests.
  const std::vector<LoadRecord>& loads() const { return loads_; }

 private:
  // beside: the texts of the language's own file beside the source, laid over the source's.
  bool Apply(std::string_view source_name, const Source& source, std::string_view lang, bool safe,
             std::string_view key_suffix, const Source* beside = nullptr);
  bool LoadResource(std::string_view path, std::string_view lang, bool safe);
  bool LoadRead(std::string_view name, const FileRead& read, const FileRead& beside, std::string_view lang, bool safe);

  Engine& engine_;
  StringMap<std::string> texts_;
  std::map<std::string, std::string> pending_;
  std::optional<std::string> cdn_url_;
  double download_timeout_ = kDefaultDownloadTimeout;
  std::vector<LoadRecord> loads_;
};

}  // namespace engine
