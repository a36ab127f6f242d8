/*
 * Answers questions about a technology or category from table rows and from the level and finish
 * time that CTechMgr writes into each item. A query takes either the tree row, the current level's
 * row or the row after it, and missing rows or cells mostly turn into 0 or an empty string. Times
 * are compared with the server clock, and prices also use the resources the player holds. Only
 * SetFinishTime changes an item here, so level and level_wov must be set together elsewhere.
 */
#include "game/script/tech/tech_item.h"

#include <algorithm>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/script/building/building_info.h"
#include "game/script/building/building_info_mgr.h"
#include "game/script/building/upgrade_common.h"
#include "game/script/common/game_wov.h"
#include "game/script/diamond_cost.h"
#include "game/script/game_client_access.h"
#include "game/script/game_enum.h"
#include "game/script/player/player_attribute.h"
#include "game/script/tech/tech_mgr.h"

namespace game {

namespace {

constexpr int64_t kSimpleCostLimit = 10'000'000'000;

// Null rows and missing columns both give an empty string, so the result of Row or NextRow can be
// passed in unchecked. Int does the same with 0.
std::string Text(const WovRecordPtr& row, std::string_view column) {
  return row ? std::string(row->GetString(column).value_or("")) : std::string();
}
int64_t Int(const WovRecordPtr& row, std::string_view column) { return row ? row->GetInt(column).value_or(0) : 0; }

int64_t Now() { return Eng().server_clock().Now(); }

int64_t Held(EResourceInBackpackType kind) {
  const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
  return player ? player->GetResource(static_cast<int>(kind)).value_or(0) : 0;
}

}  // namespace

int32_t CTechItem::GetId() const { return static_cast<int32_t>(Int(wov, "Id")); }
int32_t CTechItem::GetCategoryId() const { return static_cast<int32_t>(Int(wov, "Category")); }
int32_t CTechItem::GetMaxLevel() const { return static_cast<int32_t>(Int(wov, "Max_level")); }
// The table counts columns and rows from 0 and the tree from 1, so X = 0 gives 1. A missing cell
// also gives 1.
int32_t CTechItem::GetX() const { return static_cast<int32_t>(Int(wov, "X")) + 1; }
int32_t CTechItem::GetY() const { return static_cast<int32_t>(Int(wov, "Y")) + 1; }
bool CTechItem::IsHideLevel() const { return Int(wov, "Type_exterior") == 1; }

// Keys are id times 100 plus level: technology 2003 at level 7 is row 200307. Levels above 99 are
// turned away because 100 would give 200400, which is level 0 of technology 2004.
WovRecordPtr CTechItem::Row(int32_t at) const {
  if (!wov_tech_level || at < 0 || at > 99) return nullptr;
  return wov_tech_level->GetDataSafe(int64_t{GetId()} * 100 + at);
}

bool CTechItem::HasNextItem() const { return next_items && !next_items->empty(); }

bool CTechItem::HasNextItemUnlocked() const {
  if (!next_items) return false;
  return std::any_of(next_items->begin(), next_items->end(), [](const std::weak_ptr<CTechItem>& w) {
    // Successors are held weakly, so each must be locked before use; one that is gone counts as
    // not unlocked.
    TechPtr next = w.lock();
    return next && next->IsUnlocked();
  });
}

bool CTechItem::IsUpgradePreconditionTech(const CTechItem& other) const {
  // Compares objects, not ids, which works because pre_items holds the manager's own instances.
  return std::any_of(pre_items.begin(), pre_items.end(), [&](const TechPtr& p) { return p.get() == &other; });
}

// Needs a finish time still ahead and a non-empty update list in the manager. Running looks at the
// time alone, so it can answer without a manager.
bool CTechItem::IsUpgrading() const {
  const CTechMgr* mgr = game_client::Find(&CGameClient::mgr_tech);
  return finish_time && *finish_time > Now() && mgr && !mgr->tech_update_list.empty();
}

bool CTechItem::Running() const { return finish_time && *finish_time != 0 && *finish_time > Now(); }

// Checks the level cap, the building level and the required technologies. Resources, the material
// item and a busy queue are not looked at, so true does not mean the upgrade can be paid for.
bool CTechItem::CanUpgrade() const {
  if (level >= GetMaxLevel()) return false;
  WovRecordPtr next = NextRow();
  if (!next) return true;
  const CBuildingInfoMgr* buildings = game_client::Find(&CGameClient::mgr_building_info);
  const BuildingPtr centre =
      buildings ? buildings->GetBuildingInfoById(static_cast<int32_t>(EBuildingType::TechCenter)) : nullptr;
  // A centre that is not found counts as level 0, which passes only when the row asks for level 0
  // or less.
  if ((centre ? centre->level : 0) < Int(next, "Building_level")) return false;
  const std::string needs = Text(next, "Preconditional_techs_id");
  if (needs == "0") return true;
  const CTechMgr* mgr = game_client::Find(&CGameClient::mgr_tech);
  // Each piece is a key of id and level: "200305+210002" asks for technology 2003 at level 5 and
  // 2100 at level 2. Pieces that are no number or name an unknown technology are passed over and
  // do not block.
  for (const std::string& piece : g_fnSplitString(needs, "+")) {
    const std::optional<int64_t> key = WholeNumber(piece);
    if (!key || !mgr) continue;
    const TechPtr tech = mgr->GetItem(static_cast<int32_t>(*key / 100));
    if (tech && tech->level < *key % 100) return false;
  }
  return true;
}

std::pair<int64_t, std::vector<CTechNeed>> CTechItem::GetUpgradeTechPreconditions() const {
  WovRecordPtr next = NextRow();
  std::pair<int64_t, std::vector<CTechNeed>> result{Int(next, "Building_level"), {}};
  const std::string needs = Text(next, "Preconditional_techs_id");
  const CTechMgr* mgr = game_client::Find(&CGameClient::mgr_tech);
  if (!next || needs == "0" || !mgr) return result;
  for (const std::string& piece : g_fnSplitString(needs, "+")) {
    const std::optional<int64_t> key = WholeNumber(piece);
    if (!key) continue;
    // The technology may be null when the id is unknown, so callers must test it before reading
    // its level.
    result.second.push_back({mgr->GetItem(static_cast<int32_t>(*key / 100)), static_cast<int32_t>(*key % 100)});
  }
  return result;
}

std::vector<int64_t> CTechItem::GetUpgradeConsumePreconditions() const {
  WovRecordPtr next = NextRow();
  if (!next) return {};
  return {Int(next, "Resource_1_in_need"), Int(next, "Resource_2_in_need"), Int(next, "Resource_3_in_need")};
}

bool CTechItem::IsSimple() const {
  const std::vector<int64_t> costs = GetUpgradeConsumePreconditions();
  return std::any_of(costs.begin(), costs.end(), [](int64_t c) { return c > kSimpleCostLimit; });
}

int64_t CTechItem::GetNeedItemNum() const { return Int(NextRow(), "Item"); }

// Without an argument this reads the next level, while the effect texts below default to the
// current one.
int64_t CTechItem::GetDevelopmentValue(std::optional<int32_t> at) const {
  return Int(Row(at.value_or(level + 1)), "Development_value");
}

std::string CTechItem::GetNameByLv(int32_t at) const {
  WovRecordPtr row = Row(at);
  const std::string own = Text(row, "Name_lang_id");
  // A level row may carry its own name, with "0" or an empty cell meaning it has none. The tree
  // row's name is then used, without the effect value.
  if (row && own != "0" && !own.empty()) return g_fnStringFormat(own, Text(row, "Effect"));
  return g_fnStringFormat(Text(wov, "Name_lang_id"));
}

std::string CTechItem::GetName() const {
  const std::string own = Text(level_wov, "Name_lang_id");
  if (level_wov && own != "0" && !own.empty()) return g_fnStringFormat(own, Text(level_wov, "Effect"));
  return g_fnStringFormat(Text(wov, "Name_lang_id"));
}

std::string CTechItem::GetUpgradeEffectLevel(std::optional<int32_t> at) const {
  WovRecordPtr row = Row(at.value_or(level));
  const std::string key = Text(row, "Effect_lang_desc_id");
  if (!row || key == "0" || key.empty()) return g_fnStringFormat(Text(wov, "Effect_lang_id"));
  std::vector<FormatArg> args;
  const std::string effect = Text(row, "Effect");
  // The effect cell may hold several values joined by "+", one format argument for each. Whole
  // numbers go through the unit conversion and other pieces are passed as they stand; "0" leaves
  // the argument list empty.
  if (effect != "0")
    for (const std::string& piece : g_fnSplitString(effect, "+")) {
      const std::optional<int64_t> n = WholeNumber(piece);
      args.emplace_back(n ? g_fnConvertUnitByDigit(*n, 10) : piece);
    }
  return g_fnStringArgsFormat(key, args);
}

std::string CTechItem::GetUpgradeEffectLangLevel(std::optional<int32_t> at) const {
  WovRecordPtr row = Row(at.value_or(level));
  return row ? g_fnStringFormat(Text(row, "Effect_lang_id"), Text(row, "Effect")) : std::string();
}

std::string CTechItem::GetUpgradeEffectTitle() const { return g_fnStringFormat(Text(wov, "Effect_title_lang_id")); }

// Before the first level row is set, level 1 stands in, so a locked technology shows what its
// first level would give.
std::string CTechItem::GetEffectLevel() const { return Text(level_wov ? level_wov : Row(1), "Effect"); }

// The background comes from the tree row and the foreground from the level row. A foreground of
// "0" becomes empty, which callers can test to fall back on the background.
std::pair<std::string, std::string> CTechItem::GetBgAndFgIcon() const {
  std::string fg = Text(level_wov ? level_wov : Row(1), "Image_path");
  if (fg == "0") fg.clear();
  return {Text(wov, "Image_path"), fg};
}

int64_t CTechItem::GetRemainTime() const { return std::max<int64_t>(0, finish_time.value_or(0) - Now()); }

int64_t CTechItem::GetUpgradeTimeNeed() const {
  // While the clock runs this is the time left, otherwise the full time of the next level, or 0
  // without a next row.
  if (!Running()) return Int(NextRow(), "Time_in_need");
  return *finish_time - Now();
}

int64_t CTechItem::GetUpgradeTimeMax() const {
  WovRecordPtr next = NextRow();
  // Gives 1, not 0, when there is no next row; a row whose own time is 0 still gives 0.
  return next ? Int(next, "Time_in_need") : 1;
}

int64_t CTechItem::GetUseVipRemainTime() const {
  // With 600 needed and 250 free, 350 remain; with 200 needed the result is 0, not -50.
  return std::max<int64_t>(0, GetUpgradeTimeNeed() - g_fnUpgradeVipFreeTime());
}

// An upgrade under way is priced by its remaining time alone. One not yet started is priced by its
// full time plus the resources the player lacks; the material item is priced apart, in
// GetRealNeedItemDiamondNum.
int64_t CTechItem::GetUpgradeDiamondNeed() const {
  if (IsUpgrading()) return g_fnCalcDiamondNeed(GetUpgradeTimeNeed(), 0, 0, 0).value_or(0);
  WovRecordPtr next = NextRow();
  if (!next) return 0;
  // Each resource is passed as need minus held, so a surplus goes in as a negative number: 500
  // needed with 800 held gives -300.
  return g_fnCalcDiamondNeed(Int(next, "Time_in_need"), Int(next, "Resource_1_in_need") - Held(EResourceInBackpackType::Res1),
                             Int(next, "Resource_2_in_need") - Held(EResourceInBackpackType::Res2),
                             Int(next, "Resource_3_in_need") - Held(EResourceInBackpackType::Res3))
      .value_or(0);
}

int64_t CTechItem::GetRealNeedItemDiamondNum() const {
  return g_fnMaterialShortfallDiamonds(kResearchItemId, GetNeedItemNum());
}

void CTechItem::SetFinishTime(std::optional<int64_t> time) {
  // Repeating the same time sends no second notification. An unset time and a time of 0 count as
  // different here, though both notify with 0.
  if (time == finish_time) return;
  finish_time = time;
  // GetName reads level_wov, so the level must be updated before the finish time for the
  // notification to carry the right name.
  g_fnUpgradeFinishNotify(static_cast<int>(ENotifyData::Tech), time.value_or(0), GetName());
}

int32_t CTechCategory::GetID() const { return static_cast<int32_t>(Int(wov, "Id")); }
std::string CTechCategory::GetName() const { return g_fnStringFormat(Text(wov, "Name_lang_id")); }
std::string CTechCategory::GetIcon() const { return Text(wov, "Image_path"); }
int64_t CTechCategory::GetPreconditionLevel() const { return Int(wov, "Building_level"); }
std::string CTechCategory::GetPreconditionTech() const { return Text(wov, "Preconditional_techs_id"); }

bool CTechCategory::IsUpgrading() const {
  const CTechMgr* mgr = game_client::Find(&CGameClient::mgr_tech);
  if (!mgr) return false;
  // Goes by the manager's update list, not by finish times. The entries can be dereferenced
  // untested because SynUpgrade adds only technologies it found.
  return std::any_of(mgr->tech_update_list.begin(), mgr->tech_update_list.end(),
                     [&](const TechPtr& t) { return t->GetCategoryId() == GetID(); });
}

std::vector<TechPtr> CTechCategory::GetTreeLevelItems(int tree_level) const {
  if (tree_level < 1 || tree_level > GetTreeLevelCount()) return {};
  return item_tree[tree_level - 1];
}

}  // namespace game
