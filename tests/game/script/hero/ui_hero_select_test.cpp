// The hero select screen driven as a player would: heroes that can take experience first, the
// experience bars, the rules a selection passes before the use tip, and the scroll after a reply.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/army/army_info_mgr.h"
#include "game/script/common/common_prefab.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/game_event.h"
#include "game/script/hero/ui_hero_select.h"
#include "game/script/player/player_attribute.h"
#include "game/script/player/player_properties.h"
#include "support/game_road.h"
#include "support/owned_heroes.h"

namespace {

using namespace game;
using namespace ::testing;

// The clock starts here and no case in these tests moves it; what changes the screen are events,
// messages and touches.
constexpr int64_t kNow = 1700000000;

// Fixture for choosing the hero who gets an experience item. HERO_SELECT_OPEN carries the item id,
// the screen sorts the owned heroes into rows of four, and a touch on a card runs the selection
// rules, ending in a tooltip, a building tip or HERO_USE_EXP_OPEN. Heroes are set up with exact
// level and experience, since both the order and the rules depend on them.
class HeroSelectTest : public test_support::GameRoad {
 protected:
  HeroSelectTest() : GameRoad("UTC") {}
  void SetUp() override {
    LoadGameAt(kNow, {"/language/lang_heroes.xml", "/language/lang_materials.xml"});
    eng_.Call("entry", [] { g_game_client->player_attribute->InitFromGameMessage({}); });
    // The player's level sets how far heroes can rise: level 3 allows hero level 6, the cap that
    // the cases below build on.
    g_game_client->player_attribute->level = 3;  // cap level 6
  }
  // Each tuple is hero id, level and experience. The entries go straight into the owned map, so an
  // id given twice keeps the last one.
  void Own(std::initializer_list<std::tuple<int32_t, int32_t, int32_t>> heroes) {
    CHeroInfoMgr& mgr = test_support::OwnHeroes({});
    for (auto [id, level, exp] : heroes)
      mgr.arr_hero_have_got[id] = std::make_shared<CHeroInfo>(test_support::HeroData(id, level, 1, 0, exp), true);
  }
  CHeroSelectMainPrefab& Body() {
    return *dynamic_cast<CHeroSelectUI*>(CUIManage::Singleton().GetUIController(CHeroSelectUI::kTypeName))->select_main;
  }
  // The hero ids of the cards, row by row.
  std::vector<std::vector<int64_t>> Cards() {
    std::vector<std::vector<int64_t>> rows;
    for (int i = 0; i < Body().GetScrollListItemCount(Body().scl_list); ++i) {
      auto* row = dynamic_cast<CHeroSelectPrefab*>(Body().GetScrollListItem(Body().scl_list, i));
      rows.emplace_back();
      for (int j = 0; j < row->GetScrollListItemCount(row->scl_cards); ++j)
        rows.back().push_back(dynamic_cast<CHeroSelectItemPrefab*>(row->GetScrollListItem(row->scl_cards, j))->hero_id);
    }
    return rows;
  }
  // Both the row number, counted from 1, and the hero id are needed, so a path is valid only for
  // the current order. Among the ids, 3 is the name, 5 the level, 6 the bar, 7 its text and 8 the
  // button.
  static std::string Card(int row, int64_t hero, int id) {
    return "CHeroSelectUI/CHeroSelectMainPrefab/CHeroSelectPrefab_" + std::to_string(row) + "/CHeroSelectItemPrefab_" +
           std::to_string(hero) + "/" + std::to_string(id);
  }
};

TEST_F(HeroSelectTest, HeroesThatCanTakeExperienceComeFirstAndALevelSixtyBarIsFull) {
  // Hero 1 at level 60 and hero 2 at its cap with a full room come last, whatever their level.
  Own({{1, 60, 0}, {2, 6, 699}, {3, 2, 100}, {4, 5, 0}, {5, 1, 0}});
  g_game_client->mgr_back_pack->CreateItem(5003, 3);
  Raise(EVTID::HERO_SELECT_OPEN, 5003);
  // Within each part the higher level comes first: 4, 3 and 5 at levels 5, 2 and 1, then 1 and 2
  // at levels 60 and 6. The fifth hero starts a new row.
  EXPECT_THAT(Cards(), ElementsAre(ElementsAre(4, 3, 5, 1), ElementsAre(2)));
  // At level 60 there is no next level to measure against, so the bar is full although the
  // experience is 0, and its text is hidden.
  EXPECT_EQ(ui_touch::Lookup(Card(1, 1, 6))->progress, 1.0);
  EXPECT_FALSE(ui_touch::Lookup(Card(1, 1, 7))->visible);
  EXPECT_DOUBLE_EQ(ui_touch::Lookup(Card(1, 3, 6))->progress, 100.0 / 300);
  EXPECT_EQ(ui_touch::Lookup(Card(1, 3, 7))->text, "100/300");
  EXPECT_EQ(ui_touch::Lookup(Card(1, 3, 3))->text, "Cyra");
  EXPECT_EQ(ui_touch::Lookup(Card(1, 3, 5))->text, "Lv.2");
  EXPECT_EQ(dynamic_cast<CHeroSelectUI*>(CUIManage::Singleton().GetUIController(CHeroSelectUI::kTypeName))->ui_bg->lb_title->text,
            "Choose a hero");
}

TEST_F(HeroSelectTest, ASelectionPassesTheRulesInOrderBeforeTheUseTip) {
  Own({{1, 60, 0}, {2, 6, 699}, {3, 2, 100}, {4, 5, 0}});
  g_game_client->mgr_back_pack->CreateItem(5003, 3);
  struct Case {
    const char* name;
    int64_t hero;
    int32_t item;
    std::vector<std::string> tooltips;
    int building_tips;
    std::vector<std::string> use;
  } cases[] = {
      {"level 60", 1, 5003, {"This hero is at the highest level"}, 0, {}},
      {"no item held", 3, 5004, {"You have none of this item"}, 0, {}},
      {"at the cap, one short of the next level", 2, 5003, {}, 1, {}},
      {"room left", 3, 5003, {}, 0, {"3 5003"}},
  };
  for (const Case& c : cases) {
    Raise(EVTID::HERO_SELECT_OPEN, c.item);
    eng_.events().ClearHistory();
    // The card's path needs its row, which follows from the sorting, so the row is looked up in
    // the displayed order instead of being written into the table.
    int row = 0;
    for (const auto& ids : Cards()) {
      ++row;
      if (std::find(ids.begin(), ids.end(), c.hero) != ids.end()) break;
    }
    ASSERT_TRUE(ui_touch::Touch(Card(row, c.hero, 8))) << c.name;
    EXPECT_EQ(Tooltips(), c.tooltips) << c.name;
    EXPECT_EQ(RaisedCount(EVTID::GOTO_BUILDING_TIP_OPEN), c.building_tips) << c.name;
    EXPECT_EQ(RaisedLines(EVTID::HERO_USE_EXP_OPEN), c.use) << c.name;
    // The last case opens the use tip, and closing it after each case keeps it from staying over
    // the screen.
    Raise(EVTID::HERO_USE_EXP_CLOSE);
  }
}

TEST_F(HeroSelectTest, AMarchingHeroIsRefusedBeforeAnyOtherRule) {
  // A hero at level 60 would be refused by the level rule as well, so the single tooltip expected
  // below proves which rule runs first.
  Own({{1, 60, 0}});
  // Army 1 holds the hero and is out on the map.
  CProtoPlayerPropertiesList props;
  CProtoPlayerProperties& deploy = props.AddPlayerProperties();
  deploy.PropertyId = ZPlayerProperties::survivors_deploy;
  deploy.Val = "5";
  eng_.Call("props", [&] { g_game_client->player_attribute->SetProperties(props); });
  CProtoS2CArmyDataUpdate data;
  CProtoArmyData& army = data.AddArmyData();
  army.ArmyId = 1;
  CProtoArmyHero& slot = army.AddArmyHero();
  slot.HeroTid = 1, slot.SoldierTid = 1001, slot.SoldierNum = 10;
  Arrive(MSGID::S2C_ARMY_DATA_UPDATE, data);
  // The army's content and its status come in separate messages. The first puts hero 1 into army
  // 1, and this one marks that same army as out.
  CProtoS2CArmyStatusNotify status;
  status.ArmyStatus.ArmyId = 1;
  status.ArmyStatus.ArmyStatus = 1;
  Arrive(MSGID::S2C_ARMY_STATUS_NOTIFY, status);
  Raise(EVTID::HERO_SELECT_OPEN, 5004);  // held by nobody: the marching rule still comes first
  eng_.events().ClearHistory();
  ASSERT_TRUE(ui_touch::Touch(Card(1, 1, 8)));
  EXPECT_THAT(Tooltips(), ElementsAre("The hero is marching and cannot develop now"));
  EXPECT_EQ(RaisedCount(EVTID::HERO_USE_EXP_OPEN), 0);
}

TEST_F(HeroSelectTest, AnExperienceReplyScrollsToItsHeroAndAnotherItemReachesEveryCard) {
  // Six equal heroes make a row of four and a row of two, so there is a second row to scroll to.
  Own({{1, 1, 0}, {2, 1, 0}, {3, 1, 0}, {4, 1, 0}, {5, 1, 0}, {21, 1, 0}});
  Raise(EVTID::HERO_SELECT_OPEN, 5003);
  Body().scl_list->list()->offset = 30;
  // The second value names the heroes that rose a level; empty means that none did, and the
  // player's scroll position is kept.
  Raise(EVTID::HERO_INFO_UPDATE, engine::Args(4, ""));
  EXPECT_EQ(Body().scl_list->list()->offset, 30) << "no level rose: the place stays";
  const std::vector<std::vector<int64_t>> rows = Cards();
  // The last card is read from the screen and not assumed, because the order among equal heroes is
  // not the point here.
  const int64_t last = rows.back().back();
  Raise(EVTID::HERO_INFO_UPDATE, engine::Args(4, std::to_string(last)));
  // Rows are 260 high, so bringing the second row to the top means an offset of exactly one row.
  EXPECT_EQ(Body().scl_list->list()->offset, 260) << "the row of the hero that rose at the top";
  Raise(EVTID::HERO_SELECT_OPEN, 5004);
  EXPECT_EQ(Body().scl_list->list()->offset, 0) << "a new opening starts at the top";
  // The card checked is in the second row, so the new item id has to reach cards beyond the first
  // row too.
  auto* row = dynamic_cast<CHeroSelectPrefab*>(Body().GetScrollListItem(Body().scl_list, 1));
  EXPECT_EQ(dynamic_cast<CHeroSelectItemPrefab*>(row->GetScrollListItem(row->scl_cards, 0))->item_id, 5004);
}

}  // namespace
