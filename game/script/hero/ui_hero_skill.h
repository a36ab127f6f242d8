// The hero skill page, the second tab of the details window: the hero's six skills with level,
// lock and text, its group's members and the shared hero header; and the skill tip, a floating
// panel beside a tapped skill with its icon, name, type and full text.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/hero/ui_hero_details.h"

namespace game {

class CVanoCommonBgPrefab;

class CHeroSkillItemPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CHeroSkillItemPrefab";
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

class CHeroSkillGroupItemPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CHeroSkillGroupItemPrefab";
  CHeroSkillGroupItemPrefab(int64_t hero, int64_t group) : CPrefabGui(kTypeName), hero_id(hero), group_id(group) {}
  int64_t hero_id = 0;
  int64_t group_id = 0;

 protected:
  void VirtualScrollListInitFinish() override;
};

class CHeroSkillPrefab : public CHeroDetailsPrefab {
 public:
  static constexpr const char* kTypeName = "CHeroSkillPrefab";
  static constexpr const char* kLayout = "/gui/hero_jineng.gui";
  static constexpr const char* kSkillRow = "/gui/hero_jineng_item1.gui";
  static constexpr const char* kMemberRow = "/gui/hero_jineng_item2.gui";
  explicit CHeroSkillPrefab(engine::Scene* scene);

  bool is_max = false;
  engine::Control* img_soldier = nullptr;
  engine::Control* img_bust = nullptr;
  engine::Control* scl_skill = nullptr;
  engine::Control* scl_member = nullptr;
  engine::Control* lb_group = nullptr;
  engine::Control* lb_list_title = nullptr;
  engine::Control* btn_get = nullptr;
  engine::Control* img_stats_bg = nullptr;
  engine::Control* par_quality = nullptr;

  void CHeroSkillPrefab_SetHeroInfo(HeroPtr record, const std::string& flag);
  void CHeroSkillPrefab_InitPos();
  void CHeroSkillPrefab_Init(std::optional<EHeroEffect> effect);
  void CHeroSkillPrefab_UpdateScroll(bool keep);
  void CHeroSkillPrefab_HeroAttrInit(std::optional<EHeroEffect> effect);
  void CHeroSkillPrefab_ImgInit();

  double FadeIn() override;
  double FadeOut() override;

 private:
  int fade_in_set = 0;
  int fade_out_set = 0;
  // The layout positions of the stats row, moved 17 down for an own record.
  std::vector<std::pair<engine::Control*, double>> stats_y;
};

class CHeroSkillUI final : public CUIBaseController {
 public:
  static constexpr const char* kTypeName = "CHeroSkillUI";
  explicit CHeroSkillUI(std::string name);
  CHeroSkillPrefab* hero_skill = nullptr;
  int64_t hero_id = 0;
  std::string sign;

 protected:
  void VirtualShow() override;
  void VirtualHide() override;
};

class CHeroSkillInfoItemPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CHeroSkillInfoItemPrefab";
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

class CHeroSkillInfoPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CHeroSkillInfoPrefab";
  static constexpr const char* kLayout = "/gui/hero_jineng_tip.gui";
  static constexpr const char* kTextRow = "/gui/hero_jineng_tip_item.gui";
  explicit CHeroSkillInfoPrefab(engine::Scene* scene);
  double base_x = 0;
  double base_y = 0;
  engine::Control* lb_name_field = nullptr;
  engine::Control* lb_name = nullptr;
  engine::Control* lb_type = nullptr;
  engine::Control* img_icon = nullptr;
  engine::Control* img_bg = nullptr;
  engine::Control* scl_text = nullptr;

  void CHeroSkillInfoPrefab_Update(double x, double y, int64_t skill, int64_t level, int index,
                                   const std::string& soldier, int64_t hero_id);
  void CHeroSkillInfoPrefab_SetBasePos(double x, double y);
  void CHeroSkillInfoPrefab_UpdateGuiPos();
};

class CHeroSkillTipUI final : public CUIBaseController {
 public:
  static constexpr const char* kTypeName = "CHeroSkillTipUI";
  explicit CHeroSkillTipUI(std::string name);
  CHeroSkillInfoPrefab* ui_tip = nullptr;
  CVanoCommonBgPrefab* ui_bg = nullptr;

 protected:
  void VirtualShow() override;
  void VirtualHide() override;
};

namespace ui_hero_skill {
// The module's load: registers the skill page's screen and the skill tip.
void Init();
}  // namespace ui_hero_skill

}  // namespace game
