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
#include "layouts/hero_jineng.h"
#include "layouts/hero_jineng_item1.h"
#include "layouts/hero_jineng_tip.h"
#include "layouts/hero_jineng_tip_item.h"

namespace game {

#define PREFAB_CONTROLS_CHeroSkillItemPrefab LAYOUT_hero_jineng_item1
// One skill row. It is filled once when the list takes it in and later only answers taps on its
// icon and lock.
class CHeroSkillItemPrefab : public CPrefabGui {
  PREFAB_PIECE(CHeroSkillItemPrefab)
  static constexpr double kMinRowHeight = 105;
  CHeroSkillItemPrefab(HeroPtr record, int64_t skill, bool unlock, int row_index, double x, double y);
  // Read again at each tap, so the record has to stay valid as long as the row does.
  HeroPtr hero_info;
  int64_t hero_skill = 0;
  // Holds 0 or 1; row 1 shows as open whatever it says.
  int skill_unlock = 0;
  // Counts from 1. It selects the skill's name, the label variant and the quality named by the
  // lock's tooltip.
  int index = 0;
  // The page's place on the screen as it was when the list was built; it is not read anew at a
  // tap, so a moved page needs its rows rebuilt.
  double offset_x = 0;
  double offset_y = 0;

  void OnSkillClick();
  void OnLockClick();

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CHeroSkillGroupItemPrefab(ONE, ARRAY) ONE(btn_head, Button, 1)
// A group member's head; a tap leaves the details window for the hero window at this group.
class CHeroSkillGroupItemPrefab : public CPrefabGui {
  PREFAB_PIECE(CHeroSkillGroupItemPrefab)
  CHeroSkillGroupItemPrefab(int64_t hero, int64_t group) : CPrefabGui(kTypeName), hero_id(hero), group_id(group) {}
  int64_t hero_id = 0;
  int64_t group_id = 0;

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CHeroSkillPrefab LAYOUT_hero_jineng
class CHeroSkillPrefab : public CHeroDetailsPrefab {
  PREFAB_SCENE_PIECE(CHeroSkillPrefab, "/gui/hero_jineng.gui")
  static constexpr const char* kSkillRow = "/gui/hero_jineng_item1.gui";
  static constexpr const char* kMemberRow = "/gui/hero_jineng_item2.gui";

  // Set by SetHeroInfo from the flag "1"; true leaves the stats row at its layout positions.
  bool is_max = false;

  // Comes before Init, which does nothing while no record is held.
  void CHeroSkillPrefab_SetHeroInfo(HeroPtr record, const std::string& flag);
  void CHeroSkillPrefab_InitPos();
  // No effect means a fresh opening; any effect means a refresh that keeps the scroll position.
  void CHeroSkillPrefab_Init(std::optional<EHeroEffect> effect);
  // Needs a held record.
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
  // With sign, the key of the record shown last, kept for lookups on later updates.
  int64_t hero_id = 0;
  std::string sign;

 protected:
  SCREEN_SHOW_HIDE
};

#define PREFAB_CONTROLS_CHeroSkillInfoItemPrefab LAYOUT_hero_jineng_tip_item
// The tip's single text row, which grows to the height of its whole text.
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

#define PREFAB_CONTROLS_CHeroSkillInfoPrefab LAYOUT_hero_jineng_tip
class CHeroSkillInfoPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CHeroSkillInfoPrefab, "/gui/hero_jineng_tip.gui")
  static constexpr const char* kTextRow = "/gui/hero_jineng_tip_item.gui";
  // The position asked for; UpdateGuiPos may place the panel higher than base_y.
  double base_x = 0;
  double base_y = 0;

  void CHeroSkillInfoPrefab_Update(double x, double y, int64_t skill, int64_t level, int index,
                                   const std::string& soldier, int64_t hero_id);
  // Only stores the position; UpdateGuiPos then applies it, so the two are called in this order.
  void CHeroSkillInfoPrefab_SetBasePos(double x, double y);
  void CHeroSkillInfoPrefab_UpdateGuiPos();
};

// Shows one tip at a time, and an open event closes a tip that is already visible.
class CHeroSkillTipUI final : public CCommonPopupUI {
  PREFAB_SCREEN(CHeroSkillTipUI)
  CHeroSkillInfoPrefab* ui_tip = nullptr;
};

SCREEN_MODULE(ui_hero_skill)

}  // namespace game
