// The march popup's rows by march kind, its camera follow and its close once the march is gone;
// the speed-up screen's item order and looks; the teleport's precondition test and confirmation.
#include "game/script/sandtable/ui_sandtable_march.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/launch_res/string_format.h"
#include "game/login_res/common/language.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/buff/buff_mgr.h"
#include "game/script/common/held_counts.h"
#include "game/script/game_event.h"
#include "game/script/sandtable/sandtable_popup_btn.h"
#include "game/script/sandtable/ui_sandtable_delivery.h"
#include "support/held_items.h"
#include "support/world_map_road.h"

namespace {

using namespace game;
using namespace ::testing;

// Puts the player in an alliance on a settled map. Marches are then pushed as server notices and
// the popups opened by the same events the game raises.
class MarchPopupTest : public test_support::WorldMapRoad {
 protected:
  void SetUp() override {
    WorldMapRoad::SetUp();
    CLanguageMgr::Get().AddFileByResource("/language/lang_map.xml");
    CLanguageMgr::Get().AddFileByResource("/language/lang_materials.xml");
    Player().role_id = kRoleId;
    JoinAlliance();
    EnterSettledMap();
  }
  // Pushes a march of ten grids along the base's row that starts at kNow with no path behind it.
  // The default update of 0 adds or replaces the march with that id; an update of 1 takes it off
  // the map.
  void March(const char* id, EMapMarchType type, int update = 0) {
    CProtoS2CMarchNotify push;
    push.UpdateType = update;
    CProtoMarchBaseInfo& m = push.MarchDetails.MarchBaseInfo;
    m.ID = id;
    m.MarchType = static_cast<int32_t>(type);
    m.FromX = kBaseX, m.FromY = kBaseY, m.ToX = kBaseX + 10, m.ToY = kBaseY;
    m.MarchSpeed = 100;
    m.ChangeTime = static_cast<uint32_t>(kNow);
    m.PastPath = 0;
    m.FunctionId = "1001", m.RoleId = "1001", m.AllianceId = "5001";
    // One hero is enough to give the march an army to show.
    push.MarchDetails.AddArmyHero().HeroTid = 1;
    Arrive(MSGID::S2C_MARCH_NOTIFY, push);
    Tick();
  }
  // Raises the open event with the kind as number text, followed by the role and alliance ids that
  // March also gives its marches. The tick lets the event be handled before the caller looks at
  // the screen.
  void Open(const char* id, EMapMarchType type) {
    Raise(EVTID::SANDTABLE_MARCH_OPEN, engine::Args(0, id, std::to_string(static_cast<int>(type)), "1001", "5001"));
    Tick();
  }
  // The cast is unchecked: it relies on the controller registered under Ui::kTypeName being of the
  // class Ui.
  template <class Ui>
  Ui& Screen() {
    return *static_cast<Ui*>(CUIManage::Singleton().GetUIController(Ui::kTypeName));
  }
  // The speed-up screen of the attack march 61, with three of the item 1201 held.
  CSandtableMarchAccUI& SpeedUpWithThreeOf1201() {
    g_game_client->mgr_back_pack->CreateItem(1201, 3);
    // The march must be on the map before either screen is opened, as an id the map does not know
    // opens neither.
    March("61", EMapMarchType::Attack);
    Open("61", EMapMarchType::Attack);
    Raise(EVTID::SANDTABLE_MARCH_ACC_OPEN, engine::Args(0, "61"));
    Tick();
    return Screen<CSandtableMarchAccUI>();
  }
  // Returns the class names of the popup's middle rows from top to bottom, so a test can compare
  // both their kinds and their order.
  std::vector<std::string> Middle() {
    CSandtableMarchPrefab& frame = *Screen<CSandtableMarchUI>().ui_main;
    std::vector<std::string> names;
    for (int i = 0; i < frame.GetScrollListItemCount(frame.scl_middle); ++i)
      names.push_back(frame.GetScrollListItem(frame.scl_middle, i)->TypeName());
    return names;
  }
};

// A returning march cannot be recalled again, and a rally march offers neither the army details
// nor the recall, only the speed-up.
TEST_F(MarchPopupTest, OwnMarchesOfferDetailsSpeedUpAndRecallByKind) {
  struct Case {
    EMapMarchType type;
    std::vector<std::string> rows;
  } cases[] = {
      {EMapMarchType::Attack,
       {"CPopupItem_Coor", "CPopupItem_DynamicLabelIcon", "CPopupItemBtnArmy", "CPopupItemBtnMarchAcc",
        "CPopupItemBtnMarchRecall"}},
      {EMapMarchType::ReturnBase,
       {"CPopupItem_Coor", "CPopupItem_DynamicLabelIcon", "CPopupItemBtnArmy", "CPopupItemBtnMarchAcc"}},
      {EMapMarchType::RallyAttack, {"CPopupItem_Coor", "CPopupItem_DynamicLabelIcon", "CPopupItemBtnMarchAcc"}},
  };
  // Each round pushes id 61 again with the next kind and closes the popup at its end, so the rows
  // are built afresh for that kind and none are left over from the round before.
  for (const Case& c : cases) {
    March("61", c.type);
    Open("61", c.type);
    ASSERT_TRUE(Screen<CSandtableMarchUI>().IsShowing());
    EXPECT_EQ(Middle(), c.rows) << static_cast<int>(c.type);
    Raise(EVTID::SANDTABLE_MARCH_CLOSE);
    Tick();
  }
}

TEST_F(MarchPopupTest, ThePopupFollowsItsMarchAndClosesByItselfOnceTheMarchIsGone) {
  March("61", EMapMarchType::Attack);
  Open("61", EMapMarchType::Attack);
  auto& ui = Screen<CSandtableMarchUI>();
  ASSERT_TRUE(ui.IsShowing());
  // The popup stands at a fixed 250 beside its gui_x, while the camera is what moves with the
  // troop.
  EXPECT_DOUBLE_EQ(ui.ui_main->GetPosition().first, ui.ui_main->gui_x + 250);
  // The camera is sent to the origin first. Without that, a camera that already stood on the march
  // would pass the check below even if the popup did not follow.
  Map().main_camera->SetPosition(0, 0, 0);
  Tick(0.05);
  const auto [mx, my] = Map().GetMarchInfo("61")->GetMarchPosition();
  const auto [cx, cy] = Map().main_camera->GetPosition();
  // The camera stands where the troop was at the popup's last tick.
  EXPECT_NEAR(cx, mx, 5);
  EXPECT_NEAR(cy, my, 5);
  // The same march with update 1 removes it. No close event is raised here, so the popup has to
  // notice in its own ticks that its march is gone.
  March("61", EMapMarchType::Attack, 1);
  Tick(0.1);
  Tick(0.1);
  EXPECT_FALSE(Map().GetMarchInfo("61"));
  EXPECT_FALSE(ui.IsShowing());
  // A march the map does not know opens no popup and no speed-up screen.
  Open("99", EMapMarchType::Attack);
  EXPECT_FALSE(ui.IsShowing());
  Raise(EVTID::SANDTABLE_MARCH_ACC_OPEN, engine::Args(0, "99"));
  Tick();
  EXPECT_FALSE(Screen<CSandtableMarchAccUI>().IsShowing());
}

// Selecting a scout in the realtime list is handled by moving the camera to the point of its
// course that its remaining time gives, for the way out as well as the way back.
TEST_F(MarchPopupTest, AScoutInTheRealtimeListMovesTheCameraAlongItsCourseAndOpensNoPopup) {
  CProtoS2CSpySyn run;
  run.GUID = "81", run.RoleId = "1001", run.AllianceId = "5001";
  run.FromX = kBaseX, run.FromY = kBaseY, run.ToX = kBaseX + 10, run.ToY = kBaseY;
  // This first end time only brings the scout into being, so that its trip time can be read and a
  // precise end time worked out from it.
  run.SpyEndTime = static_cast<uint32_t>(kNow + 1000);
  Arrive(MSGID::S2C_SPY_NOTIFY, run);
  auto scout = g_game_client->mgr_sandtable_player->GetMarchInfoByIdFromAll("81");
  ASSERT_TRUE(scout);
  // Home in one and a half trips: half-way out.
  run.SpyEndTime = static_cast<uint32_t>(kNow + std::llround(scout->GetTotalTime() * 1.5));
  Arrive(MSGID::S2C_SPY_NOTIFY, run);
  Tick();
  // Looked up again so that the time left and the state are those after the second push.
  scout = g_game_client->mgr_sandtable_player->GetMarchInfoByIdFromAll("81");
  const auto [left, state] = scout->GetLeftTime();
  const double total = scout->GetTotalTime();
  ASSERT_GT(total, 0);
  double p = 1 - left / total;
  // On the way home the time left measures the distance to the base, so the fraction is turned
  // round: 10 s left of 40 gives 0.75 of the way home, which is 0.25 of the course seen from the
  // base.
  if (state == EMarchState::Returning) p = 1 - p;
  const auto [ax, ay] = WorldOf(kBaseX, kBaseY);
  const auto [bx, by] = WorldOf(kBaseX + 10, kBaseY);
  Raise(EVTID::REALTIME_MARCH_ROUTE_SELECTED, engine::Args(0, "81"));
  Tick();
  EXPECT_FALSE(Screen<CSandtableMarchUI>().IsShowing());
  EXPECT_NEAR(p, 0.5, 0.05);
  const auto [cx, cy] = Map().main_camera->GetPosition();
  const double step = std::abs(bx - ax) / 10;  // one grid
  ASSERT_GT(p, 0.05) << "the scout is on its way";
  // The expected point is a straight blend of the two ends in world coordinates, with a tenth of a
  // grid allowed on each axis.
  EXPECT_NEAR(cx, (1 - p) * ax + p * bx, step / 10);
  EXPECT_NEAR(cy, (1 - p) * ay + p * by, step / 10);
  EXPECT_GT(std::abs(cx - ax), step / 2) << "the camera left the base";

  // An end time beyond the whole trip keeps the camera on the course.
  run.SpyEndTime = static_cast<uint32_t>(kNow + 100000);
  Arrive(MSGID::S2C_SPY_NOTIFY, run);
  Tick();
  Raise(EVTID::REALTIME_MARCH_ROUTE_SELECTED, engine::Args(0, "81"));
  Tick();
  const auto [ex, ey] = Map().main_camera->GetPosition();
  // Minimum and maximum are taken of the two ends, so the check does not depend on which way the
  // world axes run along the course.
  EXPECT_GE(ex, std::min(ax, bx) - step / 10);
  EXPECT_LE(ex, std::max(ax, bx) + step / 10);
  EXPECT_GE(ey, std::min(ay, by) - step / 10);
  EXPECT_LE(ey, std::max(ay, by) + step / 10);
}

// The first row is the held item 1201 with a use button, the second the item without stock with a
// purchase button. Using an item sends one request and closes the screen; purchasing leads to the
// shop.
TEST_F(MarchPopupTest, TheSpeedUpPutsTheItemInStockFirstAndSpendsIt) {
  auto& ui = SpeedUpWithThreeOf1201();
  ASSERT_TRUE(ui.IsShowing());
  CSandtableMarchAccPrefab& page = *ui.ui_main;
  EXPECT_EQ(page.lb_btn[0]->text, g_fnStringFormat("confirm"));
  EXPECT_EQ(page.btn_use[0]->image, "/image/gui_2/button_02_lan.png");
  // Only a part is compared because the label also carries the held count in brackets.
  EXPECT_THAT(page.lb_name[0]->text, ::testing::HasSubstr(g_fnStringFormat("item_name_1201")));
  EXPECT_EQ(page.lb_btn[1]->text, g_fnStringFormat("purchase"));
  EXPECT_EQ(page.btn_use[1]->image, "/image/gui_2/button_02_lv.png");
  EXPECT_GE(page.pro_march->progress, 0.0);
  // Control 18 is the button of the first row and 19 that of the second.
  ASSERT_TRUE(ui_touch::Touch("CSandtableMarchAccUI/CSandtableMarchAccPrefab/18"));
  Tick();
  const auto sent = SentRecords<CProtoC2SMarchAccelerate>(MSGID::C2S_MARCH_ACCELERATE);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].ItemId.value_or(0), 1201);
  EXPECT_FALSE(ui.IsShowing());
  // The march popup underneath comes back one frame after the speed-up screen closes, so checking
  // it without this frame would be too early.
  eng_.Frame();
  EXPECT_TRUE(Screen<CSandtableMarchUI>().IsShowing()) << "back under the closed speed-up screen";
  // The item without stock leads to the shop at it (the request's wait is over).
  eng_.net().CancelAllMasks();
  Raise(EVTID::SANDTABLE_MARCH_ACC_OPEN, engine::Args(0, "61"));
  Tick();
  eng_.events().ClearHistory();
  ASSERT_TRUE(ui_touch::Touch("CSandtableMarchAccUI/CSandtableMarchAccPrefab/19"));
  Tick();
  // The shop event carries the id of the item in the second row, 1200, so the shop opens at that
  // item.
  EXPECT_THAT(RaisedLines(EVTID::SHOP_MAIN_OPEN), ElementsAre("1200"));
}

