/*
 * Builds a whole number from key presses and raises it in an event on accept. The open event sets
 * the target event and an optional axis; the digit, sign, backspace and clear keys change number
 * or minus and then go through UpdateNumber, which clamps in coordinate mode and redraws the
 * display. Digits and sign stay apart until accept joins them, and hiding the form resets both
 * along with the target.
 */
#include "game/script/common/ui_numeric_keyboard.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/common/launch_event.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/number_text.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/game_event.h"
#include "game/script/game_client.h"
#include "game/script/game_state_main.h"

namespace game {

namespace {

// Decimal digits of a number that is not negative; 0 has one.
int DigitCount(int64_t n) {
  int count = 1;
  while (n >= 10) n /= 10, ++count;
  return count;
}

// The world map's range on the axis, when the map is loaded.
std::optional<std::pair<int, int>> MapRange(int axis) {
  if (!g_game_client) return std::nullopt;
  auto* main = dynamic_cast<CGameStateMain*>(g_game_client->GetGameState(EGameState::Main));
  if (!main) return std::nullopt;
  const auto& lo = axis == 1 ? main->map_min_x : main->map_min_y;
  const auto& hi = axis == 1 ? main->map_max_x : main->map_max_y;
  // Both bounds must be known; one alone gives no range, and ClampToMap then leaves the number as
  // it is.
  if (!lo || !hi) return std::nullopt;
  return std::pair{*lo, *hi};
}

}  // namespace

CNumericKeyboardPrefab::CNumericKeyboardPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  auto bind = [this](engine::Control* button, std::function<void()> fn) {
    SetButton(button, [fn = std::move(fn)](const engine::ControlInput&) { fn(); }, EBtnSoundType::Normal);
  };
  for (std::size_t i = 0; i < btn_digit.size(); ++i) {
    // Indexes 0 to 8 give the digits 1 to 9, and index 9 gives (9 + 1) % 10 = 0.
    const int digit = static_cast<int>(i + 1) % 10;
    bind(btn_digit[i], [this, digit] { OnDigits(1, digit); });
  }
  bind(btn_double_zero, [this] { OnDigits(2, 0); });
  bind(btn_plus_or_minus, [this] { OnSign(); });
  bind(btn_accept, [this] { OnAccept(); });
  bind(btn_backspace, [this] { OnBackspace(); });
  bind(btn_clear, [this] { OnClear(); });
}

void CNumericKeyboardPrefab::SetAcceptEvtId(int event_id, std::optional<std::string> event_name,
                                            std::optional<int> axis) {
  accept_evtid = event_id;
  accept_evtname = std::move(event_name);
  coordinate_sign = axis;
}

void CNumericKeyboardPrefab::AddDigits(int count, int64_t value) {
  // Checked for the whole key, so a double zero is taken or dropped as one. After 12345678 a
  // single digit makes nine and is taken, while a double zero would make ten and is dropped.
  if (DigitCount(number) + count > max_digits_number) return;
  for (int i = 0; i < count; ++i) number *= 10;
  number += value;
}

void CNumericKeyboardPrefab::OnDigits(int count, int64_t value) {
  AddDigits(count, value);
  UpdateNumber();
}

void CNumericKeyboardPrefab::OnSign() {
  minus = minus.empty() ? "-" : "";
  UpdateNumber();
}

void CNumericKeyboardPrefab::OnBackspace() {
  // The sign goes only when the press finds the number already at 0. Outside coordinate mode, -5
  // takes two presses: the first removes the 5, the second the sign.
  if (number == 0) minus.clear();
  number /= 10;
  UpdateNumber();
}

void CNumericKeyboardPrefab::OnClear() {
  number = 0;
  minus.clear();
  UpdateNumber();
}

void CNumericKeyboardPrefab::OnAccept() {
  const int64_t result = minus.empty() ? number : -number;
  const auto value = static_cast<int>(result);  // nine digits fit
  std::optional<int> named;
  // Coordinate mode comes before the name, and a name that is found comes before the id. A name
  // that is not found falls back to the id.
  if (accept_evtname) named = g_EVTID().Find(*accept_evtname);
  if (coordinate_sign) {
    Raise(accept_evtid, engine::Args(value, std::to_string(*coordinate_sign)));
  } else if (named) {
    Raise(*named, value);
  } else if (accept_evtid > EVTID::EVT_GAME_ID_BEGIN) {
    Raise(accept_evtid, value);
  }
  // Raised last, because hiding the form resets the accept_evtid that the branches above read. The
  // keypad closes even when none of them raised anything.
  Raise(EVTID::NUMERIC_KEYBOARD_CLOSE);
}

void CNumericKeyboardPrefab::ClampToMap() {
  std::optional<std::pair<int, int>> range = MapRange(*coordinate_sign);
  if (!range) return;  // no world map loaded: nothing to keep the number inside
  // Runs after each key on the digits without their sign. With a range of 10 to 500, typing 7
  // gives 10 at once, and a 5 after that gives 105.
  if (number > range->second) {
    number = range->second;
    Tip(g_fnStringFormat("map_coordinate_to_max"));
  }
  if (number < range->first) {
    number = range->first;
    Tip(g_fnStringFormat("map_coordinate_to_min"));
  }
}

void CNumericKeyboardPrefab::UpdateNumber() {
  if (coordinate_sign) ClampToMap();
  lb_display->text = minus + (coordinate_sign ? std::to_string(number) : g_fnNumberToSeparatorString(number));
}

void CNumericKeyboardPrefab::VirtualShowed() {
  number = 0;
  minus.clear();
  UpdateNumber();
}

void CNumericKeyboardPrefab::VirtualHided() {
  // Clears the target, so that no name or axis carries over to the next opening.
  SetAcceptEvtId(-1, std::nullopt, std::nullopt);
  number = 0;
  minus.clear();
}

CNumericKeyboardUI::CNumericKeyboardUI(std::string name)
    : CPiecePopupUI(std::move(name), EVTID::NUMERIC_KEYBOARD_CLOSE) {
  SetEventCallback(EVTID::NUMERIC_KEYBOARD_OPEN, [this](const engine::EventArgs& a) {
    // The target is stored after Init, so code that Init runs at once still sees the earlier
    // target and axis.
    Init();
    std::optional<std::string> name;
    if (!a.Text(1).empty()) name = a.Text(1);
    std::optional<int> axis;
    // A text that is not a whole number leaves coordinate mode off.
    if (std::optional<ParsedNumber> n = ParseNumber(a.Text(2)); n && n->is_int) axis = static_cast<int>(n->i);
    ui_main->SetAcceptEvtId(a.i, std::move(name), axis);
  });
}

SCREEN_MODULE_SETUP(ui_numeric_keyboard, CNumericKeyboardUI)

}  // namespace game
