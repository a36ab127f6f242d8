// The shown screens as text for the terminal: each scene with a shown layout ("screen"), its shown
// layouts ("piece") and their controls, each with the path a tap names it by (field names where
// the piece declares them), its kind, what a player sees of it, for a button that takes a touch
// the point a touch reaches it at (TouchPoint), and its state; list rows under their list; the
// native dialog on top with its buttons.
#pragma once
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace app {

// One thing the listing shows: a screen's or a piece's heading, or a control with the lines that
// belong to it (a rich label's links).
struct ShownEntry {
  std::string screen;  // the scene it belongs to ("dialog" for the native dialog); "" for the rest
  std::string piece;   // the key of its piece heading; "" for a heading of a screen
  std::string key;     // what it is about: "screen NAME", "piece SCREEN/NAME" or the control's path
  std::vector<std::string> rows;  // the paths of the list rows that hold a control, outermost first
  std::vector<std::string> lines;
  friend bool operator==(const ShownEntry&, const ShownEntry&) = default;
};

// Each screen's pieces are followed by a line for each two of its touchable controls that overlap
// with neither inside the other, naming the one a touch where both lie reaches (TouchOverlaps).
// brief leaves out the controls of the screens whose progress the bars draw (the preload and
// loading screens), whose figures change every frame, what holds the input (each "waiting for"
// of InputWaits) and the scene's objects; the full list ends, in the Main state, with the world map (the camera's grid, each map object in view with
// its uid, kind, table id, grid and relation, and the selection), then every scene object:
// handle, kind, art and screen point.
std::vector<ShownEntry> DescribeShown(engine::Engine& eng, bool brief);
// The same as lines.
std::vector<std::string> DescribeScreens(engine::Engine& eng, bool brief);

// What holds the input now: each reply a masked wait waits for, by its message name, with how
// long it has waited of its time-out ("S2C_X (2.5 s of 30 s)"), or "a waiting mask" for a mask
// that names no reply; empty when a tap can pass.
std::vector<std::string> InputWaits(engine::Engine& eng);

// A text in double quotes with ", \ and line breaks escaped.
std::string Quoted(std::string_view text);
// What a player reads of a rich label's markup: its plain and link texts, its images as
// "[image NAME]".
std::string RichPlain(std::string_view markup);
// An image's name: its file name without folder and extension.
std::string ImageName(std::string_view path);

}  // namespace app
