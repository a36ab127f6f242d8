/*
 * Cuts rich text into sections by way of a hidden label, sends the plain ones to the platform's
 * translator and weaves the answers back in. The steps chain: GetToTranslateTextArr gives the
 * pieces, TranslateContentArr requests them, SetTranslateContent stores the answer and
 * GetTranslateTextResult rebuilds the text. All of them need the same source text, as it is the
 * cache key and fixes the order of sections. The requests read the cache but do not fill it; that
 * is left to the caller.
 */
#include "game/script/chat/translate_mgr.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/gui/rich_markup.h"
#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/language.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_client.h"

namespace game {

namespace {

// Null when the screen is not there or is of another type, so callers check it.
CTranslateRlbUI* Splitter() {
  return dynamic_cast<CTranslateRlbUI*>(CUIManage::Singleton().GetUIController(CTranslateRlbUI::kTypeName));
}

}  // namespace

CTransalteRlbPrefab::CTransalteRlbPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  Visible(false);
}

CTranslateRlbUI::CTranslateRlbUI(std::string name) : CUIHiddenController(std::move(name)) {
  unique_no_manage = true;
  ui_main = CreatePrefab<CTransalteRlbPrefab>(gui_scene);
}

// Each call overwrites the one label's text, which GetDisplayLabel uses too, so nothing in it
// lasts between calls. A missing label gives an empty list, while a missing screen gives none in
// SubInSection.
std::vector<CTranslateSourceData> CTranslateRlbUI::SubTxtInSection(std::string_view text) {
  std::vector<CTranslateSourceData> out;
  if (!ui_main->rlb) return out;
  ui_main->rlb->text = std::string(text);
  for (engine::RichSection& s : engine::RichSections(ui_main->rlb->text))
    out.emplace_back(std::move(s.markup), static_cast<int>(s.type));
  return out;
}

std::string CTranslateRlbUI::GetDisplayLabel(std::string_view text) {
  if (!ui_main->rlb) return "";
  ui_main->rlb->text = std::string(text);
  return engine::RichShownText(ui_main->rlb->text);
}

std::optional<std::vector<CTranslateSourceData>> CTranslateMgr::SubInSection(std::string_view text) {
  CTranslateRlbUI* splitter = Splitter();
  if (!splitter) return std::nullopt;
  return splitter->SubTxtInSection(text);
}

CTranslateMgr::Sections CTranslateMgr::GetToTranslateTextArr(std::string_view text) {
  Sections pieces;
  if (auto sections = SubInSection(text))
    for (CTranslateSourceData& s : *sections)
      if (s.IsNormalSection()) pieces.push_back(std::move(s.text));
  return pieces;
}

void CTranslateMgr::TranslateContentArr(Sections pieces, Callback callback, std::string source) {
  if (const Sections* cached = GetTranslateContent(source)) {
    // Copied because the callback may store a new result for this source, which would change the
    // cached list while it is being read.
    const Sections copy = *cached;
    if (callback) callback(copy);
    return;
  }
  // The callback is not called in this case, so a caller must not wait for it when there are no
  // pieces.
  if (pieces.empty()) return;
  Eng().translation().Translate(std::move(pieces), GetCurTranName(), std::move(callback));
}

void CTranslateMgr::TranslateContent(std::string text, std::function<void(std::optional<std::string>)> callback) {
  // Only an entry of one string can answer for a whole text; a longer one belongs to a text cut
  // into sections.
  if (const Sections* cached = GetTranslateContent(text); cached && cached->size() == 1) {
    const std::string copy = cached->front();
    if (callback) callback(copy);
    return;
  }
  Eng().translation().Translate(std::move(text), GetCurTranName(), std::move(callback));
}

void CTranslateMgr::SetTranslateContent(const std::string& source, Sections result) {
  arry_translate_info[source] = std::move(result);
}

// The pointer holds while other sources are added, but its contents change when the same source is
// stored again.
const CTranslateMgr::Sections* CTranslateMgr::GetTranslateContent(std::string_view source) const {
  const auto it = arry_translate_info.find(source);
  return it == arry_translate_info.end() ? nullptr : &it->second;
}

std::string CTranslateMgr::GetTranslateTextResult(const Sections& result, std::string_view source) {
  std::string out;
  std::size_t next = 0;
  const auto sections = SubInSection(source);
  if (!sections) return std::string(source);
  for (const CTranslateSourceData& s : *sections) {
    if (s.IsNormalSection() && next < result.size())
      out += result[next];
    else
      out += s.text;
    // Counts plain sections whether replaced or not, so strings pair by position. With plain "Hi
    // ", a link and plain " bye", the result {"Salut "} gives "Salut ", the link, " bye".
    if (s.IsNormalSection()) ++next;
  }
  return out;
}

std::optional<std::string> CTranslateMgr::GetTranNameByCodeName(std::string_view code) {
  if (!wov_language) return std::nullopt;
  const int rows = wov_language->GetRowCount().value_or(0);
  // Rows are numbered from 1. The first matching code wins; a match without a TranslateName gives
  // "", no match gives none.
  for (int row = 1; row <= rows; ++row) {
    WovRecordPtr record = wov_language->GetRowDataSafe(row);
    if (record && record->GetString("CodeName").value_or("") == code)
      return std::string(record->GetString("TranslateName").value_or(""));
  }
  return std::nullopt;
}

std::optional<std::string> CTranslateMgr::GetCurTranName() {
  return GetTranNameByCodeName(CLanguageMgr::Get().GetCurrLang());
}

namespace translate_mgr {
void Init() {
  if (g_game_client) g_game_client->mgr_translate.reset(std::make_unique<CTranslateMgr>());
  // Runs even without a game client, since the splitter belongs to the UI manager.
  g_fnCheckCallUI<CTranslateRlbUI>();
}
}  // namespace translate_mgr

}  // namespace game
