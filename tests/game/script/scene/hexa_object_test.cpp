// Map objects: the factory, footprints, the per-grid lists and the replace rules, selection, and
// the relation colour blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/script/common/game_wov.h"
#include "game/script/game_event.h"
#include "game/script/scene/hexagon_map.h"
#include "game/script/scene/hexagon_map_content/hexa_alliance_object.h"
#include "game/script/scene/hexagon_map_content/hexa_color_block.h"
#include "game/script/scene/hexagon_map_content/hexa_content_info.h"
#include "game/script/scene/hexagon_map_content/hexa_decoration_object.h"
#include "game/script/scene/hexagon_map_content/hexa_object.h"
#include "support/game_road.h"

namespace {

using namespace game;
using Grids = std::vector<std::pair<int, int>>;

// One content row per rule the objects follow; the footprints are the sample module's.
constexpr const char* kContent =
    "wov 1\nId:INT\tType:INT\tParameter_1:INT\tImage:STRING\n"
    "8032\t1\t0\t/image/map/base.png\n"     // spectacular, anchor and its six neighbours
    "8405\t4\t2\t/image/map/trees.png\n"    // replaceable, eight grids
    "8031\t5\t1\t/image/map/rock.png\n"     // irreplaceable, nineteen grids
    "8041\t6\t0\t/image/map/grass.png\n"    // surface decoration, one grid
    "8426\t2\t3\t/image/map/zone.png\n"     // restricted zone, seven grids
    "8418\t6\t0\t/image/map/stone.png\n"    // one entry, (0, -1, 1)
    "8335\t5\t0\t/image/map/fence.png\n"    // three grids around the anchor
    "8100\t3\t101\t/image/map/mine.png\n"   // alliance resource point, no footprint entry
    "end\n";

// Runs CHexaObject and its derived classes on a CHexagonMap, with the rows of kContent deciding
// which rules apply. Make and Decoration build objects through the factory, and SetActive then
// enters them in the map's per-grid lists or takes them out. Listed reads those lists back, so the
// tests can compare what an object says of itself with what the map holds. A new object is
// inactive and in no list until a test activates it.
class HexaObjectTest : public test_support::GameRoad {
 protected:
  void SetUp() override {
    LoadGameAt(1'700'000'000, {"/language/lang_map.xml"});
    ASSERT_TRUE(wov_hexa_content_info->LoadMessageBaseData("map_content.wov", kContent));
    map_ = CHexagonMap::Create(100, 50, 50);
  }
  // The objects were created with a raw pointer to map_, so they are destroyed here, while the
  // fixture still holds the map.
  void TearDown() override { CGameObject::DestroyAll(); }

  // Objects share the uid "9" unless a test passes another, and several of them may stand on the
  // map together, so the tests tell them apart by address.
  std::shared_ptr<CHexaObject> Make(EHexaObjectType type, int64_t tid, int x, int y, std::string uid = "9") {
    SHexaObjectParam p;
    p.map = map_.get();
    p.uid = std::move(uid);
    p.type_id = type;
    p.tid = tid;
    p.grid_x = x;
    p.grid_y = y;
    p.alliance_id = "0";
    p.param_u64_1 = "0";
    return CHexaObject::Create(p);
  }
  // For a decoration the tid is the content id itself, with no building or resource row in
  // between.
  std::shared_ptr<CHexaObject> Decoration(int64_t content, int x = 4, int y = 6) {
    return Make(EHexaObjectType::Decoration, content, x, y);
  }
  // Counts instead of searching, so that an object entered twice in one grid shows up as 2. A grid
  // without a list counts as 0.
  size_t Listed(int x, int y, const CHexaObject* object) const {
    const std::vector<CHexaObject*>* list = map_->GetObjectInOffset(x, y);
    return list ? std::count(list->begin(), list->end(), object) : 0;
  }

  std::unique_ptr<CHexagonMap> map_;
};

TEST_F(HexaObjectTest, TheFactoryMakesTheClassAndArtOfEachKind) {
  struct Case {
    EHexaObjectType type;
    int64_t tid;
    const char* class_name;
    int resource;
  };
  // resource is the art the object ends up with, or -1 where a row on the way to it is missing. A
  // main base adds 99 to its tid, so tid 1 reads building row 100, while a spectacle with tid 1000
  // reads row 1000 itself.
  const Case cases[] = {
      {EHexaObjectType::MainBase, 1, "base", 8032},           // building row tid + 99
      {EHexaObjectType::MainBase, 1000, "base", -1},          // row 1099 is missing
      {EHexaObjectType::Spectacle, 1000, "fort", 8420},       // building row tid
      {EHexaObjectType::CollectionPoint, 2003, "resource", 8152},
      {EHexaObjectType::CollectionPoint, 5, "resource", -1},  // no resource row
      {EHexaObjectType::AllianceCollectionPoint, 101, "territory", 8100},
      {EHexaObjectType::Nest, 2, "nest", 8051},
      {EHexaObjectType::Decoration, 8405, "decoration", 8405},
      {EHexaObjectType::Raid, 1, "plain", -1},
      {EHexaObjectType::Rally, 1, "plain", -1},
      {EHexaObjectType::FortressZone, 1, "plain", -1},
      {EHexaObjectType::None, 1, "plain", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " " + std::to_string(c.tid));
    const std::shared_ptr<CHexaObject> object = Make(c.type, c.tid, 0, 0);
    ASSERT_NE(object, nullptr);
    const CHexaObject* o = object.get();
    // A dynamic_cast to a class the object does not have gives null, so the first match names the
    // class. Raid, Rally, FortressZone and None match none of them and come out as plain.
    const std::string made = dynamic_cast<const CHexaMainBaseObject*>(o)     ? "base"
                             : dynamic_cast<const CHexaSpectacleObject*>(o)  ? "fort"
                             : dynamic_cast<const CHexaCollectionObject*>(o) ? "resource"
                             : dynamic_cast<const CHexaTerritoryObject*>(o)  ? "territory"
                             : dynamic_cast<const CHexaNestObject*>(o)       ? "nest"
                             : dynamic_cast<const CHexaDecorationObject*>(o) ? "decoration"
                                                                              : "plain";
    EXPECT_EQ(made, c.class_name);
    EXPECT_EQ(object->GetResourceId(), c.resource);
    EXPECT_EQ(object->GetType(), c.type);
    EXPECT_EQ(object->GetTid(), c.tid);
    EXPECT_EQ(object->GetUid(), "9");
    EXPECT_FALSE(object->IsActived());  // a new object waits for the state to show it
    EXPECT_FALSE(object->in_map());
    EXPECT_EQ(object->GetObject()->action, 0);
  }
  // Stands after the loop because HasPart only tells that the line appeared at some point, not
  // which case wrote it.
  EXPECT_TRUE(eng_.console().HasPart("actional object resource invalid"));
}

TEST_F(HexaObjectTest, AnArtRowGivesTheResourceExceptForDecorations) {
  // Spectacle 1000 has the art 8420, which was also its resource in the factory test. This row
  // sends that art on to 8426, the restricted zone, and gives 8405 a text that is no number.
  ASSERT_TRUE(wov_actor_art->LoadMessageBaseData(
      "actor_art.wov", "wov 1\nId:INT\tAlly_Resource_Id:STRING\n8420\t8426\n8405\tscenery\nend\n"));
  EXPECT_EQ(Make(EHexaObjectType::Spectacle, 1000, 0, 0)->GetResourceId(), 8426);
  EXPECT_TRUE(Make(EHexaObjectType::Spectacle, 1000, 0, 0)->Coverable());  // the zone's rules follow
  // The art row for 8420 is in the table here too, but a decoration does not follow it, or 8426
  // would come back.
  EXPECT_EQ(Decoration(8420)->GetResourceId(), 8420);
  // A resource that is not a number: the art id itself, with a line.
  ASSERT_TRUE(wov_hexa_building->LoadMessageBaseData("map_building.wov", "wov 1\nId:INT\tActor:INT\n7\t8405\nend\n"));
  // Building row 7 leads to art 8405, whose Ally_Resource_Id is the word scenery. The object keeps
  // 8405 and stays usable.
  EXPECT_EQ(Make(EHexaObjectType::Spectacle, 7, 0, 0)->GetResourceId(), 8405);
  EXPECT_TRUE(eng_.console().HasPart("art 8405 has no numeric Ally_Resource_Id"));
}

TEST_F(HexaObjectTest, FootprintsCoverTheirGridsAroundTheAnchor) {
  struct Case {
    int64_t content;
    size_t cells;
    bool anchor;
    int at_one_step, farther;  // grids 1000 away, grids farther
    double depth;
  };
  // The anchor, if covered, and the two distance counts add up to cells: 8405 has 1 + 6 + 1 = 8,
  // 8031 has 1 + 6 + 12 = 19, and 8335 has 0 + 3 + 0 = 3.
  const Case cases[] = {
      {8032, 7, true, 6, 0, 0},
      {8405, 8, true, 6, 1, 0},
      {8031, 19, true, 6, 12, 0},
      {8426, 7, true, 6, 0, -10},  // coverable: below the others
      {8041, 1, true, 0, 0, -10},
      {8418, 1, true, 0, 0, -10},  // one entry, even off the anchor, covers the anchor alone
      {8335, 3, false, 3, 0, 0},   // several entries without the zero offset miss the anchor
      {8100, 1, true, 0, 0, 0},    // no footprint entry
      {7777, 1, true, 0, 0, 0},    // no content row
  };
  // The anchors are even and odd, positive and negative. In offset coordinates the steps to the
  // neighbours depend on whether a row or column is even, so a footprint added without conversion
  // could fit one anchor and be wrong at another.
  for (const auto& [ax, ay] : Grids{{4, 6}, {-3, -5}, {0, 0}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.content) + " at " + std::to_string(ax) + "," + std::to_string(ay));
      const std::shared_ptr<CHexaObject> object = Decoration(c.content, ax, ay);
      const Grids& grids = object->GetOccupiedGridArray();
      ASSERT_EQ(grids.size(), c.cells);
      // The set has as many grids as the list, so no grid is occupied twice.
      EXPECT_EQ(std::set(grids.begin(), grids.end()).size(), c.cells);
      EXPECT_EQ(std::find(grids.begin(), grids.end(), std::pair{ax, ay}) != grids.end(), c.anchor);
      int one = 0, far = 0;
      // The box is kept as least x, least y, greatest x, greatest y. It starts from the first grid
      // and not from zeros, which would pull the origin into the box of an object standing
      // elsewhere.
      std::array<int, 4> box{grids[0].first, grids[0].second, grids[0].first, grids[0].second};
      for (const auto& [x, y] : grids) {
        const double d = g_fnCalcHexagonMapOffsetGridDistance(ax, ay, x, y);
        // One step measures 1000 in this distance, with a margin of 1 for rounding. The anchor
        // itself has distance 0 and falls into neither count.
        one += d > 999 && d < 1001;
        far += d > 1001;
        box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
      }
      EXPECT_EQ(one, c.at_one_step);
      EXPECT_EQ(far, c.farther);
      EXPECT_EQ(object->GetGridAABB(), box);
      EXPECT_EQ(object->GetGrid(), std::pair(ax, ay));
      // The position is that of the anchor, even for 8335, which does not occupy its anchor.
      const auto [wx, wy] = map_->OffsetToWorld(ax, ay);
      EXPECT_EQ(object->GetPosition().x, wx);
      EXPECT_EQ(object->GetPosition().y, wy);
      EXPECT_EQ(object->GetDepth(), c.depth);
    }
  }
}

