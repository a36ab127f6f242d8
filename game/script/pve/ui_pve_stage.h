// The campaign map's two drop-down lists: the stages of the difficulty shown and the unlocked
// difficulties; a choice goes back to the map as its event.
#pragma once
#include <functional>
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/script/common/common_prefab.h"
#include "layouts/pve_main_xiala.h"
#include "layouts/pve_main_xiala02_item.h"

namespace game {

#define PREFAB_CONTROLS_CPveStageItemPrefab LAYOUT_pve_main_xiala02_item
class CPveStageItemPrefab : public CPrefabGui {
  PREFAB_PIECE(CPveStageItemPrefab)
  using Choice = std::function<void(int id, bool is_unlocked)>;
  CPveStageItemPrefab(int id, std::string name, bool highlighted, bool is_unlocked, Choice callback)
      : CPrefabGui(kTypeName), id(id), name(std::move(name)), highlighted(highlighted), is_unlocked(is_unlocked),
        callback(std::move(callback)) {}
  int id;
  std::string name;
  bool highlighted, is_unlocked;
  Choice callback;

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CPveSelectListPrefab LAYOUT_pve_main_xiala
// Either list: a background and rows exactly as tall as their content.
class CPveSelectListPrefab : public CPrefabGui {
 public:
  CPveSelectListPrefab(const char* type_name, engine::Scene* scene, const char* layout, const char* row_layout);
  PREFAB_CONTROLS(PREFAB_CONTROLS_CPveSelectListPrefab)

 protected:
  void Fit();
};

class CPveSelectStagePrefab : public CPveSelectListPrefab {
  PREFAB_TYPE(CPveSelectStagePrefab)
  explicit CPveSelectStagePrefab(engine::Scene* scene)
      : CPveSelectListPrefab(kTypeName, scene, "/gui/pve_main_xiala.gui", "/gui/pve_main_xiala_item.gui") {}
  void UpdateScroll(int stage_id, int difficulty);
};

class CPveSelectDifficultyPrefab : public CPveSelectListPrefab {
  PREFAB_TYPE(CPveSelectDifficultyPrefab)
  explicit CPveSelectDifficultyPrefab(engine::Scene* scene)
      : CPveSelectListPrefab(kTypeName, scene, "/gui/pve_main_xiala02.gui", "/gui/pve_main_xiala02_item.gui") {}
  void Init(int difficulty);
  int select = 0;
};

// The stage list or the difficulty list, whichever its open event names, over a frame.
class CPveStageUI final : public CFramedScreen {
  PREFAB_SCREEN(CPveStageUI)
  CPveSelectStagePrefab* pve_chapter = nullptr;
  CPveSelectDifficultyPrefab* ui_diff = nullptr;
};

SCREEN_MODULE(ui_pve_stage)

}  // namespace game
