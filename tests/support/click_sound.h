// The sounds of the play requests, for tests of what a click or an event sounded like.
#pragma once
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace test_support {

// The file of the newest "Play FILE ..." call of the audio, or "" when nothing played.
inline std::string LastPlayedSound(engine::Engine& eng) {
  const auto calls = eng.audio().Calls();
  for (auto it = calls.rbegin(); it != calls.rend(); ++it)
    if (it->rfind("Play ", 0) == 0) return it->substr(5, it->find(' ', 5) - 5);
  return "";
}

// The file of every "Play FILE ..." call of the audio, oldest first.
inline std::vector<std::string> PlayedSounds(engine::Engine& eng) {
  std::vector<std::string> out;
  for (const std::string& call : eng.audio().Calls())
    if (call.rfind("Play ", 0) == 0) out.push_back(call.substr(5, call.find(' ', 5) - 5));
  return out;
}

}  // namespace test_support
