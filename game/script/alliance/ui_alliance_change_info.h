// The create and edit screen of an alliance (name with its check, description, language, flag,
// join type and requirement; the creation cost, or done and dismiss), and the language picker.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/login_res/common/wov_accessor.h"
#include "game/script/common/common_prefab.h"
#include "layouts/alliance_create.h"
#include "layouts/alliance_create_language.h"

namespace game {

#define ENUM_EAllianceChangInfoShowType(X) X(Create, 1) X(Edit, 2)
GAME_DECLARE_ENUM(EAllianceChangInfoShowType, ENUM_EAllianceChangInfoShowType)

// Whether a requirement value is a whole number the wire and the detail both carry: 1 to 9
// ASCII digits.
bool g_fnAllianceRequirementValid(std::string_view text);

#define PREFAB_CONTROLS_CAllianceChangeInfoPrefab LAYOUT_alliance_create
class CAllianceChangeInfoPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CAllianceChangeInfoPrefab, "/gui/alliance_create.gui")

  // False (with the console line) for a mode that is neither Create nor Edit.
  void Open(int mode);
  void StepJoinType(int step);
  void StepRequirement(int step);
  void ShowLanguage();
  void DrawFlag();
  void SetFlag(int32_t flag_id);
  void SetLanguage(int32_t lang_id);
  void OnNameVerdict(int32_t result);

  std::optional<int> show_type;
  int32_t cur_join_type = 1;
  int32_t cur_req_type = 1;
  std::string cur_req_val = "0";
  int32_t cur_flag_id = 0;
  int32_t cur_lang_id = 0;
  std::string cur_name;
  std::string cur_desc;
  bool name_is_vaild = false;

 private:
  void RefreshDescCount();
  void ShowNameMark();
  void Create();
  void Done();
  std::optional<engine::Color> arrow_foreground_, arrow_effect_;
};

class CAllianceChangeInfoUI final : public CFramedScreen {
  PREFAB_SCREEN(CAllianceChangeInfoUI)
  CAllianceChangeInfoPrefab* ui_main = nullptr;
};

#define PREFAB_CONTROLS_CAllianceLangItemPrefab(ONE, ARRAY) ONE(btn_lang, Button, 0)
class CAllianceLangItemPrefab : public CPrefabGui {
  PREFAB_PIECE(CAllianceLangItemPrefab)
  CAllianceLangItemPrefab(int64_t id, std::string show_name);
  int64_t lang_id;
  std::string show_name;

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CAllianceLanguagePrefab LAYOUT_alliance_create_language
class CAllianceLanguagePrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CAllianceLanguagePrefab, "/gui/alliance_create_language.gui")
  static constexpr const char* kItemLayout = "/gui/alliance_create_language_item.gui";
  // (Id, ShowName) of every language row, by Id.
  std::vector<std::pair<int64_t, std::string>> languages;

 protected:
  void VirtualShowed() override;
};

class CAllianceLanguageUI final : public CFramedScreen {
  PREFAB_SCREEN(CAllianceLanguageUI)
  CAllianceLanguagePrefab* ui_main = nullptr;
};

SCREEN_MODULE(ui_alliance_change_info)

}  // namespace game
