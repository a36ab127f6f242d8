/*
 * Keeps the recharge offers, the cycle funds and the first-recharge reward in step with the
 * server. Init installs hooks for other subsystems and creates the two managers, whose
 * constructors register the message handlers. Requests change none of the offer or fund data; the
 * login reply and later messages do, and then raise RECHARGE_ACTIVITY_UPDATE. Prices, rewards and
 * names come from table rows that are looked up by the ids in those messages. The develop fund is
 * one of the offers, but carries its own list of levels with a picked mark for each.
 */
#include "game/script/activity_recharge/recharge_activity_mgr.h"

#include <charconv>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/script_common_function.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/backpack/item_one.h"
#include "game/script/bonus/bonus_mgr.h"
#include "game/script/building/building_info_mgr.h"
#include "game/script/common/game_wov.h"
#include "game/script/common/ui_tip_get_reward.h"
#include "game/script/game_client_access.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"
#include "game/script/hero/hero_info_mgr.h"
#include "game/script/hero/hero_ways.h"
#include "game/script/player/player_attribute.h"
#include "game/script/purchase_mgr.h"
#include "game/script/pve/pve_mgr.h"

namespace game {

namespace {

// Built on the first call and shared by the reply handlers. They pass -1 when a reply has no
// Result, and go on only when the check gives true.
const CErrCheckFunc& ErrCheck() {
  static const CErrCheckFunc check = g_fnCreateErrCheckFunc("ERechargeAcErr", ERechargeAcErr_members);
  return check;
}

// A null row and a column without an integer both give 0, so a caller cannot tell them from a
// stored 0. RechargePriceValue and ChestGroup return an optional where that difference counts.
int64_t IntOf(const WovRecordPtr& row, std::string_view column) { return row ? row->GetInt(column).value_or(0) : 0; }

// Tries the column as an integer first, then as text: a stored 30 becomes "30", a text is returned
// unchanged, and a null row or a column with neither gives an empty string.
std::string TextOf(const WovRecordPtr& row, std::string_view column) {
  if (!row) return "";
  if (const std::optional<int64_t> n = row->GetInt(column)) return std::to_string(*n);
  return std::string(row->GetString(column).value_or(""));
}

WovRecordPtr RowOf(CWovAccessor* table, int64_t id) {
  return table ? table->GetDataSafe(id) : nullptr;
}


constexpr int32_t kDevelopFund = static_cast<int32_t>(ERechargeActivity::DevelopFund);

}  // namespace

// The level is also the id of its row in wov_recharge_fund.
CDevelopItemFund::CDevelopItemFund(int64_t lv) : level(lv), recharge_fund_wov(RowOf(wov_recharge_fund, lv)) {}

// An unknown command post level counts as not reached. The comparison includes the level itself,
// so an item of level 10 is reached at post level 10.
bool CDevelopItemFund::HasReached() const {
  const CBuildingInfoMgr* buildings = game_client::Find(&CGameClient::mgr_building_info);
  const std::optional<int32_t> post = buildings ? buildings->GetCommandPostLevel() : std::nullopt;
  return post && *post >= level;
}

int64_t CDevelopItemFund::GetRewardNum() const { return IntOf(recharge_fund_wov, "Diamond"); }

// Rows are numbered from 1, hence the inclusive bound. Items are keyed by the row's id, not by its
// number, because the server names a picked level by that id. Without the table or a row count the
// fund stays empty.
CDevelopFund::CDevelopFund(int64_t id) : recharge_id(id) {
  const int rows = wov_recharge_fund ? wov_recharge_fund->GetRowCount().value_or(0) : 0;
  for (int row = 1; row <= rows; ++row)
    if (const WovRecordPtr data = wov_recharge_fund->GetRowDataSafe(row))
      arr_has_got.emplace(data->id(), CDevelopItemFund(data->id()));
}

CDevelopItemFund* CDevelopFund::GetItemInfo(int64_t level) {
  auto it = arr_has_got.find(level);
  return it == arr_has_got.end() ? nullptr : &it->second;
}

const CDevelopItemFund* CDevelopFund::GetItemInfo(int64_t level) const {
  auto it = arr_has_got.find(level);
  return it == arr_has_got.end() ? nullptr : &it->second;
}

// Fields absent from the message start at 0. The level list is made here alone, when the chest's
// Buy_type is 1; SynMsg leaves it untouched, so the bought and picked marks survive an update.
CRechargeActivity::CRechargeActivity(const CProtoRechargeActivityInfo& info) {
  tid = info.Tid.value_or(0);
  is_open = info.IsOpen.value_or(0);
  start_time = info.StartTime.value_or(0);
  end_time = info.EndTime.value_or(0);
  chest_id = info.ChestId.value_or(0);
  LookUpChest();
  if (chest_wov && IntOf(chest_wov, "Buy_type") == 1)
    recharge_info = std::make_unique<CDevelopFund>(IntOf(chest_wov, "Buy_Parameter"));
}

void CRechargeActivity::LookUpChest() { chest_wov = RowOf(wov_recharge_chest, chest_id); }

// Overwrites just the fields that the message carries: one with nothing but an EndTime moves the
// end and keeps the opening flag and the chest. The row is looked up again in any case, so
// chest_wov always matches chest_id.
void CRechargeActivity::SynMsg(const CProtoRechargeActivityInfo& info) {
  if (info.Tid.has_value()) tid = info.Tid.value();
  if (info.IsOpen.has_value()) is_open = info.IsOpen.value();
  if (info.StartTime.has_value()) start_time = info.StartTime.value();
  if (info.EndTime.has_value()) end_time = info.EndTime.value();
  if (info.ChestId.has_value()) chest_id = info.ChestId.value();
  LookUpChest();
}

std::string CRechargeActivity::GetName() const {
  return chest_wov ? g_fnStringFormat(chest_wov->GetString("Name").value_or("")) : "";
}

CBonus* CRechargeActivity::GetBonus() const {
  CBonusMgr* bonuses = game_client::Find(&CGameClient::mgr_bonus);
  return chest_wov && bonuses ? bonuses->GetBonus(IntOf(chest_wov, "Bonus")) : nullptr;
}

CHeroInfo* CRechargeActivity::GetHeroInfo() const {
  if (!chest_wov) return nullptr;
  // The hero id is the second comma-separated part of Image, read as a whole number.
  const std::vector<std::string> parts = g_fnSplitString(chest_wov->GetString("Image").value_or(""), ",", true);
  if (parts.size() < 2) return nullptr;
  int64_t id = 0;
  const std::string& text = parts[1];
  // The whole part has to be a number: "12" gives 12, while "12x" stops at the x, leaves end short
  // of the text's end and gives null. An empty or overflowing part sets ec and also gives null.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
  if (ec != std::errc() || end != text.data() + text.size()) return nullptr;
  const CHeroInfoMgr* heroes = game_client::Find(&CGameClient::mgr_hero_info);
  return heroes ? heroes->GetHeroMaxInfoById(id) : nullptr;
}

// Turns zero or negative once the end time is reached, which IsStart treats as out of time.
int64_t CRechargeActivity::GetRemainTime() const { return end_time - Eng().server_clock().Now(); }

// Buy_Parameter is read as the price here, whereas the constructor takes the same column as the
// fund's id when Buy_type is 1.
std::string CRechargeActivity::GetRechargePrice() const { return TextOf(chest_wov, "Buy_Parameter"); }
std::string CRechargeActivity::GetPercent() const { return TextOf(chest_wov, "Cost_performance"); }
std::string CRechargeActivity::GetTatalValue() const { return TextOf(chest_wov, "total_value"); }

std::optional<int64_t> CRechargeActivity::RechargePriceValue() const {
  return chest_wov ? chest_wov->GetInt("Buy_Parameter") : std::nullopt;
}

std::optional<int64_t> CRechargeActivity::ChestGroup() const {
  return chest_wov ? chest_wov->GetInt("Chest_Group") : std::nullopt;
}

// Gives true while at least one level of the develop fund is still unpicked, and for every other
// kind of offer. It gives false once all levels are picked, and also when the fund has no level
// list or an empty one.
bool CRechargeActivity::DevelopFundIsOver() const {
  if (tid != kDevelopFund) return true;
  if (!recharge_info) return false;
  for (const auto& [level, item] : recharge_info->arr_has_got)
    if (!item.HasGot()) return true;
  return false;
}

// A bought develop fund stays available after its time has run out, so that the remaining levels
// can still be picked. With the end time passed and one level unpicked it gives true, and after
// the last pick false. Other offers need the opening flag and time left. Both cases need a chest
// row.
bool CRechargeActivity::IsStart() const {
  const bool in_time = is_open != 0 && GetRemainTime() > 0;
  if (tid == kDevelopFund) return chest_wov && (DevelopFundHasBought() || in_time) && DevelopFundIsOver();
  return in_time && chest_wov;
}

const CDevelopItemFund* CRechargeActivity::GetDevelopFundItemInfo(int64_t level) const {
  return recharge_info ? recharge_info->GetItemInfo(level) : nullptr;
}

// Changes nothing in the offer itself, but adds the bonus of the current chest to the reward tip.
// Slots run from 1 to 10; hidden ones and those without a reward type are passed over.
void CRechargeActivity::SetRewardItem() const {
  CBonus* bonus = GetBonus();
  CTipGetRewardMgr* tip = game_client::Find(&CGameClient::mgr_tip_get_reward);
  if (!bonus || !tip) return;
  for (int n = 1; n <= 10; ++n) {
    if (!bonus->IsShow(n)) continue;
    const std::optional<int> kind = bonus->GetItemRewardType(n);
    if (kind) tip->AddReward(*kind, bonus->GetCurCount(n), bonus->GetItemId(n));
  }
}

// Groups the shown slots by item type, in slot order within each group. Types 1 to 5 go to indexes
// 0 to 4: an item of type 3 in slot 7 adds the pair of 7 and the bonus to out[2]. Without a bonus
// or a backpack all five lists are empty.
std::array<CRechargeActivity::SlotList, 5> CRechargeActivity::GetSpeedOrSoldierGiftOrderBonusArr() const {
  std::array<SlotList, 5> out;
  CBonus* bonus = GetBonus();
  const CBackPack* pack = game_client::Find(&CGameClient::mgr_back_pack);
  if (!bonus || !pack) return out;
  for (int n = 1; n <= 10; ++n) {
    if (!bonus->IsShow(n)) continue;
    const ItemPtr item = pack->FindItemById(bonus->GetItemId(n));
    // A slot that is no item of the five groups is left out.
    if (!item || item->GetType() < 1 || item->GetType() > 5) continue;
    out[item->GetType() - 1].emplace_back(n, bonus);
  }
  return out;
}

// Moves the offer to the chest named in a purchase reply. HandleBuyGift finds the offer by the
// same kind it passes here, so tid keeps matching the key in recharge_activity_list.
void CRechargeActivity::UpdateHeroRechargeInfo(int32_t kind, int32_t chest) {
  tid = kind;
  chest_id = chest;
  LookUpChest();
}

void CRechargeActivity::UpdateDevelopFundBuyInfo(int32_t value) {
  if (recharge_info) recharge_info->has_bought = value;
}

// A level that is not in the fund's list, or an offer without such a list, is ignored.
void CRechargeActivity::UpdateDevelopFundGetInfo(int64_t level) {
  if (CDevelopItemFund* item = recharge_info ? recharge_info->GetItemInfo(level) : nullptr) item->has_got = 1;
}

// Follows two links: the cycle id gives the cycle row, and that row's Recharge_ID gives the row in
// wov_recharge_android. The price in GetBuyStr is found by the same Recharge_ID.
CRechargeFund::CRechargeFund(int32_t id) : cycle_id(id), recharge_cycle_wov(RowOf(wov_recharge_cycle, id)) {
  recharge_android_wov = RowOf(wov_recharge_android, IntOf(recharge_cycle_wov, "Recharge_ID"));
}

int64_t CRechargeFund::DayGetDiamond() const { return IntOf(recharge_cycle_wov, "Bonus_Every_Day"); }
int64_t CRechargeFund::GetTime() const { return IntOf(recharge_cycle_wov, "Time"); }
std::string CRechargeFund::GetPercent() const { return TextOf(recharge_cycle_wov, "Percent"); }
int64_t CRechargeFund::GetVipPoint() const { return IntOf(recharge_android_wov, "Vip_point"); }
int64_t CRechargeFund::RechargeId() const { return IntOf(recharge_cycle_wov, "Recharge_ID"); }

// The text depends on three states: bought and picked shows the time left, bought but not picked
// shows the prompt to pick, and not bought shows the price with its currency. An unknown purchase
// item gives an empty text.
std::string CRechargeFund::GetBuyStr() const {
  if (HasBought() && HasGot()) {
    const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
    const int64_t day_pass = player ? player->GetDayPassTime() : 0;
    const int64_t left = g_fnPveSweepTimeRecoverLeft(day_pass, Eng().server_clock().Now());
    return g_convert_time_to_str(static_cast<double>(left));
  }
  if (HasBought()) return g_fnStringFormat("common_recharge_can_pick");
  const CPurchaseMgr* purchase = game_client::Find(&CGameClient::mgr_purchase);
  if (!purchase) return "";
  auto it = purchase->GetPurchaseItems().find(static_cast<int32_t>(RechargeId()));
  return it == purchase->GetPurchaseItems().end() ? "" : it->second->GetPrice_TextWithCurrency();
}

// Unlike CRechargeActivity::SynMsg, an absent field is set to 0 here, so each record has to
// describe the fund completely.
void CRechargeFund::UpdateInfo(const CProtoActiveFundData& data) {
  left_days = data.LeftDays.value_or(0);
  has_bought = data.IsBuy.value_or(0);
  has_got = data.HasPicked.value_or(0);
}

CRechargeActivityManager::CRechargeActivityManager() {
  // All three funds exist from the start, before the server has sent anything. Later messages
  // update these entries and add no others.
  for (ERechargeFund id : {ERechargeFund::Month, ERechargeFund::Quarter, ERechargeFund::Year})
    recharge_fund_info.emplace(static_cast<int32_t>(id), CRechargeFund(static_cast<int32_t>(id)));
  CGameClient& client = game_client::Client();
  // The handlers are bound to this object's address. The last argument is true for the three SYN
  // and NOTIFY messages and false for the three replies to a request.
  client.RegNetMessage<&CRechargeActivityManager::HandleSynActivity>(MSGID::S2C_SYN_RECHARGE_ACTIVITY_LIST, this, Refuse::Incomplete,
                       true);
  client.RegNetMessage<&CRechargeActivityManager::HandleBuyGift>(MSGID::S2C_BUY_RECHARGE_GIFT_RESP, this, Refuse::Incomplete, false);
  client.RegNetMessage<&CRechargeActivityManager::HandleGrowUpFundBuyStatus>(MSGID::S2C_NOTIFY_GROWUP_FUND_BUY_STATUS, this,
                       Refuse::Incomplete, true);
  client.RegNetMessage<&CRechargeActivityManager::HandlePickGrowUpFund>(MSGID::S2C_PICK_GROWUP_FUND_RESP, this, Refuse::Incomplete,
                       false);
  client.RegNetMessage<&CRechargeActivityManager::HandleSynActiveFundList>(MSGID::S2C_SYN_ACTIVE_FUND_LIST, this, Refuse::Incomplete,
                       true);
  client.RegNetMessage<&CRechargeActivityManager::HandlePickActiveFund>(MSGID::S2C_PICK_ACTIVE_FUND_RESP, this, Refuse::Incomplete,
                       false);
}

// The offers have to be stored first: the bought flag and the picked levels go to the develop
// fund, which is looked up in that list and would not be found earlier. When two entries name the
// same kind, the later one replaces the earlier.
void CRechargeActivityManager::InitFromGameMessage(const CProtoLogic2ClientPickRoleEnterGameResp& reply) {
  for (const CProtoRechargeActivityInfo& info : reply.RechargeActivityList.RechargeActivityInfo)
    recharge_activity_list[info.Tid.value_or(0)] = std::make_unique<CRechargeActivity>(info);
  SyncFunds(reply.ActiveFundList);
  SetGrowUpBought(reply.GrowUpFundData.HasBuy.value_or(0));
  if (CRechargeActivity* fund = GetActivityInfo(kDevelopFund))
    for (const CProtoMessageN32& picked : reply.GrowUpFundData.GrowUpFundPickedId)
      fund->UpdateDevelopFundGetInfo(picked.Value.value_or(0));
}

// The pointers stay owned by recharge_activity_list. InitFromGameMessage replaces the objects of
// the kinds it receives, so a caller must not keep a pointer across a new login reply.
std::vector<CRechargeActivity*> CRechargeActivityManager::GetCurrentRechargeActivities() const {
  std::vector<CRechargeActivity*> out;
  for (const auto& [kind, activity] : recharge_activity_list)
    if (activity->IsStart()) out.push_back(activity.get());
  return out;
}

CRechargeActivity* CRechargeActivityManager::GetActivityInfo(int32_t kind) const {
  auto it = recharge_activity_list.find(kind);
  return it == recharge_activity_list.end() ? nullptr : it->second.get();
}

// Sends the request and leaves the offer as it is; the chest and the reward tip change in
// HandleBuyGift once the server has accepted.
void CRechargeActivityManager::SendBuyHeroGift(int32_t kind, int32_t chest_id) {
  CProtoC2SBuyRechargeGift request;
  request.Tid = kind;
  request.ChestId = chest_id;
  game_client::Client().SendNetMessage(MSGID::C2S_BUY_RECHARGE_GIFT, request);
}

void CRechargeActivityManager::SendGetDevelopFund(int64_t level) {
  CProtoC2SPickGrowUpFund request;
  request.Id = static_cast<int32_t>(level);
  game_client::Client().SendNetMessage(MSGID::C2S_PICK_GROWUP_FUND, request);
}

// Holds at most one callback for each cycle. A new request replaces the earlier callback, and one
// without a callback removes it, so that an outdated function does not run on the next successful
// pick.
void CRechargeActivityManager::SendGetRechargeFund(int32_t cycle_id, std::function<void()> on_picked) {
  if (on_picked) fund_picked_[cycle_id] = std::move(on_picked);
  else fund_picked_.erase(cycle_id);
  CProtoC2SPickActiveFund request;
  request.CycleTid = cycle_id;
  game_client::Client().SendNetMessage(MSGID::C2S_PICK_ACTIVE_FUND, request);
}

void CRechargeActivityManager::SendGetHeroGift(int32_t tid) {
  CProtoC2SGetRechargeHero request;
  request.Tid = tid;
  game_client::Client().SendNetMessage(MSGID::C2S_GET_RECHARGE_HERO_DATA, request);
}

void CRechargeActivityManager::HandleSynActivity(const CProtoS2CSynRechargeAcList* record, int) {
  if (!record) return;
  const CProtoRechargeActivityInfo& info = record->RechargeActivityInfo;
  // Without this check the offer would have no usable key in the list.
  if (!info.Tid.has_value()) {
    Eng().console().Line("CRechargeActivityManager_HandleSynActivity: the offer names no kind and changes nothing");
    return;
  }
  // A known offer is updated in place, which keeps its fund marks and the pointers handed out to
  // callers valid.
  if (CRechargeActivity* held = GetActivityInfo(info.Tid.value())) held->SynMsg(info);
  else recharge_activity_list[info.Tid.value()] = std::make_unique<CRechargeActivity>(info);
  Raise(EVTID::RECHARGE_ACTIVITY_UPDATE);
}

void CRechargeActivityManager::HandleBuyGift(const CProtoS2CBuyRechargeGiftResp* record, int) {
  if (!record || !ErrCheck()(record->Result.value_or(-1))) return;
  const CProtoRechargeGiftData& gift = record->RechargeGiftData;
  g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("buy_recharge_activity_success"));
  CRechargeActivity* activity = GetActivityInfo(gift.Tid.value_or(0));
  if (activity) {
    // The reward is collected before the chest changes. GetBonus reads the current chest, so in
    // the opposite order the tip would show the bonus of the chest named in the reply instead of
    // the one held until now.
    activity->SetRewardItem();
    activity->UpdateHeroRechargeInfo(gift.Tid.value_or(0), gift.ChestId.value_or(0));
  }
  Raise(EVTID::RECHARGE_ACTIVITY_UPDATE);
  const CTipGetRewardMgr* tip = game_client::Find(&CGameClient::mgr_tip_get_reward);
  // The tip is opened only when its list holds something, since SetRewardItem may have found no
  // slot to add.
  if (tip && !tip->GetRewardArray().empty()) Raise(EVTID::TIP_GET_REWARD_OPEN);
}

