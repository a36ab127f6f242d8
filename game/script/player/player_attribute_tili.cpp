// Stamina and VIP of the player attribute.
#include <algorithm>
#include <string>

#include "engine/core/wide_int.h"
#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/parameter_def.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/script/common/game_wov.h"
#include "game/script/common/ui_tip_get_reward.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/hero_book.h"
#include "game/script/player/player_attribute.h"
#include "game/script/common/ui_tip_upgrade.h"
#include "game/script/notify_data.h"

namespace game {

namespace {

using K = EbstractItemType;

// One point of stamina is 3600 units, and tili_inc counts points per hour, so each elapsed second
// adds exactly tili_inc units. With a rate of 12, 300 seconds add 3600 units, which is one point.
constexpr int64_t kHour = 3600;

// A null result stands for a missing table as well as for a level without a row, so callers need
// just one test before they read columns.
WovRecordPtr VipRow(int64_t level) {
  if (!wov_vip || !wov_vip->IsDataValid(level)) return nullptr;
  return wov_vip->GetDataSafe(level);
}

// A missing row, a missing column and a cell without a number all read as 0. HandleSynVipLevel
// relies on this: a VIP level without a row gives a stamina maximum of 0 and no buys.
int64_t Column(const WovRecordPtr& row, std::string_view name) {
  if (!row) return 0;
  std::optional<WovNumber> v = row->GetNumber(name);
  return v ? v->AsInt() : 0;
}

// An id of 0 marks an empty cell in the reward columns, so it is refused before the table is
// asked.
bool ValidRow(CWovAccessor* table, int64_t id) { return id != 0 && table && table->IsDataValid(id); }

// The exact stamina in stamina-seconds (1/3600 of a point), so that growth, the maximum and the
// recovery time stay exact in integers.
engine::Int128 TiliUnits(const CPlayerAttribute& p) {
  // The sum is kept in 128 bits because elapsed seconds times the rate could overflow 64 bits when
  // the base time is far in the past.
  engine::Int128 units = static_cast<engine::Int128>(p.tili_val) * kHour;
  // Stamina at or above the maximum neither grows nor is cut: 130 of 100 stays 130. The cap below
  // therefore applies to grown stamina alone.
  if (p.tili_val < p.tili_max) {
    const int64_t elapsed = std::max<int64_t>(0, Eng().server_clock().Now() - p.tili_last_time);
    units += static_cast<engine::Int128>(elapsed) * p.tili_inc;
    units = std::min<engine::Int128>(units, static_cast<engine::Int128>(p.tili_max) * kHour);
  }
  return std::max<engine::Int128>(units, 0);
}

}  // namespace

// last_tili_val holds the whole stamina of the previous call, and the event needs a step from
// below the maximum to at least it. With 98 of 100, a rate of 12 and 600 seconds elapsed, 352800 +
// 7200 units make 100, so the event is raised; the next call compares 100 with 100 and stays
// quiet.
CPlayerAttribute::Tili CPlayerAttribute::GetTili() {
  // The first call starts from the value before growth, so a maximum reached by growth before that
  // call is still noticed.
  if (!last_tili_val) last_tili_val = tili_val;
  const engine::Int128 units = TiliUnits(*this);
  const int64_t whole = static_cast<int64_t>(units / kHour);
  if (whole != *last_tili_val && whole >= tili_max && *last_tili_val < tili_max) Raise(EVTID::TILI_TO_MAX);
  last_tili_val = whole;
  return {whole, static_cast<double>(units) / kHour};
}

// Works on the remaining units, so no rounding error enters. From 98 to 100 at a rate of 7 with no
// time elapsed, 7200 / 7 is 1028 with a remainder, which gives 1029 seconds. A target already
// reached gives zero or a negative number.
std::optional<int64_t> CPlayerAttribute::GetTiliRecoveryTime(int64_t target) {
  // Called for its side effect: a crossing of the maximum is reported even when the rate then
  // makes this method return none.
  GetTili();
  if (tili_inc <= 0) return std::nullopt;
  const engine::Int128 need = static_cast<engine::Int128>(target) * kHour - TiliUnits(*this);
  engine::Int128 q = need / tili_inc;
  // Integer division cuts toward zero, which already rounds a negative quotient up, so just a
  // positive need takes the extra second.
  if (need % tili_inc != 0 && need > 0) ++q;
  return static_cast<int64_t>(q);
}

// More buys used than allowed, as can happen when a lower VIP level brings a lower limit, also
// counts as none left.
CPlayerAttribute::TiliBuyLimit CPlayerAttribute::BuyTiliCountLimit() const {
  return {buy_tili_times_max - buy_tili_times > 0, buy_tili_times, buy_tili_times_max};
}

// Nothing is deducted or counted here. buy_tili_times changes when an attribute record reaches
// HandleSynVipLevel.
void CPlayerAttribute::SendTiliBuy() {
  const int64_t price = g_fnGetParameterValue(ZParameterIndex::VANO_PARM_ID_TILI_DIAMOND_PER_BUY, 0).AsInt();
  if (price > GetDiamond()) {
    Raise(EVTID::GET_DIAMOND_TIP_OPEN);
    return;
  }
  if (!BuyTiliCountLimit().left) {
    Raise(EVTID::PLAYER_TILI_BUY_LIMIT_COUNT);
    return;
  }
  if (g_game_client) g_game_client->SendNetMessage(MSGID::C2S_BUY_TILI, CProtoC2SBuyTili{});
}

void CPlayerAttribute::HandleTiliBuy(const CProtoS2CBuyTiliResp* record, int) {
  if (!record) return;
  // A reply without a result becomes -1, which matches no text; like other unlisted codes it shows
  // no tooltip but still raises the update event.
  const int32_t result = record->Result.value_or(-1);
  const char* key = result == 0 ? "buy_tili_success" : result == 3 ? "no_buy_times" : result == 4 ? "max_limit" : nullptr;
  if (key) g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat(key));
  Raise(EVTID::PLAYER_TILI_BUY_UPDATE);
}

