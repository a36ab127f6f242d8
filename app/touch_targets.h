// What a touch at a screen point can reach, as a device's interface decides it: every shown button
// that takes input, with the part of its rectangle that the lists holding it show.
#pragma once
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "engine/gui/gui.h"
#include "game/script/utils/gui_layout.h"

namespace app {

struct TouchTarget {
  engine::Control* control = nullptr;
  const engine::Scene* scene = nullptr;
  game::GuiScreenRect rect;  // on the screen, within every list that holds it
};

// Scene by scene, each scene's layouts back to front, each layout's controls in file order. A
// button whose empty parts let touches through, or of which nothing shows, is none. A waiting
// mask leaves them standing: it holds every touch for a while, which TouchTargetAt says.
std::vector<TouchTarget> TouchTargets(engine::Gui& gui);

// The index of the target a touch at the point lands on: the smallest holding it, the last
// drawn of equal ones.
std::optional<std::size_t> TargetAt(const std::vector<TouchTarget>& targets, double x, double y);
// The target a touch there lands on now; none while a waiting mask holds the input.
std::optional<TouchTarget> TouchTargetAt(engine::Gui& gui, double x, double y);

// A design-screen point, in whole points, where a touch lands on the target at index: the centre
// of its rectangle, else the middle of the largest rectangle of it that no target a touch lands
// on first covers (the nearest its centre of equal ones); none where those cover it whole.
std::optional<std::pair<int, int>> TouchPoint(const std::vector<TouchTarget>& targets, std::size_t index);

// Two targets of one scene that overlap with neither inside the other (a button on a backdrop or
// on its row's button lies inside it by design), or that stand in different rows of one list,
// whose rows never lie over one another; taken is the one a touch where both lie reaches.
struct TouchOverlap {
  TouchTarget a, b;
  const engine::Control* taken = nullptr;
};
std::vector<TouchOverlap> TouchOverlaps(const std::vector<TouchTarget>& targets);

}  // namespace app