// Serves both the login reply and the later notice. Without a develop fund in the list nothing is
// stored and no update is raised.
void CRechargeActivityManager::SetGrowUpBought(int32_t value) {
  CRechargeActivity* fund = GetActivityInfo(kDevelopFund);
  if (!fund) return;
  fund->UpdateDevelopFundBuyInfo(value);
  Raise(EVTID::RECHARGE_ACTIVITY_UPDATE);
}

void CRechargeActivityManager::HandleGrowUpFundBuyStatus(const CProtoS2CNotifyGrowUpFundBuyStatus* record, int) {
  if (!record) return;
  SetGrowUpBought(record->HasBuy.value_or(0));
}

void CRechargeActivityManager::HandlePickGrowUpFund(const CProtoS2CPickGrowUpFundResp* record, int) {
  if (!record || !ErrCheck()(record->Result.value_or(-1))) return;
  CRechargeActivity* fund = GetActivityInfo(kDevelopFund);
  if (!fund) return;
  const int64_t level = record->Id.value_or(0);
  const CDevelopItemFund* item = fund->GetDevelopFundItemInfo(level);
  if (CTipGetRewardMgr* tip = game_client::Find(&CGameClient::mgr_tip_get_reward))
    tip->AddReward(static_cast<int>(EbstractItemType::DIAMOND), item ? item->GetRewardNum() : 0);
  Raise(EVTID::TIP_GET_REWARD_OPEN);
  fund->UpdateDevelopFundGetInfo(level);
  // This update carries the argument 1, which the other updates raised here do not.
  Raise(EVTID::RECHARGE_ACTIVITY_UPDATE, 1);
}

