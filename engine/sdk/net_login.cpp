#include "engine/sdk/net_login.h"

#include "engine/core/engine.h"

namespace engine {

void NetLoginSdk::Fire(NetLoginEvent event, std::optional<std::string> param,
                       std::vector<std::string> extras) {
  if (!callback_) return;
  Callback cb = callback_;
  engine_.Call("net_login", [&] { cb(event, param, extras); });
}

}  // namespace engine
