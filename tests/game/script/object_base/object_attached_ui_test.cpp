// The GUIs over city objects against the sample tables: when the countdown, the bubble and the
// level badge show, what they show, and which events move them.
#include "game/script/object_base/object_attached_ui.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "game/launch_res/string_format.h"
#include "game/login_res/common/script_common_function.h"
#include "game/script/building/building_info_mgr.h"
#include "game/script/game_event.h"
#include "game/script/object_base/game_object.h"
#include "game/login_res/common/msgid.h"
#include "game/script/army/army_info_mgr.h"
#include "game/script/other_alliance_info.h"
#include "game/script/other_role_info.h"
#include "game/script/player/player_attribute.h"
#include "game/script/player/player_properties.h"
#include "game/script/alliance/alliance_flag_mgr.h"
#include "game/script/alliance/alliance_relation_mgr.h"
#include "game/script/tech/tech_mgr.h"
#include "support/building_record.h"
#include "support/game_road.h"
#include "support/owned_heroes.h"
#include "support/property_list.h"

namespace {

using namespace game;
using test_support::BuildingRec;
using T = EMainBaseObjectType;

// Finish times in the records are absolute seconds, so kNow + 100 means an upgrade with 100
// seconds left once the game is loaded at this time.
constexpr int64_t kNow = 1700000000;

// Every GUI in these tests hangs on holder_, so its active flag and its removal calls reach them
// as they would for a city object. Helpers feed building records to the manager and raise the
// events the GUIs listen to, which keeps data changes and notifications apart where a test needs
// that.
class AttachedGuiTest : public test_support::GameRoad {
 protected:
  void SetUp() override {
    LoadGameAt(kNow, {"/language/lang_buildings.xml", "/language/lang_heroes.xml", "/language/lang_main.xml"});
    holder_ = CGameObject::Create<CGameObject>();
  }
  CBuildingInfoMgr& Mgr() { return *g_game_client->mgr_building_info; }
  void City(std::initializer_list<CProtoBuildingData> records) {
    CProtoBuildingList list;
    for (const CProtoBuildingData& r : records) list.BuildingData.push_back(r);
    Mgr().InitFromGameMessage(list);
  }
  // A building record arrives and its update event goes out.
  void Update(const CProtoBuildingData& record) {
    Mgr().UpdateBuildingInfo(record, false);
    // A building id is its kind times 100 plus its level, so dividing gives the kind: 3104 in slot
    // 1 raises kind 31 with the text "1". The manager is updated first because listeners read it
    // when the event arrives.
    Raise(EVTID::BUILDING_INFO_UPDATE, record.BuildingTid.value_or(0) / 100, std::to_string(record.Position.value_or(0)));
  }
  void Raise(int id, int i, std::string text = "") {
    eng_.Call("event", [&] { eng_.events().Raise(id, engine::Args(i, text)); });
  }
  template <class G>
  G* Attach(const char* file, T type, int slot = 0) {
    // Keys count up from "1", so several GUIs of the same file can hang on the holder without
    // replacing one another.
    return holder_->AppendUi<G>({.gui_file = file, .unique_name = std::to_string(++keys_)}, type, slot);
  }
  CBuildingProgressGui* Progress(T type, int slot = 0) { return Attach<CBuildingProgressGui>("/gui/main_tishi06.gui", type, slot); }
  CBuildingBubbleGui* Bubble(T type, int slot = 0) { return Attach<CBuildingBubbleGui>("/gui/main_tishi.gui", type, slot); }
  CBuildingLevelGui* Level(T type, int slot = 0) { return Attach<CBuildingLevelGui>("/gui/main_tishi02.gui", type, slot); }

