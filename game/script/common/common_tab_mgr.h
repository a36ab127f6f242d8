// A tab bar: a scroll list of an owner piece whose rows are radio boxes of one group, so that
// selecting a row unselects the others. Rows are addressed by their 1-based position.
#pragma once
#include <memory>
#include <utility>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/radio_box.h"

namespace game {

class CCommonTabMgr {
 public:
  CCommonTabMgr(CPrefabGui* owner, engine::Control* list);
  ~CCommonTabMgr();
  CCommonTabMgr(const CCommonTabMgr&) = delete;
  CCommonTabMgr& operator=(const CCommonTabMgr&) = delete;

  CPrefabGui* tab_prefab = nullptr;
  engine::Control* scl_list = nullptr;
  std::unique_ptr<CGameRadioBoxManager> tab_box_manager = std::make_unique<CGameRadioBoxManager>();

  // Deletes the rows; they leave the group as they go.
  void ClearTab();
  // Appends a row of class Row made with (the group, params...); rows join the group in the
  // order added, so a row's position in the group is its position in the list.
  template <class Row, class... A>
  Row* AddOneTab(int template_number, A&&... params) {
    return tab_prefab->AddScrollListNode<Row>(scl_list, template_number, tab_box_manager.get(),
                                              std::forward<A>(params)...);
  }
  // A position outside the rows selects nothing.
  void SelOneTab(int position = 1);
};

}  // namespace game