// The screen stays open while the push arrives and has to sort and label its rows again by itself.
// With its stock gone, 1201 drops from the first row to the second.
TEST_F(MarchPopupTest, TheSpeedUpShowsTheStockTheItemPushBrings) {
  CSandtableMarchAccPrefab& page = *SpeedUpWithThreeOf1201().ui_main;
  EXPECT_EQ(page.lb_name[0]->text, g_fnStringFormat("item_name_1201") + "(" + g_fnHeldCountText(3) + ")");
  Arrive(MSGID::LOGIC_2_CLIENT_NOTIFY_UPDATE_ITEM, test_support::ItemPush({{1201, 0}}));
  // Neither is held now: both stand in their own order, offered for purchase.
  EXPECT_EQ(page.lb_name[1]->text, g_fnStringFormat("item_name_1201") + "(" + g_fnHeldCountText(0) + ")");
  EXPECT_EQ(page.lb_btn[1]->text, g_fnStringFormat("purchase"));
}

// First the precondition test is asked directly, with reasons added one by one; then the
// confirmation screen is opened by its event and the player's diamonds are varied around the
// price.
TEST_F(MarchPopupTest, TheTeleportTestsTheFeverFirstAndTheConfirmationWeighsTheDiamonds) {
  CSandtablePlayerMgr& mgr = *g_game_client->mgr_sandtable_player;
  March("61", EMapMarchType::Attack);
  EXPECT_EQ(mgr.CheckDelivery(CItemOne::Teleporter).code, EDeliveryErr::ArmyOut);
  CProtoPlayerBuffList buffs;
  CProtoPlayerBuffData& fever = buffs.AddPlayerBuffData();
  // Buff 2000 is the war fever. The march is still out, so getting the fever's code instead of
  // ArmyOut shows that the fever is tested first.
  fever.BuffId = 2000;
  fever.OverTime = static_cast<uint32_t>(kNow + 600);
  g_game_client->mgr_buff->InitFromGameMessage(buffs);
  EXPECT_EQ(mgr.CheckDelivery(CItemOne::Teleporter).code, EDeliveryErr::InWarFanaticism);
  EXPECT_FALSE(mgr.GetDeliveryErrMsg(1)) << "UnknowErr has no text";
  // Codes 5 and 12 share one text.
  EXPECT_EQ(mgr.GetDeliveryErrMsg(5), mgr.GetDeliveryErrMsg(12));

  // Without the item, diamonds equal to the price send; one less opens the diamond tip.
  const int64_t price = *g_game_client->mgr_back_pack->FindItemById(CItemOne::Teleporter)->GetUnitPrice(2);
  CPlayerAttribute& player = *g_game_client->player_attribute;
  // The bought diamonds are set to 0, so diamond_sys alone decides whether the player can pay.
  player.diamond_sys = price - 1;
  player.diamond_buy = 0;
  // The fever and the march are still on. The confirmation opens and later sends all the same: the
  // preconditions are tested by the teleport button before this screen is asked for.
  Raise(EVTID::SANDTABLE_DELIVERY_CONFIRM_OPEN, engine::Args(0, "12", "-7"));
  Tick();
  auto& confirm = *static_cast<CSandtableDeliveryConfirmUI*>(
      CUIManage::Singleton().GetUIController(CSandtableDeliveryConfirmUI::kTypeName));
  ASSERT_TRUE(confirm.IsShowing());
  const std::string& desc = confirm.ui_main->lb_desc->text;
  // "X:12 Y:-7" is nine characters long, so the last nine of the description are compared and the
  // wording before them may change freely.
  EXPECT_EQ(desc.substr(desc.size() - 9), "X:12 Y:-7");
  // The item is not held, so the button shows the price in place of the plain confirm label.
  EXPECT_TRUE(confirm.ui_main->lb_price->visible);
  EXPECT_FALSE(confirm.ui_main->lb_confirm->visible);
  ASSERT_TRUE(ui_touch::Touch("CSandtableDeliveryConfirmUI/CSandtableDeliveryConfirmPrefab/2"));
  Tick();
  EXPECT_EQ(RaisedCount(EVTID::GET_DIAMOND_TIP_OPEN), 1);
  EXPECT_THAT(Sent(), Not(Contains(SendOf(MSGID::C2S_MAP_DELIVERY_TO_POSITION))));
  // The refusal left the screen open, so the same button can be touched again once the diamonds
  // suffice; only the successful send closes it.
  player.diamond_sys = price;
  ASSERT_TRUE(ui_touch::Touch("CSandtableDeliveryConfirmUI/CSandtableDeliveryConfirmPrefab/2"));
  Tick();
  const auto sent = SentRecords<CProtoC2SDeliveryToPosition>(MSGID::C2S_MAP_DELIVERY_TO_POSITION);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].XPos.value_or(0), 12);
  EXPECT_EQ(sent[0].YPos.value_or(0), -7);
  EXPECT_FALSE(confirm.IsShowing());
  // A failure notice opens only for a code with a text.
  Raise(EVTID::SANDTABLE_DELIVERY_FAIL_OPEN, engine::Args(1));
  Tick();
  EXPECT_FALSE(CUIManage::Singleton().GetUIController(CSandtableDeliveryFailUI::kTypeName)->IsShowing());
  Raise(EVTID::SANDTABLE_DELIVERY_FAIL_OPEN, engine::Args(6));
  Tick();
  EXPECT_TRUE(CUIManage::Singleton().GetUIController(CSandtableDeliveryFailUI::kTypeName)->IsShowing());
}

}  // namespace
