// The world map kept in step with the server: the enter-map requests as the camera crosses
// blocks, map lists and spot pushes turned into map objects, the nest, decorations coming and
// going with the view, and the bounded cache of bases and resource points.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/script/game_event.h"
#include "game/script/game_state_main.h"
#include "game/script/player/player_attribute.h"
#include "game/script/sandtable/sandtable_player_mgr.h"
#include "support/world_map_road.h"

namespace {

using namespace game;
using namespace ::testing;
using T = EHexaObjectType;

// Checks how the world map follows the server. Tests send map lists, spot pushes and fixed
// buildings through Arrive, or change the player manager directly, and then step the map with
// Tick. Many of them turn on the two stages of removal: a spot is first released, when GetSpot no
// longer finds it, and its object is deleted on a later tick unless the spot is named again before
// that. The number of ticks between two checks is therefore part of what is tested.
class WorldMapSyncTest : public test_support::WorldMapRoad {
 protected:
  int N() const { return CGameStateMain::BlockSide(); }
  std::pair<int, int> BaseBlock() const { return CGameStateMain::BlockOf(kBaseX, kBaseY); }
  void EnterMap() {
    Enter(EGameState::Main);
    MapListArrives();
  }
  // Lists the grids of all requests sent so far in sending order, so tests compare running totals.
  // A missing coordinate becomes -99999 and cannot pass for a real grid.
  std::vector<std::pair<int, int>> EnterMapGrids() {
    std::vector<std::pair<int, int>> grids;
    for (const auto& r : SentRecords<CProtoClient2LogicEnterMap>(MSGID::C2S_ENTER_MAP))
      grids.emplace_back(r.X.value_or(-99999), r.Y.value_or(-99999));
    return grids;
  }
  // Looks the block up with find, as indexing the table would create the block, and one test
  // checks that a block was never made.
  bool InBlockSpots(const std::string& uid, int bx, int by) {
    auto it = Map().table_blocks.find(CGameStateMain::BlockKey(bx, by));
    return it != Map().table_blocks.end() && it->second.spots.count(uid) != 0;
  }
  bool InCamera(const std::string& uid) { return Map().GetObjectInCamera().count(uid) != 0; }
  // Type 0 adds or moves a spot, type 1 deletes it. With cut set the message arrives incomplete,
  // and the handler has to refuse it.
  void SpotPush(int type, const CProtoMapInfo& info, bool cut = false) {
    CProtoS2CMapSpotUpdate push;
    push.UpdateType = type;
    push.MapInfo = info;
    Arrive(MSGID::S2C_MAP_SPOT_UPDATE, push, cut);
  }
  // The resource point whose details the player looks at.
  void LookAt(const std::string& point) {
    // Only the uid ties this to a spot on the map: tests pass the uid of a base here, and the
    // map's follow-up still reacts to it.
    CProtoCollectionDetails details;
    details.MapInfo = Spot(point, T::CollectionPoint, kBaseX, kBaseY, 1001);
    g_game_client->mgr_sandtable_player->check_collection = std::make_shared<CSandtablePlayerCollection>(details);
  }
  std::size_t ChecksSent() {
    std::size_t n = 0;
    for (const std::string& call : eng_.net().Calls()) n += call == SendOf(MSGID::C2S_CHECK_COLLECTION);
    return n;
  }
  // Changes only what the manager knows. The map learns of it through UpdateNestInfo or when the
  // fixed buildings arrive. A tid of 0 stands for no nest.
  void SetNest(int32_t tid, int x, int y) {
    CProtoMapEnemy enemy;
    enemy.Tid = tid;
    enemy.PosX = x;
    enemy.PosY = y;
    g_game_client->mgr_sandtable_player->nest_info = std::make_shared<CNestInfo>(enemy);
  }
  void FixedBuildingsArrive(const msgproto::List<CProtoMapInfo>& spots = {}) {
    CProtoLogic2ClientMapFixedBuildingResp reply;
    reply.RegionSize = 0;
    for (const CProtoMapInfo& spot : spots) reply.MapInfo.push_back(spot);
    Arrive(MSGID::S2C_MAP_FIXED_BUILDING_RESP, reply);
  }
};

TEST_F(WorldMapSyncTest, BlockCrossingsSendAtMostOneRequestPerHalfSecondWithTheGridOfTheirTick) {
  Enter(EGameState::Main);
  EXPECT_THAT(EnterMapGrids(), ElementsAre(std::pair(kBaseX, kBaseY))) << "the first tick asks at once";
  // More than half a second passes after the first request, so the first border below is not held
  // back by it.
  Tick(1.0);
  const int x = kBaseX + N();
  struct Step {
    int x, y;
    double seconds;
    // The last number is the total of requests so far. After the request of this step the next
    // three ticks add up to 0.4 s, so the crossings wait; the fifth brings 0.55 s and sends one
    // request for both. The last step waits a full second, but no crossing is pending.
    std::size_t requests;
  } steps[] = {
      {x, kBaseY, 0.01, 2},              // the first border: at once
      {x + N(), kBaseY, 0.1, 2},         // within 0.5 s: waits
      {x + 2 * N(), kBaseY, 0.1, 2},     // again
      {x + 2 * N() + 1, kBaseY, 0.2, 2}, // same block, still within 0.5 s
      {x + 2 * N() + 2, kBaseY + 1, 0.15, 3},
      {x + 2 * N() + 3, kBaseY + 1, 1.0, 3},  // no border crossed: nothing however long
  };
  for (const Step& s : steps) {
    CameraTo(s.x, s.y);
    Tick(s.seconds);
    EXPECT_EQ(EnterMapGrids().size(), s.requests) << s.x;
  }
  // The border was crossed at x + 2 * N(), but the request carries the camera's grid two cells
  // further on, where it stood when the request went out.
  EXPECT_EQ(EnterMapGrids().back(), std::pair(x + 2 * N() + 2, kBaseY + 1)) << "the grid of the tick that sent";
  EXPECT_EQ(Map().last_enter_map_block, CGameStateMain::BlockOf(x + 2 * N() + 2, kBaseY + 1));

  // A new visit forgets the last request and asks on its first tick.
  MapListArrives();
  Enter(EGameState::MainBase);
  EXPECT_FALSE(Map().last_enter_map_block);
  Enter(EGameState::Main);
  // Three requests from the first visit and one from the second, which needs no border crossing.
  EXPECT_EQ(EnterMapGrids().size(), 4u);
}

TEST_F(WorldMapSyncTest, AMapListKeepsTheSpotsItNamesAgainAndDeletesTheOthersOfItsBlocksNextTick) {
  EnterMap();
  const auto [bx, by] = BaseBlock();
  MapListArrives({{bx, by}}, {Spot("5001", T::MainBase, kBaseX, kBaseY), Spot("5002", T::MainBase, kBaseX + 1, kBaseY),
                              Spot("5003", T::CollectionPoint, kBaseX + 2, kBaseY)});
  // The test's own pointers keep the objects reachable after the map lets go of them, so IsValid
  // can be asked on both sides of the deletion.
  const auto kept = Map().GetSpot("5001");
  const auto dropped = Map().GetSpot("5002");
  ASSERT_TRUE(kept && dropped && Map().GetSpot("5003"));
  EXPECT_TRUE(InBlockSpots("5002", bx, by));
  Tick();
  EXPECT_TRUE(kept->IsActived()) << "in view";

  // For each block it names, the list is the whole truth: 5002 and 5003 stand in that block and
  // are not named again, so they are released.
  MapListArrives({{bx, by}, {bx + 50, by + 50}}, {Spot("5001", T::MainBase, kBaseX, kBaseY)});
  EXPECT_EQ(Map().GetSpot("5001"), kept) << "the same object";
  EXPECT_FALSE(Map().GetSpot("5002"));
  EXPECT_FALSE(Map().GetSpot("5003"));
  EXPECT_TRUE(dropped->IsValid()) << "released, deleted only at the next tick";
  EXPECT_FALSE(Map().table_blocks.count(CGameStateMain::BlockKey(bx + 50, by + 50))) << "never made: skipped";
  Tick();
  EXPECT_FALSE(dropped->IsValid());
  EXPECT_TRUE(kept->IsValid());
  EXPECT_FALSE(InBlockSpots("5002", bx, by));
  EXPECT_TRUE(InBlockSpots("5001", bx, by));
  // The released spots wait in this table until the tick deletes them; an entry left over would be
  // handled again.
  EXPECT_TRUE(Map().table_cleaned_spots.empty());
}

TEST_F(WorldMapSyncTest, ASpotNamedAgainBeforeTheNextTickIsRecycledNotRecreated) {
  EnterMap();
  const auto [bx, by] = BaseBlock();
  MapListArrives({}, {Spot("5001", T::MainBase, kBaseX, kBaseY)});
  const auto first = Map().GetSpot("5001");
  LookAt("5001");
  eng_.events().ClearHistory();
  // The push moves 5001 among the released spots. No tick runs before the list below names it
  // again, so the waiting object is taken back with its identity kept.
  SpotPush(1, Spot("5001", T::MainBase, kBaseX, kBaseY));
  EXPECT_FALSE(Map().GetSpot("5001"));
  MapListArrives({{bx, by}}, {Spot("5001", T::MainBase, kBaseX, kBaseY)});
  EXPECT_EQ(Map().GetSpot("5001"), first);
  Tick();
  // The tick that deletes released spots must pass over the recycled one.
  EXPECT_TRUE(first->IsValid());
  // The looked-at point left the map with the delete: its screen refreshes, nothing is asked.
  EXPECT_THAT(RaisedLines(EVTID::SANDTABLE_CHECK_COLLECTION_UPDATE), ElementsAre("0"));
  EXPECT_EQ(ChecksSent(), 0u);
}

TEST_F(WorldMapSyncTest, ASpotPushMovesABaseIntoTheBlocksOfItsNewGridAndADeletePushReleasesIt) {
  EnterMap();
  const auto [bx, by] = BaseBlock();
  LookAt("5001");
  SpotPush(0, Spot("5001", T::MainBase, kBaseX, kBaseY));
  const auto base = Map().GetSpot("5001");
  ASSERT_TRUE(base);
  EXPECT_TRUE(InBlockSpots("5001", bx, by));
  const int far_x = kBaseX + 3 * N();
  // Three blocks to the right in the same row. The object stays the same, so its uid has to leave
  // the old block's set and enter the new one, or block lookups would find it in the wrong place.
  SpotPush(0, Spot("5001", T::MainBase, far_x, kBaseY));
  EXPECT_EQ(Map().GetSpot("5001"), base);
  EXPECT_EQ(base->GetGrid(), std::pair(far_x, kBaseY));
  EXPECT_FALSE(InBlockSpots("5001", bx, by));
  EXPECT_TRUE(InBlockSpots("5001", CGameStateMain::BlockOf(far_x, kBaseY).first, by));

  // Bad pushes change nothing.
  SpotPush(0, Spot("5001", T::MainBase, kBaseX, kBaseY), /*cut=*/true);
  EXPECT_THAT(eng_.console().Lines(), Contains(HasSubstr("CGameStateMain::HandleSpotUpdate refuses the incomplete")));
  EXPECT_EQ(base->GetGrid(), std::pair(far_x, kBaseY));
  CProtoMapInfo odd = Spot("5009", T::MainBase, kBaseX, kBaseY);
  odd.TypeID = 77;
  SpotPush(0, odd);
  EXPECT_FALSE(Map().GetSpot("5009"));
  EXPECT_THAT(eng_.console().Lines(), Contains(HasSubstr("spot 5009 has the unknown type 77")));
  SpotPush(0, Spot("5001", T::MainBase, 100000, kBaseY));
  EXPECT_EQ(base->GetGrid(), std::pair(far_x, kBaseY));
  EXPECT_THAT(eng_.console().Lines(), Contains(HasSubstr("spot 5001 lies off the map at 100000,")));
  SpotPush(1, Spot("4242", T::MainBase, 0, 0));  // a uid the state does not hold

  // Every push but the cut one reached the looked-at point's follow-up: the three of 5001 while
  // it stood on the map asked for its details again.
  EXPECT_EQ(ChecksSent(), 3u);
  eng_.events().ClearHistory();
  // Once the looked-at spot is deleted there are no details left to ask for, so the event is
  // raised and the count of requests stays at 3.
  SpotPush(1, Spot("5001", T::MainBase, far_x, kBaseY));
  EXPECT_FALSE(Map().GetSpot("5001"));
  EXPECT_THAT(RaisedLines(EVTID::SANDTABLE_CHECK_COLLECTION_UPDATE), ElementsAre("0"));
  Tick();
  EXPECT_FALSE(base->IsValid());
  EXPECT_EQ(ChecksSent(), 3u);
}

TEST_F(WorldMapSyncTest, TheCacheRaisesItsCountToWhatIsSeenAndReleasesOnlyTheOverdue) {
  // Spots in the camera's block and in the blocks right of it, all within the view radius.
  EnterMap();
  const int bx = BaseBlock().first, by = BaseBlock().second;
  const int n = N();
  msgproto::List<CProtoMapInfo> spots;
  // Lays the spots out row by row from column x0 and the top row of the camera's block, n to a
  // row. Even places are bases and odd ones collection points, so both cached kinds are covered.
  // New spots are appended to the shared list, which is why it is cleared before the second round.
  auto fill = [&](int first_uid, int count, int x0) {
    for (int i = 0; i < count; ++i)
      spots.push_back(Spot(std::to_string(first_uid + i), i % 2 ? T::CollectionPoint : T::MainBase, x0 + i % n,
                           by * n + i / n));
  };
  fill(10000, 251, bx * n);        // stays near the camera
  fill(20000, 150, (bx + 2) * n);  // two blocks to the right
  // The list names no block, so it only adds spots and releases none.
  MapListArrives({}, spots);
  Tick();
  Tick();
  Tick();
  // All 251 + 150 = 401 spots are seen at once, and the count rises to hold every one of them.
  EXPECT_EQ(Map().server_spot_buffer_count, 401);
  EXPECT_EQ(Map().table_valid_spot.size(), 401u);
  EXPECT_TRUE(Map().table_cleaned_spots.empty());

  // Two blocks left: the right-hand group leaves the view and the view radius.
  const auto [cx, cy] = CameraGrid();
  CameraTo(cx - 2 * n, cy);
  Tick();
  ASSERT_FALSE(InCamera("20000"));
  ASSERT_TRUE(InCamera("10000") || Map().GetSpot("10000")->last_active_frame == eng_.frame_number());
  // A spot counts as overdue once its last active frame is more than one frame back, so a few
  // ticks have to pass after the camera has moved.
  for (int i = 0; i < 4; ++i) Tick();
  EXPECT_LT(Map().GetSpot("20000")->last_active_frame, eng_.frame_number() - 1) << "overdue";
  // The count does not fall when fewer spots are in view. The 150 overdue ones still fit into 401,
  // so none is released.
  EXPECT_EQ(Map().server_spot_buffer_count, 401);
  EXPECT_EQ(Map().table_valid_spot.size(), 401u);
  EXPECT_TRUE(Map().table_cleaned_spots.empty());

  // Sixty more near the camera: 461 live, 150 of them overdue. The 311 others fit the count, so
  // the 60 overdue ones seen longest ago (ties by listing order) go.
  spots.clear();
  fill(30000, 60, (bx - 2) * n);
  MapListArrives({}, spots);
  Tick();
  EXPECT_EQ(Map().server_spot_buffer_count, 401);
  EXPECT_EQ(Map().table_valid_spot.size(), 401u);
  // 461 live spots less the count of 401 make 60. They are still in this table because the
  // deletion comes a tick later.
  EXPECT_EQ(Map().table_cleaned_spots.size(), 60u);
  // Uids of the right-hand group begin with 2, so the first character shows that no spot near the
  // camera was given up.
  for (const auto& [uid, object] : Map().table_cleaned_spots) EXPECT_EQ(uid.front(), '2') << uid;
}

TEST_F(WorldMapSyncTest, TheNestStaysThroughAMapListOfItsBlockAndShowsAgainWhenItComesBack) {
  // The nest is known to the manager before the map is entered, and it stands on the map once the
  // fixed buildings have arrived, though their list is empty.
  SetNest(301, kBaseX + 1, kBaseY + 1);
  // The first static entry is a decoration: uid "d1", apart from the nest's "1".
  Map().SetSceneHexaContentData({{.x = kBaseX + 2, .y = kBaseY, .occupied_grids = {}, .resource_id = 8405}});
  Enter(EGameState::Main);
  FixedBuildingsArrive();
  const auto nest = Map().GetSpot("1");
  ASSERT_TRUE(nest);
  EXPECT_EQ(nest->GetType(), T::Nest);
  EXPECT_EQ(nest->GetTid(), 301);
  EXPECT_TRUE(Map().spot_white_list.count("1"));
  const auto [bx, by] = CGameStateMain::BlockOf(kBaseX + 1, kBaseY + 1);
  // The list names the nest's block but not the nest. Any ordinary spot would be released by this
  // and deleted by the ticks that follow; the white list keeps this one.
  MapListArrives({{bx, by}});
  Tick();
  Tick();
  EXPECT_EQ(Map().GetSpot("1"), nest);
  EXPECT_TRUE(nest->IsValid() && nest->IsActived());

  const auto decoration = Map().GetSpot("d1");
  ASSERT_TRUE(decoration);
  EXPECT_EQ(decoration->GetType(), T::Decoration);
  EXPECT_EQ(decoration->GetUid(), "d1");
  eng_.events().ClearHistory();
  decoration->VirtualSelect();
  nest->VirtualSelect();
  // Each line holds the type, the uid and the tid, and for a decoration the tid is its resource
  // id.
  EXPECT_THAT(RaisedLines(EVTID::HEXA_OBJECT_SELECTED), ElementsAre("20 d1 8405", "8 1 301"));

  // Gone: out of the blocks and hidden, still live under its uid.
  SetNest(0, 0, 0);
  Map().UpdateNestInfo();
  Tick();
  EXPECT_EQ(Map().GetSpot("1"), nest);
  EXPECT_FALSE(nest->IsActived());
  EXPECT_FALSE(InBlockSpots("1", bx, by));
  // Back on the same grid: in its blocks and shown again.
  SetNest(301, kBaseX + 1, kBaseY + 1);
  Map().UpdateNestInfo();
  Tick();
  EXPECT_EQ(Map().GetSpot("1"), nest);
  EXPECT_TRUE(InBlockSpots("1", bx, by));
  EXPECT_TRUE(nest->IsActived());
}

TEST_F(WorldMapSyncTest, ADecorationOutOfViewTwoFramesIsReleasedAndComesBackAsANewObject) {
  Map().SetSceneHexaContentData({{.x = kBaseX, .y = kBaseY, .occupied_grids = {}, .resource_id = 8041}});
  EnterMap();
  Tick();
  const auto first = Map().GetSpot("d1");
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->IsActived());
  EXPECT_EQ(first->GetTid(), 8041);

