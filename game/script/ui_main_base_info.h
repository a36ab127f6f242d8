// The main screen's information panel: name, VIP, stamina, coins and diamonds with their
// shortcuts, and the countdown to a server shutdown less than a day away.
#pragma once
#include <string>

#include "engine/core/timers.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"

namespace game {

class CMainBaseInfoPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CMainBaseInfoPrefab";
  static constexpr const char* kLayout = "/gui/main_base_info.gui";
  explicit CMainBaseInfoPrefab(engine::Scene* scene);

  // Nothing while hidden.
  void Update();

  engine::Control* lb_player_name = nullptr;         // 101
  engine::Control* lbe_vip_level = nullptr;          // 102
  engine::Control* img_vip = nullptr;                // 103
  engine::Control* img_player_potrait = nullptr;     // 104
  engine::Control* btn_player_potrait = nullptr;     // 105
  engine::Control* lb_tili = nullptr;                // 201
  engine::Control* btn_tili = nullptr;               // 202
  engine::Control* img_coin = nullptr;               // 402
  engine::Control* lb_coin = nullptr;                // 403
  engine::Control* img_diamond = nullptr;            // 502
  engine::Control* lb_diamond = nullptr;             // 503
  engine::Control* btn_diamond = nullptr;            // 504
  engine::Control* btn_shop = nullptr;               // 601
  engine::Control* btn_huodong = nullptr;            // 602
  engine::Control* img_huodong_new = nullptr;        // 603
  engine::Control* img_huodong_redpoint = nullptr;   // 604
  engine::Control* btn_chongzhi = nullptr;           // 605
  engine::Control* img_chongzhi_new = nullptr;       // 606
  engine::Control* img_chongzhi_redpoint = nullptr;  // 607
  engine::Control* par_vip = nullptr;                // 701
};

class CMainStopServerTimeFunPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CMainStopServerTimeFunPrefab";
  static constexpr const char* kLayout = "/gui/tingfu_main.gui";
  explicit CMainStopServerTimeFunPrefab(engine::Scene* scene);

  void RefreshTimer();

  engine::Control* btn_set = nullptr;  // 1
  engine::Control* lb_time = nullptr;  // 2
};

class CMainBaseInfoUI final : public CUIBaseController {
 public:
  static constexpr const char* kTypeName = "CMainBaseInfoUI";
  explicit CMainBaseInfoUI(std::string name);

  CMainBaseInfoPrefab* main_base_info = nullptr;
  CMainStopServerTimeFunPrefab* stop_server_fun = nullptr;
  engine::TimerId timer = -1;

 protected:
  void VirtualShow() override;
  void VirtualHide() override;
  void VirtualTimer(engine::TimerId timer_id, double, double, double, double) override;
};

namespace ui_main_base_info {
// The module load: registers the panel.
void Init();
}  // namespace ui_main_base_info

}  // namespace game
