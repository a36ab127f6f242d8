// The formation editor as the army screen and the player drive it: the edit's battle with the
// army's troops on their stored positions, the overlay's troop list, taps and drawn lines on the
// field, the save through the hero manager, leaving without a save or by another road, and the
// preview of a stored formation.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "game/launch_res/common/launch_enum.h"
#include "game/login_res/common/language.h"
#include "game/login_res/common/ui_touch.h"
#include "game/script/battle/battle_enum.h"
#include "game/script/battle/battle_field_instance.h"
#include "game/script/battle/battle_logic_interface.h"
#include "game/script/battle/battle_parameter.h"
#include "game/script/battle/client/battle_client.h"
#include "game/script/battle/logic_actor.h"
#include "game/script/battle/logic_team.h"
#include "game/script/building/building_info.h"
#include "game/script/common/game_wov.h"
#include "game/script/common/static_render_target.h"
#include "game/script/game_state_battle.h"
#include "game/script/main_camera.h"
#include "game/script/pvp/pvp_formation_mgr.h"
#include "game/script/pvp/ui_pvp_formation.h"
#include "support/army_screens.h"
#include "support/shown.h"

namespace {

using namespace test_support::army_screen_names;
using Positions = std::vector<std::pair<int64_t, int64_t>>;

// The input calls take plain integers, so the enumerators are converted once here.
constexpr int kMouse = static_cast<int>(EInputDeviceType::MouseInput);
constexpr int kDown = static_cast<int>(EInputType::Down), kUp = static_cast<int>(EInputType::Up),
              kMove = static_cast<int>(EInputType::Move);
constexpr int kPrimary = 0, kSecondary = 1;

// Each test starts with army 1 ready but no edit open. Start opens the edit, Input plays the
// finger or mouse, and Stands reads back where the soldiers are.
class PvpFormation : public test_support::ArmyScreensRoad {
 protected:
  void SetUp() override {
    ArmyScreensRoad::SetUp();
    CLanguageMgr::Get().AddFileByResource("/language/lang_pvp.xml");
    // Kind 1 (trooper) leads 3 soldiers, kind 2 (warrior) 2.
    Props({{ZPlayerProperties::trooper_count, 3}, {ZPlayerProperties::warrior_count, 2}});
    // Army 1: hero 1 (kind 1, edited before), a hero without soldiers, hero 3 (kind 2, never edited).
    Push({ArmyRec(1, {{1, 1001, 3}, {2, 0, 0}, {3, 2001, 2}}), ArmyRec(2, {})});
    // Three places for the three soldiers that hero 1 leads. The counts have to agree, since
    // places that do not match the soldiers are not drawn in the preview.
    Hero(1).UpdatePositionArray({{-500, 300}, {-452, 300}, {-404, 300}});
    eng_.Call("copy", [] { Armies().CreatAdjustArmyInfo(); });
  }
  // The lookup is dereferenced unchecked, so the id has to be a hero the player owns.
  CHeroInfo& Hero(int64_t id) { return *g_game_client->mgr_hero_info->GetHeroInfoHaveGotById(id); }
  CPvpFormationMgr& Editor() { return *g_game_client->pvp_formation_mgr; }
  bool Showing() { return test_support::ScreenShows(eng_, "CPvpFormationUI"); }
  // Opening the battle takes several frames, so this advances up to 100 * 0.05 = 5 seconds and
  // stops once the screen shows. Running out of time is no failure here, which is why the tests
  // assert Showing() afterwards.
  void Start(int64_t army = 1) {
    eng_.Call("start", [&] { Editor().StartSetting(army); });
    for (int i = 0; i < 100 && !Showing(); ++i) eng_.Advance(0.05);
  }
  CGameStateBattle& Battle() { return *g_fnGetBattleState(); }
  // Goes through the battle state, as real input does, so both the editor and the camera can
  // react. A test that needs to know whether the editor used the input calls HandleInput itself.
  void Input(int action, double x, double y, int button = kPrimary) {
    eng_.Call("input", [&] { Battle().MimicInput(kMouse, action, button, x, y); });
  }
  // Turns a screen point into the world position of the cell under it. The result depends on where
  // the camera is at the time of the call.
  std::pair<double, double> Cell(double sx, double sy) {
    const auto [wx, wy] = g_fnGetBattleCamera()->ScreenToWorldPos(sx, sy);
    return g_fnWorldToGridToWorld(wx, wy);
  }
  static std::pair<double, double> At(const CLogicObject& o) {
    const auto [x, y, z] = o.GetPosition();
    return {x, y};
  }
  // The team is used unchecked, so call this only for a hero that has a troop. Places follow the
  // order of the team's actors, which the comparisons with saved places rely on. Rounding goes
  // down, also below zero: -0.5 becomes -1 and not 0.
  Positions Stands(int64_t hero) {
    Positions out;
    for (const CLogicActor* a : Editor().GetTeam(hero)->GetActorArray()) {
      const auto [x, y] = At(*a);
      out.emplace_back(static_cast<int64_t>(std::floor(x)), static_cast<int64_t>(std::floor(y)));
    }
    return out;
  }
  // A result of 0 accepts the save, and another value refuses it.
  void Reply(int32_t result) {
    CProtoS2CEditSoldierPosResp reply;
    reply.Result = result;
    Arrive(MSGID::S2C_EDIT_SOLDIER_POS_RESP, reply);
  }
  int Saves() { return SentCount(MSGID::C2S_EDIT_SOLDIER_POS); }
};

TEST_F(PvpFormation, TheEditHoldsTheArmysTroopsOnTheirStoredPlacesAndTheOverlayFocusesTheFirst) {
  Start();
  ASSERT_TRUE(Showing());
  ASSERT_EQ(g_fnCurrentGameState(), EGameState::Battle);
  EXPECT_EQ(g_fnGetBattleFieldInstance()->GetBattleType(), EBattleType::PvpFormation);
  EXPECT_EQ(Editor().GetArmyId(), 1);
  // Two troops: the slot with a hero but no soldiers has none, on the field or in the list.
  ASSERT_TRUE(Editor().GetTeam(1) && Editor().GetTeam(3));
  EXPECT_EQ(Editor().GetTeam(2), nullptr);
  auto& page = *Screen<CPvpFormationUI>().army_prefab;
  // The army has three slots but only two with soldiers, so the list has two rows. Row 0 is hero 1
  // and row 1 is hero 3.
  ASSERT_EQ(page.GetScrollListItemCount(page.scl_army), 2);
  auto* first = dynamic_cast<CPvpFormationArmyItemPrefab*>(page.GetScrollListItem(page.scl_army, 0));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->hero_id, 1);
  EXPECT_EQ(first->lb_count->text, "3");
  EXPECT_TRUE(first->IsSelected());
  EXPECT_TRUE(first->img_selected->visible);
  EXPECT_EQ(Editor().GetFocusTeam(), 1);
  // Only the save leaves.
  auto& exit = *Screen<CPvpFormationUI>().exit_prefab;
  EXPECT_EQ(exit.btn_save_exit->text, "Save and exit");
  EXPECT_TRUE(exit.btn_save_exit->visible);
  EXPECT_FALSE(exit.btn_exit->visible);

