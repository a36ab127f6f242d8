// Facilities: the PvE and PvP factories, owners by camp, the grid position, the death signal of
// an indexed facility and mark targets.
#include "game/script/battle/logic_facility.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "game/script/battle/battle_unit_data.h"
#include "game/script/battle/battle_logic_interface.h"
#include "support/battle_field.h"
#include "support/script_error.h"

namespace {

using namespace game;
using namespace ::testing;

// Leaves index, data id and attributes unset, and tests add what they need. The PvE factory takes
// the record by reference and rewrites its position, so each call should get a fresh one.
SFacilityParam Pve(int64_t actor_id, double x, double y, int camp) {
  SFacilityParam p;
  p.actor_id = actor_id;
  p.position = {x, y};
  p.camp_id = camp;
  return p;
}

class LogicFacilityTest : public ::testing::Test {
 protected:
  test_support::BattleField bf;
};

TEST_F(LogicFacilityTest, APveRecordWithoutIndexGivesAPlainFacilityOnTheCellOfItsPoint) {
  SFacilityParam p = Pve(563000, 250, 130, 1);
  // Converts the world point (250, 130) to cell (10, 5) and stores it back into p. Passing the
  // same record again would treat the cell as a world point.
  CLogicFacility* f = g_fnCreatePveIndexedFacility(p);
  ASSERT_NE(f, nullptr);
  // The indexed class is used only when the record brings an index.
  EXPECT_EQ(dynamic_cast<CIndexedFacilityObject*>(f), nullptr);
  // Even a plain facility has an index, drawn from above SIGNAL::CUSTOMIZED.
  EXPECT_GT(f->index(), SIGNAL::CUSTOMIZED);
  EXPECT_EQ(p.position.x, 10);  // grid coordinates afterwards
  EXPECT_EQ(p.position.y, 5);
  CLogicActor* actor = f->GetActor();
  ASSERT_NE(actor, nullptr);
  EXPECT_EQ(actor->GetGridPosition(), std::pair(10, 5));
  // The record has no attributes, so the maximum HP comes from the actor's table row.
  EXPECT_EQ(actor->GetAttrInt(engine::battle::kAttrMaxHpBase), 900);
  EXPECT_TRUE(actor->IsActived());  // in the battle at once
  EXPECT_EQ(actor->GetTypeId(), 563);
  EXPECT_EQ(actor->GetLevel(), 0);
  EXPECT_EQ(actor->GetEverContainer(), f);
  EXPECT_EQ(g_fnFindContainerById(f->GetId()), f);
}

TEST_F(LogicFacilityTest, OwnersGoByCampAndEveryOtherCampBelongsToTheRobot) {
  struct Case {
    int camp;
    const char* owner;
  };
  // Camp 1 is the local player's. The other camps, 0 and 2 included, go to the robot "1024", not
  // just the opposing -1.
  for (const Case& c : {Case{1, "10001"}, Case{-1, "1024"}, Case{0, "1024"}, Case{2, "1024"}}) {
    SFacilityParam p = Pve(30001, 100, 100, c.camp);
    CLogicFacility* f = g_fnCreatePveIndexedFacility(p);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->GetActor()->GetPlayerId(), c.owner) << c.camp;
    EXPECT_EQ(f->GetCampId(), c.camp);
    // Clears the point (100, 100) for the next case, which builds in the same place.
    f->Delete();
  }
  // The PvP factory reads the position as a grid cell, so (3, 4) stays (3, 4) where the PvE
  // factory would convert it.
  SFacilityParam pvp = Pve(30001, 3, 4, -1);
  pvp.attr_arr = {{0, 10}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}};
  pvp.index = 40;
  CIndexedFacilityObject* indexed = g_fnCreatePvpIndexedFacility(pvp);
  EXPECT_EQ(indexed->GetActor()->GetPlayerId(), "1024");
  EXPECT_EQ(indexed->GetActor()->GetGridPosition(), std::pair(3, 4));
}

