// The research tree: built from the sample tables, filled at entry, kept by the two pushes, the
// four requests, the next-level queries (also where the next row is missing) and the prices.
#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/language.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/building/building_info_mgr.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/common/ui_tip_upgrade.h"
#include "game/script/notify_data.h"
#include "game/script/tech/tech_mgr.h"
#include "support/game_road.h"

namespace {

using namespace game;
using namespace ::testing;

// Finish times are given as offsets from this load time, so kNow + 600 means 600 s of research
// left.
constexpr int64_t kNow = 1700000000;

// A key is the technology's id times 100 plus a level: 200301 is technology 2003 at level 1. The
// first list names the keys under research; the second sets levels, each with a finish time or 0
// for none.
CProtoTechTreeList List(std::initializer_list<int32_t> upgrading,
                        std::initializer_list<std::pair<int32_t, uint32_t>> data) {
  CProtoTechTreeList list;
  for (int32_t key : upgrading) list.AddTechUpgrading().Value = key;
  for (const auto& [key, finish] : data) {
    CProtoTechTreeData& d = list.AddTechTreeData();
    d.Tid = key;
    d.FinishTime = finish;
  }
  return list;
}

class TechMgrTest : public test_support::GameRoad {
 protected:
  // The upgrade test looks at the lab's level, so a finished one is placed in the city. It meets
  // the level 4 that technology 3300 asks for but falls short of what the last level of 2000 asks
  // for.
  void SetUp() override {
    LoadGameAt(kNow, {"/language/lang_techs.xml", "/language/lang_materials.xml", "/language/lang_information_push.xml"});
    CProtoBuildingList city;
    CProtoBuildingData& lab = city.BuildingData.emplace_back();
    lab.BuildingTid = 2104;
    lab.FinishTime = 0u;
    lab.Position = 0;
    g_game_client->mgr_building_info->InitFromGameMessage(city);
  }
  CTechMgr& Mgr() { return *g_game_client->mgr_tech; }
  // The id must be one of the sample tables, as an unknown one gives null and the result is
  // dereferenced.
  CTechItem& Tech(int32_t id) { return *Mgr().GetItem(id); }
  void Call(const std::function<void()>& fn) { eng_.Call("touch", fn); }
  // The armies' auto-supply requests sent so far.
  long Supplies() { return SentCount(MSGID::C2S_ARMY_EDIT_UI_CLOSE); }
  // Sends the push for a single technology. `upgrading` stands for the whole list of running
  // research, so leaving it empty says that none runs. `cut` delivers the message incomplete.
  void Syn(std::initializer_list<int32_t> upgrading, int32_t key, uint32_t finish, bool cut = false) {
    CProtoS2CSynTechTreeInfo push;
    for (int32_t k : upgrading) push.AddTechUpgrading().Value = k;
    push.TechTreeData.Tid = key;
    push.TechTreeData.FinishTime = finish;
    Arrive(MSGID::S2C_TECH_TREE_SYN, push, cut);
  }
  // One line per event: the technology's id, followed by "true" when the push reported a rise in
  // level.
  std::vector<std::string> TechUpdates() { return RaisedLines(EVTID::TECH_ITEM_UPDATE); }
  static std::vector<int32_t> Ids(const std::vector<TechPtr>& techs) {
    std::vector<int32_t> ids;
    for (const TechPtr& t : techs) ids.push_back(t->GetId());
    return ids;
  }
};

// Preconditions are kept on the later technology, and the tree also links them forward. 2000 has
// no preconditions itself but has a next item because 2003 and 2100 ask for it.
TEST_F(TechMgrTest, TheTreeComesFromTheTablesWithItsLinksBothWays) {
  ASSERT_EQ(Mgr().GetCategoryCount(), 2);
  EXPECT_EQ(Mgr().GetCategoryAt(1)->GetName(), "Military");
  EXPECT_EQ(Mgr().GetCategoryAt(3), nullptr);
  const CTechCategory& military = *Mgr().GetCategory(1);
  ASSERT_EQ(military.GetTreeLevelCount(), 2);
  EXPECT_THAT(Ids(military.GetTreeLevelItems(1)), ElementsAre(2000));
  EXPECT_THAT(Ids(military.GetTreeLevelItems(2)), ElementsAre(2003, 2100));
  const CTechCategory& economy = *Mgr().GetCategory(2);
  // The count follows the highest tree level in use, not the number of filled ones. Level 2 has no
  // technology, so a caller walking the levels must be ready for an empty one.
  EXPECT_EQ(economy.GetTreeLevelCount(), 3);
  EXPECT_THAT(economy.GetTreeLevelItems(2), IsEmpty()) << "a tree level no technology uses";
  EXPECT_THAT(economy.GetTreeLevelItems(4), IsEmpty());
  EXPECT_THAT(economy.GetTreeLevelItems(0), IsEmpty()) << "tree levels count from 1";
  EXPECT_EQ(economy.GetPreconditionLevel(), 5);

  struct Case {
    int32_t id;
    std::vector<int32_t> pre;
    bool has_next;
  } cases[] = {{2000, {}, true}, {2003, {2000}, false}, {2100, {2000}, false}, {3100, {}, true}, {3300, {3100}, false}};
  for (const Case& c : cases) {
    EXPECT_THAT(Ids(Tech(c.id).GetPreconditions()), ::testing::ElementsAreArray(c.pre)) << c.id;
    EXPECT_EQ(Tech(c.id).HasNextItem(), c.has_next) << c.id;
  }
  // The object is the later technology and the argument the one it asks for, so swapping the two
  // gives false.
  EXPECT_TRUE(Tech(2003).IsUpgradePreconditionTech(Tech(2000)));
  EXPECT_FALSE(Tech(2000).IsUpgradePreconditionTech(Tech(2003)));
  EXPECT_EQ(Tech(2100).GetX(), 3);
  EXPECT_EQ(Tech(2100).GetY(), 2);
  EXPECT_EQ(Mgr().GetItem(4242), nullptr);
}

TEST_F(TechMgrTest, TheEnterListSetsLevelsAndTheResearchUnderWayWithoutEvents) {
  eng_.events().ClearHistory();
  // Puts 2000 at level 2 with nothing running, and 2003 at level 1 with 600 s of research left.
  // The list that comes at entry raises no events, unlike a single push.
  Mgr().InitFromGameMessage(List({200301}, {{200002, 0}, {200301, kNow + 600}}));
  EXPECT_THAT(eng_.events().History(), IsEmpty());
  EXPECT_EQ(Tech(2000).GetLevel(), 2);
  EXPECT_TRUE(Tech(2000).IsUnlocked());
  EXPECT_EQ(Tech(2003).GetIdWithLevel(), 200301);
  EXPECT_TRUE(Tech(2003).IsUpgrading());
  // While research runs this is the time left until the finish time, 600 s. The value below comes
  // from the table and may be smaller, as here with 240.
  EXPECT_EQ(Tech(2003).GetUpgradeTimeNeed(), 600);
  EXPECT_EQ(Tech(2003).GetUpgradeTimeMax(), 240);
  EXPECT_TRUE(Mgr().GetCategory(1)->IsUpgrading());
  EXPECT_FALSE(Mgr().GetCategory(2)->IsUpgrading());
  // A later full list whose entry says 0 keeps the stored finish time.
  Mgr().InitFromGameMessage(List({200301}, {{200301, 0}}));
  // Zero in a full list does not clear a known finish time, so the research goes on with the
  // stored one.
  EXPECT_EQ(Tech(2003).finish_time, kNow + 600);
}

// A push is compared with the stored level. Going from 4 to 5 counts as a rise, which adds "true"
// to the event and puts one entry in the upgrade tip. The barracks bubble is updated before the
// technology reports its change.
TEST_F(TechMgrTest, APushSetsTheLevelAndReportsARiseOnceWithTheBarracksBubbleFirst) {
  Mgr().InitFromGameMessage(List({}, {{200304, 0}}));
  // Requests already sent while loading are counted here, so the checks below measure the
  // difference alone.
  const int supplies = Supplies();
  eng_.events().ClearHistory();
  Syn({}, 200305, 0);
  EXPECT_EQ(Tech(2003).GetLevel(), 5);
  EXPECT_THAT(TechUpdates(), ElementsAre("2003 true"));
  EXPECT_THAT(RaisedIds({EVTID::BUILDING_BARRACK_BUBBLE_UPDATE, EVTID::TECH_ITEM_UPDATE}),
              ElementsAre(EVTID::BUILDING_BARRACK_BUBBLE_UPDATE, EVTID::TECH_ITEM_UPDATE));
  ASSERT_EQ(g_game_client->mgr_upgrade_effect->arr_upgrade_effect.size(), 1u);
  EXPECT_EQ(g_game_client->mgr_upgrade_effect->arr_upgrade_effect[0].upgrade_type, static_cast<int>(ETipUpgradeType::Tech));
  // The tip names the technology by its id in the first value and leaves the other four empty.
  EXPECT_THAT(g_game_client->mgr_upgrade_effect->arr_upgrade_effect[0].values, ElementsAre("2003", "", "", "", ""));
  EXPECT_EQ(Supplies(), supplies + 1);

  // None of these is a rise to report. The first repeats the level; the other two lift the stored
  // level, but their key is in the upgrading list, so the research is still under way. The bubble
  // follows the military technologies 2003 and 2000, not 3300 of the other category.
  struct Case {
    const char* name;
    std::vector<int32_t> upgrading;
    int32_t key;
    const char* update;
    bool bubble;
  } cases[] = {
      {"the same level again", {}, 200305, "2003", true},
      {"the new level already in the upgrading list", {330001}, 330001, "3300", false},
      {"a research started", {200002}, 200002, "2000", true},
  };
  for (const Case& c : cases) {
    eng_.events().ClearHistory();
    CProtoS2CSynTechTreeInfo push;
    for (int32_t k : c.upgrading) push.AddTechUpgrading().Value = k;
    push.TechTreeData.Tid = c.key;
    push.TechTreeData.FinishTime = 0u;
    Arrive(MSGID::S2C_TECH_TREE_SYN, push);
    EXPECT_THAT(TechUpdates(), ElementsAre(c.update)) << c.name;
    EXPECT_EQ(RaisedCount(EVTID::BUILDING_BARRACK_BUBBLE_UPDATE), c.bubble ? 1 : 0) << c.name;
  }
  // Still the single entry from the rise above, as none of the three cases added one.
  EXPECT_EQ(g_game_client->mgr_upgrade_effect->arr_upgrade_effect.size(), 1u);
  // One request for the rise and one for each of the three cases: an accepted push sends the
  // supply request whether or not the level rose.
  EXPECT_EQ(Supplies(), supplies + 4);
}

// Both handlers have to check the message before they store anything. A refused push must leave
// level, upgrading list, events and supply requests as they were.
TEST_F(TechMgrTest, APushCutShortOrNamingNoTechnologyChangesNothing) {
  Mgr().InitFromGameMessage(List({200301}, {{200301, kNow + 600}}));
  const int supplies = Supplies();
  eng_.events().ClearHistory();
  // Taken in, this would raise 2003 to level 2 and empty the upgrading list. Both are checked at
  // the end.
  Syn({}, 200302, 0, true);
  EXPECT_TRUE(eng_.console().HasPart("CTechMgr::HandleSyn refuses the incomplete"));
  // Key 424201 would be level 1 of technology 4242, which the tables lack. The push is complete,
  // but it is ignored as a whole, including its empty upgrading list.
  Syn({}, 424201, 0);
  EXPECT_TRUE(eng_.console().HasPart("CTechMgr_HandleSyn: key 424201 names no technology; ignored"));
  CProtoS2CSynTechTreeAll all;
  all.TechTreeList = List({}, {{200302, 0}, {200003, 0}});
  Arrive(MSGID::S2C_TECH_TREE_SYN_ALL, all, true);
  EXPECT_TRUE(eng_.console().HasPart("CTechMgr::HandleSynAll refuses the incomplete"));
  EXPECT_EQ(Tech(2000).GetLevel(), 0);
  EXPECT_THAT(eng_.events().History(), IsEmpty());
  EXPECT_EQ(Tech(2003).GetLevel(), 1);
  EXPECT_THAT(Ids(Mgr().GetUpgradingItemList()), ElementsAre(2003));
  EXPECT_EQ(Supplies(), supplies);
}

TEST_F(TechMgrTest, TheFullSyncRaisesNothingAndAnEmptyUpgradingListMeansNoResearch) {
  Mgr().InitFromGameMessage(List({200301}, {{200301, kNow + 600}}));
  const int supplies = Supplies();
  eng_.events().ClearHistory();
  CProtoS2CSynTechTreeAll all;
  // Two levels change in one message. It raises no events at all and sends one supply request, not
  // one for each technology.
  all.TechTreeList = List({}, {{200003, 0}, {200302, 0}});
  Arrive(MSGID::S2C_TECH_TREE_SYN_ALL, all);
  EXPECT_THAT(eng_.events().History(), IsEmpty());
  EXPECT_EQ(Tech(2000).GetLevel(), 3);
  EXPECT_EQ(Tech(2003).GetLevel(), 2);
  EXPECT_EQ(Supplies(), supplies + 1);
  EXPECT_THAT(Mgr().GetUpgradingItemList(), IsEmpty());
  EXPECT_EQ(Tech(2003).finish_time, kNow + 600) << "the stored finish time stays";
  // Research counts as running when the key is in the upgrading list and the finish time lies
  // ahead. The stored time alone is not enough, so it can stay without harm.
  EXPECT_FALSE(Tech(2003).IsUpgrading()) << "no research without an upgrading list";
  // With nothing under research this gives true, so it must not be read as a sign that something
  // is running.
  EXPECT_TRUE(Mgr().GetUpgradingItemDiamondFree());
  EXPECT_FALSE(Mgr().GetCategory(1)->IsUpgrading());

  // A finish time already past counts as no research either; the time need is the next level's.
  Mgr().InitFromGameMessage(List({200302}, {}));
  // The message names the key but no finish time, so the stored kNow + 600 counts again. These 600
  // s are more than the 300 free ones of VIP level 0, and finishing is not free.
  EXPECT_TRUE(Tech(2003).IsUpgrading());
  EXPECT_FALSE(Mgr().GetUpgradingItemDiamondFree());
  eng_.server_clock().Set(kNow + 601);
  EXPECT_FALSE(Tech(2003).IsUpgrading());
  // With the research over, the same call gives the table's time for going from level 2 to 3
  // instead of the time left.
  EXPECT_EQ(Tech(2003).GetUpgradeTimeNeed(), 360);
}

TEST_F(TechMgrTest, EveryRequestWaitsWithModeZero) {
  Mgr().InitFromGameMessage(List({}, {{200002, 0}}));
  // Far more than the price, so the diamond check does not hold back the immediate research.
  Player().diamond_buy = 1000;
  // Each entry pairs a call with the message it must send and the reply it must wait for.
  const ManagerRequest requests[] = {
      {"research", [&] { return Mgr().SendUpgrade(Tech(2000)); }, MSGID::C2S_TECH_TREE_UPGRADE,
       MSGID::S2C_TECH_TREE_UPGRADE_RESP},
      {"research at once", [&] { return Mgr().SendQuickDiamondUpgrade(Tech(2000)); },
       MSGID::C2S_TECH_TREE_UPGRADE_IMMEDIATELY, MSGID::S2C_TECH_TREE_UPGRADE_IMMEDIATELY_RESP},
      {"items", [&] { return Mgr().SendQuickItemUpgrade(Tech(2000), 3001, 1); }, MSGID::C2S_TECH_TREE_QUICK_UPGRADE_ITEM,
       MSGID::S2C_TECH_TREE_QUICK_UPGRADE_ITEM_RESP},
  };
  ExpectEachSendsAndWaits(requests, 0);
  // With research running, the same SendQuickDiamondUpgrade sends a different message and waits
  // for a different reply. The caller does not choose; the state of the technology does.
  Mgr().InitFromGameMessage(List({200002}, {{200002, kNow + 600}}));
  eng_.net().ClearCalls();
  Call([&] { Mgr().SendQuickDiamondUpgrade(Tech(2000)); });
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_TECH_TREE_QUICK_UPGRADE_DIAMOND)));
  EXPECT_THAT(eng_.net().Calls(), ::testing::Contains("Wait 0 " + std::to_string(MSGID::S2C_TECH_TREE_QUICK_UPGRADE_DIAMOND_RESP)));
}

