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
#include "game/script/common/common_prefab.h"
#include "layouts/hero_exp_use_item.h"

namespace game {

class CHeroInfo;

// The go-to-building tip for the command post, which raises the heroes' level cap.
void g_fnHeroOpenCommandPostTip();
// True when the hero can take no more experience before the cap (a room of 0 or less).
bool g_fnHeroRoomIsFull(const CHeroInfo& hero);

#define PREFAB_CONTROLS_CHeroUseExpItemPrefab LAYOUT_hero_exp_use_item
class CHeroUseExpItemPrefab : public CPrefabGui {
  PREFAB_PIECE(CHeroUseExpItemPrefab)
  CHeroUseExpItemPrefab(ItemPtr item, std::optional<int64_t> hero);

  ItemPtr item_info;
  std::optional<int64_t> hero_id;

  void UseItem();

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CHeroExpUseMainPrefab(ONE, ARRAY) ONE(scl_item, ScrollList, 1)
class CHeroExpUseMainPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CHeroExpUseMainPrefab, "/gui/hero_exp_use_main.gui")
  static constexpr const char* kRowLayout = "/gui/hero_exp_use_item.gui";

  void Init(std::optional<int64_t> hero_id);
  // The owned experience items by experience value, then item id, both ascending.
  static std::vector<ItemPtr> GetOrderUseItemArr(const std::map<int32_t, ItemPtr>& items);
};

class CHeroExpItemUI final : public CFramedScreen {
  PREFAB_SCREEN(CHeroExpItemUI)

  CVanoCommonBgPrefab* com_bg = nullptr;
  CHeroExpUseMainPrefab* hero_exp_main = nullptr;

 protected:
  void VirtualShow() override;

 private:
  std::optional<int64_t> HeroOfContext() const;
};

// The count is set by the stepper or by dragging btn_drag along img_track.
#define PREFAB_CONTROLS_CHeroExpTipPrefab(ONE, ARRAY) \
  ONE(btn_cancel, Button, 1)                          \
  ONE(btn_confirm, Button, 2)                         \
  ONE(btn_add, Button, 3)                             \
  ONE(btn_less, Button, 4)                            \
  ONE(btn_drag, Button, 5)                            \
  ONE(img_track, Image, 6)                            \
  ONE(lb_name, Label, 7)                              \
  ONE(img_head, Image, 8)                             \
  ONE(img_border, Image, 9)                           \
  ONE(lb_title, Label, 10)                            \
  ONE(lb_cur_level, Label, 11)                        \
  ONE(lb_after_level, Label, 12)                      \
  ONE(lb_after_pct, Label, 13)                        \
  ONE(lb_cap, Label, 14)                              \
  ONE(img_item, Image, 15)                            \
  ONE(lb_count, Label, 16)
class CHeroExpTipPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CHeroExpTipPrefab, "/gui/hero_jingyantisheng_tip.gui")
  ~CHeroExpTipPrefab() override;

  int32_t item_id = 0;
  const CHeroInfo* hero_info = nullptr;
  int64_t item_use_num = 0;
  std::unique_ptr<CPimBackBtnPrefab> back_btn;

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

class CHeroUseExpItemUI final : public CCommonPopupUI {
  PREFAB_SCREEN(CHeroUseExpItemUI)

  CHeroExpTipPrefab* ui_exp_tip = nullptr;

 protected:
  SCREEN_SHOW_HIDE
};

SCREEN_MODULE(ui_hero_exp_item)

}  // namespace game
