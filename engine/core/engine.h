// The one Engine object: owns every platform interface the game relies on. The game reaches it
// through Engine::Get(); tests make a fresh one per test.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/console.h"
#include "engine/core/file_read.h"
#include "engine/core/frame_wait.h"
#include "engine/core/script_error.h"
#include "engine/core/timers.h"
#include "engine/device/clipboard.h"
#include "engine/device/device.h"
#include "engine/dialog/dialogs.h"
#include "engine/event/events.h"
#include "engine/gui/gui.h"
#include "engine/guide/guide_runner.h"
#include "engine/http/http.h"
#include "engine/lang/dictionary.h"
#include "engine/net/network.h"
#include "engine/sdk/analytics.h"
#include "engine/sdk/community.h"
#include "engine/scene/battle_display.h"
#include "engine/scene/main_camera.h"
#include "engine/sdk/local_notify.h"
#include "engine/scene/render_target.h"
#include "engine/scene/scene_objects.h"
#include "engine/sdk/net_login.h"
#include "engine/sdk/social.h"
#include "engine/sdk/store.h"
#include "engine/sdk/translation.h"
#include "engine/device/url_opener.h"
#include "engine/settings/credentials.h"
#include "engine/settings/settings.h"
#include "engine/state/game_states.h"
#include "engine/table/table.h"

namespace engine {

// Small stand-ins the boot touches: the main camera's clear colour and the cosmetic random
// generator.
struct ClearColor {
  bool clear = false;
  int r = 0, g = 0, b = 0, a = 255;
};

class Random {
 public:
  void Seed(uint64_t seed);
  uint64_t Next();
  // Uniform integer in [lo, hi].
  int64_t Range(int64_t lo, int64_t hi);
  uint64_t seed() const { return seed_; }

 private:
  uint64_t seed_ = 0;
  uint64_t state_ = 0x9E3779B97F4A7C15ull;
};


class Engine {
 public:
  struct Options {
    bool manual_clock = true;            // tests; the app uses the steady clock
    std::filesystem::path resource_root = {};  // where "/gui/...", "/language/..." and tables live
    bool echo_console = false;
    // Where the user settings and the credential store are kept; empty keeps both in memory.
    std::filesystem::path user_data_dir = {};
  };

  // The files inside user_data_dir.
  static constexpr const char* kSettingsFile = "user_settings.txt";
  static constexpr const char* kCredentialsFile = "credentials.txt";

