// The outdoor building table: opened on first use from the resource root, an accessor opened
// elsewhere on the file served first, opened anew once the tables were let go, and absent
// without its file.
#include "game/script/battle/outdoor_building_wov.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "support/temp_assets.h"

namespace {

using namespace game;

class OutdoorBuildingWovTest : public ::testing::Test {
 protected:
  ~OutdoorBuildingWovTest() override { CWovAccessorFinder::Get().Clear(); }
  test_support::TempAssets assets_;
  engine::Engine eng_{{.resource_root = assets_.root()}};
};

TEST_F(OutdoorBuildingWovTest, OpensOnFirstUseAndServesAnAccessorOpenedElsewhereFirst) {
  EXPECT_TRUE(g_fnOutdoorBuildingHasType(31));
  EXPECT_FALSE(g_fnOutdoorBuildingHasType(401));
  CWovAccessor* first = g_fnGetOutdoorBuildingWov();
  EXPECT_EQ(g_fnGetOutdoorBuildingWov(), first) << "opened once";

  auto elsewhere = std::make_unique<CWovAccessor>("outdoor_building.wov", false);
  ASSERT_TRUE(elsewhere->LoadMessageBaseData("outdoor_building.wov", "wov 1\nId:INT\n77\nend\n"));
  EXPECT_EQ(g_fnGetOutdoorBuildingWov(), elsewhere.get()) << "the finder's latest";
  EXPECT_TRUE(g_fnOutdoorBuildingHasType(77));
  EXPECT_FALSE(g_fnOutdoorBuildingHasType(31)) << "the server's copy reached every accessor of the file";
  elsewhere.reset();
  EXPECT_EQ(g_fnGetOutdoorBuildingWov(), first);
}

TEST_F(OutdoorBuildingWovTest, OpensAnewOnceTheTablesWereLetGoAndIsAbsentWithoutItsFile) {
  EXPECT_TRUE(g_fnOutdoorBuildingHasType(31));
  assets_.Write("/wov/outdoor_building.wov", "wov 1\nId:INT\n55\nend\n");
  CWovAccessorFinder::Get().Clear();
  EXPECT_TRUE(g_fnOutdoorBuildingHasType(55));
  EXPECT_FALSE(g_fnOutdoorBuildingHasType(31));

  assets_.Remove("/wov/outdoor_building.wov");
  CWovAccessorFinder::Get().Clear();
  EXPECT_EQ(g_fnGetOutdoorBuildingWov(), nullptr);
  EXPECT_FALSE(g_fnOutdoorBuildingHasType(55));
}

}  // namespace
