// The not-enough-gold tip: how much gold is missing and its price in diamonds; the confirm hands
// that price to the caller's action, or leads to the diamond tip when diamonds are short too.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/script/common/common_prefab.h"

namespace game {

using GoldTipFn = std::function<void(int64_t diamonds)>;

// Stores the action (one slot for every caller) and raises GET_GOLD_TIP_OPEN with the missing
// gold; without an action prints the error line and opens nothing.
void g_fnOpenGoldTip(int64_t missing_gold, GoldTipFn action);
// The diamonds of the missing gold at VANO_PARM_ID_DIAMOND_TO_GOLD gold a diamond, rounded up;
// none, with a console line, while that parameter is 0 or less.
std::optional<int64_t> g_fnGoldTipPrice(int64_t missing_gold);

#define PREFAB_CONTROLS_CGetGoldTipPrefab(ONE, ARRAY) \
  ONE(btn_close, Button, 0)                           \
  ONE(lb_title, Label, 1)                             \
  ONE(lb_gold, Label, 2)                              \
  ONE(lb_desc, Label, 3)                              \
  ONE(rlb_price, RichLabel, 6)                        \
  ONE(img_gold, Image, 10)                            \
  ONE(btn_ok, Button, 50)
class CGetGoldTipPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CGetGoldTipPrefab";
  static constexpr const char* kLayout = "/gui/jinbibuzu_tip.gui";
  explicit CGetGoldTipPrefab(engine::Scene* scene);
  void Fill(int64_t missing_gold);
  void OnConfirm();

  int64_t gold_num = 0;
  PREFAB_CONTROLS(PREFAB_CONTROLS_CGetGoldTipPrefab)
  // Laid beneath the tip while it shows; a tap beside the tip closes it.
  std::unique_ptr<CPimBackBtnPrefab> back_btn;

 protected:
  void VirtualShowed() override;
  void VirtualHided() override;
};

class CGetGoldTipUI final : public CCommonPopupUI {
 public:
  static constexpr const char* kTypeName = "CGetGoldTipUI";
  explicit CGetGoldTipUI(std::string name);
  CGetGoldTipPrefab* get_gold_tip = nullptr;
};

namespace ui_tip_get_gold {
// The module's load: registers CGetGoldTipUI.
void Init();
// Empties the action slot.
void Reset();
}  // namespace ui_tip_get_gold

}  // namespace game
