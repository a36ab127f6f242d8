// The ranking screens: the main screen with its Person and Alliance tabs, each tab a sub-screen
// with three sorts, the ranked list and the own row.
#pragma once
#include <array>
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/common/common_prefab.h"
#include "game/script/ranking_list/ranking_list_mgr.h"
#include "layouts/rankinglist_geren_item.h"
#include "layouts/rankinglist_main_item1.h"

namespace game {

#define ENUM_ERankingTabType(X) X(Person, 1) X(Alliance, 2)
GAME_DECLARE_ENUM(ERankingTabType, ENUM_ERankingTabType)

// The own row's position when the own entry is not among the ranked.
inline constexpr const char* kRankingOutside = "99+";

#define PREFAB_CONTROLS_CRankingListPersonItemPrefab LAYOUT_rankinglist_geren_item
class CRankingListPersonItemPrefab : public CPrefabGui {
  PREFAB_ROW(CRankingListPersonItemPrefab)
  CRankingListPersonItemPrefab(CRankingListPerson info, std::string position, bool self);
  void Refresh();
  CRankingListPerson role_rank_info;
  std::string index;
  bool is_self = false;
};

#define PREFAB_CONTROLS_CRankingListAllianceItemPrefab LAYOUT_rankinglist_main_item1
class CRankingListAllianceItemPrefab : public CPrefabGui {
  PREFAB_ROW(CRankingListAllianceItemPrefab)
  CRankingListAllianceItemPrefab(CRankingListAlliance info, std::string position, bool self);
  void Refresh();
  CRankingListAlliance alliance_rank_info;
  std::string index;
  bool is_self = false;
};

// One page: the column headers, the sort buttons with their highlights and the two lists.
#define PREFAB_CONTROLS_CRankingListPagePrefab(ONE, ARRAY) \
  ARRAY(lb_heads, Label, 101, 3)                           \
  ONE(lb_people, Maybe, 104)                               \
  ARRAY(btn_sorts, Button, 1, 3)                           \
  ARRAY(btn_highlights, Button, 11, 3)                     \
  ARRAY(img_highlights, Image, 21, 3)                      \
  ONE(scl_list, ScrollList, 200)                           \
  ONE(scl_self, ScrollList, 201)
class CRankingListPagePrefab : public CPrefabGui {
 public:
  CRankingListPagePrefab(engine::Scene* scene, const char* type_name, const char* layout, const char* item_layout,
                         std::array<ERankingType, 3> sorts);
  // Empties the manager's lists, writes the headers, marks show_type and asks for its ranking.
  void Open();
  void SelectSort(ERankingType type);
  std::array<ERankingType, 3> sort_types;
  ERankingType show_type;
  PREFAB_CONTROLS(PREFAB_CONTROLS_CRankingListPagePrefab)

 protected:
  // Refreshes every row of both lists.
  template <class Row>
  void RefreshAllRows() {
    for (engine::Control* list : {scl_list, scl_self})
      for (int i = 0; i < GetScrollListItemCount(list); ++i)
        if (auto* row = dynamic_cast<Row*>(GetScrollListItem(list, i))) row->Refresh();
  }

 private:
  void MarkSort();
};

class CRankingListPersonPrefab : public CRankingListPagePrefab {
  PREFAB_TYPE(CRankingListPersonPrefab)
  explicit CRankingListPersonPrefab(engine::Scene* scene);
  void RebuildLists();
  void RefreshRows();
};

class CRankingListAlliancePrefab : public CRankingListPagePrefab {
  PREFAB_TYPE(CRankingListAlliancePrefab)
  explicit CRankingListAlliancePrefab(engine::Scene* scene);
  void RebuildLists();
  void RefreshRows();
};

class CRankingListPersonUI final : public CUIBaseController {
  PREFAB_SCREEN(CRankingListPersonUI)
  CRankingListPersonPrefab* ui_main = nullptr;

 protected:
  SCREEN_SHOW_HIDE
};

class CRankingListAllianceUI final : public CUIBaseController {
  PREFAB_SCREEN(CRankingListAllianceUI)
  CRankingListAlliancePrefab* ui_main = nullptr;

 protected:
  SCREEN_SHOW_HIDE
};

class CRankingListMainUI final : public CFramedScreen {
  PREFAB_SCREEN(CRankingListMainUI)
  int tab_sel = 1;

 protected:
  SCREEN_SHOW_HIDE

 private:
  void OpenTab();
};

SCREEN_MODULE(ui_ranking_list)

}  // namespace game
