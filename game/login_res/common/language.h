// The language manager: remembers every dictionary file added, loads each in English with the
// chosen language laid over it, reloads them all when the language changes, and answers
// questions about the current language from "language.wov". It takes over from the boot's own
// language choice at the login stage.
#pragma once
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/login_res/common/wov_accessor.h"

namespace game {

class CLanguageMgr {
 public:
  // Created on first use.
  static CLanguageMgr& Get();
  // Forgets the manager (tests; the next Get makes a new one).
  static void Reset();

  // Replaces the function called after each language change.
  void ChangeLangCallback(std::function<void()> callback) { callback_ = std::move(callback); }
  // Remembers a full path and loads it in two steps for lang (default: the current language).
  // A missing path fails the assertion.
  void AddFile(std::string_view full_path, std::optional<std::string_view> lang = std::nullopt);
  // The same for a path below the resource root.
  void AddFileByResource(std::string_view path, std::optional<std::string_view> lang = std::nullopt);
  // Loads a downloaded source handed to the dictionary service, in two steps, its texts under
  // the language keys of lang; not remembered for reloads.
  void AddUrl(std::optional<std::string_view> lang, std::string_view source);
  // Loads every remembered file again, in the order added, for the current language.
  void Reload();
  // Sets the language, reloads and calls the change callback; true.
  bool ChangeLang(std::string_view lang);
  // ChangeLang, then stores the code as the user setting "user_lang" and raises
  // GAME_LANGUAGE_CHANGED.
  void ChangeAndSaveLang(std::string_view lang);

  const std::string& GetCurrLang() const { return lang_; }
  // Every row of wov_language, in row order (none before that table is open).
  std::vector<WovRecordPtr> GetAllLang() const;
  // CodeName and Name of a row; nothing and nothing for no row.
  static std::pair<std::optional<std::string>, std::optional<std::string>> GetLangNames(const CWovRecord* row);
  std::optional<int64_t> GetCurrLangID() const;
  // The text in upper case (a to z only) when the language is "EN".
  std::string GetTitle(std::string_view text) const;
  // Locale and IOSLanguage of the current language; none when it has no row.
  std::optional<std::pair<std::string, std::string>> GetCurrLangLocale() const;
  // Images of the current language, else of "EN", else "".
  std::string GetCurrLangLogoNameImage() const;
  std::string GetCurrLangBatteStartImage() const;
  // The language for the device language, through "lang_map.wov"; "EN" when unknown.
  std::string GetDefaultLang() const;

  // The remembered files, in the order added.
  const std::vector<std::string>& map_language_file() const { return files_; }

 private:
  CLanguageMgr() = default;
  std::string ImageOf(std::string_view column) const;

  std::vector<std::string> files_;
  std::set<std::string, std::less<>> known_;
  std::string lang_ = "CH";
  std::function<void()> callback_;
};

namespace language {
// The login stage's module set-up: the manager exists from here on, and makes the dialog titles.
void Init();
}  // namespace language

}  // namespace game
