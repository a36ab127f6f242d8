// Stands in for the battle presentation and the battle field: its game state, the client glue's
// local player and enemy slots, the forbidden-zone display and the teams' default AI.
// The feature that builds the battle game state deletes this file.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/script/stand_ins/states.h"

namespace game {

// Until built: answers with the scene load alone. It ticks, calls both scene callbacks at once on
// entry and enter_state_end_callback when its loading steps have run, one frame later.
class CGameStateBattle : public CStandInState {
 public:
  CGameStateBattle();

 protected:
  void VirtualOnEnter(EGameState last_state) override;
};

class CLogicTeam;

// Until built: the forbidden-zone displayer shows nothing.
class CForbiddenZoneDisplayer {
 public:
  virtual ~CForbiddenZoneDisplayer() = default;
};

// Until built: answers the local player's role id and camp id that the battle's runner set with
// SetBattleLocalPlayer ("0" and camp 1 before that).
std::string g_fnGetPlayerId();
int g_fnGetPlayerCampId();
void SetBattleLocalPlayer(std::string role_id, int camp_id);

// Until built: a battle has no enemy slots, so every slot fails the slot lookup's assertion.
int64_t g_fnGetSlotActorId(int64_t slot_id);

// Until built: answers no forbidden-zone displayer (nothing is drawn).
std::unique_ptr<CForbiddenZoneDisplayer> g_fnCreateForbiddenZoneDisplayer();

// Until built: the default team AI attaches nothing; it receives the state class that the team
// chose and the parameter param0.
void g_fnAttachDefaultTeamAi(CLogicTeam& team, const char* state_class, std::optional<int64_t> param0);

// Until built: preloading an actor's look only counts the request (nothing is drawn).
void g_fnPreloadActorResource(int64_t actor_id, int camp_id, const std::vector<int64_t>& skills);
int PreloadedActorResources();

// Until built: the script skills that summon, convert, change the energy or warn of a boss do
// nothing.
void g_fnScriptSkillNotBuilt(const std::vector<double>& args);

namespace stand_ins {
// Until built: answers from the day start alone, as the campaign manager will; the seconds until
// the daily counters reset, from 86400 down to 1 (CPveMgr_GetSweepTimeRecoverLeft).
inline int64_t GetSweepTimeRecoverLeft(int64_t day_pass_time, int64_t now) {
  constexpr int64_t kDay = 86400;
  const int64_t into = ((now - day_pass_time) % kDay + kDay) % kDay;
  return kDay - into;
}
}  // namespace stand_ins

}  // namespace game
