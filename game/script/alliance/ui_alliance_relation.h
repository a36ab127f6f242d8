// The diplomacy tab of the own alliance window: the friendly and the hostile alliances on two
// tabs with new marks, the diplomats' search, and the option menu of one alliance (view it, set
// or cancel friendship and hostility).
#pragma once
#include <memory>
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/alliance/redrawn_row_prefab.h"
#include "game/script/common/common_prefab.h"
#include "game/script/game_enum.h"
#include "layouts/alliance_waijiao.h"
#include "layouts/alliance_waijiao_item.h"

namespace game {

// The tooltip key that refuses a search key, or "" for a key that may be sent; the key is
// trimmed first.
std::string g_fnAllianceSearchKeyError(const std::string& trimmed_key);

#define PREFAB_CONTROLS_CAllianceRelationItemPrefab LAYOUT_alliance_waijiao_item
class CAllianceRelationItemPrefab : public CRedrawnRowPrefab {
  PREFAB_PIECE(CAllianceRelationItemPrefab)
  explicit CAllianceRelationItemPrefab(std::string alliance_id)
      : CRedrawnRowPrefab(kTypeName), alliance_id(std::move(alliance_id)) {}
  std::string alliance_id;

 protected:
  void VirtualScrollListInitFinish() override;
  void Draw() override;
};

#define PREFAB_CONTROLS_CAllianceRelationMainPrefab LAYOUT_alliance_waijiao
class CAllianceRelationMainPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CAllianceRelationMainPrefab, "/gui/alliance_waijiao.gui")
  EAllianceRelation selected_tab = EAllianceRelation::Friendly;
  bool is_null = true;
  // Shown since the last read report: hiding reports the read time only then.
  bool shown = false;
  void InitShow();
  void RebuildList();
  void Select(EAllianceRelation kind);

 protected:
  void VirtualHided() override;

 private:
  void Search();
};

#define PREFAB_CONTROLS_CAllianceSearchPrefab(ONE, ARRAY) ONE(scl_list, ScrollList, 4)
class CAllianceSearchPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CAllianceSearchPrefab, "/gui/alliance_waijiao_search.gui")
  void Fill();
};

class CAllianceRelationUI final : public CUIBaseController {
  PREFAB_SCREEN(CAllianceRelationUI)
  // The window's alliance id is not used.
  void Open(const std::optional<std::string>& alliance_uid);
  CAllianceRelationMainPrefab* ui_main = nullptr;
  CAllianceSearchPrefab* ui_search = nullptr;

 protected:
  SCREEN_SHOW_HIDE
};

#define PREFAB_CONTROLS_CAllianceRelationOptionItemPrefab(ONE, ARRAY) ONE(btn_item, Button, 0)
class CAllianceRelationOptionItemPrefab : public CPrefabGui {
  PREFAB_PIECE(CAllianceRelationOptionItemPrefab)
  CAllianceRelationOptionItemPrefab(int index, std::string label, std::function<void()> action)
      : CPrefabGui(kTypeName), index(index), label(std::move(label)), action(std::move(action)) {}
  int index;
  std::string label;
  std::function<void()> action;

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CAllianceRelationOptionMainPrefab(ONE, ARRAY) \
  ONE(scl_list, ScrollList, 0)                                        \
  ONE(img_bg_1, Image, 1)                                             \
  ONE(img_bg_2, Image, 2)
class CAllianceRelationOptionMainPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CAllianceRelationOptionMainPrefab, "/gui/chat_hu_dong.gui")
  std::string alliance_id;
  double at_x = 0, at_y = 0;

 protected:
  void VirtualShowed() override;
  void VirtualHided() override;

 private:
  void Place();
  double margin_1 = 0, margin_2 = 0, layout_list = 0;
  std::unique_ptr<CPimBackBtnPrefab> back_btn;
};

class CAllianceRelationOptionUI final : public CUIBaseController {
  PREFAB_SCREEN(CAllianceRelationOptionUI)
  CAllianceRelationOptionMainPrefab* ui_main = nullptr;

 protected:
  void VirtualShow() override { ui_main->Visible(true, true); }
  void VirtualHide() override { ui_main->Visible(false); }
};

SCREEN_MODULE(ui_alliance_relation)

}  // namespace game
