// The resource building screen over the sample tables: which events open it for which slot, the
// output and capacity of the shown level, the buttons by level and upgrade, the level-up effect of
// its own slot, and the demolition from the confirmation to the server's answer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/building/building_info_mgr.h"
#include "game/script/building/ui_building_resource.h"
#include "game/script/game_event.h"
#include "support/building_screens.h"

namespace {

using namespace game;
using test_support::BuildingRec;
using namespace ::testing;

// The fixture builds a small city and opens the screen through events, so slot lookup and drawing
// are tested together. Tests that need another city replace it with City() before selecting a
// slot.
class BuildingResourceUiTest : public test_support::BuildingScreens {
 protected:
  void SetUp() override {
    LoadGameAt(kNow, {"/language/lang_buildings.xml", "/language/lang_heroes.xml"});
    // The arguments after the level id are the upgrade's finish time, 0 for none, and the slot. A
    // level id joins kind and level: 3205 is kind 32 at level 5. Slots 1 to 3 are filled here, and
    // slot 5 is used below as an empty one.
    City({BuildingRec(1105), BuildingRec(3101, 0, 1), BuildingRec(3104, 0, 2), BuildingRec(3205, 0, 3)});
  }
  static CBuildingResourceMainUI& Screen() { return BuildingScreens::Screen<CBuildingResourceMainUI>(); }
  CBuildingResourceMainPrefab& Panel() { return *Screen().building_resource_main; }
  void Select(int slot) { Raise(EVTID::MAIN_BASE_RESOURCE_BUILDING_SELECTED, engine::Args(slot)); }
  // Each list row: a text row's text, a number row's number and icon, or "line".
  std::vector<std::string> Rows() {
    std::vector<std::string> out;
    for (int i = 0; i < Panel().GetScrollListItemCount(Panel().scl_resource); ++i) {
      CPrefabGui* row = Panel().GetScrollListItem(Panel().scl_resource, i);
      if (auto* text = dynamic_cast<CBuildingResContentDescPrefab*>(row)) out.push_back(text->desc);
      else if (auto* number = dynamic_cast<CBuildingNeedResItemPrefab*>(row))
        out.push_back(number->rlb_text->text + " " + number->img_icon->image +
                      (number->btn_add->visible || number->btn_go->visible ? " buttons" : ""));
      else if (dynamic_cast<CBuildingResLinePrefab*>(row)) out.push_back("line");
    }
    return out;
  }
};

TEST_F(BuildingResourceUiTest, TheOpenEventsOpenTheScreenForASlotThatHoldsABuilding) {
  // An empty shown_level_id means that the screen must stay closed. The slot comes as a number in
  // the selection event but as text, after the kind, in the open event.
  struct Case {
    const char* name;
    int event;
    engine::EventArgs args;
    std::optional<int32_t> shown_level_id;
  } cases[] = {
      {"selected slot 3", EVTID::MAIN_BASE_RESOURCE_BUILDING_SELECTED, engine::Args(3), 3205},
      {"selected empty slot", EVTID::MAIN_BASE_RESOURCE_BUILDING_SELECTED, engine::Args(5), std::nullopt},
      {"open with kind and slot", EVTID::BUILDING_RESOURCE_OPEN, engine::Args(31, "2"), 3104},
      {"open without a slot", EVTID::BUILDING_RESOURCE_OPEN, engine::Args(31), std::nullopt},
      {"open with a slot out of range", EVTID::BUILDING_RESOURCE_OPEN, engine::Args(31, "7"), std::nullopt},
      {"open at the first slot", EVTID::BUILDING_RESOURCE_OPEN, engine::Args(31, "1"), 3101},
  };
  for (const Case& c : cases) {
    CloseAll();
    Raise(c.event, c.args);
    EXPECT_EQ(Screen().IsShowing(), c.shown_level_id.has_value()) << c.name;
    if (c.shown_level_id) {
      // The panel's building is read just when the screen should be up, because a refused event
      // gives it no building to compare.
      EXPECT_EQ(Panel().building_info->GetLevelId(), *c.shown_level_id) << c.name;
      EXPECT_EQ(Screen().ui_bg->lb_title->text, Panel().building_info->GetName()) << c.name;
    }
  }
  // Slots run from 1: slot 0, below the first, is refused as one past the last is.
  for (const char* slot : {"0", "7"}) {
    CloseAll();
    // The console is cleared on each pass, so the message found below belongs to this slot and not
    // to the one before.
    eng_.console().Clear();
    Raise(EVTID::BUILDING_RESOURCE_OPEN, engine::Args(31, slot));
    EXPECT_FALSE(Screen().IsShowing()) << slot;
    EXPECT_TRUE(eng_.console().HasPart("BUILDING_RESOURCE_OPEN names no resource slot; not opened")) << slot;
  }
}

TEST_F(BuildingResourceUiTest, OutputAndCapacityOfTheLevelShowTwiceWithTheResourcesIcon) {
  Select(3);
  ASSERT_TRUE(Screen().IsShowing());
  // Row 3205: Effect_1 5000 an hour, Effect_2 50000.
  EXPECT_EQ(Panel().lb_output->text, "Output per hour: 5,000");
  EXPECT_EQ(Panel().lb_total->text, "Capacity: 50,000");
  // The same two figures appear in the labels and again in the list, where each has a caption row
  // above it. The numbers are written out with separators, not shortened to a unit.
  EXPECT_THAT(Rows(), ElementsAre("Output per hour", "5,000 /image/gui_2/zjm_icon_2.png", "line", "Capacity",
                                  "50,000 /image/gui_2/zjm_icon_2.png"));
  EXPECT_EQ(Panel().lb_building_level->text, "Lv.5");
  EXPECT_EQ(Panel().lb_building_desc->text, "Produces gas.");
}

TEST_F(BuildingResourceUiTest, TheButtonsFollowTheLevelAndTheUpgrade) {
  // At the top level the upgrade button disappears and the second demolish button replaces the
  // first. A running upgrade leaves the visible buttons as they are but moves the demolish buttons
  // from 456 to 470.
  struct Case {
    const char* name;
    CProtoBuildingData record;
    bool upgrade, pull_down, pull_down_max;
    double y;
  } cases[] = {
      {"idle", BuildingRec(3205, 0, 3), true, true, false, 456},
      {"upgrading", BuildingRec(3205, kNow + 900, 3), true, true, false, 470},
      {"top level", BuildingRec(3230, 0, 3), false, false, true, 456},
  };
  for (const Case& c : cases) {
    CloseAll();
    // The city is replaced by this single record at slot 3, and the slot is selected afterwards so
    // that the panel is drawn from the new state.
    City({c.record});
    Select(3);
    EXPECT_EQ(Panel().btn_building_up->visible, c.upgrade) << c.name;
    EXPECT_EQ(Panel().btn_pull_down->visible, c.pull_down) << c.name;
    EXPECT_EQ(Panel().btn_pull_down_max->visible, c.pull_down_max) << c.name;
    // Both demolish buttons are checked whichever of them is visible, so caption and position have
    // to be set on the hidden one too.
    for (engine::Control* b : {Panel().btn_pull_down, Panel().btn_pull_down_max}) {
      EXPECT_EQ(b->text, "Demolish") << c.name;
      EXPECT_EQ(b->y, c.y) << c.name;
    }
  }
}

TEST_F(BuildingResourceUiTest, ALevelGainFiresTheEffectOnlyForTheShownSlot) {
  Select(2);
  struct Case {
    const char* slot;
    bool fired;
  } cases[] = {{"1", false}, {"2", true}};
  for (const Case& c : cases) {
    // The flag is reset before each event, so a true value below can come from this event alone.
    Panel().par_level_up->fired = false;
    // Slots 1 and 2 both hold buildings of kind 31 and the event names that kind each time, so the
    // slot is what must decide. Slot 2 is the one on screen.
    Raise(EVTID::BUILDING_INFO_UPDATE, engine::Args(31, c.slot, "1"));
    EXPECT_EQ(Panel().par_level_up->fired, c.fired) << c.slot;
  }
}

TEST_F(BuildingResourceUiTest, TheDetailsButtonNamesKindAndSlot) {
  Select(3);
  // Selecting the slot raised an event of its own, so the history is cleared before the tap.
  eng_.events().ClearHistory();
  Touch(Panel().btn_building_info);
  // The kind is 32, taken from level id 3205, and is followed by the slot. The level itself is not
  // passed on.
  EXPECT_THAT(RaisedLines(EVTID::BUILDING_DETAILS_OPEN), ElementsAre("32 3"));
}

TEST_F(BuildingResourceUiTest, ADemolitionIsSentOnlyOnConfirmAndTheScreenClosesOnSuccess) {
  Select(3);
  eng_.net().ClearCalls();
  Touch(Panel().btn_pull_down);
  const engine::DialogRequest* dialog = eng_.dialogs().Shown();
  // An assertion and not an expectation, because the next lines read through the pointer.
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->title, "Demolish the building");
  EXPECT_EQ(dialog->text, "Demolishing returns 50% of the costs of its levels. Demolish it?");
  // Cancelling comes first and must leave the outgoing calls empty. They are not cleared again
  // before the confirmed attempt, so the single message expected there also shows that the
  // cancelled request added none.
  eng_.Call("cancel", [&] { EXPECT_TRUE(eng_.dialogs().TapCancel()); });
  EXPECT_TRUE(Sent().empty());

