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
#include "game/login_res/common/msgprotoclass/profile.h"
#include "game/login_res/common/script_common_function.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/backpack/item_one.h"
#include "game/script/buff/buff_mgr.h"
#include "game/script/sandtable/sandtable_march_info.h"
#include "support/world_map_road.h"

namespace {

using namespace game;
using namespace ::testing;

// Places four bases around the player: the own one, one of another alliance, one of an alliance
// mate and one without an alliance. Each popup is opened by the event the map raises for a
// selected tile, and the rows it builds are read back by class name.
class TilePopupsTest : public test_support::WorldMapRoad {
 protected:
  void SetUp() override {
    WorldMapRoad::SetUp();
    CLanguageMgr::Get().AddFileByResource("/language/lang_map.xml");
    Player().role_id = kRoleId;
    JoinAlliance();
    CPlayerAttribute& player = Player();
    // The own popup reads these three straight from the player, so they must be in place before a
    // base is selected.
    player.development_val = 15400;
    player.power_val = 98765;
    player.kill_enemy_count = 320;
    Enter(EGameState::Main);
    // Builds a base spot whose alliance is given as text; "0" stands for no alliance.
    auto base = [](const char* uid, int x, int y, const char* alliance) {
      CProtoMapInfo spot = Spot(uid, EHexaObjectType::MainBase, x, y);
      spot.AllianceId = alliance;
      return spot;
    };
    // Relations by uid: 1001 is the player's own base, 2001 belongs to another alliance, 2003 to
    // the player's alliance and 2002 to none.
    MapListArrives({Map().BlockOf(kBaseX, kBaseY)},
                   {base("1001", kBaseX, kBaseY, "5001"), base("2001", kBaseX + 2, kBaseY, "3001"),
                    base("2003", kBaseX, kBaseY + 2, "5001"), base("2002", kBaseX + 4, kBaseY, "0")});
    Tick(0.2);
    // Ends the waits of requests sent while entering the map, which the tests do not answer.
    eng_.net().CancelAllMasks();
  }
  template <class Ui>
  Ui& Screen() {
    return *static_cast<Ui*>(CUIManage::Singleton().GetUIController(Ui::kTypeName));
  }
  // Raises only the selection event. The map's selected_hexa_object stays as it was, so a test
  // whose button reads it, such as the rally, sets it itself.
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
  // The role cache's answer for a role: its base level and its three values.
  void RoleKnown(const char* role_id, int32_t base_level, const char* development = "0", const char* power = "0",
                 const char* kills = "0") {
    CProtoS2CQuerryRoleListInfoResp reply;
    reply.RoleID = role_id;
    reply.RoleName = std::string("R") + role_id;
    reply.BindName = 1;
    reply.AllianceID = "3001";
    reply.DevelopmentVal = development;
    reply.PowerVal = power;
    reply.KillEnemyCount = kills;
    reply.BaseLevel = base_level;
    Arrive(MSGID::S2C_QUERY_ROLE_LIST_INFO_RESP, reply);
  }
  // The buff push that adds (1) or deletes (2) a buff.
  void BuffPush(int type, int32_t buff) {
    CProtoS2CSynPlayerBuffChange push;
    push.Type = type;
    CProtoPlayerBuffData& d = push.PlayerBuffList.AddPlayerBuffData();
    d.BuffId = buff;
    d.OverTime = static_cast<uint32_t>(kNow + 600);
    Arrive(MSGID::S2C_SYN_BUFF_CHANGE, push);
  }
  // Touches the first middle row of that class in the base popup.
  void TouchBaseButton(const std::string& type_name) {
    CSandtablePopupPrefab& frame = *Screen<CSandtableMainBaseUI>().ui_main;
    const std::vector<std::string> rows = Rows(frame, frame.scl_middle);
    const auto it = std::find(rows.begin(), rows.end(), type_name);
    ASSERT_NE(it, rows.end()) << type_name;
    ASSERT_TRUE(ui_touch::Touch("CSandtableMainBaseUI/CSandtableMainBasePrefab/2[" +
                                std::to_string(it - rows.begin()) + "]/1"));
    Tick();
  }
  // The first three middle rows as "text icon".
  static std::vector<std::string> ValueRows(CSandtablePopupPrefab& frame) {
    std::vector<std::string> out;
    for (int i = 0; i < 3 && i < frame.GetScrollListItemCount(frame.scl_middle); ++i) {
      auto* row = dynamic_cast<CPopupItemLabelIcon*>(frame.GetScrollListItem(frame.scl_middle, i));
      out.push_back(row ? row->lb_text->text + " " + row->img_icon->image : "no value row");
    }
    return out;
  }
  template <class Row>
  static Row* Find(CSandtablePopupPrefab& frame) {
    for (int i = 0; i < frame.GetScrollListItemCount(frame.scl_middle); ++i)
      if (auto* row = dynamic_cast<Row*>(frame.GetScrollListItem(frame.scl_middle, i))) return row;
    return nullptr;
  }
};

// The own base needs no answer from the role cache: its value rows are of the static kind and its
// name is complete from the start.
TEST_F(TilePopupsTest, TheOwnBaseShowsItsValuesAtOnceAndEnterWhichClosesEveryPopup) {
  SelectBase("1001");
  auto& ui = Screen<CSandtableMainBaseUI>();
  ASSERT_TRUE(ui.IsShowing());
  CSandtablePopupPrefab& frame = *ui.ui_main;
  EXPECT_THAT(Rows(frame, frame.scl_middle),
              ElementsAre("CPopupItem_StaticLabelIcon", "CPopupItem_StaticLabelIcon", "CPopupItem_StaticLabelIcon",
                          "CPopupItemBtnEnterBase"));
  auto* first = static_cast<CPopupItem_StaticLabelIcon*>(frame.GetScrollListItem(frame.scl_middle, 0));
  // The expected text goes through the game's own number formatting, so the test fixes which value
  // is shown and not how it is abbreviated.
  EXPECT_EQ(first->lb_text->text, g_fnConvertUnitByDigit(int64_t{15400}, 10));
  auto* title = static_cast<CPopupItem_TitleRoleName*>(frame.GetScrollListItem(frame.scl_title, 0));
  EXPECT_FALSE(title->lb_name->underline) << "the own name is no link";
  EXPECT_TRUE(title->name_done);
  // Row 3 of the middle list is the enter button, after the three value rows.
  ASSERT_TRUE(ui_touch::Touch("CSandtableMainBaseUI/CSandtableMainBasePrefab/2[3]/1"));
  Tick();
  EXPECT_FALSE(ui.IsShowing());
  EXPECT_EQ(eng_.states().Current(), static_cast<int>(EGameState::MainBase));
}

// Another alliance and no alliance at all get the same three hostile buttons, while a mate's base
// offers the transport only.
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
    // Must stop the test here, since the comparison below starts three rows in and would run past
    // the end of a shorter list.
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[0], "CPopupItem_DynamicLabelIcon") << "the cache's values, refreshed";
    // The three value rows are cut off, leaving the buttons in order.
    EXPECT_EQ(std::vector<std::string>(rows.begin() + 3, rows.end()), c.buttons) << c.uid;
    auto* title = static_cast<CPopupItem_TitleRoleName*>(ui.ui_main->GetScrollListItem(ui.ui_main->scl_title, 0));
    EXPECT_TRUE(title->lb_name->underline) << "another's name is a link from the first frame";
    Raise(EVTID::SANDTABLE_POPUP_CLOSE);
    Tick();
    EXPECT_FALSE(ui.IsShowing());
  }
}