TEST_F(TechMgrTest, TheDiamondCheckLeavesTheMaterialOutAndAFreeFinishNeedsNoDiamonds) {
  Mgr().InitFromGameMessage(List({}, {{200002, 0}}));
  // Next level 3: 180 s, within the 300 free seconds of VIP level 0; resources 1500, 1200 and
  // 750 with none held (4 + 4 + 3); one research kit at 5.
  const CTechItem& tech = Tech(2000);
  EXPECT_EQ(tech.GetUpgradeDiamondNeed(), 11);
  // The kit's price is kept apart from the 11 diamonds for resources and is not part of the check
  // before sending.
  EXPECT_EQ(tech.GetRealNeedItemDiamondNum(), 5);
  struct Case {
    int64_t diamonds;
    bool sent;
  } cases[] = {{10, false}, {11, true}, {15, true}};
  // 10 is one short, so the tip for getting diamonds opens and nothing is sent. 11 covers the
  // resources and is enough, although with the kit the total would be 11 + 5 = 16, which even the
  // 15 of the last case does not reach.
  for (const Case& c : cases) {
    Player().diamond_buy = c.diamonds;
    eng_.events().ClearHistory();
    eng_.net().ClearCalls();
    Call([&] { Mgr().SendQuickDiamondUpgrade(tech); });
    EXPECT_EQ(RaisedCount(EVTID::GET_DIAMOND_TIP_OPEN), c.sent ? 0 : 1) << c.diamonds;
    EXPECT_EQ(Sent().size(), c.sent ? 1u : 0u) << c.diamonds;
  }

  // A running research within the VIP free time costs nothing and goes out with no diamonds.
  Player().diamond_buy = 0;
  // 600 s left lie within the 900 free ones, so the price falls to 0.
  Player().vip_level = 2;  // 900 free seconds
  Mgr().InitFromGameMessage(List({200002}, {{200002, kNow + 600}}));
  EXPECT_EQ(tech.GetUpgradeDiamondNeed(), 0);
  EXPECT_EQ(tech.GetUseVipRemainTime(), 0);
  EXPECT_TRUE(Mgr().GetUpgradingItemDiamondFree());
  eng_.net().ClearCalls();
  Call([&] { Mgr().SendQuickDiamondUpgrade(tech); });
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_TECH_TREE_QUICK_UPGRADE_DIAMOND)));
}

