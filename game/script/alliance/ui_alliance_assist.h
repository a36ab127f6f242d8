// The help screen: the player's own open requests, a separator, and the other members' requests
// with a help button each, help all, and the gold and contribution earned by helping.
#pragma once
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/alliance/alliance_assist_info.h"
#include "game/script/common/common_prefab.h"
#include "layouts/alliance_xiezhu.h"
#include "layouts/alliance_xiezhu_item1.h"
#include "layouts/alliance_xiezhu_item3.h"

namespace game {

// The raised item of a request: the building or the technology and the level it goes to.
// `own` takes a technology's next level from the player's own research.
std::string g_fnAllianceAssistItemName(const CAllianceAssistEntry& entry, bool own);

#define PREFAB_CONTROLS_CAllianceAssistSelfPrefab LAYOUT_alliance_xiezhu_item1
class CAllianceAssistSelfPrefab : public CPrefabGui {
  PREFAB_PIECE(CAllianceAssistSelfPrefab)
  explicit CAllianceAssistSelfPrefab(CAllianceAssistEntry entry) : CPrefabGui(kTypeName), entry(std::move(entry)) {}
  CAllianceAssistEntry entry;

 protected:
  void VirtualScrollListInitFinish() override;
};

class CAllianceAssistEmptyPrefab : public CPrefabGui {
  PREFAB_TYPE(CAllianceAssistEmptyPrefab)
  CAllianceAssistEmptyPrefab() : CPrefabGui(kTypeName) {}

 protected:
  void VirtualScrollListInitFinish() override { SetName(kTypeName); }
};

#define PREFAB_CONTROLS_CAllianceAssistOtherPrefab LAYOUT_alliance_xiezhu_item3
class CAllianceAssistOtherPrefab : public CPrefabGui {
  PREFAB_PIECE(CAllianceAssistOtherPrefab)
  explicit CAllianceAssistOtherPrefab(CAllianceAssistEntry entry) : CPrefabGui(kTypeName), entry(std::move(entry)) {}
  CAllianceAssistEntry entry;

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CAllianceAssistPrefab LAYOUT_alliance_xiezhu
class CAllianceAssistPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CAllianceAssistPrefab, "/gui/alliance_xiezhu.gui")
  void Setup();
  void Fill();

 protected:
  void VirtualShowed() override { Setup(); }
};

class CAllianceAssistUI final : public CFramedScreen {
  PREFAB_SCREEN(CAllianceAssistUI)
  CAllianceAssistPrefab* ui_main = nullptr;
};

SCREEN_MODULE(ui_alliance_assist)

}  // namespace game
