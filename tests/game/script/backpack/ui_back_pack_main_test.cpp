// The bag over the sample item table: which tabs show and which opens, the list's rows by sub
// type, the selection kept per type, the details and their buttons, and what item pushes do to
// the window and the list.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/language.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/backpack/ui_back_pack_main.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "support/game_road.h"
#include "support/held_items.h"
#include "support/owned_heroes.h"

namespace {

using namespace game;
using game_client::Pack;
using namespace ::testing;

using Held = test_support::HeldItems;

// Drives the bag through raised events, touches and server item pushes, then reads the result from
// the controls on screen. Two controllers work together: the window holds the tabs and remembers
// the open one, and the list screen shows one type's rows with the details of an item. Opening the
// window picks a tab, which raises the event that opens the list for that type. Both controllers
// outlive a close, so the open tab and the selection per type carry over between openings within a
// test. Event history, network calls and console lines pile up too, and tests clear them just
// before the step they measure.
class BackPackUiTest : public test_support::GameRoad {
 protected:
  void SetUp() override {
    LoadGameAt(1700000000, {"/language/lang_materials.xml", "/language/lang_buff.xml", "/language/lang_heroes.xml"});
  }
  void Items(const Held& held) { test_support::HoldItems(held); }
  // The count is the new total held, not a change: 0 takes the item out of the bag.
  void Push(int32_t id, int32_t count) {
    Arrive(MSGID::LOGIC_2_CLIENT_NOTIFY_UPDATE_ITEM, test_support::ItemPush({{id, count}}));
  }
  void Open() { Raise(EVTID::BACKPACK_MAIN_OPEN); }
  void CloseAll() { eng_.Call("close", [] { CUIManage::Singleton().CloseStack(); }); }

  // The controller must be registered under this name with this type, as the cast result is
  // dereferenced unchecked.
  static CBackPackMainUI& Window() {
    return *dynamic_cast<CBackPackMainUI*>(CUIManage::Singleton().GetUIController(CBackPackMainUI::kTypeName));
  }
  static CBackPackOtherMainUI& ListScreen() {
    return *dynamic_cast<CBackPackOtherMainUI*>(CUIManage::Singleton().GetUIController(CBackPackOtherMainUI::kTypeName));
  }
  static CBackPackMainPrefab& List() { return *ListScreen().back_pack_main; }
  // The tab ids shown, in their order.
  static std::vector<int> Tabs() {
    // The manager maps a tab id to its place on the bar. Sorting by place gives the order the
    // player sees, whatever order the map is walked in: ids 1, 4, 5 at places 1, 2, 3 come out as
    // 1, 4, 5.
    std::vector<std::pair<int, int>> by_place;
    for (const auto& [key, idx] : Window().ui_bg->tab_mgr->map_key_2_idx) by_place.emplace_back(idx, key.AsInt());
    std::sort(by_place.begin(), by_place.end());
    std::vector<int> ids;
    for (const auto& [idx, id] : by_place) ids.push_back(id);
    return ids;
  }
  void TouchTab(int tab_id) {
    const auto& bar = *Window().ui_bg->tab_mgr;
    // Places count from 1 and the array from 0, hence the minus 1. A tab that is not shown makes
    // at() throw instead of touching the wrong button.
    Touch(bar.arr_item.at(static_cast<std::size_t>(bar.map_key_2_idx.at(ValueKey(tab_id)) - 1))->btn_type);
  }
  // Each row of the list as its cells' item ids; a separator row is "-".
  static std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    CBackPackMainPrefab& list = List();
    for (int i = 0; i < list.GetScrollListItemCount(list.scl_item); ++i) {
      auto* row = dynamic_cast<CItemMainSclPrefab*>(list.GetScrollListItem(list.scl_item, i));
      // A separator is recognised by not being an item row, so another kind of row would also read
      // as "-".
      if (!row) {
        rows.push_back("-");
        continue;
      }
      std::string ids;
      for (CItemMainItemPrefab* cell : row->Cells()) ids += (ids.empty() ? "" : " ") + std::to_string(cell->ItemId());
      rows.push_back(ids);
    }
    return rows;
  }
  // Gives null when the id has no cell. The callers dereference the result, so they ask only for
  // ids they expect in the list.
  static CItemMainItemPrefab* Cell(int32_t id) {
    for (CItemMainItemPrefab* cell : List().Cells())
      if (cell->ItemId() == id) return cell;
    return nullptr;
  }
  // The ids of the cells whose marker shows.
  static std::vector<int32_t> Marked() {
    std::vector<int32_t> ids;
    for (CItemMainItemPrefab* cell : List().Cells())
      if (cell->img_select->visible) ids.push_back(cell->ItemId());
    return ids;
  }
  // The placeholder keeps a hidden name apart from a stale text still stored in the label.
  static std::string DetailName() { return List().lb_name->visible ? List().lb_name->text : std::string("(hidden)"); }
  static std::string Name(int32_t id) { return g_game_client->mgr_back_pack->FindItemById(id)->GetItemName(); }
};

