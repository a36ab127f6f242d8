// The shown screens as text for the terminal: each scene with a shown layout ("screen"), its shown
// layouts ("piece") and their visible controls, each with the path a tap names it by, its kind and
// what it shows; list rows under their list; the native dialog on top with its buttons.
#pragma once
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace app {

// brief leaves out the controls of the screens whose progress the bars draw (the preload and
// loading screens), whose figures change every frame, and the scene's objects; the full list
// ends, in the Main state, with the world map (the camera's grid, each map object in view with
// its uid, kind, table id, grid and relation, and the selection), then every scene object:
// handle, kind, art and screen point.
std::vector<std::string> DescribeScreens(engine::Engine& eng, bool brief);

// A text in double quotes with ", \ and line breaks escaped.
std::string Quoted(std::string_view text);

}  // namespace app
