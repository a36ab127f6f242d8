// The go-to-building tip: its texts and picture by building kind, the city object its go button
// selects (the command post's screen answering it), and a kind no building screen answers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/uimanage.h"
#include "game/script/building/building_info_mgr.h"
#include "game/script/building/ui_building_headquarter.h"
#include "game/script/building/ui_goto_building_tip.h"
#include "game/script/game_event.h"
#include "support/building_screens.h"

namespace {

using namespace game;
using namespace ::testing;

// The city holds the command post and the barracks, without resource buildings, so the resource
// case below shows that the tip works from the kind and slot it is given.
class GotoBuildingTipTest : public test_support::BuildingScreens {
 protected:
  void SetUp() override {
    LoadGameAt(kNow, {"/language/lang_buildings.xml", "/language/lang_heroes.xml"});
    City({test_support::BuildingRec(1105), test_support::BuildingRec(2203)});
  }
  static CGotoBuildingTipUI& Tip() { return Screen<CGotoBuildingTipUI>(); }
};

TEST_F(GotoBuildingTipTest, TheTipShowsItsTextsAndTheBuildingAndItsGoButtonSelectsTheBuilding) {
  // The arguments after the leading 0 are kind, slot, title key and description key, and a further
  // one fills the description, as 5000 does in the first case. selected is the city object that
  // the go button names: 1 for kind 11, 3 for kind 22, and 5 for kind 32 with slot 4.
  struct Case {
    const char* name;
    engine::EventArgs args;
    const char* title;
    const char* desc;
    const char* image;
    std::vector<std::string> selected;
    bool headquarters;
  } cases[] = {
      {"barracks, power too low", engine::Args(0, "22", "", "EFortMoveErr.ArmyPowerLowTitle", "EFortMoveErr.ArmyPowerLow", "5000"),
       "Army too weak", "Your armies need a power of 5000 to move the fortress.", "/image/icon/building/jz_04.png", {"3"}, false},
      {"barracks, no army", engine::Args(0, "22", "", "EFortMoveErr.NoArmyTitle", "EFortMoveErr.NoArmy"), "No army",
       "Train an army in the Barracks before moving the fortress.", "/image/icon/building/jz_04.png", {"3"}, false},
      {"command post", engine::Args(0, "11", "0", "hero_to_upgrade_building_title", "hero_to_upgrade_building_desc"),
       "Heroes at their level cap", "Upgrade the Command Post to raise the heroes' level cap.", "/image/icon/building/jz_01.png", {"1"}, true},
      {"a resource kind only closes", engine::Args(0, "32", "4", "hero_to_pve_title", "hero_to_pve_desc"),
       "No experience items", "Experience items drop in the campaign.", "/image/icon/building/jz_06.png", {"5"}, false},
  };
  for (const Case& c : cases) {
    // The command post's screen stays open after its case, so without closing it the resource case
    // that follows would find it showing.
    CloseAll();
    Raise(EVTID::GOTO_BUILDING_TIP_OPEN, c.args);
    ASSERT_TRUE(Tip().IsShowing()) << c.name;
    CGotoBuildingTipPrefab& p = *Tip().goto_tip;
    EXPECT_EQ(p.lb_title->text, c.title) << c.name;
    EXPECT_EQ(p.lb_desc->text, c.desc) << c.name;
    EXPECT_EQ(p.btn_go->image, c.image) << c.name;
    // The pressed image has to be set along with the normal one, or the picture would change while
    // the button is held down.
    EXPECT_EQ(p.btn_go->pressed_image, c.image) << c.name;
    // The history is cleared after the tip is open, so the selection found below comes from the go
    // button.
    eng_.events().ClearHistory();
    ASSERT_TRUE(eng_.gui().Touch(*p.btn_go));
    // The tip closes on go in each case, whether or not a screen answers the selection.
    EXPECT_FALSE(Tip().IsShowing()) << c.name;
    EXPECT_EQ(RaisedLines(EVTID::MAIN_BASE_BUILDING_SELECTED), c.selected) << c.name;
    // Of the four selections, object 1 is the one that the command post's screen answers. For the
    // others it must stay closed.
    EXPECT_EQ(CUIManage::Singleton().GetUIController(CBuildingHeadquarterMainUI::kTypeName)->IsShowing(), c.headquarters)
        << c.name;
  }
}

TEST_F(GotoBuildingTipTest, AKindWithoutABuildingScreenDoesNotOpenTheTip) {
  // An unknown number, an empty text and a text that is no number are refused alike, and the
  // message quotes the kind as it was given.
  for (const char* kind : {"99", "", "x"}) {
    // Each pass starts with an empty console, so that the message found is the one for this kind.
    eng_.console().Clear();
    Raise(EVTID::GOTO_BUILDING_TIP_OPEN, engine::Args(0, kind, "", "hero_to_pve_title", "hero_to_pve_desc"));
    EXPECT_FALSE(Tip().IsShowing()) << kind;
    EXPECT_TRUE(eng_.console().Has(std::string("CGotoBuildingTipPrefab_Init: no building screen for the kind \"") + kind +
                                   "\"; not opened"))
        << kind;
  }
  // After the refusals a known kind must still open the tip, which shows that a refused event
  // leaves nothing behind that blocks it. The close button is then tested on this open tip.
  Raise(EVTID::GOTO_BUILDING_TIP_OPEN, engine::Args(0, "22", "", "hero_to_pve_title", "hero_to_pve_desc"));
  ASSERT_TRUE(Tip().IsShowing());
  ASSERT_TRUE(eng_.gui().Touch(*Tip().goto_tip->btn_close));
  EXPECT_FALSE(Tip().IsShowing());
}

}  // namespace
