/*
 * Builds one activity per table row, fills it from server messages and gives the screens its
 * texts, rewards, ranking and status. Run times come with the list and update messages; points,
 * phases and ranking come with a refresh reply. The group id, taken from that reply or from the
 * alliance festival, picks the table row behind the name, icon and goal rate, so these stay empty
 * until it is known. The status is worked out from the server clock when asked for, and a change
 * to closed drops the group and all that came with it. The refresh, update, end and points
 * handlers change the stored state before they raise their events.
 */
#include "game/script/points_activity.h"

#include <algorithm>
#include <charconv>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/decimal.h"
#include "game/login_res/common/parameter_def.h"
#include "game/login_res/common/script_common_function.h"
#include "game/script/common/game_wov.h"
#include "game/script/common/ui_tip_get_reward.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"

namespace game {

namespace {

std::vector<CAbstractItem> Items(const CProtoAbstractItemArray& array) {
  std::vector<CAbstractItem> out;
  for (const CProtoAbstractItem& item : array.AbstractItem) out.emplace_back(item);
  return out;
}


// The whole text has to be one decimal number: "250" gives 250, while "", "25x", " 25" and a value
// too large for 64 bits give nothing.
std::optional<int64_t> Int(std::string_view text) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || p != end) return std::nullopt;
  return value;
}

// Function is "type:subtype,rate".
std::optional<std::string> FunctionOf(const WovRecordPtr& row) {
  if (!row) return std::nullopt;
  const auto f = row->GetString("Function");
  return f ? std::optional<std::string>(std::string(*f)) : std::nullopt;
}

int64_t Param(int64_t id) { return g_fnGetParameterValue(id, 0).AsInt(); }

// Shared by the activities and the manager. While it is null, the festival counts as absent.
CPointsActivityManager::FindFestival g_find_festival = nullptr;

}  // namespace

// The phase keeps the owner's address, not a copy, so the owner must outlive it and stay where it
// is. Missing figures become 0.
CPointsActivityPhase::CPointsActivityPhase(const CPointsActivity* owner, const CProtoActivityPhase& record)
    : activity(owner),
      phase_number(record.Phase.value_or(0)),
      bonus(Items(record.AbstractItemArray)),
      goal(msgproto::NumberOf(record.Goal).value_or(0)) {}

// Reads the owner's current info on each call, so a change of points counts at once without
// rebuilding the phases.
CPointsActivityPhase::BonusState CPointsActivityPhase::CheckCanReceiveBonus() const {
  if (!activity) return {};
  const auto progress = NextPhaseProgress(activity->info);
  // With no next phase to measure, the phase counts as receivable without the IsPhaseCollectable
  // test, and both figures are 0.
  if (!progress) return {true, 0, 0};
  return {IsPhaseCollectable(activity->info, phase_number), progress->done, progress->total};
}

// The phase stays in the list after sending; it is removed by OnPhaseBonusReceived once the
// server's reply passes the result check.
bool CPointsActivityPhase::ReceiveBonus() const {
  if (!activity || !CheckCanReceiveBonus().can_receive || !g_game_client) return false;
  CProtoC2SActivityReceivePhaseBonus request;
  request.ID = activity->GetId();
  // The request carries the phase in eight bits, so a phase number has to fit that range.
  request.Phase = static_cast<int8_t>(phase_number);
  return g_game_client->SendNetMessage(MSGID::C2S_ACTIVITY_RECEIVE_PHASE_BONUS, request);
}

// A record without a role id leaves role_id empty, which marks a place nobody holds; GetPlayerName
// then ignores the name built here.
CPointsActivityRankingPlayer::CPointsActivityRankingPlayer(const CProtoActivityRankingPlayer& record)
    : rank(record.Rank.value_or(0)),
      last_rank(record.LastRank.value_or(0)),
      player_name(g_fnMakeRoleName(record.PlayerName.value_or(""), record.BindName.has_value()
                                                                        ? std::optional<int64_t>(record.BindName.value())
                                                                        : std::nullopt)),
      player_points(record.Points.value_or(0)),
      role_id(record.RoleId.has_value() ? std::string(record.RoleId.value()) : std::string()),
      bonus(Items(record.AbstractItemArray)) {}

std::string CPointsActivityRankingPlayer::GetPlayerName() const {
  return IsHavePlayer() ? player_name : g_fnStringFormat("activity_rank_null");
}