// The comparison uses the tili_max from before the record's VIP values. Every rise that ends at or
// above it raises the event, so going from 100 to 120 with a maximum of 100 announces again,
// unlike in GetTili.
void CPlayerAttribute::SetTiliFromRecord(int32_t value) {
  if (value != tili_val && value >= tili_max && value >= tili_val) {
    Raise(EVTID::TILI_TO_MAX);
    // Storing the announced value keeps the next GetTili from reporting the same crossing again. A
    // drop leaves last_tili_val alone; GetTili then lowers it, which arms the event anew.
    last_tili_val = value;
  }
  tili_val = value;
}

// Depends on tili_max, tili_val, tili_inc and tili_last_time being current, so it has to run after
// they are set. Full stamina and a rate that never fills it both end in the cancel, which removes
// a notice scheduled earlier.
void CPlayerAttribute::SetTiliNotify() {
  if (!g_game_client || !g_game_client->mgr_notify_data) return;
  CNotifyData* notify = g_game_client->mgr_notify_data->GetNotifyData(static_cast<int>(ENotifyData::Tili));
  if (!notify) return;
  if (GetTili().whole < tili_max) {
    // A rate of 0 never fills the stamina: nothing is scheduled then.
    if (std::optional<int64_t> left = GetTiliRecoveryTime(tili_max)) {
      // The notice takes a point in server time, not a delay, hence the sum with the clock.
      notify->OnNotifyTriggered(Eng().server_clock().Now() + *left);
      return;
    }
  }
  notify->CancelNotify();
}

