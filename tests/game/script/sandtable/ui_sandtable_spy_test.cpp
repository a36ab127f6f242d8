// The scout dialog's cooldown check, travel time and send; the nest popup's buff tap, stamina
// dialog and attack; the transport rows' limits, the arriving share and the send.
#include "game/script/sandtable/ui_sandtable_spy.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/language.h"
#include "game/login_res/common/script_common_function.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/common/common_dialog.h"
#include "game/script/game_event.h"
#include "game/script/sandtable/sandtable_player_mgr.h"
#include "game/script/sandtable/ui_sandtable_transport.h"
#include "support/property_list.h"
#include "support/world_map_road.h"

namespace {

using namespace game;
using namespace ::testing;

// Each test raises an open event, ticks, taps controls through ui_touch paths, and then reads the
// screen, the tooltips and the records sent. The player's base stands at kBaseX, kBaseY, and
// targets are placed relative to it.
class SpyNestTransportTest : public test_support::WorldMapRoad {
 protected:
  void SetUp() override {
    WorldMapRoad::SetUp();
    CLanguageMgr::Get().AddFileByResource("/language/lang_map.xml");
    // Initialisation from an empty message comes before the fields are set by hand, so nothing it
    // writes can replace them.
    eng_.Call("entry", [] { g_game_client->player_attribute->InitFromGameMessage({}); });
    Player().role_id = kRoleId;
    g_game_client->player_attribute->base_grid_x = kBaseX;
    g_game_client->player_attribute->base_grid_y = kBaseY;
    EnterSettledMap();
  }
  // The controller is looked up by Ui::kTypeName and cast without a check, so Ui has to be the
  // class registered under that name.
  template <class Ui>
  Ui& Screen() {
    return *static_cast<Ui*>(CUIManage::Singleton().GetUIController(Ui::kTypeName));
  }
  CSandtablePlayerMgr& Mgr() { return *g_game_client->mgr_sandtable_player; }
  // Opens the scout dialog on a base four grid steps along x from the player's own. The tick lets
  // the event take effect before the caller reads the screen.
  void Spy(const char* role) {
    Raise(EVTID::SANDTABLE_SPY_OPEN, engine::Args(static_cast<int>(EHexaObjectType::MainBase), std::to_string(kBaseX + 4),
                                                  std::to_string(kBaseY), role, "3001", role));
    Tick();
  }
  void Properties(std::initializer_list<std::pair<int32_t, int64_t>> values) {
    const CProtoPlayerPropertiesList list = test_support::PropertyList(values);
    eng_.Call("properties", [&] { g_game_client->player_attribute->SetProperties(list); });
  }
};

// Both sides of the cooldown boundary are tried on the same role: an elapsed time of interval - 1
// is refused, and exactly interval is accepted.
TEST_F(SpyNestTransportTest, ABaseMayBeScoutedAgainFromTheEndOfItsIntervalOn) {
  const int64_t interval = g_fnGetParameterValue(ZParameterIndex::VANO_PARM_ID_SPY_INTERVAL, 0).AsInt();
  ASSERT_GT(interval, 0);
  // kNow minus this start is interval - 1, one short of the cooldown, so a tooltip appears in
  // place of the dialog.
  Mgr().table_scout_start_time["2001"] = static_cast<uint64_t>(kNow - interval + 1);
  Spy("2001");
  EXPECT_FALSE(Screen<CSandtableSpyUI>().IsShowing());
  EXPECT_THAT(Tooltips(), ElementsAre(g_fnStringFormat("spy_object_cd_err")));
  Mgr().table_scout_start_time["2001"] = static_cast<uint64_t>(kNow - interval);
  Spy("2001");
  auto& ui = Screen<CSandtableSpyUI>();
  ASSERT_TRUE(ui.IsShowing());
  // The expected time comes from the same manager and the same target as in Spy, so the check is
  // on what the dialog displays. Requiring more than 0 keeps two zero times from matching
  // unnoticed.
  const int64_t travel = Mgr().GetMarchTime(EMapMarchType::Scout, kBaseX + 4, kBaseY);
  EXPECT_GT(travel, 0);
  EXPECT_EQ(ui.ui_main->rlb_time->text, g_convert_time_to_str(static_cast<double>(travel)));
  ASSERT_TRUE(ui_touch::Touch("CSandtableSpyUI/CSandtableSpyAvailablePrefab/2"));
  Tick();
  const auto sent = SentRecords<CProtoC2SPlayerSpy>(MSGID::C2S_PLAYER_SPY);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].FunctionId.value_or(""), "2001");
  EXPECT_EQ(sent[0].PointType.value_or(0), static_cast<int>(EHexaObjectType::MainBase));
  EXPECT_EQ(RaisedCount(EVTID::SANDTABLE_POPUP_CLOSE), 1);
  EXPECT_FALSE(ui.IsShowing());
}