void CRechargeActivityManager::SyncFunds(const CProtoActiveFundList& list) {
  for (const CProtoActiveFundData& data : list.ActiveFundData) {
    // A cycle id outside the three known funds is skipped. The update follows once after the whole
    // list, even when the list was empty.
    auto it = recharge_fund_info.find(data.CycleTid.value_or(0));
    if (it != recharge_fund_info.end()) it->second.UpdateInfo(data);
  }
  Raise(EVTID::RECHARGE_ACTIVITY_UPDATE);
}

void CRechargeActivityManager::HandleSynActiveFundList(const CProtoS2CSynActiveFundList* record, int) {
  if (!record) return;
  // Wraps the records in the list type of the login reply, so that both go through SyncFunds.
  CProtoActiveFundList list;
  list.ActiveFundData = record->ActiveFundData;
  SyncFunds(list);
}

void CRechargeActivityManager::HandlePickActiveFund(const CProtoS2CPickActiveFundResp* record, int) {
  if (!record || !ErrCheck()(record->Result.value_or(-1))) return;
  const int32_t cycle_id = record->ActiveFundData.CycleTid.value_or(0);
  auto it = recharge_fund_info.find(cycle_id);
  if (it != recharge_fund_info.end()) it->second.UpdateInfo(record->ActiveFundData);
  // extract takes the callback out of the map before running it. It therefore runs once, and it
  // may itself call SendGetRechargeFund for the same cycle without its new callback being erased.
  // The fund is already updated at this point, so the callback sees the new state.
  if (auto picked = fund_picked_.extract(cycle_id); picked && picked.mapped()) picked.mapped()();
  Raise(EVTID::RECHARGE_ACTIVITY_UPDATE);
}