TEST_F(HexaObjectTest, ContentInfoAnswersAndTheirAbsence) {
  struct Case {
    int64_t content;
    bool replaceable, coverable;
    std::string desc;
  };
  // Without a content row, as for 7777, both rules are false and the description is empty, so the
  // object is treated as neither replaceable nor coverable.
  const Case cases[] = {
      {8405, true, false, "Woods"},
      {8426, false, true, "Forbidden ground"},
      {8031, false, false, "Rocks"},
      {7777, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    const std::shared_ptr<CHexaObject> object = Decoration(c.content);
    EXPECT_EQ(object->Replaceable(), c.replaceable);
    EXPECT_EQ(object->Coverable(), c.coverable);
    EXPECT_EQ(object->GetDesc(), c.desc);
  }
}

TEST_F(HexaObjectTest, TheAnchorMovesOnlyToAnotherGrid) {
  const std::shared_ptr<CHexaObject> object = Decoration(8032, 4, 6);
  object->SetActive(true);
  ASSERT_TRUE(object->in_map());
  // A copy, not a reference: the move gives the object a new array, and the old grids are needed
  // afterwards to see that it left them.
  const Grids before = object->GetOccupiedGridArray();
  for (const auto& [x, y] : before) EXPECT_EQ(Listed(x, y, object.get()), 1u);
  // Puts the object away from its anchor's world position on purpose. If SetGrid to the same grid
  // placed it again, the values 1 and 2 would be lost.
  object->SetPosition(1, 2, 0);
  // Switching off and on again would end in the same state, so the number of calls is compared as
  // well.
  const int sets = object->GetObject()->active_sets();

  object->SetGrid(4, 6);  // its own grid: nothing at all
  EXPECT_TRUE(object->IsActived());
  EXPECT_TRUE(object->in_map());
  EXPECT_EQ(object->GetObject()->active_sets(), sets);
  EXPECT_EQ(object->GetPosition().x, 1);
  EXPECT_EQ(object->GetPosition().y, 2);

  // A real move takes the object off the map and leaves it inactive. It is listed on the new grids
  // only after the next SetActive(true), so whoever moves an object has to activate it again.
  object->SetGrid(10, 11);
  EXPECT_FALSE(object->IsActived());
  EXPECT_FALSE(object->in_map());
  for (const auto& [x, y] : before) EXPECT_EQ(Listed(x, y, object.get()), 0u);
  EXPECT_EQ(object->GetGrid(), std::pair(10, 11));
  EXPECT_EQ(object->GetOccupiedGridArray().size(), 7u);
  EXPECT_EQ(object->GetPosition().x, map_->OffsetToWorld(10, 11).first);
  object->SetActive(true);
  for (const auto& [x, y] : object->GetOccupiedGridArray()) EXPECT_EQ(Listed(x, y, object.get()), 1u);
  object->SetActive(true);  // once only
  for (const auto& [x, y] : object->GetOccupiedGridArray()) EXPECT_EQ(Listed(x, y, object.get()), 1u);

  object->Destroy();  // a deleted object leaves the lists
  for (const auto& [x, y] : Grids{{10, 11}}) EXPECT_EQ(Listed(x, y, object.get()), 0u);
}

TEST_F(HexaObjectTest, ReplaceableSceneryGivesWayToEveryObjectThatCannotBeCovered) {
  // Objects on grid (4, 6): two replaceable groups of trees, a player's base, a surface decoration.
  enum { kTrees1, kTrees2, kBase, kGrass };
  // One step is one SetActive call. An activation may be refused, in which case the object stays
  // inactive and out of the lists.
  struct Step {
    int object;
    bool active;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    // In the order of the enum above: first trees, second trees, base, grass.
    std::array<bool, 4> shown;
  };
  // The last case traced: the trees go in, the grass takes them off when it is activated, and the
  // second attempt brings them back because grass can be covered and so does not keep them out.
  // Both then share the grid (4, 6). A base cannot be covered, so the trees succeed only after it
  // has left.
  const Case cases[] = {
      {"the trees activated first stay", {{kTrees1, true}, {kTrees2, true}}, {true, false, false, false}},
      {"a base keeps trees out", {{kBase, true}, {kTrees1, true}}, {false, false, true, false}},
      {"trees kept out come once the base leaves",
       {{kBase, true}, {kTrees1, true}, {kBase, false}, {kTrees1, true}},
       {true, false, false, false}},
      {"a base clears the trees", {{kTrees1, true}, {kTrees2, true}, {kBase, true}}, {false, false, true, false}},
      {"grass never blocks", {{kGrass, true}, {kTrees1, true}}, {true, false, false, true}},
      {"grass clears trees, which come back", {{kTrees1, true}, {kGrass, true}}, {false, false, false, true}},
      {"... on the next attempt", {{kTrees1, true}, {kGrass, true}, {kTrees1, true}}, {true, false, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Has to keep the order of the enum, since both the steps and shown index this array.
    const std::shared_ptr<CHexaObject> objects[] = {
        Decoration(8405), Decoration(8405), Make(EHexaObjectType::MainBase, 1, 4, 6, "2002"), Decoration(8041)};
    for (const Step& s : c.steps) objects[s.object]->SetActive(s.active);
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      // The object, its engine object, the map flag and the grid's list must agree. If only some
      // of them changed, the map would show an object it does not list, or list one that is
      // hidden.
      EXPECT_EQ(objects[i]->IsActived(), c.shown[i]);
      EXPECT_EQ(objects[i]->GetObject()->active(), c.shown[i]);
      EXPECT_EQ(objects[i]->in_map(), c.shown[i]);
      EXPECT_EQ(Listed(4, 6, objects[i].get()), c.shown[i] ? 1u : 0u);
    }
    // The cases share one map, so the objects must be gone from the grid before the next case. The
    // list itself remains and is empty, not null.
    for (const auto& o : objects) o->Destroy();
    EXPECT_TRUE(map_->GetObjectInOffset(4, 6)->empty());
  }
}

TEST_F(HexaObjectTest, ATapRaisesTheSelectionWithKindUidAndTid) {
  struct Case {
    EHexaObjectType type;
    int64_t tid;
    const char* uid;
  };
  const Case cases[] = {{EHexaObjectType::MainBase, 1, "2002"},
                        {EHexaObjectType::CollectionPoint, 2003, "771"},
                        {EHexaObjectType::Decoration, 8405, "3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uid);
    // The history is cleared before the object is made, so the single event expected below also
    // shows that neither creation nor Unselect raises one.
    eng_.events().ClearHistory();
    const std::shared_ptr<CHexaObject> object = Make(c.type, c.tid, 1, 1, c.uid);
    EXPECT_TRUE(object->VirtualSelect());
    object->Unselect();
    ASSERT_EQ(eng_.events().History().size(), 1u);
    const auto& raised = eng_.events().History()[0];
    EXPECT_EQ(raised.id, EVTID::HEXA_OBJECT_SELECTED);
    EXPECT_EQ(raised.args.i, static_cast<int>(c.type));
    // The ids travel as texts, uid first and then tid; the base gives {"2002", "1"}.
    EXPECT_EQ(raised.args.texts, (std::vector<std::string>{c.uid, std::to_string(c.tid)}));
  }
}

TEST_F(HexaObjectTest, AColourBlockShowsItsColourBetweenCoveredContentAndObjects) {
  const std::pair<EBlockColor, const char*> cases[] = {{EBlockColor::Blue, "/image/gui_2/biaoji_lan.png"},
                                                       {EBlockColor::Green, "/image/gui_2/biaoji_lv.png"},
                                                       {EBlockColor::Purple, "/image/gui_2/biaoji_zi.png"},
                                                       {EBlockColor::PaleRed, "/image/gui_2/biaoji_qian.png"},
                                                       {EBlockColor::DarkRed, "/image/gui_2/biaoji_shen.png"}};
  for (const auto& [color, image] : cases) {
    SCOPED_TRACE(image);
    const std::shared_ptr<CHexaColorBlock> block = CGameObject::Create<CHexaColorBlock>(color);
    EXPECT_EQ(block->GetObject()->image, image);
    // -9 lies just above the -10 of coverable content and below the 0 of other objects, so the
    // colour covers a zone or grass but never hides a base.
    EXPECT_EQ(block->GetDepth(), -9);
    // Unlike a CHexaObject, a block is active as soon as it is created.
    EXPECT_TRUE(block->IsActived());
  }
}

}  // namespace
