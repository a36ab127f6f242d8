/*
 * Turns building records and table rows into the values that callers ask of a building. Apply
 * splits a level id into kind and level, copies the texts of both rows and stores the finish time.
 * Cost and requirement queries look up the row of the next level id on each call, while effect and
 * output queries use the row of a given or the current level. A missing table or row ends in
 * zeros, empty results or none.
 */
#include "game/script/building/building_info.h"

#include <algorithm>
#include <charconv>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/script/building/building_info_mgr.h"
#include "game/script/building/upgrade_common.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_client_access.h"
#include "game/script/game_enum.h"

namespace game {

const std::vector<std::string> g_add_soldiers_sound = {
    "",
    "/sound/soldier_moved/1_5.wav",
    "/sound/soldier_moved/2_3.wav",
    "/sound/soldier_moved/3_4.wav",
    "/sound/soldier_moved/4_3.wav",
    "/sound/soldier_moved/5_3.wav",
    "/sound/soldier_moved/6_5.wav",
};

namespace {

constexpr int64_t kSimpleCostLimit = 10'000'000'000;

std::string Text(const CWovRecord& row, std::string_view column) {
  return std::string(row.GetString(column).value_or(""));
}
int64_t Int(const CWovRecord& row, std::string_view column) { return row.GetInt(column).value_or(0); }

// "0" stands for no key or value.
std::string OrEmpty(std::string text) { return text == "0" ? std::string() : text; }

// Null when the table is not loaded, so callers have one null check for both a missing table and a
// missing row.
WovRecordPtr LevelRow(int64_t level_id) {
  return wov_building_upgrades ? wov_building_upgrades->GetDataSafe(level_id) : nullptr;
}
WovRecordPtr KindRow(int64_t kind) { return wov_building_info ? wov_building_info->GetDataSafe(kind) : nullptr; }

}  // namespace

bool g_fnIsResourceBuildingKind(int64_t kind) {
  return kind == static_cast<int>(EBuildingType::Resource1) || kind == static_cast<int>(EBuildingType::Resource2) ||
         kind == static_cast<int>(EBuildingType::Resource3);
}

// The whole text must be consumed: "1402" gives 1402 and "-5" gives -5, while "12a", " 12", "+5",
// an empty text and a number too large for 64 bits give none.
std::optional<int64_t> WholeNumber(std::string_view text) {
  int64_t n = 0;
  const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (text.empty() || ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
  return n;
}

CBuildingUpgrades MakeBuildingUpgrades(const CWovRecord& row) {
  CBuildingUpgrades u;
  u.level_id = static_cast<int32_t>(row.id());
  // A level id is the kind times 100 plus the level: 1205 is kind 12 at level 5.
  u.id = u.level_id / 100;
  u.level = u.level_id % 100;
  u.effect_1 = Text(row, "Effect_1");
  u.effect_2 = Text(row, "Effect_2");
  u.effect_3 = Text(row, "Effect_3");
  u.effect_lang_id_0 = Text(row, "Effect_lang_id_0");
  u.effect_lang_id_1 = Text(row, "Effect_desc_lang_id_1");
  u.effect_lang_id_2 = Text(row, "Effect_desc_lang_id_2");
  u.effect_lang_id_3 = Text(row, "Effect_desc_lang_id_3");
  u.development = Int(row, "Development");
  u.buildings_in_need = Text(row, "Buildings_in_need");
  u.res1_in_need = Int(row, "Resource_1_in_need");
  u.res2_in_need = Int(row, "Resource_2_in_need");
  u.res3_in_need = Int(row, "Resource_3_in_need");
  u.item_id_in_need = Int(row, "Item_id_in_need");
  u.item_count = Int(row, "Item_count");
  u.time_in_need = Int(row, "Time_in_need");
  return u;
}

std::vector<std::string> CBuildingUpgrades::GetEffectArrById() const {
  std::vector<std::string> values{OrEmpty(effect_1), OrEmpty(effect_2), OrEmpty(effect_3), OrEmpty(effect_lang_id_0)};
  if (std::all_of(values.begin(), values.end(), [](const std::string& v) { return v.empty(); })) return {};
  return values;
}

bool CNeedBuildingInfo::IsMet() const {
  // GetNeedBuilding pairs buildings of the same kind, so comparing level ids compares levels: 1210
  // asked for against 1208 held is not met. Text that is no number is not met either.
  const std::optional<int64_t> need = WholeNumber(need_id);
  return building_info && need && *need <= building_info->level_id;
}

void CBuildingInfo::Apply(const CProtoBuildingData& record) {
  level_id = record.BuildingTid.value_or(0);
  position = record.Position.value_or(0);
  id = level_id / 100;
  level = level_id % 100;
  // For a level outside the range the texts and upgrades of an earlier record stay, while ids,
  // slot and finish time still change.
  if (level >= 1 && level <= g_building_max_lv) {
    WovRecordPtr row = LevelRow(level_id);
    WovRecordPtr kind = KindRow(id);
    if (row && kind) {
      ReadKindRow();
      effect_lang_id_0 = Text(*row, "Effect_lang_id_0");
      effect_lang_id_1 = Text(*row, "Effect_desc_lang_id_1");
      effect_lang_id_2 = Text(*row, "Effect_desc_lang_id_2");
      effect_lang_id_3 = Text(*row, "Effect_desc_lang_id_3");
      upgrades = MakeBuildingUpgrades(*row);
    } else {
      Eng().console().Line("CBuildingInfo: level " + std::to_string(level_id) +
                           " has no rows in the building tables; its texts stay");
    }
  }
  // Comes last because SetFinishTime passes the building's name on with the time, and the name is
  // read above.
  SetFinishTime(record.FinishTime.value_or(0));
}

void CBuildingInfo::ReadKindRow() {
  WovRecordPtr kind = KindRow(id);
  // Without a row the earlier texts are kept and not blanked.
  if (!kind) return;
  name = Text(*kind, "Name_lang_id");
  type = Int(*kind, "Type");
  icon = Text(*kind, "Image_path");
  desc = Text(*kind, "Description_lang_id");
  effect_0_title = Text(*kind, "Effect_title_lang_id_0");
  effect_1_title = Text(*kind, "Effect_title_lang_id_1");
  effect_2_title = Text(*kind, "Effect_title_lang_id_2");
  effect_3_title = Text(*kind, "Effect_title_lang_id_3");
}

std::string CBuildingInfo::GetName() const { return g_fnStringFormat(name); }
std::string CBuildingInfo::GetDesc() const { return g_fnStringFormat(desc); }

int64_t CBuildingInfo::GetRemainTime() const {
  // Gives 0 both for a building with no upgrade and for one whose time has passed; IsUpgrading
  // still holds for the second until finish_time is cleared.
  return std::max<int64_t>(0, finish_time - Eng().server_clock().Now());
}

// The time left beyond the free span: 900 seconds left with 300 free gives 600, and 200 left gives
// 0. A building that is not upgrading gives 0 too, so GetUseVipCanFree alone does not prove that
// an upgrade is running.
int64_t CBuildingInfo::GetUseVipRemainTime() const {
  return std::max<int64_t>(0, GetRemainTime() - g_fnUpgradeVipFreeTime());
}

// The id is widened before 1 is added, so the sum cannot overflow 32 bits. Kind 12 at level 5
// looks up 1206.
WovRecordPtr CBuildingInfo::NextRow() const { return LevelRow(int64_t{level_id} + 1); }

int64_t CBuildingInfo::GetTimeInNeed() const {
  WovRecordPtr row = NextRow();
  return row ? Int(*row, "Time_in_need") : 0;
}

int64_t CBuildingInfo::GetNeedItemNum() const {
  WovRecordPtr row = NextRow();
  return row ? Int(*row, "Item") : 0;
}

int64_t CBuildingInfo::GetRealNeedItemDiamondNum() const {
  return g_fnMaterialShortfallDiamonds(kBuildingLevelItemId, GetNeedItemNum());
}

std::vector<int64_t> CBuildingInfo::GetNeedResourse() const {
  if (IsMaxLevel()) return {};
  WovRecordPtr row = NextRow();
  if (!row) return {};
  return {Int(*row, "Resource_1_in_need"), Int(*row, "Resource_2_in_need"), Int(*row, "Resource_3_in_need")};
}

bool CBuildingInfo::IsSimple() const {
  const std::vector<int64_t> costs = GetNeedResourse();
  // One cost above the limit is enough, and a cost equal to it does not count. At the maximum
  // level, or without a next row, the list is empty and the answer is false.
  return std::any_of(costs.begin(), costs.end(), [](int64_t c) { return c > kSimpleCostLimit; });
}

std::optional<int64_t> CBuildingInfo::GetDevelopment() const {
  if (IsMaxLevel()) return std::nullopt;
  WovRecordPtr row = NextRow();
  return row ? row->GetInt("Development") : std::nullopt;
}

// Cuts a text such as "1205+1310" at the plus signs and pairs each level id with the player's best
// building of that kind, here 12 and 13. Pieces that are 0 or no number are skipped. The list of
// best buildings includes placeholders for the resource kinds, so a resource building not yet
// built still gets its entry.
std::vector<CNeedBuildingInfo> CBuildingInfo::GetNeedBuilding() const {
  std::vector<CNeedBuildingInfo> needs;
  if (IsMaxLevel()) return needs;
  WovRecordPtr row = NextRow();
  const CBuildingInfoMgr* buildings = game_client::Find(&CGameClient::mgr_building_info);
  if (!row || !buildings) return needs;
  const std::vector<BuildingPtr> best = buildings->GetCurMaxBuildingInfoArr();
  for (const std::string& piece : g_fnSplitString(Text(*row, "Buildings_in_need"), "+")) {
    const std::optional<int64_t> value = WholeNumber(piece);
    if (!value || *value == 0) continue;
    for (const BuildingPtr& b : best)
      if (b->id == *value / 100) needs.push_back({piece, b});
  }
  return needs;
}

std::pair<int64_t, int64_t> CBuildingInfo::GetResourseNum() const {
  if (type != 3) return {0, 0};
  WovRecordPtr row = LevelRow(level_id);
  if (!row) return {0, 0};
  // These columns hold text, hence the parsing; text that is no whole number counts as 0. The row
  // is that of the current level, not the next.
  return {WholeNumber(Text(*row, "Effect_1")).value_or(0), WholeNumber(Text(*row, "Effect_2")).value_or(0)};
}

std::vector<std::string> CBuildingInfo::GetEffectTitle() const {
  // Title 0 goes last so that the places match those of CBuildingUpgrades::GetEffectArrById.
  return {OrEmpty(effect_1_title), OrEmpty(effect_2_title), OrEmpty(effect_3_title), OrEmpty(effect_0_title)};
}

std::vector<CBuildingEffectDesc> CBuildingInfo::GetEffectDescArrById(int32_t at) const {
  WovRecordPtr row = LevelRow(at);
  if (!row) return {};
  // Joins the key and value columns of the same number: 2 reads Effect_desc_lang_id_2 and
  // Effect_2.
  auto pair = [&](int n) {
    return CBuildingEffectDesc{Text(*row, "Effect_desc_lang_id_" + std::to_string(n)),
                               Text(*row, "Effect_" + std::to_string(n))};
  };
  // The choice goes by this building's own kind and not by the row asked for, so the level id
  // passed in should belong to the same kind.
  switch (static_cast<EBuildingType>(id)) {
    case EBuildingType::CommandPost:
      return {{Text(*row, "Effect_desc_lang_id_0"), std::nullopt}};
    case EBuildingType::TechCenter:
      return {pair(1)};
    case EBuildingType::Army:
      return {pair(1), pair(2), pair(3)};
    case EBuildingType::Resource1:
    case EBuildingType::Resource2:
    case EBuildingType::Resource3:
      return {pair(1), pair(2)};
    default:
      return {};
  }
}

std::string CBuildingInfo::GetEffectDesc() const {
  std::string text;
  for (const CBuildingEffectDesc& d : GetCurEffectDescArr()) {
    if (!text.empty()) text += "\n";
    text += d.value ? g_fnStringFormat(d.key, g_fnConvertUnitByDigit(std::string_view(*d.value), 10))
                    : g_fnStringFormat(d.key);
  }
  return text;
}

std::string CBuildingInfo::GetLangDesc(int32_t kind) {
  WovRecordPtr row = KindRow(kind);
  return row ? Text(*row, "Description_lang_id") : std::string();
}

void CBuildingInfo::SetFinishTime(int64_t time) {
  // An unchanged time ends here, so a repeated record sends no second notification. A new building
  // with time 0 sends none either, as 0 is the field's default.
  if (time == finish_time) return;
  finish_time = time;
  g_fnUpgradeFinishNotify(static_cast<int>(ENotifyData::Building), time, GetName());
}

void CBuildingInfo::Upgrade() {
  if (IsMaxLevel()) return;
  // Level and level id rise together, which keeps the level equal to the id modulo 100. The kind
  // stays the same, and the level's own texts and upgrades remain those of the last Apply.
  ++level;
  ++level_id;
  ReadKindRow();
}

}  // namespace game
