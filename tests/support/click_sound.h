// The sound of the latest play request, for tests of what a click sounded like.
#pragma once
#include <string>

#include "engine/core/engine.h"

namespace test_support {

// The file of the newest "Play FILE ..." call of the audio, or "" when nothing played.
inline std::string LastPlayedSound(engine::Engine& eng) {
  const auto calls = eng.audio().Calls();
  for (auto it = calls.rbegin(); it != calls.rend(); ++it)
    if (it->rfind("Play ", 0) == 0) return it->substr(5, it->find(' ', 5) - 5);
  return "";
}

}  // namespace test_support
