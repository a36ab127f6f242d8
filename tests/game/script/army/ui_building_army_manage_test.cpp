// The army manage screen over the sample tables: the slot list, the count stepper and slider,
// the cost rows with their shortfall and hand-back forms, the groups, the formation button, the
// auto-supply switch and the save with its diamond confirm.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/script/army/ui_building_army_main.h"
#include "game/script/army/ui_building_army_manage.h"
#include "game/script/building/building_prefab.h"
#include "game/script/pvp/pvp_formation_mgr.h"
#include "support/army_screens.h"

namespace {

using namespace test_support::army_screen_names;

// Opens the army manage screen over a pushed army and reads it back through the page's controls.
// Open, Slot and Drag make the edit, Rows, Costs and AddButtons read what the player sees, and
// Armies() gives the edit copy behind it. An entry's place in ArmyRec is its slot: {} in the first
// test leaves slot 2 empty.
class ArmyManageUiTest : public test_support::ArmyScreenTest<CBuildingArmyManageUI> {
 protected:
  void Open(int army, const char* flag = nullptr) {
    eng_.Call("open", [&] {
      // The edit copy is made before the event, so that the screen opens on the armies as last
      // pushed.
      Armies().CreatAdjustArmyInfo();
      eng_.events().Raise(EVTID::BUILDING_ARMY_MANAGE_OPEN, flag ? engine::Args(army, flag) : engine::Args(army));
    });
  }
  std::vector<std::string> Rows() {
    return ListRows(Page().scl_list, [](CPrefabGui& row) { return row.TypeName(); });
  }
  // Takes the row in the list, not the slot number: with a separator between slots, slot n stands
  // at row 2(n - 1), so slot 3 is row 4.
  CArmyManagePrefab& Slot(int row) { return *ListRow<CArmyManagePrefab>(Page().scl_list, row); }
  // Drags the slot's knob by dx from where it stands.
  void Drag(CArmyManagePrefab& slot, double dx) {
    engine::Control& knob = *slot.btn_drag;
    // The start point is fixed before the press; the knob moves with the drag, so reading its
    // position again would add dx twice.
    const double x = knob.x + 5, y = knob.y + 5;
    eng_.gui().Press(knob, engine::MouseAction::Down, x, y);
    eng_.gui().Press(knob, engine::MouseAction::Move, x + dx, y);
    eng_.gui().Press(knob, engine::MouseAction::Up, x + dx, y);
  }
  std::vector<std::string> Costs() {
    std::vector<std::string> out;
    for (engine::Control* c : Page().rlb_cost) out.push_back(c->text);
    return out;
  }
  std::vector<bool> AddButtons() {
    std::vector<bool> out;
    for (engine::Control* c : Page().btn_res_add) out.push_back(c->visible);
    return out;
  }
};

TEST_F(ArmyManageUiTest, TheListShowsTheUnlockedSlotsWithSeparatorsAndThePointerBelowTheMaximum) {
  Push({ArmyRec(1, {{1, 1001, 100}, {}, {3, 2001, 50}})});
  const std::string slot = "CArmyManagePrefab", empty = "CNoArmyManagePrefab", line = "CBuildingComLinePrefab",
                    pointer = "CArmyTechPromptPrefab";
  // Three unlocked slots give 3 slots, 3 lines and the pointer, 7 rows; five give 5 slots and 4
  // lines, 9 rows, with no pointer as nothing is left to unlock.
  struct Case {
    int64_t unlocked;
    std::vector<std::string> rows;
  } cases[] = {
      {3, {slot, line, empty, line, slot, line, pointer}},
      {5, {slot, line, empty, line, slot, line, empty, line, empty}},
      {9, {slot, line, empty, line, slot, line, empty, line, empty}},  // out of range: the five slots
  };
  for (const Case& c : cases) {
    Props({{ZPlayerProperties::survivors_deploy, c.unlocked}});
    CloseAll();
    Open(1);
    EXPECT_THAT(Rows(), ElementsAreArray(c.rows)) << c.unlocked;
  }
  Props({{ZPlayerProperties::survivors_deploy, 3}});
  CloseAll();
  Open(1);
  eng_.events().ClearHistory();
  Touch(Slot(0).btn_head);
  Touch(ListRow<CNoArmyManagePrefab>(Page().scl_list, 2)->btn_add_hero);
  Touch(Slot(4).btn_soldier);
  Touch(ListRow(Page().scl_list, 6)->GetButton(3));
  // The last two numbers are the army and the slot, so rows 0, 2 and 4 report slots 1, 2 and 3.
  // The hero event starts with 1 from the filled slot and with 0 from the empty one.
  EXPECT_THAT(RaisedLines(EVTID::BUILDING_ARMY_HERO_SELECT_OPEN), ElementsAre("1 1 1", "0 1 2"));
  EXPECT_THAT(RaisedLines(EVTID::BUILDING_ARMY_SOLDIER_SELECT_OPEN), ElementsAre("0 1 3"));
  EXPECT_THAT(RaisedLines(EVTID::TECH_TREE_OPEN), ElementsAre("1 2003 1"));
}

TEST_F(ArmyManageUiTest, TheSliderAndTheStepperSetTheCountWithinTheHerosMaximum) {
  // An odd maximum makes the half-way drag land between two counts: 301 / 2 = 150.5 gives 150, so
  // the slider drops the fraction.
  Props({{ZPlayerProperties::trooper_count, 301}, {ZPlayerProperties::reaper_count, 0}});
  Push({ArmyRec(1, {{1, 1001, 0}, {5, 4001, 0}})});
  Open(1);
  CArmyManagePrefab& trooper = Slot(0);
  EXPECT_EQ(trooper.lb_count->text, "0/301");
  Drag(trooper, 85);  // half of the track's free length
  EXPECT_EQ(trooper.soldier_num, 150);
  EXPECT_EQ(trooper.lb_count->text, "150/301");
  EXPECT_EQ(Armies().GetAdjustArmyHeroInfoByArmyIdAndSlot(1, 1)->soldier_num, 150) << "the edit copy follows";
  // 150 soldiers at 10 each; a positive amount is still to pay, a negative one is handed back.
  EXPECT_EQ(Armies().GetResAddOrLessByType(static_cast<int>(ECurrencyType::Resource1)), 1500);
  eng_.gui().Press(*trooper.btn_add, engine::MouseAction::Down, 0, 0);
  eng_.gui().Press(*trooper.btn_add, engine::MouseAction::Up, 0, 0);
  EXPECT_EQ(trooper.lb_count->text, "151/301");
  EXPECT_EQ(Armies().GetResAddOrLessByType(static_cast<int>(ECurrencyType::Resource1)), 1510);

  // The reaper is the army's second entry, so it stands at row 2, behind the separator. With a
  // maximum of 0 there is no range to slide over and the knob is hidden.
  CArmyManagePrefab& reaper = Slot(2);
  EXPECT_EQ(reaper.lb_count->text, "0/0");
  EXPECT_FALSE(reaper.btn_drag->visible);
  EXPECT_TRUE(trooper.btn_drag->visible);
}

TEST_F(ArmyManageUiTest, ACountLeftAboveTheMaximumIsCorrectedWithItsCostWhenTheSlotShows) {
  Push({ArmyRec(1, {{1, 1001, 900}})});
  Open(1);
  EXPECT_EQ(Slot(0).lb_count->text, "300/300");
  EXPECT_EQ(Armies().GetAdjustArmyHeroInfoByArmyIdAndSlot(1, 1)->soldier_num, 300);
  // The correction takes 900 - 300 = 600 soldiers out, and 600 x 10 comes back as a negative
  // amount; without it the resources of the removed soldiers would be missing from the edit.
  EXPECT_EQ(Armies().GetResAddOrLessByType(static_cast<int>(ECurrencyType::Resource1)), -6000);
}

TEST_F(ArmyManageUiTest, CostRowsShowTheShortfallOrTheAmountAfterTheHandBack) {
  // Setting 300 from 0 costs 3000, 1500, 0 and 300, so with 1000 held the first two rows fall
  // short and offer the add button. Setting 200 back to 0 returns 2000, 1000, 0 and 200, shown on
  // top of the amount held. In the last case 4900 + 200 = 5100 is cut to the reserve's 5,000.
  struct Case {
    const char* name;
    int64_t held;
    int32_t reserve;
    int32_t saved, set_to;  // soldiers of 1001 (10, 5, 0 and 1 each) saved and set
    std::vector<std::string> rows;
    std::vector<bool> add;
  } cases[] = {
      {"shortfall", 1000, 800, 0, 300,
       {"/l:1,000/c#FF#FF#00#00</3,000", "/l:1,000/c#FF#FF#00#00</1,500", "1,000/0", "800/300"}, {true, true, false, false}},
      {"hand-back", 100000, 800, 200, 0, {"102,000/0", "101,000/0", "100,000/0", "1,000/0"}, {false, false, false, false}},
      {"hand-back fills the reserve", 100000, 4900, 200, 0,
       {"102,000/0", "101,000/0", "100,000/0", "5,000/0 (full)"}, {false, false, false, false}},
  };
  for (const Case& c : cases) {
    Resources(c.held, c.reserve);
    Push({ArmyRec(1, {{1, 1001, c.saved}})});
    CloseAll();
    Open(1);
    // 85 is half of the track, so 200 either way runs past its end and the count stops at 300 or
    // at 0.
    Drag(Slot(0), c.set_to > c.saved ? 200 : -200);
    EXPECT_THAT(Costs(), ElementsAreArray(c.rows)) << c.name;
    EXPECT_THAT(AddButtons(), ElementsAreArray(c.add)) << c.name;
  }
  EXPECT_FALSE(eng_.gui().Touch(*Page().btn_res_add[0])) << "hidden without a shortfall";
  Resources(1000, 800);
  Push({ArmyRec(1, {{1, 1001, 0}})});
  CloseAll();
  Open(1);
  Drag(Slot(0), 200);
  eng_.events().ClearHistory();
  Touch(Page().btn_res_add[1]);
  // The request names the whole cost, 300 x 5 = 1500, and not the 500 that are missing.
  EXPECT_THAT(RaisedLines(EVTID::BUILDING_RESOURCE_ITEM_OPEN), ElementsAre("2 1500")) << "up to the total";
}

TEST_F(ArmyManageUiTest, TheConfirmAsksForTheDiamondsOfAShortfallFirst) {
  Resources(1000, 800);
  Push({ArmyRec(1, {{1, 1001, 0}})});
  // 6 and 7 stand on either side of the limit: a balance equal to the price of 7 is enough.
  struct Case {
    int64_t diamonds;
    bool sent;
    int tips;
  } cases[] = {{6, false, 1}, {7, true, 0}};
  for (const Case& c : cases) {
    Player().diamond_sys = c.diamonds;
    Player().diamond_buy = 0;
    CloseAll();
    Open(1);
    Drag(Slot(0), 200);
    eng_.net().ClearCalls();
    eng_.events().ClearHistory();
    Touch(Page().btn_confirm);
    ASSERT_NE(eng_.dialogs().Shown(), nullptr);
    EXPECT_EQ(eng_.dialogs().Shown()->text, "Pay 7 diamonds for the missing resources?");
    EXPECT_THAT(Sent(), IsEmpty()) << "nothing before the OK";
    eng_.Call("ok", [&] { EXPECT_TRUE(eng_.dialogs().TapOk()); });
    EXPECT_EQ(RaisedCount(EVTID::GET_DIAMOND_TIP_OPEN), c.tips) << c.diamonds;
    EXPECT_EQ(Sent() == std::vector<std::string>{SendOf(MSGID::C2S_ARMY_EDIT)}, c.sent) << c.diamonds;
    if (!c.sent) {
      EXPECT_FALSE(Armies().arr_adjust_army_info.empty()) << "a refused confirm keeps the edit";
    }
  }
}

TEST_F(ArmyManageUiTest, ASaveWithoutChangesClosesAtOnceAndTheBarracksFromOutsideWithIt) {
  Push({ArmyRec(1, {{1, 1001, 100}})});
  struct Case {
    const char* flag;
    bool barracks_closes;
  } cases[] = {{nullptr, false}, {"1", true}};
  for (const Case& c : cases) {
    CloseAll();
    // The barracks opens before the manage screen, so that both cases have one to close or to
    // leave open.
    Raise(EVTID::BUILDING_ARMY_OPEN, engine::Args(c.flag ? 1 : 0));
    Open(1, c.flag);
    eng_.net().ClearCalls();
    eng_.events().ClearHistory();
    Touch(Page().btn_confirm);
    EXPECT_FALSE(Ui().IsShowing());
    // Only the auto-supply message, once more when the barracks closes too.
    EXPECT_EQ(Sent(), std::vector<std::string>(c.barracks_closes ? 2 : 1, SendOf(MSGID::C2S_ARMY_EDIT_UI_CLOSE)));
    EXPECT_EQ(eng_.audio().IsPlaying(g_add_soldiers_sound[1], 2), false);
    EXPECT_EQ(Screen<CBuildingArmyMainUI>().IsShowing(), !c.barracks_closes);
  }
}

TEST_F(ArmyManageUiTest, BackAndCloseDiscardTheEditAndSendNothing) {
  Push({ArmyRec(1, {{1, 1001, 100}})});
  for (bool back : {true, false}) {
    CloseAll();
    Raise(EVTID::BUILDING_ARMY_OPEN);
    Open(1);
    // Leaves a changed count behind, so that an empty edit list afterwards proves the discard.
    Drag(Slot(0), 100);
    eng_.net().ClearCalls();
    CVanoCommonBgPrefab& frame = *Ui().ui_bg;
    eng_.Call("frame", [&] { back ? frame.OnBackClick() : frame.OnCloseClick(); });
    EXPECT_FALSE(Ui().IsShowing()) << back;
    EXPECT_EQ(Screen<CBuildingArmyMainUI>().IsShowing(), back) << "back returns to the barracks, close closes all";
    // Not even the auto-supply message goes out, which a save without changes does send.
    EXPECT_THAT(Sent(), IsEmpty()) << back;
    EXPECT_TRUE(Armies().arr_adjust_army_info.empty()) << back;
  }
}

TEST_F(ArmyManageUiTest, GroupsFormationAndAutoSupply) {
  Push({ArmyRec(1, {{1, 1001, 10}, {2, 1001, 10}, {4, 3001, 10}, {5, 4001, 10}}), ArmyRec(2, {})});
  Open(1);
  EXPECT_EQ(Page().lb_group_name_1->text, "Vanguard");
  EXPECT_EQ(Page().lb_group_name_2->text, "Sentinels");
  EXPECT_EQ(Page().lb_group_count_1->text, "2/5");
  EXPECT_EQ(Page().lb_group_count_2->text, "2/5");
  EXPECT_EQ(Page().img_formation->image, "") << "no picture without the engine's off-screen target";

  EXPECT_EQ(Page().btn_auto_supply->image, CArmyManageMainPrefab::kSupplyOff);
  Touch(Page().btn_supply_area);
  EXPECT_EQ(Page().btn_auto_supply->image, CArmyManageMainPrefab::kSupplyOn);
  EXPECT_EQ(Armies().GetAdjustAutoSupplyById(1), 1);

  CloseAll();
  // The army without heroes is tried first: once the editor has opened on army 1 its army id is
  // set, and the check for none would prove nothing.
  Open(2);
  EXPECT_FALSE(Page().lb_group_name_1->visible);
  eng_.events().ClearHistory();
  Touch(Page().btn_formation);
  EXPECT_THAT(Tooltips(), ElementsAre("Put a hero into the army first"));
  EXPECT_EQ(g_game_client->pvp_formation_mgr->GetArmyId(), std::nullopt) << "no edit of an army without heroes";

  CloseAll();
  Open(1);
  Touch(Page().btn_formation);
  EXPECT_EQ(g_game_client->pvp_formation_mgr->GetArmyId(), 1) << "the editor opens on the army";
}

TEST_F(ArmyManageUiTest, TheFormationPictureIsDrawnAgainWhenTheHerosFormationChanges) {
  // Set before the screen opens, as the picture is drawn on opening and stays empty without the
  // target.
  eng_.offscreen().SetAvailable(true);
  Push({ArmyRec(1, {{1, 1001, 10}})});
  Open(1);
  // Both drawings share the prefix, so only a changed name tells that a second one was made; the
  // first name is copied before the event replaces it.
  const std::string first = Page().img_formation->image;
  EXPECT_THAT(first, ::testing::StartsWith("offscreen:"));
  Raise(EVTID::HERO_FORMATION_UPDATE);
  EXPECT_THAT(Page().img_formation->image, ::testing::StartsWith("offscreen:"));
  EXPECT_NE(Page().img_formation->image, first) << "a new drawing";
}

TEST_F(ArmyManageUiTest, ASavedEditsReplyClosesTheScreenWithTheSoundOfTheSoldiersThatJoined) {
  Push({ArmyRec(1, {{1, 1001, 0}})});
  Open(1);
  Drag(Slot(0), 200);
  eng_.net().ClearCalls();
  Touch(Page().btn_confirm);
  ASSERT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_ARMY_EDIT)));
  EXPECT_TRUE(Ui().IsShowing()) << "open until the reply";
  CProtoS2CArmyEditResp reply;
  reply.Result = 0;
  reply.ArmyData.push_back(ArmyRec(1, {{1, 1001, 300}}, 3300));
  Arrive(MSGID::S2C_ARMY_EDIT_RESP, reply);
  EXPECT_FALSE(Ui().IsShowing());
  EXPECT_TRUE(eng_.audio().IsPlaying(g_add_soldiers_sound[1], 2));
  // Reads the saved army and not the edit copy: the reply's 300 has replaced the 0 first pushed.
  EXPECT_EQ(Armies().GetArmyHeroInfoBySlotAndArmy(1, 1)->soldier_num, 300);
}

}  // namespace