// Development, power and kills each read their own value: the own base's from the player, another's
// from the role cache once it answers.
TEST_F(TilePopupsTest, TheBaseRowsShowDevelopmentPowerAndKillsEachFromItsOwnValue) {
  const auto icon = [](ESandtableIcon kind) { return g_fnGetSandtableIcon(static_cast<int>(kind)); };
  const std::vector<std::string> expected = {
      g_fnConvertUnitByDigit(int64_t{100}, 10) + " " + icon(ESandtableIcon::Development),
      g_fnConvertUnitByDigit(int64_t{200}, 10) + " " + icon(ESandtableIcon::PowerValue),
      g_fnConvertUnitByDigit(int64_t{300}, 10) + " " + icon(ESandtableIcon::EnemyKilled)};
  CPlayerAttribute& player = *g_game_client->player_attribute;
  player.development_val = 100;
  player.power_val = 200;
  player.kill_enemy_count = 300;
  SelectBase("1001");
  auto& ui = Screen<CSandtableMainBaseUI>();
  ASSERT_TRUE(ui.IsShowing());
  EXPECT_EQ(ValueRows(*ui.ui_main), expected) << "the own base";
  Raise(EVTID::SANDTABLE_POPUP_CLOSE);
  Tick();

  SelectBase("2001");
  ASSERT_TRUE(ui.IsShowing());
  // The answer arrives while the popup is already open, so the rows must pick it up in a tick.
  RoleKnown("2001", 5, "100", "200", "300");
  Tick(0.1);
  EXPECT_EQ(ValueRows(*ui.ui_main), expected) << "another's base, from the cache";
  // A later answer with other values must not change the rows: they stop reading once they have
  // had a valid record. Selecting the base anew is what builds fresh rows.
  RoleKnown("2001", 5, "900", "900", "900");
  Tick(0.1);
  EXPECT_EQ(ValueRows(*ui.ui_main), expected) << "frozen once the record was valid";
}

