// The points activity window driven by its events and touches: the list of current activities,
// the page's title, countdown, phases with their receive buttons and ranking bands, the kept
// selection and the reward lines of four.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/corner_mgr.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/points_activity.h"
#include "game/script/ui_points_activity.h"
#include "support/player_in_game.h"

namespace {

using namespace game;
using namespace ::testing;

// Opens the points activity window on two running activities and checks the list, the selected
// page, the phase rewards and the badges. The fixture delivers the schedule of both, but the
// window lists nothing until InfoArrives brings their details, so a test first raises the opening
// event and then lets the reply arrive. Control 0 holds the activity rows; control 1 holds the
// page as one list, with the title, the points and countdown, the phases and the ranking bands one
// after another. Later steps therefore address a phase by its place in that list.
constexpr const char* kPage = "CPointsActivityUI/CPointsActivityPrefab";

// The amounts run up from 100, so the first reward can be recognised on screen as "x100".
CProtoAbstractItemArray Gold(int count) {
  CProtoAbstractItemArray items;
  for (int i = 0; i < count; ++i) {
    CProtoAbstractItem& item = items.AbstractItem.emplace_back();
    item.Type = 1;
    item.TableID = 0;
    item.Num = std::to_string(100 + i);
  }
  return items;
}

// Equal first and last ranks describe a single place. Role "0" with an empty name stands for a
// place nobody holds, which the page shows as "Nobody yet" without a points line.
CProtoActivityRankingPlayer Band(int rank, int last, const char* role, const char* name, int rewards) {
  CProtoActivityRankingPlayer band;
  band.Rank = rank;
  band.LastRank = last;
  band.Points = 1200;
  band.RoleId = role;
  band.PlayerName = name;
  band.BindName = 1;
  band.AbstractItemArray = Gold(rewards);
  return band;
}

CProtoS2CActivityInfo Info(int id, int group) {
  CProtoS2CActivityInfo info;
  info.ID = id;
  info.GroupID = group;
  info.Points = 350;
  // These are the points needed for phases 1 to 3. With 350 points, 100 and 300 are reached and
  // 600 is not.
  for (int t : {100, 300, 600}) info.MessageN32.emplace_back().Value = t;
  for (int p = 1; p <= 3; ++p) {
    CProtoActivityPhase& phase = info.ActivityPhase.emplace_back();
    phase.Phase = static_cast<int8_t>(p);
    phase.AbstractItemArray = Gold(1);
    phase.Goal = "0";
  }
  // Nine rewards are the smallest count that needs a third line, with a single item in it.
  info.ActivityRankingPlayer.push_back(Band(4, 10, "2001", "Archer", 9));
  info.ActivityRankingPlayer.push_back(Band(5, 5, "0", "", 1));
  return info;
}

class PointsActivityWindow : public test_support::PlayerInGame {
 protected:
  void SetUp() override {
    EnterGame({"/language/lang_activity.xml", "/language/lang_common_messagebox.xml"});
    CProtoActivityList list;
    for (int id : {1001, 1002}) {
      CProtoActivityItem& item = list.ActivityItem.emplace_back();
      item.ID = id;
      item.StartTime = static_cast<uint32_t>(kNow - 60);
      item.DelayStartTime = static_cast<uint32_t>(kNow - 60);
      // Both activities began a minute ago and end exactly one hour after the starting clock,
      // which gives the first countdown of 01:00:00.
      item.EndTime = static_cast<uint32_t>(kNow + 3600);
    }
    g_game_client->mgr_points_activity->InitFromGameMessage(list);
  }
  // Carries details for both activities in one reply. Sending it again, as after moving the clock,
  // makes the window work out anew which of them are current.
  void InfoArrives() {
    CProtoS2CActivityRefreshResp reply;
    reply.S2CActivityInfo.push_back(Info(1001, 101));
    reply.S2CActivityInfo.push_back(Info(1002, 102));
    Arrive(MSGID::S2C_ACTIVITY_REFRESH_RESP, reply);
  }
  // Returns a full path as text, not a control; Text and Visible look the control up themselves.
  static std::string At(const std::string& path) { return std::string(kPage) + "/" + path; }
  static std::string Text(const std::string& path) {
    const engine::Control* c = ui_touch::Lookup(At(path));
    // The marker separates a missing control from one whose text is empty.
    return c ? c->text : "<none>";
  }
  static bool Visible(const std::string& path) {
    const engine::Control* c = ui_touch::Lookup(At(path));
    // A missing control counts as not visible, so a negative check holds both for a hidden control
    // and for an absent one.
    return c && c->visible;
  }
  bool Showing() { return CUIManage::Singleton().GetUIController("CPointsActivityUI")->IsShowing(); }
};

TEST_F(PointsActivityWindow, OpeningAsksForInfoAndTheReplyFillsTheFirstActivitysPage) {
  eng_.net().ClearCalls();
  Raise(EVTID::POINTSACT_OPEN);
  ASSERT_TRUE(Showing());
  // The order matters in this matcher: opening sends exactly these three requests, with the
  // activity refresh first.
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_ACTIVITY_REFRESH), SendOf(MSGID::C2S_GET_FORTRESS_POINT_PARAM),
                                  SendOf(MSGID::C2S_GET_FEST_BASE_INFO)));
  EXPECT_EQ(ui_touch::Lookup(At("0[0]/1")), nullptr) << "nothing is current before the info";

  InfoArrives();
  EXPECT_EQ(Text("0[0]/1"), "Builders' Week");
  EXPECT_EQ(Text("0[1]/1"), "Daily Drill");
  EXPECT_TRUE(Visible("0[0]/3")) << "the selected row";
  EXPECT_FALSE(Visible("0[1]/3"));
  EXPECT_EQ(Text("1[0]/1"), "Builders' Week");
  EXPECT_EQ(Text("1[1]/1"), "350");
  EXPECT_EQ(Text("1[1]/3"), "Ends in 01:00:00");

  // Phases 1 and 2 are reached; the progress shows on phase 3 alone.
  EXPECT_EQ(Text("1[2]/1"), "Phase 1");
  EXPECT_FALSE(Visible("1[2]/5"));
  EXPECT_FALSE(Visible("1[3]/5"));
  EXPECT_TRUE(Visible("1[4]/5"));
  // The progress counts from the previous phase: 350 points less the 300 of phase 2 is 50.
  EXPECT_THAT(Text("1[4]/5"), ::testing::StartsWith("/l:50"));

  // Ranking bands: one of ranks 4 to 10, its last rank's points, and a place without a player.
  EXPECT_EQ(Text("1[5]/1"), "Ranks 4-10");
  // The points line names the last rank of the band, 10, as the score needed to get into it.
  EXPECT_EQ(Text("1[5]/5"), "Rank 10: 1,200 points");
  EXPECT_EQ(Text("1[5]/4"), "Archer");
  EXPECT_FALSE(Visible("1[5]/2"));
  EXPECT_EQ(Text("1[6]/1"), "Rank 5");
  EXPECT_EQ(Text("1[6]/4"), "Nobody yet");
  EXPECT_FALSE(Visible("1[6]/5"));
  // Nine rewards make lines of four, four and one.
  EXPECT_NE(ui_touch::Lookup(At("1[5]/7[2]/1[0]/1")), nullptr);
  EXPECT_EQ(ui_touch::Lookup(At("1[5]/7[2]/1[1]/1")), nullptr);
  EXPECT_NE(ui_touch::Lookup(At("1[5]/7[1]/1[3]/1")), nullptr);
  EXPECT_EQ(ui_touch::Lookup(At("1[5]/7[3]/1[0]/1")), nullptr);
  EXPECT_EQ(Text("1[5]/7[0]/1[0]/2"), "x100");

  // The countdown moves each second.
  eng_.Advance(1.0);
  // Below one hour the hours part is dropped, so 01:00:00 is followed by 59:59.
  EXPECT_EQ(Text("1[1]/3"), "Ends in 59:59");
}

