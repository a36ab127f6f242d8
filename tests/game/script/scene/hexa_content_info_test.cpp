// Map content: kinds and their rules, footprints, names, and the relation colour blocks.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "game/script/common/game_wov.h"
#include "game/script/scene/hexagon_map_content/hexa_content_info.h"
#include "support/game_road.h"
#include "support/temp_assets.h"

namespace {

using namespace game;

// Checks the content rows behind CHexaContentInfo, the footprint offsets behind
// hexa_content_info::Footprint and the two colour block functions against fixed expectations. The
// fixture loads the game with the map language table, because names and descriptions are looked up
// there. The content tests go through GetInfo, which keeps the rows it finds, and read footprints
// either through the row or directly by id. The module and colour tests do without the fixture;
// the module test builds an engine of its own for each text.
class HexaContentInfoTest : public test_support::GameRoad {
 protected:
  void SetUp() override { LoadGameAt(1'700'000'000, {"/language/lang_map.xml"}); }
};

TEST_F(HexaContentInfoTest, KindsGiveTheirRulesAndNames) {
  // name_key is the language key and desc the text shown for it. Both are empty where the content
  // has no name to show, which is no error.
  struct Case {
    int64_t id;
    bool replaceable, coverable, decoration;
    std::string name_key, desc;
  };
  const Case cases[] = {
      {9000, false, false, false, "", ""},                                   // spectacular
      {8426, false, true, true, "map_static_forbidden", "Forbidden ground"},  // restricted zone
      {8100, false, false, false, "", ""},                                   // alliance resource point
      {8405, true, false, true, "map_static_trees", "Woods"},                // replaceable
      {8031, false, false, true, "map_static_rock", "Rocks"},                // irreplaceable
      {8041, false, true, true, "", ""},                                     // surface decoration
      {8427, true, false, true, "", ""},  // its static object row is missing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const CHexaContentInfo* info = CHexaContentInfo::GetInfo(c.id);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Replaceable(), c.replaceable);
    EXPECT_EQ(info->Coverable(), c.coverable);
    EXPECT_EQ(info->IsDecoration(), c.decoration);
    EXPECT_EQ(info->GetLanguageName(), c.name_key);
    EXPECT_EQ(info->GetDesc(), c.desc);
    // Compares addresses, not contents: the second lookup has to return the very object of the
    // first.
    EXPECT_EQ(CHexaContentInfo::GetInfo(c.id), info);  // cached
  }
  EXPECT_EQ(CHexaContentInfo::GetInfo(9000)->GetArt(), "/image/map/nest.png");
}

TEST_F(HexaContentInfoTest, OnlyAnAllianceResourcePointHasANameAndIcon) {
  const auto [name, icon] = CHexaContentInfo::GetInfo(8100)->GetLeagueResourceNameAndIcon();
  EXPECT_EQ(name, "Alliance mine Lv.3");
  EXPECT_EQ(icon, std::optional<std::string>(""));  // no icon is rendered
  // The zone has a language name of its own, yet here its name is empty and its icon is an absent
  // optional. That differs from the mine, whose icon is present but an empty string.
  const auto [zone_name, zone_icon] = CHexaContentInfo::GetInfo(8426)->GetLeagueResourceNameAndIcon();
  EXPECT_EQ(zone_name, "");
  EXPECT_FALSE(zone_icon.has_value());
}

TEST_F(HexaContentInfoTest, AnIdWithoutRowIsNotCachedAndIsFoundOnceTheTableHasIt) {
  // The miss has to come first. If GetInfo stored the null for 7777, the lookup after the load
  // would still give null.
  EXPECT_EQ(CHexaContentInfo::GetInfo(7777), nullptr);
  ASSERT_TRUE(wov_hexa_content_info->LoadMessageBaseData(
      "map_content.wov", "wov 1\nId:INT\tType:INT\tParameter_1:INT\tImage:STRING\n7777\t6\t0\t/image/x.png\nend\n"));
  const CHexaContentInfo* info = CHexaContentInfo::GetInfo(7777);
  ASSERT_NE(info, nullptr);
  // Type 6 is the surface decoration kind, which may be covered, so the answer shows that the new
  // row was really read.
  EXPECT_TRUE(info->Coverable());
}

TEST_F(HexaContentInfoTest, FootprintsOfTheSampleTable) {
  EXPECT_EQ(CHexaContentInfo::GetInfo(9000)->GetOccupiedCubes().size(), 19u);
  // An id without an entry covers its anchor alone.
  ASSERT_NE(CHexaContentInfo::GetInfo(8100), nullptr);
  EXPECT_EQ(CHexaContentInfo::GetInfo(8100)->GetOccupiedCubes(), (HexaFootprint{{0, 0, 0}}));
  struct Case {
    int64_t id;
    size_t cells;
  };
  const Case cases[] = {{8041, 1}, {8418, 1}, {8032, 7},  {8426, 7},  {8031, 19}, {8405, 8},  {8335, 3},
                        {8428, 8}, {8400, 24}, {8401, 21}, {8402, 27}, {8421, 20}, {8422, 28}, {8425, 27}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Footprint gives null for an id without an entry, while GetOccupiedCubes falls back to the
    // anchor, so a direct caller has to check the pointer.
    const HexaFootprint* footprint = hexa_content_info::Footprint(c.id);
    ASSERT_NE(footprint, nullptr);
    EXPECT_EQ(footprint->size(), c.cells);
    std::set<std::tuple<int, int, int>> seen;
    for (const engine::HexCube& cube : *footprint) {
      // Cube coordinates name a hexagon only if they add up to 0; (0, -1, 1) does, (1, 0, 0) does
      // not.
      EXPECT_EQ(cube.x + cube.y + cube.z, 0);
      // The largest absolute coordinate is the distance from the anchor in steps, so no footprint
      // of these cases reaches farther than 4 steps.
      EXPECT_LE(std::max({std::abs(cube.x), std::abs(cube.y), std::abs(cube.z)}), 4);
      seen.insert({cube.x, cube.y, cube.z});
    }
    // The set drops repeated offsets, so a cell listed twice would leave it smaller than the
    // footprint.
    EXPECT_EQ(seen.size(), footprint->size());
  }
  // The table gives the offset as it stands, even where the single cell lies beside the anchor.
  EXPECT_EQ(*hexa_content_info::Footprint(8418), (HexaFootprint{{0, -1, 1}}));
  EXPECT_EQ(hexa_content_info::Footprint(8335)->front(), (engine::HexCube{-1, 0, 1}));  // not the anchor
  EXPECT_EQ(hexa_content_info::Footprint(1234), nullptr);
}

TEST(HexaFootprintFileTest, AModuleThatDoesNotDecodeLeavesEveryContentOnItsAnchorWithOneLine) {
  struct Case {
    std::string module;
    std::string line;
  };
  // Each text holds one fault. The offset [99,-99,0] adds up to 0 and is still refused, so the
  // same message also stands for an offset that is too far out.
  const Case cases[] = {
      {R"({"other":{}})", "no table g_hexa_occupied_data"},
      {R"({"g_hexa_occupied_data":{"x1":[[0,0,0]]}})", "id \"x1\" is not a number"},
      {R"({"g_hexa_occupied_data":{"5":[]}})", "id 5: not a list of 1 to 1024 offsets"},
      {R"({"g_hexa_occupied_data":{"5":[[1,0,0]]}})", "id 5: an offset is not three whole numbers with the sum 0"},
      {R"({"g_hexa_occupied_data":{"5":[[0,0]]}})", "id 5: an offset is not three whole numbers with the sum 0"},
      {R"({"g_hexa_occupied_data":{"5":[[0.5,-0.5,0]]}})", "id 5: an offset is not three whole numbers with the sum 0"},
      {R"({"g_hexa_occupied_data":{"5":[[99,-99,0]]}})", "id 5: an offset is not three whole numbers with the sum 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.module);
    test_support::TempAssets assets;
    assets.Write("/hexa_occupied_data", c.module);
    // The engine takes the temporary directory as its resource root, so the module has to be
    // written before Init reads it. Since assets is declared first, it also outlives the engine.
    engine::Engine eng({.manual_clock = true, .resource_root = assets.root()});
    hexa_content_info::Init();
    EXPECT_TRUE(eng.console().Has("hexa_content_info: \"/hexa_occupied_data\" refused: " + c.line))
        << eng.console().Lines().back();
    // The refusal must be the only line on the console, so a fault may not be reported a second
    // time.
    EXPECT_EQ(eng.console().Count(), 1u);
    EXPECT_EQ(hexa_content_info::Footprint(5), nullptr);
    hexa_content_info::Reset();
  }
}

TEST(ColorBlockTest, ColoursByRelationAndType) {
  using R = ERoleRelation;
  using T = EHexaObjectType;
  struct Case {
    R relation;
    T type;
    std::optional<EBlockColor> colour;
  };
  // The type matters as much as the relation: Self is green on a main base but has no colour on an
  // alliance collection point, and Hatred goes from dark red to none in the same way. A relation
  // outside the enum, here 42, gives no colour instead of a default one.
  const Case cases[] = {
      {R::Self, T::MainBase, EBlockColor::Green},
      {R::SameAlliance, T::CollectionPoint, EBlockColor::Blue},
      {R::FriendAlliance, T::Spectacle, EBlockColor::Purple},
      {R::NoAlliance, T::MainBase, EBlockColor::PaleRed},
      {R::NeutralAlliance, T::MainBase, EBlockColor::PaleRed},
      {R::HostileAlliance, T::MainBase, EBlockColor::DarkRed},
      {R::Hatred, T::MainBase, EBlockColor::DarkRed},
      {R::None, T::MainBase, std::nullopt},
      {R::Self, T::AllianceCollectionPoint, std::nullopt},
      {R::SameAlliance, T::AllianceCollectionPoint, EBlockColor::Blue},
      {R::FriendAlliance, T::AllianceCollectionPoint, EBlockColor::Purple},
      {R::NeutralAlliance, T::AllianceCollectionPoint, std::nullopt},
      {R::HostileAlliance, T::AllianceCollectionPoint, EBlockColor::DarkRed},
      {R::Hatred, T::AllianceCollectionPoint, std::nullopt},
      {static_cast<R>(42), T::MainBase, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.relation) << " " << static_cast<int>(c.type));
    EXPECT_EQ(g_fnGetColorBlockColor(c.relation, c.type), c.colour);
  }
  EXPECT_EQ(g_fnGetColorBlockImage(EBlockColor::PaleRed), "/image/gui_2/biaoji_qian.png");
  // A colour value without an image gives an empty path.
  EXPECT_EQ(g_fnGetColorBlockImage(static_cast<EBlockColor>(6)), "");
}

}  // namespace
