// The tutorial's actions and manager duties over a loaded game: the input lock, the bottom bar
// and control hiding under the tutorial, the nearest world-map objects, the mail completions of
// the recommended tasks, the particle overlay, the supply condition's thresholds and the timer
// pause a guide holds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/guide/guide_step_conditions.h"
#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/guide_function.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/base.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/game_event.h"
#include "game/script/guide/guide_actions.h"
#include "game/guide/guide_conditions.h"
#include "game/script/guide/guide_gates.h"
#include "game/guide/guide_highlights.h"
#include "game/script/guide/guide_mgr.h"
#include "game/script/guide/ui_guide_talk.h"
#include "game/script/player/player_attribute.h"
#include "game/script/scene/hexagon_map_content/hexa_object.h"
#include "game/script/ui_main_right_down_fun.h"
#include "support/world_map_road.h"

namespace {

using namespace game;
using T = EHexaObjectType;

// Fixture for the guide functions on a loaded game that can also enter the world map. It switches
// the tutorial on for one test and takes back the global guide settings afterwards.
class GuideActions : public test_support::WorldMapRoad {
 protected:
  void SetUp() override {
    WorldMapRoad::SetUp();
    // Loading the game may leave wait masks open. They are cancelled so that a blocked input in a
    // test comes from the guide's lock alone.
    eng_.net().CancelAllMasks();
    g_guide_enable = true;
    // The same id as the uid of the own base among the map spots below, which is how the
    // nearest-base search can tell it from other players' bases.
    g_game_client->player_attribute->role_id = "1001";
  }
  void TearDown() override {
    // These settings are held outside the fixture and would reach into the next test: hidden
    // screens would stay shut and bases would stay hidden. They are reset while the game still
    // stands, before the base class takes it down.
    g_guideFuncSetHideAllUI(false);
    g_guideFuncHideOtherBase(false);
    g_guideFuncSetHideRange(0);
    eng_.guide().CleanUp();
    g_guide_enable = false;
    WorldMapRoad::TearDown();
  }
  CGuideMgr& Mgr() { return *g_game_client->mgr_guide; }
  // Loads a guide file from text as the game would start with it. A running guide and the finished
  // marks of an earlier load are dropped first, so a loop may call this once for each case. A
  // failed assertion returns from Load but not from the test that called it.
  void Load(const std::string& xml) {
    engine::GuideRunner& r = eng_.guide();
    r.SetEnabled(true);
    r.CleanUp();
    r.LoadState("0");
    r.SetLastGuide(180);
    ASSERT_TRUE(r.LoadText(xml, "test.xml"));
    r.Prepare();
  }
  void Do(const char* what, const std::function<void()>& fn) { eng_.Call(what, fn); }
};

TEST_F(GuideActions, TwoInputLocksAndOneUnlockLeaveNoWaitMask) {
  // Emptied so that the count at the end covers the two locks and nothing from the loading.
  eng_.net().ClearCalls();
  Do("lock", [] {
    g_guideFuncLockInputOnToggleState();
    g_guideFuncLockInputOnToggleState();
  });
  EXPECT_TRUE(eng_.net().IsInputBlocked());
  Do("unlock", [] { g_guideFuncUnlockInputOnToggleState(); });
  EXPECT_FALSE(eng_.net().IsInputBlocked());
  // The second lock must find the first one's mask and not open another. With two masks open, the
  // single unlock would leave one behind and the input would stay blocked. The lambda matches the
  // start of the recorded text, as the rest of it may vary.
  const auto calls = eng_.net().Calls();
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("OpenMask", 0) == 0; }),
            1);
}