TEST_F(LogicFacilityTest, OutlandishRecordsStayWithinTheLogicsRange) {
  SFacilityParam p = Pve(30001, 0, 0, -1);
  // Pairs of attribute id and value. Values are limited to plus or minus 10^12, NaN becomes 0 and
  // fractions are cut off, so 2.9 gives 2. Converting such doubles to an integer directly would be
  // undefined behaviour.
  p.attr_arr = {{0, 1e300}, {1, NAN}, {2, -1e300}, {3, 2.9}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}};
  p.position = {1e300, NAN};
  CIndexedFacilityObject* f = g_fnCreatePvpIndexedFacility(p);
  CLogicActor* a = f->GetActor();
  EXPECT_EQ(a->GetAttrInt(0), 1000000000000);
  EXPECT_EQ(a->GetAttrInt(1), 0);
  EXPECT_EQ(a->GetAttrInt(2), -1000000000000);
  EXPECT_EQ(a->GetAttrInt(3), 2);
  // Whatever cell the position ends up as, it must lie off the map and not pass for a real one.
  EXPECT_FALSE(bf.logic().Grid().InMap(a->GetGridPosition().first, a->GetGridPosition().second));
  a->SetPosition(NAN, 0, 0);  // refused: the actor stays
  // An infinite goal gives no path, so the steps below have nothing to walk along.
  a->TryMove(INFINITY, 0);
  EXPECT_FALSE(a->HasMovingPath());
  bf.Steps(3);
  EXPECT_EQ(a->GetOrientVectUnit(), std::pair(-1.0, 0.0));
}

TEST_F(LogicFacilityTest, AnUnknownActorIdBuildsNothing) {
  // Type 10 at level 9 makes actor id 10009, which has no row.
  SFacilityParam p = Pve(CLogicActor::GetActorIdByTypeIdAndLevel(10, 9), 0, 0, 1);
  EXPECT_EQ(g_fnCreatePveIndexedFacility(p), nullptr);
  EXPECT_THAT(bf.Lines(), Contains("error!!!!  g_fnCreatePveIndexedFacility fail facility_param.actor_id \t10009"));
  // The failed call must not leave a half-built facility in the object table.
  EXPECT_TRUE(bf.field().GetLogicObjectTable().empty());
  // A building of type 10 at level 3 is actor 10003, which the table has.
  SFacilityParam ok = Pve(CLogicActor::GetActorIdByTypeIdAndLevel(10, 3), 0, 0, 1);
  EXPECT_EQ(*ok.actor_id, 10003);
  EXPECT_NE(g_fnCreatePveIndexedFacility(ok), nullptr);
}

TEST_F(LogicFacilityTest, AnIndexedFacilitySendsMinusItsIndexOnceWhenItDies) {
  SFacilityParam p = Pve(30001, 100, 100, -1);
  p.index = 12;
  p.data_id = 30;
  // The PvE factory returns the base type for both classes; the cast succeeds here because the
  // record has an index.
  auto* f = dynamic_cast<CIndexedFacilityObject*>(g_fnCreatePveIndexedFacility(p));
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->data_id(), 30);
  int signals = 0;
  // The signal id is the negated index, so facility 12 reports its death as -12.
  bf.field().mgr_gametrigger.RegisterSignal(-12, nullptr, nullptr, [&](const SSignal&) { ++signals; });
  CLogicActor* actor = f->GetActor();
  actor->Dead();
  // A second death of the same actor must not send the signal again, or triggers counting
  // destroyed facilities would count it twice.
  actor->Dead();
  EXPECT_EQ(signals, 1);
  EXPECT_TRUE(f->IsDead());
  bf.Steps(1);
  // Removal waits for the next step, and then both the index lookup and the object table have let
  // go of the facility.
  EXPECT_EQ(bf.field().GetIndexedObject(12), nullptr);
  EXPECT_TRUE(bf.field().GetLogicObjectTable().empty());
}

TEST_F(LogicFacilityTest, MarkTargetsGoToItsActorWhileItHasOne) {
  SFacilityParam p = Pve(30001, 100, 100, -1);
  CLogicFacility* f = g_fnCreatePveIndexedFacility(p);
  SFacilityParam q = Pve(30001, 300, 100, 1);
  CLogicFacility* target = g_fnCreatePveIndexedFacility(q);
  f->SetMarkTarget(target->GetActor());
  EXPECT_EQ(f->GetActor()->GetMarkTarget(), target->GetActor());
  // Only the actor goes. The facility object stays valid, and its GetActor answers null from now
  // on.
  f->GetActor()->Delete();
  f->SetMarkTarget(nullptr);  // its actor is gone: nothing happens
  EXPECT_EQ(f->GetActor(), nullptr);
}

