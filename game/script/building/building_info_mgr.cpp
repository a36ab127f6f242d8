/*
 * Holds the city's buildings, sends the requests about them and handles the server's answers. Base
 * buildings are kept by kind and resource buildings by slot; slot 0 stands for a base building
 * throughout. Create and delete replies are matched to a kind and slot remembered when the request
 * was sent, while an upgrade reply names its building itself. Level changes arrive as pushes,
 * which pass through UpdateBuildingInfo and then raise an update event. Init hands lookups to
 * other features and creates the manager.
 */
#include "game/script/building/building_info_mgr.h"

#include <algorithm>
#include <memory>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/audio.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/building/upgrade_common.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_client_access.h"
#include "game/script/player/player_attribute.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"
#include "game/script/common/ui_tip_upgrade.h"

namespace game {

namespace {

// The checker is built on first use and kept. The handlers below stop when it returns false for a
// result code.
const CErrCheckFunc& ErrCheck() {
  static const CErrCheckFunc check = g_fnCreateErrCheckFunc("EBuildingErr", EBuildingErr_members);
  return check;
}

void PlayWorkSound(const char* sound) {
  // Stopping the channel first keeps two building sounds from overlapping on it.
  g_audio.fnStopSfx(kBuildingSoundChannel);
  g_audio.fnPlaySfx(sound, kBuildingSoundChannel);
}

void RaiseInfoUpdate(int32_t kind) { Raise(EVTID::BUILDING_INFO_UPDATE, kind); }

// False without a game client; otherwise the result of the client's own send.
bool Send(int id, const auto& record) { return g_game_client && g_game_client->SendNetMessage(id, record); }

// A request about the building of that level id on that slot.
template <class Rec>
Rec OnBuilding(int32_t level_id, int32_t slot) {
  Rec request;
  request.BuildingTid = level_id;
  request.Pos = slot;
  return request;
}

}  // namespace

CBuildingInfoMgr::CBuildingInfoMgr() {
  if (!g_game_client) return;
  CGameClient& c = *g_game_client;
  c.RegNetMessage<&CBuildingInfoMgr::HandleSynChanged>(MSGID::S2C_BUILDING_SYN, this, Refuse::Incomplete);
  c.RegNetMessage<&CBuildingInfoMgr::HandleBuildResBuilding>(MSGID::S2C_CREATE_BUILDING_RESP, this,
                                               Refuse::Incomplete, false);
  c.RegNetMessage<&CBuildingInfoMgr::HandleDelResBuilding>(MSGID::S2C_DELETE_BUILDING_RESP, this,
                                               Refuse::Incomplete, false);
  c.RegNetMessage<&CBuildingInfoMgr::HandleBuildingStartUpgrade>(MSGID::S2C_BUILDING_UPGRADE_RESP, this,
                                                Refuse::Incomplete, false);
  // HandleBuildingUpgrade has two overloads, so its address alone would be ambiguous as a template
  // argument. Here and in the next registration the reply type is spelled out and a lambda picks
  // the overload.
  c.RegNetMessage<CProtoS2CBuildingUpgradeImmediatelyResp>(
      MSGID::S2C_BUILDING_UPGRADE_IMMEDIATELY_RESP, "CBuildingInfoMgr::HandleBuildingUpgrade",
      [this](const CProtoS2CBuildingUpgradeImmediatelyResp* r, int id) { HandleBuildingUpgrade(r, id); },
      Refuse::Incomplete, false);
  c.RegNetMessage<CProtoS2CBuildingQuickUpgradeDiamondResp>(
      MSGID::S2C_BUILDING_QUICK_UPGRADE_DIAMOND_RESP, "CBuildingInfoMgr::HandleBuildingUpgrade",
      [this](const CProtoS2CBuildingQuickUpgradeDiamondResp* r, int id) { HandleBuildingUpgrade(r, id); },
      Refuse::Incomplete, false);
  c.RegNetMessage<&CBuildingInfoMgr::HandleBuildingQuickUpgradeItemUse>(MSGID::S2C_BUILDING_QUICK_UPGRADE_ITEM_RESP, this,
                                                         Refuse::Incomplete, false);
}

void CBuildingInfoMgr::InitFromGameMessage(const CProtoBuildingList& list) {
  for (const CProtoBuildingData& record : list.BuildingData) {
    // Without both fields the record cannot be placed in either map, so it is skipped. A missing
    // finish time is accepted and read as 0.
    if (!record.BuildingTid.has_value() || !record.Position.has_value()) continue;
    UpdateBuildingInfo(record, true);
  }
}

// Returns true just when a later record raises the level of a building already held. New buildings
// and the initial list do not count as a gain, so they bring no upgrade popup.
bool CBuildingInfoMgr::UpdateBuildingInfo(const CProtoBuildingData& record, bool initial) {
  const int32_t level_id = record.BuildingTid.value_or(0);
  const int32_t kind = level_id / 100;
  const int32_t slot = record.Position.value_or(0);
  // With a nonzero slot the lookup goes by slot alone, so a record replaces what that slot holds
  // even if the kind differs.
  BuildingPtr building = GetBuildingInfoById(kind, slot);
  bool gained = false;
  // A new building is stored under its slot, or under its kind when the slot is 0. The level
  // comparison in the other branch must run before Apply, which overwrites the old level.
  if (!building) {
    building = std::make_shared<CBuildingInfo>();
    (slot != 0 ? arr_resource_building[slot] : arr_base_building_info[kind]) = building;
  } else if (!initial && building->level < level_id % 100) {
    g_audio.fnStopSfx(kBuildingSoundChannel);
    gained = true;
  }
  building->Apply(record);
  return gained;
}

void CBuildingInfoMgr::HandleSynChanged(const CProtoBuildingData* record, int) {
  if (!record) return;
  // Apply would read a missing field as 0 and so wipe a finish time or change the slot; an
  // incomplete push is therefore refused whole.
  if (!record->BuildingTid.has_value() || !record->FinishTime.has_value() || !record->Position.has_value()) {
    Eng().console().Line("CBuildingInfoMgr_HandleSynChanged: the push names no building, slot or finish time; refused");
    return;
  }
  const int32_t kind = record->BuildingTid.value() / 100;
  const int32_t slot = record->Position.value();
  // The kind must have a row in the building table and the slot must lie from 0 to
  // g_building_max_position, that is 0 to 6. Without this test a stray push would add an entry to
  // one of the maps.
  if (!wov_building_info || !wov_building_info->IsDataValid(int64_t{kind}) || slot < 0 ||
      slot > g_building_max_position) {
    Eng().console().Line("CBuildingInfoMgr_HandleSynChanged: building " + std::to_string(record->BuildingTid.value()) +
                         " in slot " + std::to_string(slot) + " is no building of the city; refused");
    return;
  }
  // The update event is raised after the record is applied, so listeners that query the manager
  // find the new state. A gained level adds a third argument, "1".
  const bool gained = UpdateBuildingInfo(*record, false);
  if (gained)
    Raise(EVTID::BUILDING_INFO_UPDATE, engine::Args(kind, std::to_string(slot), "1"));
  else
    Raise(EVTID::BUILDING_INFO_UPDATE, engine::Args(kind, std::to_string(slot)));
  CUpgradeEffectMgr* popups = game_client::Find(&CGameClient::mgr_upgrade_effect);
  if (gained && popups)
    popups->AddEffect(static_cast<int>(ETipUpgradeType::Building),
                      {std::to_string(kind), std::to_string(slot), std::to_string(record->BuildingTid.value() % 100)});
}

bool CBuildingInfoMgr::SendBuildResBuilding(int32_t kind, int32_t slot) {
  // The reply handler reads just a result code, so kind and slot are remembered here. Create and
  // delete share this one pair, which therefore describes the latest of these requests.
  handle_building_type = kind;
  handle_position = slot;
  CProtoC2SCreateBuilding request;
  request.BuildingType = kind;
  request.Position = slot;
  return Send(MSGID::C2S_CREATE_BUILDING, request);
}

bool CBuildingInfoMgr::SendDelResBuilding(int32_t level_id, int32_t slot) {
  // The kind is cut from the level id: 1305 gives 13.
  handle_building_type = level_id / 100;
  handle_position = slot;
  CProtoC2SDeleteBuilding request;
  request.BuildingTid = level_id;
  request.Position = slot;
  return Send(MSGID::C2S_DELETE_BUILDING, request);
}

bool CBuildingInfoMgr::SendBuildingUpgrade(int32_t level_id, int32_t slot) {
  return Send(MSGID::C2S_BUILDING_UPGRADE, OnBuilding<CProtoC2SBuildingUpgrade>(level_id, slot));
}

bool CBuildingInfoMgr::SendUpgradeImmediately(int32_t level_id, int32_t slot, int32_t diamonds) {
  // The price is the player's guide only: the server computes its own and refuses a changed one.
  auto request = OnBuilding<CProtoC2SBuildingUpgradeImmediately>(level_id, slot);
  request.Diamond = diamonds;
  return Send(MSGID::C2S_BUILDING_UPGRADE_IMMEDIATELY, request);
}

bool CBuildingInfoMgr::SendJewelUpgrade(int32_t level_id, int32_t slot) {
  return Send(MSGID::C2S_BUILDING_QUICK_UPGRADE_DIAMOND,
              OnBuilding<CProtoC2SBuildingQuickUpgradeDiamond>(level_id, slot));
}

bool CBuildingInfoMgr::SendUseExpediteItem(int32_t level_id, int32_t slot, int32_t item_id, int32_t amount) {
  // Kept for the reply handler, which shows the item and amount used.
  expedite_item_id = item_id;
  expedite_item_amount = amount;
  auto request = OnBuilding<CProtoC2SBuildingQuickUpgradeItem>(level_id, slot);
  request.ItemTid = item_id;
  request.Amount = amount;
  return Send(MSGID::C2S_BUILDING_QUICK_UPGRADE_ITEM, request);
}

void CBuildingInfoMgr::HandleBuildResBuilding(const CProtoS2CCreateBuildingResp* reply, int) {
  if (!reply || !reply->Result.has_value()) return;
  // Taken before the result is checked, so that a refused request does not leave its kind and slot
  // behind for a later reply.
  const auto [kind, slot] = TakeHandled();
  if (!ErrCheck()(reply->Result.value())) return;
  if (!kind || !slot || *slot < 1 || *slot > g_building_max_position) {
    Eng().console().Line("CBuildingInfoMgr_HandleBuildResBuilding: no create request of a slot is in flight; nothing changes");
    return;
  }
  // A push may have filled the slot before this reply; that building then stays and is not
  // replaced by a fresh level 1.
  if (arr_resource_building.count(*slot)) {
    Eng().console().Line("CBuildingInfoMgr_HandleBuildResBuilding: slot " + std::to_string(*slot) +
                         " already holds a building; it is kept");
    return;
  }
  // Puts a level 1 building with no running upgrade into the slot. A later push for the slot
  // updates this same object through Apply.
  arr_resource_building[*slot] = GetNullResBuildingInfo(*kind, *slot, 1);
  PlayWorkSound("/sound/building_outside_01.wav");
  Raise(EVTID::BUILDING_BUILD_TIP_CLOSE);
  RaiseInfoUpdate(*kind);
}

void CBuildingInfoMgr::HandleDelResBuilding(const CProtoS2CDeleteBuildingResp* reply, int) {
  if (!reply || !reply->Result.has_value()) return;
  const auto [kind, slot] = TakeHandled();
  if (!ErrCheck()(reply->Result.value())) return;
  if (!slot || !arr_resource_building.count(*slot)) {
    Eng().console().Line("CBuildingInfoMgr_HandleDelResBuilding: slot " + (slot ? std::to_string(*slot) : std::string("none")) +
                         " holds no building; nothing changes");
    return;
  }
  // The entry goes before the events are raised, so a listener that looks at the slot finds it
  // empty.
  arr_resource_building.erase(*slot);
  PlayWorkSound("/sound/crash_failed.wav");
  Raise(EVTID::BUILDING_RESOURCE_CLOSE);
  RaiseInfoUpdate(kind.value_or(0));
}

// Reads and clears the remembered pair in one step, so one request can answer for one reply at
// most.
std::pair<std::optional<int32_t>, std::optional<int32_t>> CBuildingInfoMgr::TakeHandled() {
  std::pair<std::optional<int32_t>, std::optional<int32_t>> handled{handle_building_type, handle_position};
  handle_building_type.reset();
  handle_position.reset();
  return handled;
}

// Looks up the building a reply names and logs a line when there is none. The result may be null,
// so callers must check it.
BuildingPtr CBuildingInfoMgr::Named(const char* handler, int32_t kind, int32_t slot) const {
  BuildingPtr building = GetBuildingInfoById(kind, slot);
  if (!building)
    Eng().console().Line(std::string(handler) + ": the reply names " +
                         (slot != 0 ? "slot " + std::to_string(slot) : "building kind " + std::to_string(kind)) +
                         ", which the city does not hold; nothing changes");
  return building;
}

void CBuildingInfoMgr::HandleBuildingStartUpgrade(const CProtoS2CBuildingUpgradeResp* reply, int) {
  if (!reply || !reply->Result.has_value()) return;
  const int32_t kind = reply->BuildingTid.value_or(0) / 100;
  const int32_t slot = reply->Pos.value_or(0);
  // Code 0 is handled here as success, and other codes go to the checker. The update event follows
  // in both cases; the one way past it is a building the city does not hold.
  if (reply->Result.value() == 0) {
    BuildingPtr building = Named("CBuildingInfoMgr_HandleBuildingStartUpgrade", kind, slot);
    if (!building) return;
    PlayWorkSound("/sound/environment_outside_built_01.wav");
    // Set before the close event, so that listeners already see the building as upgrading.
    building->SetFinishTime(reply->FinishTime.value_or(0));
    Raise(EVTID::BUILDING_UPGRADE_CLOSE, engine::Args(0, std::to_string(kind), std::to_string(slot)));
  } else {
    ErrCheck()(reply->Result.value());
  }
  RaiseInfoUpdate(kind);
}

void CBuildingInfoMgr::HandleBuildingQuickUpgradeItemUse(const CProtoS2CBuildingQuickUpgradeItemResp* reply, int) {
  if (!reply || !reply->Result.has_value()) return;
  if (!ErrCheck()(reply->Result.value())) return;
  // Uses the item remembered by SendUseExpediteItem, so it is that of the latest such request. The
  // new finish time is not taken from this reply.
  g_fnShowSpeedItemsUsed(expedite_item_id, expedite_item_amount);
}

void CBuildingInfoMgr::HandleBuildingUpgrade(const CProtoS2CBuildingUpgradeImmediatelyResp* reply, int) {
  // Reports a failure and changes no building; a new level comes with the push that
  // HandleSynChanged takes.
  if (reply && reply->Result.has_value()) ErrCheck()(reply->Result.value());
}

void CBuildingInfoMgr::HandleBuildingUpgrade(const CProtoS2CBuildingQuickUpgradeDiamondResp* reply, int) {
  if (reply && reply->Result.has_value()) ErrCheck()(reply->Result.value());
}

BuildingPtr CBuildingInfoMgr::GetBuildingInfoById(int32_t kind, std::optional<int32_t> slot) const {
  // A nonzero slot decides alone and the kind is ignored; with slot 0 or none the kind decides.
  // Kind 12 with slot 3 thus returns whatever slot 3 holds, or null.
  if (slot && *slot != 0) {
    auto it = arr_resource_building.find(*slot);
    return it == arr_resource_building.end() ? nullptr : it->second;
  }
  auto it = arr_base_building_info.find(kind);
  return it == arr_base_building_info.end() ? nullptr : it->second;
}

int32_t CBuildingInfoMgr::GetResBuildingIdByPosition(std::optional<int32_t> slot) const {
  // Both a missing slot and an empty one give -1.
  if (!slot) return -1;
  auto it = arr_resource_building.find(*slot);
  return it == arr_resource_building.end() ? -1 : it->second->id;
}

std::vector<BuildingPtr> CBuildingInfoMgr::GetBuildingInfoArr() const {
  std::vector<BuildingPtr> all;
  // Base buildings come before resource buildings, and GetExpediteBuilding returns the first match
  // in this order.
  for (const auto& [kind, b] : arr_base_building_info) all.push_back(b);
  for (const auto& [slot, b] : arr_resource_building) all.push_back(b);
  return all;
}

// Goes by the stored finish time, so an upgrade whose time has passed stays listed until the time
// is cleared. GetExpediteBuilding asks for time left and passes over such a building.
std::vector<BuildingPtr> CBuildingInfoMgr::GetUpgradingBuilding() const {
  std::vector<BuildingPtr> list;
  for (const BuildingPtr& b : GetBuildingInfoArr())
    if (b->finish_time != 0) list.push_back(b);
  return list;
}

BuildingPtr CBuildingInfoMgr::GetExpediteBuilding() const {
  for (const BuildingPtr& b : GetBuildingInfoArr())
    if (b->GetRemainTime() > 0) return b;
  return nullptr;
}

bool CBuildingInfoMgr::IsAllBuildingReachMax() const {
  // Every slot from 1 to 6 must hold a building of the maximum level, so one empty slot already
  // gives false. The base buildings are checked after that, and an empty base map would pass.
  for (int slot = 1; slot <= g_building_max_position; ++slot) {
    auto it = arr_resource_building.find(slot);
    if (it == arr_resource_building.end() || !it->second->IsMaxLevel()) return false;
  }
  return std::all_of(arr_base_building_info.begin(), arr_base_building_info.end(),
                     [](const auto& e) { return e.second->IsMaxLevel(); });
}

BuildingPtr CBuildingInfoMgr::GetHighestLvResourceBuilding(int32_t kind) const {
  BuildingPtr best;
  // The strict comparison keeps the first building met when levels are equal; without a building
  // of that kind the result is null.
  for (const auto& [slot, b] : arr_resource_building)
    if (b->id == kind && (!best || b->level > best->level)) best = b;
  return best;
}

// Adds up the output and capacity of the buildings of one kind: two with 100 and 1000 each give
// 200 and 2000. No such building gives 0 and 0.
std::pair<int64_t, int64_t> CBuildingInfoMgr::GetResBuildingOutAndCapacityById(int32_t kind) const {
  std::pair<int64_t, int64_t> sum{0, 0};
  for (const auto& [slot, b] : arr_resource_building) {
    if (b->id != kind) continue;
    const auto [out, cap] = b->GetResourseNum();
    sum.first += out;
    sum.second += cap;
  }
  return sum;
}

std::string CBuildingInfoMgr::GetBuildingNameById(int32_t kind) {
  WovRecordPtr row = wov_building_info ? wov_building_info->GetDataSafe(kind) : nullptr;
  return row ? g_fnStringFormat(row->GetString("Name_lang_id").value_or("")) : std::string();
}

BuildingPtr CBuildingInfoMgr::GetNullResBuildingInfo(int32_t kind, std::optional<int32_t> slot,
                                                     std::optional<int32_t> level) {
  auto building = std::make_shared<CBuildingInfo>();
  // The level 1 record is applied so that the texts are read from the tables. The level is then
  // overwritten, which has to come after Apply: kind 13 without a level ends with level id 1301
  // but level 0, the mark of a placeholder.
  CProtoBuildingData record;
  record.BuildingTid = kind * 100 + 1;
  record.FinishTime = 0u;
  record.Position = slot.value_or(0);
  building->Apply(record);
  building->level = level.value_or(0);
  return building;
}

// Returns the base buildings as they are and one building for each of the three resource kinds,
// the best the player has.
std::vector<BuildingPtr> CBuildingInfoMgr::GetCurMaxBuildingInfoArr() const {
  std::vector<BuildingPtr> result;
  std::map<int32_t, std::vector<BuildingPtr>> groups;
  std::vector<BuildingPtr> all = GetBuildingInfoArr();
  // One placeholder per resource kind gives each group at least one member, so a kind not yet
  // built is still present in the result.
  for (EBuildingType kind : {EBuildingType::Resource1, EBuildingType::Resource2, EBuildingType::Resource3})
    all.push_back(GetNullResBuildingInfo(static_cast<int32_t>(kind)));
  for (const BuildingPtr& b : all) {
    if (g_fnIsResourceBuildingKind(b->id)) groups[b->id].push_back(b);
    else result.push_back(b);
  }
  for (auto& [kind, group] : groups) {
    // The highest level id comes first and the higher slot breaks a tie. A real 1301 in slot 2
    // therefore goes before the placeholder 1301, whose slot is 0.
    std::stable_sort(group.begin(), group.end(), [](const BuildingPtr& a, const BuildingPtr& b) {
      if (a->level_id != b->level_id) return a->level_id > b->level_id;
      return a->position > b->position;
    });
    result.push_back(group.front());
  }
  return result;
}

std::map<int32_t, CBuildingUpgrades> CBuildingInfoMgr::GetBuildingUpgradesByBid(int32_t kind) {
  std::map<int32_t, CBuildingUpgrades> rows;
  if (!wov_building_upgrades) return rows;
  const int count = wov_building_upgrades->GetRowCount().value_or(0);
  const std::string want = std::to_string(kind);
  // Table rows are counted from 1, so the last index is the count itself.
  for (int r = 1; r <= count; ++r) {
    WovRecordPtr row = wov_building_upgrades->GetRowDataSafe(r);
    if (!row) continue;
    // Kinds and levels have two digits each.
    const std::string digits = std::to_string(row->id());
    // Id 1205 splits into "12" and "05" and is stored under level 5. Comparing text means that a
    // kind of one digit matches no row.
    if (digits.size() != 4 || digits.substr(0, 2) != want) continue;
    rows[std::stoi(digits.substr(2, 2))] = MakeBuildingUpgrades(*row);
  }
  return rows;
}

// None when the city holds no such building, which keeps that case apart from a level of 0.
std::optional<int32_t> CBuildingInfoMgr::GetCommandPostLevel() const {
  BuildingPtr post = GetBuildingInfoById(static_cast<int32_t>(EBuildingType::CommandPost));
  return post ? std::optional(post->level) : std::nullopt;
}

}  // namespace game

