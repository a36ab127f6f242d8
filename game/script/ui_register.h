// The role creation screen: a new role's name, tested by the server and by local rules, and an
// optional invitation code, tested by the platform's decoder (also offered from the clipboard);
// then the first registration. A tip asks whether to go on without an invalid code.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/common/common_prefab.h"

namespace game {

// The red colour span of the label markup, as the name caption and an over-long name use it.
inline constexpr std::string_view kRedSpanOpen = "/l:";
inline constexpr std::string_view kRedSpanClose = "/c#FF#FF#00#00<";

#define PREFAB_CONTROLS_CInvitedCodePrefab(ONE, ARRAY) \
  ONE(lb_title, Label, 1)                              \
  ONE(lb_desc, Label, 2)                               \
  ONE(lb_code_caption, Label, 3)                       \
  ONE(edt_code, Edit, 4)                               \
  ONE(lb_code_answer, Label, 5)                        \
  ONE(lb_code_hint, Label, 6)                          \
  ONE(btn_back, Button, 7)
class CInvitedCodePrefab final : public CPrefabGui {
  PREFAB_SCENE_PIECE(CInvitedCodePrefab, "/login_res/login/denglu_2c_item2.gui")
  static constexpr int kMaxCodeChars = 14;

  // The invitation code test: true when the code in the field is invalid. An empty field shows
  // the hint and is not invalid.
  bool NumberCheck();
  // The field's code in upper case.
  std::string Code();

 protected:
  void VirtualShowed() override;
};

#define PREFAB_CONTROLS_CRegisterPrefab(ONE, ARRAY) \
  ONE(lb_title, Label, 1)                           \
  ONE(rlb_name_caption, RichLabel, 2)               \
  ONE(redt_name, RichEdit, 3)                       \
  ONE(lab_name_answer, Label, 4)                    \
  ONE(lb_name_hint, Label, 5)                       \
  ONE(rlb_invite_link, RichLabel, 6)                \
  ONE(btn_confirm, Button, 7)
class CRegisterPrefab final : public CPrefabGui {
  PREFAB_PIECE(CRegisterPrefab, "/login_res/login/denglu_2_item2.gui")
  static constexpr int kMaxNameChars = 99;
  static constexpr int kMaxNameWidth = 12;

  CRegisterPrefab(engine::Scene* scene, CInvitedCodePrefab* invited);

  // True while the name has not passed the last test.
  bool _name_err = true;

  // The shown hook: the panel made ready for a name.
  void Refresh();
  // The name rules, run on a name-test reply; taken when the server answered 2.
  void RefreshNameVaild(bool taken);
  // The answer line in red, as the registration results show it.
  void ShowNameAnswer(std::string_view key);
  void Confirm();
  // Offers an invitation code found on the clipboard.
  void fnIfHaveCopyCode();
  // The name in the field, trimmed, without the red span and without any markup opener.
  std::string CleanName();

 protected:
  void VirtualShowed() override { Refresh(); }

 private:
  void NameChangeed(const engine::ControlInput& input);
  void SetAnswer(std::string_view key, bool passed);

  CInvitedCodePrefab* invited_;
};

class CRegisterUI final : public CUIBaseController {
  PREFAB_SCREEN(CRegisterUI)

  CInvitedCodePrefab* invited = nullptr;
  CRegisterPrefab* panel = nullptr;

  void OnRefresh() { panel->Refresh(); }
  void OnUpdateName(int result) { panel->RefreshNameVaild(result == 2); }
  void OpenInvitedCode() { invited->Visible(true); }
  void GetBack() { panel->fnIfHaveCopyCode(); }

 protected:
  void VirtualShow() override { panel->Visible(true); }
  // An open invitation panel goes with the screen: left alone, it would stay modal over the game.
  void VirtualHide() override {
    panel->Visible(false);
    if (invited->GetVisible()) invited->Visible(false);
  }
};

#define PREFAB_CONTROLS_CRegisterTipPrefab(ONE, ARRAY) \
  ONE(rlb_text, RichLabel, 1)                          \
  ONE(btn_confirm, Button, 2)                          \
  ONE(btn_cancel, Button, 3)
class CRegisterTipPrefab final : public CPrefabGui {
  PREFAB_SCENE_PIECE(CRegisterTipPrefab, "/login_res/login/denglu_3_item2.gui")

  std::function<void()> confirm_action;
};

class CRegisterTipUI final : public CCommonPopupUI {
  PREFAB_SCREEN(CRegisterTipUI)

  CRegisterTipPrefab* tip = nullptr;

  void OnOpen(std::string_view text, std::function<void()> action);
  void OnClose() { Close(); }
  // Cancel and the frame's close: back to the invitation panel to correct the code.
  static void Cancel();
};

// Opens the role creation screen, looked up by name, unless it is open already; nothing when it
// is not registered.
void CRegisterUI_OnOpen();
// Closes the open role creation screen; false when it is not open.
bool CRegisterUI_OnClose();
// The tip screen, looked up by name.
void CRegisterTipUI_OnOpen(std::string_view text, std::function<void()> action);

SCREEN_MODULE(ui_register)

}  // namespace game
