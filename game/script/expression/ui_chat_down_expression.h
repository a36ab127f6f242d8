// The emoticon picker: three rows of ten emoticons; a pick is raised as CHAT_EDIT_EXPRESSION
// with the site the picker was opened from, and the picker stays open for the next pick.
#pragma once
#include <optional>
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/common/common_prefab.h"
#include "layouts/chat_insert_item1_1.h"

namespace game {

class CVanoCommonBgPrefab;

#define PREFAB_CONTROLS_CChatDownExpressItemPrefab LAYOUT_chat_insert_item1_1
class CChatDownExpressItemPrefab : public CPrefabGui {
  PREFAB_ROW(CChatDownExpressItemPrefab, "/gui/chat_insert_item1_1.gui")
  CChatDownExpressItemPrefab(int number, const int* site) : CPrefabGui(kTypeName), number(number), site(site) {}
  int number;
  const int* site;
};

#define PREFAB_CONTROLS_CChatDownExpressRowItemPrefab(ONE, ARRAY) ONE(scl_items, ScrollList, 0)
class CChatDownExpressRowItemPrefab : public CPrefabGui {
  PREFAB_ROW(CChatDownExpressRowItemPrefab, "/gui/chat_insert_item1_0.gui")
  CChatDownExpressRowItemPrefab(int row, const int* site) : CPrefabGui(kTypeName), row(row), site(site) {}
  int row;
  const int* site;
};

#define PREFAB_CONTROLS_CChatExpressionMainPrefab(ONE, ARRAY) ONE(scl_rows, ScrollList, 1)
class CChatExpressionMainPrefab : public CPrefabGui {
  PREFAB_PIECE(CChatExpressionMainPrefab, "/gui/chat_insert.gui")
  CChatExpressionMainPrefab(engine::Scene* scene, const int* site);
  void Fill();
  const int* site;
};

class CChatDownExpressionUI final : public CFramedScreen {
  PREFAB_SCREEN(CChatDownExpressionUI)

  int site;
  CChatExpressionMainPrefab* ui_main = nullptr;

 protected:
  void VirtualShow() override;

 private:
  std::pair<double, double> anchor_;
};

SCREEN_MODULE(ui_chat_down_expression)

}  // namespace game
