// The hero manager: hero lists at entry and pushed, the development replies, the marching guard,
// group skills, the activity look-ups, sort orders and the badge.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "game/login_res/common/msgid.h"
#include "game/script/army/army_info_mgr.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/common/ui_tip_upgrade.h"
#include "support/game_road.h"
#include "support/owned_heroes.h"
#include "support/property_list.h"

namespace {

using namespace game;
using game_client::Heroes;
using test_support::HeroData;
using namespace ::testing;

// Runs the hero manager inside a started game and checks it from outside. A case seeds owned
// heroes, then either calls a manager method or delivers a server message with Arrive, and reads
// back the stored records, raised events, sent messages, sounds and tooltips. Those logs keep
// growing through a case, so they are cleared just before the step being measured. Many
// developments take two steps: the Send call asks, and the record changes when the reply arrives.
// The colour and effect look-ups at the end need no game at all.
class HeroInfoMgrTest : public test_support::GameRoad {
 protected:
  // The client has to be loaded before its player attributes can be reached; they start from an
  // empty message, so each case sets the level or properties it depends on.
  void SetUp() override {
    BootToLogin();
    LoadGame();
    eng_.Call("entry", [] { g_game_client->player_attribute->InitFromGameMessage({}); });
  }
  // HeroData takes id, level, quality, strengthening rank and experience in that order, so every
  // hero listed here is of level 5 and quality 2.
  static CProtoS2CHeroListResp List(std::initializer_list<int32_t> ids) {
    CProtoS2CHeroListResp list;
    for (int32_t id : ids) list.HeroBaseData.push_back(HeroData(id, 5, 2));
    return list;
  }
  void Props(std::initializer_list<std::pair<int32_t, int64_t>> values) {
    g_game_client->player_attribute->SetProperties(test_support::PropertyList(values));
  }
  // Army 1 holds the hero and is out on the map.
  void March(int32_t hero) {
    Props({{ZPlayerProperties::survivors_deploy, 5}});
    CProtoS2CArmyDataUpdate data;
    CProtoArmyData& army = data.AddArmyData();
    army.ArmyId = 1;
    CProtoArmyHero& slot = army.AddArmyHero();
    slot.HeroTid = hero, slot.SoldierTid = 1001, slot.SoldierNum = 10;
    Arrive(MSGID::S2C_ARMY_DATA_UPDATE, data);
    // The army must be known before its status can refer to it, so the status notice for the same
    // army id goes second.
    CProtoS2CArmyStatusNotify status;
    status.ArmyStatus.ArmyId = 1;
    status.ArmyStatus.ArmyStatus = 1;
    Arrive(MSGID::S2C_ARMY_STATUS_NOTIFY, status);
  }
  // Gives the ids carried by the new-hero events, in the order raised since the history was last
  // cleared.
  std::vector<int> NewHeroIds() {
    std::vector<int> ids;
    for (const auto& r : eng_.events().History())
      if (r.id == EVTID::GET_HERO_COMMON_ADD) ids.push_back(r.args.i);
    return ids;
  }
};

TEST_F(HeroInfoMgrTest, AtEntryNothingIsNewAfterwardsOnlyHeroesNotOwned) {
  // The message id tells the manager that this list comes with entry; the same heroes arriving by
  // a later push would be announced as new.
  Heroes().InitFromGameMessage(List({1, 2}), MSGID::LOGIC_2_CLIENT_ENTER_RESP);
  EXPECT_EQ(Heroes().GetHeroInfoHaveGotCount(), 2);
  EXPECT_EQ(Heroes().GetAllHero().size(), 14u) << "one record at maximum values per hero row";
  // Heroes 1 and 4 both have a maximum record, but the show sign is set only for the owned one.
  EXPECT_TRUE(Heroes().GetHeroMaxInfoById(1)->GetShowSign());
  EXPECT_FALSE(Heroes().GetHeroMaxInfoById(4)->GetShowSign());
  EXPECT_EQ(Heroes().GetHeroMaxInfoById(4)->GetLevel(), 60);
  // The group comes from the hero table, so it names hero 3 although only 1 and 2 are owned.
  EXPECT_EQ(Heroes().GetHeroGroupById(1)->group_hero_id, (std::vector<int64_t>{1, 2, 3}));
  EXPECT_THAT(RaisedIds({EVTID::HERO_GET_NEW, EVTID::HERO_INFO_UPDATE}), ElementsAre(EVTID::HERO_INFO_UPDATE));
  EXPECT_THAT(NewHeroIds(), IsEmpty());

  eng_.events().ClearHistory();
  // Hero 2 is owned already and hero 4 is not, so one push covers both replacing and adding. Level
  // 9 differs from the 5 that List gives, which makes the replacement visible.
  CProtoS2CHeroListResp push = List({2, 4});
  push.HeroBaseData[0].Level = 9;
  Arrive(MSGID::LOGIC_2_CLIENT_SYN_HERO_LIST, push);
  EXPECT_EQ(Heroes().GetHeroInfoHaveGotById(2)->GetLevel(), 9) << "the owned record is replaced";
  EXPECT_TRUE(Heroes().GetHeroMaxInfoById(4)->GetShowSign());
  EXPECT_THAT(RaisedIds({EVTID::HERO_GET_NEW, EVTID::HERO_INFO_UPDATE}),
              ElementsAre(EVTID::HERO_GET_NEW, EVTID::HERO_INFO_UPDATE));
  // One update stands for the whole push, however many heroes it carries; here there are two.
  EXPECT_EQ(RaisedCount(EVTID::HERO_INFO_UPDATE), 1);
  EXPECT_THAT(NewHeroIds(), ElementsAre(4));
}

TEST_F(HeroInfoMgrTest, APushCutShortAppliesTheHeroesReadWhole) {
  Heroes().InitFromGameMessage(List({}), MSGID::LOGIC_2_CLIENT_ENTER_RESP);
  // The last argument cuts the message short on its way in, so the list announces more heroes than
  // can be read.
  Arrive(MSGID::LOGIC_2_CLIENT_SYN_HERO_LIST, List({1, 2, 3, 4}), true);
  const int held = Heroes().GetHeroInfoHaveGotCount();
  // Only bounds are checked, because the exact hero at which the cut falls does not matter: some
  // are kept and not all four.
  EXPECT_GT(held, 0);
  EXPECT_LT(held, 4);
  // A hero read only in part would keep a wrong quality; each one stored must show the 2 that List
  // gave it.
  for (const auto& [id, hero] : Heroes().arr_hero_have_got) EXPECT_EQ(hero->GetQuality(), 2) << "hero " << id;
  EXPECT_THAT(eng_.console().Lines(),
              ::testing::Contains(::testing::HasSubstr("CHeroInfoMgr::HandleSynChanged: the hero list is cut")));
}

TEST_F(HeroInfoMgrTest, GroupSkillsBySizeOfEachGroup) {
  test_support::OwnHeroes({1, 2, 3, 4, 5, 21});
  // Heroes 1, 2 and 3 form one group, 4 and 5 belong to another. In the first row three of the
  // first group give 101 and 102 while two of the second give 201. In the third row no group has
  // two heroes present, so there is no skill. A slot of 0 is empty.
  struct Case {
    std::vector<int64_t> slots;
    std::vector<int64_t> skills;
  } cases[] = {
      {{1, 2, 3, 4, 5}, {101, 102, 201}},
      {{1, 2, 0, 0, 21}, {101}},
      {{1, 4, 21, 0, 0}, {}},
      {{1, 2, 3, 0, 0}, {101, 102}},
  };
  for (const Case& c : cases) EXPECT_EQ(Heroes().GetGroupSkills(c.slots), c.skills);
  // 101 names property 1113, counted in tenths of a per cent: 50 gives 5; 102 names 2100 (also
  // tenths) and 3031 (plain).
  const std::map<int64_t, double> values = Heroes().GetGroupSkillsPropertiesId({1, 2, 3, 0, 0});
  EXPECT_EQ(values, (std::map<int64_t, double>{{1113, 5}, {2100, 5}, {3031, 40}}));
  // The values come without their property ids, in the order the skill names them: 5 for 2100,
  // then 40 for 3031.
  EXPECT_EQ(Heroes().GetGroupSkillVal(102), (std::vector<double>{5, 40}));
  EXPECT_EQ(Heroes().GetGroupSkillVal(101), (std::vector<double>{5}));
}

// The counts at which a group's skills change: none for one hero, the first from two, the first
// two from three and still at four, all three only with the whole army of five from the group.
TEST_F(HeroInfoMgrTest, GroupSkillsChangeAtTwoThreeAndFiveHeroesOfOneGroup) {
  // Heroes 1 to 5 all of group 3, 21 of none.
  ASSERT_TRUE(CWovAccessorFinder::Get().ReplaceFromServer(
      "hero.wov", "wov 1\nId:INT\tType:INT\tName:STRING\tGroup:INT\n1\t1\thero_name_1\t3\n2\t1\thero_name_2\t3\n"
                  "3\t2\thero_name_3\t3\n4\t3\thero_name_4\t3\n5\t4\thero_name_5\t3\n21\t5\thero_name_21\t0\nend\n"));
  // The heroes are made after the table is replaced, so anything they take from their rows already
  // shows the new groups.
  test_support::OwnHeroes({1, 2, 3, 4, 5, 21});
  // Hero 21 fills a slot but has group 0, so it never raises the count. The last row has gaps and
  // runs backwards: 5, 4 and 3 are still three heroes of group 3 and give the first two skills.
  struct Case {
    std::vector<int64_t> slots;
    std::vector<int64_t> skills;
  } cases[] = {
      {{1, 0, 0, 0, 21}, {}},
      {{1, 2, 0, 0, 21}, {301}},
      {{1, 2, 3, 0, 21}, {301, 302}},
      {{1, 2, 3, 4, 21}, {301, 302}},
      {{1, 2, 3, 4, 5}, {301, 302, 303}},
      {{5, 0, 4, 0, 3}, {301, 302}},
  };
  for (const Case& c : cases) EXPECT_EQ(Heroes().GetGroupSkills(c.slots), c.skills) << ::testing::PrintToString(c.slots);
}

TEST_F(HeroInfoMgrTest, AnExperienceReplyPlaysItsSoundAndNamesTheHeroOnlyOnALevelRise) {
  test_support::OwnHeroes({1});
  struct Case {
    const char* name;
    int32_t level_after;
    const char* sound;
    const char* hero_text;
  } cases[] = {
      {"no rise", 1, "/sound/tech_lightup.wav", ""},
      {"a rise", 3, "/sound/attack_boss3_02.wav", "1"},
  };
  for (const Case& c : cases) {
    // A fresh record at level 1 with 40 experience for each pass; otherwise the second case would
    // start from the 90 that the first reply stored.
    Heroes().arr_hero_have_got[1] = std::make_shared<CHeroInfo>(HeroData(1, 1, 1, 0, 40), true);
    // An entry with count 0 does not spoil the request as long as another has a positive count.
    // The request at the end of this test, with nothing but a zero, is turned down.
    ASSERT_TRUE(Heroes().SendUseExpItem({{5002, 1}, {5001, 0}}, 1, true)) << c.name;
    // Cleared after the request, so that what is found below comes from the reply alone.
    eng_.events().ClearHistory();
    eng_.audio().ClearCalls();
    CProtoS2CHeroUseExpItemResp reply;
    reply.Result = 0, reply.HeroId = 1, reply.HeroLv = c.level_after, reply.HeroExp = 90;
    Arrive(MSGID::S2C_HERO_USE_EXP_ITEM_RESP, reply);
    EXPECT_THAT(eng_.audio().Calls(), ::testing::Contains(::testing::HasSubstr(c.sound))) << c.name;
    const auto& history = eng_.events().History();
    auto update = std::find_if(history.begin(), history.end(), [](const auto& r) { return r.id == EVTID::HERO_INFO_UPDATE; });
    ASSERT_NE(update, history.end()) << c.name;
    EXPECT_EQ(update->args.i, static_cast<int>(EHeroEffect::EXpChange));
    // The last two texts are the state before the reply, experience 40 and level 1, although the
    // record already holds 90. The first is the hero id on a rise from 1 to 3 and empty when the
    // level stays.
    EXPECT_EQ(update->args.texts, (std::vector<std::string>{c.hero_text, "40", "1"})) << c.name;
    EXPECT_EQ(Heroes().GetHeroInfoHaveGotById(1)->GetEXP(), 90);
    EXPECT_EQ(Heroes().last_lv, 1);
    EXPECT_FALSE(Heroes().is_show_lv_up_effect);
  }
  EXPECT_EQ(g_game_client->mgr_upgrade_effect->arr_upgrade_effect.size(), 2u);
  EXPECT_EQ(g_game_client->mgr_upgrade_effect->arr_upgrade_effect.back().values.front(), "1");
  // The requests accepted in the loop were recorded too and would hide whether this one is sent.
  eng_.net().ClearCalls();
  EXPECT_FALSE(Heroes().SendUseExpItem({{5002, 0}}, 1, false)) << "no positive count";
  EXPECT_THAT(Sent(), IsEmpty());
}

TEST_F(HeroInfoMgrTest, AMarchingHeroIsNotDevelopedAndAHomeHeroIs) {
  test_support::OwnHeroes({1, 2});
  // The march has to be in place before the logs are cleared, since its own messages may leave
  // events behind.
  March(1);
  eng_.events().ClearHistory();
  eng_.net().ClearCalls();
  EXPECT_EQ(Heroes().GetArrMarchingHero(), (std::set<int64_t>{1}));
  // All four ways to develop a hero are stopped on the client: each returns false, sends nothing
  // and shows one tooltip, hence the four equal texts below.
  EXPECT_FALSE(Heroes().SendQualityUpgrade(1));
  EXPECT_FALSE(Heroes().SendStrengthenUpgrade(1));
  EXPECT_FALSE(Heroes().SendPutStrengthenItem(6001, 1, 1));
  EXPECT_FALSE(Heroes().SendUseExpItem({{5002, 1}}, 1, false));
  EXPECT_THAT(Sent(), IsEmpty());
  EXPECT_EQ(Tooltips(), std::vector<std::string>(4, "hero_is_maeching_can_develop"));
  // With true the list leaves out marching heroes, so of heroes 1 and 2 only the second remains.
  EXPECT_EQ(Heroes().GetMyAllHeroHaveGot(true).size(), 1u);

  EXPECT_TRUE(Heroes().SendQualityUpgrade(2));
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_HERO_QUALITY_UPGRADE)));
  CProtoS2CHeroQualityUpgradeResp refused;
  refused.Result = 7, refused.HeroId = 2;
  Arrive(MSGID::S2C_HERO_QUALITY_UPGRADE_RESP, refused);
  EXPECT_EQ(Heroes().GetHeroInfoHaveGotById(2)->GetQuality(), 1);
  EXPECT_EQ(Tooltips().back(), "The server refused the request (code 7).") << "no text is loaded for its key";
  // The refusal must not block the hero: the same request can be made again at once.
  ASSERT_TRUE(Heroes().SendQualityUpgrade(2));
  CProtoS2CHeroQualityUpgradeResp taken;
  taken.Result = 0, taken.HeroId = 2;
  // The reply sets only a result and the hero, so the step from quality 1 to 2 is made by the
  // client.
  Arrive(MSGID::S2C_HERO_QUALITY_UPGRADE_RESP, taken);
  EXPECT_EQ(Heroes().GetHeroInfoHaveGotById(2)->GetQuality(), 2);
  EXPECT_EQ(Heroes().GetHeroInfoHaveGotById(2)->GetQualityUpNum(), 20) << "the row of quality 2";
}

