// The buff list and the buff tip driven by their events and touches over the sample buff tables.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/language.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/buff/buff_mgr.h"
#include "game/script/buff/ui_buff_main.h"
#include "game/script/game_event.h"
#include "game/script/sandtable/sandtable_player_mgr.h"
#include "support/game_road.h"

namespace {

using namespace game;
using namespace ::testing;

// Opens the buff list, the buff tip and the item-use tip by events and touches, and reads the
// result from the controls on screen. Push() changes the buffs, Raise() opens or closes a screen,
// and Row() names a control by block and row, counted from 0 over what is shown. Hidden buffs take
// no row, so an index depends on which buffs are active at that moment. The game loads at kNow and
// tests advance it by whole seconds, which makes the countdown texts predictable.
constexpr uint32_t kNow = 1700000000;
constexpr const char* kList = "CBuffMainUI/CBuffMainPrefab";

class BuffScreensTest : public test_support::GameRoad {
 protected:
  void SetUp() override {
    LoadGameAt(kNow, {"/language/lang_buff.xml", "/language/lang_materials.xml"});
  }
  // Sends a single entry; type 1 adds and 3 updates, and over is the absolute end time.
  void Push(int type, int32_t id, uint32_t over) {
    CProtoS2CSynPlayerBuffChange push;
    push.Type = type;
    CProtoPlayerBuffData& d = push.PlayerBuffList.AddPlayerBuffData();
    d.BuffId = id;
    d.OverTime = over;
    Arrive(MSGID::S2C_SYN_BUFF_CHANGE, push);
  }
  CUIBaseController* Screen(const char* name) { return CUIManage::Singleton().GetUIController(name); }
  CPrefabGui* Piece(const std::string& path) { return CUIManage::Singleton().GetPrefabBySplashEx(path); }
  std::vector<std::string> ShownUnder(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& line : ui_touch::Shown())
      if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
  }
};

// Row(1, 0, 5) gives CBuffMainUI/CBuffMainPrefab/1[1]/2[0]/5, the first row of the second block.
// Control 1 holds the name, 2 is the button, 4 turns grey when the buff is not active, and 5 holds
// the time or state.
std::string Row(int block, int row, int control) {
  return std::string(kList) + "/1[" + std::to_string(block) + "]/2[" + std::to_string(row) + "]/" + std::to_string(control);
}

TEST_F(BuffScreensTest, TheListShowsShownCategoriesAndBuffsWithTheirStates) {
  Push(1, 2001, kNow + 90);
  Raise(EVTID::BUFF_LIST_OPEN);
  ASSERT_TRUE(Screen("CBuffMainUI")->IsShowing());
  EXPECT_THAT(ui_touch::Shown(), Contains("CBuffMainUI/CVanoCommonBgPrefab/95: Buffs"));
  EXPECT_THAT(ui_touch::Shown(), Contains(std::string(kList) + "/1[0]/1: Protection"));
  EXPECT_THAT(ui_touch::Shown(), Contains(Row(0, 0, 5) + ": 01:30"));
  // War fever is AutoHide and not active: no row for it.
  EXPECT_EQ(ui_touch::Lookup(Row(0, 1, 1)), nullptr);
  EXPECT_THAT(ui_touch::Shown(), Contains(Row(1, 0, 5) + ": Not active"));
  EXPECT_TRUE(ui_touch::Lookup(Row(1, 0, 4))->grey);
  EXPECT_FALSE(ui_touch::Lookup(Row(0, 0, 4))->grey);
  // The tutorial's names.
  EXPECT_NE(Piece("CBuffMainUI/CBuffMainPrefab/CBuffCategoryPrefab_2/CBuffItemPrefab_2_3001"), nullptr);

  // A push while shown rebuilds the list; war fever now has its row.
  Push(1, kWarFeverBuffId, kNow + 600);
  // The new row falls into place 1 of block 0, since the category lists 2001 before 2000.
  EXPECT_THAT(ui_touch::Shown(), Contains(Row(0, 1, 1) + ": War fever"));
  Raise(EVTID::BUFF_LIST_CLOSE);
  EXPECT_FALSE(Screen("CBuffMainUI")->IsShowing());
}

TEST_F(BuffScreensTest, OpeningTheShownListAgainDoesNotStackItTwice) {
  Raise(EVTID::BUFF_LIST_OPEN);
  Raise(EVTID::BUFF_LIST_OPEN);
  const auto& stack = CUIManage::Singleton().show_stack.stack_elements();
  EXPECT_EQ(std::count(stack.begin(), stack.end(), std::string("CBuffMainUI")), 1);
  Raise(EVTID::BUFF_LIST_CLOSE);
  EXPECT_FALSE(Screen("CBuffMainUI")->IsShowing());
  // A second entry on the stack would outlive the single close above.
  EXPECT_TRUE(CUIManage::Singleton().IsStackEmpty());
}