  // The edited hero's soldiers stand where they were saved; the other's, all placed at (0, 0),
  // were settled onto cells of their own around it.
  EXPECT_EQ(Stands(1), (Positions{{-500, 300}, {-452, 300}, {-404, 300}}));
  const Positions fresh = Stands(3);
  ASSERT_EQ(fresh.size(), 2u);
  std::set<std::pair<int, int>> cells;
  for (const auto& [x, y] : fresh) {
    // Cell indices from -1 to 1 span the nine cells around the origin. The set then shows that the
    // two soldiers do not share one.
    const auto [gx, gy] = g_fnWorldToGridPosition(static_cast<double>(x), static_cast<double>(y));
    EXPECT_LE(std::abs(gx), 1) << x;
    EXPECT_LE(std::abs(gy), 1) << y;
    cells.insert({gx, gy});
  }
  EXPECT_EQ(cells.size(), 2u) << "one cell per soldier";
}

TEST_F(PvpFormation, ATapMovesTheChosenTroopToItsCellADragGivesItTheDrawnFormation) {
  Start();
  ASSERT_TRUE(Showing());
  const CLogicTeam& team = *Editor().GetTeam(1);
  const std::pair<double, double> other = At(*Editor().GetTeam(3));

  // A press and release within the threshold (400 squared pixels): the cell under the finger.
  ASSERT_EQ(ZBattleParameter().VANO_PARM_ID_FORMATION_THRESHOLD_SQR, 400) << "the game load reads the parameters";
  // The finger moves 10 pixels each way, 10 * 10 + 10 * 10 = 200 in squared distance, so this
  // still counts as a tap. The target is the cell under the release at (310, 210), not under the
  // press.
  Input(kDown, 300, 200);
  Input(kMove, 310, 210);  // 200 < 400
  Input(kUp, 310, 210);
  EXPECT_EQ(At(team), Cell(310, 210));
  // The formation kind is read from the engine's own team object, to tell a plain move, which
  // leaves no formation, from a drawn line.
  const auto* native = static_cast<const engine::battle::Team*>(team.GetObject());
  ASSERT_TRUE(native);
  EXPECT_EQ(native->formation.kind, engine::battle::FormationKind::None);
  EXPECT_EQ(At(*Editor().GetTeam(3)), other) << "the other troop stays";

  // A drag past the threshold draws a line: the troop takes it about the line's middle cell.
  Input(kDown, 100, 100);
  // The first step of 30 pixels gives 900, already past the threshold of 400. The further moves
  // lengthen the line to x = 400.
  for (int x = 130; x <= 400; x += 30) Input(kMove, x, 100);
  Input(kUp, 400, 100);
  EXPECT_EQ(native->formation.kind, engine::battle::FormationKind::Custom);
  const auto [x, y] = At(team);
  EXPECT_EQ(g_fnWorldToGridToWorld(x, y), std::make_pair(x, y)) << "centred on a cell";
  // The drawn line runs from x = 100 to 400, so its middle is at 250. Only the second grid index
  // is compared with the cell under that point.
  EXPECT_EQ(g_fnWorldToGridPosition(x, y).second, g_fnWorldToGridPosition(Cell(250, 100).first, Cell(250, 100).second).second);
}

