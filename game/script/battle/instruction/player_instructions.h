// The eight player instructions: the only ways the player's side changes a running battle. Each
// stores, when queued, exactly the fields the record keeps (reals as record text keeps them, 14
// significant digits), and applies them on the logic frame that executes it, so that a replay
// from the record does what the live battle did.
#pragma once
#include <map>
#include <optional>
#include <string>

#include "game/script/battle/instruction/instruction_manager.h"

namespace game {

// Registers the eight kinds with the instruction queue, replacing what stood under their types;
// every battle field does so when it is made.
void g_fnRegisterPlayerInstructions();

// A real as the record's text keeps it: the value of its 14-significant-digit text.
double g_fnInstructionReal(double value);

}  // namespace game
