/*
 * Runs the boot and carries network/login events to listeners and to the preload screen. RunSteps
 * installs the tools that later steps rely on, builds the screen, then hooks OnNetLoginEvent to
 * the engine and starts the update check. From then on an event goes first to the listeners in
 * g_listeners, newest first, and afterwards becomes a translated notice raised as
 * LOGIN_PROGRESS_NOTICE, which the preload screen displays. ExitGame ends that path by emptying
 * the listener table.
 */
#include "game/launch_res/launch.h"

#include <algorithm>
#include <map>

#include "engine/core/engine.h"
#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/common/launch_enum.h"
#include "game/launch_res/common/launch_event.h"
#include "game/launch_res/common/launch_language.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/launch_res/preload/launch_preload.h"
#include "game/launch_res/string_format.h"

namespace game {

namespace {

// has_owner is kept apart from owner because an empty weak_ptr also counts as expired; without the
// flag, a listener registered with no owner would look dead.
struct Listener {
  NetLoginListener fn;
  bool has_owner = false;
  std::weak_ptr<const void> owner;
};

std::map<ENetLoginEvent, std::vector<Listener>> g_listeners;

// A listener without a function raises a script error before the table is touched. Listeners whose
// owner is gone are swept here, so the list does not grow with dead entries when screens come and
// go.
void AddListener(ENetLoginEvent event, Listener listener) {
  g_fnDebugAssert(static_cast<bool>(listener.fn), "g_fnRegisterNetLoginEventHandler: no function");
  auto& list = g_listeners[event];
  std::erase_if(list, [](const Listener& l) { return l.has_owner && l.owner.expired(); });
  list.insert(list.begin(), std::move(listener));
}

void RaiseNotice(const std::string& text) {
  Raise(EVTID::LOGIN_PROGRESS_NOTICE, engine::Args(0, text));
}

void OnNetLoginEvent(ENetLoginEvent event, const std::optional<std::string>& param,
                     const std::vector<std::string>& extras) {
  // A copy: listeners may register others while they run.
  std::vector<Listener> listeners;
  if (auto it = g_listeners.find(event); it != g_listeners.end()) listeners = it->second;
  for (const auto& l : listeners) {
    // Tested just before the call, since an earlier listener in this same pass may have released
    // the owner.
    if (l.has_owner && l.owner.expired()) continue;
    l.fn(event, param, extras);
  }

  // Listeners hear ExitGame before the table is emptied, so one that registers another during the
  // pass loses that one as well.
  if (event == ENetLoginEvent::ExitGame) {
    g_listeners.clear();
    return;
  }
  auto key = launch::NoticeKey(event);
  if (!key) return;
  // ResourceUpdate alone passes its parameter to the text. A missing parameter is sent as "",
  // which replaces "{1}" by nothing; sending no argument would leave "{1}" visible.
  if (event == ENetLoginEvent::ResourceUpdate)
    RaiseNotice(g_fnStringFormat(*key, param.value_or("")));
  else
    RaiseNotice(g_fnStringFormat(*key));
}

}  // namespace

void g_fnRegisterNetLoginEventHandler(ENetLoginEvent event, NetLoginListener listener) {
  AddListener(event, Listener{std::move(listener), false, {}});
}

void g_fnRegisterNetLoginEventHandler(ENetLoginEvent event, NetLoginListener listener,
                                      std::weak_ptr<const void> owner) {
  AddListener(event, Listener{std::move(listener), true, std::move(owner)});
}

std::size_t NetLoginListenerCount(ENetLoginEvent event) {
  auto it = g_listeners.find(event);
  if (it == g_listeners.end()) return 0;
  return static_cast<std::size_t>(std::count_if(it->second.begin(), it->second.end(),
                                                [](const Listener& l) { return !l.has_owner || !l.owner.expired(); }));
}

namespace launch {
void RunSteps();

std::optional<std::string> NoticeKey(ENetLoginEvent event) {
  using E = ENetLoginEvent;
  switch (event) {
    case E::RegisterSdk: return "login_register_account";
    case E::RegisterSucceeded: return "login_register_account_sucessed";
    case E::RegisterFailed: return "login_register_account_failed";
    case E::LoginSdk: return "login_account";
    case E::LoginSdkSucceeded: return "login_account_sucessed";
    case E::LoginSdkFailed: return "login_account_failed";
    case E::QueryUid: return "login_query_uid";
    case E::QueryUidSucceeded: return "login_query_uid_sucessed";
    case E::QueryUidFailed: return "login_query_uid_failed";
    case E::ServerList: return "login_server_list";
    case E::ServerListSucceeded: return "login_server_list_sucessed";
    case E::ServerListFailed: return "login_server_list_failed";
    case E::ResourceCheckUpdate: return "preload_check_res_update";
    case E::ResourceUpdate: return "login_resource_update";
    case E::ResourceUpdateSucceeded: return "login_resource_update_surcess";
    case E::ResourceUpdateFailed: return "login_resource_update_failed";
    case E::LoginInitSucceeded: return "login_init_sucessed";
    case E::LoginInitFailed: return "login_init_failed";
    default: return std::nullopt;
  }
}

// The order matters: the formatter and the language must be in place before launch_preload::Init,
// which formats labels and picks the logo by language.
void RunSteps() {
  auto& eng = Eng();
  // The script memory collector tuning and the debugger hook have no meaning here.
  launch_debug::Init();
  SetStringFormatter(&LaunchStringFormat);
  launch_event::Init();
  launch_enum::Init();
  launch_language::Init();
  launch_preload::Init();
  g_listeners.clear();
  // The callback is set before CheckUpdate, so that events caused by the check find it, and after
  // the preload screen exists to show their notices.
  eng.net_login().SetEventCallback(&OnNetLoginEvent);
  eng.net_login().CheckUpdate();
  // After an exit the game is in Splash already.
  if (eng.states().Current() != static_cast<int>(EGameState::Splash))
    eng.states().Request(static_cast<int>(EGameState::Splash));
  eng.random().Seed(static_cast<uint64_t>(eng.clock().CalendarNow()));
}

void Run() { Eng().Call("launch", &RunSteps); }

void Reset() {
  g_listeners.clear();
  launch_event::Reset();
  g_enums().Clear();
  launch_language::Reset();
  launch_preload::Reset();
  // Puts the launch formatter back, as a later stage may have installed its own over it.
  SetStringFormatter(&LaunchStringFormat);
}

}  // namespace launch

}  // namespace game
