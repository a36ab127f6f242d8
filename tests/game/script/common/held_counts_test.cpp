// Every screen that shows a held count follows the server's item push while it shows: the count
// the push brings replaces the one the screen opened with, and a count of 0 reads 0 (the item has
// left the store with its last count on it).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/common/ui_item_use_tip.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/hero/hero_info_mgr.h"
#include "support/held_items.h"
#include "support/building_record.h"
#include "support/building_screens.h"
#include "support/owned_heroes.h"
#include "support/shown.h"

namespace {

using namespace game;
using test_support::BuildingRec;
using test_support::TextAt;
using namespace ::testing;

// These are item ids in the sample tables. The texts expected below spell out the items' names, so
// an id and its texts must be changed together.
constexpr int32_t kCrystalPack = 2001;
constexpr int32_t kSpeedUp = 3001;
constexpr int32_t kTeleporter = 1501;
constexpr int32_t kHeroExp = 5003;
constexpr int32_t kBuildingKit = 1402;
constexpr int32_t kHero = 1;  // its medal, item 701, has its row

// Each test starts with a city, resources and an owned hero, so that the screens have something to
// open on. The items themselves are set for each case.
class HeldCounts : public test_support::BuildingScreens {
 protected:
  void SetUp() override {
    // The expected texts are the translated ones, so the language files that hold them must be
    // loaded before a screen opens.
    LoadGameAt(kNow, {"/language/lang_materials.xml", "/language/lang_buildings.xml", "/language/lang_heroes.xml",
                      "/language/lang_login.xml"});
    // The barracks upgrading well past the free time, for the speed-up screens.
    City({BuildingRec(1105), BuildingRec(2104), BuildingRec(2203, static_cast<uint32_t>(kNow + 86400)),
          BuildingRec(3103, 0, 1)});
    Holds(1000);
    // The hero must be owned, or MedalOfHero would find no hero to read the medal from.
    test_support::OwnHeroes({kHero});
  }
  // The push carries the new total and not a change: a count of 9 after 10 means that nine are
  // left.
  void Push(int32_t id, int32_t count) {
    Arrive(MSGID::LOGIC_2_CLIENT_NOTIFY_UPDATE_ITEM, test_support::ItemPush({{id, count}}));
  }
  // Gives 0 when the hero is not owned, which the loop's check on the item id turns into a failure
  // instead of a push for item 0.
  static int32_t MedalOfHero() {
    const CHeroInfo* hero = game_client::Heroes().GetHeroInfoHaveGotById(kHero);
    return hero ? static_cast<int32_t>(hero->GetMedalId()) : 0;
  }
};

// Each case opens one screen with a known count, reads one label, pushes a new count and reads the
// same label again without reopening. A new screen that shows a held count needs only a new row
// here.
TEST_F(HeldCounts, EveryScreenThatShowsOneFollowsThePush) {
  const struct Case {
    const char* what;
    // A function and not a plain number, because the medal's id has to be read from the hero while
    // the test runs.
    std::function<int32_t()> item;  // the item whose count the screen shows
    // Zero means that the item is not in the store at all when the screen opens.
    int32_t held;
    std::function<void()> open;
    // The path leads from the screen through its prefab to the label, and a number in brackets
    // picks a row of a list.
    const char* path;
    const char* opened;  // what it shows of `held`
    int32_t pushed;
    const char* after;
  } cases[] = {
      {"the bag's list", [] { return kCrystalPack; }, 10, [this] { Raise(EVTID::BACKPACK_MAIN_OPEN); },
       "CBackPackOtherMainUI/CBackPackMainPrefab/lb_num", "Owned: 10", 9, "Owned: 9"},
      {"the sell dialog", [] { return kCrystalPack; }, 10,
       [this] { Raise(EVTID::BACKPACK_ITEM_SELL_OPEN, engine::Args(0, std::to_string(kCrystalPack))); },
       "CBackPackSellItemUI/CBackPackSellItemPrefab/lb_num", "1/10", 9, "1/9"},
      {"the bag's resource items", [] { return kCrystalPack; }, 10,
       [this] { Raise(EVTID::RESOURCE_ITEM_OPEN_OPEN, engine::Args(1)); },
       "CResoutceItemUI/CBuildingUseResourceItemMainPrefab/scl_item[0]/lb_name", "Crystal pack  (owned 10)", 9,
       "Crystal pack  (owned 9)"},
      {"a building's resource items", [] { return kCrystalPack; }, 10,
       [this] { Raise(EVTID::BUILDING_RESOURCE_ITEM_OPEN, engine::Args(1, "5000")); },
       "CBuildingResourceItemUI/CBuildingUseResourceItemMainPrefab/scl_item[0]/lb_name", "Crystal pack  (owned 10)", 9,
       "Crystal pack  (owned 9)"},
      {"the resource item's quantity tip", [] { return kCrystalPack; }, 10,
       [this] {
         // The label reads chosen/held. Four of ten are chosen at first. When the push leaves two,
         // the choice must come down with it, so the label reads 2/2 and not 4/2.
         Raise(EVTID::BUILDING_RESOURCE_ITEM_USE_OPEN, engine::Args(kCrystalPack, "5000", "1"));
       },
       "CBuildingResourceItemUseUI/CBuildingResUseTipPrefab/lb_item_num", "4/10", 2, "2/2"},
      {"the shop", [] { return kCrystalPack; }, 10, [this] { Raise(EVTID::SHOP_MAIN_OPEN, engine::Args(kCrystalPack)); },
       "CShopMainUI/CShopListPrefab/lb_storage", "(owned 10)", 9, "(owned 9)"},
      {"the item tip", [] { return kCrystalPack; }, 10,
       [this] { Raise(EVTID::ITEM_TIP_OPEN, engine::Args(kCrystalPack, "100", "200")); },
       "CItemTipUI/CItemTipPrefab/lb_num", "Owned: 10", 0, "Owned: 0"},
      {"the item-use tip", [] { return kCrystalPack; }, 10,
       [this] {
         // This tip is opened by a direct call with its item list and a callback for the chosen
         // item, where the other cases raise an event.
         eng_.Call("open", [] {
           auto* tip = dynamic_cast<CItemUseTipUI*>(CUIManage::Singleton().GetUIController(CItemUseTipUI::kTypeName));
           tip->OpenWithItemList({kCrystalPack}, [](const CItemOne&) {});
         });
       },
       "CItemUseTipUI/CItemUseTipPrefab/scl_list[0]/lb_name", "Crystal pack  (owned 10)", 9,
       "Crystal pack  (owned 9)"},
      {"the teleport confirmation", [] { return kTeleporter; }, 1,
       [this] { Raise(EVTID::SANDTABLE_DELIVERY_CONFIRM_OPEN, engine::Args(0, "118", "86")); },
       "CSandtableDeliveryConfirmUI/CSandtableDeliveryConfirmPrefab/lb_storage", "(owned 1)", 0, "(owned 0)"},
      {"the speed-up list", [] { return kSpeedUp; }, 6,
       [this] { Raise(EVTID::BUILDING_EXPEDITE_ITEM_OPEN, engine::Args(22, "0")); },
       "CBuildingExpediteItemUI/CBuildingComUsePrefab/scl_item[0]/lb_name", "Speed-up (5m)  (owned 6)", 5,
       "Speed-up (5m)  (owned 5)"},
      {"the speed-up tip", [] { return kSpeedUp; }, 6,
       [this] {
         // All six are chosen at first, so a push of 5 lowers both numbers and gives 5/5.
         Raise(EVTID::BUILDING_EXPEDITE_ITEM_USE_OPEN, engine::Args(kSpeedUp, "22", "0"));
       },
       "CBuildingExpediteItemUseUI/CBuildingExpediteUseTipPrefab/lb_item_num", "6/6", 5, "5/5"},
      {"the hero experience items", [] { return kHeroExp; }, 12,
       [this] { Raise(EVTID::HERO_EXPEDITE_ITEM_OPEN); },
       "CHeroExpItemUI/CHeroExpUseMainPrefab/CHeroUseExpItemPrefab_5003/lb_name",
       "Small hero experience  (owned 12)", 3, "Small hero experience  (owned 3)"},
      {"the hero experience tip", [] { return kHeroExp; }, 12,
       [this] { Raise(EVTID::HERO_USE_EXP_OPEN, engine::Args(kHero, std::to_string(kHeroExp))); },
       "CHeroUseExpItemUI/CHeroExpTipPrefab/lb_count", "12/12", 1, "1/1"},
      {"the hero's medals", &HeldCounts::MedalOfHero, 0,
       [this] { Raise(EVTID::HERO_DETAILS_MAIN_OPEN, engine::Args(kHero)); }, "CHeroDevelopUI/CHeroDevelopPrefab/lb_medal",
       "0/10", 4, "4/10"},
      {"an upgrade's item condition", [] { return kBuildingKit; }, 1,
       [this] {
         // The command post's level 11 needs two building kits.
         City({BuildingRec(1110), BuildingRec(2104), BuildingRec(2203, static_cast<uint32_t>(kNow + 86400)),
               BuildingRec(3103, 0, 1)});
         // The city set just above replaces the one from SetUp, and the loop does not put the old
         // one back, so a case added after this one would start with it. With one kit of two the
         // label's text carries markup around the held count, and at 2/2 it is plain.
         Raise(EVTID::BUILDING_UPGRADE_OPEN, engine::Args(11, "0"));
       },
       "CMainBuildingComUpgradeUICommandPost/CBuildingComUpgradePrefab/scl_list[10]/rlb_text",
       "/l:1/c#FF#FF#00#00</2", 2, "2/2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Screens of the case before are closed first, so that the label is read from a screen opened
    // with this case's count.
    CloseAll();
    const int32_t item = c.item();
    ASSERT_NE(item, 0);
    // A held count of 0 gives an empty store rather than an entry with count 0. The medals case
    // starts this way, and its push brings an item that the store did not have, taking the label
    // from 0/10 to 4/10.
    Items(c.held > 0 ? test_support::HeldItems{{item, c.held}} : test_support::HeldItems{});
    c.open();
    // Checking the text before the push shows that the later text came from the push and was not
    // there from the start.
    EXPECT_EQ(TextAt(c.path), c.opened);
    Push(item, c.pushed);
    EXPECT_EQ(TextAt(c.path), c.after);
  }
}

}  // namespace
