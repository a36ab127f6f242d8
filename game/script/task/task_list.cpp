/*
 * Keeps the player's main tasks and builds their titles. InitFromGameMessage turns a server list
 * into records made from the template table, then sorts them into category maps, a map with at
 * most one finished task, and a lookup by id. These maps share the same records, so a progress
 * push that changes one through the lookup shows in the lists too. A pick remembers its task id,
 * and the reply to it both rebuilds the lists and queues the reward. Changes to the lists are
 * announced by TASK_LIST_UPDATE.
 */
#include "game/script/task/task_list.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/script_config_net.h"
#include "game/script/building/building_info_mgr.h"
#include "game/script/common/game_wov.h"
#include "game/script/common/ui_tip_get_reward.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/pve/pve_mgr.h"
#include "game/script/tech/tech_mgr.h"

namespace game {

namespace {

// Built on the first call and then reused, so the check isn't set up again for each reply.
const CErrCheckFunc& ErrCheck() {
  static const CErrCheckFunc check = g_fnCreateErrCheckFunc("ETaskErr", ETaskErr_members);
  return check;
}


// An absent column reads as 0. The value is narrowed to 32 bits, which is why FromRow reads
// requirement and gold directly to keep them at 64.
int32_t Int(const CWovRecord& row, std::string_view column) {
  return static_cast<int32_t>(row.GetInt(column).value_or(0));
}

// A fresh record from the task's row, not yet laid over by the server.
TaskPtr FromRow(const CWovRecord& row) {
  auto t = std::make_shared<CTaskInfo>();
  t->id = static_cast<int32_t>(row.id());
  t->category = Int(row, "Category");
  t->source = Int(row, "Source");
  t->source_id = Int(row, "Source_ID");
  t->priority = Int(row, "Priority");
  t->max_display = Int(row, "Max_display");
  t->name = std::string(row.GetString("Name_lang").value_or(""));
  t->requirement = row.GetInt("Requirement").value_or(0);
  t->gold = row.GetInt("Gold").value_or(0);
  t->reward_type = Int(row, "Reward_type");
  return t;
}

std::string Amount(int64_t n) { return g_fnConvertUnitByDigit(n, 10); }

// The three resource kinds skip the lookup and read the name of their kind, even if the city has
// such a building.
std::string BuildingName(int32_t kind) {
  const bool resource = kind == static_cast<int32_t>(EBuildingType::Resource1) ||
                        kind == static_cast<int32_t>(EBuildingType::Resource2) ||
                        kind == static_cast<int32_t>(EBuildingType::Resource3);
  const CBuildingInfoMgr* buildings = game_client::Find(&CGameClient::mgr_building_info);
  if (!resource && buildings)
    if (const BuildingPtr b = buildings->GetBuildingInfoById(kind)) return b->GetName();
  // A base building the city lacks reads its kind's name.
  return CBuildingInfoMgr::GetBuildingNameById(kind);
}

}  // namespace

// The cast accepts any number; one that matches no case falls past the switch to nullopt, which
// HandlePickResp takes as "no reward to show".
std::optional<int> TaskRewardItemKind(int32_t reward_type) {
  switch (static_cast<ETaskRewardType>(reward_type)) {
    case ETaskRewardType::Gold: return static_cast<int>(EbstractItemType::GOLD);
    case ETaskRewardType::Diamond: return static_cast<int>(EbstractItemType::DIAMOND);
    case ETaskRewardType::Vip: return static_cast<int>(EbstractItemType::VIP);
  }
  return std::nullopt;
}

std::string TaskRewardIcon(int32_t reward_type) {
  switch (static_cast<ETaskRewardType>(reward_type)) {
    case ETaskRewardType::Gold: return std::string(CPlayerAttribute::GetGoldIcon());
    case ETaskRewardType::Diamond: return std::string(CPlayerAttribute::GetDiamondIcon());
    case ETaskRewardType::Vip: return std::string(CPlayerAttribute::GetVipIcon());
  }
  return "";
}

// Binds the handlers to this object. Without a game client nothing is registered, so the client
// has to exist first.
CTaskList::CTaskList() {
  if (!g_game_client) return;
  CGameClient& c = *g_game_client;
  c.RegNetMessage<&CTaskList::HandleSynList>(MSGID::S2C_SYN_TASK_LIST, this, Refuse::Incomplete);
  c.RegNetMessage<&CTaskList::HandleProgress>(MSGID::S2C_SYN_TASK_PROGRESS, this, Refuse::Incomplete);
  c.RegNetMessage<&CTaskList::HandleFinished>(MSGID::S2C_NOTIFY_TASK_FINISHED, this, Refuse::Incomplete);
  c.RegNetMessage<&CTaskList::HandlePickResp>(MSGID::S2C_PICK_TASK_AWARD_RESP, this, Refuse::Incomplete,
                                              false);
}

void CTaskList::InitFromGameMessage(const CProtoTaskList& list) {
  // The two display lists start afresh, but task is not cleared. An id received earlier can
  // therefore still be looked up by GetTask and GetName after it has left the lists.
  finished_task.clear();
  for (TaskMap& m : arr_category) m.clear();
  for (const CProtoTask& entry : list.Task) {
    // Skipped before the lookup, so a picked entry neither enters a list nor replaces a record
    // already stored under its id.
    if (entry.Status.value_or(0) == static_cast<int32_t>(ETaskStatus::Picked)) continue;
    const WovRecordPtr row = wov_task_details ? wov_task_details->GetDataSafe(entry.TaskID.value_or(0)) : nullptr;
    if (!row) continue;
    TaskPtr t = FromRow(*row);
    // Categories count from 1 and the array from 0: category 2 goes to arr_category[1]. The check
    // keeps a table value outside 1 to 5 from indexing past the array.
    if (t->category >= 1 && t->category <= kCategories) {
      t->status = entry.Status.value_or(static_cast<int32_t>(ETaskStatus::NotFinish));
      t->progress = entry.Progress.value_or(0);
      t->icon = TaskRewardIcon(t->reward_type);
      // A finished task is not put into its category, so a category map runs empty once its tasks
      // are finished or picked. IsRecommendTaskFinished relies on that for arr_category[0].
      if (t->status != static_cast<int32_t>(ETaskStatus::Finished))
        arr_category[t->category - 1][t->id] = t;
      else if (finished_task.empty())
        finished_task[t->id] = t;
    }
    task[t->id] = t;
  }
  // Raised after all the maps are filled, because listeners read them back at once.
  Raise(EVTID::TASK_LIST_UPDATE);
}

TaskPtr CTaskList::GetTask(int32_t id) const {
  const auto it = task.find(id);
  return it == task.end() ? nullptr : it->second;
}

std::string CTaskList::GetName(int32_t id) const {
  const TaskPtr t = GetTask(id);
  if (!t) return "";
  // These two titles show one more than the requirement: 9 is passed to Amount as 10.
  if (t->name == "mission_player_statistic_4051" || t->name == "mission_player_statistic_4052")
    return g_fnStringFormat(t->name, Amount(t->requirement + 1));
  // For Building and Tech, source_id packs two numbers: 1203 / 100 = 12 is the kind or tech looked
  // up, and 1203 % 100 = 3 goes into the title. The other sources use it whole or not at all.
  switch (static_cast<ETaskSource>(t->source)) {
    case ETaskSource::Resource: return g_fnStringFormat(t->name, Amount(t->requirement));
    case ETaskSource::Building:
      return g_fnStringFormat(t->name, BuildingName(t->source_id / 100), t->source_id % 100);
    case ETaskSource::Tech: {
      const CTechMgr* research = game_client::Find(&CGameClient::mgr_tech);
      const TechPtr tech = research ? research->GetItem(t->source_id / 100) : nullptr;
      // With no tech record there is nothing to fill in, so the title is formatted without
      // arguments. Mission does the same below.
      if (!tech) return g_fnStringFormat(t->name);
      if (tech->IsHideLevel()) return g_fnStringFormat(t->name, tech->GetEffectLevel());
      return g_fnStringFormat(t->name, tech->GetName(), t->source_id % 100);
    }
    case ETaskSource::Mission: {
      const CPveMgr* pve = game_client::Find(&CGameClient::mgr_pve);
      const CPveMission* mission = pve ? pve->GetMission(t->source_id) : nullptr;
      if (!mission) return g_fnStringFormat(t->name);
      return g_fnStringFormat(t->name, mission->GetStageId(), mission->GetNum());
    }
    case ETaskSource::Nest: return g_fnStringFormat(t->name, t->source_id);
    case ETaskSource::Guide: break;
  }
  return g_fnStringFormat(t->name);
}

bool CTaskList::SendPickTaskAward(int32_t id) {
  // Stored before the send, since HandlePickResp takes the task from here rather than from the
  // reply. A second pick before the reply replaces the first id.
  picking = id;
  CProtoC2SPickTaskAward request;
  request.TaskID = id;
  return g_game_client && g_game_client->SendNetMessage(MSGID::C2S_PICK_TASK_AWARD, request);
}

void CTaskList::HandleSynList(const CProtoS2CSynTaskList* push, int) {
  if (!push) return;
  InitFromGameMessage(push->TaskList);
}

void CTaskList::HandleProgress(const CProtoS2CUpdateTaskProgress* push, int) {
  if (!push) return;
  // Only progress is taken over. An entry without it keeps the old value, and an id that was never
  // received is passed over.
  for (const CProtoTask& entry : push->Task)
    if (const TaskPtr t = GetTask(entry.TaskID.value_or(0))) t->progress = entry.Progress.value_or(t->progress);
  Raise(EVTID::TASK_LIST_UPDATE);
}

void CTaskList::HandleFinished(const CProtoS2CNotifyTaskFinished*, int) {}

void CTaskList::HandlePickResp(const CProtoS2CPickTaskAwardResp* reply, int) {
  if (!reply || !reply->Result.has_value()) return;
  // Takes the id and clears it in one step, before the result is checked, so a refused pick is
  // also no longer in flight. A reply without a result has returned above and leaves it set.
  const std::optional<int32_t> picked = std::exchange(picking, std::nullopt);
  if (!ErrCheck()(reply->Result.value())) return;
  // The reward shows only once the server has granted it.
  const TaskPtr t = picked ? GetTask(*picked) : nullptr;
  // The task and its reward kind are taken before the rebuild below, which can store a new record
  // under the same id. The shared pointer keeps the old one, so t->gold is still the reward that
  // was picked.
  const auto kind = t ? TaskRewardItemKind(t->reward_type) : std::nullopt;
  InitFromGameMessage(reply->TaskList);
  CTipGetRewardMgr* rewards = game_client::Find(&CGameClient::mgr_tip_get_reward);
  // A set kind implies a non-null t, so t->gold needs no check. The lists above are rebuilt even
  // when no reward can be shown.
  if (kind && rewards) {
    rewards->AddReward(*kind, t->gold);
    Raise(EVTID::TIP_GET_REWARD_OPEN);
  }
}

}  // namespace game
