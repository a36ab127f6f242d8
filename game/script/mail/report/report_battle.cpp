/*
 * Turns the JSON document of a battle report mail into plain data the mail can be asked about
 * later. The mail's parse hook obtains the document from the base class and hands its root down
 * from report to armies to heroes, each level reading its own fields and passing the detail level
 * on. Missing fields fall back to zero, empty text or the id "0", so a sparse document still gives
 * a usable report. The getters read only the filled data, so they depend on the hook having run.
 */
#include "game/script/mail/report/report_battle.h"

#include "engine/json/json_reader.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/script/common/rich_text.h"
#include "game/script/game_client.h"
#include "game/script/player/player_attribute.h"

namespace game {

// Ids may arrive as text or as a number and are kept as text either way: 42 and "42" both give
// "42". Empty text, a missing field or another kind of value gives "0".
std::string g_fnReportJsonId(const engine::JsonValue& value, std::string_view name) {
  if (auto text = value.Text(name)) return text->empty() ? "0" : *text;
  if (auto number = value.Int64(name)) return std::to_string(*number);
  return "0";
}

// On false, base_data is null and the hero must be discarded, since the army's leader getters
// dereference it unchecked.
bool CBattleReportHero::InitFromJson(const engine::JsonValue& hero, int32_t detail_level) {
  base_data = std::make_unique<CMailContentObjectFullArmyHero>(detail_level);
  const std::optional<engine::JsonValue> base = hero.Object("BaseData");
  if (!base || !base_data->InitFromJson(*base)) {
    base_data.reset();
    return false;
  }
  after_soldier_num = hero.Int32("AfterSoldierNum").value_or(0);
  cause_damage = hero.Int32("CauseDamage").value_or(0);
  suffer_damage = hero.Int32("SufferDamage").value_or(0);
  return true;
}

void CBattleReportArmy::InitFromJson(const engine::JsonValue& army, int32_t detail_level) {
  role_id = g_fnReportJsonId(army, "RoleId");
  rid = army.UInt32("Rid").value_or(0);
  // A missing or zero Rid is derived from the role id, so role_id has to be read first; an id that
  // does not parse leaves 0.
  if (rid == 0) rid = g_fnParseInt64(role_id).value_or(0);
  // The totals are summed below, so a second parse would double them without this reset. Skipped
  // heroes add nothing.
  total_cause_damage = 0;
  total_suffer_damage = 0;
  hero_array.clear();
  if (auto heroes = army.Array("HeroArray")) {
    for (std::size_t i = 0; i < heroes->Size(); ++i) {
      const auto element = heroes->At(i);
      if (!element || !element->IsObject()) continue;
      CBattleReportHero hero;
      if (!hero.InitFromJson(*element, detail_level)) continue;
      total_cause_damage += hero.cause_damage;
      total_suffer_damage += hero.suffer_damage;
      hero_array.push_back(std::move(hero));
    }
  }
  before_power = army.Int64("BeforeArmyPowerVal").value_or(0);
  after_power = army.Int64("AfterArmyPowerVal").value_or(0);
}

bool CBattleReportArmy::IsMyArmy() const {
  return g_game_client && g_game_client->player_attribute &&
         role_id == g_game_client->player_attribute->GetRoleIdString();
}

// The leader is the first hero that parsed: if element 0 was rejected, element 1 takes its place.
std::string CBattleReportArmy::GetLeaderName() const {
  return hero_array.empty() ? "" : g_fnStringFormat(hero_array.front().base_data->GetHeroName());
}

std::optional<std::pair<std::string, std::string>> CBattleReportArmy::GetLeaderFace() const {
  if (hero_array.empty()) return std::nullopt;
  return hero_array.front().base_data->GetHeroIconWithQualityFrame();
}

void CBattleReportData::InitFromJson(const engine::JsonValue& root, int32_t detail_level) {
  army_array.clear();
  sponsor_face_id = root.Int32("OffFaceId").value_or(0);
  sponsor_role_name = root.Text("OffRoleName").value_or("");
  sponsor_bind_name = root.Int32("OffBindName").value_or(0);
  sponsor_alliance_id = g_fnReportJsonId(root, "OffAllianceId");
  sponsor_alliance_flag_id = root.Int32("OffAllianceIcon").value_or(0);
  sponsor_alliance_name = root.Text("OffAllianceName").value_or("");
  target_face_id = root.Int32("DefFaceId").value_or(0);
  sponsor_role_lv = root.Int32("OffRoleLv").value_or(0);
  target_role_name = root.Text("DefRoleName").value_or("");
  target_bind_name = root.Int32("DefBindName").value_or(0);
  target_alliance_id = g_fnReportJsonId(root, "DefAllianceId");
  target_alliance_flag_id = root.Int32("DefAllianceIcon").value_or(0);
  target_alliance_name = root.Text("DefAllianceName").value_or("");
  target_role_lv = root.Int32("DefRoleLv").value_or(0);
  if (auto armies = root.Array("ArmyArray")) {
    for (std::size_t i = 0; i < armies->Size(); ++i) {
      CBattleReportArmy army;
      if (const auto element = armies->At(i); element && element->IsObject()) army.InitFromJson(*element, detail_level);
      // Appended even when the element is no object, so armies keep their document index: three
      // elements with a bad second one still give three armies, the middle one default-built.
      army_array.push_back(std::move(army));
    }
  }
  battle_result = root.Int32("BattleResult").value_or(0);
}

std::string CBattleReportData::GetSponsorName() const { return g_fnMakeRoleName(sponsor_role_name, sponsor_bind_name); }
std::string CBattleReportData::GetTargetName() const { return g_fnMakeRoleName(target_role_name, target_bind_name); }

// None until the hook has created the data; a document without BattleResult gives 0, not none.
std::optional<int> CReportMailBattleMsg::GetBattleResult() const {
  const CBattleReportData* data = GetBattleReportData();
  return data ? std::optional(data->battle_result) : std::nullopt;
}

std::unique_ptr<engine::JsonDocument> CReportMailBattleMsg::VirtualInitJsonContent() {
  std::unique_ptr<engine::JsonDocument> doc = CReportMailMsg::VirtualInitJsonContent();
  if (!doc) return nullptr;
  if (!battle_report_data) battle_report_data = std::make_unique<CBattleReportData>();
  battle_report_data->InitFromJson(doc->Root(), g_fnMaxScoutLevel());
  // The document is used up here and destroyed on return, so a caller gets null on success as well
  // as on failure.
  return nullptr;
}

}  // namespace game
