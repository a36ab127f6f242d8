// The build menu over the sample tables: which slots open it, its rows and their names, the row
// height, what a row's tap sends, and what the create reply does to the menu.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/language.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/uimanage.h"
#include "game/login_res/common/wov_accessor.h"
#include "game/script/building/building_info_mgr.h"
#include "game/script/building/ui_building_build_tip.h"
#include "game/script/game_event.h"
#include "game/script/game_client.h"
#include "game/guide/guide_highlights.h"
#include "game/script/guide/guide_mgr.h"
#include "game/script/guide/ui_guide_indicator.h"
#include "support/building_screens.h"

namespace {

using namespace game;
using test_support::BuildingRec;
using namespace ::testing;

// Opens the build menu by selecting slots and follows a choice from the row's tap to the server's
// reply. SetUp builds a city with both empty and built slots, and Select() raises the event that
// decides whether the menu appears. A tap sends the create message and leaves the kind and slot
// with the building manager, and CreateReply() then feeds in the answer. The helpers look up panel
// and rows anew on each call, so they follow a refilled list.
class BuildingBuildTipUiTest : public test_support::BuildingScreens {
 protected:
  void SetUp() override {
    LoadGameAt(kNow, {"/language/lang_buildings.xml"});
    // Slots 1, 2 and 4 built; 3, 5 and 6 empty.
    City({BuildingRec(1105), BuildingRec(2104), BuildingRec(2203), BuildingRec(3103, 0, 1), BuildingRec(3102, 0, 2),
          BuildingRec(3201, 0, 4)});
  }
  static CBuildingBuildTipUI& Menu() { return Screen<CBuildingBuildTipUI>(); }
  CBuildingBuildMainPrefab& Panel() { return *Menu().building_build_main; }
  // The index must lie within the list and the row must be of this type, because the result of the
  // cast is dereferenced at once.
  CBuildingBuildItemPrefab& Row(int i) {
    return *dynamic_cast<CBuildingBuildItemPrefab*>(Panel().GetScrollListItem(Panel().scl_building, i));
  }
  std::vector<std::string> RowNames() {
    std::vector<std::string> names;
    for (int i = 0; i < Panel().GetScrollListItemCount(Panel().scl_building); ++i) names.push_back(Row(i).GetName());
    return names;
  }
  void Select(int slot) { Raise(EVTID::MAIN_BASE_RESOURCE_BUILDING_SELECTED, engine::Args(slot)); }
  // Feeds in a reply as if the server had sent it. Zero means success, and other values are
  // EBuildingErr codes. No kind or slot is set, so success has to be applied to the choice the
  // client remembers from the tap.
  void CreateReply(int32_t result) {
    CProtoS2CCreateBuildingResp reply;
    reply.Result = result;
    Arrive(MSGID::S2C_CREATE_BUILDING_RESP, reply);
  }
};

TEST_F(BuildingBuildTipUiTest, AnEmptySlotListsTheThreeResourceBuildingsAndTheSecondSendsItsCreate) {
  Select(3);
  ASSERT_TRUE(Menu().IsShowing());
  EXPECT_EQ(Panel().lb_title->text, "Choose a building");
  // A row's name ends in kind and slot, so 32_3 is the row that builds kind 32 in slot 3. Both the
  // order of the rows and the slot they were filled for are checked this way.
  EXPECT_THAT(RowNames(), ElementsAre("CBuildingBuildItemPrefab_31_3", "CBuildingBuildItemPrefab_32_3",
                                      "CBuildingBuildItemPrefab_33_3"));
  CBuildingBuildItemPrefab& oil = Row(1);
  EXPECT_EQ(oil.lb_name->text, "Gas Well");
  EXPECT_EQ(oil.lb_desc->text, "Produces gas.");
  EXPECT_EQ(oil.img_icon->image, "/image/icon/building_32.png");
  EXPECT_EQ(CUIManage::Singleton().GetPrefabBySplashEx("CBuildingBuildTipUI/CBuildingBuildMainPrefab/CBuildingBuildItemPrefab_32_3"), &oil)
      << "the tutorial finds the row by its name";

  // The network and audio records are emptied after the menu has opened, so what follows counts
  // only the effects of the tap.
  eng_.net().ClearCalls();
  eng_.audio().ClearCalls();
  Touch(oil.btn_build);
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_CREATE_BUILDING)));
  // The choice is kept on the manager while the request is under way, and nothing is built yet.
  EXPECT_EQ(Buildings().handle_building_type, 32);
  EXPECT_EQ(Buildings().handle_position, 3);
  EXPECT_THAT(eng_.audio().Calls(), IsEmpty()) << "the row's tap is silent";
  EXPECT_TRUE(Menu().IsShowing()) << "open until the reply";
}

