/*
 * Switches the game between the Main and MainBase states and shows three resources against their
 * storage. A tap on the map button disables it and asks the client for the other state; the
 * completion event then starts two short timers in turn, the second of which enables the button
 * again. The resource figures are redrawn on showing, on each player attribute update and by a
 * repeating timer. Hiding the screen destroys all three timers, and showing the map piece enables
 * its button anew.
 */
#include "game/script/ui_main_right_up_fun.h"

#include <cmath>
#include <memory>

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/common/game_state.h"
#include "game/script/game_client.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"
#include "game/script/main_overlay.h"
#include "game/script/player/player_attribute.h"
#include "game/script/player/player_properties.h"

namespace game {

namespace {

// Pairs a resource kind with the id of the display property that holds its storage capacity.
struct ResourceRow {
  int kind;
  int storage;
};
// The order is fixed by the control arrays below: rows 0, 1 and 2 are drawn on the crystal, gas
// and metal controls.
constexpr ResourceRow kResources[] = {
    {static_cast<int>(EResourceInBackpackType::Res1), ZPlayerPropertiesDisplay::actual_storage_1_production},
    {static_cast<int>(EResourceInBackpackType::Res2), ZPlayerPropertiesDisplay::actual_storage_2_production},
    {static_cast<int>(EResourceInBackpackType::Res3), ZPlayerPropertiesDisplay::actual_storage_3_production},
};

}  // namespace

CMainMapFunPrefab::CMainMapFunPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  img_corner->visible = false;
}

// Main has its own picture; all other states share the map picture.
void CMainMapFunPrefab::ToggleBtnImage(EGameState state) {
  btn_map->image = state == EGameState::Main ? "/image/gui_2/button_0_jidi.png" : "/image/gui_2/button_0_map.png";
}

void CMainMapFunPrefab::EnableClick() { btn_map->enabled = true; }

// Brings the picture in line with the state at the time of showing. Enabling the button matters
// too: hiding the screen drops the timer that would have done it.
void CMainMapFunPrefab::VirtualShowed() {
  ToggleBtnImage(g_fnCurrentGameState());
  EnableClick();
}

CMainResourcePrefab::CMainResourcePrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  engine::Control* buttons[] = {btn_crystal, btn_gas, btn_metal};
  for (int r = 0; r < 3; ++r) {
    const auto open = [r](const engine::ControlInput&) {
      // The event counts resources from 1, so the crystal button sends 1, gas 2 and metal 3.
      Raise(EVTID::RESOURCE_ITEM_OPEN_OPEN, engine::Args(r + 1, "0"));
    };
    SetButton(buttons[r], open, EBtnSoundType::Normal);
  }
  SetButton(btn_buff, [](const engine::ControlInput&) { Raise(EVTID::BUFF_LIST_OPEN); }, EBtnSoundType::Normal,
            {btn_buff_fake->id});
}

void CMainResourcePrefab::Init() {
  engine::Control* icons[] = {img_crystal, img_gas, img_metal};
  for (int r = 0; r < 3; ++r)
    icons[r]->image = std::string(CPlayerAttribute::GetResourceIcon(kResources[r].kind).value_or(""));
}

// Without a client or player the last figures stay on screen. A resource the player has no value
// for counts as 0. With 500 in stock and a capacity of 2000 the bar is set to 0.25.
void CMainResourcePrefab::Update() {
  if (!g_game_client || !g_game_client->player_attribute) return;
  const CPlayerAttribute& player = *g_game_client->player_attribute;
  engine::Control* labels[] = {lb_crystal, lb_gas, lb_metal};
  engine::Control* bars[] = {pgb_crystal, pgb_gas, pgb_metal};
  for (int r = 0; r < 3; ++r) {
    const int64_t amount = player.GetResource(kResources[r].kind).value_or(0);
    const double capacity = player.GetPropertiesDisplayValById(kResources[r].storage);
    labels[r]->text = convertUnit(amount);
    // A capacity of 0 (or not finite) gives the empty bar.
    bars[r]->progress = capacity > 0 && std::isfinite(capacity) ? static_cast<double>(amount) / capacity : 0;
  }
}

