// The campaign battle's result, once the server confirmed it: victory or defeat with its music,
// the rewards, and the way back to where the battle was entered from.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/battle/client/battle_overlay_ui.h"
#include "layouts/pve_result_item.h"

namespace game {

class CPimBackBtnPrefab;

struct SPveBonusItem {
  int64_t type = 0, id = 0, num = 0;
};
struct SPveBattleResult {
  int64_t mission = 0;
  int64_t result = 1;
  std::vector<SPveBonusItem> bonus_items;
};
// The result record of a campaign BATTLE_END; none for text that is no such record.
std::optional<SPveBattleResult> g_fnReadPveBattleResult(const std::string& text);
// The displayed kind of a reward, or none.
std::optional<int> g_fnPveBonusKind(int64_t type, int64_t id);

#define PREFAB_CONTROLS_CBattleResultPveItemPrefab LAYOUT_pve_result_item
class CBattleResultPveItemPrefab : public CPrefabGui {
  PREFAB_PIECE(CBattleResultPveItemPrefab)
  explicit CBattleResultPveItemPrefab(SPveBonusItem item) : CPrefabGui(kTypeName), item(item) {}
  SPveBonusItem item;

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CBattleResultPvePrefab(ONE, ARRAY) \
  ONE(btn_back, Button, 0)                                 \
  ONE(btn_bg, Button, 10)                                  \
  ONE(scl_bonus, ScrollList, 2)                            \
  ONE(lb_bonus, Label, 4)                                  \
  ONE(lb_nothing, Label, 6)                                \
  ONE(lb_victory, Label, 8)                                \
  ONE(lb_failed, Label, 9)                                 \
  ONE(par_victory_shining, Particle, 15)                   \
  ONE(par_victory_explode, Particle, 16)                   \
  ONE(img_panel, Image, 1)                                 \
  ARRAY(img_decos, Image, 20, 5)
class CBattleResultPvePrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CBattleResultPvePrefab, "/gui/pve_result.gui")
  static constexpr const char* kBonusLayout = "/gui/pve_result_item.gui";
  void Init(SPveBattleResult result) { battle_result_data = std::move(result); }
  SPveBattleResult battle_result_data;

 protected:
  void VirtualShowed() override;

 private:
  void Back();
};

class CBattleResultPveUI final : public CBattleOverlayUI {
  PREFAB_SCREEN(CBattleResultPveUI)
  ~CBattleResultPveUI() override;

  CBattleResultPvePrefab* ui_main = nullptr;
  std::unique_ptr<CPimBackBtnPrefab> prefab_bk;
  std::optional<engine::TimerId> delay_timer_id;
  double delay_time = 1;

 protected:
  SCREEN_SHOW_HIDE_TIMER
};

SCREEN_MODULE(ui_battle_result_pve)

}  // namespace game
