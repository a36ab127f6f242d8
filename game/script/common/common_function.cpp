/*
 * Converts packed spot ids to grid coordinates, maps currencies to backpack resources and back
 * through one table, and loads JSON data modules. The text form of the spot conversion parses
 * first, then defers to the integer form. Unusable text, an unmapped kind or an unreadable module
 * comes back as an empty optional.
 */
#include "game/script/common/common_function.h"

#include <string>

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/number_text.h"

namespace game {

namespace {
constexpr int64_t kSpotScale = 100000;
constexpr int64_t kSpotOffset = 10000;

struct CurrencyResource {
  ECurrencyType currency;
  EResourceInBackpackType resource;
};
// Both lookups scan this table, so one new row serves both directions.
constexpr CurrencyResource kCurrencyResources[] = {
    {ECurrencyType::Resource1, EResourceInBackpackType::Res1},
    {ECurrencyType::Resource2, EResourceInBackpackType::Res2},
    {ECurrencyType::Resource3, EResourceInBackpackType::Res3},
    {ECurrencyType::Reserve, EResourceInBackpackType::Reserve},
};
}  // namespace

GridMapXY g_fnSpotIdToGridMapXY(int64_t id) {
  // Without this test, 0 would unpack to (-10000, -10000).
  if (id == 0) return {};
  // For 1000510020 the quotient is 10005 and the remainder 10020, which gives (5, 20).
  return {common_function::FloorDiv(id, kSpotScale) - kSpotOffset, common_function::FloorMod(id, kSpotScale) - kSpotOffset};
}

std::optional<GridMapXY> g_fnSpotIdToGridMapXY(std::string_view id) {
  auto n = ParseNumber(id);
  if (!n || !n->is_int) return std::nullopt;
  return g_fnSpotIdToGridMapXY(n->i);
}

std::optional<EResourceInBackpackType> g_fnGetResInBackpackByCurrencyType(ECurrencyType currency) {
  for (const auto& pair : kCurrencyResources)
    if (pair.currency == currency) return pair.resource;
  return std::nullopt;
}

std::optional<ECurrencyType> g_fnGetCurrencyTypeByResInBackpack(EResourceInBackpackType resource) {
  for (const auto& pair : kCurrencyResources)
    if (pair.resource == resource) return pair.currency;
  return std::nullopt;
}

std::optional<nlohmann::json> g_fnDofileInResource(std::string_view path) {
  auto& eng = Eng();
  const std::string where = "g_fnDofileInResource: \"" + std::string(path) + "\"";
  // Checked before the read, so a path outside the root is never opened.
  if (!eng.ResolveResource(path)) {
    eng.console().Line(where + " leaves the resource root");
    return std::nullopt;
  }
  auto bytes = eng.ReadResource(path);
  if (!bytes) {
    eng.console().Line(where + " cannot be read");
    return std::nullopt;
  }
  // With exceptions off, malformed text yields a discarded value, which the next test rejects
  // along with arrays and scalars.
  nlohmann::json module = nlohmann::json::parse(*bytes, nullptr, /*allow_exceptions=*/false);
  if (module.is_discarded() || !module.is_object()) {
    eng.console().Line(where + " is not a data module");
    return std::nullopt;
  }
  return module;
}

}  // namespace game