// An owner the role cache knows at base level 1 is a newcomer: scout, attack and rally each refuse
// with their own tooltip, open nothing and leave the popup open. At level 2 scout goes on.
TEST_F(TilePopupsTest, ANewcomersBaseRefusesScoutAttackAndRallyWithTheirOwnTooltips) {
  RoleKnown("2001", 1);
  SelectBase("2001");
  auto& ui = Screen<CSandtableMainBaseUI>();
  ASSERT_TRUE(ui.IsShowing());
  // The selection event does not set this, and the rally button takes its target from it.
  Map().selected_hexa_object = Map().GetSpot("2001");
  const struct {
    const char* button;
    const char* tooltip;
  } cases[] = {{"CPopupItemBtnScout", "spy_obj_is_novice"},
               {"CPopupItemBtnAttack", "attack_obj_is_novice"},
               {"CPopupItemBtnRally", "EAssembleErr.ObjIsNovice"}};
  for (const auto& c : cases) {
    // Cleared for each button, so the single tooltip expected below can only come from this touch.
    eng_.events().ClearHistory();
    TouchBaseButton(c.button);
    EXPECT_THAT(Tooltips(), ElementsAre(g_fnStringFormat(c.tooltip))) << c.button;
    EXPECT_THAT(RaisedIds({EVTID::SANDTABLE_SPY_OPEN, EVTID::SANDTABLE_ARMY_OPEN, EVTID::SANDTABLE_POPUP_CLOSE,
                           EVTID::ASSEMBLE_OPEN}),
                ::testing::IsEmpty())
        << c.button;
    EXPECT_TRUE(ui.IsShowing()) << c.button;
  }
  // An empty target shows that the rally was refused before the sponsor was prepared, and not by
  // the sponsor itself.
  EXPECT_EQ(g_game_client->alliance_war_mgr->rally_sponsor->target_grid_x, std::nullopt) << "the sponsor was never asked";

  // The cache is overwritten while the popup stays open. The button asks for the level at the
  // touch, so the row that refused a moment ago now goes on.
  RoleKnown("2001", 2);
  eng_.events().ClearHistory();
  TouchBaseButton("CPopupItemBtnScout");
  EXPECT_THAT(Tooltips(), ::testing::IsEmpty());
  EXPECT_EQ(RaisedCount(EVTID::SANDTABLE_SPY_OPEN), 1);
}

