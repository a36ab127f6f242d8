/*
 * Gives a label one of two colour sets, depending on whether the first number exceeds the second.
 */
#include "game/login_res/common/script_config_gui.h"

#include "game/script/utils/utils_gui.h"

namespace game {

void g_fnUtilsGuiSwitchLabelColor(engine::Control* label, int64_t first, int64_t second,
                                  std::optional<ELabelColorType> type) {
  using EColorType::Rgb255;
  // Strictly greater: equal numbers, such as 5 and 5, take the second colour of each pair, which
  // is white for Common.
  const bool greater = first > second;
  switch (type.value_or(ELabelColorType::Common)) {
    case ELabelColorType::Common:
      g_fnUtilsGuiSetForegroundColor(label, greater ? Rgb255(255, 50, 32) : EColorType::WHITE);
      break;
    case ELabelColorType::Transcation:
      g_fnUtilsGuiSetForegroundColor(label, greater ? Rgb255(255, 77, 53) : Rgb255(255, 226, 0));
      g_fnUtilsGuiSetBackgroundColor(label, greater ? Rgb255(5, 53, 65) : Rgb255(138, 68, 0));
      break;
  }
}

}  // namespace game