TEST_F(HeroInfoMgrTest, RankAndItemRepliesChangeTheRecordOnlyOnSuccess) {
  test_support::OwnHeroes({});
  CProtoHeroBaseData data = HeroData(3, 10, 2, 1);
  data.AddHeroStrengthenItem().Value = 6001;
  Heroes().arr_hero_have_got[3] = std::make_shared<CHeroInfo>(data, true);
  // The reference is kept across all replies below, which works only while the manager changes the
  // stored record in place instead of putting another in the map.
  const CHeroInfo& hero = *Heroes().GetHeroInfoHaveGotById(3);

  ASSERT_TRUE(Heroes().SendPutStrengthenItem(5001, 3, 2));
  CProtoS2CHeroPutStrengthenItemResp put;
  put.Result = 0, put.HeroId = 3, put.ItemId = 5001, put.SlotId = 2;
  eng_.events().ClearHistory();
  Arrive(MSGID::S2C_HERO_PUT_STRENGTHEN_ITEM_RESP, put);
  // The new item is added behind the one already put, and 6001 keeps its place.
  EXPECT_EQ(hero.GetStrengthenItem(), (std::vector<int64_t>{6001, 5001}));
  ASSERT_EQ(eng_.events().History().size(), 1u);
  EXPECT_EQ(eng_.events().History()[0].args.i, static_cast<int>(EHeroEffect::PutEquip));
  EXPECT_EQ(eng_.events().History()[0].args.texts, (std::vector<std::string>{"5001"}));

  ASSERT_TRUE(Heroes().SendStrengthenUpgrade(3));
  CProtoS2CHeroStrengthenResp rank;
  // Any result other than 0 is a refusal: rank 1 and both items stay as they were.
  rank.Result = 10, rank.HeroId = 3;
  Arrive(MSGID::S2C_HERO_SRENGTHEN_RESP, rank);
  EXPECT_EQ(hero.GetStrengthenLv(), 1) << "refused";
  EXPECT_EQ(hero.GetStrengthenItem().size(), 2u);
  EXPECT_EQ(Tooltips().back(), "The server refused the request (code 10).");
  // The request is made anew before the accepting reply is delivered, as after a refused quality
  // upgrade.
  ASSERT_TRUE(Heroes().SendStrengthenUpgrade(3));
  rank.Result = 0;
  eng_.events().ClearHistory();
  Arrive(MSGID::S2C_HERO_SRENGTHEN_RESP, rank);
  EXPECT_EQ(hero.GetStrengthenLv(), 2);
  EXPECT_TRUE(hero.GetStrengthenItem().empty()) << "a new rank starts with empty slots";
  ASSERT_EQ(RaisedCount(EVTID::HERO_INFO_UPDATE), 1);
  EXPECT_EQ(eng_.events().History()[0].args.i, static_cast<int>(EHeroEffect::StrengthenLvUp));
}

