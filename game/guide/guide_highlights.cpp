/*
 * Prepares the screen for tutorial steps that point at one control. A function finds the live
 * prefab by its path, scrolls its list or hides neighbouring pieces where needed, and then passes
 * the control's path to g_guideFuncMaskGuiControll. The paths are built from prefab names and
 * control numbers, so they must change together with the screens they name.
 */
#include "game/guide/guide_highlights.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/gui/control.h"
#include "game/login_res/common/guide_function.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/building/ui_building_build_tip.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/guide/guide_actions.h"
#include "game/script/pve/pve_battle_mgr.h"
#include "game/script/pve/ui_battle_prepare_select.h"

namespace game {

namespace {

constexpr const char* kPrepareExit = "CBattlePrepareUI/CBattlePrepareExitPrefab";
constexpr const char* kPrepareBonus = "CBattlePrepareUI/CBattlePrepareBonusPrefab";
constexpr const char* kPrepareHero = "CBattlePrepareUI/CBattlePrepareHeroPrefab";
constexpr const char* kBuffList = "CBuffMainUI/CBuffMainPrefab";
constexpr const char* kBuffCategory = "CBuffMainUI/CBuffMainPrefab/CBuffCategoryPrefab_3";
constexpr int kBuffListControl = 1;
constexpr int kBuildButton = 2;  // btn_build of a build-menu row

// Asks whether the UI manager exists before touching the singleton, and answers null when it does
// not or when the path finds nothing.
CPrefabGui* PieceAt(std::string_view path) {
  return CUIManage::Exists() ? CUIManage::Singleton().GetPrefabBySplashEx(path) : nullptr;
}

// The top of a row where its list stands it; the end of the list's rows past the last.
double RowTop(CPrefabGui& owner, engine::Control* list, int index) {
  // The caller must make sure that the control has a list, as the fallback reads it directly.
  CPrefabGui* row = owner.GetScrollListItem(list, index);
  return row ? row->GetPosition().second : list->list()->ContentHeight();
}

// The row count used as an index lies past the last row, so RowTop gives the full content height.
// Content of 900 in a view of 400 scrolls to 500; content of 300 stays at 0.
void ScrollToEnd(CPrefabGui& owner, engine::Control* list) {
  const double total = RowTop(owner, list, owner.GetScrollListItemCount(list));
  list->list()->offset = std::max(0.0, total - list->height);
}

}  // namespace

// The row's name ends in type and slot, so type 2 in slot 5 ends in "_2_5". Scrolling is only a
// help: without the menu or a matching row the mask is still requested by path.
void g_guideFuncMaskConstructResBuilding(int type, int slot) {
  const std::string name =
      std::string(CBuildingBuildItemPrefab::kTypeName) + "_" + std::to_string(type) + "_" + std::to_string(slot);
  if (auto* menu = dynamic_cast<CBuildingBuildMainPrefab*>(PieceAt("CBuildingBuildTipUI/CBuildingBuildMainPrefab"))) {
    for (int i = 0; i < menu->GetScrollListItemCount(menu->scl_building); ++i) {
      auto* row = dynamic_cast<CBuildingBuildItemPrefab*>(menu->GetScrollListItem(menu->scl_building, i));
      if (!row || row->res_building_type != type || row->position != slot) continue;
      menu->scl_building->list()->offset = RowTop(*menu, menu->scl_building, i);
      break;
    }
  }
  // The row's choose button.
  g_guideFuncMaskGuiControll("CBuildingBuildTipUI/CBuildingBuildMainPrefab/" + name + "/" +
                             std::to_string(kBuildButton));
}

void g_guideFuncMaskMapBuff100001() {
  CPrefabGui* main = PieceAt(kBuffList);
  engine::Control* list = main && main->gui ? main->GetScrollList(kBuffListControl) : nullptr;
  if (list && list->list()) {
    const int count = main->GetScrollListItemCount(list);
    const int index = main->GetScrollListItemIndex(list, PieceAt(kBuffCategory));
    // Only a category that was found and has a row after it can be placed by that next row;
    // otherwise the list goes to its end.
    if (index >= 0 && index + 1 < count) {
      CPrefabGui* next = main->GetScrollListItem(list, index + 1);
      const double back = next ? next->GetSize().second : 0;
      // Stops one row height short of the next row, which leaves the lower part of the category in
      // view. With the next row at 600 and 200 high, the offset is 400.
      list->list()->offset = std::max(0.0, RowTop(*main, list, index + 1) - back);
    } else {
      ScrollToEnd(*main, list);
    }
  }
  g_guideFuncMaskGuiControll(std::string(kBuffCategory) + "/CBuffItemPrefab_3_100001/2");
}

// Points at the first listed hero who has no battle slot yet, row by row. When every hero has one,
// nothing is masked.
void g_guideFuncTipSelectSubArmy() {
  auto* select = dynamic_cast<CBattlePrepareSelectPrefab*>(PieceAt("CBattlePrepareSelectUI/CBattlePrepareSelectPrefab"));
  const CPveBattleMgr* battle = game_client::Find(&CGameClient::pve_battle_mgr);
  if (!select || !battle) return;
  for (int r = 0; r < select->GetScrollListItemCount(select->scl_row); ++r) {
    auto* row = dynamic_cast<CBattlePrepareSelectRowItemPrefab*>(select->GetScrollListItem(select->scl_row, r));
    if (!row) continue;
    for (int h = 0; h < row->GetScrollListItemCount(row->scl_heros); ++h) {
      auto* hero = dynamic_cast<CBattlePrepareSelectHeroItemPrefab*>(row->GetScrollListItem(row->scl_heros, h));
      // Rows of another type and heroes already placed are passed over.
      if (!hero || battle->GetSlotByHeroId(hero->hero_id)) continue;
      g_guideFuncMaskGuiControll("CBattlePrepareSelectUI/CBattlePrepareSelectPrefab/" + row->GetName() + "/" +
                                 hero->GetName() + "/10");
      return;
    }
  }
}

void g_guideFuncHideUIPVE_1_1() {
  g_guideFuncSetHideUIPrefab(kPrepareExit, true);
  g_guideFuncSetHideUIPrefab(kPrepareBonus, true);
  g_guideFuncHideUIControll(kPrepareHero, std::vector<int>{2, 3, 4});
  // The pieces may already be on screen, so they are also made invisible directly, in addition to
  // being registered as hidden.
  for (const char* path : {kPrepareExit, kPrepareBonus})
    if (CPrefabGui* piece = PieceAt(path)) piece->Visible(false);
  g_guideFuncMaskGuiControll(std::string(kPrepareHero) + "/CBattlePrepareHeroItemPrefab_1/1");
}

// Undoes the hiding above by removing both entries and passing an empty control list for the hero
// piece. It also lifts the entries of three battle-start pieces, which the hiding step does not
// set.
void g_guideFuncShowUIPVE_1_1() {
  g_guideFuncDelHideUIPrefab(kPrepareExit);
  g_guideFuncDelHideUIPrefab(kPrepareBonus);
  g_guideFuncHideUIControll(kPrepareHero, std::vector<int>{});
  for (const char* path : {"CBattleStartPveUI/CBattleStartPveExitPrefab", "CBattleStartPveUI/CBattleStartCountdownPrefabprepare",
                           "CBattleStartPveUI/CBattleStartCountdownPrefabbattle"})
    g_guideFuncDelHideUIPrefab(path);
  g_guideFuncHideUIControll("CBattleStartPveUI/CBattleStartPvePrefab", std::vector<int>{});
}

}  // namespace game
