/*
 * Keeps the player's armies as the server last sent them, beside a working copy that the army
 * screens edit. Server messages fill arr_army_info and arr_army_status by army id.
 * CreatAdjustArmyInfo starts an edit from them: the copied armies, an index from hero to slot and
 * a running ledger of resource costs, which each change must keep in step. SendArmyEdit sends only
 * the armies that differ from the server's, and the reply stores the new state and drops the
 * working copy, whether or not the edit was accepted.
 */
#include "game/script/army/army_info_mgr.h"

#include <algorithm>
#include <charconv>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/army_value.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/script/army/army_ui_common.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"
#include "game/script/hero/hero_info_mgr.h"
#include "game/script/player/player_attribute.h"
#include "game/script/player/player_properties.h"
#include "game/script/tech/tech_mgr.h"

namespace game {

namespace {

using army_ui::OwnedHero;

// The same index means the same resource here, in kResourceKinds and in the result of Costs; the
// cost loops walk them side by side, so the orders must stay equal.
constexpr int kCurrencies[] = {static_cast<int>(ECurrencyType::Resource1), static_cast<int>(ECurrencyType::Resource2),
                               static_cast<int>(ECurrencyType::Resource3), static_cast<int>(ECurrencyType::Reserve)};
constexpr int kResourceKinds[] = {static_cast<int>(EResourceInBackpackType::Res1),
                                  static_cast<int>(EResourceInBackpackType::Res2),
                                  static_cast<int>(EResourceInBackpackType::Res3),
                                  static_cast<int>(EResourceInBackpackType::Reserve)};

void Line(const std::string& text) { Eng().console().Line(text); }

// Gives 0 when the id is absent or there is no player yet, so callers see no bonus, no capacity
// and no armies instead of failing.
int64_t Property(std::optional<int> id) {
  const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
  return id && player ? player->GetPropertiesValById(*id) : 0;
}

// The soldier kind is the hero's own, and 0 when OwnedHero finds no such hero; callers test for
// the range 1 to 6.
int64_t SoldierKindOf(int64_t hero_id) {
  const CHeroInfo* hero = OwnedHero(hero_id);
  return hero ? hero->GetSoldierId() : 0;
}

std::array<int64_t, 4> Costs(const CSoldierInfo& s) { return {s.cost_1, s.cost_2, s.cost_3, s.cost_4}; }

// Reads the leading digits and leaves 0 when there are none or the number does not fit: "120x"
// gives 120, "x" gives 0.
int64_t ParseInt(const std::string& text) {
  int64_t v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}


// The three values a slot compares by.
std::tuple<int64_t, int64_t, int64_t> SlotValues(const CArmyHeroInfo* slot) {
  // A slot without soldier info counts as holding 0 soldiers whatever its number says, so an
  // absent slot and a cleared one compare equal.
  if (!slot) return {0, 0, 0};
  return {slot->hero_id, slot->soldier_info ? slot->soldier_info->actor_id : 0,
          slot->soldier_info ? slot->soldier_num : 0};
}

// Writes every slot in order, empty ones as zeros. An entry carries no slot number, its position
// is the slot, so skipping an empty one would shift the heroes behind it.
CProtoArmyData ToWire(int64_t army_id, const std::map<int, CArmyHeroInfo>& slots, int auto_supply) {
  CProtoArmyData data;
  data.ArmyId = static_cast<int32_t>(army_id);
  for (int slot = 1; slot <= EArmyAttribute::MaxHeroInArmy; ++slot) {
    auto it = slots.find(slot);
    const auto [hero, soldier, count] = SlotValues(it == slots.end() ? nullptr : &it->second);
    CProtoArmyHero& h = data.AddArmyHero();
    h.HeroTid = static_cast<int32_t>(hero);
    h.SoldierTid = static_cast<int32_t>(soldier);
    h.SoldierNum = static_cast<int32_t>(count);
  }
  data.AutoSupply = static_cast<int8_t>(auto_supply);
  return data;
}

}  // namespace

// Builds a soldier from its two tables and the player's bonuses at this moment; a later change of
// bonuses needs a new object. A missing row leaves the texts empty and the numbers 0.
CSoldierInfo::CSoldierInfo(int64_t id) : actor_id(id) {
  const WovRecordPtr row = wov_soldier ? wov_soldier->GetDataSafe(id) : nullptr;
  const WovRecordPtr actor = wov_actor ? wov_actor->GetDataSafe(id) : nullptr;
  const int64_t row_id = row ? row->GetInt("Id").value_or(id) : id;
  // The id packs kind and level: 3012 is kind 3 at level 12. Without a table row the passed id
  // itself is split.
  type_id = common_function::FloorDiv(row_id, 1000);
  level = common_function::FloorMod(row_id, 1000);
  auto text = [&](std::string_view column) { return row ? std::string(row->GetString(column).value_or("")) : std::string(); };
  auto num = [](const WovRecordPtr& r, std::string_view column) { return r ? r->GetInt(column).value_or(0) : 0; };
  name = text("Name");
  desc = text("lang_desc_id");
  cost_1 = num(row, "Cost1"), cost_2 = num(row, "Cost2"), cost_3 = num(row, "Cost3"), cost_4 = num(row, "Cost4");
  battle_point = num(row, "Battle_Point");
  icon = text("Image_path_0");
  bg = text("Image_path_1");
  weight = num(row, "Weight");
  // Bonuses are in thousandths; the stats stay whole numbers, rounded down.
  const int kind = static_cast<int>(type_id);
  // The bonus of the kind and the units_atk bonus are added before scaling, not applied one after
  // the other.
  const int64_t atk_bonus = Property(g_fnSoldierPropertyId(ZPlayerProperties::soldier_atk, kind)) +
                            Property(ZPlayerProperties::units_atk);
  const int64_t hp_bonus = Property(g_fnSoldierPropertyId(ZPlayerProperties::soldier_hp, kind)) +
                           Property(ZPlayerProperties::units_hp);
  // An attack of 255 with bonuses of 100 and 20 becomes 255 * 1120 / 1000 = 285.6, stored as 285.
  atk = common_function::FloorDiv(num(actor, "Atk") * (1000 + atk_bonus), 1000);
  hp = common_function::FloorDiv(num(actor, "Hp") * (1000 + hp_bonus), 1000);
  atk_spd = num(actor, "Atk_Spd");
  atk_range = num(actor, "Atk_Range");
  move_spd = num(actor, "Move");
}

CSoldierInfo::Images CSoldierInfo::GetSoliderLvImageList() const {
  return {icon, "/image/icon/troops/shuzi_" + std::to_string(level) + ".png", bg};
}

// The capacity follows the kind of the soldier in the slot, so a slot without soldiers has none.
int64_t CArmyHeroInfo::GetMaxSoldierNum() const {
  if (!soldier_info) return 0;
  return Property(g_fnSoldierPropertyId(ZPlayerProperties::soldier_count, static_cast<int>(soldier_info->type_id)));
}

// Without a game client nothing is registered and the manager receives no messages. The edit reply
// and the data update have a second handler for a message that arrives cut; the status and tag
// messages are refused when incomplete, as they hold no list of which a part could be used.
CArmyInfoMgr::CArmyInfoMgr() : draw(common_function::DrawIndex) {
  if (!g_game_client) return;
  CGameClient& c = *g_game_client;
  c.RegNetMessage<&CArmyInfoMgr::HandleArmyEdit>(MSGID::S2C_ARMY_EDIT_RESP, this, &CArmyInfoMgr::HandleArmyEditCut,
                                                 false);
  c.RegNetMessage<&CArmyInfoMgr::HandleArmyDataUpdate>(MSGID::S2C_ARMY_DATA_UPDATE, this,
                                                       &CArmyInfoMgr::HandleArmyDataUpdateCut);
  c.RegNetMessage<&CArmyInfoMgr::HandleArmyStatus>(MSGID::S2C_ARMY_STATUS_NOTIFY, this, Refuse::Incomplete);
  c.RegNetMessage<&CArmyInfoMgr::HandleArmyTag>(MSGID::S2C_ARMY_TAG_RESP, this, Refuse::Incomplete);
}

// Takes the armies and their statuses from the reply to entering the game. A status without an
// army id or a value is skipped, and that army then counts as not marching.
void CArmyInfoMgr::InitFromGameMessage(const CProtoLogic2ClientPickRoleEnterGameResp& reply) {
  StoreArmies(reply.ArmyData);
  for (const CProtoArmyStatus& status : reply.ArmyStatus)
    if (status.ArmyId.has_value() && status.ArmyStatus.has_value())
      arr_army_status[status.ArmyId.value()] = status.ArmyStatus.value();
}

// Numbers the slots from 1 by their position in the list, the counterpart of ToWire. A soldier id
// of 0 means no soldiers and gives a null soldier, which the cost and capacity code tests for.
std::map<int, CArmyHeroInfo> CArmyInfoMgr::CreateArmyHeroInfo(const game::msgproto::List<CProtoArmyHero>& list) {
  std::map<int, CArmyHeroInfo> slots;
  int slot = 0;
  for (const CProtoArmyHero& h : list) {
    const int64_t soldier = h.SoldierTid.value_or(0);
    slots[++slot] = CArmyHeroInfo(h.HeroTid.value_or(0), soldier != 0 ? GetSoldierInfoById(soldier) : nullptr,
                                  h.SoldierNum.value_or(0));
  }
  return slots;
}

// Replaces the listed armies and leaves all others as they are, so a push may name only what
// changed. An entry without an id is skipped.
void CArmyInfoMgr::StoreArmies(const game::msgproto::List<CProtoArmyData>& list) {
  for (const CProtoArmyData& data : list) {
    if (!data.ArmyId.has_value()) continue;
    SArmyInfo army;
    army.army_id = data.ArmyId.value();
    army.army_hero = CreateArmyHeroInfo(data.ArmyHero);
    // The power arrives as text; absent or unreadable, it becomes 0.
    army.battle_point = data.ArmyPowerVal.has_value() ? ParseInt(data.ArmyPowerVal.value()) : 0;
    army.auto_supply = data.AutoSupply.value_or(0);
    if (!data.ArmyAttr.empty()) {
      army.weight_collection = data.ArmyAttr.front().WeightCollection.value_or(0);
      army.weight_loot = data.ArmyAttr.front().WeightAttackBase.value_or(0);
    }
    // The whole entry is replaced, slots included, so a pointer to a slot taken earlier must not
    // be used after a store.
    arr_army_info[army.army_id] = std::move(army);
  }
}

// Each army is whole in itself: of a cut list, those read are applied and the rest skipped.
void CArmyInfoMgr::HandleArmyDataUpdateCut(const CProtoS2CArmyDataUpdate* push, int id) {
  Line("CArmyInfoMgr::HandleArmyDataUpdate: the push is cut; the armies read whole are applied, the rest skipped");
  HandleArmyDataUpdate(push, id);
}

// Logs only for a result of 0, because a refused edit brings no armies to apply; the normal
// handler then does the work in both cases.
void CArmyInfoMgr::HandleArmyEditCut(const CProtoS2CArmyEditResp* reply, int id) {
  if (reply && reply->Result.value_or(-1) == 0)
    Line("CArmyInfoMgr::HandleArmyEdit: the reply is cut; the armies read whole are applied, the rest skipped");
  HandleArmyEdit(reply, id);
}

// Stores before raising the event, so the screens that listen read the new armies. A type of 1
// also tells the player that the auto supply succeeded.
void CArmyInfoMgr::HandleArmyDataUpdate(const CProtoS2CArmyDataUpdate* push, int) {
  if (!push) return;
  StoreArmies(push->ArmyData);
  if (push->Type.value_or(0) == 1) g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("auto_supply_success"));
  Raise(EVTID::BUILDING_ARMY_UPDATE);
}

