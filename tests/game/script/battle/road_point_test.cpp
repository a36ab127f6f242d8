// Road points and group routes: the three loop kinds, short routes, gaps and independent
// instances.
#include "game/script/battle/road_point.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/battle_field.h"
#include "support/script_error.h"

namespace {

using namespace game;
using namespace ::testing;

class RoadPointTest : public ::testing::Test {
 protected:
  // Makes points 1 to 3 at x = 100, 200 and 300. This can be done in the constructor body because
  // the member bf, and with it the field, is already built by then.
  RoadPointTest() {
    for (int i = 1; i <= 3; ++i) CRoadPoint::Create({{i * 100.0, 0}, i});
  }
  // The map's key is the place in the route, counted from 1, and its value is the index of a road
  // point.
  CRoadPointGroup* Group(int64_t index, ERoadPointGroupLoopType loop, std::map<int, int64_t> points) {
    return CRoadPointGroup::Create({index, static_cast<int>(loop), std::move(points)});
  }
  // The x of the first n points handed out (0 for none).
  static std::vector<int> Walk(CRoadPointGroupInstance& g, int n) {
    // Dividing x by 100 turns a point back into its index. Walking moves the instance on, so a
    // second call continues where the first one stopped.
    std::vector<int> out;
    for (int i = 0; i < n; ++i) {
      const CRoadPointInstance* p = g.GetNext();
      out.push_back(p ? static_cast<int>(p->x) / 100 : 0);
    }
    return out;
  }
  test_support::BattleField bf;
};

TEST_F(RoadPointTest, RoutesFollowTheirLoopKind) {
  struct Case {
    ERoadPointGroupLoopType loop;
    std::map<int, int64_t> points;
    std::vector<int> walk;
  };
  // ForthBack turns at the ends without handing out the end point twice, hence 1, 2, 3, 2, 1. An
  // unknown point is skipped, while -1 or a missing place cuts the route off; if one point is
  // left, even a Circle stops after it.
  const std::vector<Case> cases = {
      {ERoadPointGroupLoopType::ForthBack, {{1, 1}, {2, 2}, {3, 3}}, {1, 2, 3, 2, 1, 2, 3}},
      {ERoadPointGroupLoopType::ForthBack, {{1, 1}, {2, 2}}, {1, 2, 1, 2, 1}},
      {ERoadPointGroupLoopType::Circle, {{1, 1}, {2, 2}, {3, 3}}, {1, 2, 3, 1, 2}},
      {ERoadPointGroupLoopType::None, {{1, 1}, {2, 2}}, {1, 2, 0, 0}},
      {ERoadPointGroupLoopType::Circle, {{1, 1}}, {1, 0, 0}},                 // one point: None
      {ERoadPointGroupLoopType::Circle, {{1, 1}, {2, -1}, {3, 3}}, {1, 0}},   // -1 ends the route
      {ERoadPointGroupLoopType::Circle, {{1, 2}, {2, 9}, {3, 3}}, {2, 3, 2}},  // 9 names no point
      {ERoadPointGroupLoopType::None, {{1, 1}, {2, 2}, {4, 3}}, {1, 2, 0}},   // a gap ends it
  };
  int64_t index = 10;
  for (const Case& c : cases) {
    Group(index, c.loop, c.points);
    auto g = bf.field().mgr_roadpoint.GetGroupInstance(index++);
    ASSERT_TRUE(g);
    EXPECT_THAT(Walk(*g, static_cast<int>(c.walk.size())), ElementsAreArray(c.walk)) << index - 1;
  }
  // Routes are numbered from 10, so 14 is the fifth case, the Circle with a single point. It
  // reports None as its loop kind, and stepping past its end clears the current point.
  auto one = bf.field().mgr_roadpoint.GetGroupInstance(14);
  EXPECT_EQ(one->loop_type(), ERoadPointGroupLoopType::None);
  Walk(*one, 2);
  EXPECT_EQ(one->GetCurrent(), nullptr);
}

TEST_F(RoadPointTest, InstancesAdvanceIndependentlyAndLookupsMissQuietly) {
  Group(20, ERoadPointGroupLoopType::Circle, {{1, 1}, {2, 2}, {3, 3}});
  auto a = bf.field().mgr_roadpoint.GetGroupInstance(20);
  auto b = bf.field().mgr_roadpoint.GetGroupInstance(20);
  Walk(*a, 2);
  EXPECT_EQ(a->GetCurrent()->x, 200);
  // A new instance has no current point until its first GetNext, however far another instance of
  // the same group has walked.
  EXPECT_EQ(b->GetCurrent(), nullptr);
  EXPECT_EQ(b->GetNext()->x, 100);
  EXPECT_EQ(bf.field().mgr_roadpoint.GetGroupInstance(21), nullptr);
  EXPECT_EQ(bf.field().mgr_roadpoint.GetRoadPointInstance(7), nullptr);
  EXPECT_FALSE(bf.field().mgr_roadpoint.GetRoadPointPosition(7));
  EXPECT_EQ(bf.field().mgr_roadpoint.GetRoadPointPosition(2)->first, 200);
  // An index of -1 quietly yields no point, but using index 1 again, which the fixture has already
  // taken, is a script error.
  EXPECT_EQ(CRoadPoint::Create({{0, 0}, -1}), nullptr);
  EXPECT_THAT(test_support::ScriptErrorOf([] { CRoadPoint::Create({{0, 0}, 1}); }), ::testing::HasSubstr("repeated"));
}

}  // namespace
