// The curtain that closes a PvP replay: the same battle again, the next or the previous battle of
// the report, or back to where the replay was started.
#pragma once
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/battle/client/battle_overlay_ui.h"
#include "layouts/pvp_replay_curtain.h"

namespace game {

#define PREFAB_CONTROLS_CBattleResultPvpPrefab LAYOUT_pvp_replay_curtain
class CBattleResultPvpPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CBattleResultPvpPrefab, "/gui/pvp_replay_curtain.gui")

 protected:
  void VirtualShowed() override;
};

class CBattleResultPvpUI final : public CBattleOverlayUI {
  PREFAB_SCREEN(CBattleResultPvpUI)
  CBattleResultPvpPrefab* prefab = nullptr;

 protected:
  SCREEN_SHOW_HIDE
};

SCREEN_MODULE(ui_battle_result_pvp)

}  // namespace game