// Keeps the status only when both id and value are present; otherwise the earlier status stands
// and no screen is refreshed.
void CArmyInfoMgr::HandleArmyStatus(const CProtoS2CArmyStatusNotify* push, int) {
  if (!push) return;
  const CProtoArmyStatus& status = push->ArmyStatus;
  if (!status.ArmyId.has_value() || !status.ArmyStatus.has_value()) {
    Line("CArmyInfoMgr_HandleArmyStatus: the status push names no army or status; refused");
    return;
  }
  arr_army_status[status.ArmyId.value()] = status.ArmyStatus.value();
  Raise(EVTID::SANDTABLE_ARMY_UPDATE);
  Raise(EVTID::BUILDING_BARRACK_BUBBLE_UPDATE);
}

void CArmyInfoMgr::HandleArmyTag(const CProtoMessageN32*, int) {}

const SArmyInfo* CArmyInfoMgr::GetArmyInfoById(int64_t army_id) const {
  auto it = arr_army_info.find(army_id);
  return it == arr_army_info.end() ? nullptr : &it->second;
}

const CArmyHeroInfo* CArmyInfoMgr::GetArmyHeroInfoBySlotAndArmy(int64_t army_id, int slot) const {
  const SArmyInfo* army = GetArmyInfoById(army_id);
  if (!army) return nullptr;
  auto it = army->army_hero.find(slot);
  return it == army->army_hero.end() ? nullptr : &it->second;
}