TEST_F(TilePopupsTest, AnAllianceNameWithoutAnIdIsEmptyUnderlinedAndFrozen) {
  SelectBase("2002");
  auto& frame = *Screen<CSandtableMainBaseUI>().ui_main;
  for (const char* id : {"", "0"}) {
    // A row can be added straight to an open popup. With either id it is finished on creation:
    // there is no alliance to ask for, so it must not go on waiting for a name or a flag.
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
  // frame_dh, bottom_dy and bg_1_dh are the differences between the frame's parts and the height
  // of the middle list. With no middle rows that height is 0, so each part stands at its bare
  // difference.
  EXPECT_DOUBLE_EQ(frame.gui->height(), frame.frame_dh);
  EXPECT_DOUBLE_EQ(frame.scl_bottom->y, frame.bottom_dy);
  EXPECT_DOUBLE_EQ(frame.img_bg_1->height, frame.bg_1_dh);
  auto* coor = static_cast<CPopupItemGridCoor*>(frame.GetScrollListItem(frame.scl_bottom, 0));
  EXPECT_EQ(coor->lb_coor->text, "X:-5000 Y:7");

  // A settleable grid adds the teleport button, and the frame grows by its height.
  Raise(EVTID::SANDTABLE_VACANT_SPOT_UI_CLOSE);
  Tick();
  // This grid lies on the map, three columns from the own base, and can be settled.
  Raise(EVTID::GAME_STATE_MAIN_GRID_CLICKED, engine::Args(0, std::to_string(kBaseX - 3), std::to_string(kBaseY), "t"));
  Tick();
  ASSERT_THAT(Rows(frame, frame.scl_middle), ElementsAre("CPopupItemBtnTeleport"));
  const double row = frame.GetScrollListItem(frame.scl_middle, 0)->ctrl_list->height();
  // The frame's height is the fixed difference plus the rows: a button row of 60 makes the frame
  // exactly 60 higher than the empty one.
  EXPECT_DOUBLE_EQ(frame.gui->height(), frame.frame_dh + row);

  // Sharing the coordinates without a tile link: the blank and the point, into the channel picked
  // in the share menu (World), without a position check.
  coor = static_cast<CPopupItemGridCoor*>(frame.GetScrollListItem(frame.scl_bottom, 0));
  // Without a link the share has to be put together from the coordinates alone.
  coor->name_link.reset();
  ASSERT_TRUE(ui_touch::Touch("CSandtableVacantSpotUI/CSandtableVacantSpotPrefab/3[0]/2"));
  Tick();
  // Entry 0 of the channel list is World, which the sent record confirms below.
  ASSERT_TRUE(ui_touch::Touch("CShareSelectChannelUI/CShareSelectChannelPrefab/0[0]/0"));
  const auto shares = SentRecords<CProtoClient2LogicShare>(MSGID::C2S_PLAYER_SHARE);
  ASSERT_EQ(shares.size(), 1u);
  EXPECT_EQ(shares[0].NClient2LogicChat.Channel.value_or(-1), static_cast<int>(EChatChannelType::World));
  std::vector<std::string> links;
  // The share is sent as a list of pieces. The second one ends with the shared tile's x and y, 9
  // and -30.
  for (const auto& piece : shares[0].NClient2LogicChat.ChatExParm) links.push_back(piece.Content.value_or(""));
  EXPECT_THAT(links, ElementsAre(">/0>/  ", ">/8>/9>/-30"));
  EXPECT_TRUE(SentRecords<CProtoC2SCoordinatePostioning>(MSGID::S2S_COORDINATE_POSTIONING).empty());

  // A touch behind the popup closes it.
  ASSERT_TRUE(ui_touch::Touch("CSandtableVacantSpotUI/CSandtableVacantSpotPrefab_CPimBackBtnPrefab/0"));
  Tick();
  EXPECT_FALSE(ui.IsShowing());
}

// A button works out its range when it is created and keeps the result; a touch then answers with
// the range tooltip before any test of the target.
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
  // Out of range the button turns grey but can still be touched, as the tooltip has to explain why
  // nothing happens.
  EXPECT_FALSE(far->in_range);
  EXPECT_TRUE(far->btn->grey);
  ASSERT_TRUE(far->lb_caption->background);
  // AddItem appends, so the far scout button is the last row. The popup has its own scout button
  // further up, which is why it is touched by index and not by class.
  const int index = frame.GetScrollListItemCount(frame.scl_middle) - 1;
  ASSERT_TRUE(ui_touch::Touch("CSandtableMainBaseUI/CSandtableMainBasePrefab/2[" + std::to_string(index) + "]/1"));
  Tick();
  EXPECT_THAT(Tooltips(), ElementsAre(g_fnStringFormat("out_of_range")));
  EXPECT_EQ(RaisedCount(EVTID::SANDTABLE_SPY_OPEN), 0);
}

// The touch hands the target to the rally sponsor at once, but the rally screen itself waits for
// the owner's info. The popup closes without waiting for it.
TEST_F(TilePopupsTest, TheRallyButtonPreparesTheSponsorOnTheSelectedBaseAndClosesThePopup) {
  SelectBase("2001");
  auto& frame = *Screen<CSandtableMainBaseUI>().ui_main;
  const std::vector<std::string> rows = Rows(frame, frame.scl_middle);
  const int index = static_cast<int>(std::find(rows.begin(), rows.end(), "CPopupItemBtnRally") - rows.begin());
  // The sponsor takes its target from the selected object, so this has to be set before the touch.
  Map().selected_hexa_object = Map().GetSpot("2001");
  eng_.events().ClearHistory();
  ASSERT_TRUE(ui_touch::Touch("CSandtableMainBaseUI/CSandtableMainBasePrefab/2[" + std::to_string(index) + "]/1"));
  Tick();
  const CRallySponsor& sponsor = *g_game_client->alliance_war_mgr->rally_sponsor;
  // The grid of base 2001 as the fixture placed it, two columns from the player's own.
  EXPECT_EQ(sponsor.target_grid_x, kBaseX + 2);
  EXPECT_EQ(sponsor.target_grid_y, kBaseY);
  EXPECT_FALSE(Screen<CSandtableMainBaseUI>().IsShowing()) << "a rally screen is on its way: the popup closes";
  EXPECT_EQ(RaisedCount(EVTID::ASSEMBLE_OPEN), 0) << "the owner's info is still asked for";
}

