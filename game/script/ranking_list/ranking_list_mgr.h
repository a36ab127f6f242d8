// The server's rankings of players and alliances by development, power or kills: one kind at a
// time, in the server's order, with the player's own (or own alliance's) values.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/launch_res/common/launch_enum.h"
#include "game/login_res/common/msgprotoclass/profile.h"
#include "game/login_res/common/script_config_net.h"

namespace game {

#define ENUM_ERankingType(X)                                                                           \
  X(AllianceDevRank, 1) X(AlliancePowerRank, 2) X(AllianceKillRank, 3) X(PlayerDevRank, 4) \
  X(PlayerPowerRank, 5) X(PlayerKillRank, 6)
GAME_DECLARE_ENUM(ERankingType, ENUM_ERankingType)
#define ENUM_ERankingListErr(X) X(NoErr, 0) X(PlayerErr, 1) X(TypeErr, 2)
GAME_DECLARE_ENUM(ERankingListErr, ENUM_ERankingListErr)

// One ranked player or alliance: its id and its three values as received (decimal text).
class CRankingListEntry {
 public:
  CRankingListEntry() = default;
  explicit CRankingListEntry(const CProtoRankUnit& unit);
  CRankingListEntry(std::string id, const CProtoS2CRankRefreshResp& own);
  int64_t GetDev() const;
  int64_t GetKill() const;
  int64_t GetPower() const;

  std::string id = "0";
  std::string dev = "0";
  std::string kill = "0";
  std::string power = "0";
};

class CRankingListPerson : public CRankingListEntry {
 public:
  using CRankingListEntry::CRankingListEntry;
  const std::string& GetRoleId() const { return id; }
};

class CRankingListAlliance : public CRankingListEntry {
 public:
  using CRankingListEntry::CRankingListEntry;
  const std::string& GetAllianceId() const { return id; }
};

class CRankingListMgr {
 public:
  CRankingListMgr();

  void SendRequestRankingList(ERankingType type);
  const std::vector<CRankingListAlliance>& GetAllianceRankingList() const { return arr_ranking_alliance; }
  const std::vector<CRankingListPerson>& GetPersonRankingList() const { return arr_ranking_person; }
  const std::optional<CRankingListAlliance>& GetMyAllianceRanking() const { return my_ranking_alliance; }
  const std::optional<CRankingListPerson>& GetMyPersonRankingList() const { return my_ranking_person; }
  // Empties both lists; the own entries stay.
  void ClearRankingList();

  void HandleRequestRankingList(const CProtoS2CRankRefreshResp* reply, int id);

  std::vector<CRankingListAlliance> arr_ranking_alliance;
  std::vector<CRankingListPerson> arr_ranking_person;
  std::optional<CRankingListAlliance> my_ranking_alliance;
  std::optional<CRankingListPerson> my_ranking_person;

 private:
  CErrCheckFunc check_;
};

namespace ranking_list_mgr {
// The module load: puts the manager on the game client.
void Init();
}  // namespace ranking_list_mgr

}  // namespace game