// A null row leaves id 0 and no delay. The group id is not read from this row; it arrives later.
CPointsActivity::CPointsActivity(WovRecordPtr row) {
  if (!row) return;
  id = static_cast<int32_t>(row->id());
  open_delay = row->GetInt("Open_Delay").value_or(0);
}

// Not a plain getter: it stores the status it works out, and may clear the activity and raise an
// event before returning.
std::pair<EnumPointsActivityStatus, std::optional<std::string>> CPointsActivity::GetStatus() {
  const int64_t now = Eng().server_clock().Now();
  const EnumPointsActivityStatus status = PointsActivityStatus(times, activity_group_id, open_delay, now);
  OnStatusChanged(status);
  switch (status) {
    case EnumPointsActivityStatus::CountingDown:
      // The countdown is target time minus now: a delayed start at 1000 read at 940 gives the text
      // for 60. Both value() calls rely on PointsActivityStatus giving these statuses only when
      // the matching time is set.
      return {status, g_convert_time_to_str(static_cast<double>(times.DelayStartTime.value() - now))};
    case EnumPointsActivityStatus::Activated:
      return {status, g_convert_time_to_str(static_cast<double>(times.EndTime.value() - now))};
    case EnumPointsActivityStatus::Closed: break;
  }
  return {status, std::nullopt};
}

// Scans the table from row 1 on every call and takes the first row whose Activity_Group equals the
// group id. Rows without that column never match, and callers must be ready for null.
WovRecordPtr CPointsActivity::Variant() const {
  if (!activity_group_id || !wov_activity) return nullptr;
  const int rows = wov_activity->GetRowCount().value_or(0);
  for (int row = 1; row <= rows; ++row) {
    WovRecordPtr r = wov_activity->GetRowDataSafe(row);
    if (r && r->GetInt("Activity_Group") == int64_t{*activity_group_id}) return r;
  }
  return nullptr;
}

std::string CPointsActivity::GetName() const {
  const WovRecordPtr v = Variant();
  return v ? g_fnStringFormat(v->GetString("Name").value_or("")) : std::string();
}

// Only the fort activity fills figures into its message; the others show the text of the key
// alone.
std::string CPointsActivity::GetDescription() const {
  const WovRecordPtr v = Variant();
  if (!v) return "";
  const std::string_view key = v->GetString("Message").value_or("");
  if (id != static_cast<int32_t>(EMapActivity::FortActivity)) return g_fnStringFormat(key);
  // These parameters are stored in thousandths: 1500 is shown as 1.5.
  const auto ratio = [](int64_t param) { return NumberText(static_cast<double>(Param(param)) / 1000.0); };
  const int64_t t = Param(ZParameterIndex::VANO_PARM_ID_FORTRESS_POINT_PARAM_T);
  return g_fnStringFormat(key, ratio(ZParameterIndex::VANO_PARM_ID_FORTRESS_POINT_KILL_RATIO),
                          ratio(ZParameterIndex::VANO_PARM_ID_FORTRESS_POINT_LOST_RATIO), NumberText(t),
                          FortressTermPointsText(term_points, t,
                                                 Param(ZParameterIndex::VANO_PARM_ID_FORTRESS_DEFENSE_TIME_SCORE)));
}

std::string CPointsActivity::GetIcon() const {
  const WovRecordPtr v = Variant();
  return v ? std::string(v->GetString("Icon").value_or("")) : std::string();
}

// For "3:12,250" the part before the comma is "3:12", which gives the pair 3 and 12. A missing
// comma is allowed, because the whole text is then taken; a missing colon or a part that is no
// number gives nothing.
std::optional<std::pair<int64_t, int64_t>> CPointsActivity::GetActivityType() const {
  const auto f = FunctionOf(Variant());
  if (!f) return std::nullopt;
  const std::string head = f->substr(0, f->find(','));
  const std::size_t colon = head.find(':');
  if (colon == std::string::npos) return std::nullopt;
  const auto type = Int(std::string_view(head).substr(0, colon));
  const auto sub = Int(std::string_view(head).substr(colon + 1));
  if (!type || !sub) return std::nullopt;
  return std::pair{*type, *sub};
}