TEST_F(BackPackUiTest, TheWindowShowsATabPerHeldTypeAndOpensTheFirstList) {
  struct Case {
    const char* name;
    Held held;
    std::vector<int> tabs;
    int open_type;
  } cases[] = {
      {"only speed-ups", {{3001, 6}}, {3}, 3},
      {"battle, special and hero items", {{5002, 2}, {4001, 1}, {101, 2}}, {1, 4, 5}, 1},
      {"every type", {{5002, 2}, {4001, 1}, {3001, 1}, {2001, 1}, {101, 2}}, {1, 2, 3, 4, 5}, 1},
  };
  for (const Case& c : cases) {
    CloseAll();
    // The window returns to its last tab when that type is still held. Dropping the memory makes
    // each case start on its first tab.
    Window().open_page.reset();
    Items(c.held);
    eng_.events().ClearHistory();
    Open();
    ASSERT_TRUE(Window().IsShowing()) << c.name;
    EXPECT_EQ(Tabs(), c.tabs) << c.name;
    EXPECT_EQ(Window().open_page, c.tabs.front()) << c.name;
    EXPECT_EQ(Window().ui_bg->lb_title->text, g_fnStringFormat("my_backpack")) << c.name;
    // The list opens exactly once per opening, with the type id as the event's argument.
    EXPECT_THAT(RaisedLines(EVTID::BACKPACK_ITEM_OPEN), ElementsAre(std::to_string(c.open_type))) << c.name;
    ASSERT_TRUE(ListScreen().IsShowing()) << c.name;
    EXPECT_EQ(List().type, c.open_type) << c.name;
    EXPECT_NE(DetailName(), "(hidden)") << c.name;
  }
}

TEST_F(BackPackUiTest, AnEmptyBagOpensNothingAndSaysSo) {
  Items({});
  eng_.events().ClearHistory();
  Open();
  EXPECT_FALSE(Window().IsShowing());
  EXPECT_FALSE(ListScreen().IsShowing());
  // The close event is raised although the window never showed, and no list is asked for.
  EXPECT_EQ(RaisedCount(EVTID::BACKPACK_MAIN_CLOSE), 1);
  EXPECT_THAT(Tooltips(), ElementsAre("Your bag is empty"));
  EXPECT_EQ(RaisedCount(EVTID::BACKPACK_ITEM_OPEN), 0);
}

TEST_F(BackPackUiTest, GroupsFillRowsOfTwoWithASeparatorBetweenSubTypes) {
  // Four crystal packs of sub type 1 and a metal pack of sub type 3.
  Items({{102, 1}, {2005, 1}, {2001, 3}, {2004, 1}, {2003, 2}});
  Open();
  EXPECT_THAT(Rows(), ElementsAre("2001 2003", "2004 2005", "-", "102"));
  // The first item is selected without a touch.
  EXPECT_THAT(Marked(), ElementsAre(2001));
  EXPECT_EQ(DetailName(), Name(2001));
  CItemMainItemPrefab* cell = Cell(2001);
  EXPECT_EQ(cell->lb_num->text, "Owned: 3");
  EXPECT_EQ(cell->lb_mark->text, Pack().FindItemById(2001)->GetItemConnerMark());
  EXPECT_LE(cell->lb_name->height, cell->name_max_height);
  // The cell's maximum is only a ceiling; a short name takes its measured text height.
  EXPECT_EQ(cell->lb_name->height, eng_.gui().metrics().TextHeight(*cell->lb_name)) << "a one-line name shrinks";
}

