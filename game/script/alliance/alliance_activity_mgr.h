// The alliance festival: its stage and countdowns, the alliance's task board, the member's current
// task, phase rewards and member ranking as the server reports them, and the member's requests.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/launch_res/common/launch_enum.h"
#include "game/login_res/common/msgprotoclass/alliance_fest.h"
#include "game/login_res/common/script_config_net.h"
#include "game/login_res/common/wov_accessor.h"
#include "game/script/points_activity.h"

namespace game {

#define ENUM_EAllianceFestTimeStage(X) X(Invalid, 0) X(OpenDelay, 1) X(Last, 2) X(CloseDelay, 3) X(Close, 4)
GAME_DECLARE_ENUM(EAllianceFestTimeStage, ENUM_EAllianceFestTimeStage)
#define ENUM_EAllianceActRewardType(X) X(Item, 1) X(Gold, 2) X(Diamond, 3)
GAME_DECLARE_ENUM(EAllianceActRewardType, ENUM_EAllianceActRewardType)
#define ENUM_EAllianceFestErr(X)                                                                          \
  X(NoErr, 0) X(PlayerErr, 1) X(ParmErr, 2) X(WOVErr, 3) X(NoAlliance, 4) X(PlayerNotInFest, 6)          \
  X(BaseLv, 7) X(NotInStage, 8) X(PointsNotEnough, 9) X(RewardPicked, 10) X(Unknow, 11)                  \
  X(AllianceNoTask, 12) X(HadTask, 13) X(TaskPicked, 14) X(PlayerNoTask, 15) X(HasFinished, 16)          \
  X(PickRoleErr, 17) X(TaskOverTime, 18) X(TaskNoFinish, 19) X(GoldNotEnough, 20) X(PickTaskCountMax, 21)
GAME_DECLARE_ENUM(EAllianceFestErr, ENUM_EAllianceFestErr)

// One task of the alliance's board, or the task of the member's current task.
class CAllianceActivity {
 public:
  explicit CAllianceActivity(int32_t task_id);
  void UpdateFromMsg(const CProtoFestTask& record);
  int32_t GetId() const { return id; }
  int32_t GetTaskId() const { return task_id; }
  // The task text with its requirement as a number text.
  std::string GetName() const;
  std::string GetIcon() const;
  int64_t GetTime() const;
  bool IsPicked() const { return !pick_role.empty() && pick_role != "0"; }
  int64_t GetPoints() const;
  int64_t GetRequirement() const;
  const std::string& GetPickedRoleId() const { return pick_role; }

  int32_t task_id = 0;
  WovRecordPtr wov;
  int32_t id = 0;
  int32_t status = 0;
  std::string pick_role;
};

// The reward of one phase.
class CAllianceActivityReward {
 public:
  struct RewardData {
    int32_t type = 0;
    int32_t sub_type = 0;
    int32_t count = 0;
  };
  explicit CAllianceActivityReward(const CProtoFestReward& record);
  void SetHasPicked(bool flag) { has_picked = flag; }
  bool IsPicked() const { return has_picked; }
  int32_t GetPhaseId() const { return phase_id; }
  const std::vector<RewardData>& GetRewardData() const { return reward_data; }
  int64_t GetNeedPoint() const;
  // The bar image of the phase's quality, read as an integer; "" without one.
  std::string GetPhaseBarImage() const;

  int32_t phase_id = 0;
  bool has_picked = false;
  std::vector<RewardData> reward_data;
  WovRecordPtr wov;
};

// The member's running task.
struct CAllianceActivityCurTask {
  int32_t task_index = 0;
  int32_t task_id = 0;
  int64_t over_time = 0;
  std::string progress = "0";
  std::optional<CAllianceActivity> task_info;
  bool Empty() const { return !task_info.has_value(); }
};

struct CAllianceActivityRankRow {
  std::string role_id;
  int32_t point = 0;
  int32_t completed = 0;
};

// The phase the points reach: the points within it, its need and the phase (a row id).
struct CAllianceActivityPhase {
  int64_t points = 0;
  int64_t need = 0;
  int32_t phase = 0;
  friend bool operator==(const CAllianceActivityPhase&, const CAllianceActivityPhase&) = default;
};

class CAllianceActivityMgr : public CFestivalSchedule {
 public:
  CAllianceActivityMgr();
  ~CAllianceActivityMgr();

  // The enter-game reply's current task; a new entry also forgets a request left unanswered.
  void InitFromGameMessage(const CProtoFestCurTask& task);

