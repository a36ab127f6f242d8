/*
 * Schedules local reminders and keeps the on/off switch of each reminder category in step with the
 * server. The manager builds categories and reminders from the enum lists and the push table, and
 * a reminder asks it whether its category is open before scheduling. Reminder times are kept in
 * the local settings, where they space out later reminders. A player's toggle takes effect and is
 * sent at once; the server's reply then confirms it or puts the old value back.
 */
#include "game/script/notify_data.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"

namespace game {

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  // The character goes through unsigned char because tolower is undefined for negative values.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// A sub id gives each instance its own notification and its own saved time: base "Notify_A" with
// 12 becomes "Notify_A12".
std::string WithSub(const std::string& base, std::optional<int32_t> sub_id) {
  return sub_id ? base + std::to_string(*sub_id) : base;
}

}  // namespace

CNotifyCategory::CNotifyCategory(int32_t type, std::string member)
    : notify_type(type), setting_name("notify_" + Lower(member)) {}

std::string CNotifyCategory::GetName() const { return g_fnStringFormat(setting_name); }

void CNotifyCategory::Switch() {
  // Kept until the reply arrives, so that HandleSwitch can undo the toggle if the server refuses
  // it.
  before_toggle = is_open;
  is_open = !is_open;
  SendIsOpen();
  Raise(EVTID::SETTING_NOTIFY_DATA_UPDATE);
}

void CNotifyCategory::SetOpen(bool open) {
  // An unchanged value sends nothing, so SwitchAll sends one request for each category that really
  // changes. Unlike Switch, a change here raises no event.
  if (open == is_open) return;
  is_open = open;
  SendIsOpen();
}

void CNotifyCategory::SendIsOpen() const {
  if (!g_game_client) return;
  CProtoNotificationSwitch entry;
  entry.BelongType = notify_type;
  entry.IsOpen = static_cast<int8_t>(is_open ? 1 : 0);
  CProtoC2SSetNotificationSwitch request;
  request.NotificationSwitch.push_back(entry);
  g_game_client->SendNetMessage(MSGID::C2S_SET_NOTIFICATION_SWITCH, request);
}

CNotifyData::CNotifyData(int32_t category, const CWovRecord& row, std::string member)
    : type(category),
      str_id("Notify_" + member),
      str_save_key("LastNotifyTime_" + member),
      min_time_interval(row.GetInt("Time").value_or(0)),
      str_content(row.GetString("Content").value_or("")) {}

std::string CNotifyData::NotifyId(std::optional<int32_t> sub_id) const { return WithSub(str_id, sub_id); }
std::string CNotifyData::SaveKey(std::optional<int32_t> sub_id) const { return WithSub(str_save_key, sub_id); }

// Without sub ids the plain key is read; otherwise the latest time among the known sub ids counts,
// so they share one spacing. A time never saved reads as 0.
int64_t CNotifyData::GetLastTriggeredTime() const {
  const engine::Settings& settings = Eng().settings();
  if (id.empty()) return settings.GetInt(str_save_key, 0);
  int64_t last = 0;
  for (const int32_t sub : id) last = std::max(last, settings.GetInt(SaveKey(sub), 0));
  return last;
}

// Returns the moment the reminder will appear, which may be later than due, or nothing when its
// category is closed. With no manager the category is not checked.
std::optional<int64_t> CNotifyData::OnNotifyTriggered(int64_t due, std::optional<int32_t> sub_id,
                                                      std::optional<std::string> argument) {
  if (g_game_client && g_game_client->mgr_notify_data && !g_game_client->mgr_notify_data->GetIsOpen(type))
    return std::nullopt;
  const int64_t last = GetLastTriggeredTime();
  CancelNotify(sub_id);
  // Keeps reminders at least the interval apart. With an interval of 3600 and a last time of
  // 10000, a due time of 15000 stays, while 12000 is only 2000 later and moves to 13600.
  const int64_t moment = due - last > min_time_interval ? due : last + min_time_interval;
  const std::string body =
      argument ? g_fnStringFormat(str_content, *argument) : g_fnStringFormat(str_content);
  // The scheduler is given a delay, so the server clock's present time is taken off the moment;
  // the settings below store the moment itself.
  Eng().local_notifications().Schedule(NotifyId(sub_id), moment - Eng().server_clock().Now(),
                                       g_fnStringFormat("game_name"), body);
  Eng().settings().SetInt(SaveKey(sub_id), moment);
  Eng().settings().Save();
  // From now on this sub id's saved time counts in GetLastTriggeredTime.
  if (sub_id) id.insert(*sub_id);
  return moment;
}

