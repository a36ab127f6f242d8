/*
 * Reads scout reports into armies and heroes and gives access to them by 1-based position, as far
 * as the mail's scout level allows. CReportMailScoutMsg creates the army array with the level from
 * param_n64_1, which is handed down to each army and hero, and the array sorts its armies after
 * reading. The free functions for role links, the maximum scout level and alliance points also
 * serve the battle reports.
 */
#include "game/script/mail/report/report_scout.h"

#include <algorithm>
#include <cmath>

#include "engine/json/json_reader.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/msgprotoclass/hero.h"
#include "game/script/common/rich_text.h"
#include "game/script/game_client.h"
#include "game/script/player/player_attribute.h"
#include "game/script/player/player_properties.h"

namespace game {

namespace {

// A 1-based position of a list of count entries; none for a fraction or one outside 1..count.
std::optional<std::size_t> Position(double n, std::size_t count) {
  // The first test is written as a negation so that NaN, for which every comparison is false, is
  // refused too. With 3 entries, 3 gives index 2, while 0, 2.5 and 4 give none.
  if (!(n >= 1) || n > static_cast<double>(count) || std::floor(n) != n) return std::nullopt;
  return static_cast<std::size_t>(n) - 1;
}

}  // namespace

int32_t g_fnMaxScoutLevel() {
  const CPlayerAttribute* me = g_game_client ? g_game_client->player_attribute.get() : nullptr;
  const CPlayerPropertiesInfo* info = me ? me->GetPropertiesInfoById(ZPlayerProperties::scout_level) : nullptr;
  // Clamped before narrowing, so a value beyond 32 bits becomes the nearest limit and does not
  // wrap. Without a player or the property the level is 0.
  return info ? static_cast<int32_t>(std::clamp<int64_t>(info->GetMaxValue(), INT32_MIN, INT32_MAX)) : 0;
}

// The name passes through g_fnRichTextPlain with or without a link, as it stands between markup
// characters. The plain name Ann with role id 42 gives "/l:Ann/d42<"; an id that is not made of
// digits gives the name alone.
std::string g_fnReportRoleLink(std::string_view name, const std::string& role_id) {
  if (!g_fnIsDigitsId(role_id)) return g_fnRichTextPlain(name);
  return "/l:" + g_fnRichTextPlain(name) + "/d" + role_id + "<";
}

std::string g_fnReportSenderRoleLink(const CMailMsg& mail) {
  return g_fnReportRoleLink(mail.GetSenderRoleName(), mail.GetSenderRoleId());
}

void CMailContentObjectFullArmyData::InitFromJson(const engine::JsonValue& army) {
  hero_list.clear();
  if (auto heroes = army.Array("HeroList")) {
    for (std::size_t i = 0; i < heroes->Size(); ++i) {
      const auto element = heroes->At(i);
      if (!element || !element->IsObject()) continue;
      CMailContentObjectFullArmyHero hero(scout_level);
      // A hero that refuses its data is left out, so positions in hero_list count the kept heroes
      // and may differ from those in the document.
      if (hero.InitFromJson(*element)) hero_list.push_back(std::move(hero));
    }
  }
  army_power = army.Int64("ArmyPowerVal").value_or(0);
}

std::string CMailContentObjectFullArmyData::GetLeaderName() const {
  // Tested before the list, so a low level gives the unknown-hero text even for an army without
  // heroes.
  if (scout_level < 2) return g_fnStringFormat("mail_report_scout_unknown_hero_name");
  // The hero's name is itself a text key, hence the lookup.
  return hero_list.empty() ? "" : g_fnStringFormat(hero_list.front().GetHeroName());
}

const CMailContentObjectFullArmyHero* CMailContentObjectFullArmyData::GetTroopByIndex(double n) const {
  // A negative level hides the heroes; the pointer returned otherwise lasts until the army is read
  // or moved again.
  if (scout_level < 0) return nullptr;
  const auto at = Position(n, hero_list.size());
  return at ? &hero_list[*at] : nullptr;
}

void CMailContentObjectFullArmyArray::InitFromJson(const engine::JsonValue& root) {
  army_data_list.clear();
  if (auto armies = root.Array("ArmyData")) {
    for (std::size_t i = 0; i < armies->Size(); ++i) {
      CMailContentObjectFullArmyData army(scout_level, static_cast<int32_t>(i));
      // An element that is no object remains as an empty army and still counts in GetArmyCount.
      if (const auto element = armies->At(i); element && element->IsObject()) army.InitFromJson(*element);
      army_data_list.push_back(std::move(army));
    }
  }
  // Strongest first, ties in document order: powers 50, 80, 50 end up as the second, first and
  // third army. GetArmyByIndex counts in this sorted order.
  std::stable_sort(army_data_list.begin(), army_data_list.end(),
                   [](const CMailContentObjectFullArmyData& a, const CMailContentObjectFullArmyData& b) {
                     if (a.GetPower() != b.GetPower()) return a.GetPower() > b.GetPower();
                     return a.sort_idx < b.sort_idx;
                   });
}

// The first value is the level this mail was scouted with, 0 when unreadable; the second is the
// player's maximum.
std::pair<int32_t, int32_t> CReportMailScoutMsg::GetTechLevel() const {
  const std::optional<int64_t> level = g_fnParseInt64(param_n64_1);
  const int32_t own = level ? static_cast<int32_t>(std::clamp<int64_t>(*level, INT32_MIN, INT32_MAX)) : 0;
  return {own, g_fnMaxScoutLevel()};
}

int64_t CReportMailScoutMsg::GetArmyCount() const {
  // A negative level reports no armies even when some were read, which also closes GetArmyByIndex.
  if (GetTechLevel().first < 0 || !army_data) return 0;
  return static_cast<int64_t>(army_data->army_data_list.size());
}

const CMailContentObjectFullArmyData* CReportMailScoutMsg::GetArmyByIndex(double n) const {
  // Also guards the dereferences below, since the count is 0 while army_data is null.
  if (GetArmyCount() == 0) return nullptr;
  const auto at = Position(n, army_data->army_data_list.size());
  return at ? &army_data->army_data_list[*at] : nullptr;
}

std::string CReportMailScoutMsg::GetNameLink() const { return g_fnReportSenderRoleLink(*this); }

std::unique_ptr<engine::JsonDocument> CReportMailScoutMsg::VirtualInitJsonContent() {
  std::unique_ptr<engine::JsonDocument> doc = CReportMailMsg::VirtualInitJsonContent();
  if (!doc) return nullptr;
  // Created once with the mail's level; a later read refills the same object, which ends pointers
  // handed out before.
  if (!army_data) army_data = std::make_unique<CMailContentObjectFullArmyArray>(GetTechLevel().first);
  army_data->InitFromJson(doc->Root());
  // The document is dropped here, its values having been read into army_data.
  return nullptr;
}

CReportMailScoutAllianceCollectionMsg::CReportMailScoutAllianceCollectionMsg(const CProtoMailInfo& record)
    : CReportMailScoutMsg(record) {
  // A missing row leaves the point unnamed rather than failing on server data.
  const std::optional<int64_t> id = g_fnParseInt64(param_n64_2);
  if (id && wov_hexa_league_resource) alliance_collection_wov = wov_hexa_league_resource->GetDataSafe(*id);
}

std::string CReportMailScoutAllianceCollectionMsg::GetName() const { return g_fnAlliancePointName(alliance_collection_wov); }

// The row's Name is a text key and its Level fills the text's argument.
std::string g_fnAlliancePointName(const WovRecordPtr& row) {
  if (!row) return "";
  return g_fnStringFormat(std::string(row->GetString("Name").value_or("")), row->GetInt("Level").value_or(0));
}

int64_t g_fnAlliancePointBuffType(const WovRecordPtr& row) {
  if (!row) return 0;
  const int64_t id = row->GetInt("ID").value_or(0);
  // Divides by 1000 rounding down, also below zero, where plain integer division would round
  // towards zero: 4002 gives 4 - 3 = 1, and -1 gives -1 - 3 = -4. A row without an ID gives -3,
  // unlike a missing row, which gives 0.
  return (id >= 0 ? id / 1000 : -((-id + 999) / 1000)) - 3;
}

int64_t g_fnAlliancePointBuffNum(const WovRecordPtr& row) {
  return row ? row->GetInt("Resource_buff").value_or(0) : 0;
}

}  // namespace game
