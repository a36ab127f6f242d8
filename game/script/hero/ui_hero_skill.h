// The hero skill page, the second tab of the details window: the hero's six skills with level,
// lock and text, its group's members and the shared hero header; and the skill tip, a floating
// panel beside a tapped skill with its icon, name, type and full text.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/common/common_prefab.h"
#include "game/script/hero/ui_hero_details.h"

namespace game {

#define PREFAB_CONTROLS_CHeroSkillItemPrefab(ONE, ARRAY) \
  ONE(lb_name_field, Label, 1)                           \
  ONE(lb_name, Label, 2)                                 \
  ONE(lb_name_locked, Label, 3)                          \
  ONE(lb_text, Label, 4)                                 \
  ONE(lb_text_locked, Label, 5)                          \
  ONE(btn_icon, Button, 6)                               \
  ONE(img_frame, Image, 7)                               \
  ONE(btn_lock, Button, 8)                               \
  ONE(img_lock, Image, 9)
class CHeroSkillItemPrefab : public CPrefabGui {
  PREFAB_PIECE(CHeroSkillItemPrefab)
  static constexpr double kMinRowHeight = 105;
  CHeroSkillItemPrefab(HeroPtr record, int64_t skill, bool unlock, int row_index, double x, double y);
  HeroPtr hero_info;
  int64_t hero_skill = 0;
  int skill_unlock = 0;
  int index = 0;
  double offset_x = 0;
  double offset_y = 0;

  void OnSkillClick();
  void OnLockClick();

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CHeroSkillGroupItemPrefab(ONE, ARRAY) ONE(btn_head, Button, 1)
class CHeroSkillGroupItemPrefab : public CPrefabGui {
  PREFAB_PIECE(CHeroSkillGroupItemPrefab)
  CHeroSkillGroupItemPrefab(int64_t hero, int64_t group) : CPrefabGui(kTypeName), hero_id(hero), group_id(group) {}
  int64_t hero_id = 0;
  int64_t group_id = 0;

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CHeroSkillPrefab(ONE, ARRAY) \
  ONE(lb_name, Label, 1)                             \
  ONE(img_quality, Image, 2)                         \
  ONE(lb_hp, Label, 3)                               \
  ONE(lb_atk, Label, 4)                              \
  ONE(img_medal, Image, 5)                           \
  ONE(lb_medal, Label, 6)                            \
  ONE(img_medal_bg, Image, 7)                        \
  ONE(btn_medal, Button, 8)                          \
  ONE(img_quality_max, Image, 9)                     \
  ONE(img_medal_glow, Image, 10)                     \
  ONE(img_soldier, Image, 11)                        \
  ONE(img_bust, Image, 12)                           \
  ONE(scl_skill, ScrollList, 13)                     \
  ONE(scl_member, ScrollList, 14)                    \
  ONE(lb_group, Label, 15)                           \
  ONE(lb_list_title, Label, 16)                      \
  ONE(btn_get, Button, 17)                           \
  ONE(img_stats_bg, Image, 18)                       \
  ONE(par_quality, Particle, 19)                     \
  ONE(img_hp_icon, Image, 20)                        \
  ONE(img_atk_icon, Image, 21)
class CHeroSkillPrefab : public CHeroDetailsPrefab {
  PREFAB_SCENE_PIECE(CHeroSkillPrefab, "/gui/hero_jineng.gui")
  static constexpr const char* kSkillRow = "/gui/hero_jineng_item1.gui";
  static constexpr const char* kMemberRow = "/gui/hero_jineng_item2.gui";

  bool is_max = false;

  void CHeroSkillPrefab_SetHeroInfo(HeroPtr record, const std::string& flag);
  void CHeroSkillPrefab_InitPos();
  void CHeroSkillPrefab_Init(std::optional<EHeroEffect> effect);
  void CHeroSkillPrefab_UpdateScroll(bool keep);
  void CHeroSkillPrefab_HeroAttrInit(std::optional<EHeroEffect> effect);
  void CHeroSkillPrefab_ImgInit();

 protected:
  SPageControls Shared() override { return SharedOf(*this); }

 private:
  // The layout positions of the stats row, moved 17 down for an own record.
  std::vector<std::pair<engine::Control*, double>> stats_y;
};

class CHeroSkillUI final : public CUIBaseController {
  PREFAB_SCREEN(CHeroSkillUI)
  CHeroSkillPrefab* hero_skill = nullptr;
  int64_t hero_id = 0;
  std::string sign;

 protected:
  SCREEN_SHOW_HIDE
};

#define PREFAB_CONTROLS_CHeroSkillInfoItemPrefab(ONE, ARRAY) \
  ONE(lb_text, Label, 1)                                     \
  ONE(lb_text_locked, Label, 2)
class CHeroSkillInfoItemPrefab : public CPrefabGui {
  PREFAB_PIECE(CHeroSkillInfoItemPrefab)
  CHeroSkillInfoItemPrefab(int skill_index_, int64_t strength, int64_t skill, std::string soldier)
      : CPrefabGui(kTypeName), skill_index(skill_index_), strength_lv(strength), hero_skill(skill),
        soldier_name(std::move(soldier)) {}
  int skill_index = 0;
  int64_t strength_lv = 0;
  int64_t hero_skill = 0;
  std::string soldier_name;

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CHeroSkillInfoPrefab(ONE, ARRAY) \
  ONE(lb_name_field, Label, 1)                           \
  ONE(lb_name, Label, 2)                                 \
  ONE(lb_type, Label, 3)                                 \
  ONE(img_icon, Image, 4)                                \
  ONE(img_bg, Image, 5)                                  \
  ONE(scl_text, ScrollList, 6)
class CHeroSkillInfoPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CHeroSkillInfoPrefab, "/gui/hero_jineng_tip.gui")
  static constexpr const char* kTextRow = "/gui/hero_jineng_tip_item.gui";
  double base_x = 0;
  double base_y = 0;

  void CHeroSkillInfoPrefab_Update(double x, double y, int64_t skill, int64_t level, int index,
                                   const std::string& soldier, int64_t hero_id);
  void CHeroSkillInfoPrefab_SetBasePos(double x, double y);
  void CHeroSkillInfoPrefab_UpdateGuiPos();
};

class CHeroSkillTipUI final : public CCommonPopupUI {
  PREFAB_SCREEN(CHeroSkillTipUI)
  CHeroSkillInfoPrefab* ui_tip = nullptr;
};

SCREEN_MODULE(ui_hero_skill)

}  // namespace game
