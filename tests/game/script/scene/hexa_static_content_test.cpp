// The static map content reader: good and bad module texts, and the shipped file.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/hexmap/hex_map.h"
#include "game/script/common/common_function.h"
#include "game/script/scene/hexagon_map_content/hexa_content_info.h"
#include "game/script/scene/hexagon_map_content/hexa_static_content.h"
#include "support/game_road.h"

namespace {

using namespace game;
using Grids = std::vector<std::pair<int, int>>;

// Checks the reader of the static map content, first on small texts and then on the file the game
// ships. Parse gives either the whole list or nothing together with a reason, so the first two
// tests compare entries field by field and reasons word for word. The last test takes each entry
// of the file through CHexaContentInfo to its footprint, and holds the listed grids against that
// footprint, the map's ground flags and the other entries.
struct Expected {
  int x, y;
  Grids grids;
  int64_t id;
};

TEST(HexaStaticContentTest, GoodTextsGiveTheirEntriesInFileOrder) {
  struct Case {
    std::string text;
    std::vector<Expected> entries;
  };
  // The last text uses both ends of the int range as coordinates and the largest accepted id. One
  // step beyond either end is among the refused texts of the next test.
  const Case cases[] = {
      {R"({"hexa_objects": []})", {}},
      {R"({"hexa_objects": [{"offset": {"x": 3, "y": -4}, "resource_id": 8041}]})", {{3, -4, {{3, -4}}, 8041}}},
      // Listed grids are kept as they stand, in their order; an empty list means the anchor alone.
      {R"({"hexa_objects": [{"offset": {"x": 0, "y": 1}, "occupied_grids": [{"x": 0, "y": 0}, {"x": 0, "y": 1}],
           "resource_id": 8418}, {"offset": {"x": 5, "y": 5}, "occupied_grids": [], "resource_id": 7}]})",
       {{0, 1, {{0, 0}, {0, 1}}, 8418}, {5, 5, {{5, 5}}, 7}}},
      // Two entries on one grid stay two; fields of no meaning here are passed over.
      {R"({"note": 1, "hexa_objects": [{"offset": {"x": 1, "y": 1}, "resource_id": 2, "name": "a"},
           {"offset": {"x": 1, "y": 1, "z": 9}, "resource_id": 3}]})",
       {{1, 1, {{1, 1}}, 2}, {1, 1, {{1, 1}}, 3}}},
      {R"({"hexa_objects": [{"offset": {"x": -2147483648, "y": 2147483647}, "resource_id": 2147483647}]})",
       {{INT_MIN, INT_MAX, {{INT_MIN, INT_MAX}}, INT_MAX}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string why;
    const auto entries = hexa_static_content::Parse(c.text, &why);
    ASSERT_TRUE(entries.has_value()) << why;
    // Asserted before the loop, because the loop uses one index for both lists.
    ASSERT_EQ(entries->size(), c.entries.size());
    for (size_t i = 0; i < entries->size(); ++i) {
      const SHexaContentEntry& got = (*entries)[i];
      EXPECT_EQ(got.x, c.entries[i].x);
      EXPECT_EQ(got.y, c.entries[i].y);
      EXPECT_EQ(got.occupied_grids, c.entries[i].grids);
      EXPECT_EQ(got.resource_id, c.entries[i].id);
    }
  }
}

