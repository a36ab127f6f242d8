// Another player's profile card: name, portrait, id line, alliance, VIP level, counters and the
// introduction with its translate button. It shows the game client's shared record of the last
// answered player.
#pragma once
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/script/common/common_prefab.h"

namespace game {

class COtherPlayerInfo;

class CQueryPlayerInfoPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CQueryPlayerInfoPrefab";
  static constexpr const char* kLayout = "/gui/player_tarenxinxi.gui";
  static constexpr const char* kTranslateShown = "/image/gui_2/news_fanyi01.png";
  static constexpr const char* kTranslateHidden = "/image/gui_2/news_fanyi02.png";

  explicit CQueryPlayerInfoPrefab(engine::Scene* scene);

  engine::Control* lb_title = nullptr;          // 1
  engine::Control* btn_close = nullptr;         // 2
  engine::Control* lb_name = nullptr;           // 3
  engine::Control* lb_id = nullptr;             // 4
  engine::Control* btn_statistic = nullptr;     // 5
  engine::Control* lb_develop = nullptr;        // 6
  engine::Control* lb_power = nullptr;          // 7
  engine::Control* lb_kill = nullptr;           // 8
  engine::Control* lb_vip = nullptr;            // 9
  engine::Control* img_face = nullptr;          // 10
  engine::Control* lb_alliance_name = nullptr;  // 11
  engine::Control* img_flag = nullptr;          // 12
  engine::Control* lb_no_alliance = nullptr;    // 13
  engine::Control* lb_alliance_rank = nullptr;  // 14
  engine::Control* rlb_intro = nullptr;         // 15
  engine::Control* btn_translate = nullptr;     // 16

  // The whole card from the record; the name and the introduction go in as text only.
  void Refresh(const COtherPlayerInfo& info);
  void RefreshAlliance(const COtherPlayerInfo& info);
  void RefreshIntro(const COtherPlayerInfo& info);
};

class CQueryPlayerInfoUI final : public CCommonPopupUI {
 public:
  static constexpr const char* kTypeName = "CQueryPlayerInfoUI";

  explicit CQueryPlayerInfoUI(std::string name);

  CQueryPlayerInfoPrefab* ui_main = nullptr;

 protected:
  void VirtualShow() override;
};

namespace ui_query_player_info {
// The module's load: registers CQueryPlayerInfoUI.
void Init();
}  // namespace ui_query_player_info

}  // namespace game
