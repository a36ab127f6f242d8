/*
 * Tracks the current language and the dictionary files added so far, loading each source in
 * English first and then in the chosen language. A language change reloads the recorded files,
 * rewrites layout texts and then runs the callback; the saving variant also stores the choice and
 * raises an event. Language lists and ids come from the global wov_language accessor, which Init
 * points at a login-stage object owned here, while locale and image lookups load the table
 * themselves and do not depend on that global.
 */
#include "game/login_res/common/language.h"

#include <memory>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/common/launch_language.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/login_res/common/script_config.h"
#include "game/script/common/game_wov.h"
#include "game/script/common/setting.h"
#include "game/script/game_event.h"

namespace game {

namespace {

std::unique_ptr<CLanguageMgr> g_language_mgr;
// The login stage's own "language.wov"; the game load opens its own and takes the global.
std::unique_ptr<CWovAccessor> g_login_language;

constexpr std::string_view kEnglish = "EN";

// English first, then the language laid over it where it has texts.
template <class LoadFn>
void LoadTwoStep(std::string_view lang, LoadFn load) {
  // For "FR" the calls are ("EN", false) then ("FR", true); for "EN" only the first is made. The
  // order matters because the second pass is laid over the first.
  load(kEnglish, false);
  if (lang != kEnglish) load(lang, true);
}

// "language.wov" read afresh, and the index of the first row of a code.
std::shared_ptr<const engine::Table> LanguageTable() {
  auto load = Eng().tables().LoadFile("language.wov");
  if (!load.table) Eng().console().Line(load.error);
  return load.table;
}

std::optional<int> RowOf(const engine::Table& table, std::string_view code) {
  // Rows are counted from 0 here, unlike the accessor rows in GetAllLang, which start at 1. The
  // first row wins if a code occurs twice.
  for (int row = 0; row < table.RowCount(); ++row)
    if (table.GetStringAt(row, "CodeName") == code) return row;
  return std::nullopt;
}

// Dialog titles in the manager's form while it exists, else unchanged.
std::string MakeTitle(std::string_view text) {
  // Tests the pointer instead of calling Get(), so making a title never creates the manager.
  return g_language_mgr ? g_language_mgr->GetTitle(text) : std::string(text);
}

}  // namespace

CLanguageMgr& CLanguageMgr::Get() {
  if (!g_language_mgr) g_language_mgr.reset(new CLanguageMgr());
  return *g_language_mgr;
}

// Destroys the manager, so a reference kept from Get() dangles afterwards; the next Get() builds a
// new one.
void CLanguageMgr::Reset() { g_language_mgr.reset(); }

void CLanguageMgr::AddFile(std::string_view full_path, std::optional<std::string_view> lang) {
  g_fnDebugAssert(!full_path.empty());
  // The set keeps a path from being listed twice while files_ keeps the order of first addition. A
  // repeated path is still loaded again below. An explicit language is not remembered: Reload uses
  // lang_ for every file.
  if (known_.insert(std::string(full_path)).second) files_.emplace_back(full_path);
  auto& dictionary = Eng().dictionary();
  LoadTwoStep(lang.value_or(lang_), [&](std::string_view l, bool safe) {
    dictionary.LoadFile(std::filesystem::path(std::string(full_path)), l, safe);
  });
}

void CLanguageMgr::AddFileByResource(std::string_view path, std::optional<std::string_view> lang) {
  g_fnDebugAssert(!path.empty());
  auto& eng = Eng();
  auto full = eng.ResolveResource(path);
  if (!full) {
    eng.console().Line("language file \"" + std::string(path) + "\" is outside the resource root");
    return;
  }
  AddFile(full->string(), lang);
}

void CLanguageMgr::AddUrl(std::optional<std::string_view> lang, std::string_view source) {
  // Both passes carry the requested language: for "FR" they ask for "EN" as "FR", then "FR" as
  // "FR". Nothing is added to files_, so Reload does not repeat this source.
  const std::string as_lang(lang.value_or(lang_));
  auto& dictionary = Eng().dictionary();
  LoadTwoStep(as_lang, [&](std::string_view l, bool safe) { dictionary.LoadPending(source, l, as_lang, safe); });
}

void CLanguageMgr::Reload() {
  auto& dictionary = Eng().dictionary();
  for (const std::string& file : files_)
    LoadTwoStep(lang_, [&](std::string_view l, bool safe) { dictionary.LoadFile(file, l, safe); });
}

bool CLanguageMgr::ChangeLang(std::string_view lang) {
  // Set before Reload, which reads lang_ to choose the second pass.
  lang_ = std::string(lang);
  Reload();
  // What the layouts wrote shows in the new language too; the screens' own texts follow their refresh.
  Eng().gui().RetranslateLayoutTexts();
  // Runs last, so the callback sees the reloaded dictionary and the rewritten layouts.
  if (callback_) callback_();
  return true;
}

void CLanguageMgr::ChangeAndSaveLang(std::string_view lang) {
  ChangeLang(lang);
  auto& eng = Eng();
  // Through the game's proxy when it holds the key, so that its cache stays true.
  if (CSetting* proxy = setting::Find(""); proxy && proxy->IsDeclared("user_lang")) {
    proxy->Set("user_lang", std::string(lang));
  } else {
    eng.settings().SetString("user_lang", lang);
    eng.settings().Save();
  }
  // Raised after the choice is stored, so a handler that reads the setting gets the new language.
  eng.events().Raise(EVTID::GAME_LANGUAGE_CHANGED);
}

// Empty while no accessor is set. Rows that yield no record are skipped, so a position in the
// result need not match the row number.
std::vector<WovRecordPtr> CLanguageMgr::GetAllLang() const {
  std::vector<WovRecordPtr> rows;
  if (!wov_language) return rows;
  const int count = wov_language->GetRowCount().value_or(0);
  for (int row = 1; row <= count; ++row)
    if (auto record = wov_language->GetRowDataSafe(row)) rows.push_back(std::move(record));
  return rows;
}

std::pair<std::optional<std::string>, std::optional<std::string>> CLanguageMgr::GetLangNames(const CWovRecord* row) {
  if (!row) return {};
  auto text = [&](std::string_view column) -> std::optional<std::string> {
    // The text is copied out of the view, so the returned names do not depend on the row staying
    // alive.
    auto v = row->GetString(column);
    return v ? std::optional<std::string>(std::string(*v)) : std::nullopt;
  };
  return {text("CodeName"), text("Name")};
}

std::optional<int64_t> CLanguageMgr::GetCurrLangID() const {
  // A row without a CodeName compares as nullopt and never matches, even if lang_ is empty.
  for (const auto& row : GetAllLang())
    if (row->GetString("CodeName") == std::optional<std::string_view>(lang_)) return row->GetInt("Id");
  return std::nullopt;
}

std::string CLanguageMgr::GetTitle(std::string_view text) const {
  std::string out(text);
  // Only English titles are capitalised, and only the letters a to z: "Log in" becomes "LOG IN",
  // while other bytes, including those of multi-byte UTF-8 characters, stay as they are.
  if (lang_ != kEnglish) return out;
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::optional<std::pair<std::string, std::string>> CLanguageMgr::GetCurrLangLocale() const {
  auto table = LanguageTable();
  if (!table) return std::nullopt;
  auto row = RowOf(*table, lang_);
  // No English fallback here, unlike ImageOf: an unlisted language gives nullopt, while a listed
  // one with a blank cell gives an empty string for it.
  if (!row) return std::nullopt;
  return std::make_pair(table->GetStringAt(*row, "Locale").value_or(""),
                        table->GetStringAt(*row, "IOSLanguage").value_or(""));
}

std::string CLanguageMgr::ImageOf(std::string_view column) const {
  auto table = LanguageTable();
  if (!table) return "";
  auto row = RowOf(*table, lang_);
  // The fallback goes by row, not by cell: a listed language whose image cell is missing yields
  // "", not the English image.
  if (!row) row = RowOf(*table, kEnglish);
  if (!row) return "";
  return table->GetStringAt(*row, column).value_or("");
}

std::string CLanguageMgr::GetCurrLangLogoNameImage() const { return ImageOf("LogoNameImage"); }
std::string CLanguageMgr::GetCurrLangBatteStartImage() const { return ImageOf("BattleImage"); }

std::string CLanguageMgr::GetDefaultLang() const { return launch_language::ChooseDefaultLanguage(); }

namespace language {
void Init() {
  CLanguageMgr::Get();
  // The next assignment destroys the previous accessor, so the global is cleared first if it still
  // points there.
  if (g_login_language && wov_language == g_login_language.get()) wov_language = nullptr;
  g_login_language = std::make_unique<CWovAccessor>("language.wov");
  wov_language = g_login_language.get();
  // MakeTitle looks the manager up at each call, so the registration stays usable after Reset.
  script_config::SetTitleMaker(&MakeTitle);
}
}  // namespace language

}  // namespace game