  const auto [cx, cy] = CameraGrid();
  // Six blocks away the decoration is out of view. Three ticks then take it through its stages:
  // hidden but kept, released but still valid, deleted.
  CameraTo(cx + 6 * N(), cy);
  Tick();
  EXPECT_EQ(Map().GetSpot("d1"), first) << "one frame out: kept";
  EXPECT_FALSE(first->IsActived());
  Tick();
  EXPECT_FALSE(Map().GetSpot("d1")) << "two frames out: released";
  EXPECT_TRUE(first->IsValid());
  Tick();
  EXPECT_FALSE(first->IsValid()) << "deleted";

  CameraTo(cx, cy);
  Tick();
  const auto again = Map().GetSpot("d1");
  ASSERT_TRUE(again);
  // The first object is still held here, so its address cannot be reused and the two pointers
  // differ only if a new object was made. The uid is the same because it comes from the place in
  // the static data.
  EXPECT_NE(again, first);
  EXPECT_TRUE(again->IsActived());
}

TEST_F(WorldMapSyncTest, ColourBlocksLieUnderObjectsWithARelationAndArePooledPerColour) {
  // The base below has the uid 1001 too, and a base's uid is compared with the player's role id,
  // so it counts as the player's own.
  g_game_client->player_attribute->role_id = "1001";
  EnterMap();
  MapListArrives({}, {Spot("1001", T::MainBase, kBaseX, kBaseY), Spot("7002", T::CollectionPoint, kBaseX + 4, kBaseY)});
  Tick();
  const auto own = Map().GetSpot("1001");
  ASSERT_EQ(own->VirtualGetRelation(), ERoleRelation::Self);
  EXPECT_EQ(Map().GetSpot("7002")->VirtualGetRelation(), ERoleRelation::None) << "no owner: no block";
  const std::optional<EBlockColor> color = g_fnGetColorBlockColor(ERoleRelation::Self, T::MainBase);
  ASSERT_TRUE(color);
  // Goes through the pools of all colours, so an active block in a wrong place is found whatever
  // its colour.
  auto active_blocks = [&] {
    std::vector<std::pair<double, double>> at;
    for (const auto& pool : Map().color_block_pools)
      for (const auto& block : pool.blocks)
        if (block->IsActived()) at.emplace_back(block->GetPosition().x, block->GetPosition().y);
    return at;
  };
  std::vector<std::pair<double, double>> expected;
  for (const auto& [x, y] : own->GetOccupiedGridArray()) expected.push_back(WorldOf(x, y));
  EXPECT_THAT(active_blocks(), ::testing::UnorderedElementsAreArray(expected));
  const auto& pool = Map().color_block_pools[static_cast<int>(*color)];
  // The size is copied while the pool is held by reference, so the later checks compare the
  // current pool with this earlier number.
  const std::size_t made = pool.blocks.size();
  EXPECT_EQ(made, expected.size());
  Tick();
  EXPECT_EQ(pool.blocks.size(), made) << "reused every pass";

  // The base leaves: its blocks go inactive and stay in the pool.
  SpotPush(1, Spot("1001", T::MainBase, kBaseX, kBaseY));
  Tick();
  Tick();
  EXPECT_THAT(active_blocks(), IsEmpty());
  EXPECT_EQ(pool.blocks.size(), made);
}

