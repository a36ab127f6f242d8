// Application and device information, settable by tests and the app.
#pragma once
#include <optional>
#include <string>

namespace engine {

struct DeviceInfo {
  std::optional<std::string> language;  // the device's language tag ("pt_BR"); none when unknown
  int screen_width = 1280;
  int screen_height = 720;
  int design_width = 1280;
  int design_height = 720;
  std::string display_version = "1.0.0";
  bool mainland_build = false;
  bool debug_scripts = false;  // the engine reports that scripts run in debug mode
};

}  // namespace engine
