// The recruitment advert dialog: the officer's text, a channel choice, and a send that shares the
// text with a link to the own alliance in the world chat.
#pragma once
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/common/common_prefab.h"
#include "layouts/alliance_zhaoren_tip.h"

namespace game {

#define PREFAB_CONTROLS_CAllianceRecruitTipPrefab LAYOUT_alliance_zhaoren_tip
class CAllianceRecruitTipPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CAllianceRecruitTipPrefab, "/gui/alliance_zhaoren_tip.gui")
  int cur_sel_channel = 1;
  std::string content;

 protected:
  void VirtualShowed() override;

 private:
  void DrawChannels();
  void Send(const engine::ControlInput& input);
};

class CAllianceRecruitTipUI final : public CFramedScreen {
  PREFAB_SCREEN(CAllianceRecruitTipUI)
  CAllianceRecruitTipPrefab* ui_main = nullptr;
};

SCREEN_MODULE(ui_alliance_recruit)

}  // namespace game
