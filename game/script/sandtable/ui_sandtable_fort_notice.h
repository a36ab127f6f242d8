// The lord alliance's notice: a read page for everyone and an edit page with a width counter for
// the chairman of the central fort's holder.
#pragma once
#include <cstdint>
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/script/sandtable/sandtable_fort_frame.h"

namespace game {

#define PREFAB_CONTROLS_CSandtableFortNoticePrefab(ONE, ARRAY) \
  ONE(btn_close, Button, 0) ONE(lb_title, Label, 1) ONE(lb_notice, Label, 2)
class CSandtableFortNoticePrefab final : public CPrefabGui {
  PREFAB_SCENE_PIECE(CSandtableFortNoticePrefab, "/gui/sandtable_gonggao_tip_2.gui")
  void Update();
  bool empty = false;

 protected:
  void VirtualShowed() override;
};

#define PREFAB_CONTROLS_CSandtableFortNoticeEditPrefab(ONE, ARRAY)                                   \
  ONE(btn_close, Button, 0) ONE(lb_title, Label, 1) ONE(ed_notice, Edit, 2) ONE(btn_confirm, Button, 3) \
  ONE(lb_count, Label, 4)
class CSandtableFortNoticeEditPrefab final : public CPrefabGui {
  PREFAB_SCENE_PIECE(CSandtableFortNoticeEditPrefab, "/gui/sandtable_gonggao_tip.gui")
  void Update();
  bool empty = false;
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
  int tab = 1;

 protected:
  CPrefabGui* Page() override { return tab == 2 ? static_cast<CPrefabGui*>(ui_edit) : ui_read; }
};

SCREEN_MODULE(ui_sandtable_fort_notice)

}  // namespace game
