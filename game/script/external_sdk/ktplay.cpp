/*
 * Bridges the community SDK and the game's own events. The constructor subscribes to both sides,
 * and SDK reports pass through SetState, which raises an event only on a real change. Login
 * requests gather in one list that is run once, either when the SDK reports the result or at once
 * when the login can't be started. `is_valid` gates the whole class: without a built SDK nothing
 * is registered and requests are dropped.
 */
#include "game/script/external_sdk/ktplay.h"

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/audio.h"
#include "game/login_res/common/language.h"
#include "game/login_res/common/script_config_net.h"
#include "game/script/game_client_access.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"

namespace game {

using game_client::Find;

CKTPlay::CKTPlay() {
  engine::CommunitySdk& sdk = Eng().community();
  is_valid = sdk.built;
  if (!is_valid) return;
  engine::Events& events = Eng().events();
  receivers_.push_back(
      events.Register(EVTID::GAME_ENTER_GAME, [this](int, const engine::EventArgs&) { Login(); }));
  receivers_.push_back(events.Register(EVTID::GAME_LANGUAGE_CHANGED, [](int, const engine::EventArgs&) {
    if (const auto locale = CLanguageMgr::Get().GetCurrLangLocale()) Eng().community().SetLanguage(locale->first);
  }));
  receivers_.push_back(events.Register(EVTID::PLAYER_ATTRIBUTE_ENUM_UPDATE, [this](int, const engine::EventArgs& a) {
    // A rename needs pushing only during an active login; a later login sends the name itself
    // through the first callback in its list.
    if (a.i == static_cast<int>(EnumPlayerAttr::PlayerName) && Eng().community().IsLoggedIn()) UpdateProfile();
  }));
  sdk.SetAvailabilityListener([this](bool on) { SetState(is_enabled, on, EVTID::KTPLAY_AVAILABILITY_CHANGED); });
  sdk.SetActivityListener([this](bool on) { SetState(new_activity, on, EVTID::KTPLAY_ACTIVITY_CHANGED); });
  sdk.SetVisibilityListener([this](bool on) { SetState(is_visible, on, EVTID::KTPLAY_VISIBILITY_CHANGED); });
  sdk.SetSoundPlayingListener([this](bool on) {
    // SetState makes the same test, but only after the audio calls, so a repeated report has to
    // stop here or it would silence or restore the audio twice.
    if (on == sound_playing) return;
    if (on)
      g_audio.fnSilence();
    else
      g_audio.fnRestore();
    SetState(sound_playing, on, EVTID::KTPLAY_SOUND_PLAYING_CHANGED);
  });
  sdk.SetLoginResultListener([this](bool ok) { OnLoginResult(ok); });
  // Written straight to the field, so the starting value raises no event.
  is_enabled = sdk.IsEnabled();
}

CKTPlay::~CKTPlay() {
  // At shutdown the engine may already be gone, and there is then nothing to unregister from.
  // Otherwise the receivers and listeners must go, since they hold `this`.
  if (!is_valid || !engine::Engine::Exists()) return;
  for (engine::ReceiverId id : receivers_) Eng().events().Unregister(id);
  Eng().community().ClearListeners();
}

void CKTPlay::SetState(bool& field, bool value, int event) {
  if (field == value) return;
  field = value;
  Raise(event, engine::Args(value ? 1 : 0));
}

void CKTPlay::Login(LoginFn callback) {
  if (!is_valid) return;
  engine::CommunitySdk& sdk = Eng().community();
  // On this path the callback runs before Login returns, and the profile is not sent again.
  if (sdk.IsLoggedIn()) {
    if (callback) callback(true);
    return;
  }
  if (!login_return_delegate) {
    // The profile update goes in first, so it runs before the callers' own callbacks, such as the
    // one that opens the window.
    login_return_delegate.emplace();
    login_return_delegate->push_back([this](bool ok) {
      if (ok) UpdateProfile();
    });
  }
  if (callback) login_return_delegate->push_back(std::move(callback));
  // One SDK login serves the callers that arrive while it runs: if Show is called during the login
  // from game entry, its callback just joins the list.
  if (is_logging_in) return;
  const CPlayerAttribute* player = Find(&CGameClient::player_attribute);
  if (sdk.Login(player ? player->GetRoleIdString() : "")) {
    is_logging_in = true;
    g_fnWaitOperate();
  } else {
    RunLoginDelegate(false);
  }
}

void CKTPlay::Show() {
  if (!is_valid) return;
  Login([](bool ok) {
    if (ok) Eng().community().Show();
  });
}

void CKTPlay::RunLoginDelegate(bool ok) {
  if (!login_return_delegate) return;
  // The list is moved out and reset before the calls, so a callback that calls Login can't grow
  // the vector being walked.
  std::vector<LoginFn> waiting = std::move(*login_return_delegate);
  login_return_delegate.reset();
  for (const LoginFn& fn : waiting) fn(ok);
}

void CKTPlay::OnLoginResult(bool ok) {
  // A result that arrives with no login pending is ignored.
  if (!is_logging_in) return;
  RunLoginDelegate(ok);
  is_logging_in = false;
  g_fnCancelWaitOperate();
}

void CKTPlay::UpdateProfile() {
  const CPlayerAttribute* player = Find(&CGameClient::player_attribute);
  Eng().community().UpdateProfile(player ? player->GetName() : "");
}

namespace ktplay {
void Init() { CKTPlay::Singleton(); }
void Reset() { CKTPlay::Reset(); }
}  // namespace ktplay

}  // namespace game
