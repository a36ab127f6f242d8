/*
 * Passes clearing to the owner piece, which handles the scroll list, and selection by position to
 * the radio group.
 */
#include "game/script/common/common_tab_mgr.h"

namespace game {

CCommonTabMgr::CCommonTabMgr(CPrefabGui* owner, engine::Control* list) : tab_prefab(owner), scl_list(list) {}

CCommonTabMgr::~CCommonTabMgr() = default;

void CCommonTabMgr::ClearTab() { tab_prefab->ClearScrollList(scl_list); }

void CCommonTabMgr::SelOneTab(int position) { tab_box_manager->Select(position); }

}  // namespace game
