// Input by path, as a player gives it: a control is named by its screen (or scene), its piece (or
// layout), the rows that hold it and the control, joined by "/". A row is its own name
// ("CMailRow_3", found at any depth below the part before), its list and index ("scl_list[2]") or
// its list and a text it shows ("scl_list[Rally]": the first row where a visible control's text,
// or the words of its image, hold it);
// a list or a control is its field name ("btn_close"; "btn_face[1]" in an array) or its id:
// "CMailMainUI/CMailListPrefab/CMailRow_3/btn_read", "CMailMainUI/CMailListPrefab/4[2]/2".
// Tests and the app use these to drive screens and read what they show.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/gui/gui.h"

namespace game {
class CPrefabGui;
}

namespace game::ui_touch {

// The piece bound to the container, or null.
CPrefabGui* PieceOf(const engine::ControlContainer& container);
// The part of a path that names the control of the container: its field name when the piece bound
// there declares one, else its id.
std::string ControlPart(const engine::ControlContainer& container, const engine::Control& control);
// The part that names row i of the list: the row's own name when it has one (other than its type
// name) by which a search from `from` finds this very row, else the list's part and "[i]".
std::string RowPart(CPrefabGui* from, const engine::Control& list, int i);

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