TEST_F(BuildingBuildTipUiTest, AFailedCreateKeepsTheMenuAndASuccessfulOneClosesIt) {
  Select(3);
  Touch(Row(0).btn_build);
  // Forgets the events of the opening and the tap, so that the tooltip found below comes from the
  // failed reply.
  eng_.events().ClearHistory();
  CreateReply(static_cast<int32_t>(EBuildingErr::PosHasBuilding));
  EXPECT_THAT(Tooltips(), ElementsAre("That place already holds a building"));
  EXPECT_TRUE(Menu().IsShowing());
  EXPECT_EQ(Panel().GetScrollListItemCount(Panel().scl_building), 3);
  // The manager answers -1 for a slot without a building, so the failed create has left slot 3
  // empty.
  EXPECT_EQ(Buildings().GetResBuildingIdByPosition(3), -1);

  // A different row is tapped after the failure. Slot 3 then holds 33 and not 31, which shows that
  // the second tap replaced the remembered choice.
  Touch(Row(2).btn_build);
  CreateReply(0);
  EXPECT_FALSE(Menu().IsShowing());
  EXPECT_EQ(Buildings().GetResBuildingIdByPosition(3), 33);
}

// The slots run from 1 to 6. Slot 0 and a built slot are refused silently, while numbers outside
// the range, such as 7 and -1, also write a console line.
TEST_F(BuildingBuildTipUiTest, OnlyAnEmptySlotOfTheCityOpensTheMenu) {
  struct Case {
    const char* name;
    int slot;
    bool opens;
    bool console_line;
  } cases[] = {
      {"empty slot", 5, true, false},
      {"built slot", 4, false, false},
      {"no slot", 0, false, false},
      {"past the last slot", 7, false, true},
      {"negative", -1, false, true},
  };
  for (const Case& c : cases) {
    CloseAll();
    // The console keeps the lines of earlier cases, so the count taken here marks where the search
    // for this case's line begins.
    const std::size_t lines = eng_.console().Lines().size();
    Select(c.slot);
    EXPECT_EQ(Menu().IsShowing(), c.opens) << c.name;
    bool said = false;
    const std::vector<std::string> all = eng_.console().Lines();
    for (std::size_t i = lines; i < all.size(); ++i) said |= all[i].find("is no resource slot") != std::string::npos;
    EXPECT_EQ(said, c.console_line) << c.name;
  }
}

TEST_F(BuildingBuildTipUiTest, TheOpenEventRefillsTheShownMenuForItsSlot) {
  // The slot travels in the text argument and the leading number is 0.
  // MAIN_BASE_RESOURCE_BUILDING_SELECTED differs in that it carries the slot as the number.
  Raise(EVTID::BUILDING_BUILD_TIP_OPEN, engine::Args(0, "5"));
  EXPECT_FALSE(Menu().IsShowing()) << "heard only while shown";
  Select(3);
  Raise(EVTID::BUILDING_BUILD_TIP_OPEN, engine::Args(0, "6"));
  ASSERT_TRUE(Menu().IsShowing());
  EXPECT_THAT(RowNames(), ElementsAre("CBuildingBuildItemPrefab_31_6", "CBuildingBuildItemPrefab_32_6",
                                      "CBuildingBuildItemPrefab_33_6"));
  // Slot 4 is built, so the refill is refused. The rows keep position 6 from the event before.
  Raise(EVTID::BUILDING_BUILD_TIP_OPEN, engine::Args(0, "4"));
  EXPECT_EQ(Row(0).position, 6) << "a built slot leaves the menu as it was";
  Raise(EVTID::BUILDING_BUILD_TIP_CLOSE, engine::Args(0));
  EXPECT_FALSE(Menu().IsShowing()) << "one close for any number of openings";
}

TEST_F(BuildingBuildTipUiTest, TheCloseButtonAndTheBackgroundCloseTheMenu) {
  struct Case {
    const char* name;
    // The control is fetched through a function because it belongs to the menu's prefabs, which
    // are looked up only after the menu has been opened for the case.
    engine::Control* (*control)(CBuildingBuildTipUI&);
  } cases[] = {
      {"close button", [](CBuildingBuildTipUI& m) { return m.building_build_main->btn_close; }},
      {"background", [](CBuildingBuildTipUI& m) { return m.ui_bg->btn_close_bg; }},
  };
  for (const Case& c : cases) {
    Select(3);
    ASSERT_TRUE(Menu().IsShowing()) << c.name;
    Touch(c.control(Menu()));
    EXPECT_FALSE(Menu().IsShowing()) << c.name;
  }
}

