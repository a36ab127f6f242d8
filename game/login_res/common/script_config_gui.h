// The screen side of script_config: colouring a label by comparing two numbers.
#pragma once
#include <cstdint>
#include <optional>

#include "engine/gui/control.h"

namespace game {

enum class ELabelColorType : int { Common = 0, Transcation = 1 };

// Colours a label by whether first is greater than second: Common (or none) sets the foreground,
// Transcation the foreground and the background; any other type leaves the label unchanged.
void g_fnUtilsGuiSwitchLabelColor(engine::Control* label, int64_t first, int64_t second,
                                  std::optional<ELabelColorType> type = std::nullopt);

}  // namespace game
