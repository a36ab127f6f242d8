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

class CHeroSelectItemPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CHeroSelectItemPrefab";
  CHeroSelectItemPrefab(const CHeroInfo* hero, int32_t item);

  int64_t hero_id = 0;
  int32_t item_id = 0;
  engine::Control* img_hero = nullptr;      // 1
  engine::Control* img_board = nullptr;     // 2
  engine::Control* lb_name = nullptr;       // 3
  engine::Control* lb_level_desc = nullptr; // 4
  engine::Control* lb_level = nullptr;      // 5
  engine::Control* pro_exp = nullptr;       // 6
  engine::Control* lb_exp = nullptr;        // 7
  engine::Control* btn_select = nullptr;    // 8

  void OnSelect();

 protected:
  void VirtualScrollListInitFinish() override;

 private:
  const CHeroInfo* hero_;
};

class CHeroSelectPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CHeroSelectPrefab";
  static constexpr const char* kCardLayout = "/gui/hero_liebiao_item2_1.gui";
  CHeroSelectPrefab(int row, std::vector<const CHeroInfo*> heroes, int32_t item);

  int row = 0;
  engine::Control* scl_cards = nullptr;  // 1

 protected:
  void VirtualScrollListInitFinish() override;

 private:
  std::vector<const CHeroInfo*> heroes_;
  int32_t item_id_;
};

class CHeroSelectMainPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CHeroSelectMainPrefab";
  static constexpr const char* kLayout = "/gui/hero_tongyongdi.gui";
  static constexpr const char* kRowLayout = "/gui/hero_liebiao_item2_0.gui";
  explicit CHeroSelectMainPrefab(engine::Scene* scene);

  int32_t item_id = 0;
  engine::Control* scl_list = nullptr;  // 1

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
