// Tile popups end to end with map_popups.json: a resource point's popup leads through the army
// pick to a gathering whose route the map draws, the route's popup speeds it up with an item, an
// empty grid's teleport moves the base and the camera, a refused teleport says why, and the
// allied base is sent resources, an enemy base is scouted, and a spot saved from a popup is
// listed, pinned and deleted in the favourites; every object the terminal lists on the screen is
// selected by a touch at its listed point.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "app/front_end.h"
#include "app/screen_view.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/game_event.h"
#include "game/script/game_state_main.h"
#include "game/script/sandtable/sandtable_player_mgr.h"
#include "game/script/sandtable/sandtable_popup_btn.h"
#include "game/script/player/player_attribute.h"
#include "game/script/sandtable/ui_sandtable_march.h"
#include "game/script/sandtable/ui_sandtable_popups.h"
#include "game/script/sandtable/ui_sandtable_position_favored.h"
#include "game/script/sandtable/ui_sandtable_transport.h"
#include "support/listed_lines.h"
#include "support/loopback_road.h"

namespace {

using namespace game;

class MapPopupsEndToEnd : public test_support::LoopbackRoad {
 protected:
  void SetUp() override {
    EnterOn("map_popups.json");
    ASSERT_TRUE(Pump([&] {
      const CGameStateMain* map = g_fnGetMainState();
      return map && map->loaded && map->first_syn && map->GetSpot("7001");
    }));
    Settle();
  }
  CGameStateMain& Map() { return *g_fnGetMainState(); }
  // A press and release at the world point, as a finger on the screen (a few frames after the
  // last tap, which the tap judge asks for).
  void TapWorld(double wx, double wy) {
    Settle();
    const auto [sx, sy] = Map().main_camera->WorldToScreenPos(wx, wy);
    const int mouse = static_cast<int>(EInputDeviceType::MouseInput), primary = static_cast<int>(EButton::Button_0);
    eng_.states().Input(mouse, static_cast<int>(EInputType::Down), primary, sx, sy);
    eng_.states().Input(mouse, static_cast<int>(EInputType::Up), primary, sx, sy);
  }
  // Brings the grid into view, as a drag would, and taps it.
  void TapGrid(int x, int y) {
    const auto [wx, wy] = Map().hexa_map->OffsetToWorld(x, y);
    Map().main_camera->SetPosition(wx, wy, 0);
    TapWorld(wx, wy);
  }
  std::pair<int, int> CameraGrid() {
    const auto [cx, cy] = Map().main_camera->GetPosition();
    return Map().hexa_map->WorldToOffset(cx, cy);
  }
  // The path of the button of the first middle row of that class in the popup.
  template <class Row>
  std::string ButtonOf(const char* screen, const CSandtablePopupPrefab& frame) {
    const int count = const_cast<CSandtablePopupPrefab&>(frame).GetScrollListItemCount(frame.scl_middle);
    for (int i = 0; i < count; ++i)
      if (dynamic_cast<Row*>(const_cast<CSandtablePopupPrefab&>(frame).GetScrollListItem(frame.scl_middle, i)))
        return std::string(screen) + "/" + frame.GetName() + "/2[" + std::to_string(i) + "]/1";
    return "";
  }
  bool Played(const std::string& file) {
    for (const std::string& call : eng_.audio().Calls())
      if (call.rfind("Play " + file, 0) == 0) return true;
    return false;
  }
  template <class Ui>
  Ui& Screen() {
    return *static_cast<Ui*>(CUIManage::Singleton().GetUIController(Ui::kTypeName));
  }
};

TEST_F(MapPopupsEndToEnd, AResourcePointsCollectStartsAGatheringThatItsMarchPopupSpeedsUp) {
  TapGrid(117, 92);
  ASSERT_TRUE(Pump([&] { return Showing("CSandtableResourcePointUI"); }));
  auto& popup = Screen<CSandtableResourcePointUI>();
  std::string collect;
  ASSERT_TRUE(Pump([&] { return !(collect = ButtonOf<CPopupItemBtnCollect>("CSandtableResourcePointUI", *popup.ui_main)).empty(); }))
      << "the check reply fills the free point's rows";
  ASSERT_TRUE(ui_touch::Touch(collect));
  ASSERT_TRUE(Pump([&] { return Showing("CSandtableArmyUI"); }));
  Settle();
  ASSERT_TRUE(ui_touch::Touch("CSandtableArmyUI/CSandtableArmyResourcePrefab/1"));
  ASSERT_TRUE(Pump([&] { return Map().GetMarchInfo("6003") != nullptr; }));
  const auto start = Sent<CProtoC2SStartCollection>(MSGID::C2S_START_COLLECTION);
  EXPECT_EQ(start.CollectionId.value_or(""), "7001");
  EXPECT_EQ(start.ArmyId.value_or(0), 1) << "the idle army; army 2 is away";
  EXPECT_EQ(start.Hostility.value_or(-1), 0);
  EXPECT_FALSE(Showing("CSandtableArmyUI"));
  EXPECT_FALSE(Showing("CSandtableResourcePointUI"));

  // The route's troop, tapped: its popup, its speed-up screen and the item with stock first.
  Settle();
  const auto [wx, wy] = Map().GetMarchInfo("6003")->GetMarchPosition();
  TapWorld(wx, wy);
  ASSERT_TRUE(Pump([&] { return Showing("CSandtableMarchUI"); }));
  auto& march = Screen<CSandtableMarchUI>();
  const std::string acc = ButtonOf<CPopupItemBtnMarchAcc>("CSandtableMarchUI", *march.ui_main);
  ASSERT_FALSE(acc.empty());
  EXPECT_FALSE(ButtonOf<CPopupItemBtnMarchRecall>("CSandtableMarchUI", *march.ui_main).empty());
  ASSERT_TRUE(ui_touch::Touch(acc));
  ASSERT_TRUE(Pump([&] { return Showing("CSandtableMarchAccUI"); }));
  auto& speed = Screen<CSandtableMarchAccUI>();
  EXPECT_EQ(speed.ui_main->lb_btn[0]->text, g_fnStringFormat("confirm"));
  EXPECT_EQ(speed.ui_main->lb_btn[1]->text, g_fnStringFormat("purchase"));
  ASSERT_TRUE(ui_touch::Touch("CSandtableMarchAccUI/CSandtableMarchAccPrefab/18"));
  ASSERT_TRUE(Pump([&] { return g_game_client->mgr_back_pack->GetItemCountById(1201) == 2; }));
  const auto used = Sent<CProtoC2SMarchAccelerate>(MSGID::C2S_MARCH_ACCELERATE);
  EXPECT_EQ(used.Id.value_or(""), "6003");
  EXPECT_EQ(used.ItemId.value_or(0), 1201);
  EXPECT_EQ(g_game_client->mgr_sandtable_player->GetMarchInfoById("6003")->speed, 40);
  EXPECT_FALSE(Showing("CSandtableMarchAccUI"));
  EXPECT_TRUE(Showing("CSandtableMarchUI")) << "the popup stays under the speed-up screen";
}

TEST_F(MapPopupsEndToEnd, AnEmptyGridsTeleportMovesTheBaseAndTheCameraAndARefusalSaysWhy) {
  // A refused teleport first: the server's position error. The camera then looks elsewhere.
  TapGrid(119, 86);
  ASSERT_TRUE(Pump([&] { return Showing("CSandtableVacantSpotUI"); }));
  auto& popup = Screen<CSandtableVacantSpotUI>();
  std::string teleport = ButtonOf<CPopupItemBtnTeleport>("CSandtableVacantSpotUI", *popup.ui_main);
  ASSERT_FALSE(teleport.empty()) << "an open grid can be settled";
  ASSERT_TRUE(ui_touch::Touch(teleport));
  ASSERT_TRUE(Pump([&] { return Showing("CSandtableDeliveryConfirmUI"); }));
  ASSERT_TRUE(ui_touch::Touch("CSandtableDeliveryConfirmUI/CSandtableDeliveryConfirmPrefab/2"));
  ASSERT_TRUE(Pump([&] { return !Tooltips().empty(); }));
  EXPECT_EQ(Tooltips().back(), g_fnStringFormat("delivery_position_err"));
  EXPECT_FALSE(Showing("CSandtableVacantSpotUI")) << "the confirm closed every screen";

  eng_.events().ClearHistory();
  TapGrid(118, 86);
  Map().main_camera->SetPosition(0, 0, 0);
  ASSERT_TRUE(Pump([&] { return Showing("CSandtableVacantSpotUI"); }));
  teleport = ButtonOf<CPopupItemBtnTeleport>("CSandtableVacantSpotUI", *popup.ui_main);
  ASSERT_TRUE(ui_touch::Touch(teleport));
  ASSERT_TRUE(Pump([&] { return Showing("CSandtableDeliveryConfirmUI"); }));
  ASSERT_TRUE(ui_touch::Touch("CSandtableDeliveryConfirmUI/CSandtableDeliveryConfirmPrefab/2"));
  ASSERT_TRUE(Pump([&] { return g_game_client->player_attribute->GetBaseGrid().first == 118; }));
  const auto moved = Sent<CProtoC2SDeliveryToPosition>(MSGID::C2S_MAP_DELIVERY_TO_POSITION);
  EXPECT_EQ(moved.XPos.value_or(0), 119) << "the first request";
  ASSERT_TRUE(Pump([&] { return Played("/sound/attack_boss3_03.wav"); })) << "the reply's teleport sound";
  eng_.Advance(1);  // the camera's eased move
  EXPECT_EQ(CameraGrid(), (std::pair{118, 86}));
  EXPECT_TRUE(Tooltips().empty());
}

TEST_F(MapPopupsEndToEnd, AnAlliedBaseIsSentResourcesAndAnEnemyBaseIsScouted) {
  TapGrid(126, 90);
  ASSERT_TRUE(Pump([&] { return Showing("CSandtableMainBaseUI"); }));
  auto& popup = Screen<CSandtableMainBaseUI>();
  const std::string transport = ButtonOf<CPopupItemBtnTransport>("CSandtableMainBaseUI", *popup.ui_main);
  ASSERT_FALSE(transport.empty());
  EXPECT_TRUE(ButtonOf<CPopupItemBtnScout>("CSandtableMainBaseUI", *popup.ui_main).empty());
  ASSERT_TRUE(ui_touch::Touch(transport));
  ASSERT_TRUE(Pump([&] { return Showing("CSandtableTransportUI"); }));
  auto& screen = Screen<CSandtableTransportUI>();
  EXPECT_EQ(screen.ui_main->transport_max, 5000);
  // Ten taps on the first row's plus: 10 of resource 1, 7 of them arrive.
  for (int i = 0; i < 10; ++i)
    ASSERT_TRUE(ui_touch::Touch("CSandtableTransportUI/CSandtableTransportPrefab/14[0]/5"));
  EXPECT_EQ(screen.ui_main->res[0], 10);
  EXPECT_EQ(screen.ui_main->lb_real->text, "7");
  ASSERT_TRUE(ui_touch::Touch("CSandtableTransportUI/CSandtableTransportPrefab/15"));
  ASSERT_TRUE(Pump([&] { return Map().GetMarchInfo("9002") != nullptr; })) << "the transport's route";
  const auto sent = Sent<CProtoC2SLaunchTransport>(MSGID::C2S_LAUNCH_TRANSPORT);
  EXPECT_EQ(sent.TargetRole.value_or(""), "2003");
  EXPECT_EQ(sent.Res1.value_or(0), 10);
  EXPECT_FALSE(Showing("CSandtableTransportUI"));

  // The enemy's base offers scout, attack and rally; the scout dialog sends the scout.
  TapGrid(110, 84);
  ASSERT_TRUE(Pump([&] { return Showing("CSandtableMainBaseUI"); }));
  EXPECT_FALSE(ButtonOf<CPopupItemBtnAttack>("CSandtableMainBaseUI", *popup.ui_main).empty());
  EXPECT_FALSE(ButtonOf<CPopupItemBtnRally>("CSandtableMainBaseUI", *popup.ui_main).empty());
  const std::string scout = ButtonOf<CPopupItemBtnScout>("CSandtableMainBaseUI", *popup.ui_main);
  ASSERT_FALSE(scout.empty());
  ASSERT_TRUE(ui_touch::Touch(scout));
  ASSERT_TRUE(Pump([&] { return Showing("CSandtableSpyUI"); }));
  ASSERT_TRUE(ui_touch::Touch("CSandtableSpyUI/CSandtableSpyAvailablePrefab/2"));
  ASSERT_TRUE(Pump([&] { return !g_game_client->mgr_sandtable_player->CanScoutRole("2001"); }));
  const auto spy = Sent<CProtoC2SPlayerSpy>(MSGID::C2S_PLAYER_SPY);
  EXPECT_EQ(spy.FunctionId.value_or(""), "2001");
  EXPECT_EQ(spy.X.value_or(0), 110);
  EXPECT_FALSE(Showing("CSandtableMainBaseUI"));

  // The touch behind a popup closes it.
  TapGrid(126, 90);
  ASSERT_TRUE(Pump([&] { return Showing("CSandtableMainBaseUI"); }));
  ASSERT_TRUE(ui_touch::Touch("CSandtableMainBaseUI/CSandtableMainBasePrefab_CPimBackBtnPrefab/0"));
  ASSERT_TRUE(Pump([&] { return !Showing("CSandtableMainBaseUI"); }));
}

TEST_F(MapPopupsEndToEnd, ASpotSavedFromAPopupIsListedPinnedAndDeletedInTheFavourites) {
  CSandtableMapMgr& bookmarks = *g_game_client->mgr_sandtable_map;
  ASSERT_EQ(bookmarks.arr_coordinate_info.size(), 1u) << "the enter reply's saved base";
  TapGrid(117, 92);
  ASSERT_TRUE(Pump([&] { return Showing("CSandtableResourcePointUI"); }));
  ASSERT_TRUE(ui_touch::Touch("CSandtableResourcePointUI/CSandtableResourcePointPrefab/3[0]/1"));
  ASSERT_TRUE(Pump([&] { return bookmarks.GetCollectCoordinate(117, 92) != nullptr; }));
  EXPECT_EQ(Tooltips().back(), g_fnStringFormat("map_coordinate_collection_success"));
  const auto saved = Sent<CProtoC2SCoordinateCollection>(MSGID::S2S_COORDINATE_COLLECTION);
  EXPECT_EQ(saved.CoordinateCollectionArt.FromX.value_or(0), 116) << "the point's grid and one around";
  EXPECT_FALSE(saved.CoordinateCollectionArt.CoordinateCollectionArtItem.empty());

  // The coordinate strip's open event; the list comes from the server.
  Raise(EVTID::SANDTABLE_POSITION_FAVORED_OPEN);
  auto& favored = Screen<CSandtablePositionFavoredUI>();
  CSandtablePositionFavoredPrefab& list = *favored.ui_sandtable_favored;
  ASSERT_TRUE(Pump([&] { return list.GetScrollListItemCount(list.scl_list) == 2; }));
  auto row = [&](int i) {
    return static_cast<CSandtablePositionFavoredItemPrefab*>(list.GetScrollListItem(list.scl_list, i));
  };
  EXPECT_EQ(row(0)->coordinate_info->GetCoordinateId(), "501") << "the newest saved first";
  EXPECT_EQ(row(1)->lb_owner->text, "Baron");
  // Pin the older one: it comes first.
  ASSERT_TRUE(ui_touch::Touch("CSandtablePositionFavoredUI/CSandtablePositionFavoredPrefab/1[0]/11"));
  ASSERT_TRUE(Pump([&] { return bookmarks.arr_coordinate_info.at("501")->IsTop(); }));
  ASSERT_TRUE(Pump([&] { return row(0)->btn_top->image == "/image/gui_2/button_1_zhiding.png"; }));
  // Delete it, after the question.
  ASSERT_TRUE(ui_touch::Touch("CSandtablePositionFavoredUI/CSandtablePositionFavoredPrefab/1[0]/12"));
  ASSERT_TRUE(Pump([&] { return eng_.dialogs().Shown() != nullptr; }));
  eng_.Call("ok", [&] { eng_.dialogs().TapOk(); });
  ASSERT_TRUE(Pump([&] { return list.GetScrollListItemCount(list.scl_list) == 1; }));
  EXPECT_FALSE(bookmarks.arr_coordinate_info.contains("501"));
  // Sharing the saved base (its row's share button, then World in the share menu) checks its spot
  // first: another player holds it now, so it asks; the share goes out once confirmed.
  ASSERT_TRUE(ui_touch::Touch("CSandtablePositionFavoredUI/CSandtablePositionFavoredPrefab/1[0]/10"));
  ASSERT_TRUE(Pump([&] { return ui_touch::Lookup("CShareSelectChannelUI/CShareSelectChannelPrefab/0[0]/0") != nullptr; }));
  ASSERT_TRUE(ui_touch::Touch("CShareSelectChannelUI/CShareSelectChannelPrefab/0[0]/0"));
  ASSERT_TRUE(Pump([&] { return eng_.dialogs().Shown() != nullptr; }));
  EXPECT_EQ(eng_.dialogs().Shown()->text, g_fnStringFormat("map_pos_share_over_desc"));
  auto shares = [&] {
    int n = 0;
    for (int id : Received()) n += id == MSGID::C2S_PLAYER_SHARE;
    return n;
  };
  EXPECT_EQ(shares(), 0) << "nothing before the answer";
  eng_.Call("ok", [&] { eng_.dialogs().TapOk(); });
  Settle();
  ASSERT_EQ(shares(), 1);
  EXPECT_EQ(Sent<CProtoClient2LogicShare>(MSGID::C2S_PLAYER_SHARE).NClient2LogicChat.Channel.value_or(-1), 1);
}

// The own base saved from its popup is listed as what stands there, each opening of the favourites
// asks the server again, a pin stays as it was set, and a deleted spot stays gone.
TEST_F(MapPopupsEndToEnd, TheOwnBaseSavedFromItsPopupIsListedAPinStaysAndADeletedSpotStaysGone) {
  const std::string favored = "CSandtablePositionFavoredUI/CSandtablePositionFavoredPrefab/";
  CSandtablePositionFavoredPrefab* list = nullptr;
  const auto rows = [&] { return list ? list->GetScrollListItemCount(list->scl_list) : -1; };
  const auto shown = [&](const std::string& path) {
    const engine::Control* control = ui_touch::Lookup(favored + path);
    return control ? std::string(control->text) : std::string("(none)");
  };
  // Opens the favourites and waits for the server's list of n spots.
  const auto open = [&](int n) {
    Raise(EVTID::SANDTABLE_POSITION_FAVORED_OPEN);
    list = &*Screen<CSandtablePositionFavoredUI>().ui_sandtable_favored;
    return Pump([&] { return rows() == n; });
  };
  // Closes the favourites and opens them again, once the server has sent its list anew.
  const auto reopen = [&](int n) {
    const int lists = server_->CountOf(MSGID::S2S_COORDINATE_LIST);
    if (!ui_touch::Touch("CSandtablePositionFavoredUI/CVanoCommonBgPrefab/btn_close") ||
        !Pump([&] { return !Showing("CSandtablePositionFavoredUI"); }) || !open(n) ||
        !Pump([&] { return server_->CountOf(MSGID::S2S_COORDINATE_LIST) == lists + 1; }))
      return false;
    Settle();
    return rows() == n;
  };
  TapGrid(120, 88);
  ASSERT_TRUE(Pump([&] { return Showing("CSandtableMainBaseUI"); }));
  ASSERT_TRUE(ui_touch::Touch("CSandtableMainBaseUI/CSandtableMainBasePrefab/scl_bottom[0]/btn_favorite"));
  ASSERT_TRUE(Pump([&] { return g_game_client->mgr_sandtable_map->GetCollectCoordinate(120, 88) != nullptr; }));
  EXPECT_EQ(Tooltips().back(), g_fnStringFormat("map_coordinate_collection_success"));

  ASSERT_TRUE(open(2)) << rows();
  EXPECT_EQ(shown("scl_list[0]/lb_position"), "X:120 Y:88") << "the newest saved first";
  EXPECT_EQ(shown("scl_list[0]/lb_name"), "Base") << "what stands there";
  EXPECT_EQ(shown("scl_list[1]/lb_name"), "Base");
  EXPECT_EQ(shown("scl_list[0]/lb_owner"), "Knight");
  EXPECT_EQ(shown("scl_list[1]/lb_owner"), "Baron");

  // Baron's base pinned comes first and stays pinned when the favourites open again and ask the
  // server; taken off, it stays off.
  const auto pinned = [&] { return g_game_client->mgr_sandtable_map->arr_coordinate_info.at("502")->IsTop(); };
  for (const bool pin : {true, false}) {
    SCOPED_TRACE(pin);
    ASSERT_TRUE(ui_touch::Touch(favored + (pin ? "scl_list[1]/btn_top" : "scl_list[0]/btn_top")));
    ASSERT_TRUE(Pump([&] { return pinned() == pin; }));
    ASSERT_TRUE(reopen(2)) << rows();
    EXPECT_EQ(pinned(), pin);
    EXPECT_EQ(shown("scl_list[0]/lb_owner"), pin ? "Baron" : "Knight");
  }

  ASSERT_TRUE(ui_touch::Touch(favored + "scl_list[0]/btn_delete"));
  ASSERT_TRUE(Pump([&] { return eng_.dialogs().Shown() != nullptr; }));
  eng_.Call("ok", [&] { eng_.dialogs().TapOk(); });
  ASSERT_TRUE(Pump([&] { return rows() == 1; }));
  ASSERT_TRUE(reopen(1)) << rows();
  EXPECT_EQ(shown("scl_list[0]/lb_owner"), "Baron");
  EXPECT_EQ(g_game_client->mgr_sandtable_map->GetCollectCoordinate(120, 88), nullptr);
}

// The world map as the terminal lists it: every map object on the screen, touched at the point its
// line gives, is the one the map selects; goto brings a grid into view.
TEST_F(MapPopupsEndToEnd, EveryMapObjectOnTheScreenIsSelectedByATouchAtItsListedPoint) {
  std::vector<std::string> out;
  app::FrontEnd front{eng_, app::Options{.quiet = true}, [&](const std::string& line) { out.push_back(line); }};
  const std::regex listed(R"(^  map object (\S+) \w+( "[^"]*")? at (\d+),(\d+) grid (\d+),(\d+) .*$)");
  std::set<std::string> touched;
  for (const char* go : {"", "goto 124 88", "goto 123 94", "goto 117 92", "goto 124 85"}) {
    SCOPED_TRACE(go);
    if (*go) {
      ASSERT_TRUE(front.Run(go));
    }
    Settle();
    const auto objects = test_support::ListedMatches(front, out, listed);
    ASSERT_FALSE(objects.empty());
    for (const std::vector<std::string>& m : objects) {
      const std::string uid = m[1];
      SCOPED_TRACE(m[0]);
      eng_.events().ClearHistory();
      ASSERT_TRUE(front.Run("touch " + m[3] + " " + m[4]));
      int frames = 0;
      Pump([&] { return ++frames > 5; });  // the frames between two taps
      const auto selected = g_fnGetMainState()->selected_hexa_object.lock();
      ASSERT_NE(selected, nullptr);
      EXPECT_EQ(selected->GetUid(), uid);
      const std::vector<std::vector<std::string>> raised = [&] {
        std::vector<std::vector<std::string>> texts;
        for (const auto& r : eng_.events().History())
          if (r.id == EVTID::HEXA_OBJECT_SELECTED) texts.push_back(r.args.texts);
        return texts;
      }();
      ASSERT_EQ(raised.size(), 1u);
      EXPECT_EQ(raised[0].at(0), uid);
      touched.insert(uid);
      eng_.Call("close", [] { CUIManage::Singleton().CloseStack(); });
    }
  }
  for (const char* uid : {"1001", "2003", "7001", "7002", "1"}) EXPECT_TRUE(touched.count(uid)) << uid;

  // A grid off the map is refused with its line, and the camera stays.
  out.clear();
  const auto before = g_fnGetMainState()->main_camera->GetPosition();
  EXPECT_FALSE(front.Run("goto 900 900"));
  EXPECT_THAT(out, ::testing::ElementsAre("error: the grid 900,900 is not on the map"));
  EXPECT_EQ(g_fnGetMainState()->main_camera->GetPosition(), before);
  EXPECT_TRUE(server_->failures().empty());
}

}  // namespace