TEST_F(TilePopupsTest, ATerritoryHeldByNobodyOffersScoutAndRallyAndTheOwnAllianceOnesNone) {
  // The first point carries no alliance and the second the player's own; both use row 101 of the
  // territory table, so only the relation can make the rows differ.
  CProtoMapInfo free_point = Spot("7101", EHexaObjectType::AllianceCollectionPoint, kBaseX - 2, kBaseY, 101);
  CProtoMapInfo own_point = Spot("7102", EHexaObjectType::AllianceCollectionPoint, kBaseX - 4, kBaseY, 101);
  own_point.AllianceId = "5001";
  // The bases' block is delivered again with the two points, and they must be on the map before
  // they can be selected.
  MapListArrives({Map().BlockOf(kBaseX, kBaseY)}, {free_point, own_point});
  Tick(0.2);
  auto& ui = Screen<CSandtableTerritoryUI>();
  Raise(EVTID::HEXA_OBJECT_SELECTED, engine::Args(static_cast<int>(EHexaObjectType::AllianceCollectionPoint), "7101", "101"));
  Tick();
  ASSERT_TRUE(ui.IsShowing());
  // Where an alliance name would stand, a point held by nobody has a plain label saying so.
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
  // The own alliance's point has the name row in place of the label and no button at all.
  EXPECT_THAT(Rows(*ui.ui_main, ui.ui_main->scl_middle),
              ElementsAre("CPopupItem_MidAllianceName", "CPopupItem_StaticLabelIcon", "CPopupItem_StaticLabelIcon"));
}

// The checks run in order: first whether there is an army, then whether its power reaches the
// limit. Both refusals lead to the army building with their own title and text.
TEST_F(TilePopupsTest, OccupyAsksForAnArmyThenForPowerAndAnArmyAtTheLimitOccupies) {
  SelectBase("1001");
  auto& frame = *Screen<CSandtableMainBaseUI>().ui_main;
  // The button is added by hand to the own base's popup, the simplest one to open. Its target (3,
  // 4) is just the pair the request must carry in the end.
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
  // One below the limit, the highest power that is still refused. The value travels as text, and
  // the limit itself is the last argument of the tip.
  data.ArmyPowerVal = std::to_string(limit - 1);
  CProtoArmyHero& hero = data.AddArmyHero();
  hero.HeroTid = 1, hero.SoldierTid = 1001, hero.SoldierNum = 10;
  Arrive(MSGID::S2C_ARMY_DATA_UPDATE, push);
  eng_.events().ClearHistory();
  ASSERT_TRUE(ui_touch::Touch(path));
  EXPECT_THAT(RaisedLines(EVTID::GOTO_BUILDING_TIP_OPEN),
              ElementsAre("0 " + army + "  EFortMoveErr.ArmyPowerLowTitle EFortMoveErr.ArmyPowerLow " +
                          std::to_string(limit)));
  // The same army is sent again with only its power raised, so nothing else can explain why the
  // touch now passes.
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
      // In cube coordinates the distance between two grids is the largest of the three
      // differences: (2, -1, -1) is two steps.
      const int d = std::max({std::abs(c.x - a.x), std::abs(c.y - a.y), std::abs(c.z - a.z)});
      // Starting at -1 makes the first neighbour win at once. Later ones must be strictly farther,
      // so of equal neighbours the first is kept.
      if (d > far) far = d, best = {nx, ny};
    }
    return best;
  };
  const auto [gx, gy] = beside(mx, my, kBaseX, kBaseY);
  EXPECT_EQ(forts.GetRestrictedZonePoint(gx, gy), 0) << "in no zone";
  // The same question is asked before and after the change below, so the zone under the mate's
  // base is the only thing that differs.
  EXPECT_FALSE(forts.CheckRestrictedZoneCanOccupy(gx, gy)) << "the mate's base is not in a restricted zone";
  constexpr int64_t kForbidden = 8426;  // restricted-zone content
  // The zone is read from the grid's content id, looked up by grid index. Overwriting the entry
  // under the mate's base puts that base in a restricted zone without moving it.
  Map().table_grid_content_resource_id[g_fnCalcGridIndex(mx, my)] = kForbidden;
  EXPECT_TRUE(forts.CheckRestrictedZoneCanOccupy(gx, gy));

  // Now the grid beside the player's own base that lies farthest from the mate's, whose zone is
  // still set.
  const auto [ox, oy] = beside(kBaseX, kBaseY, mx, my);
  Map().table_grid_content_resource_id[g_fnCalcGridIndex(kBaseX, kBaseY)] = kForbidden;
  EXPECT_FALSE(forts.CheckRestrictedZoneCanOccupy(ox, oy)) << "beside the player's own base only";
  EXPECT_TRUE(forts.CheckPlayerAtRestrictedZone());
  // A cooldown is kept as the server time at which it ends, so GetCd reports the 10 s that remain.
  // The true marks the move cooldown, chosen because the own base now stands in a zone, and 600 is
  // its full length.
  forts.move_cd = eng_.server_clock().Now() + 10;
  EXPECT_EQ(forts.GetCd(), (SFortCd{10, true, 600})) << "the move cooldown of parameter 1605";
}

}  // namespace

