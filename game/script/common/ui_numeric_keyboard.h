// The numeric keypad: a popup on which the player types a whole number for the event its opener
// names. In coordinate mode it keeps the number inside the world map's range on one axis and
// hands the axis back with the number.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/script/common/common_prefab.h"

namespace game {

// The digit keys 1 to 9, then 0.
#define PREFAB_CONTROLS_CNumericKeyboardPrefab(ONE, ARRAY) \
  ARRAY(btn_digit, Button, 1, 10)                          \
  ONE(btn_double_zero, Button, 100)                        \
  ONE(btn_plus_or_minus, Button, 11)                       \
  ONE(btn_accept, Button, 20)                              \
  ONE(btn_backspace, Button, 21)                           \
  ONE(btn_clear, Button, 22)                               \
  ONE(lb_display, Label, 23)
class CNumericKeyboardPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CNumericKeyboardPrefab, "/gui/alliance_war_xiaojianpan_tip.gui")
  static constexpr int max_digits_number = 9;

  int accept_evtid = -1;
  std::optional<std::string> accept_evtname;
  std::optional<int> coordinate_sign;  // 1: x, anything else: y; none outside coordinate mode
  int64_t number = 0;  // the typed digits, never negative
  std::string minus;   // "" or "-"

  void SetAcceptEvtId(int event_id, std::optional<std::string> event_name, std::optional<int> axis);

 protected:
  void VirtualShowed() override;
  void VirtualHided() override;

 private:
  // Appends digits (a tenth digit is ignored, and a double zero that would make one adds nothing).
  void AddDigits(int count, int64_t value);
  void OnDigits(int count, int64_t value);
  void OnSign();
  void OnBackspace();
  void OnClear();
  void OnAccept();
  void UpdateNumber();
  void ClampToMap();
};

class CNumericKeyboardUI final : public CPiecePopupUI<CNumericKeyboardPrefab> {
  PREFAB_SCREEN(CNumericKeyboardUI)
};

SCREEN_MODULE(ui_numeric_keyboard)

}  // namespace game