TEST_F(PointsActivityWindow, ReceiveButtonsSendOnlyForReachedPhasesAndTheRowTapSelectsAnother) {
  Raise(EVTID::POINTSACT_OPEN);
  InfoArrives();
  eng_.net().ClearCalls();
  // The touch itself succeeds on an unreached phase, so the empty list of messages is what proves
  // the refusal.
  EXPECT_TRUE(ui_touch::Touch(At("1[4]/2")));
  EXPECT_THAT(Sent(), IsEmpty()) << "phase 3 is not reached";
  EXPECT_TRUE(ui_touch::Touch(At("1[2]/2")));
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_ACTIVITY_RECEIVE_PHASE_BONUS)));

  eng_.net().ClearCalls();
  EXPECT_TRUE(ui_touch::Touch(At("0[1]/2")));
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_ACTIVITY_REFRESH)));
  // The page has already changed although no reply to the new refresh request has arrived; the
  // details from the earlier reply are enough.
  EXPECT_EQ(Text("1[0]/1"), "Daily Drill");
  EXPECT_TRUE(Visible("0[1]/3"));

  // Closing keeps the choice; reopening without an activity returns to it.
  Raise(EVTID::POINTSACT_CLOSE);
  EXPECT_FALSE(Showing());
  Raise(EVTID::POINTSACT_OPEN);
  EXPECT_EQ(Text("1[0]/1"), "Daily Drill");
  // The festival is never current, so asking for it shows the first activity.
  Raise(EVTID::POINTSACT_CLOSE);
  // No schedule entry or detail for 1003 exists in this fixture. The window falls back to the
  // first row, not to the kept choice of 1002.
  Raise(EVTID::POINTSACT_OPEN, engine::Args(1003));
  EXPECT_EQ(Text("1[0]/1"), "Builders' Week");
}

