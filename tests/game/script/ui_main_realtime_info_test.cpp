// The realtime panel on a loaded game: the offered tags, the warning cap and order of the army
// list, rows kept by key across refreshes and moved only when their places change, and the
// festival row.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/login_res/common/wov_accessor.h"
#include "game/script/alliance/alliance_activity_mgr.h"
#include "game/script/common/game_wov.h"
#include "game/script/building/building_info_mgr.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/sandtable/sandtable_player_mgr.h"
#include "game/script/ui_main_realtime_info.h"
#include "game/script/task/task_mgr.h"
#include "support/game_road.h"
#include "support/task_records.h"

namespace {

using namespace game;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr int64_t kNow = 1'700'000'000;

class RealtimePanel : public test_support::GameRoad {
 protected:
  void SetUp() override {
    LoadGameAt(kNow, {"/language/lang_activity.xml", "/language/lang_main.xml", "/language/lang_missions.xml"});
    g_game_client->player_attribute->alliance_uid = "5001";
    eng_.Call("open", [] { CUIManage::Singleton().GetUIController("CMainRealtimeInfoUI")->Init(); });
    Raise(EVTID::MAIN_REALTIME_INFO_EXPAND);
  }
  // Warnings by sponsor name, type (0 march, 1 rally) and seconds until due; each name its own uid.
  void Warnings(std::vector<std::tuple<std::string, int, int>> list) {
    CProtoLogic2ClientPickRoleEnterGameResp r;
    for (const auto& [name, type, due] : list) {
      CProtoEarlyWarningInfo& w = r.EarlyWarningInfo.emplace_back();
      w.Type = type, w.Uid = std::to_string(std::hash<std::string>{}(name) % 100000 + 1), w.Time = 0;
      w.TotalTime = due, w.OffRoleName = name;
    }
    eng_.Call("enter", [&] { g_game_client->mgr_sandtable_player->InitFromGameMessage(r); });
  }
  std::vector<std::string> ArmyDescs() {
    std::vector<std::string> out;
    eng_.Call("list", [&] {
      for (const CRealtimeArmyEntry& e : g_fnRealtimeArmyList()) out.push_back(e.desc);
    });
    return out;
  }
  CMainRealtimeInfoPrefab& Panel() {
    auto* ui = dynamic_cast<CMainRealtimeInfoUI*>(CUIManage::Singleton().GetUIController("CMainRealtimeInfoUI"));
    return *ui->prefab_expanded;
  }
  void Refresh() {
    eng_.Call("refresh", [&] { Panel().Update(); });
  }
  std::vector<CPrefabGui*> RowWidgets() {
    std::vector<CPrefabGui*> out;
    for (int i = 0; i < Panel().GetScrollListItemCount(Panel().scl_rows); ++i)
      out.push_back(Panel().GetScrollListItem(Panel().scl_rows, i));
    return out;
  }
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
  Panel().tag_state = ERealtimeInfoTag::Army;
  Refresh();
  EXPECT_EQ(Panel().tag_state, ERealtimeInfoTag::Countdown);