TEST_F(PvpFormation, TheSecondaryButtonOrAnotherTroopCancelsTheLineAndTheReleaseIsNotUsed) {
  Start();
  ASSERT_TRUE(Showing());
  const std::pair<double, double> before = At(*Editor().GetTeam(1));
  Input(kDown, 100, 100);
  Input(kMove, 200, 100);
  // The drag is 100 pixels long by now, well past the threshold, so there is a line to cancel when
  // the other button goes down.
  Input(kDown, 200, 100, kSecondary);
  bool used = true;
  // Sent straight to the editor because Input does not pass on the answer. The flag starts as
  // true, so the false has to come from this call.
  eng_.Call("release", [&] { used = Editor().HandleInput(kMouse, kUp, kPrimary, 200, 100); });
  EXPECT_FALSE(used);
  EXPECT_EQ(At(*Editor().GetTeam(1)), before);

  // Another troop mid-drag: the line goes, the release is not used either.
  Input(kDown, 100, 100);
  Input(kMove, 200, 100);
  // The new focus must not inherit the line begun for hero 1, so the change drops it. The later
  // release then moves nothing.
  eng_.Call("focus", [&] { Editor().SetFocusTeam(3); });
  eng_.Call("release", [&] { used = Editor().HandleInput(kMouse, kUp, kPrimary, 200, 100); });
  EXPECT_FALSE(used);
  EXPECT_EQ(At(*Editor().GetTeam(1)), before);
  // A hero without a troop is no focus.
  eng_.Call("focus", [&] { Editor().SetFocusTeam(2); });
  // Asking for hero 2, who has a slot but no soldiers, clears the focus and does not leave it on
  // hero 3.
  EXPECT_EQ(Editor().GetFocusTeam(), std::nullopt);
}