// A building of the type and level at grid cell (12, 7) with ten attributes and two skills.
CBattleBuildingData Building(int64_t tid, int64_t level) {
  SBattleBuilding b;
  b.BuildingId = tid;
  b.Level = level;
  b.PosX = 12;
  b.PosY = 7;
  CProtoBattleAttr& a = b.BattleAttr;
  a.MaxHp = 2500;
  a.AttackRange = 200;
  a.Attack = 31;
  a.Sight = 240;
  a.AttackFrequency = 60;
  a.Defense = 21;
  a.DefenseType = 2;
  // The order matters: it becomes the slot order of the actor's active skills, so 20002 answers
  // for slot 1.
  for (int64_t skill : {40001, 20002}) {
    CProtoMessageN32 s;
    s.Value = static_cast<int32_t>(skill);
    a.MessageN32.push_back(s);
  }
  return CBattleBuildingData(b);
}

TEST_F(LogicFacilityTest, ABuildingsBattleDataBuildsAFacilityOnlyWhenBothTablesHaveItsRows) {
  CIndexedFacilityObject* f = g_fnCreatePvpFacilityByBattleData(Building(31, 2), 7);
  ASSERT_NE(f, nullptr);
  // Type 31 at level 2 is actor 31 * 1000 + 2. The data id keeps the bare type.
  EXPECT_EQ(f->actor_id(), 31002);
  EXPECT_EQ(f->data_id(), 31);
  EXPECT_EQ(f->index(), 7);
  EXPECT_EQ(f->GetCampId(), -1);
  EXPECT_EQ(f->GetActor()->GetPlayerId(), "1024") << "camp -1 is not the local player's";
  EXPECT_EQ(f->GetActor()->GetGridPosition(), std::pair(12, 7)) << "the building's cell, unchanged";
  // The building's own attributes are used in place of those in the actor's table row.
  EXPECT_EQ(f->GetActor()->GetAttrInt(engine::battle::kAttrMaxHpBase), 2500) << "the building's attributes";
  EXPECT_EQ(f->GetActor()->GetAttrInt(engine::battle::kAttrDefBase), 21);
  EXPECT_THAT(f->array_skill(), ::testing::ElementsAre(40001, 20002));
  EXPECT_EQ(f->GetActor()->GetActiveSkillId(1), 20002);
  EXPECT_EQ(bf.field().GetIndexedObject(7), f);

  // Without either row nothing is built, and one line says why.
  struct Case {
    int64_t tid, level;
    const char* line;
  };
  // Type 31 was built above at level 2, so at level 3 just the actor row is lacking. Type 401
  // fails on the building table instead.
  for (const Case& c : {Case{31, 3, "building type 31 level 3: actor 31003 has no row; no facility is built"},
                        Case{401, 1, "building type 401 level 1: the outdoor building table has no such type; "
                                     "no facility is built"}}) {
    // Both counts are taken anew for each case, so the checks below see what this case alone
    // added.
    const std::size_t objects = bf.field().GetLogicObjectTable().size();
    const std::size_t lines = bf.Lines().size();
    EXPECT_EQ(g_fnCreatePvpFacilityByBattleData(Building(c.tid, c.level), std::nullopt), nullptr) << c.line;
    const CBattleBuildingData data = Building(c.tid, c.level);
    EXPECT_EQ(g_fnCreateGuideFacilityByBattleData(&data, 1, std::nullopt), nullptr) << c.line;
    EXPECT_EQ(bf.field().GetLogicObjectTable().size(), objects);
    const std::vector<std::string> all = bf.Lines();
    // The same line twice: once from the PvP form and once from the guide form, which share the
    // reason for refusing.
    EXPECT_THAT(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(lines), all.end()),
                ::testing::ElementsAre(c.line, c.line));
  }
}

TEST_F(LogicFacilityTest, TheGuideFormPutsTheFacilityInTheGivenCampAndWantsItsData) {
  const CBattleBuildingData data = Building(31, 2);
  CIndexedFacilityObject* mine = g_fnCreateGuideFacilityByBattleData(&data, 1, std::nullopt);
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(mine->GetCampId(), 1);
  EXPECT_EQ(mine->GetActor()->GetPlayerId(), "10001") << "the local player's camp";
  EXPECT_GT(mine->index(), SIGNAL::CUSTOMIZED) << "a fresh index";
  // The camp is passed through as given, even one like -3 that is neither side's usual number.
  EXPECT_EQ(g_fnCreateGuideFacilityByBattleData(&data, -3, 9)->GetCampId(), -3);
  // Null data is a script error, unlike a lacking table row, which prints a line and returns
  // nullptr.
  EXPECT_THAT(test_support::ScriptErrorOf([] { g_fnCreateGuideFacilityByBattleData(nullptr, 1, std::nullopt); }),
              ::testing::HasSubstr("no building battle data"));
}

}  // namespace