// For "3:12,250" the part after the comma is 250, returned as 2.5. Without a comma there is no
// rate, though GetActivityType can still succeed.
std::optional<double> CPointsActivity::GetPointsGoalRate() const {
  const auto f = FunctionOf(Variant());
  if (!f) return std::nullopt;
  const std::size_t comma = f->find(',');
  if (comma == std::string::npos) return std::nullopt;
  const auto rate = Int(std::string_view(*f).substr(comma + 1));
  if (!rate) return std::nullopt;
  return static_cast<double>(*rate) / 100.0;
}

// The alliance activity follows the festival's current stage instead of the server's run times. 0
// stands for no known start.
int64_t CPointsActivity::GetStartTime() const {
  if (id == static_cast<int32_t>(EMapActivity::AllianceActivity)) {
    const CFestivalSchedule* fest = g_find_festival ? g_find_festival() : nullptr;
    return fest ? fest->GetCurStageStartTime() : 0;
  }
  return times.StartTime.value_or(0);
}

// Writes into info, since that is where the phases read their progress from.
void CPointsActivity::SetCurrentPoints(std::optional<int32_t> points) {
  if (points) info.Points = *points;
  else info.Points.reset();
}

// Every status change goes through here, both those found by the clock in GetStatus and the end
// pushed by the server.
void CPointsActivity::OnStatusChanged(EnumPointsActivityStatus status) {
  // An activity begins as Closed, so finding it closed at first raises nothing and clears nothing.
  if (status == current_status) return;
  if (status == EnumPointsActivityStatus::Closed) {
    // Cleared before the event, so listeners already see the activity empty. The run times are
    // kept.
    activity_group_id.reset();
    info = CProtoS2CActivityInfo{};
    phases.clear();
    ranking.clear();
  }
  const EnumPointsActivityStatus old = current_status;
  // Set before raising, so a listener that calls GetStatus and gets the same status does not
  // announce it a second time.
  current_status = status;
  Raise(EVTID::POINTSACT_STATUS_CHANGED,
        engine::Args(id, std::to_string(static_cast<int>(old)), std::to_string(static_cast<int>(status))));
}

// A phase that is no longer in the list is ignored, so a repeated reply shows no reward twice.
void CPointsActivity::OnPhaseBonusReceived(int32_t phase) {
  const auto it = std::find_if(phases.begin(), phases.end(),
                               [phase](const CPointsActivityPhase& p) { return p.phase_number == phase; });
  if (it == phases.end()) return;
  Raise(EVTID::POINTSACT_REFRESH_PHASE, id);
  if (CTipGetRewardMgr* rewards = game_client::Find(&CGameClient::mgr_tip_get_reward)) {
    for (const CAbstractItem& item : it->bonus) rewards->AddReward(item.GetType(), item.GetNum(), item.GetTableId());
    Raise(EVTID::TIP_GET_REWARD_OPEN);
  }
  // Erased last, because the reward loop above still reads the bonus through this iterator.
  phases.erase(it);
}

// All three times are replaced together; one missing from the item also empties the stored one.
void CPointsActivity::SetTimes(const CProtoActivityItem& item) {
  times.StartTime = item.StartTime;
  times.DelayStartTime = item.DelayStartTime;
  times.EndTime = item.EndTime;
}

// Replaces everything the previous info gave. References into the old phase and ranking lists are
// invalid afterwards.
void CPointsActivity::TakeInfo(const CProtoS2CActivityInfo& record) {
  info = record;
  if (record.GroupID.has_value()) activity_group_id = record.GroupID.value();
  else activity_group_id.reset();
  phases.clear();
  // Each phase points back to this object, so an activity must not be copied or moved once it has
  // phases.
  for (const CProtoActivityPhase& p : record.ActivityPhase) phases.emplace_back(this, p);
  ranking.clear();
  for (const CProtoActivityRankingPlayer& r : record.ActivityRankingPlayer) ranking.emplace_back(r);
}

