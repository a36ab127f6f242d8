// Stands in for the battle presentation's campaign mission look-up and the formation picture
// and editor.
// The feature that builds the battle game state deletes this file.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>


namespace game {

// Until built: answers what is put here; one campaign mission.
struct CPveMission {
  int64_t id = 0;
  int32_t stage_id = 0;
  int32_t number = 0;  // its order in the stage
  bool unlocked = false;
  std::string icon;  // the mission row's Icon
  bool IsUnlocked() const { return unlocked; }
  const std::string& GetIcon() const { return icon; }
  // The stage id, "-" and the order number.
  std::string GetTitle() const { return std::to_string(stage_id) + "-" + std::to_string(number); }
};

// Until built: answers the missions put here, none by default (no campaign is kept until the
// campaign feature fills it).
class CPveMgr {
 public:
  std::map<int64_t, CPveMission> missions;
  // None for a mission it does not know.
  const CPveMission* GetMission(int64_t id) const {
    auto it = missions.find(id);
    return it == missions.end() ? nullptr : &it->second;
  }
};

// Until built: answers no picture and records each army whose formation editor is asked for; the
// formation picture and editor of the army edit copy.
class CPvpFormationMgr {
 public:
  // Until built: answers no image; the image name of the edit army's formation drawn at that size.
  std::optional<std::string> DrawFormation(int64_t, double, double) const { return std::nullopt; }
  // Until built: answers by recording the army; opens the formation editor on the edit army.
  void StartSetting(int64_t army_id) { started.push_back(army_id); }
  std::vector<int64_t> started;
};

namespace stand_ins {
// The module's load: puts the empty campaign manager on the game client.
void InitPveMgr();
// Until built: answers with the recording formation manager on the game client.
void InitPvpFormationMgr();

// Until built: answers from the day start alone, as the campaign manager will; the seconds until
// the daily counters reset, from 86400 down to 1 (CPveMgr_GetSweepTimeRecoverLeft).
inline int64_t GetSweepTimeRecoverLeft(int64_t day_pass_time, int64_t now) {
  constexpr int64_t kDay = 86400;
  const int64_t into = ((now - day_pass_time) % kDay + kDay) % kDay;
  return kDay - into;
}
// Until built: answers through the campaign manager above (no mission by default); the stage id
// and mission number of a campaign mission (CPveMgr_GetMission).
std::optional<std::pair<int32_t, int32_t>> CPveMgr_GetMission(int32_t mission_id);
}  // namespace stand_ins

}  // namespace game
