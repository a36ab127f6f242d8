// The game-community SDK wrapper: the login at game entry with its waiting callbacks, the
// community's language kept in step, its four states mirrored as fields and events, the game's
// audio silenced while the community plays sound, and the community window.
#pragma once
#include <functional>
#include <vector>

#include "engine/event/events.h"
#include "game/login_res/common/singleton.h"

namespace game {

class CKTPlay : public CSingleton<CKTPlay> {
 public:
  using LoginFn = std::function<void(bool ok)>;

  CKTPlay();
  ~CKTPlay();
  CKTPlay(const CKTPlay&) = delete;
  CKTPlay& operator=(const CKTPlay&) = delete;

  bool IsValid() const { return is_valid; }
  bool IsEnable() const { return is_valid && is_enabled; }
  bool HasNewActivity() const { return is_valid && new_activity; }
  // Logs in when needed; the callback gets the outcome (at once when a login is active).
  void Login(LoginFn callback = {});
  // Opens the community window once logged in.
  void Show();

  bool is_valid = false;
  bool is_enabled = false;
  bool new_activity = false;
  bool is_visible = false;
  bool sound_playing = false;
  bool is_logging_in = false;
  // The callbacks waiting for the login's result; none while no login waits.
  std::optional<std::vector<LoginFn>> login_return_delegate;

 private:
  void RunLoginDelegate(bool ok);
  void OnLoginResult(bool ok);
  void UpdateProfile();
  void SetState(bool& field, bool value, int event);

  std::vector<engine::ReceiverId> receivers_;
};

namespace ktplay {
// The module load: makes the one instance.
void Init();
// Drops the instance with its listeners (a new run).
void Reset();
}  // namespace ktplay

}  // namespace game
