// Game-stage helpers: world-map spot ids, currency and backpack resource kinds, and the data
// modules of the game content.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/script/game_enum.h"

namespace game {

// Grid coordinates of a world-map position.
struct GridMapXY {
  int64_t x = 0;
  int64_t y = 0;
  friend bool operator==(const GridMapXY&, const GridMapXY&) = default;
};

// Unpacks (x + 10000) * 100000 + (y + 10000); 0 is (0, 0). A text that is no integer gives
// nothing.
GridMapXY g_fnSpotIdToGridMapXY(int64_t id);
std::optional<GridMapXY> g_fnSpotIdToGridMapXY(std::string_view id);

std::optional<EResourceInBackpackType> g_fnGetResInBackpackByCurrencyType(ECurrencyType currency);
std::optional<ECurrencyType> g_fnGetCurrencyTypeByResInBackpack(EResourceInBackpackType resource);

// A data module is a JSON object whose members are the named tables it defines
// ({"g_scene_content": [...]}); it is parsed as data and nothing in it runs. The path is taken
// below the resource root; a path that leaves it, a missing file, or content that is not such
// an object gives nothing and one console line.
std::optional<nlohmann::json> g_fnDofileInResource(std::string_view path);

}  // namespace game