// Each resource's shortfall is its own cost (1500, 1200, 750) less its own holding.
TEST_F(TechMgrTest, TheDiamondPriceTakesEachResourcesShortfallApart) {
  // At level 2, so the prices are those of level 3. Its 180 s are within the free time and add
  // nothing to the sums.
  Mgr().InitFromGameMessage(List({}, {{200002, 0}}));
  const CTechItem& tech = Tech(2000);
  // Missing all of a resource costs 4, 4 and 3 diamonds; holding exactly its cost makes its part
  // 0. In the third case the second resource is covered, leaving 4 + 3 = 7. A surplus of one never
  // pays for another.
  struct Case {
    int64_t res1, res2, res3, diamonds;
  } cases[] = {
      {0, 0, 0, 4 + 4 + 3},
      {1500, 0, 750, 4},
      {0, 1200, 0, 4 + 3},
      {1500, 1200, 0, 3},
      {1500, 1200, 750, 0},
  };
  for (const Case& c : cases) {
    Player().res_1 = c.res1, Player().res_2 = c.res2, Player().res_3 = c.res3;
    EXPECT_EQ(tech.GetUpgradeDiamondNeed(), c.diamonds) << c.res1 << " " << c.res2 << " " << c.res3;
  }
}

TEST_F(TechMgrTest, WithoutANextRowEveryNextLevelQueryGivesZeroOrEmpty) {
  // Technology 3100 at level 2: its maximum is not reached, but the row for level 3 is absent.
  // Each query on the next level has to cope with the null row.
  Mgr().InitFromGameMessage(List({}, {{310002, 0}}));
  const CTechItem& gap = Tech(3100);
  ASSERT_EQ(gap.NextRow(), nullptr) << "the sample table has no row 3 of technology 3100";
  EXPECT_TRUE(gap.CanUpgrade()) << "below its maximum, nothing of the next level is asked";
  EXPECT_EQ(gap.GetNeedItemNum(), 0);
  EXPECT_THAT(gap.GetUpgradeConsumePreconditions(), IsEmpty());
  EXPECT_EQ(gap.GetUpgradeTechPreconditions().first, 0);
  EXPECT_THAT(gap.GetUpgradeTechPreconditions().second, IsEmpty());
  EXPECT_FALSE(gap.IsSimple());
  EXPECT_EQ(gap.GetDevelopmentValue(), 0);
  EXPECT_EQ(gap.GetUpgradeTimeNeed(), 0);
  // The one number here that is not 0. With 1 a share of the time can still be divided by it.
  EXPECT_EQ(gap.GetUpgradeTimeMax(), 1);
  EXPECT_EQ(gap.GetUpgradeDiamondNeed(), 0);
  EXPECT_EQ(gap.GetRealNeedItemDiamondNum(), 0);
  EXPECT_EQ(gap.GetNextName(), "Mining");
}

