// Stands in for the formation picture and editor.
// The features that build them delete this file.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {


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
// Until built: answers with the recording formation manager on the game client.
void InitPvpFormationMgr();

}  // namespace stand_ins

}  // namespace game