TEST_F(PvpFormation, PressingTheSelectedTroopAgainLeavesNoFocusAndDragsGoToTheCamera) {
  Start();
  ASSERT_TRUE(Showing());
  auto& page = *Screen<CPvpFormationUI>().army_prefab;
  auto* first = dynamic_cast<CPvpFormationArmyItemPrefab*>(page.GetScrollListItem(page.scl_army, 0));
  auto* second = dynamic_cast<CPvpFormationArmyItemPrefab*>(page.GetScrollListItem(page.scl_army, 1));
  ASSERT_TRUE(first && second);
  Touch(second->btn_select);
  EXPECT_EQ(Editor().GetFocusTeam(), 3);
  EXPECT_FALSE(first->img_selected->visible);
  EXPECT_TRUE(second->img_selected->visible);
  // A second press on the selected row takes the selection away, so no troop is left to receive
  // the drags.
  Touch(second->btn_select);
  EXPECT_EQ(Editor().GetFocusTeam(), std::nullopt);
  EXPECT_FALSE(second->img_selected->visible);
  const std::pair<double, double> before = At(*Editor().GetTeam(3));
  const auto camera = g_fnGetBattleCamera()->GetPosition();
  // The same kind of drag that draws a line for a focused troop. Without a focus the editor leaves
  // it alone and the battle camera moves.
  Input(kDown, 300, 300);
  Input(kMove, 400, 350);
  Input(kUp, 400, 350);
  EXPECT_EQ(At(*Editor().GetTeam(3)), before);
  EXPECT_NE(g_fnGetBattleCamera()->GetPosition(), camera) << "the drag panned the camera";
}

TEST_F(PvpFormation, SaveSendsEverySoldiersWholePlaceInSlotOrderAndTheAcceptedReplyStoresThem) {
  Start();
  ASSERT_TRUE(Showing());
  // Moves the first troop away from its stored places, so the saved positions can be told from the
  // old ones.
  Input(kDown, 300, 200);
  Input(kUp, 300, 200);
  // Read while the battle still runs, since the teams belong to the battle that the save is about
  // to leave.
  const Positions one = Stands(1), three = Stands(3);
  eng_.net().ClearCalls();
  ASSERT_TRUE(ui_touch::Touch("CPvpFormationUI/CPvpFormationExitPrafab/1"));
  EXPECT_EQ(Saves(), 1);
  // The hero manager keeps the positions it sent until the reply comes. Its two arrays run side by
  // side: entry 0 is hero 1 and entry 1 is hero 3, with no entry for the slot without soldiers.
  const auto& sent = g_game_client->mgr_hero_info->temp_table_formation_update;
  ASSERT_TRUE(sent);
  EXPECT_THAT(sent->array_hero_id, ElementsAre(1, 3));
  EXPECT_THAT(sent->array_position_array, ElementsAre(one, three));
  EXPECT_FALSE(Editor().IsEditing());
  // The edit ends at once, but leaving the battle takes some frames; this allows up to 40 * 0.05 =
  // 2 seconds.
  for (int i = 0; i < 40 && g_fnCurrentGameState() == EGameState::Battle; ++i) eng_.Advance(0.05);
  EXPECT_NE(g_fnCurrentGameState(), EGameState::Battle);
  EXPECT_FALSE(Showing());

  eng_.events().ClearHistory();
  // The reply arrives after the battle is gone, so the places stored now must come from what the
  // hero manager kept and not from the field.
  Reply(0);
  EXPECT_EQ(Hero(1).GetPositionArray(), one);
  EXPECT_EQ(Hero(3).GetPositionArray(), three);
  EXPECT_EQ(RaisedCount(EVTID::HERO_FORMATION_UPDATE), 1);
}

