/*
 * Every piece here works on one edit copy of the armies held by Armies(): slot rows look up their
 * record in it by army id and slot instead of keeping the army themselves. A new soldier count
 * goes through UpdateSellNum, which adds the difference to running resource totals and then stores
 * the count. The cost rows read those totals against the player's holdings, and the confirm prices
 * whatever is short before sending the edit. The frame's back and close clear the edit copy first,
 * so a row can find its record gone and has to test for it.
 */
#include "game/script/army/ui_building_army_manage.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/audio.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/army/army_formation.h"
#include "game/script/army/army_ui_common.h"
#include "game/script/building/building_info.h"
#include "game/script/building/building_prefab.h"
#include "game/script/common/common_function.h"
#include "game/script/diamond_cost.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"
#include "game/script/hero/hero_info_mgr.h"
#include "game/script/player/player_attribute.h"
#include "game/script/player/player_properties.h"
#include "game/script/tech/tech_mgr.h"

namespace game {

using game_client::Armies;
using game_client::Player;

namespace {

// Above this the totals, or the holdings, of the cost rows are written short.
constexpr int64_t kShortLimit = 10000000000;
// Index i means the same resource here, in kKinds and in the control arrays rlb_cost, img_res and
// btn_res_add. Index 3 is the reserve, which UpadteExpend and GetDiamondCost treat apart, so a
// reordering has to touch all of these.
constexpr std::array<ECurrencyType, 4> kCurrencies = {ECurrencyType::Resource1, ECurrencyType::Resource2,
                                                      ECurrencyType::Resource3, ECurrencyType::Reserve};
constexpr std::array<EResourceInBackpackType, 4> kKinds = {EResourceInBackpackType::Res1, EResourceInBackpackType::Res2,
                                                           EResourceInBackpackType::Res3,
                                                           EResourceInBackpackType::Reserve};

// The total is signed: above zero is what the edit costs, below zero is what it gives back.
int64_t Total(int i) { return Armies().GetResAddOrLessByType(static_cast<int>(kCurrencies[static_cast<std::size_t>(i)])); }
// A resource the player has no value for counts as 0 held.
int64_t Held(int i) { return Player().GetResource(static_cast<int>(kKinds[static_cast<std::size_t>(i)])).value_or(0); }

std::string Number(int64_t value, bool short_form) {
  return short_form ? convertUnit(value) : g_fnConvertUnitByDigit(value, 6);
}

// Discards the edit copy, then does what the frame's button does.
std::function<void()> Discarding(std::function<void()> then) {
  return [then = std::move(then)] {
    // Cleared before the button's action runs, so whatever that action shows or redraws no longer
    // meets the abandoned edit.
    Armies().ClearAdjustArmyInfo();
    then();
  };
}

void TapOnRelease(CPrefabGui& piece, engine::Control* control, std::function<void()> fn) {
  piece.SetButton(control, [fn = std::move(fn)](const engine::ControlInput&) { fn(); }, EBtnSoundType::Normal);
}

}  // namespace

CArmyManagePrefab::CArmyManagePrefab(int64_t army, int slot_number)
    : CPrefabGui(kTypeName), army_id(army), slot(slot_number) {}

// Uses find at both levels, so asking for a missing army or slot adds no record to the edit copy.
// The pointer leads into the map itself: use it within the call and look it up again later.
CArmyHeroInfo* CArmyManagePrefab::ArmyInfo() const {
  auto army = Armies().arr_adjust_army_info.find(army_id);
  if (army == Armies().arr_adjust_army_info.end()) return nullptr;
  auto it = army->second.army_hero.find(slot);
  return it == army->second.army_hero.end() ? nullptr : &it->second;
}

void CArmyManagePrefab::VirtualScrollListInitFinish() {
  const CArmyHeroInfo* info = ArmyInfo();
  const bool hero = info && info->HaveHero();
  // A slot without a hero gets a maximum of 0, which holds the count at 0 and hides the slider
  // knob.
  max_num = hero ? Armies().GetMaxSoldierNum(info->hero_id) : 0;
  soldier_num = info ? info->soldier_num : 0;
  // The stepper takes max_num and soldier_num as they are now, so both must be set before this.
  // Its callback only records the value and leaves the clamping, display and storing to
  // UpdateSellNum.
  add_sub_obj = std::make_unique<CUpdateAddOrSubNumber>(
      nullptr, lb_count, btn_add, btn_sub, 0, static_cast<double>(max_num), 1,
      [this](double value, double, int, CUpdateAddOrSubBase*) {
        soldier_num = static_cast<int64_t>(value);
        UpdateSellNum();
      },
      1, static_cast<double>(soldier_num));
  DragCtrl(btn_drag->id, img_track->id);
  for (engine::Control* c : {btn_head, btn_frame})
    TapOnRelease(*this, c, [this] {
      // Looked up at the tap rather than captured when the row is built, because the edit copy may
      // have changed or gone since then.
      const CArmyHeroInfo* slot_info = ArmyInfo();
      Raise(EVTID::BUILDING_ARMY_HERO_SELECT_OPEN,
                           engine::Args(slot_info ? static_cast<int>(slot_info->hero_id) : 0, std::to_string(army_id),
                                        std::to_string(slot)));
    });
  for (engine::Control* c : {btn_soldier, btn_soldier_level, btn_soldier_bg})
    TapOnRelease(*this, c, [this] {
      const CArmyHeroInfo* slot_info = ArmyInfo();
      // Soldiers belong to a hero, so without one the tap does nothing.
      if (!slot_info || !slot_info->HaveHero()) return;
      Raise(EVTID::BUILDING_ARMY_SOLDIER_SELECT_OPEN,
                           engine::Args(0, std::to_string(army_id), std::to_string(slot)));
    });
  // This first call can already change the edit: a stored count of 1200 with a maximum of 1000
  // becomes 1000, and -200 goes into the totals.
  UpdateSellNum();
  UpdateArmyInfo();
}

// The stepper, the slider and the row's set-up all end here, which keeps the label, knob, stepper,
// record and totals on one number.
void CArmyManagePrefab::UpdateSellNum() {
  soldier_num = std::clamp<int64_t>(soldier_num, 0, max_num);
  // Skipped at a maximum of 0, where the division has no meaning; the knob is hidden then.
  if (max_num > 0)
    SetDragCtrlProgress(btn_drag->id, static_cast<double>(soldier_num) / static_cast<double>(max_num), std::nullopt);
  btn_drag->visible = max_num > 0;
  lb_count->text = std::to_string(soldier_num) + g_fnStringFormat("lang_common_slash") + std::to_string(max_num);
  // add_sub_obj is still null while the stepper is being constructed, so a callback that early
  // must not reach through it.
  if (add_sub_obj) add_sub_obj->UpdateNowNum(static_cast<double>(soldier_num));
  CArmyHeroInfo* info = ArmyInfo();
  if (!info || !info->HaveHero() || !info->soldier_info) return;
  // Only the difference from the record goes into the totals: from 300 to 450 soldiers adds the
  // cost of 150. Storing the new count afterwards makes a repeated call yield 0 and charge nothing
  // twice.
  const int64_t change = soldier_num - info->soldier_num;
  if (change != 0) Armies().ChangeResAddOrLessBySoldierNumAndSoldierInfo(change, *info->soldier_info);
  info->soldier_num = soldier_num;
}

void CArmyManagePrefab::UpdateArmyInfo() { InitHeroSelect(); }

// The blank images are set first, so a slot that lost its hero or soldiers does not keep the old
// ones when the function returns early.
void CArmyManagePrefab::InitHeroSelect() {
  btn_head->image = CHeroInfoMgr::GetEmptyHeroIcon();
  btn_frame->image = "/image/gui_2/xcz_icon_di1.png";
  btn_soldier_bg->image = "/image/icon/troops/diban_1.png";
  const CArmyHeroInfo* info = ArmyInfo();
  const bool hero = info && info->HaveHero() && info->soldier_info;
  btn_soldier->visible = hero;
  btn_soldier_level->visible = hero;
  if (!hero) return;
  // A hero that is not among the owned ones keeps the blank face, while its soldiers are still
  // shown.
  if (const CHeroInfo* owned = army_ui::OwnedHero(info->hero_id)) army_ui::ShowHeroFace(*owned, btn_head, btn_frame);
  army_ui::ShowSoldier(*info->soldier_info, btn_soldier_bg, btn_soldier_level, btn_soldier);
}

// Rounds down to whole soldiers: 0.4567 of 1000 gives 456, and UpdateSellNum then moves the knob
// to 0.456. Only the far end of the track is sure to give the full maximum.
void CArmyManagePrefab::VirtualDrageCtrlProgress(int button_id, double progress_x, double) {
  if (button_id != btn_drag->id) return;
  soldier_num = static_cast<int64_t>(std::floor(std::clamp(progress_x, 0.0, 1.0) * static_cast<double>(max_num)));
  UpdateSellNum();
}

// Raises the same event as a filled slot does, with hero id 0 because there is no current hero.
void CNoArmyManagePrefab::VirtualScrollListInitFinish() {
  TapOnRelease(*this, btn_add_hero, [this] {
    Raise(EVTID::BUILDING_ARMY_HERO_SELECT_OPEN,
                         engine::Args(0, std::to_string(army_id), std::to_string(slot)));
  });
}

void CArmyTechPromptPrefab::VirtualScrollListInitFinish() {
  lb_text->text = g_fnStringFormat("bingli_tech_prompt");
  SetButton(btn_go, [this](const engine::ControlInput&) { OnClick(); }, EBtnSoundType::Normal,
            {lb_text->id, img_icon->id});
}

void CArmyTechPromptPrefab::OnClick() { army_ui::OpenResearch(kSlotTech); }

CArmyManageMainPrefab::CArmyManageMainPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  for (std::size_t i = 0; i < btn_res_add.size(); ++i) {
    // The tag carries the row's currency, and the handler reads it back from the button when
    // tapped.
    btn_res_add[i]->tag = static_cast<int>(kCurrencies[i]);
    TapOnRelease(*this, btn_res_add[i], [this, i] { UseResItem(btn_res_add[i]->tag); });
  }
  // These numbers are the ones UpdateAll adds rows with: 0 a filled slot, 1 the dividing line, 2
  // the research pointer, 3 an empty slot. Change both places together.
  scl_list->list()->SetTemplate(0, kSlotLayout);
  scl_list->list()->SetTemplate(1, kLineLayout);
  scl_list->list()->SetTemplate(2, kTechLayout);
  scl_list->list()->SetTemplate(3, kEmptyLayout);
  TapOnRelease(*this, btn_formation, [this] { OpenFormation(); });
  TapOnRelease(*this, btn_confirm, [this] { ChangeArmy(); });
  TapOnRelease(*this, btn_auto_supply, [this] { ToggleAutoSupply(); });
  TapOnRelease(*this, btn_supply_area, [this] { ToggleAutoSupply(); });
}

