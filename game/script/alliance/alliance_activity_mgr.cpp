/*
 * Mirrors the festival state the server reports and combines it with the fest config tables into
 * the numbers and texts a screen asks for. The Send methods ask; the state moves when a registered
 * Handle method takes a reply or push, and a successful pick or abort leads to a new base info
 * request instead of a local edit. Base info requests are held to one at a time by queried, which
 * the answer, the time-out or a new game entry clears. The task and stage countdown getters also
 * change state once their time has run out. POINTSACT_INFO_REFRESH is raised after the new values
 * are stored, so a listener reads the finished state.
 */
#include "game/script/alliance/alliance_activity_mgr.h"

#include <algorithm>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/figure_range.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/alliance_value.h"
#include "game/login_res/common/msgprotoclass/decimal.h"
#include "game/login_res/common/parameter_def.h"
#include "game/login_res/common/script_common_function.h"
#include "game/script/common/abstract_item.h"
#include "game/script/common/game_wov.h"
#include "game/script/common/ui_tip_get_reward.h"
#include "game/script/game_client_access.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"

namespace game {

namespace {

using alliance_value::IdNumber;


int64_t Param(int64_t id) { return g_fnGetParameterValue(id, 0).AsInt(); }

// Countdowns run against the server's clock, because the times they are compared with come from
// the server too.
int64_t Now() { return Eng().server_clock().Now(); }

WovRecordPtr MissionRow(int32_t task_id) {
  return wov_fest_missions ? wov_fest_missions->GetDataSafe(task_id) : nullptr;
}

// Rows are read by 1-based row number and unreadable ones are skipped, so a phase number elsewhere
// means the position in this vector plus one, not the row id. An absent table gives an empty
// vector.
std::vector<WovRecordPtr> RewardRows() {
  std::vector<WovRecordPtr> rows;
  const int count = wov_fest_rewards ? wov_fest_rewards->GetRowCount().value_or(0) : 0;
  for (int row = 1; row <= count; ++row)
    if (WovRecordPtr r = wov_fest_rewards->GetRowDataSafe(row)) rows.push_back(r);
  return rows;
}


// Without a row all three lengths are 0, so the stage windows have no duration.
alliance_value::FestDurations Lengths(const WovRecordPtr& row) {
  if (!row) return {};
  return {row->GetInt("Open_Delay").value_or(0), row->GetInt("Last").value_or(0),
          row->GetInt("Close_Delay").value_or(0)};
}

}  // namespace

CAllianceActivity::CAllianceActivity(int32_t id_of_task) : task_id(id_of_task), wov(MissionRow(id_of_task)) {}

// A field absent from the record is reset to its default, not kept. The task id and its config row
// are fixed by the constructor and stay untouched.
void CAllianceActivity::UpdateFromMsg(const CProtoFestTask& record) {
  id = record.Idx.value_or(0);
  status = record.Status.value_or(0);
  pick_role = record.PickRole.has_value() ? std::string(record.PickRole.value()) : std::string();
}

// The config text is a format string whose argument is the requirement, already shortened to a
// number text.
std::string CAllianceActivity::GetName() const {
  if (!wov) return "";
  return g_fnStringFormat(wov->GetString("Description_lang").value_or(""),
                          g_fnConvertUnitByDigit(GetRequirement(), 10));
}

std::string CAllianceActivity::GetIcon() const {
  return wov ? std::string(wov->GetString("Image_path").value_or("")) : std::string();
}

int64_t CAllianceActivity::GetTime() const { return wov ? wov->GetInt("Time").value_or(0) : 0; }
int64_t CAllianceActivity::GetPoints() const { return wov ? wov->GetInt("Points").value_or(0) : 0; }
int64_t CAllianceActivity::GetRequirement() const { return wov ? wov->GetInt("Requirement").value_or(0) : 0; }

// The config row is looked up by phase_id, which works because phase_id is declared before wov and
// so is initialised first. Keep that order in the class.
CAllianceActivityReward::CAllianceActivityReward(const CProtoFestReward& record)
    : phase_id(record.StageId.value_or(0)),
      wov(wov_fest_rewards ? wov_fest_rewards->GetDataSafe(phase_id) : nullptr) {
  for (const CProtoRewardData& d : record.RewardData)
    reward_data.push_back({d.Type.value_or(0), d.SubType.value_or(0), d.Count.value_or(0)});
}

int64_t CAllianceActivityReward::GetNeedPoint() const { return wov ? wov->GetInt("Points_needed").value_or(0) : 0; }

std::string CAllianceActivityReward::GetPhaseBarImage() const {
  // The quality names a file: only its integer value goes into the path.
  const auto quality = wov ? wov->GetInt("Quality") : std::nullopt;
  // Quality 3 gives "/image/gui_2/tiao_03.png". The 0 is part of the fixed text, not padding, so
  // 12 would give "tiao_012.png".
  return quality ? "/image/gui_2/tiao_0" + std::to_string(*quality) + ".png" : std::string();
}

// Registers the handlers on the game client; without a client the object exists but receives
// nothing. The last argument is false for replies to the requests below and true for messages the
// server pushes.
CAllianceActivityMgr::CAllianceActivityMgr()
    : wov(wov_activity_list ? wov_activity_list->GetDataSafe(GetId()) : nullptr),
      check_(g_fnCreateErrCheckFunc("EAllianceFestErr", EAllianceFestErr_members)) {
  if (!g_game_client) return;
  CGameClient& c = *g_game_client;
  using M = CAllianceActivityMgr;
  // The base info alone has a handler for incomplete replies, since its request alone is guarded
  // by queried: a cut answer that was merely refused would leave the flag set.
  c.RegNetMessage<&M::HandleBaseInfo>(MSGID::S2C_GET_FEST_BASE_INFO_RESP, this, &M::HandleBaseInfoCut, false);
  c.RegNetMessage<&M::HandleRank>(MSGID::S2C_QUERY_FEST_RANK_RESP, this, Refuse::Incomplete, false);
  c.RegNetMessage<&M::HandleReward>(MSGID::S2C_QUERY_FEST_REWARD_RESP, this, Refuse::Incomplete, false);
  c.RegNetMessage<&M::HandlePickReward>(MSGID::S2C_PICK_FEST_REWARD_RESP, this, Refuse::Incomplete, false);
  c.RegNetMessage<&M::HandlePickTask>(MSGID::S2C_PICK_FEST_TASK_RESP, this, Refuse::Incomplete, false);
  c.RegNetMessage<&M::HandleAbortTask>(MSGID::S2C_ABORT_FEST_TASK_RESP, this, Refuse::Incomplete, false);
  c.RegNetMessage<&M::HandleFinishTask>(MSGID::S2C_FINISH_FEST_TASK_RESP, this, Refuse::Incomplete, false);
  c.RegNetMessage<&M::HandleSynBaseInfo>(MSGID::S2C_SYN_FEST_BASE_INFO, this, Refuse::Incomplete, true);
  c.RegNetMessage<&M::HandleSynTaskList>(MSGID::S2C_SYN_FEST_TASK_LIST, this, Refuse::Incomplete, true);
  c.RegNetMessage<&M::HandleUpdateCurTask>(MSGID::S2C_UPDATE_FEST_CUR_TASK, this, Refuse::Incomplete, true);
}

// Callbacks hold their own copy of the shared flag, so they can still read it after this object is
// gone and then leave the manager alone. Both the base info time-out and the reward window's close
// callback depend on it.
CAllianceActivityMgr::~CAllianceActivityMgr() { *alive_ = false; }

void CAllianceActivityMgr::InitFromGameMessage(const CProtoFestCurTask& record) {
  queried = false;
  SetCurTask(record);
}

// Starts from an empty task, so a record without a current task clears the old one. TaskIndex and
// OverTime are read with value() and no default, so FestHasCurTask must pass only records that
// carry both.
void CAllianceActivityMgr::SetCurTask(const CProtoFestCurTask& record) {
  cur_task = {};
  if (!alliance_value::FestHasCurTask(record)) return;
  cur_task.task_index = record.TaskIndex.value();
  cur_task.task_id = record.TaskId.value_or(0);
  cur_task.over_time = record.OverTime.value();
  cur_task.progress = record.Progress.has_value() ? std::string(record.Progress.value()) : std::string("0");
  // Filling task_info is what makes Empty() false. It is filled even when the task id has no
  // config row; the task then shows empty texts and zeros.
  cur_task.task_info.emplace(cur_task.task_id);
}

// Rebuilds the whole board, which ends the life of pointers handed out by GetTaskById. It also
// raises the refresh event, so callers store their other values first.
void CAllianceActivityMgr::ReplaceTaskList(const msgproto::List<CProtoFestTask>& tasks) {
  task.clear();
  for (const CProtoFestTask& t : tasks) {
    CAllianceActivity entry(t.TaskId.value_or(0));
    entry.UpdateFromMsg(t);
    // The key is the board index (Idx), not the task id, so the same task may stand on the board
    // twice. If an index repeats, the last record wins.
    task.insert_or_assign(entry.id, std::move(entry));
  }
  Raise(EVTID::POINTSACT_INFO_REFRESH);
}

// Raises no event itself; both callers follow it with ReplaceTaskList, which does. A stage missing
// from the reply arrives as 0, which is Invalid.
void CAllianceActivityMgr::TakeCounters(int32_t stage, int32_t my_points, int32_t completed, int32_t joined,
                                        int64_t total) {
  cur_time_stage = static_cast<EAllianceFestTimeStage>(stage);
  points = my_points;
  complete_num = completed;
  join_num = joined;
  total_points = total;
}

void CAllianceActivityMgr::SendGetBaseInfo() {
  if (queried || !g_game_client) return;
  // One request at a time until the wait's time-out; after it the dispatcher holds the next one
  // back until the late answer comes.
  const bool sent = g_game_client->handle_msg->Send(MSGID::C2S_GET_FEST_BASE_INFO, CProtoC2SGetFestBaseInfo{},
                                                    [this, alive = alive_] {
                                                      g_fnTipNoAnswer();
                                                      if (*alive) queried = false;
                                                    });
  // If nothing was sent because an earlier answer is still owed, the flag stays false and a later
  // call may try again.
  queried = sent || !g_game_client->IsAnswerOwed(MSGID::C2S_GET_FEST_BASE_INFO);
}

void CAllianceActivityMgr::SendQueryRankInfo() {
  if (g_game_client) g_game_client->SendNetMessage(MSGID::C2S_QUERY_FEST_RANK, CProtoC2SQueryFestRank{});
}

void CAllianceActivityMgr::SendQueryRewardInfo() {
  if (g_game_client) g_game_client->SendNetMessage(MSGID::C2S_QUERY_FEST_REWARD, CProtoC2SQueryFestReward{});
}

// The stage is remembered before sending, because HandlePickReward takes the rewards to show from
// this field and not from the reply.
void CAllianceActivityMgr::SendPickReward(int32_t stage) {
  pick_reward_stage = stage;
  game_client::SendOneField(MSGID::C2S_PICK_FEST_REWARD, &CProtoC2SPickFestReward::StageId, stage);
}

void CAllianceActivityMgr::SendPickTask(int32_t index) {
  game_client::SendOneField(MSGID::C2S_PICK_FEST_TASK, &CProtoC2SPickFestTask::Idx, index);
}

void CAllianceActivityMgr::SendAbortTask(int32_t index, int64_t diamonds) {
  // The diamonds only tell the server what the player accepted to pay; it prices the gold itself.
  CProtoC2SAbortFestTask request;
  request.Idx = index;
  // The field is 32 bits wide, so the amount is limited before the cast: -5 becomes 0 and
  // 3000000000 becomes 2147483647 instead of wrapping.
  request.NeedDia = static_cast<int32_t>(std::clamp<int64_t>(diamonds, 0, INT32_MAX));
  if (g_game_client) g_game_client->SendNetMessage(MSGID::C2S_ABORT_FEST_TASK, request);
}

void CAllianceActivityMgr::SendFinishTask(int32_t index) {
  game_client::SendOneField(MSGID::C2S_FINISH_FEST_TASK, &CProtoC2SFinishFestTask::Idx, index);
}

// Takes the board index, not the task id. The pointer refers into the map and is valid only until
// the next task list arrives; an unknown index gives nullptr.
const CAllianceActivity* CAllianceActivityMgr::GetTaskById(int32_t index) const {
  const auto it = task.find(index);
  return it == task.end() ? nullptr : &it->second;
}

int64_t CAllianceActivityMgr::GetTaskingLeftTime() {
  if (!CheckHasTask()) return 0;
  const int64_t left = cur_task.over_time - Now();
  // A task at exactly its end time still counts as running with 0 seconds left. With over_time
  // 1000 it is dropped at 1001, not at 1000.
  if (left >= 0) return left;
  // Clearing the task before asking means the next call stops at CheckHasTask, so a screen polling
  // every second does not ask again each time.
  cur_task = {};
  SendGetBaseInfo();
  return 0;
}

std::string CAllianceActivityMgr::GetRefreshLeftTime() const {
  const int64_t most = Param(ZParameterIndex::VANO_PARM_ID_ALLIANCE_FEST_TASK_REFRESH_TIME);
  return g_convert_time_to_str_max_hour_2(
      static_cast<double>(alliance_value::FestRefreshLeft(next_refresh_time, Now(), most)));
}

std::pair<int32_t, int64_t> CAllianceActivityMgr::GetAbortCount() const {
  const double base = g_fnGetParameterValue(ZParameterIndex::VANO_PARM_ID_ALLIANCE_FEST_ABORT_TASK_GOLD_BASE, 0).AsDouble();
  // The number shown is that of the coming abandonment, while the price is computed from those
  // already made: with abort_count 2 the pair holds 3 and the price for a count of 2.
  return {abort_count + 1, alliance_value::FestAbortPrice(abort_count, base)};
}

std::pair<int32_t, int64_t> CAllianceActivityMgr::GetCompleteNum() const {
  return {complete_num, Param(ZParameterIndex::VANO_PARM_ID_ALLIANCE_FEST_PLAYER_COMPLETE_TASK_LIMIT)};
}

// Element i is the need of phase i + 1. It is built from RewardRows, so its positions match that
// list, and a row without the value counts as 0.
std::vector<int64_t> CAllianceActivityMgr::PhaseNeeds() const {
  std::vector<int64_t> needs;
  for (const WovRecordPtr& r : RewardRows()) needs.push_back(r->GetInt("Points_needed").value_or(0));
  return needs;
}

// Works on the given points, or on the alliance's total when none are given.
CAllianceActivityPhase CAllianceActivityMgr::GetPhase(std::optional<int64_t> given) const {
  const std::vector<WovRecordPtr> rows = RewardRows();
  const std::vector<int64_t> needs = PhaseNeeds();
  const auto reached = alliance_value::FestStageReached(given.value_or(total_points), needs, 0);
  // Without rows there is no phase: the points stay whole, with no need and phase 0.
  if (reached.stage < 1) return {reached.points, 0, 0};
  const WovRecordPtr& row = rows[static_cast<std::size_t>(reached.stage - 1)];
  // The reached stage is a 1-based position in the table, whereas the phase handed back is the id
  // of the row found there.
  return {reached.points, needs[static_cast<std::size_t>(reached.stage - 1)], static_cast<int32_t>(row->id())};
}

// Sums the needs of phases first up to but not including end, limited to the table. With needs
// 100, 200 and 300, (1, 3) gives 300 and (0, 9) gives 600.
int64_t CAllianceActivityMgr::GetPhaseSum(int32_t first, int32_t end) const {
  const std::vector<int64_t> needs = PhaseNeeds();
  int64_t sum = 0;
  for (int32_t p = std::max(first, 1); p < end && p <= static_cast<int32_t>(needs.size()); ++p)
    sum += needs[static_cast<std::size_t>(p - 1)];
  return sum;
}

std::pair<int32_t, int64_t> CAllianceActivityMgr::GetMaxPhase() const {
  const std::vector<int64_t> needs = PhaseNeeds();
  // The server may report 0 as the highest phase. The need then comes from the first row while the
  // pair still returns 0; a phase beyond the table has need 0.
  const int32_t row = phase < 1 ? 1 : phase;
  const int64_t need = row <= static_cast<int32_t>(needs.size()) ? needs[static_cast<std::size_t>(row - 1)] : 0;
  return {phase, need};
}

int32_t CAllianceActivityMgr::GetMaxPhaseCount() const { return static_cast<int32_t>(RewardRows().size()); }

// An empty result means the stage is outside the table; 0 means the row exists but has no points
// set.
std::optional<int64_t> CAllianceActivityMgr::GetDevPoint(int32_t stage) const {
  const std::vector<WovRecordPtr> rows = RewardRows();
  if (stage < 1 || stage > static_cast<int32_t>(rows.size())) return std::nullopt;
  return rows[static_cast<std::size_t>(stage - 1)]->GetInt("Dvpt").value_or(0);
}

// The first half refers to the member itself, so it changes with the next ranking reply. Without a
// player the place is 0, as for an unranked one.
std::pair<const std::vector<CAllianceActivityRankRow>&, int32_t> CAllianceActivityMgr::GetRank() const {
  const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
  int32_t mine = 0;
  if (player)
    for (std::size_t i = 0; i < rank.size(); ++i)
      if (rank[i].role_id == player->GetRoleIdString()) {
        mine = static_cast<int32_t>(i + 1);
        break;
      }
  return {rank, mine};
}

std::optional<int32_t> CAllianceActivityMgr::GetActivityGroupId() const {
  const auto group = wov ? wov->GetInt("Activity_Group") : std::nullopt;
  return group ? std::optional<int32_t>(static_cast<int32_t>(*group)) : std::nullopt;
}

bool CAllianceActivityMgr::CheckCanShow() const {
  // The announcement stage is shown before any player check, so players without an alliance see it
  // too.
  if (cur_time_stage == EAllianceFestTimeStage::OpenDelay) return true;
  const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
  if (!player || !player->HasInAlliance() || open_time == 0 || cur_time_stage == EAllianceFestTimeStage::Close)
    return false;
  // Only members who joined before the opening delay ended see the festival. With open_time 1000
  // and a delay of 100, joining at 1099 passes and at 1100 does not. An unknown join time reads as
  // 0 and passes.
  return open_time + Lengths(wov).open_delay > player->GetAllianceJoinTime().value_or(0);
}

bool CAllianceActivityMgr::CheckCanJoin() const {
  CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
  return player && player->HasInAlliance() &&
         player->GetLevel() >= Param(ZParameterIndex::VANO_PARM_ID_ALLIANCE_FEST_BASE_NEED);
}

// Returns 0 when the festival is not to be shown, so callers need no separate check.
int64_t CAllianceActivityMgr::GetCurStageStartTime() const {
  if (!CheckCanShow()) return 0;
  return alliance_value::FestStageStart(open_time, Lengths(wov), static_cast<int32_t>(cur_time_stage));
}

std::string CAllianceActivityMgr::GetLeftTimeString() {
  const alliance_value::FestDurations lengths = Lengths(wov);
  const char* key = nullptr;
  EAllianceFestTimeStage next = cur_time_stage;
  switch (cur_time_stage) {
    case EAllianceFestTimeStage::OpenDelay: key = "start_in", next = EAllianceFestTimeStage::Last; break;
    case EAllianceFestTimeStage::Last: key = "end_in", next = EAllianceFestTimeStage::CloseDelay; break;
    case EAllianceFestTimeStage::CloseDelay: key = "close_in", next = EAllianceFestTimeStage::Close; break;
    case EAllianceFestTimeStage::Close:
    case EAllianceFestTimeStage::Invalid: return "";
  }
  // The current stage ends where the next one starts, so the countdown aims at the next stage's
  // start.
  int64_t left = alliance_value::FestStageStart(open_time, lengths, static_cast<int32_t>(next)) - Now();
  if (left <= 0) {
    left = 0;
    // Moves the stage locally without waiting for the server. This call still returns the old
    // stage's text with 0 left: if the next start was 500 and it is 503, "start_in" shows 0 and
    // the following call counts down Last.
    cur_time_stage = next;
    if (next == EAllianceFestTimeStage::Close) return "";
  }
  return g_fnStringFormat(key, g_convert_time_to_str(static_cast<double>(left)));
}

// Nothing is taken of a cut one, but the query is answered: the next may go.
void CAllianceActivityMgr::HandleBaseInfoCut(const CProtoS2CGetFestBaseInfoResp*, int) { queried = false; }

void CAllianceActivityMgr::HandleBaseInfo(const CProtoS2CGetFestBaseInfoResp* reply, int) {
  // Cleared before any check, so a refused or empty answer also lets the next request go.
  queried = false;
  if (!reply) return;
  if (reply->Result.value_or(-1) != 0) return;
  // The stages the reward table has bound the stage open to the alliance.
  const int32_t phases = GetMaxPhaseCount();
  // Checked before anything is stored, so a figure out of range drops the whole reply and the old
  // state stays intact. With an empty reward table there is no upper bound.
  if (!g_fnFigureInRange("CAllianceActivityMgr::HandleBaseInfo", CProtoS2CGetFestBaseInfoResp::kName, "MaxRewardStage",
                         reply->MaxRewardStage.value_or(1), 0,
                         phases > 0 ? std::optional<int64_t>(phases) : std::nullopt))
    return;
  task.clear();
  open_time = reply->OpenTime.value_or(0);
  abort_count = reply->MyAbortNum.value_or(0);
  next_refresh_time = reply->NextTaskRefreshTime.value_or(0);
  phase = reply->MaxRewardStage.value_or(1);
  SetCurTask(reply->FestCurTask);
  TakeCounters(reply->CurTimeStage.value_or(0), reply->MyPoints.value_or(0), reply->MyCompleteNum.value_or(0),
               reply->JoinNumber.value_or(0), msgproto::NumberOf(reply->TotalPoints).value_or(0));
  // Comes last because it raises the refresh event; by then the current task, counters and phase
  // are already the new ones.
  ReplaceTaskList(reply->FestTask);
}

void CAllianceActivityMgr::HandleRank(const CProtoS2CQueryFestRankResp* reply, int) {
  if (!reply) return;
  if (!check_(reply->Result.value_or(-1))) return;
  std::vector<const CProtoFestPlayer*> sorted;
  for (const CProtoFestPlayer& p : reply->FestPlayer) sorted.push_back(&p);
  // GetRank reads places from this order. The sort is stable, so members the comparison treats as
  // equal keep the server's order. The pointers refer into the reply and are not kept beyond this
  // handler.
  std::stable_sort(sorted.begin(), sorted.end(), [](const CProtoFestPlayer* a, const CProtoFestPlayer* b) {
    return alliance_value::FestPlayerBefore(*a, *b);
  });
  rank.clear();
  for (const CProtoFestPlayer* p : sorted)
    rank.push_back({p->RoleId.has_value() ? std::string(p->RoleId.value()) : std::string("0"), p->Points.value_or(0),
                    p->HasCompleted.value_or(0)});
  Raise(EVTID::POINTSACT_INFO_REFRESH);
}

void CAllianceActivityMgr::HandleReward(const CProtoS2CQueryFestRewardResp* reply, int) {
  if (!reply) return;
  if (!check_(reply->Result.value_or(-1))) return;
  reward.clear();
  for (const CProtoFestReward& r : reply->FestReward) reward.emplace_back(r);
  // The picked values are 1-based positions in the list just built, not phase ids: 3 marks
  // reward[2]. Values outside the list are ignored.
  for (const CProtoMessageN32& picked : reply->HasPickedFestReward) {
    const int32_t at = picked.Value.value_or(0);
    if (at >= 1 && at <= static_cast<int32_t>(reward.size())) reward[static_cast<std::size_t>(at - 1)].SetHasPicked(true);
  }
  Raise(EVTID::POINTSACT_INFO_REFRESH);
}

void CAllianceActivityMgr::HandlePickReward(const CProtoS2CPickFestRewardResp* reply, int) {
  if (!reply || !reply->Result.has_value()) return;
  if (!check_(reply->Result.value())) return;
  // The rewards come from the list HandleReward stored, so without an earlier reward query there
  // is nothing to show.
  if (pick_reward_stage < 1 || pick_reward_stage > static_cast<int32_t>(reward.size())) return;
  CTipGetRewardMgr* tip = game_client::Find(&CGameClient::mgr_tip_get_reward);
  if (!tip) return;
  for (const CAllianceActivityReward::RewardData& d : reward[static_cast<std::size_t>(pick_reward_stage - 1)].reward_data) {
    // A type that is neither Diamond nor Item is shown as gold, which covers Gold itself and
    // unknown values.
    const EbstractItemType kind = d.type == static_cast<int32_t>(EAllianceActRewardType::Diamond) ? EbstractItemType::DIAMOND
                                  : d.type == static_cast<int32_t>(EAllianceActRewardType::Item) ? EbstractItemType::ITEM
                                                                                                  : EbstractItemType::GOLD;
    const CAbstractItem item = g_fnGetCAbstractItem(static_cast<int>(kind), int64_t{d.sub_type}, d.count);
    tip->AddReward(item.GetType(), item.GetNum(), item.GetTableId());
  }
  // The picked flag is not set here; the reward list is asked again once the window closes. The
  // callback is set before the event that opens the window.
  tip->SetCallbackAfterClose([alive = alive_, this] {
    if (*alive) SendQueryRewardInfo();
  });
  Raise(EVTID::TIP_GET_REWARD_OPEN);
}

// On success the new current task comes with the base info asked for here. On a refusal the board
// is replaced by the list in the reply.
void CAllianceActivityMgr::HandlePickTask(const CProtoS2CPickFestTaskResp* reply, int) {
  if (!reply) return;
  if (check_(reply->Result.value_or(-1))) return SendGetBaseInfo();
  ReplaceTaskList(reply->FestTask);
}

void CAllianceActivityMgr::HandleAbortTask(const CProtoS2CAbortFestTaskResp* reply, int) {
  if (!reply || !reply->Result.has_value()) return;
  // The current task and the abort count stay as they are until the base info answer brings the
  // new ones.
  if (check_(reply->Result.value())) SendGetBaseInfo();
}

void CAllianceActivityMgr::HandleFinishTask(const CProtoS2CFinishFestTaskResp* reply, int) {
  if (!reply) return;
  // A refusal keeps the task and the counters: only its tooltip shows.
  if (!check_(reply->Result.value_or(-1))) return;
  // The finished task is dropped at once and the reply supplies counters and board, so no base
  // info request is needed. The highest phase and the abort count are left alone.
  cur_task = {};
  TakeCounters(reply->CurTimeStage.value_or(0), reply->MyPoints.value_or(0), reply->MyCompleteNum.value_or(0),
               reply->JoinNumber.value_or(0), msgproto::NumberOf(reply->TotalPoints).value_or(0));
  ReplaceTaskList(reply->FestTask);
}

void CAllianceActivityMgr::HandleSynBaseInfo(const CProtoS2CSynFestBaseInfo* push, int) {
  if (!push) return;
  open_time = push->OpenTime.value_or(0);
  cur_time_stage = static_cast<EAllianceFestTimeStage>(push->CurTimeStage.value_or(0));
  // The full information is asked for only when the server says so and the festival is not closed.
  // The stage must be stored first, as this test reads the new one.
  if (cur_time_stage != EAllianceFestTimeStage::Close && push->ImmediatelyRequest.value_or(0) == 1) SendGetBaseInfo();
  Raise(EVTID::POINTSACT_INFO_REFRESH);
}

void CAllianceActivityMgr::HandleSynTaskList(const CProtoS2CSynFestTaskList* push, int) {
  if (!push) return;
  ReplaceTaskList(push->FestTask);
}

// A record without a current task clears the running one; the board and the counters stay.
void CAllianceActivityMgr::HandleUpdateCurTask(const CProtoS2CUpdateCurTask* push, int) {
  if (!push) return;
  SetCurTask(push->FestCurTask);
  Raise(EVTID::POINTSACT_INFO_REFRESH);
}

namespace alliance_activity_mgr {
void Init() {
  // The schedule gets a function that looks the manager up on each call, not a pointer, so it
  // follows a manager that is replaced and can be set before one exists.
  CPointsActivityManager::SetFestival(
      []() -> const CFestivalSchedule* { return game_client::Find(&CGameClient::mgr_alliance_activity); });
  if (g_game_client) g_game_client->mgr_alliance_activity.reset(std::make_unique<CAllianceActivityMgr>());
}
}  // namespace alliance_activity_mgr

}  // namespace game
