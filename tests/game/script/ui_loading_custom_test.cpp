/*
 * Drives the loading screen's gate, radar and battle start pieces through the loader's events on a
 * clock the tests advance, and checks what they display and when the screen closes. A begin event
 * picks the piece, progress events move its target, and the end event lets it wind down until the
 * close event is raised. CustomLoadingWorld sets up the engine, the strings and both init calls in
 * that order, and a piece is then fetched by its kind. Most tests share one fixture, while those
 * that need their own strings or screen size build a world for each case.
 */
#include "game/script/ui_loading_custom.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>

#include "engine/core/engine.h"
#include "game/launch_res/launch.h"
#include "game/login_res/common/guide_function.h"
#include "game/login_res/common/language.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/uifile_helper.h"
#include "game/login_res/common/uimanage.h"
#include "game/login_res/login_event.h"
#include "game/script/common/command.h"
#include "support/loading_world.h"
#include "support/raised_count.h"
#include "support/temp_assets.h"

namespace {

using namespace ::testing;
using game::CBattleMapLoadingPrefab;
using game::CCustomLoadingPrefab;
using game::CLoadingBattleStartPrefab;
using game::CLoadingGatePrefab;
using game::CLoadingUI_Get;
using game::ECommandLoadingType;
namespace EVTID = game::EVTID;

// The loading screen with the three custom pieces, driven by the loader's events.
class CustomLoadingWorld : public test_support::LoadingWorldBase {
 public:
  // The screen size is set before Boot and the init calls, because the radar's stretch is already
  // fixed when the constructor returns. The general loading screen is initialised before the
  // custom pieces, which are then found through it.
  explicit CustomLoadingWorld(const test_support::TempAssets& assets, int screen_width = 1280,
                              int screen_height = 720)
      : LoadingWorldBase(assets) {
    eng_.device().screen_width = screen_width;
    eng_.device().screen_height = screen_height;
    Boot();
    game::CLanguageMgr::Get().AddFileByResource("/language/lang_battle.xml");
    game::ui_loading::Init();
    game::ui_loading_custom::Init();
  }

