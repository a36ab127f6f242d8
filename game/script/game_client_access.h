// Reaching the game client and its managers from a feature: the client and a manager field that
// must be there (a missing one fails the assertion), and a request of one field.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "game/launch_res/debug/launch_debug.h"
#include "game/script/common/owned.h"
#include "game/script/game_client.h"

namespace game::game_client {

// The game client; none fails the assertion.
CGameClient& Client();
// The manager of a field of the game client; none fails the assertion.
template <class T>
T& Need(const Owned<T>& manager, std::string_view field) {
  g_fnDebugAssert(static_cast<bool>(manager), "the game client has no " + std::string(field));
  return *manager;
}
// Sends a request whose one field is the value, awaiting what its binding awaits.
template <class Rec, class Field, class T>
void SendOneField(int id, Field Rec::*field, T value) {
  Rec record;
  record.*field = std::move(value);
  Client().SendNetMessage(id, record);
}

}  // namespace game::game_client
