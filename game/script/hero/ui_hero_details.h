// The hero details window: a framed window with two side tabs, each showing a page over it, and
// the develop page on which one hero's level, experience, quality, rank and slots are shown and
// developed (one-tap level-up with its lapping experience bar, quality raise, slot items,
// strengthen). The page base is shared with the skill page.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/common/common_prefab.h"
#include "game/script/hero/hero_info_mgr.h"

namespace game {

class CVanoCommonBgPrefab;

enum class EHeroDevelopTabType : int { HeroDevelop = 1, HeroSkill = 2 };

// The manager's record of the hero: the one at maximum values, or the owned one; none without.
HeroPtr g_fnHeroRecord(int64_t hero_id, bool max);

// The two tabs, by id 1 and 2; none for another id. A tab's kind is its EHeroDevelopTabType, its
// page the screen name / page name of the page it shows.
const CSideTabRow* g_fnHeroDetailsTab(int tab_id);

// One experience item as the one-tap plan walks it.
struct SHeroExpItem {
  int64_t id = 0;
  int64_t value = 0;  // experience per piece
  int64_t count = 0;  // owned
};
struct SHeroExpPlan {
  std::map<int64_t, int64_t> plan;  // item id -> count (0 for items walked and not taken)
  int64_t rest = 0;                 // the target less the planned experience
};
// The greedy choice of experience items for a target: items sorted by value ascending, walked
// from the largest down. Empty items give an empty plan with the whole target as the rest.
SHeroExpPlan g_fnHeroUseExpPlan(const std::vector<SHeroExpItem>& items, int64_t target);

// A recharge activity as the medal sources see it.
struct SHeroMedalActivity {
  int32_t id = 0;
  int32_t kind = 0;  // ERechargeActivity
  bool started = false;
  int reward_type = 0;  // EBonusType of the first reward
  int64_t reward_sub_type = 0;
};
// The activity that gives the hero's medals (by ascending id), or none.
std::optional<int32_t> g_fnHeroMedalActivity(std::vector<SHeroMedalActivity> activities, int64_t hero_id);

// The base of every details page: the header that names the hero, its stats and its medals.
class CHeroDetailsPrefab : public CPrefabGui {
 public:
  using CPrefabGui::CPrefabGui;
  CHeroInfo* hero_info = nullptr;

  // The hero list push replaces the manager's records: the page keeps the one it shows alive and
  // takes the manager's current one at every update.
  void Hold(HeroPtr record) {
    hero_hold = std::move(record);
    hero_info = hero_hold.get();
  }

  void CHeroDetailsPrefab_GetQualityMaterial();
  void CHeroDetailsPrefab_QualityUp();
  void CHeroDetailsPrefab_UpdateQuality();
  void CHeroDetailsPrefab_UpdateHeroHpAndAtk(EHeroEffect effect);
  void CHeroDetailsPrefab_UpdateHeroMedal();

  // Start the page's slide animation; each gives its duration in seconds.
  virtual double FadeIn();
  virtual double FadeOut();

 protected:
  // The controls both pages have, which each page declares at its own layout's ids.
  struct SPageControls {
    engine::Control* lb_name;
    engine::Control* img_quality;
    engine::Control* lb_hp;
    engine::Control* lb_atk;
    engine::Control* img_medal;
    engine::Control* lb_medal;
    engine::Control* img_medal_bg;
    engine::Control* btn_medal;
    engine::Control* img_quality_max;
    engine::Control* img_medal_glow;
    engine::Control* img_stats_bg;
    engine::Control* img_soldier;
    engine::Control* img_bust;
    engine::Control* par_quality;
    engine::Control* btn_get;
  };
  virtual SPageControls Shared() = 0;
  // A page's Shared(): its declared controls of those names.
  template <class Page>
  static SPageControls SharedOf(const Page& page) {
    return {page.lb_name,      page.img_quality,  page.lb_hp,       page.lb_atk,          page.img_medal,
            page.lb_medal,     page.img_medal_bg, page.btn_medal,   page.img_quality_max, page.img_medal_glow,
            page.img_stats_bg, page.img_soldier,  page.img_bust,    page.par_quality,     page.btn_get};
  }

  // The stats and the page's own control beside them slide in moving left and out moving right.
  void MakeSlideSets(engine::Control* beside);
  // The stats background and the get button, for the record at maximum values or for an own one.
  void ShowRecordKind(bool max);
  // The hero's soldier and bust.
  void ShowHeroImages();
  // The sound and the effect of a quality raise, at the hero's new quality.
  void PlayQualityUp();

  std::optional<int> hp_atk_drama;
  HeroPtr hero_hold;

