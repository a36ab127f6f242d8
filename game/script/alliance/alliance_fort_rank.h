// The fortress war's rankings: the alliances by occupation score in one fort with its status and
// end, and the players by contribution in the central fort's battle.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/login_res/common/msgprotoclass/fortress.h"

namespace game {

enum class EFortType : int;
enum class EFortStatus : int;

struct SFortRankRow {
  std::string alliance_id;
  int32_t score = 0;
  int64_t rise_time = 0;
  int64_t decline_time = 0;
};

class CAllianceFortRank {
 public:
  CAllianceFortRank();
  void SendQueryFortWarRank(const std::string& fortress_id, EFortType type, int64_t building_id);
  const std::vector<SFortRankRow>& GetRankList() const { return arr_rank_info; }
  std::optional<EFortStatus> GetStatus() const { return status; }
  std::optional<int64_t> GetEndTime() const { return end_time; }
  std::optional<int64_t> GetBuildingId() const { return map_building_id; }
  std::string GetFortName() const;
  // (seconds left, ended).
  std::pair<int64_t, bool> GetLeftTime() const;
  int64_t GetTotalScore() const;

  void HandleRank(const CProtoS2CFortressRankResp* reply, int id);

  std::optional<EFortStatus> status;
  std::optional<int64_t> end_time;
  std::vector<SFortRankRow> arr_rank_info;
  int fort_type = 0;
  std::optional<int64_t> map_building_id;
  std::string function_id;
};

struct SFortContributeRow {
  std::string role_id;
  int32_t rank = 0;
  int32_t score = 0;
};

class CAllianceFortContributeRank {
 public:
  using Callback = std::function<void(const std::vector<SFortContributeRow>&)>;
  // Made shared and registered for the reply; the latest one made receives it.
  static std::shared_ptr<CAllianceFortContributeRank> Make();
  void SendQueryFortWarRank(Callback cb);
  const std::vector<SFortContributeRow>& GetRankList() const { return arr_rank_info; }
  void HandleRank(const CProtoS2CFortressBattleRankResp* reply, int id);

  std::vector<SFortContributeRow> arr_rank_info;
  Callback callback;
};

}  // namespace game
