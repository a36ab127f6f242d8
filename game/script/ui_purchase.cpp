/*
 * Fills the recharge page and the VIP page and switches between them. CPurchaseUI listens for
 * events, keeps the current page and the VIP level to show, and passes them on to the pages, which
 * read the player's attributes, the product table and the purchase items afresh at each refresh.
 * The pages do not call each other: their buttons raise events that come back through CPurchaseUI,
 * which keeps its page and level in step with what is on screen. Buying and claiming go to the
 * purchase manager and the player attribute, and later events redraw the page.
 */
#include "game/script/ui_purchase.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/script_common_function.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/building/building_info.h"
#include "game/script/common/abstract_item.h"
#include "game/script/common/game_wov.h"
#include "game/script/common/ui_tip_get_reward.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/purchase_mgr.h"

namespace game {

namespace {

using K = EbstractItemType;

// A missing row or a column without a whole number counts as 0, so the sums and comparisons below
// need no checks of their own.
int64_t RowInt(const WovRecordPtr& row, std::string_view column) {
  return row ? row->GetInt(column).value_or(0) : 0;
}

// Tries a whole number first, then a fraction, then text, so a number looks the same whichever way
// the column holds it: 30 gives "30" and 12.5 gives "12.5".
std::string RowText(const WovRecordPtr& row, std::string_view column) {
  if (!row) return "";
  if (const std::optional<int64_t> n = row->GetInt(column)) return std::to_string(*n);
  if (const std::optional<double> f = row->GetFloat(column)) return fmt::format("{}", *f);
  return std::string(row->GetString(column).value_or(""));
}

// Product k: the row of that id and its purchase count; the bonus applies below the row's Limit.
struct Product {
  WovRecordPtr row;
  // Points into the purchase manager's own map, so a Product is for use on the spot and not for
  // keeping. Null when the manager or the item is missing.
  const CPurchaseItem* item = nullptr;
  // With a Limit of 1, a count of 0 gives the bonus and a count of 1 no longer does. Without an
  // item there is no count, and so no bonus.
  bool Bonus() const { return item && item->Getpurchase_count() < RowInt(row, "Limit"); }
  // One of the two extras is added, never both. With Number 60, Limit_Number 60 and Reward_number
  // 6, the total is 120 while the bonus applies and 66 afterwards.
  int64_t Diamonds() const {
    return RowInt(row, "Number") + (Bonus() ? RowInt(row, "Limit_Number") : RowInt(row, "Reward_number"));
  }
};

Product ProductOf(int32_t id) {
  Product p;
  p.row = wov_recharge ? wov_recharge->GetDataSafe(id) : nullptr;
  if (const CPurchaseMgr* mgr = game_client::Find(&CGameClient::mgr_purchase)) {
    auto it = mgr->GetPurchaseItems().find(id);
    if (it != mgr->GetPurchaseItems().end()) p.item = it->second.get();
  }
  return p;
}

std::string VipText(int64_t level) { return "VIP" + std::to_string(level); }

// No player and no entry for the level both give an empty list, which RefreshReward shows as a
// page without icons or claim button.
std::vector<CAbstractItem> RewardsOf(int64_t level) {
  const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
  std::optional<CPlayerAttribute::VipRewards> r = player ? player->GetRewardsByVipLevel(level) : std::nullopt;
  return r ? r->rewards : std::vector<CAbstractItem>{};
}

// With an own level of 3, level 2 passes if it has rewards that are not taken yet, while level 4
// fails whatever its rewards are.
bool Claimable(int64_t level, int64_t own) {
  const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
  std::optional<CPlayerAttribute::VipRewards> r = player ? player->GetRewardsByVipLevel(level) : std::nullopt;
  return r && !r->rewards.empty() && level <= own && !r->taken;
}

// Looks at the reward alone, at its hero flag and type. Such a reward shows no count and opens the
// hero window instead of a tooltip.
bool OwnedHeroShard(const CAbstractItem& r) { return r.is_hero && r.Type == static_cast<int>(K::ITEM); }

}  // namespace

std::string_view PurchaseUIBgTitle(EPurchaseUIPage page) {
  return page == EPurchaseUIPage::VIP ? "vip_tequan" : "common_recharge";
}

void CPurchaseVipHeader::RefreshHeader() {
  const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
  if (!player) return;
  const int64_t points = player->GetVipExp();
  const int64_t up = player->GetVipLevelUpPoints().value_or(0);
  // The top level gets a full bar without dividing. Below it, a requirement of 0 gives an empty
  // bar, which avoids a division by zero, and points beyond the requirement stop at 1: 50 of 200
  // gives 0.25, 250 of 200 gives 1.
  if (player->IsVipLevelMax()) bar_vip->progress = 1;
  else bar_vip->progress = up == 0 ? 0 : std::min(1.0, static_cast<double>(points) / static_cast<double>(up));
  lb_points->text = std::to_string(points) + g_fnStringFormat("lang_common_slash") + std::to_string(up);
  lb_level->text = std::to_string(player->GetVipLevel());
}

CPurchasePrefab::CPurchasePrefab(engine::Scene* scene) : CPurchaseVipHeader(kTypeName) {
  Load(scene, kLayout);
  SetButton(btn_vip, [](const engine::ControlInput&) {
    Raise(EVTID::PURCHASE_OPEN, static_cast<int>(EPurchaseUIPage::VIP));
  }, EBtnSoundType::Normal);
  // The slot number is also the product id, from 1 to 6, while the arrays start at 0. The handler
  // copies k, since the loop variable is gone by the time the button is pressed.
  for (int k = 1; k <= kSlots; ++k) {
    SetButton(btn_buy[k - 1], [k](const engine::ControlInput&) {
      if (CPurchaseMgr* mgr = game_client::Find(&CGameClient::mgr_purchase)) mgr->QueryServerOrder(k);
    }, EBtnSoundType::Normal);
  }
}

void CPurchasePrefab::OnShow() {
  RefreshHeader();
  RefreshProducts();
}

// Hides the base method, which is not virtual: a call through a CPurchaseVipHeader pointer, such
// as those in prefab_page, would leave out the button text.
void CPurchasePrefab::RefreshHeader() {
  CPurchaseVipHeader::RefreshHeader();
  btn_vip->text = g_fnStringFormat("vip_tequan");
}

void CPurchasePrefab::RefreshProducts() {
  for (int k = 1; k <= kSlots; ++k) {
    const size_t i = static_cast<size_t>(k - 1);
    const Product p = ProductOf(k);
    // Worked out once for each slot, so that the mark, the percentage and the diamond count all
    // follow the same case.
    const bool bonus = p.Bonus();
    img_once[i]->visible = lb_once[i]->visible = bonus;
    lb_once[i]->text = g_fnStringFormat("recharge_once_only");
    img_gift[i]->visible = lb_gift[i]->visible = true;
    lb_gift[i]->text = "+" + RowText(p.row, bonus ? "Percent_Limit" : "Percent") + "%";
    // The price comes from the purchase item and not from the table, and stays blank while there
    // is no item.
    lb_price[i]->text = p.item ? p.item->GetPrice_TextWithCurrency() : "";
    lb_diamond[i]->text =
        RowText(p.row, "Number") + "+" + RowText(p.row, bonus ? "Limit_Number" : "Reward_number");
    lb_vip_point[i]->text = RowText(p.row, "Vip_point");
  }
}

void CPurchasePrefab::RewardTip(int32_t product_id) {
  CTipGetRewardMgr* tip = game_client::Find(&CGameClient::mgr_tip_get_reward);
  if (!tip) return;
  // The amount depends on the purchase count at this moment: once the count has reached Limit, the
  // ordinary extra is used.
  tip->AddReward(static_cast<int>(K::DIAMOND), ProductOf(product_id).Diamonds());
  Raise(EVTID::TIP_GET_REWARD_OPEN);
}

CVipPrefab::CVipPrefab(engine::Scene* scene) : CPurchaseVipHeader(kTypeName) {
  Load(scene, kLayout);
  const auto normal = EBtnSoundType::Normal;
  SetButton(btn_recharge, [](const engine::ControlInput&) {
    Raise(EVTID::PURCHASE_OPEN, static_cast<int>(EPurchaseUIPage::Purchase));
  }, normal);
  SetButton(btn_claim, [this](const engine::ControlInput&) { OnClaim(); }, normal);
  // Raises an event instead of calling RefreshReward, so that CPurchaseUI stores the new level in
  // cur_lv before the page is redrawn. The arrow levels are read at the press, and an empty one
  // does nothing.
  const auto to = [](const std::optional<int64_t>& level) {
    if (level) Raise(EVTID::PLAYER_ATTRIBUTE_VIP_REWARD_UPDATE, static_cast<int>(*level));
  };
  for (engine::Control* c : {btn_prev, lb_prev_touch})
    SetButton(c, [this, to](const engine::ControlInput&) { to(prev_level); }, normal);
  for (engine::Control* c : {btn_next, lb_next_touch})
    SetButton(c, [this, to](const engine::ControlInput&) { to(next_level); }, normal);
  for (int k = 0; k < kSlots; ++k)
    SetButton(btn_icon[static_cast<size_t>(k)], [this, k](const engine::ControlInput& input) { OnIcon(k, input); });
}

void CVipPrefab::Init(int64_t level) {
  RefreshHeader();
  RefreshReward(level);
}

void CVipPrefab::RefreshHeader() {
  CPurchaseVipHeader::RefreshHeader();
  btn_recharge->text = g_fnStringFormat("common_recharge");
}

void CVipPrefab::RefreshReward(int64_t level) {
  const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
  const int64_t own = player ? player->GetVipLevel() : 0;
  const auto [low, high] = player ? player->GetMinMaxVipLevel()
                                  : std::pair<std::optional<int64_t>, std::optional<int64_t>>{};
  const int64_t min = low.value_or(0), max = high.value_or(0);
  // At most one level above the player's own can be seen: with an own level of 3, a request for 7
  // shows 4.
  shown_level = std::min(level, own + 1);
  // With an own level of 3 and a range of 1 to 10, showing 4 gives 3 on the left and nothing on
  // the right, since 5 is more than one above the own level. Showing 1 leaves the left side empty.
  prev_level = shown_level - 1 < min ? std::nullopt : std::optional<int64_t>(shown_level - 1);
  next_level = shown_level + 1 > own + 1 || shown_level + 1 > max ? std::nullopt
                                                                   : std::optional<int64_t>(shown_level + 1);
  // Covers the whole stretch on one side, not just the neighbouring level, so an arrow also lights
  // up for a reward waiting several levels away.
  const auto any_claimable = [own](int64_t from, int64_t to) {
    for (int64_t lv = from; lv <= to; ++lv)
      if (Claimable(lv, own)) return true;
    return false;
  };
  // Switched off first, because the branches below set them only when there is a level on that
  // side.
  par_left->visible = par_left->fired = false;
  par_right->visible = par_right->fired = false;
  btn_prev->visible = lb_prev->visible = lb_prev_touch->visible = prev_level.has_value();
  if (prev_level) {
    lb_prev->text = VipText(*prev_level);
    par_left->visible = par_left->fired = any_claimable(min, *prev_level);
  }
  btn_next->visible = lb_next->visible = lb_next_touch->visible = next_level.has_value();
  if (next_level) {
    lb_next->text = VipText(*next_level);
    par_right->visible = par_right->fired = any_claimable(*next_level, max);
  }
  lb_title->text = VipText(shown_level) + " " + g_fnStringFormat("vip_tequan");
  rlb_desc->text = player ? player->GetVipDesc(shown_level) : "";

  const std::vector<CAbstractItem> rewards = RewardsOf(shown_level);
  const size_t n = rewards.size();
  // Slot numbers (1-based) of rewards 1 to n.
  std::vector<int> slots;
  // The slots depend on how many rewards there are: one goes to slot 2, two go to 4 and 5, and
  // from three on the first three take 1 to 3, with no icon for the rest.
  if (n == 1) slots = {2};
  else if (n == 2) slots = {4, 5};
  else if (n >= 3) slots = {1, 2, 3};
  // Clears all five slots, as the level shown before may have used others. Tag 0 marks a slot
  // without a reward.
  for (int k = 0; k < kSlots; ++k) {
    const size_t i = static_cast<size_t>(k);
    img_frame[i]->visible = btn_icon[i]->visible = lb_count[i]->visible = false;
    btn_icon[i]->tag = 0;
  }
  for (size_t place = 0; place < slots.size(); ++place) {
    const size_t i = static_cast<size_t>(slots[place] - 1);
    const CAbstractItem& r = rewards[place];
    img_frame[i]->visible = btn_icon[i]->visible = true;
    btn_icon[i]->image = r.GetIcon(true);
    // Keeps the reward's place, which can differ from the slot: of two rewards, slot 4 gets tag 1
    // and slot 5 gets tag 2. OnIcon finds the reward by this tag.
    btn_icon[i]->tag = static_cast<int>(place) + 1;
    lb_count[i]->text = std::to_string(r.GetNum());
    lb_count[i]->visible = (r.Type == static_cast<int>(K::ITEM) && !r.is_hero) || r.Type == static_cast<int>(K::GOLD);
  }
  btn_claim->visible = n > 0;
  if (n == 0) return;
  const bool taken = player && player->GetRewardsByVipLevel(shown_level).value_or(CPlayerAttribute::VipRewards{}).taken;
  // Grey covers both a level not yet reached and a reward already taken; the text changes for the
  // second case only.
  btn_claim->grey = own < shown_level || taken;
  btn_claim->text = g_fnStringFormat(own >= shown_level && taken ? "vip_yilingqu" : "vip_lingqu");
}

void CVipPrefab::OnClaim() {
  CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
  if (!player) return;
  // Compares with the player's level at the time of the press, which may have risen since the page
  // was drawn. A level not reached yet gets a message and no request.
  if (shown_level <= player->GetVipLevel()) {
    player->ReceiveVipReward(shown_level);
    return;
  }
  g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("vip_low_level", shown_level));
}

