/*
 * Builds the alliance-owned objects of the world map and keeps their action, labels, flag and
 * relation to the player in step with the records. The base class stores the alliance and buff
 * bits, and turns the bits into an action through two tables loaded on first use. Derived classes
 * add labels and decide whose alliance counts: resource points and bases ask for the newest
 * alliance known for their role, while alliance resource points use the one in the record. Flags
 * are redrawn by VirtualUpdateFlag, separately from VirtualUpdate.
 */
#include "game/script/scene/hexagon_map_content/hexa_alliance_object.h"

#include <charconv>
#include <limits>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/login_res/common/guide_function.h"
#include "game/launch_res/common/engine_access.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/object_base/object_attached_ui.h"
#include "game/script/other_alliance_info.h"
#include "game/script/player/player_attribute.h"
#include "game/script/scene/hexagon_map_content/hexa_content_info.h"

namespace game {

namespace {

constexpr const char* kLevelGui = "/gui/main_tishi03.gui";
constexpr const char* kNameGui = "/gui/main_tishi04.gui";
constexpr const char* kFlagGui = "/gui/main_tishi05.gui";

CAttachDesc Label(const char* file, const char* name, double x, double y) {
  return {.gui_file = file, .x = x, .y = y, .unique_name = name, .scale_with_camera = true, .min_scale = 0.5,
          .max_scale = 1};
}

// The alliance a push last gave the role, else the one known.
std::string RoleAlliance(const std::string& role_id, const std::string& alliance_id) {
  if (!g_game_client || !g_game_client->mgr_other_alliance_info) return alliance_id;
  return g_game_client->mgr_other_alliance_info->GetRoleAlliance(role_id, alliance_id);
}

// Gives None while the client or the player's attributes do not exist yet.
ERoleRelation RoleRelation(const std::string& role_id, const std::string& alliance_id) {
  if (!g_game_client || !g_game_client->player_attribute) return ERoleRelation::None;
  return g_game_client->player_attribute->GetRoleRelation(role_id, alliance_id);
}

bool IsOwnRole(const std::string& role_id) {
  return g_game_client && g_game_client->player_attribute &&
         g_game_client->player_attribute->GetRoleIdString() == role_id;
}

struct BuffEntry {
  int64_t action = 0;
  int64_t rank = 0;
};

// What BuffAction needs, read from two content tables: the meaning of each bit, and the effect and
// rank of each buff id.
struct BuffTables {
  std::vector<std::optional<int64_t>> order;  // bit i is the i-th buff id; none where the list is not a number
  std::unordered_map<int64_t, BuffEntry> catalogue;
};

// The comma-separated ids in their places; a place that is not a whole number holds none, so the
// later bits keep their buffs.
std::vector<std::optional<int64_t>> BuffOrder(std::string_view text) {
  std::vector<std::optional<int64_t>> order;
  // An empty list means no buffs; without this check the loop would see one empty entry and report
  // it.
  if (text.empty()) return order;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    const std::string_view part = text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
    int64_t id = 0;
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), id);
    // Both tests are needed, since from_chars stops at the first character it cannot use and would
    // read "12x" as 12. From "5,x,9" come 5, none and 9, so bit 2 still means buff 9.
    if (ec == std::errc() && end == part.data() + part.size()) {
      order.emplace_back(id);
    } else {
      Eng().console().Line("map buffs: entry " + std::to_string(order.size() + 1) + " \"" +
                           std::string(part) + "\" of the buff list is not an id and is skipped");
      order.emplace_back();
    }
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return order;
}

// Holds the tables inside a function so that LoadedTables and Reset work on the same ones, created
// at first use.
std::optional<BuffTables>& Tables() {
  static std::optional<BuffTables> tables;
  return tables;
}

const BuffTables& LoadedTables() {
  std::optional<BuffTables>& tables = Tables();
  if (tables) return *tables;
  // Marks the tables as loaded before anything is read. Whatever is found now, even nothing, is
  // kept until Reset, so the content tables should be ready before the first buff lookup.
  tables.emplace();
  if (WovRecordPtr row = wov_map_buff_type ? wov_map_buff_type->GetDataSafe(1) : nullptr)
    tables->order = BuffOrder(row->GetString("Buffs").value_or(""));
  if (wov_map_buff) {
    const int rows = wov_map_buff->GetRowCount().value_or(0);
    // Rows are counted from 1, so the last one is included.
    for (int r = 1; r <= rows; ++r)
      if (WovRecordPtr row = wov_map_buff->GetRowDataSafe(r))
        tables->catalogue[row->id()] = {row->GetInt("Effect").value_or(0), row->GetInt("Effect_Rank").value_or(0)};
  }
  return *tables;
}

}  // namespace

