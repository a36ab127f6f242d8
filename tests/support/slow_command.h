// A loader command whose function is defined here, away from the tests that queue it: one call
// that spends 0.2 seconds of the manual clock's processor time, slower than a call may be.
#pragma once
#include "engine/core/engine.h"
#include "game/script/common/command.h"

namespace test_support {

inline game::CommandAnswer SpendSlowly() {
  engine::Engine::Get().manual_clock()->AdvanceCpu(0.2);
  return {};
}

// The line on which the command's function is defined (on one line: compilers place a function
// written over several lines at its first line or at its last).
inline constexpr int kSlowCommandLine = __LINE__ + 1;
inline const game::CommandFn kSlowCommand = [] { return SpendSlowly(); };

}  // namespace test_support