CMainRightUpFunUI::CMainRightUpFunUI(std::string name) : CUIBaseController(std::move(name)) {
  scene_switch_prefab = CreatePrefab<CMainMapFunPrefab>(gui_scene);
  main_resource = CreatePrefab<CMainResourcePrefab>(gui_scene);
  g_fnMainOverlayFollowStates(*this);
  // The handler is set here and not in the piece because it needs the screen's ToggleGameState.
  scene_switch_prefab->SetButton(
      scene_switch_prefab->btn_map, [this](const engine::ControlInput&) { ToggleGameState(); }, EBtnSoundType::Normal);
  SetEventCallback(EVTID::PLAYER_ATTRIBUTE_UPDATE, [this](const engine::EventArgs&) { main_resource->Update(); },
                   false);
  SetEventCallback(EVTID::GAME_STATE_LOAD_COMPLETED, [this](const engine::EventArgs&) { OnStateLoadCompleted(); },
                   false);
}

void CMainRightUpFunUI::ToggleGameState() {
  // Disabled at once, so that a second tap cannot ask for another switch while the scene is
  // loading.
  scene_switch_prefab->btn_map->enabled = false;
  auto context = std::make_shared<CStateContext>();
  // The callback captures nothing and looks the screen up by its type name when it runs, as the
  // load may end after the screen has gone. The flag is set before the event is raised, so
  // listeners already find it true.
  context->load_scene_complete_callback = [](EGameState entered) {
    if (auto* self = dynamic_cast<CMainRightUpFunUI*>(CUIManage::Singleton().GetUIController(kTypeName))) self->scene_switch_prefab->ToggleBtnImage(entered);
    if (g_game_client) g_game_client->enter_game_state_end = true;
    Raise(EVTID::GAME_STATE_LOAD_COMPLETED);
  };
  if (!g_game_client) return;
  const EGameState current = g_fnCurrentGameState();
  if (current == EGameState::Main)
    g_game_client->EnterGameState(EGameState::MainBase, context);
  else if (current == EGameState::MainBase)
    g_game_client->EnterGameState(EGameState::Main, context);
}

// Destroys the timer if there is one and clears the id, so that VirtualTimer cannot match an old
// id. An empty id is accepted.
void CMainRightUpFunUI::Drop(std::optional<engine::TimerId>& timer_id) {
  if (timer_id) CUIBaseController::DestroyTimer(*timer_id);
  timer_id.reset();
}

// A second completion replaces the waiting timer instead of adding one. The button comes back
// after 1/60 plus 1 second, about 1.02 seconds.
void CMainRightUpFunUI::OnStateLoadCompleted() {
  Drop(next_frame_timer);
  next_frame_timer = CreateTimer(1.0 / 60, 1);
}

// Tells the three timers apart by id. The two short ones drop their own id when they fire, and the
// first then starts the second.
void CMainRightUpFunUI::VirtualTimer(engine::TimerId timer_id, double, double, double, double) {
  if (timer_id == timer) {
    main_resource->Update();
  } else if (next_frame_timer && timer_id == *next_frame_timer) {
    Drop(next_frame_timer);
    Drop(delay_enable_click_timer);
    delay_enable_click_timer = CreateTimer(1.0, 1);
  } else if (delay_enable_click_timer && timer_id == *delay_enable_click_timer) {
    Drop(delay_enable_click_timer);
    scene_switch_prefab->EnableClick();
  }
}

void CMainRightUpFunUI::VirtualShow() {
  scene_switch_prefab->Visible(true, true);
  main_resource->Visible(true, true);
  main_resource->Init();
  main_resource->Update();
  // The value -1 means no timer, so showing the screen twice does not start a second one.
  if (timer == -1) timer = CreateTimer(1.0);
}

void CMainRightUpFunUI::VirtualHide() {
  scene_switch_prefab->Visible(false);
  main_resource->Visible(false);
  DestroyTimer();
}

// This method hides the base class's method of the same name, hence the qualified call for a
// single id.
void CMainRightUpFunUI::DestroyTimer() {
  if (timer != -1) CUIBaseController::DestroyTimer(timer);
  timer = -1;
  Drop(next_frame_timer);
  Drop(delay_enable_click_timer);
}

SCREEN_MODULE_SETUP(ui_main_right_up_fun, CMainRightUpFunUI)

}  // namespace game
