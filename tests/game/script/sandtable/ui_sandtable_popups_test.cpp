// The tile popups: the frame's sizing, the name rows, each popup's rows by the player's relation to
// the tile, the buttons' range look and refusals, and the closes.
#include "game/script/sandtable/ui_sandtable_popups.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/hexmap/hex_map.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/language.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/game_event.h"
#include "game/script/alliance/alliance_fort_mgr.h"
#include "game/script/sandtable/sandtable_popup_btn.h"
#include "game/script/scene/hexagon_map.h"
#include "game/script/chat/chat_msg_mgr.h"
#include "game/script/building/building_info.h"
#include "support/world_map_road.h"

namespace {

using namespace game;
using ::testing::ElementsAre;

class TilePopupsTest : public test_support::WorldMapRoad {
 protected:
  void SetUp() override {
    WorldMapRoad::SetUp();
    CLanguageMgr::Get().AddFileByResource("/language/lang_map.xml");
    CPlayerAttribute& player = *g_game_client->player_attribute;
    player.role_id = "1001";
    player.alliance_uid = "5001";
    player.development_val = 15400;
    player.power_val = 98765;
    player.kill_enemy_count = 320;
    Enter(EGameState::Main);
    auto base = [](const char* uid, int x, int y, const char* alliance) {
      CProtoMapInfo spot = Spot(uid, EHexaObjectType::MainBase, x, y);
      spot.AllianceId = alliance;
      return spot;
    };
    MapListArrives({Map().BlockOf(kBaseX, kBaseY)},
                   {base("1001", kBaseX, kBaseY, "5001"), base("2001", kBaseX + 2, kBaseY, "3001"),
                    base("2003", kBaseX, kBaseY + 2, "5001"), base("2002", kBaseX + 4, kBaseY, "0")});
    Tick(0.2);
    eng_.net().CancelAllMasks();
  }
  template <class Ui>
  Ui& Screen() {
    return *static_cast<Ui*>(CUIManage::Singleton().GetUIController(Ui::kTypeName));
  }
  void SelectBase(const char* uid) {
    Raise(EVTID::HEXA_OBJECT_SELECTED, engine::Args(static_cast<int>(EHexaObjectType::MainBase), uid, "1"));
    Tick();
  }
  // The type names of a list's rows, in order.
  static std::vector<std::string> Rows(CSandtablePopupPrefab& frame, engine::Control* list) {
    std::vector<std::string> names;
    for (int i = 0; i < frame.GetScrollListItemCount(list); ++i) names.push_back(frame.GetScrollListItem(list, i)->TypeName());
    return names;
  }
  template <class Row>
  static Row* Find(CSandtablePopupPrefab& frame) {
    for (int i = 0; i < frame.GetScrollListItemCount(frame.scl_middle); ++i)
      if (auto* row = dynamic_cast<Row*>(frame.GetScrollListItem(frame.scl_middle, i))) return row;
    return nullptr;
  }
};

TEST_F(TilePopupsTest, TheOwnBaseShowsItsValuesAtOnceAndEnterWhichClosesEveryPopup) {
  SelectBase("1001");
  auto& ui = Screen<CSandtableMainBaseUI>();
  ASSERT_TRUE(ui.IsShowing());
  CSandtablePopupPrefab& frame = *ui.ui_main;
  EXPECT_THAT(Rows(frame, frame.scl_middle),
              ElementsAre("CPopupItem_StaticLabelIcon", "CPopupItem_StaticLabelIcon", "CPopupItem_StaticLabelIcon",
                          "CPopupItemBtnEnterBase"));
  auto* first = static_cast<CPopupItem_StaticLabelIcon*>(frame.GetScrollListItem(frame.scl_middle, 0));
  EXPECT_EQ(first->lb_text->text, g_fnConvertUnitByDigit(int64_t{15400}, 10));
  auto* title = static_cast<CPopupItem_TitleRoleName*>(frame.GetScrollListItem(frame.scl_title, 0));
  EXPECT_FALSE(title->lb_name->underline) << "the own name is no link";
  EXPECT_TRUE(title->name_done);
  ASSERT_TRUE(ui_touch::Touch("CSandtableMainBaseUI/CSandtableMainBasePrefab/2[3]/1"));
  Tick();
  EXPECT_FALSE(ui.IsShowing());
  EXPECT_EQ(eng_.states().Current(), static_cast<int>(EGameState::MainBase));
}

TEST_F(TilePopupsTest, OtherBasesShowButtonsByRelation) {
  struct Case {
    const char* uid;
    std::vector<std::string> buttons;
  } cases[] = {
      {"2001", {"CPopupItemBtnScout", "CPopupItemBtnAttack", "CPopupItemBtnRally"}},  // another alliance
      {"2002", {"CPopupItemBtnScout", "CPopupItemBtnAttack", "CPopupItemBtnRally"}},  // no alliance
      {"2003", {"CPopupItemBtnTransport"}},                                             // the own alliance
  };
  for (const Case& c : cases) {
    SelectBase(c.uid);
    auto& ui = Screen<CSandtableMainBaseUI>();
    ASSERT_TRUE(ui.IsShowing()) << c.uid;
    std::vector<std::string> rows = Rows(*ui.ui_main, ui.ui_main->scl_middle);
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[0], "CPopupItem_DynamicLabelIcon") << "the cache's values, refreshed";
    EXPECT_EQ(std::vector<std::string>(rows.begin() + 3, rows.end()), c.buttons) << c.uid;
    auto* title = static_cast<CPopupItem_TitleRoleName*>(ui.ui_main->GetScrollListItem(ui.ui_main->scl_title, 0));
    EXPECT_TRUE(title->lb_name->underline) << "another's name is a link from the first frame";
    Raise(EVTID::SANDTABLE_POPUP_CLOSE);
    Tick();
    EXPECT_FALSE(ui.IsShowing());
  }
}