CPointsActivityManager::CPointsActivityManager()
    : check_(g_fnCreateErrCheckFunc("EPointsActBonusErr", EPointsActBonusErr_members)) {
  const int rows = wov_activity_list ? wov_activity_list->GetRowCount().value_or(0) : 0;
  for (int row = 1; row <= rows; ++row) {
    WovRecordPtr r = wov_activity_list->GetRowDataSafe(row);
    if (!r) continue;
    const auto id = static_cast<int32_t>(r->id());
    // Moved into the map while it still has no phases, so no back pointer goes stale; map nodes
    // keep their address from then on. If an id repeats, the first row stays.
    activities.emplace(id, CPointsActivity(r));
  }
  // Without a game client the activities exist but no message reaches them.
  if (!g_game_client) return;
  CGameClient& c = *g_game_client;
  c.RegNetMessage<&CPointsActivityManager::HandleUpdate>(MSGID::S2C_ACTIVITY_LIST_UPDATE, this, Refuse::Incomplete);
  c.RegNetMessage<&CPointsActivityManager::HandleEnd>(MSGID::S2C_ACTIVITY_LIST_END, this, Refuse::Incomplete);
  c.RegNetMessage<&CPointsActivityManager::HandleRefresh>(MSGID::S2C_ACTIVITY_REFRESH_RESP, this,
                                                Refuse::Incomplete, false);
  c.RegNetMessage<&CPointsActivityManager::HandlePointChange>(MSGID::S2C_ACTIVITY_POINT_CHANGE, this,
                                                Refuse::Incomplete);
  c.RegNetMessage<&CPointsActivityManager::HandlePhaseBonus>(MSGID::S2C_ACTIVITY_RECEIVE_PHASE_BONUS_RESP, this,
                                                          Refuse::Incomplete, false);
  // HandleRankCut takes the replies that could not be read whole, so the waiting callback is still
  // answered.
  c.RegNetMessage<&CPointsActivityManager::HandleRank>(MSGID::S2C_ACTIVITY_GET_RANK_RESP, this,
                                                       &CPointsActivityManager::HandleRankCut, false);
  c.RegNetMessage<&CPointsActivityManager::HandleTermPoints>(MSGID::S2C_GET_FORTRESS_POINT_PARAM_RESP, this,
                                                      Refuse::Incomplete, false);
}

CPointsActivity* CPointsActivityManager::Find(int32_t id) {
  const auto it = activities.find(id);
  return it == activities.end() ? nullptr : &it->second;
}

// Sets times only, and skips ids without a table row; groups, points and phases need a refresh.
void CPointsActivityManager::InitFromGameMessage(const CProtoActivityList& list) {
  for (const CProtoActivityItem& item : list.ActivityItem)
    if (CPointsActivity* a = Find(item.ID.value_or(0))) a->SetTimes(item);
}

// Asking for the list can itself raise status events, because GetStatus runs on each activity but
// the alliance one. The pointers lead into the activities map.
std::vector<CPointsActivity*> CPointsActivityManager::GetCurrentActivities() {
  std::vector<CPointsActivity*> out;
  for (auto& [id, activity] : activities) {
    if (id == static_cast<int32_t>(EMapActivity::AllianceActivity)) {
      const CFestivalSchedule* fest = g_find_festival ? g_find_festival() : nullptr;
      if (!fest || !fest->CheckCanShow()) continue;
      // The alliance activity gets its group id here, from the festival, so its name and icon can
      // be looked up before any refresh.
      activity.activity_group_id = fest->GetActivityGroupId();
      out.push_back(&activity);
      continue;
    }
    if (activity.GetStatus().first != EnumPointsActivityStatus::Closed) out.push_back(&activity);
  }
  return out;
}

// Sends -1 when no activity is named. HandleRefresh takes in as many activities as the reply
// holds.
void CPointsActivityManager::RefreshActivityInfo(std::optional<int32_t> id) {
  game_client::SendOneField(MSGID::C2S_ACTIVITY_REFRESH, &CProtoC2SActivityRefresh::ID, id.value_or(-1));
}

// One callback is kept per activity: asking again before the answer replaces the earlier one,
// which is then never called. It is stored before sending, so the answer finds it.
void CPointsActivityManager::QueryRankingList(int32_t id, RankingCallback callback) {
  query_callback_map[id] = std::move(callback);
  game_client::SendOneField(MSGID::C2S_ACTIVITY_GET_RANK, &CProtoC2SActivityGetRank::ID, id);
}

void CPointsActivityManager::SendGetTermPoints() {
  game_client::SendOneField(MSGID::C2S_GET_FORTRESS_POINT_PARAM, &CProtoMessageN32::Value, 0);
}

// Only the times change here; the status follows when GetStatus is next called.
void CPointsActivityManager::HandleUpdate(const CProtoS2CActivityUpdate* push, int) {
  if (!push) return;
  CPointsActivity* a = Find(push->ActivityItem.ID.value_or(0));
  if (!a) return;
  a->SetTimes(push->ActivityItem);
  Raise(EVTID::POINTSACT_START_NEW_ONE, a->GetId());
}

