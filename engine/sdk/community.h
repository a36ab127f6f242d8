// The game-community SDK bridge as a recording stand-in: five listeners (availability, new
// activity, window shown, sound playing, login result), whether it is enabled and logged in, a
// login by player id answered on a later frame, the profile name, the language and the window.
// A build without the SDK (the default) reports it as not built.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Engine;

class CommunitySdk {
 public:
  using StateFn = std::function<void(bool)>;

  explicit CommunitySdk(Engine& engine) : engine_(engine) {}

  // The build switch of the SDK.
  bool built = false;

  void SetAvailabilityListener(StateFn fn) { listeners_[0] = std::move(fn); }
  void SetActivityListener(StateFn fn) { listeners_[1] = std::move(fn); }
  void SetVisibilityListener(StateFn fn) { listeners_[2] = std::move(fn); }
  void SetSoundPlayingListener(StateFn fn) { listeners_[3] = std::move(fn); }
  void SetLoginResultListener(StateFn fn) { listeners_[4] = std::move(fn); }
  void ClearListeners();

  bool IsEnabled() const { return enabled; }
  bool IsLoggedIn() const { return logged_in_; }
  // Whether the login started; its result reaches the login-result listener on a later frame.
  bool Login(const std::string& player_id);
  void UpdateProfile(const std::string& name) { calls_.push_back("profile " + name); }
  void SetLanguage(const std::string& locale) { calls_.push_back("language " + locale); }
  void Show() { calls_.push_back("show"); }

  // The answers: the initial availability, whether a login starts and its result.
  bool enabled = true;
  bool login_starts = true;
  bool login_result = true;
  // A state change of the SDK, delivered to its listener as one engine call.
  void ReportAvailability(bool on) { Report(0, on); }
  void ReportActivity(bool on) { Report(1, on); }
  void ReportVisibility(bool on) { Report(2, on); }
  void ReportSoundPlaying(bool on) { Report(3, on); }

  // "login 1001", "profile Knight", "language en_US", "show", oldest first.
  const std::vector<std::string>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }

  // Delivers the login results due, each as one engine call.
  void Poll();

 private:
  void Report(int listener, bool on);

  Engine& engine_;
  StateFn listeners_[5];
  bool logged_in_ = false;
  int results_due_ = 0;
  std::vector<std::string> calls_;
};

}  // namespace engine