TEST_F(BackPackUiTest, TouchingACellSelectsItOnceAndShowsItsDetails) {
  Items({{2001, 3}, {2003, 2}});
  Open();
  // Leaves only the events of the coming touch to be counted.
  eng_.events().ClearHistory();
  Touch(Cell(2003)->btn_item);
  EXPECT_THAT(Marked(), ElementsAre(2003));
  EXPECT_THAT(RaisedLines(EVTID::BACKPACK_ITEM_CHOOSE), ElementsAre("0 2003"));
  EXPECT_EQ(DetailName(), Name(2003));
  EXPECT_EQ(List().lb_num->text, "Owned: 2");
  // The selection is stored under the item type, here 2, which is what lets each tab keep its own.
  EXPECT_EQ(List().arr_select_item_id.at(2), 2003);
  eng_.events().ClearHistory();
  // Touching the selected cell again raises nothing, so the details are not refreshed for no
  // reason.
  Touch(Cell(2003)->btn_item);
  EXPECT_THAT(RaisedLines(EVTID::BACKPACK_ITEM_CHOOSE), IsEmpty());
}

TEST_F(BackPackUiTest, TheDetailsButtonsFollowTheItem) {
  // The sent list and the hero select list are compared even when empty, so a button that does too
  // much fails as well. A hero experience item sends nothing on use: it only passes its id to the
  // hero select.
  struct Case {
    const char* name;
    int32_t id;
    bool use, sell, hero;
    std::vector<std::string> sent;
    std::vector<std::string> hero_select;
  } cases[] = {
      {"speed-up: used at once", 3001, true, true, false, {SendOf(MSGID::C2S_ITEM_USE)}, {}},
      {"hero experience: a hero is picked", 5002, true, true, false, {}, {"5002"}},
      {"hero shard: neither used nor sold", 701, false, false, true, {}, {}},
      {"VIP points: not sold", 4001, true, false, false, {SendOf(MSGID::C2S_ITEM_USE)}, {}},
  };
  for (const Case& c : cases) {
    CloseAll();
    Items({{c.id, 4}});
    Open();
    CBackPackMainPrefab& list = List();
    ASSERT_EQ(DetailName(), Name(c.id)) << c.name;
    EXPECT_EQ(list.btn_use->visible, c.use) << c.name;
    EXPECT_EQ(list.btn_sell->visible, c.sell) << c.name;
    EXPECT_EQ(list.btn_hero->visible, c.hero) << c.name;
    EXPECT_EQ(list.btn_use->text, g_fnStringFormat("buff_use")) << c.name;
    eng_.net().ClearCalls();
    eng_.events().ClearHistory();
    if (c.use) Touch(list.btn_use);
    EXPECT_EQ(Sent(), c.sent) << c.name;
    EXPECT_EQ(RaisedLines(EVTID::HERO_SELECT_OPEN), c.hero_select) << c.name;
    if (!c.hero_select.empty()) {
      // The hero select opens over the bag; its close brings the bag back.
      CUIBaseController* select = CUIManage::Singleton().GetUIController("CHeroSelectUI");
      ASSERT_TRUE(select && select->IsShowing()) << c.name;
      // The bag has to be back before the sell button of this same item is touched below.
      eng_.Call("close", [this] { eng_.events().Raise(EVTID::HERO_SELECT_CLOSE); });
    }
    if (c.sell) {
      Touch(list.btn_sell);
      // The arguments are 0, the item id and the held count, which is 4 in every case.
      EXPECT_THAT(RaisedLines(EVTID::BACKPACK_ITEM_SELL_OPEN), ElementsAre("0 " + std::to_string(c.id) + " 4")) << c.name;
    }
    if (c.hero) {
      // The shard's parameter names hero 1, unknown until the hero data are there.
      Touch(list.btn_hero);
      EXPECT_THAT(RaisedLines(EVTID::HERO_DETAILS_MAIN_OPEN), IsEmpty()) << c.name;
      // The same button works once hero data exist, so the shard's hero is looked up at the touch
      // and not when the details were drawn.
      test_support::OwnHeroes({});
      Touch(list.btn_hero);
      EXPECT_THAT(RaisedLines(EVTID::HERO_DETAILS_MAIN_OPEN), ElementsAre("1 1")) << c.name;
    }
  }
}

