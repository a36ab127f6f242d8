/*
 * Checks the rules kept by the bookmark helpers of game::world_record: display order, whether a
 * shared bookmark still matches what stands on its grid, the bookmark limit, the picture box and
 * the depth number. Small builders fill records with just the fields a rule reads, and the tests
 * run the helpers over tables of expected answers. No engine is started and no state passes from
 * one test to the next.
 */
#include "game/login_res/common/bookmark_record_value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/script/game_enum.h"
#include "support/record_order.h"

namespace {

using namespace game::world_record;
using game::CProtoCoordinateInfo;
using game::EHexaObjectType;

CProtoCoordinateInfo Bookmark(const char* id, int32_t top, uint32_t top_time, uint32_t made) {
  CProtoCoordinateInfo b;
  b.CoordinateID = id;
  b.TopStatus = top;
  b.TopTime = top_time;
  b.CollectionTime = made;
  return b;
}

TEST(WorldRecordBookmark, PinnedNewestFirstThenTheRestNewestFirst) {
  game::msgproto::List<CProtoCoordinateInfo> list = {
      Bookmark("1", 0, 0, 500),   Bookmark("2", 1, 100, 10),  Bookmark("3", 0, 0, 900),
      Bookmark("4", 1, 300, 1),   Bookmark("10", 0, 0, 500), Bookmark("9", 0, 0, 500),
  };
  // Pinned entries lead by TopTime, so "4" (300) precedes "2" (100) although they were made at 1
  // and 10. The rest go by CollectionTime: "3" (900), then the three made at 500.
  std::sort(list.begin(), list.end(), CoordinateShownBefore);
  // Equal times fall back to the id as a number, so "9" comes before "10".
  EXPECT_EQ(FieldOrder(list, &CProtoCoordinateInfo::CoordinateID), (std::vector<std::string>{"4", "2", "3", "1", "9", "10"}));
}

TEST(WorldRecordBookmark, SharedBookmarkMatchesWhatStandsThereByKind) {
  const auto spot = [](EHexaObjectType type, int32_t tid, const char* role, const char* alliance) {
    CProtoCoordinateInfo b;
    b.TypeID = static_cast<int>(type);
    b.Tid = tid;
    b.RoleID = role;
    b.AllianceId = alliance;
    return b;
  };
  using T = EHexaObjectType;
  const struct {
    CProtoCoordinateInfo now;
    bool same;
  } cases[] = {
      {spot(T::CollectionPoint, 2001, "5", "7"), true},
      {spot(T::CollectionPoint, 2002, "5", "7"), false},  // another Tid
      {spot(T::CollectionPoint, 2001, "6", "7"), false},  // another gatherer
      {spot(T::CollectionPoint, 2001, "5", "8"), true},   // the alliance is not compared
      {spot(T::MainBase, 2001, "5", "7"), false},         // another kind
  };
  const auto shared = spot(T::CollectionPoint, 2001, "5", "7");
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(CoordinateSameOccupant(shared, cases[i].now), cases[i].same) << i;

  // For this kind the Tid and the alliance must agree, while the role may differ: "0" against "9"
  // still matches.
  const auto territory = spot(T::AllianceCollectionPoint, 4001, "0", "7");
  EXPECT_TRUE(CoordinateSameOccupant(territory, spot(T::AllianceCollectionPoint, 4001, "9", "7")));
  EXPECT_FALSE(CoordinateSameOccupant(territory, spot(T::AllianceCollectionPoint, 4001, "0", "8")));
  EXPECT_FALSE(CoordinateSameOccupant(territory, spot(T::AllianceCollectionPoint, 4002, "0", "7")));

  const auto base = spot(T::MainBase, 1, "5", "7");
  EXPECT_TRUE(CoordinateSameOccupant(base, spot(T::MainBase, 2, "5", "0"))) << "only the owner counts";
  EXPECT_FALSE(CoordinateSameOccupant(base, spot(T::MainBase, 1, "6", "7")));

  const auto fort = spot(T::Spectacle, 1000, "0", "7");
  EXPECT_TRUE(CoordinateSameOccupant(fort, spot(T::Spectacle, 1001, "3", "8"))) << "the kind is enough";
  EXPECT_FALSE(CoordinateSameOccupant(fort, spot(T::None, 1000, "0", "7")));
}

TEST(WorldRecordBookmark, LimitRefusesOnlyANewGrid) {
  // The arguments are the bookmarks held, the limit, and whether the grid already has one.
  // Replacing adds nothing to the count, so 20 of 20 refuses only a new grid.
  EXPECT_TRUE(CoordinateLimitReached(20, 20, false));
  EXPECT_FALSE(CoordinateLimitReached(20, 20, true)) << "the grid's bookmark is replaced";
  EXPECT_FALSE(CoordinateLimitReached(19, 20, false));
}

TEST(WorldRecordBookmark, CapturedBoxIsTheFootprintPlusOneGrid) {
  EXPECT_EQ(CoordinateArtBox(10, 20, std::nullopt), (GridBox{9, 19, 11, 21})) << "3 x 3 without an object";
  // A footprint reaching two grids left and one grid down of the bookmarked grid.
  EXPECT_EQ(CoordinateArtBox(10, 20, GridBounds{8, 10, 20, 21}), (GridBox{7, 18, 13, 22}));
  // Adding the margin to the largest int32_t would overflow, so the edge stays at the maximum.
  EXPECT_EQ(CoordinateArtBox(std::numeric_limits<int32_t>::max(), 0, std::nullopt).to_x,
            std::numeric_limits<int32_t>::max());

  game::CProtoCoordinateCollectionArt art;
  // A box needs from below to on both axes; an equal or reversed pair on one axis is enough to
  // refuse it.
  const struct {
    int32_t from_x, from_y, to_x, to_y;
    bool drawn;
  } boxes[] = {{9, 19, 11, 21, true}, {11, 19, 11, 21, false}, {9, 21, 11, 21, false}, {12, 19, 11, 21, false}};
  for (const auto& b : boxes) {
    art.FromX = b.from_x;
    art.FromY = b.from_y;
    art.ToX = b.to_x;
    art.ToY = b.to_y;
    EXPECT_EQ(CoordinateArtDrawable(art), b.drawn) << b.from_x << "," << b.from_y;
  }
  EXPECT_FALSE(CoordinateArtDrawable(game::CProtoCoordinateCollectionArt{}));
}

TEST(WorldRecordBookmark, DepthIsTenThousandthsRoundedDown) {
  // Rounding goes towards minus infinity: -0.00001 is -0.1 ten-thousandths and becomes -1, where a
  // plain cast would give 0. Large finite values stop at the int32_t maximum, but NaN and infinity
  // become 0.
  const std::pair<double, int32_t> cases[] = {
      {0.12345, 1234}, {0.0, 0},   {-0.00001, -1}, {1.0, 10000},
      {1e12, std::numeric_limits<int32_t>::max()}, {std::nan(""), 0}, {INFINITY, 0},
  };
  for (const auto& [depth, sent] : cases) EXPECT_EQ(CoordinateArtDepth(depth), sent) << depth;
}

}  // namespace
