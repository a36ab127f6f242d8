// The hero experience item screens: the list of owned experience items (for one hero, or leading
// to the hero select screen without one), and the tip that uses a chosen count on one hero with
// a preview of the level it reaches.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/backpack/back_pack.h"

namespace game {

class CHeroInfo;
class CVanoCommonBgPrefab;
class CPimBackBtnPrefab;

// The go-to-building tip for the command post, which raises the heroes' level cap.
void g_fnHeroOpenCommandPostTip();
// True when the hero can take no more experience before the cap (a room of 0 or less).
bool g_fnHeroRoomIsFull(const CHeroInfo& hero);

class CHeroUseExpItemPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CHeroUseExpItemPrefab";
  CHeroUseExpItemPrefab(ItemPtr item, std::optional<int64_t> hero);

  ItemPtr item_info;
  std::optional<int64_t> hero_id;
  engine::Control* img_icon = nullptr;  // 1
  engine::Control* lb_name = nullptr;   // 2
  engine::Control* lb_desc = nullptr;   // 3
  engine::Control* btn_use = nullptr;   // 4

  void UseItem();

 protected:
  void VirtualScrollListInitFinish() override;
};

class CHeroExpUseMainPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CHeroExpUseMainPrefab";
  static constexpr const char* kLayout = "/gui/hero_exp_use_main.gui";
  static constexpr const char* kRowLayout = "/gui/hero_exp_use_item.gui";
  explicit CHeroExpUseMainPrefab(engine::Scene* scene);

  engine::Control* scl_item = nullptr;  // 1

  void Init(std::optional<int64_t> hero_id);
  // The owned experience items by experience value, then item id, both ascending.
  static std::vector<ItemPtr> GetOrderUseItemArr(const std::map<int32_t, ItemPtr>& items);
};

class CHeroExpItemUI final : public CUIBaseController {
 public:
  static constexpr const char* kTypeName = "CHeroExpItemUI";
  explicit CHeroExpItemUI(std::string name);

  CVanoCommonBgPrefab* com_bg = nullptr;
  CHeroExpUseMainPrefab* hero_exp_main = nullptr;

 protected:
  void VirtualShow() override;
  void VirtualHide() override;
  void VirtualManagerReturnableStateChanged(bool returnable) override;

 private:
  std::optional<int64_t> HeroOfContext() const;
};

class CHeroExpTipPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CHeroExpTipPrefab";
  static constexpr const char* kLayout = "/gui/hero_jingyantisheng_tip.gui";
  static constexpr int kTrackId = 6;
  explicit CHeroExpTipPrefab(engine::Scene* scene);
  ~CHeroExpTipPrefab() override;

  int32_t item_id = 0;
  const CHeroInfo* hero_info = nullptr;
  int64_t item_use_num = 0;
  int ctrl_id_drag_btn = 5;
  std::unique_ptr<CPimBackBtnPrefab> back_btn;

  engine::Control* btn_cancel = nullptr;     // 1
  engine::Control* btn_confirm = nullptr;    // 2
  engine::Control* btn_add = nullptr;        // 3
  engine::Control* btn_less = nullptr;       // 4
  engine::Control* btn_drag = nullptr;       // 5
  engine::Control* lb_name = nullptr;        // 7
  engine::Control* img_head = nullptr;       // 8
  engine::Control* img_border = nullptr;     // 9
  engine::Control* lb_title = nullptr;       // 10
  engine::Control* lb_cur_level = nullptr;   // 11
  engine::Control* lb_after_level = nullptr; // 12
  engine::Control* lb_after_pct = nullptr;   // 13
  engine::Control* lb_cap = nullptr;         // 14
  engine::Control* img_item = nullptr;       // 15
  engine::Control* lb_count = nullptr;       // 16

  // False (with a console line) when the hero is not owned.
  bool Init(int32_t item, int64_t hero_id);
  int64_t GetMaxUseItem() const;
  int64_t GetRecommendUseItem() const;
  void UpdateSellNum();
  void UpdateAfterLevel();
  // The level reached from level with the gain, and the experience held at it.
  std::pair<int64_t, int64_t> GetAfterLevel(int64_t level, int64_t gain) const;
  void OnAddClick();
  void OnLessClick();
  void OnUseClick();
  void OnCloseClick();

 protected:
  void VirtualDrageCtrlProgress(int button_id, double progress_x, double progress_y) override;

 private:
  int64_t Value() const;
  int64_t Room() const;
};

class CHeroUseExpItemUI final : public CUIBaseController {
 public:
  static constexpr const char* kTypeName = "CHeroUseExpItemUI";
  explicit CHeroUseExpItemUI(std::string name);

  CHeroExpTipPrefab* ui_exp_tip = nullptr;
  CVanoCommonBgPrefab* ui_bg = nullptr;

 protected:
  void VirtualShow() override;
  void VirtualHide() override;
};

namespace ui_hero_exp_item {
// The module's load: registers the item screen and the use tip.
void Init();
}  // namespace ui_hero_exp_item

}  // namespace game
