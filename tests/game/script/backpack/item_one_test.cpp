// The item model over small item tables: prices, corner marks, the reserve rule, recipes, texts
// and malformed rows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/common_function.h"
#include "game/login_res/common/language.h"
#include "game/script/common/game_wov.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/backpack/item_one.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/script/game_client_access.h"
#include "game/script/player/player_attribute.h"
#include "support/owned_heroes.h"
#include "support/game_road.h"

namespace {

using namespace game;
using game_client::Pack;
using namespace ::testing;

// Feeds item rows through the bag's item lookup and the free item functions, then checks the
// values read back. Tests that need exact figures join this header, their own rows and an end line
// into a table that takes the place of item.wov. The other tests use the sample table loaded in
// SetUp, or call a parsing function on a bare string. The bag, the language texts and the player's
// attributes are shared game state, so a table must be replaced before its items are looked up.
constexpr const char* kHeader =
    "wov 1\nId:INT\tType:STRING\tUse:INT\tBuff_ID:INT\tSale:INT\tParameter:INT\tValue:INT\tValue_diamonds:INT\t"
    "Shop_mult:STRING\tIcon:STRING\tName:STRING\tDesc:STRING\tGet:STRING\tDisplay_num:INT\n";

class ItemOneTest : public test_support::GameRoad {
 protected:
  void SetUp() override {
    BootToLogin();
    LoadGame();
    CLanguageMgr::Get().AddFileByResource("/language/lang_materials.xml");
    CLanguageMgr::Get().AddFileByResource("/language/lang_heroes.xml");
  }
  // Rows are tab-separated in the header's column order, and each needs its own newline because
  // "end" is appended directly. A failed ASSERT here leaves only this helper; the calling test
  // runs on.
  void Items(const std::string& rows) {
    ASSERT_TRUE(CWovAccessorFinder::Get().ReplaceFromServer("item.wov", std::string(kHeader) + rows + "end\n"));
  }
  // Finds items by table id whether or not the bag holds them, so price and recipe tests need no
  // stock.
  ItemPtr Item(int id) { return Pack().FindItemById(id); }
};

TEST_F(ItemOneTest, CornerMarksByDisplayKind) {
  // Kind 1 cuts rather than rounds: 1999 gives 1K and 999999 still gives 999K. Kind 2 reads
  // seconds and keeps the largest whole unit, so 5400 is 1h and 90000 (25 hours) is 1d. Kind 3 is
  // a percentage. An amount of 0 and the kinds 0 and 4 give no mark.
  struct Case {
    int64_t parameter, display;
    const char* mark;
  } cases[] = {
      {999, 1, "999"},       {1000, 1, "1K"},     {1999, 1, "1K"},      {999999, 1, "999K"}, {1000000, 1, "1M"},
      {2500000, 1, "2M"},    {5400, 2, "1h"},     {90000, 2, "1d"},     {59, 2, "59s"},      {25, 3, "25%"},
      {0, 1, ""},            {500, 0, ""},        {500, 4, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(g_fnItemCornerMark(c.parameter, c.display), c.mark) << c.parameter << " " << c.display;

  // A held item and a count-0 one of the same id show the same mark.
  Items("1\t3,1\t1\t0\t1\t5400\t1\t1\t1,1\ti\tn\td\t2\t2\n");
  Pack().CreateItem(1, 4);
  EXPECT_EQ(Item(1)->GetItemConnerMark(), "1h");
  EXPECT_EQ(g_fnMakeItem(1, 0)->GetItemConnerMark(), "1h");
}

// A pack's corner mark cuts its amount down to whole thousands; the sample's packs hold amounts
// whose mark reads the figure the resource bar would write for them, and their descriptions name
// that amount.
TEST_F(ItemOneTest, TheSampleAmountPacksReadOneShortFigureEverywhere) {
  ASSERT_NE(wov_item, nullptr);
  const int rows = wov_item->GetRowCount().value_or(0);
  int packs = 0;
  // Table rows count from 1, so the last row number is included.
  for (int row = 1; row <= rows; ++row) {
    const WovRecordPtr data = wov_item->GetRowDataSafe(row);
    if (!data || data->GetInt("Display_num").value_or(0) != 1) continue;
    ++packs;
    const ItemPtr item = Item(static_cast<int>(data->id()));
    ASSERT_NE(item, nullptr) << data->id();
    const int64_t amount = item->GetItemParameter();
    EXPECT_EQ(item->GetItemConnerMark(), convertUnit(amount)) << "item " << data->id() << " holds " << amount;
    const std::string desc = item->GetItemDesc();
    // A description without a digit names no amount and is let through.
    if (desc.find_first_of("0123456789") != std::string::npos) {
      EXPECT_THAT(desc, ::testing::HasSubstr(g_fnNumberToSeparatorString(amount))) << "item " << data->id();
    }
  }
  // Without this the test would pass on a table that has no amount packs, since the loop would
  // check nothing.
  EXPECT_GT(packs, 0);
}

TEST_F(ItemOneTest, PricesFollowTheMultipliersAndTheSellValueRoundsUpOnce) {
  // Shop_mult holds the gold multiplier first and the diamond one second. Item 1 has "0,2": gold
  // is switched off, while diamonds cost 5 x 2 = 10.
  Items("1\t2,1\t1\t0\t1\t100\t10\t5\t0,2\ti\tn\td\t2\t1\n"
        "2\t2,1\t1\t0\t1\t100\t7\t0\t1,1\ti\tn\td\t2\t1\n");
  // Row 50 supplies the percentage in the sell value, here 30.
  ASSERT_TRUE(CWovAccessorFinder::Get().ReplaceFromServer("parameter.wov", "wov 1\nId:INT\tValue:INT\n50\t30\nend\n"));
  const int gold = static_cast<int>(EPriceType::Gold), diamond = static_cast<int>(EPriceType::Diamond);
  ItemPtr a = Item(1);
  EXPECT_FALSE(a->IsPriceTypeValid(gold));
  EXPECT_TRUE(a->IsPriceTypeValid(diamond));
  // A multiplier of 0 makes the price type invalid but still reads as a discount of 1, so the gold
  // unit price stays at 10 instead of dropping to 0.
  EXPECT_EQ(a->GetPriceDiscount(gold), 1);
  EXPECT_EQ(a->GetDiscountUnitPrice(gold), 10);
  EXPECT_EQ(a->GetDiscountUnitPrice(diamond), 10);
  EXPECT_EQ(a->GetPriceIcon(gold), "/image/gui_2/icon_0_jinbi.png");
  EXPECT_EQ(a->GetPriceIcon(3), std::nullopt);
  EXPECT_EQ(a->GetDiscountUnitPrice(3), std::nullopt);
  // 7 x 30 x 0.01 x 1 x 3 = 6.3
  EXPECT_EQ(Item(2)->CalcShopValue(gold, 3), 7);
  // 7 x 30 x 0.01 x 10 is exactly 21. Rounding up per piece would turn 2.1 into 3 and give 30, so
  // the rounding belongs on the total.
  EXPECT_EQ(Item(2)->CalcShopValue(gold, 10), 21);
}

TEST_F(ItemOneTest, MalformedTypeOrMultiplierGivesTypeZeroAndNoPriceWithALine) {
  // Row 1 breaks Type, row 2 breaks Shop_mult, row 3 breaks both, and row 4 is the well-formed
  // control.
  Items("1\t2\t1\t0\t1\t100\t10\t5\t1,1\ti\tn\td\t2\t1\n"
        "2\t2,1\t1\t0\t1\t100\t10\t5\t2;3\ti\tn\td\t2\t1\n"
        "3\tx,4\t1\t0\t1\t100\t10\t5\t,1\ti\tn\td\t2\t1\n"
        "4\t2,1\t1\t0\t1\t100\t10\t5\t1,1\ti\tn\td\t2\t1\n");
  eng_.console().Clear();
  const int gold = static_cast<int>(EPriceType::Gold), diamond = static_cast<int>(EPriceType::Diamond);
  // One bad column spoils both results: item 1 has good multipliers but no valid price, and item 2
  // has a good Type but reads as type 0.
  for (int id : {1, 2, 3}) {
    ItemPtr item = Item(id);
    EXPECT_EQ(item->GetType(), 0) << id;
    EXPECT_EQ(item->GetSubType(), 0) << id;
    EXPECT_FALSE(item->IsPriceTypeValid(gold)) << id;
    EXPECT_FALSE(item->IsPriceTypeValid(diamond)) << id;
  }
  EXPECT_EQ(Item(4)->GetType(), 2);
  EXPECT_TRUE(Item(4)->IsPriceTypeValid(gold));
  EXPECT_THAT(eng_.console().Lines(), ::testing::Contains("CItemOne: item 1 Type \"2\" is not two whole numbers"));
  EXPECT_THAT(eng_.console().Lines(), ::testing::Contains("CItemOne: item 2 Shop_mult \"2;3\" is not two whole numbers"));
  // A malformed row is in no typed list.
  g_game_client->mgr_back_pack->InitFromGameMessage({});
  // Item 2's own Type is a readable material type, so the list size of 1 shows that its bad
  // multiplier alone keeps it out.
  g_game_client->mgr_back_pack->CreateItem(2, 1);
  g_game_client->mgr_back_pack->CreateItem(4, 1);
  EXPECT_EQ(g_game_client->mgr_back_pack->GetItemList(static_cast<int>(EItemType::Material)).size(), 1u);
}

TEST_F(ItemOneTest, RecipesAreReadFromAGetThatBeginsWithThree) {
  // The first two numbers are a prefix; pairs of id and count start at the third.
  EXPECT_THAT(g_fnParseItemRecipe("3,1,2001,5,2002,3"), ElementsAre(Pair(2001, 5), Pair(2002, 3)));
  // At most three pairs are read, so the trailing 7,8 is dropped.
  EXPECT_THAT(g_fnParseItemRecipe("3,1,1,2,3,4,5,6,7,8"), ElementsAre(Pair(1, 2), Pair(3, 4), Pair(5, 6)));
  EXPECT_THAT(g_fnParseItemRecipe("2"), IsEmpty());
  EXPECT_THAT(g_fnParseItemRecipe("1,1,2001,5"), IsEmpty());
  // An id without its count ends the recipe.
  EXPECT_THAT(g_fnParseItemRecipe("3,1,2001,5,2002"), ElementsAre(Pair(2001, 5)));
  EXPECT_THAT(g_fnParseItemRecipe("3,1,x,5"), IsEmpty());
  EXPECT_THAT(Item(6001)->GetItemComposeList(), ElementsAre(Pair(5001, 5), Pair(3001, 3)));
  EXPECT_THAT(Item(3001)->GetItemComposeList(), IsEmpty());
}

TEST_F(ItemOneTest, WithoutReserveRoomEveryReserveItemIsUnusable) {
  CPlayerAttribute& player = *g_game_client->player_attribute;
  CProtoPlayerPropertiesList list;
  CProtoPlayerProperties& cap = list.AddPlayerProperties();
  // This property is the reserve's upper limit, 1000 here.
  cap.PropertyId = 2001;
  cap.Val = 1000;
  player.GetPlayerPropertiesWOV();
  player.GetPlayerPropertiesDisplayWOV();
  player.HandleSynProperties(&list);
  // The room left is 1000 minus the amount: 1000 leaves none and 300 leaves 700.
  const auto reserve_at = [&](int32_t amount) {
    CProtoAttribute a;
    a.Reserve = amount;
    a.ReserveInc = 0;
    player.HandleInitAttribute(a);
  };
  // Reserve packs 2401 (500) and 2402 (5000); speed-up 3001 is no reserve item.
  reserve_at(1000);
  EXPECT_FALSE(Item(2401)->CanUse());
  EXPECT_FALSE(Item(2402)->CanUse());
  EXPECT_TRUE(Item(3001)->CanUse());
  // Room 700: the small pack fits, the large one is the first that overfills, so both are offered.
  reserve_at(300);
  EXPECT_TRUE(Item(2401)->CanUse());
  EXPECT_TRUE(Item(2402)->CanUse());
  EXPECT_FALSE(Item(701)->CanUse());  // Use 0
}

TEST_F(ItemOneTest, FragmentsAreNamedAfterTheirHeroOrBaseItem) {
  EXPECT_EQ(Item(701)->GetItemName(), "{1} shard");
  // Even an empty list of owned heroes brings the hero data, so the shard's {1} can be filled with
  // a hero the player does not own.
  test_support::OwnHeroes({});
  EXPECT_EQ(Item(701)->GetItemName(), "Ada shard");
  EXPECT_EQ(Item(701)->GetItemDesc(), "A shard of Ada.");
  EXPECT_EQ(Item(5001)->GetItemName(), "Speed-up (5m) fragment");
  EXPECT_EQ(EItemTypeLanuage(5), "hero_material_props");
  EXPECT_EQ(EItemTypeLanuage(6), "");
}

}  // namespace