namespace game::building_info_mgr {

void Init() {
  // Both callbacks look the manager up when they are called and hold no pointer to it. They can
  // thus be handed over before it exists and keep working if it is replaced.
  tip_upgrade::HandDownBuildings([](int64_t type_id, int64_t position) {
    const CBuildingInfoMgr* buildings = game_client::Find(&CGameClient::mgr_building_info);
    const BuildingPtr building =
        buildings ? buildings->GetBuildingInfoById(static_cast<int32_t>(type_id), static_cast<int32_t>(position))
                  : nullptr;
    // For a building not held, the name comes from the table by kind, and there is no picture.
    if (!building)
      return tip_upgrade::SBuildingShown{CBuildingInfoMgr::GetBuildingNameById(static_cast<int32_t>(type_id)),
                                         std::nullopt};
    return tip_upgrade::SBuildingShown{building->GetName(), building->GetImage()};
  });
  CPlayerAttribute::SetCommandPost([]() -> std::optional<int32_t> {
    const CBuildingInfoMgr* buildings = game_client::Find(&CGameClient::mgr_building_info);
    return buildings ? buildings->GetCommandPostLevel() : std::nullopt;
  });
  // The constructor registers its message handlers with the client, so the manager is made only
  // when there is one. Without it the callbacks above fall back to the table name and to no level.
  if (g_game_client) g_game_client->mgr_building_info.reset(std::make_unique<CBuildingInfoMgr>());
}

}  // namespace game::building_info_mgr