// An army the server never sent counts as empty, and so does one with no hero in any slot; the
// soldiers are not looked at.
bool CArmyInfoMgr::CheckArmyIsEmpty(int64_t army_id) const {
  const SArmyInfo* army = GetArmyInfoById(army_id);
  if (!army) return true;
  return std::none_of(army->army_hero.begin(), army->army_hero.end(), [](const auto& e) { return e.second.HaveHero(); });
}

// Needs one slot with both a hero and soldiers to call the army manned. An army of heroes alone is
// empty here but not for CheckArmyIsEmpty.
bool CArmyInfoMgr::CheckSoldierIsEmpty(int64_t army_id) const {
  const SArmyInfo* army = GetArmyInfoById(army_id);
  if (!army) return true;
  return std::none_of(army->army_hero.begin(), army->army_hero.end(),
                      [](const auto& e) { return e.second.HaveHero() && e.second.soldier_num > 0; });
}

bool CArmyInfoMgr::CheckHasArmy() const {
  return std::any_of(arr_army_info.begin(), arr_army_info.end(), [this](const auto& e) { return !CheckArmyIsEmpty(e.first); });
}

// Any status other than 0 counts as marching; an army without a recorded status is at home.
bool CArmyInfoMgr::CheckArmyIsMarching(int64_t army_id) const {
  auto it = arr_army_status.find(army_id);
  return it != arr_army_status.end() && it->second != 0;
}

