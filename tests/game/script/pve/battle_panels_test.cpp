// The campaign's army panel items on the prepare screen (a locked slot takes no room, the sub
// army's reveal, empty slots), the prepare screen's reconnaissance list, the objectives panel
// of a running battle with a mission board (rows as steps become active, live progress, one burst
// per ended step, and the panel's size following its rows), and the battle overlay's field skill
// at its cost and its mercenaries at their cap.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include <string>
#include <vector>

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/battle/client/battle_client.h"
#include "game/script/bonus/bonus_mgr.h"
#include "game/script/battle/pvp_battle_data.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/game_state_battle.h"
#include "game/script/hero/hero_info.h"
#include "game/script/pve/pve_battle_mgr.h"
#include "game/script/pve/pve_mgr.h"
#include "game/script/pve/ui_battle_mission.h"
#include "game/script/pve/ui_battle_prepare.h"
#include "game/launch_res/string_format.h"
#include "game/script/battle/client/actor_object.h"
#include "game/script/pve/ui_battle_start_pve.h"
#include "game/script/battle/battle_skill_data.h"
#include "game/script/battle/instruction/instruction_manager.h"
#include "game/script/battle/logic_team.h"
#include "game/script/main_camera.h"
#include "support/campaign_start.h"
#include "support/field_instance.h"
#include "support/game_road.h"
#include "support/guide_steps.h"
#include "support/owned_heroes.h"
#include "support/temp_assets.h"

namespace {

using namespace game;
using namespace ::testing;

// Must be too long for one line of a row: the prepare screen test expects this text to wrap and
// make its row taller than the row of "Beat them". Shortened to fit one line, both rows could come
// out equally high and that check would fail.
constexpr const char* kLongText =
    "Keep the northern bridge standing while the engineers finish their work on the far bank";

// A board of three steps: 11 counts a 1 s timer up to 5, 12 becomes active and completes in the
// same frame at 1 s (two timers), 13 is optional and timed; the reconnaissance list names 13, a missing 99, 11.
struct PanelAssets {
  // Writes the level, the two tables and the texts as soon as the object exists, because the game
  // loads them by path in the constructor of the derived fixture.
  PanelAssets() {
    // Timers 10 and 11 both fire at 1 s, so the board's second step is activated and completed
    // together. Timer 41 fires once a second, five times, and each firing adds one to the first
    // step, whose target is 5. The number in step_param_N pairs with the Step_N column of the
    // mission table, so step_param_2 drives step 12.
    assets_.Write("/battle_logic/panels.xml",
                  "<battle_logic version=\"1\">"
                  "<object kind=\"GameTimer\" index=\"10\" interval=\"1\" loop_count=\"1\" default_on=\"true\"/>"
                  "<object kind=\"GameTimer\" index=\"11\" interval=\"1\" loop_count=\"1\" default_on=\"true\"/>"
                  "<object kind=\"GameTimer\" index=\"41\" interval=\"1\" loop_count=\"5\" default_on=\"true\"/>"
                  "<object kind=\"MissionBoard\" mission_id=\"1\">"
                  "<step_param_1 add_signal=\"41\" target_count=\"5\"/>"
                  "<step_param_2 activate_signal=\"10\" complete_signal=\"11\"/>"
                  "<step_param_3 target_count=\"120\"/>"
                  "</object></battle_logic>");
    // The row's Id 1 is the mission_id of the board above. Step_Recon has its own order, apart
    // from the step columns: 13 comes first, 99 has no row in the step table, and 11 comes last,
    // so the list tests both the order and the skipping of an unknown step.
    assets_.Write("/wov/battle_mission.wov",
                  "wov 1\nId:INT\tStep_1:INT\tStep_2:INT\tStep_3:INT\tStep_4:INT\tStep_5:INT\tStep_Recon:STRING\n"
                  "1\t11\t12\t13\t0\t0\t13,99,11\nend\n");
    // The types give the three kinds of row the battle panel test reads: step 11 shows a count
    // such as "0/5", step 13 shows its target of 120 as a clock, "02:00", and step 12 is only
    // started and ended by signals. Optional 1 on step 13 appends " (optional)" to its text.
    assets_.Write("/wov/battle_mission_step.wov",
                  "wov 1\nId:INT\tType:INT\tDesc_String:STRING\tOptional:INT\n"
                  "11\t2\tpanel_count\t0\n12\t1\tpanel_scout\t0\n13\t3\tpanel_long\t1\nend\n");
    assets_.Write("/language/lang_panels.xml",
                  std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dictionary>\n"
                              "  <text key=\"panel_count\"><EN>Beat them</EN></text>\n"
                              "  <text key=\"panel_scout\"><EN>Scout</EN></text>\n"
                              "  <text key=\"panel_long\"><EN>") +
                      kLongText + "</EN></text>\n</dictionary>\n");
  }
  test_support::TempAssets assets_;
};

