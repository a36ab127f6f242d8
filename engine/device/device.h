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
  bool guide_enabled = true;   // the build's tutorial switch
  // What the login and the enter request report of the device.
  std::string device_id = "desktop-0";
  int device_type = 3;
  std::string device_name = "desktop";
  std::string os_name = "linux";
  int network_type = 1;
  std::string client_info = "desktop;linux";  // the device description text
  int app_version_major = 1;
  int app_version_minor = 0;
  int app_version_number = 0;
  // Screen resolution as text, "WIDTHxHEIGHT".
  std::string Resolution() const { return std::to_string(screen_width) + "x" + std::to_string(screen_height); }
};

}  // namespace engine