// Lists the armies with heroes, those at home first and the stronger first within each part. The
// pointers lead into arr_army_info, so they are for use at once.
std::vector<const SArmyInfo*> CArmyInfoMgr::GetArmyInfoSorted() const {
  std::vector<const SArmyInfo*> armies;
  for (const auto& [id, army] : arr_army_info)
    if (!CheckArmyIsEmpty(id)) armies.push_back(&army);
  std::stable_sort(armies.begin(), armies.end(), [this](const SArmyInfo* a, const SArmyInfo* b) {
    const bool ma = CheckArmyIsMarching(a->army_id), mb = CheckArmyIsMarching(b->army_id);
    if (ma != mb) return !ma;
    return a->battle_point > b->battle_point;
  });
  return armies;
}

// Walks the ids from 1 to the number of armies the player may have, so an army unlocked but never
// sent by the server is listed too.
std::vector<int64_t> CArmyInfoMgr::GetEmptyArmy() const {
  std::vector<int64_t> empty;
  const int64_t count = Property(ZPlayerProperties::army_count);
  for (int64_t id = 1; id <= count; ++id)
    if (CheckArmyIsEmpty(id)) empty.push_back(id);
  return empty;
}

// Empty armies take part as well; on equal power the first one met stays, and only without any
// army is there no result.
std::optional<std::pair<int64_t, int64_t>> CArmyInfoMgr::GetHighestBattlePointArmy() const {
  std::optional<std::pair<int64_t, int64_t>> best;
  for (const auto& [id, army] : arr_army_info)
    if (!best || army.battle_point > best->second) best = std::make_pair(id, army.battle_point);
  return best;
}

// Outside the kinds 1 to 6 there is no matching property, so the capacity is 0.
int64_t CArmyInfoMgr::GetMaxSoldierNum(int64_t hero_id) const {
  const int64_t kind = SoldierKindOf(hero_id);
  if (kind < 1 || kind > 6) return 0;
  return Property(g_fnSoldierPropertyId(ZPlayerProperties::soldier_count, static_cast<int>(kind)));
}

// Falls back to level 1 for an unknown kind, so that a soldier id built from it still has a level.
int64_t CArmyInfoMgr::GetCurSoldierLevel(int64_t hero_id) const {
  const int64_t kind = SoldierKindOf(hero_id);
  if (kind < 1 || kind > 6) return 1;
  return Property(g_fnSoldierPropertyId(ZPlayerProperties::soldier_lv, static_cast<int>(kind)));
}

// Has one entry per slot, 0 for an empty one, so index 0 is slot 1 and the length does not depend
// on how many heroes there are.
std::vector<int64_t> CArmyInfoMgr::SlotHeroes(const std::map<int, CArmyHeroInfo>& slots) {
  std::vector<int64_t> heroes;
  for (int slot = 1; slot <= EArmyAttribute::MaxHeroInArmy; ++slot) {
    auto it = slots.find(slot);
    heroes.push_back(it == slots.end() ? 0 : it->second.hero_id);
  }
  return heroes;
}