void CArmyManageMainPrefab::VirtualShowed() {
  lb_formation->text = g_fnStringFormat("formation");
  lb_group_title->text = g_fnStringFormat("main_group");
  lb_expend_title->text = g_fnStringFormat("main_expend");
  lb_confirm->text = g_fnStringFormat("confirm");
  lb_auto_supply->text = g_fnStringFormat("auto_supply_desc");
  for (int i = 0; i < 4; ++i)
    img_res[i]->image =
        std::string(CPlayerAttribute::GetResourceIcon(static_cast<int>(kKinds[static_cast<std::size_t>(i)])).value_or(""));
  RefreshFormation();
}

// army_id has to be set first, since both calls below read the edit copy through it.
void CArmyManageMainPrefab::InitArmy(int64_t army) {
  army_id = army;
  ShowAutoSupply();
  UpdateAll();
}

void CArmyManageMainPrefab::UpdateAll() {
  army_ui::ListCount slots = army_ui::CountOf(ZPlayerProperties::survivors_deploy, EArmyAttribute::MaxHeroInArmy);
  // A count the server left out of range shows as the slots that exist.
  slots.value = std::clamp<int64_t>(slots.value, 0, EArmyAttribute::MaxHeroInArmy);
  army_ui::FillList<CArmyTechPromptPrefab>(*this, scl_list, slots, [&] {
    // Slots are numbered from 1, as in the keys of the edit copy.
    for (int slot = 1; slot <= slots.value; ++slot) {
      const CArmyHeroInfo* hero = Armies().GetAdjustArmyHeroInfoByArmyIdAndSlot(army_id, slot);
      if (hero && hero->HaveHero()) AddScrollListNode<CArmyManagePrefab>(scl_list, 0, army_id, slot);
      else AddScrollListNode<CNoArmyManagePrefab>(scl_list, 3, army_id, slot);
      // A line follows each slot except the last possible one: with five possible and three
      // unlocked there are three lines, with all five unlocked there are four.
      if (slot != EArmyAttribute::MaxHeroInArmy) AddScrollListNode<CBuildingComLinePrefab>(scl_list, 1);
    }
  }, 2);
  // Read after the rows are added, as a row's set-up may itself change the totals.
  UpadteExpend();
  UpadteHeroGroup();
  RefreshFormation();
}