std::pair<std::optional<int64_t>, std::optional<int64_t>> CPlayerAttribute::GetMinMaxVipLevel() const {
  // This test also guarantees that the row count read on the next line has a value.
  if (!wov_vip || wov_vip->GetRowCount().value_or(0) <= 0) return {};
  const int rows = *wov_vip->GetRowCount();
  // Rows are fetched by position, counted from 1, so the result is the lowest and highest level as
  // long as the table is sorted by level.
  WovRecordPtr first = wov_vip->GetRowDataSafe(1);
  WovRecordPtr last = wov_vip->GetRowDataSafe(rows);
  return {first ? first->GetInt("Level") : std::nullopt, last ? last->GetInt("Level") : std::nullopt};
}

bool CPlayerAttribute::IsVipLevelMax() const {
  const std::optional<int64_t> top = GetMinMaxVipLevel().second;
  return top && vip_level == *top;
}

std::optional<int64_t> CPlayerAttribute::GetVipLevelUpPoints(std::optional<int64_t> level) const {
  const int64_t lv = level.value_or(vip_level);
  WovRecordPtr row = VipRow(lv);
  if (!row) return std::nullopt;
  const std::optional<int64_t> top = GetMinMaxVipLevel().second;
  if (top && lv == *top) {
    // At the top level the points come from the row below: with a top level of 10, level 10
    // answers with the points of level 9. If there is no row below, the result is none.
    WovRecordPtr below = VipRow(lv - 1);
    return below ? below->GetInt("Points") : std::nullopt;
  }
  return row->GetInt("Points");
}

int64_t CPlayerAttribute::GetVipFreeTime(std::optional<int64_t> level) const {
  return Column(VipRow(level.value_or(vip_level)), "Free_time");
}

int64_t CPlayerAttribute::GetVipSweepTimes(std::optional<int64_t> level) const {
  return Column(VipRow(level.value_or(vip_level)), "HardCount");
}

std::string CPlayerAttribute::GetVipDesc(std::optional<int64_t> level) const {
  WovRecordPtr row = VipRow(level.value_or(vip_level));
  if (!row) return {};
  // The function text is resolved first because it goes into the introduction as its last
  // argument.
  const std::string function = g_fnStringFormat(row->GetString("Function").value_or(""));
  // The arguments fill the introduction by position, so their order must match the text. Free_time
  // is in seconds and is shown in whole minutes: 300 gives 5.
  return g_fnStringFormat(row->GetString("Introduction").value_or(""), Column(row, "Free_time") / 60,
                          Column(row, "StrengthCount"), Column(row, "StrengthMax"), Column(row, "HardCount"),
                          Column(row, "Soldier"), function);
}

std::optional<CPlayerAttribute::VipRewards> CPlayerAttribute::GetRewardsByVipLevel(int64_t level) const {
  WovRecordPtr row = VipRow(level);
  if (!row) return std::nullopt;
  VipRewards out;
  out.taken = vip_received_rewards.contains(level);
  constexpr size_t kMost = 3;
  auto add = [&](K kind, int64_t id, int64_t count) {
    // Once three rewards are in, later ones are dropped. A row with a hero, three items and gold
    // gives the hero and the first two items.
    if (out.rewards.size() < kMost) out.rewards.push_back(g_fnGetCAbstractItem(static_cast<int>(kind), id, count));
  };
  if (const int64_t hero = Column(row, "Hero"); ValidRow(wov_hero, hero)) add(K::HERO, hero, 1);
  for (const char* n : {"1", "2", "3"}) {
    const int64_t item = Column(row, std::string("Item") + n);
    const int64_t count = Column(row, std::string("Item") + n + "_Quantity");
    if (ValidRow(wov_item, item) && count > 0) add(K::ITEM, item, count);
  }
  if (const int64_t gold = Column(row, "Gold"); gold > 0) add(K::GOLD, 0, gold);
  return out;
}

