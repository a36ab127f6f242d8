// Translation of rich text: the text is cut into sections by a hidden rich label, only the plain
// sections go to the platform's machine translation in one request, the answer is put back
// between the untouched links and images, and results are cached by source text for the run.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/login_res/common/uibase/ui_base_controller.h"

namespace game {

// One section of a rich text; type 1 is plain text.
class CTranslateSourceData {
 public:
  CTranslateSourceData(std::string text, int text_type) : text(std::move(text)), text_type(text_type) {}
  const std::string& GetText() const { return text; }
  int GetTextType() const { return text_type; }
  bool IsNormalSection() const { return text_type == 1; }

  std::string text;
  int text_type = 1;
};

class CTranslateMgr {
 public:
  using Sections = std::vector<std::string>;
  using Callback = std::function<void(std::optional<Sections>)>;

  // The strings of the plain sections, in order (none when the hidden screen is missing).
  static Sections GetToTranslateTextArr(std::string_view text);
  // A cached source answers at once; else, with at least one piece, one platform request.
  void TranslateContentArr(Sections pieces, Callback callback, std::string source);
  void TranslateContent(std::string text, std::function<void(std::optional<std::string>)> callback);
  void SetTranslateContent(const std::string& source, Sections result);
  const Sections* GetTranslateContent(std::string_view source) const;
  // The source with each plain section replaced by the next translated string; a section left
  // without one stays.
  static std::string GetTranslateTextResult(const Sections& result, std::string_view source);
  static std::optional<std::vector<CTranslateSourceData>> SubInSection(std::string_view text);
  static std::optional<std::string> GetCurTranName();
  static std::optional<std::string> GetTranNameByCodeName(std::string_view code);

  std::map<std::string, Sections, std::less<>> arry_translate_info;
};

// The hidden rich label that splits texts into sections.
#define PREFAB_CONTROLS_CTransalteRlbPrefab(ONE, ARRAY) ONE(rlb, RichLabel, 1)
class CTransalteRlbPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CTransalteRlbPrefab, "/gui/translate_rlb.gui")
};

class CTranslateRlbUI final : public CUIHiddenController {
  PREFAB_SCREEN(CTranslateRlbUI)

  std::vector<CTranslateSourceData> SubTxtInSection(std::string_view text);
  std::string GetDisplayLabel(std::string_view text);

  CTransalteRlbPrefab* ui_main = nullptr;
};

namespace translate_mgr {
// The module load: puts the translation manager on the game client and registers the hidden
// splitter screen.
void Init();
}  // namespace translate_mgr

}  // namespace game
