// Pieces the research screens share: the title of a research's next level, and the look and
// action of the button that speeds up the running research.
#pragma once
#include <string>
#include <string_view>

#include "engine/gui/gui.h"
#include "game/script/tech/tech_item.h"

namespace game {

// The next level's name of a technology with hidden levels, else "tech_level_name" with the next
// level and the name.
std::string g_fnTechNextLevelTitle(const CTechItem& tech);

// Text put inside rich-text markup: the markup's command and end characters ('/' and '<') are
// written with a leading '/', so the text shows as it is and cannot open a command.
std::string g_fnEscapeRichText(std::string_view text);

// The speed-up button of the running research: the free-finish look while every running research
// finishes free, the quick look otherwise.
void g_fnTechDrawQuickButton(engine::Control* button, engine::Control* caption = nullptr);
// Its tap: the free finish of the first running research, else its speed-up list; nothing while
// none runs.
void g_fnTechQuickUpgradingItem();

}  // namespace game