// Runs on every tick as well as on changes. The first pass reads all four rows, because one large
// number switches its whole column to the short form; holdings and totals decide this separately.
void CArmyManageMainPrefab::UpadteExpend() {
  std::array<int64_t, 4> t{}, h{};
  bool short_totals = false, short_held = false;
  for (int i = 0; i < 4; ++i) {
    t[static_cast<std::size_t>(i)] = Total(i);
    h[static_cast<std::size_t>(i)] = Held(i);
    short_totals = short_totals || t[static_cast<std::size_t>(i)] > kShortLimit;
    short_held = short_held || h[static_cast<std::size_t>(i)] > kShortLimit;
  }
  const int64_t cap = army_ui::ReserveCap();
  for (int i = 0; i < 4; ++i) {
    const int64_t total = t[static_cast<std::size_t>(i)], held = h[static_cast<std::size_t>(i)];
    std::string text;
    // A reserve that would reach the cap is shown as the cap. With 900 held, a total of -200 and a
    // cap of 1000, the sum 1100 is shown as 1000 with a cost of 0; any other resource would show
    // 1100.
    if (i == 3 && (total < 0 ? held - total : held) >= cap) {
      text = g_fnStringFormat("building_resource_max", Number(cap, short_held), Number(std::max<int64_t>(total, 0), short_totals));
    } else if (total >= 0) {
      text = g_fnStringFormat(total > held ? "tech_precondition_resource_invalid" : "tech_precondition_resource",
                              Number(held, short_held), Number(total, short_totals));
    } else {
      text = g_fnStringFormat("tech_precondition_resource", Number(held - total, short_held), "0");
    }
    rlb_cost[i]->text = text;
    // Holding exactly the total is enough, so the add button appears only for a real shortfall.
    btn_res_add[i]->visible = total > held;
  }
}

