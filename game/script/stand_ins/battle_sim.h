// Stands in for what the battle simulation reaches of later features: the client glue's local
// player and enemy slots, the forbidden-zone display, actor look preloading, the skill release
// manager, the outdoor building table, the script skills, NPC generators and triggered field
// skills. The features that build the battle presentation and the field skills delete this file.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/script/battle/battle_enum.h"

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

// The context of a field-skill release or check.
struct SSkillReleaseContext {
  double pos_x = 0, pos_y = 0, pos_z = 0;
  int camp_id = 0;
  EBattleSkillRealserType releaser = EBattleSkillRealserType::Player;
};

// Until built: the skill release manager answers SkillInvalid for every check and releases
// nothing.
EBattleSkillRealseState CBSRMgr_CheckReleaseSkill(int64_t skill_id, const SSkillReleaseContext& context);
void CBSRMgr_ReleaseSkill(int64_t skill_id, const SSkillReleaseContext& context);

// Until built: the outdoor building table is not read; every column of a tower's row answers 0
// (no release cooldown, no energy cost).
int64_t g_fnOutdoorBuildingColumn(int64_t actor_type, const char* column);

// Until built: the script skills keep no scratch data, so preparing and clearing it do nothing.
void g_fnInitializeScriptSkillData();
void g_fnClearScriptSkillData();

// Until built: NPC generators and triggered field skills of a scene build nothing; each receives
// the scene object's index.
void g_fnCreateNpcGenerator(std::optional<int64_t> index);
void g_fnCreateTriggeredFieldSkill(std::optional<int64_t> index);

// Until built: the script skills that summon, convert, change the energy or warn of a boss do
// nothing.
void g_fnScriptSkillNotBuilt(const std::vector<double>& args);

}  // namespace game
