// What the engine's audio plays, as "file@channel" lines for test assertions.
#pragma once
#include <string>
#include <vector>

#include "engine/audio/audio.h"

namespace test_support {

inline std::vector<std::string> SoundNames(const std::vector<engine::Audio::Sound>& sounds) {
  std::vector<std::string> out;
  for (const auto& s : sounds) out.push_back(s.file + "@" + std::to_string(s.channel));
  return out;
}

}  // namespace test_support
