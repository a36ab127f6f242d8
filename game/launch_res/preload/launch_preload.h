// The preload screen: the logo, a progress bar and the notice line shown until the login stage
// takes over.
#pragma once
#include <iterator>
#include <string>

namespace engine {
class Layout;
}

namespace game::launch_preload {

inline constexpr const char* kSceneName = "preload";
inline constexpr const char* kBackgroundLayout = "/gui/back_ground_loading.gui";
inline constexpr const char* kPreloadLayout = "/launch_res/preload/launch_preload.gui";

// The mainland notices of a loading layout, the preload one's and the loading screen's: the labels
// from kFirstMainlandLabel on, one a dictionary key.
inline constexpr int kFirstMainlandLabel = 7;
inline constexpr const char* kMainlandKeys[] = {"loading_zhuzuoquanren", "loading_pizhunwenhao",
                                                "loading_yuewangwen"};
inline constexpr int kMainlandLabelCount = static_cast<int>(std::size(kMainlandKeys));

// Builds and shows the preload screen.
void Init();
// The horizontal scale of the wide-screen rule for a layout of that width.
double WideScreenScale(int screen_width, int screen_height, double layout_width);
// Applies that scale to a layout for the device's screen; nothing for none.
void ApplyWideScreenRule(engine::Layout* layout);

double Progress();
const std::string& Notice();
void Reset();

}  // namespace game::launch_preload
