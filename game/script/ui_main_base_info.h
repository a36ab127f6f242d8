// The main screen's information panel: name, VIP, stamina, coins and diamonds with their
// shortcuts, and the countdown to a server shutdown less than a day away.
#pragma once
#include <string>

#include "engine/core/timers.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"

namespace game {

#define PREFAB_CONTROLS_CMainBaseInfoPrefab(ONE, ARRAY) \
  ONE(lb_player_name, Label, 101)                       \
  ONE(lbe_vip_level, ExLabel, 102)                      \
  ONE(img_vip, Image, 103)                              \
  ONE(img_player_potrait, Image, 104)                   \
  ONE(btn_player_potrait, Button, 105)                  \
  ONE(lb_tili, Label, 201)                              \
  ONE(btn_tili, Button, 202)                            \
  ONE(img_coin, Image, 402)                             \
  ONE(lb_coin, Label, 403)                              \
  ONE(img_diamond, Image, 502)                          \
  ONE(lb_diamond, Label, 503)                           \
  ONE(btn_diamond, Button, 504)                         \
  ONE(btn_shop, Button, 601)                            \
  ONE(btn_huodong, Button, 602)                         \
  ONE(img_huodong_new, Image, 603)                      \
  ONE(img_huodong_redpoint, Image, 604)                 \
  ONE(btn_chongzhi, Button, 605)                        \
  ONE(img_chongzhi_new, Image, 606)                     \
  ONE(img_chongzhi_redpoint, Image, 607)                \
  ONE(par_vip, Particle, 701)
class CMainBaseInfoPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CMainBaseInfoPrefab, "/gui/main_base_info.gui")

  // Nothing while hidden.
  void Update();
};

#define PREFAB_CONTROLS_CMainStopServerTimeFunPrefab(ONE, ARRAY) \
  ONE(btn_set, Button, 1)                                        \
  ONE(lb_time, Label, 2)
class CMainStopServerTimeFunPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CMainStopServerTimeFunPrefab, "/gui/tingfu_main.gui")

  void RefreshTimer();
};

class CMainBaseInfoUI final : public CUIBaseController {
  PREFAB_SCREEN(CMainBaseInfoUI)

  CMainBaseInfoPrefab* main_base_info = nullptr;
  CMainStopServerTimeFunPrefab* stop_server_fun = nullptr;
  engine::TimerId timer = -1;

 protected:
  SCREEN_SHOW_HIDE_TIMER
};

SCREEN_MODULE(ui_main_base_info)

}  // namespace game