void CArmyManageMainPrefab::UpadteHeroGroup() {
  const auto [first, first_count, second, second_count] = Armies().GetAdjustGroupNameAndNumByArmyId(army_id);
  const CHeroInfoMgr* heroes = game_client::Find(&CGameClient::mgr_hero_info);
  struct Line {
    int64_t group;
    int count;
    engine::Control *name, *number;
  };
  // Pairs each group with its own two labels so that one loop body serves both. Group id 0 means
  // there is no such group, and its labels are hidden.
  for (const Line& line : {Line{first, first_count, lb_group_name_1, lb_group_count_1},
                           Line{second, second_count, lb_group_name_2, lb_group_count_2}}) {
    line.name->visible = line.group != 0;
    line.number->visible = line.group != 0;
    if (line.group == 0) continue;
    const SHeroGroup* row = heroes ? heroes->GetHeroGroupById(line.group) : nullptr;
    // With no hero manager or no table row, the name stays blank but the count is still shown.
    line.name->text = row ? g_fnStringFormat(row->group_name) : std::string();
    line.number->text = std::to_string(line.count) + "/5";
  }
}

// The picture is drawn to the size of its control. The image is assigned on every call, even when
// nothing could be drawn, so an earlier army's picture does not linger.
void CArmyManageMainPrefab::RefreshFormation() {
  const CArmyFormation* formation = army_formation::Find();
  const std::optional<std::string> image =
      formation ? formation->DrawFormation(army_id, img_formation->width, img_formation->height) : std::nullopt;
  img_formation->image = image.value_or("");
}

