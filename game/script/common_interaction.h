// The player interaction menu: tapping another role's name or head opens the actions the player
// may take on that role, each entry deciding for itself whether it is offered. The entries only
// choose what shows; the server decides what a player may do.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/launch_res/common/launch_enum.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/alliance/alliance_data_mgr.h"
#include "game/script/alliance/alliance_member_list_mgr.h"
#include "game/script/alliance/alliance_privilege_mgr.h"
#include "game/script/common/common_prefab.h"
#include "game/script/friend/friend_mgr.h"
#include "game/script/other_role_info.h"
#include "game/script/player/player_attribute.h"
#include "game/script/utils/gui_layout.h"
#include "layouts/chat_hu_dong.h"

namespace game {

#define ENUM_EInteractiveType(X)                                                                                     \
  X(ViewPlayer, 1) X(ViewPlayerAlliance, 2) X(PrivateChat, 3) X(SendMail, 4) X(FriendApply, 5) X(FriendDelete, 6) \
      X(AllianceInvite, 7) X(Appointment, 8) X(Evict, 9) X(Resignation, 10) X(IntoTheTeam, 11)                    \
      X(RemoveTheTeam, 12) X(Levae, 13)
GAME_DECLARE_ENUM(EInteractiveType, ENUM_EInteractiveType)

// The dictionary key of an entry's text.
std::string_view MapInteractionLabel(EInteractiveType type);

// One possible entry of the menu, for one target role.
class IInteractiveMenuItem {
 public:
  IInteractiveMenuItem(EInteractiveType type, COtherPlayerRoleInfo info);
  virtual ~IInteractiveMenuItem();

  // A new entry of the type's class.
  static std::unique_ptr<IInteractiveMenuItem> Create(EInteractiveType type, const COtherPlayerRoleInfo& info);

  EInteractiveType inherit_type;
  COtherPlayerRoleInfo role_info;

  // The entry's class name: "CInteractiveMenu" and the type's name.
  std::string ClassName() const;

  virtual bool VirtualCheckEnable() { return false; }
  virtual void VirtualInteract(engine::Control& /*control*/, const engine::ControlInput& /*input*/) {}
  // Binds the entry to its row's button: its text, and a click that closes the menu first.
  virtual void VirtualRefreshUI(CPrefabGui* row, engine::Control* button);

 protected:
  bool IsSelf() const;
  bool PlayerInAlliance() const;
  bool IsFriend() const;
  const CFriend* Friend() const;
  bool HoldsPower(EAlliancePowerID power) const;
  bool SameAlliance() const;
  bool SameTeam() const;
};

// A row of the menu, holding its entry.
#define PREFAB_CONTROLS_CInteractiveMenuItemPrefab(ONE, ARRAY) \
  ONE(btn_item, AnyButton, 0)
class CInteractiveMenuItemPrefab : public CPrefabGui {
  PREFAB_ROW(CInteractiveMenuItemPrefab)
  explicit CInteractiveMenuItemPrefab(IInteractiveMenuItem* entry);

  IInteractiveMenuItem* interaction = nullptr;
};

#define PREFAB_CONTROLS_CInteractiveMenuPrefab LAYOUT_chat_hu_dong
class CInteractiveMenuPrefab : public CPrefabGui {
  PREFAB_PIECE(CInteractiveMenuPrefab, "/gui/chat_hu_dong.gui")
  static constexpr const char* kItemLayout = "/gui/chat_hu_dong_item.gui";

  CInteractiveMenuPrefab(engine::Scene* scene, double x, double y, COtherPlayerRoleInfo info);
  ~CInteractiveMenuPrefab() override;

  double original_x = 0, original_y = 0;
  COtherPlayerRoleInfo other_role_info;
  CMenuPanelSizes base_sizes;
  std::unique_ptr<CPimBackBtnPrefab> prefab_common_btn_back;
  std::vector<std::unique_ptr<IInteractiveMenuItem>> arr_interaction;  // the offered entries, by type
  bool no_interaction = true;

  void OnClose();

 protected:
  void VirtualShowed() override;
  void VirtualHided() override;
};

class CInteractiveMenuUI final : public CUIBaseController {
  PREFAB_SCREEN(CInteractiveMenuUI)
  ~CInteractiveMenuUI() override;

  std::unique_ptr<CInteractiveMenuPrefab> ui_main;

 protected:
  // Only a menu piece with entries opens: a screen coming back may try to show again a menu that
  // a later open has deleted.
  bool VirtualInit(const UIContextPtr& context) override;
  SCREEN_SHOW_HIDE
  CPrefabGui* VirtualFindPrefab(std::string_view name) override;

 private:
  void OnOpen(const engine::EventArgs& args);
  void OnRoleInfo(const std::string& x_text, const std::string& y_text, const COtherPlayerRoleInfo& info);

  // Counts the opens, so that only the latest one's role info builds a menu.
  uint64_t open_serial_ = 0;
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

SCREEN_MODULE(common_interaction)

}  // namespace game