TEST_F(TilePopupsTest, AnAllianceNameWithoutAnIdIsEmptyUnderlinedAndFrozen) {
  SelectBase("2002");
  auto& frame = *Screen<CSandtableMainBaseUI>().ui_main;
  for (const char* id : {"", "0"}) {
    auto* row = frame.AddItem<CPopupItem_MidAllianceName>(frame.scl_middle, std::string(id));
    EXPECT_TRUE(row->done) << id;
    EXPECT_TRUE(row->lb_name->underline);
    EXPECT_EQ(row->lb_name->text, "");
    EXPECT_FALSE(row->img_flag_top->visible);
  }
}

TEST_F(TilePopupsTest, AnEmptyMiddleLeavesTheFrameAtItsMeasuredDifferences) {
  // A grid off the map cannot be settled: the empty tile shows only its name and coordinates.
  ASSERT_FALSE(Map().GridSeizable(-5000, 7));
  Raise(EVTID::GAME_STATE_MAIN_GRID_CLICKED, engine::Args(0, "-5000", "7", "t"));
  Tick();
  auto& ui = Screen<CSandtableVacantSpotUI>();
  ASSERT_TRUE(ui.IsShowing());
  CSandtablePopupPrefab& frame = *ui.ui_main;
  EXPECT_EQ(frame.GetScrollListItemCount(frame.scl_middle), 0);
  EXPECT_THAT(Rows(frame, frame.scl_title), ElementsAre("CPopupItem_Title"));
  EXPECT_THAT(Rows(frame, frame.scl_bottom), ElementsAre("CPopupItemGridCoor"));
  EXPECT_DOUBLE_EQ(frame.gui->height(), frame.frame_dh);
  EXPECT_DOUBLE_EQ(frame.scl_bottom->y, frame.bottom_dy);
  EXPECT_DOUBLE_EQ(frame.img_bg_1->height, frame.bg_1_dh);
  auto* coor = static_cast<CPopupItemGridCoor*>(frame.GetScrollListItem(frame.scl_bottom, 0));
  EXPECT_EQ(coor->lb_coor->text, "X:-5000 Y:7");

  // A settleable grid adds the teleport button, and the frame grows by its height.
  Raise(EVTID::SANDTABLE_VACANT_SPOT_UI_CLOSE);
  Tick();
  Raise(EVTID::GAME_STATE_MAIN_GRID_CLICKED, engine::Args(0, std::to_string(kBaseX - 3), std::to_string(kBaseY), "t"));
  Tick();
  ASSERT_THAT(Rows(frame, frame.scl_middle), ElementsAre("CPopupItemBtnTeleport"));
  const double row = frame.GetScrollListItem(frame.scl_middle, 0)->ctrl_list->height();
  EXPECT_DOUBLE_EQ(frame.gui->height(), frame.frame_dh + row);

  // Sharing the coordinates without a tile link: the blank and the point, into the channel picked
  // in the share menu (World), without a position check.
  coor = static_cast<CPopupItemGridCoor*>(frame.GetScrollListItem(frame.scl_bottom, 0));
  coor->name_link.reset();
  ASSERT_TRUE(ui_touch::Touch("CSandtableVacantSpotUI/CSandtableVacantSpotPrefab/3[0]/2"));
  Tick();
  ASSERT_TRUE(ui_touch::Touch("CShareSelectChannelUI/CShareSelectChannelPrefab/0[0]/0"));
  const auto shares = SentRecords<CProtoClient2LogicShare>(MSGID::C2S_PLAYER_SHARE);
  ASSERT_EQ(shares.size(), 1u);
  EXPECT_EQ(shares[0].NClient2LogicChat.Channel.value_or(-1), static_cast<int>(EChatChannelType::World));
  std::vector<std::string> links;
  for (const auto& piece : shares[0].NClient2LogicChat.ChatExParm) links.push_back(piece.Content.value_or(""));
  EXPECT_THAT(links, ElementsAre(">/0>/  ", ">/8>/9>/-30"));
  EXPECT_TRUE(SentRecords<CProtoC2SCoordinatePostioning>(MSGID::S2S_COORDINATE_POSTIONING).empty());

  // A touch behind the popup closes it.
  ASSERT_TRUE(ui_touch::Touch("CSandtableVacantSpotUI/CSandtableVacantSpotPrefab_CPimBackBtnPrefab/0"));
  Tick();
  EXPECT_FALSE(ui.IsShowing());
}