// The base order matters: C++ builds PanelAssets first, so its files are on disk and its root can
// be handed to GameRoad, and destroys it last. Tests reach controls by path with At, raise events
// as the game would, and read the event history afterwards; EnterBattle gives a battle with a
// mission board, StartMissionOne one under the overlay.
class BattlePanels : public PanelAssets, public test_support::GameRoad {
 protected:
  // The language files are named one by one, with the written lang_panels.xml among them, so that
  // the step descriptions resolve to text. Heroes 1 and 2 are owned before the campaign is
  // entered, with 0 as the last mission passed.
  BattlePanels() : GameRoad("UTC", assets_.root()) {
    LoadGameAt(1700000000, {"/language/lang_pve.xml", "/language/lang_battle.xml", "/language/lang_heroes.xml",
                            "/language/lang_panels.xml"});
    test_support::OwnHeroes({1, 2});
    test_support::EnterCampaign(eng_, 0);
  }

  // A battle of the player's two soldiers on the board's level, started.
  void EnterBattle() {
    // The battle data is filled as for any battle and only then pointed at panels.xml, which
    // brings in the mission board. It has to be changed before EnterGameState, since the battle is
    // set up from this context.
    auto ctx = std::make_shared<CBattleContext>();
    ctx->battle_data = g_fnFillPvpBattleData(test_support::OneArmyStart(31), std::string("43"), "7001");
    ctx->battle_data->logic_file = "panels.xml";
    ctx->battle_data->manual_settle_param.reset();
    eng_.Call("enter", [&] { g_game_client->EnterGameState(EGameState::Battle, ctx); });
    // Waits at most 100 steps of 0.05 s, that is 5 s of game time, and stops as soon as the battle
    // has begun, so a test starts close to the first frame and the one-second timers are still
    // ahead.
    for (int i = 0; i < 100 && !(Field() && Field()->IsBattleStarted()); ++i) eng_.Advance(0.05);
    ASSERT_TRUE(Field() && Field()->IsBattleStarted());
  }
  // The clock in frame-sized steps, so that the battle's logic runs its frames.
  void Run(double seconds) {
    // Stops at the first step whose running sum is not below the wanted time, so rounding can add
    // one step but never leave the clock short by one. A single long Advance would not give the
    // battle its separate frames.
    for (double t = 0; t < seconds; t += 0.05) eng_.Advance(0.05);
  }
  // Null outside a battle, and while the battle state has no field yet, so waiting loops can call
  // it at any time.
  CBattleFieldInstance* Field() { return g_fnGetBattleState() ? g_fnGetBattleState()->GetBattleField() : nullptr; }
  template <class T>
  T& Screen(const char* name) {
    // The result of the cast is dereferenced at once: the screen must already be registered under
    // this name and be of type T.
    return *dynamic_cast<T*>(CUIManage::Singleton().GetUIController(name));
  }
  CPrefabGui* Slot(int position) {
    // Positions count from 0 in list order: 0 and 1 are the hero slots, 2 and 3 the skill slots.
    // The control paths and the battle manager count slots from 1, so hero slot 2 is Slot(1) and
    // skill slot 2 is Slot(3).
    CBattlePrepareHeroPrefab& panel = *Screen<CBattlePrepareUI>("CBattlePrepareUI").ui_hero;
    return panel.GetScrollListItem(panel.scl_items, position);
  }
  void Choose(int slot, int64_t hero) {
    eng_.Call("choose", [&] { g_game_client->pve_battle_mgr->SetSelectedHeroId(slot, hero); });
  }
  // Mission 101 as the battle manager starts it, heroes 1 and 2 in the slots, until it has begun
  // under the overlay: the main army of ten soldiers with hero 1's field skill, the sub army of five.
  void StartMissionOne() {
    // Both heroes must be in their slots before the start request for mission 101 is awaited; the
    // reply below then answers that request with soldiers that match those choices.
    Choose(1, 1);
    Choose(2, 2);
    ASSERT_TRUE(test_support::AwaitCampaignStartRequest(eng_, 101));
    CProtoS2CPveBattleStartResp reply;
    reply.Result = 0;
    reply.MissionId = 101;
    reply.RandSeed = 4242;
    reply.InitEnergy = 40;
    reply.BattleSoldier.push_back(test_support::Soldier("", 0, 1001, 10, 480, 480, {}, 1));
    // back() is the main army's soldier only until the next push_back, so the skill has to be set
    // between the two.
    reply.BattleSoldier.back().SkillId = 21001;
    reply.BattleSoldier.push_back(test_support::Soldier("", 0, 2001, 5, 480, 480, {}, 2));
    Arrive(MSGID::S2C_PVE_BATTLE_START_RESP, reply);
    ASSERT_TRUE(test_support::AwaitBattleStarted(eng_));
    ASSERT_TRUE(Showing("CBattleStartPveUI"));
  }
  // Usable only once the overlay is registered and its prefab built, which StartMissionOne has
  // checked by the time it returns.
  CBattleStartPvePrefab& Overlay() { return *Screen<CBattleStartPveUI>("CBattleStartPveUI").ui_main; }
  // A finger on the battle field at a world point: pressed, then lifted after `hold` seconds.
  void Press(double wx, double wy, double hold = 0) {
    // The screen point is worked out once and used for both events. If the camera moves during the
    // hold, the finger still lifts where it went down, so the gesture stays a press and does not
    // become a drag. With no hold, no frame runs between the two events.
    const std::pair<double, double> screen = g_fnGetBattleCamera()->WorldToScreenPos(wx, wy);
    const double sx = screen.first, sy = screen.second;
    eng_.Call("down", [&] { eng_.states().Input(1, 0, 0, sx, sy); });
    if (hold > 0) Run(hold);
    eng_.Call("up", [&] { eng_.states().Input(1, 1, 0, sx, sy); });
  }
  // Deploys the main army with the main item, selected from the start, and lets the camera's
  // move to it end.
  void DeployMainArmy() {
    // Waits up to 40 steps of 0.05 s, or 2 s, for team 1 to appear. The closing Run(2) matters to
    // the callers: they turn world points into screen points next, and a camera still on its way
    // would put the finger elsewhere.
    Press(480, 480);
    for (int i = 0; i < 40 && !Field()->GetPlayerTeamByIndex(1); ++i) eng_.Advance(0.05);
    ASSERT_NE(Field()->GetPlayerTeamByIndex(1), nullptr);
    Run(2);
  }
};