TEST_F(PvpFormation, ARefusedSaveOrAnExitWithoutSaveKeepsTheStoredPlaces) {
  const Positions stored = Hero(1).GetPositionArray();
  Start();
  ASSERT_TRUE(Showing());
  Input(kDown, 300, 200);
  Input(kUp, 300, 200);
  eng_.Call("save", [&] { Editor().Exit(true); });
  // On a refusal the sent places are not stored: hero 1 keeps the old ones, and hero 3 stays
  // without any, as if never edited.
  Reply(5);
  EXPECT_EQ(Hero(1).GetPositionArray(), stored);
  EXPECT_TRUE(Hero(3).GetPositionArray().empty());

  // The next edit can only be opened properly once the first battle has been left.
  for (int i = 0; i < 40 && g_fnCurrentGameState() == EGameState::Battle; ++i) eng_.Advance(0.05);
  Start();
  ASSERT_TRUE(Showing());
  Input(kDown, 300, 200);
  Input(kUp, 300, 200);
  eng_.net().ClearCalls();
  eng_.Call("exit", [&] { Editor().Exit(false); });
  EXPECT_EQ(Saves(), 0);
  EXPECT_EQ(Hero(1).GetPositionArray(), stored);
}

TEST_F(PvpFormation, LeavingTheBattleByAnotherRoadCleansTheEditSoTheNextStartsClean) {
  Start();
  ASSERT_TRUE(Showing());
  // Leaves without calling the editor's Exit. The edit flag and the army id must be cleared all
  // the same, or the next start would meet the remains of this one.
  eng_.Call("leave", [] { g_game_client->ReturnLastGameState(); });
  for (int i = 0; i < 40 && g_fnCurrentGameState() == EGameState::Battle; ++i) eng_.Advance(0.05);
  ASSERT_NE(g_fnCurrentGameState(), EGameState::Battle);
  EXPECT_FALSE(Editor().IsEditing());
  EXPECT_EQ(Editor().GetArmyId(), std::nullopt);
  Start();
  EXPECT_TRUE(Showing()) << "a second edit opens without the assertion";
  EXPECT_EQ(Editor().GetFocusTeam(), 1);
}

// A troop of 150, more than the battle logic's old team limit of 100: every soldier stands on
// the field, every place is saved and stored, and the preview draws them all.
TEST_F(PvpFormation, ATroopOf150IsPlacedSavedAndDrawnWhole) {
  eng_.offscreen().SetAvailable(true);
  // Raises the count after SetUp has stored three places for hero 1, so 147 soldiers have no saved
  // place and must be given one.
  Props({{ZPlayerProperties::trooper_count, 150}, {ZPlayerProperties::warrior_count, 2}});
  Start();
  ASSERT_TRUE(Showing());
  ASSERT_EQ(Editor().GetTeam(1)->GetActorCount(), 150);
  // The stored three keep their places; the other 147 were settled on cells of their own.
  const Positions stands = Stands(1);
  EXPECT_EQ(Positions(stands.begin(), stands.begin() + 3), (Positions{{-500, 300}, {-452, 300}, {-404, 300}}));
  // A set drops duplicates, so a size of 150 means that no two soldiers stand on the same place.
  const std::set<std::pair<int64_t, int64_t>> cells(stands.begin(), stands.end());
  EXPECT_EQ(cells.size(), 150u);
  Input(kDown, 300, 200);
  Input(kUp, 300, 200);
  const Positions one = Stands(1), three = Stands(3);
  ASSERT_TRUE(ui_touch::Touch("CPvpFormationUI/CPvpFormationExitPrafab/1"));
  const auto& sent = g_game_client->mgr_hero_info->temp_table_formation_update;
  ASSERT_TRUE(sent);
  ASSERT_EQ(sent->array_position_array.size(), 2u);
  EXPECT_EQ(sent->array_position_array[0].size(), 150u);
  EXPECT_EQ(sent->array_position_array[0], one);
  for (int i = 0; i < 40 && g_fnCurrentGameState() == EGameState::Battle; ++i) eng_.Advance(0.05);
  Reply(0);
  EXPECT_EQ(Hero(1).GetPositionArray(), one);
  EXPECT_EQ(Hero(3).GetPositionArray(), three);
  // Both heroes now have as many stored places as soldiers, so both are drawn: 150 + 2 = 152
  // objects.
  eng_.Call("draw", [&] { Editor().DrawFormation(1, 120, 180); });
  ASSERT_TRUE(eng_.offscreen().drawing());
  EXPECT_EQ(eng_.offscreen().drawing()->objects.size(), 152u);
}