// Starts an edit afresh from the server's armies. Each army up to the player's count gets all its
// slots, even empty ones, so a null from AdjustSlot means an id or slot out of range, not an empty
// place.
void CArmyInfoMgr::CreatAdjustArmyInfo() {
  ClearAdjustArmyInfo();
  // The ledger starts at 0 because it measures the change against the server's state: soldiers
  // already in the armies cost nothing again.
  for (int currency : kCurrencies) arr_adjust_army_res[currency] = 0;
  const int64_t count = Property(ZPlayerProperties::army_count);
  for (int64_t id = 1; id <= count; ++id) {
    SAdjustArmy edit;
    edit.army_id = id;
    const SArmyInfo* server = GetArmyInfoById(id);
    // The server's auto supply is kept whether or not the army holds heroes, so a save never
    // turns it off unasked.
    if (server) edit.auto_supply = server->auto_supply;
    for (int slot = 1; slot <= EArmyAttribute::MaxHeroInArmy; ++slot) {
      const CArmyHeroInfo* held = GetArmyHeroInfoBySlotAndArmy(id, slot);
      if (held && held->HaveHero()) {
        // Cloned so that the edit changes the working copy and the server's army stays available
        // for the comparison in SendArmyEdit.
        edit.army_hero[slot] = held->Clone();
        arr_adjust_army_hero_slot[held->hero_id] = {id, slot};
      } else {
        edit.army_hero[slot] = CArmyHeroInfo();
      }
    }
    arr_adjust_army_info[id] = std::move(edit);
  }
}

void CArmyInfoMgr::ClearAdjustArmyInfo() {
  arr_adjust_army_info.clear();
  arr_adjust_army_hero_slot.clear();
  arr_adjust_army_res.clear();
}

SAdjustArmy* CArmyInfoMgr::AdjustArmy(int64_t army_id) {
  auto it = arr_adjust_army_info.find(army_id);
  return it == arr_adjust_army_info.end() ? nullptr : &it->second;
}

CArmyHeroInfo* CArmyInfoMgr::AdjustSlot(int64_t army_id, int slot) {
  SAdjustArmy* army = AdjustArmy(army_id);
  if (!army) return nullptr;
  auto it = army->army_hero.find(slot);
  return it == army->army_hero.end() ? nullptr : &it->second;
}

// AdjustArmy only looks the army up, so the const getter shares it through the cast instead of
// repeating the search.
const SAdjustArmy* CArmyInfoMgr::GetAdjustArmyInfoById(int64_t army_id) const {
  return const_cast<CArmyInfoMgr*>(this)->AdjustArmy(army_id);
}

const CArmyHeroInfo* CArmyInfoMgr::GetAdjustArmyHeroInfoByArmyIdAndSlot(int64_t army_id, int slot) const {
  return const_cast<CArmyInfoMgr*>(this)->AdjustSlot(army_id, slot);
}

const CArmyHeroSlotInfo* CArmyInfoMgr::GetAdjustHeroSlotInfoById(int64_t hero_id) const {
  auto it = arr_adjust_army_hero_slot.find(hero_id);
  return it == arr_adjust_army_hero_slot.end() ? nullptr : &it->second;
}

int CArmyInfoMgr::GetAdjustAutoSupplyById(int64_t army_id) const {
  const SAdjustArmy* army = GetAdjustArmyInfoById(army_id);
  return army ? army->auto_supply : 0;
}

// Any value other than 0 is stored as 1, the value SendArmyEdit tests for.
void CArmyInfoMgr::ChangeAdjustArmyAutoSupply(int64_t army_id, int value) {
  if (SAdjustArmy* army = AdjustArmy(army_id)) army->auto_supply = value != 0 ? 1 : 0;
}

// Charges a positive count to the ledger and gives a negative one back: 100 soldiers at a cost_1
// of 3 add 300 to Resource1, and -100 take it off again. Every charge needs its matching refund
// when the soldiers leave the edit.
void CArmyInfoMgr::ChangeResAddOrLessBySoldierNumAndSoldierInfo(int64_t count, const CSoldierInfo& soldier) {
  const std::array<int64_t, 4> costs = Costs(soldier);
  for (std::size_t i = 0; i < 4; ++i) arr_adjust_army_res[kCurrencies[i]] += count * costs[i];
  Raise(EVTID::BUILDING_ARMY_MANAGE_UPDATE_RES);
}

int64_t CArmyInfoMgr::GetResAddOrLessByType(int currency) const {
  auto it = arr_adjust_army_res.find(currency);
  return it == arr_adjust_army_res.end() ? 0 : it->second;
}

// What would be left after the edit: 1000 held with 300 charged leaves 700, while a net refund of
// 200 gives 1200. A kind without a currency returns the amount held.
int64_t CArmyInfoMgr::GetCurSurplusResByTypeInBackpack(int resource_kind) const {
  const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
  const int64_t held = player ? player->GetResource(resource_kind).value_or(0) : 0;
  const std::optional<ECurrencyType> currency = CPlayerAttribute::GetResourceCont(resource_kind);
  return held - (currency ? GetResAddOrLessByType(static_cast<int>(*currency)) : 0);
}