void CVipPrefab::OnIcon(int slot, const engine::ControlInput& input) {
  const int place = btn_icon[static_cast<size_t>(slot)]->tag;
  const std::vector<CAbstractItem> rewards = RewardsOf(shown_level);
  // The rewards are read again at the press, so this check covers an empty slot's tag 0 as well as
  // a list that has become shorter.
  if (place < 1 || place > static_cast<int>(rewards.size())) return;
  const CAbstractItem& r = rewards[static_cast<size_t>(place - 1)];
  if (OwnedHeroShard(r)) {
    Raise(EVTID::HERO_DETAILS_MAIN_OPEN, engine::Args(static_cast<int>(r.TableId.value_or(0) - 700), "1"));
    return;
  }
  g_fnOptenItemTip(r.Type, r.TableId, input.x, input.y);
}

CPurchaseUI::CPurchaseUI(std::string name) : CFramedScreen(std::move(name)) {
  MakeFrame({.kind = EBgPrefabType::Big_NoTab, .close = CloseStack(), .back = ReturnBack(),
             .back_shown = BackButton::WhileReturnable});
  purchase_page = CreatePrefab<CPurchasePrefab>(gui_scene);
  vip_page = CreatePrefab<CVipPrefab>(gui_scene);
  prefab_page = {{EPurchaseUIPage::Purchase, purchase_page}, {EPurchaseUIPage::VIP, vip_page}};
  // Both pages start hidden; VirtualShow picks the one to show.
  purchase_page->Visible(false);
  vip_page->Visible(false);
  if (const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute))
    cur_lv = player->GetVipLevel();
  SetEventCallback(EVTID::PURCHASE_OPEN, [this](const engine::EventArgs& args) {
    std::optional<int64_t> level;
    // The level is optional: the pages' own buttons send only the page.
    if (args.HasText(1)) level = WholeNumber(args.Text(1));
    OnOpen(args.i, level);
  });
  SetEventCallback(EVTID::PURCHASE_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  SetEventCallback(EVTID::PLAYER_ATTRIBUTE_VIP_UPDATE, [this](const engine::EventArgs& args) {
    // On the recharge page the header is enough, because the VIP page is filled anew by Init
    // whenever it is shown.
    if (current_page == EPurchaseUIPage::Purchase) {
      purchase_page->RefreshHeader();
      return;
    }
    vip_page->RefreshHeader();
    if (args.i > 0) {
      // The page moves to the level after the one in the text: "3" gives 4, and text that is no
      // number gives 1. RefreshReward still limits the result.
      cur_lv = WholeNumber(args.Text(2)).value_or(0) + 1;
      vip_page->RefreshReward(cur_lv);
    }
  }, false);
  SetEventCallback(EVTID::PLAYER_ATTRIBUTE_VIP_REWARD_UPDATE, [this](const engine::EventArgs& args) {
    // Stored even when the VIP page is not up, so that the next showing starts from it. The
    // visibility test is needed because current_page keeps its value after the window is hidden.
    cur_lv = args.i;
    if (current_page == EPurchaseUIPage::VIP && vip_page->GetVisible()) vip_page->RefreshReward(cur_lv);
  }, false);
  SetEventCallback(EVTID::PURCHASE_FINALLY_SUCCEEDED, [this](const engine::EventArgs&) {
    if (purchase_page->GetVisible()) purchase_page->RefreshProducts();
  });
}

