// The invitation window of two kinds: the rules text (kind 1), or the player's own invitation
// code with its copy button above a shorter rules text (any other kind).
#pragma once
#include <memory>
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/common/common_prefab.h"
#include "layouts/friends_tip01.h"

namespace game {

// One row holding a whole rules text, sized to it.
#define PREFAB_CONTROLS_CInviteRuleTextRow(ONE, ARRAY) ONE(lb_text, Label, 1)
class CInviteRuleTextRow : public CPrefabGui {
 public:
  CInviteRuleTextRow(const char* type_name, std::string text);
  std::string text;
  PREFAB_CONTROLS(PREFAB_CONTROLS_CInviteRuleTextRow)

 protected:
  void VirtualScrollListInitFinish() override;
};

class CInviteRPrefab : public CInviteRuleTextRow {
  PREFAB_TYPE(CInviteRPrefab)
  CInviteRPrefab();
};

class CAnotherTypeRulePrefab : public CInviteRuleTextRow {
  PREFAB_TYPE(CAnotherTypeRulePrefab)
  CAnotherTypeRulePrefab();
};

// What both contents answer when the window shows.
class CInvitedRuleContent : public CPrefabGui {
 public:
  using CPrefabGui::CPrefabGui;
  virtual void Init() {}
};

#define PREFAB_CONTROLS_CInvitedRulePrefab1(ONE, ARRAY) \
  ONE(lb_title, Label, 1)                              \
  ONE(scl_list, ScrollList, 2)                         \
  ONE(btn_close, Button, 4)
class CInvitedRulePrefab1 : public CInvitedRuleContent {
  PREFAB_SCENE_PIECE(CInvitedRulePrefab1, "/gui/activity_alliance_tip04.gui")

 protected:
  void VirtualShowed() override;
};

#define PREFAB_CONTROLS_CInvitedRulePrefab LAYOUT_friends_tip01
class CInvitedRulePrefab : public CInvitedRuleContent {
  PREFAB_SCENE_PIECE(CInvitedRulePrefab, "/gui/friends_tip01.gui")
  void Init() override;
};

class CInvitedRuleUI final : public CFramedScreen {
  PREFAB_SCREEN(CInvitedRuleUI)
  std::unique_ptr<CInvitedRuleContent> ui_main;

 protected:
  SCREEN_SHOW_HIDE
  CPrefabGui* VirtualFindPrefab(std::string_view name) override;
};

namespace ui_invited_rule {
// Puts the hint text with the player's invitation code on the clipboard and says so.
void CopyInvitationCode();
// The module load: registers CInvitedRuleUI.
void Init();
}  // namespace ui_invited_rule

}  // namespace game