namespace {

// The resource point popup after its check reply, by the gatherer's relation: the rows and
// buttons, and each figure from its own value (what is left at the point, the table's speed, the
// progress against what the army can take, the time left).
TEST_F(TilePopupsTest, AResourcePointShowsItsRowsByTheGatherersRelationEachFigureFromItsOwnValue) {
  MapListArrives({Map().BlockOf(kBaseX, kBaseY)}, {Spot("7001", EHexaObjectType::CollectionPoint, kBaseX + 2,
                                                        kBaseY + 2, 1001)});
  Tick(0.2);
  auto& ui = Screen<CSandtableResourcePointUI>();
  const std::string d = "CPopupItem_DynamicLabelIcon";
  const struct {
    const char* gatherer;
    const char* alliance;
    std::vector<std::string> rows;
  } cases[] = {
      {"0", "0", {d, d, "CPopupItemBtnCollect"}},
      {"1001", "5001", {"CPopupItem_MidRoleName", d, d, d, "CPopupItemBtnRecall", "CPopupItemBtnArmy"}},
      {"2003", "5001", {"CPopupItem_MidRoleName", d, d, d}},
      {"2001", "3001", {"CPopupItem_MidRoleName", d, d, d, "CPopupItemBtnScout", "CPopupItemBtnAttack"}},
  };
  const std::string slash = g_fnStringFormat("lang_common_slash");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gatherer);
    // The selection opens the popup, but its rows are only checked after the reply has arrived.
    Raise(EVTID::HEXA_OBJECT_SELECTED, engine::Args(static_cast<int>(EHexaObjectType::CollectionPoint), "7001", "1001"));
    Tick();
    ASSERT_TRUE(ui.IsShowing());
    const bool gathering = std::string(c.gatherer) != "0";
    CProtoS2CCheckCollectionResp reply;
    reply.Result = 0;
    CProtoCollectionDetails& details = reply.CollectionDetails;
    details.MapInfo = Spot("7001", EHexaObjectType::CollectionPoint, kBaseX + 2, kBaseY + 2, 1001);
    // The numbers are chosen so that no two figures agree. 100 s at 2 a second make 200 gathered,
    // which leaves 4800 of 5000; the army takes 800, full after 400 s, so 300 s remain.
    details.ResourceWeight = 5000;
    details.TotalWeight = 800;
    details.Speed = gathering ? 2000 : 0;  // 2 a second
    // Taken from the server clock and not from kNow, since each round moves the clock on and the
    // start must stay 100 s back.
    details.StartTime = static_cast<uint32_t>(eng_.server_clock().Now() - 100);
    details.CurWeight = 0;
    details.RoleId = c.gatherer;
    details.AllianceId = c.alliance;
    Arrive(MSGID::S2C_CHECK_COLLECTION_RESP, reply);
    // Long enough for the rows to refresh and too short to shift the rounded figures: 0.05 s
    // gathers only 0.1.
    Tick(0.05);
    CSandtablePopupPrefab& frame = *ui.ui_main;
    // Has to stop the test on a mismatch, because the text helper below casts rows by index
    // without checking their class.
    ASSERT_EQ(Rows(frame, frame.scl_middle), c.rows);
    const auto text = [&](int row) {
      return static_cast<CPopupItem_DynamicLabelIcon*>(frame.GetScrollListItem(frame.scl_middle, row))->lb_text->text;
    };
    if (!gathering) {
      EXPECT_EQ(text(0), "5,000") << "all of it is left at the point";
      EXPECT_EQ(text(1), g_fnConvertUnitByDigit(g_fnGetResourceInfoWOV(1001)->resource_speed, 10) + slash + "s");
    } else {
      EXPECT_EQ(text(1), "4,800") << "200 gathered in 100 s of 5,000";
      EXPECT_EQ(text(2), "200" + slash + "800") << "gathered of what the army can take";
      EXPECT_EQ(text(3), g_convert_time_to_str(300.0)) << "the army is full at 800 after 400 s";
      // One more second gathers 2 more: the time falls from 300 to 299 and what is left from 4800
      // to 4798, without another reply.
      Tick(1.0);
      EXPECT_EQ(text(3), g_convert_time_to_str(299.0)) << "the countdown goes on";
      EXPECT_EQ(text(1), "4,798");
    }
    Raise(EVTID::SANDTABLE_POPUP_CLOSE);
    Tick();
    // The next round must not start under a wait left by this one.
    eng_.net().CancelAllMasks();
  }
}