// The team ceiling holds the largest troop the tables allow: no troop of a hero is larger than
// the army of the barracks' top level.
TEST_F(PvpFormation, TheTeamCeilingHoldsTheLargestArmyOfTheBarracks) {
  // Stays 0 if the table cannot be read or holds no matching row, and the check that it exceeds
  // 100 then fails. An empty table therefore cannot make the ceiling look large enough.
  int64_t most = 0;
  const int rows = wov_building_upgrades->GetRowCount().value_or(0);
  for (int row = 1; row <= rows; ++row) {
    const WovRecordPtr r = wov_building_upgrades->GetRowDataSafe(row);
    // The row's Id divided by 100 gives the building type, so the last two digits do not matter
    // here. The troop count is stored as text, and a value that is not a whole number counts as 0.
    if (r && r->GetInt("Id").value_or(0) / 100 == static_cast<int64_t>(EBuildingType::Army))
      most = std::max(most, WholeNumber(r->GetString("Effect_1").value_or("")).value_or(0));
  }
  EXPECT_GT(most, 100) << "the barracks' rows hold troops per army";
  EXPECT_GE(engine::battle::LogicScene::kTeamCeiling, most);
}

TEST_F(PvpFormation, ThePreviewDrawsOnlyTroopsWhoseStoredPlacesMatchTheirSoldiers) {
  eng_.offscreen().SetAvailable(true);
  // Hero 1 leads 3 soldiers and hero 3 leads 2, and a troop is drawn whole or not at all. In the
  // third row two places do not match three soldiers, so only hero 3's two are drawn. In the
  // fourth the number fits, but the equal first two places mark the troop as never edited, which
  // again leaves 2.
  struct Case {
    const char* name;
    Positions one, three;
    std::size_t drawn;
  } cases[] = {
      {"one edited troop, one never edited", {{-500, 300}, {-452, 300}, {-404, 300}}, {}, 3},
      {"both edited", {{-500, 300}, {-452, 300}, {-404, 300}}, {{-100, 0}, {-76, 0}}, 5},
      {"a troop grown since its save", {{-500, 300}, {-452, 300}}, {{-100, 0}, {-76, 0}}, 2},
      {"the first two places alike: never edited", {{0, 0}, {0, 0}, {24, 0}}, {{-100, 0}, {-76, 0}}, 2},
  };
  for (const Case& c : cases) {
    Hero(1).UpdatePositionArray(c.one);
    Hero(3).UpdatePositionArray(c.three);
    std::optional<std::string> image;
    // The size is given with fractions on purpose: 120.7 by 180.2 must become 120 by 180 whole
    // pixels.
    eng_.Call("draw", [&] { image = Editor().DrawFormation(1, 120.7, 180.2); });
    ASSERT_TRUE(image) << c.name;
    const auto& d = eng_.offscreen().drawing();
    ASSERT_TRUE(d) << c.name;
    EXPECT_EQ(d->objects.size(), c.drawn) << c.name;
    EXPECT_EQ(d->width, 120);
    EXPECT_EQ(d->height, 180);
    EXPECT_EQ(d->clear.a, 0) << "transparent";
    ASSERT_TRUE(d->ortho && d->look_at);
    // The view is the same for every row, whether 2 or 5 soldiers are drawn: a box of 1980 by 2940
    // that does not adapt to the troops.
    EXPECT_EQ(*d->ortho, (std::array<double, 6>{-990, 990, 1470, -1470, -1000, 1000}));
    EXPECT_EQ((*d->look_at)[0], -990);
    EXPECT_EQ((*d->look_at)[1], 370);
  }
}

}  // namespace