 private:
  int fade_in_set = 0;
  int fade_out_set = 0;
};

#define PREFAB_CONTROLS_CHeroDevelopPrefab(ONE, ARRAY) \
  ONE(pgb_exp, Progress, 1)                            \
  ONE(lb_level, Label, 2)                              \
  ONE(lb_exp, Label, 3)                                \
  ONE(lb_next_exp, Label, 4)                           \
  ONE(lb_name, Label, 5)                               \
  ONE(img_bust, Image, 6)                              \
  ONE(img_soldier, Image, 7)                           \
  ONE(lb_strengthen, Label, 8)                         \
  ONE(btn_rank, Button, 9)                             \
  ARRAY(btn_slot, Button, 11, 6)                       \
  ARRAY(btn_equipped, Button, 21, 6)                   \
  ARRAY(btn_plus, Button, 31, 6)                       \
  ONE(img_medal, Image, 40)                            \
  ONE(lb_medal, Label, 41)                             \
  ONE(img_medal_bg, Image, 42)                         \
  ONE(btn_medal, Button, 43)                           \
  ONE(img_quality_max, Image, 44)                      \
  ONE(img_medal_glow, Image, 45)                       \
  ONE(lb_hp, Label, 46)                                \
  ONE(lb_atk, Label, 47)                               \
  ONE(btn_exp, Button, 50)                             \
  ONE(par_exp_ready, Particle, 51)                     \
  ONE(btn_get, Button, 52)                             \
  ONE(img_stats_bg, Image, 53)                         \
  ONE(img_quality, Image, 54)                          \
  ONE(par_quality, Particle, 55)                       \
  ONE(par_rank, Particle, 56)                          \
  ONE(par_rank_burst, Particle, 57)                    \
  ONE(par_rank_up, Particle, 58)                       \
  ONE(par_level_up, Particle, 59)                      \
  ARRAY(par_unlock, Particle, 61, 6)                   \
  ONE(par_common, Particle, 67)
class CHeroDevelopPrefab : public CHeroDetailsPrefab {
  PREFAB_SCENE_PIECE(CHeroDevelopPrefab, "/gui/hero_zhujiemian.gui")

  std::optional<int> is_max;
  int64_t last_lv = 0;
  int64_t last_exp = 0;
  int64_t pre_lv = 1;
  int threshold_value = 9;
  int around = 0;
  int64_t fianl_up_lv = 0;
  std::optional<int> label_drama_id;
  std::optional<int> drama_id;

  void CHeroDevelopPrefab_Init(HeroPtr record, std::optional<int> max);
  void CHeroDevelopPrefab_InitPos();
  void CHeroDevelopPrefab_OtherInit();
  void CHeroDevelopPrefab_UpdateAll(std::optional<EHeroEffect> effect, std::optional<int64_t> a = std::nullopt,
                                    std::optional<std::string> b = std::nullopt,
                                    std::optional<std::string> c = std::nullopt, bool after_event = true);
  void CHeroDevelopPrefab_UpdateHeroExp();
  void CHeroDevelopPrefab_UpdateHeroStrength(bool animated);
  void CHeroDevelopPrefab_UpdateEquip(std::optional<int64_t> put_item);
  void CurveAnimStrength(bool at_once);
  void CHeroDevelopPrefab_GetEquip(int slot);
  void CHeroDevelopPrefab_CheckEquip(int slot);
  void CHeroDevelopPrefab_StrengthenLvUp();
  void CHeroDevelopPrefab_ChickExp();
  void CHeroDevelopPrefab_CreatDramaData(double target, int64_t gained);
  void CHeroDevelopPrefab_DateInit();
  void CHeroDevelopPrefab_ProgerssRollAround();
  // Finishes the running bar and label animations at once.
  void FinishDramas();
  // The number of equipped marks shown.
  int ShownMarks() const;

  double FadeOut() override;

 protected:
  SPageControls Shared() override { return SharedOf(*this); }
  void VirtualShowed() override;

 private:
  void RollLabel(int64_t from, int64_t to, double time);
  // The share of the bar travel of one level: 1 over (1 - s0) + (around - 1) + s1.
  double LapShare() const;

  int strength_set = 0;
  int laps_done = 0;
  int stale_passes = 0;
  double s0 = 0;
  double s1 = 0;
  std::optional<int> strength_timer;
  std::optional<int> rank_timer;
};

class CHeroDevelopUI : public CUIBaseController {
  PREFAB_SCREEN(CHeroDevelopUI)
  CHeroDevelopPrefab* hero_develop = nullptr;
  int64_t hero_id = 0;
  std::optional<int> sign;

 protected:
  SCREEN_SHOW_HIDE
};

class CHeroDetailsMainUI : public CFramedScreen {
  PREFAB_SCREEN(CHeroDetailsMainUI)
  CVanoCommonBgPrefab* hero_bg = nullptr;
  int tab_sel = 1;
  int64_t hero_id = 0;
  std::optional<std::string> sign;

  void OnTabChanged(int tab_id);

 protected:
  SCREEN_SHOW_HIDE

 private:
  void RaiseOpen(const CSideTabRow& tab);
  std::optional<int> switch_call;
  bool back_shown = true;
};

SCREEN_MODULE(ui_hero_details)

}  // namespace game
