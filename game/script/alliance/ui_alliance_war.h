// The war tab of the own alliance window: the attack and defence pages of the alliance's rallies,
// one row per rally with sponsor, target, state, countdown and the buttons the player's role
// allows, rows that expand into their troops, and the 1-second countdown.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/timers.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/alliance/alliance_war_mgr.h"
#include "layouts/alliance_war.h"
#include "layouts/alliance_war_item02.h"
#include "layouts/alliance_war_item02_1.h"

namespace game {

struct COtherPlayerRoleInfo;
struct COtherAllianceBase;
class CHexaContentInfo;

// A side's people of a row: the role (a player) or the map content (a collection point), and
// the alliance.
struct CAllianceWarSide {
  std::shared_ptr<const COtherPlayerRoleInfo> role_info;
  const CHexaContentInfo* hex_object = nullptr;
  std::shared_ptr<const COtherAllianceBase> alliance_info;
};

#define PREFAB_CONTROLS_CAllianceWarSubitemPrefab LAYOUT_alliance_war_item02_1
class CAllianceWarSubitemPrefab final : public CPrefabGui {
  PREFAB_PIECE(CAllianceWarSubitemPrefab)
  CAllianceWarSubitemPrefab(std::shared_ptr<CAllianceWarEntry> entry, CRallyTroop troop);
  // True when a refresh from the server is due.
  bool Countdown();

  std::shared_ptr<CAllianceWarEntry> entry_info;
  CRallyTroop troop_info;
  std::shared_ptr<const COtherPlayerRoleInfo> role_info;

 protected:
  void VirtualScrollListInitFinish() override;

 private:
  bool IsOwn() const;
  void ShowArrival();
};

#define PREFAB_CONTROLS_CAllianceWarExpandPrefab LAYOUT_alliance_war_item02
class CAllianceWarExpandPrefab final : public CPrefabGui {
  PREFAB_PIECE(CAllianceWarExpandPrefab)
  static constexpr const char* kTroopLayout = "/gui/alliance_war_item02_1.gui";
  explicit CAllianceWarExpandPrefab(std::shared_ptr<CAllianceWarEntry> entry);
  void RefreshInfo(std::shared_ptr<CAllianceWarEntry> entry);
  void ExpandSubItems();
  bool Countdown();

  std::shared_ptr<CAllianceWarEntry> entry_info;
  std::vector<CAllianceWarSubitemPrefab*> map_troop;
  double bg_height = 0, list_height = 0, self_height = 0;

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CAllianceWarItemPrefab(ONE, ARRAY) \
  ONE(btn_row, Button, 0)                                  \
  ONE(img_left_face, Image, 1)                             \
  ONE(lb_left_name, Label, 2)                              \
  ARRAY(img_left_flag, Image, 3, 3)                        \
  ONE(bar, Progress, 6)                                    \
  ONE(lb_state, Label, 7)                                  \
  ONE(lb_countdown, Label, 8)                              \
  ONE(lb_power_limit, Label, 9)                            \
  ONE(img_right_face, Image, 11)                           \
  ONE(lb_right_name, Label, 12)                            \
  ARRAY(img_right_flag, Image, 13, 3)                      \
  ONE(img_left_troop, Image, 100)                          \
  ONE(lb_left_troop, Label, 101)                           \
  ONE(btn_left_1, Button, 102)                             \
  ONE(btn_left_2, Button, 103)                             \
  ONE(img_right_troop, Image, 200)                         \
  ONE(lb_right_troop, Label, 201)                          \
  ONE(btn_right_1, Button, 202)                            \
  ONE(btn_right_2, Button, 203)                            \
  ONE(img_new, Image, 300)
class CAllianceWarItemPrefab final : public CPrefabGui {
  PREFAB_PIECE(CAllianceWarItemPrefab)
  explicit CAllianceWarItemPrefab(std::shared_ptr<CAllianceWarEntry> entry);
  void RefreshInfo(std::shared_ptr<CAllianceWarEntry> entry);
  void RefreshRoleAlliance();
  void RefreshFunction();
  // True when a refresh from the server is due.
  bool ShowCountDown();
  const std::string& GetRallyId() const { return entry_info->rally_id; }

  std::shared_ptr<CAllianceWarEntry> entry_info;
  CAllianceWarSide sponsor_info, target_info;
  CAllianceWarExpandPrefab* expanded_prefab = nullptr;

 protected:
  void VirtualScrollListInitFinish() override;

 private:
  bool Attack() const { return entry_info->war_type == EAllianceWarRallyType::Attack; }
  void Draw();
};

#define PREFAB_CONTROLS_CAllianceWarPrefab LAYOUT_alliance_war
class CAllianceWarPrefab final : public CPrefabGui {
  PREFAB_SCENE_PIECE(CAllianceWarPrefab, "/gui/alliance_war.gui")

  struct Record {
    bool expanded = false;
    CAllianceWarItemPrefab* prefab = nullptr;
    std::shared_ptr<CAllianceWarEntry> entry_info;
  };

  void SelectTabpage(int page);
  void RefreshListContent(bool request);
  void ExpandEntry(const std::string& rally_id);
  void FocusEntry(int page, const std::string& rally_id);
  void SetScrollList(const std::string& rally_id);
  void Countdown();
  void OnInfoUpdate() { RefreshListContent(false); }

  EAllianceWarRallyType selected_tab = EAllianceWarRallyType::Attack;
  // Set by the countdown: its refresh asks without the waiting mask.
  bool countdown_refresh = false;
  std::map<std::string, Record> map_entry_info;

 protected:
  void VirtualShowed() override;

 private:
  int RowIndex(const CPrefabGui* row) { return GetScrollListItemIndex(scl_list, row); }
};

class CAllianceWarUI final : public CUIBaseController {
  PREFAB_SCREEN(CAllianceWarUI)
  // The alliance window's war tab; the uid is not read.
  void Open(const std::optional<std::string>& uid);
  void CreateTimer();
  void DestroyTimer();

  engine::TimerId timer = -1;
  CAllianceWarPrefab* ui_main = nullptr;

 protected:
  SCREEN_SHOW_HIDE_TIMER
};

SCREEN_MODULE(ui_alliance_war)

}  // namespace game
