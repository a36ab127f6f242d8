/*
 * Reads a rally report's document into armies, single battles and roles, then derives each role's
 * damage and the texts naming the report. VirtualInitJsonContent fills CCorpsBattleReportData,
 * whose InitFromJson ends with SortData, which orders both sides and sums the damage of the
 * battles. The mail's text methods work on that data and give "" until it exists. They choose by
 * atk_or_def, the player's side, and by target_type, which also decides whether target_role_id
 * names a player or a row of the alliance resource table.
 */
#include "game/script/mail/report/report_corps_battle.h"

#include <algorithm>
#include <cmath>

#include "engine/json/json_reader.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/script/common/rich_text.h"
#include "game/script/game_client.h"
#include "game/script/game_enum.h"
#include "game/script/player/player_attribute.h"
#include "game/script/sandtable/sandtable_map_mgr.h"

namespace game {

namespace {

constexpr int32_t kMainBase = static_cast<int32_t>(EHexaObjectType::MainBase);
constexpr int32_t kAlliancePoint = static_cast<int32_t>(EHexaObjectType::AllianceCollectionPoint);

// The static empty string lets this return a reference even when there is no game client or player
// yet.
const std::string& OwnRoleId() {
  static const std::string none;
  return g_game_client && g_game_client->player_attribute ? g_game_client->player_attribute->GetRoleIdString() : none;
}

// An element that is no object still adds a default army, so the vector's size, reported as the
// side's army count, matches the document's array.
void ReadArmies(const engine::JsonValue& root, std::string_view key, int32_t level, std::vector<CBattleReportArmy>& out) {
  out.clear();
  const auto armies = root.Array(key);
  if (!armies) return;
  for (std::size_t i = 0; i < armies->Size(); ++i) {
    CBattleReportArmy army;
    if (const auto element = armies->At(i); element && element->IsObject()) army.InitFromJson(*element, level);
    out.push_back(std::move(army));
  }
}

// Own armies first, then the leader's (sponsor or target), then by power; the smaller role id
// among equals.
void SortSide(std::vector<CBattleReportArmy>& side, const std::string& leader) {
  if (side.size() < 2) return;
  const std::string& me = OwnRoleId();
  auto key = [&](const CBattleReportArmy& army) {
    // One number carries all three ranks: the own bonus is twice the leader's, and both exceed any
    // power below 4294967296. An own army of power 100 gets 8589934692 and sorts before the
    // leader's army of power 5000 with 4294972296; an own army that is also the leader's gets both
    // bonuses.
    long double k = static_cast<long double>(army.before_power);
    if (!me.empty() && army.role_id == me) k += 8589934592.0L;
    if (army.role_id == leader) k += 4294967296.0L;
    return k;
  };
  std::stable_sort(side.begin(), side.end(), [&](const CBattleReportArmy& a, const CBattleReportArmy& b) {
    const long double ka = key(a), kb = key(b);
    if (ka != kb) return ka > kb;
    // Ids are compared as numbers, so "9" comes before "10". Armies equal in this too, such as two
    // of one role with the same power, keep the document's order because the sort is stable.
    return g_fnParseInt64(a.role_id).value_or(0) < g_fnParseInt64(b.role_id).value_or(0);
  });
}

// Converts before dividing, since an integer division would drop the fraction: 500 of 2000 gives
// 0.25.
double Share(int64_t part, int64_t total) { return total == 0 ? 0.0 : static_cast<double>(part) / static_cast<double>(total); }

// No alliance is spelled either as an empty text or as "0", the value an absent id reads as.
bool IsHeld(const std::string& alliance_id) { return !alliance_id.empty() && alliance_id != "0"; }

}  // namespace

// Hides the base method instead of overriding it, as neither is virtual: a call through a
// CBattleReportData reference would leave battle_id at "0".
void CCorpsBattleReportArmy::InitFromJson(const engine::JsonValue& battle, int32_t detail_level) {
  CBattleReportData::InitFromJson(battle, detail_level);
  battle_id = g_fnReportJsonId(battle, "BattleUid");
}

void CCorpsBattleReportRole::InitFromJson(const engine::JsonValue& role) {
  role_id = g_fnReportJsonId(role, "RoleId");
  role_name = role.Text("RoleName").value_or("");
  bind_name = role.Int32("BindName").value_or(0);
  face_id = role.Int32("FaceId").value_or(0);
  role_lv = role.Int32("RoleLv").value_or(0);
}

std::string CCorpsBattleReportRole::GetRoleName() const { return g_fnMakeRoleName(role_name, bind_name); }
std::string CCorpsBattleReportRole::GetFaceIcon() const { return CPlayerAttribute::GetFaceIcon(face_id); }

// Does not call the base version, because a rally's document has its own member names and holds
// its armies in one array per side. The inherited army_array is not filled here; the armies are in
// off_army_array, def_army_array and the single battles. Each list is emptied first, so the same
// object can be read into again.
void CCorpsBattleReportData::InitFromJson(const engine::JsonValue& root, int32_t detail_level) {
  battle_result = root.Int32("BattleResult").value_or(0);
  target_type = root.Int32("TargetType").value_or(0);
  sponsor_role_id = g_fnReportJsonId(root, "OffRoleId");
  sponsor_alliance_id = g_fnReportJsonId(root, "OffAllianceId");
  sponsor_alliance_flag_id = root.Int32("OffAllianceIcon").value_or(0);
  sponsor_alliance_name = root.Text("OffAllianceName").value_or("");
  target_role_id = g_fnReportJsonId(root, "DefRoleId");
  target_alliance_id = g_fnReportJsonId(root, "DefAllianceId");
  target_alliance_flag_id = root.Int32("DefAllianceIcon").value_or(0);
  target_alliance_name = root.Text("DefAllianceName").value_or("");
  ReadArmies(root, "OffArmyArray", detail_level, off_army_array);
  ReadArmies(root, "DefArmyArray", detail_level, def_army_array);
  corps_battle_army_array.clear();
  if (auto battles = root.Array("BattleArray")) {
    for (std::size_t i = 0; i < battles->Size(); ++i) {
      CCorpsBattleReportArmy battle;
      // A battle that is no object stays in the list with id "0" and no armies; SortData then
      // finds no team in it and adds nothing.
      if (const auto element = battles->At(i); element && element->IsObject()) battle.InitFromJson(*element, detail_level);
      corps_battle_army_array.push_back(std::move(battle));
    }
  }
  role_array.clear();
  if (auto roles = root.Array("RoleArray")) {
    for (std::size_t i = 0; i < roles->Size(); ++i) {
      const auto element = roles->At(i);
      // Unlike armies and battles, a broken role is skipped, since roles are looked up by id and
      // not by position.
      if (!element || !element->IsObject()) continue;
      CCorpsBattleReportRole role;
      role.InitFromJson(*element);
      // When two entries share a RoleId, the later one replaces the earlier. The key is copied
      // into the map before the move assignment empties the role.
      role_array[role.role_id] = std::move(role);
    }
  }
  // These totals are taken from the document and not summed from the armies; the lose percentages
  // rest on them alone.
  off_before_total_power = root.Int64("OffBeforeTotalPowerVal").value_or(0);
  off_after_total_power = root.Int64("OffAfterTotalPowerVal").value_or(0);
  def_before_total_power = root.Int64("DefBeforeTotalPowerVal").value_or(0);
  def_after_total_power = root.Int64("DefAfterTotalPowerVal").value_or(0);
  // Has to come last, as it uses the armies, the battles and both role ids read above.
  SortData();
}

// Sets the totals and the statistics back before adding, so calling it again gives the same
// figures and does not double them.
void CCorpsBattleReportData::SortData() {
  total_offence_cause_damage = total_offence_suffer_damage = 0;
  total_defence_cause_damage = total_defence_suffer_damage = 0;
  role_damage_statistics.clear();
  SortSide(off_army_array, sponsor_role_id);
  SortSide(def_army_array, target_role_id);
  auto add = [this](const CBattleReportArmy* army, int64_t& cause_total, int64_t& suffer_total) {
    // A battle with fewer than two armies has no teams, so neither side of it is counted.
    if (!army) return;
    int64_t cause = 0, suffer = 0;
    for (const CBattleReportHero& hero : army->hero_array) {
      cause += hero.cause_damage;
      suffer += hero.suffer_damage;
    }
    // The entry starts at (0, 0) on first use and grows with each battle the role fights. A role
    // dealing 300 in one battle and 200 in another holds 500.
    auto& entry = role_damage_statistics[army->rid];
    entry.first += cause;
    entry.second += suffer;
    cause_total += cause;
    suffer_total += suffer;
  };
  for (const CCorpsBattleReportArmy& battle : corps_battle_army_array) {
    // Side totals come from the single battles only, so an army listed for a side that fought no
    // battle adds nothing to them.
    add(battle.GetOffenceTeam(), total_offence_cause_damage, total_offence_suffer_damage);
    add(battle.GetDefenceTeam(), total_defence_cause_damage, total_defence_suffer_damage);
  }
}

// An absent sponsor id reads as "0" while a missing player gives "", so these two do not match by
// accident.
bool CCorpsBattleReportData::IsSponsor() const { return sponsor_role_id == OwnRoleId(); }
// The target type is checked first because at an alliance point target_role_id is a resource row's
// id, which could equal a player's id by chance.
bool CCorpsBattleReportData::IsTarget() const { return target_type == kMainBase && target_role_id == OwnRoleId(); }

// With 2000 before and 1500 after the result is 0.25, a fraction and not a number out of 100.
double CCorpsBattleReportData::GetOffenceLosePercent() const {
  return Share(off_before_total_power - off_after_total_power, off_before_total_power);
}
double CCorpsBattleReportData::GetDefenceLosePercent() const {
  return Share(def_before_total_power - def_after_total_power, def_before_total_power);
}

std::pair<double, double> CCorpsBattleReportData::GetDamageStatistics(double role_key, double side) const {
  // Refuses keys that cannot be turned into an exact integer. NaN fails the floor comparison and
  // infinity the size limit; 9.0e15 lies just below 2^53, up to which a double holds every whole
  // number.
  if (std::floor(role_key) != role_key || std::floor(side) != side || std::abs(role_key) > 9.0e15) return {0.0, 0.0};
  int64_t cause_total = 0, suffer_total = 0;
  if (side == 1) {
    cause_total = total_offence_cause_damage;
    suffer_total = total_offence_suffer_damage;
  } else if (side == 2) {
    cause_total = total_defence_cause_damage;
    suffer_total = total_defence_suffer_damage;
  } else {
    return {0.0, 0.0};
  }
  const auto entry = role_damage_statistics.find(static_cast<int64_t>(role_key));
  // The lookup uses find, so asking for an unknown role does not add an empty entry.
  if (entry == role_damage_statistics.end()) return {0.0, 0.0};
  // With 500 dealt by the role and 2000 by its side the first share is 0.25; a side total of 0
  // gives 0.0.
  return {Share(entry->second.first, cause_total), Share(entry->second.second, suffer_total)};
}

// The pointer refers into role_array and ends with the next InitFromJson, which clears the map.
const CCorpsBattleReportRole* CCorpsBattleReportData::FindRole(const std::string& role_id) const {
  const auto it = role_array.find(role_id);
  return it == role_array.end() ? nullptr : &it->second;
}

// Returns null on success too: the document is freed here once its values are read, so nothing
// kept may point into it.
std::unique_ptr<engine::JsonDocument> CReportMailCorpsBattleMsg::VirtualInitJsonContent() {
  std::unique_ptr<engine::JsonDocument> doc = CReportMailMsg::VirtualInitJsonContent();
  if (!doc) return nullptr;
  if (!corps_battle_report_data) corps_battle_report_data = std::make_unique<CCorpsBattleReportData>();
  corps_battle_report_data->InitFromJson(doc->Root(), g_fnMaxScoutLevel());
  // Needs target_type and target_role_id from the data just read. Without the table or the row the
  // point has no name and its buff figures are 0.
  if (corps_battle_report_data->target_type == kAlliancePoint && wov_hexa_league_resource) {
    if (const auto id = g_fnParseInt64(corps_battle_report_data->target_role_id))
      alliance_res_wov_data = wov_hexa_league_resource->GetDataSafe(*id);
  }
  return nullptr;
}

// Names the opposing side: the target when the player attacked, the rally's sponsor when the
// player defended. A role the document does not list gives "".
std::string CReportMailCorpsBattleMsg::GetSenderRoleName() const {
  const CCorpsBattleReportData* data = corps_battle_report_data.get();
  if (!data) return "";
  const CCorpsBattleReportRole* role = nullptr;
  if (atk_or_def == 1) {
    if (data->target_type == kAlliancePoint) return g_fnAlliancePointName(alliance_res_wov_data);
    if (data->target_type != kMainBase) return "";
    role = data->FindRole(data->target_role_id);
  } else {
    role = data->FindRole(data->sponsor_role_id);
  }
  return role ? role->GetRoleName() : "";
}

std::string CReportMailCorpsBattleMsg::GetNameLink() const {
  const CCorpsBattleReportData* data = corps_battle_report_data.get();
  if (!data) return "";
  std::string name = GetSenderRoleName();
  if (atk_or_def == 1) {
    // Only a city's owner is a player who can be linked to; the name of a point goes in as plain
    // text.
    name = data->target_type == kMainBase ? g_fnReportRoleLink(name, data->target_role_id) : g_fnRichTextPlain(name);
    return g_fnStringFormat("mail_18201", name);
  }
  return g_fnStringFormat("mail_18202", g_fnReportRoleLink(name, data->sponsor_role_id));
}

std::string CReportMailCorpsBattleMsg::GetSystemContent() const {
  const CCorpsBattleReportData* data = corps_battle_report_data.get();
  if (!data) return "";
  // The opponent's name, so in the defence texts below it is the attacker's.
  const std::string name = g_fnRichTextPlain(GetSenderRoleName());
  const std::string alliance = g_fnRichTextPlain(data->target_alliance_name);
  const bool held = IsHeld(data->target_alliance_id);
  if (atk_or_def == 1) {
    const bool sponsor = data->IsSponsor();
    if (data->target_type == kMainBase)
      return g_fnStringFormat(sponsor ? "mail_report_battle_attack_player_sponsor_content"
                                      : "mail_report_battle_attack_player_responder_content",
                              name);
    if (data->target_type != kAlliancePoint) return "";
    // A point no alliance holds has its own text, which takes neither an alliance nor a point
    // name.
    if (!held)
      return g_fnStringFormat(sponsor ? "mail_report_battle_attack_point_sponsor_content_not_occupy"
                                      : "mail_report_battle_attack_point_responder_content_not_occupy");
    return g_fnStringFormat(sponsor ? "mail_report_battle_attack_point_sponsor_content"
                                    : "mail_report_battle_attack_point_responder_content",
                            alliance, name);
  }
  if (data->target_type == kMainBase) {
    // The city's owner is told who attacked, while a helper is told whose city was defended.
    if (data->IsTarget()) return g_fnStringFormat("mail_report_battle_defence_player_target_content", name);
    // A helping player: the defended city's owner; "" when the document does not name it.
    const CCorpsBattleReportRole* target = data->FindRole(data->target_role_id);
    return g_fnStringFormat("mail_report_battle_defence_player_responder_content",
                            g_fnRichTextPlain(target ? target->GetRoleName() : ""));
  }
  if (data->target_type == kAlliancePoint) return g_fnStringFormat("mail_report_battle_defence_point_content", name);
  return "";
}

// Chosen by the player's side and the target type; battle_result is not consulted.
std::string CReportMailCorpsBattleMsg::GetResourceTitle() const {
  const CCorpsBattleReportData* data = corps_battle_report_data.get();
  if (!data) return "";
  if (data->target_type == kMainBase)
    return g_fnStringFormat(atk_or_def == 1 ? "mail_report_battle_resource" : "mail_report_battle_resource_lose");
  if (data->target_type == kAlliancePoint)
    return g_fnStringFormat(atk_or_def == 1 ? "mail_report_battle_alliance_resource_addition_win"
                                            : "mail_report_battle_alliance_resource_addition_lose");
  return "";
}

// Shows the target on both sides of the battle, unlike GetSenderRoleName, which changes with
// atk_or_def.
std::string CReportMailCorpsBattleMsg::GetFaceIcon() const {
  const CCorpsBattleReportData* data = corps_battle_report_data.get();
  if (!data) return "";
  if (data->target_type == kMainBase) {
    const CCorpsBattleReportRole* role = data->FindRole(data->target_role_id);
    return role ? role->GetFaceIcon() : "";
  }
  if (data->target_type == kAlliancePoint)
    return g_fnAllianceResourceSmallIcon(g_fnParseInt64(data->target_role_id).value_or(0));
  return "";
}

}  // namespace game
