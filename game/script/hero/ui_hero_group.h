// The hero groups tab: every group with its members (owned ones marked), a member leading to the
// hero details at maximum values, and the group tip that lists the group's three skills.
#pragma once
#include <cstdint>
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/common/common_prefab.h"
#include "game/script/hero/hero_info_mgr.h"
#include "layouts/hero_zuhe_item.h"
#include "layouts/hero_zuhe_item_item.h"
#include "layouts/hero_zuhe_tip.h"
#include "layouts/hero_zuhe_tip_item.h"

namespace game {

// The members a group skill needs, by its 1-based place in the group.
int g_fnHeroGroupSkillNeed(int index);

#define PREFAB_CONTROLS_CHeroGroupItemPrefab LAYOUT_hero_zuhe_item_item
class CHeroGroupItemPrefab : public CPrefabGui {
  PREFAB_PIECE(CHeroGroupItemPrefab)
  explicit CHeroGroupItemPrefab(int64_t id);

  int64_t hero_id = 0;
  const CHeroInfo* hero_info = nullptr;

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CHeroGroupPrefab LAYOUT_hero_zuhe_item
class CHeroGroupPrefab : public CPrefabGui {
  PREFAB_PIECE(CHeroGroupPrefab)
  static constexpr const char* kMemberLayout = "/gui/hero_zuhe_item_item.gui";
  explicit CHeroGroupPrefab(SHeroGroup group);

  SHeroGroup group_info;
  int group_hero_got_count = 0;

  void UpdateGroup();

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CHeroGroupMainPrefab(ONE, ARRAY) ONE(scl_list, ScrollList, 1)
class CHeroGroupMainPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CHeroGroupMainPrefab, "/gui/hero_tongyongdi.gui")
  static constexpr const char* kRowLayout = "/gui/hero_zuhe_item.gui";

  void UpdateGroup();
  // Scrolls the group's own row into view; an unknown group changes nothing.
  void Location(int64_t group_id);
};

class CHeroGroupUI final : public CUIBaseController {
  PREFAB_SCREEN(CHeroGroupUI)

  CHeroGroupMainPrefab* group_main = nullptr;

 protected:
  SCREEN_SHOW_HIDE
};

// A skill's text and the members it needs, in the look of an active (on) or an inactive (off)
// skill; the row shows one pair.
#define PREFAB_CONTROLS_CHeroGourpInfoItemPrefab LAYOUT_hero_zuhe_tip_item
class CHeroGourpInfoItemPrefab : public CPrefabGui {
  PREFAB_PIECE(CHeroGourpInfoItemPrefab)
  CHeroGourpInfoItemPrefab(int64_t skill, bool unlock, int count, int idx);

  int64_t group_skill = 0;
  bool skill_unlock = false;
  int group_hero_got_count = 0;
  int index = 0;

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CHeroGourpInfoBgPrefab LAYOUT_hero_zuhe_tip
class CHeroGourpInfoBgPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CHeroGourpInfoBgPrefab, "/gui/hero_zuhe_tip.gui")
  static constexpr const char* kRowLayout = "/gui/hero_zuhe_tip_item.gui";

  void UpdateGroupSkill(double x, double y, int64_t group_id, int count);
};

class CHeroGroupTipUI final : public CCommonPopupUI {
  PREFAB_SCREEN(CHeroGroupTipUI)

  CHeroGourpInfoBgPrefab* panel = nullptr;
};

SCREEN_MODULE(ui_hero_group)

}  // namespace game
