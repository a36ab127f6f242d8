// The preload screen: the logo, a progress bar and the notice line shown until the login stage
// takes over.
#pragma once
#include <string>

namespace engine {
class Layout;
}

namespace game::launch_preload {

inline constexpr const char* kSceneName = "preload";
inline constexpr const char* kBackgroundLayout = "/gui/back_ground_loading.gui";
inline constexpr const char* kPreloadLayout = "/launch_res/preload/launch_preload.gui";

// Builds and shows the preload screen.
void Init();
// The horizontal scale of the wide-screen rule for a layout of that width.
double WideScreenScale(int screen_width, int screen_height, double layout_width);

double Progress();
const std::string& Notice();
void Reset();

}  // namespace game::launch_preload