TEST_F(TilePopupsTest, ButtonsTestTheMarchRangeOnceAndRefuseOutOfRangeFirst) {
  const int64_t max = g_fnGetParameterValue(ZParameterIndex::VANO_PARM_ID_MARCH_MAX_DISTANCE, 0).AsInt();
  ASSERT_GT(max, 0);
  SelectBase("2001");
  auto& frame = *Screen<CSandtableMainBaseUI>().ui_main;
  // Grids along the row from the base: distance 1000 per step.
  const int steps = static_cast<int>(max / 1000);
  auto* at_max = frame.AddItem<CPopupItemBtnCollect>(frame.scl_middle, kBaseX + 2 * (steps / 2), kBaseY);
  EXPECT_TRUE(at_max->in_range) << "a target exactly at the maximum is in range";
  eng_.events().ClearHistory();
  auto* far = frame.AddItem<CPopupItemBtnScout>(frame.scl_middle, kBaseX + 2 * (steps / 2) + 2, kBaseY, "2001",
                                                "3001", "2001", EHexaObjectType::MainBase);
  EXPECT_FALSE(far->in_range);
  EXPECT_TRUE(far->btn->grey);
  ASSERT_TRUE(far->lb_caption->background);
  const int index = frame.GetScrollListItemCount(frame.scl_middle) - 1;
  ASSERT_TRUE(ui_touch::Touch("CSandtableMainBaseUI/CSandtableMainBasePrefab/2[" + std::to_string(index) + "]/1"));
  Tick();
  EXPECT_THAT(Tooltips(), ElementsAre(g_fnStringFormat("out_of_range")));
  EXPECT_EQ(RaisedCount(EVTID::SANDTABLE_SPY_OPEN), 0);
}