TEST(HexaStaticContentTest, AnyFaultRefusesTheWholeFileNamingTheEntryAndField) {
  const std::string kOffset = "offset is not a grid {x, y} of whole numbers in the int range";
  const std::string kId = "resource_id is not a whole number from 1 to 2147483647";
  const std::string good = R"({"offset": {"x": 1, "y": 2}, "resource_id": 8041})";
  // Puts the entry under test behind a good one. This shows that the good entry is not returned on
  // its own, and that the message counts entries from 1.
  const auto second = [&](const std::string& entry) { return R"({"hexa_objects": [)" + good + ", " + entry + "]}"; };
  struct Case {
    std::string text, why;
  };
  // Several values would pass if they were converted first and checked later: 18446744073709551615
  // narrowed to an int would be -1, a valid coordinate, and 8041.0 would become a valid id. The
  // reader therefore has to look at the kind and range of the number as written.
  const Case cases[] = {
      {"", "not a data module"},
      {"hexa_objects = {}", "not a data module"},
      {R"([{"offset": {"x": 1, "y": 2}}])", "not a data module"},
      {R"({"hexa_objects": [)", "not a data module"},
      {R"({"other": []})", "no list hexa_objects"},
      {R"({"hexa_objects": {"1": {}}})", "no list hexa_objects"},
      {R"({"hexa_objects": [7]})", "entry 1: is not an object"},
      {second(R"({"resource_id": 8041})"), "entry 2: " + kOffset},
      {second(R"({"offset": [1, 2], "resource_id": 8041})"), "entry 2: " + kOffset},
      {second(R"({"offset": {"x": 1}, "resource_id": 8041})"), "entry 2: " + kOffset},
      {second(R"({"offset": {"x": 1.5, "y": 2}, "resource_id": 8041})"), "entry 2: " + kOffset},
      {second(R"({"offset": {"x": "1", "y": 2}, "resource_id": 8041})"), "entry 2: " + kOffset},
      {second(R"({"offset": {"x": 2147483648, "y": 2}, "resource_id": 8041})"), "entry 2: " + kOffset},
      {second(R"({"offset": {"x": 1, "y": -2147483649}, "resource_id": 8041})"), "entry 2: " + kOffset},
      {second(R"({"offset": {"x": 1, "y": 18446744073709551615}, "resource_id": 8041})"), "entry 2: " + kOffset},
      {second(R"({"offset": {"x": 1, "y": 2}, "occupied_grids": {"x": 1, "y": 2}, "resource_id": 8041})"),
       "entry 2: occupied_grids is not a list"},
      {second(R"({"offset": {"x": 1, "y": 2}, "occupied_grids": [{"x": 1, "y": 2}, {"x": 1}], "resource_id": 8041})"),
       "entry 2: occupied grid 2 is not a grid {x, y} of whole numbers in the int range"},
      {second(R"({"offset": {"x": 1, "y": 2}, "occupied_grids": [null], "resource_id": 8041})"),
       "entry 2: occupied grid 1 is not a grid {x, y} of whole numbers in the int range"},
      {second(R"({"offset": {"x": 1, "y": 2}})"), "entry 2: " + kId},
      {second(R"({"offset": {"x": 1, "y": 2}, "resource_id": 0})"), "entry 2: " + kId},
      {second(R"({"offset": {"x": 1, "y": 2}, "resource_id": -8041})"), "entry 2: " + kId},
      {second(R"({"offset": {"x": 1, "y": 2}, "resource_id": "8041"})"), "entry 2: " + kId},
      {second(R"({"offset": {"x": 1, "y": 2}, "resource_id": 8041.0})"), "entry 2: " + kId},
      {second(R"({"offset": {"x": 1, "y": 2}, "resource_id": 4294967296})"), "entry 2: " + kId},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string why;
    EXPECT_FALSE(hexa_static_content::Parse(c.text, &why).has_value());
    // The whole message is compared, so a change of its wording, its entry number or the field it
    // names breaks this test.
    EXPECT_EQ(why, c.why);
  }
}