void CArmyManageMainPrefab::OpenFormation() {
  const SAdjustArmy* army = Armies().GetAdjustArmyInfoById(army_id);
  // Judged on the edit copy, so a hero just placed but not yet saved counts; a missing army counts
  // as having none.
  const bool any = army && std::any_of(army->army_hero.begin(), army->army_hero.end(),
                                       [](const auto& slot) { return slot.second.hero_id > 0; });
  if (!any) {
    Tip(g_fnStringFormat("format_army_with_no_hero"));
    return;
  }
  if (CArmyFormation* formation = army_formation::Find()) formation->StartSetting(army_id);
}

// The choice goes into the edit copy and takes effect with the confirm. ShowAutoSupply then reads
// it back, so the button shows what the copy really holds.
void CArmyManageMainPrefab::ToggleAutoSupply() {
  auto_supply = auto_supply == 1 ? 0 : 1;
  Armies().ChangeAdjustArmyAutoSupply(army_id, auto_supply);
  ShowAutoSupply();
}

void CArmyManageMainPrefab::ShowAutoSupply() {
  // Any stored value other than 1 is taken as off.
  auto_supply = Armies().GetAdjustAutoSupplyById(army_id) == 1 ? 1 : 0;
  const char* image = auto_supply == 1 ? kSupplyOn : kSupplyOff;
  btn_auto_supply->image = image;
  btn_auto_supply->pressed_image = image;
}

std::optional<int64_t> CArmyManageMainPrefab::GetDiamondCost() const {
  // A total of 500 with 300 held is short by 200; a covered or negative total gives none rather
  // than a negative amount, so a surplus in one row never lowers the price of another.
  auto shortfall = [](int i) -> std::optional<int64_t> {
    const int64_t s = Total(i) - Held(i);
    return s > 0 ? std::optional<int64_t>(s) : std::nullopt;
  };
  const std::optional<int64_t> resources = g_fnCalcDiamondNeed(std::nullopt, shortfall(0), shortfall(1), shortfall(2));
  if (!resources) return std::nullopt;
  int64_t cost = *resources;
  // The reserve has its own price function, and its cost is added to that of the three resources.
  // If either price is missing the whole result is none, never a partial sum.
  if (const std::optional<int64_t> reserve = shortfall(3)) {
    const std::optional<int64_t> price = g_fnCalcDiamondBuyRes(static_cast<int>(ECurrencyType::Reserve), *reserve);
    if (!price) return std::nullopt;
    cost += *price;
  }
  return cost;
}

