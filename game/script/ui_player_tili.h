// The stamina screens: the stamina screen with its two countdowns, the day's purchases left and
// the daily-limit dialog, and the purchase screen that shows the price and sends the purchase.
#pragma once
#include <string>

#include "engine/core/timers.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/common/common_prefab.h"

namespace game {

class CPlayerTiliPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CPlayerTiliPrefab";
  static constexpr const char* kLayout = "/gui/power_tili_03_tip.gui";
  explicit CPlayerTiliPrefab(engine::Scene* scene);

  // The countdowns, the purchases left and the buy button's look.
  void Update();
  void SetTexts();

  engine::Control* rlb_desc = nullptr;     // 1
  engine::Control* lb_title = nullptr;     // 2
  engine::Control* lb_one_cap = nullptr;   // 3
  engine::Control* lb_one_time = nullptr;  // 4
  engine::Control* lb_all_cap = nullptr;   // 5
  engine::Control* lb_all_time = nullptr;  // 6
  engine::Control* lb_limit = nullptr;     // 7
  engine::Control* rlb_count = nullptr;    // 8
  engine::Control* btn_buy = nullptr;      // 9
  engine::Control* btn_vip = nullptr;      // 10
};

class CTiliBuyPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CTiliBuyPrefab";
  static constexpr const char* kLayout = "/gui/power_tili_02_tip.gui";
  explicit CTiliBuyPrefab(engine::Scene* scene);

  void Update();
  void SetTexts();

  engine::Control* lb_title = nullptr;   // 1
  engine::Control* rlb_text1 = nullptr;  // 2
  engine::Control* rlb_text2 = nullptr;  // 3
  engine::Control* lb_price = nullptr;   // 4
  engine::Control* btn_buy = nullptr;    // 5
  engine::Control* btn_close = nullptr;  // 6
};

// A screen with the common window frame of kind None and a one-second refresh while shown.
template <class Piece>
class CTiliScreenBase : public CUIBaseController {
 public:
  Piece* ui_main = nullptr;
  CVanoCommonBgPrefab* ui_bg = nullptr;
  engine::TimerId refresh_timer = -1;

 protected:
  using CUIBaseController::CUIBaseController;
  void VirtualShow() override;
  void VirtualHide() override;
  void VirtualTimer(engine::TimerId timer_id, double, double, double, double) override;
};

class CPlayerTiliUI final : public CTiliScreenBase<CPlayerTiliPrefab> {
 public:
  static constexpr const char* kTypeName = "CPlayerTiliUI";
  explicit CPlayerTiliUI(std::string name);
  // The daily-limit dialog, its countdown to the daily reset evaluated every second.
  static void OnBuyLimit();
};

class CTiliBuyUI final : public CTiliScreenBase<CTiliBuyPrefab> {
 public:
  static constexpr const char* kTypeName = "CTiliBuyUI";
  explicit CTiliBuyUI(std::string name);
};

// The text of a countdown: the time left, or "" while no time reaches the target.
std::string g_fnTiliCountdownText(std::optional<int64_t> seconds);

namespace ui_player_tili {
// The module's load: registers both screens.
void Init();
}  // namespace ui_player_tili

}  // namespace game
