// The pages of the gift-pack window: the growth fund with its level rows, the three cycle funds
// side by side, and the item gift with its rewards grouped by item type.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/script/activity_recharge/ui_recharge_activity.h"
#include "layouts/activity_chengzhang_item.h"
#include "layouts/activity_libao_item02_1.h"
#include "layouts/recharges_houchong_item2.h"

namespace game {

// Declares the pages the gift-pack window switches between, and the rows and cells that fill their
// scroll lists. Each page derives from CRechargeActivityPrefab, directly or through
// CFundGiftPagePrefab, and is built for one offer kind. The window hands the chosen page its offer
// through selected_act and then calls VirtualCActivityPrefabOnRefresh; while the window is shown,
// a one-second timer drives VirtualCActivityPrefabOnRefreshTime. Rows get their data in the
// constructor and fill their controls later, in VirtualScrollListInitFinish. Offers, bonuses and
// hero data are held as plain pointers, so they have to outlive the rows that show them.
class CBonus;
class CHeroInfo;

// Colours a hero's name by the quality's text and background colours.
void g_fnRechargeActivityColourHeroName(engine::Control* label, int quality);

// ---------------------------------------------------------------- growth fund

#define PREFAB_CONTROLS_CDevelopFundItemPrefab LAYOUT_activity_chengzhang_item
class CDevelopFundItemPrefab final : public CPrefabGui {
  PREFAB_PIECE(CDevelopFundItemPrefab)
  CDevelopFundItemPrefab(int64_t level, CRechargeActivity* offer);
  // Public, so code that holds the row can redraw it in place without rebuilding the list.
  void Draw();

  int64_t level;
  CRechargeActivity* selected_act;

 protected:
  void VirtualScrollListInitFinish() override;

 private:
  void OnPick();
};

// The layout the growth fund and the item gift share.
#define PREFAB_CONTROLS_CFundGiftPagePrefab(ONE, ARRAY) \
  ONE(lb_percent, Label, 1)                             \
  ONE(lb_title, Label, 2)                               \
  ONE(lb_desc, Label, 3)                                \
  ONE(lb_total, Label, 4)                               \
  ONE(img_vip, Image, 5)                                \
  ONE(lb_vip, Label, 6)                                 \
  ONE(btn_buy, Button, 7)                               \
  ONE(lb_price, Label, 8)                               \
  ONE(img_diamond, Image, 9)                            \
  ONE(img_time, Image, 10)                              \
  ONE(lb_countdown, Label, 11)                          \
  ONE(scl_list, ScrollList, 12)
// Adds the shared controls and layout but overrides no hook, so each derived page decides what to
// draw in them and when.
class CFundGiftPagePrefab : public CRechargeActivityPrefab {
 public:
  static constexpr const char* kLayout = "/gui/activity_chengzhang.gui";
  // Takes the type name from the derived class, so two page types can share one layout and still
  // be told apart. Unlike the base constructor it has no layout parameter, because the layout is
  // fixed by kLayout.
  CFundGiftPagePrefab(const char* type_name, engine::Scene* scene, int32_t kind);
  // These numbers run from 1 to 12 and stay clear of 100, which the base class uses for
  // scl_activity in the same loaded layout.
  PREFAB_CONTROLS(PREFAB_CONTROLS_CFundGiftPagePrefab)
};

class CDevelopFundPrefab final : public CFundGiftPagePrefab {
  PREFAB_TYPE(CDevelopFundPrefab)
  static constexpr const char* kRowLayout = "/gui/activity_chengzhang_item.gui";
  static constexpr int32_t kRechargeId = 10000;
  CDevelopFundPrefab(engine::Scene* scene, int32_t kind);
  void VirtualCActivityPrefabOnRefresh() override;
  // Ticks reach just the page held in the window's ui_main. A page that was not selected keeps its
  // old countdown text until it is refreshed or ticked again.
  void VirtualCActivityPrefabOnRefreshTime() override;
  // The window calls the refresh hooks but not this one; a purchase starts from the page's own
  // button.
  void VirtualCActivityPrefabOnClickBuy() override;
  // Called in place of a full refresh when an offer update arrives while this fund is selected.
  // The title list is then left alone, and the player's place in it is kept.
  void VirtualCActivityPrefabOnRefreshItem() override;
  // The attention animation on the buy button, its price and its icon.
  void ShowBuy();
  // Lives as long as the page, which the window builds once and reuses, so selecting another offer
  // does not by itself set it back to 0.
  int show_buy_plays = 0;

