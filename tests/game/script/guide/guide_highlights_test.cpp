// The tutorial's highlights on the buff list and the campaign's hero picker: which control the
// indicator frames, and where the buff list is scrolled for it.
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/login_res/common/wov_accessor.h"
#include "game/script/buff/buff_mgr.h"
#include "game/script/buff/ui_buff_main.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/guide/guide_highlights.h"
#include "game/script/guide/guide_mgr.h"
#include "game/script/guide/ui_guide_indicator.h"
#include "game/script/hero/hero_info.h"
#include "game/script/hero/hero_info_mgr.h"
#include "game/script/pve/pve_battle_mgr.h"
#include "game/script/pve/pve_mgr.h"
#include "game/script/pve/ui_battle_prepare_select.h"
#include "game/script/utils/gui_layout.h"
#include "support/game_road.h"
#include "support/owned_heroes.h"

namespace {

using namespace game;

// Both fixtures load the game at this one fixed time instead of the machine's clock.
constexpr int64_t kNow = 1700000000;
// The path carries both ids, category 3 and buff 100001, so it resolves only while that category
// lists that buff. Control 2 of the row is its button.
constexpr const char* kBuffRow = "CBuffMainUI/CBuffMainPrefab/CBuffCategoryPrefab_3/CBuffItemPrefab_3_100001/2";

// Gives nullopt when the indicator is missing, closed or without its prefab. A record that is
// present but zero wide is a different answer: the indicator is open and its path found no
// control. The result is a copy, so it can be read after the screen changes.
std::optional<CGuideMaskInfo> Highlighted() {
  CUIBaseController* ui = CUIManage::Singleton().GetUIController(CGuideIndicatorUI::kTypeName);
  auto* indicator = dynamic_cast<CGuideIndicatorUI*>(ui);
  if (!indicator || !indicator->IsShowing() || !indicator->ui_main) return std::nullopt;
  return indicator->ui_main->mask_info;
}

// Called just before the function under test, so that a highlight read afterwards comes from that
// call and not from an earlier case.
void CloseIndicator() {
  if (auto* ui = CUIManage::Singleton().GetUIController(CGuideIndicatorUI::kTypeName)) ui->Close();
}

class BuffHighlightTest : public test_support::GameRoad {
 protected:
  void SetUp() override {
    LoadGameAt(kNow, {"/language/lang_buff.xml"});
    // The sample buffs and one more, 100001, shown like 4001.
    std::ifstream in(std::string(CLIENT_ASSETS_DIR) + "/wov/map_buff.wov");
    std::stringstream text;
    text << in.rdbuf();
    std::string buffs = text.str();
    // The last "end" is the table's closing line; an earlier match could lie inside a row's text.
    // The offset is still good at the insert below, as the text is not changed in between.
    const size_t end = buffs.rfind("end");
    ASSERT_NE(end, std::string::npos);
    // The newline before and the tab after make this match a whole first column, so an id such as
    // 14001 or 40010 is passed over.
    const size_t row = buffs.find("\n4001\t");
    ASSERT_NE(row, std::string::npos);
    // The length takes in the row's own newline: with row at 100 and the next newline at 150, the
    // copy starts at 101 and runs 50 characters, up to and including 150.
    const std::string copy = buffs.substr(row + 1, buffs.find('\n', row + 1) - row);
    // Dropping four characters removes the digits of 4001 and leaves the tab, so the new id takes
    // over the first column and the other columns stay as they were.
    buffs.insert(end, "100001" + copy.substr(4));
    ASSERT_TRUE(CWovAccessorFinder::Get().ReplaceFromServer("map_buff.wov", buffs));
  }
  // Categories as "id\tbuffs" rows.
  void Categories(const std::vector<std::string>& rows) {
    std::string table = "wov 1\nId:INT\tName:STRING\tNotice:STRING\tShow_Type:INT\tBuffs:STRING\n";
    for (const std::string& r : rows) {
      const size_t tab = r.find('\t');
      // The second part keeps its leading tab, which separates Show_Type from Buffs:
      // "3\t4001,100001" becomes 3, buff_category_3, n, 1 and "4001,100001".
      table += r.substr(0, tab) + "\tbuff_category_" + r.substr(0, tab) + "\tn\t1" + r.substr(tab) + "\n";
    }
    ASSERT_TRUE(CWovAccessorFinder::Get().ReplaceFromServer("map_buff_type.wov", table + "end\n"));
    // Runs after the replacement, so that the manager is set up over the new categories.
    buff_mgr::Init();
  }
  static engine::Control* List() { return ui_touch::Lookup("CBuffMainUI/CBuffMainPrefab/1"); }
  // The height of a block of the list, found by its name.
  static double Height(const std::string& piece) {
    // A missing prefab or block records a failure and counts as 0 high, which lets the test run on
    // and report its other differences.
    CPrefabGui* main = CUIManage::Singleton().GetPrefabBySplashEx("CBuffMainUI/CBuffMainPrefab");
    for (int i = 0; main && i < main->GetScrollListItemCount(List()); ++i)
      if (CPrefabGui* block = main->GetScrollListItem(List(), i); block && block->GetName() == piece)
        return block->GetSize().second;
    ADD_FAILURE() << "no block " << piece;
    return 0;
  }
};

// Category 3 followed by another: the list stops where the following block starts, less that
// block's height. Category 3 last: the list's end.
TEST_F(BuffHighlightTest, TheBuffsRowIsScrolledToAndItsButtonFramed) {
  struct Case {
    std::vector<std::string> categories;
    bool last;
  } cases[] = {
      {{"1\t2001,2000", "2\t3001,3002,4001", "3\t4001,100001", "4\t3001,3002"}, false},
      {{"1\t2001,2000", "2\t3001,3002,4001,4002", "3\t100001,4001"}, true},
  };
  for (const Case& c : cases) {
    Categories(c.categories);
    Raise(EVTID::BUFF_LIST_OPEN);
    engine::Control* list = List();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(ui_touch::Lookup(kBuffRow), nullptr) << "the row's button";
    // The blocks stand one under another, so the heights of 1 and 2 add up to where category 3
    // starts.
    const double before3 = Height("CBuffCategoryPrefab_1") + Height("CBuffCategoryPrefab_2");
    const double total = before3 + Height("CBuffCategoryPrefab_3") + (c.last ? 0 : Height("CBuffCategoryPrefab_4"));
    // With blocks say 100, 150, 120 and 90 high, the first case expects 250 + 120 - 90 = 280. With
    // category 3 last and a list 300 high, it is 370 - 300 = 70.
    const double expected =
        c.last ? std::max(0.0, total - list->height) : before3 + Height("CBuffCategoryPrefab_3") - Height("CBuffCategoryPrefab_4");
    ASSERT_GT(expected, 0) << "the lists are long enough to move";

    // Any start other than the expected offset will do: it shows that the call sets the offset,
    // where leaving it alone or adding to it would give another number.
    list->list()->offset = 7;
    CloseIndicator();
    g_guideFuncMaskMapBuff100001();
    EXPECT_EQ(list->list()->offset, expected) << c.last;
    const std::optional<CGuideMaskInfo> mask = Highlighted();
    ASSERT_TRUE(mask) << c.last;
    EXPECT_EQ(mask->path, kBuffRow);
    // The frame is the button where the scrolled list now shows it.
    const GuiScreenRect at = g_fnGetControlScreenRect(*ui_touch::Lookup(kBuffRow));
    // The frame's top is held at the screen's edge when the button lies above it, while its height
    // is not cut.
    EXPECT_EQ(mask->y, std::max(0.0, at.y)) << c.last;
    EXPECT_EQ(mask->h, at.height);
    EXPECT_GT(mask->w, 0);
    // Moving the list back proves that the rectangle depends on the offset; otherwise the
    // comparisons above could hold without any scrolling.
    list->list()->offset = 0;
    EXPECT_NE(g_fnGetControlScreenRect(*ui_touch::Lookup(kBuffRow)).y, at.y) << "the offset moves the row";
    Raise(EVTID::BUFF_LIST_CLOSE);
  }
}

// Without category 3 on the list the list scrolls to its end and the frame stays empty.
TEST_F(BuffHighlightTest, WithoutTheCategoryTheListGoesToItsEndAndNothingIsFramed) {
  // Buff 100001 is listed here too, but under category 2, so its row exists under another path
  // than kBuffRow.
  Categories({"1\t2001,2000", "2\t3001,3002,4001,4002,100001"});
  Raise(EVTID::BUFF_LIST_OPEN);
  engine::Control* list = List();
  ASSERT_NE(list, nullptr);
  const double total = Height("CBuffCategoryPrefab_1") + Height("CBuffCategoryPrefab_2");
  list->list()->offset = 7;
  CloseIndicator();
  g_guideFuncMaskMapBuff100001();
  EXPECT_EQ(list->list()->offset, std::max(0.0, total - list->height));
  const std::optional<CGuideMaskInfo> mask = Highlighted();
  // The indicator does open and keeps the path it was asked for; only the zero width tells that no
  // control was found.
  ASSERT_TRUE(mask);
  EXPECT_EQ(mask->path, kBuffRow);
  EXPECT_EQ(mask->w, 0);
}

class SubArmyHighlightTest : public test_support::GameRoad {
 protected:
  SubArmyHighlightTest() : GameRoad("UTC") {}
  void SetUp() override {
    LoadGameAt(kNow, {"/language/lang_pve.xml", "/language/lang_heroes.xml"});
    // Both managers start from the same empty reply, so the cases begin without any campaign
    // progress set by the test.
    CProtoLogic2ClientPickRoleEnterGameResp reply;
    eng_.Call("enter", [&] {
      g_game_client->mgr_pve->InitFromGameMessage(reply);
      g_game_client->pve_battle_mgr->InitFromGameMessage(reply);
    });
  }
  void Start(std::initializer_list<int> heroes) {
    // The heroes are owned before the mission starts, so the mission opens over the finished list.
    test_support::OwnHeroes(heroes);
    Raise(EVTID::PVE_MISSION_START, engine::Args(101));
  }
};

// Heroes by their index in the owned list (four to a row, named from 1); -1 an empty slot.
TEST_F(SubArmyHighlightTest, TheFirstHeroInNeitherSlotIsFramed) {
  Start({1, 2, 3, 4, 75});
  // The slots take hero ids, while the cases count positions in the manager's list. Reading the
  // ids from that list keeps the two in step whatever order it has, which need not be the order
  // given to Start.
  std::vector<int64_t> heroes;
  for (const CHeroInfo* h : g_game_client->mgr_hero_info->GetMyAllHeroHaveGot()) heroes.push_back(h->GetId());
  ASSERT_EQ(heroes.size(), 5u);
  // Both branches are spelled as optionals to give the expression one type; the empty one clears a
  // slot.
  const auto hero = [&](int i) { return i < 0 ? std::optional<int64_t>() : std::optional<int64_t>(heroes[i]); };
  CPveBattleMgr& battles = *g_game_client->pve_battle_mgr;
  // The answer is the first free position, not the one after the last taken: with 0 and 2 in the
  // slots it is 1, with 1 and 0 it is 2.
  struct Case {
    int slot_1, slot_2, framed;
  } cases[] = {
      {-1, -1, 0},
      {0, -1, 1},  // the first taken by the main army
      {-1, 0, 1},  // by the sub army
      {1, 0, 2},
      {0, 2, 1},
  };
  for (const Case& c : cases) {
    // Both slots are written for each case, empty ones included, so no choice is carried over from
    // the case before.
    eng_.Call("slots", [&] {
      battles.SetSelectedHeroId(1, hero(c.slot_1));
      battles.SetSelectedHeroId(2, hero(c.slot_2));
    });
    Raise(EVTID::BATTLE_PREPARE_SELECT_OPEN, engine::Args(2));
    CloseIndicator();
    g_guideFuncTipSelectSubArmy();
    const std::optional<CGuideMaskInfo> mask = Highlighted();
    ASSERT_TRUE(mask) << c.slot_1 << " " << c.slot_2;
    // Rows are named after their first card. Integer division finds it: index 2 gives row 1 and
    // card 3, index 4 would give row 5 and card 5.
    const std::string path = "CBattlePrepareSelectUI/CBattlePrepareSelectPrefab/CBattlePrepareSelectRowItemPrefab_" +
                             std::to_string(c.framed / 4 * 4 + 1) + "/CBattlePrepareSelectHeroItemPrefab_" +
                             std::to_string(c.framed + 1) + "/10";
    EXPECT_EQ(mask->path, path) << c.slot_1 << " " << c.slot_2;
    EXPECT_GT(mask->w, 0) << "the card's button resolves";
    Raise(EVTID::BATTLE_PREPARE_SELECT_CLOSE);
  }
}

// Both slots hold the only two heroes: nothing is framed.
TEST_F(SubArmyHighlightTest, WithEveryListedHeroInASlotNothingIsFramed) {
  Start({1, 2});
  std::vector<int64_t> heroes;
  for (const CHeroInfo* h : g_game_client->mgr_hero_info->GetMyAllHeroHaveGot()) heroes.push_back(h->GetId());
  ASSERT_EQ(heroes.size(), 2u);
  CPveBattleMgr& battles = *g_game_client->pve_battle_mgr;
  // The heroes are put in against the list's order, so the result cannot rest on slot 1 holding
  // the first one.
  eng_.Call("slots", [&] {
    battles.SetSelectedHeroId(1, heroes[1]);
    battles.SetSelectedHeroId(2, heroes[0]);
  });
  Raise(EVTID::BATTLE_PREPARE_SELECT_OPEN, engine::Args(2));
  CloseIndicator();
  g_guideFuncTipSelectSubArmy();
  // Unlike the missing buff row, which opens the indicator with an empty frame, this leaves no
  // highlight record at all.
  EXPECT_FALSE(Highlighted());
}

}  // namespace