// The hero's capacity, lowered by the scarcest resource: with room for 500, a cost of 3 and 900
// left allow 300, a cost of 2 and 1000 left allow 500, so 300 is the result. Costs of 0 are passed
// over, which also avoids dividing by zero.
int64_t CArmyInfoMgr::GetUseMaxSoldierNum(int64_t hero_id, const CSoldierInfo& soldier) const {
  const int64_t most = GetMaxSoldierNum(hero_id);
  int64_t count = most;
  const std::array<int64_t, 4> costs = Costs(soldier);
  for (std::size_t i = 0; i < 4; ++i)
    if (costs[i] > 0)
      count = std::min(count, common_function::FloorDiv(GetCurSurplusResByTypeInBackpack(kResourceKinds[i]), costs[i]));
  // An edit already past what the player holds affords no soldiers, never a negative count.
  return std::clamp<int64_t>(count, 0, std::max<int64_t>(most, 0));
}

// Puts a hero into a slot in one of two ways. A hero already placed in the edit swaps with
// whatever the slot holds, taking his soldiers along, so the ledger does not change. A hero from
// outside displaces the slot's hero, whose soldiers are refunded, and receives as many soldiers of
// his current level as the player can pay for.
void CArmyInfoMgr::ChangeAdjustArmyInfo(int64_t army_id, int slot, int64_t hero_id) {
  CArmyHeroInfo* target = AdjustSlot(army_id, slot);
  if (!target) return;
  if (target->hero_id == hero_id) {
    g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("hero_has_battling"));
    return;
  }
  auto place = arr_adjust_army_hero_slot.find(hero_id);
  CArmyHeroInfo* from = place != arr_adjust_army_hero_slot.end() ? AdjustSlot(place->second.army_id, place->second.slot) : nullptr;
  if (from) {
    const CArmyHeroSlotInfo source = place->second;
    // Must come before the swap, while the target still names the displaced hero; afterwards it
    // holds the new one.
    if (target->HaveHero()) arr_adjust_army_hero_slot[target->hero_id] = source;
    std::swap(*target, *from);
  } else {
    if (target->HaveHero()) {
      // Refunded before the new count is worked out, so the resources of the displaced soldiers
      // can pay for the new ones.
      if (target->soldier_info) ChangeResAddOrLessBySoldierNumAndSoldierInfo(-target->soldier_num, *target->soldier_info);
      arr_adjust_army_hero_slot.erase(target->hero_id);
    }
    // Kind and level are packed back into an id: kind 2 at level 5 is 2005.
    SoldierPtr soldier = GetSoldierInfoById(SoldierKindOf(hero_id) * 1000 + GetCurSoldierLevel(hero_id));
    const int64_t count = GetUseMaxSoldierNum(hero_id, *soldier);
    ChangeResAddOrLessBySoldierNumAndSoldierInfo(count, *soldier);
    *target = CArmyHeroInfo(hero_id, std::move(soldier), count);
  }
  // Closes both ways: the index now points the hero to his new slot, replacing the old place after
  // a swap.
  arr_adjust_army_hero_slot[hero_id] = {army_id, slot};
}

// Changes the level but keeps the kind, so from 2003 level 4 leads to 2004. It fills the hero's
// full capacity whatever the player holds; the ledger may thus pass the held amount, and the
// remaining resources then read as negative.
void CArmyInfoMgr::ChangeAdjustArmySoldierInfo(int64_t army_id, int slot, int64_t level) {
  CArmyHeroInfo* target = AdjustSlot(army_id, slot);
  if (!target || !target->soldier_info) return;
  ChangeResAddOrLessBySoldierNumAndSoldierInfo(-target->soldier_num, *target->soldier_info);
  SoldierPtr soldier = GetSoldierInfoById(target->soldier_info->type_id * 1000 + level);
  const int64_t count = GetMaxSoldierNum(target->hero_id);
  ChangeResAddOrLessBySoldierNumAndSoldierInfo(count, *soldier);
  target->soldier_info = std::move(soldier);
  target->soldier_num = count;
  Raise(EVTID::BUILDING_ARMY_MANAGE_UPDATE_HERO);
}