 private:
  void DrawHeader();
};

// ---------------------------------------------------------------- cycle funds

#define PREFAB_CONTROLS_CRechargeFundActivityPrefab(ONE, ARRAY) \
  ARRAY(lb_day, Label, 11, 3)                                   \
  ARRAY(img_day, Image, 21, 3)                                  \
  ARRAY(lb_duration, Label, 31, 3)                              \
  ARRAY(lb_percent, Label, 41, 3)                               \
  ARRAY(lb_vip, Label, 51, 3)                                   \
  ARRAY(lb_day2, Label, 61, 3)                                  \
  ARRAY(img_day2, Image, 71, 3)                                 \
  ARRAY(lb_left, Label, 81, 3)                                  \
  ARRAY(btn_buy, Button, 91, 3)
class CRechargeFundActivityPrefab final : public CRechargeActivityPrefab {
  PREFAB_PIECE(CRechargeFundActivityPrefab, "/gui/recharge_jijin.gui")
  CRechargeFundActivityPrefab(engine::Scene* scene, int32_t kind);
  void VirtualCActivityPrefabOnRefresh() override;
  void VirtualCActivityPrefabOnRefreshTime() override;
  // Three funds share this page, so the buyer's choice has to travel as an argument. The base hook
  // VirtualCActivityPrefabOnClickBuy takes none and keeps its empty body here.
  void OnClickBuy(int cycle_id);
};

// ---------------------------------------------------------------- item gift

#define PREFAB_CONTROLS_CRechargeActivityItemPrefab LAYOUT_activity_libao_item02_1
// One reward cell: a bonus slot.
class CRechargeActivityItemPrefab final : public CPrefabGui {
  PREFAB_PIECE(CRechargeActivityItemPrefab)
  CRechargeActivityItemPrefab(CBonus* bonus, int idx) : CPrefabGui(kTypeName), bonus(bonus), idx(idx) {}
  // Neither copied nor owned: the bonus must stay alive for as long as the cell is in a list.
  CBonus* bonus;
  // The constructor takes the bonus first and this second, while CRechargeGiftLinePrefab::Slots
  // pairs an int with a bonus the other way round.
  int idx;

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CRechargeGiftGroupPrefab(ONE, ARRAY) ONE(lb_name, Label, 1)
class CRechargeGiftGroupPrefab final : public CPrefabGui {
  PREFAB_PIECE(CRechargeGiftGroupPrefab)
  explicit CRechargeGiftGroupPrefab(std::string name) : CPrefabGui(kTypeName), name(std::move(name)) {}
  std::string name;

 protected:
  // The text is set here and not in the constructor, which just stores the name, because lb_name
  // has to be bound before it can be written.
  void VirtualScrollListInitFinish() override { lb_name->text = name; }
};

#define PREFAB_CONTROLS_CRechargeGiftLinePrefab(ONE, ARRAY) ONE(scl_cells, ScrollList, 1)
// A list row that itself holds a scroll list, which is how cells come to stand side by side inside
// a vertical list.
class CRechargeGiftLinePrefab final : public CPrefabGui {
  PREFAB_PIECE(CRechargeGiftLinePrefab)
  static constexpr const char* kCellLayout = "/gui/activity_libao_item02_1.gui";
  using Slots = std::vector<std::pair<int, CBonus*>>;
  explicit CRechargeGiftLinePrefab(Slots slots, const char* cell_layout = kCellLayout)
      : CPrefabGui(kTypeName), slots(std::move(slots)), cell_layout(cell_layout) {}
  // The line owns this vector, moved in from the caller, but not the bonuses it points to.
  Slots slots;
  // Kept as a bare pointer, so pass a string with static lifetime, such as a kCellLayout constant.
  // A page with other cell art can pass its own layout here.
  const char* cell_layout;

 protected:
  void VirtualScrollListInitFinish() override;
};

// Serves both SpeedGift and SoldierGift. The window makes a separate object for each, so the two
// share no state.
class CRechargeGiftPrefab final : public CFundGiftPagePrefab {
  PREFAB_TYPE(CRechargeGiftPrefab)
  static constexpr const char* kGroupLayout = "/gui/activity_libao_item01.gui";
  static constexpr const char* kLineLayout = "/gui/activity_libao_item01_2.gui";
  // A group of 14 rewards, for example, needs three lines: 6, 6 and 2.
  static constexpr int kCellsPerLine = 6;
  CRechargeGiftPrefab(engine::Scene* scene, int32_t kind);
  void VirtualCActivityPrefabOnRefresh() override;
  void VirtualCActivityPrefabOnRefreshTime() override;
  void VirtualCActivityPrefabOnClickBuy() override;

