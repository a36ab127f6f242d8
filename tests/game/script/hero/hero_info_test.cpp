// The hero record over the sample hero tables: rank slots and skills, the stats' rank row, the
// experience room up to the cap and the three growth checks.
#include <gtest/gtest.h>

#include <array>

#include "game/login_res/common/language.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/game_client.h"
#include "game/script/hero/hero_info.h"
#include "game/script/player/player_attribute.h"
#include "support/game_road.h"
#include "support/owned_heroes.h"

namespace {

using namespace game;
using test_support::HeroData;

// Builds hero records straight from protocol data over the sample tables and checks what they
// compute. The stats follow from the record and its table rows alone. The growth checks also read
// the player's level and the backpack through the game client, so CommandPost and Hold must set
// these before a check is asked.
class HeroInfoTest : public test_support::GameRoad {
 protected:
  // The hero texts are loaded as well, because the skill names below are compared as finished text
  // and not as keys.
  void SetUp() override {
    BootToLogin();
    LoadGame();
    CLanguageMgr::Get().AddFileByResource("/language/lang_heroes.xml");
  }
  // The player's level stands for the Command Post's until the city knows one.
  void CommandPost(int level) { g_game_client->player_attribute->level = level; }
  // Sets the number held and does not add to it: holding 1 after 3 leaves 1, and 0 takes the item
  // away.
  void Hold(int32_t item, int32_t count) { g_game_client->mgr_back_pack->CreateItem(item, count); }
};

TEST_F(HeroInfoTest, TheTopRankShowsTheSlotsOfRankNineAndMaxSkills) {
  const CHeroInfo top(HeroData(1, 60, 6, 10));
  const CHeroInfo mid(HeroData(1, 30, 3, 4));
  const std::array<int64_t, 6> rank_items = {6001, 5001, 3001, 2001, 2002, 1501};
  // Rank 10 is the end and has no slots of its own, so the slots of rank 9 stay on show.
  EXPECT_EQ(top.GetEquipStrengthenLv(), 9);
  EXPECT_EQ(top.GetNeedUpItem(), rank_items);
  // The row is ten times the rank plus the slot: 9 and 1 give 91, and below 4 and 2 give 42.
  EXPECT_EQ(top.GetEquipUnlockLevelevelBySort(1), 46) << "row 91";
  EXPECT_EQ(top.GetSkilLvDesc(), "Max");
  EXPECT_EQ(top.GetStrengthenLvDesc(), "Max");
  EXPECT_EQ(top.GetSkills(), (std::vector<int64_t>{10210, 10230, 10250, 10270, 10290, 10310}));
  EXPECT_EQ(mid.GetEquipStrengthenLv(), 4);
  EXPECT_EQ(mid.GetEquipUnlockLevelevelBySort(2), 22) << "row 42";
  EXPECT_EQ(mid.GetSkilLvDesc(), "Lv.5");
  // The rank is added to the skill's base row: 10200 and 4 here, 10200 and 10 for the top hero
  // above. The level shown is one more than the rank, so rank 4 reads Lv.5.
  EXPECT_EQ(mid.GetSkills().front(), 10204);
  EXPECT_EQ(mid.GetSkillName(3), "Rally Lv.5 of Trooper");
  EXPECT_EQ(mid.GetFieldSkillFullName(), "Barrage Lv.5") << "the field skill is the base row";
  EXPECT_EQ(mid.GetFieldSkillEnergy(), 20);
}

TEST_F(HeroInfoTest, TheRankPartOfTheStatsComesFromTheItemsPutOrTheFullRankBelow) {
  // Hero 1: Hp 1010 + 200 x parts, Atk 101 + 20 x parts; level 3 adds 0.1, quality 1 nothing.
  struct Case {
    const char* name;
    int32_t rank;
    int items;
    std::optional<int64_t> row;
    std::pair<int64_t, int64_t> hp_atk;
  } cases[] = {
      {"rank 0, nothing put: no rank part", 0, 0, std::nullopt, {1030, 103}},
      {"rank 3, nothing put: the whole of rank 2", 3, 0, 26, {1390, 139}},
      {"rank 3, two items put", 3, 2, 32, {1430, 143}},
  };
  // Row 26 is slot 6 of rank 2, the full rank below; row 32 is rank 3 with two items. Row 26 adds
  // 1.8 parts to the 0.1 of level 3, so Hp is 1010 + 200 x 1.9 = 1390 and Atk 101 + 20 x 1.9 =
  // 139. Row 32 adds 2.0, which gives 1430 and 143.
  for (const Case& c : cases) {
    CProtoHeroBaseData data = HeroData(1, 3, 1, c.rank);
    for (int i = 0; i < c.items; ++i) data.AddHeroStrengthenItem().Value = 6001 + i;
    const CHeroInfo hero(data);
    EXPECT_EQ(hero.GetRankAbilityRow(), c.row) << c.name;
    EXPECT_EQ(hero.GetHpAndAtk(), c.hp_atk) << c.name;
  }
  const CHeroInfo hero(HeroData(1, 3, 1, 0));
  // The level can be given without changing the record: level 11 adds 0.5, so 1010 + 100 and 101 +
  // 10.
  EXPECT_EQ(hero.GetHpAndAtk(11), (std::pair<int64_t, int64_t>{1110, 111})) << "at another level";
  // Slot gains: slot 1 over the full rank below, the others over the slot before.
  EXPECT_EQ(CHeroInfo(HeroData(1, 3, 1, 3)).GetEquipUpNumByInventoryId(1), 10);
  // Rank 0 has no rank below it, so the first slot counts from nothing.
  EXPECT_EQ(CHeroInfo(HeroData(1, 3, 1, 0)).GetEquipUpNumByInventoryId(1), 10);
  EXPECT_EQ(CHeroInfo(HeroData(1, 3, 1, 3)).GetEquipUpNumByInventoryId(4), 10);
}

// The sample abilities divide evenly; one that does not shows each stat rounded up on its own.
TEST_F(HeroInfoTest, StatsOfAnAbilityThatDoesNotDivideEvenlyRoundUp) {
  ASSERT_TRUE(CWovAccessorFinder::Get().ReplaceFromServer(
      "hero_exp.wov", "wov 1\nId:INT\tAbility:INT\tExp:INT\n1\t0\t0\n2\t1234\t200\n3\t5050\t300\nend\n"));
  // Quality 1 and rank 0 add nothing, which leaves the level's ability, in ten-thousandths, as the
  // only part. Level 3 pairs an exact 101 with a 10.1: the whole number must stay, while the other
  // goes up to 11.
  struct Case {
    int32_t level;
    std::pair<int64_t, int64_t> hp_atk;
  } cases[] = {
      {2, {1010 + 25, 101 + 3}},  // 200 x 0.1234 = 24.68, 20 x 0.1234 = 2.468
      {3, {1010 + 101, 101 + 11}},  // 101 exactly, 10.1
      {1, {1010, 101}},
  };
  for (const Case& c : cases) EXPECT_EQ(CHeroInfo(HeroData(1, c.level)).GetHpAndAtk(), c.hp_atk) << c.level;
}

// The cap is twice the post's level. Below a cap of 20, level 19 still takes 2000 and level 20
// another 2100; less the 100 gathered and the one point kept short of 21, that makes 3999. At a
// cap of 60 no level follows, so level 59 takes its full 6000 with no point held back.
TEST_F(HeroInfoTest, ExperienceRoomStopsOnePointShortOfTheLevelAboveTheCap) {
  struct Case {
    const char* name;
    int post;
    int32_t level, exp;
    int64_t room;
    bool can_use;
  } cases[] = {
      {"cap 20, one point short of 21", 10, 20, 2099, 0, false},
      {"cap 20, at the start of 20", 10, 20, 0, 2099, true},
      {"cap 20, below it", 10, 19, 100, 2000 + 2100 - 100 - 1, true},
      {"cap 60, level 59: exactly up to 60", 30, 59, 0, 6000, true},
      {"cap 60, level 60: the last level takes none", 30, 60, 0, 0, false},
  };
  for (const Case& c : cases) {
    CommandPost(c.post);
    const CHeroInfo hero(HeroData(1, c.level, 1, 0, c.exp));
    EXPECT_EQ(hero.GetMaxLv(), 2 * c.post) << c.name;
    EXPECT_EQ(hero.GetExpNumToCurMax(), c.room) << c.name;
    EXPECT_EQ(hero.CanUseExp(), c.can_use) << c.name;
  }
  EXPECT_EQ(CHeroInfo(HeroData(1, 60)).GetUpLevelExp(), 0) << "no row 61: 0";
  EXPECT_EQ(CHeroInfo::GetLevelExp(61), 0);
}

TEST_F(HeroInfoTest, GrowthChecks) {
  // Puts the cap at 20, so level 19 can still rise and level 20 cannot.
  CommandPost(10);
  Hold(5002, 3);  // 3000 experience in items
  EXPECT_FALSE(CHeroInfo(HeroData(1, 20)).CheckCanUpgrade()) << "at the cap, whatever is held";
  EXPECT_TRUE(CHeroInfo(HeroData(1, 19, 1, 0, 1999)).CheckCanUpgrade()) << "2000 fills level 19; gathered exp is not counted";
  Hold(5002, 1);
  // One item is worth 1000 experience, half of what level 19 needs.
  EXPECT_FALSE(CHeroInfo(HeroData(1, 19)).CheckCanUpgrade()) << "1000 of 2000";

  // More than enough medals, so the refusal at quality 6 can come only from the table's 0, which
  // means there is no further quality.
  Hold(701, 50);
  EXPECT_FALSE(CHeroInfo(HeroData(1, 19, 6)).CheckQualityCanUp()) << "Up 0 at quality 6";
  EXPECT_TRUE(CHeroInfo(HeroData(1, 19, 1)).CheckQualityCanUp());
  Hold(701, 9);
  EXPECT_FALSE(CHeroInfo(HeroData(1, 19, 1)).CheckQualityCanUp()) << "9 of 10 medals";

  // Slot 1 of rank 0 needs 6001, which composes from 5 of 5001 and 3 of 3001.
  const CHeroInfo hero(HeroData(1, 1));
  EXPECT_FALSE(hero.CheckCanEquip());
  Hold(5001, 5);
  Hold(3001, 2);
  EXPECT_FALSE(hero.CheckCanEquip()) << "one part short";
  Hold(3001, 3);
  EXPECT_TRUE(hero.CheckCanEquip()) << "composable";
  // The parts are taken away so that the next answer rests on the held 6001 alone.
  Hold(5001, 0);
  Hold(3001, 0);
  Hold(6001, 1);
  EXPECT_TRUE(hero.CheckCanEquip()) << "held";
  // Item 6001 is still held here; only the filled slot changes the answer.
  CProtoHeroBaseData put = HeroData(1, 1);
  put.AddHeroStrengthenItem().Value = 6001;
  EXPECT_FALSE(CHeroInfo(put).CheckCanEquip()) << "the slot needing it is filled";
  EXPECT_FALSE(CHeroInfo(HeroData(1, 1, 1, 1)).CheckCanEquip()) << "slot 1 of rank 1 unlocks at level 6";
}

TEST_F(HeroInfoTest, AnEmptyRecordHasNoRowsButItsImages) {
  // A default record has id 0 and null rows, yet image paths are built from numbers and work
  // without a row.
  const CHeroInfo empty;
  EXPECT_EQ(empty.id, 0);
  EXPECT_FALSE(empty.hero_wov);
  EXPECT_FALSE(empty.hero_quality_wov);
  EXPECT_FALSE(empty.GetShowSign());
  EXPECT_EQ(empty.GetHeadImg(), "/image/icon/hero_head/head_0.png");
  EXPECT_EQ(CHeroInfo::GetQualityIcon(3), "/image/gui_2/xcz_icon_di3.png");
  // The second argument sets the show sign, which is off when left out.
  CHeroInfo hero(HeroData(4, 5, 2), true);
  EXPECT_TRUE(hero.GetShowSign());
  EXPECT_EQ(hero.GetQualityUpNum(), 20);
  hero.QualityUp();
  EXPECT_EQ(hero.GetQualityUpNum(), 30) << "the quality row follows the quality";
  EXPECT_EQ(hero.GetSeJieImg(), "/image/gui_2/xcz_sejie03.png");
  // Returns whether the level changed: 5 to 6 does, setting 6 again does not.
  EXPECT_TRUE(hero.SetLevel(6));
  EXPECT_FALSE(hero.SetLevel(6));
  EXPECT_EQ(hero.GetSoldierAddEnergy(), 60) << "kind 3";
}

}  // namespace