TEST_F(PointsActivityWindow, AGrantedPhaseLeavesThePageAndAnEndedActivityGivesWayAtTheNextInfo) {
  Raise(EVTID::POINTSACT_OPEN);
  InfoArrives();
  CProtoS2CActivityReceivePhaseBonusResp ok;
  ok.Result = 0;
  ok.ID = 1001;
  ok.Phase = 1;
  Arrive(MSGID::S2C_ACTIVITY_RECEIVE_PHASE_BONUS_RESP, ok);
  // Phase 1 held this place until the grant. Its removal moves phase 2 up, so the place in the
  // list is no guide to the phase number.
  EXPECT_EQ(Text("1[2]/1"), "Phase 2");

  // Set to the exact end time: an activity counts as ended at that second, not one second later.
  eng_.server_clock().Set(kNow + 3600);
  InfoArrives();
  // The test needs the concrete window type to tell its content, ui_main, from its frame, ui_bg.
  auto* window = dynamic_cast<CPointsActivityUI*>(CUIManage::Singleton().GetUIController("CPointsActivityUI"));
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->ui_main->GetVisible()) << "both activities ended";
  EXPECT_TRUE(window->ui_bg->GetVisible()) << "the frame stays";
  EXPECT_THAT(Tooltips(), IsEmpty());
}

TEST_F(PointsActivityWindow, SelectingAnActivityWithANewBadgeClearsItOnceAndItsRowLosesTheMark) {
  game::msgproto::List<CProtoCornerData> corners;
  for (int kind : {25}) {  // the daily activity's kind
    CProtoCornerData& c = corners.emplace_back();
    c.CornerType = kind;
    c.CornerState = static_cast<int>(ECorner::New);
    // The last reading lies 100 seconds back, before the activity began 60 seconds ago.
    c.LastReadTime = static_cast<uint32_t>(kNow - 100);
  }
  // The badges must be in place before the window opens and builds its rows.
  g_game_client->mgr_corner->InitFromGameMessage(corners);
  Raise(EVTID::POINTSACT_OPEN);
  InfoArrives();
  EXPECT_TRUE(Visible("0[1]/4")) << "the daily activity's row shows New";
  EXPECT_FALSE(Visible("0[0]/4"));
  eng_.net().ClearCalls();
  EXPECT_TRUE(ui_touch::Touch(At("0[1]/2")));
  // Selecting the row sends its usual refresh first and then the request that clears the badge.
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_ACTIVITY_REFRESH), SendOf(MSGID::C2S_CLEAR_CORNER)));
  // Going to the other row and back shows that the badge is gone from the list and that a second
  // selection sends no second clearing request.
  EXPECT_TRUE(ui_touch::Touch(At("0[0]/2")));
  EXPECT_FALSE(Visible("0[1]/4")) << "cleared";
  eng_.net().ClearCalls();
  EXPECT_TRUE(ui_touch::Touch(At("0[1]/2")));
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_ACTIVITY_REFRESH))) << "once";
}

}  // namespace
