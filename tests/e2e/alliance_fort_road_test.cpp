// The fortresses end to end with alliance_fort.json: a tap on the central fort opens its screen
// with the lord alliance and its chairman, whose row leads to the notice (which the chairman
// edits, and which stays as saved), the titles (which he appoints) and the contribution rank;
// the plain fort has no holder, and while the war is on a fort opens its war rank instead.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/launch_res/string_format.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/alliance/alliance_fort_mgr.h"
#include "game/script/alliance/alliance_fort_title.h"
#include "game/script/game_event.h"
#include "game/script/game_state_main.h"
#include "game/script/sandtable/ui_sandtable_fort.h"
#include "support/loopback_road.h"

namespace {

using namespace game;
using namespace ::testing;

// Paths run window, page, control. Both prefixes end in a slash so that a test can append a
// control number: kCentral with "6" reads the lord alliance's name.
constexpr const char* kCentral = "CSandtableFortUI/CSandtableCentralFortPrefab/";
constexpr const char* kRow = "CSandtableFortUI/CSandtableCentralFortPrefab/CSandtableCentralFortItemPrefab/";

// Both tests share this fixture. It enters on one account and offers two ways to a fort: a tap on
// the map, or the open event raised by the test itself.
class FortEndToEnd : public test_support::LoopbackRoad {
 protected:
  void SetUp() override {
    EnterOn("alliance_fort.json");
    // The main state may still be null here, so it is checked before its fields are read. Map()
    // and the tests rely on this wait, and a failed ASSERT in SetUp keeps the test body from
    // running.
    ASSERT_TRUE(Pump([&] {
      const CGameStateMain* map = g_fnGetMainState();
      return map && map->loaded && map->GetSpot("9001") && Forts().GetFortInfo(1001);
    })) << Ids();
    Settle();
    // Drops what entering the game raised, so that the history starts with the test's own events.
    eng_.events().ClearHistory();
  }
  // Runs frames with the game's clock going on, so that the caches send their batches.
  bool Until(const std::function<bool()>& done) {
    // The clock moves a sixtieth of a second before the condition is looked at, so sixty passes
    // make one second of game time.
    return Pump([&] {
      eng_.Advance(1.0 / 60);
      return done();
    });
  }
  // Dereferences without a check, which holds because SetUp has waited for the state.
  CGameStateMain& Map() { return *g_fnGetMainState(); }
  CAllianceFortMgr& Forts() { return *g_game_client->mgr_alliance_fort; }
  // Taps the map at a grid position through real input. The camera is moved onto the spot first,
  // and the screen position is worked out after that, since it depends on where the camera stands.
  void TapGrid(int x, int y) {
    const auto [wx, wy] = Map().hexa_map->OffsetToWorld(x, y);
    Map().main_camera->SetPosition(wx, wy, 0);
    Settle();
    const auto [sx, sy] = Map().main_camera->WorldToScreenPos(wx, wy);
    const int mouse = static_cast<int>(EInputDeviceType::MouseInput), primary = static_cast<int>(EButton::Button_0);
    // Down and Up at the same point make a tap rather than a drag.
    eng_.states().Input(mouse, static_cast<int>(EInputType::Down), primary, sx, sy);
    eng_.states().Input(mouse, static_cast<int>(EInputType::Up), primary, sx, sy);
  }
};

TEST_F(FortEndToEnd, TheCentralFortLeadsToTheNoticeTitlesAndContributionWhichTheChairmanEdits) {
  ASSERT_NE(Forts().GetFortInfo(1000), nullptr) << "the map registered the central fort";
  EXPECT_EQ(Forts().GetFortWarStatus(), EFortWarStatus::Close);
  TapGrid(0, 0);
  // Waits for the name control as well as the window, because the holder's data may arrive after
  // the window is on top.
  ASSERT_TRUE(Until([&] { return Top() == CSandtableFortUI::kTypeName && Has(std::string(kCentral) + "6"); })) << Ids();
  EXPECT_EQ(Text(std::string(kCentral) + "6"), "Iron Wolves");
  EXPECT_EQ(Text(std::string(kCentral) + "5"), g_fnMakeRoleName("Knight", 1));
  // Control 26 carries the "no alliance" text on the plain fort's page, so it must be hidden while
  // a lord alliance holds the fort.
  EXPECT_FALSE(Has(std::string(kCentral) + "26"));
  EXPECT_EQ(Text(std::string(kCentral) + "7"), "X:0 Y:0");

  // The notice: the chairman edits it.
  ASSERT_TRUE(ui_touch::Touch(std::string(kRow) + "1"));
  const std::string edit = "CSandtableFortNoticeUI/CSandtableFortNoticeEditPrefab/";
  ASSERT_TRUE(Until([&] { return Text(edit + "2") == "Hold the centre."; })) << Ids();
  ASSERT_TRUE(ui_touch::Type(edit + "2", "Gather at dawn."));
  ASSERT_TRUE(ui_touch::Touch(edit + "3"));
  // Waits on the manager's notice, not on the input field, which already holds the typed text.
  ASSERT_TRUE(Until([&] { return Forts().GetNotice() == "Gather at dawn."; }));
  EXPECT_THAT(Tooltips(), Contains(g_fnStringFormat("fort_notice_change_success")));
  ASSERT_TRUE(ui_touch::Touch(edit + "0"));
  Settle();
  // Opened again, the notice is asked for anew and the server answers what was saved.
  const int asked = server_->CountOf(MSGID::C2S_FORTRESS_NOTICE);
  ASSERT_TRUE(ui_touch::Touch(std::string(kRow) + "1"));
  ASSERT_TRUE(Until([&] { return server_->CountOf(MSGID::C2S_FORTRESS_NOTICE) > asked && Showing("CSandtableFortNoticeUI"); }))
      << Ids();
  Settle();
  EXPECT_EQ(Text(edit + "2"), "Gather at dawn.");
  EXPECT_EQ(Forts().GetNotice(), "Gather at dawn.");
  ASSERT_TRUE(ui_touch::Touch(edit + "0"));
  Settle();

  // The titles: the chairman appoints the vacant third one.
  ASSERT_TRUE(ui_touch::Touch(std::string(kRow) + "2"));
  const std::string titles = "CSandtableFortTitleUI/CSandtableFortTitlePrefab/";
  ASSERT_TRUE(Until([&] { return Has(titles + "CSandtableFortTitleItemPrefab_3/2"); })) << Ids();
  EXPECT_TRUE(Has(titles + "CSandtableFortTitleItemPrefab_2/1")) << "title 2 is held";
  // The name gets a wait of its own: the row can stand before the role's name has come.
  ASSERT_TRUE(Until([&] { return Text(titles + "CSandtableFortTitleItemPrefab_2/1") == g_fnMakeRoleName("Lancer", 1); }));
  ASSERT_TRUE(ui_touch::Touch(titles + "CSandtableFortTitleItemPrefab_3/2"));
  const std::string candidates = "CSandtableFortTitleAssignUI/CSandtableFortTitleAssignPrefab/";
  ASSERT_TRUE(Until([&] { return Has(candidates + "CSandtableFortTitleAssignItemPrefab_2001/2"); })) << Ids();
  ASSERT_TRUE(ui_touch::Touch(candidates + "CSandtableFortTitleAssignItemPrefab_2001/2"));
  // The candidate's button raises a question first, and the appointment goes through on its OK.
  ASSERT_TRUE(eng_.dialogs().TapOk());
  ASSERT_TRUE(Until([&] {
    // The title is vacant until the appointment is answered, so a null result means to keep
    // waiting.
    const CLordAllianceAppointTitle* t = Forts().title->GetTitle(3);
    return t && t->role_id == "2001";
  }));
  EXPECT_EQ(Top(), "CSandtableFortTitleUI");

  // The contribution rank of the central fort.
  Raise(EVTID::SANDTABLE_FORT_DEDICATION_RANK_OPEN, engine::Args(2, "1000"));
  const std::string rank = "CSandtableFortDedicationRankUI/CSandtableFortContributeRankPrefab/";
  ASSERT_TRUE(Until([&] { return Top() == "CSandtableFortDedicationRankUI"; })) << Ids();
  EXPECT_EQ(Text(rank + "CSandtableFortContributeRankItemPrefab_1/3"), "800");
  EXPECT_EQ(Text(rank + "CSandtableFortContributeRankItemPrefab_1/4"), "") << "no server rank";
  EXPECT_EQ(Text(rank + "CSandtableFortContributeRankItemPrefab_2/4"), "4");
}

TEST_F(FortEndToEnd, ThePlainFortHasNoHolderAndWhileTheWarIsOnItOpensItsWarRank) {
  Raise(EVTID::SANDTABLE_FORT_OPEN, engine::Args(1001));
  const std::string page = "CSandtableFortUI/CSandtableFortPrefab/";
  ASSERT_TRUE(Until([&] { return Top() == CSandtableFortUI::kTypeName && Text(page + "7") == "X:100 Y:100"; })) << Ids();
  EXPECT_TRUE(Has(page + "26"));
  EXPECT_EQ(Text(page + "26"), g_fnStringFormat("fort_no_alliance"));
  // Closed before the status changes, so that the second opening chooses its window anew.
  Raise(EVTID::SANDTABLE_FORT_CLOSE);

  // The status is set in the manager without any server message. The same event with the same fort
  // id then leads to the rank window.
  Forts().fort_war_status = EFortWarStatus::Open;
  Raise(EVTID::SANDTABLE_FORT_OPEN, engine::Args(1001));
  const std::string war = "CSandtableFortRankUI/CSandtableFortRankPrefab/";
  ASSERT_TRUE(Until([&] { return Text(war + "CSandtableFortRankItemPrefab_1/2") == "Iron Wolves"; })) << Ids();
  // 96 / 138 is 69.57 percent, and the screen shows 69: the share is cut, not rounded to 70.
  EXPECT_EQ(Text(war + "CSandtableFortRankItemPrefab_1/3"), "96(69%)") << "96 of 138";
  EXPECT_TRUE(Until([&] { return Text(war + "CSandtableFortRankItemPrefab_2/2") == "Wolves"; }));
}

}  // namespace