TEST_F(TilePopupsTest, TheRallyButtonPreparesTheSponsorOnTheSelectedBaseAndClosesThePopup) {
  SelectBase("2001");
  auto& frame = *Screen<CSandtableMainBaseUI>().ui_main;
  const std::vector<std::string> rows = Rows(frame, frame.scl_middle);
  const int index = static_cast<int>(std::find(rows.begin(), rows.end(), "CPopupItemBtnRally") - rows.begin());
  Map().selected_hexa_object = Map().GetSpot("2001");
  eng_.events().ClearHistory();
  ASSERT_TRUE(ui_touch::Touch("CSandtableMainBaseUI/CSandtableMainBasePrefab/2[" + std::to_string(index) + "]/1"));
  Tick();
  const CRallySponsor& sponsor = *g_game_client->alliance_war_mgr->rally_sponsor;
  EXPECT_EQ(sponsor.target_grid_x, kBaseX + 2);
  EXPECT_EQ(sponsor.target_grid_y, kBaseY);
  EXPECT_FALSE(Screen<CSandtableMainBaseUI>().IsShowing()) << "a rally screen is on its way: the popup closes";
  EXPECT_EQ(RaisedCount(EVTID::ASSEMBLE_OPEN), 0) << "the owner's info is still asked for";
}

TEST_F(TilePopupsTest, ATerritoryHeldByNobodyOffersScoutAndRallyAndTheOwnAllianceOnesNone) {
  CProtoMapInfo free_point = Spot("7101", EHexaObjectType::AllianceCollectionPoint, kBaseX - 2, kBaseY, 101);
  CProtoMapInfo own_point = Spot("7102", EHexaObjectType::AllianceCollectionPoint, kBaseX - 4, kBaseY, 101);
  own_point.AllianceId = "5001";
  MapListArrives({Map().BlockOf(kBaseX, kBaseY)}, {free_point, own_point});
  Tick(0.2);
  auto& ui = Screen<CSandtableTerritoryUI>();
  Raise(EVTID::HEXA_OBJECT_SELECTED, engine::Args(static_cast<int>(EHexaObjectType::AllianceCollectionPoint), "7101", "101"));
  Tick();
  ASSERT_TRUE(ui.IsShowing());
  EXPECT_THAT(Rows(*ui.ui_main, ui.ui_main->scl_middle),
              ElementsAre("CPopupItem_Label", "CPopupItem_StaticLabelIcon", "CPopupItem_StaticLabelIcon",
                          "CPopupItemBtnScout", "CPopupItemBtnRally"));
  auto* label = static_cast<CPopupItem_Label*>(ui.ui_main->GetScrollListItem(ui.ui_main->scl_middle, 0));
  EXPECT_EQ(label->lb_text->text, g_fnStringFormat("territory_no_occupy"));
  // The territory table's hourly increase of row 101.
  auto* increase = static_cast<CPopupItem_StaticLabelIcon*>(ui.ui_main->GetScrollListItem(ui.ui_main->scl_middle, 2));
  EXPECT_EQ(increase->text, "1,500/h");
  Raise(EVTID::SANDTABLE_POPUP_CLOSE);
  Tick();
  Raise(EVTID::HEXA_OBJECT_SELECTED, engine::Args(static_cast<int>(EHexaObjectType::AllianceCollectionPoint), "7102", "101"));
  Tick();
  EXPECT_THAT(Rows(*ui.ui_main, ui.ui_main->scl_middle),
              ElementsAre("CPopupItem_MidAllianceName", "CPopupItem_StaticLabelIcon", "CPopupItem_StaticLabelIcon"));
}