void CArmyManageMainPrefab::ChangeArmy() {
  const std::optional<int64_t> cost = GetDiamondCost();
  // No price means nothing is sent and the edit stays open; a price of 0 is different and saves at
  // once.
  if (!cost) return;
  const int64_t d = *cost;
  const int64_t army = army_id;
  // Captures the army and the price by value, not the page, so the answer to the question still
  // sends what was asked about even if the page has moved on.
  auto save = [army, d] { Armies().SendArmyEdit(d, army); };
  if (d <= 0) {
    save();
    return;
  }
  g_fnTooltipTitleOkCancel(
      0, g_fnStringFormat("bingli_diamond_supple", g_fnConvertUnitByDigit(d, 6)),
      [save, d] {
        // The balance is compared when the player agrees, because it may have changed while the
        // question was open. Too few diamonds leads to the diamond tip, and nothing is sent.
        if (d > Player().GetDiamond()) {
          Raise(EVTID::GET_DIAMOND_TIP_OPEN);
          return;
        }
        save();
      },
      std::string("bingli_diamond_supple_title"));
}

void CArmyManageMainPrefab::UseResItem(int currency) {
  const std::optional<EResourceInBackpackType> kind = g_fnGetResInBackpackByCurrencyType(static_cast<ECurrencyType>(currency));
  if (!kind) return;
  // Relies on the kinds being numbered from 1 in the order of kKinds: kind 2 gives index 1. A kind
  // outside that run would index past the arrays.
  const int i = static_cast<int>(*kind) - 1;
  Raise(EVTID::BUILDING_RESOURCE_ITEM_OPEN, engine::Args(static_cast<int>(*kind), std::to_string(Total(i))));
}

CBuildingArmyManageUI::CBuildingArmyManageUI(std::string name)
    : CArmyScreenUI(std::move(name), "army_change", Discarding([] { CUIManage::Singleton().Return(); }),
                    {EVTID::BUILDING_ARMY_MANAGE_OPEN,
                     EVTID::BUILDING_ARMY_MANAGE_CLOSE,
                     {EVTID::BUILDING_ARMY_MANAGE_UPDATE_HERO, EVTID::TECH_ITEM_UPDATE}}) {
  // Wraps the close action the frame already has, so closing discards the edit just as the back
  // button does.
  ui_bg->fn_close = Discarding(std::move(ui_bg->fn_close));
  // This event and the next redraw only the cost rows or the picture, leaving the slot list and
  // its sliders alone; the refill goes through UpdateAll instead.
  SetEventCallback(EVTID::BUILDING_ARMY_MANAGE_UPDATE_RES, [this](const engine::EventArgs&) { ui_main->UpadteExpend(); },
                   false);
  SetEventCallback(EVTID::HERO_FORMATION_UPDATE, [this](const engine::EventArgs&) { ui_main->RefreshFormation(); },
                   false);
}

void CBuildingArmyManageUI::VirtualOpen(const engine::EventArgs& args) {
  OnOpen(args.i, args.HasText(1) ? WholeNumber(args.Text(1)) : std::nullopt);
}

// Both fields are set before Open, since Redraw passes army on to InitArmy.
void CBuildingArmyManageUI::OnOpen(int64_t army_id, std::optional<int64_t> flag) {
  army = army_id;
  is_out = flag;
  Open();
}

void CBuildingArmyManageUI::OnClose(int sound_kind, bool saved) {
  // Kind 0 and kinds beyond the table close silently, so the table's entry 0 is not played here.
  if (sound_kind >= 1 && sound_kind < static_cast<int>(g_add_soldiers_sound.size()))
    g_audio.fnPlaySfx(g_add_soldiers_sound[static_cast<std::size_t>(sound_kind)], kBuildingSoundChannel);
  Leave();
  // An unset flag compares unequal to 1, so only a flagged open followed by a save closes the
  // barracks as well. The reset makes the flag count once.
  if (is_out == 1 && saved) {
    Raise(EVTID::BUILDING_ARMY_CLOSE);
    is_out.reset();
  }
}

SCREEN_MODULE_SETUP(ui_building_army_manage, CBuildingArmyManageUI)

}  // namespace game
