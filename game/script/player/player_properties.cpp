/*
 * Turns property rows and server values into the numbers and texts shown for the player. A
 * property takes its description from the property table and its whole-number value from the text
 * of a server entry. A display value is computed from a formula whose operands are the player's
 * properties, looked up through the player attribute of the game client. Property values therefore
 * have to be set before the display values are calculated, and calculated again after a change.
 * The remaining helpers map soldier types to property ids and format a value by its unit.
 */
#include "game/script/player/player_properties.h"

#include <charconv>
#include <cmath>

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/record_text.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_client.h"
#include "game/script/player/player_attribute.h"

namespace game {

namespace {

// Slots by soldier type 1 to 6.
constexpr int kSlotOfType[] = {4, 3, 6, 5, 1, 2};

// Gives a cell as text whether the table holds it as a string or as a number, so a formula cell
// containing just 5 is read as "5". A missing column gives an empty text.
std::string Text(const CWovRecord& row, std::string_view column) {
  if (const WovValue* v = row.Get(column)) {
    if (const auto* s = std::get_if<std::string>(v)) return *s;
    if (auto n = row.GetNumber(column)) return n->ToString();
  }
  return {};
}

// A whole number shows as an integer (15, not 15.0), as the rounded display values are.
std::string UnitNumberText(double value) {
  // The bound lies just below 2^53, up to which a double holds every integer exactly, so the cast
  // loses nothing and cannot overflow. Larger values, fractions and NaN take the floating-point
  // path.
  if (std::nearbyint(value) == value && std::fabs(value) < 9.0e15)
    return g_fnConvertUnitByDigit(static_cast<int64_t>(value), 10);
  return g_fnConvertUnitByDigit(value, 10);
}

}  // namespace

// The range check guards the array index. Type 1 gives slot 4 and type 6 gives slot 2.
std::optional<int> ESoldierId(int soldier_type) {
  if (soldier_type < 1 || soldier_type > 6) return std::nullopt;
  return kSlotOfType[soldier_type - 1];
}

// Searches the same table backwards, so the two directions cannot drift apart: slot 4 gives type
// 1. Each slot from 1 to 6 occurs once, and any other slot gives none.
std::optional<int> ESoldierIdReverse(int slot) {
  for (int type = 1; type <= 6; ++type)
    if (kSlotOfType[type - 1] == slot) return type;
  return std::nullopt;
}

// Slots start at 1, so family_base is the id just before the family's first property. With a base
// of 100, type 3 has slot 6 and gives 106.
std::optional<int> g_fnSoldierPropertyId(int family_base, int soldier_type) {
  const std::optional<int> slot = ESoldierId(soldier_type);
  if (!slot) return std::nullopt;
  return family_base + *slot;
}

// The value arrives in the unit's own steps and is scaled here. For "0.1%", 125 becomes 12.5 with
// a percent sign, while 150 becomes a whole 15 and takes the integer path.
std::string g_fnPropertyUnitText(std::string_view unit, double value) {
  // A tenth by division, so that 125 shows 12.5 exactly.
  if (unit == "0.1") return UnitNumberText(value / 10);
  if (unit == "%") return UnitNumberText(value) + "%";
  if (unit == "0.1%") return UnitNumberText(value / 10) + "%";
  // An empty or unlisted unit shows the number unscaled and without a sign.
  return UnitNumberText(value);
}

// ---------------------------------------------------------------- property

CPlayerPropertiesInfo::CPlayerPropertiesInfo(int property_id) : id(property_id) {
  WovRecordPtr row = wov_player_properties ? wov_player_properties->GetDataSafe(property_id) : nullptr;
  // Without a table or a row the object still exists with its id, and the other fields keep their
  // declared defaults.
  if (!row) return;
  name = Text(*row, "Name_lang_id");
  category = row->GetInt("Category").value_or(0);
  display = row->GetInt("Display").value_or(0);
  sort = Text(*row, "Sort");
  type = row->GetInt("Type").value_or(0);
  unit = Text(*row, "Unit");
  max_value = row->GetFloat("Max_value").value_or(0);
  original_value = row->GetFloat("Original_value").value_or(0);
}

// On false the earlier val stays as it was, so a bad entry cannot overwrite a good value.
bool CPlayerPropertiesInfo::InitFromGameMessage(const CProtoPlayerProperties& entry) {
  if (!entry.Val.has_value()) return false;
  const std::string& text = entry.Val.value();
  int64_t v = 0;
  const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be one number that fits in 64 bits. "-5" passes, while an empty text,
  // "12a", " 12" and "+5" are refused, since from_chars skips no spaces and takes no plus sign.
  if (ec != std::errc() || p != text.data() + text.size()) return false;
  // Stored as sent; max_value is not applied here.
  val = v;
  return true;
}

// Returns the factor for the raw value and the sign to append. For "0.1%" a value of 125 gives
// 12.5 with "%" when show_percent is set, and the plain fraction 0.125 otherwise. None means that
// the value needs no scaling.
std::optional<std::pair<double, std::string>> CPlayerPropertiesInfo::GetUnitCoe(bool show_percent) const {
  if (unit == "0.1") return std::pair{0.1, std::string()};
  if (unit == "%") return show_percent ? std::pair{1.0, std::string("%")} : std::pair{0.01, std::string()};
  if (unit == "0.1%") return show_percent ? std::pair{0.1, std::string("%")} : std::pair{0.001, std::string()};
  return std::nullopt;
}

// ---------------------------------------------------------------- display value

CPlayerPropertiesDisplay::CPlayerPropertiesDisplay(const CWovRecord& row) : id(static_cast<int>(row.id())) {
  name = Text(row, "Name_lang_id");
  category = row.GetInt("Category").value_or(0);
  // The formula is just stored here; CalculateValue evaluates it, as its result depends on the
  // player's current properties.
  calculation = Text(row, "Calculation");
  unit = Text(row, "Unit");
}

// A given value is stored as it is, without rounding, and the formula is skipped. Without one the
// formula decides, and a failure sets 0 instead of keeping the previous value.
void CPlayerPropertiesDisplay::CalculateValue(std::optional<double> value) {
  if (value) {
    val = *value;
    return;
  }
  // Without a client or a player the calculation still runs, but every property operand is
  // reported as absent.
  const CPlayerAttribute* player = g_game_client ? g_game_client->player_attribute.get() : nullptr;
  const record_text::OperandFn property = [player](int64_t property_id) -> std::optional<double> {
    const CPlayerPropertiesInfo* info = player ? player->GetPropertiesInfoById(property_id) : nullptr;
    // None, not 0, tells the evaluator that the property is unknown, so that it can be told apart
    // from a property whose value is 0.
    if (!info) return std::nullopt;
    return static_cast<double>(info->GetVal());
  };
  record_text::Error error;
  std::optional<double> result = record_text::ComputeWith(calculation, property, &error);
  if (result) {
    // Halves go up, also below zero: 2.5 becomes 3 and -2.5 becomes -2, where std::round would
    // give -3.
    const double rounded = std::floor(*result + 0.5);
    // Keeps the result within the range where a double still holds whole numbers exactly, as
    // UnitNumberText expects. Infinity and NaN fail this test too and end in the error path.
    if (std::fabs(rounded) < 9.0e15) {
      val = rounded;
      return;
    }
    error.what = "the result is too large";
  }
  val = 0;
  // Long formulas are cut to 80 characters to keep the console line readable; the id in that line
  // identifies the row.
  const std::string shown = calculation.size() > 80 ? calculation.substr(0, 80) + "..." : calculation;
  Eng().console().Line("CPlayerPropertiesDisplay " + std::to_string(id) + ": the formula \"" + shown +
                       "\" gives 0: " + error.what);
}

// The views point to string literals, so a returned name stays valid for the whole run. An id that
// is not in the table gives an empty view, which callers can test for. A new property needs an
// entry here to have a name.
std::string_view ZPlayerPropertiesName(int64_t id) {
  static const std::pair<int, std::string_view> kNames[] = {
      {ZPlayerProperties::resource_1_production, "resource_1_production"},
      {ZPlayerProperties::storage_1_production, "storage_1_production"},
      {ZPlayerProperties::resource_1_production_addition, "resource_1_production_addition"},
      {ZPlayerProperties::storage_1_production_addition, "storage_1_production_addition"},
      {ZPlayerProperties::resource_2_production, "resource_2_production"},
      {ZPlayerProperties::storage_2_production, "storage_2_production"},
      {ZPlayerProperties::resource_2_production_addition, "resource_2_production_addition"},
      {ZPlayerProperties::storage_2_production_addition, "storage_2_production_addition"},
      {ZPlayerProperties::resource_3_production, "resource_3_production"},
      {ZPlayerProperties::storage_3_production, "storage_3_production"},
      {ZPlayerProperties::resource_3_production_addition, "resource_3_production_addition"},
      {ZPlayerProperties::storage_3_production_addition, "storage_3_production_addition"},
      {ZPlayerProperties::protection, "protection"},
      {ZPlayerProperties::collect_efficiency, "collect_efficiency"},
      {ZPlayerProperties::collect_capacity, "collect_capacity"},
      {ZPlayerProperties::capacity_trade, "capacity_trade"},
      {ZPlayerProperties::tax_reduction, "tax_reduction"},
      {ZPlayerProperties::army_count, "army_count"},
      {ZPlayerProperties::reserve, "reserve"},
      {ZPlayerProperties::recruit, "recruit"},
      {ZPlayerProperties::march_speed, "march_speed"},
      {ZPlayerProperties::march_speed_buff, "march_speed_buff"},
      {ZPlayerProperties::speed_buff_collect, "speed_buff_collect"},
      {ZPlayerProperties::speed_buff_group, "speed_buff_group"},
      {ZPlayerProperties::group_scale, "group_scale"},
      {ZPlayerProperties::group_atk, "group_atk"},
      {ZPlayerProperties::units_atk, "units_atk"},
      {ZPlayerProperties::units_hp, "units_hp"},
      {ZPlayerProperties::capacity_loot, "capacity_loot"},
      {ZPlayerProperties::scout_level, "scout_level"},
      {ZPlayerProperties::stronghold_lv, "stronghold_lv"},
      {ZPlayerProperties::mecha_lv, "mecha_lv"},
      {ZPlayerProperties::warrior_lv, "warrior_lv"},
      {ZPlayerProperties::trooper_lv, "trooper_lv"},
      {ZPlayerProperties::reaper_lv, "reaper_lv"},
      {ZPlayerProperties::spidercannon_lv, "spidercannon_lv"},
      {ZPlayerProperties::stronghold_atk, "stronghold_atk"},
      {ZPlayerProperties::mecha_atk, "mecha_atk"},
      {ZPlayerProperties::warrior_atk, "warrior_atk"},
      {ZPlayerProperties::trooper_atk, "trooper_atk"},
      {ZPlayerProperties::reaper_atk, "reaper_atk"},
      {ZPlayerProperties::spidercannon_atk, "spidercannon_atk"},
      {ZPlayerProperties::stronghold_hp, "stronghold_hp"},
      {ZPlayerProperties::mecha_hp, "mecha_hp"},
      {ZPlayerProperties::warrior_hp, "warrior_hp"},
      {ZPlayerProperties::trooper_hp, "trooper_hp"},
      {ZPlayerProperties::reaper_hp, "reaper_hp"},
      {ZPlayerProperties::spidercannon_hp, "spidercannon_hp"},
      {ZPlayerProperties::stronghold_count, "stronghold_count"},
      {ZPlayerProperties::mecha_count, "mecha_count"},
      {ZPlayerProperties::warrior_count, "warrior_count"},
      {ZPlayerProperties::trooper_count, "trooper_count"},
      {ZPlayerProperties::reaper_count, "reaper_count"},
      {ZPlayerProperties::spidercannon_count, "spidercannon_count"},
      {ZPlayerProperties::survivors_deploy, "survivors_deploy"},
      {ZPlayerProperties::survivors_count, "survivors_count"}};
  // A linear search is enough for a table this small, and it lets the entries stand in any order.
  for (const auto& [value, name] : kNames)
    if (value == id) return name;
  return {};
}

}  // namespace game