  // A first warning grows the army count: its tag is offered and chosen.
  Warnings({{"Raider", 0, 120}});
  Refresh();
  EXPECT_EQ(Panel().tag_state, ERealtimeInfoTag::Army);
  ASSERT_EQ(Panel().array_tag.size(), 2u);
  EXPECT_EQ(Panel().GetScrollListItemCount(Panel().scl_tags), 2);
}

TEST_F(RealtimePanel, TheWarningCapKeepsTheMarchWarningsWithLeastTimeLeft) {
  ASSERT_TRUE(wov_parameter->LoadMessageBaseData("parameter.wov", "wov 1\nId:INT\tValue:INT\n1900\t2\nend\n"));
  Warnings({{"Slow", 0, 300}, {"Fast", 0, 100}, {"Mid", 0, 200}, {"Host", 1, 0}});
  EXPECT_THAT(ArmyDescs(), ElementsAre(HasSubstr("Fast"), HasSubstr("Mid")));
  ASSERT_TRUE(wov_parameter->LoadMessageBaseData("parameter.wov", "wov 1\nId:INT\tValue:INT\n1900\t5\nend\n"));
  EXPECT_THAT(ArmyDescs(), ElementsAre(HasSubstr("Fast"), HasSubstr("Mid"), HasSubstr("Slow"), HasSubstr("Host")))
      << "the rally warning after every march warning";
}

TEST_F(RealtimePanel, ARowWhoseKeyStaysKeepsItsWidgetAndOnlyItsPlaceMoves) {
  Warnings({{"Slow", 0, 300}, {"Mid", 0, 200}});
  Refresh();
  const std::vector<CPrefabGui*> before = RowWidgets();
  ASSERT_EQ(before.size(), 2u);
  EXPECT_THAT(RowTexts(3), ElementsAre(HasSubstr("Mid"), HasSubstr("Slow")));
  Refresh();
  EXPECT_EQ(RowWidgets(), before) << "nothing changed";

  // A nearer warning comes first: the kept rows move down a place.
  Warnings({{"Fast", 0, 100}});
  Refresh();
  const std::vector<CPrefabGui*> after = RowWidgets();
  ASSERT_EQ(after.size(), 3u);
  EXPECT_THAT(RowTexts(3), ElementsAre(HasSubstr("Fast"), HasSubstr("Mid"), HasSubstr("Slow")));
  EXPECT_EQ(after[1], before[0]);
  EXPECT_EQ(after[2], before[1]);

  // The cap at one leaves the nearest alone; its row stays.
  ASSERT_TRUE(wov_parameter->LoadMessageBaseData("parameter.wov", "wov 1\nId:INT\tValue:INT\n1900\t1\nend\n"));
  Refresh();
  EXPECT_THAT(RowWidgets(), ElementsAre(after[0]));
}

TEST_F(RealtimePanel, TheFestivalTaskRowCountsDownAndItsTapOpensTheFestival) {
  CProtoS2CUpdateCurTask push;
  push.FestCurTask.TaskIndex = 1, push.FestCurTask.TaskId = 1;
  push.FestCurTask.OverTime = static_cast<uint32_t>(kNow + 600), push.FestCurTask.Progress = "0";
  Arrive(MSGID::S2C_UPDATE_FEST_CUR_TASK, push);
  Refresh();
  std::vector<CRealtimeCountdownEntry> list;
  eng_.Call("list", [&] { list = g_fnRealtimeCountdownList(); });
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(list.back().type, ECountdownType::AllianceActivity);
  CPrefabGui* row = RowWidgets().back();
  EXPECT_EQ(row->GetControl(3)->text, "Festival task");
  EXPECT_EQ(row->GetControl(4)->text, "10:00");
  EXPECT_DOUBLE_EQ(row->GetControl(1)->progress, 5.0 / 6.0) << "600 s left of its 3600";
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
  eng_.Call("list", [&] { list = g_fnRealtimeCountdownList(); });
  EXPECT_TRUE(list.empty() || list.back().type != ECountdownType::AllianceActivity);
  eng_.Call("count", [&] { EXPECT_GE(g_fnRealtimeCounts().second, 1); });
}

TEST_F(RealtimePanel, DailyTasksCountDownAndAFinishedOneReadsFinishedWithAFullBar) {
  CProtoS2CDailyTaskSynList list;
  list.DailyTask.push_back(test_support::DailyEntry(1, 11, ETaskDailyStatus::Start, kNow - 60));
  list.DailyTask.push_back(test_support::DailyEntry(2, 11, ETaskDailyStatus::Finish, kNow - 900));
  list.DailyTask.push_back(test_support::DailyEntry(3, 11, ETaskDailyStatus::Show));
  eng_.Call("enter", [&] { g_game_client->mgr_task->task_daily.InitFromGameMessage(list); });
  Refresh();
  std::vector<CPrefabGui*> rows;
  for (CPrefabGui* row : RowWidgets())
    if (dynamic_cast<CMainRealtimeInfoItemPrefab_Countdown_TaskDaily*>(row)) rows.push_back(row);
  ASSERT_EQ(rows.size(), 2u) << "started and finished tasks";
  EXPECT_EQ(rows[0]->GetControl(4)->text, "08:59") << "the task reads 539 s left of its 600";
  EXPECT_DOUBLE_EQ(rows[0]->GetControl(1)->progress, 61.0 / 600.0);
  EXPECT_EQ(rows[1]->GetControl(4)->text, "Finished");
  EXPECT_DOUBLE_EQ(rows[1]->GetControl(1)->progress, 1.0);
  eng_.events().ClearHistory();
  const std::string path = "CMainRealtimeInfoUI/CMainRealtimeInfoPrefab/1[" +
                           std::to_string(Panel().GetScrollListItemIndex(Panel().scl_rows, rows[0])) + "]/6";
  EXPECT_TRUE(ui_touch::Touch(path));
  EXPECT_THAT(RaisedLines(EVTID::TASK_MAIN_OPEN), ElementsAre("2"));
}

TEST_F(RealtimePanel, TheAuxiliaryButtonOffersTheFreeFinishWithinTheVipTimeElseHelpElseSpeedUp) {
  CPlayerAttribute& player = *g_game_client->player_attribute;
  player.vip_level = 1, player.vip_active = 1;  // 600 s free
  const auto building = [&](int64_t left) {
    CProtoBuildingList list;
    CProtoBuildingData& b = list.BuildingData.emplace_back();
    b.BuildingTid = 1105, b.FinishTime = static_cast<uint32_t>(kNow + left), b.Position = 0;
    eng_.Call("buildings", [&] { g_game_client->mgr_building_info->InitFromGameMessage(list); });
    Refresh();
    for (CPrefabGui* row : RowWidgets())
      if (dynamic_cast<CMainRealtimeInfoItemPrefab_Countdown_Constructing*>(row)) return row->GetControl(2)->image;
    return std::string("<no row>");
  };
  EXPECT_EQ(building(600), "/image/gui_2/zjm_mianfei.png") << "the left time equals the free time";
  EXPECT_EQ(building(601), "/image/gui_2/zjm_lm_xiezhu.png") << "in an alliance, no help asked";
  player.alliance_uid = "0";
  EXPECT_EQ(building(601), "/image/gui_2/zjm_jiasu.png");
}

TEST_F(RealtimePanel, AWarningRowAsksForTheEarlyWarningResearchFirst) {
  Warnings({{"Raider", 0, 120}});
  Refresh();
  eng_.events().ClearHistory();
  EXPECT_TRUE(ui_touch::Touch("CMainRealtimeInfoUI/CMainRealtimeInfoPrefab/1[0]/6"));
  EXPECT_THAT(Tooltips(), ElementsAre("Research the early warning to see what comes."));
  EXPECT_EQ(RaisedCount(EVTID::EARLY_WARNING_REPORT_OPEN_BG), 0);
}

}  // namespace