TEST_F(TilePopupsTest, OccupyAsksForAnArmyThenForPowerAndAnArmyAtTheLimitOccupies) {
  SelectBase("1001");
  auto& frame = *Screen<CSandtableMainBaseUI>().ui_main;
  frame.AddItem<CPopupItemBtnOccupy>(frame.scl_middle, 3, 4);
  const std::string path =
      "CSandtableMainBaseUI/CSandtableMainBasePrefab/2[" + std::to_string(frame.GetScrollListItemCount(frame.scl_middle) - 1) + "]/1";
  const std::string army = std::to_string(static_cast<int>(EBuildingType::Army));
  eng_.events().ClearHistory();
  ASSERT_TRUE(ui_touch::Touch(path));
  EXPECT_THAT(RaisedLines(EVTID::GOTO_BUILDING_TIP_OPEN),
              ElementsAre("0 " + army + "  EFortMoveErr.NoArmyTitle EFortMoveErr.NoArmy"));
  const int64_t limit = g_fnGetParameterValue(ZParameterIndex::VANO_PARM_ID_JOIN_FORTRESS_LIMIT_POWER, 1000).AsInt();
  CProtoS2CArmyDataUpdate push;
  CProtoArmyData& data = push.ArmyData.emplace_back();
  data.ArmyId = 1;
  data.ArmyPowerVal = std::to_string(limit - 1);
  CProtoArmyHero& hero = data.AddArmyHero();
  hero.HeroTid = 1, hero.SoldierTid = 1001, hero.SoldierNum = 10;
  Arrive(MSGID::S2C_ARMY_DATA_UPDATE, push);
  eng_.events().ClearHistory();
  ASSERT_TRUE(ui_touch::Touch(path));
  EXPECT_THAT(RaisedLines(EVTID::GOTO_BUILDING_TIP_OPEN),
              ElementsAre("0 " + army + "  EFortMoveErr.ArmyPowerLowTitle EFortMoveErr.ArmyPowerLow " +
                          std::to_string(limit)));
  push.ArmyData[0].ArmyPowerVal = std::to_string(limit);
  Arrive(MSGID::S2C_ARMY_DATA_UPDATE, push);
  ASSERT_TRUE(ui_touch::Touch(path));
  const auto sent = SentRecords<CProtoC2SFortressOccupy>(MSGID::C2S_FORTRESS_OCCUPY);
  ASSERT_EQ(sent.size(), 1u) << "a power equal to the limit passes";
  EXPECT_EQ(sent[0].PosX, 3);
  EXPECT_EQ(sent[0].PosY, 4);
}

}  // namespace

namespace {

// A grid beside an alliance mate's base that stands in a restricted zone may be taken, whatever
// its ring; the player's own base beside it does not count. A base in a zone moves on the move
// cooldown.
TEST_F(TilePopupsTest, AGridBesideAMatesBaseInARestrictedZoneMayBeTakenAndTheOwnBaseDoesNotCount) {
  CAllianceFortMgr& forts = *g_game_client->mgr_alliance_fort;
  const int mx = kBaseX, my = kBaseY + 2;
  // The neighbour of (x, y) farthest from (away_x, away_y): bases cover their neighbours too.
  auto beside = [](int x, int y, int away_x, int away_y) {
    const engine::HexCube a = engine::HexMap::OffsetToCube(away_x, away_y);
    std::pair<int, int> best{x, y};
    int far = -1;
    for (const auto& [nx, ny] : CAllianceFortMgr::Neighbours(x, y)) {
      const engine::HexCube c = engine::HexMap::OffsetToCube(nx, ny);
      const int d = std::max({std::abs(c.x - a.x), std::abs(c.y - a.y), std::abs(c.z - a.z)});
      if (d > far) far = d, best = {nx, ny};
    }
    return best;
  };
  const auto [gx, gy] = beside(mx, my, kBaseX, kBaseY);
  EXPECT_EQ(forts.GetRestrictedZonePoint(gx, gy), 0) << "in no zone";
  EXPECT_FALSE(forts.CheckRestrictedZoneCanOccupy(gx, gy)) << "the mate's base is not in a restricted zone";
  constexpr int64_t kForbidden = 8426;  // restricted-zone content
  Map().table_grid_content_resource_id[g_fnCalcGridIndex(mx, my)] = kForbidden;
  EXPECT_TRUE(forts.CheckRestrictedZoneCanOccupy(gx, gy));

  const auto [ox, oy] = beside(kBaseX, kBaseY, mx, my);
  Map().table_grid_content_resource_id[g_fnCalcGridIndex(kBaseX, kBaseY)] = kForbidden;
  EXPECT_FALSE(forts.CheckRestrictedZoneCanOccupy(ox, oy)) << "beside the player's own base only";
  EXPECT_TRUE(forts.CheckPlayerAtRestrictedZone());
  forts.move_cd = eng_.server_clock().Now() + 10;
  EXPECT_EQ(forts.GetCd(), (SFortCd{10, true, 600})) << "the move cooldown of parameter 1605";
}

}  // namespace