CFirstRechargeMgr::CFirstRechargeMgr() {
  game_client::Client().RegNetMessage<&CFirstRechargeMgr::HandlePickReward>(MSGID::S2C_PICK_RECHARGE_REWARD_RESP, this, Refuse::Incomplete,
                                      false);
}

void CFirstRechargeMgr::SendPickRechargeReward() {
  game_client::Client().SendNetMessage(MSGID::C2S_PICK_RECHARGE_REWARD, CProtoC2SPickRechargeReward{});
}

// The reward counts as picked only after the server has accepted the request; a refused reply
// changes nothing and raises no update.
void CFirstRechargeMgr::HandlePickReward(const CProtoS2CPickRechargeRewardResp* record, int) {
  if (!record || !ErrCheck()(record->Result.value_or(-1))) return;
  has_picked = true;
  Raise(EVTID::RECHARGE_ACTIVITY_UPDATE);
}

namespace {

// Copies the offer into a plain value, with slot 1 of the bonus standing for its item. Without a
// bonus both the type and the item id are 0.
hero_ways::SOffer OfferOf(const CRechargeActivity& a) {
  const CBonus* bonus = a.GetBonus();
  return {a.GetId(), a.IsStart(), a.ChestGroup(), a.GetRemainTime(), bonus ? bonus->GetType(1) : 0,
          bonus ? bonus->GetItemId(1) : 0};
}

}  // namespace

