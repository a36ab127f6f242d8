/*
 * Checks three lookups on profile data at the edges of their ranges: how long a hatred mark lasts,
 * the category and name key of a statistic type, and the list a ranking type belongs to.
 */
#include "game/login_res/common/msgprotoclass/profile_value.h"

#include <gtest/gtest.h>

namespace {

using namespace game;

TEST(RoleHatredMark, LapsesOnceItsTimeHasPassed) {
  const int64_t max_time = 3600;
  // The mark is set at 1000 and lasts 3600, so 4599 is its last active second and 4600 the first
  // without it.
  const std::pair<int64_t, bool> cases[] = {{1000, true}, {4599, true}, {4600, false}, {99999, false}};
  for (const auto& [now, active] : cases) {
    CProtoRoleHatred mark;
    mark.RoleId = "281474976710657";
    mark.UpTime = 1000u;
    EXPECT_EQ(IsRoleHatredActive(mark, now, max_time), active) << now;
  }
  // 1000 is within 3600 of zero, so this would be active if an unset time were taken as 0.
  EXPECT_FALSE(IsRoleHatredActive(CProtoRoleHatred{}, 1000, max_time));
}

TEST(PlayerStatistics, CategoryAndNameKeyByType) {
  struct Case {
    int32_t type;
    int32_t category;
    std::optional<std::string_view> key;
  };
  // The category is the type's thousands, even where no name exists: 1012 gives 1 and 999 gives 0.
  const Case cases[] = {
      {1000, 1, "player_atk_power"},
      {1011, 1, "player_assist_defense"},
      {2000, 2, "player_building_debelop_val"},
      {2001, 2, "player_tech_debelop_val"},
      {3004, 3, "player_res_total_Transport"},
      {3008, 3, "player_speed_assist_count"},
      {1012, 1, std::nullopt},
      {999, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StatisticCategory(c.type), c.category) << c.type;
    EXPECT_EQ(StatisticNameKey(c.type), c.key) << c.type;
  }
  int named = 0;
  // Counting over the whole range catches a name added or lost at a type the table leaves out.
  for (int32_t type = 0; type < 4000; ++type) named += StatisticNameKey(type).has_value();
  EXPECT_EQ(named, 23);
}

TEST(RankingLists, AllianceTypesThenPlayerTypes) {
  const std::pair<int32_t, RankingList> cases[] = {
      {0, RankingList::None},   {1, RankingList::Alliance}, {3, RankingList::Alliance}, {4, RankingList::Player},
      {6, RankingList::Player}, {7, RankingList::None},     {-1, RankingList::None},
  };
  for (const auto& [type, list] : cases) EXPECT_EQ(RankingListOf(type), list) << type;
}

}  // namespace
