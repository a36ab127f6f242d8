// Another player's profile card: name, portrait, id line, alliance, VIP level, counters and the
// introduction with its translate button. It shows the game client's shared record of the last
// answered player.
#pragma once
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/script/common/common_prefab.h"

namespace game {

class COtherPlayerInfo;

#define PREFAB_CONTROLS_CQueryPlayerInfoPrefab(ONE, ARRAY) \
  ONE(lb_title, Label, 1)                                  \
  ONE(btn_close, Button, 2)                                \
  ONE(lb_name, Label, 3)                                   \
  ONE(lb_id, Label, 4)                                     \
  ONE(btn_statistic, Button, 5)                            \
  ONE(lb_develop, Label, 6)                                \
  ONE(lb_power, Label, 7)                                  \
  ONE(lb_kill, Label, 8)                                   \
  ONE(lb_vip, Label, 9)                                    \
  ONE(img_face, Image, 10)                                 \
  ONE(lb_alliance_name, Label, 11)                         \
  ONE(img_flag, Image, 12)                                 \
  ONE(img_flag_pattern, Image, 41)                         \
  ONE(img_flag_symbol, Image, 42)                          \
  ONE(lb_no_alliance, Label, 13)                           \
  ONE(lb_alliance_rank, Label, 14)                         \
  ONE(rlb_intro, RichLabel, 15)                            \
  ONE(btn_translate, Button, 16)
class CQueryPlayerInfoPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CQueryPlayerInfoPrefab, "/gui/player_tarenxinxi.gui")
  static constexpr const char* kTranslateShown = "/image/gui_2/news_fanyi01.png";
  static constexpr const char* kTranslateHidden = "/image/gui_2/news_fanyi02.png";

  // The whole card from the record; the name and the introduction go in as text only.
  void Refresh(const COtherPlayerInfo& info);
  void RefreshAlliance(const COtherPlayerInfo& info);
  void RefreshIntro(const COtherPlayerInfo& info);
};

class CQueryPlayerInfoUI final : public CPiecePopupUI<CQueryPlayerInfoPrefab> {
  PREFAB_SCREEN(CQueryPlayerInfoUI)

 protected:
  void VirtualShow() override;
};

SCREEN_MODULE(ui_query_player_info)

}  // namespace game