// Stamina and range both stand in the way at first, which makes the order of the two checks
// visible: the first tap may only ask for stamina, and the range tooltip appears once stamina
// suffices.
TEST_F(SpyNestTransportTest, TheNestAsksForStaminaBeforeRangeAndItsBuffTapNamesTheBuffBelow) {
  CProtoS2CSynMapEnemyInfo nest;
  nest.MapEnemy.Tid = 2;
  nest.MapEnemy.PosX = kBaseX + 200;  // far out of range
  nest.MapEnemy.PosY = kBaseY;
  Arrive(MSGID::S2C_SYN_MAP_ENEMY_INFO, nest);
  // 3 is held against a cost of 5, so the first tap is 2 short.
  g_game_client->player_attribute->tili_val = 3;
  g_game_client->player_attribute->tili_last_time = kNow;
  Raise(EVTID::HEXA_OBJECT_SELECTED, engine::Args(static_cast<int>(EHexaObjectType::Nest)));
  Tick();
  auto& ui = Screen<CSandtableNestUI>();
  ASSERT_TRUE(ui.IsShowing());
  CSandtableNestPrefab& page = *ui.prefab;
  EXPECT_FALSE(page.in_range);
  EXPECT_TRUE(page.btn_attack->grey);
  EXPECT_EQ(page.rlb_tili->text, g_fnStringFormat("nest_consume_tili", "5"));

  ASSERT_TRUE(ui_touch::Touch("CSandtableNestUI/CSandtableNestPrefab/7"));
  Tick();
  EXPECT_TRUE(Tooltips().empty()) << "stamina is asked for first";
  ASSERT_EQ(RaisedCount(EVTID::COMMON_DIALOG_OPEN), 1);
  EXPECT_EQ(g_common_dialog_param().title, g_fnStringFormat("tili_buy"));
  // Only the leading character is compared, since the rest is text. A missing context becomes an
  // empty string, whose substr(0, 1) is empty too, so the check fails without throwing.
  EXPECT_EQ(g_common_dialog_param().context.value_or("").substr(0, 1), "2") << "5 needed, 3 held";

  // One short still asks; exactly the cost is enough, and the range is checked next.
  for (const auto& [held, asks] : {std::pair{4, true}, {5, false}}) {
    SCOPED_TRACE(held);
    g_game_client->player_attribute->tili_val = held;
    // The counts below are for this pass alone; without clearing, the dialog opened by the earlier
    // tap would be counted again.
    eng_.events().ClearHistory();
    ASSERT_TRUE(ui_touch::Touch("CSandtableNestUI/CSandtableNestPrefab/7"));
    Tick();
    EXPECT_EQ(RaisedCount(EVTID::COMMON_DIALOG_OPEN), asks ? 1 : 0);
    EXPECT_EQ(Tooltips(), asks ? std::vector<std::string>{} : std::vector<std::string>{g_fnStringFormat("out_of_range")});
  }

  eng_.events().ClearHistory();
  // Twice the cost is held now, yet range still blocks the attack: the tooltip returns and the
  // army screen stays closed.
  g_game_client->player_attribute->tili_val = 10;
  ASSERT_TRUE(ui_touch::Touch("CSandtableNestUI/CSandtableNestPrefab/7"));
  Tick();
  EXPECT_THAT(Tooltips(), ElementsAre(g_fnStringFormat("out_of_range")));
  EXPECT_EQ(RaisedCount(EVTID::SANDTABLE_ARMY_OPEN), 0);
  ASSERT_TRUE(ui_touch::Touch("CSandtableNestUI/CSandtableNestPrefab_CPimBackBtnPrefab/0"));
  Tick();
  EXPECT_FALSE(ui.IsShowing());

  eng_.events().ClearHistory();
  // The handler is called directly because the popup is already closed. It still reaches page, so
  // the prefab has to outlive the closing.
  eng_.Call("tap", [&] { page.OnBuff(); });
  EXPECT_THAT(RaisedLines(EVTID::BUFF_LIST_OPEN), ElementsAre("1999")) << "the buff id minus 1, as the table asks";
}

