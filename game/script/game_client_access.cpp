#include "game/script/game_client_access.h"

namespace game::game_client {

CGameClient& Client() {
  g_fnDebugAssert(g_game_client != nullptr, "no game client");
  return *g_game_client;
}

}  // namespace game::game_client
