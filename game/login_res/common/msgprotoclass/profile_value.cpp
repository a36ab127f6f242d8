/*
 * Interprets profile values without keeping state: whether a hatred mark still runs, how a
 * statistic is grouped and named, and which ranking list a type selects. A type outside the table
 * or the ranges gives nullopt or None rather than an error.
 */
#include "game/login_res/common/msgprotoclass/profile_value.h"

#include <utility>

#include "game/login_res/common/common_function.h"

namespace game {

namespace {

// Scanned from the top by StatisticNameKey, so a new code needs only a row here; its thousands
// decide the category.
constexpr std::pair<int32_t, std::string_view> kStatisticKeys[] = {
    {1000, "player_atk_power"},
    {1001, "player_total_win"},
    {1002, "player_total_fail"},
    {1003, "player_attack_win"},
    {1004, "player_attack_fail"},
    {1005, "player_defense_win"},
    {1006, "player_defense_fail"},
    {1007, "player_total_kill"},
    {1008, "player_total_death"},
    {1009, "player_aggregate_attack"},
    {1010, "player_aggregate_response"},
    {1011, "player_assist_defense"},
    {2000, "player_building_debelop_val"},
    {2001, "player_tech_debelop_val"},
    {3000, "player_res_total_collect"},
    {3001, "player_res1_total_collect"},
    {3002, "player_res2_total_collect"},
    {3003, "player_res3_total_collect"},
    {3004, "player_res_total_Transport"},
    {3005, "player_res1_total_transport"},
    {3006, "player_res2_total_transport"},
    {3007, "player_res3_total_transport"},
    {3008, "player_speed_assist_count"},
};

}  // namespace

bool IsRoleHatredActive(const CProtoRoleHatred& mark, int64_t now, int64_t max_time) {
  if (!mark.UpTime.has_value()) return false;
  // With max_time 100, a mark set at 500 is active up to 599 and over at 600. An UpTime ahead of
  // now gives a negative age.
  return now - int64_t{mark.UpTime.value()} < max_time;
}

int32_t StatisticCategory(int32_t type) {
  // 1011 falls in category 1 and 3008 in category 3.
  return static_cast<int32_t>(common_function::FloorDiv(type, 1000));
}

std::optional<std::string_view> StatisticNameKey(int32_t type) {
  for (const auto& [t, key] : kStatisticKeys)
    if (t == type) return key;
  return std::nullopt;
}

RankingList RankingListOf(int32_t type) {
  // Both ends are inclusive, so any number between the two enumerators counts as an alliance
  // ranking.
  if (type >= static_cast<int32_t>(ERankingType::AllianceDevRank) &&
      type <= static_cast<int32_t>(ERankingType::AllianceKillRank))
    return RankingList::Alliance;
  if (type >= static_cast<int32_t>(ERankingType::PlayerDevRank) &&
      type <= static_cast<int32_t>(ERankingType::PlayerKillRank))
    return RankingList::Player;
  return RankingList::None;
}

}  // namespace game
