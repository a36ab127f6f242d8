// Points activities: one per row of the activity list, with the server's run times, the
// player's points, phase rewards and ranking; the status from the server clock, and the
// phase-reward, ranking and refresh requests.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/launch_res/common/launch_enum.h"
#include "game/login_res/common/msgprotoclass/activity_value.h"
#include "game/login_res/common/script_config_net.h"
#include "game/login_res/common/wov_accessor.h"
#include "game/script/common/abstract_item.h"

namespace game {

#define ENUM_EMapActivity(X)                                                                            \
  X(EventActivity, 1001) X(DailyActivity, 1002) X(AllianceActivity, 1003) X(NoviceTimeLimit, 1004) \
  X(NoviceDaily, 1005) X(FortActivity, 2001)
GAME_DECLARE_ENUM(EMapActivity, ENUM_EMapActivity)
#define ENUM_EPointsActBonusErr(X) X(NoErr, 0) X(PlayerErr, 1) X(PhaseErr, 2) X(PointsErr, 3) X(ActivityErr, 4)
GAME_DECLARE_ENUM(EPointsActBonusErr, ENUM_EPointsActBonusErr)

class CPointsActivity;

class CPointsActivityPhase {
 public:
  CPointsActivityPhase(const CPointsActivity* activity, const CProtoActivityPhase& record);
  int32_t GetPhase() const { return phase_number; }
  const std::vector<CAbstractItem>& GetBonus() const { return bonus; }
  struct BonusState {
    bool can_receive = false;
    int64_t progress = 0;
    int64_t span = 0;
    friend bool operator==(const BonusState&, const BonusState&) = default;
  };
  BonusState CheckCanReceiveBonus() const;
  // Sends the request only when the phase can be received; true when it went out.
  bool ReceiveBonus() const;

  const CPointsActivity* activity = nullptr;
  int32_t phase_number = 0;
  std::vector<CAbstractItem> bonus;
  int64_t goal = 0;
};

class CPointsActivityRankingPlayer {
 public:
  explicit CPointsActivityRankingPlayer(const CProtoActivityRankingPlayer& record);
  int32_t GetRank() const { return rank; }
  int32_t GetLastRank() const { return last_rank; }
  int32_t GetPlayerPoints() const { return player_points; }
  const std::vector<CAbstractItem>& GetBonus() const { return bonus; }
  bool IsHavePlayer() const { return !role_id.empty() && role_id != "0"; }
  // The display name, or "activity_rank_null" for a place without a player.
  std::string GetPlayerName() const;

  int32_t rank = 0;
  int32_t last_rank = 0;
  std::string player_name;
  int32_t player_points = 0;
  std::string role_id;
  std::vector<CAbstractItem> bonus;
};

class CPointsActivity {
 public:
  explicit CPointsActivity(WovRecordPtr row);
  int32_t GetId() const { return id; }
  // The status now, with the countdown text to the delayed start or to the end; a change is
  // announced here.
  std::pair<EnumPointsActivityStatus, std::optional<std::string>> GetStatus();
  std::string GetName() const;
  std::string GetDescription() const;
  std::string GetIcon() const;
  // (type, subtype) of the variant's Function.
  std::optional<std::pair<int64_t, int64_t>> GetActivityType() const;
  // The rate after the comma of Function, a percentage, as a fraction.
  std::optional<double> GetPointsGoalRate() const;
  int64_t GetStartTime() const;
  const std::vector<CPointsActivityPhase>& GetPhaseList() const { return phases; }
  const std::vector<CPointsActivityRankingPlayer>& GetRankList() const { return ranking; }
  void SetCurrentPoints(std::optional<int32_t> points);
  void OnStatusChanged(EnumPointsActivityStatus status);
  void OnPhaseBonusReceived(int32_t phase);

  void SetTimes(const CProtoActivityItem& item);
  void TakeInfo(const CProtoS2CActivityInfo& record);
  // The variant row of the group id, or none.
  WovRecordPtr Variant() const;

  int32_t id = 0;
  int64_t open_delay = 0;
  std::optional<int32_t> activity_group_id;
  EnumPointsActivityStatus current_status = EnumPointsActivityStatus::Closed;
  CProtoActivityItem times;
  // Group, points and thresholds as the last info gave them; the readings of the status and
  // the phases work on it.
  CProtoS2CActivityInfo info;
  std::optional<int32_t> term_points;
  std::vector<CPointsActivityPhase> phases;
  std::vector<CPointsActivityRankingPlayer> ranking;
};

// One place of a full ranking.
struct CPointsActivityRank {
  std::string role_id;
  std::string alliance_id;
  int64_t score = 0;
};

// The alliance festival as the points activities read it. Its feature stands above them and hands
// down, at its module load, how to find it; none found is no festival.
class CFestivalSchedule {
 public:
  virtual ~CFestivalSchedule() = default;
  virtual std::optional<int32_t> GetActivityGroupId() const = 0;
  virtual bool CheckCanShow() const = 0;
  virtual int64_t GetCurStageStartTime() const = 0;
};

class CPointsActivityManager {
 public:
  using FindFestival = const CFestivalSchedule* (*)();
  static void SetFestival(FindFestival find);
  using RankingCallback = std::function<void(const std::vector<CPointsActivityRank>&)>;

  CPointsActivityManager();
  void InitFromGameMessage(const CProtoActivityList& list);
  std::map<int32_t, CPointsActivity>& GetAllActivities() { return activities; }
  // Every activity counting down or running, in id order.
  std::vector<CPointsActivity*> GetCurrentActivities();
  CPointsActivity* Find(int32_t id);
  void RefreshActivityInfo(std::optional<int32_t> id = std::nullopt);
  void QueryRankingList(int32_t id, RankingCallback callback);
  void SendGetTermPoints();

  void HandleUpdate(const CProtoS2CActivityUpdate* push, int id);
  void HandleEnd(const CProtoS2CActivityEnd* push, int id);
  void HandleRefresh(const CProtoS2CActivityRefreshResp* reply, int id);
  void HandlePointChange(const CProtoS2CActivityPointChange* push, int id);
  void HandlePhaseBonus(const CProtoS2CActivityReceivePhaseBonusResp* reply, int id);
  void HandleRank(const CProtoS2CActivityGetRankResp* reply, int id);
  void HandleRankCut(const CProtoS2CActivityGetRankResp* reply, int id);
  void AnswerRank(int32_t id, const std::vector<CPointsActivityRank>& list);
  void HandleTermPoints(const CProtoS2CGetFortressPointParamResp* reply, int id);

  std::map<int32_t, CPointsActivity> activities;
  std::map<int32_t, RankingCallback> query_callback_map;

 private:
  CErrCheckFunc check_;
};

namespace points_activity {
// The module load: puts the manager on the game client.
void Init();
}  // namespace points_activity

}  // namespace game
