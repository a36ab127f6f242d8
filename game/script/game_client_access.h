// Reaching the game client and its managers from a feature: the client and the managers that
// must be there (a missing one fails the assertion), any manager that may be missing, and a
// request of one field. The one home of these accessors.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "game/launch_res/debug/launch_debug.h"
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
// The manager of a field, or null when there is no game client or the field is empty (a reader
// that may run before the managers are made or while they are deleted).
template <class T>
T* Find(Owned<T> CGameClient::*field) {
  return g_game_client ? (g_game_client.get()->*field).get() : nullptr;
}

// The managers most features read; a missing client or manager fails the assertion.
CPlayerAttribute& Player();
CTechMgr& Research();
CBuildingInfoMgr& Buildings();
CHeroInfoMgr& Heroes();
CBackPack& Pack();
CArmyInfoMgr& Armies();

// Sends a request whose one field is the value, awaiting what its binding awaits.
template <class Rec, class Field, class T>
void SendOneField(int id, Field Rec::*field, T value) {
  Rec record;
  record.*field = std::move(value);
  Client().SendNetMessage(id, record);
}

}  // namespace game::game_client
