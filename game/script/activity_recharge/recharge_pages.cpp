/*
 * Draws the pages of the paid-offer window and turns their clicks into store orders, diamond
 * purchases or pick requests. A page rebuilds its controls in VirtualCActivityPrefabOnRefresh and
 * rewrites the time-dependent text in VirtualCActivityPrefabOnRefreshTime, reading the state held
 * by the recharge managers and by selected_act. Clicks change none of that state here; a page
 * shows a purchase or a pick once it is redrawn from updated manager data. List rows are separate
 * prefabs that keep pointers to the offer, bonus or hero they show, so those objects must outlive
 * the rows.
 */
#include "game/script/activity_recharge/recharge_pages.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/audio.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/script_common_function.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/uimanage.h"
#include "game/login_res/login_3rd_platform.h"
#include "game/script/activity_recharge/recharge_activity_mgr.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/backpack/item_one.h"
#include "game/script/bonus/bonus_mgr.h"
#include "game/script/building/building_info.h"
#include "game/script/common/control_fly_mgr.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/hero/hero_info.h"
#include "game/script/hero/hero_info_mgr.h"
#include "game/script/player/player_attribute.h"
#include "game/script/purchase_mgr.h"
#include "game/script/game_enum.h"
#include "game/script/utils/utils_gui.h"

