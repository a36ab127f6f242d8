// The not-enough-gold tip: how much gold is missing and its price in diamonds; the confirm hands
// that price to the caller's action, or leads to the diamond tip when diamonds are short too.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/script/common/common_prefab.h"
#include "game/script/game_event.h"

namespace game {

using GoldTipFn = std::function<void(int64_t diamonds)>;

// Stores the action (one slot for every caller) and raises GET_GOLD_TIP_OPEN with the missing
// gold; without an action prints the error line and opens nothing.
void g_fnOpenGoldTip(int64_t missing_gold, GoldTipFn action);
// The diamonds of the missing gold at VANO_PARM_ID_DIAMOND_TO_GOLD gold a diamond, rounded up;
// none, with a console line, while that parameter is 0 or less.
std::optional<int64_t> g_fnGoldTipPrice(int64_t missing_gold);

#define PREFAB_CONTROLS_CGetGoldTipPrefab(ONE, ARRAY) \
  ONE(lb_gold, Label, 2)                              \
  ONE(lb_desc, Label, 3)                              \
  ONE(rlb_price, RichLabel, 6)                        \
  ONE(img_gold, Image, 10)                            \
  ONE(btn_ok, Button, 50)
class CGetGoldTipPrefab : public CCommonTipPrefab {
  PREFAB_SCENE_PIECE(CGetGoldTipPrefab, "/gui/jinbibuzu_tip.gui")
  static constexpr int kOpenEvent = EVTID::GET_GOLD_TIP_OPEN;
  static constexpr int kCloseEvent = EVTID::GET_GOLD_TIP_CLOSE;
  // The open event carries the missing gold; 0 or less opens nothing.
  bool VirtualOpen(const engine::EventArgs& args) override;
  void Fill(int64_t missing_gold);

  int64_t gold_num = 0;

 protected:
  void VirtualConfirm() override;
};

class CGetGoldTipUI final : public CCommonTipUI<CGetGoldTipPrefab> {
  PREFAB_TYPE(CGetGoldTipUI)
  using CCommonTipUI::CCommonTipUI;
};

namespace ui_tip_get_gold {
// The module's load: registers CGetGoldTipUI.
void Init();
// Empties the action slot.
void Reset();
}  // namespace ui_tip_get_gold

}  // namespace game
