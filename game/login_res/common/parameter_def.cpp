#include "game/login_res/common/parameter_def.h"

#include <string>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/script/common/game_wov.h"

namespace game {

static_assert(ZParameterIndex::kEntries.size() == 159);

// Ascending ids, so no id is given twice; the compiler already refuses a repeated key.
constexpr bool IdsAscend() {
  for (std::size_t i = 1; i < ZParameterIndex::kEntries.size(); ++i)
    if (ZParameterIndex::kEntries[i - 1].id >= ZParameterIndex::kEntries[i].id) return false;
  return true;
}
static_assert(IdsAscend());

const std::unordered_map<std::string_view, int>& ZParameterIndex::Map() {
  static const auto* map = [] {
    auto* m = new std::unordered_map<std::string_view, int>();
    for (const Entry& e : kEntries) m->emplace(e.key, e.id);
    return m;
  }();
  return *map;
}

std::optional<int> ZParameterIndex::Find(std::string_view key) {
  const auto& map = Map();
  auto it = map.find(key);
  if (it == map.end()) return std::nullopt;
  return it->second;
}

namespace {

CWovAccessor& ParameterTable() {
  // Reading a parameter before the game load has opened the table is a programming error.
  g_fnDebugAssert(wov_parameter != nullptr, "wov_parameter is not open");
  return *wov_parameter;
}

}  // namespace

WovNumber g_fnGetParameterValue(int64_t id, WovNumber default_value) {
  WovRecordPtr row = ParameterTable().GetDataSafe(id);
  auto& console = Eng().console();
  if (!row) {
    console.Line("g_fnGetParameterValue: index not exist " + std::to_string(id));
    return default_value;
  }
  // A Value column that is missing or not a number is a bad table, not a reason to stop.
  auto value = row->GetNumber("Value");
  if (!value) {
    console.Line("g_fnGetParameterValue: no number in Value of row " + std::to_string(id));
    return default_value;
  }
  return *value;
}

WovNumber CParameterProxy::Get(std::string_view key) const {
  auto id = ZParameterIndex::Find(key);
  g_fnDebugAssert(id.has_value(), "parameter: key not exist " + std::string(key));
  WovRecordPtr row = ParameterTable().GetDataSafe(*id);
  g_fnDebugAssert(row != nullptr, "parameter: index not exist " + std::to_string(*id));
  auto value = row->GetNumber("Value");
  g_fnDebugAssert(value.has_value(), "parameter: no number in Value of row " + std::to_string(*id));
  return *value;
}

}  // namespace game