namespace game {

namespace {

std::string Number(int64_t n) { return g_fnConvertUnitByDigit(n, 10); }

// Text that is not a whole number counts as 0, so the "" that GetTatalValue returns without a
// chest row is drawn as 0.
int64_t WholeOrZero(const std::string& text) { return WholeNumber(text).value_or(0); }

// Gives "" while the purchase manager is absent or its item list lacks the product, so a button
// drawn that early has no price until a later redraw looks it up again.
std::string PriceText(int32_t product_id) {
  const CPurchaseMgr* purchase = game_client::Find(&CGameClient::mgr_purchase);
  if (!purchase) return "";
  auto it = purchase->GetPurchaseItems().find(product_id);
  return it == purchase->GetPurchaseItems().end() ? "" : it->second->GetPrice_TextWithCurrency();
}

void SetButtonImage(engine::Control* button, const std::string& image) {
  button->image = image;
  button->pressed_image = image;
}

// Without an offer this formats zero seconds rather than failing, so the pages can call it before
// checking selected_act.
std::string Countdown(const CRechargeActivity* offer) {
  return g_convert_time_to_str(static_cast<double>(offer ? offer->GetRemainTime() : 0));
}

// The store recharge id by which a cycle fund is ordered.
int32_t FundOrderId(int cycle_id) {
  // Cycle ids run from 1 to 3; 0 stands for no product and is not reached from OnClickBuy, which
  // rejects other ids first.
  switch (cycle_id) {
    case 1: return kMonthFundProductId;
    case 2: return kQuarterFundProductId;
    case 3: return kYearFundProductId;
    default: return 0;
  }
}

// The order must match the five lists of GetSpeedOrSoldierGiftOrderBonusArr, because the gift page
// uses one index for both: list 0 gets battle_props, list 4 hero_material_props.
constexpr std::array<const char*, 5> kGroupNames = {"battle_props", "material_props", "speed_props",
                                                     "special_props", "hero_material_props"};

}  // namespace

// ---------------------------------------------------------------- shared layout

CFundGiftPagePrefab::CFundGiftPagePrefab(const char* type_name, engine::Scene* scene, int32_t k)
    : CRechargeActivityPrefab(type_name, scene, kLayout, std::string(type_name) + std::to_string(k), k) {
  // The virtual call is made at click time, when the derived page is complete, so one shared
  // button leads to the store order of the growth fund or the diamond purchase of a gift page.
  SetButton(btn_buy, [this](const engine::ControlInput&) { VirtualCActivityPrefabOnClickBuy(); },
            EBtnSoundType::Normal, {lb_price->id, img_diamond->id});
}

// ---------------------------------------------------------------- growth fund

CDevelopFundItemPrefab::CDevelopFundItemPrefab(int64_t lv, CRechargeActivity* offer)
    : CPrefabGui(kTypeName), level(lv), selected_act(offer) {}

// The constructor just stores the level and the offer; the row's controls are first touched here.
void CDevelopFundItemPrefab::VirtualScrollListInitFinish() {
  SetButton(btn_pick, [this](const engine::ControlInput&) { OnPick(); }, EBtnSoundType::Normal);
  Draw();
}

// Shows one of four states, tested in this order: not bought, bought but level not reached, ready
// to pick, picked. A level without fund data counts as neither reached nor picked, so it shows a
// reward of 0 and, once the fund is bought, the not-reached text. Image, text and colour are set
// on each call, which lets a row be redrawn in place after its state changes.
void CDevelopFundItemPrefab::Draw() {
  const CDevelopItemFund* item = selected_act ? selected_act->GetDevelopFundItemInfo(level) : nullptr;
  lb_reward->text = Number(item ? item->GetRewardNum() : 0);
  lb_desc->text = g_fnStringFormat("develop_fund_require", level);
  const bool bought = selected_act && selected_act->DevelopFundHasBought();
  const bool reached = item && item->HasReached();
  const bool picked = item && item->HasGot();
  // These defaults serve the unbought state, and the not-reached state changes just the text, so
  // both keep the blue button.
  const char* image = "/image/gui_2/button_02_lan.png";
  const char* text = "common_recharge_not_buy";
  std::array<double, 4> colour = EColorType::BLUE1;
  if (bought && !reached) {
    text = "common_recharge_not_reach";
  } else if (bought && !picked) {
    image = "/image/gui_2/button_02_huang.png", text = "common_recharge_can_pick", colour = EColorType::YELLOW1;
  } else if (bought) {
    image = "/image/gui_2/button_02_hui.png", text = "common_recharge_picked";
    colour = EColorType::Rgb255(145, 145, 145);
  }
  SetButtonImage(btn_pick, image);
  btn_pick->text = g_fnStringFormat(text);
  g_fnUtilsGuiSetForegroundColor(btn_pick, colour);
}

// A click on an unbought fund points the player to the page's buy button instead of sending
// anything. Otherwise a request goes out for a level that is reached and not yet picked. The row
// does not mark itself as picked; its look changes when Draw next finds has_got set.
void CDevelopFundItemPrefab::OnPick() {
  if (!selected_act) return;
  if (!selected_act->DevelopFundHasBought()) {
    // The name must equal the one the shared page constructor builds, type name plus kind, where
    // 1005 is ERechargeActivity::DevelopFund. If the page is not found or has another type, the
    // cast gives null and the click does nothing.
    if (auto* page = dynamic_cast<CDevelopFundPrefab*>(
            CUIManage::Singleton().GetPrefabBySplashEx("CRechargeActivityUI/CDevelopFundPrefab1005")))
      page->ShowBuy();
    return;
  }
  const CDevelopItemFund* item = selected_act->GetDevelopFundItemInfo(level);
  if (!item || !item->HasReached() || item->HasGot()) return;
  if (CRechargeActivityManager* mgr = game_client::Find(&CGameClient::mgr_recharge_activity))
    mgr->SendGetDevelopFund(level);
}

CDevelopFundPrefab::CDevelopFundPrefab(engine::Scene* scene, int32_t k) : CFundGiftPagePrefab(kTypeName, scene, k) {
  scl_list->list()->SetTemplate(0, kRowLayout);
  // This fund is sold through the store, and DrawHeader writes the store price on the button
  // itself, so the separate price label and diamond icon stay hidden.
  lb_price->visible = false;
  img_diamond->visible = false;
}

// Kept apart from the list so that a full refresh and an in-place item refresh can share it.
// Without an offer the controls keep what they last showed.
void CDevelopFundPrefab::DrawHeader() {
  if (!selected_act) return;
  lb_percent->text = selected_act->GetPercent() + "%";
  lb_title->text = g_fnStringFormat("develop_fund_title");
  lb_desc->text = g_fnStringFormat("develop_fund_desc");
  lb_total->text = Number(WholeOrZero(selected_act->GetTatalValue()));
  // The VIP points come from the table of the platform the player is bound to. An empty platform
  // equals neither value, so points stays null and lb_vip keeps its text, as it also does when the
  // table has no row for kRechargeId.
  const std::optional<EBindPartyType> platform =
      g_login_3rd_platform ? g_login_3rd_platform->platform_type : std::nullopt;
  CWovAccessor* points = platform == EBindPartyType::GooglePlay  ? wov_recharge_android
                         : platform == EBindPartyType::GameCenter ? wov_recharge_ios
                                                                  : nullptr;
  if (points)
    if (const WovRecordPtr row = points->GetDataSafe(kRechargeId))
      lb_vip->text = std::to_string(row->GetInt("Vip_point").value_or(0));
  btn_buy->text = PriceText(kRechargeId);
  VirtualCActivityPrefabOnRefreshTime();
  // After the purchase the countdown, its icon and the buy button disappear together, while the
  // list remains for picking levels.
  const bool open = !selected_act->DevelopFundHasBought();
  lb_countdown->visible = img_time->visible = btn_buy->visible = open;
}

// Rebuilds the list from the fund table and leaves out levels already picked. If the rows had ids
// 5, 10 and 15 and level 10 was picked, rows for 5 and 15 would be added.
void CDevelopFundPrefab::VirtualCActivityPrefabOnRefresh() {
  DrawHeader();
  ClearScrollList(scl_list);
  if (!selected_act || !wov_recharge_fund) return;
  const int rows = wov_recharge_fund->GetRowCount().value_or(0);
  // Table rows are numbered from 1, but a level is identified by the row's id, not by its
  // position, so the id is what the lookup and the list row receive.
  for (int row = 1; row <= rows; ++row) {
    const WovRecordPtr data = wov_recharge_fund->GetRowDataSafe(row);
    if (!data) continue;
    const CDevelopItemFund* item = selected_act->GetDevelopFundItemInfo(data->id());
    if (item && item->HasGot()) continue;
    AddScrollListNode<CDevelopFundItemPrefab>(scl_list, 0, data->id(), selected_act);
  }
}

// Stops writing once the fund is bought, because DrawHeader hides the label from then on.
void CDevelopFundPrefab::VirtualCActivityPrefabOnRefreshTime() {
  if (selected_act && !selected_act->DevelopFundHasBought()) lb_countdown->text = Countdown(selected_act);
}

// The same kRechargeId selects the price and the VIP points in DrawHeader; all three must stay in
// step or the page would show figures for a different product.
void CDevelopFundPrefab::VirtualCActivityPrefabOnClickBuy() { g_fnRechargeActivityOrderFund(kRechargeId); }

// Redraws the existing rows without clearing the list. A level picked a moment ago therefore stays
// visible with its grey picked button, and drops out at the next full refresh.
void CDevelopFundPrefab::VirtualCActivityPrefabOnRefreshItem() {
  DrawHeader();
  for (int i = 0; i < GetScrollListItemCount(scl_list); ++i)
    if (auto* row = dynamic_cast<CDevelopFundItemPrefab*>(GetScrollListItem(scl_list, i))) row->Draw();
}

void CDevelopFundPrefab::ShowBuy() {
  static constexpr const char* kCurve = "/curve_anim/button_goumai.ca";
  // A set id of 0 means there is nothing to play. show_buy_plays still goes up in that case, so it
  // counts calls rather than animations.
  const int set = AddCurveAnimeCtrlSet({btn_buy->id, lb_price->id, img_diamond->id}, kCurve);
  if (set != 0) PlayCurveAnimeCtrlSet(set);
  ++show_buy_plays;
}

// ---------------------------------------------------------------- cycle funds

CRechargeFundActivityPrefab::CRechargeFundActivityPrefab(engine::Scene* scene, int32_t k)
    : CRechargeActivityPrefab(kTypeName, scene, kLayout, kTypeName, k) {
  // Cycle ids start at 1 and the control arrays at 0, hence the c - 1 here and in the methods
  // below. The lambda copies c, since the loop variable is gone by the time of a click.
  for (int c = 1; c <= 3; ++c) {
    engine::Control* button = btn_buy[static_cast<size_t>(c - 1)];
    button->tag = c;
    SetButton(button, [this, c](const engine::ControlInput&) { OnClickBuy(c); }, EBtnSoundType::Normal);
  }
}

// Expects funds 1, 2 and 3 to be in the manager's map already, because at() throws for a missing
// key. Everything but the remaining days is drawn even when selected_act is null.
void CRechargeFundActivityPrefab::VirtualCActivityPrefabOnRefresh() {
  CRechargeActivityManager* mgr = game_client::Find(&CGameClient::mgr_recharge_activity);
  if (!mgr) return;
  for (int c = 1; c <= 3; ++c) {
    const size_t i = static_cast<size_t>(c - 1);
    const CRechargeFund& fund = mgr->GetAllRechargeCycleInfoArr().at(c);
    const std::string daily = Number(fund.DayGetDiamond());
    lb_day[i]->text = lb_day2[i]->text = daily;
    lb_duration[i]->text = "x" + std::to_string(fund.GetTime()) + g_fnStringFormat("time_day");
    lb_percent[i]->text = fund.GetPercent() + "%";
    lb_vip[i]->text = std::to_string(fund.GetVipPoint());
    btn_buy[i]->text = fund.GetBuyStr();
    // The label fits its text; it and its icon move right by what it lost.
    const double fitted = Eng().gui().metrics().TextWidth(lb_day[i]->text);
    // With a width of 100 and text 70 wide, lost is 30: the label becomes 70 wide and both it and
    // the icon move 30 to the right. Repeating this with the same text moves nothing, since the
    // width then equals the fitted one; without that check the controls would drift at each
    // refresh.
    if (fitted < lb_day[i]->width) {
      const double lost = lb_day[i]->width - fitted;
      lb_day[i]->width = fitted;
      lb_day[i]->x += lost;
      img_day[i]->x += lost;
    }
    lb_left[i]->visible = lb_day2[i]->visible = img_day2[i]->visible = fund.HasBought();
    engine::Control* button = btn_buy[i];
    // The buttons are reused between refreshes, so the grey look of a collected fund has to be
    // undone before the state is chosen again; otherwise it would remain after has_got returns to
    // 0.
    button->grey = false;
    button->effect_color.reset();
    // Bought and collected greys the button over whatever image it had, bought and uncollected
    // makes it yellow, and unbought makes it green.
    if (fund.HasBought() && fund.HasGot()) {
      button->grey = true;
      button->effect_color = engine::Color{0, 0, 0, 1};
    } else if (fund.HasBought()) {
      SetButtonImage(button, "/image/gui_2/chongzhi_anniuhuang.png");
    } else {
      SetButtonImage(button, "/image/gui_2/chongzhi_anniulv.png");
    }
  }
  VirtualCActivityPrefabOnRefreshTime();
}

// Also rewrites the button text, not just the days left, so a change in GetBuyStr shows without a
// full refresh.
void CRechargeFundActivityPrefab::VirtualCActivityPrefabOnRefreshTime() {
  CRechargeActivityManager* mgr = game_client::Find(&CGameClient::mgr_recharge_activity);
  if (!mgr || !selected_act) return;
  for (int c = 1; c <= 3; ++c) {
    const size_t i = static_cast<size_t>(c - 1);
    const CRechargeFund& fund = mgr->GetAllRechargeCycleInfoArr().at(c);
    btn_buy[i]->text = fund.GetBuyStr();
    lb_left[i]->text = g_fnStringFormat("event_time_remain", fund.GetLeftDays()) + g_fnStringFormat("time_day");
  }
}

// One button serves three states: a fund bought and already collected ignores the click, a bought
// one asks for its diamonds, and an unbought one is ordered from the store. The range check comes
// first because cycle_id is used both as a map key for at() and as an array index.
void CRechargeFundActivityPrefab::OnClickBuy(int cycle_id) {
  CRechargeActivityManager* mgr = game_client::Find(&CGameClient::mgr_recharge_activity);
  if (!mgr || cycle_id < 1 || cycle_id > 3) return;
  const CRechargeFund& fund = mgr->GetAllRechargeCycleInfoArr().at(cycle_id);
  if (fund.HasBought() && fund.HasGot()) return;
  if (fund.HasBought()) {
    // The diamonds fly once the server has granted them (the pick's reply), not before.
    const size_t i = static_cast<size_t>(cycle_id - 1);
    // The reply may arrive after the page is destroyed, so the callback must test the alive token
    // before it uses this. The amount is copied at the click, so the flight shows the figure that
    // applied when the request was sent.
    mgr->SendGetRechargeFund(cycle_id, [alive = Alive(), this, i, amount = fund.DayGetDiamond()] {
      if (alive.expired()) return;
      CControlFlyMgr* fly = game_client::Find(&CGameClient::mgr_control_fly);
      if (!fly) return;
      // The page position is read when the reply arrives, so the flight starts from where the page
      // is then. With the page at x 100 and a label at x 40 that is 20 wide, the start is 100 + 40
      // - 10 = 130.
      const auto [px, py] = GetPosition();
      const engine::Control* label = lb_day2[i];
      fly->StartNewResourceCommon(amount, px + label->x - label->width / 2, py + label->y - label->height / 2, 0.4,
                                  EFlyItemType::Diamond, -1, EVTID::TASK_GOT_REWARD);
    });
    return;
  }
  g_audio.fnPlaySfx(btn_buy[static_cast<size_t>(cycle_id - 1)]->sound);
  g_fnRechargeActivityOrderFund(FundOrderId(cycle_id));
}

// ---------------------------------------------------------------- item gift

void CRechargeActivityItemPrefab::VirtualScrollListInitFinish() {
  btn_cell->image = bonus->GetItemImage(idx);
  lb_count->text = "x" + std::to_string(bonus->GetCurCount(idx));
  // The slot's id refers to an item just when its type is Item; for other types the backpack is
  // not searched, the corner mark stays empty and the cell gets no click handler.
  const bool item = bonus->GetType(idx) == static_cast<int64_t>(EBonusType::Item);
  const CBackPack* pack = game_client::Find(&CGameClient::mgr_back_pack);
  const ItemPtr found = item && pack ? pack->FindItemById(bonus->GetItemId(idx)) : nullptr;
  lb_mark->text = found ? found->GetItemConnerMark() : "";
  if (!item) return;
  SetButton(btn_cell, [this](const engine::ControlInput&) {
    // If the screen position cannot be found, the tip is opened at 0, 0. The item id is read from
    // the bonus again at the click, so the bonus must still exist then.
    const auto at = g_fnGetControlsScreenPosition(btn_cell).value_or(std::pair<double, double>{0, 0});
    Raise(EVTID::ITEM_TIP_OPEN, engine::Args(static_cast<int>(bonus->GetItemId(idx)), std::to_string(at.first),
                                             std::to_string(at.second)));
  });
}

void CRechargeGiftLinePrefab::VirtualScrollListInitFinish() {
  // The layout of the cells is supplied by whoever creates the line, which lets the gift page and
  // the hero page share this prefab.
  scl_cells->list()->SetTemplate(0, cell_layout);
  for (const auto& [idx, bonus] : slots) AddScrollListNode<CRechargeActivityItemPrefab>(scl_cells, 0, bonus, idx);
}

CRechargeGiftPrefab::CRechargeGiftPrefab(engine::Scene* scene, int32_t k) : CFundGiftPagePrefab(kTypeName, scene, k) {
  // Template 0 is the group heading and template 1 the line of cells; the refresh below passes
  // these same numbers.
  scl_list->list()->SetTemplate(0, kGroupLayout);
  scl_list->list()->SetTemplate(1, kLineLayout);
}

// The soldier gift is the one kind on this page drawn without a countdown.
bool CRechargeGiftPrefab::Timed() const { return kind != static_cast<int32_t>(ERechargeActivity::SoldierGift); }

void CRechargeGiftPrefab::VirtualCActivityPrefabOnRefresh() {
  img_time->visible = lb_countdown->visible = Timed();
  ClearScrollList(scl_list);
  if (!selected_act) return;
  lb_percent->text = selected_act->GetPercent() + "%";
  lb_title->text = selected_act->GetName();
  lb_desc->text = g_fnStringFormat("recharge_gift_desc");
  lb_total->text = Number(WholeOrZero(selected_act->GetTatalValue()));
  lb_price->text = selected_act->GetRechargePrice();
  img_vip->visible = lb_vip->visible = false;
  VirtualCActivityPrefabOnRefreshTime();
  const auto groups = selected_act->GetSpeedOrSoldierGiftOrderBonusArr();
  for (size_t g = 0; g < groups.size(); ++g) {
    if (groups[g].empty()) continue;
    AddScrollListNode<CRechargeGiftGroupPrefab>(scl_list, 0, g_fnStringFormat(kGroupNames[g]));
    // Cuts a group into lines of at most kCellsPerLine slots. If that were 4, nine slots would
    // give the ranges 0 to 4, 4 to 8 and 8 to 9, the min keeping the last one inside the list.
    // Empty groups were skipped above, so no heading stands alone.
    for (size_t from = 0; from < groups[g].size(); from += kCellsPerLine) {
      const size_t to = std::min(groups[g].size(), from + kCellsPerLine);
      AddScrollListNode<CRechargeGiftLinePrefab>(
          scl_list, 1, CRechargeGiftLinePrefab::Slots(groups[g].begin() + static_cast<std::ptrdiff_t>(from),
                                                       groups[g].begin() + static_cast<std::ptrdiff_t>(to)));
    }
  }
}

void CRechargeGiftPrefab::VirtualCActivityPrefabOnRefreshTime() {
  if (Timed()) lb_countdown->text = Countdown(selected_act);
}

void CRechargeGiftPrefab::VirtualCActivityPrefabOnClickBuy() {
  if (selected_act) g_fnRechargeActivityBuyWithDiamonds(*selected_act);
}

// ---------------------------------------------------------------- hero gift

CHeroRechargeActivityPrefab::CHeroRechargeActivityPrefab(engine::Scene* scene, int32_t k)
    : CRechargeActivityPrefab(kTypeName, scene, kLayout, std::string(kTypeName) + std::to_string(k), k) {
  scl_rewards->list()->SetTemplate(0, kRowLayout);
  SetButton(btn_buy, [this](const engine::ControlInput&) { VirtualCActivityPrefabOnClickBuy(); },
            EBtnSoundType::Normal, {lb_price->id, img_diamond->id});
}

void CHeroRechargeActivityPrefab::VirtualCActivityPrefabOnRefresh() {
  SetButtonImage(btn_buy, "/image/gui_2/chongzhi_anniulv.png");
  ClearScrollList(scl_rewards);
  if (!selected_act) return;
  if (const CHeroInfo* reference = selected_act->GetHeroInfo()) {
    const CHeroInfoMgr* heroes = game_client::Find(&CGameClient::mgr_hero_info);
    // If the player owns the hero, the name is coloured by the owned hero's quality; the name,
    // images and figures still come from the offer's reference hero.
    const CHeroInfo* own = heroes ? heroes->GetHeroInfoHaveGotById(reference->GetId()) : nullptr;
    g_fnRechargeActivityColourHeroName(lb_name, static_cast<int>((own ? own : reference)->GetQuality()));
    lb_name->text = reference->GetName();
    img_bust->image = reference->GetBustImg();
    img_soldier->image = reference->GetActorImg();
    const auto [hp, atk] = reference->GetHpAndAtk();
    lb_hp->text = g_fnConvertUnitByDigit(hp, 6);
    lb_atk->text = g_fnConvertUnitByDigit(atk, 6);
  }
  lb_offer_name->text = selected_act->GetName();
  lb_price->text = selected_act->GetRechargePrice();
  VirtualCActivityPrefabOnRefreshTime();
  // Rows of three; the first row stands even without a shown slot.
  std::vector<CRechargeGiftLinePrefab::Slots> rows(1);
  if (CBonus* bonus = selected_act->GetBonus()) {
    // Bonus slots are numbered from 1, and the slot number n, not the position in the row, is what
    // a cell later uses to read the bonus.
    for (int n = 1; n <= 10; ++n) {
      if (!bonus->IsShow(n)) continue;
      // A new row is opened when a further slot needs it, not when a row fills up, so no empty row
      // trails. With three per row, six shown slots make two rows and a seventh opens the third.
      if (rows.back().size() == kCellsPerRow) rows.emplace_back();
      rows.back().emplace_back(n, bonus);
    }
  }
  for (CRechargeGiftLinePrefab::Slots& row : rows)
    AddScrollListNode<CRechargeGiftLinePrefab>(scl_rewards, 0, std::move(row), kCellLayout);
}

void CHeroRechargeActivityPrefab::VirtualCActivityPrefabOnRefreshTime() { lb_countdown->text = Countdown(selected_act); }

// Refuses the purchase when the player owns the hero and already holds the medals named by To_Max
// for its current quality. With a To_Max of 50, holding 50 stops here and holding 49 goes on to
// the purchase. If the hero is not owned, or the quality row, its To_Max or the backpack is
// missing, the test is skipped and the purchase proceeds.
void CHeroRechargeActivityPrefab::VirtualCActivityPrefabOnClickBuy() {
  if (!selected_act) return;
  const CHeroInfo* reference = selected_act->GetHeroInfo();
  const CHeroInfoMgr* heroes = game_client::Find(&CGameClient::mgr_hero_info);
  const CHeroInfo* own = reference && heroes ? heroes->GetHeroInfoHaveGotById(reference->GetId()) : nullptr;
  if (own) {
    const WovRecordPtr quality = wov_hero_quality ? wov_hero_quality->GetDataSafe(own->GetQuality()) : nullptr;
    const std::optional<int64_t> to_max = quality ? quality->GetInt("To_Max") : std::nullopt;
    const CBackPack* pack = game_client::Find(&CGameClient::mgr_back_pack);
    if (to_max && pack && pack->GetItemCountById(own->GetMedalId()) >= *to_max) {
      g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("have_enough_emblem"));
      return;
    }
  }
  g_fnRechargeActivityBuyWithDiamonds(*selected_act);
}