void CNotifyData::CancelNotify(std::optional<int32_t> sub_id) {
  const int64_t last = GetLastTriggeredTime();
  // A last time still ahead of the clock means the reminder has not appeared yet; one already
  // shown keeps its saved time and goes on spacing later ones.
  if (Eng().server_clock().Now() < last) {
    Eng().local_notifications().Cancel(NotifyId(sub_id));
    // Steps the time back by one interval, so that a reminder nobody saw does not delay the next:
    // 13600 with an interval of 3600 becomes 10000. The result is held at 0 or above.
    Eng().settings().SetInt(SaveKey(sub_id), std::max<int64_t>(last - min_time_interval, 0));
    Eng().settings().Save();
  }
  if (sub_id) id.erase(*sub_id);
}

CNotifyDataMgr::CNotifyDataMgr() {
  for (const EnumMember& m : ENotifyType_members) map_notify_category.emplace(m.value, CNotifyCategory(m.value, std::string(m.name)));
  for (const EnumMember& m : ENotifyData_members) {
    const WovRecordPtr row = wov_notify_push ? wov_notify_push->GetDataSafe(m.value) : nullptr;
    // A kind without a table row gets no entry, so GetNotifyData returns null for it and callers
    // have to check.
    if (!row) {
      Eng().console().Line("CNotifyDataMgr: information_push.wov has no row " + std::to_string(m.value) +
                           "; no " + std::string(m.name) + " reminders");
      continue;
    }
    map_notify_data.emplace(m.value, CNotifyData(static_cast<int32_t>(row->GetInt("Belonged").value_or(0)), *row,
                                                 std::string(m.name)));
  }
  if (g_game_client)
    g_game_client->RegNetMessage<&CNotifyDataMgr::HandleSwitch>(MSGID::S2C_SET_NOTIFICATION_SWITCH_RESP, this,
                                                                      Refuse::Incomplete, false);
}

CNotifyData* CNotifyDataMgr::GetNotifyData(int kind) {
  const auto it = map_notify_data.find(kind);
  return it == map_notify_data.end() ? nullptr : &it->second;
}

CNotifyCategory* CNotifyDataMgr::GetNotifyCategory(int type) {
  const auto it = map_notify_category.find(type);
  return it == map_notify_category.end() ? nullptr : &it->second;
}

// An unknown category counts as closed, so reminders belonging to one are not scheduled.
bool CNotifyDataMgr::GetIsOpen(int type) {
  const CNotifyCategory* category = GetNotifyCategory(type);
  return category && category->IsOpen();
}

void CNotifyDataMgr::HandleSwitch(const CProtoS2CSetNotificationSwitchResp* reply, int) {
  if (!reply || !reply->Result.has_value()) return;
  if (reply->Result.value() != 0) {
    // The server kept its switch: the toggled category goes back to it.
    bool restored = false;
    for (auto& [type, category] : map_notify_category)
      if (category.before_toggle) {
        // The exchange empties before_toggle as it hands back the old value, so a second refusal
        // cannot restore it again.
        category.is_open = *std::exchange(category.before_toggle, std::nullopt);
        restored = true;
      }
    if (restored) Raise(EVTID::SETTING_NOTIFY_DATA_UPDATE);
    return;
  }
  // The toggles are settled now; a value left here would be restored by a later refusal of some
  // other request.
  for (auto& [type, category] : map_notify_category) category.before_toggle.reset();
  SetSwitchData(reply->NotificationSwitch);
}

void CNotifyDataMgr::SwitchAll(bool open) {
  for (auto& [type, category] : map_notify_category) category.SetOpen(open);
}

void CNotifyDataMgr::Switch(int type) {
  if (CNotifyCategory* category = GetNotifyCategory(type)) category->Switch();
}

void CNotifyDataMgr::SetSwitchData(const game::msgproto::List<CProtoNotificationSwitch>& list) {
  // Entries for unknown categories are skipped, and a missing IsOpen counts as closed.
  for (const CProtoNotificationSwitch& entry : list)
    if (CNotifyCategory* category = GetNotifyCategory(entry.BelongType.value_or(0)))
      category->SetOpen(entry.IsOpen.value_or(0) == 1);
}

namespace notify_data {

void Init() {
  if (g_game_client) g_game_client->mgr_notify_data.reset(std::make_unique<CNotifyDataMgr>());
}

}  // namespace notify_data

}  // namespace game
