// The own alliance's territories (collection points it holds) and the server's recommended ones,
// as the last check reply gave them, with the check and abandon requests.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/launch_res/common/launch_enum.h"
#include "game/login_res/common/msgprotoclass/badge_value.h"
#include "game/login_res/common/msgprotoclass/territory.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/script_config_net.h"

namespace game {

#define ENUM_EAllianceTerritoryErr(X) X(NoErr, 0) X(PowerErr, 1) X(TerritoryIdErr, 2) X(NoSelfAlliance, 3)
GAME_DECLARE_ENUM(EAllianceTerritoryErr, ENUM_EAllianceTerritoryErr)

// One territory: a row of the alliance resource table and what a record says of it.
struct CAllianceTerritoryInfo {
  explicit CAllianceTerritoryInfo(int64_t tid);
  // A recommended record names its holder; an own record holds the player's alliance.
  void UpdateFromMsg(const CProtoTerritoryInfo& record);
  void UpdateFromMsg(const CProtoRecommendTerritoryInfo& record);

  const std::string& GetTerritoryId() const { return territory_id; }
  int64_t GetLevel() const { return territory_info.level; }
  int32_t GetResType() const { return territory_info.res_type; }
  int64_t GetResInc() const { return territory_info.res_inc; }
  const std::string& GetAllianceId() const { return alliance_id; }
  // The Name key formatted with the level.
  std::string GetName() const;
  std::string GetIcon() const;
  std::string GetLargeIcon() const;
  std::string GetPosString() const;
  std::string GetResIcon() const;
  std::string GetResIncString() const;
  // The world map at the territory: at once on the map, else after entering it.
  void MoveToPos() const;
  ECorner ShowCorner() const { return corner == 1 ? ECorner::New : ECorner::None; }
  // Held by the player's alliance.
  bool IsRecommend() const;

  int64_t tid = 0;
  std::string territory_id = "0";
  int32_t spot_x = 0;
  int32_t spot_y = 0;
  int32_t power = 0;
  int32_t corner = 0;
  std::string alliance_id = "0";
  struct Row {
    std::string name;
    int64_t level = 0;
    int64_t res_inc = 0;
    int32_t res_type = 0;
    std::string territory_icon;
  } territory_info;
};

class CAllianceTerritoryMgr {
 public:
  CAllianceTerritoryMgr();

  void SendCheckTerritory();
  void SendAbandonTerritory(const std::string& territory_id);
  const CAllianceTerritoryInfo* GetTerritoryById(const std::string& id) const;
  const std::map<std::string, CAllianceTerritoryInfo>& GetTerritoryList() const { return territory_info; }
  const std::vector<CAllianceTerritoryInfo>& GetRecommendList() const { return recommend_info; }
  // A territory of the row, not kept.
  static CAllianceTerritoryInfo GetInfoByTid(int64_t tid) { return CAllianceTerritoryInfo(tid); }

  void HandleTerritoryInfo(const CProtoS2CAllianceTerritoryCheckResp* reply, int id);
  void HandleTerritoryAbandon(const CProtoS2CAllianceTerritoryAbandonResp* reply, int id);

  std::map<std::string, CAllianceTerritoryInfo> territory_info;
  std::vector<CAllianceTerritoryInfo> recommend_info;

 private:
  CErrCheckFunc abandon_check_;
};

namespace alliance_territory_mgr {
// The module load: puts the territory manager on the game client.
void Init();
}  // namespace alliance_territory_mgr

}  // namespace game
