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

namespace game {

#define PREFAB_CONTROLS_CFriendItemPrefab(ONE, ARRAY) \
  ONE(img_avatar, Image, 1)                           \
  ONE(img_frame, Image, 2)                            \
  ONE(lb_name, Label, 3)                              \
  ONE(lb_dev, Label, 4)                               \
  ONE(lb_power, Label, 5)                             \
  ONE(img_facebook, Image, 6)                         \
  ONE(img_invitee, Image, 7)                          \
  ONE(btn_option, Button, 8)
class CFriendItemPrefab : public CPrefabGui {
  PREFAB_ROW(CFriendItemPrefab)
  explicit CFriendItemPrefab(CFriend record);
  CFriend friend_info;
};

#define PREFAB_CONTROLS_CFriendMainPrefab(ONE, ARRAY) \
  ONE(scl_list, ScrollList, 100)                      \
  ONE(btn_apply, Button, 10)                          \
  ONE(img_apply_red, Image, 11)                       \
  ONE(btn_facebook, Button, 20)                       \
  ONE(lb_facebook, Label, 21)                         \
  ONE(img_facebook, Image, 22)                        \
  ONE(btn_invite, Button, 30)                         \
  ONE(lb_invite, Label, 31)                           \
  ONE(img_invite, Image, 32)                          \
  ONE(img_invite_red, Image, 33)                      \
  ONE(img_invite_new, Image, 34)                      \
  ONE(lb_dev_title, Label, 40)                        \
  ONE(lb_power_title, Label, 41)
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
