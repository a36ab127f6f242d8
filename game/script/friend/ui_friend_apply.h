// The friend applications: the list with accept and refuse on each row (its rows arrive one by
// one; leaving it clears the badge), and the level tip that leads to the headquarters.
#pragma once
#include <string>
#include <vector>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/common/common_prefab.h"
#include "game/script/friend/friend_mgr.h"
#include "layouts/friend_apply_tip.h"
#include "layouts/friends02.h"
#include "layouts/friends02_item01.h"

namespace game {

#define PREFAB_CONTROLS_CFriendApplyItemPrefab LAYOUT_friends02_item01
class CFriendApplyItemPrefab : public CPrefabGui {
  PREFAB_ROW(CFriendApplyItemPrefab)
  static constexpr const char* kSlideCurve = "/curve_anim/friends_moveleft.ca";
  explicit CFriendApplyItemPrefab(CFriendApply record);
  CFriendApply apply_info;
};

#define PREFAB_CONTROLS_CFriendApplyMainPrefab LAYOUT_friends02
class CFriendApplyMainPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CFriendApplyMainPrefab, "/gui/friends02.gui")
  static constexpr const char* kItemLayout = "/gui/friends02_item01.gui";
  static constexpr double kRowInterval = 0.1;
  ~CFriendApplyMainPrefab() override;

  // Empties the list and schedules the n-th application's row after n x 0.1 s; the rows still due
  // from an earlier build are dropped first.
  void Init();
  // Drops the rows still due.
  void CancelPending();
  std::vector<int> pending;  // the delayed calls' numbers
};

class CFriendApplyMainUI final : public CFramedScreen {
  PREFAB_SCREEN(CFriendApplyMainUI)
  CFriendApplyMainPrefab* ui_main = nullptr;

 protected:
  SCREEN_SHOW_HIDE
};

#define PREFAB_CONTROLS_CApplyTipPrefab LAYOUT_friend_apply_tip
class CApplyTipPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CApplyTipPrefab, "/gui/friend_apply_tip.gui")
};

class CApplyTipUI final : public CFramedScreen {
  PREFAB_SCREEN(CApplyTipUI)
  CApplyTipPrefab* ui_main = nullptr;

 protected:
  void VirtualShow() override;
};

SCREEN_MODULE(ui_friend_apply)

}  // namespace game
