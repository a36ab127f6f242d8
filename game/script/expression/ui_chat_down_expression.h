// The emoticon picker: three rows of ten emoticons; a pick is raised as CHAT_EDIT_EXPRESSION
// with the site the picker was opened from, and the picker stays open for the next pick.
#pragma once
#include <optional>
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"

namespace game {

class CVanoCommonBgPrefab;

#define PREFAB_CONTROLS_CChatDownExpressItemPrefab(ONE, ARRAY) \
  ONE(btn_icon, Button, 1)                                     \
  ONE(btn_light, Button, 2)
class CChatDownExpressItemPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CChatDownExpressItemPrefab";
  static constexpr const char* kLayout = "/gui/chat_insert_item1_1.gui";
  CChatDownExpressItemPrefab(int number, const int* site) : CPrefabGui(kTypeName), number(number), site(site) {}
  int number;
  const int* site;
  PREFAB_CONTROLS(PREFAB_CONTROLS_CChatDownExpressItemPrefab)

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CChatDownExpressRowItemPrefab(ONE, ARRAY) ONE(scl_items, ScrollList, 0)
class CChatDownExpressRowItemPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CChatDownExpressRowItemPrefab";
  static constexpr const char* kLayout = "/gui/chat_insert_item1_0.gui";
  CChatDownExpressRowItemPrefab(int row, const int* site) : CPrefabGui(kTypeName), row(row), site(site) {}
  int row;
  const int* site;
  PREFAB_CONTROLS(PREFAB_CONTROLS_CChatDownExpressRowItemPrefab)

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CChatExpressionMainPrefab(ONE, ARRAY) ONE(scl_rows, ScrollList, 1)
class CChatExpressionMainPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CChatExpressionMainPrefab";
  static constexpr const char* kLayout = "/gui/chat_insert.gui";
  CChatExpressionMainPrefab(engine::Scene* scene, const int* site);
  void Fill();
  const int* site;
  PREFAB_CONTROLS(PREFAB_CONTROLS_CChatExpressionMainPrefab)
};

class CChatDownExpressionUI final : public CUIBaseController {
 public:
  static constexpr const char* kTypeName = "CChatDownExpressionUI";
  explicit CChatDownExpressionUI(std::string name);

  int site;
  CVanoCommonBgPrefab* ui_bg = nullptr;
  CChatExpressionMainPrefab* ui_main = nullptr;

 protected:
  void VirtualShow() override;
  void VirtualHide() override;

 private:
  std::pair<double, double> anchor_;
};

namespace ui_chat_down_expression {
// The module load: registers the picker.
void Init();
}  // namespace ui_chat_down_expression

}  // namespace game