TEST_F(WorldMapSyncTest, TheSummariesOfTheBasesOwnersAndThePointsAlliancesInViewAreAsked) {
  EnterMap();
  // The uids of the two bases are the role ids expected in the request. The second list names no
  // block, so these bases stay when the point is added.
  MapListArrives({}, {Spot("2001", T::MainBase, kBaseX, kBaseY), Spot("2002", T::MainBase, kBaseX + 2, kBaseY)});
  CProtoMapInfo point = Spot("7001", T::CollectionPoint, kBaseX + 4, kBaseY);
  point.AllianceId = "3001";
  MapListArrives({}, {point});
  // Requests sent while the map was entered would otherwise be counted by queries().
  eng_.net().ClearCalls();
  auto queries = [&] {
    int n = 0;
    for (const std::string& call : eng_.net().Calls())
      n += call == SendOf(MSGID::C2S_QUERY_ROLE_LIST_INFO) || call == SendOf(MSGID::C2S_QUERY_BATCH_ALLIANCE_BASE);
    return n;
  };
  Tick(5.1);
  Tick();
  EXPECT_EQ(queries(), 2) << "one role request, one alliance request";
  std::set<std::string> roles;
  // The set sorts the ids and drops repeats, and a missing id would show up as an empty text and
  // fail the comparison.
  for (const auto& r : SentRecords<CProtoC2SQuerryRoleListInfo>(MSGID::C2S_QUERY_ROLE_LIST_INFO))
    for (const auto& id : r.RoleID) roles.insert(id.Value.value_or(""));
  EXPECT_THAT(roles, ElementsAre("2001", "2002"));
}