// A pause of the engine's timers that a guide asks for is the guide's: it ends with the guide at
// the latest, however the guide ends, and a guide that lets go of it itself leaves nothing held.
TEST_F(GuideActions, ATimerPauseAGuideAskedForEndsWithTheGuide) {
  // Actions count from 0: 0 pauses, 1 waits for the talk to close, 2 continues, 3 waits again. A
  // guide standing at index 1 therefore holds the pause, and one at index 3 has let go of it.
  const char* kXml = R"(<guides><guide id="7" start="PVE_MAIN_OPEN" end_on="BATTLE_SETTLE_RESULT">
      <action fn="g_guideFuncPauseTimer"/>
      <action until="GUIDE_TALK_CLOSE"/>
      <action fn="g_guideFuncContinueTimer"/>
      <action until="GUIDE_TALK_CLOSE"/>
    </guide></guides>)";
  // Three ways to lose a guide before its own continue step is reached. None of them runs action
  // 2, so the pause has to be released by the guide's end itself.
  struct Case {
    const char* how;
    std::function<void()> end;
  } cases[] = {
      {"its end event", [this] { Raise(EVTID::BATTLE_SETTLE_RESULT); }},
      {"dropped", [this] { Do("clean up", [this] { eng_.guide().CleanUp(); }); }},
      {"removed", [this] { Do("remove", [this] { eng_.guide().RemoveCurrent(); }); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Load(kXml);
    Raise(EVTID::PVE_MAIN_OPEN);
    ASSERT_EQ(eng_.guide().CurrentActionIndex(), 1);
    EXPECT_TRUE(eng_.timers().paused());
    // The engine goes on while its timers are paused, so this shows that the pause is not dropped
    // by the next update as long as the guide is running.
    eng_.Advance(0.5);
    EXPECT_TRUE(eng_.timers().paused()) << "held while the guide runs";
    c.end();
    eng_.Advance(0.1);
    EXPECT_FALSE(eng_.timers().paused());
  }
  // Let go of by its own step: the later end changes nothing, and a pause of no guide's stays.
  Load(kXml);
  Raise(EVTID::PVE_MAIN_OPEN);
  // Closing the talk ends the wait at 1, and the continue action runs straight through to the next
  // wait at 3.
  Raise(EVTID::GUIDE_TALK_CLOSE);
  ASSERT_EQ(eng_.guide().CurrentActionIndex(), 3);
  EXPECT_FALSE(eng_.timers().paused());
  Raise(EVTID::BATTLE_SETTLE_RESULT);
  // No guide is running any more, so this pause has no owner that could end it. It must last until
  // the matching continue, or the release at a guide's end would also undo pauses it never made.
  Do("pause", [] { g_guideFuncPauseTimer(); });
  eng_.Advance(0.5);
  EXPECT_TRUE(eng_.timers().paused());
  Do("continue", [] { g_guideFuncContinueTimer(); });
}

TEST_F(GuideActions, UnderHideAllTheBottomBarOpensWithOnlyItsReleasedButtons) {
  auto* screen = dynamic_cast<CMainRightDownFunUI*>(CUIManage::Singleton().GetUIController(CMainRightDownFunUI::kTypeName));
  ASSERT_NE(screen, nullptr);
  // Closed first, because the release is expected to open the bar by itself even while all screens
  // are hidden.
  Do("close", [&] { screen->Close(); });
  Do("hide", [] { g_guideFuncSetHideAllUI(true); });
  ASSERT_FALSE(Showing(CMainRightDownFunUI::kTypeName));
  eng_.events().ClearHistory();
  Do("release", [] { g_guideFuncShowMainDownFuncBtn("task"); });
  ASSERT_TRUE(Showing(CMainRightDownFunUI::kTypeName));
  CMainDownFunPrefab& bar = *screen->main_down;
  std::vector<std::string> down;
  // Reads the names back from the items the list really holds. Any other button that slipped
  // through would make a second element and fail the exact match.
  for (int i = 0; i < bar.GetScrollListItemCount(bar.scl_down); ++i)
    down.push_back(dynamic_cast<CMainScrollItemPrefab*>(bar.GetScrollListItem(bar.scl_down, i))->entry.gui_unique_name);
  EXPECT_THAT(down, ::testing::ElementsAre("task"));
  EXPECT_EQ(RaisedCount(EVTID::GUIDE_SYSTEM_REFRESH_MAIN_RIGHT_DOWN_FUN_UI), 1);
  Do("open", [] { game::Raise(EVTID::TASK_MAIN_OPEN, 1); });
  EXPECT_FALSE(Showing("CTaskMainUI")) << "other screens stay closed";
  bar.RemoveAllGuideHide();
}

TEST_F(GuideActions, HiddenControlsStayHiddenAcrossShowingsUntilAnEmptyList) {
  constexpr const char* kBar = "CMainRightDownFunUI/CMainDownFunPrefab";
  CPrefabGui* bar = CUIManage::Singleton().GetPrefabBySplashEx(kBar);
  ASSERT_TRUE(bar && bar->gui);
  // Reads the two controls anew at each call. A saved pair would miss the change that showing the
  // panel makes.
  auto shown = [&] { return std::make_pair(bar->gui->Find(10)->visible, bar->gui->Find(11)->visible); };
  ASSERT_EQ(shown(), std::make_pair(true, true));
  Do("hide", [] { g_guideFuncHideUIControll(kBar, std::vector<int>{10, 11}); });
  EXPECT_EQ(shown(), std::make_pair(false, false));
  Do("show", [&] {
    // Showing a panel could turn its controls visible again. The guide's list has to be applied
    // once more at that moment, otherwise one reopening would undo the hiding.
    bar->Visible(false);
    bar->Visible(true);
  });
  EXPECT_EQ(shown(), std::make_pair(false, false)) << "hidden again when shown";
  Do("release", [] { g_guideFuncHideUIControll(kBar, std::vector<int>{}); });
  EXPECT_EQ(shown(), std::make_pair(true, true));
}

TEST_F(GuideActions, TheNearestObjectsSkipHiddenBasesAndPreferAFreePoint) {
  g_guideFuncSetHideRange(3);
  g_guideFuncHideOtherBase(true);
  Enter(EGameState::Main);
  CameraTo(kBaseX, kBaseY);
  // This point is the closest of all, one grid away, but an alliance holds it. It is kept in a
  // variable because the second visit shows it again.
  auto held = Spot("7001", T::CollectionPoint, kBaseX + 1, kBaseY);
  held.AllianceId = "88";
  std::set<std::pair<int, int>> blocks;
  // Collects the blocks from one grid left of the base to one grid past the farthest spot at +6.
  // Several grids share a block, and the set keeps each block once for the map list.
  for (int dx = -1; dx <= 7; ++dx) blocks.insert(CGameStateMain::BlockOf(kBaseX + dx, kBaseY));
  eng_.events().ClearHistory();
  MapListArrives({blocks.begin(), blocks.end()},
                 {Spot("1001", T::MainBase, kBaseX, kBaseY), Spot("2001", T::MainBase, kBaseX + 2, kBaseY),
                  Spot("2002", T::MainBase, kBaseX + 4, kBaseY), Spot("2003", T::MainBase, kBaseX + 6, kBaseY), held,
                  Spot("7002", T::CollectionPoint, kBaseX + 5, kBaseY)});
  ASSERT_EQ(RaisedCount(EVTID::MAIN_SCENE_FIRST_SYN), 1);
  EXPECT_EQ(RaisedCount(EVTID::GUIDE_CHECK_SANDTABLE_END), 1);
  ASSERT_TRUE(Mgr().GetNearestOtherbase());
  // With a hide range of 3, the base at +2 is skipped. Of the two left at +4 and +6 the nearer
  // one, 2002, is chosen.
  EXPECT_EQ(Mgr().GetNearestOtherbase()->GetUid(), "2002") << "2001 lies within the hide range";
  ASSERT_TRUE(Mgr().GetNearestResPoint());
  EXPECT_EQ(Mgr().GetNearestResPoint()->GetUid(), "7002") << "the free point, though farther";
  EXPECT_FALSE(g_guideFuncCheckNoNearestBase());
  EXPECT_FALSE(g_guideFuncCheckNoNearestResPoint());

  // The next visit sees only the own base and the held point.
  Enter(EGameState::MainBase);
  Enter(EGameState::Main);
  CameraTo(kBaseX, kBaseY);
  MapListArrives({blocks.begin(), blocks.end()}, {Spot("1001", T::MainBase, kBaseX, kBaseY), held});
  // The history was not cleared between the visits, so the second check brings the count to 2. It
  // also shows that the search is made anew for each visit and that no object of the first is
  // kept.
  EXPECT_EQ(RaisedCount(EVTID::GUIDE_CHECK_SANDTABLE_END), 2);
  EXPECT_TRUE(g_guideFuncCheckNoNearestBase()) << "the own base is no other base";
  ASSERT_TRUE(Mgr().GetNearestResPoint());
  EXPECT_EQ(Mgr().GetNearestResPoint()->GetUid(), "7001") << "a held point when no free one is in view";
}

TEST_F(GuideActions, OneReportMailCompletesAtMostOneOfTheMapTasksGuides) {
  // Pairs a mail's function id with the guide it completes. The last id belongs to neither guide,
  // so its mail is listed like the others but finishes nothing.
  struct Case {
    int function_id;
    bool guide410, guide411;
  } cases[] = {{20013, true, false}, {20001, false, true}, {10001, false, false}};
  // Runs across the cases, since the sent messages are not cleared between them: 1 after the first
  // case, 2 after the second and still 2 after the third.
  int finishes = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.function_id);
    // Both guides are loaded unfinished for each case. Guide 410, finished in the first case, can
    // then be checked as unfinished in the second.
    Load(R"(<guides><guide id="410" start="FIRST_OPEN_RECOMMEND_TASK_1000010"><action until="GUIDE_TIMER_OUT"/></guide>
            <guide id="411" start="FIRST_OPEN_RECOMMEND_TASK_1000011"><action until="GUIDE_TIMER_OUT"/></guide></guides>)");
    CProtoS2CSynNewMail push;
    push.MailInfo.MailId = "90" + std::to_string(c.function_id);
    push.MailInfo.FunctionId = c.function_id;
    push.MailInfo.CreateTime = static_cast<uint32_t>(kNow);
    push.MailInfo.SenderRoleId = "2002";
    eng_.events().ClearHistory();
    Arrive(MSGID::S2C_SYN_NEW_MAIL, push);
    ASSERT_EQ(RaisedCount(EVTID::MAIL_LIST_CONTENT_UPDATE), 1);
    EXPECT_EQ(Mgr().IsGuideInfoFinished(410), c.guide410);
    EXPECT_EQ(Mgr().IsGuideInfoFinished(411), c.guide411);
    finishes += c.guide410 || c.guide411;
    EXPECT_EQ(SentRecords<CProtoMessageN32>(MSGID::C2S_SET_GUIDE_FINISH).size(), static_cast<std::size_t>(finishes));
  }
}

