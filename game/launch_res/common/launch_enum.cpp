#include "game/launch_res/common/launch_enum.h"

namespace game {

namespace {
CEnumRegistry g_registry;
}

void CEnumRegistry::Define(std::string_view enum_name, std::span<const EnumMember> members) {
  auto it = enums_.find(enum_name);
  std::vector<EnumMember> list(members.begin(), members.end());
  if (it == enums_.end())
    enums_.emplace(std::string(enum_name), std::move(list));
  else
    it->second = std::move(list);
}

bool CEnumRegistry::Has(std::string_view enum_name) const { return enums_.find(enum_name) != enums_.end(); }

std::optional<int> CEnumRegistry::Value(std::string_view enum_name, std::string_view member) const {
  auto it = enums_.find(enum_name);
  if (it == enums_.end()) return std::nullopt;
  for (const EnumMember& m : it->second)
    if (m.name == member) return m.value;
  return std::nullopt;
}

CEnumRegistry& g_enums() { return g_registry; }

namespace launch_enum {
void Init() {
  g_registry.Clear();
  g_registry.Define("EGameState", kBootGameStates);
  g_registry.Define("EInputDeviceType", EInputDeviceType_members);
  g_registry.Define("EButton", EButton_members);
  g_registry.Define("EInputType", EInputType_members);
}
}  // namespace launch_enum

}  // namespace game
