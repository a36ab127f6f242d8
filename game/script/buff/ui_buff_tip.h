// The buff tip: why an item cannot be used now, with the blocking buff and its countdown; it
// closes itself when the buff's time runs out.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/timers.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/script/common/common_prefab.h"

namespace game {

#define PREFAB_CONTROLS_CBuffTipPrefab(ONE, ARRAY) \
  ONE(btn_close, Button, 1)                        \
  ONE(lb_title, Label, 2)                          \
  ONE(lb_reason, Label, 3)                         \
  ONE(lb_buff_name, Label, 4)                      \
  ONE(lb_time, Label, 5)                           \
  ONE(btn_icon, Button, 6)
class CBuffTipPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CBuffTipPrefab, "/gui/tip_pve.gui")

  void Fill(int32_t buff_id, const std::string& reason);
  // False when the buff's time has run out.
  bool RefreshTime();

  std::optional<int32_t> buff_id;
};

class CBuffTipUi final : public CPiecePopupUI<CBuffTipPrefab> {
  PREFAB_SCREEN(CBuffTipUi)

  engine::TimerId tick_timer = -1;

 protected:
  void VirtualTimer(engine::TimerId timer_id, double, double, double, double) override;
};

SCREEN_MODULE(ui_buff_tip)

}  // namespace game