 private:
  bool Timed() const;
};

// ---------------------------------------------------------------- hero gift

#define PREFAB_CONTROLS_CHeroRechargeActivityPrefab(ONE, ARRAY) \
  ONE(img_bust, Image, 1)                                       \
  ONE(lb_name, Label, 2)                                        \
  ONE(lb_countdown, Label, 3)                                   \
  ONE(btn_buy, Button, 4)                                       \
  ONE(lb_price, Label, 5)                                       \
  ONE(img_diamond, Image, 6)                                    \
  ONE(scl_rewards, ScrollList, 7)                               \
  ONE(lb_offer_name, Label, 8)                                  \
  ONE(img_soldier, Image, 9)                                    \
  ONE(lb_atk, Label, 10)                                        \
  ONE(lb_hp, Label, 11)
// Built for five hero kinds. For HeroMediumBuy and HeroBigBuy the window shows
// CFirstRechargeActivityPrefab instead when the offer's first bonus is a hero.
class CHeroRechargeActivityPrefab final : public CRechargeActivityPrefab {
  PREFAB_PIECE(CHeroRechargeActivityPrefab, "/gui/recharge_suipian.gui")
  static constexpr const char* kRowLayout = "/gui/recharge_suipian_item0.gui";
  static constexpr const char* kCellLayout = "/gui/recharge_suipian_item1.gui";
  // Seven rewards, for example, take three rows: 3, 3 and 1.
  static constexpr int kCellsPerRow = 3;
  CHeroRechargeActivityPrefab(engine::Scene* scene, int32_t kind);
  void VirtualCActivityPrefabOnRefresh() override;
  void VirtualCActivityPrefabOnRefreshTime() override;
  void VirtualCActivityPrefabOnClickBuy() override;
};

// ---------------------------------------------------------------- first recharge

#define PREFAB_CONTROLS_CFirstRechargeItemPrefab LAYOUT_recharges_houchong_item2
// One skill row of the first-recharge page.
class CFirstRechargeItemPrefab final : public CPrefabGui {
  PREFAB_PIECE(CFirstRechargeItemPrefab)
  static constexpr double kMinHeight = 87;
  CFirstRechargeItemPrefab(int64_t skill, const CHeroInfo* hero, int index, double offset_x, double offset_y)
      : CPrefabGui(kTypeName), hero_skill(skill), hero_info(hero), index(index), offset_x(offset_x), offset_y(offset_y) {}
  int64_t hero_skill;
  // Read-only and not owned; it must outlive the row.
  const CHeroInfo* hero_info;
  int index;
  double offset_x, offset_y;

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CFirstRechargeActivityPrefab(ONE, ARRAY) \
  ONE(img_bust, Image, 1)                                        \
  ONE(lb_name, Label, 2)                                         \
  ONE(lb_level, Label, 3)                                        \
  ONE(btn_main, Button, 4)                                       \
  ONE(scl_skill, ScrollList, 5)                                  \
  ONE(img_soldier, Image, 6)                                     \
  ONE(lb_atk, Label, 7)                                          \
  ONE(lb_hp, Label, 8)                                           \
  ONE(btn_hero_buy, Button, 9)                                   \
  ONE(lb_price, Label, 10)                                       \
  ONE(img_diamond, Image, 11)                                    \
  ONE(lb_countdown, Label, 12)                                   \
  ONE(img_time, Image, 13)                                       \
  ONE(lb_info, Label, 14)
// The first-recharge reward, and the hero offers whose first reward is a hero.
class CFirstRechargeActivityPrefab final : public CRechargeActivityPrefab {
  PREFAB_PIECE(CFirstRechargeActivityPrefab, "/gui/recharge_shouchong.gui")
  static constexpr const char* kSkillLayout = "/gui/recharges_houchong_item2.gui";
  CFirstRechargeActivityPrefab(engine::Scene* scene, int32_t kind);
  void VirtualCActivityPrefabOnRefresh() override;
  void VirtualCActivityPrefabOnRefreshTime() override;
  void VirtualCActivityPrefabOnClickBuy() override;

 private:
  // The inherited kind stays FirstRecharge even while this page stands in for a hero offer, so it
  // cannot tell the two uses apart. The offer on show is the one in selected_act.
  bool HeroBuy() const;
  void DrawButtons();
  void DrawHero();
};

}  // namespace game