TEST_F(BuffScreensTest, ATimedBuffWhoseTimeRunsOutTurnsNotActiveWithinASecondAndStaysListed) {
  Push(1, 3001, kNow + 2);
  Raise(EVTID::BUFF_LIST_OPEN);
  EXPECT_THAT(ui_touch::Shown(), Contains(Row(1, 0, 5) + ": 00:02"));
  eng_.Advance(1);
  EXPECT_THAT(ui_touch::Shown(), Contains(Row(1, 0, 5) + ": 00:01"));
  eng_.Advance(1);
  EXPECT_THAT(ui_touch::Shown(), Contains(Row(1, 0, 5) + ": Not active"));
  // The list goes by the remaining time: no push ended the buff, so the manager still holds it as
  // Add.
  EXPECT_EQ(g_game_client->mgr_buff->GetBuffById(3001)->GetStatus(), static_cast<int>(EBuffStatus::Add));
}

TEST_F(BuffScreensTest, AFocusBuffScrollsToItsBlockTitleAndTheRowsAboveIt) {
  // Setting the order of both categories here puts 4001 third in the second block, with two rows
  // above it.
  ASSERT_TRUE(CWovAccessorFinder::Get().ReplaceFromServer(
      "map_buff_type.wov", "wov 1\nId:INT\tName:STRING\tNotice:STRING\tShow_Type:INT\tBuffs:STRING\n"
                           "1\tbuff_category_1\tn\t1\t2001,2000\n2\tbuff_category_2\tn\t1\t3001,3002,4001\nend\n"));
  buff_mgr::Init();
  Raise(EVTID::BUFF_LIST_OPEN, engine::Args(4001));
  engine::Control* list = ui_touch::Lookup(std::string(kList) + "/1");
  ASSERT_NE(list, nullptr);
  // The first block holds one row: 126 + 60.
  EXPECT_EQ(list->list()->offset, 186 + CBuffCategoryPrefab::kTitleHeight + 2 * CBuffItemPrefab::kHeight);
  Raise(EVTID::BUFF_LIST_OPEN, engine::Args(2000));  // hidden: the top
  EXPECT_EQ(list->list()->offset, 0);
  // Sets a scroll position by hand, so the rebuild has something to keep.
  list->list()->offset = 40;
  Push(3, 3001, kNow + 5);  // a rebuild without a focus keeps the position
  EXPECT_EQ(list->list()->offset, 40);
}

TEST_F(BuffScreensTest, ANestRowShowsItsButtonOnlyWithANestAndNamesTheLevelBelowIt) {
  const std::string name = Row(2, 0, 1), button = Row(2, 0, 2);
  Raise(EVTID::BUFF_LIST_OPEN);
  EXPECT_FALSE(ui_touch::Lookup(button)->visible);
  EXPECT_EQ(ui_touch::Lookup(name)->text, "Nest bonus Lv.0") << "no nest record at all";
  // The shown level is one below the nest's but not under 1: 5 gives 4, 2 gives 1, and 1 stays 1.
  // Without a nest record the row shows 0.
  struct Case {
    int level;
    const char* shown;
  } cases[] = {{1, "Nest bonus Lv.1"}, {2, "Nest bonus Lv.1"}, {5, "Nest bonus Lv.4"}};
  for (const Case& c : cases) {
    CProtoMapEnemy enemy;
    enemy.Tid = c.level;  // the nest rows' levels are their ids
    g_game_client->mgr_sandtable_player->nest_info = std::make_shared<CNestInfo>(enemy);
    // Replacing nest_info raises nothing by itself, so the list is closed and opened to be filled
    // again.
    Raise(EVTID::BUFF_LIST_CLOSE);
    Raise(EVTID::BUFF_LIST_OPEN);
    EXPECT_EQ(ui_touch::Lookup(name)->text, c.shown) << c.level;
    EXPECT_TRUE(ui_touch::Lookup(button)->visible);
    EXPECT_EQ(ui_touch::Lookup(button)->text, "Go");
  }
  // The touch closes the list at once, while the change of game state is checked only after time
  // has advanced.
  EXPECT_TRUE(ui_touch::Touch(button));
  EXPECT_FALSE(Screen("CBuffMainUI")->IsShowing());
  // The jump to the nest enters the world map.
  eng_.Advance(0.1);
  EXPECT_EQ(g_fnCurrentGameState(), EGameState::Main);
}