void CArmyInfoMgr::ClearOneAdjustArmyInfo(int64_t army_id, int slot) {
  CArmyHeroInfo* target = AdjustSlot(army_id, slot);
  if (!target || !target->HaveHero()) return;
  // The refund and the removal from the index read the slot's old hero and soldiers, so both come
  // before the slot is emptied.
  if (target->soldier_info) ChangeResAddOrLessBySoldierNumAndSoldierInfo(-target->soldier_num, *target->soldier_info);
  arr_adjust_army_hero_slot.erase(target->hero_id);
  *target = CArmyHeroInfo();
  Raise(EVTID::BUILDING_ARMY_MANAGE_UPDATE_HERO);
}

// Returns the two largest groups of heroes in the edited army, each with its size. Only groups of
// two or more count, and on equal size the lower group id comes first: two heroes of group 7 and
// one of group 4 give 7, 2, 0, 0.
std::tuple<int64_t, int, int64_t, int> CArmyInfoMgr::GetAdjustGroupNameAndNumByArmyId(int64_t army_id) const {
  const SAdjustArmy* army = GetAdjustArmyInfoById(army_id);
  std::map<int64_t, int> counts;
  if (army)
    for (const auto& [slot, info] : army->army_hero)
      if (const CHeroInfo* hero = info.HaveHero() ? OwnedHero(info.hero_id) : nullptr) ++counts[hero->GetGroupId()];
  std::vector<std::pair<int64_t, int>> groups;
  for (const auto& [group, count] : counts)
    if (count >= 2) groups.emplace_back(group, count);
  std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  // Pads with zeros or cuts to exactly two entries, so the reads below are within bounds even for
  // an army without groups.
  groups.resize(2, {0, 0});
  return {groups[0].first, groups[0].second, groups[1].first, groups[1].second};
}

// Sorts the player's heroes into three lists: not placed, placed in an army at home, placed in a
// marching army. The place comes from the working copy, the marching from the server's status.
// Each list runs by group id downwards, then by hero id upwards.
std::vector<std::vector<CHeroInfo*>> CArmyInfoMgr::GetAdjustDifferentSituationtHeroArr() const {
  std::vector<std::vector<CHeroInfo*>> lists(3);
  const CHeroInfoMgr* heroes = game_client::Find(&CGameClient::mgr_hero_info);
  if (!heroes) return lists;
  for (CHeroInfo* hero : heroes->GetMyAllHeroHaveGot()) {
    const CArmyHeroSlotInfo* place = GetAdjustHeroSlotInfoById(hero->id);
    lists[!place ? 0 : CheckArmyIsMarching(place->army_id) ? 2 : 1].push_back(hero);
  }
  for (auto& list : lists)
    std::stable_sort(list.begin(), list.end(), [](const CHeroInfo* a, const CHeroInfo* b) {
      if (a->GetGroupId() != b->GetGroupId()) return a->GetGroupId() > b->GetGroupId();
      return a->id < b->id;
    });
  return lists;
}

// Sends the armies that changed and, for the army named by army_id, notes how its soldiers
// changed, from which HandleArmyEdit later picks a sound. True means that a request went to
// SendNetMessage, not that the server accepted it; the working copy stays until the reply.
bool CArmyInfoMgr::SendArmyEdit(int64_t diamonds, int64_t army_id) {
  cur_army_change.clear();
  cur_army_auto_supply = false;
  CProtoC2SArmyEdit request;
  request.Diamond = static_cast<int32_t>(diamonds);
  for (const auto& [id, edit] : arr_adjust_army_info) {
    const SArmyInfo* server = GetArmyInfoById(id);
    const CProtoArmyData edited = ToWire(id, edit.army_hero, edit.auto_supply);
    // Without a server record only the slots count: the army is sent once it holds someone.
    const CProtoArmyData held = server ? ToWire(id, server->army_hero, server->auto_supply)
                                       : ToWire(id, {}, edit.auto_supply);
    if (id == army_id) {
      for (int slot = 1; slot <= EArmyAttribute::MaxHeroInArmy; ++slot) {
        auto e = edit.army_hero.find(slot);
        const CArmyHeroInfo* mine = e == edit.army_hero.end() ? nullptr : &e->second;
        const CArmyHeroInfo* theirs = GetArmyHeroInfoBySlotAndArmy(id, slot);
        // An unchanged slot adds nothing to the sound, except with auto supply on, where every
        // kind in the army becomes a candidate even at a net change of 0.
        if (SlotValues(mine) == SlotValues(theirs) && edit.auto_supply != 1) continue;
        cur_army_auto_supply = edit.auto_supply == 1;
        // The old soldiers are subtracted and the new ones added by kind, so 100 raised to 150 of
        // the same kind leaves +50, and a change of kind leaves one negative and one positive
        // entry.
        if (theirs && theirs->soldier_info)
          cur_army_change[common_function::FloorDiv(theirs->soldier_info->actor_id, 1000)] -= theirs->soldier_num;
        if (mine && mine->soldier_info)
          cur_army_change[common_function::FloorDiv(mine->soldier_info->actor_id, 1000)] += mine->soldier_num;
      }
    }
    if (IsArmyEditChanged(edited, &held)) request.ArmyData.push_back(ArmyEditEntry(edited));
  }
  // With nothing to send no reply will come, so the edit is dropped and the screen closed here,
  // with 0 for no sound.
  if (request.ArmyData.empty() || !g_game_client) {
    ClearAdjustArmyInfo();
    Raise(EVTID::BUILDING_ARMY_MANAGE_CLOSE, engine::Args(0, "1"));
    return false;
  }
  g_game_client->SendNetMessage(MSGID::C2S_ARMY_EDIT, request);
  return true;
}