  Touch(Panel().btn_pull_down);
  eng_.Call("ok", [&] { EXPECT_TRUE(eng_.dialogs().TapOk()); });
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_DELETE_BUILDING)));
  EXPECT_TRUE(Screen().IsShowing()) << "nothing changes before the answer";

  CProtoS2CDeleteBuildingResp ok;
  // Result 0 is the success answer. The building leaves the slot and the screen closes when it
  // arrives, not when the dialog is confirmed.
  ok.Result = 0;
  Arrive(MSGID::S2C_DELETE_BUILDING_RESP, ok);
  EXPECT_FALSE(Screen().IsShowing());
  // The lookup returns -1 for an empty slot. For a filled slot it returns the kind, such as 31 for
  // the building with level id 3104, not the level id.
  EXPECT_EQ(g_game_client->mgr_building_info->GetResBuildingIdByPosition(3), -1);

  // A refusal leaves the screen and the building.
  Select(2);
  Touch(Panel().btn_pull_down);
  eng_.Call("ok", [&] { EXPECT_TRUE(eng_.dialogs().TapOk()); });
  CProtoS2CDeleteBuildingResp refused;
  // A result other than 0 stands for the refusal here. The slot must still give kind 31 and the
  // screen must stay open.
  refused.Result = 2;
  Arrive(MSGID::S2C_DELETE_BUILDING_RESP, refused);
  EXPECT_TRUE(Screen().IsShowing());
  EXPECT_EQ(g_game_client->mgr_building_info->GetResBuildingIdByPosition(2), 31);
}

TEST_F(BuildingResourceUiTest, AnUpdateForASlotEmptiedMeanwhileClosesTheScreen) {
  Select(1);
  // The entry is removed directly, without an event, so the screen is still up with a building
  // that is gone. The update event that follows makes it look the slot up again and close.
  g_game_client->mgr_building_info->arr_resource_building.erase(1);
  Raise(EVTID::BUILDING_INFO_UPDATE, engine::Args(31, "1"));
  EXPECT_FALSE(Screen().IsShowing());
}

}  // namespace
