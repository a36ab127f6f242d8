// The hero window: a framed screen with the hero list and hero group tabs, each a sub-screen it
// opens and closes by their events; and the hero list with its staggered fly-in of the cards.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/common/common_prefab.h"
#include "layouts/hero_liebiao_item1_1.h"

namespace game {

class CHeroInfo;
class CVanoCommonBgPrefab;
class CCommonEffectMaskPrefab;

enum class EHeroTabType : int { HeroList = 1, HeroGroup = 2 };

// The hero's name on the background colour of its quality (the second of the quality's pair).
void g_fnDrawHeroCardName(engine::Control* label, const CHeroInfo& hero);
// The heroes in their order cut into rows of four; the last row holds the rest.
std::vector<std::vector<const CHeroInfo*>> g_fnHeroRowsOfFour(const std::vector<CHeroInfo*>& heroes);

// One card's part of the fly-in.
struct CHeroListCurveSet {
  int row = 0;
  int col = 0;
  engine::ControlContainer* card = nullptr;  // hidden until its delay has passed
  engine::Control* ctrl = nullptr;           // the control the curve plays on
  int curve_index = -1;
  double duration = 0;
  double delay = 0;
  std::weak_ptr<const int> alive;  // the card's piece

  // Hides the card, then after its delay shows it and plays its curve once.
  void Play();
};

struct CHeroListCurveData {
  bool is_playing = false;
  int row_count = 0;
  int col_count = 0;
  std::string ani_path = "/curve_anim/hero_moveup.ca";
  std::vector<std::vector<CHeroListCurveSet>> ani_item;  // per row, per column
  std::vector<engine::Control*> row_scl_item;            // per row: its card list
  double duration = 0;
  double total_dura = 0;
  // Whether the rows' card lists cut their cards at the row's edges (nothing is drawn
  // headless, so this is kept for what is shown).
  bool clipping = true;
};

#define PREFAB_CONTROLS_CHeroListItemPrefab LAYOUT_hero_liebiao_item1_1
class CHeroListItemPrefab : public CPrefabGui {
  PREFAB_PIECE(CHeroListItemPrefab)
  explicit CHeroListItemPrefab(const CHeroInfo* hero);

  int64_t hero_id = 0;

 protected:
  void VirtualScrollListInitFinish() override;

 private:
  const CHeroInfo* hero_;
};

#define PREFAB_CONTROLS_CHeroListPrefab(ONE, ARRAY) ONE(scl_cards, ScrollList, 1)
class CHeroListPrefab : public CPrefabGui {
  PREFAB_PIECE(CHeroListPrefab)
  static constexpr const char* kCardLayout = "/gui/hero_liebiao_item1_1.gui";
  CHeroListPrefab(int row, std::vector<const CHeroInfo*> heroes, CHeroListCurveData* curve_data);

  int row = 0;

 protected:
  void VirtualScrollListInitFinish() override;

 private:
  std::vector<const CHeroInfo*> heroes_;
  CHeroListCurveData* curve_data_;
};

#define PREFAB_CONTROLS_CHeroListMainPrefab(ONE, ARRAY) ONE(scl_list, ScrollList, 1)
class CHeroListMainPrefab : public CPrefabGui {
  PREFAB_PIECE(CHeroListMainPrefab, "/gui/hero_tongyongdi.gui")
  static constexpr const char* kRowLayout = "/gui/hero_liebiao_item1_0.gui";
  static constexpr const char* kCutInName = "CHeroListUI/CHeroListMainPrefab";
  static constexpr double kMaskSeconds = 0.73;

  CHeroListMainPrefab(engine::Scene* scene, CCommonEffectMaskPrefab* mask);
  ~CHeroListMainPrefab() override;

  double visible_height = 0;
  double row_height = 0;
  CHeroListCurveData curve_data;
  // A refresh asked for while the fly-in ran; it runs when the fly-in ends.
  bool update_pending = false;

  void UpdateList(bool keep_position, bool fly_in);
  void CutIn(int first_row, int last_row);

 protected:
  void VirtualShowed() override { UpdateList(true, true); }

 private:
  CCommonEffectMaskPrefab* mask_;
  std::optional<int> end_call_;
  std::optional<int> mask_call_;
};

// The button that opens the experience items without a hero (not shown by the list).
#define PREFAB_CONTROLS_CHeroAddExpPrefab(ONE, ARRAY) ONE(btn_add, Button, 1)
class CHeroAddExpPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CHeroAddExpPrefab, "/gui/hero_tongyongdi_2.gui")
};

class CHeroListUI final : public CUIBaseController {
  PREFAB_SCREEN(CHeroListUI)

  CCommonEffectMaskPrefab* mask = nullptr;
  CHeroListMainPrefab* list_main = nullptr;

 protected:
  SCREEN_SHOW_HIDE
};

class CHeroMainUI final : public CFramedScreen {
  PREFAB_SCREEN(CHeroMainUI)

  CVanoCommonBgPrefab* com_bg = nullptr;
  int tab_sel = 1;
  int group_id = 0;

  void OnOpen(int group);

 protected:
  SCREEN_SHOW_HIDE

 private:
  void SetTabBadges();
  void OpenTab();
  void CloseTab();
};

SCREEN_MODULE(ui_hero_main)

}  // namespace game