namespace recharge_activity_mgr {

void Init() {
  // Both functions look the manager up on each call instead of capturing it. They can therefore be
  // installed before it exists, keep working after it is replaced, and give no offer or an empty
  // list while there is none.
  hero_ways::HandDownOffers({[](int32_t id) -> std::optional<hero_ways::SOffer> {
                               const CRechargeActivityManager* offers =
                                   game_client::Find(&CGameClient::mgr_recharge_activity);
                               const CRechargeActivity* a = offers ? offers->GetActivityInfo(id) : nullptr;
                               if (!a) return std::nullopt;
                               return OfferOf(*a);
                             },
                             [] {
                               std::vector<hero_ways::SOffer> out;
                               if (const CRechargeActivityManager* offers =
                                       game_client::Find(&CGameClient::mgr_recharge_activity))
                                 for (const CRechargeActivity* a : offers->GetCurrentRechargeActivities())
                                   out.push_back(OfferOf(*a));
                               return out;
                             }});
  // An answered payment takes its product out of wait_pay_success; an id that is not there changes
  // nothing.
  CPurchaseMgr::SetPayAnswered([](int64_t product_id) {
    if (CRechargeActivityManager* offers = game_client::Find(&CGameClient::mgr_recharge_activity))
      offers->wait_pay_success.erase(product_id);
  });
  // The constructors below register their handlers with the client, so without one just the hooks
  // above are installed.
  if (!g_game_client) return;
  g_game_client->mgr_recharge_activity.reset(std::make_unique<CRechargeActivityManager>());
  g_game_client->mgr_first_recharge.reset(std::make_unique<CFirstRechargeMgr>());
}

}  // namespace recharge_activity_mgr

}  // namespace game
