/*
 * Answers questions about one hero by joining its own numbers with the game's tables. The hero's
 * row and its quality row are held from loading on, while other rows are looked up on each call
 * under ids built from rank, soldier kind or slot. A missing table, row or cell falls through the
 * small helpers as null, 0 or an empty text, so the getters need no checks of their own. The held
 * quality row depends on the quality, so a change of that field has to be followed by a fresh
 * lookup, as QualityUp does.
 */
#include "game/script/hero/hero_info.h"

#include "game/launch_res/string_format.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/script/battle/battle_parameter.h"
#include "game/script/common/game_wov.h"

namespace game {

namespace {

WovRecordPtr Row(CWovAccessor* table, int64_t id) { return table ? table->GetDataSafe(id) : nullptr; }

// A missing row and a cell without an integer both give 0, so a caller cannot tell them from a
// stored 0.
int64_t Int(const WovRecordPtr& row, std::string_view column) {
  return row ? row->GetInt(column).value_or(0) : 0;
}

// A cell as text, a number cell as its number text.
std::string Text(const WovRecordPtr& row, std::string_view column) {
  if (!row) return {};
  const WovValue* v = row->Get(column);
  if (!v) return {};
  if (const auto* s = std::get_if<std::string>(v)) return *s;
  if (const auto* i = std::get_if<int64_t>(v)) return std::to_string(*i);
  return {};
}

// ceil(a / b) for b > 0.
int64_t CeilDiv(int64_t a, int64_t b) { return a >= 0 ? (a + b - 1) / b : -((-a) / b); }

}  // namespace

std::string g_fnHeroLevelText(int64_t level) {
  return g_fnStringFormat("lang_common_level_short") + std::to_string(level);
}

CHeroInfo::CHeroInfo(const CProtoHeroBaseData& data, bool obtained)
    : id(data.HeroId.value_or(0)),
      level(data.Level.value_or(0)),
      exp(data.Exp.value_or(0)),
      quality(data.Quality.value_or(0)),
      strengthenLv(data.StrengthenLv.value_or(0)),
      show_sign(obtained) {
  // An item without a value is still added, as 0: the list's length counts the filled slots in
  // GetRankAbilityRow.
  for (const CProtoMessageN32& item : data.HeroStrengthenItem) strengthen_item.push_back(item.Value.value_or(0));
  // Needs id and quality, which the initialiser list has set by now.
  LoadRows();
  for (const CProtoSoldierPos& pos : data.SoldierPos) array_position.emplace_back(pos.PosX.value_or(0), pos.PosY.value_or(0));
}

// Sets the numbers only and leaves the row pointers untouched, so on a fresh record the getters
// that read the held rows give 0 or empty text. Mind the order: the rank level comes before the
// star.
void CHeroInfo::InitializeManually(int64_t hero_id, int64_t level_, int64_t rank_level, int64_t rank_star) {
  id = hero_id;
  level = level_;
  strengthenLv = rank_level;
  quality = rank_star;
}

void CHeroInfo::LoadRows() {
  if (id == 0) return;
  hero_wov = Row(wov_hero, id);
  hero_quality_wov = Row(wov_hero_quality, quality);
}

// Stores a lower level as well; the result only tells whether it rose.
bool CHeroInfo::SetLevel(int64_t value) {
  const bool rose = value > level;
  level = value;
  return rose;
}

void CHeroInfo::QualityUp() {
  ++quality;
  // The held row belongs to the old quality; without this lookup GetQualityAbility and GetHpAndAtk
  // would go on using it.
  if (id != 0) hero_quality_wov = Row(wov_hero_quality, quality);
}

int64_t CHeroInfo::GetSoldierId() const { return Int(hero_wov, "Type"); }
std::string CHeroInfo::GetName() const { return g_fnStringFormat(Text(hero_wov, "Name")); }
int64_t CHeroInfo::GetGroupId() const { return Int(hero_wov, "Group"); }
std::string CHeroInfo::GetIcon() const { return Text(hero_wov, "Icon"); }
int64_t CHeroInfo::GetMedalId() const { return Int(hero_wov, "Item_ID"); }
std::pair<int64_t, int64_t> CHeroInfo::GetBasicsUpHpAndAtk() const {
  return {Int(hero_wov, "Hp_up"), Int(hero_wov, "Atk_up")};
}
int64_t CHeroInfo::GetQualityAbility() const { return Int(hero_quality_wov, "Ability"); }
int64_t CHeroInfo::GetQualityUpNum() const { return Int(hero_quality_wov, "Up"); }

// This path and the bust and medal ones come from the id alone, so they also work for a hero
// without rows.
std::string CHeroInfo::GetHeadImg() const { return "/image/icon/hero_head/head_" + std::to_string(id) + ".png"; }
std::string CHeroInfo::GetBustImg() const { return "/image/icon/hero_bust/bust_" + std::to_string(id) + ".png"; }
std::string CHeroInfo::GetMedalImg() const { return "/image/icon/hero_medal/" + std::to_string(id) + ".png"; }
std::string CHeroInfo::GetQualityIcon(int64_t q) { return "/image/gui_2/xcz_icon_di" + std::to_string(q) + ".png"; }
std::string CHeroInfo::GetSeJieImg() const { return "/image/gui_2/xcz_sejie0" + std::to_string(quality) + ".png"; }
std::array<std::string, 3> CHeroInfo::GetBoardIcon() const {
  const std::string q = std::to_string(quality) + ".png";
  return {"/image/gui_2/xcz_kapaidi_1_" + q, "/image/gui_2/xcz_kapaidi_2_" + q, "/image/gui_2/xcz_kapaidi_3_" + q};
}
std::string CHeroInfo::GetRankImg() const { return Text(Row(wov_hero_rank_icon, strengthenLv), "Icon"); }
std::string CHeroInfo::GetActorImg() const { return Text(Row(wov_actor_art, GetSoldierId()), "Icon"); }

std::string CHeroInfo::GetSoldierName() const {
  // A soldier kind's first row is kind * 1000 + 1: kind 3 reads row 3001. GetSoldierUnit forms its
  // id the same way in the actor table.
  return g_fnStringFormat(Text(Row(wov_soldier, GetSoldierId() * 1000 + 1), "Name_lang_id"));
}
int64_t CHeroInfo::GetSoldierUnit() const { return Int(Row(wov_actor, GetSoldierId() * 1000 + 1), "Unit"); }
int64_t CHeroInfo::GetSoldierAddEnergy() const {
  const auto& energy = ZBattleParameter().VANO_PARM_ID_SOLDIER_TEAM_ADD_ENERGY;
  const int64_t kind = GetSoldierId();
  // Kinds count from 1 and the array from 0, so kind 3 reads index 2. Kind 0, which a missing hero
  // row gives, and kinds past the end return 0.
  return kind >= 1 && kind <= static_cast<int64_t>(energy.size()) ? energy[static_cast<std::size_t>(kind - 1)] : 0;
}

std::vector<int64_t> CHeroInfo::GetSkills() const {
  std::vector<int64_t> skills;
  // The hero row holds each skill's base id, and the rank is added to it: base 2010 at rank 3
  // gives 2013. The list has six entries even when the hero row is missing.
  for (int i = 1; i <= 6; ++i) skills.push_back(Int(hero_wov, "Hero_Skill" + std::to_string(i)) + strengthenLv);
  return skills;
}
WovRecordPtr CHeroInfo::GetSkillById(int64_t skill_id) { return Row(wov_hero_skill, skill_id); }
std::string CHeroInfo::GetSkillIcon(int64_t skill_id) { return Text(GetSkillById(skill_id), "Icon"); }
std::string CHeroInfo::GetSkillName(int n) const {
  const std::vector<int64_t> skills = GetSkills();
  if (n < 1 || n > static_cast<int>(skills.size())) return {};
  // The skill's name is a format text that receives the level text and the soldier's name.
  return g_fnStringFormat(Text(GetSkillById(skills[static_cast<std::size_t>(n - 1)]), "Name"), GetSkilLvDesc(),
                          GetSoldierName());
}
std::string CHeroInfo::GetSkilLvDesc() const {
  if (IsStrengthenLvMax()) return "Max";
  // Ranks are stored from 0 and shown from 1, so rank 0 reads as level 1; the top rank shows "Max"
  // instead of a number.
  return g_fnHeroLevelText(strengthenLv + 1);
}
std::string CHeroInfo::GetStrengthenLvDesc() const {
  return IsStrengthenLvMax() ? "Max" : std::to_string(strengthenLv + 1);
}
std::string CHeroInfo::GetFieldSkillImg() const { return GetSkillIcon(Int(hero_wov, "Hero_Skill1")); }
std::string CHeroInfo::GetFieldSkillFullName() const {
  return g_fnStringFormat(Text(GetSkillById(Int(hero_wov, "Hero_Skill1")), "Name"), GetSkilLvDesc());
}
// Takes two steps: the first skill's base row names a battlefield skill in Parameter1_1, and that
// skill's row holds the cost. A gap in either step gives 0.
int64_t CHeroInfo::GetFieldSkillEnergy() const {
  const int64_t field = Int(GetSkillById(Int(hero_wov, "Hero_Skill1")), "Parameter1_1");
  return Int(Row(wov_skill_battlefield, field), "Consume_Point");
}

int64_t CHeroInfo::GetLevelExp(int64_t l) { return Int(Row(wov_hero_exp, l), "Exp"); }
// The amount that fills a level stands in the next level's row: at level 5 it is row 6.
int64_t CHeroInfo::GetUpLevelExp(std::optional<int64_t> l) const { return GetLevelExp(l.value_or(level) + 1); }
int64_t CHeroInfo::GetLevelAbilityByLevel(int64_t l) { return Int(Row(wov_hero_exp, l), "Ability"); }

// The rank whose slot rows apply. At the top rank there is no further step, so the rows of the
// rank before it are used; every other rank uses its own.
int64_t CHeroInfo::GetEquipStrengthenLv() const {
  return strengthenLv == kHeroMaxStrengthenLv ? kHeroMaxStrengthenLv - 1 : strengthenLv;
}
std::array<int64_t, 6> CHeroInfo::GetNeedUpItem() const {
  std::array<int64_t, 6> items{};
  // In this table a row is rank * 10 + soldier kind: rank 2 and kind 3 give row 23. The rank
  // ability table is numbered differently, by rank * 10 + slot.
  const int64_t row = GetEquipStrengthenLv() * 10 + GetSoldierId();
  for (int i = 1; i <= 6; ++i) items[static_cast<std::size_t>(i - 1)] = GetRankItemByIdAndSlot(row, i);
  return items;
}
int64_t CHeroInfo::GetRankItemByIdAndSlot(int64_t row, int slot) {
  return Int(Row(wov_hero_rank, row), "Up_Item_Group" + std::to_string(slot));
}
int64_t CHeroInfo::GetRankAbilityById(int64_t row) { return Int(Row(wov_hero_rank_ability, row), "Ability"); }
int64_t CHeroInfo::GetEquipLevelById(int64_t row) { return Int(Row(wov_hero_rank_ability, row), "Level"); }
int64_t CHeroInfo::GetEquipUnlockLevelevelBySort(int slot) const {
  return GetEquipLevelById(GetEquipStrengthenLv() * 10 + slot);
}
// What one slot adds. The table holds running totals, so the result is the slot's row minus the
// row before it: rank 2, slot 4 is row 24 minus row 23. Slot 1 follows slot 6 of the rank below,
// so rank 2, slot 1 is row 21 minus row 16, and at rank 0 it counts from 0.
int64_t CHeroInfo::GetEquipUpNumByInventoryId(int slot) const {
  const int64_t k = GetEquipStrengthenLv();
  if (slot == 1)
    return GetRankAbilityById(k * 10 + 1) - (strengthenLv != 0 ? GetRankAbilityById((k - 1) * 10 + 6) : 0);
  return GetRankAbilityById(k * 10 + slot) - GetRankAbilityById(k * 10 + slot - 1);
}

// Picks the last total reached. Rank 2 with three items gives row 23; rank 2 with none gives 16,
// the full rank 1; rank 0 with none has no row. It goes by the number of items and not by which
// slots they fill.
std::optional<int64_t> CHeroInfo::GetRankAbilityRow() const {
  if (!strengthen_item.empty()) return strengthenLv * 10 + static_cast<int64_t>(strengthen_item.size());
  if (strengthenLv != 0) return (strengthenLv - 1) * 10 + 6;
  return std::nullopt;
}

// A given level replaces only the level part; quality and rank remain the hero's current ones,
// which allows a preview of another level.
std::pair<int64_t, int64_t> CHeroInfo::GetHpAndAtk(std::optional<int64_t> l) const {
  // The three parts in ten-thousandths (level per ten thousand, quality and rank per cent), so
  // the rounding up is exact.
  const std::optional<int64_t> rank_row = GetRankAbilityRow();
  // For example, a level ability of 2500, a quality ability of 10 and a rank ability of 5 make
  // 2500 + 1000 + 500 = 4000. With an Hp_up of 333 that is 1332000 / 10000 = 133.2, so 134 is
  // added to the base Hp.
  const int64_t parts = GetLevelAbilityByLevel(l.value_or(level)) + GetQualityAbility() * 100 +
                        (rank_row ? GetRankAbilityById(*rank_row) * 100 : 0);
  const auto [hp_up, atk_up] = GetBasicsUpHpAndAtk();
  return {Int(hero_wov, "Hp") + CeilDiv(hp_up * parts, 10000), Int(hero_wov, "Atk") + CeilDiv(atk_up * parts, 10000)};
}

}  // namespace game
