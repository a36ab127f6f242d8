/*
 * Checks free functions that turn packed spot ids into grid coordinates, pair currencies with
 * backpack resources and read data modules from the resource root. Input that cannot be converted
 * gives an empty optional. For data modules, the console must also hold exactly one line naming
 * the path and the reason.
 */
#include "game/script/common/common_function.h"

#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "support/temp_assets.h"

namespace {

using namespace ::testing;
using G = game::GridMapXY;

class GameCommonFunctionTest : public ::testing::Test {
 protected:
  // The engine takes its resource root from assets_, so assets_ must stay declared first: members
  // are built in declaration order.
  GameCommonFunctionTest() : eng_({.resource_root = assets_.root()}) {}
  test_support::TempAssets assets_;
  engine::Engine eng_;
};

// Packs a position as the id does: each coordinate is shifted by 10000 and x takes the places
// above the lowest five digits. Spot(1, 2) is 10001 * 100000 + 10002 = 1000110002.
int64_t Spot(int64_t x, int64_t y) { return (x + 10000) * 100000 + (y + 10000); }

TEST_F(GameCommonFunctionTest, SpotIdsUnpackToGridCoordinates) {
  // Id 0 is a special case: the arithmetic alone would give -10000, -10000, but the origin is
  // expected. For -5 the quotient is floored to -1 and the remainder is 99995, hence x = -10001
  // and y = 89995. Truncating division would give other values.
  const std::pair<int64_t, G> cases[] = {
      {10001LL * 100000 + 10002, G{1, 2}}, {0, G{0, 0}},          {Spot(-9999, -10000), G{-9999, -10000}},
      {Spot(-1, -1), G{-1, -1}},           {Spot(250, 0), G{250, 0}}, {Spot(7, 89999), G{7, 89999}},
      {-5, G{-10001, 89995}},  // below every position: floored like the packing
      // the ends of the range unpack without overflow
      {std::numeric_limits<int64_t>::min(), G{-92233720378548, 14192}},
      {std::numeric_limits<int64_t>::max(), G{92233720358547, 65807}},
  };
  for (const auto& [id, xy] : cases) EXPECT_EQ(game::g_fnSpotIdToGridMapXY(id), xy) << id;
}

TEST_F(GameCommonFunctionTest, SpotIdTextMustBeAnInteger) {
  EXPECT_THAT(game::g_fnSpotIdToGridMapXY(std::string_view("1000110002")), Optional(G{1, 2}));
  EXPECT_THAT(game::g_fnSpotIdToGridMapXY(std::string_view("0")), Optional(G{0, 0}));
  // The whole text must be one integer: a valid start as in "1000110002.5" is not enough, an
  // exponent is refused, and the last entry has twenty digits, more than int64_t can hold.
  for (const char* bad : {"abc", "", "1000110002.5", "1e9", "99999999999999999999"})
    EXPECT_EQ(game::g_fnSpotIdToGridMapXY(std::string_view(bad)), std::nullopt) << bad;
}

TEST_F(GameCommonFunctionTest, CurrencyAndBackpackResourceKinds) {
  using C = game::ECurrencyType;
  using R = game::EResourceInBackpackType;
  // Only four currencies have a backpack counterpart. The cast 77 stands for a value outside the
  // table, which must give nothing rather than a default.
  const std::pair<C, std::optional<R>> cases[] = {
      {C::Resource1, R::Res1},      {C::Resource2, R::Res2},     {C::Resource3, R::Res3},
      {C::Reserve, R::Reserve},     {C::Gold, std::nullopt},     {C::Diamond_All, std::nullopt},
      {C::Diamond_Buy, std::nullopt}, {C::Diamond_Sys, std::nullopt}, {static_cast<C>(77), std::nullopt},
  };
  for (const auto& [currency, resource] : cases) {
    EXPECT_EQ(game::g_fnGetResInBackpackByCurrencyType(currency), resource) << static_cast<int>(currency);
    // The way back is checked only where a resource exists, so each pair must convert both ways.
    if (resource) {
      EXPECT_THAT(game::g_fnGetCurrencyTypeByResInBackpack(*resource), Optional(currency));
    }
  }
  EXPECT_EQ(game::g_fnGetCurrencyTypeByResInBackpack(static_cast<R>(9)), std::nullopt);
}

TEST_F(GameCommonFunctionTest, DataModuleIsReadAsData) {
  assets_.Write("/new_scene_content/main_sandtable",
                R"({"g_scene_content": [{"key": "camera", "value": {"zoom": 1.5, "max_zoom": 2.5}}]})");
  auto module = game::g_fnDofileInResource("/new_scene_content/main_sandtable");
  // A fatal check, because the next line dereferences the optional; content then refers into
  // module, which has to stay alive.
  ASSERT_TRUE(module);
  const auto& content = module->at("g_scene_content");
  ASSERT_EQ(content.size(), 1u);
  EXPECT_EQ(content[0]["key"], "camera");
  EXPECT_DOUBLE_EQ(content[0]["value"]["zoom"].get<double>(), 1.5);
  EXPECT_EQ(eng_.console().Count(), 0u);
}

TEST_F(GameCommonFunctionTest, BadDataModulesGiveNothingAndOneLine) {
  // Two different failures share one message: this text is cut off and does not parse, while
  // "/list" is valid JSON but an array instead of an object.
  assets_.Write("/broken", R"({"g_hexa_occupied_data": [)");
  assets_.Write("/list", "[1, 2]");
  struct Case {
    const char* path;
    const char* line;
  };
  // The second path enters a folder, returns to the root and then climbs once more, so looking
  // only at the start of a path would miss it.
  const Case cases[] = {
      {"/../outside", "g_fnDofileInResource: \"/../outside\" leaves the resource root"},
      {"/a/../../outside", "g_fnDofileInResource: \"/a/../../outside\" leaves the resource root"},
      {"/missing", "g_fnDofileInResource: \"/missing\" cannot be read"},
      {"/wov", "g_fnDofileInResource: \"/wov\" cannot be read"},  // a folder
      {"/broken", "g_fnDofileInResource: \"/broken\" is not a data module"},
      {"/list", "g_fnDofileInResource: \"/list\" is not a data module"},
  };
  for (const auto& c : cases) {
    // Cleared in each round, so the single expected line can only come from the current path.
    eng_.console().Clear();
    EXPECT_EQ(game::g_fnDofileInResource(c.path), std::nullopt) << c.path;
    EXPECT_THAT(eng_.console().Lines(), ::testing::ElementsAre(c.line));
  }
}

}  // namespace