TEST_F(GuideActions, TheParticleOverlayClosesWhenItsEffectEnds) {
  Do("play", [] { game::Raise(EVTID::GUIDE_PARTICLE_PLAY, engine::Args(0, "/effect/ui_gongneng_yindao.par")); });
  ASSERT_TRUE(Showing(CGuideParticleUI::kTypeName));
  auto& ui = *static_cast<CGuideParticleUI*>(CUIManage::Singleton().GetUIController(CGuideParticleUI::kTypeName));
  EXPECT_TRUE(ui.ui_main->par_effect->fired);
  Tick(0.5);
  EXPECT_TRUE(Showing(CGuideParticleUI::kTypeName)) << "the effect lasts one second";
  // Together with the first half second this makes 1.1 seconds, just past the effect's length. The
  // extra tick lets the screen act on the end it has seen.
  Tick(0.6);
  Tick();
  EXPECT_FALSE(Showing(CGuideParticleUI::kTypeName));
}

TEST(GuideSupplyDue, AskesForASupplyFromAnEighthLostWhenAffordable) {
  // The limit is an eighth of the initial strength. 14 of 16 has lost exactly that and is due,
  // while 15 of 16 has lost a sixteenth and is not. A wiped-out army, an initial strength of 0 and
  // more alive than at the start never ask.
  struct Case {
    int64_t alive, initial;
    bool affordable, due;
  } cases[] = {{7, 8, true, true},   {15, 16, true, false}, {7, 8, false, false}, {8, 8, true, false},
               {0, 8, true, false},  {1, 8, true, true},    {0, 0, true, false},  {13, 16, true, true},
               {14, 16, true, true}, {9, 8, true, false}};
  for (const Case& c : cases)
    EXPECT_EQ(g_guideSupplyDue(c.alive, c.initial, c.affordable), c.due) << c.alive << "/" << c.initial;
}

TEST_F(GuideActions, OutsideABattleTheBattleConditionsAreFalseAndItsValuesEmpty) {
  // The game is loaded but no battle has been entered. The guide may ask these at any time, so
  // each has to answer with false or an empty text when there is no battle to look at.
  EXPECT_FALSE(g_guideFuncCheckSupplyArmy());
  EXPECT_FALSE(g_guideFuncCheckSubArmy());
  EXPECT_EQ(g_guideFuncGetSoldierTypeName(), "");
  EXPECT_EQ(g_guideFuncGetSoldierEnergyComsume(), "");
  EXPECT_EQ(g_guideFuncGetHealSkillEnergyComsume(), "");
}

}  // namespace
