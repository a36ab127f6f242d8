// What the fortress screens share: the big window frame without tabs over one or more pages,
// whose close empties the screen stack and whose back raises the screen's close event, and the
// drawing of a role's face and an alliance's flag from the caches.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <utility>

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/common/common_prefab.h"

namespace game {

class CSandtableFortFramedUI : public CFramedScreen {
 protected:
  // The close empties the stack unless close_raises, when it raises close_event as the back does.
  CSandtableFortFramedUI(std::string name, int close_event, bool close_raises = false,
                         EBgPrefabType kind = EBgPrefabType::Big_NoTab)
      : CFramedScreen(std::move(name)) {
    MakeFrame({.kind = kind, .close = close_raises ? Raising(close_event) : CloseStack(),
               .back = close_raises ? ActionFn{} : Raising(close_event), .hidden = true});
    SetEventCallback(close_event, [this](const engine::EventArgs&) { Close(); }, false);
  }
  // The page in use.
  virtual CPrefabGui* Page() = 0;
  void VirtualShow() override {
    ShowFrame();
    if (CPrefabGui* page = Page()) page->Visible(true, true);
  }
  void VirtualHide() override {
    if (CPrefabGui* page = Page()) page->Visible(false);
    HideFrame();
  }
  // Expires with the screen: callbacks of the caches and managers check it first.
  std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

namespace sandtable_fort {
// The name and face of a role from the role cache, as it holds them now (blank until loaded).
std::pair<std::string, std::string> RoleNameFace(const std::string& role_id);
// Opens the interaction menu of the role on a release over the control; nothing for no role.
void MenuOnRelease(CPrefabGui& piece, engine::Control* control, const std::string& role_id);
// Draws an alliance's flag on the three layers (background, pattern, symbol).
void DrawFlag(const std::array<engine::Control*, 3>& layers, int32_t flag_id);
}  // namespace sandtable_fort

}  // namespace game
