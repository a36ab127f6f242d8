// The main screen's realtime panel over the world map and the city view: under the countdown tag
// what the player waits for at home, under the army tag what moves on the map. A timer refreshes
// it 30 times a second from the managers, keeping the rows whose keys stay and moving them only
// when their places change. It shrinks to one expand button.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/timers.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/common/game_state.h"
#include "game/script/ui_main_realtime_info_item.h"
#include "layouts/main_realtime_info.h"
#include "layouts/main_realtime_info_shrinked.h"
#include "layouts/main_realtime_info_tag_item.h"

namespace game {

#define ENUM_ERealtimeInfoTag(X) X(Countdown, 0) X(Army, 1)
GAME_DECLARE_ENUM(ERealtimeInfoTag, ENUM_ERealtimeInfoTag)

struct CRealtimeTagEntry {
  ERealtimeInfoTag state = ERealtimeInfoTag::Countdown;
  std::string desc;
};

// Keyed by type and uid: research by its id with level, construction by its level id and slot,
// the others by their id; two kinds never share a key.
struct CRealtimeCountdownEntry {
  ECountdownType type = ECountdownType::Technology;
  int64_t uid = 0;
  std::optional<CRealtimeCountdownParam> param;
};

// Keyed by the kind and the id, as text; uid is the id the row acts on.
struct CRealtimeArmyEntry {
  std::string key;
  std::string uid;
  int64_t left_time = 0;
  int64_t sum_time = 0;
  EIconType icon_type = EIconType::Forward;
  EProgressType progress_type = EProgressType::Blue;
  std::string desc;
  std::optional<ERealtimeArmyType> army_type;
};

// The entry lists of one refresh, built from the managers.
std::vector<CRealtimeCountdownEntry> g_fnRealtimeCountdownList();
std::vector<CRealtimeArmyEntry> g_fnRealtimeArmyList();
// (army count, countdown count) as the tag rules count them.
std::pair<int, int> g_fnRealtimeCounts();

#define PREFAB_CONTROLS_CMainRealtimeInfoTagPrefab LAYOUT_main_realtime_info_tag_item
class CMainRealtimeInfoTagPrefab final : public CPrefabGui {
  PREFAB_ROW(CMainRealtimeInfoTagPrefab)
  CMainRealtimeInfoTagPrefab(ERealtimeInfoTag state, std::string label_text)
      : CPrefabGui(kTypeName), state(state), label_text(std::move(label_text)) {}
  void SetActive(bool on);
  ERealtimeInfoTag state;
  std::string label_text;
  std::optional<bool> active;
};

#define PREFAB_CONTROLS_CMainRealtimeInfoPrefab LAYOUT_main_realtime_info
class CMainRealtimeInfoPrefab final : public CPrefabGui {
  PREFAB_SCENE_PIECE(CMainRealtimeInfoPrefab, "/gui/main_realtime_info.gui")
  static constexpr const char* kRowLayout = "/gui/main_left_fun_item.gui";
  static constexpr const char* kTagLayout = "/gui/main_realtime_info_tag_item.gui";
  void Update();
  void Refresh();
  void SetTag(ERealtimeInfoTag tag);
  // Empties the row list and its entries, so that the next refresh builds every row again.
  void ClearRows();
  std::pair<bool, int> HasArmies() const;
  std::pair<bool, int> HasCountdown() const;

  ERealtimeInfoTag tag_state = ERealtimeInfoTag::Countdown;
  EGameState game_state = EGameState::Main;
  std::pair<int, int> current_count{0, 0};  // (army, countdown)
  std::vector<CRealtimeTagEntry> array_tag;
  std::vector<CRealtimeCountdownEntry> array_countdown_data;
  std::vector<CRealtimeArmyEntry> array_army_data;

 private:
  void UpdateTags(int armies, int countdowns);
  void UpdateCountdownRows(std::vector<CRealtimeCountdownEntry> next);
  void UpdateArmyRows(std::vector<CRealtimeArmyEntry> next);
  void UpdateSize();

  double list_width_ = 0, list_height_ = 0, panel_extra_ = 0, bg_width_ = 0, bg_extra_ = 0;
};

#define PREFAB_CONTROLS_CMainRealtimeInfoShrinkedPrefab LAYOUT_main_realtime_info_shrinked
class CMainRealtimeInfoShrinkedPrefab final : public CPrefabGui {
  PREFAB_SCENE_PIECE(CMainRealtimeInfoShrinkedPrefab, "/gui/main_realtime_info_shrinked.gui")
  // Fires the hint while research or construction stands idle, stops it when both are busy.
  void UpdateHint();
};

class CMainRealtimeInfoUI final : public CUIBaseController {
  PREFAB_SCREEN(CMainRealtimeInfoUI)

  CMainRealtimeInfoPrefab* prefab_expanded = nullptr;
  CMainRealtimeInfoShrinkedPrefab* prefab_shrinked = nullptr;
  engine::TimerId update_timer_id = -1;
  bool expanded = false;

 protected:
  SCREEN_SHOW_HIDE_TIMER

 private:
  void ShowPart();
};

SCREEN_MODULE(ui_main_realtime_info)

}  // namespace game
