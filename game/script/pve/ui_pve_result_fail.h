// Advice after a lost attempt at the newest campaign mission: the heroes the failure table
// recommends for the main force and the reinforcements, or, when the player already chose them,
// only the advice to strengthen the heroes; a button leads to the hero window.
#pragma once
#include <utility>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/script/common/common_prefab.h"

namespace game {

#define PREFAB_CONTROLS_CPveResultFailPrefab(ONE, ARRAY) \
  ONE(btn_close, Button, 0)                              \
  ONE(img_main, Image, 1)                                \
  ONE(img_sub, Image, 2)                                 \
  ONE(btn_hero, Button, 3)                               \
  ONE(img_red, Image, 4)                                 \
  ONE(lb_title, Label, 5)                                \
  ONE(lb_heading, Label, 6)                              \
  ONE(lb_advice, Label, 7)                               \
  ONE(lb_main, Label, 8)                                 \
  ONE(lb_sub, Label, 9)                                  \
  ONE(img_bar, Image, 10)                                \
  ONE(img_bg_1, Image, 100)                              \
  ONE(img_bg_2, Image, 101)                              \
  ARRAY(img_frames, Image, 12, 2)
class CPveResultFailPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CPveResultFailPrefab, "/gui/pve_result_fail.gui")
  void Init(int mission_id);
  bool compact() const { return compact_; }

 private:
  void ShowRecommendSoldier(bool visible);
  std::pair<double, double> row_, hero_, red_, bg_1_, bg_2_, bar_, size_, position_;
  bool compact_ = false;
};

class CPveResultFailUI final : public CCommonPopupUI {
  PREFAB_SCREEN(CPveResultFailUI)
  CPveResultFailPrefab* ui_main = nullptr;
};

SCREEN_MODULE(ui_pve_result_fail)

}  // namespace game