// Each prefix ends in a slash, so a test appends just the control's number: kHero1 + "8" is the
// energy cost in hero slot 1.
constexpr const char* kHero1 = "CBattlePrepareUI/CBattlePrepareHeroPrefab/CBattlePrepareHeroItemPrefab_1/";
constexpr const char* kHero2 = "CBattlePrepareUI/CBattlePrepareHeroPrefab/CBattlePrepareHeroItemPrefab_2/";
constexpr const char* kSkill1 = "CBattlePrepareUI/CBattlePrepareHeroPrefab/CBattlePrepareSkillItemPrefab_1/";
constexpr const char* kSkill2 = "CBattlePrepareUI/CBattlePrepareHeroPrefab/CBattlePrepareSkillItemPrefab_2/";

TEST_F(BattlePanels, ALockedSlotTakesNoRoomUntilTheRefreshAfterItsUnlock) {
  Choose(1, 1);
  Choose(2, 2);
  // Guide 551 before its first action locks the sub army, guide 60 not yet started the heal.
  std::optional<test_support::GuideAt> locks;
  // The optional lets the test end the guide steps midway with reset() instead of at the end of
  // the scope. The list type is spelled out because emplace cannot deduce a braced list.
  locks.emplace(eng_, 551, 0, 20, std::initializer_list<int>{60});
  Raise(EVTID::PVE_MISSION_START, engine::Args(101));
  ASSERT_TRUE(Showing("CBattlePrepareUI"));
  std::vector<std::string> names;
  for (int i = 0; i < 4; ++i) names.push_back(Slot(i)->GetName());
  EXPECT_THAT(names, ElementsAre("CBattlePrepareHeroItemPrefab_1", "CBattlePrepareHeroItemPrefab_2",
                                 "CBattlePrepareSkillItemPrefab_1", "CBattlePrepareSkillItemPrefab_2"));
  for (int collapsed : {1, 2, 3}) {
    EXPECT_EQ(Slot(collapsed)->GetSize().first, 0) << collapsed;
    EXPECT_GT(Slot(collapsed)->GetSize().second, 0) << "the height stays";
  }
  EXPECT_FALSE(At(std::string(kHero2) + "3")->visible);
  EXPECT_FALSE(At(std::string(kSkill1) + "2")->visible);
  // Forgets the events raised while the screen opened, so the count of 0 below speaks only of the
  // touch.
  eng_.events().ClearHistory();
  EXPECT_FALSE(ui_touch::Touch(std::string(kHero2) + "1")) << "a collapsed slot cannot be pressed";
  EXPECT_EQ(RaisedCount(EVTID::BATTLE_PREPARE_SELECT_OPEN), 0);
  // Heal locked: slot 1's hero shows no energy cost; its colour bar is the slot's.
  EXPECT_EQ(Slot(0)->GetSize().first, 160);
  EXPECT_FALSE(At(std::string(kHero1) + "8")->visible);
  EXPECT_EQ(At(std::string(kHero1) + "0")->image, "/image/gui_2/pve_landeng.png");
  EXPECT_FALSE(At(std::string(kHero1) + "5")->visible) << "no soldier count before the battle";

  // Ending the guide steps lifts the locks, but the slots get their new sizes from the layout that
  // the refresh event brings about; both are needed before the sizes are read.
  locks.reset();
  Raise(EVTID::BATTLE_PREPARE_SELECT_REFRESH);
  EXPECT_EQ(Slot(1)->GetSize(), std::make_pair(160.0, 180.0));
  EXPECT_EQ(Slot(3)->GetSize(), std::make_pair(120.0, 180.0));
  // The expected texts are computed from the chosen heroes themselves, so changed numbers in the
  // hero tables do not break the test.
  const CHeroInfo& main = *g_game_client->pve_battle_mgr->GetSelectedHero(1);
  const CHeroInfo& sub = *g_game_client->pve_battle_mgr->GetSelectedHero(2);
  EXPECT_TRUE(At(std::string(kHero1) + "8")->visible);
  EXPECT_EQ(At(std::string(kHero1) + "8")->text, std::to_string(main.GetSoldierAddEnergy()));
  EXPECT_EQ(At(std::string(kHero2) + "0")->image, "/image/gui_2/pve_lvdeng.png");
  EXPECT_TRUE(At(std::string(kHero2) + "4")->visible) << "the sub army's reserve";
  // The reserve is shown in units of soldiers, by whole-number division: 200 with a unit of 30
  // gives "6". The lower bound of 1 keeps a unit of 0 from dividing by zero.
  EXPECT_EQ(At(std::string(kHero2) + "4")->text, std::to_string(200 / std::max<int64_t>(sub.GetSoldierUnit(), 1)));
  EXPECT_EQ(At(std::string(kSkill2) + "5")->text, sub.GetFieldSkillFullName());
  EXPECT_EQ(At(std::string(kSkill2) + "6")->text, std::to_string(sub.GetFieldSkillEnergy()));
  EXPECT_FALSE(At(std::string(kSkill2) + "4")->visible) << "no energy mask before the battle";
  eng_.events().ClearHistory();
  ASSERT_TRUE(ui_touch::Touch(std::string(kHero2) + "1"));
  // The event carries the slot first and then the hero it holds: slot 2 with hero 2. The two
  // numbers agree only because of the heroes chosen at the top.
  EXPECT_THAT(RaisedLines(EVTID::BATTLE_PREPARE_SELECT_OPEN), ElementsAre("2 2"));
  EXPECT_FALSE(At(std::string(kHero2) + "14")->visible) << "a slot press selects nothing";
}

