// The lord alliance's title screens: the title list with the chairman apart and an assign button
// per title for the chairman, and the candidate list that appoints one title after a dialog.
#pragma once
#include <cstdint>
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/script/alliance/alliance_fort_title.h"
#include "game/script/alliance/redrawn_row_prefab.h"
#include "game/script/sandtable/sandtable_fort_frame.h"
#include "layouts/sandtable_chengyuanliebiao_item.h"
#include "layouts/sandtable_touxian.h"
#include "layouts/sandtable_touxian_item.h"

namespace game {

#define PREFAB_CONTROLS_CSandtableFortTitleItemPrefab LAYOUT_sandtable_touxian_item
// A row keeps the title's id and looks the title up when needed, so it does not rely on a title
// object staying in place.
class CSandtableFortTitleItemPrefab final : public CRedrawnRowPrefab {
  PREFAB_PIECE(CSandtableFortTitleItemPrefab)
  CSandtableFortTitleItemPrefab(int32_t title_id, bool may_assign, int index)
      : CRedrawnRowPrefab(kTypeName), title_id(title_id), may_assign(may_assign), index(index) {}
  int32_t title_id;
  // Worked out once per rebuild for the whole list, so it keeps its value until the next Update.
  bool may_assign;
  // Already reduced to id % 2 by the caller, so it selects a background and is not a position in
  // the list.
  int index;

 protected:
  void VirtualScrollListInitFinish() override;
  // The title's holder.
  void Draw() override;
};

#define PREFAB_CONTROLS_CSandtableFortTitlePrefab LAYOUT_sandtable_touxian
class CSandtableFortTitlePrefab final : public CPrefabGui {
  PREFAB_SCENE_PIECE(CSandtableFortTitlePrefab, "/gui/sandtable_touxian.gui")
  static constexpr const char* kItemLayout = "/gui/sandtable_touxian_item.gui";
  // Rebuilds the page from the title list, while RefreshRoles redraws names and faces over the
  // existing rows.
  void Update();
  void RefreshRoles();
  // Holds "0" while title 1 has no holder. Keeping the id here lets RefreshRoles redraw the
  // chairman without looking up the title.
  std::string chairman_id = "0";

 protected:
  void VirtualShowed() override {}
};

class CSandtableFortTitleUI final : public CSandtableFortFramedUI {
  PREFAB_SCREEN(CSandtableFortTitleUI)
  CSandtableFortTitlePrefab* ui_main = nullptr;

 protected:
  CPrefabGui* Page() override { return ui_main; }
  void VirtualShow() override;
};

#define PREFAB_CONTROLS_CSandtableFortTitleAssignItemPrefab LAYOUT_sandtable_chengyuanliebiao_item
class CSandtableFortTitleAssignItemPrefab final : public CRedrawnRowPrefab {
  PREFAB_PIECE(CSandtableFortTitleAssignItemPrefab)
  CSandtableFortTitleAssignItemPrefab(SFortTitleCandidate candidate, int32_t title_id, int index, int32_t held)
      : CRedrawnRowPrefab(kTypeName), candidate(std::move(candidate)), title_id(title_id), index(index), held(held) {}
  SFortTitleCandidate candidate;
  int32_t title_id;
  // 1 for odd places and 0 for even ones, counting from 1.
  int index;
  // Id of the title this candidate already holds, or 0 for none.
  int32_t held;

 protected:
  void VirtualScrollListInitFinish() override;
  // The candidate's name, face and figures.
  void Draw() override;

 private:
  void Assign();
};

#define PREFAB_CONTROLS_CSandtableFortTitleAssignPrefab(ONE, ARRAY) ONE(scl_players, ScrollList, 200)
class CSandtableFortTitleAssignPrefab final : public CPrefabGui {
  PREFAB_SCENE_PIECE(CSandtableFortTitleAssignPrefab, "/gui/sandtable_chengyuanliebiao.gui")
  static constexpr const char* kItemLayout = "/gui/sandtable_chengyuanliebiao_item.gui";
  void Update();
  // Set when the screen opens, before the candidate query is sent, because Update hands it to the
  // rows as the title to appoint.
  int32_t title = 0;

 protected:
  void VirtualShowed() override {}
};

class CSandtableFortTitleAssignUI final : public CSandtableFortFramedUI {
  PREFAB_SCREEN(CSandtableFortTitleAssignUI)
  CSandtableFortTitleAssignPrefab* ui_main = nullptr;

 protected:
  CPrefabGui* Page() override { return ui_main; }
  void VirtualShow() override;
};

// The name must match the one given to SCREEN_MODULE_SETUP in the source file, where the screen
// classes are listed.
SCREEN_MODULE(ui_sandtable_fort_title)

}  // namespace game
