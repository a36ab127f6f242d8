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
 public:
  static constexpr const char* kTypeName = "CBuffTipPrefab";
  static constexpr const char* kLayout = "/gui/tip_pve.gui";
  explicit CBuffTipPrefab(engine::Scene* scene);

  void Fill(int32_t buff_id, const std::string& reason);
  // False when the buff's time has run out.
  bool RefreshTime();

  std::optional<int32_t> buff_id;
  PREFAB_CONTROLS(PREFAB_CONTROLS_CBuffTipPrefab)
};

class CBuffTipUi final : public CCommonPopupUI {
 public:
  static constexpr const char* kTypeName = "CBuffTipUi";
  explicit CBuffTipUi(std::string name);

  CBuffTipPrefab* ui_main = nullptr;
  engine::TimerId tick_timer = -1;

 protected:
  void VirtualTimer(engine::TimerId timer_id, double, double, double, double) override;
};

namespace ui_buff_tip {
// The module's load: registers CBuffTipUi.
void Init();
}  // namespace ui_buff_tip

}  // namespace game
