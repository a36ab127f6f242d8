// The boot sequence: run once when the application starts, before any network activity.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/net_login.h"

namespace game {

using ENetLoginEvent = engine::NetLoginEvent;

// A listener of one network/login event: (event, parameter, further values).
using NetLoginListener = std::function<void(ENetLoginEvent, const std::optional<std::string>& param,
                                            const std::vector<std::string>& extras)>;

// Adds a listener; the newest listener of an event is called first, before the boot's own
// notice. A listener with an owner is skipped once the owner is gone, and dropped when the next
// listener of its event is added. All listeners are dropped after ExitGame has been delivered.
void g_fnRegisterNetLoginEventHandler(ENetLoginEvent event, NetLoginListener listener);
void g_fnRegisterNetLoginEventHandler(ENetLoginEvent event, NetLoginListener listener,
                                      std::weak_ptr<const void> owner);
// The listeners of the event that would be called now.
std::size_t NetLoginListenerCount(ENetLoginEvent event);

namespace launch {
// Runs the boot steps in order.
void Run();
// Forgets what a boot left behind: the listeners, the launch tables and the preload screen.
void Reset();
// The key of the notice the boot shows for an event, or none.
std::optional<std::string> NoticeKey(ENetLoginEvent event);
}  // namespace launch

}  // namespace game