// The next level's row decides. It may ask for a lab level and for other technologies, all of
// which must be met; at the maximum the answer is no before any of that counts.
TEST_F(TechMgrTest, TheUpgradeTestAsksForTheLabAndThePreviousTechnologies) {
  struct Case {
    const char* name;
    // Every level a case depends on is named in it, so its result does not lean on what earlier
    // cases left behind. Levels can also go down, as 2000 does from 4 to 1.
    std::vector<std::pair<int32_t, uint32_t>> levels;
    int32_t id;
    bool can;
  } cases[] = {
      {"at the maximum", {{200005, 0}}, 2000, false},
      {"no technology asked for", {{200002, 0}}, 2000, true},
      {"the lab below the level asked", {{200004, 0}}, 2000, false},
      {"a previous technology too low", {{200001, 0}, {200302, 0}}, 2003, false},
      {"previous technology reached", {{200003, 0}, {200302, 0}}, 2003, true},
      {"a key of no technology is ignored", {{310002, 0}, {330001, 0}}, 3300, true},
      {"beside a key of no technology", {{310001, 0}, {330001, 0}}, 3300, false},
  };
  for (const Case& c : cases) {
    CProtoTechTreeList list;
    // Filled by hand because List takes brace lists and not a vector.
    for (const auto& [key, finish] : c.levels) {
      CProtoTechTreeData& d = list.AddTechTreeData();
      d.Tid = key;
      d.FinishTime = finish;
    }
    Mgr().InitFromGameMessage(list);
    EXPECT_EQ(Tech(c.id).CanUpgrade(), c.can) << c.name;
  }
  // Technology 3300 stands at level 1 here, so these are the demands of its level 2: the lab at 4
  // and technology 3100 at 2.
  const auto [lab, techs] = Tech(3300).GetUpgradeTechPreconditions();
  EXPECT_EQ(lab, 4);
  ASSERT_EQ(techs.size(), 2u);
  EXPECT_EQ(techs[0].tech.get(), &Tech(3100));
  EXPECT_EQ(techs[0].need_level, 2);
  // A key that names no technology stays in the list with a null pointer. The upgrade test passes
  // over it, and other callers must check for null too.
  EXPECT_EQ(techs[1].tech, nullptr);
}