namespace hexa_alliance_object {

// Goes through the set bits and keeps the best buff so far. With the order 5, none, 9 and a flag
// of binary 101, buffs 5 and 9 compete; if their ranks are 2 and 3, the action of 9 is returned.
int BuffAction(int64_t buff_flag) {
  const BuffTables& tables = LoadedTables();
  const BuffEntry* best = nullptr;
  int64_t best_id = 0;
  // The flag has 64 bits, and shifting by 64 or more is undefined, so later list entries are left
  // out.
  const size_t bits = std::min<size_t>(tables.order.size(), 64);
  for (size_t i = 0; i < bits; ++i) {
    // Shifted as unsigned so that the top bit is treated like the others.
    if (!((static_cast<uint64_t>(buff_flag) >> i) & 1u)) continue;
    if (!tables.order[i]) continue;
    const int64_t id = *tables.order[i];
    auto it = tables.catalogue.find(id);
    // A listed id without a catalogue row is passed over and cannot win.
    if (it == tables.catalogue.end()) continue;
    const BuffEntry& entry = it->second;
    // Equal ranks go to the lower id, which makes the result independent of the order of the list.
    if (!best || entry.rank > best->rank || (entry.rank == best->rank && id < best_id)) {
      best = &entry;
      best_id = id;
    }
  }
  if (!best || best->action < 0) return 0;
  return static_cast<int>(best->action);
}

// The next BuffAction reads both content tables again.
void Reset() {
  Tables().reset();
}

}  // namespace hexa_alliance_object

// ---------------------------------------------------------------- alliance object

CHexaAllianceObject::CHexaAllianceObject(engine::SceneObject& object, const SHexaObjectParam& param)
    : CHexaObject(object, param), alliance_id_(param.alliance_id), buff_flag_(param.buff_flag) {
  UpdateBuffEffect();
}

// While the guide hides attached map UI, an object whose uid is the player's own role id shows
// action 0 whatever its buffs; other objects keep theirs.
void CHexaAllianceObject::UpdateBuffEffect() {
  if (g_guideFuncCheckHideHexaAttachedUI() && IsOwnRole(GetUid())) {
    SetAction(0);
    return;
  }
  SetAction(hexa_alliance_object::BuffAction(buff_flag_));
}

void CHexaAllianceObject::VirtualUpdate(const SHexaObjectParam& record) {
  // Both fields are stored before the action is worked out, because UpdateBuffEffect reads
  // buff_flag_ from the object and not from the record.
  alliance_id_ = record.alliance_id;
  buff_flag_ = record.buff_flag;
  UpdateBuffEffect();
  // The hook for subclasses that also follow a role; a resource point takes its new gathering role
  // here, and the default does nothing.
  VirtualUpdateRoleId(record);
}

// ---------------------------------------------------------------- resource point

engine::SceneObject& CHexaCollectionObject::ObjectCreate(const SHexaObjectParam& param, int64_t) {
  return CHexaObject::ObjectCreate(param);
}

CHexaCollectionObject::CHexaCollectionObject(engine::SceneObject& object, const SHexaObjectParam& param,
                                             int64_t level)
    : CHexaAllianceObject(object, param), role_id_(param.param_u64_1) {
  AppendUi<CHexaResGui>(Label(kLevelGui, "ui_level", -40, 50), level);
  flag_ = AppendUi<CHexaResFlagGui>(Label(kFlagGui, "ui_flag", 40, 50), param.alliance_id);
  // Remembers what the flag was created with, so VirtualUpdateFlag redraws it only when the
  // alliance differs.
  flag_alliance_ = param.alliance_id;
}

ERoleRelation CHexaCollectionObject::VirtualGetRelation() const {
  // With nobody gathering there is no relation to look up, even if the record names an alliance.
  if (!g_fnIsSetId(role_id_)) return ERoleRelation::None;
  return RoleRelation(role_id_, RoleAlliance(role_id_, alliance_id_));
}

