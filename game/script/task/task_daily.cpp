/*
 * Keeps the player's daily tasks in a map by task id and turns server messages into changes of
 * that map. A list push replaces the map whole, while a status reply changes or removes one task.
 * Requests only ask: the kept tasks stay as they are until a reply or push arrives, except that
 * GetLeftTime itself turns a run-out task to Finish. Each task joins the server's id, start time
 * and status with a template row, from which names, rewards and duration are read when asked for.
 * After a change the code raises an event, so that windows rebuild from the map.
 */
#include "game/script/task/task_daily.h"

#include <limits>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/decimal.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/script/common/game_wov.h"
#include "game/script/common/ui_tip_get_reward.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"

namespace game {

namespace {


// Pairs of text and background colour, indexed by Quality() - 1. The table needs one pair for each
// quality that Quality() can return, 1 to 6.
constexpr std::pair<CRgb, CRgb> kQualityColors[] = {
    {{216, 255, 252}, {1, 72, 98}},  {{72, 255, 63}, {1, 98, 3}},    {{0, 255, 252}, {0, 83, 196}},
    {{253, 124, 255}, {125, 1, 171}}, {{255, 240, 0}, {161, 91, 1}}, {{255, 108, 0}, {137, 48, 5}},
};

// Runs in the order of the columns Rss_1 to Rss_6, because HandleStatusResp pairs kResKinds[n]
// with GetRes()[n]. Reordering one without the other would show a reward under the wrong kind.
constexpr int kResKinds[] = {
    static_cast<int>(EbstractItemType::GOLD), static_cast<int>(EbstractItemType::TILI),
    static_cast<int>(EbstractItemType::RESERVE), static_cast<int>(EbstractItemType::RES1),
    static_cast<int>(EbstractItemType::RES2), static_cast<int>(EbstractItemType::RES3),
};

// A missing row and an absent column both read as 0, so callers need no null check of their own
// and treat 0 as "nothing there".
int64_t Col(const WovRecordPtr& row, const std::string& column) {
  return row ? row->GetInt(column).value_or(0) : 0;
}

// The wire number is unsigned. One above the int64_t maximum would turn negative in the cast, so
// it becomes 0, as does a start time that gives no number.
int64_t StartOf(const CProtoDailyTask& record) {
  const auto start = msgproto::NumberOf(record.StartTime);
  if (!start || *start > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return 0;
  return static_cast<int64_t>(*start);
}

// Checks the range before the cast, so that a number from the server outside 0 to Hide reads as
// Show.
ETaskDailyStatus StatusOf(int32_t value) {
  if (value < 0 || value > static_cast<int>(ETaskDailyStatus::Hide)) return ETaskDailyStatus::Show;
  return static_cast<ETaskDailyStatus>(value);
}

}  // namespace

CTaskDailyInfo::CTaskDailyInfo(const CProtoDailyTask& record, WovRecordPtr row)
    : id(record.Id.value_or(0)),
      task_id(record.Tid.value_or(0)),
      start_time(StartOf(record)),
      status(StatusOf(record.Status.value_or(0))),
      wov(std::move(row)) {}

// Clamps to 1 to 6 by falling back to 1, which also covers a missing row (Col gives 0).
// GetNameColor relies on this range for its array index.
int CTaskDailyInfo::Quality() const {
  const int64_t q = Col(wov, "Quality");
  return q >= 1 && q <= 6 ? static_cast<int>(q) : 1;
}

std::string CTaskDailyInfo::GetName() const {
  return wov ? g_fnStringFormat(wov->GetString("Name_lang").value_or("")) : "";
}

// Quality 3 gives "/image/gui_2/renwu_icon_03.png". The fixed "0" before the digit fits because
// quality stays below 10.
std::string CTaskDailyInfo::GetQualityIcon() const {
  return "/image/gui_2/renwu_icon_0" + std::to_string(Quality()) + ".png";
}

std::pair<CRgb, CRgb> CTaskDailyInfo::GetNameColor() const { return kQualityColors[Quality() - 1]; }

std::string CTaskDailyInfo::GetRewardsNote() const {
  return wov ? std::string(wov->GetString("Rewards_note").value_or("")) : "";
}

// Empty slots are closed up: with Item_1 = 0 and Item_2 = 501 the result is {501}, so a position
// here is not a column number.
std::vector<int32_t> CTaskDailyInfo::GetItems() const {
  std::vector<int32_t> out;
  for (int n = 1; n <= 3; ++n)
    if (const int64_t item = Col(wov, "Item_" + std::to_string(n)); item != 0) out.push_back(static_cast<int32_t>(item));
  return out;
}

// The test is on the item column and not on the count, so this list has the same length and order
// as GetItems and callers may index both with one n. A count of 0 for a real item is kept.
std::vector<int64_t> CTaskDailyInfo::GetItemCount() const {
  std::vector<int64_t> out;
  for (int n = 1; n <= 3; ++n)
    if (Col(wov, "Item_" + std::to_string(n)) != 0) out.push_back(Col(wov, "Item_count_" + std::to_string(n)));
  return out;
}

std::array<int64_t, 6> CTaskDailyInfo::GetRes() const {
  std::array<int64_t, 6> out{};
  for (int n = 0; n < 6; ++n) out[n] = Col(wov, "Rss_" + std::to_string(n + 1));
  return out;
}

int64_t CTaskDailyInfo::GetTotalTime() const { return Col(wov, "Time"); }

// Both an empty result and a negative one mean expired, while exactly 0 seconds left does not yet.
// A task that isn't in Start is reported expired without being changed.
std::pair<int64_t, bool> CTaskDailyInfo::GetLeftTime() {
  const auto raw = DailyTaskRawLeft(start_time, GetTotalTime(), Eng().server_clock().Now());
  if (raw && *raw >= 0) return {*raw, false};
  if (status == ETaskDailyStatus::Start) {
    // The status changes before the event goes out, so a listener sees Finish, and later calls
    // skip this branch and don't raise the event again.
    status = ETaskDailyStatus::Finish;
    start_time = 0;
    Raise(EVTID::CORNER_UPDATE);
  }
  return {0, true};
}

// The handlers are bound to this very object, and without a game client none are registered. The
// client therefore has to exist before the object is built.
CTaskDaily::CTaskDaily() {
  if (!g_game_client) return;
  CGameClient& c = *g_game_client;
  c.RegNetMessage<&CTaskDaily::HandleSynList>(MSGID::S2C_DAILY_TASK_SYN_LIST, this, Refuse::Incomplete);
  c.RegNetMessage<&CTaskDaily::HandleStatusResp>(MSGID::S2C_DAILY_TASK_CHANGE_STATUS_RESP, this,
                                                      Refuse::Incomplete, false);
  c.RegNetMessage<&CTaskDaily::HandleRefreshResp>(MSGID::S2C_DAILY_TASK_REFRESH_RESP, this,
                                                 Refuse::Incomplete, false);
}

void CTaskDaily::InitFromGameMessage(const CProtoS2CDailyTaskSynList& list) {
  // The new map is built aside and moved in at the end, so the old tasks remain in place while the
  // records are read.
  std::map<int32_t, TaskDailyPtr> fresh;
  for (const CProtoDailyTask& record : list.DailyTask) {
    if (record.Status.value_or(0) == static_cast<int32_t>(ETaskDailyStatus::Hide)) continue;
    WovRecordPtr row = wov_task_daily ? wov_task_daily->GetDataSafe(record.Tid.value_or(0)) : nullptr;
    if (!row) {
      Eng().console().Line("CTaskDaily_InitFromGameMessage: daily task " + std::to_string(record.Id.value_or(0)) +
                           " names template " + std::to_string(record.Tid.value_or(0)) +
                           ", which the table lacks; left out");
      continue;
    }
    // If an id comes twice, the later record wins. The map also puts the tasks in ascending id
    // order, which GetTaskList and CheckHasStart pass on.
    fresh[record.Id.value_or(0)] = std::make_shared<CTaskDailyInfo>(record, std::move(row));
  }
  // The event follows the move, since its listeners read the tasks back from this map. Rows that
  // still hold an old TaskDailyPtr keep that record alive until they are rebuilt.
  task = std::move(fresh);
  Raise(EVTID::TASK_DAILY_UPDATE_RIGHT);
}

std::vector<TaskDailyPtr> CTaskDaily::GetTaskList() const {
  std::vector<TaskDailyPtr> out;
  for (const auto& [id, t] : task) out.push_back(t);
  return out;
}

TaskDailyPtr CTaskDaily::GetTaskById(int32_t id) const {
  const auto it = task.find(id);
  return it == task.end() ? nullptr : it->second;
}

// A task in Finish still counts as started, because its reward has not been collected.
std::vector<TaskDailyPtr> CTaskDaily::GetTaskStarted() const {
  std::vector<TaskDailyPtr> out;
  for (const auto& [id, t] : task)
    if (t->status == ETaskDailyStatus::Start || t->status == ETaskDailyStatus::Finish) out.push_back(t);
  return out;
}

// Returns the lowest id if several tasks match, and nullopt if none is in Start or Finish.
std::optional<int32_t> CTaskDaily::CheckHasStart() const {
  for (const auto& [id, t] : task)
    if (t->status == ETaskDailyStatus::Start || t->status == ETaskDailyStatus::Finish) return id;
  return std::nullopt;
}

// A task in Start gives no badge, since there is nothing to do but wait; one in Finish gives the
// red point for its reward. With neither, the red point shows while there are tasks left to start.
// The at() cannot miss, as the id was just taken from the same map.
ECorner CTaskDaily::ShowCorner() const {
  if (const auto running = CheckHasStart())
    return task.at(*running)->status == ETaskDailyStatus::Start ? ECorner::None : ECorner::RedPoint;
  return task.empty() ? ECorner::None : ECorner::RedPoint;
}

// Reads Building_level from the last row. Rows are addressed from 1 here, so the last one is
// number GetRowCount() and not one less.
int64_t CTaskDaily::GetHighestLevel() const {
  if (!wov_task_daily_quality) return 0;
  const int rows = wov_task_daily_quality->GetRowCount().value_or(0);
  const WovRecordPtr last = rows > 0 ? wov_task_daily_quality->GetRowDataSafe(rows) : nullptr;
  return last ? last->GetInt("Building_level").value_or(0) : 0;
}

// Without a player record the text is built as if 0 of the day had passed.
std::string CTaskDaily::GetRefreshTimeString() const {
  const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
  const int64_t day_pass = player ? player->GetDayPassTime() : 0;
  return g_fnDailyRefreshText(day_pass);
}

// Serves for start, stop and collect alike: the wanted status is the request. The kept task is
// untouched until HandleStatusResp, and the result is false when there is no game client.
bool CTaskDaily::SendStatusChange(int32_t id, int32_t tid, ETaskDailyStatus status) {
  CProtoC2SDailyTaskChangeStatus request;
  request.Id = id;
  request.Tid = tid;
  request.Status = static_cast<int32_t>(status);
  return g_game_client && g_game_client->SendNetMessage(MSGID::C2S_DAILY_TASK_CHANGE_STATUS, request);
}

bool CTaskDaily::SendTaskRefresh() {
  return g_game_client && g_game_client->SendNetMessage(MSGID::C2S_DAILY_TASK_REFRESH, CProtoC2SDailyTaskRefresh{});
}

void CTaskDaily::HandleSynList(const CProtoS2CDailyTaskSynList* push, int) {
  if (!push) return;
  InitFromGameMessage(*push);
}

void CTaskDaily::HandleStatusResp(const CProtoS2CDailyTaskChangeStatusResp* reply, int) {
  // A reply without a result code is dropped whole, so no task changes and no event is raised.
  if (!reply || !reply->Result.has_value()) return;
  static const CErrCheckFunc check =
      g_fnCreateErrCheckFunc("EDailyTaskChangeStatusErr", EDailyTaskChangeStatusErr_members);
  if (!check(reply->Result.value())) return;
  const CProtoDailyTask& record = reply->DailyTask;
  const int32_t id = record.Id.value_or(0);
  const int32_t status = record.Status.value_or(0);
  const TaskDailyPtr t = GetTaskById(id);
  // Any status but Hide updates the kept task. Hide means that it is done with: its rewards are
  // shown and it leaves the map.
  if (status != static_cast<int32_t>(ETaskDailyStatus::Hide)) {
    if (t) {
      // Written into the shared record, so list rows that hold the same pointer see the new status
      // without being rebuilt.
      t->status = StatusOf(status);
      t->start_time = StartOf(record);
    } else {
      Eng().console().Line("CTaskDaily_HandleStatusResp: daily task " + std::to_string(id) +
                           " is not kept; nothing changes");
    }
  } else if (t) {
    if (CTipGetRewardMgr* rewards = game_client::Find(&CGameClient::mgr_tip_get_reward)) {
      CTipGetRewardMgr& tip = *rewards;
      // The rewards come from the template row of the kept task, not from the reply, so they must
      // be read through t, which is why an unknown id shows none.
      const std::vector<int32_t> items = t->GetItems();
      const std::vector<int64_t> counts = t->GetItemCount();
      for (size_t n = 0; n < items.size(); ++n) tip.AddReward(static_cast<int>(EbstractItemType::ITEM), counts[n], items[n]);
      const auto res = t->GetRes();
      // Unlike the items, amounts of 0 are passed on here, because GetRes keeps all six places.
      for (size_t n = 0; n < res.size(); ++n) tip.AddReward(kResKinds[n], res[n]);
      Raise(EVTID::TIP_GET_REWARD_OPEN);
    }
    // Done even when there is no reward manager to show the tip. Here t is a pointer of its own,
    // so the record outlives its map entry until the handler returns.
    task.erase(id);
  }
  Raise(EVTID::TASK_DAILY_UPDATE_RIGHT);
}

void CTaskDaily::HandleRefreshResp(const CProtoS2CDailyTaskRefreshResp* reply, int) {
  if (!reply || !reply->Result.has_value()) return;
  static const CErrCheckFunc check = g_fnCreateErrCheckFunc("EDailyTaskRefreshErr", EDailyTaskRefreshErr_members);
  if (!check(reply->Result.value())) return;
  // Success only shows a message. The map is not touched here; new tasks come in through
  // InitFromGameMessage.
  g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("task_daily_refresh_success"));
}

}  // namespace game
