// Stands in for the world map: its game state and the services the player's items use.
// The feature that builds the world map deletes this file.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/login_res/common/uimanage.h"
#include "game/script/stand_ins/states.h"

namespace game {

// Until built: answers with the scene load alone. It calls load_scene_callback on entry, then
// load_scene_complete_callback and enter_state_end_callback once its scene has loaded, one frame
// later. It records the screen stack when it is left and hands it back for a delayed restore when
// it is entered again.
class CGameStateMain : public CStandInState {
 public:
  CGameStateMain();
  // Until built: answers nothing but counts the loads of the static content list.
  void LoadSceneHexaContentData();
  int hexa_content_loads() const { return hexa_content_loads_; }

  std::optional<CUIManage::RecordedStack> ui_stack_table;

  // Until built: answers none, as a map that is not loaded; its range in offset grid coordinates.
  std::optional<int> map_min_x, map_max_x, map_min_y, map_max_y;

  // Until built: answers the content kinds put here by grid, nothing elsewhere; the static map
  // content at a grid (EHexaContentInfoType, RestrictedZone 2).
  std::map<std::pair<int, int>, int> content_kinds;
  // Until built: answers the count put here, none by default; the player's marches, gatherings,
  // scouting runs and transports under way.
  int armies_under_way = 0;
  // Until built: answers what is put here, none by default; a scout march and a transport march
  // of the player under way.
  bool scout_under_way = false;
  bool transport_under_way = false;
  // Until built: answers the nest put here, none by default; the nest's table id and level.
  std::optional<std::pair<int64_t, int>> nest;
  // Until built: records what was asked, showing nothing; particles played ("file x y"), camera
  // moves, moves to the nest.
  std::vector<std::string> particles;
  std::vector<std::pair<int, int>> camera_moves;
  int nest_moves = 0;

 protected:
  void VirtualOnEnter(EGameState last_state) override;
  void VirtualOnLeave(int64_t value) override;

 private:
  int hexa_content_loads_ = 0;
};

namespace stand_ins {
// Until built: each answers through the world-map state object's fields above, "nothing" when
// there is none.
std::optional<int> ContentKindInGrid(int x, int y);
bool AnyArmyUnderWay();
std::optional<std::pair<int64_t, int>> NestInfo();
void PlayPar(const std::string& file, int x, int y);
void MoveMainCamera(int x, int y);
void GotoNest();

// Until built: answers "", as no alliance resource icon is rendered; the small pre-rendered icon
// of an alliance resource row.
inline std::string AllianceResourceIcon(int64_t) { return ""; }
// Until built: answers through the fields above; no scout (transport) march of the player runs.
bool CSandtablePlayerMgr_ScoutAvailable();
bool CSandtablePlayerMgr_TransportAvailable();

}  // namespace stand_ins

}  // namespace game
