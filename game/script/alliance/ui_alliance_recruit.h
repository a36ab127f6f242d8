// The recruitment advert dialog: the officer's text, a channel choice, and a send that shares the
// text with a link to the own alliance in the world chat.
#pragma once
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/common/common_prefab.h"

namespace game {

#define PREFAB_CONTROLS_CAllianceRecruitTipPrefab(ONE, ARRAY) \
  ONE(lb_title, Label, 104)                                   \
  ONE(lb_desc, Label, 100)                                    \
  ONE(redt_content, RichEdit, 1)                              \
  ONE(btn_channel_1, Button, 2)                               \
  ONE(lb_channel_1, Label, 101)                               \
  ONE(btn_channel_2, Button, 3)                               \
  ONE(lb_channel_2, Label, 102)                               \
  ONE(btn_send, Button, 6)                                    \
  ONE(lb_send, Label, 103)                                    \
  ONE(btn_close, Button, 0)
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