TEST_F(BuffScreensTest, TheGetButtonOpensTheItemUseTipWhoseUseSendsTheBuffItem) {
  // Two of 1601 are held, so the first line offers Use; with none held, the next test finds Buy
  // there.
  g_game_client->mgr_back_pack->CreateItem(1601, 2);
  Raise(EVTID::BUFF_LIST_OPEN);
  ASSERT_TRUE(ui_touch::Touch(Row(1, 0, 2)));
  ASSERT_TRUE(Screen("CItemUseTipUI")->IsShowing());
  const std::string tip = "CItemUseTipUI/CItemUseTipPrefab/2";
  EXPECT_THAT(ui_touch::Shown(), Contains(tip + "[0]/4: Attack boost (1h)  (owned 2)"));
  EXPECT_THAT(ui_touch::Shown(), Contains(tip + "[0]/3: Use"));
  // 1602 is not held and comes from missions: its use button stays and tells the player.
  EXPECT_THAT(ui_touch::Shown(), Contains(tip + "[1]/3: Use"));
  eng_.events().ClearHistory();
  EXPECT_TRUE(ui_touch::Touch(tip + "[1]/3"));
  EXPECT_THAT(Tooltips(), ElementsAre("You have none of this item"));
  // 2501 is sold in the shop? Its Get is "1": no. Held 1601 goes through the replace check.
  eng_.net().ClearCalls();
  EXPECT_TRUE(ui_touch::Touch(tip + "[0]/3"));
  // Keeps "Send" and the message number: the search for a blank starts at 5, behind "Send ", and
  // so cuts off what follows the number.
  std::vector<std::string> sends;
  for (const std::string& call : eng_.net().Calls())
    if (call.rfind("Send ", 0) == 0) sends.push_back(call.substr(0, call.find(' ', 5)));
  EXPECT_THAT(sends, ElementsAre("Send " + std::to_string(MSGID::C2S_USE_ITEM_ADD_BUFF)));
  EXPECT_FALSE(Screen("CItemUseTipUI")->IsShowing());
}

TEST_F(BuffScreensTest, AnItemNotHeldThatTheShopSellsOpensTheShop) {
  Raise(EVTID::BUFF_LIST_OPEN);
  ASSERT_TRUE(ui_touch::Touch(Row(1, 0, 2)));
  const std::string button = "CItemUseTipUI/CItemUseTipPrefab/2[0]/3";
  EXPECT_EQ(ui_touch::Lookup(button)->text, "Buy");
  eng_.events().ClearHistory();
  EXPECT_TRUE(ui_touch::Touch(button));
  ASSERT_EQ(RaisedCount(EVTID::SHOP_MAIN_OPEN), 1);
  // The shop event is the first one after the clear and carries the item's id.
  EXPECT_EQ(eng_.events().History().front().args.i, 1601);
}

TEST_F(BuffScreensTest, TheBuffTipShowsTheReasonAndClosesWhenTheBuffRunsOut) {
  Push(1, kWarFeverBuffId, kNow + 2);
  Raise(EVTID::BUFF_TIP_OPEN, engine::Args(kWarFeverBuffId, "Shield (8h)"));
  ASSERT_TRUE(Screen("CBuffTipUi")->IsShowing());
  const std::string tip = "CBuffTipUi/CBuffTipPrefab/";
  EXPECT_THAT(ui_touch::Shown(), Contains(tip + "3: Cannot be used while this buff is active: Shield (8h)"));
  EXPECT_THAT(ui_touch::Shown(), Contains(tip + "4: War fever"));
  EXPECT_THAT(ui_touch::Shown(), Contains(tip + "5: 00:02"));
  // One second still remains after this step; the next one brings it to zero and the tip closes by
  // itself.
  eng_.Advance(1);
  EXPECT_TRUE(Screen("CBuffTipUi")->IsShowing());
  eng_.Advance(1);
  EXPECT_FALSE(Screen("CBuffTipUi")->IsShowing());

  // A buff without a remaining time shows none and stays open; its icon opens the list.
  Raise(EVTID::BUFF_TIP_OPEN, engine::Args(4001, "x"));
  // The same two seconds that closed the tip before: 4001 has no remaining time to run out.
  eng_.Advance(2);
  EXPECT_TRUE(Screen("CBuffTipUi")->IsShowing());
  EXPECT_TRUE(ui_touch::Touch(tip + "6"));
  EXPECT_TRUE(Screen("CBuffMainUI")->IsShowing());
}

}  // namespace
