/*
 * Shows a pointer towards the player's base while the base lies off screen on the world map. The
 * controller is open for as long as the Main game state lasts and runs a repeating 0.1 second
 * timer; each tick works out the base's world position afresh, shows or hides the pointer, and has
 * it recompute label, position and rotation. Controller and pointer therefore have separate
 * visibility: the controller can be showing while the pointer is hidden. A tap on the pointer
 * moves the camera to the base and then raises an event.
 */
#include "game/script/sandtable/ui_sandtable_base_navigation.h"

#include <cmath>
#include <numbers>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/common/launch_enum.h"
#include "game/launch_res/common/launch_event.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/game_state_main.h"
#include "game/script/player/player_attribute.h"

namespace game {

namespace {

// The world position of the player's base grid; none without a map or a base.
std::optional<std::pair<double, double>> BasePosition() {
  const CGameStateMain* main = g_fnGetMainState();
  if (!main || !main->hexa_map || !g_game_client || !g_game_client->player_attribute) return std::nullopt;
  const auto [x, y] = g_game_client->player_attribute->GetBaseGrid();
  // This tests whether the coordinates are present, not their value, so a base on row or column 0
  // still counts.
  if (!x || !y) return std::nullopt;
  return main->hexa_map->OffsetToWorld(*x, *y);
}

}  // namespace

CSandtableBaseNavigationPrefab::CSandtableBaseNavigationPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  SetButton(
      btn_goto,
      [](const engine::ControlInput&) {
        CGameStateMain* main = g_fnGetMainState();
        // The base is looked up at the tap rather than kept from the last Update, so a base that
        // has moved since is still the target.
        const std::optional<std::pair<double, double>> base = BasePosition();
        if (!main || !main->main_camera || !base) return;
        main->main_camera->MoveCamera(base->first, base->second, 0);
        Raise(EVTID::SANDTABLE_PLAYER_MAIN_BASE_CLICKED);
      },
      EBtnSoundType::Normal);
}

void CSandtableBaseNavigationPrefab::Update(double bx, double by) {
  const CGameStateMain* main = g_fnGetMainState();
  if (!main || !main->main_camera) return;
  distance = main->GetDistance(bx, by);
  if (!(distance > 0)) return;  // the camera stands on the base: no direction
  // Rounds down to one decimal of a unit 100 times larger: a distance of 1234 gives floor(123.4) /
  // 10 = 12.3.
  lb_distance->text = g_fnStringFormat("kilometer", std::floor(distance / 10) / 10);
  const auto [cx, cy] = main->main_camera->GetPosition();
  const double dx = bx - cx, dy = by - cy;
  // Dividing by the distance leaves only the direction, which is scaled to the circle's radius; 19
  // and 20 then shift the image from that point. With the default radius 60 and centre 80, a base
  // straight to the right puts the arrow at x = 60 + 80 - 19 = 121 and y = 0 + 80 - 20 = 60.
  narrow_pos_x = std::floor(radius * dx / distance) + central_x - 19;
  narrow_pos_y = std::floor(radius * dy / distance) + central_y - 20;
  img_arrow->x = narrow_pos_x;
  img_arrow->y = narrow_pos_y;
  // 180 + atan2 lies in [0, 360]; a base straight left gives 0, not 360.
  angle = std::fmod(180 + std::atan2(dy, dx) * 180 / std::numbers::pi, 360.0);
  img_arrow->rotation = angle;
}

CSandtableBaseNavigationUI::CSandtableBaseNavigationUI(std::string name) : CUIBaseController(std::move(name)) {
  unique_no_manage = true;
  ui_main = CreatePrefab<CSandtableBaseNavigationPrefab>(gui_scene);
  ui_main->Visible(false);
  SetEventCallback(EVTID::GE_GAME_STATE_ENTER, [this](const engine::EventArgs& args) {
    if (static_cast<EGameState>(args.i) == EGameState::Main && !IsShowing()) Init();
  });
  SetEventCallback(EVTID::GE_GAME_STATE_LEAVE, [this](const engine::EventArgs& args) {
    if (static_cast<EGameState>(args.i) == EGameState::Main && IsShowing()) Close();
  });
}

void CSandtableBaseNavigationUI::VirtualShow() {
  // The value -1 means no timer, so a repeated show can't start a second one; VirtualHide restores
  // it.
  if (timer == -1) timer = CreateTimer(0.1);
}

void CSandtableBaseNavigationUI::VirtualHide() {
  ui_main->Visible(false);
  if (timer != -1) DestroyTimer(timer);
  timer = -1;
}

void CSandtableBaseNavigationUI::VirtualTimer(engine::TimerId timer_id, double, double, double, double) {
  if (timer_id == timer) Tick();
}

void CSandtableBaseNavigationUI::Tick() {
  const CGameStateMain* main = g_fnGetMainState();
  const std::optional<std::pair<double, double>> base = BasePosition();
  if (!main || !base) return;
  // Visibility is switched on a change, while Update runs on each tick with the base off screen,
  // so the arrow follows a moving camera.
  const bool shown = ui_main->gui && ui_main->gui->IsShown();
  if (!main->CheckInScreen(base->first, base->second)) {
    if (!shown) ui_main->Visible(true);
    ui_main->Update(base->first, base->second);
  } else if (shown) {
    ui_main->Visible(false);
  }
}

SCREEN_MODULE_SETUP(ui_sandtable_base_navigation, CSandtableBaseNavigationUI)

}  // namespace game