TEST_F(WorldMapSyncTest, ObjectQueriesListWhatStandsOnTheGrids) {
  EnterMap();
  MapListArrives({}, {Spot("5001", T::MainBase, kBaseX, kBaseY), Spot("5002", T::MainBase, kBaseX + 2, kBaseY),
                      Spot("7001", T::Spectacle, kBaseX, kBaseY + 2, 1000), Spot("601", T::Spectacle, kBaseX + 1, kBaseY + 2, 1001)});
  Tick();
  const std::vector<CHexaObject*>* on_base = Map().GetObjectsInGrid(kBaseX, kBaseY);
  // The result is a pointer and has to be tested before it is read.
  ASSERT_TRUE(on_base);
  EXPECT_THAT(*on_base, Contains(Map().GetSpot("5001").get()));
  std::vector<std::string> uids;
  // Both ends of the range count: 5002 stands on its last column and 7001 on its last row. Each
  // object is listed once.
  for (CHexaObject* o : Map().GetObjectsInGridRange(kBaseX, kBaseY, kBaseX + 2, kBaseY + 2)) uids.push_back(o->GetUid());
  // The sort is by text, so 601 comes after 5002.
  std::sort(uids.begin(), uids.end());
  EXPECT_THAT(uids, ElementsAre("5001", "5002", "601", "7001"));
  std::vector<std::string> forts;
  for (const auto& fort : Map().GetSpectacleSpot()) forts.push_back(fort->GetUid());
  // The list named 7001 first, so this order is not the order of arrival.
  EXPECT_THAT(forts, ElementsAre("601", "7001")) << "by uid as text";
  EXPECT_TRUE(InCamera("5001"));

  Enter(EGameState::MainBase);
  EXPECT_TRUE(Map().GetObjectInCamera().empty()) << "not loaded";
  EXPECT_FALSE(Map().GetSpot("5001"));
}

}  // namespace
