// The player's properties as the server computes them, by property id, and the display values
// the client derives from them by the formulas of the display table.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace game {

struct CProtoPlayerProperties;
class CWovRecord;

// Property ids (rows of the property table). Soldier families take six slots S, stronghold 1,
// mecha 2, warrior 3, trooper 4, reaper 5, spidercannon 6: level 3000 + S, attack 3010 + S,
// hit points 3020 + S, count 3030 + S.
namespace ZPlayerProperties {
inline constexpr int resource_1_production = 1111, storage_1_production = 1112;
inline constexpr int resource_1_production_addition = 1113, storage_1_production_addition = 1114;
inline constexpr int resource_2_production = 1121, storage_2_production = 1122;
inline constexpr int resource_2_production_addition = 1123, storage_2_production_addition = 1124;
inline constexpr int resource_3_production = 1131, storage_3_production = 1132;
inline constexpr int resource_3_production_addition = 1133, storage_3_production_addition = 1134;
inline constexpr int protection = 1201, collect_efficiency = 1301, collect_capacity = 1302;
inline constexpr int capacity_trade = 1401, tax_reduction = 1402;
inline constexpr int army_count = 2000, reserve = 2001, recruit = 2002;
inline constexpr int march_speed = 2100, march_speed_buff = 2101, speed_buff_collect = 2102, speed_buff_group = 2103;
inline constexpr int group_scale = 2201, group_atk = 2202, units_atk = 2301, units_hp = 2302;
inline constexpr int capacity_loot = 2401, scout_level = 2501;
inline constexpr int stronghold_lv = 3001, mecha_lv = 3002, warrior_lv = 3003, trooper_lv = 3004, reaper_lv = 3005,
                     spidercannon_lv = 3006;
inline constexpr int stronghold_atk = 3011, mecha_atk = 3012, warrior_atk = 3013, trooper_atk = 3014,
                     reaper_atk = 3015, spidercannon_atk = 3016;
inline constexpr int stronghold_hp = 3021, mecha_hp = 3022, warrior_hp = 3023, trooper_hp = 3024, reaper_hp = 3025,
                     spidercannon_hp = 3026;
inline constexpr int stronghold_count = 3031, mecha_count = 3032, warrior_count = 3033, trooper_count = 3034,
                     reaper_count = 3035, spidercannon_count = 3036;
inline constexpr int survivors_deploy = 4001, survivors_count = 4002;
// The bases of the soldier families, to which a slot is added.
inline constexpr int soldier_lv = 3000, soldier_atk = 3010, soldier_hp = 3020, soldier_count = 3030;
}  // namespace ZPlayerProperties

// The member name of a ZPlayerProperties id ("stronghold_atk"); "" for an id that names none.
std::string_view ZPlayerPropertiesName(int64_t id);

// Display ids (rows of the display table).
namespace ZPlayerPropertiesDisplay {
inline constexpr int actual_resource_1_production = 1, actual_storage_1_production = 2;
inline constexpr int actual_resource_2_production = 3, actual_storage_2_production = 4;
inline constexpr int actual_resource_3_production = 5, actual_storage_3_production = 6;
inline constexpr int protection = 7, collect_res_1_buff = 8, collect_res_2_buff = 9, collect_res_3_buff = 10;
inline constexpr int collect_capacity = 11, capacity_trade = 12, tax_reduction = 13, army_count = 14;
inline constexpr int reserve = 15, recruit = 16, march_speed = 17, speed_buff_collect = 18, speed_buff_group = 19;
inline constexpr int group_scale = 20, group_enhancement = 21, support_scale = 22, support_enhancement = 23;
inline constexpr int capacity_loot = 24;
inline constexpr int stronghold_lv = 25, mecha_lv = 26, warrior_lv = 27, trooper_lv = 28, reaper_lv = 29,
                     spidercannon_lv = 30;
inline constexpr int stronghold_atk = 31, mecha_atk = 32, warrior_atk = 33, trooper_atk = 34, reaper_atk = 35,
                     spidercannon_atk = 36;
inline constexpr int stronghold_hp = 37, mecha_hp = 38, warrior_hp = 39, trooper_hp = 40, reaper_hp = 41,
                     spidercannon_hp = 42;
inline constexpr int survivors_deploy = 43;
}  // namespace ZPlayerPropertiesDisplay

// The slot of a soldier type (1 to 6): 1 trooper -> 4, 2 warrior -> 3, 3 spidercannon -> 6,
// 4 reaper -> 5, 5 stronghold -> 1, 6 mecha -> 2; none for another type.
std::optional<int> ESoldierId(int soldier_type);
// The soldier type of a slot (1 to 6); none for another slot.
std::optional<int> ESoldierIdReverse(int slot);
// The property of a soldier type in a family (ZPlayerProperties::soldier_count ...): base + slot.
std::optional<int> g_fnSoldierPropertyId(int family_base, int soldier_type);

// The text of a value in a unit: "0.1" a tenth of it, "%" it and "%", "0.1%" a tenth and "%",
// any other unit the value alone; numbers as g_fnConvertUnitByDigit (value, 10) writes them.
std::string g_fnPropertyUnitText(std::string_view unit, double value);

// One property, from its row of the property table and the server's value.
class CPlayerPropertiesInfo {
 public:
  // Reads the row of the id; a missing row leaves the table's fields empty.
  explicit CPlayerPropertiesInfo(int id);
  // val := the entry's Val; an entry without a value that reads changes nothing (false).
  bool InitFromGameMessage(const CProtoPlayerProperties& entry);

  int GetId() const { return id; }
  int64_t GetVal() const { return val; }
  const std::string& GetName() const { return name; }
  int64_t GetCategory() const { return category; }
  int64_t GetDisplay() const { return display; }
  const std::string& GetSort() const { return sort; }
  int64_t GetType() const { return type; }
  const std::string& GetUnit() const { return unit; }
  int64_t GetMaxValue() const { return static_cast<int64_t>(max_value); }
  double GetOriginalValue() const { return original_value; }
  // The factor and suffix for raw values of the unit: "0.1" 0.1 and ""; "%" 1 and "%" with
  // show_percent, else 0.01 and ""; "0.1%" 0.1 and "%", else 0.001 and ""; none for another unit.
  std::optional<std::pair<double, std::string>> GetUnitCoe(bool show_percent) const;

  int id = 0;
  std::string name;
  int64_t category = 0;
  int64_t display = 0;
  std::string sort;
  int64_t type = 0;
  std::string unit;
  double max_value = 0;
  double original_value = 0;
  int64_t val = 0;
};

// One display value, from its row of the display table.
class CPlayerPropertiesDisplay {
 public:
  explicit CPlayerPropertiesDisplay(const CWovRecord& row);

  // With a value, val := it. Otherwise the formula over the current properties, rounded half
  // up; a formula that does not compute gives 0 and one console line naming the display id.
  void CalculateValue(std::optional<double> value = std::nullopt);

  int GetId() const { return id; }
  const std::string& GetName() const { return name; }
  double GetValue() const { return val; }
  int64_t GetCategory() const { return category; }
  const std::string& GetCalculation() const { return calculation; }
  const std::string& GetUnit() const { return unit; }
  std::string GetUnitValue() const { return g_fnPropertyUnitText(unit, val); }

  int id = 0;
  std::string name;
  int64_t category = 0;
  std::string calculation;
  std::string unit;
  double val = 0;
};

}  // namespace game