TEST_F(BuildingBuildTipUiTest, ARowIsNeverLowerThan115AndGrowsWithItsDescription) {
  Select(3);
  CBuildingBuildItemPrefab& short_row = Row(0);
  EXPECT_EQ(short_row.GetSize().second, CBuildingBuildItemPrefab::kMinHeight) << "one line, less than the label holds";
  // Background and button are both 4 lower than the row: 115 gives 111 here, and the grown row of
  // 135 gives 131 below.
  EXPECT_EQ(short_row.img_bg->height, 111);
  EXPECT_EQ(short_row.btn_build->height, 111);

  // A description of three lines where the layout's label holds two.
  const std::string long_desc(120, 'x');
  // The long text stands in the column for a language key. No language entry matches it, so the
  // label shows the key itself, which gives a description of known length.
  ASSERT_TRUE(CWovAccessorFinder::Get().ReplaceFromServer(
      "building_1_info.wov",
      "wov 1\nId:INT\tName_lang_id:STRING\tType:INT\tImage_path:STRING\tDescription_lang_id:STRING\t"
      "Effect_title_lang_id_0:STRING\tEffect_title_lang_id_1:STRING\tEffect_title_lang_id_2:STRING\t"
      "Effect_title_lang_id_3:STRING\tArt_Resource_Id:INT\n"
      "31\tbuilding_name_31\t3\t/i/31.png\t" + long_desc + "\t0\tt1\tt2\t0\t3101\n"
      "32\tbuilding_name_32\t3\t/i/32.png\tbuilding_desc_32\t0\tt1\tt2\t0\t3201\n"
      "33\tbuilding_name_33\t3\t/i/33.png\tbuilding_desc_33\t0\tt1\tt2\t0\t3301\nend\n"));
  // Selecting another slot fills the menu again from the replaced table. The reference to the
  // earlier short row must not be used from here on.
  Select(5);
  CBuildingBuildItemPrefab& long_row = Row(0);
  EXPECT_EQ(long_row.lb_desc->text, long_desc);
  EXPECT_EQ(long_row.GetSize().second, 135) << "the template's 115 and the label's 20 of growth";
  EXPECT_EQ(long_row.img_bg->height, 131);
  EXPECT_EQ(long_row.btn_build->height, 131);
  // Heights are worked out per row, so the long description of row 0 does not stretch its
  // neighbour.
  EXPECT_EQ(Row(1).GetSize().second, CBuildingBuildItemPrefab::kMinHeight);
}

// The tutorial scrolls the menu to the row of its kind and highlights that row's button.
TEST_F(BuildingBuildTipUiTest, TheTutorialsHighlightScrollsToItsRowsButton) {
  Select(3);
  ASSERT_TRUE(Menu().IsShowing());
  auto shown = [] { return Screen<CGuideIndicatorUI>().ui_main->mask_info; };
  struct Case {
    int kind, slot;
    // The expected offset is the summed height of the rows above the target. Kind 33 is third, so
    // two rows of the least height 115 would give 230, and kind 31 is first, which gives 0.
    double offset;
  } cases[] = {{33, 3, Row(0).GetSize().second + Row(1).GetSize().second}, {31, 3, 0}};
  for (const Case& c : cases) {
    // Starting from 55, which is neither expected offset, shows that the list was really moved,
    // even when the target is 0.
    Panel().scl_building->list()->offset = 55;
    Screen<CGuideIndicatorUI>().Close();
    g_guideFuncMaskConstructResBuilding(c.kind, c.slot);
    EXPECT_EQ(Panel().scl_building->list()->offset, c.offset) << c.kind;
    ASSERT_TRUE(Screen<CGuideIndicatorUI>().IsShowing());
    ASSERT_TRUE(shown());
    const CGuideMaskInfo mask = *shown();
    EXPECT_EQ(mask.path, "CBuildingBuildTipUI/CBuildingBuildMainPrefab/CBuildingBuildItemPrefab_" +
                             std::to_string(c.kind) + "_3/2");
    EXPECT_GT(mask.w, 0) << "the button resolves";
  }
  // A kind the menu does not list leaves the list where it is; the record still comes, empty.
  Panel().scl_building->list()->offset = 55;
  Screen<CGuideIndicatorUI>().Close();
  // Kind 33 does stand in the open menu, but for slot 3. The row is looked up by kind and slot
  // together, so asking for slot 5 finds nothing to scroll to.
  g_guideFuncMaskConstructResBuilding(33, 5);
  EXPECT_EQ(Panel().scl_building->list()->offset, 55);
  ASSERT_TRUE(shown());
  EXPECT_EQ(shown()->path, "CBuildingBuildTipUI/CBuildingBuildMainPrefab/CBuildingBuildItemPrefab_33_5/2");
  // A width of 0 marks a path that led to no control, in contrast to the positive width checked in
  // the cases above.
  EXPECT_EQ(shown()->w, 0);
}

}  // namespace