TEST_F(TechMgrTest, NamesIconsAndEffectsFollowTheLevelRows) {
  // Technology 2100 hides its level, so its name carries the effect instead: 20% at level 2 and
  // 30% for the next.
  Mgr().InitFromGameMessage(List({}, {{210002, 0}}));
  EXPECT_TRUE(Tech(2100).IsHideLevel());
  EXPECT_FALSE(Tech(2100).NeedShowCurrentLevelEffect());
  EXPECT_EQ(Tech(2100).GetName(), "Logistics 20%");
  EXPECT_EQ(Tech(2100).GetNextName(), "Logistics 30%");
  EXPECT_EQ(Tech(2100).GetBgAndFgIcon(), std::make_pair(std::string("/image/icon/tech_bg_2.png"), std::string()));

  // Never researched and so at level 0, which has no row of its own. Name and effect text then
  // come from the tree.
  const CTechItem& fresh = Tech(2003);
  EXPECT_FALSE(fresh.IsUnlocked()) << "level 0 has no row";
  EXPECT_EQ(fresh.GetName(), "Drill Tactics");
  EXPECT_EQ(fresh.GetEffectLevel(), "2+1000");
  EXPECT_EQ(fresh.GetBgAndFgIcon().second, "/image/icon/tech_2003_1.png");
  EXPECT_EQ(fresh.GetUpgradeEffectLevel(), "More hero slots") << "no row: the tree's effect text";
  // The argument picks the row of that level instead of the current one. Each level adds 2 and
  // 1000, so level 3 below gives +6 and +3000.
  EXPECT_EQ(fresh.GetUpgradeEffectLevel(1), "Hero slots +2, troops +1,000");
  EXPECT_EQ(fresh.GetUpgradeEffectLangLevel(3), "+6+3000");
  EXPECT_EQ(fresh.GetUpgradeEffectTitle(), "Army bonus");
  EXPECT_FALSE(Mgr().IsAllTechReachMax());
}

