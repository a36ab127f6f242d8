/*
 * Holds the player's item stacks in a map from item id to shared item, and exchanges uses, sales,
 * composes and resource supplies with the server. The enter list refills the map, and later pushes
 * set totals and raise an update event for each stack that changes. Sending a request or handling
 * its reply leaves the map alone; replies lead to tips, sounds and events. The compose follow-up
 * and the three res_ fields carry data from a request to its reply, and a newer request overwrites
 * them. Items are made from rows of the item table, so an id without a row yields no item.
 */
#include "game/script/backpack/back_pack.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/audio.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/figure_range.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/script_common_function.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/script/backpack/pack_checks.h"
#include "game/script/common/common_function.h"
#include "game/script/common/game_state.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_client_access.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/game_state_main.h"

namespace game {

namespace {

void RaiseUpdate(int32_t id) { Raise(EVTID::BACKPACK_ITEM_UPDATE, id); }

// The enter fill holds stacks of 0 and more; a push's count of 0 or less removes the item.
bool StackInRange(std::string_view where, const CProtoInventory& entry) {
  return g_fnFigureInRange(where, CProtoInventory::kName, "StackNum", entry.StackNum.value_or(0), range::kCount);
}

// Without a buff store the answer is false, so the checks built on this let the use go on.
bool WarFever() {
  const CPackBuffs* buffs = pack_checks::Buffs();
  return buffs && buffs->IsBuffActive(kWarFeverBuffId);
}

// A missing player or coordinate becomes 0, so callers get a usable pair but cannot tell it from
// cell 0,0.
std::pair<int, int> BaseGrid() {
  CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
  if (!player) return {0, 0};
  const auto [x, y] = player->GetBaseGrid();
  return {x.value_or(0), y.value_or(0)};
}

}  // namespace

ItemPtr g_fnMakeItem(std::optional<int64_t> id, int32_t count) {
  // The table is asked with the full 64 bit id, so the narrowing below is reached only for ids
  // that have a row. Id 0 is refused here, which keeps it out of the store as well.
  if (!id || *id == 0 || !wov_item || !wov_item->IsDataValid(id)) return nullptr;
  WovRecordPtr row = wov_item->GetDataSafe(id);
  if (!row) return nullptr;
  return std::make_shared<CItemOne>(static_cast<int32_t>(*id), count, std::move(row));
}

CBackPack::CBackPack() {
  if (!g_game_client) return;
  CGameClient& c = *g_game_client;
  // Push entries stand on their own, so a cut push has a handler that still applies what was read.
  // The four replies are registered to be refused when incomplete.
  c.RegNetMessage<&CBackPack::MessageUpdateItem>(MSGID::LOGIC_2_CLIENT_NOTIFY_UPDATE_ITEM, this,
                                                 &CBackPack::MessageUpdateItemCut);
  c.RegNetMessage<&CBackPack::HandleItemUse>(MSGID::S2C_ITEM_USE_RESP, this, Refuse::Incomplete, false);
  c.RegNetMessage<&CBackPack::MessageSellItemResp>(MSGID::LOGIC_2_CLIENT_SELL_ITEM_RESP, this,
                                                  Refuse::Incomplete, false);
  c.RegNetMessage<&CBackPack::HandleItemCompose>(MSGID::S2C_ITEM_COMPOSE_RESP, this, Refuse::Incomplete, false);
  c.RegNetMessage<&CBackPack::HandleResItemUseOrDiamond>(MSGID::S2C_SUPPLEMENT_RESOURCE_RESP, this,
                                                    Refuse::Incomplete, false);
}

// Replaces the whole store without raising update events. Unusable entries are skipped one at a
// time, so the rest still load, and if an id comes twice the later entry wins.
void CBackPack::InitFromGameMessage(const game::msgproto::List<CProtoInventory>& list) {
  arr_item.clear();
  for (const CProtoInventory& entry : list) {
    if (!entry.TableID.has_value() || !entry.StackNum.has_value()) continue;
    if (!StackInRange("CBackPack_InitFromGameMessage", entry)) continue;
    if (!wov_item || !wov_item->IsDataValid(int64_t{entry.TableID.value()})) {
      Eng().console().Line("CBackPack_InitFromGameMessage: item " + std::to_string(entry.TableID.value()) +
                           " has no row in item.wov; skipped");
      continue;
    }
    CreateItem(entry.TableID.value(), entry.StackNum.value());
  }
}

// Overwrites a stack with the same id, and leaves the map unchanged when the id has no row.
void CBackPack::CreateItem(int32_t id, int32_t count) {
  if (ItemPtr item = g_fnMakeItem(id, count)) arr_item[id] = std::move(item);
}

void CBackPack::DeleteTypeItem(int32_t id) {
  // Erased before the event, so a listener that reads the store finds the stack gone.
  arr_item.erase(id);
  RaiseUpdate(id);
}

// Raises the event only for a real change: with 5 held, a count of 3 sets 3 and raises it, while
// another 5, or a 0 for an item not held, passes silently.
void CBackPack::UpdateOneItem(int32_t id, int32_t count) {
  auto it = arr_item.find(id);
  if (count <= 0) {
    if (it != arr_item.end()) DeleteTypeItem(id);
    return;
  }
  if (it != arr_item.end()) {
    if (it->second->GetItemNum() == count) return;
    // Changed in place, so everyone sharing this item sees the new count; a fresh object would
    // leave them with the old one.
    it->second->SetItemNum(count);
    RaiseUpdate(id);
    return;
  }
  ItemPtr item = g_fnMakeItem(id, count);
  if (!item) {
    Eng().console().Line("CBackPack_UpdateOneItem: item " + std::to_string(id) + " has no row in item.wov; skipped");
    return;
  }
  arr_item[id] = std::move(item);
  RaiseUpdate(id);
}

void CBackPack::MessageUpdateItem(const CProtoLogic2ClientNotifyItem* push, int) {
  if (!push) return;
  // Counts are new totals: one of 0 or less removes the item.
  for (const CProtoInventory& entry : push->Inventory) {
    // Stops at the first incomplete entry, where the enter fill would skip it and go on.
    if (!entry.TableID.has_value() || !entry.StackNum.has_value()) break;
    UpdateOneItem(entry.TableID.value(), entry.StackNum.value());
  }
}

void CBackPack::MessageUpdateItemCut(const CProtoLogic2ClientNotifyItem* push, int id) {
  // Each entry is a whole stack count: those read are applied, the rest skipped.
  MessageUpdateItem(push, id);
  Eng().console().Line(
      "CBackPack::MessageUpdateItem: the push is cut; the entries read whole are applied, the rest skipped");
}

ItemPtr CBackPack::FindItemById(std::optional<int64_t> id) const {
  if (id) {
    auto it = arr_item.find(static_cast<int32_t>(*id));
    // The second test guards against the narrowing: id 4294967297 becomes 1 as int32_t, and would
    // otherwise return item 1. The result is the stored item itself, so changing it changes the
    // store.
    if (it != arr_item.end() && it->first == *id) return it->second;
  }
  return g_fnMakeItem(id, 0);
}

// Gives 0 both for an item that is not held and for an id the table lacks. The table check on the
// full id comes before the cast.
int64_t CBackPack::GetItemCountById(std::optional<int64_t> id) const {
  if (!id || *id == 0 || !wov_item || !wov_item->IsDataValid(id)) return 0;
  auto it = arr_item.find(static_cast<int32_t>(*id));
  return it == arr_item.end() ? 0 : it->second->GetItemNum();
}

std::string CBackPack::GetItemImgById(int64_t id) const {
  WovRecordPtr row = wov_item ? wov_item->GetDataSafe(id) : nullptr;
  return row ? std::string(row->GetString("Icon").value_or("")) : std::string();
}

// Reads the Parameter column. A missing row or value gives 0, which GetRecommendUseItemById treats
// as nothing to recommend.
int64_t CBackPack::GetUseValueById(int64_t id) const {
  WovRecordPtr row = wov_item ? wov_item->GetDataSafe(id) : nullptr;
  return row ? row->GetInt("Parameter").value_or(0) : 0;
}

bool CBackPack::HaveHeroExpItem() const {
  return std::any_of(arr_item.begin(), arr_item.end(), [](const auto& e) {
    return e.second->GetUseType() == static_cast<int>(EItemUseType::HeroExp);
  });
}

std::optional<int64_t> CBackPack::GetItemMissionByOrder(int64_t id, int n) const {
  WovRecordPtr row = wov_item_pve_source ? wov_item_pve_source->GetDataSafe(id) : nullptr;
  // The column name is built from n, so n = 2 reads Bonus_mission2. No value means the row or the
  // column entry is missing.
  return row ? row->GetInt("Bonus_mission" + std::to_string(n)) : std::nullopt;
}

namespace {
// Detaches an item from the store: a later push does not alter the copy's count, and changes to
// the copy do not reach the store.
ItemPtr Copy(const ItemPtr& item) { return std::make_shared<CItemOne>(*item); }
}  // namespace

std::vector<ItemPtr> CBackPack::GetItemList(int type) const {
  std::vector<ItemPtr> list;
  for (const auto& [id, item] : arr_item) {
    // The full list shares the stored items, while a list of one type holds copies, so only the
    // former follows later count changes.
    if (type == static_cast<int>(EItemType::All)) list.push_back(item);
    else if (item->GetType() == type) list.push_back(Copy(item));
  }
  return list;
}

std::map<int32_t, ItemPtr> CBackPack::GetAllTypeItemList(int type, int sub_type) const {
  std::map<int32_t, ItemPtr> map;
  for (const auto& [id, item] : arr_item)
    if (item->MatchType(type, sub_type)) map[id] = Copy(item);
  return map;
}

// Groups the sub types 1 to 5 and drops empty groups, so an index is not a sub type: with items in
// sub types 2 and 5 only, index 0 holds sub type 2 and index 1 holds 5.
std::vector<std::vector<ItemPtr>> CBackPack::GetOrderTypeItemList(int type) const {
  std::vector<std::vector<ItemPtr>> groups;
  for (int sub = 1; sub <= 5; ++sub) {
    std::vector<ItemPtr> group;
    for (const auto& [id, item] : arr_item)  // the map walks ids ascending
      if (item->MatchType(type, sub)) group.push_back(Copy(item));
    if (!group.empty()) groups.push_back(std::move(group));
  }
  return groups;
}

// Walks the table rather than the store, so the result is in row order and, unless held_only is
// set, includes items not held as count 0. Held ones are the stored items, not copies.
std::vector<ItemPtr> CBackPack::GetItemArrByTwoType(int type, int sub_type, bool held_only) const {
  std::vector<ItemPtr> list;
  if (!wov_item) return list;
  // Types are matched as text: type 2 with sub type 3 looks for exactly "2,3".
  const std::string want = std::to_string(type) + "," + std::to_string(sub_type);
  const int rows = wov_item->GetRowCount().value_or(0);
  // Table rows are counted from 1, so the last row is rows itself.
  for (int r = 1; r <= rows; ++r) {
    WovRecordPtr row = wov_item->GetRowDataSafe(r);
    if (!row || row->GetString("Type").value_or("") != want) continue;
    const auto held = arr_item.find(static_cast<int32_t>(row->id()));
    if (held != arr_item.end()) list.push_back(held->second);
    else if (!held_only) list.push_back(std::make_shared<CItemOne>(static_cast<int32_t>(row->id()), 0, row));
  }
  return list;
}

// Sorts by use value, then by id: ids 7, 9 and 3 with values 100, 50 and 100 come out as 9, 3, 7.
// The vector is taken by value, so the caller's order is kept.
std::vector<ItemPtr> CBackPack::GetItemOrderArr(std::vector<ItemPtr> items) {
  std::stable_sort(items.begin(), items.end(), [](const ItemPtr& a, const ItemPtr& b) {
    if (a->GetUseValue() != b->GetUseValue()) return a->GetUseValue() < b->GetUseValue();
    return a->GetItemId() < b->GetItemId();
  });
  return items;
}

int64_t CBackPack::GetRecommendUseItemById(int64_t id, int64_t amount) const {
  const int64_t value = GetUseValueById(id);
  // Rounds down, so an amount of 250 with a use value of 100 gives 2 and leaves 50 uncovered. The
  // test also prevents a division by zero.
  return value > 0 ? amount / value : 0;
}

namespace {
// A single use exceeds the need, or the need is 0 or less; a use value of 0 or less never fits.
bool Exceeds(const CItemOne& item, int64_t need) {
  const int64_t value = item.GetUseValue();
  // Whole division: a need of 250 over a value of 100 gives 2 and fits, over 250 gives 1 and still
  // fits, over 300 gives 0 and exceeds. The value is tested first so that 0 is not divided by.
  return value <= 0 || std::max<int64_t>(need, 0) / value == 0;
}
}  // namespace

// Takes items by rising use value up to and including the first that exceeds the need. For a need
// of 250, values 50, 100, 300 and 500 keep the first three. The map is keyed by id, so the value
// order is not kept.
std::map<int32_t, ItemPtr> CBackPack::GetUseItemMap(const std::vector<ItemPtr>& items, int64_t need) {
  std::map<int32_t, ItemPtr> map;
  for (const ItemPtr& item : GetItemOrderArr(items)) {
    map[item->GetItemId()] = item;
    if (Exceeds(*item, need)) break;
  }
  return map;
}

// Selects as GetUseItemMap does but keeps the value order, returns nothing for a need of 0 or
// less, and may add one held item at the end.
std::vector<ItemPtr> CBackPack::GetUseItemArr(const std::vector<ItemPtr>& items, int64_t need,
                                              const std::vector<ItemPtr>& held) {
  std::vector<ItemPtr> list;
  if (need <= 0) return list;
  for (const ItemPtr& item : GetItemOrderArr(items)) {
    list.push_back(item);
    if (!Exceeds(*item, need)) continue;
    // If the exceeding item is not held, the next held id above it is offered too. For item 3 and
    // held ids 1, 4, 6 that is 4; with 3 among them nothing is added. This relies on held being
    // sorted by ascending id.
    for (const ItemPtr& h : held) {
      if (h->GetItemId() == item->GetItemId()) break;
      if (h->GetItemId() > item->GetItemId()) {
        list.push_back(h);
        break;
      }
    }
    break;
  }
  return list;
}

void CBackPack::SendUse(int32_t id) {
  if (g_game_client) game_client::SendOneField(MSGID::C2S_ITEM_USE, &CProtoC2SItemUse::TableID, id);
}

// The type text picks the path: "1,1" or an item with a buff goes through the buff comparison,
// "1,2" through the delivery checks, and others are sent directly.
bool CBackPack::SendItemUse(int32_t id) {
  ItemPtr item = FindItemById(id);
  if (!item) {
    Eng().console().Line("CBackPack_SendItemUse: item " + std::to_string(id) +
                         " has no row in item.wov; nothing is sent");
    return false;
  }
  const std::string type = item->GetTypeText();
  const std::string name = item->GetItemName();
  if (type == "1,1" || item->GetBuffId() != 0) {
    ItemUseCheckBuffer(name);
    if (type == "1,1") {
      if (ItemUseCheckLocation()) return false;
      if (ItemUseCheckBuffer(name)) return false;
    }
    // When CheckItemBuff returns true, sending is left to the callback it was given. The callback
    // captures the id by value, so it can run after this method has returned.
    const CPackBuffs* buffs = pack_checks::Buffs();
    // A shield row without a buff, or a buff the catalogue lacks, has nothing to compare with:
    // the request goes as for any other item.
    if (!buffs || !buffs->CheckItemBuff(*item, [this, id] { SendUse(id); })) SendUse(id);
    return true;
  }
  if (type == "1,2") {
    if (!ItemUseDelivery(*item)) return false;
    // Read while the request is being made, so this effect plays where the base stands now;
    // HandleItemUse reads the cell again for the second effect.
    const auto [x, y] = BaseGrid();
    if (CGameStateMain* map = g_fnGetMainState()) map->PlayPar("/effect/building_st_zhucheng_5.par", x, y);
  }
  SendUse(id);
  return true;
}

void CBackPack::HandleItemUse(const CProtoS2CItemUseResp* reply, int) {
  if (!reply || !reply->Result.has_value()) return;
  static const CErrCheckFunc check = g_fnCreateErrCheckFunc("EItemUseErr", EItemUseErr_members);
  if (!check(reply->Result.value())) return;
  // Works even if the last piece was used and its stack is gone, since a count 0 item still
  // supplies the name and type. A reply without an id looks up 0, which finds nothing.
  ItemPtr item = FindItemById(reply->TableID.value_or(0));
  if (!item) return;
  if (item->GetTypeText() == "1,2") {
    Raise(EVTID::BACKPACK_MAIN_CLOSE);
    const auto [x, y] = BaseGrid();
    if (CGameStateMain* map = g_fnGetMainState()) {
      map->MoveMainCamera(x, y);
      map->PlayPar("/effect/building_st_zhucheng_6.par", x, y);
    }
    g_audio.fnPlaySfx("/sound/attack_boss3_03.wav");
  }
  // For an item with a buff the parameter is shown as a length of time.
  if (item->GetBuffId() != 0)
    Tip(g_fnStringFormat("buff_got", item->GetItemName(),
                         g_covert_time_to_str_en(static_cast<double>(item->GetItemParameter())).value_or("")));
  else
    Tip(g_fnStringFormat("item_use_one_desc", item->GetItemName()));
}

bool CBackPack::SellItem(int32_t id, int32_t count) {
  CProtoClient2LogicSellItem request;
  request.TableID = id;
  request.StackNum = count;
  return g_game_client && g_game_client->SendNetMessage(MSGID::CLIENT_2_LOGIC_SELL_ITEM, request);
}

void CBackPack::MessageSellItemResp(const CProtoLogic2ClientSellItemResp* reply, int) {
  static const CErrCheckFunc check = g_fnCreateErrCheckFunc("EPackageErr", EPackageErr_members);
  if (reply && reply->Result.has_value() && check(reply->Result.value())) {
    const int32_t count = reply->StackNum.value_or(0);
    if (ItemPtr item = FindItemById(reply->TableID.value_or(0))) {
      // The gold in the tip is worked out here from the item's shop value and the replied count;
      // without a gold price it is 0.
      const int64_t gold = item->CalcShopValue(static_cast<int>(EPriceType::Gold), count).value_or(0);
      Tip(g_fnStringFormat("will_be_have_gold", item->GetItemName(), g_fnConvertUnitByDigit(int64_t{count}, 10),
                           g_fnConvertUnitByDigit(gold, 10)));
    }
  }
  // Raised whatever the result, so a refused sale closes the sell screen too.
  Raise(EVTID::BACKPACK_ITEM_SELL_CLOSE, 0);
}

bool CBackPack::SendItemCompose(int32_t id, std::function<void()> on_composed) {
  CProtoC2SItemCompose request;
  request.ItemId = id;
  // Every compose replaces it, so a reply runs only its own request's follow-up.
  fn_on_composed = std::move(on_composed);
  return g_game_client && g_game_client->SendNetMessage(MSGID::C2S_ITEM_COMPOSE, request);
}

void CBackPack::HandleItemCompose(const CProtoS2CItemComposeResp* reply, int) {
  if (!reply || !reply->Result.has_value()) return;
  static const CErrCheckFunc check = g_fnCreateErrCheckFunc("EItemComposeErr", EItemComposeErr_members);
  // Taken out before the result is checked, so a refusal drops the follow-up. Emptying the member
  // before the call also lets a follow-up start another compose, whose own follow-up is then not
  // wiped.
  std::function<void()> composed = std::exchange(fn_on_composed, {});
  if (!check(reply->Result.value())) return;
  g_audio.fnPlaySfx("/sound/attack_602.wav");
  if (composed) composed();
}

bool CBackPack::SendUseResItemOrDiamond(int resource_kind, int64_t count, int32_t supply_type,
                                        std::optional<int32_t> item_id, std::optional<int64_t> amount) {
  const auto currency =
      g_fnGetCurrencyTypeByResInBackpack(static_cast<EResourceInBackpackType>(resource_kind));
  // Checked before anything is stored, so a wrong kind leaves the data of an earlier request in
  // place.
  if (!currency) {
    Eng().console().Line("CBackPack_SendUseResItemOrDiamond: " + std::to_string(resource_kind) +
                         " is no backpack resource kind; nothing is sent");
    return false;
  }
  CProtoC2SSupplementResources request;
  request.ResType = static_cast<int32_t>(*currency);
  request.ResCount = count;
  request.SupplyType = supply_type;
  request.ItemTid = item_id.value_or(0);
  request.Amount = amount.value_or(0);
  // Kept because the reply handler builds its tip from these fields and not from the reply. They
  // are set before the send, while the message carries 0 for an absent item or amount.
  res_supply_type = supply_type;
  res_item_id = item_id;
  res_item_amount = amount;
  return g_game_client && g_game_client->SendNetMessage(MSGID::C2S_SUPPLEMENT_RESOURCE, request);
}

void CBackPack::HandleResItemUseOrDiamond(const CProtoS2CSupplementResourcesResp* reply, int) {
  if (!reply || !reply->Result.has_value()) return;
  static const CErrCheckFunc check = g_fnCreateErrCheckFunc("ESupplyResErr", ESupplyResErr_members);
  if (!check(reply->Result.value())) return;
  // Only supply type 1 gets a tip, which names the item and the amount spent.
  if (res_supply_type == 1) {
    ItemPtr item = FindItemById(res_item_id.value_or(0));
    Tip(g_fnStringFormat("item_use_desc", item ? item->GetItemName() : std::string(), res_item_amount.value_or(0)));
  }
  // Cleared after the tip has read them, and before the event reaches its listeners.
  res_supply_type.reset();
  res_item_id.reset();
  res_item_amount.reset();
  Raise(EVTID::RES_INFO_UPDATE);
}

// Tells the player with a tip, where ItemUseCheckBuffer runs the same test but opens the buff
// window.
bool CBackPack::ItemUseCheckWarFever(std::string_view name) const {
  if (!WarFever()) return false;
  Tip(g_fnStringFormat("war_fever_to_use_item", std::string(name)));
  return true;
}

bool CBackPack::ItemUseCheckBuffer(std::string_view name) const {
  if (!WarFever()) return false;
  Raise(EVTID::BUFF_TIP_OPEN, engine::Args(kWarFeverBuffId, std::string(name)));
  return true;
}

// Stops the use only when the base's cell is known to be a restricted zone. Without a main state
// or content for the cell it returns false and the use goes on.
bool CBackPack::ItemUseCheckLocation() const {
  const auto [x, y] = BaseGrid();
  const CGameStateMain* map = g_fnGetMainState();
  const CHexaContentInfo* content = map ? map->GetContentInGrid(x, y) : nullptr;
  if (!content || content->GetType() != static_cast<int64_t>(EHexaContentInfoType::RestrictedZone)) return false;
  Tip(g_fnStringFormat("EBuffErr.SpecialZoneLimit"));
  return true;
}

bool CBackPack::ItemUseCheckArmy() const {
  if (!pack_checks::AnyArmyUnderWay()) return false;
  Tip(g_fnStringFormat("army_not_in_base"));
  return true;
}

// The first check that stops ends the method, so at most one of the two notices appears, and the
// world map is entered only once both have passed.
bool CBackPack::ItemUseDelivery(const CItemOne& item) const {
  if (ItemUseCheckBuffer(item.GetItemName())) return false;
  if (ItemUseCheckArmy()) return false;
  // From the city view the request goes at once while the world map is entered; the particle
  // is asked for the map that loads.
  if (g_fnCurrentGameState() == EGameState::MainBase && g_game_client) g_game_client->EnterGameState(EGameState::Main);
  return true;
}

// With 10 needed and 4 held the lack is 6. Enough held, or an id without a row, gives a lack of 0
// and an empty action, so callers must test before calling it.
CBackPack::Lack CBackPack::CheckLack(int32_t id, int64_t need) const {
  ItemPtr item = FindItemById(id);
  if (!item) return {};
  const int64_t lack = need - item->GetItemNum();
  if (lack <= 0) return {};
  // An item with a gold or diamond price leads to the shop event, others only to a tip. The id and
  // lack are captured by value because the action runs after this method has returned.
  if (item->IsPriceTypeValid(static_cast<int>(EPriceType::Gold)) ||
      item->IsPriceTypeValid(static_cast<int>(EPriceType::Diamond)))
    return {lack, [id, lack] {
              Raise(EVTID::COMMON_NOTIFICTION_GET_LACK_ITEM_IN_SHOP_OPEN, engine::Args(id, std::to_string(lack)));
            }};
  return {lack, [] { Tip(g_fnStringFormat("delivery_item_not_enough")); }};
}

namespace back_pack {
void Init() {
  // The client must exist first, because the constructor registers its handlers there.
  if (g_game_client) g_game_client->mgr_back_pack.reset(std::make_unique<CBackPack>());
}
}  // namespace back_pack

}  // namespace game