TEST_F(BattlePanels, AnEmptySlotShowsTheEmptyPictureAndNoSkill) {
  Raise(EVTID::PVE_MISSION_START, engine::Args(101));
  // The rewards: one icon per slot of the mission's reward row.
  CBonus& bonus = *g_game_client->mgr_pve->GetMission(101)->GetBonus();
  // Without at least one reward the loop below would check nothing and still pass.
  ASSERT_GT(bonus.GetCount(), 0);
  const std::string rewards = "CBattlePrepareUI/CBattlePrepareBonusPrefab/1";
  // Rewards count from 1 but list rows from 0, hence n - 1 in the path. After the loop, the path
  // at index GetCount() is one past the last row and must find nothing, which shows that no spare
  // icon was added.
  for (int n = 1; n <= bonus.GetCount(); ++n)
    EXPECT_EQ(At(rewards + "[" + std::to_string(n - 1) + "]/1")->image, bonus.GetItemImage(n)) << n;
  EXPECT_EQ(At(rewards + "[" + std::to_string(bonus.GetCount()) + "]/1"), nullptr);
  // In both slots the empty picture, control 20, replaces everything that belongs to a hero, such
  // as the energy cost (8) and the sub army's reserve (4). Control 10 is emptied, not hidden, so
  // its text is what is checked.
  for (const char* slot : {kHero1, kHero2}) {
    EXPECT_TRUE(At(std::string(slot) + "20")->visible) << slot;
    for (int hidden : {3, 13, 2, 8, 4}) EXPECT_FALSE(At(std::string(slot) + std::to_string(hidden))->visible) << hidden;
    EXPECT_EQ(At(std::string(slot) + "10")->text, "");
  }
  for (int hidden : {2, 5, 6, 3}) EXPECT_FALSE(At(std::string(kSkill1) + std::to_string(hidden))->visible) << hidden;
}

