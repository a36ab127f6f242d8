// The member tab of an alliance window: the members grouped by position and by team, each team
// folding on its title, the Captain's team rename, and the appointment dialog of the member menu.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/alliance/alliance_member_list_mgr.h"
#include "game/script/alliance/redrawn_row_prefab.h"
#include "game/script/common/common_prefab.h"
#include "layouts/alliance_chengyuan_item1.h"
#include "layouts/alliance_chengyuan_item2.h"
#include "layouts/alliance_renming_tip.h"

namespace game {

// Fold states of a group.
inline constexpr int kTeamOpen = 0;
inline constexpr int kTeamClose = 1;

#define PREFAB_CONTROLS_CAllianceTeamTitlePrefab LAYOUT_alliance_chengyuan_item2
class CAllianceTeamTitlePrefab : public CPrefabGui {
  PREFAB_PIECE(CAllianceTeamTitlePrefab)
  CAllianceTeamTitlePrefab(uint64_t team_id, int state) : CPrefabGui(kTypeName), team_id(team_id), state(state) {}
  uint64_t team_id;
  int state;

 protected:
  void VirtualScrollListInitFinish() override;

 private:
  void Draw();
  double name_x = 0;
};

#define PREFAB_CONTROLS_CAllianceMemberItemPrefab LAYOUT_alliance_chengyuan_item1
class CAllianceMemberItemPrefab : public CRedrawnRowPrefab {
  PREFAB_PIECE(CAllianceMemberItemPrefab)
  explicit CAllianceMemberItemPrefab(const CAllianceMember& member);
  std::string role_id;
  int32_t position = 0;
  bool is_online = false;
  int64_t deve_val = 0, kill_val = 0, pow_val = 0, cons_val = 0;

 protected:
  void VirtualScrollListInitFinish() override;
  void Draw() override;
};

#define PREFAB_CONTROLS_CAllianceMemberListPrefab(ONE, ARRAY) ONE(scl_list, ScrollList, 2)
class CAllianceMemberListPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CAllianceMemberListPrefab, "/gui/alliance_chengyuan.gui")
  // Team id (0: the members without a team) to its fold state, kept while the screen lives.
  std::map<uint64_t, int> team_status;
  // Steps 1 to 6: new teams open, then the list anew.
  void Build();
  // The list anew at the same scroll position.
  void BuildList();

 protected:
  void VirtualShowed() override { Build(); }
};

class CAllianceMemberListUI final : public CUIBaseController {
  PREFAB_SCREEN(CAllianceMemberListUI)
  // Opens the tab and asks for the alliance's members (none: the own alliance).
  void Open(const std::optional<std::string>& alliance_uid);
  CAllianceMemberListPrefab* ui_main = nullptr;

 protected:
  void VirtualShow() override { ui_main->Visible(true, true); }
  void VirtualHide() override { ui_main->Visible(false); }
};

#define PREFAB_CONTROLS_CAllianceAppointItemPrefab(ONE, ARRAY) ONE(btn_position, Button, 1)
class CAllianceAppointItemPrefab : public CPrefabGui {
  PREFAB_PIECE(CAllianceAppointItemPrefab)
  CAllianceAppointItemPrefab(std::string role_id, int32_t position, std::string name)
      : CPrefabGui(kTypeName), role_id(std::move(role_id)), position(position), name(std::move(name)) {}
  std::string role_id;
  int32_t position;
  std::string name;

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CAllianceAppointPrefab LAYOUT_alliance_renming_tip
class CAllianceAppointPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CAllianceAppointPrefab, "/gui/alliance_renming_tip.gui")
  static constexpr double kRowHeight = 53;
  std::string target_role_id;
  int32_t target_position = 0;
  std::string target_name;

 protected:
  void VirtualShowed() override;

 private:
  double layout_height = 0, layout_bg1 = 0, layout_bg2 = 0, layout_list = 0;
};

class CAllianceAppointUI final : public CFramedScreen {
  PREFAB_SCREEN(CAllianceAppointUI)
  CAllianceAppointPrefab* ui_main = nullptr;
};

SCREEN_MODULE(ui_alliance_member)

}  // namespace game
