// Stands in for the tutorial: its manager and what other screens ask of it.
// The feature that builds the tutorial deletes this file.
#pragma once
#include <string>

#include "game/launch_res/common/launch_enum.h"

namespace game {

// Until built: answers that no step is ever running.
class CGuideMgr {
 public:
  // Until built: answers with one console line when the tutorial is switched on, as there is no
  // runner to start.
  void InitGuideFromGameMessage(const std::string& progress);
  // Until built: answers false.
  bool IsInGuide() const { return false; }
};

// Until built: answers by entering the state with the game client's loading flags following the
// scene load, then initialising every screen's GUI scene.
void g_guideFuncEnterGameState(EGameState state);

// Until built: answers false, as the Command Post has no level; whether activities may show
// during the tutorial.
bool g_guideFuncCheckShowActivity();

// Until built: answers true, as no guide is kept to hold them back; whether the bottom bar shows
// its hero and rank buttons.
inline bool g_guideFuncCheckShowHero() { return true; }
inline bool g_guideFuncCheckShowRank() { return true; }

// Until built: answers false, as the tutorial never hides other bases; whether map objects show no
// buff effect on the player's own base.
inline bool g_guideFuncCheckHideHexaAttachedUI() { return false; }

// Until built: answers false unless a test has set it; whether the tutorial has finished the
// current production quickly.
bool g_fnGuideIsProductionFinishedQuickly();

class CHexaObject;
// Until built: answers false, as no guide runs to hide anything; whether the tutorial hides the
// map's selection indicator, every base's relation colour blocks, and the other role's base.
inline bool g_guideFuncCheckHideBaseIndicator() { return false; }
inline bool g_guideFuncCheckHideAllBaseAura() { return false; }
inline bool g_guideFuncCheckHideOtherBase(const CHexaObject&) { return false; }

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
// Until built: answers true, every ability enabled, unless a test has switched it off; whether the
// tutorial has unlocked a battle ability.
bool g_fnAbilityEnabled(EAbility ability);
// Until built: answers by releasing the battle display's capture of input, as the tutorial's
// own call does once no step holds it.
void g_guideFuncEnableGuiInput();

namespace stand_ins {
// Until built: answers by setting what g_fnAbilityEnabled answers for the ability.
void SetAbilityEnabled(EAbility ability, bool enabled);
// Until built: answers the tutorial's module set-up by putting CGuideMgr on the game client.
void InitGuideMgr();
// Until built: answers by setting what g_fnGuideIsProductionFinishedQuickly answers.
void SetProductionFinishedQuickly(bool finished);
// Until built: answers by forgetting the production report.
void ResetTutorial();
}  // namespace stand_ins

}  // namespace game