TEST_F(BattlePanels, TheSubArmyRevealGrowsSlotTwoThenAnnouncesTheUnlockAndRefreshes) {
  Choose(2, 2);
  std::optional<test_support::GuideAt> lock;
  lock.emplace(eng_, 551, 0);  // the sub army locked
  Raise(EVTID::PVE_MISSION_START, engine::Args(101));
  ASSERT_EQ(Slot(1)->GetSize().first, 0);
  eng_.events().ClearHistory();
  Raise(EVTID::PVE_ENABLE_SUB_ARMY);
  EXPECT_EQ(RaisedCount(EVTID::GUIDE_ABILITY_ENABLED), 0) << "the sequence runs first";
  // Just past one second: the slot has reached its full 160 by 180 while the rest of the sequence
  // is still to come.
  eng_.Advance(1.05);
  EXPECT_EQ(Slot(1)->GetSize(), std::make_pair(160.0, 180.0)) << "grown to its own size";
  // The lock has to go before the sequence ends, because the refresh at its end lays the slots out
  // again and would otherwise still find the sub army locked.
  lock.reset();  // as the tutorial's unlock
  eng_.Advance(5);
  EXPECT_EQ(Slot(3)->GetSize(), std::make_pair(120.0, 180.0));
  EXPECT_TRUE(At(std::string(kHero2) + "111")->fired);
  EXPECT_TRUE(At(std::string(kSkill2) + "111")->fired);
  std::vector<int> order;
  // Keeps only the two events of interest, in the order they were raised. Separate counts would
  // pass even with the refresh ahead of the unlock.
  for (const auto& r : eng_.events().History())
    if (r.id == EVTID::GUIDE_ABILITY_ENABLED || r.id == EVTID::BATTLE_PREPARE_SELECT_REFRESH) order.push_back(r.id);
  EXPECT_THAT(order, ElementsAre(EVTID::GUIDE_ABILITY_ENABLED, EVTID::BATTLE_PREPARE_SELECT_REFRESH));
  EXPECT_THAT(RaisedLines(EVTID::GUIDE_ABILITY_ENABLED), ElementsAre("2"));
  EXPECT_TRUE(At(std::string(kHero2) + "3")->visible) << "laid out in full";
}