// GetCreditsHero remembers the searched hero, and the reply is matched against it. Hero 3 stands
// in the second entry, so activity 6 is opened and selected. Hero 9 stands in none, so the first
// entry's hero 2 is offered once with its end time, not once per entry. An empty list raises none
// of these events.
TEST_F(HeroInfoMgrTest, TheActivityHeroLookUpFindsTheHeroInAnyEntryElseOffersTheFirstOnce) {
  auto reply = [](std::initializer_list<std::pair<int32_t, int32_t>> entries) {
    CProtoS2CGetActivityHeroResp r;
    for (const auto& [activity, hero] : entries) {
      CProtoActivityHeroInfo& e = r.AddActivityHeroInfo();
      e.ActivityId = activity, e.HeroId = hero, e.EndTime = "1700009000";
    }
    return r;
  };
  struct Case {
    const char* name;
    int64_t searched;
    CProtoS2CGetActivityHeroResp reply;
    std::vector<int> events;
    int selected;
  } cases[] = {
      {"the second entry", 3, reply({{5, 2}, {6, 3}}), {EVTID::POINTSACT_OPEN, EVTID::POINTSACT_ON_SELECT_CHANGED}, 6},
      {"none matches", 9, reply({{5, 2}, {6, 3}}), {EVTID::HEROGETWAY_OPEN}, 0},
      {"an empty list", 3, reply({}), {}, 0},
  };
  for (Case& c : cases) {
    ASSERT_TRUE(Heroes().GetCreditsHero(c.searched));
    eng_.events().ClearHistory();
    Arrive(MSGID::S2C_GET_ACTIVITY_HERO_RESP, c.reply);
    EXPECT_EQ(RaisedIds({EVTID::POINTSACT_OPEN, EVTID::POINTSACT_ON_SELECT_CHANGED, EVTID::HEROGETWAY_OPEN}), c.events)
        << c.name;
    for (const auto& r : eng_.events().History()) {
      if (r.id == EVTID::POINTSACT_ON_SELECT_CHANGED) {
        EXPECT_EQ(r.args.i, c.selected) << c.name;
      }
      if (r.id == EVTID::HEROGETWAY_OPEN) {
        EXPECT_EQ(r.args.texts, (std::vector<std::string>{"2", "1700009000"})) << c.name;
      }
    }
    // The searched id is dropped after every reply, even an empty one, so a later reply cannot be
    // matched to an old search.
    EXPECT_EQ(Heroes().search_hero_id, 0);
  }
}

