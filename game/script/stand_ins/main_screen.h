// Stands in for the main screen and settings: the local notifications.
// The feature that builds the main screen and settings deletes this file.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {

// Until built: answers by recording what is scheduled and cancelled; one local-notification entry.
class CNotifyData {
 public:
  void OnNotifyTriggered(int64_t server_time) {
    log.push_back("schedule " + std::to_string(server_time));
    pending = server_time;
  }
  void CancelNotify() {
    log.push_back("cancel");
    pending.reset();
  }
  std::optional<int64_t> pending;
  std::vector<std::string> log;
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
