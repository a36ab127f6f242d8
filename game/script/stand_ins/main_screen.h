// Stands in for the main screen and settings: the local notifications.
// The feature that builds the main screen and settings deletes this file.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {

// Until built: answers by recording what is scheduled and cancelled, under the id plus a sub-kind
// (0: none); one local-notification entry. A schedule answers the moment asked for, or `earliest`
// when that is later, as the notification service keeps its minimum interval.
class CNotifyData {
 public:
  std::optional<int64_t> OnNotifyTriggered(int64_t server_time, int sub_kind = 0, const std::string& argument = "") {
    const int64_t moment = earliest && *earliest > server_time ? *earliest : server_time;
    log.push_back("schedule " + std::to_string(moment) + Suffix(sub_kind, argument));
    if (sub_kind == 0) pending = moment;
    else pending_sub[sub_kind] = moment;
    return moment;
  }
  void CancelNotify(int sub_kind = 0) {
    log.push_back("cancel" + Suffix(sub_kind, ""));
    if (sub_kind == 0) pending.reset();
    else pending_sub.erase(sub_kind);
  }
  std::optional<int64_t> earliest;
  std::optional<int64_t> pending;
  std::map<int, int64_t> pending_sub;
  std::vector<std::string> log;

 private:
  static std::string Suffix(int sub_kind, const std::string& argument) {
    if (sub_kind == 0 && argument.empty()) return "";
    return " sub " + std::to_string(sub_kind) + (argument.empty() ? "" : " " + argument);
  }
};

// Until built: answers one recording entry per kind of ENotifyData (Tili is 5).
class CNotifyDataMgr {
 public:
  static constexpr int kTili = 5;
  CNotifyData& GetNotifyData(int kind) { return entries[kind]; }
  std::map<int, CNotifyData> entries;
};

namespace stand_ins {
// Until built: answers the module set-up by putting a recording notification manager on the game
// client.
void InitNotifyDataMgr();
}  // namespace stand_ins

}  // namespace game