TEST_F(HeroInfoMgrTest, SortOrdersAndTheBadge) {
  test_support::OwnHeroes({});
  // Heroes 1 and 2 are alike but for experience; 3 is of a higher quality; 21 is at the cap.
  g_game_client->player_attribute->level = 10;
  Heroes().arr_hero_have_got[2] = std::make_shared<CHeroInfo>(HeroData(2, 5, 2, 0, 300), true);
  Heroes().arr_hero_have_got[1] = std::make_shared<CHeroInfo>(HeroData(1, 5, 2, 0, 100), true);
  Heroes().arr_hero_have_got[3] = std::make_shared<CHeroInfo>(HeroData(3, 5, 3), true);
  Heroes().arr_hero_have_got[21] = std::make_shared<CHeroInfo>(HeroData(21, 20, 4, 0, 2099), true);
  auto ids = [](const std::vector<CHeroInfo*>& heroes) {
    std::vector<int64_t> out;
    for (const CHeroInfo* h : heroes) out.push_back(h->id);
    return out;
  };
  // Quality decides first: 21 has 4, then 3 has 3. Heroes 1 and 2 tie in quality, rank and level;
  // their experience is not compared here, so the lower id leads.
  EXPECT_EQ(ids(Heroes().GetMyAllHeroHaveGot()), (std::vector<int64_t>{21, 3, 1, 2}));
  // For choosing who takes experience, hero 21 drops to the end despite its quality, because at
  // level 20 with 2099 it has no room left. Between the equals, 300 experience puts 2 before 1.
  EXPECT_EQ(ids(Heroes().GetMyAllHeroHaveGotInExpSelect()), (std::vector<int64_t>{3, 2, 1, 21}));
  EXPECT_EQ(Heroes().ShowCorner(), ECorner::None);
  // Twenty is the number a hero of quality 2 needs for its next quality, so the badge turns on
  // with exactly enough.
  g_game_client->mgr_back_pack->CreateItem(701, 20);
  EXPECT_EQ(Heroes().ShowCorner(), ECorner::RedPoint) << "hero 1 can raise its quality";
}

