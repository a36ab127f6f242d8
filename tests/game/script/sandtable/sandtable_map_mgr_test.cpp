// The bookmark manager: the display order, the limit and the replacement of a saved spot, the
// operations' replies and the refused incomplete list.
#include "game/script/sandtable/sandtable_map_mgr.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/launch_res/string_format.h"
#include "game/login_res/common/language.h"
#include "game/script/game_event.h"
#include "support/world_map_road.h"

namespace {

using namespace game;
using namespace ::testing;

// Runs the bookmark manager on an entered world map with the map texts loaded, since the tests
// compare tooltips and dialogs with those texts.
class BookmarksTest : public test_support::WorldMapRoad {
 protected:
  void SetUp() override {
    WorldMapRoad::SetUp();
    CLanguageMgr::Get().AddFileByResource("/language/lang_map.xml");
    EnterSettledMap();
  }
  CSandtableMapMgr& Mgr() { return *g_game_client->mgr_sandtable_map; }
  // Builds a saved main base as the server would send it. The argument saved is the time it was
  // bookmarked; top and top_time describe the pin and default to unpinned.
  static CProtoCoordinateInfo Spot(const char* id, int x, int y, uint32_t saved, int top = 0, uint32_t top_time = 0) {
    CProtoCoordinateInfo r;
    r.CoordinateID = id;
    r.SpotX = x;
    r.SpotY = y;
    r.TypeID = static_cast<int32_t>(EHexaObjectType::MainBase);
    r.Tid = 1;
    r.CollectionTime = saved;
    r.TopStatus = top;
    r.TopTime = top_time;
    return r;
  }
  // Plays a whole list exchange: the request goes out, then the reply arrives. With cut set the
  // reply arrives incomplete, to test its refusal.
  void List(std::vector<CProtoCoordinateInfo> spots, bool cut = false) {
    CProtoS2CCoordinateListResp reply;
    for (const CProtoCoordinateInfo& s : spots) reply.CoordinateInfo.push_back(s);
    eng_.net().CancelAllMasks();
    eng_.Call("list", [&] { Mgr().SendCoordinateList(); });
    Arrive(MSGID::S2C_COORDINATE_LIST_RESP, reply, cut);
    Tick();
  }
  // Returns the ids in display order. The stored arr_coordinate_info is looked up by id, so it
  // cannot be used to check the order.
  std::vector<std::string> Order() {
    std::vector<std::string> ids;
    for (const auto& e : Mgr().GetFavoredCoordinateArr()) ids.push_back(e->GetCoordinateId());
    return ids;
  }
  // Sends the operation and answers it with success, so the change is seen after the reply.
  void Operation(ECoordinateOperation op, const char* id) {
    CProtoS2CCoordinateOperationResp reply;
    reply.Result = 0;
    reply.OperationType = static_cast<int32_t>(op);
    reply.CoordinateID = id;
    eng_.net().CancelAllMasks();
    eng_.Call("op", [&] { Mgr().SendCoordinateOperation(op, id); });
    Arrive(MSGID::S2C_COORDINATE_OPERATION_RESP, reply);
    Tick();
  }
};

TEST_F(BookmarksTest, PinnedComeFirstTheLaterPinFirstThenTheNewestSaved) {
  List({Spot("1", 1, 1, 100), Spot("2", 2, 2, 300), Spot("3", 3, 3, 200)});
  EXPECT_EQ(RaisedCount(EVTID::SANDTABLE_POSITION_FAVORED_LIST_UPDATE), 1);
  EXPECT_THAT(Order(), ElementsAre("2", "3", "1"));
  // The operation's reply is given no pin time, so the server clock is moved between the pins.
  // Spot 3, pinned at +20, then stands before spot 1, pinned at +10.
  eng_.server_clock().Set(kNow + 10);
  Operation(ECoordinateOperation::Top, "1");
  eng_.server_clock().Set(kNow + 20);
  Operation(ECoordinateOperation::Top, "3");
  EXPECT_THAT(Order(), ElementsAre("3", "1", "2"));
  Operation(ECoordinateOperation::CancelTop, "3");
  // Spot 1 is the last one pinned and leads although it was saved first. The others fall back to
  // their saved times, 300 before 200.
  EXPECT_THAT(Order(), ElementsAre("1", "2", "3"));
  // An empty list empties it and still tells the screen.
  List({});
  EXPECT_TRUE(Mgr().arr_coordinate_info.empty());
  // Two lists and three operations raise one update each, which makes five.
  EXPECT_EQ(RaisedCount(EVTID::SANDTABLE_POSITION_FAVORED_LIST_UPDATE), 5);
}

TEST_F(BookmarksTest, DeleteAllSendsIdZeroAndAnIncompleteListChangesNothing) {
  List({Spot("1", 1, 1, 100), Spot("2", 2, 2, 300)});
  // The id "2" passed here must not reach the server: deleting all replaces it with "0".
  eng_.Call("op", [&] { Mgr().SendCoordinateOperation(ECoordinateOperation::DeleteAll, "2"); });
  const auto sent = SentRecords<CProtoC2SCoordinateOperation>(MSGID::S2S_COORDINATE_OPERATION);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].CoordinateID.value_or(""), "0");
  List({Spot("9", 9, 9, 1)}, true);
  EXPECT_EQ(Mgr().arr_coordinate_info.size(), 2u) << "the cut reply is refused";
  Operation(ECoordinateOperation::DeleteAll, "0");
  EXPECT_TRUE(Mgr().arr_coordinate_info.empty());
}