// The reply as filled here carries a result and neither item nor amount. The manager therefore
// remembers both when it sends and needs them for the success text.
TEST_F(TechMgrTest, AnItemSpeedUpKeepsTheRememberedItemUntilASuccessNamesTheLatest) {
  Mgr().InitFromGameMessage(List({200002}, {{200002, kNow + 600}}));
  CProtoS2CTechTreeQuickUpgradeItemResp reply;
  reply.Result = static_cast<int>(ETechTreeErr::ItemNotEnough);
  Call([&] { Mgr().SendQuickItemUpgrade(Tech(2000), 3001, 4); });
  eng_.events().ClearHistory();
  Arrive(MSGID::S2C_TECH_TREE_QUICK_UPGRADE_ITEM_RESP, reply);
  EXPECT_THAT(Tooltips(), ElementsAre("Not enough research kits"));
  // The failure leaves the remembered item in place; it is replaced by the next request.
  EXPECT_EQ(Mgr().expedite_item_id, 3001);
  // Overwrites the remembered item 3001 with 102 and an amount of 2, which the tooltip then names
  // as "Metal pack x2".
  Call([&] { Mgr().SendQuickItemUpgrade(Tech(2000), 102, 2); });
  reply.Result = 0;
  eng_.events().ClearHistory();
  Arrive(MSGID::S2C_TECH_TREE_QUICK_UPGRADE_ITEM_RESP, reply);
  EXPECT_THAT(Tooltips(), ElementsAre("Used Metal pack x2"));
  // Success clears both values, so a later reply cannot name an old item.
  EXPECT_FALSE(Mgr().expedite_item_id || Mgr().expedite_item_amount);
  EXPECT_EQ(Tech(2000).finish_time, kNow + 600) << "only the push changes the research";
}

