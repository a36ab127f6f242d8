/*
 * Holds the alliance gifts a player can collect and the experience of the shared gift box. The
 * gift list comes with entering the game, grants add to it and accepted picks remove from it;
 * experience and creation time come from the info reply, and experience also from pushes. The box
 * level is not stored but worked out from the experience and the level table read at construction.
 * Handlers change the data first and raise the update event afterwards, so listeners read the new
 * state.
 */
#include "game/script/alliance/alliance_gift_mgr.h"

#include <algorithm>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/alliance_value.h"
#include "game/login_res/common/parameter_def.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/backpack/item_one.h"
#include "game/script/common/game_wov.h"
#include "game/script/common/ui_tip_get_reward.h"
#include "game/script/game_client_access.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"

namespace game {

using game_client::Find;

namespace {

// Two colors per quality, in order from quality 1 to 6; GetNameColorRGBArr clamps to exactly this
// size, so adding a row means changing the clamp too.
constexpr GiftNameColors kQualityColors[] = {
    {{222, 223, 225}, {3, 51, 63}},   {{71, 255, 63}, {26, 95, 8}},    {{0, 255, 253}, {9, 92, 184}},
    {{253, 124, 253}, {124, 0, 172}}, {{249, 233, 0}, {161, 90, 0}},   {{254, 191, 28}, {75, 83, 86}}};

// Translates a gift type into the item kind that g_fnGetCAbstractItem expects. An unknown type
// gives none, and the gift then has no reward object.
std::optional<int> RewardKind(int32_t gift_type) {
  switch (static_cast<EAllianceGiftType>(gift_type)) {
    case EAllianceGiftType::Diamond: return static_cast<int>(EbstractItemType::DIAMOND);
    case EAllianceGiftType::Gold: return static_cast<int>(EbstractItemType::GOLD);
    case EAllianceGiftType::Item: return static_cast<int>(EbstractItemType::ITEM);
  }
  return std::nullopt;
}

// Empty when there is no backpack or it finds no such item, so callers need no check of their own.
std::string ItemName(int64_t item_id) {
  const CBackPack* pack = Find(&CGameClient::mgr_back_pack);
  const ItemPtr item = pack ? pack->FindItemById(item_id) : nullptr;
  return item ? item->GetItemName() : std::string();
}

std::string ItemIcon(int64_t item_id) {
  const CBackPack* pack = Find(&CGameClient::mgr_back_pack);
  const ItemPtr item = pack ? pack->FindItemById(item_id) : nullptr;
  return item ? item->GetItemIcon() : std::string();
}

// Id 0 means no gift is named, so the table is not asked; the result is null then and when the
// table is not loaded.
WovRecordPtr GiftRow(int64_t gift_id) {
  return gift_id != 0 && wov_alliance_gift ? wov_alliance_gift->GetDataSafe(gift_id) : nullptr;
}

// Shared by the info and pick replies. The first passes a callback that leaves the gift view, the
// second an empty one.
void NoAllianceDialog(std::function<void()> on_ok) {
  g_fnToolTipTitleConfirm(0, g_fnStringFormat("alliance_err_tip_content"), std::string("alliance_err_tip_title"),
                          std::move(on_ok));
}

int64_t Param(int64_t id) { return g_fnGetParameterValue(id, 0).AsInt(); }

}  // namespace

CGiftBoxLvInfo::CGiftBoxLvInfo(const CWovRecord* row) {
  // A null row leaves the defaults in place; the manager counts on this to keep one box per level
  // even where the table has a gap.
  if (!row) return;
  level = row->GetInt("Lv").value_or(0);
  // A path from the table is drawn only when it stays under the resource root.
  const std::string path(row->GetString("Image_path").value_or(""));
  if (!path.empty() && Eng().ResolveResource(path)) {
    icon = path;
  } else if (!path.empty()) {
    Eng().console().Line("CGiftBoxLvInfo: the box image \"" + path + "\" leaves the resource root; none is shown");
  }
  gift_id = row->GetInt("Gift_id").value_or(0);
  next_exp = row->GetInt("EXP").value_or(0);
  gift_wov = GiftRow(gift_id);
}

std::vector<std::pair<std::string, std::string>> CGiftBoxLvInfo::GetAllGiftImageAndDescInBox() const {
  std::vector<std::pair<std::string, std::string>> out;
  if (!gift_wov) return out;
  // The gift row has ten numbered column groups, Bonus1_Type to Bonus10_Subtype. A slot whose type
  // is not one of the three is left out, so the result can be shorter than ten.
  for (int slot = 1; slot <= 10; ++slot) {
    const std::string prefix = "Bonus" + std::to_string(slot);
    const int64_t type = gift_wov->GetInt(prefix + "_Type").value_or(0);
    const int64_t count = gift_wov->GetInt(prefix + "_Count").value_or(0);
    const int64_t sub_type = gift_wov->GetInt(prefix + "_Subtype").value_or(0);
    switch (static_cast<EAllianceGiftType>(type)) {
      // Diamonds and gold show a fixed icon and an amount such as "x50"; an item shows its own
      // icon and name, without its count.
      case EAllianceGiftType::Diamond: out.emplace_back(ECommonIcon::DiamondBig, "x" + std::to_string(count)); break;
      case EAllianceGiftType::Gold: out.emplace_back(ECommonIcon::GoldBig, "x" + std::to_string(count)); break;
      case EAllianceGiftType::Item: out.emplace_back(ItemIcon(sub_type), ItemName(sub_type)); break;
      default: break;
    }
  }
  return out;
}

CAllianceGift::CAllianceGift(const CProtoAllianceGiftData* data) {
  // Null data leaves an empty gift without a reward, for which AddReward does nothing.
  if (!data) return;
  record = *data;
  idx = data->Idx.value_or(0);
  type = data->Type.value_or(0);
  sub_type = data->SubType.value_or(0);
  count = data->Count.value_or(0);
  grant_time = data->GrantTime.value_or(0);
  gift_id = data->GiftId.value_or(0);
  gift_wov = GiftRow(gift_id);
  if (const auto kind = RewardKind(type)) reward_info = g_fnGetCAbstractItem(*kind, sub_type, count);
}

std::string CAllianceGift::GetDesc() const {
  switch (static_cast<EAllianceGiftType>(type)) {
    case EAllianceGiftType::Diamond:
    case EAllianceGiftType::Gold: return "x" + std::to_string(count);
    case EAllianceGiftType::Item: return ItemName(sub_type);
  }
  return "";
}

// Only queues the reward for the reward tip; HandlePick clears that queue beforehand and opens the
// tip afterwards.
void CAllianceGift::AddReward() const {
  CTipGetRewardMgr* rewards = Find(&CGameClient::mgr_tip_get_reward);
  if (rewards && reward_info) rewards->AddReward(reward_info->GetType(), reward_info->GetNum(), reward_info->GetTableId());
}

std::string CAllianceGift::GetTypeTitle() const {
  return gift_wov ? g_fnStringFormat(gift_wov->GetString("Lang_name").value_or("")) : std::string();
}

GiftNameColors CAllianceGift::GetNameColorRGBArr() const {
  const int64_t quality = gift_wov ? gift_wov->GetInt("Quality").value_or(1) : 1;
  // Quality counts from 1 and the array from 0. Quality 3 reads entry 2; a table value of 9 is
  // clamped to 6 and reads entry 5, and 0 is raised to 1.
  return kQualityColors[std::clamp<int64_t>(quality, 1, 6) - 1];
}

CAllianceGiftMgr::CAllianceGiftMgr() : check_(g_fnCreateErrCheckFunc("EAllianceGiftErr", EAllianceGiftErr_members)) {
  const int rows = wov_alliance_gift_lv ? wov_alliance_gift_lv->GetRowCount().value_or(0) : 0;
  // Ids run from 1, so level n lies at index n - 1, as GetCurGiftLevelInfo expects. A missing row
  // still adds a default box, which keeps the later levels in their places.
  for (int id = 1; id <= rows; ++id) arr_lv_box.emplace_back(wov_alliance_gift_lv->GetDataSafe(id).get());
  if (!g_game_client) return;
  CGameClient& c = *g_game_client;
  c.RegNetMessage<&CAllianceGiftMgr::HandleGiftInfo>(MSGID::S2C_GET_ALLIANCE_GIFT_INFO_RESP, this,
                                                    Refuse::Incomplete, false);
  c.RegNetMessage<&CAllianceGiftMgr::HandlePick>(MSGID::S2C_PICK_ALLIANCE_GIFT_RESP, this, Refuse::Incomplete,
                                                 false);
  c.RegNetMessage<&CAllianceGiftMgr::HandleExp>(MSGID::S2C_UPDATE_ALLIANCE_GIFT_EXP, this,
                                                  Refuse::Incomplete);
  c.RegNetMessage<&CAllianceGiftMgr::HandleGrant>(MSGID::S2C_SYN_GRANT_ALLIANCE_GIFT, this, Refuse::Incomplete);
}

void CAllianceGiftMgr::InitFromGameMessage(const CProtoAllianceGiftList* gift_list) {
  // Emptied first, so that a second entry into the game holds only what the server sent then.
  arr_alliance_gift.clear();
  if (!gift_list) return;
  for (const CProtoAllianceGiftData& data : gift_list->AllianceGiftData)
    arr_alliance_gift[data.Idx.value_or(0)] = std::make_unique<CAllianceGift>(&data);
}

// Returns a sorted view; the manager still owns the gifts. The pointers are good only until a gift
// is picked, replaced or cleared, so the list should be fetched afresh after an update event.
std::vector<const CAllianceGift*> CAllianceGiftMgr::GetGiftList() const {
  std::vector<const CAllianceGift*> out;
  for (const auto& [idx, gift] : arr_alliance_gift) out.push_back(gift.get());
  std::stable_sort(out.begin(), out.end(), [](const CAllianceGift* a, const CAllianceGift* b) {
    return alliance_value::GiftBefore(a->record, b->record);
  });
  return out;
}

// Also sets the creation time to 0, which makes GetBoxAccumulateTime answer 0 until the next info
// reply. No event is raised here.
void CAllianceGiftMgr::ClearAllianceGift() {
  arr_alliance_gift.clear();
  alliance_gift_exp = 0;
  alliance_create_time = 0;
}

// Returns the experience left within the level, then the level. Each next_exp is the cost of
// leaving that level, not a running total. With costs 100 and 200 and a third box, 250 pays 100
// for level 2, cannot pay 200, and gives (150, 2). Passing a value asks about that amount instead
// of the current one.
std::pair<int64_t, int32_t> CAllianceGiftMgr::GetCurGiftExpAndLevelAndNextExp(std::optional<int64_t> exp) const {
  int64_t left = exp.value_or(alliance_gift_exp);
  int32_t level = 1;
  // The last box is left out because no level follows it, so experience beyond that keeps piling
  // up in the first value. Writing i + 1 < size rather than i < size - 1 avoids the unsigned wrap
  // when the table is empty.
  for (std::size_t i = 0; i + 1 < arr_lv_box.size(); ++i) {
    const int64_t need = arr_lv_box[i].next_exp;
    if (need <= left) {
      left -= need;
      ++level;
    }
  }
  return {left, level};
}

const CGiftBoxLvInfo* CAllianceGiftMgr::GetCurGiftLevelInfo(int32_t level) const {
  // Levels count from 1; with an empty table even level 1 gives null, so callers must check.
  if (level < 1 || static_cast<std::size_t>(level) > arr_lv_box.size()) return nullptr;
  return &arr_lv_box[static_cast<std::size_t>(level - 1)];
}

int64_t CAllianceGiftMgr::GetBoxAccumulateTime() const {
  // Before the info reply names the creation time there is nothing to count; beyond the interval
  // the time shown stays at the interval.
  if (alliance_create_time <= 0) return 0;
  // The parameter is in days and 86400 turns it into seconds: 2 days give a bound of 172800.
  const int64_t bound = Param(ZParameterIndex::VANO_PARM_ID_ALLIANCE_GIFT_EXP_INTERVAL) * 86400;
  // A server clock behind the creation time counts as 0 instead of giving a negative time.
  const int64_t elapsed = std::max<int64_t>(0, Eng().server_clock().Now() - alliance_create_time);
  return std::min(elapsed, bound);
}

void CAllianceGiftMgr::SendGetAllianceGiftInfo() {
  game_client::Client().SendNetMessage(MSGID::C2S_GET_ALLIANCE_GIFT_INFO, CProtoC2SGetAllianceGiftInfo{});
}

void CAllianceGiftMgr::SendPickAllianceGiftInfo(int32_t idx) {
  game_client::SendOneField(MSGID::C2S_PICK_ALLIANCE_GIFT, &CProtoC2SPickAllianceGift::Idx, idx);
}

void CAllianceGiftMgr::HandleGiftInfo(const CProtoS2CGetAllianceGiftInfoResp* reply, int) {
  if (!reply || !reply->Result.has_value()) {
    Eng().console().Line("CAllianceGiftMgr_HandleGetAllianceGiftInfo: the reply has no result; it is ignored");
    return;
  }
  const int32_t code = reply->Result.value();
  if (code == 0) {
    // A field the reply leaves out keeps its present value rather than falling to 0.
    alliance_gift_exp = reply->ExpVal.value_or(alliance_gift_exp);
    alliance_create_time = reply->AllianceCreateTime.value_or(alliance_create_time);
    Raise(EVTID::ALLIANCE_GIFT_UPDATE);
  } else if (code == static_cast<int32_t>(EAllianceGiftErr::NoAlliance)) {
    // The view is closed only from the dialog's callback: the close event goes out first, then the
    // UI stack is closed.
    NoAllianceDialog([] {
      Raise(EVTID::ALLIANCE_GIFT_CLOSE);
      CUIManage::Singleton().CloseStack();
    });
  } else {
    check_(code);
  }
}

void CAllianceGiftMgr::HandlePick(const CProtoS2CPickAllianceGiftResp* reply, int) {
  if (!reply || !reply->Result.has_value()) {
    Eng().console().Line("CAllianceGiftMgr_HandlePickAllianceGift: the reply has no result; it is ignored");
    return;
  }
  const int32_t code = reply->Result.value();
  // Tested before the general check because this code gets its own dialog in place of the usual
  // error handling.
  if (code == static_cast<int32_t>(EAllianceGiftErr::NoAlliance)) return NoAllianceDialog({});
  if (!check_(code)) return;
  CTipGetRewardMgr* rewards = Find(&CGameClient::mgr_tip_get_reward);
  // Clears what an earlier pick left in the tip, so that it shows only this pick's rewards; it
  // must come before the first AddReward.
  if (rewards) rewards->ResetData();
  const int32_t idx = reply->Idx.value_or(0);
  // Index -1 means everything was picked at once. The rewards are added in display order and the
  // map is cleared only afterwards, as GetGiftList points into it.
  if (idx == -1) {
    for (const CAllianceGift* gift : GetGiftList()) gift->AddReward();
    arr_alliance_gift.clear();
  } else if (auto it = arr_alliance_gift.find(idx); it != arr_alliance_gift.end()) {
    it->second->AddReward();
    arr_alliance_gift.erase(it);
  } else {
    // An index that is not held, perhaps already picked, adds no reward and is logged; both events
    // still follow.
    Eng().console().Line("CAllianceGiftMgr_HandlePickAllianceGift: no gift " + std::to_string(idx) + " is held");
  }
  Raise(EVTID::TIP_GET_REWARD_OPEN);
  Raise(EVTID::ALLIANCE_GIFT_UPDATE);
}

void CAllianceGiftMgr::HandleExp(const CProtoS2CUpdateAllianceGiftExp* push, int) {
  // A push without a value is ignored, so the known experience is not wiped to 0.
  if (!push || !push->ExpVal.has_value()) return;
  alliance_gift_exp = push->ExpVal.value();
  Raise(EVTID::ALLIANCE_GIFT_UPDATE);
}

void CAllianceGiftMgr::HandleGrant(const CProtoS2CSynGrantGift* push, int) {
  if (!push) return;
  const int32_t idx = push->AllianceGiftData.Idx.value_or(0);
  // A grant with an index already held replaces that gift and frees the old one.
  arr_alliance_gift[idx] = std::make_unique<CAllianceGift>(&push->AllianceGiftData);
  Raise(EVTID::ALLIANCE_GIFT_UPDATE);
}

namespace alliance_gift_mgr {
void Init() {
  // The constructor registers its handlers through the game client, so the client has to exist
  // before this runs; otherwise no manager is made.
  if (g_game_client) g_game_client->mgr_alliance_gift.reset(std::make_unique<CAllianceGiftMgr>());
}
}  // namespace alliance_gift_mgr

}  // namespace game
