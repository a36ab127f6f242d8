// The lord alliance's notice: a read page for everyone and an edit page with a width counter for
// the chairman of the central fort's holder.
#pragma once
#include <cstdint>
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/script/sandtable/sandtable_fort_frame.h"
#include "layouts/sandtable_gonggao_tip.h"
#include "layouts/sandtable_gonggao_tip_2.h"

namespace game {

#define PREFAB_CONTROLS_CSandtableFortNoticePrefab LAYOUT_sandtable_gonggao_tip_2
class CSandtableFortNoticePrefab final : public CPrefabGui {
  PREFAB_SCENE_PIECE(CSandtableFortNoticePrefab, "/gui/sandtable_gonggao_tip_2.gui")
  void Update();
  // True while the label holds the placeholder instead of a real notice.
  bool empty = false;

 protected:
  void VirtualShowed() override;
};

#define PREFAB_CONTROLS_CSandtableFortNoticeEditPrefab LAYOUT_sandtable_gonggao_tip
class CSandtableFortNoticeEditPrefab final : public CPrefabGui {
  PREFAB_SCENE_PIECE(CSandtableFortNoticeEditPrefab, "/gui/sandtable_gonggao_tip.gui")
  void Update();
  // Needed because the placeholder sits in the edit box as ordinary text; while this is set,
  // Confirm treats the text as empty.
  bool empty = false;
  // Notice as last loaded, empty when there was none; Confirm sends only text that differs from
  // it.
  std::string content;

 protected:
  void VirtualShowed() override;

 private:
  void ShowCount(int64_t width);
  void Confirm();
};

class CSandtableFortNoticeUI final : public CSandtableFortFramedUI {
  PREFAB_SCREEN(CSandtableFortNoticeUI)
  CSandtableFortNoticePrefab* ui_read = nullptr;
  CSandtableFortNoticeEditPrefab* ui_edit = nullptr;
  // 2 selects the edit page; any other value selects the read page.
  int tab = 1;

 protected:
  // The two pages are sibling types, so the conditional needs the cast to find a common pointer
  // type.
  CPrefabGui* Page() override { return tab == 2 ? static_cast<CPrefabGui*>(ui_edit) : ui_read; }
};

SCREEN_MODULE(ui_sandtable_fort_notice)

}  // namespace game
