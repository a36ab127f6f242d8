#include "engine/settings/settings.h"

namespace engine {

int64_t Settings::GetInt(std::string_view key, int64_t fallback) const {
  const int64_t* v = Find<int64_t>(key);
  return v ? *v : fallback;
}

double Settings::GetFloat(std::string_view key, double fallback) const {
  const double* v = Find<double>(key);
  return v ? *v : fallback;
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
  const std::string* v = Find<std::string>(key);
  return v ? *v : std::string(fallback);
}

bool Settings::GetBool(std::string_view key, bool fallback) const {
  const bool* v = Find<bool>(key);
  return v ? *v : fallback;
}

}  // namespace engine