  explicit Engine(Options options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The live engine; a programming error when there is none.
  static Engine& Get();
  static bool Exists();

  Console& console() { return console_; }
  const Clock& clock() const { return *clock_; }
  ManualClock* manual_clock() { return manual_; }
  ServerClock& server_clock() { return server_clock_; }
  Timers& timers() { return timers_; }
  Events& events() { return events_; }
  Gui& gui() { return gui_; }
  TableReader& tables() { return tables_; }
  Dictionary& dictionary() { return dictionary_; }
  Settings& settings() { return settings_; }
  Credentials& credentials() { return credentials_; }
  Http& http() { return http_; }
  DeviceInfo& device() { return device_; }
  NativeDialogs& dialogs() { return dialogs_; }
  Clipboard& clipboard() { return clipboard_; }
  NetLoginSdk& net_login() { return net_login_; }
  StoreSdk& store() { return store_; }
  Analytics& analytics() { return analytics_; }
  LocalNotifications& local_notifications() { return local_notifications_; }
  MachineTranslation& translation() { return translation_; }
  SocialNetwork& social() { return social_; }
  CommunitySdk& community() { return community_; }
  UrlOpener& url_opener() { return url_opener_; }
  Network& net() { return net_; }
  GameStates& states() { return states_; }
  Audio& audio() { return audio_; }
  OffscreenTarget& offscreen() { return offscreen_; }
  SceneResources& scene_resources() { return scene_resources_; }
  // The scene's objects, picking, batches and the main camera.
  SceneObjects& scene() { return scene_; }
  MainCamera& camera() { return scene_.camera(); }
  // The battle's display scene over the scene's objects.
  BattleDisplay& battle_display() { return battle_display_; }
  // The tutorial step runner.
  GuideRunner& guide() { return guide_; }
  // Frames run so far (Frame and Advance each count one).
  int64_t frame_number() const { return frame_number_; }
  ClearColor& camera_clear_color() { return clear_color_; }
  // The on-screen debug information (frame rate), a recorded switch.
  bool debug_info_shown() const { return debug_info_shown_; }
  void SetDebugInfoShown(bool shown) { debug_info_shown_ = shown; }
  Random& random() { return random_; }
  const std::filesystem::path& resource_root() const { return resource_root_; }

  // Resolves a resource path ("/gui/x.gui") under the resource root; none when it would leave it.
  std::optional<std::filesystem::path> ResolveResource(std::string_view path) const;
  // A resource's file read within max_bytes (ReadFileBounded); a path outside the root is
  // Missing.
  FileRead ReadResourceFile(std::string_view path, std::size_t max_bytes) const;
  // The bytes of a resource of at most kMaxResourceBytes, or none (refused, or outside the root).
  std::optional<std::string> ReadResource(std::string_view path) const;
  static constexpr std::size_t kMaxResourceBytes = 64u << 20;

  // One call from the engine into the game: a script error is caught and reported, and the
  // events it raised are delivered when the outermost call returns.
  void Call(std::string_view where, const std::function<void()>& fn);
  // Runs fn and reports a script error, without the event delivery of Call.
  void Guard(std::string_view where, const std::function<void()>& fn);
  bool InCall() const { return depth_ > 0; }

  // Reports a caught script error (the game installs its own trace handler).
  using ErrorHandler = std::function<void(std::string_view where, const std::string& message)>;
  void SetErrorHandler(ErrorHandler handler) { error_handler_ = std::move(handler); }

  // Frame loop. Advance moves the manual clock by seconds, stopping at every timer due on the
  // way; Frame fires the timers due now (steady clock). Both then poll the network, deliver
  // finished HTTP requests, count the frame and tick the current state and the main camera.
  void Advance(double seconds);
  void Frame();
  // What the next Frame waits for: the network's socket and time-outs, the next timer, the
  // battle's next logic frame, translations answered next frame, and a short slice while an HTTP
  // request runs (its worker thread shows no descriptor).
  void AddWaits(FrameWait& wait) const;
  static constexpr double kHttpSlice = 1.0 / 60;

 private:
  void ReportError(std::string_view where, const std::string& message);

  std::filesystem::path resource_root_;
  Console console_;
  std::unique_ptr<Clock> clock_;
  ManualClock* manual_ = nullptr;
  ServerClock server_clock_;
  Timers timers_;
  Events events_;
  Gui gui_;
  TableReader tables_;
  Dictionary dictionary_;
  Settings settings_;
  Credentials credentials_;
  DeviceInfo device_;
  NativeDialogs dialogs_;
  Clipboard clipboard_;
  NetLoginSdk net_login_;
  StoreSdk store_;
  Analytics analytics_;
  LocalNotifications local_notifications_;
  MachineTranslation translation_{*this};
  SocialNetwork social_{*this};
  CommunitySdk community_{*this};
  UrlOpener url_opener_;
  Network net_;
  GameStates states_;
  Audio audio_;
  OffscreenTarget offscreen_;
  SceneResources scene_resources_;
  SceneObjects scene_{*this};
  BattleDisplay battle_display_{scene_, timers_};
  GuideRunner guide_{*this};
  int64_t frame_number_ = 0;
  ClearColor clear_color_;
  bool debug_info_shown_ = false;
  Random random_;
  ErrorHandler error_handler_;
  int depth_ = 0;
  Http http_;  // last: its workers stop before anything they report to goes away
};

}  // namespace engine