TEST_F(BattlePanels, ThePrepareScreenListsTheReconnaissanceStepsAndGrowsWithThem) {
  Raise(EVTID::PVE_MISSION_START, engine::Args(101));
  const engine::Control* target_bg = At("CBattlePrepareUI/CBattlePrepareTargetPrefab/1");
  ASSERT_NE(target_bg, nullptr);
  EXPECT_FALSE(target_bg->IsShown()) << "no board: the panel stays hidden";
  Raise(EVTID::BATTLE_MAIN_CLOSE);

  // The board comes from the running battle, so the same mission start event that showed no panel
  // above now lists the steps. The list reads 13, 99, 11: step 13 takes row 0, 99 is dropped
  // without leaving a gap, and step 11 takes row 1.
  EnterBattle();
  Raise(EVTID::PVE_MISSION_START, engine::Args(101));
  ASSERT_TRUE(Showing("CBattlePrepareUI"));
  const std::string rows = "CBattlePrepareUI/CBattlePrepareTargetPrefab/2";
  EXPECT_EQ(At(rows + "[0]/1")->text, std::string(kLongText) + " (optional)");
  EXPECT_EQ(At(rows + "[1]/1")->text, "Beat them");
  EXPECT_EQ(At(rows + "[2]/1"), nullptr) << "99 names no step";
  // The rows share their control numbers with the battle panel, where 2 is the end mark, 3 a burst
  // and 5 the progress; a reconnaissance row shows none of these.
  for (int hidden : {2, 3, 4, 5}) EXPECT_FALSE(At(rows + "[1]/" + std::to_string(hidden))->visible) << hidden;
  EXPECT_EQ(At("CBattlePrepareUI/CBattlePrepareTargetPrefab/4")->text, "Objectives");
  CBattlePrepareTargetPrefab& panel = *Screen<CBattlePrepareUI>("CBattlePrepareUI").ui_target;
  const double wrapped = panel.GetScrollListItem(panel.scl, 0)->GetSize().second;
  const double plain = panel.GetScrollListItem(panel.scl, 1)->GetSize().second;
  EXPECT_GT(wrapped, plain) << "the wrapped text makes its row taller";
  EXPECT_DOUBLE_EQ(panel.scl->height, wrapped + plain);
  // The background keeps its margin around the list: its designed height, plus the rows, minus the
  // list's designed height. With a background of 100, a list of 40 and rows of 30 and 20, it
  // becomes 110.
  EXPECT_DOUBLE_EQ(panel.img_bg->height, panel.height_bg + wrapped + plain - panel.height_scl);
  EXPECT_TRUE(panel.img_bg->IsShown());
}

