/*
 * Runs the gift-pack window and its diamond confirmation. The window builds its pages once,
 * hidden, and keeps them by offer kind; select holds the chosen kind and ui_main the page on show.
 * Opening, title clicks and most offer updates end in OnRefreshSelected, which swaps the page and
 * passes it the offer. Diamond purchases go straight to the manager or through the confirmation,
 * which is reached by an event carrying the offer as text. Store payments are marked in the
 * manager's wait_pay_success, which the fund order rule reads before it places another order.
 */
#include "game/script/activity_recharge/ui_recharge_activity.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/script_common_function.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/activity_recharge/recharge_activity_mgr.h"
#include "game/script/activity_recharge/recharge_pages.h"
#include "game/script/bonus/bonus_mgr.h"
#include "game/script/building/building_info.h"
#include "game/script/common/game_wov.h"
#include "game/script/corner_mgr.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/purchase_mgr.h"

namespace game {

namespace {

using A = ERechargeActivity;

// Without a manager this gives an empty list, so callers handle that case the same way as having
// no offers. The pointers come from the manager and are not owned here.
std::vector<CRechargeActivity*> Live() {
  const CRechargeActivityManager* mgr = game_client::Find(&CGameClient::mgr_recharge_activity);
  return mgr ? mgr->GetCurrentRechargeActivities() : std::vector<CRechargeActivity*>{};
}

// Falls back to None without a corner manager, so the title row gets no badge and no badge is
// cleared.
ECorner Badge(const CRechargeActivity* offer) {
  const CCornerMgr* corners = game_client::Find(&CGameClient::mgr_corner);
  return corners ? corners->ShowCorner(ECornerType::RechargeActivity, {.recharge_activity = offer}) : ECorner::None;
}

// False for no selection, no manager, an unknown kind and an offer that has not started alike, so
// callers need no checks of their own before asking.
bool IsLive(std::optional<int32_t> kind) {
  if (!kind) return false;
  const CRechargeActivityManager* mgr = game_client::Find(&CGameClient::mgr_recharge_activity);
  const CRechargeActivity* offer = mgr ? mgr->GetActivityInfo(*kind) : nullptr;
  return offer && offer->IsStart();
}

// Counts as 0 when there is no player, so a positive price then leads to the not-enough-diamonds
// tip.
int64_t Diamonds() {
  const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
  return player ? player->GetDiamond() : 0;
}

}  // namespace

void g_fnRechargeActivityBuyWithDiamonds(const CRechargeActivity& offer) {
  CRechargeActivityManager* mgr = game_client::Find(&CGameClient::mgr_recharge_activity);
  if (!mgr) return;
  const int64_t price = offer.RechargePriceValue().value_or(0);
  if (mgr->IsShowDiamondTip()) {
    // The confirmation reads these back as Text(1), Text(2) and Text(3), in the order kind, chest,
    // price; both ends have to change together.
    Raise(EVTID::RECHARGE_ACTIVITY_DIAMOND_TIP_OPEN,
          engine::Args(0, std::to_string(offer.GetId()), std::to_string(offer.chest_id), std::to_string(price)));
    // Nothing is sent yet. The purchase, with its own balance check, is left to OnConfirm.
    return;
  }
  // An exact balance is enough: at a price of 300, 300 diamonds send the purchase and 299 raise
  // the tip.
  if (price <= Diamonds()) mgr->SendBuyHeroGift(offer.GetId(), offer.chest_id);
  else Raise(EVTID::GET_DIAMOND_TIP_OPEN);
}

void g_fnRechargeActivityOrderFund(int32_t recharge_id) {
  const CRechargeActivityManager* mgr = game_client::Find(&CGameClient::mgr_recharge_activity);
  if (mgr) {
    // Looks up with find, so asking about a product adds no entry for it.
    auto it = mgr->wait_pay_success.find(recharge_id);
    // RechargeRefresh writes this 1 when a payment is reported. Stopping here keeps the player
    // from ordering the same product again in the meantime.
    if (it != mgr->wait_pay_success.end() && it->second == 1) {
      Tip(g_fnStringFormat("wait_pay_check"));
      return;
    }
  }
  // Reached when no mark is set, and also when there is no recharge manager to ask.
  if (CPurchaseMgr* purchase = game_client::Find(&CGameClient::mgr_purchase)) purchase->QueryServerOrder(recharge_id);
}

CRechargeActivityTitlePrefab::CRechargeActivityTitlePrefab(CRechargeActivity* a, const CRechargeActivity* selected)
    : CActivityTitleRowPrefab(kTypeName), activity(a), selected_(selected) {}

void CRechargeActivityTitlePrefab::VirtualScrollListInitFinish() {
  lb_name->text = activity->GetName();
  // Compares ids, not pointers, and a null selection leaves the row unmarked.
  const bool chosen = selected_ && selected_->GetId() == activity->GetId();
  ShowMarks(chosen, Badge(activity));
  // Copies the id into the handler, so a click needs neither the row nor the offer object. This
  // matters because a selection rebuilds the list that holds the row.
  SetButton(btn_select, [kind = activity->GetId()](const engine::ControlInput&) {
    Raise(EVTID::POINTSACT_ON_SELECT_CHANGED, kind);
  }, EBtnSoundType::Normal);
}

CRechargeActivityPrefab::CRechargeActivityPrefab(const char* type_name, engine::Scene* scene, const char* layout,
                                                 std::string name, int32_t k)
    : CPrefabGui(type_name), kind(k) {
  // Has to come first: scl_activity is used on the next line and belongs to the loaded layout.
  Load(scene, layout, std::move(name));
  scl_activity->list()->SetTemplate(0, kTitleLayout);
}

void CRechargeActivityPrefab::OnSelectedAct(CRechargeActivity* offer, std::optional<double> scroll) {
  // Set before the two calls below, since the title rows compare themselves with it and the page
  // draws from it.
  selected_act = offer;
  UpdateActivityScroll(scroll);
  VirtualCActivityPrefabOnRefresh();
}

void CRechargeActivityPrefab::UpdateActivityScroll(std::optional<double> scroll) {
  // The rows are rebuilt from scratch; without the clear each refresh would append the live offers
  // again.
  ClearScrollList(scl_activity);
  for (CRechargeActivity* offer : Live()) AddScrollListNode<CRechargeActivityTitlePrefab>(scl_activity, 0, offer, selected_act);
  // Applied after the rows are in place, so the offset is set on the full list. With no value, the
  // list keeps the offset it has.
  if (scroll) scl_activity->list()->offset = *scroll;
}

// Each page has its own copy of the title list. The window reads the offset from the old page and
// gives it to the new one, so the titles seem to stay still.
std::optional<double> CRechargeActivityPrefab::ScrollPosition() const { return scl_activity->list()->offset; }

CRechargeActivityUI::CRechargeActivityUI(std::string name) : CFramedScreen(std::move(name)) {
  const auto close = [] { Raise(EVTID::RECHARGE_ACTIVITY_CLOSE); };
  MakeFrame({.kind = EBgPrefabType::Big_NoTab, .close = close, .back = close, .back_shown = BackButton::WhileReturnable,
             .title = "activity_title_giftpack"});
  // One page for every offer row that has a page class, in row order.
  const int rows = wov_recharge_activity ? wov_recharge_activity->GetRowCount().value_or(0) : 0;
  // Table rows count from 1, so the bound is inclusive: three rows are read as 1, 2 and 3. A
  // missing table gives 0 and the loop does not run.
  for (int row = 1; row <= rows; ++row) {
    const WovRecordPtr data = wov_recharge_activity->GetRowDataSafe(row);
    if (!data) continue;
    const auto kind = static_cast<int32_t>(data->id());
    const std::string named = std::to_string(kind);
    CRechargeActivityPrefab* page = nullptr;
    switch (static_cast<A>(kind)) {
      case A::FirstRecharge: page = CreatePrefab<CFirstRechargeActivityPrefab>(gui_scene, kind); break;
      case A::RechargeFund: page = CreatePrefab<CRechargeFundActivityPrefab>(gui_scene, kind); break;
      case A::DevelopFund: page = CreatePrefab<CDevelopFundPrefab>(gui_scene, kind); break;
      case A::SpeedGift:
      case A::SoldierGift: page = CreatePrefab<CRechargeGiftPrefab>(gui_scene, kind); break;
      case A::HeroSmallGift:
      case A::HeroBigGift:
      case A::HeroMediumGift:
      case A::HeroMediumBuy:
      case A::HeroBigBuy: page = CreatePrefab<CHeroRechargeActivityPrefab>(gui_scene, kind); break;
      default: break;
    }
    // Kinds without a page class are left out of the map, and RefreshUI later answers null for
    // them.
    if (!page) continue;
    // Pages start hidden, because OnRefreshSelected hides just the previous page and reveals just
    // the new one.
    page->Visible(false);
    arr_ui_recharge_main_prefab[kind] = page;
  }
  SetEventCallback(EVTID::RECHARGE_ACTIVITY_OPEN, [this](const engine::EventArgs&) { Init(); });
  SetEventCallback(EVTID::RECHARGE_ACTIVITY_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  SetEventCallback(EVTID::POINTSACT_ON_SELECT_CHANGED,
                   [this](const engine::EventArgs& args) { OnRefreshSelected(args.i); }, false);
  SetEventCallback(EVTID::RECHARGE_ACTIVITY_UPDATE, [this](const engine::EventArgs& args) { OnUpdate(args.i); },
                   false);
  SetEventCallback(EVTID::USER_PAID_SUCCESS,
                   [this](const engine::EventArgs& args) { RechargeRefresh(args.i, args.Text(1)); }, false);
}

void CRechargeActivityUI::NothingLive() {
  Tip(g_fnStringFormat("recharge_activity_is_null"));
  Raise(EVTID::RECHARGE_ACTIVITY_CLOSE);
}

void CRechargeActivityUI::OnActivityInfoRefresh() {
  std::optional<int32_t> chosen;
  // Keeps the player's choice while it is live and otherwise falls back to the first live offer.
  // With neither, the window reports that and closes.
  if (IsLive(select)) {
    chosen = select;
  } else if (const std::vector<CRechargeActivity*> live = Live(); !live.empty()) {
    chosen = live.front()->GetId();
  }
  if (!chosen) {
    NothingLive();
    return;
  }
  // Runs even if the kind is unchanged, which redraws the page with current data and keeps the
  // scroll position.
  OnRefreshSelected(*chosen);
}

CRechargeActivityPrefab* CRechargeActivityUI::RefreshUI(int32_t kind) {
  const CRechargeActivityManager* mgr = game_client::Find(&CGameClient::mgr_recharge_activity);
  const CRechargeActivity* offer = mgr ? mgr->GetActivityInfo(kind) : nullptr;
  int32_t page_kind = kind;
  if (offer && (kind == static_cast<int32_t>(A::HeroMediumBuy) || kind == static_cast<int32_t>(A::HeroBigBuy))) {
    // The kind alone does not settle the page for these two. A HeroBigBuy offer whose first bonus
    // is a hero gets the FirstRecharge page; with another first bonus it keeps its own.
    CBonus* bonus = offer->GetBonus();
    if (bonus && bonus->GetType(1) == static_cast<int64_t>(EBonusType::Hero))
      page_kind = static_cast<int32_t>(A::FirstRecharge);
  }
  auto it = arr_ui_recharge_main_prefab.find(page_kind);
  return it == arr_ui_recharge_main_prefab.end() ? nullptr : it->second;
}

void CRechargeActivityUI::OnRefreshSelected(int32_t kind) {
  std::optional<double> scroll;
  if (select && ui_main) {
    // Read before ui_main is replaced below, as the offset lives in the old page's list. On the
    // first selection there is no page and scroll stays empty.
    scroll = ui_main->ScrollPosition();
    ui_main->Visible(false);
  }
  select = kind;
  CRechargeActivityManager* mgr = game_client::Find(&CGameClient::mgr_recharge_activity);
  CRechargeActivity* offer = mgr ? mgr->GetActivityInfo(kind) : nullptr;
  // Opening an offer counts as having seen it, so a New badge is reported to be cleared. Other
  // badges are left as they are.
  if (offer && Badge(offer) == ECorner::New)
    if (CCornerMgr* corners = game_client::Find(&CGameClient::mgr_corner))
      corners->SendCornerStateClear(ECornerType::RechargeActivity, kind);
  // A kind the manager holds no offer for, or that no page serves, shows no page.
  ui_main = offer ? RefreshUI(kind) : nullptr;
  // select already holds the new kind here, even though no page is shown.
  if (!ui_main) return;
  ui_main->Visible(true, true);
  ui_main->OnSelectedAct(offer, scroll);
}

void CRechargeActivityUI::OnUpdate(int parameter) {
  // A hidden window can skip the update, because VirtualShow reads the offers afresh.
  if (!IsShowing()) return;
  constexpr auto kGrowth = static_cast<int32_t>(A::DevelopFund);
  // Redraws just the fund's rows, without rebuilding the titles. A parameter of 1 does so even
  // when the fund is no longer live; with another value, a fund that has ended goes on to
  // OnActivityInfoRefresh, which picks a different offer.
  if (select == kGrowth && ui_main && (IsLive(select) || parameter == 1)) {
    ui_main->VirtualCActivityPrefabOnRefreshItem();
    return;
  }
  OnActivityInfoRefresh();
}

// Works from the product id to the recharge id by searching the table, since wait_pay_success is
// keyed by the latter. It does not ask whether the window is showing, so a payment reported while
// it is hidden is marked too.
void CRechargeActivityUI::RechargeRefresh(int status, const std::string& product_id) {
  if (status != 1 && status != 20) return;
  const int rows = wov_recharge ? wov_recharge->GetRowCount().value_or(0) : 0;
  for (int row = 1; row <= rows; ++row) {
    const WovRecordPtr data = wov_recharge->GetRowDataSafe(row);
    if (!data || data->GetString("ProductID").value_or("") != product_id) continue;
    if (CRechargeActivityManager* mgr = game_client::Find(&CGameClient::mgr_recharge_activity))
      mgr->wait_pay_success[data->GetInt("ID").value_or(0)] = 1;
    // The first matching row ends the search.
    return;
  }
}

void CRechargeActivityUI::VirtualShow() {
  ShowFrame();
  OnActivityInfoRefresh();
  // -1 stands for no timer. The test keeps a repeated show from starting a second one, whose id
  // would replace the first and leave it running.
  if (countdown_timer == -1) countdown_timer = CreateTimer(1.0);
}

void CRechargeActivityUI::VirtualHide() {
  HideFrame();
  // Hidden but not forgotten: ui_main and select survive, so reopening returns to the same offer
  // if it is still live.
  if (ui_main) ui_main->Visible(false);
  if (countdown_timer != -1) DestroyTimer(countdown_timer);
  countdown_timer = -1;
}

void CRechargeActivityUI::VirtualTimer(engine::TimerId timer_id, double, double, double, double) {
  if (timer_id == countdown_timer && ui_main) ui_main->VirtualCActivityPrefabOnRefreshTime();
}

CRechargeActivityDiamondTipnPrefab::CRechargeActivityDiamondTipnPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  SetButton(btn_toggle, [this](const engine::ControlInput&) {
    // Changes just this object's copy. The setting is stored in OnConfirm, so cancelling drops the
    // change.
    select = !select;
    Refresh();
  }, EBtnSoundType::Normal);
  SetButton(btn_confirm, [this](const engine::ControlInput&) { OnConfirm(); }, EBtnSoundType::Normal);
  SetButton(btn_cancel, [](const engine::ControlInput&) { Raise(EVTID::RECHARGE_ACTIVITY_DIAMOND_TIP_CLOSE); },
            EBtnSoundType::Close);
}

void CRechargeActivityDiamondTipnPrefab::Init(int32_t kind, int32_t chest, int64_t price) {
  tid = kind;
  chest_id = chest;
  diamond_num = price;
  const CRechargeActivityManager* mgr = game_client::Find(&CGameClient::mgr_recharge_activity);
  // Read again at each opening, so a toggle left over from a cancelled confirmation does not carry
  // over.
  select = mgr ? mgr->IsShowDiamondTip() : true;
  btn_confirm->text = g_fnStringFormat("confirm");
  btn_cancel->text = g_fnStringFormat("cancel");
  lb_toggle->text = g_fnStringFormat("buy_recharge_gift_select_desc");
  const CRechargeActivity* offer = mgr ? mgr->GetActivityInfo(kind) : nullptr;
  rlb_desc->text = g_fnStringFormat("buy_recharge_gift_desc", price, offer ? offer->GetName() : std::string());
  Refresh();
}

void CRechargeActivityDiamondTipnPrefab::Refresh() { btn_toggle->image = select ? kOn : kOff; }

void CRechargeActivityDiamondTipnPrefab::OnConfirm() {
  if (CRechargeActivityManager* mgr = game_client::Find(&CGameClient::mgr_recharge_activity)) {
    // Stored before the balance check, so the choice is kept even when the diamonds do not
    // suffice.
    mgr->ChangeDiamondTipSetting(select);
    // Checked here as well because the balance may have changed while the confirmation was open,
    // and the direct path made no check before opening it.
    if (diamond_num <= Diamonds()) mgr->SendBuyHeroGift(tid, chest_id);
    else Raise(EVTID::GET_DIAMOND_TIP_OPEN);
  }
  // Raised on each path, so the confirmation also closes after a failed balance check.
  Raise(EVTID::RECHARGE_ACTIVITY_DIAMOND_TIP_CLOSE);
}

CRechargeActivityDiamondTipUI::CRechargeActivityDiamondTipUI(std::string name) : CFramedScreen(std::move(name)) {
  unique_no_manage = true;
  MakeFrame({.kind = EBgPrefabType::None, .close = Raising(EVTID::RECHARGE_ACTIVITY_DIAMOND_TIP_CLOSE)});
  // Created before the callbacks below are registered, since they use the pointer without testing
  // it.
  ui_diamond_tip = CreateFramed<CRechargeActivityDiamondTipnPrefab>(gui_scene);
  SetEventCallback(EVTID::RECHARGE_ACTIVITY_DIAMOND_TIP_OPEN, [this](const engine::EventArgs& args) {
    const std::optional<int64_t> kind = WholeNumber(args.Text(1));
    const std::optional<int64_t> chest = WholeNumber(args.Text(2));
    const std::optional<int64_t> price = WholeNumber(args.Text(3));
    // One unreadable value rejects the whole request before the prefab is touched, so the
    // confirmation does not open with a mix of old and new data.
    if (!kind || !chest || !price) {
      Eng().console().Line("CRechargeActivityDiamondTipUI: the offer \"" + args.Text(1) + "\" \"" + args.Text(2) +
                           "\" \"" + args.Text(3) + "\" is not three whole numbers");
      return;
    }
    // Fills in the offer before the screen's own Init on the next line, so it does not open with
    // the previous offer's text.
    ui_diamond_tip->Init(static_cast<int32_t>(*kind), static_cast<int32_t>(*chest), *price);
    Init();
  });
  SetEventCallback(EVTID::RECHARGE_ACTIVITY_DIAMOND_TIP_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  SetEventCallback(EVTID::RECHARGE_ACTIVITY_DIAMOND_TIP_UPDATE,
                   [this](const engine::EventArgs&) { ui_diamond_tip->Refresh(); }, false);
}

SCREEN_MODULE_SETUP(ui_recharge_activity, CRechargeActivityUI, CRechargeActivityDiamondTipUI)

}  // namespace game