  std::shared_ptr<CGameObject> holder_;
  int keys_ = 0;
};

TEST_F(AttachedGuiTest, TheCountdownKeepsOneTimerWhileItRunsAndStopsItWhenItHides) {
  City({BuildingRec(1105, kNow + 100)});
  CBuildingProgressGui* bar = Progress(T::Headquarter);
  ASSERT_TRUE(bar->IsShown());
  ASSERT_TRUE(bar->timer());
  const BuildingPtr post = Mgr().GetBuildingInfoById(11);
  const int64_t total = post->GetTimeInNeed();
  // The full duration must exceed the 100 seconds left, or the share checked below would not lie
  // strictly between 0 and 1.
  ASSERT_GT(total, 100);
  EXPECT_EQ(bar->lb_time->text, g_convert_time_to_str(100));
  // The bar shows the share already done: time elapsed over the full duration.
  EXPECT_DOUBLE_EQ(bar->pro_time->progress, double(total - 100) / double(total));

  Raise(EVTID::BUILDING_INFO_UPDATE, 11);
  Raise(EVTID::MAIN_BASE_BUILDING_SELECTED, static_cast<int>(T::Headquarter));
  Raise(EVTID::MAIN_BASE_BUILDING_CLOSE, static_cast<int>(T::Headquarter));
  // Each of the three events refreshes a countdown that is already running. A refresh that started
  // another timer without dropping the old one would leave more than one here.
  EXPECT_EQ(bar->TimerCount(), 1u);
  eng_.Advance(1);
  EXPECT_EQ(bar->lb_time->text, g_convert_time_to_str(99)) << "the timer ticks";

  // A record without a finish time means that nothing is upgrading, so the countdown hides and
  // gives up its timer.
  Update(BuildingRec(1106));
  EXPECT_FALSE(bar->IsShown());
  EXPECT_EQ(bar->TimerCount(), 0u);
  EXPECT_FALSE(bar->timer());
}

TEST_F(AttachedGuiTest, AFinishPassedButNotConfirmedShowsAFullBarAndNoTimeLeft) {
  City({BuildingRec(1105, kNow + 2)});
  CBuildingProgressGui* bar = Progress(T::Headquarter);
  // The finish lies three seconds in the past, but no record has confirmed it. The time left has
  // to stop at 0 instead of going to -3, and the bar at 1.
  eng_.Advance(5);
  EXPECT_TRUE(bar->IsShown());
  EXPECT_EQ(bar->lb_time->text, g_convert_time_to_str(0));
  EXPECT_DOUBLE_EQ(bar->pro_time->progress, 1.0);
}

TEST_F(AttachedGuiTest, TheCountdownShowsByKindAndSlot) {
  // Slot 2 upgrades, slot 3 holds an idle building and slot 5 is empty. There is no barracks in
  // this city, so that case also covers a missing building of a fixed kind.
  City({BuildingRec(1105, kNow + 60), BuildingRec(2104), BuildingRec(3103, kNow + 60, 2), BuildingRec(3201, 0, 3)});
  struct Case {
    T type;
    int slot;
    bool shown;
  } cases[] = {
      {T::Headquarter, 0, true},  {T::Research, 0, false},    {T::Barrack, 0, false},
      {T::Resource, 2, true},     {T::Resource, 3, false},    {T::Resource, 5, false},
      {T::VirtualScreen, 0, false},  // never, whatever upgrades
  };
  for (const Case& c : cases) {
    CBuildingProgressGui* bar = Progress(c.type, c.slot);
    EXPECT_EQ(bar->IsShown(), c.shown) << static_cast<int>(c.type) << " " << c.slot;
    // A hidden countdown must hold no timer, otherwise idle buildings would tick for nothing.
    EXPECT_EQ(bar->timer().has_value(), c.shown);
  }
}

TEST_F(AttachedGuiTest, ALevelWithoutADurationShowsAnEmptyBar) {
  City({BuildingRec(1105, kNow + 60)});
  CBuildingProgressGui* bar = Progress(T::Headquarter);
  // The next level's row gone: no duration to divide by.
  Mgr().GetBuildingInfoById(11)->level_id = 1130;
  // The level and its id are changed together so that the record stays consistent: 1130 is kind 11
  // at level 30. No event goes out; the running timer picks the change up on its next tick.
  Mgr().GetBuildingInfoById(11)->level = 30;
  eng_.Advance(1);
  // Without a duration the bar falls back to 0 instead of dividing by zero.
  EXPECT_DOUBLE_EQ(bar->pro_time->progress, 0.0);
}

TEST_F(AttachedGuiTest, TheHeadquartersBubbleNeverShowsAndAnEmptySlotsBubbleGoesWithABuildingThere) {
  City({BuildingRec(1105)});
  EXPECT_FALSE(Bubble(T::Headquarter)->IsShown());
  for (const int kind : {31, 32, 33}) {
    SCOPED_TRACE(kind);
    // Kinds 31, 32 and 33 use slots 2, 3 and 4, so every round starts with a slot that is still
    // empty.
    const int slot = kind - 29;
    CBuildingBubbleGui* bubble = Bubble(T::Resource, slot);
    ASSERT_TRUE(bubble->IsShown());
    EXPECT_EQ(bubble->img_icon->image, "/image/gui_2/zjm_xiujian01.png");
    Mgr().UpdateBuildingInfo(BuildingRec(kind * 100 + 1, 0, slot), false);
    // The manager already holds the new building at this point. The bubble stays only because the
    // event names kind 22, which shows that it filters by kind before it looks at the data.
    Raise(EVTID::BUILDING_INFO_UPDATE, 22, std::to_string(slot));
    EXPECT_TRUE(bubble->IsShown()) << "an update of another kind leaves it";
    Raise(EVTID::BUILDING_INFO_UPDATE, kind, std::to_string(slot));
    EXPECT_FALSE(bubble->IsShown());
  }
}

TEST_F(AttachedGuiTest, TheResearchBubbleStaysHiddenWhileAnyResearchRuns) {
  City({BuildingRec(1105), BuildingRec(2110)});
  CProtoTechTreeList research;
  // A running research needs both parts: its id in the upgrading list and a tree entry with a
  // finish time ahead of the clock.
  research.AddTechUpgrading().Value = 200301;
  CProtoTechTreeData& running = research.AddTechTreeData();
  running.Tid = 200301;
  running.FinishTime = static_cast<uint32_t>(kNow + 600);
  g_game_client->mgr_tech->InitFromGameMessage(research);
  bool any_can = false;
  for (const auto& [id, item] : g_game_client->mgr_tech->GetAllItemArr()) any_can = any_can || item->CanUpgrade();
  // Guards the next check: without a technology that could start, the bubble would be hidden for a
  // different reason and the test would prove nothing.
  ASSERT_TRUE(any_can) << "others could start";
  CBuildingBubbleGui* bubble = Bubble(T::Research);
  EXPECT_FALSE(bubble->IsShown());

  // An empty list ends the running research. The bubble is recalculated when the technology event
  // arrives.
  g_game_client->mgr_tech->InitFromGameMessage(CProtoTechTreeList{});
  Raise(EVTID::TECH_ITEM_UPDATE, 2003);
  EXPECT_TRUE(bubble->IsShown());
  EXPECT_EQ(bubble->img_icon->image, "/image/gui_2/zjm_keji.png");
}

TEST_F(AttachedGuiTest, TheBarracksBubbleShowsWhileAnUnplacedHeroHasAPlaceOrARoomForAnArmy) {
  eng_.Call("entry", [] { g_game_client->player_attribute->InitFromGameMessage({}); });
  // Sets room for two armies and two heroes placed in each, the limits the cases below count
  // against.
  g_game_client->player_attribute->SetProperties(
      test_support::PropertyList({{ZPlayerProperties::army_count, 2}, {ZPlayerProperties::survivors_deploy, 2}}));
  test_support::OwnHeroes({1, 2, 3});
  CBuildingBubbleGui* bubble = Bubble(T::Barrack);
  EXPECT_TRUE(bubble->IsShown()) << "no army yet: room for two";
  EXPECT_EQ(bubble->img_icon->image, "/image/gui_2/zjm_jundui.png");

  // Army 1 holds heroes 1 and 2, army 2 hero 3 and a free place: every hero is placed.
  CProtoS2CArmyDataUpdate push;
  // Each tuple is an army id and its first two heroes; hero 0 stands for a free place.
  for (const auto& [id, first, second] : {std::tuple{1, 1, 2}, {2, 3, 0}}) {
    CProtoArmyData& army = push.ArmyData.emplace_back();
    army.ArmyId = id;
    // Each army gets five hero entries, the unused ones with hero 0. With two deployable places,
    // only the second entry of army 2 counts as free.
    for (const int hero : {first, second, 0, 0, 0}) {
      CProtoArmyHero& h = army.AddArmyHero();
      h.HeroTid = hero, h.SoldierTid = hero ? 1001 : 0, h.SoldierNum = hero ? 10 : 0;
    }
    army.ArmyPowerVal = "1";
  }
  push.Type = 0;
  Arrive(MSGID::S2C_ARMY_DATA_UPDATE, push);
  // With heroes 1, 2 and 3 all placed, a free place alone is not enough: the bubble needs an
  // unplaced hero as well.
  Raise(EVTID::BUILDING_BARRACK_BUBBLE_UPDATE, 0);
  EXPECT_FALSE(bubble->IsShown());

  test_support::OwnHeroes({4});
  // Hero 4 is already owned here, so a recalculation would show the bubble. That it stays hidden
  // proves the barracks ignores another kind's update.
  Raise(EVTID::BUILDING_INFO_UPDATE, 22);  // not the barracks' event
  EXPECT_FALSE(bubble->IsShown());
  Raise(EVTID::HERO_GET_NEW, 4);
  EXPECT_TRUE(bubble->IsShown()) << "hero 4 and army 2's free place";

  CProtoS2CArmyStatusNotify marching;
  marching.ArmyStatus.ArmyId = 2;
  marching.ArmyStatus.ArmyStatus = 1;
  Arrive(MSGID::S2C_ARMY_STATUS_NOTIFY, marching);
  // Hero 4 is still unplaced, but the one free place is in a marching army, and army_count of 2
  // leaves no room for a third.
  Raise(EVTID::BUILDING_BARRACK_BUBBLE_UPDATE, 0);
  EXPECT_FALSE(bubble->IsShown()) << "the free place marches and both armies exist";
}

TEST_F(AttachedGuiTest, NoLevelBadgeShowsItsMarkerWhileAnyBuildingUpgrades) {
  // The upgrade in slot 1 takes the building queue, so it suppresses the marker on every badge,
  // not just on its own.
  City({BuildingRec(1105), BuildingRec(2104), BuildingRec(3103, kNow + 50, 1)});
  CBuildingLevelGui* post = Level(T::Headquarter);
  CBuildingLevelGui* lab = Level(T::Research);
  CBuildingLevelGui* slot = Level(T::Resource, 1);
  CBuildingLevelGui* empty = Level(T::Resource, 4);
  EXPECT_EQ(post->lb_level->text, "Lv.5");
  EXPECT_EQ(slot->lb_level->text, "Lv.3");
  for (CBuildingLevelGui* badge : {post, lab, slot}) EXPECT_FALSE(badge->img_up->visible);
  EXPECT_FALSE(empty->IsShown()) << "no building, level 0";

  // The event names kind 31 in slot 1, yet the research badge changes too. A badge therefore has
  // to react to updates of other buildings, because the queue is shared.
  Update(BuildingRec(3104, 0, 1));
  EXPECT_TRUE(lab->img_up->visible) << "the queue is free";
  // The city has 2104 and 3104, each one level short of what the headquarters needs.
  EXPECT_FALSE(post->img_up->visible) << "its next level needs 2105 and 3105";
  EXPECT_EQ(slot->lb_level->text, "Lv.4");

  Update(BuildingRec(2130));
  EXPECT_EQ(lab->lb_level->text, "Lv.30");
  EXPECT_FALSE(lab->img_up->visible) << "the top level";
}

TEST_F(AttachedGuiTest, AnInactiveObjectHidesItsGuisWhileTheirEventsStillArrive) {
  City({BuildingRec(1105)});
  holder_->SetActive(false);
  CBuildingBubbleGui* bubble = Bubble(T::Resource, 2);
  // visible() is the GUI's own wish, while IsShown() also takes the object's activity into
  // account. The empty slot asks for a bubble, but the inactive object keeps it off the screen.
  EXPECT_TRUE(bubble->visible());
  EXPECT_FALSE(bubble->IsShown()) << "attached to an inactive object: starts hidden";
  Mgr().UpdateBuildingInfo(BuildingRec(3101, 0, 2), false);
  Raise(EVTID::BUILDING_INFO_UPDATE, 31, "2");
  EXPECT_FALSE(bubble->visible()) << "the event reached it";
  // Reactivating must not simply show everything: the GUI turned its own flag off while the object
  // was inactive, and that has to survive.
  holder_->SetActive(true);
  EXPECT_FALSE(bubble->IsShown());
}

TEST_F(AttachedGuiTest, ARemovedGuiTakesItsTimerAndEventsWithIt) {
  City({BuildingRec(1105, kNow + 100)});
  Progress(T::Headquarter);
  const std::size_t timers = eng_.timers().Count();
  // The first GUI attached in a test gets the key "1" from the counter.
  holder_->RemoveUi("1");
  EXPECT_EQ(eng_.timers().Count(), timers - 1);
  Raise(EVTID::BUILDING_INFO_UPDATE, 11);  // reaches nothing that is gone
  // A timer that outlived its GUI would tick here, and its callback would work on a deleted
  // object.
  eng_.Advance(2);
}

TEST_F(AttachedGuiTest, AnActorsLabelSitsAboveItsArtAndItsRangeComesFromItsRow) {
  // The actor is a bare engine object with no script object around it, which is why the label goes
  // through the manager and not through AppendUi.
  engine::SceneObject& actor = eng_.scene().Create(engine::ObjectKind::Animated, 1);
  CBuildShowUIMgr& shows = CBuildShowUIMgr::Singleton();
  // The caller owns the label through the unique_ptr, while the actor's attached list refers to it
  // under the manager's key.
  const std::unique_ptr<CBuildingNameLevelGui> label = shows.AppendNameLvUI(&actor, 1001, 7);
  ASSERT_TRUE(label);
  EXPECT_EQ(label->lb_name->text, g_fnStringFormat("soldier_1001"));
  EXPECT_EQ(label->lb_level->text, "Lv.7");
  ASSERT_EQ(actor.attached().count(CBuildShowUIMgr::kNameLevelGui), 1u);
  EXPECT_DOUBLE_EQ(actor.attached().at(CBuildShowUIMgr::kNameLevelGui).offset.z, 24 + 20 + 36) << "art height 24";
  const engine::RangeDisplay* range = shows.ShowAttackRange(&actor, 2001);
  ASSERT_TRUE(range);
  EXPECT_EQ(range->texture, "/effect/texture/attck_range.png");
  EXPECT_DOUBLE_EQ(range->range, 120);
  EXPECT_DOUBLE_EQ(range->min_range, 0);
  EXPECT_FALSE(range->on) << "the caller switches it on";
  // Without an actor there is nothing to attach to, and the result is null.
  EXPECT_FALSE(shows.AppendNameLvUI(nullptr, 1001, 7));
}

// The world-map kinds, over the player's own alliance "5001".
class MapAttachedGuiTest : public AttachedGuiTest {
 protected:
  void SetUp() override {
    // The base step loads the game first; the lines below write into the state reached through
    // g_game_client.
    AttachedGuiTest::SetUp();
    eng_.Call("entry", [] { g_game_client->player_attribute->InitFromGameMessage({}); });
    CPlayerAttribute& player = *g_game_client->player_attribute;
    player.role_id = "1001";
    player.alliance_uid = "5001";
    player.name = "Knight";
    player.bind_name = 1;
    g_game_client->mgr_alliance_relation->arr_alliance_relation = {{"6001", EAllianceRelation::Hatred},
                                                        {"6002", EAllianceRelation::Friendly}};
  }
  // A role whose data the cache holds.
  void Role(const std::string& id, const std::string& name, const std::string& alliance) {
    // Goes in as a server answer, so the cache fills by its normal message path and the GUI later
    // reads a valid entry.
    CProtoS2CQuerryRoleListInfoResp r;
    r.RoleID = id;
    r.RoleName = name;
    r.BindName = 1;
    r.AllianceID = alliance;
    Arrive(MSGID::S2C_QUERY_ROLE_LIST_INFO_RESP, r);
  }
  CHexaMainBaseNameGui* Name(const std::string& role, const std::string& alliance) {
    return holder_->AppendUi<CHexaMainBaseNameGui>({.gui_file = "/gui/main_tishi04.gui", .unique_name = std::to_string(++keys_)},
                                                   role, alliance);
  }
  // Scales channel values from 0..255 to the engine's 0..1, with full opacity.
  static engine::Color Rgb(double r, double g, double b) { return {r / 255, g / 255, b / 255, 1}; }
  std::size_t Images(int layer) {
    const auto& images = eng_.scene().batch().images();
    // A layer that was never drawn has no entry, and that counts as zero images.
    auto it = images.find(layer);
    return it == images.end() ? 0 : it->second.size();
  }
};

TEST_F(MapAttachedGuiTest, TheOwnersNameIsColouredByHowTheOwnerRelatesToThePlayer) {
  Role("2001", "Hostile", "6001");
  Role("2002", "Hated", "5001");
  Role("2003", "Ally", "5001");
  Role("2004", "Friend", "6002");
  Role("2005", "Stranger", "6003");
  // The hatred mark is on the role, not on its alliance, so 2002 can share the player's alliance
  // and still be hostile.
  g_game_client->player_attribute->arr_hatred_role["2002"] = kNow;
  struct Case {
    std::string role, alliance, name;
    engine::Color text, background;
  } cases[] = {
      {"1001", "0", "Knight", Rgb(62, 221, 92), Rgb(17, 60, 9)},
      {"2001", "6001", "Hostile", Rgb(255, 83, 75), Rgb(54, 19, 7)},  // the role itself is not hated
      {"2002", "5001", "Hated", Rgb(255, 83, 75), Rgb(54, 19, 7)},    // although in the own alliance
      {"2003", "5001", "Ally", Rgb(43, 168, 255), Rgb(13, 60, 76)},
      {"2004", "6002", "Friend", Rgb(255, 178, 252), Rgb(58, 56, 126)},
      {"2005", "6003", "Stranger", Rgb(255, 185, 173), Rgb(173, 0, 0)},
  };
  // No role record is sent for the player's own id 1001, so that plate takes "Knight" from the
  // player's attributes. It also gets the own colour although alliance "0" is passed. For other
  // roles, hatred of the role outranks a shared alliance.
  for (const Case& c : cases) {
    CHexaMainBaseNameGui* plate = Name(c.role, c.alliance);
    const engine::Control* label = plate->lb_name;
    EXPECT_EQ(label->text, c.name) << c.role;
    EXPECT_EQ(label->foreground, c.text) << c.role;
    EXPECT_EQ(label->background, c.background) << c.role;
  }
}

TEST_F(MapAttachedGuiTest, ANamePlateKeepsItsNameUntilTheRoleIsValidAndFollowsAHatredPush) {
  CHexaMainBaseNameGui* plate = Name("2007", "5001");
  const engine::Control* label = plate->lb_name;
  EXPECT_EQ(label->text, "") << "no record yet";
  // The colour does not wait for the role's record: the alliance id passed in is enough to tell an
  // ally.
  EXPECT_EQ(label->foreground, Rgb(43, 168, 255));
  Role("2007", "Late", "5001");
  g_game_client->player_attribute->arr_hatred_role["2007"] = kNow;
  // The record and the hatred mark for 2007 are both in place by now, so the unchanged colour
  // shows that the plate compares the role id in the event text.
  Raise(EVTID::ROLE_HATRED_UPDATE, 0, "2008");
  EXPECT_EQ(label->foreground, Rgb(43, 168, 255)) << "another role's push";
  Raise(EVTID::ROLE_HATRED_UPDATE, 0, "2007");
  // The matching push refreshes the name along with the colour, which is how the late record
  // reaches the plate here.
  EXPECT_EQ(label->text, "Late");
  EXPECT_EQ(label->foreground, Rgb(255, 83, 75));
  EXPECT_THAT(eng_.scene().batch().labels().at(1), ::testing::Contains(label)) << "drawn in the label batch";
}

TEST_F(MapAttachedGuiTest, AFlagShowsOnlyForASetAllianceAndIsDrawnFromItsFlagId) {
  CHexaResFlagGui* flag =
      holder_->AppendUi<CHexaResFlagGui>({.gui_file = "/gui/main_tishi05.gui", .unique_name = "flag"}, std::string("0"));
  EXPECT_FALSE(flag->IsShown());
  EXPECT_EQ(Images(1), 0u);
  // An empty alliance id counts as no alliance, just like "0".
  flag->ChangeFlag("");
  EXPECT_FALSE(flag->IsShown());
  flag->ChangeFlag("7001");
  EXPECT_TRUE(flag->IsShown());
  // Border, background and sign are drawn in separate batch layers, one image in each.
  for (const int layer : {1, 2, 3}) EXPECT_EQ(Images(layer), 1u) << layer;
  // The cache asked the server; its answer redraws the flag from the record's flag id.
  CProtoS2CQueryBatchAllianceBaseResp alliance;
  alliance.BatchAllianceBase.Uid = "7001";
  alliance.BatchAllianceBase.FlagId = 12;
  Arrive(MSGID::S2C_QUERY_BATCH_ALLIANCE_BASE_RESP, alliance);
  // Lets a frame pass, since the alliance cache announces its replies on the next frame and not on
  // arrival.
  eng_.Advance(0.02);
  // Flag 12 is background 0, pattern 0 and symbol 12, which has no picture: the layers keep flag 0.
  EXPECT_EQ(flag->img_border->image, "/image/icon/alliance/alliance_c0.png");
  EXPECT_EQ(flag->img_bg->image, "/image/icon/alliance/alliance_b0.png");
  EXPECT_EQ(flag->img_sign->image, "/image/icon/alliance/alliance_a0.png");
  EXPECT_THAT(eng_.console().Lines(), ::testing::Contains("error !!! CAllianceFlagMgr_SetFlagImgByRsId fail"));
  // The id splits as 2 * 10000 + 9 * 100 + 7, which gives border c2, background b9 and sign a7.
  alliance.BatchAllianceBase.FlagId = 20907;
  Arrive(MSGID::S2C_QUERY_BATCH_ALLIANCE_BASE_RESP, alliance);
  eng_.Advance(0.02);
  EXPECT_EQ(flag->img_border->image, "/image/icon/alliance/alliance_c2.png");
  EXPECT_EQ(flag->img_bg->image, "/image/icon/alliance/alliance_b9.png");
  EXPECT_EQ(flag->img_sign->image, "/image/icon/alliance/alliance_a7.png");
  flag->ChangeFlag("0");
  EXPECT_FALSE(flag->IsShown());
  // Hiding the flag has to take its images out of the batch as well, or they would still be drawn
  // on the map.
  for (const int layer : {1, 2, 3}) EXPECT_EQ(Images(layer), 0u) << layer;
}

TEST_F(MapAttachedGuiTest, ASpotShowsItsLevel) {
  CHexaResGui* spot = holder_->AppendUi<CHexaResGui>({.gui_file = "/gui/main_tishi03.gui", .unique_name = "spot"}, int64_t{7});
  // A spot shows the bare number, without the "Lv." of the building badges.
  EXPECT_EQ(spot->lb_level->text, "7");
  EXPECT_TRUE(spot->IsShown());
}

}  // namespace
