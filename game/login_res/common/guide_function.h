// The tutorial's predicates and actions that the screen framework and the game entry ask: the
// hide-all switch with its exclude list, pieces that may not be shown, the paused timers, and
// the path-based calls into the framework.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

class CPrefabGui;

// Whether the tutorial hides all screens now; false until set.
bool g_guideFuncGetHideAllUI();
// Sets the switch and tells the listener, which then hides the badges while everything is hidden.
void g_guideFuncSetHideAllUI(bool flag);
// The one listener of the hide-all switch (the badge manager, from above this layer); a new one
// replaces it, none forgets it. The module's load keeps it.
void g_guideFuncSetHideAllUIListener(std::function<void(bool hide)> listener);
// Screens that open while everything else is hidden.
bool g_guideFuncIsExcludeHideUI(std::string_view name);
void g_guideFuncAddExcludeHideUI(std::string name);

// The hide flag stored for a piece (by a text path, resolved when it is set); false when none.
bool g_guideFuncGetHideUIPrefab(const CPrefabGui* piece);
void g_guideFuncSetHideUIPrefab(std::string_view path, bool flag);
void g_guideFuncDelHideUIPrefab(std::string_view path);

// Holds the engine's timers (GUIDE_TIMER_PAUSED) and lets them run again (GUIDE_TIMER_CONTINUED).
void g_guideFuncPauseTimer();
void g_guideFuncContinueTimer();

// The battle abilities the tutorial unlocks.
enum class EAbility : int {
  SupplyArmy = 1,
  SubArmy = 2,
  Heal = 3,
  Formating = 4,
  HoldingArmy = 5,
  FocusTarget = 6,
  QuickCancelSubArmy = 7
};
// (passed, current) of a guide, or of an action of it: passed when tutorials are off, the step
// file lacks the guide or it is finished; while it runs, passed once its action index is reached.
std::pair<bool, bool> g_fnGuidePassed(int guide, std::optional<int> action = std::nullopt);
// Whether the tutorial has unlocked a battle ability (always, for one it does not guard).
bool g_fnAbilityEnabled(EAbility ability);

// The world map's other-base hiding: the flag, and the reach in grid steps.
void g_guideFuncHideOtherBase(bool flag);
bool g_guideFuncGetHideOtherBase();
void g_guideFuncSetHideRange(int range);
int g_guideFuncGetHideRange();
// Tutorials on and the other-base hiding flag set: the relation colours, the selection indicator
// and the own base's map-buff effect are hidden.
bool g_guideFuncCheckHideAllBaseAura();
bool g_guideFuncCheckHideBaseIndicator();
bool g_guideFuncCheckHideHexaAttachedUI();
// No guide reports a quick production: always false.
bool g_fnGuideIsProductionFinishedQuickly();

// Calls from the tutorial into the framework.
// Hands the id list to the piece at the path (none shows the controls again).
void g_guideFuncHideUIControll(std::string_view path, std::optional<std::vector<int>> ids);
bool g_guideFuncCheckUIStackEmpty();
// Flies the listed controls of the piece at the path by (dx, dy) over the time, then calls the end
// function; nothing when the path does not resolve.
void g_guideFuncFlyGui(std::string_view path, double dx, double dy, double time, std::function<void()> end,
                       const std::vector<int>& ids);
// Flies the listed controls so that the first one's centre reaches the screen's centre, behind the
// function-unlock burst (GUIDE_PARTICLE_PLAY), hidden while they fly; GUIDE_FLY_END at the end.
void g_guideFuncFlyGuiCenter(std::string_view path, double time, const std::vector<int>& ids);
// Whether the named screen shows / does not show; false for both when it is not registered.
bool g_guideFuncCheckUIVisible(std::string_view name);
bool g_guideFuncCheckUIInvisible(std::string_view name);

namespace guide_function {
// The module's load: the switch off, the exclude list at its start, no hidden pieces.
void Init();
}  // namespace guide_function

}  // namespace game
