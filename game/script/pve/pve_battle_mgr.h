// Campaign battles: the battle context of a mission, the start request with the chosen heroes, the
// server's units, seed and energy handed to the battle state, the outcome reported and the server's
// result and rewards announced as BATTLE_END; the heroes chosen for the main and sub army.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/script/battle/client/battle_context.h"
#include "game/script/battle/client/battle_input.h"

namespace game {

class CHeroInfo;
class CActorObject;
class CTeamObject;

// Writes each finished campaign battle's record before the end request; off when the module loads.
extern bool g_pve_record;

// The balancing log's switch: off, and nothing is written.
inline constexpr bool kPveDeveloperLog = false;
// The balancing log's line of the battle that starts: its time, the mission, the difficulty
// factor and each player unit's strength against its kind's level-1 row, ending in a line break.
std::string g_fnPveDeveloperLogLine(int32_t mission_id);
// The battle's start action: appends the line to "pve_developer_log.txt" while the switch is on.
void g_fnWritePveDeveloperLog(int32_t mission_id);

// Gives a campaign actor its health bar by its side.
void g_fnOnActorCreated(CActorObject& actor);
// The player's main team: PVE_PLAYER_TEAM_CREATED, its 600 ring and the start camera.
void g_fnOnPveTeamCreated(CTeamObject& team);

struct SRecommendSoldier {
  int64_t id = 0;
  std::string image;
};

class CPveBattleMgr {
 public:
  CPveBattleMgr();

  void StartBattle(int32_t mission_id);
  std::optional<int32_t> GetCurrentMissionId() const { return current_mission_id_; }
  void InitFromGameMessage(const CProtoLogic2ClientPickRoleEnterGameResp& reply);
  CHeroInfo* GetSelectedHero(int slot) const;
  std::optional<int64_t> GetSelectedHeroId(int slot) const;
  void SetSelectedHeroId(int slot, std::optional<int64_t> hero_id);
  bool IsHeroIdSelected(std::optional<int64_t> hero_id) const;
  std::optional<int> GetSlotByHeroId(std::optional<int64_t> hero_id) const;
  std::vector<SRecommendSoldier> GetRecommendSoldierInfo(int64_t mission_id) const;
  bool IsRecommendSoldierSameWithSelected(int64_t mission_id) const;
  // The context StartBattle enters the battle state with.
  BattleContextPtr MakeContext(int32_t mission_id);

 private:
  bool SendStart();
  void SendEnd();
  void OnStart(const CProtoS2CPveBattleStartResp* reply, int);
  void OnStartCut(const CProtoS2CPveBattleStartResp* reply, int);
  void OnEnd(const CProtoS2CPveBattleEndResp* reply, int);
  void OnEndCut(const CProtoS2CPveBattleEndResp* reply, int);

  std::map<int, int64_t> table_selected_hero_id_;
  std::optional<int32_t> current_mission_id_;
  CBattleInput input_handler_;
  bool end_ran_out_ = false;  // the end's wait ran out before its answer
};

namespace pve_battle_mgr {
// The module's load: puts the campaign battle manager on the game client.
void Init();
}  // namespace pve_battle_mgr

}  // namespace game
