// The hero groups tab: every group with its members (owned ones marked), a member leading to the
// hero details at maximum values, and the group tip that lists the group's three skills.
#pragma once
#include <cstdint>
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/hero/hero_info_mgr.h"

namespace game {

class CVanoCommonBgPrefab;

// The members a group skill needs, by its 1-based place in the group.
int g_fnHeroGroupSkillNeed(int index);

class CHeroGroupItemPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CHeroGroupItemPrefab";
  explicit CHeroGroupItemPrefab(int64_t id);

  int64_t hero_id = 0;
  const CHeroInfo* hero_info = nullptr;
  engine::Control* img_icon = nullptr;    // 1
  engine::Control* img_got = nullptr;     // 2
  engine::Control* btn_select = nullptr;  // 3

 protected:
  void VirtualScrollListInitFinish() override;
};

class CHeroGroupPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CHeroGroupPrefab";
  static constexpr const char* kMemberLayout = "/gui/hero_zuhe_item_item.gui";
  explicit CHeroGroupPrefab(SHeroGroup group);

  SHeroGroup group_info;
  int group_hero_got_count = 0;
  engine::Control* scl_members = nullptr;  // 1
  engine::Control* btn_info = nullptr;     // 2
  engine::Control* lb_name = nullptr;      // 3
  engine::Control* img_bg = nullptr;       // 4

  void UpdateGroup();

 protected:
  void VirtualScrollListInitFinish() override;
};

class CHeroGroupMainPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CHeroGroupMainPrefab";
  static constexpr const char* kLayout = "/gui/hero_tongyongdi.gui";
  static constexpr const char* kRowLayout = "/gui/hero_zuhe_item.gui";
  explicit CHeroGroupMainPrefab(engine::Scene* scene);

  engine::Control* scl_list = nullptr;  // 1

  void UpdateGroup();
  // Scrolls the group's own row into view; an unknown group changes nothing.
  void Location(int64_t group_id);
};

class CHeroGroupUI final : public CUIBaseController {
 public:
  static constexpr const char* kTypeName = "CHeroGroupUI";
  explicit CHeroGroupUI(std::string name);

  CHeroGroupMainPrefab* group_main = nullptr;

 protected:
  void VirtualShow() override;
  void VirtualHide() override;
};

class CHeroGourpInfoItemPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CHeroGourpInfoItemPrefab";
  CHeroGourpInfoItemPrefab(int64_t skill, bool unlock, int count, int idx);

  int64_t group_skill = 0;
  bool skill_unlock = false;
  int group_hero_got_count = 0;
  int index = 0;

 protected:
  void VirtualScrollListInitFinish() override;
};

class CHeroGourpInfoBgPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CHeroGourpInfoBgPrefab";
  static constexpr const char* kLayout = "/gui/hero_zuhe_tip.gui";
  static constexpr const char* kRowLayout = "/gui/hero_zuhe_tip_item.gui";
  explicit CHeroGourpInfoBgPrefab(engine::Scene* scene);

  engine::Control* lb_name = nullptr;    // 1
  engine::Control* scl_skill = nullptr;  // 2

  void UpdateGroupSkill(double x, double y, int64_t group_id, int count);
};

class CHeroGroupTipUI final : public CUIBaseController {
 public:
  static constexpr const char* kTypeName = "CHeroGroupTipUI";
  explicit CHeroGroupTipUI(std::string name);

  CHeroGourpInfoBgPrefab* panel = nullptr;
  CVanoCommonBgPrefab* ui_bg = nullptr;

 protected:
  void VirtualShow() override;
  void VirtualHide() override;
};

namespace ui_hero_group {
// The module's load: registers the group page and the group tip.
void Init();
}  // namespace ui_hero_group

}  // namespace game