  void SendGetBaseInfo();
  void SendQueryRankInfo();
  void SendQueryRewardInfo();
  void SendPickReward(int32_t phase);
  void SendPickTask(int32_t index);
  void SendAbortTask(int32_t index, int64_t diamonds = 0);
  void SendFinishTask(int32_t index);

  int32_t GetId() const { return 1003; }
  EAllianceFestTimeStage GetStatus() const { return cur_time_stage; }
  const std::map<int32_t, CAllianceActivity>& GetTask() const { return task; }
  const CAllianceActivity* GetTaskById(int32_t index) const;
  const CAllianceActivityCurTask& GetCurTask() const { return cur_task; }
  bool CheckHasTask() const { return !cur_task.Empty() && cur_task.over_time != 0; }
  // Seconds left of the current task; past its end the task is dropped and the base
  // information asked again.
  int64_t GetTaskingLeftTime();
  std::string GetRefreshLeftTime() const;
  // (number of the next abandonment, its gold price).
  std::pair<int32_t, int64_t> GetAbortCount() const;
  // (tasks completed, the most a member may complete).
  std::pair<int32_t, int64_t> GetCompleteNum() const;
  int32_t GetInvolvedNum() const { return join_num; }
  int32_t GetMyPoint() const { return points; }
  int64_t GetTotalPoint() const { return total_points; }
  CAllianceActivityPhase GetPhase(std::optional<int64_t> points = std::nullopt) const;
  int64_t GetPhaseSum(int32_t first, int32_t end) const;
  // (phase, its need): the highest phase the alliance may reach.
  std::pair<int32_t, int64_t> GetMaxPhase() const;
  int32_t GetMaxPhaseCount() const;
  std::optional<int64_t> GetDevPoint(int32_t phase) const;
  const std::vector<CAllianceActivityReward>& GetRewardList() const { return reward; }
  // The ranking and the player's 1-based place in it, 0 when unranked.
  std::pair<const std::vector<CAllianceActivityRankRow>&, int32_t> GetRank() const;
  std::optional<int32_t> GetActivityGroupId() const override;
  bool CheckCanShow() const override;
  bool CheckCanJoin() const;
  int64_t GetCurStageStartTime() const override;
  // The countdown text of the stage; moves the stage on by one when its window has run out.
  std::string GetLeftTimeString();

  void HandleBaseInfo(const CProtoS2CGetFestBaseInfoResp* reply, int id);
  void HandleBaseInfoCut(const CProtoS2CGetFestBaseInfoResp* reply, int id);
  void HandleRank(const CProtoS2CQueryFestRankResp* reply, int id);
  void HandleReward(const CProtoS2CQueryFestRewardResp* reply, int id);
  void HandlePickReward(const CProtoS2CPickFestRewardResp* reply, int id);
  void HandlePickTask(const CProtoS2CPickFestTaskResp* reply, int id);
  void HandleAbortTask(const CProtoS2CAbortFestTaskResp* reply, int id);
  void HandleFinishTask(const CProtoS2CFinishFestTaskResp* reply, int id);
  void HandleSynBaseInfo(const CProtoS2CSynFestBaseInfo* push, int id);
  void HandleSynTaskList(const CProtoS2CSynFestTaskList* push, int id);
  void HandleUpdateCurTask(const CProtoS2CUpdateCurTask* push, int id);

  WovRecordPtr wov;
  std::map<int32_t, CAllianceActivity> task;
  CAllianceActivityCurTask cur_task;
  std::vector<CAllianceActivityRankRow> rank;
  std::vector<CAllianceActivityReward> reward;
  int64_t open_time = 0;
  EAllianceFestTimeStage cur_time_stage = EAllianceFestTimeStage::Close;
  int32_t points = 0;
  int32_t complete_num = 0;
  int32_t join_num = 0;
  int64_t total_points = 0;
  int32_t phase = 1;
  int32_t abort_count = 0;
  int64_t next_refresh_time = 0;
  bool queried = false;
  int32_t pick_reward_stage = 0;

 private:
  void SetCurTask(const CProtoFestCurTask& record);
  void ReplaceTaskList(const msgproto::List<CProtoFestTask>& tasks);
  void TakeCounters(int32_t stage, int32_t my_points, int32_t completed, int32_t joined, int64_t total);
  std::vector<int64_t> PhaseNeeds() const;

  CErrCheckFunc check_;
  // Checked by a request's time-out, which may come after the manager is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

namespace alliance_activity_mgr {
// The module load: puts the festival manager on the game client.
void Init();
}  // namespace alliance_activity_mgr

}  // namespace game