  // T must be the type that belongs to the kind, because the result of the cast is dereferenced
  // without a check.
  template <class T>
  T& Piece(ECommandLoadingType kind) {
    return *dynamic_cast<T*>(CLoadingUI_Get()->Piece(kind));
  }
  void Begin(ECommandLoadingType kind) { eng_.events().Raise(EVTID::COMMAND_BEGIN, static_cast<int>(kind)); }
  // Progress travels as text, a fraction such as "0.2", in the second argument.
  void Progress(const char* p) { eng_.events().Raise(EVTID::COMMAND_PROGRESS, engine::Args(0, p)); }
  void End() { eng_.events().Raise(EVTID::COMMAND_END); }
  bool Showing() const { return CLoadingUI_Get()->IsShowing(); }
  // Counts the close events raised so far, not those of one showing. A test with several showings
  // compares against an earlier count or expects the running total.
  int Closes() {
    return test_support::RaisedCount(eng_.events(), EVTID::LOADING_UI_CLOSE);
  }
};

class CustomLoadingPieces : public ::testing::Test {
 protected:
  // Declared before world_ because the world is built from the assets. Members are destroyed in
  // reverse order, so the assets also outlive it.
  test_support::TempAssets assets_;
  CustomLoadingWorld world_{assets_};
  engine::Engine& eng() { return world_.eng(); }
};

// The progress display of the gate (its circle) and the radar (its bar).
double Display(CustomLoadingWorld& world, ECommandLoadingType kind) {
  if (kind == ECommandLoadingType::Gate)
    return world.Piece<CLoadingGatePrefab>(kind).pgc_loading->progress;
  return world.Piece<CBattleMapLoadingPrefab>(kind).pgb_loading->progress;
}

TEST_F(CustomLoadingPieces, TheDisplayMovesLinearlyToEachNewTargetInHalfASecond) {
  for (ECommandLoadingType kind : {ECommandLoadingType::Gate, ECommandLoadingType::Radar}) {
    SCOPED_TRACE(static_cast<int>(kind));
    world_.Begin(kind);
    EXPECT_EQ(Display(world_, kind), 0);
    world_.Progress("0.2");
    eng().Advance(0.1);
    EXPECT_NEAR(Display(world_, kind), 0.04, 1e-9);  // a fifth of the way
    // A new target starts a new half second from the value now displayed. From 0.04 to 0.6 is
    // 0.56, and a quarter of a second covers half of it: 0.04 + 0.28 = 0.32.
    world_.Progress("0.6");
    eng().Advance(0.25);
    EXPECT_NEAR(Display(world_, kind), 0.32, 1e-9);  // halfway from 0.04
    // Now 0.45 of the 0.5 seconds have passed, so a tenth of the 0.56 is still missing: 0.6 -
    // 0.056 = 0.544.
    eng().Advance(0.2);
    EXPECT_NEAR(Display(world_, kind), 0.6 - 0.56 * 0.05 / 0.5, 1e-9);
    // This step runs 0.01 seconds past the end of the move. The display has to stop at the target
    // and not overshoot it.
    eng().Advance(0.06);
    EXPECT_NEAR(Display(world_, kind), 0.6, 1e-9);
    world_.Progress("0.5");  // lower: ignored
    eng().Advance(0.5);
    EXPECT_NEAR(Display(world_, kind), 0.6, 1e-9);
    auto& piece = dynamic_cast<CCustomLoadingPrefab&>(*CLoadingUI_Get()->Piece(kind));
    EXPECT_DOUBLE_EQ(piece.target_progress, 0.6);
    // Closes the screen directly, without an end event, so the next kind begins from 0 in a new
    // showing.
    eng().events().Raise(EVTID::LOADING_UI_CLOSE);
  }
}

TEST_F(CustomLoadingPieces, TheRadarClosesAtTheFirstTickAfterTheLoaderEndedAndTheMoveRanOut) {
  struct Case {
    const char* name;
    double report_at;  // none below 0
    double end_at;
    // The later of the load's end and the move's end. A report at 0.2 moves until 0.7, so an end
    // at 0.3 waits for 0.7, while an end at 1.0 closes at once. Without a report the half second
    // counts from the showing, which gives 0.5.
    double closes_after;  // seconds from the showing
  };
  const Case cases[] = {
      {"ended while moving", 0.2, 0.3, 0.7},
      {"ended after the move", 0.2, 1.0, 1.0},
      {"no progress at all", -1, 0.1, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double start = eng().clock().Now();
    world_.Begin(ECommandLoadingType::Radar);
    // The cases share one world, so closes are counted from here.
    const int closes = world_.Closes();
    // Advances to a time measured from the start of the showing, so the case table can use one
    // time scale. The times must not go backwards within a case.
    auto at = [&](double t) { eng().Advance(start + t - eng().clock().Now()); };
    if (c.report_at >= 0) {
      at(c.report_at);
      world_.Progress("0.9");
    }
    at(c.end_at);
    world_.End();
    world_.Progress("1");  // after the end: ignored
    // Checks 0.02 seconds before and after the expected moment, which leaves room for the tick
    // that notices it.
    at(c.closes_after - 0.02);
    EXPECT_TRUE(world_.Showing());
    EXPECT_EQ(world_.Closes(), closes);
    at(c.closes_after + 0.02);
    EXPECT_FALSE(world_.Showing());
    EXPECT_EQ(world_.Closes(), closes + 1);
    if (c.report_at >= 0) {
      // The display stays at 0.9, which shows that the progress of 1 sent after the end was not
      // taken over.
      EXPECT_NEAR(Display(world_, ECommandLoadingType::Radar), 0.9, 1e-9);
    }
  }
}

TEST_F(CustomLoadingPieces, TheRadarPercentageIsRoundedUp) {
  // In doubles, 0.07 times 100 comes out slightly above 7, so simply rounding it up would give 8%.
  // A real fraction still counts: 0.9901 gives 100%. Values outside 0 to 1 are clamped and NaN
  // gives 0%.
  const std::pair<double, const char*> cases[] = {{0, "0%"},        {0.001, "1%"},  {0.07, "7%"},   {0.29, "29%"},
                                                  {0.5, "50%"},     {0.9901, "100%"}, {0.995, "100%"}, {1, "100%"},
                                                  {NAN, "0%"},      {-1, "0%"},     {2, "100%"}};
  for (const auto& [p, text] : cases) EXPECT_EQ(CBattleMapLoadingPrefab::PercentText(p), text) << p;
  world_.Begin(ECommandLoadingType::Radar);
  auto& radar = world_.Piece<CBattleMapLoadingPrefab>(ECommandLoadingType::Radar);
  engine::Control* percent = radar.lb_percent;
  EXPECT_EQ(percent->text, "0%");
  world_.Progress("0.001");
  // Longer than the half second move, so the label has reached its target. 0.001 is a tenth of a
  // percent and already shows as 1%.
  eng().Advance(0.6);
  EXPECT_EQ(percent->text, "1%");
}

TEST_F(CustomLoadingPieces, TheRadarShowsBehindWithEveryControlAndAFreshTip) {
  auto& radar = world_.Piece<CBattleMapLoadingPrefab>(ECommandLoadingType::Radar);
  // Spoils the piece first, so the checks below prove that a showing resets it rather than finding
  // it in its initial state.
  radar.SetControlVisible(false);
  radar.lb_version->text = "old";
  world_.Begin(ECommandLoadingType::Radar);
  for (std::size_t i = 0; i < radar.GetControlSize(); ++i) EXPECT_TRUE(radar.GetControlByIndex(i)->visible) << i;
  EXPECT_EQ(radar.GetControlSize(), 8u);
  EXPECT_EQ(radar.lb_version->text, "");
  // Either of the two tips is accepted, because which one shows is not fixed.
  EXPECT_THAT((std::vector<std::string>{"Heroes of one group fight better side by side.",
                                        "Bring the tanks forward to shield your gunners."}),
              Contains(radar.lb_tips->text));
  // The radar's layout comes first in the scene, so the other layouts lie over it. It is modal and
  // yet lets touches through.
  EXPECT_EQ(CLoadingUI_Get()->gui_scene->layouts().front().get(), radar.gui);
  EXPECT_TRUE(radar.gui->modal());
  EXPECT_TRUE(radar.gui->touch_through());
}

TEST(CustomLoadingRadarTips, TheTipCountPicksTheTipAndFallsBackToTwo) {
  struct Case {
    const char* name;
    // The text of the count key. Zero and negative numbers give an empty tip, while a missing key
    // or text that is no number falls back to two tips. The third tip is in the dictionary in
    // every case, so only the count can keep it out.
    std::optional<std::string> count;  // none: no such key
    std::set<std::string> allowed;
  };
  const Case cases[] = {
      {"three", "3", {"tip one", "tip two", "tip three"}},
      {"one", "1", {"tip one"}},
      {"zero", "0", {""}},
      {"negative", "-4", {""}},
      {"not a number", "many", {"tip one", "tip two"}},
      {"missing", std::nullopt, {"tip one", "tip two"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::TempAssets assets;
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dictionary>\n";
    if (c.count) xml += "  <text key=\"battle_loading_tips_count\"><EN>" + *c.count + "</EN></text>\n";
    xml += "  <text key=\"battle_loading_tips_1\"><EN>tip one</EN></text>\n"
           "  <text key=\"battle_loading_tips_2\"><EN>tip two</EN></text>\n"
           "  <text key=\"battle_loading_tips_3\"><EN>tip three</EN></text>\n</dictionary>\n";
    assets.Write("/language/lang_battle.xml", xml);
    CustomLoadingWorld world(assets);
    auto& radar = world.Piece<CBattleMapLoadingPrefab>(ECommandLoadingType::Radar);
    std::set<std::string> seen;
    // One refresh shows one tip, so the whole set is collected over many. If three tips are drawn
    // evenly, the chance that 40 draws miss one of them is below one in a million.
    for (int i = 0; i < 40; ++i) {
      radar.RefreshTips();
      seen.insert(radar.lb_tips->text);
    }
    EXPECT_EQ(seen, c.allowed);
  }
}

TEST(CustomLoadingRadarScreens, WideScreensStretchTheRadarHorizontally) {
  struct Case {
    int width, height;
    double scale_x;
  };
  // The scale is the screen's aspect ratio over that of 1280x720, but never below 1. 2560x1080
  // gives about 1.33; 1024x768 would give 0.75 and stays at 1. The vertical scale is 1 throughout.
  const Case cases[] = {{1280, 720, 1.0}, {2560, 1080, 2560.0 * 720 / (1280.0 * 1080)}, {1024, 768, 1.0}};
  for (const Case& c : cases) {
    test_support::TempAssets assets;
    CustomLoadingWorld world(assets, c.width, c.height);
    auto& radar = world.Piece<CBattleMapLoadingPrefab>(ECommandLoadingType::Radar);
    EXPECT_DOUBLE_EQ(radar.gui->scale().x, c.scale_x) << c.width << "x" << c.height;
    EXPECT_EQ(radar.gui->scale().y, 1);
  }
}

TEST_F(CustomLoadingPieces, TheGateOpensItsDoorsAndClosesWhenTheyHaveOpened) {
  auto& gate = world_.Piece<CLoadingGatePrefab>(ECommandLoadingType::Gate);
  // What the last showing left behind is reset.
  gate.img_end->visible = true;
  gate.par_loading_end->fired = true;
  engine::Control* door = gate.GetControl(10);
  // Leaves a curve playing on a door, so the check after Begin shows that a new showing stops it.
  door->PlayCurve(door->AddCurve("/curve_anim/damen_zuo.ca", engine::CurveKind::Plain), true, false);
  world_.Begin(ECommandLoadingType::Gate);
  EXPECT_FALSE(gate.img_end->visible);
  EXPECT_FALSE(gate.par_loading_end->fired);
  EXPECT_FALSE(door->playing_curve().has_value());
  EXPECT_TRUE(gate.gui->modal());
  EXPECT_FALSE(gate.lb_progress->visible);
  EXPECT_EQ(gate.table_drama_data().size(), 31u);

  world_.Progress("1");
  world_.End();
  // The progress of 1 starts a move of half a second. At 0.48 it still runs, so the piece has been
  // told of the end but must wait; 0.04 later the move is over.
  eng().Advance(0.48);
  EXPECT_EQ(gate.state, CCustomLoadingPrefab::EState::WaitingEnding);
  // Remembers how many drama nodes have already run, so that the list taken at the end holds the
  // doors' sequence alone.
  const std::size_t before = eng().gui().dramas().ran().size();
  eng().Advance(0.04);  // the move has run out: the doors start
  EXPECT_EQ(gate.state, CCustomLoadingPrefab::EState::Ending);
  // The doors start about 0.5 seconds after the showing and take 2.3. At 2.77 seconds the screen
  // must still show, and at 2.87 it must be gone.
  eng().Advance(2.25);
  EXPECT_TRUE(world_.Showing());  // 0.1 + 0.3 + 1.9 seconds of doors
  eng().Advance(0.1);
  EXPECT_FALSE(world_.Showing());
  EXPECT_EQ(world_.Closes(), 1);

  const auto& ran = eng().gui().dramas().ran();
  std::vector<engine::DramaNode> doors(ran.begin() + static_cast<std::ptrdiff_t>(before), ran.end());
  ASSERT_EQ(doors.size(), 31u);
  std::vector<std::string> heads;
  // Writes each of the first eight nodes as its control id and its event, which pins down the
  // order in which the sequence starts.
  for (std::size_t i = 0; i < 8; ++i) heads.push_back(std::to_string(doors[i].control_id) + " " + doors[i].event);
  EXPECT_THAT(heads, ElementsAre("-1 empty", "8 par_fire", "7 visible", "-1 empty", "3 visible", "4 visible",
                                 "5 par_fire", "6 par_fire"));
  int left = 0, right = 0;
  for (const auto& n : doors) {
    // Adds 1 for each node whose parameter names the curve. The left door's curve is used by 13 of
    // the 31 nodes and the right door's by 7.
    left += n.param == CLoadingGatePrefab::kLeftDoorCurve;
    right += n.param == CLoadingGatePrefab::kRightDoorCurve;
  }
  EXPECT_EQ(left, 13);
  EXPECT_EQ(right, 7);
  EXPECT_EQ(doors[28].control_id, gate.par_door_open->id);
  EXPECT_TRUE(gate.img_end->visible);
  EXPECT_FALSE(gate.img_gear_left->visible);
  EXPECT_TRUE(gate.par_door_open->fired);
  EXPECT_EQ(gate.GetControl(25)->playing_curve(), std::nullopt);  // the door curves have played out
  EXPECT_EQ(gate.GetControl(25)->curves().front().file, "/curve_anim/damen_you.ca");
  EXPECT_TRUE(gate.GetControl(25)->curve_keeps_end()) << "the doors stay open";
}

TEST_F(CustomLoadingPieces, TheBattleStartClosesAfterTheLaterOfItsIntroAndTheLoad) {
  auto& start = world_.Piece<CLoadingBattleStartPrefab>(ECommandLoadingType::BattleStart);
  // The lengths of the intro's steps, 2.15 seconds together.
  const double intro = 0.1 + 0.35 + 0.2 + 0.2 + 0.8 + 0.4 + 0.1;

  // The load ends first: the screen closes when the intro ends.
  world_.Begin(ECommandLoadingType::BattleStart);
  EXPECT_TRUE(start.is_start);
  world_.End();
  eng().Advance(1.0);
  // No progress was reported, so the piece's half second is over and it is already ending. The
  // intro still has more than a second to run and keeps the screen open.
  EXPECT_EQ(start.state, CCustomLoadingPrefab::EState::Ending);
  EXPECT_TRUE(world_.Showing());
  eng().Advance(intro - 1.0 - 0.02);
  EXPECT_TRUE(world_.Showing());
  eng().Advance(0.04);
  EXPECT_FALSE(world_.Showing());
  EXPECT_FALSE(start.is_start);
  EXPECT_EQ(world_.Closes(), 1);

  // The intro ends first: the piece hides, and the screen closes half a second after the load.
  world_.Begin(ECommandLoadingType::BattleStart);
  eng().Advance(intro + 0.02);
  EXPECT_FALSE(start.is_start);
  // Only the piece is hidden after its intro. The loading screen itself has to stay until the load
  // ends.
  EXPECT_FALSE(start.gui->visible());
  EXPECT_TRUE(world_.Showing());
  world_.Progress("1");
  world_.End();
  // The closing half second starts with the progress and end events just raised, not with the end
  // of the intro.
  eng().Advance(0.48);
  EXPECT_TRUE(world_.Showing());
  eng().Advance(0.04);
  EXPECT_FALSE(world_.Showing());
  // The second showing adds one close to that of the first.
  EXPECT_EQ(world_.Closes(), 2);
}

TEST_F(CustomLoadingPieces, TheBattleStartResetsItsPiecesBeforeEachIntro) {
  auto& start = world_.Piece<CLoadingBattleStartPrefab>(ECommandLoadingType::BattleStart);
  engine::Control* right_gun = start.img_gun_right;
  // The gun's resting place, taken before any intro has moved it.
  const double x0 = right_gun->x, y0 = right_gun->y;
  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE(showing);
    world_.Begin(ECommandLoadingType::BattleStart);
    EXPECT_EQ(right_gun->x, x0);
    EXPECT_EQ(right_gun->y, y0);
    for (int id : {1, 2, 3, 4, 5, 6}) EXPECT_FALSE(start.GetControl(id)->visible) << id;
    EXPECT_EQ(start.img_word->image, "/image/battle/start_en.png");
    eng().Advance(0.3);  // partway into the intro: guns out, the word not yet
    EXPECT_TRUE(start.img_bg->visible);
    EXPECT_TRUE(right_gun->visible);
    EXPECT_FALSE(start.img_word->visible);
    // Stands in for the intro's movement. Without a reset at the next showing the gun would start
    // 300 to the right and 20 higher, and the second pass would find it away from x0 and y0.
    right_gun->x += 300;  // where its animation took it
    right_gun->y -= 20;
  }
  // The first intro was cut short by the second showing: only one end is pending.
  world_.End();
  // Longer than a whole intro of 2.15 seconds, so an end left over from the interrupted first
  // showing would also have arrived and made the count 2.
  eng().Advance(3);
  EXPECT_EQ(world_.Closes(), 1);
  EXPECT_EQ(start.table_drama_data().size(), 25u);
}

TEST_F(CustomLoadingPieces, ASecondGameLoadKeepsThePiecesOfTheFirst) {
  // The pointers are compared rather than the contents: a second Init must leave the same piece
  // objects registered.
  const auto* gate = CLoadingUI_Get()->Piece(ECommandLoadingType::Gate);
  const auto* radar = CLoadingUI_Get()->Piece(ECommandLoadingType::Radar);
  const auto* start = CLoadingUI_Get()->Piece(ECommandLoadingType::BattleStart);
  EXPECT_NO_THROW(game::ui_loading_custom::Init());
  EXPECT_EQ(CLoadingUI_Get()->Piece(ECommandLoadingType::Gate), gate);
  EXPECT_EQ(CLoadingUI_Get()->Piece(ECommandLoadingType::Radar), radar);
  EXPECT_EQ(CLoadingUI_Get()->Piece(ECommandLoadingType::BattleStart), start);
}

TEST_F(CustomLoadingPieces, ARadarLoadCompletesTheLoaderOnlyWhenThePieceCloses) {
  game::CCommandExecutor_Init(ECommandLoadingType::Radar);
  for (int i = 0; i < 2; ++i)
    game::CCommandExecutor_AddCommand([this]() -> game::CommandAnswer {
      // Each command uses up 0.04 seconds of CPU time on the manual clock, so the load is short
      // compared with the radar's half second move.
      eng().manual_clock()->AdvanceCpu(0.04);
      return {};
    });
  int completed = 0;
  game::CCommandExecutor_Run(false, [&] { ++completed; });
  EXPECT_EQ(CLoadingUI_Get()->current_loading_prefab, CLoadingUI_Get()->Piece(ECommandLoadingType::Radar));
  eng().Advance(0.1);
  EXPECT_TRUE(world_.Showing());
  // The completion callback waits for the piece. It has not run while the radar still shows, and
  // it has run exactly once after the radar closes.
  EXPECT_EQ(completed, 0);
  eng().Advance(0.5);
  EXPECT_FALSE(world_.Showing());
  EXPECT_EQ(completed, 1);
}

}  // namespace