void CPlayerAttribute::ReceiveVipReward(int64_t level) {
  std::optional<VipRewards> rewards = GetRewardsByVipLevel(level);
  if (!rewards || rewards->taken) return;
  const CHeroBook* heroes = hero_book::Find();
  // This filters just the list shown after the claim, as the request carries the level alone. A
  // hero stays in it if the hero book already has that hero; without a book, heroes are removed.
  std::erase_if(rewards->rewards, [&](const CAbstractItem& r) {
    return r.Type == static_cast<int>(K::HERO) && !(heroes && heroes->GetHeroInfoHaveGotById(r.TableId.value_or(0)));
  });
  CProtoC2SReceiveVipReward request;
  request.VipLv = static_cast<int8_t>(level);
  if (!g_game_client) return;
  // A claim held back while an earlier claim's answer is owed leaves that claim's rewards for it.
  if (!g_game_client->SendNetMessage(MSGID::C2S_RECEIVE_VIP_REWARD, request) &&
      g_game_client->IsAnswerOwed(MSGID::C2S_RECEIVE_VIP_REWARD))
    return;
  // Kept until the reply, since HandleReceiveVipRewards shows this list and not one from the
  // record.
  vip_reward_getting = std::move(rewards->rewards);
}

void CPlayerAttribute::HandleReceiveVipRewards(const CProtoS2CReceiveVipRewardResp* record, int) {
  if (!record) return;
  const int32_t result = record->Result.value_or(-1);
  Eng().console().Line("--S2C_RECEIVE_VIP_REWARD_RESP responsed. msg Result code: " + std::to_string(result));
  // The claim has no codes of its own: a refusal is told by its number, as other replies' are.
  if (result != 0) {
    Tip(CErrCheckFunc::CodeText(result));
    return;
  }
  const int64_t level = record->VipLv.value_or(0);
  // Recorded before the event, so that a listener asking GetRewardsByVipLevel already sees the
  // level as taken.
  vip_received_rewards.insert(level);
  Raise(EVTID::PLAYER_ATTRIBUTE_VIP_REWARD_UPDATE, static_cast<int>(level));
  if (g_game_client && g_game_client->mgr_tip_get_reward) {
    for (const CAbstractItem& r : vip_reward_getting) g_game_client->mgr_tip_get_reward->AddReward(r.Type, r.Num, r.TableId);
  }
  // Emptied so that a further reply cannot show the same rewards again.
  vip_reward_getting.clear();
  Raise(EVTID::TIP_GET_REWARD_OPEN);
}

void CPlayerAttribute::HandleSynVipLevel(const CProtoAttribute& r) {
  // The old values are saved before the overwrite because the popup and the event below compare
  // them with the new ones.
  const int32_t old_level = vip_level, old_exp = vip_exp;
  vip_level = r.VipLevel.value_or(0);
  vip_exp = r.VipExp.value_or(0);
  vip_active = r.VipActive.value_or(0);
  WovRecordPtr row = VipRow(vip_level);
  tili_max = Column(row, "StrengthMax");
  // Must follow the new tili_max, as the notice time is computed from it.
  SetTiliNotify();
  buy_tili_times = r.BuyTiliTimes.value_or(0);
  buy_tili_times_max = Column(row, "StrengthCount");
  // valid_for_enter keeps the first record, which lifts the level from its initial 0, from looking
  // like a level-up.
  if (vip_level > old_level && g_game_client && g_game_client->valid_for_enter && g_game_client->mgr_upgrade_effect) {
    g_game_client->mgr_upgrade_effect->AddEffect(CUpgradeEffectMgr::kVip,
                                                 {std::to_string(old_level), std::to_string(vip_level), "", "", ""});
  }
  Raise(EVTID::PLAYER_ATTRIBUTE_VIP_UPDATE,
        engine::Args(vip_level - old_level, std::to_string(old_level), std::to_string(vip_level),
                     std::to_string(old_exp), std::to_string(vip_exp)));
}

void CPlayerAttribute::HandleSynVipRewards(const CProtoVipRewardList& list) {
  // Levels are only added here, never removed, and a repeated level changes nothing because the
  // container is a set.
  for (const CProtoMessageN8& entry : list.MessageN8)
    if (entry.Value.has_value()) vip_received_rewards.insert(entry.Value.value());
}

}  // namespace game