TEST_F(BackPackUiTest, UsingUpATypeOpensTheNextTabAndUsingUpTheBagClosesIt) {
  Items({{3001, 1}, {4001, 1}});
  Open();
  // Tab 4 must be the open one: the test is about the open type running out.
  TouchTab(4);
  ASSERT_EQ(List().type, 4);
  Push(4001, 0);
  // With type 4 gone, the window moves to the remaining type 3 and its list follows by itself.
  EXPECT_THAT(Tabs(), ElementsAre(3));
  EXPECT_EQ(Window().open_page, 3);
  ASSERT_TRUE(ListScreen().IsShowing());
  EXPECT_EQ(List().type, 3);
  EXPECT_EQ(DetailName(), Name(3001));

  eng_.events().ClearHistory();
  Push(3001, 0);
  EXPECT_FALSE(Window().IsShowing());
  EXPECT_FALSE(ListScreen().IsShowing());
  // Running out while the bag is open has its own message, different from the one for opening an
  // empty bag.
  EXPECT_THAT(Tooltips(), ElementsAre("You have used up your items"));
}

TEST_F(BackPackUiTest, ReopeningReturnsToTheLastTabAndEachTypeKeepsItsSelection) {
  Items({{101, 2}, {2001, 3}, {2003, 2}, {4001, 1}});
  Open();
  ASSERT_EQ(List().type, 1);
  TouchTab(2);
  // Picks the second item, since the first would be selected anyway and would prove nothing about
  // memory.
  Touch(Cell(2003)->btn_item);
  TouchTab(4);
  ASSERT_EQ(List().type, 4);
  CloseAll();
  ASSERT_FALSE(ListScreen().IsShowing());

  Open();
  EXPECT_EQ(Window().open_page, 4);
  EXPECT_EQ(List().type, 4);
  // The choice made before the close is still stored for type 2, although tab 4 was open when the
  // bag closed.
  TouchTab(2);
  EXPECT_THAT(Marked(), ElementsAre(2003));
  EXPECT_EQ(DetailName(), Name(2003));

  // Once the remembered item is gone the type starts again on its first item.
  CloseAll();
  // 2003 is gone, so the stored choice no longer matches a held item and selection falls back to
  // 2001. The tab memory is separate and still gives 2.
  Items({{101, 2}, {2001, 3}, {2004, 1}});
  Open();
  EXPECT_EQ(Window().open_page, 2);
  EXPECT_THAT(Marked(), ElementsAre(2001));
}

TEST_F(BackPackUiTest, PushesOfTheOpenTypeMoveTheDetailsButNotTheMarker) {
  Items({{2001, 3}, {2003, 2}, {2004, 1}, {101, 1}});
  Open();
  TouchTab(2);
  ASSERT_THAT(Marked(), ElementsAre(2001));
  // The steps build on each other, so their order matters. A gain moves the details but does not
  // rebuild the rows: 2005 arrives and stays out of the list until 2004 runs out. That rebuild
  // gives 2005 a cell and, since the details already show it, the marker too. Names are resolved
  // here, before 2005 is held, which the item lookup allows.
  struct Step {
    const char* name;
    int32_t id, count;
    std::string details;
    std::vector<std::string> rows;
    std::vector<int32_t> marked;
  } steps[] = {
      {"another item gains", 2003, 5, Name(2003), {"2001 2003", "2004"}, {2001}},
      {"a new kind arrives", 2005, 1, Name(2005), {"2001 2003", "2004"}, {2001}},
      {"another type changes nothing", 101, 4, Name(2005), {"2001 2003", "2004"}, {2001}},
      {"an item goes: rebuilt with the new kind, which stays selected", 2004, 0, Name(2005), {"2001 2003", "2005"},
       {2005}},
      {"the selected item goes: the first one is selected", 2005, 0, Name(2001), {"2001 2003"}, {2001}},
  };
  for (const Step& s : steps) {
    Push(s.id, s.count);
    EXPECT_EQ(DetailName(), s.details) << s.name;
    EXPECT_EQ(Rows(), s.rows) << s.name;
    EXPECT_EQ(Marked(), s.marked) << s.name;
  }
  // The cell shows the total pushed in the first step, after the later rebuilds.
  EXPECT_EQ(Cell(2003)->lb_num->text, "Owned: 5");
}

