// Inactive skills and the target positions of a cast: an actor's inactive skills go with its
// container to every actor it makes, are never cast by its own attack, and a cast under way
// answers the positions of its targets.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/battle/logic_scene.h"

namespace {

using namespace engine::battle;
using namespace ::testing;

TeamSetup Team(int count, double x, double y, int camp) {
  TeamSetup s;
  s.actor_id = 1001;
  s.count = count;
  s.attrs = {100, 30, 20, 150, 100, 0, 60, 0, 0, 0};
  s.x = x;
  s.y = y;
  s.camp = camp;
  return s;
}

SkillTable Skills() {
  SkillTable table;
  table[7] = {7, SkillKind::Script, 0, 0, 0, 0, 0, "probe", {}, {}};
  table[8] = {8, SkillKind::Damage, 40, 0, 0, 0, 0, "", {}, {}};
  table[9] = {9, SkillKind::Damage, 5, 0, 0, 0, 0, "", {}, {}};
  return table;
}

TEST(InactiveSkills, TeamsAppendedActorsAndFacilitiesKeepThemAndTheHashSeesThem) {
  LogicScene scene(100, 100);
  TeamSetup t = Team(2, 100, 100, 1);
  t.skills = {9};
  t.inactive_skills = {8, 7};
  const Handle team = scene.CreateTeam(t);
  const Handle appended = scene.TeamAppendActor(team);
  FacilitySetup f;
  f.actor_id = 30001;
  f.inactive_skills = {8};
  const Handle facility = scene.CreateFacility(f);
  for (Handle a : scene.FindTeam(team)->actors) {
    EXPECT_THAT(scene.FindActor(a)->skills, ElementsAre(9));
    EXPECT_THAT(scene.FindActor(a)->inactive_skills, ElementsAre(8, 7));
  }
  EXPECT_THAT(scene.FindActor(appended)->inactive_skills, ElementsAre(8, 7));
  EXPECT_THAT(scene.FindActor(scene.FindFacility(facility)->actor)->inactive_skills, ElementsAre(8));

  // The same scene without the inactive skills hashes differently; moving a skill from the
  // active list to the inactive one too.
  const uint64_t with = scene.StateHash();
  scene.FindActor(appended)->inactive_skills.clear();
  EXPECT_NE(scene.StateHash(), with);
  scene.FindActor(appended)->inactive_skills = {7};
  scene.FindActor(appended)->skills = {9, 8};
  EXPECT_NE(scene.StateHash(), with);
}

TEST(InactiveSkills, TheAttackLoopNeverCastsThemAndAForcedCastDoes) {
  LogicScene scene(100, 100);
  scene.SetSkillTable(Skills());
  int probes = 0;
  scene.SetScriptSkill([&](const SkillContext&, const SkillDef&) { ++probes; });
  scene.InitBattleLog(1);
  TeamSetup t = Team(1, 100, 100, 1);
  t.inactive_skills = {7, 8};  // a script skill first: the blow would carry it were it active
  const Handle striker = scene.FindTeam(scene.CreateTeam(t))->actors[0];
  TeamSetup foe = Team(1, 120, 100, -1);
  foe.attrs[kAttrMaxHpBase] = 100000;
  foe.attrs[kAttrAtkBase] = 0;
  const Handle target = scene.FindTeam(scene.CreateTeam(foe))->actors[0];
  scene.Born(scene.FindActor(striker)->container);
  scene.Born(scene.FindActor(target)->container);
  scene.SetTick(true);
  for (int i = 0; i < 30 * 60; ++i) scene.Step();
  EXPECT_EQ(probes, 0);
  for (const std::string& line : scene.BattleLog()) EXPECT_THAT(line, Not(HasSubstr(" cast "))) << line;
  // 60 blows of 20 a second, and nothing else.
  EXPECT_EQ(scene.Attr(target, kAttrHp), 100000 - 60 * 20);

  // Forced, outside a frame, it lands at once.
  const int64_t before = scene.Attr(target, kAttrHp);
  EXPECT_TRUE(scene.ForceCastSkill(striker, scene.FindActor(striker)->inactive_skills[1], {target}, 120, 100, 0));
  EXPECT_EQ(scene.Attr(target, kAttrHp), before - 40);
}

TEST(CastTargetPositions, ACastAnswersItsTargetsOrItsPointAndNothingBetweenCasts) {
  LogicScene scene(100, 100);
  scene.SetSkillTable(Skills());
  const Handle caster = scene.FindTeam(scene.CreateTeam(Team(1, 48, 48, 1)))->actors[0];
  const Handle other = scene.FindTeam(scene.CreateTeam(Team(1, 300, 48, 1)))->actors[0];
  const Handle a = scene.FindTeam(scene.CreateTeam(Team(1, 100, 200, -1)))->actors[0];
  const Handle b = scene.FindTeam(scene.CreateTeam(Team(1, 150, 260, -1)))->actors[0];
  for (Handle h : {caster, other, a, b}) scene.Born(scene.FindActor(h)->container);
  scene.SetPosition(b, 150, 260, 7);

  struct Seen {
    std::vector<std::optional<WorldPoint>> caster;  // targets 0, 1, 2 and -1
    std::optional<WorldPoint> other;
  };
  std::vector<Seen> seen;
  scene.SetScriptSkill([&](const SkillContext& c, const SkillDef&) {
    Seen s;
    for (int n : {0, 1, 2, -1}) s.caster.push_back(scene.CastTargetPosition(c.attacker, n));
    s.other = scene.CastTargetPosition(other, 0);
    seen.push_back(s);
  });

  EXPECT_FALSE(scene.CastTargetPosition(caster, 0));
  ASSERT_TRUE(scene.ForceCastSkill(caster, 7, {}, 10, 20, 30));
  ASSERT_TRUE(scene.ForceCastSkill(caster, 7, {b, a}, 150, 260, 7));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_THAT(seen[0].caster, ElementsAre(WorldPoint{10, 20, 30}, std::nullopt, std::nullopt, std::nullopt));
  EXPECT_THAT(seen[1].caster,
              ElementsAre(WorldPoint{150, 260, 7}, WorldPoint{100, 200, 0}, std::nullopt, std::nullopt));
  EXPECT_FALSE(seen[1].other) << "only the caster is casting";
  EXPECT_FALSE(scene.CastTargetPosition(caster, 0)) << "between casts";

  // A field skill has no casting actor; a cast inside a cast answers the inner one, and the outer
  // one again once the inner has ended.
  seen.clear();
  ASSERT_TRUE(scene.CastFieldSkill(7, 1, 1, 2, 3, {}));
  EXPECT_FALSE(seen.at(0).caster[0]);
  std::vector<std::optional<WorldPoint>> outer_after;
  bool nested = false;
  scene.SetScriptSkill([&](const SkillContext& c, const SkillDef&) {
    if (!nested) {
      nested = true;
      scene.ForceCastSkill(c.attacker, 7, {a}, 0, 0, 0);
      outer_after.push_back(scene.CastTargetPosition(c.attacker, 0));
      return;
    }
    outer_after.push_back(scene.CastTargetPosition(c.attacker, 0));
  });
  ASSERT_TRUE(scene.ForceCastSkill(caster, 7, {}, 5, 6, 0));
  EXPECT_THAT(outer_after, ElementsAre(WorldPoint{100, 200, 0}, WorldPoint{5, 6, 0}));
  EXPECT_FALSE(scene.CastTargetPosition(caster, 0));

  // A callback that throws ends its cast too.
  scene.SetScriptSkill([](const SkillContext&, const SkillDef&) { throw std::runtime_error("script"); });
  EXPECT_THROW(scene.ForceCastSkill(caster, 7, {a}, 0, 0, 0), std::runtime_error);
  EXPECT_FALSE(scene.CastTargetPosition(caster, 0));
}

}  // namespace