// Picks one soldier kind that gained soldiers, or with auto supply any kind noted, and 0 when
// there is none. Changes of -30 for kind 1 and +50 for kind 2 leave only kind 2.
int64_t CArmyInfoMgr::ChooseSoundKind() {
  std::vector<int64_t> candidates;
  for (const auto& [kind, change] : cur_army_change)
    if (change > 0 || cur_army_auto_supply) candidates.push_back(kind);
  if (candidates.empty()) return 0;
  if (candidates.size() == 1) return candidates.front();
  const int64_t i = draw(0, static_cast<int64_t>(candidates.size()) - 1);
  // Clamped so that a replaced draw function returning a number out of range still picks a valid
  // entry.
  return candidates[static_cast<std::size_t>(std::clamp<int64_t>(i, 0, static_cast<int64_t>(candidates.size()) - 1))];
}

// A missing result counts as -1. Only an accepted reply stores armies and picks a sound; a refused
// one leaves the server's armies as they were and closes the screen with 0.
void CArmyInfoMgr::HandleArmyEdit(const CProtoS2CArmyEditResp* reply, int) {
  if (!reply) return;
  static const CErrCheckFunc check = g_fnCreateErrCheckFunc("EMapArmyStatusErr", EMapArmyStatusErr_members);
  int64_t kind = 0;
  if (check(reply->Result.value_or(-1))) {
    StoreArmies(reply->ArmyData);
    // Chosen before cur_army_change is cleared, since the kinds are read from it.
    kind = ChooseSoundKind();
    cur_army_change.clear();
  }
  ClearAdjustArmyInfo();
  Raise(EVTID::BUILDING_ARMY_MANAGE_CLOSE, engine::Args(static_cast<int>(kind), "1"));
}

bool CArmyInfoMgr::SendAutoSupply() {
  if (!g_game_client) return false;
  CProtoMessageU8 record;
  record.Value = 0;
  return g_game_client->SendNetMessage(MSGID::C2S_ARMY_EDIT_UI_CLOSE, record);
}

bool CArmyInfoMgr::SendArmyTag() {
  if (!g_game_client) return false;
  CProtoMessageN32 record;
  record.Value = 0;
  return g_game_client->SendNetMessage(MSGID::C2S_ARMY_TAG, record);
}

namespace {

// The heroes in the deployed slots of every marching army.
std::set<int64_t> MarchingHeroes() {
  std::set<int64_t> marching;
  const CArmyInfoMgr* armies = game_client::Find(&CGameClient::mgr_army_info);
  const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
  if (!armies) return marching;
  const int64_t slots = player ? player->GetPropertiesValById(ZPlayerProperties::survivors_deploy) : 0;
  for (const auto& [army_id, army] : armies->GetArmyInfo()) {
    if (!armies->CheckArmyIsMarching(army_id)) continue;
    for (int64_t slot = 1; slot <= slots; ++slot) {
      auto it = army.army_hero.find(static_cast<int>(slot));
      if (it != army.army_hero.end() && it->second.HaveHero()) marching.insert(it->second.hero_id);
    }
  }
  return marching;
}

}  // namespace

namespace army_info_mgr {
// Hands the hero and tech managers their callbacks, then creates the army manager. Both callbacks
// look the manager up when they are called, so they may be set before it exists and keep working
// after it is replaced.
void Init() {
  CHeroInfoMgr::SetMarchingHeroes(&MarchingHeroes);
  CTechMgr::SetAskSupply([] {
    if (CArmyInfoMgr* armies = game_client::Find(&CGameClient::mgr_army_info)) armies->SendAutoSupply();
  });
  if (g_game_client) g_game_client->mgr_army_info.reset(std::make_unique<CArmyInfoMgr>());
}
}  // namespace army_info_mgr

}  // namespace game
