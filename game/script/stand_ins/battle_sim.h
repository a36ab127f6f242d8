// Stands in for what the battle simulation reaches of later features: the client glue's local
// player and enemy slots, the forbidden-zone display, actor look preloading and the outdoor
// building table. The feature that builds the battle presentation deletes this file.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>


namespace game {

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

// Until built: preloading an actor's look only counts the request (nothing is drawn).
void g_fnPreloadActorResource(int64_t actor_id, int camp_id, const std::vector<int64_t>& skills);
int PreloadedActorResources();

// Until built: the outdoor building table is not read; every column of a tower's row answers 0
// (no release cooldown, no energy cost).
int64_t g_fnOutdoorBuildingColumn(int64_t actor_type, const char* column);

}  // namespace game
