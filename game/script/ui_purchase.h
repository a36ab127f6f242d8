// The recharge and VIP window: the six diamond products with their prices and bonuses, and the
// VIP levels one at a time with their privileges, one-time rewards and claim button. Both pages
// carry the player's VIP level and points.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/common/common_prefab.h"
#include "game/script/game_enum.h"

namespace game {

// The frame title key of a page.
std::string_view PurchaseUIBgTitle(EPurchaseUIPage page);

#define PREFAB_CONTROLS_CPurchaseVipHeader(ONE, ARRAY) \
  ONE(bar_vip, Progress, 1)                            \
  ONE(lb_points, Label, 2)                             \
  ONE(lb_level, Label, 3)
// The VIP header both pages share.
class CPurchaseVipHeader : public CPrefabGui {
 public:
  explicit CPurchaseVipHeader(const char* type_name) : CPrefabGui(type_name) {}
  void RefreshHeader();
  PREFAB_CONTROLS(PREFAB_CONTROLS_CPurchaseVipHeader)
};

#define PREFAB_CONTROLS_CPurchasePrefab(ONE, ARRAY) \
  ONE(btn_vip, Button, 4)                           \
  ARRAY(btn_buy, Button, 11, 6)                     \
  ARRAY(lb_price, Label, 21, 6)                     \
  ARRAY(lb_diamond, Label, 31, 6)                   \
  ARRAY(lb_vip_point, Label, 41, 6)                 \
  ARRAY(img_once, Image, 51, 6)                     \
  ARRAY(lb_once, Label, 61, 6)                      \
  ARRAY(img_gift, Image, 71, 6)                     \
  ARRAY(lb_gift, Label, 81, 6)
class CPurchasePrefab final : public CPurchaseVipHeader {
  PREFAB_SCENE_PIECE(CPurchasePrefab, "/gui/recharge_main.gui")
  static constexpr int kSlots = 6;
  // Header, then the product slots.
  void OnShow();
  void RefreshHeader();
  void RefreshProducts();
  // Shows the product's diamonds as one diamond reward in the reward popup.
  static void RewardTip(int32_t product_id);
};

#define PREFAB_CONTROLS_CVipPrefab(ONE, ARRAY) \
  ONE(btn_recharge, Button, 4)                 \
  ONE(btn_claim, Button, 5)                    \
  ONE(btn_prev, Button, 6)                     \
  ONE(lb_prev, Label, 7)                       \
  ONE(lb_prev_touch, Label, 8)                 \
  ONE(btn_next, Button, 9)                     \
  ONE(lb_next, Label, 10)                      \
  ONE(lb_next_touch, Label, 11)                \
  ONE(lb_title, Label, 12)                     \
  ONE(rlb_desc, RichLabel, 13)                 \
  ARRAY(img_frame, Image, 21, 5)               \
  ARRAY(btn_icon, Button, 31, 5)               \
  ARRAY(lb_count, Label, 41, 5)                \
  ONE(par_left, Particle, 51)                  \
  ONE(par_right, Particle, 52)
class CVipPrefab final : public CPurchaseVipHeader {
  PREFAB_SCENE_PIECE(CVipPrefab, "/gui/recharge_tequan.gui")
  static constexpr int kSlots = 5;
  void Init(int64_t level);
  void RefreshHeader();
  void RefreshReward(int64_t level);

  // The level the page shows (the number in the title) and the arrows' levels.
  int64_t shown_level = 0;
  std::optional<int64_t> prev_level, next_level;

 private:
  void OnClaim();
  void OnIcon(int place, const engine::ControlInput& input);
};

class CPurchaseUI final : public CFramedScreen {
  PREFAB_SCREEN(CPurchaseUI)

  void OnOpen(int page, std::optional<int64_t> level);

  CPurchasePrefab* purchase_page = nullptr;
  CVipPrefab* vip_page = nullptr;
  std::map<EPurchaseUIPage, CPurchaseVipHeader*> prefab_page;
  EPurchaseUIPage current_page = EPurchaseUIPage::Purchase;
  int64_t cur_lv = 0;

 protected:
  SCREEN_SHOW_HIDE

 private:
  // The page the context asks for; anything but 0 and 1 means Purchase.
  EPurchaseUIPage RequestedPage() const;
};

SCREEN_MODULE(ui_purchase)

}  // namespace game
