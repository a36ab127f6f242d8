// The invitations window: the new-invitees tab (the own code, its copy and rules buttons, the
// recent invitees two a row, each marked new until seen) and the income tab (every invitee with
// its collected and waiting diamonds, a collect button each, under a grand total).
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/common/common_prefab.h"
#include "game/script/friend/friend_mgr.h"
#include "layouts/friends_jiangli_item.h"
#include "layouts/friends_yaoqing.h"
#include "layouts/friends_yaoqing_item02.h"

namespace game {

#define ENUM_EFInviteTavType(X) X(NewInvitees, 1) X(InCome, 2)
GAME_DECLARE_ENUM(EFInviteTavType, ENUM_EFInviteTavType)

#define PREFAB_CONTROLS_CFriendInviteeNodePrefab LAYOUT_friends_yaoqing_item02
class CFriendInviteeNodePrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CfriendInviteeNodePrefab";
  explicit CFriendInviteeNodePrefab(CInvitees invitee);
  CInvitees invitee_info;
  PREFAB_CONTROLS(PREFAB_CONTROLS_CFriendInviteeNodePrefab)

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CFriendInviteeGroupPrefab(ONE, ARRAY) ONE(scl_cells, ScrollList, 1)
class CFriendInviteeGroupPrefab : public CPrefabGui {
  PREFAB_ROW(CFriendInviteeGroupPrefab)
  explicit CFriendInviteeGroupPrefab(std::vector<CInvitees> group);
  std::vector<CInvitees> invitees;
};

#define PREFAB_CONTROLS_Cui_friend_invite_listPrefab LAYOUT_friends_yaoqing
class Cui_friend_invite_listPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(Cui_friend_invite_listPrefab, "/gui/friends_yaoqing.gui")
  void Init();
};

class Cui_friend_invite_listUI final : public CUIBaseController {
  PREFAB_SCREEN(Cui_friend_invite_listUI)
  Cui_friend_invite_listPrefab* ui_main = nullptr;

 protected:
  SCREEN_SHOW_HIDE
};

#define PREFAB_CONTROLS_CInviteesItemPrefab LAYOUT_friends_jiangli_item
class CInviteesItemPrefab : public CPrefabGui {
  PREFAB_ROW(CInviteesItemPrefab)
  static constexpr const char* kSlideCurve = "/curve_anim/friends_moveleft.ca";
  CInviteesItemPrefab(CInvitedFriend invitee, bool slide);
  // Draws the row from the manager's record of its invitee (its own copy when none is held).
  void Refresh();
  CInvitedFriend invitee_info;
  bool slide_in = false;
  bool pending = false;  // a collection awaits the server's answer
};

#define PREFAB_CONTROLS_CInvitedFriendPrefab(ONE, ARRAY) \
  ARRAY(lb_heads, Label, 1, 5)                           \
  ONE(lb_grand_total, Label, 10)                         \
  ONE(scl_list, ScrollList, 11)
class CInvitedFriendPrefab : public CPrefabGui {
  PREFAB_PIECE(CInvitedFriendPrefab, "/gui/friends_jiangli.gui")
  static constexpr double kRowInterval = 0.03;
  static constexpr double kLastSlide = 0.24;
  CInvitedFriendPrefab(engine::Scene* scene, CCommonEffectMaskPrefab* mask);
  ~CInvitedFriendPrefab() override;
  // Empties the list and schedules the rows (the first eight sliding in 0.03 s apart, the rest
  // together at 0.24 s) and the mask's end; what an earlier build still had due is dropped.
  void Init();
  void CancelPending();
  CInviteesItemPrefab* RowOf(const std::string& role_id);
  int64_t grand_total = 0;
  std::vector<int> pending;
  CCommonEffectMaskPrefab* mask = nullptr;
};

class CInvitedFriendUI final : public CUIBaseController {
  PREFAB_SCREEN(CInvitedFriendUI)
  CCommonEffectMaskPrefab* mask = nullptr;
  CInvitedFriendPrefab* ui_main = nullptr;

 protected:
  SCREEN_SHOW_HIDE
};

class Cui_friend_invite_mainUI final : public CFramedScreen {
  PREFAB_SCREEN(Cui_friend_invite_mainUI)
  int tab_sel = 0;

 protected:
  SCREEN_SHOW_HIDE

 private:
  void OpenTab();
  void CloseTab();
  void SetTabBadges();
};

SCREEN_MODULE(ui_friend_invite)

}  // namespace game
