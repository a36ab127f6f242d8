// The tutorial's gates and step conditions that read the game's own state: what the world map
// hides, the main screen's show checks, and the conditions the step file names.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/login_res/common/guide_function.h"

namespace game {

class CHexaObject;

// Tutorials on, other-base hiding set, and another role's main base within the hide range.
bool g_guideFuncCheckHideOtherBase(const CHexaObject& object);
// The command post's level against parameter rows 5031 and 5032; whether guide 180 is finished.
bool g_guideFuncCheckShowActivity();
bool g_guideFuncCheckShowRank();
bool g_guideFuncCheckShowHero();
// No guide reports a quick production: always false.
bool g_fnGuideIsProductionFinishedQuickly();

// Step conditions. Integer-or-text arguments come as given; a non-integer answers false.
bool g_guideFuncCheckGameState(std::optional<int64_t> state);
bool g_guideFuncIsLoadStateEnd(std::optional<int64_t> state);
bool g_guideFuncCheckBuildingLevel(int64_t building, std::optional<double> minimum, std::optional<double> maximum);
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
