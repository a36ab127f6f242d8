#include "game/script/ui_main_city_msg_top.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/gui/rich_markup.h"
#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/common/launch_enum.h"
#include "game/launch_res/common/launch_event.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/chat/chat_msg_mgr.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/game_state_main.h"

namespace game {

// ---------------------------------------------------------------- banner

CMainCityMsgTopPrefab::CMainCityMsgTopPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  old_x = rlb_msg->x;
  old_y = rlb_msg->y;
  for (engine::Control* c : {img_bg, img_left, img_right, rlb_msg, btn_block}) c->touch_through = true;
}

void CMainCityMsgTopPrefab::VirtualShowed() { RefreshData(); }

void CMainCityMsgTopPrefab::RefreshData() {
  CChatMsgMgr* chat = game_client::Find(&CGameClient::mgr_chat);
  const bool any = chat && !chat->GetBroadcastMsgList().empty();
  if (any) RollMsg(chat->GetBroadcastMsgList().front().content);
  img_bg->visible = img_left->visible = img_right->visible = any;
  btn_block->enabled = false;
}

double CMainCityMsgTopPrefab::CurrentX() const {
  if (!rolling) return rlb_msg->x;
  return roll_from_x_ - kBannerSpeed * (Eng().clock().Now() - roll_started_);
}

void CMainCityMsgTopPrefab::RollMsg(const std::string& content) {
  const double start_x = rolling ? CurrentX() : old_x;
  // A roll under way is replaced: its end must not run, as each end removes one announcement.
  if (rolling) FastRunFinishDrama(move_);
  rolling = true;
  rlb_msg->text = content;
  const double width = Eng().gui().metrics().TextWidth(engine::RichShownText(content));
  rlb_msg->width = width;
  rlb_msg->x = start_x;
  rlb_msg->y = old_y;
  roll_from_x_ = start_x;
  roll_started_ = Eng().clock().Now();
  move_ = ControlMove(rlb_msg, start_x, old_y, -width, old_y, (start_x + width) / kBannerSpeed,
                      [this] { HandleStopMove(); });
}

void CMainCityMsgTopPrefab::HandleStopMove() {
  rolling = false;
  if (CChatMsgMgr* chat = game_client::Find(&CGameClient::mgr_chat)) chat->RemoveBroadcastMsg(1);
  RefreshData();
}

CMainCityMsgTopUI::CMainCityMsgTopUI(std::string name) : CUIBaseController(std::move(name)) {
  unique_no_manage = true;
  maincity_msg_top = CreatePrefab<CMainCityMsgTopPrefab>(gui_scene);
  maincity_msg_top->Visible(false);
  SetEventCallback(EVTID::GAME_ENTER_GAME, [this](const engine::EventArgs&) {
    if (!maincity_msg_top->GetVisible()) Init();
  });
  SetEventCallback(EVTID::CHAT_BROADCAST_MSG_REFRESH, [this](const engine::EventArgs&) { maincity_msg_top->RefreshData(); },
                   false);
}

void CMainCityMsgTopUI::VirtualShow() { maincity_msg_top->Visible(true, true); }
void CMainCityMsgTopUI::VirtualHide() { maincity_msg_top->Visible(false); }

// ---------------------------------------------------------------- coordinates

CMainCoordinatePrefab::CMainCoordinatePrefab(engine::Scene* scene) : CPrefabGui(kTypeName) { Load(scene, kLayout); }

void CMainCoordinatePrefab::VirtualShowed() {
  const auto favored = [](const engine::ControlInput&) { Raise(EVTID::SANDTABLE_POSITION_FAVORED_OPEN); };
  const auto map = [](const engine::ControlInput&) { Raise(EVTID::SANDTABLE_MAP_OPEN); };
  SetButton(btn_favored, favored, EBtnSoundType::Normal, {img_favored->id});
  SetButton(btn_search, map, EBtnSoundType::Normal, {img_search->id});
  SetButton(btn_position, map, EBtnSoundType::Normal);
  Update();
}

void CMainCoordinatePrefab::Update() {
  CGameStateMain* main = g_fnGetMainState();
  // Without a camera the label keeps what it shows.
  if (!main || !main->main_camera || !main->hexa_map) return;
  const auto [x, y] = main->main_camera->GetPosition();
  std::tie(grid_x, grid_y) = main->hexa_map->WorldToOffset(x, y);
  lb_position->text = "X:" + std::to_string(grid_x) + " Y:" + std::to_string(grid_y);
}

CMainCoordinateUI::CMainCoordinateUI(std::string name) : CUIBaseController(std::move(name)) {
  unique_no_manage = true;
  prefab = CreatePrefab<CMainCoordinatePrefab>(gui_scene);
  prefab->Visible(false);
  SetEventCallback(EVTID::GE_GAME_STATE_ENTER, [this](const engine::EventArgs& a) {
    if (static_cast<EGameState>(a.i) == EGameState::Main && !prefab->GetVisible()) Init();
  });
  SetEventCallback(
      EVTID::GE_GAME_STATE_LEAVE,
      [this](const engine::EventArgs& a) {
        if (static_cast<EGameState>(a.i) == EGameState::Main && prefab->GetVisible()) Close();
      },
      false);
}

void CMainCoordinateUI::VirtualShow() {
  prefab->Visible(true, true);
  if (!timer) timer = CreateTimer(kRefreshSeconds);
}

void CMainCoordinateUI::VirtualHide() {
  prefab->Visible(false);
  if (timer) DestroyTimer(*timer);
  timer.reset();
}

void CMainCoordinateUI::VirtualTimer(engine::TimerId timer_id, double, double, double, double) {
  if (timer && timer_id == *timer && prefab->GetVisible()) prefab->Update();
}

SCREEN_MODULE_SETUP(ui_main_city_msg_top, CMainCityMsgTopUI, CMainCoordinateUI)

}  // namespace game