void CHexaCollectionObject::VirtualUpdateFlag() {
  std::string alliance = RoleAlliance(role_id_, alliance_id_);
  // The assignment inside the call records the new alliance and passes it to the flag in one step,
  // so the two cannot drift apart.
  if (flag_ && alliance != flag_alliance_) flag_->ChangeFlag(flag_alliance_ = std::move(alliance));
}

// ---------------------------------------------------------------- base

CHexaMainBaseObject::CHexaMainBaseObject(engine::SceneObject& object, const SHexaObjectParam& param)
    : CHexaAllianceObject(object, param) {
  // The labels start from the owner's newest known alliance, which may differ from the one in the
  // record.
  const std::string alliance = GetAllianceId();
  AppendUi<CHexaMainBaslGui>(Label(kLevelGui, "ui_level", -60, 60), GetUid(), alliance);
  AppendUi<CHexaMainBaseNameGui>(Label(kNameGui, "ui_name", 0, -40), GetUid(), alliance);
}

// The bound is tested before adding, since signed overflow is undefined. A tid of 1 gives row 100;
// one too large for the addition gives -1.
int64_t CHexaMainBaseObject::BuildingRowOf(int64_t tid) {
  return tid <= std::numeric_limits<int64_t>::max() - 99 ? tid + 99 : -1;
}

// Hides the base class method of the same name, which is not virtual: a call through
// CHexaAllianceObject returns the record's alliance instead.
std::string CHexaMainBaseObject::GetAllianceId() const { return RoleAlliance(GetUid(), alliance_id_); }

std::string CHexaMainBaseObject::GetIcon() const {
  WovRecordPtr row = wov_hexa_building ? wov_hexa_building->GetDataSafe(BuildingRowOf(GetTid())) : nullptr;
  return row ? std::string(row->GetString("Art").value_or("")) : "";
}

ERoleRelation CHexaMainBaseObject::VirtualGetRelation() const { return RoleRelation(GetUid(), GetAllianceId()); }

// ---------------------------------------------------------------- fort

CHexaSpectacleObject::CHexaSpectacleObject(engine::SceneObject& object, const SHexaObjectParam& param)
    : CHexaAllianceObject(object, param),
      fort_type_(param.tid == kCentralFortTid ? EFortType::CentralFort : EFortType::Fort) {
  // Registration needs fort_type_, which the initializer list has already set from the tid.
  // Without a fort manager the object is still built, just not registered.
  if (CAllianceFortMgr* forts = game_client::Find(&CGameClient::mgr_alliance_fort))
    forts->InitFort(param.tid, param.uid, fort_type_);
}

// ---------------------------------------------------------------- alliance resource point

engine::SceneObject& CHexaTerritoryObject::ObjectCreate(const SHexaObjectParam& param, const WovRecordPtr&) {
  return CHexaObject::ObjectCreate(param);
}

CHexaTerritoryObject::CHexaTerritoryObject(engine::SceneObject& object, const SHexaObjectParam& param,
                                           const WovRecordPtr& row)
    : CHexaAllianceObject(object, param), power_(param.param_u64_1), row_(row) {
  // The row may be null; the level label then shows 0. The row is also kept in row_, because
  // GetName and GetIcon read it later.
  AppendUi<CHexaResGui>(Label(kLevelGui, "ui_level", -40, 50), row_ ? row_->GetInt("Level").value_or(0) : 0);
  flag_ = AppendUi<CHexaResFlagGui>(Label(kFlagGui, "ui_flag", 40, 50), param.alliance_id);
  flag_alliance_ = param.alliance_id;
}

std::string CHexaTerritoryObject::GetName() const {
  return row_ ? hexa_content_info::LeagueResourceNameAndIcon(*row_).first : "";
}

std::string CHexaTerritoryObject::GetIcon() const {
  return row_ ? hexa_content_info::LeagueResourceNameAndIcon(*row_).second : "";
}

ERoleRelation CHexaTerritoryObject::VirtualGetRelation() const {
  if (!g_fnIsSetId(alliance_id_)) return ERoleRelation::None;
  // No role belongs to this point, so "0" stands in for the role id and the relation rests on the
  // alliance.
  return RoleRelation("0", alliance_id_);
}

void CHexaTerritoryObject::VirtualUpdateFlag() {
  // Compares with the record's alliance directly, as there is no role whose newer alliance could
  // be asked for.
  if (flag_ && alliance_id_ != flag_alliance_) flag_->ChangeFlag(flag_alliance_ = alliance_id_);
}

}  // namespace game
