// The chat link that names a map object: by kind, the static content of its grid, its table id or
// its building row's name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "game/script/game_state_main.h"
#include "game/script/scene/hexagon_map_content/hexa_object.h"
#include "support/world_map_road.h"

namespace {

using namespace game;
using T = EHexaObjectType;

// Checks the text GetShareLinkName builds for an object: a prefix with a number, then a name or an
// id. The static content is put on the map first, and each case then creates an object through the
// factory on a chosen grid, since some links depend on what lies there.
class HexaShareLinkTest : public test_support::WorldMapRoad {};

TEST_F(HexaShareLinkTest, EachKindNamesItselfByItsContentItsTableIdOrItsBuilding) {
  // A restricted zone on (3, 3); nothing on (4, 4).
  Map().SetSceneHexaContentData({{.x = 3, .y = 3, .occupied_grids = {}, .resource_id = 8426}});
  Enter(EGameState::Main);
  const std::string zone = Map().GetContentInGrid(3, 3)->GetLanguageName();
  // With an empty name the expected links would shrink to the bare prefix and could match a failed
  // lookup.
  ASSERT_FALSE(zone.empty());
  struct Case {
    T type;
    int64_t tid;
    int x, y;
    std::string link;
  } cases[] = {
      {T::Decoration, 8426, 3, 3, ">/26>/" + zone},
      {T::Decoration, 8041, 4, 4, ">/26>/empty_block"},
      {T::None, 0, 3, 3, ">/26>/" + zone},
      {T::MainBase, 1, 5, 5, ">/26>/map_building_base"},
      {T::MainBase, 0, 5, 5, ">/26>/empty_block"},
      {T::Spectacle, 1000, 6, 6, ">/26>/map_building_fort_central"},
      {T::CollectionPoint, 1001, 7, 7, ">/25>/1001"},
      {T::AllianceCollectionPoint, 101, 8, 8, ">/11>/101"},
      {T::Nest, 301, 9, 9, ">/26>/empty_block"},
  };
  int n = 0;
  // The None case has tid 0 and still expects the zone's name, so that name comes from the grid
  // (3, 3). A main base with tid 0 ends at empty_block instead.
  for (const Case& c : cases) {
    SHexaObjectParam param;
    param.map = Map().hexa_map.get();
    param.uid = "90" + std::to_string(++n);
    param.type_id = c.type;
    param.tid = c.tid;
    param.grid_x = c.x;
    param.grid_y = c.y;
    param.alliance_id = "0";
    param.param_u64_1 = "0";
    const auto object = CHexaObject::Create(param);
    ASSERT_TRUE(object);
    EXPECT_EQ(object->GetShareLinkName(), c.link) << static_cast<int>(c.type) << " " << c.tid;
    object->Destroy();
  }
}

}  // namespace
