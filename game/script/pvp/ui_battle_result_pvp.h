// The curtain that closes a PvP replay: the same battle again, the next or the previous battle of
// the report, or back to where the replay was started.
#pragma once
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"

namespace game {

#define PREFAB_CONTROLS_CBattleResultPvpPrefab(ONE, ARRAY) \
  ONE(btn_replay, Button, 0)                               \
  ONE(btn_next, Button, 1)                                 \
  ONE(btn_previous, Button, 2)                             \
  ONE(btn_return, Button, 3)
class CBattleResultPvpPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CBattleResultPvpPrefab";
  static constexpr const char* kLayout = "/gui/pvp_replay_curtain.gui";
  explicit CBattleResultPvpPrefab(engine::Scene* scene);
  PREFAB_CONTROLS(PREFAB_CONTROLS_CBattleResultPvpPrefab)

 protected:
  void VirtualShowed() override;
};

class CBattleResultPvpUI final : public CUIBaseController {
 public:
  static constexpr const char* kTypeName = "CBattleResultPvpUI";
  explicit CBattleResultPvpUI(std::string name);
  CBattleResultPvpPrefab* prefab = nullptr;

 protected:
  void VirtualShow() override;
  void VirtualHide() override;
};

namespace ui_battle_result_pvp {
// The module's load: registers CBattleResultPvpUI.
void Init();
}  // namespace ui_battle_result_pvp

}  // namespace game
