// The recommended alliances: a framed list with a row per alliance (flag, language, gift level,
// members, attack), its detail and join buttons, and the button that starts founding one.
#pragma once
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/common/common_prefab.h"
#include "layouts/alliance_01.h"
#include "layouts/alliance_01_item.h"

namespace game {

class CAllianceBaseData;

#define PREFAB_CONTROLS_CAllianceListItemPrefab LAYOUT_alliance_01_item
class CAllianceListItemPrefab : public CPrefabGui {
  PREFAB_PIECE(CAllianceListItemPrefab)
  CAllianceListItemPrefab(int row, const CAllianceBaseData* alliance);

  int row = 0;
  std::string name;
  int32_t flag_id = 0;
  int32_t lang_id = 0;
  int32_t member_num = 0;
  int64_t atk = 0;
  int64_t development_val = 0;
  std::string uid;
  int32_t join_type = 0;
  int64_t gift_exp = 0;

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CAllianceListPrefab LAYOUT_alliance_01
class CAllianceListPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CAllianceListPrefab, "/gui/alliance_01.gui")
  static constexpr const char* kItemLayout = "/gui/alliance_01_item.gui";

 protected:
  void VirtualShowed() override;
};

class CAllianceListUI final : public CFramedScreen {
  PREFAB_SCREEN(CAllianceListUI)
  CAllianceListPrefab* ui_main = nullptr;
};

SCREEN_MODULE(ui_alliance_list)

}  // namespace game