TEST_F(BattlePanels, TheObjectivesPanelAddsRowsAsStepsStartAndMarksEachEndOnce) {
  // Rows follow the order in which steps start: 11 and 13 are active from the beginning and take
  // rows 0 and 1, while 12 sleeps until timer 10 fires and so becomes row 2, although it stands
  // second on the board.
  EnterBattle();
  ASSERT_TRUE(Showing("CBattleMissionUI"));
  ASSERT_NE(CUIManage::Singleton().GetUIController("CBattleMainUI"), nullptr);
  EXPECT_FALSE(Showing("CBattleMainUI")) << "registered, opened by nothing";
  const std::string rows = "CBattleMissionUI/CBattleMissionPrefab/2";
  EXPECT_EQ(At("CBattleMissionUI/CBattleMissionPrefab/4")->text, "Objectives");
  EXPECT_EQ(At(rows + "[0]/1")->text, "Beat them");
  EXPECT_EQ(At(rows + "[1]/1")->text, std::string(kLongText) + " (optional)");
  EXPECT_EQ(At(rows + "[2]/1"), nullptr) << "the sleeping step has no row";
  EXPECT_EQ(At(rows + "[0]/5")->text, "0/5");
  EXPECT_EQ(At(rows + "[1]/5")->text, "02:00");
  CBattleMissionPrefab& panel = *Screen<CBattleMissionUI>("CBattleMissionUI").prefab;
  const double two_rows = panel.scl->height;

  // Two ticks of timer 41 have passed, which makes "2/5", and the extra 0.05 s puts the clock
  // beyond the second tick instead of right on it. Step 12 was started and ended at the first
  // tick.
  Run(2.05);
  EXPECT_EQ(At(rows + "[0]/5")->text, "2/5") << "the count follows every tick";
  // The step that became active and completed in one frame: its row came in completed.
  const engine::Control* mark = At(rows + "[2]/2");
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(At(rows + "[2]/1")->text, "Scout");
  EXPECT_EQ(mark->image, "/image/gui_2/dui_01.png");
  EXPECT_TRUE(mark->visible);
  EXPECT_EQ(At(rows + "[2]/6")->image, "/image/gui_2/pve_quan_02.png");
  EXPECT_EQ(At(rows + "[2]/1")->foreground, (engine::Color{0.2, 1.0, 0.129, 1.0}));
  EXPECT_TRUE(At(rows + "[2]/3")->fired);
  EXPECT_FALSE(At(rows + "[2]/4")->fired);
  EXPECT_FALSE(At(rows + "[2]/5")->visible) << "no progress on an ended step";
  EXPECT_EQ(At(rows + "[0]/6")->image, "/image/gui_2/pve_quan.png");
  // The flag stays set once a burst has played, so it is cleared by hand; a second burst in the
  // following half second would set it again.
  At(rows + "[2]/3")->fired = false;
  Run(0.5);
  EXPECT_FALSE(At(rows + "[2]/3")->fired) << "one burst per step";
  EXPECT_GT(panel.scl->height, two_rows) << "the list grows by the new row";
  EXPECT_DOUBLE_EQ(panel.img_bg->height, panel.height_bg + panel.scl->height - panel.height_scl);

  Raise(EVTID::PVE_BATTLE_RESULT_OPENED);
  EXPECT_FALSE(Showing("CBattleMissionUI"));
}

}  // namespace

