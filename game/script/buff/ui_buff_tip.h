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

class CBuffTipPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CBuffTipPrefab";
  static constexpr const char* kLayout = "/gui/tip_pve.gui";
  explicit CBuffTipPrefab(engine::Scene* scene);

  void Fill(int32_t buff_id, const std::string& reason);
  // False when the buff's time has run out.
  bool RefreshTime();

  std::optional<int32_t> buff_id;
  engine::Control* btn_close = nullptr;     // 1
  engine::Control* lb_title = nullptr;      // 2
  engine::Control* lb_reason = nullptr;     // 3
  engine::Control* lb_buff_name = nullptr;  // 4
  engine::Control* lb_time = nullptr;       // 5
  engine::Control* btn_icon = nullptr;      // 6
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