// Within a quality the strengthening level leads, then the level, then the soldier kind (hero 101
// is of kind 1, hero 4 of kind 3), and the id only last.
TEST_F(HeroInfoMgrTest, WithinAQualityStrengtheningThenLevelThenSoldierKindOrderTheHeroes) {
  test_support::OwnHeroes({});
  g_game_client->player_attribute->level = 10;
  // The fields are id, level, quality and strengthening rank.
  for (const auto& [id, level, quality, rank] : std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t>>{
           {4, 5, 2, 0}, {101, 5, 2, 0}, {2, 9, 2, 0}, {5, 5, 2, 1}, {3, 1, 3, 0}})
    Heroes().arr_hero_have_got[id] = std::make_shared<CHeroInfo>(HeroData(id, level, quality, rank), true);
  // Guards the sample data: if both were of one kind, the id would put 4 before 101 and the order
  // below would prove nothing about the kind.
  ASSERT_LT(Heroes().GetHeroInfoHaveGotById(101)->GetSoldierId(), Heroes().GetHeroInfoHaveGotById(4)->GetSoldierId());
  auto ids = [](const std::vector<CHeroInfo*>& heroes) {
    std::vector<int64_t> out;
    for (const CHeroInfo* h : heroes) out.push_back(h->id);
    return out;
  };
  // Hero 3 leads by quality in spite of level 1, 5 by its rank over the level 9 of hero 2, and 101
  // precedes 4 by soldier kind against the order of ids.
  EXPECT_THAT(ids(Heroes().GetMyAllHeroHaveGot()), ElementsAre(3, 5, 2, 101, 4));
  EXPECT_THAT(ids(Heroes().GetMyAllHeroHaveGotInExpSelect()), ElementsAre(3, 5, 2, 101, 4)) << "all take experience";
}