// The buttons' refusals that need the player's own state: a scout or a transport under way, the
// war fever, an army out or no teleporter for the teleport. Each opens nothing.
TEST_F(TilePopupsTest, ScoutTransportAndTeleportRefuseByWhatThePlayerHasGoing) {
  CProtoS2CSpySyn run;
  run.GUID = "81", run.RoleId = "1001", run.AllianceId = "5001";
  run.FromX = kBaseX, run.FromY = kBaseY, run.ToX = kBaseX + 2, run.ToY = kBaseY;
  // The scout is due home 600 s after kNow; the clock is moved past that further down.
  run.SpyEndTime = std::to_string(kNow + 600);
  Arrive(MSGID::S2C_SPY_NOTIFY, run);
  SelectBase("2001");
  eng_.events().ClearHistory();
  TouchBaseButton("CPopupItemBtnScout");
  // Exactly one tooltip: base 2001 is in range and its owner's level was not given, so the scout
  // under way is the only refusal.
  EXPECT_THAT(Tooltips(), ElementsAre(g_fnStringFormat("is_scouting")));
  EXPECT_EQ(RaisedCount(EVTID::SANDTABLE_SPY_OPEN), 0);
  Raise(EVTID::SANDTABLE_POPUP_CLOSE);
  Tick();

  CProtoS2CNotifyTransportLaunch launch;
  CProtoTransportData& t = launch.TransportData;
  // The transport runs from the player's base to the mate's, and stays under way until it is
  // deleted by its uid below.
  t.TransportUid = "91", t.LaunchRole = "1001", t.TargetRole = "2003";
  t.FromPosX = kBaseX, t.FromPosY = kBaseY, t.TarPosX = kBaseX, t.TarPosY = kBaseY + 2;
  t.FinishTime = static_cast<uint32_t>(kNow + 60);
  Arrive(MSGID::S2C_NOTIFY_TRANSPORT_LAUNCH, launch);
  SelectBase("2003");
  eng_.events().ClearHistory();
  TouchBaseButton("CPopupItemBtnTransport");
  EXPECT_THAT(Tooltips(), ElementsAre(g_fnStringFormat("transport_is_transporting")));
  EXPECT_EQ(RaisedCount(EVTID::SANDTABLE_TRANSPORT_OPEN), 0);
  Raise(EVTID::SANDTABLE_POPUP_CLOSE);
  Tick();

  // The teleport: the war fever first (its buff tip), then the army out, then the missing item.
  auto teleport = [&] {
    Raise(EVTID::GAME_STATE_MAIN_GRID_CLICKED, engine::Args(0, std::to_string(kBaseX - 3), std::to_string(kBaseY), "t"));
    Tick();
    eng_.events().ClearHistory();
    ASSERT_TRUE(ui_touch::Touch("CSandtableVacantSpotUI/CSandtableVacantSpotPrefab/2[0]/1"));
    Tick();
    EXPECT_EQ(RaisedCount(EVTID::SANDTABLE_DELIVERY_CONFIRM_OPEN), 0);
    Raise(EVTID::SANDTABLE_VACANT_SPOT_UI_CLOSE);
    Tick();
  };
  // At this point all three reasons hold: the fever, troops out and no teleporter. Each later step
  // removes the reason that has just answered, which shows the order of the tests.
  BuffPush(1, 2000);
  teleport();
  EXPECT_THAT(RaisedLines(EVTID::BUFF_TIP_OPEN), ElementsAre("2000 " + g_fnStringFormat("item_name_1501")));
  EXPECT_THAT(Tooltips(), ::testing::IsEmpty());
  // The fever is gone while the scout and the transport are still out, so the next reason answers.
  BuffPush(2, 2000);
  teleport();
  EXPECT_THAT(Tooltips(), ElementsAre(g_fnStringFormat("delivery_army_out_err")));
  EXPECT_EQ(RaisedCount(EVTID::BUFF_TIP_OPEN), 0);
  // Both have to end before the item is asked for: the transport by its delete notice, the scout
  // by the clock, one second after its 600.
  CProtoS2CDelTransport gone;
  gone.TransportUid = "91";
  Arrive(MSGID::S2C_DEL_TRANSPORT, gone);
  eng_.Advance(601);  // the scout is home
  // Makes sure that the missing item is what the last attempt meets.
  ASSERT_EQ(g_game_client->mgr_back_pack->GetItemCountById(CItemOne::Teleporter), 0);
  teleport();
  // The line holds the item's id and the number missing.
  EXPECT_THAT(RaisedLines(EVTID::COMMON_NOTIFICTION_GET_LACK_ITEM_IN_SHOP_OPEN), ElementsAre("1501 1"))
      << "the shop is offered the missing teleporter";
}

