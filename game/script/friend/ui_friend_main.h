// The friends screen: the friend rows with their action menu, and the application, social-network
// and invitation buttons with their badges.
#pragma once
#include <optional>
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/common/common_prefab.h"
#include "game/script/corner_mgr.h"
#include "game/script/friend/friend_mgr.h"
#include "layouts/friends_main.h"
#include "layouts/friends_main_item.h"

namespace game {

#define PREFAB_CONTROLS_CFriendItemPrefab LAYOUT_friends_main_item
class CFriendItemPrefab : public CPrefabGui {
  PREFAB_ROW(CFriendItemPrefab)
  explicit CFriendItemPrefab(CFriend record);
  CFriend friend_info;
};

#define PREFAB_CONTROLS_CFriendMainPrefab LAYOUT_friends_main
class CFriendMainPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CFriendMainPrefab, "/gui/friends_main.gui")
  static constexpr const char* kItemLayout = "/gui/friends_main_item.gui";

  void RefreshAll();
  // Rebuilds the rows; keep_scroll restores the list's position afterwards.
  void RefreshList(bool keep_scroll);
  void RefreshCorner();
  // The invitation badge: FriendReward, and FriendInvitee only while that is None.
  std::optional<ECorner> corner_func() const;
  // The application badge: FriendApply unless None.
  std::optional<ECorner> friendapply_corner_func() const;

 protected:
  void VirtualShowed() override { RefreshAll(); }
};

class CFriendMainUI final : public CFramedScreen {
  PREFAB_SCREEN(CFriendMainUI)
  CFriendMainPrefab* ui_main = nullptr;
};

namespace ui_friend_main {
// Whether the build offers the social-network and invitation features (neither mainland nor in
// store review).
bool SocialOffered();
// The headings over a list's two figures, development then power (the friends and the
// application lists show them in that order).
void ShowFigureHeadings(engine::Control* development, engine::Control* power);
// The module load: registers CFriendMainUI.
void Init();
}  // namespace ui_friend_main

}  // namespace game
