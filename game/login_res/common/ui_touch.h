// Input by path, as a player gives it: a control is named by its screen, piece, row names and
// control id joined by "/" ("CMailMainUI/CMailListPrefab/CMailRow_3/2"), or by the GUI's own path
// of scene, layout, list rows by index and control id ("CMailMainUI/CMailListPrefab/4[2]/2").
// Tests and the app use these to drive screens and read what they show.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/gui/gui.h"

namespace game::ui_touch {

// The control at the path; null, with a console line, when the path names nothing.
engine::Control* Find(std::string_view path);
// The same without the console line.
engine::Control* Lookup(std::string_view path);
// False (with a console line for a bad path) when nothing was touched.
bool Touch(std::string_view path);
// Mouse-down at from, a move to to, mouse-up at to.
bool Drag(std::string_view path, double from_x, double from_y, double to_x, double to_y);
bool Type(std::string_view path, std::string text);
bool TapLink(std::string_view path, engine::LinkInput link);
// Taps the n-th link (1-based) of the rich label at the path, in the order its markup holds
// them, as a release at the label's centre; false when the label has no such link.
bool TapLink(std::string_view path, int n);
// What every visible layout shows, one line per control.
std::vector<std::string> Shown();

}  // namespace game::ui_touch
