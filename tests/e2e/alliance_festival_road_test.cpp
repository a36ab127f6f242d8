// The alliance festival end to end with the activities sample: the server's push shows the
// festival, the window opens on it with the task board, a free task is picked after its
// confirmation and the server's base information brings the tasking page; the ranking and reward
// tabs fill from their replies. A base-information request the server leaves unanswered holds
// back the next one until its wait times out.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/ui_touch.h"
#include "game/script/alliance/alliance_activity_mgr.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "support/loopback_road.h"

namespace {

using namespace game;

constexpr const char* kHost = "CPointsActivityUI/CAlliacneActivityPrefab/";

class AllianceFestivalEndToEnd : public test_support::LoopbackRoad {
 protected:
  void SetUp() override {
    EnterOn("activities.json");
  }
  CAllianceActivityMgr& Fest() { return *g_game_client->mgr_alliance_activity; }
  static std::string Text(const std::string& path) {
    const engine::Control* c = ui_touch::Lookup(std::string(kHost) + path);
    return c ? std::string(c->text) : std::string("<none>");
  }
  int Count(int id) {
    int n = 0;
    for (int r : Received()) n += r == id;
    return n;
  }
};

TEST_F(AllianceFestivalEndToEnd, ATaskIsPickedAfterItsConfirmationAndTheTaskingPageFollowsTheServer) {
  ASSERT_TRUE(Pump([&] { return Fest().GetStatus() == EAllianceFestTimeStage::Last; })) << "the stage push";
  EXPECT_FALSE(Fest().CheckHasTask());
  EXPECT_TRUE(Fest().CheckCanShow());

  eng_.Call("raise", [&] { eng_.events().Raise(EVTID::POINTSACT_OPEN, engine::Args(1003)); });
  ASSERT_TRUE(Pump([&] { return Text("1[2]/1[0]/1") == "Gather 50,000 crystal"; }));
  EXPECT_EQ(Text("1[0]/5"), "12") << "the members taking part";
  EXPECT_EQ(Text("1[1]/1"), "1/10");
  Settle();

  ASSERT_TRUE(ui_touch::Touch(std::string(kHost) + "1[2]/1[0]/7"));
  EXPECT_EQ(Count(MSGID::C2S_PICK_FEST_TASK), 0) << "the confirmation comes first";
  ASSERT_TRUE(ui_touch::Touch("CAllianceActPickConfirmUI/CAllianceActPickConfirmPrefab/7"));
  ASSERT_TRUE(Pump([&] { return Fest().CheckHasTask() && Text("1[1]/4") == "Current task"; }));
  EXPECT_EQ(Sent<CProtoC2SPickFestTask>(MSGID::C2S_PICK_FEST_TASK).Idx.value_or(0), 1);
  EXPECT_EQ(Count(MSGID::C2S_GET_FEST_BASE_INFO), 2) << "the pick's success asks again";
  EXPECT_EQ(Fest().GetCurTask().progress, "12000");
  Settle();

  // The finish is refused while the requirement is not reached: the task stays.
  eng_.Call("finish", [&] { Fest().SendFinishTask(1); });
  ASSERT_TRUE(Pump([&] { return Raised(EVTID::TOOLTIP_ADD_MSG); }));
  EXPECT_TRUE(Fest().CheckHasTask());
  Settle();

  // The ranking tab from the main page's button.
  ASSERT_TRUE(ui_touch::Touch(std::string(kHost) + "1[0]/10"));
  ASSERT_TRUE(Pump([&] { return Text("1[0]/3") == "My rank: 2"; }));
  EXPECT_EQ(Text("1[2]/1"), "2");
  Settle();
  ASSERT_TRUE(ui_touch::Touch(std::string(kHost) + "1[0]/6"));
  ASSERT_TRUE(Pump([&] { return Text("1[0]/1") == "Phase rewards" && Text("1[1]/1") == "Phase 2"; }));
}

// The side panel lists the running daily task and, once picked, the festival task, each with its
// countdown; the festival row's tap opens the activity window on the festival.
TEST_F(AllianceFestivalEndToEnd, TheSidePanelListsTheDailyAndFestivalTasksAndATapOpensTheFestival) {
  const std::string panel = "CMainRealtimeInfoUI/CMainRealtimeInfoPrefab/";
  // The panel refreshes on its own timer of the manual clock: each look lets a refresh pass.
  const auto row_with = [&](const std::string& text) {
    eng_.Advance(0.04);
    for (int i = 0; i < 10; ++i)
      if (const engine::Control* c = ui_touch::Lookup(panel + "1[" + std::to_string(i) + "]/3"); c && c->text == text)
        return i;
    return -1;
  };
  eng_.Call("expand", [&] { eng_.events().Raise(EVTID::MAIN_REALTIME_INFO_EXPAND, engine::EventArgs{}); });
  ASSERT_TRUE(Pump([&] { return row_with("Patrol the walls") >= 0; }))
      << "the daily task of the sample";
  ASSERT_TRUE(Pump([&] { return Fest().GetStatus() == EAllianceFestTimeStage::Last; }));
  // The board first, as the window asks it; the pick then brings the task.
  eng_.Call("board", [&] { Fest().SendGetBaseInfo(); });
  ASSERT_TRUE(Pump([&] { return !Fest().queried && !Fest().GetTask().empty(); }));
  eng_.Call("pick", [&] { Fest().SendPickTask(1); });
  ASSERT_TRUE(Pump([&] { return row_with("Festival task") >= 0; }));
  const int row = row_with("Festival task");
  EXPECT_EQ(ui_touch::Lookup(panel + "1[" + std::to_string(row) + "]/4")->text.size(), 5u) << "mm:ss under an hour";
  Settle();
  ASSERT_TRUE(ui_touch::Touch(panel + "1[" + std::to_string(row) + "]/6"));
  ASSERT_TRUE(Pump([&] { return Text("1[0]/1") == "Alliance Festival"; })) << "the window on the festival";
}

class FestivalUnansweredEndToEnd : public test_support::LoopbackRoad {
 protected:
  CAllianceActivityMgr& Fest() { return *g_game_client->mgr_alliance_activity; }
  int Asked() {
    int n = 0;
    for (int r : Received()) n += r == MSGID::C2S_GET_FEST_BASE_INFO;
    return n;
  }
};

// The board's answer comes after its wait ran out: one request at a time within the wait, none
// while its answer is owed after it, and the next once the late answer has filled the board.
TEST_F(FestivalUnansweredEndToEnd, ABaseInformationRequestAnsweredLateHoldsTheNextOneUntilItsAnswer) {
  StartRelayed(Account("activities.json"), test_support::FaultRelay::Fault::Late, MSGID::S2C_GET_FEST_BASE_INFO_RESP);
  EnterTheGame();
  eng_.Call("board", [&] { Fest().SendGetBaseInfo(); });
  ASSERT_TRUE(Pump([&] { return relay_->played(); })) << Ids();
  EXPECT_TRUE(Fest().queried) << "no reply came";
  const int asked = Asked();
  eng_.Call("again", [&] { Fest().SendGetBaseInfo(); });
  Settle();
  EXPECT_EQ(Asked(), asked) << "one request at a time";

  eng_.events().ClearHistory();
  eng_.Advance(eng_.net().wait_timeout() + 1);
  EXPECT_FALSE(Fest().queried);
  EXPECT_THAT(Tooltips(), ::testing::Contains("The server has not answered yet. Its answer is still awaited."));
  eng_.Call("owed", [&] { Fest().SendGetBaseInfo(); });
  Settle();
  EXPECT_EQ(Asked(), asked) << "its answer is owed";
  EXPECT_FALSE(Fest().queried);

  relay_->Release();
  ASSERT_TRUE(Pump([&] { return !Fest().GetTask().empty(); })) << "the late answer fills the board";
  eng_.Call("after", [&] { Fest().SendGetBaseInfo(); });
  ASSERT_TRUE(Pump([&] { return Asked() == asked + 1 && !Fest().queried; })) << "the next request goes out and is answered";
}

}  // namespace