// Rows draw on one shared capacity, so what one row takes lowers the limit of the next. A load is
// sent only if at least one unit is left after the loss.
TEST_F(SpyNestTransportTest, TransportRowsShareTheCapacityAndOnlyAnArrivingLoadIsSent) {
  // 999 x 70 / 100 is 699.3, rounded down to 699. The loss is the remaining 300, so the two parts
  // add up to the load.
  EXPECT_EQ(sandtable_transport::Arriving(999, 70), 699);
  EXPECT_EQ(sandtable_transport::Loss(999, 70), 300);
  EXPECT_EQ(sandtable_transport::Arriving(1, 70), 0);
  CPlayerAttribute& player = *g_game_client->player_attribute;
  player.res_1 = 800;
  // This stock is far above the capacity of 1000, so the second row is bounded by the shared
  // capacity and not by its stock.
  player.res_2 = 5000;
  player.res_3 = 0;
  Properties({{ZPlayerProperties::capacity_trade, 1000}, {ZPlayerProperties::tax_reduction, 70}});
  Raise(EVTID::SANDTABLE_TRANSPORT_OPEN, engine::Args(0, "2003", "14", "-29"));
  Tick();
  auto& ui = Screen<CSandtableTransportUI>();
  ASSERT_TRUE(ui.IsShowing());
  CSandtableTransportPrefab& page = *ui.ui_main;
  ASSERT_EQ(page.transport_max, 1000);
  auto row = [&](int i) { return static_cast<CSandtableTransportItemPrefab*>(page.GetScrollListItem(page.scl_res, i)); };
  EXPECT_EQ(row(0)->row_max, 799) << "the stock less one";
  // An empty stock gives 0; taking one off must not lead to -1.
  EXPECT_EQ(row(2)->row_max, 0);

  // The knob dragged past the track's end gives the row's most.
  const std::string knob = "CSandtableTransportUI/CSandtableTransportPrefab/14[0]/3";
  ASSERT_TRUE(ui_touch::Drag(knob, 0, 0, 1000, 0));
  Tick();
  EXPECT_EQ(page.res[0], 799);
  // 1000 - 799 leaves 201 for this row, although its stock would allow more.
  EXPECT_EQ(row(1)->limit, 201);
  EXPECT_EQ(page.lb_real->text, g_fnConvertUnitByDigit(int64_t{559}, 13)) << "floor(799 x 0.7)";
  // Holding plus on row 2 stops at its limit.
  for (int i = 0; i < 205; ++i) ASSERT_TRUE(ui_touch::Touch("CSandtableTransportUI/CSandtableTransportPrefab/14[1]/5"));
  // There were 205 taps for a limit of 201, so the last four changed nothing. 799 + 201 fills the
  // capacity exactly.
  EXPECT_EQ(page.res[1], 201);

  ASSERT_TRUE(ui_touch::Touch("CSandtableTransportUI/CSandtableTransportPrefab/15"));
  Tick();
  const auto sent = SentRecords<CProtoC2SLaunchTransport>(MSGID::C2S_LAUNCH_TRANSPORT);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Res1.value_or(0), 799);
  EXPECT_EQ(sent[0].Res2.value_or(0), 201);
  EXPECT_FALSE(ui.IsShowing());

  // One unit at 70 %: nothing would arrive.
  Raise(EVTID::SANDTABLE_TRANSPORT_OPEN, engine::Args(0, "2003", "14", "-29"));
  Tick();
  // Masks that the earlier send may have left are cancelled first, so that the taps below reach
  // the dialog.
  eng_.net().CancelAllMasks();
  // A single tap loads 1 unit, of which 0.7 rounds down to 0. The refusal also shows that
  // reopening starts the rows from zero, since the former 799 would still deliver 559.
  ASSERT_TRUE(ui_touch::Touch("CSandtableTransportUI/CSandtableTransportPrefab/14[0]/5"));
  ASSERT_TRUE(ui_touch::Touch("CSandtableTransportUI/CSandtableTransportPrefab/15"));
  Tick();
  EXPECT_THAT(Tooltips(), ElementsAre(g_fnStringFormat("transport_no_resource")));
  EXPECT_TRUE(ui.IsShowing());
}

}  // namespace