namespace {

// Energy exactly the hero's skill cost leaves the skill unshaded and a tap casts; one less shades it.
TEST_F(BattlePanels, TheOverlaysFieldSkillIsUnshadedAndCastsAtExactlyItsCost) {
  StartMissionOne();
  DeployMainArmy();
  CBattleSkillItemPvePrefab& skill = *Overlay().main_skill;
  CBattleSkillDataMgr& energy = *Field()->mgr_fieldskill;
  // The cost is read from the hero in slot 1, and the check that it is above 0 makes "one below
  // the cost" a real balance.
  const int64_t cost = g_fnPveSlotHero(1)->GetFieldSkillEnergy();
  ASSERT_GT(cost, 0);
  // Brings the balance to one below the cost whatever it was: with 30 in hand and a cost of 10 it
  // takes 21 and leaves 9. Adding 1 then lands exactly on the cost, which is confirmed before the
  // masks are read.
  eng_.Call("energy", [&] { energy.SubEnergy(energy.GetTotalEnergy() - cost + 1); });
  EXPECT_TRUE(skill.img_energy_mask->visible) << "one below the cost";
  EXPECT_TRUE(skill.img_unavailable->visible);
  eng_.Call("energy", [&] { energy.AddEnergy(1); });
  ASSERT_EQ(energy.GetTotalEnergy(), cost);
  EXPECT_FALSE(skill.img_energy_mask->visible) << "exactly the cost";
  EXPECT_FALSE(skill.img_unavailable->visible);
  // Casting takes two touches: the first selects the skill item, and the press on the field below
  // sends it to that point. The selection ends with the cast, as the last check shows.
  ASSERT_TRUE(eng_.gui().Touch(*skill.btn_item));
  ASSERT_TRUE(skill.img_selected->visible);
  eng_.events().ClearHistory();
  Press(700, 480);
  EXPECT_EQ(Field()->mgr_instruction->PendingCount(), 1u) << "the cast is queued";
  EXPECT_EQ(RaisedCount(EVTID::GUIDE_PVE_CAST_SKILL_SUCCESS), 1);
  EXPECT_FALSE(skill.img_selected->visible);
}

// Mercenaries go out while fewer than team_num are alive; the one that makes team_num stops the
// sending, unselects the item and shows its mask, and a tap is then refused as full.
TEST_F(BattlePanels, TheOverlaysMercenariesStopAtExactlyTheirCap) {
  StartMissionOne();
  DeployMainArmy();
  CBattleHeroSubItemPrefab& sub = *Overlay().sub_hero;
  // A cap above 1 is needed so that "one below the cap" still means that mercenaries are out.
  ASSERT_GT(sub.team_num, 1);
  ASSERT_TRUE(eng_.gui().Touch(*sub.btn_item));
  ASSERT_TRUE(sub.IsSelected());
  const engine::Vec3 ring =
      std::dynamic_pointer_cast<CTeamObject>(g_fnGetDisplayObject(Field()->GetPlayerTeamByIndex(1)))->GetPosition();
  // The finger goes down 300 units to the left of the main army's current position. Press is not
  // used here, because the finger must stay down until the cap is reached, not for a time fixed
  // beforehand.
  const std::pair<double, double> screen = g_fnGetBattleCamera()->WorldToScreenPos(ring.x - 300, ring.y);
  const double sx = screen.first, sy = screen.second;
  eng_.Call("down", [&] { eng_.states().Input(1, 0, 0, sx, sy); });
  // Steps of 0.01 s, finer than elsewhere, let the loop stop on exactly one below the cap. Two
  // units arriving within one step would jump over that state, and the equality check after the
  // loop would report it. The loop gives up after 4 s.
  for (int i = 0; i < 400 && Field()->GetPlayerUnitAliveCountByIndex(2) < sub.team_num - 1; ++i) eng_.Advance(0.01);
  ASSERT_EQ(Field()->GetPlayerUnitAliveCountByIndex(2), sub.team_num - 1)
      << RaisedCount(EVTID::PVE_PLAYER_SUB_ARMY_SENT) << " sent";
  EXPECT_TRUE(sub.sending) << "one below the cap";
  EXPECT_TRUE(sub.IsSelected());
  EXPECT_FALSE(sub.img_soldier_mask->visible);
  for (int i = 0; i < 100 && Field()->GetPlayerUnitAliveCountByIndex(2) < sub.team_num; ++i) eng_.Advance(0.01);
  ASSERT_EQ(Field()->GetPlayerUnitAliveCountByIndex(2), sub.team_num);
  // One more frame after the count reaches the cap, so the item can react to it before its state
  // is read.
  eng_.Advance(0.05);
  EXPECT_FALSE(sub.sending) << "at the cap";
  EXPECT_FALSE(sub.IsSelected());
  EXPECT_TRUE(sub.img_soldier_mask->visible);
  // The finger lifts only after the item has been seen to stop by itself; lifted earlier, the
  // release could be taken for the cause.
  eng_.Call("up", [&] { eng_.states().Input(1, 1, 0, sx, sy); });
  eng_.Advance(0.5);
  EXPECT_EQ(Field()->GetPlayerUnitAliveCountByIndex(2), sub.team_num) << "no more went out";
  eng_.events().ClearHistory();
  ASSERT_TRUE(eng_.gui().Touch(*sub.btn_item));
  // The expected text comes from the language key, so the check holds when the wording changes.
  EXPECT_THAT(Tooltips(), ElementsAre(g_fnStringFormat("battle_add_mercenary_full")));
  EXPECT_FALSE(sub.IsSelected());
}

}  // namespace
