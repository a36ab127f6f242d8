// What the profile records mean: whether a hostile mark still holds, the category and name key
// of a statistic, and which ranking list a ranking type fills.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/login_res/common/msgprotoclass/profile.h"

namespace game {

// A hostile mark holds until `max_time` seconds (ROLE_HATRED_MAX_TIME) have passed since UpTime.
bool IsRoleHatredActive(const CProtoRoleHatred& mark, int64_t now, int64_t max_time);

// A statistic's category: its type divided by 1000, rounded down (1 battle, 2 development,
// 3 resources).
int32_t StatisticCategory(int32_t type);
// The dictionary key of a statistic's name; nothing for a type without one.
std::optional<std::string_view> StatisticNameKey(int32_t type);

enum class ERankingType : int32_t {
  AllianceDevRank = 1,
  AlliancePowerRank = 2,
  AllianceKillRank = 3,
  PlayerDevRank = 4,
  PlayerPowerRank = 5,
  PlayerKillRank = 6,
};

// The list a ranking reply fills: the alliance list for the types 1 to 3, the player list for 4
// to 6, neither for another type.
enum class RankingList { None, Alliance, Player };
RankingList RankingListOf(int32_t type);

}  // namespace game