TEST_F(TechMgrTest, AFinishTimeSchedulesTheResearchNotificationsAndZeroCancelsThem) {
  Player().vip_level = 2;
  Player().vip_active = 1;
  // A reference to the live map, so the checks after the second push see what has been cancelled.
  const auto& pending = eng_.local_notifications().PendingById();
  Syn({200002}, 200002, static_cast<uint32_t>(kNow + 3600));
  // An ASSERT, because at() below throws for a missing key.
  ASSERT_TRUE(pending.count("Notify_Tech") && pending.count("Notify_VipFree3"));
  EXPECT_EQ(pending.at("Notify_Tech").delay, 3600);
  // VIP level 2 gives 900 free seconds, so the research can be finished for free 3600 - 900 = 2700
  // s from now.
  EXPECT_EQ(pending.at("Notify_VipFree3").delay, 2700);
  EXPECT_EQ(pending.at("Notify_VipFree3").body, "Field Command can now be finished for free");
  // Level 3 with finish time 0 ends the research, and both notifications have to go. Otherwise the
  // player would be told about research that is already done.
  Syn({}, 200003, 0);
  EXPECT_EQ(pending.count("Notify_Tech"), 0u);
  EXPECT_EQ(eng_.local_notifications().Calls().back(), "cancel Notify_VipFree3");
}

}  // namespace
