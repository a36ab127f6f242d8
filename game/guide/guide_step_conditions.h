// The tutorial's step conditions that read the game's own state: the game state and its load,
// resource buildings, tutorial tasks, the nearest other base and resource point, the city view's
// camera and the campaign. Integer-or-text arguments come as given; a non-integer answers false.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

bool g_guideFuncCheckGameState(std::optional<int64_t> state);
bool g_guideFuncIsLoadStateEnd(std::optional<int64_t> state);
bool g_guideFuncCheckHaveResBuilding(std::optional<int64_t> slot);
bool g_guideFuncCheckGuideMissionStatus(std::optional<int64_t> task, std::optional<int64_t> status);
bool g_guideFuncCheckHasMission(std::optional<int64_t> task, std::optional<std::string_view> expectation);
bool g_guideFuncCheckRecommendTask(std::optional<int64_t> task);
bool g_guideFuncCheckNoNearestBase();
bool g_guideFuncCheckNoNearestResPoint();
bool g_guideFuncCheckMainBaseBuildingInCamera(int kind, int slot);
bool g_guideFuncCheckPveMissionAccomplished(std::optional<int64_t> mission);
bool g_guideFuncCheckPVESelectedHero(std::optional<int64_t> slot);

}  // namespace game