// Occupy past its army checks: an active shield asks first, even while a cooldown runs; without
// the shield a running cooldown refuses with the join or the move text.
TEST_F(TilePopupsTest, OccupyAsksUnderTheShieldEvenInACooldownAndACooldownRefusesByWhereTheBaseStands) {
  CAllianceFortMgr& forts = *g_game_client->mgr_alliance_fort;
  const int64_t limit = g_fnGetParameterValue(ZParameterIndex::VANO_PARM_ID_JOIN_FORTRESS_LIMIT_POWER, 1000).AsInt();
  CProtoS2CArmyDataUpdate push;
  CProtoArmyData& data = push.ArmyData.emplace_back();
  data.ArmyId = 1;
  data.ArmyPowerVal = std::to_string(limit);
  CProtoArmyHero& hero = data.AddArmyHero();
  hero.HeroTid = 1, hero.SoldierTid = 1001, hero.SoldierNum = 10;
  Arrive(MSGID::S2C_ARMY_DATA_UPDATE, push);
  SelectBase("1001");
  auto& frame = *Screen<CSandtableMainBaseUI>().ui_main;
  frame.AddItem<CPopupItemBtnOccupy>(frame.scl_middle, 3, 4);
  // The frame after the touch gives the dialog the chance to open before the count is read.
  const auto occupy = [&] {
    eng_.events().ClearHistory();
    TouchBaseButton("CPopupItemBtnOccupy");
    eng_.Frame();
  };
  // Both cooldowns run at once with the same end. Which text appears can therefore depend only on
  // where the base stands, not on which cooldown is longer.
  forts.join_cd = forts.move_cd = eng_.server_clock().Now() + 10;
  BuffPush(1, 2001);
  // Counted beforehand, so the check holds whatever dialogs are open already.
  const std::size_t dialogs = eng_.dialogs().OpenCount();
  occupy();
  EXPECT_EQ(eng_.dialogs().OpenCount(), dialogs + 1) << "the shield asks first";
  EXPECT_THAT(Tooltips(), ::testing::IsEmpty());
  // With the shield deleted, the same touch goes on to the cooldown. The base stands in no
  // restricted zone yet, so the join text is due.
  BuffPush(2, 2001);
  occupy();
  EXPECT_THAT(Tooltips(), ElementsAre(g_fnStringFormat("fort_join_cd")));
  constexpr int64_t kForbidden = 8426;  // restricted-zone content
  // Puts the player's own base in a restricted zone, which turns the next occupation into a move
  // and the refusal into the move text.
  Map().table_grid_content_resource_id[g_fnCalcGridIndex(kBaseX, kBaseY)] = kForbidden;
  ASSERT_TRUE(forts.CheckPlayerAtRestrictedZone());
  occupy();
  EXPECT_THAT(Tooltips(), ElementsAre(g_fnStringFormat("fort_move_cd")));
  // Covers all three touches: the shield's question was left unanswered and both cooldowns
  // refused, so no request may have gone out.
  EXPECT_TRUE(SentRecords<CProtoC2SFortressOccupy>(MSGID::C2S_FORTRESS_OCCUPY).empty());
}

}  // namespace