TEST_F(BackPackUiTest, AScreenOpenedOverTheBagTakesTheListAwayAndABackStepBringsItAgain) {
  Items({{101, 1}, {2001, 3}, {2003, 2}});
  Open();
  TouchTab(2);
  // A choice other than the default shows that the back step restores the selection instead of
  // starting over.
  Touch(Cell(2003)->btn_item);
  EXPECT_FALSE(Window().ui_bg->btn_back->visible) << "nothing to go back to";
  // Opening the resource screen hides both the window and its list.
  Raise(EVTID::RESOURCE_ITEM_OPEN_OPEN, engine::Args(1, "0"));
  EXPECT_FALSE(Window().IsShowing());
  EXPECT_FALSE(ListScreen().IsShowing());
  eng_.Call("back", [] { CUIManage::Singleton().Return(); });
  ASSERT_TRUE(Window().IsShowing());
  ASSERT_TRUE(ListScreen().IsShowing());
  EXPECT_EQ(Window().open_page, 2);
  EXPECT_EQ(List().type, 2);
  EXPECT_THAT(Marked(), ElementsAre(2003));
}

TEST_F(BackPackUiTest, OpeningTheShownBagAgainLeavesOneBagOnTheStack) {
  Items({{101, 1}, {2001, 3}});
  Open();
  // Tab 2 is not the first tab, so a reopening that started over would be noticed.
  TouchTab(2);
  Open();
  ASSERT_TRUE(Window().IsShowing());
  const auto& stack = CUIManage::Singleton().show_stack.stack_elements();
  // A second entry for the same window would need a second close and would bring the bag back
  // after the first.
  EXPECT_EQ(std::count(stack.begin(), stack.end(), std::string(CBackPackMainUI::kTypeName)), 1);
  EXPECT_EQ(Window().open_page, 2) << "the shown tab stays";
  Raise(EVTID::BACKPACK_MAIN_CLOSE);
  EXPECT_FALSE(Window().IsShowing());
  EXPECT_TRUE(CUIManage::Singleton().IsStackEmpty()) << "one close leaves nothing behind";
}

TEST_F(BackPackUiTest, BadEventArgumentsLeaveTheListAsItWas) {
  Items({{2001, 3}, {2003, 2}, {101, 1}});
  Open();
  TouchTab(2);
  // Each argument fails for a different reason: "2x" is not a whole number, 101 is held but
  // belongs to type 1, 2004 has the right type but is not held, and 9 and 6 lie outside the types
  // 1 to 5. The event is dropped with a console line, and type, details and visibility stay as
  // they were.
  struct Case {
    int event;
    engine::EventArgs args;
    const char* line;
  } cases[] = {
      {EVTID::BACKPACK_ITEM_CHOOSE, engine::Args(0, "2x"), "BACKPACK_ITEM_CHOOSE: \"2x\" is no held item of the open type"},
      {EVTID::BACKPACK_ITEM_CHOOSE, engine::Args(0, "101"), "BACKPACK_ITEM_CHOOSE: \"101\" is no held item of the open type"},
      {EVTID::BACKPACK_ITEM_CHOOSE, engine::Args(0, "2004"), "BACKPACK_ITEM_CHOOSE: \"2004\" is no held item of the open type"},
      {EVTID::BACKPACK_ITEM_OPEN, engine::Args(9), "BACKPACK_ITEM_OPEN: 9 is no bag item type"},
      {EVTID::BACKPACK_MAIN_SELECT_TAB, engine::Args(6), "BACKPACK_MAIN_SELECT_TAB: 6 is no bag tab"},
  };
  for (const Case& c : cases) {
    eng_.console().Clear();
    Raise(c.event, c.args);
    EXPECT_TRUE(eng_.console().HasPart(c.line)) << c.line;
    EXPECT_EQ(List().type, 2);
    EXPECT_EQ(DetailName(), Name(2001));
    EXPECT_TRUE(ListScreen().IsShowing());
  }
}

}  // namespace
