// The realtime panel on a loaded game: the offered tags, the warning cap and order of the army
// list, rows kept by key across refreshes and moved only when their places change, and the
// festival, fortress and rally rows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/login_res/common/wov_accessor.h"
#include "game/script/alliance/alliance_activity_mgr.h"
#include "game/script/alliance/alliance_fort_mgr.h"
#include "game/script/alliance/alliance_war_mgr.h"
#include "game/script/common/game_wov.h"
#include "game/script/building/building_info_mgr.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/sandtable/sandtable_player_mgr.h"
#include "game/script/scene/hexagon_map.h"
#include "game/script/ui_main_realtime_info.h"
#include "game/script/task/task_mgr.h"
#include "support/game_road.h"
#include "support/task_records.h"

namespace {

using namespace game;
using namespace ::testing;

// The second the loaded game stands at. Times in these tests are written as offsets from it, so an
// end at kNow + 600 reads exactly "10:00".
constexpr int64_t kNow = 1'700'000'000;
// The fortress whose zone the fortress test lays over or beside the player's base; that test uses
// 8 for a fortress that is not the base's.
constexpr int64_t kFort = 7;

// Fixture with the realtime panel open and expanded. The helpers fill the game's managers and read
// back either the list functions or the row widgets; what they fill reaches the widgets once
// Refresh() runs.
class RealtimePanel : public test_support::GameRoad {
 protected:
  // The language files are loaded because the tests compare shown texts. The panel is opened and
  // expanded here because Panel() dereferences the expanded prefab without a check.
  void SetUp() override {
    LoadGameAt(kNow, {"/language/lang_activity.xml", "/language/lang_main.xml", "/language/lang_missions.xml"});
    // Puts the player in an alliance before the panel opens. Tests that need a player outside one
    // set this to "0".
    g_game_client->player_attribute->alliance_uid = "5001";
    eng_.Call("open", [] { CUIManage::Singleton().GetUIController("CMainRealtimeInfoUI")->Init(); });
    Raise(EVTID::MAIN_REALTIME_INFO_EXPAND);
  }
  // Warnings by sponsor name, type (0 march, 1 rally) and seconds until due; each name its own uid.
  void Warnings(std::vector<std::tuple<std::string, int, int>> list) {
    // A second call adds to the warnings already held: Slow and Mid followed by a call with Fast
    // give three rows.
    CProtoLogic2ClientPickRoleEnterGameResp r;
    for (const auto& [name, type, due] : list) {
      CProtoEarlyWarningInfo& w = r.EarlyWarningInfo.emplace_back();
      // The uid is derived from the name, so the same name gives the same uid in each call of a
      // run. It lies in 1 to 100000 and so is never 0.
      w.Type = type, w.Uid = std::to_string(std::hash<std::string>{}(name) % 100000 + 1), w.Time = 0;
      w.TotalTime = due, w.OffRoleName = name;
    }
    eng_.Call("enter", [&] { g_game_client->mgr_sandtable_player->InitFromGameMessage(r); });
  }
  // Reads the list function itself, not the widgets, so the cap and the order can be checked
  // without a Refresh() first.
  std::vector<std::string> ArmyDescs() {
    std::vector<std::string> out;
    eng_.Call("list", [&] {
      for (const CRealtimeArmyEntry& e : g_fnRealtimeArmyList()) out.push_back(e.desc);
    });
    return out;
  }
  // Needs the expansion done in SetUp. The reference is fetched anew at each call, so a test need
  // not hold on to it.
  CMainRealtimeInfoPrefab& Panel() {
    auto* ui = dynamic_cast<CMainRealtimeInfoUI*>(CUIManage::Singleton().GetUIController("CMainRealtimeInfoUI"));
    return *ui->prefab_expanded;
  }
  // Drives the panel's update by hand without moving the clock, so a test decides at which point
  // the rows may change.
  void Refresh() {
    eng_.Call("refresh", [&] { Panel().Update(); });
  }
  // Gives the widgets in row order as pointers, so two calls can be compared for identity: an
  // equal pointer means the row kept its widget and was not built again.
  std::vector<CPrefabGui*> RowWidgets() {
    std::vector<CPrefabGui*> out;
    for (int i = 0; i < Panel().GetScrollListItemCount(Panel().scl_rows); ++i)
      out.push_back(Panel().GetScrollListItem(Panel().scl_rows, i));
    return out;
  }
  // A rally the player has a troop in, led by nobody it knows.
  std::shared_ptr<CAllianceWarEntry> Rally(const std::string& id, ERallyRoleType role, ERallyStatus status,
                                           EAllianceWarRallyType side, int64_t start, int64_t end) {
    // Writes straight into the war table, without a message. The table is indexed by side and then
    // by id, so the same id on the same side replaces the earlier rally, while the other side is
    // left as it was.
    auto r = std::make_shared<CAllianceWarEntry>();
    r->rally_id = id, r->role_type = role, r->status = static_cast<int32_t>(status), r->war_type = side;
    r->start_time = start, r->end_time = end;
    r->responders.player_troop = CRallyTroop{};
    r->responders.player_troop->hero_list.emplace_back().HeroTid = 999999;  // a hero the player lacks
    g_game_client->alliance_war_mgr->table_war_entry[static_cast<int>(side)][id] = r;
    return r;
  }
  // The id is a control's number inside a row. In the rows tested here 1 carries the progress, 2
  // the auxiliary button, 3 the description, 4 the time, and 6 takes the tap.
  std::vector<std::string> RowTexts(int id) {
    std::vector<std::string> out;
    for (CPrefabGui* row : RowWidgets()) out.push_back(row->GetControl(id)->text);
    return out;
  }
};

TEST_F(RealtimePanel, WithNoArmyOutOnlyTheCountdownTagIsOfferedAndItReturns) {
  Refresh();
  ASSERT_EQ(Panel().array_tag.size(), 1u);
  EXPECT_EQ(Panel().array_tag[0].state, ERealtimeInfoTag::Countdown);
  // Forces a tag that is not on offer; the next update has to fall back to the one that is.
  Panel().tag_state = ERealtimeInfoTag::Army;
  Refresh();
  EXPECT_EQ(Panel().tag_state, ERealtimeInfoTag::Countdown);

  // A first warning grows the army count: its tag is offered and chosen.
  Warnings({{"Raider", 0, 120}});
  Refresh();
  EXPECT_EQ(Panel().tag_state, ERealtimeInfoTag::Army);
  ASSERT_EQ(Panel().array_tag.size(), 2u);
  // The tag widgets must follow array_tag, which has just grown from one entry to two.
  EXPECT_EQ(Panel().GetScrollListItemCount(Panel().scl_tags), 2);
}

TEST_F(RealtimePanel, TheWarningCapKeepsTheMarchWarningsWithLeastTimeLeft) {
  // Row 1900 of the parameter table holds the cap, here 2. Of the march warnings due in 100, 200
  // and 300 s the first two stay. The rally warning is dropped although its 0 s is the smallest
  // time, because march warnings fill the cap first.
  ASSERT_TRUE(wov_parameter->LoadMessageBaseData("parameter.wov", "wov 1\nId:INT\tValue:INT\n1900\t2\nend\n"));
  Warnings({{"Slow", 0, 300}, {"Fast", 0, 100}, {"Mid", 0, 200}, {"Host", 1, 0}});
  EXPECT_THAT(ArmyDescs(), ElementsAre(HasSubstr("Fast"), HasSubstr("Mid")));
  // Only the cap changes and no warning is sent again. The two left out before must come back,
  // which shows that the cap is applied when the list is built and not when warnings are stored.
  ASSERT_TRUE(wov_parameter->LoadMessageBaseData("parameter.wov", "wov 1\nId:INT\tValue:INT\n1900\t5\nend\n"));
  EXPECT_THAT(ArmyDescs(), ElementsAre(HasSubstr("Fast"), HasSubstr("Mid"), HasSubstr("Slow"), HasSubstr("Host")))
      << "the rally warning after every march warning";
}

TEST_F(RealtimePanel, ARowWhoseKeyStaysKeepsItsWidgetAndOnlyItsPlaceMoves) {
  Warnings({{"Slow", 0, 300}, {"Mid", 0, 200}});
  Refresh();
  const std::vector<CPrefabGui*> before = RowWidgets();
  // Both pointers are used as indices below, so a different count has to end the test here.
  ASSERT_EQ(before.size(), 2u);
  EXPECT_THAT(RowTexts(3), ElementsAre(HasSubstr("Mid"), HasSubstr("Slow")));
  Refresh();
  // Compares pointers in order, so a rebuilt widget fails as surely as a moved one.
  EXPECT_EQ(RowWidgets(), before) << "nothing changed";

  // A nearer warning comes first: the kept rows move down a place.
  Warnings({{"Fast", 0, 100}});
  Refresh();
  const std::vector<CPrefabGui*> after = RowWidgets();
  ASSERT_EQ(after.size(), 3u);
  EXPECT_THAT(RowTexts(3), ElementsAre(HasSubstr("Fast"), HasSubstr("Mid"), HasSubstr("Slow")));
  // Mid goes from place 0 to 1 and Slow from 1 to 2, each with its old widget; only Fast, at place
  // 0, may have a new one.
  EXPECT_EQ(after[1], before[0]);
  EXPECT_EQ(after[2], before[1]);

  // The cap at one leaves the nearest alone; its row stays.
  ASSERT_TRUE(wov_parameter->LoadMessageBaseData("parameter.wov", "wov 1\nId:INT\tValue:INT\n1900\t1\nend\n"));
  Refresh();
  EXPECT_THAT(RowWidgets(), ElementsAre(after[0]));
}

TEST_F(RealtimePanel, TheFestivalTaskRowCountsDownAndItsTapOpensTheFestival) {
  CProtoS2CUpdateCurTask push;
  // TaskId 1 has a table row, which supplies the task's length; OverTime is the absolute second at
  // which it ends.
  push.FestCurTask.TaskIndex = 1, push.FestCurTask.TaskId = 1;
  push.FestCurTask.OverTime = static_cast<uint32_t>(kNow + 600), push.FestCurTask.Progress = "0";
  Arrive(MSGID::S2C_UPDATE_FEST_CUR_TASK, push);
  Refresh();
  std::vector<CRealtimeCountdownEntry> list;
  eng_.Call("list", [&] { list = g_fnRealtimeCountdownList(); });
  ASSERT_FALSE(list.empty());
  // The festival entry comes last in the countdown list, so back() finds it whatever rows stand
  // before it. The same holds for the widgets.
  EXPECT_EQ(list.back().type, ECountdownType::AllianceActivity);
  CPrefabGui* row = RowWidgets().back();
  EXPECT_EQ(row->GetControl(3)->text, "Festival task");
  EXPECT_EQ(row->GetControl(4)->text, "10:00");
  // The bar shows the share that has passed: (3600 - 600) / 3600 = 5/6.
  EXPECT_DOUBLE_EQ(row->GetControl(1)->progress, 5.0 / 6.0) << "600 s left of its 3600";
  // Drops the events raised so far, so that RaisedLines below sees only what the tap raises.
  eng_.events().ClearHistory();
  const int last = static_cast<int>(RowWidgets().size()) - 1;
  EXPECT_TRUE(ui_touch::Touch("CMainRealtimeInfoUI/CMainRealtimeInfoPrefab/1[" + std::to_string(last) + "]/6"));
  EXPECT_THAT(RaisedLines(EVTID::POINTSACT_OPEN), ElementsAre("1003"));

  // A task without its table row has no length: the bar shows full.
  push.FestCurTask.TaskId = 99;
  Arrive(MSGID::S2C_UPDATE_FEST_CUR_TASK, push);
  Refresh();
  EXPECT_DOUBLE_EQ(RowWidgets().back()->GetControl(1)->progress, 1.0);

  // Out of the alliance the task is still counted but shows no row.
  g_game_client->player_attribute->alliance_uid = "0";
  // The list is read directly, with no refresh of the panel. It may be empty or end in some other
  // kind of row, and both are accepted.
  eng_.Call("list", [&] { list = g_fnRealtimeCountdownList(); });
  EXPECT_TRUE(list.empty() || list.back().type != ECountdownType::AllianceActivity);
  eng_.Call("count", [&] { EXPECT_GE(g_fnRealtimeCounts().second, 1); });
}

TEST_F(RealtimePanel, DailyTasksCountDownAndAFinishedOneReadsFinishedWithAFullBar) {
  CProtoS2CDailyTaskSynList list;
  // Started 60 s ago. The third entry below has the status Show and must give no row at all.
  list.DailyTask.push_back(test_support::DailyEntry(1, 11, ETaskDailyStatus::Start, kNow - 60));
  list.DailyTask.push_back(test_support::DailyEntry(2, 11, ETaskDailyStatus::Finish, kNow - 900));
  list.DailyTask.push_back(test_support::DailyEntry(3, 11, ETaskDailyStatus::Show));
  eng_.Call("enter", [&] { g_game_client->mgr_task->task_daily.InitFromGameMessage(list); });
  Refresh();
  // Countdown rows of other kinds may stand in the same list, so the daily ones are picked out by
  // their type.
  std::vector<CPrefabGui*> rows;
  for (CPrefabGui* row : RowWidgets())
    if (dynamic_cast<CMainRealtimeInfoItemPrefab_Countdown_TaskDaily*>(row)) rows.push_back(row);
  ASSERT_EQ(rows.size(), 2u) << "started and finished tasks";
  // One second more than the 60 since the start is already taken off: 600 - 60 - 1 = 539 s, which
  // is 08:59. The bar agrees with the text, at 61 of 600 passed.
  EXPECT_EQ(rows[0]->GetControl(4)->text, "08:59") << "the task reads 539 s left of its 600";
  EXPECT_DOUBLE_EQ(rows[0]->GetControl(1)->progress, 61.0 / 600.0);
  EXPECT_EQ(rows[1]->GetControl(4)->text, "Finished");
  EXPECT_DOUBLE_EQ(rows[1]->GetControl(1)->progress, 1.0);
  eng_.events().ClearHistory();
  // The tap path needs the place in the whole scroll list, which can differ from the index in the
  // filtered vector.
  const std::string path = "CMainRealtimeInfoUI/CMainRealtimeInfoPrefab/1[" +
                           std::to_string(Panel().GetScrollListItemIndex(Panel().scl_rows, rows[0])) + "]/6";
  EXPECT_TRUE(ui_touch::Touch(path));
  EXPECT_THAT(RaisedLines(EVTID::TASK_MAIN_OPEN), ElementsAre("2"));
}

TEST_F(RealtimePanel, TheAuxiliaryButtonOffersTheFreeFinishWithinTheVipTimeElseHelpElseSpeedUp) {
  CPlayerAttribute& player = *g_game_client->player_attribute;
  player.vip_level = 1, player.vip_active = 1;  // 600 s free
  // Sends a list with one building that has `left` seconds to go, refreshes, and returns the image
  // of the auxiliary button on its row.
  const auto building = [&](int64_t left) {
    CProtoBuildingList list;
    CProtoBuildingData& b = list.BuildingData.emplace_back();
    b.BuildingTid = 1105, b.FinishTime = static_cast<uint32_t>(kNow + left), b.Position = 0;
    eng_.Call("buildings", [&] { g_game_client->mgr_building_info->InitFromGameMessage(list); });
    Refresh();
    for (CPrefabGui* row : RowWidgets())
      if (dynamic_cast<CMainRealtimeInfoItemPrefab_Countdown_Constructing*>(row)) return row->GetControl(2)->image;
    // Makes a missing row show up as a plain mismatch. It is spelled as a std::string because both
    // returns of the lambda must deduce the same type.
    return std::string("<no row>");
  };
  // The limit is inclusive: 600 s left against 600 s free still offers the free finish, and 601 s
  // no longer does.
  EXPECT_EQ(building(600), "/image/gui_2/zjm_mianfei.png") << "the left time equals the free time";
  EXPECT_EQ(building(601), "/image/gui_2/zjm_lm_xiezhu.png") << "in an alliance, no help asked";
  // The same 601 s as before, so the alliance alone turns the help button into the speed-up one.
  player.alliance_uid = "0";
  EXPECT_EQ(building(601), "/image/gui_2/zjm_jiasu.png");
}

TEST_F(RealtimePanel, TwoBuildingsOfOneKindAndLevelUpgradingAtOnceKeepARowEach) {
  // Takes pairs of slot and seconds left, and returns the construction rows in the order shown. A
  // left time of 0 is sent as a FinishTime of 0, meaning that no upgrade is running in that slot.
  const auto upgrade = [&](std::vector<std::pair<int, int64_t>> slots_left) {
    CProtoBuildingList list;
    for (const auto& [slot, left] : slots_left) {
      CProtoBuildingData& b = list.BuildingData.emplace_back();
      b.BuildingTid = 3103, b.Position = slot, b.FinishTime = left ? static_cast<uint32_t>(kNow + left) : 0;
    }
    eng_.Call("buildings", [&] { g_game_client->mgr_building_info->InitFromGameMessage(list); });
    Refresh();
    std::vector<CPrefabGui*> rows;
    for (CPrefabGui* row : RowWidgets())
      if (dynamic_cast<CMainRealtimeInfoItemPrefab_Countdown_Constructing*>(row)) rows.push_back(row);
    return rows;
  };
  // Both share the building id 3103, so a row key made from that id alone would give them one key.
  const std::vector<CPrefabGui*> both = upgrade({{1, 300}, {2, 600}});
  ASSERT_EQ(both.size(), 2u) << "the slot tells them apart";
  EXPECT_EQ(both[0]->GetControl(4)->text, "05:00");
  EXPECT_EQ(both[1]->GetControl(4)->text, "10:00");
  Refresh();
  // Sends the same buildings again, so the rows must survive new data from the server and not just
  // another update.
  const std::vector<CPrefabGui*> again = upgrade({{1, 300}, {2, 600}});
  EXPECT_EQ(again, both) << "each keeps its widget";

  // The first slot's upgrade ends: the row left is the second slot's own.
  const std::vector<CPrefabGui*> one = upgrade({{1, 0}, {2, 600}});
  ASSERT_EQ(one.size(), 1u);
  // Slot 1 stood first and is gone. If rows were matched by place, the first widget would have
  // been reused for slot 2.
  EXPECT_EQ(one[0], both[1]);
  EXPECT_EQ(one[0]->GetControl(4)->text, "10:00");

  // A tap on the row opens the resource building by its slot.
  eng_.events().ClearHistory();
  const std::vector<CPrefabGui*> rows = RowWidgets();
  // Finds the place in the whole list, since one[0] comes from a list filtered by row type.
  const auto at = std::find(rows.begin(), rows.end(), one[0]) - rows.begin();
  EXPECT_TRUE(ui_touch::Touch("CMainRealtimeInfoUI/CMainRealtimeInfoPrefab/1[" + std::to_string(at) + "]/6"));
  // The event carries the slot and not the building id, which both buildings share.
  EXPECT_THAT(RaisedLines(EVTID::MAIN_BASE_RESOURCE_BUILDING_SELECTED), ElementsAre("2"));
  EXPECT_EQ(RaisedCount(EVTID::MAIN_BASE_BUILDING_SELECTED), 0);
}

TEST_F(RealtimePanel, AnUpgradingHeadquartersRowOpensItsScreen) {
  CProtoBuildingList list;
  CProtoBuildingData& b = list.BuildingData.emplace_back();
  b.BuildingTid = 1105, b.FinishTime = static_cast<uint32_t>(kNow + 600), b.Position = 0;
  eng_.Call("buildings", [&] { g_game_client->mgr_building_info->InitFromGameMessage(list); });
  Refresh();
  const std::vector<CPrefabGui*> rows = RowWidgets();
  // Gives the row's place as a number. With no match it equals rows.size(), which the assertion
  // below catches before a path to a row that isn't there is built.
  const auto at = std::find_if(rows.begin(), rows.end(), [](CPrefabGui* row) {
                    return dynamic_cast<CMainRealtimeInfoItemPrefab_Countdown_Constructing*>(row) != nullptr;
                  }) - rows.begin();
  ASSERT_LT(at, static_cast<long>(rows.size()));
  eng_.events().ClearHistory();
  EXPECT_TRUE(ui_touch::Touch("CMainRealtimeInfoUI/CMainRealtimeInfoPrefab/1[" + std::to_string(at) + "]/6"));
  // Unlike a resource building, which is opened by its slot, the headquarters is opened by its
  // object type.
  EXPECT_THAT(RaisedLines(EVTID::MAIN_BASE_BUILDING_SELECTED),
              ElementsAre(std::to_string(static_cast<int>(EMainBaseObjectType::Headquarter))));
  EXPECT_EQ(RaisedCount(EVTID::MAIN_BASE_RESOURCE_BUILDING_SELECTED), 0);
}

TEST_F(RealtimePanel, AMarchAndAGatheringOfOneIdKeepARowEach) {
  CProtoLogic2ClientPickRoleEnterGameResp r;
  // A march of the player's own. Its ID "42" is used again below as the FunctionID of the
  // gathering.
  CProtoMarchBaseInfo& m = r.MarchDetails.emplace_back().MarchBaseInfo;
  m.ID = "42", m.MarchType = static_cast<int32_t>(EMapMarchType::Attack), m.MarchSpeed = 100;
  m.FromX = 10, m.FromY = 20, m.ToX = 20, m.ToY = 20, m.PastPath = 0, m.FunctionId = "1001";
  m.ChangeTime = static_cast<uint32_t>(kNow), m.RoleId = g_game_client->player_attribute->GetRoleIdString();
  CProtoCollectionDetails& d = r.CollectionDetails.emplace_back();
  d.MapInfo.FunctionID = "42", d.MapInfo.TypeID = static_cast<int32_t>(EHexaObjectType::CollectionPoint);
  d.MapInfo.Tid = 1001, d.MapInfo.X = 13, d.MapInfo.Y = 20;
  d.ResourceWeight = 100, d.TotalWeight = 1000, d.Speed = 10, d.StartTime = static_cast<uint32_t>(kNow - 10);
  d.CurWeight = 0, d.RoleId = "0", d.AllianceId = "0";
  eng_.Call("enter", [&] { g_game_client->mgr_sandtable_player->InitFromGameMessage(r); });
  Refresh();
  std::vector<std::string> keys;
  for (const CRealtimeArmyEntry& e : Panel().array_army_data) keys.push_back(e.key);
  // The prefix tells the two kinds apart; with the bare id both entries would have the key "42".
  // The order is not what is tested here, so either one may come first.
  EXPECT_THAT(keys, ::testing::UnorderedElementsAre("m#42", "c#42"));
  const std::vector<CPrefabGui*> rows = RowWidgets();
  ASSERT_EQ(rows.size(), 2u);
  Refresh();
  EXPECT_EQ(RowWidgets(), rows) << "neither row takes the other's place";
}

TEST_F(RealtimePanel, AWarningRowAsksForTheEarlyWarningResearchFirst) {
  Warnings({{"Raider", 0, 120}});
  Refresh();
  eng_.events().ClearHistory();
  EXPECT_TRUE(ui_touch::Touch("CMainRealtimeInfoUI/CMainRealtimeInfoPrefab/1[0]/6"));
  // Nothing in this test grants the research, so the tap ends in the tooltip and the report window
  // stays closed.
  EXPECT_THAT(Tooltips(), ElementsAre("Research the early warning to see what comes."));
  EXPECT_EQ(RaisedCount(EVTID::EARLY_WARNING_REPORT_OPEN_BG), 0);
}

TEST_F(RealtimePanel, TheBattleOfTheBaseFortressAndTheZoneCooldownAreListedFirstAndNotCounted) {
  // One state of the fortress manager and the fortress rows it must give, as pairs of type and
  // uid. A battle's uid is its fortress id, a cooldown's is 0.
  struct Case {
    const char* what;
    bool base_in_zone;
    int64_t battle_end;  // from now
    int64_t battle_fort;
    int64_t join_cd;  // from now
    std::vector<std::pair<ECountdownType, int64_t>> rows;
  };
  // The two ends are judged differently. A battle whose end equals the current second is still
  // listed and is gone one second later. A join cooldown whose end equals the current second, as
  // in the cases with join_cd 0, gives no row.
  const std::vector<Case> cases = {
      {"a battle at the base's fortress", true, 300, kFort, 0, {{ECountdownType::Fort, kFort}}},
      {"the battle's last second", true, 0, kFort, 0, {{ECountdownType::Fort, kFort}}},
      {"a battle that has ended", true, -1, kFort, 0, {}},
      {"a battle at another fortress", true, 300, 8, 0, {}},
      {"a base outside every zone", false, 300, kFort, 0, {}},
      {"a running join cooldown", false, 0, 0, 120, {{ECountdownType::FortCd, 0}}},
      {"both", true, 300, kFort, 120, {{ECountdownType::Fort, kFort}, {ECountdownType::FortCd, 0}}},
  };
  g_game_client->player_attribute->base_grid_x = 10;
  g_game_client->player_attribute->base_grid_y = 20;
  for (const Case& c : cases) {
    CAllianceFortMgr& forts = *g_game_client->mgr_alliance_fort;
    // The manager is shared by the cases, so the zone of the one before has to go first.
    forts.restricted_zone_info.clear();
    // The base stands at 10,20. The zone is a single cell, either that one or its neighbour 11,20,
    // so the base's exact cell decides.
    forts.restricted_zone_info[kFort][g_fnCalcGridIndex(c.base_in_zone ? 10 : 11, 20)] = 1;
    forts.battle_notify.end_time = kNow + c.battle_end, forts.battle_notify.fort_id = c.battle_fort;
    forts.join_cd = kNow + c.join_cd;
    std::vector<std::pair<ECountdownType, int64_t>> got;
    // Starts at a value the count cannot have, so a call that did not run would fail the check and
    // not pass as 0.
    int counted = -1;
    eng_.Call("list", [&] {
      for (const CRealtimeCountdownEntry& e : g_fnRealtimeCountdownList())
        if (e.type == ECountdownType::Fort || e.type == ECountdownType::FortCd) got.emplace_back(e.type, e.uid);
      counted = g_fnRealtimeCounts().second;
    });
    EXPECT_EQ(got, c.rows) << c.what;
    EXPECT_EQ(counted, 0) << c.what << ": fortress rows are not counted";
  }

  // Both rows show: the battle with a full bar and its time, the cooldown with its text.
  Refresh();
  const std::vector<CPrefabGui*> rows = RowWidgets();
  ASSERT_GE(rows.size(), 2u);
  ASSERT_NE(dynamic_cast<CMainRealtimeInfoItemPrefab_Countdown_Fort*>(rows[0]), nullptr);
  EXPECT_EQ(rows[0]->GetControl(4)->text, "05:00");
  EXPECT_DOUBLE_EQ(rows[0]->GetControl(1)->progress, 1.0);
  EXPECT_FALSE(rows[0]->GetControl(2)->visible);
  ASSERT_NE(dynamic_cast<CMainRealtimeInfoItemPrefab_Countdown_FortCd*>(rows[1]), nullptr);
  EXPECT_EQ(rows[1]->GetControl(3)->text, "Zone join cooldown");
  EXPECT_EQ(rows[1]->GetControl(4)->text, "02:00");
  EXPECT_FALSE(rows[1]->GetControl(2)->visible);

  // The battle counts down in place; its row stays.
  eng_.server_clock().Set(kNow + 60);
  Refresh();
  // Checked before the text, so that the old pointer is known to be the row now shown.
  EXPECT_EQ(RowWidgets()[0], rows[0]);
  EXPECT_EQ(rows[0]->GetControl(4)->text, "04:00");
}

TEST_F(RealtimePanel, RalliesWaitedForShowTheirRoleAndTimeAndGatheringOnesShowNoTime) {
  const std::string me = g_game_client->player_attribute->GetRoleName();
  struct Case {
    const char* what;
    ERallyRoleType role;
    ERallyStatus status;
    EAllianceWarRallyType side;
    int64_t start, end;  // from now
    bool listed;
    std::string desc, time;
    double progress;
  };
  // In the first case 60 of 300 s have passed, so the bar is at 0.2 with 04:00 left. Rallies
  // without a time show a full bar. An end before the start gives neither a negative time nor a
  // negative share: it reads 00:00 with a full bar.
  const std::vector<Case> cases = {
      {"a rally the player leads", ERallyRoleType::Sponsor, ERallyStatus::WaitResponse, EAllianceWarRallyType::Attack,
       -60, 240, true, me + "'s rally", "04:00", 0.2},
      {"a troop whose hero the player lacks, still gathering", ERallyRoleType::Responder, ERallyStatus::WaitArmy,
       EAllianceWarRallyType::Attack, -60, 240, true, "Waiting for the rally", "", 1.0},
      {"a defence", ERallyRoleType::Responder, ERallyStatus::WaitResponse, EAllianceWarRallyType::Defense, -60, 240,
       true, "Waiting for the rally", "", 1.0},
      {"one ending before it starts", ERallyRoleType::Sponsor, ERallyStatus::WaitResponse,
       EAllianceWarRallyType::Attack, 0, -10, true, me + "'s rally", "00:00", 1.0},
      {"one on its way", ERallyRoleType::Sponsor, ERallyStatus::Marching, EAllianceWarRallyType::Attack, -60, 240,
       false, "", "", 0},
  };
  int id = 0;
  for (const Case& c : cases) {
    // Empties both sides, since the rally of the case before would otherwise add a second row.
    for (auto& side : g_game_client->alliance_war_mgr->table_war_entry) side.clear();
    // A row keeps its description while its key stays: each case its own rally.
    Rally("r" + std::to_string(++id), c.role, c.status, c.side, kNow + c.start, kNow + c.end);
    Refresh();
    // Holds for the marching rally too, which gives no row: the tag stays on the army list, so the
    // empty rows below are those of that list and not of the countdowns.
    ASSERT_EQ(Panel().tag_state, ERealtimeInfoTag::Army) << c.what;
    const std::vector<CPrefabGui*> rows = RowWidgets();
    if (!c.listed) {
      EXPECT_TRUE(rows.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(rows.size(), 1u) << c.what;
    ASSERT_NE(dynamic_cast<CMainRealtimeInfoItemPrefab_RallyWaiting*>(rows[0]), nullptr) << c.what;
    EXPECT_EQ(rows[0]->GetControl(3)->text, c.desc) << c.what;
    EXPECT_EQ(rows[0]->GetControl(4)->text, c.time) << c.what;
    EXPECT_DOUBLE_EQ(rows[0]->GetControl(1)->progress, c.progress) << c.what;
    EXPECT_FALSE(rows[0]->GetControl(2)->visible) << c.what;
  }
}

TEST_F(RealtimePanel, RalliesAreListedByTimeLeftAndATapOpensTheWarTabOnTheRally) {
  Rally("late", ERallyRoleType::Sponsor, ERallyStatus::WaitResponse, EAllianceWarRallyType::Attack, kNow, kNow + 300);
  // Placed on the other side than "late", so the order below shows that both sides are merged and
  // then sorted: 100 s left comes before 300 s.
  Rally("soon", ERallyRoleType::Sponsor, ERallyStatus::WaitResponse, EAllianceWarRallyType::Defense, kNow, kNow + 100);
  Refresh();
  std::vector<std::string> keys;
  for (const CRealtimeArmyEntry& e : Panel().array_army_data) keys.push_back(e.key);
  EXPECT_THAT(keys, ElementsAre("r#soon", "r#late"));
  // The first of the two counts is the army's, the second that of the countdowns.
  eng_.Call("count", [&] { EXPECT_EQ(g_fnRealtimeCounts().first, 2); });

  eng_.events().ClearHistory();
  EXPECT_TRUE(ui_touch::Touch("CMainRealtimeInfoUI/CMainRealtimeInfoPrefab/1[0]/6"));
  EXPECT_THAT(RaisedLines(EVTID::ALLIANCE_MAIN_OPEN), ElementsAre("3"));
  // The side's number and the rally's id, separated by a space: "soon" is a defence, side 1.
  EXPECT_THAT(RaisedLines(EVTID::ALLIANCE_WAR_FOCUS_ON_ITEM), ElementsAre("1 soon"));

  // A rally gone before the tap: only the war tab opens.
  g_game_client->alliance_war_mgr->table_war_entry[1].clear();
  eng_.events().ClearHistory();
  EXPECT_TRUE(ui_touch::Touch("CMainRealtimeInfoUI/CMainRealtimeInfoPrefab/1[0]/6"));
  EXPECT_THAT(RaisedLines(EVTID::ALLIANCE_MAIN_OPEN), ElementsAre("3"));
  EXPECT_EQ(RaisedCount(EVTID::ALLIANCE_WAR_FOCUS_ON_ITEM), 0);

  // Out of an alliance the tap does nothing.
  g_game_client->player_attribute->alliance_uid = "0";
  eng_.events().ClearHistory();
  // Row 1 is "late", which is still in the table, so it is the missing alliance and not a missing
  // rally that stops the tap.
  EXPECT_TRUE(ui_touch::Touch("CMainRealtimeInfoUI/CMainRealtimeInfoPrefab/1[1]/6"));
  EXPECT_EQ(RaisedCount(EVTID::ALLIANCE_MAIN_OPEN), 0);
}

}  // namespace
