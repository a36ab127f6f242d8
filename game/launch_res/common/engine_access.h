// The engine and a game event's raise, as the game's code reaches them: the one home of Eng()
// and Raise(), low enough for the boot and the login stage.
#pragma once
#include <utility>

#include "engine/core/engine.h"
#include "engine/event/events.h"

namespace game {

inline engine::Engine& Eng() { return engine::Engine::Get(); }

// Raises the game event; without arguments it carries the integer 0 and no text.
inline void Raise(int id, engine::EventArgs args = {}) { Eng().events().Raise(id, std::move(args)); }
inline void Raise(int id, int i) { Eng().events().Raise(id, i); }

}  // namespace game