// The language table is loaded because the test expects a description for each entry that is not a
// surface decoration.
class ShippedStaticContentTest : public test_support::GameRoad {
 protected:
  void SetUp() override { LoadGameAt(1'700'000'000, {"/language/lang_map.xml"}); }
};

TEST_F(ShippedStaticContentTest, EveryEntryIsAKnownDecorationOnItsFootprintOverOpenGround) {
  const std::optional<std::string> text = eng_.ReadResource(hexa_static_content::kPath);
  ASSERT_TRUE(text.has_value());
  std::string why;
  const auto entries = hexa_static_content::Parse(*text, &why);
  ASSERT_TRUE(entries.has_value()) << why;
  // The landed data-module reader gives the same list.
  const std::optional<nlohmann::json> module = g_fnDofileInResource(hexa_static_content::kPath);
  ASSERT_TRUE(module.has_value());
  // ReadModule starts from a module that is already decoded, where Parse starts from the text.
  const auto read = hexa_static_content::ReadModule(*module, &why);
  ASSERT_TRUE(read.has_value()) << why;
  EXPECT_EQ(read->size(), entries->size());

  const std::optional<std::string> hgd = eng_.ReadResource("/hexagon_content/main_sandtable.hgd");
  ASSERT_TRUE(hgd.has_value());
  const std::optional<engine::HexMap> map = engine::HexMap::Parse(1, *hgd, &why);
  ASSERT_TRUE(map.has_value()) << why;

  EXPECT_GE(entries->size(), 24u);
  std::set<int64_t> types;
  std::set<std::pair<int, int>> covered;
  size_t multi = 0, near_base = 0;
  for (size_t i = 0; i < entries->size(); ++i) {
    const SHexaContentEntry& e = (*entries)[i];
    SCOPED_TRACE("entry " + std::to_string(i + 1));
    const CHexaContentInfo* info = CHexaContentInfo::GetInfo(e.resource_id);
    ASSERT_NE(info, nullptr) << e.resource_id;
    EXPECT_TRUE(info->IsDecoration());
    // A row without a type would add 0, which is none of the four expected kinds, so the
    // comparison of the sets at the end would fail.
    types.insert(info->GetType().value_or(0));
    // Surface decorations are left out, since such content may have no name or text; 8041 has
    // neither.
    if (info->GetType() != int64_t(EHexaContentInfoType::SurfaceDecoration)) {
      EXPECT_NE(info->GetDesc(), "");
    }
    Grids footprint;
    // Offsets can be added only in cube coordinates, so the anchor is converted, each offset is
    // added to it, and the sum is converted back to a grid.
    const engine::HexCube anchor = engine::HexMap::OffsetToCube(e.x, e.y);
    for (const engine::HexCube& d : info->GetOccupiedCubes()) {
      const engine::HexGrid g = engine::HexMap::CubeToOffset({anchor.x + d.x, anchor.y + d.y, anchor.z + d.z});
      footprint.emplace_back(g.x, g.y);
    }
    // Compares two lists, so the file has to name the grids in the order of the footprint as well.
    EXPECT_EQ(e.occupied_grids, footprint);
    for (const auto& [x, y] : e.occupied_grids) {
      // Holds for every grid an entry covers, not just its anchor, so a large object may not reach
      // onto closed ground with one edge.
      EXPECT_FALSE(map->TestFlag(x, y, engine::HexMap::kUnaccessible, engine::HexMap::kUnaccessible, true))
          << x << "," << y;
      // insert reports false for a grid already in the set. Overlapping entries are accepted by
      // the reader, but the shipped file must not contain them.
      EXPECT_TRUE(covered.insert({x, y}).second) << x << "," << y << " is covered twice";
    }
    multi += e.occupied_grids.size() > 1;
    // Counts anchors in a square of 20 grids to each side of (120, 88), edges included: (100, 108)
    // counts, (99, 88) does not.
    near_base += std::abs(e.x - 120) <= 20 && std::abs(e.y - 88) <= 20;
  }
  const std::set<int64_t> kinds = {int64_t(EHexaContentInfoType::RestrictedZone),
                                   int64_t(EHexaContentInfoType::ReplaceableObject),
                                   int64_t(EHexaContentInfoType::IrreplaceableObject),
                                   int64_t(EHexaContentInfoType::SurfaceDecoration)};
  // Equal sets mean that each of the four kinds occurs at least once and that no other kind
  // occurs.
  EXPECT_EQ(types, kinds);
  EXPECT_GE(multi, 10u);
  EXPECT_GE(near_base, 8u);
  // The sample player's base grid stays free.
  EXPECT_EQ(covered.count({120, 88}), 0u);
}

}  // namespace
