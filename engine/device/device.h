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
  // The channel SDK's second parameter: 0 iOS app, 1 iOS other, 2 Android, 3 desktop.
  int sdk_channel_param = 3;
  // The runtime platform code: 0 desktop, 1 Android, 2 iOS.
  int runtime_platform = 0;
  // The script interface version; none when the engine offers no such query.
  std::optional<int> script_api_version;
  bool debug_scripts = false;  // the engine reports that scripts run in debug mode
};

}  // namespace engine