TEST_F(HeroInfoMgrTest, SkillTexts) {
  // No hero texts are loaded in this fixture, so the look-ups return the text keys themselves.
  EXPECT_EQ(Heroes().GetSkillDescById(10200, "Trooper"), "hero_skill_notice_1");
  EXPECT_EQ(Heroes().GetSkillTypeName(10200), "battle_skill_type");
  EXPECT_EQ(Heroes().GetSkillTypeName(10240), "normal_skill_type");
  // An id with no skill type gives an empty name instead of failing.
  EXPECT_EQ(Heroes().GetSkillTypeName(4), "");
  EXPECT_EQ(CHeroInfoMgr::GetEmptyHeroIcon(), "/image/gui_2/xcz_zhenrong2.png");
}

}  // namespace

namespace {

TEST(HeroQualityTest, ColoursAndQualityEffectsByQuality) {
  struct Case {
    int quality;
    std::optional<std::array<int, 3>> text;
    std::string effect;
  };
  // Qualities 0 and 7 lie just outside the range and have neither colour nor effect. Quality 1 has
  // a colour but no effect, as no hero rises to it.
  const Case cases[] = {
      {0, std::nullopt, ""},
      {1, std::array{216, 255, 252}, ""},
      {2, std::array{72, 255, 63}, "/effect/ui_shengjie_lv.par"},
      {5, std::array{255, 240, 0}, "/effect/ui_shengjie_huang.par"},  // yellow, not orange
      {6, std::array{255, 108, 0}, "/effect/ui_shengjie_ju.par"},
      {7, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quality);
    const std::optional<game::SHeroQualityColor> colour = game::EHeroQualityColor(c.quality);
    // Asserted, not just expected, because both optionals are dereferenced next.
    ASSERT_EQ(colour.has_value(), c.text.has_value());
    if (colour) {
      EXPECT_EQ(colour->text, *c.text);
    }
    EXPECT_EQ(game::g_fnGetQuallityUpEffect(c.quality), c.effect);
  }
  EXPECT_EQ(game::EHeroQualityColor(6)->background, (std::array{137, 48, 5}));
}

}  // namespace