void CPurchaseUI::OnOpen(int page, std::optional<int64_t> level) {
  // An open window changes page in place: the new context has to be set before VirtualShow, which
  // reads the page from it. The level in cur_lv stays as it was.
  if (IsShowing()) {
    table_context = UIContext::Make({{"type", page}});
    VirtualShow();
    return;
  }
  if (const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute))
    cur_lv = player->GetVipLevel();
  Init(UIContext::Make({{"type", page}}));
  if (!level) return;
  // Comes after Init, when the page may already be drawn with the player's own level and needs a
  // second refresh. If it is not visible yet, VirtualShow passes the stored level on later.
  cur_lv = *level;
  if (current_page == EPurchaseUIPage::VIP && vip_page->GetVisible()) vip_page->RefreshReward(cur_lv);
}

EPurchaseUIPage CPurchaseUI::RequestedPage() const {
  const std::optional<int64_t> type = table_context->Get("type").AsInt();
  return type == 1 ? EPurchaseUIPage::VIP : EPurchaseUIPage::Purchase;
}

void CPurchaseUI::VirtualShow() {
  // Set before anything is drawn, since both the title and the choice of page depend on it.
  current_page = RequestedPage();
  ShowFrame();
  ui_bg->SetTitle(g_fnStringFormat(PurchaseUIBgTitle(current_page)));
  // A page asked for while the other shows takes its place.
  if (current_page == EPurchaseUIPage::Purchase) {
    vip_page->Visible(false);
    purchase_page->Visible(true, true);
    purchase_page->OnShow();
  } else {
    purchase_page->Visible(false);
    vip_page->Visible(true, true);
    vip_page->Init(cur_lv);
  }
}

void CPurchaseUI::VirtualHide() {
  HideFrame();
  purchase_page->Visible(false);
  vip_page->Visible(false);
}

SCREEN_MODULE_SETUP(ui_purchase, CPurchaseUI)

}  // namespace game
