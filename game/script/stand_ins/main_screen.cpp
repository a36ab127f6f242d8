/*
 * Runs flying rewards on timers: a piece is counted as flying when it starts, and its timer later
 * hands it to Land, which announces it and hides the burst after the last one.
 */
#include "game/script/stand_ins/main_screen.h"

#include <memory>

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/common/ui_timer.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"

namespace game {

namespace {

constexpr int kGold = 1;

}  // namespace

CControlFlyStartPrefab::CControlFlyStartPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  Visible(false);
}

CControlFlyUI::CControlFlyUI(std::string name) : CUIBaseController(std::move(name)) {
  start_piece = CreatePrefab<CControlFlyStartPrefab>(gui_scene);
}

void CControlFlyUI::StartNewStartPos(double x, double y) {
  start_piece->SetPosition(x, y);
  start_piece->img_icon->visible = false;
  start_piece->par_fly->fired = true;
  start_piece->Visible(true);
}

void CControlFlyUI::StartNewFly(const CFlyPiece& piece, EndFn end) {
  started.push_back(piece);
  ++flying;
  // The timer can outlive the screen, so it holds only a weak reference and checks it before
  // touching this.
  std::weak_ptr<const int> alive = alive_;
  // A piece with time 2 lands after 1.96.
  CTimerData::Singleton().AddFun(piece.time * kLandsAt, [this, alive, piece, end](const std::vector<Value>&) {
    if (!alive.expired()) Land(piece, end);
  });
}

void CControlFlyUI::Land(const CFlyPiece& piece, const EndFn& end) {
  // Counted down before the end action runs, so a new piece started from that action keeps the
  // burst visible.
  --flying;
  landed.push_back(piece);
  // Any kind other than 1 raises the diamond event.
  Raise(piece.kind == kGold ? EVTID::MAIN_COIN_FIRE : EVTID::MAIN_DIAMOND_FIRE);
  if (end) end(piece.end_text);
  if (flying == 0) start_piece->Visible(false);
}

namespace stand_ins {

void InitMainScreen() {
  g_fnCheckCallUI<CControlFlyUI>();
}

}  // namespace stand_ins

}  // namespace game
