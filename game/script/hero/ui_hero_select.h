// The hero select screen: every owned hero as a card with its level and experience bar, those
// that can still take experience first; the chosen hero goes on to the experience use tip.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"

namespace game {

class CHeroInfo;
class CVanoCommonBgPrefab;

#define PREFAB_CONTROLS_CHeroSelectItemPrefab(ONE, ARRAY) \
  ONE(img_hero, Image, 1)                                 \
  ONE(img_board, Image, 2)                                \
  ONE(lb_name, Label, 3)                                  \
  ONE(lb_level_desc, Label, 4)                            \
  ONE(lb_level, Label, 5)                                 \
  ONE(pro_exp, Progress, 6)                               \
  ONE(lb_exp, Label, 7)                                   \
  ONE(btn_select, Button, 8)
class CHeroSelectItemPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CHeroSelectItemPrefab";
  CHeroSelectItemPrefab(const CHeroInfo* hero, int32_t item);

  int64_t hero_id = 0;
  int32_t item_id = 0;
  PREFAB_CONTROLS(PREFAB_CONTROLS_CHeroSelectItemPrefab)

  void OnSelect();

 protected:
  void VirtualScrollListInitFinish() override;

 private:
  const CHeroInfo* hero_;
};

#define PREFAB_CONTROLS_CHeroSelectPrefab(ONE, ARRAY) ONE(scl_cards, ScrollList, 1)
class CHeroSelectPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CHeroSelectPrefab";
  static constexpr const char* kCardLayout = "/gui/hero_liebiao_item2_1.gui";
  CHeroSelectPrefab(int row, std::vector<const CHeroInfo*> heroes, int32_t item);

  int row = 0;
  PREFAB_CONTROLS(PREFAB_CONTROLS_CHeroSelectPrefab)

 protected:
  void VirtualScrollListInitFinish() override;

 private:
  std::vector<const CHeroInfo*> heroes_;
  int32_t item_id_;
};

#define PREFAB_CONTROLS_CHeroSelectMainPrefab(ONE, ARRAY) ONE(scl_list, ScrollList, 1)
class CHeroSelectMainPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CHeroSelectMainPrefab";
  static constexpr const char* kLayout = "/gui/hero_tongyongdi.gui";
  static constexpr const char* kRowLayout = "/gui/hero_liebiao_item2_0.gui";
  explicit CHeroSelectMainPrefab(engine::Scene* scene);

  int32_t item_id = 0;
  PREFAB_CONTROLS(PREFAB_CONTROLS_CHeroSelectMainPrefab)

  void UpdateAll(std::optional<int32_t> item = std::nullopt, std::optional<int64_t> hero_id = std::nullopt,
                 bool start_at_top = false);
};

class CHeroSelectUI final : public CUIBaseController {
 public:
  static constexpr const char* kTypeName = "CHeroSelectUI";
  explicit CHeroSelectUI(std::string name);

  CVanoCommonBgPrefab* com_bg = nullptr;
  CHeroSelectMainPrefab* select_main = nullptr;

 protected:
  void VirtualShow() override;
  void VirtualHide() override;
  void VirtualManagerReturnableStateChanged(bool returnable) override;
};

namespace ui_hero_select {
// The module's load: registers the screen.
void Init();
}  // namespace ui_hero_select

}  // namespace game