// ---------------------------------------------------------------- first recharge

namespace {

// %g drops trailing zeros, so 320.0 becomes "320" and 12.5 stays "12.5". It keeps six significant
// digits, which is enough for screen coordinates.
std::string PosText(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// A missing player counts as one who has never recharged, so the page then offers the recharge and
// not the pick.
int64_t TotalRecharge() {
  const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
  return player ? player->GetTotalRechargeMoney() : 0;
}

bool FirstPicked() {
  const CFirstRechargeMgr* first = game_client::Find(&CGameClient::mgr_first_recharge);
  return first && first->HasPicked();
}

}  // namespace

void CFirstRechargeItemPrefab::VirtualScrollListInitFinish() {
  btn_skill->image = CHeroInfo::GetSkillIcon(hero_skill);
  const std::string name = hero_info->GetSkillName(index);
  // index is the skill's position starting at 1; the first skill has a name label of its own and
  // the others share the second.
  lb_name1->visible = index == 1;
  lb_name2->visible = index != 1;
  (index == 1 ? lb_name1 : lb_name2)->text = name;
  const CHeroInfoMgr* heroes = game_client::Find(&CGameClient::mgr_hero_info);
  lb_desc->text = heroes ? heroes->GetSkillDescById(hero_skill, hero_info->GetSoldierName()) : "";
  const engine::TextMetrics& metrics = Eng().gui().metrics();
  // The shortening must come before the height is measured, because the growth below is worked out
  // from the text that is finally shown.
  if (metrics.LineCount(*lb_desc) > 1) lb_desc->text = g_fnGetSimpleContent(*lb_desc, 0, 22);
  // The label and the row grow by the same overflow. A label 20 high with text 44 high gives a
  // growth of 24, so a row of 60 becomes 84, or kMinHeight if that is larger. Text that fits gives
  // 0, never a negative value that would shrink the label.
  const double grow = std::max(0.0, metrics.TextHeight(*lb_desc) - lb_desc->height);
  lb_desc->height += grow;
  const auto [width, height] = GetSize();
  SetSize(width, std::max(kMinHeight, height + grow));
  SetButton(btn_skill, [this](const engine::ControlInput&) {
    // The position is taken at the click, since the row may have moved in its list. The tip is
    // placed at the row's lower edge: with row y 30, offset_y 320 and height 60 the second number
    // is 410.
    const auto [x, y] = GetPosition();
    const std::string at = PosText(x + offset_x) + "," + PosText(y + offset_y + GetSize().second);
    Raise(EVTID::HERO_SKILL_TIP_OPEN,
          engine::Args(static_cast<int>(hero_info->GetId()), at, std::to_string(hero_skill),
                       std::to_string(hero_info->GetStrengthenLv()), std::to_string(index),
                       hero_info->GetSoldierName()));
  }, EBtnSoundType::Normal);
}

CFirstRechargeActivityPrefab::CFirstRechargeActivityPrefab(engine::Scene* scene, int32_t k)
    : CRechargeActivityPrefab(kTypeName, scene, kLayout, std::string(kTypeName) + std::to_string(k), k) {
  scl_skill->list()->SetTemplate(0, kSkillLayout);
  // The main button leads to the store or the reward, the other buys the offer with diamonds.
  // DrawButtons shows one or the other, never both.
  SetButton(btn_main, [this](const engine::ControlInput&) { VirtualCActivityPrefabOnClickBuy(); },
            EBtnSoundType::Normal);
  SetButton(btn_hero_buy, [this](const engine::ControlInput&) {
    if (selected_act) g_fnRechargeActivityBuyWithDiamonds(*selected_act);
  }, EBtnSoundType::Normal, {lb_price->id, img_diamond->id});
}

bool CFirstRechargeActivityPrefab::HeroBuy() const {
  // Falls back to the page's own kind when no offer is selected, so the right button is shown even
  // then.
  const int32_t shown = selected_act ? selected_act->GetId() : kind;
  return shown == static_cast<int32_t>(ERechargeActivity::HeroMediumBuy) ||
         shown == static_cast<int32_t>(ERechargeActivity::HeroBigBuy);
}

void CFirstRechargeActivityPrefab::VirtualCActivityPrefabOnRefresh() {
  lb_info->text = g_fnStringFormat("activity_hero_description");
  DrawButtons();
  DrawHero();
}

void CFirstRechargeActivityPrefab::DrawButtons() {
  const bool hero_buy = HeroBuy();
  btn_hero_buy->visible = lb_price->visible = img_diamond->visible = hero_buy;
  btn_main->visible = !hero_buy;
  VirtualCActivityPrefabOnRefreshTime();
  lb_price->text = selected_act ? selected_act->GetRechargePrice() : "";
  SetButtonImage(btn_main, "/image/gui_2/chongzhi_anniuhuang.png");
  SetButtonImage(btn_hero_buy, "/image/gui_2/chongzhi_anniulv.png");
  // These tests mirror the ones in the click handler below: nothing recharged, already picked,
  // ready to pick. Changing one side alone would make the button's text promise something other
  // than what a click does.
  if (TotalRecharge() <= 0) {
    btn_main->text = g_fnStringFormat("first_recharge_please_recharge");
    SetButtonImage(btn_main, "/image/gui_2/chongzhi_anniulv.png");
  } else {
    btn_main->text = g_fnStringFormat(FirstPicked() ? "common_recharge_picked" : "common_recharge_can_pick");
  }
}

void CFirstRechargeActivityPrefab::DrawHero() {
  CBonus* bonus = selected_act ? selected_act->GetBonus() : nullptr;
  // The hero is drawn when the first bonus slot is of type Hero, its item id being the hero id.
  // The early returns come before the skill list is cleared, so the previous hero's controls stay
  // as they were.
  if (!bonus || bonus->GetCount() == 0 || bonus->GetType(1) != static_cast<int64_t>(EBonusType::Hero)) return;
  const CHeroInfoMgr* heroes = game_client::Find(&CGameClient::mgr_hero_info);
  const CHeroInfo* hero = heroes ? heroes->GetHeroMaxInfoById(bonus->GetItemId(1)) : nullptr;
  if (!hero) return;
  lb_level->text = g_fnStringFormat("lang_common_level_short") + std::to_string(hero->GetLevel());
  g_fnRechargeActivityColourHeroName(lb_name, static_cast<int>(hero->GetQuality()));
  lb_name->text = hero->GetName();
  img_bust->image = hero->GetBustImg();
  img_soldier->image = hero->GetActorImg();
  const auto [hp, atk] = hero->GetHpAndAtk();
  lb_hp->text = g_fnConvertUnitByDigit(hp, 6);
  lb_atk->text = g_fnConvertUnitByDigit(atk, 6);
  ClearScrollList(scl_skill);
  const auto [page_x, page_y] = GetPosition();
  // The rows add this offset to their own position to place the skill tip: with a design width of
  // 960 and page_x at 20, x is 500. It is computed once per refresh, so the rows do not follow a
  // later move of the page.
  const double x = Eng().device().design_width / 2.0 + page_x;
  const double y = g_gui_design_height / 2.0 + page_y;
  const std::vector<int64_t> skills = hero->GetSkills();
  // At most six skills are listed, and k + 1 turns the zero-based position into the skill index,
  // starting at 1, that the row and the tip event expect.
  for (size_t k = 0; k < skills.size() && k < 6; ++k)
    AddScrollListNode<CFirstRechargeItemPrefab>(scl_skill, 0, skills[k], hero, static_cast<int>(k) + 1, x, y);
}

void CFirstRechargeActivityPrefab::VirtualCActivityPrefabOnRefreshTime() { lb_countdown->text = Countdown(selected_act); }

// Without any recharge the store page opens, and a reward already picked gives a tip. Only then is
// the reward requested, and nothing here marks it as picked.
void CFirstRechargeActivityPrefab::VirtualCActivityPrefabOnClickBuy() {
  if (TotalRecharge() <= 0) {
    Raise(EVTID::PURCHASE_OPEN, static_cast<int>(EPurchaseUIPage::Purchase));
    return;
  }
  if (FirstPicked()) {
    g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("common_recharge_picked"));
    return;
  }
  if (CFirstRechargeMgr* first = game_client::Find(&CGameClient::mgr_first_recharge)) first->SendPickRechargeReward();
}

void g_fnRechargeActivityColourHeroName(engine::Control* label, int quality) {
  const std::optional<SHeroQualityColor> colour = EHeroQualityColor(quality);
  // A quality without a colour entry leaves the label's present colours untouched.
  if (!colour) return;
  const auto& [text, background] = *colour;
  g_fnUtilsGuiSetForegroundColor(label, EColorType::Rgb255(text[0], text[1], text[2]));
  g_fnUtilsGuiSetBackgroundColor(label, EColorType::Rgb255(background[0], background[1], background[2]));
}

}  // namespace game
