// The stamina screens: the stamina screen with its two countdowns, the day's purchases left and
// the daily-limit dialog, and the purchase screen that shows the price and sends the purchase.
#pragma once
#include <string>

#include "engine/core/timers.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/common/common_prefab.h"

namespace game {

#define PREFAB_CONTROLS_CPlayerTiliPrefab(ONE, ARRAY) \
  ONE(rlb_desc, RichLabel, 1)                         \
  ONE(lb_title, Label, 2)                             \
  ONE(lb_one_cap, Label, 3)                           \
  ONE(lb_one_time, Label, 4)                          \
  ONE(lb_all_cap, Label, 5)                           \
  ONE(lb_all_time, Label, 6)                          \
  ONE(lb_limit, Label, 7)                             \
  ONE(rlb_count, RichLabel, 8)                        \
  ONE(btn_buy, Button, 9)                             \
  ONE(btn_vip, Button, 10)
class CPlayerTiliPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CPlayerTiliPrefab, "/gui/power_tili_03_tip.gui")

  // The countdowns, the purchases left and the buy button's look.
  void Update();
  void SetTexts();
};

#define PREFAB_CONTROLS_CTiliBuyPrefab(ONE, ARRAY) \
  ONE(lb_title, Label, 1)                          \
  ONE(rlb_text1, RichLabel, 2)                     \
  ONE(rlb_text2, RichLabel, 3)                     \
  ONE(lb_price, Label, 4)                          \
  ONE(btn_buy, Button, 5)                          \
  ONE(btn_close, Button, 6)
class CTiliBuyPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CTiliBuyPrefab, "/gui/power_tili_02_tip.gui")

  void Update();
  void SetTexts();
};

// A screen with the common window frame of kind None, whose close runs close, and a one-second
// refresh while shown.
template <class Piece>
class CTiliScreenBase : public CFramedScreen {
 public:
  Piece* ui_main = nullptr;
  engine::TimerId refresh_timer = -1;

 protected:
  CTiliScreenBase(std::string name, ActionFn close) : CFramedScreen(std::move(name)) {
    ui_main = CreateFramed<Piece>(gui_scene);
    MakeFrame({.kind = EBgPrefabType::None, .close = std::move(close)});
  }
  SCREEN_SHOW_HIDE_TIMER
};

class CPlayerTiliUI final : public CTiliScreenBase<CPlayerTiliPrefab> {
  PREFAB_SCREEN(CPlayerTiliUI)
  // The daily-limit dialog, its countdown to the daily reset evaluated every second.
  static void OnBuyLimit();
};

class CTiliBuyUI final : public CTiliScreenBase<CTiliBuyPrefab> {
  PREFAB_SCREEN(CTiliBuyUI)
};

// The text of a countdown: the time left, or "" while no time reaches the target.
std::string g_fnTiliCountdownText(std::optional<int64_t> seconds);

SCREEN_MODULE(ui_player_tili)

}  // namespace game