TEST_F(BookmarksTest, AtTheLimitASavedSpotAsksAndIsReplacedAndANewOneIsRefused) {
  const int64_t most = g_fnGetParameterValue(ZParameterIndex::VANO_PARM_ID_COORDINATE_COLLECTION_MAX_NUM, 0).AsInt();
  // With a limit of zero the loop below would save nothing and the rest would prove little.
  ASSERT_GT(most, 0);
  std::vector<CProtoCoordinateInfo> spots;
  for (int i = 0; i < most; ++i) spots.push_back(Spot(std::to_string(i + 1).c_str(), i, 5, 100));
  List(spots);
  // Every saved spot has y 5, so 100, 100 is a new place: at the limit it gets a tooltip and no
  // request.
  eng_.Call("save", [&] { Mgr().CoordinateCollection(100, 100); });
  EXPECT_THAT(Tooltips(), ElementsAre(g_fnStringFormat("ECoordinateOperationErr.LimitMaxErr")));
  EXPECT_TRUE(SentRecords<CProtoC2SCoordinateCollection>(MSGID::S2S_COORDINATE_COLLECTION).empty());

  // 0, 5 is already saved as the first spot. Saving it again adds no entry, so the limit does not
  // forbid it, but the player is asked first.
  eng_.Call("save", [&] { Mgr().CoordinateCollection(0, 5); });
  ASSERT_NE(eng_.dialogs().Shown(), nullptr);
  EXPECT_EQ(eng_.dialogs().Shown()->text, g_fnStringFormat("map_pos_favor_same_desc"));
  eng_.Call("ok", [&] { eng_.dialogs().TapOk(); });
  Tick();
  const auto sent = SentRecords<CProtoC2SCoordinateCollection>(MSGID::S2S_COORDINATE_COLLECTION);
  ASSERT_EQ(sent.size(), 1u);
  const CProtoCoordinateCollectionArt& art = sent[0].CoordinateCollectionArt;
  // One grid around 0, 5 runs from x -1 to y 6. The fallback 0 differs from both, so an absent
  // field fails.
  EXPECT_EQ(art.FromX.value_or(0), -1);
  EXPECT_EQ(art.ToY.value_or(0), 6) << "the 3 x 3 grids around an empty spot";
  CProtoS2CCoordinateCollectionResp reply;
  reply.Result = 0;
  // The answer has a new id for the same place and a later saved time than the others' 100. The
  // count therefore stays at the limit and the entry moves to the front.
  reply.CoordinateInfo = Spot("77", 0, 5, 500);
  Arrive(MSGID::S2C_COORDINATE_COLLECTION_RESP, reply);
  Tick();
  EXPECT_EQ(static_cast<int64_t>(Mgr().arr_coordinate_info.size()), most);
  EXPECT_EQ(Mgr().GetCollectCoordinate(0, 5)->GetCoordinateId(), "77") << "the old entry of the spot is gone";
  EXPECT_EQ(Order().front(), "77");
}

TEST_F(BookmarksTest, SnapshotsDrawAtMostFiftyItemsOverABoxThatSpansBothWays) {
  eng_.offscreen().SetAvailable(true);
  CProtoCoordinateInfo drawn = Spot("1", 4, 4, 100);
  CProtoCoordinateCollectionArt& art = drawn.CoordinateCollectionArt;
  art.FromX = 3, art.FromY = 3, art.ToX = 5, art.ToY = 5;
  // Sixty items are ten more than a snapshot draws, so the object count shows where drawing stops.
  for (int i = 0; i < 60; ++i) {
    CProtoCoordinateCollectionArtItem& item = art.AddCoordinateCollectionArtItem();
    item.ArtId = 8600, item.SpotX = 4, item.SpotY = 4, item.Depth = 20000;
  }
  CProtoCoordinateInfo flat = Spot("2", 8, 8, 100);
  // This box runs from x 7 to 9 but has y 8 at both ends, so it has no height. Its entry gets no
  // image and falls back to its stored art.
  flat.CoordinateCollectionArt.FromX = 7, flat.CoordinateCollectionArt.ToX = 9;
  flat.CoordinateCollectionArt.FromY = 8, flat.CoordinateCollectionArt.ToY = 8;
  List({drawn, flat});
  const auto& entries = Mgr().arr_coordinate_info;
  ASSERT_TRUE(entries.at("1")->image);
  EXPECT_EQ(entries.at("1")->GetArt(), *entries.at("1")->image);
  const auto& drawing = eng_.offscreen().drawing();
  ASSERT_TRUE(drawing);
  EXPECT_EQ(drawing->width, 142);
  EXPECT_EQ(drawing->objects.size(), 51u) << "fifty items and the terrain";
  EXPECT_FALSE(entries.at("2")->image) << "a box one grid high is not drawn";
  EXPECT_EQ(entries.at("2")->GetArt(), entries.at("2")->art.value_or(""));
}

}  // namespace