// Closing raises the status event first, unless the activity was already closed, and the stop
// event follows in either case.
void CPointsActivityManager::HandleEnd(const CProtoS2CActivityEnd* push, int) {
  if (!push || !push->ID.has_value()) return;
  CPointsActivity* a = Find(push->ID.value());
  if (!a) return;
  a->OnStatusChanged(EnumPointsActivityStatus::Closed);
  Raise(EVTID::POINTSACT_STOP_ONE, a->GetId());
}

// One event is raised after all records are taken, so a listener sees every activity of the reply
// up to date.
void CPointsActivityManager::HandleRefresh(const CProtoS2CActivityRefreshResp* reply, int) {
  if (!reply) return;
  for (const CProtoS2CActivityInfo& info : reply->S2CActivityInfo)
    if (CPointsActivity* a = Find(info.ID.value_or(0))) a->TakeInfo(info);
  Raise(EVTID::POINTSACT_INFO_REFRESH);
}

// A push without points leaves the old figure alone instead of clearing it.
void CPointsActivityManager::HandlePointChange(const CProtoS2CActivityPointChange* push, int) {
  if (!push) return;
  CPointsActivity* a = Find(push->ID.value_or(0));
  if (!a || !push->Points.has_value()) return;
  a->SetCurrentPoints(push->Points.value());
  Raise(EVTID::POINTSACT_POINTS_REFRESH, a->GetId());
}

// A result that fails the check ends here, with no reward shown, no phase removed and no refresh.
void CPointsActivityManager::HandlePhaseBonus(const CProtoS2CActivityReceivePhaseBonusResp* reply, int) {
  if (!reply || !reply->Result.has_value()) return;
  if (!check_(reply->Result.value())) return;
  if (CPointsActivity* a = Find(reply->ID.value_or(0))) a->OnPhaseBonusReceived(reply->Phase.value_or(0));
  // Asks for fresh info even if the activity is not found, so the remaining phases come from the
  // server again.
  RefreshActivityInfo();
}

// A failed or missing result still answers, with an empty list, so the caller is not left waiting.
void CPointsActivityManager::HandleRank(const CProtoS2CActivityGetRankResp* reply, int) {
  if (!reply || !reply->ID.has_value()) return;
  std::vector<CPointsActivityRank> list;
  if (reply->Result.value_or(-1) == 0) {
    // Sorted in a copy, because the reply is const.
    game::msgproto::List<CProtoActivityRank> ranks = reply->ActivityRank;
    SortActivityRank(ranks);
    for (const CProtoActivityRank& r : ranks)
      list.push_back({r.RoleId.has_value() ? std::string(r.RoleId.value()) : std::string("0"),
                      r.AllianceUid.has_value() ? std::string(r.AllianceUid.value()) : std::string("0"),
                      msgproto::NumberOf(r.Score).value_or(0)});
  }
  AnswerRank(reply->ID.value(), list);
}

// A cut one, or one refused for a figure, holds no ranking: the one who asked hears an empty list.
void CPointsActivityManager::HandleRankCut(const CProtoS2CActivityGetRankResp* reply, int) {
  if (reply && reply->ID.has_value()) AnswerRank(reply->ID.value(), {});
}

// An answer nobody waits for is dropped.
void CPointsActivityManager::AnswerRank(int32_t id, const std::vector<CPointsActivityRank>& list) {
  const auto it = query_callback_map.find(id);
  if (it == query_callback_map.end()) return;
  // Taken out and erased before the call, so a callback that asks for the same ranking again keeps
  // its new entry.
  RankingCallback callback = std::move(it->second);
  query_callback_map.erase(it);
  if (callback) callback(list);
}

// Stored on the fort activity for its description; no event is raised, so an open text does not
// change by itself.
void CPointsActivityManager::HandleTermPoints(const CProtoS2CGetFortressPointParamResp* reply, int) {
  if (!reply || !reply->Val.has_value()) return;
  if (CPointsActivity* a = Find(static_cast<int32_t>(EMapActivity::FortActivity))) a->term_points = reply->Val.value();
}

void CPointsActivityManager::SetFestival(FindFestival find) { g_find_festival = find; }

namespace points_activity {
// The handlers are registered with the manager's address, so it has to live on the heap and stay
// there.
void Init() {
  if (g_game_client) g_game_client->mgr_points_activity.reset(std::make_unique<CPointsActivityManager>());
}
}  // namespace points_activity

}  // namespace game
