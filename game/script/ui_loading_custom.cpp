/*
 * Drives three loading pieces through one shared state machine: progress reports raise a target,
 * ticks ease the display toward it, and after completion a tick calls the piece's VirtualEnd once
 * the catch-up time has run out. The gate then plays its door-opening drama, the radar closes at
 * once, and the battle-start piece waits for its intro if that still runs. Each of these paths
 * leads to LOADING_UI_CLOSE. The drama lists are built once in the constructors and replayed, so a
 * new showing first resets its state. Init hands the makers of the pieces to the loading screen.
 */
#include "game/script/ui_loading_custom.h"

#include <algorithm>
#include <cmath>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/launch_res/preload/launch_preload.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/language.h"
#include "game/login_res/common/number_text.h"
#include "game/login_res/login_event.h"

namespace game {

namespace {

// Left of this a catch-up time counts as run out, so that ticks of 1/60 s end it on time.
constexpr double kTimeEpsilon = 1e-9;

}  // namespace

// ---------------------------------------------------------------- shared

CCustomLoadingPrefab::CCustomLoadingPrefab(std::string_view type_name, engine::Scene* scene, std::string_view layout)
    : CLoadingPieceGui(type_name) {
  Load(scene, layout);
  gui->SetModal(true);
}

// Leaves the controls alone: a piece with a progress display must follow with ShowProgress(0), or
// the value of the last showing stays until the first eased step.
void CCustomLoadingPrefab::ResetProgress() {
  target_progress = 0;
  current_progress = 0;
  time_to_target = kCatchUpTime;
  state = EState::Loading;
}

// Only a rise counts, and only before completion, so a late report can't lengthen the wait for the
// end. The negated comparison also turns away NaN, which compares false with everything.
void CCustomLoadingPrefab::VirtualUpdateProgress(double progress) {
  if (state != EState::Loading || !(progress > target_progress)) return;
  target_progress = progress;
  time_to_target = kCatchUpTime;
}

void CCustomLoadingPrefab::VirtualTick(double seconds) {
  if (state == EState::Ending) return;
  if (time_to_target > kTimeEpsilon) {
    if (MovesDisplay() && current_progress < target_progress) {
      // Covering the share seconds / time_to_target of what is left gives an even speed. From 0 to
      // 0.6 with 0.5 s left, a tick of 0.1 s moves 0.2 of 0.6 to 0.12; the next moves 0.25 of 0.48
      // to 0.24. The cap at 1 keeps a long tick from overshooting.
      current_progress += std::min(1.0, seconds / time_to_target) * (target_progress - current_progress);
      ShowProgress(current_progress);
    }
    // Runs down even where the display doesn't move, so the battle-start piece reaches its end by
    // the same clock.
    time_to_target -= seconds;
  }
  if (time_to_target <= kTimeEpsilon && state == EState::WaitingEnding) {
    // Set before VirtualEnd, because DramaEnd tells by this state whether loading is over. It also
    // makes later ticks return early, so VirtualEnd runs once per showing.
    state = EState::Ending;
    VirtualEnd();
  }
}

// Only arms the end. With 0.2 s of catch-up left, VirtualEnd comes after another 0.2 s of ticks;
// with none left, on the next tick.
void CCustomLoadingPrefab::VirtualComplete() {
  if (state == EState::Loading) state = EState::WaitingEnding;
}

void CCustomLoadingPrefab::StopAnimations() {
  for (std::size_t i = 0; i < GetControlSize(); ++i) {
    engine::Control* c = GetControlByIndex(i);
    c->StopCurve();
    if (c->kind == engine::ControlKind::Particle) c->fired = false;
  }
}

// ---------------------------------------------------------------- gate

CLoadingGatePrefab::CLoadingGatePrefab(engine::Scene* scene) : CCustomLoadingPrefab(kTypeName, scene, kLayout) {
  lb_progress->visible = false;
  const uint64_t h = GetHandle();
  auto& d = table_drama_data_;
  // The nodes with id -1 name no control and carry the list's only non-zero times: 0.1, 0.3 and
  // 1.9, 2.3 in all.
  d.push_back({h, -1, 0.1, "empty", ""});
  d.push_back({h, par_loading_end->id, 0, "par_fire", ""});
  d.push_back({h, img_end->id, 0, "visible", "1"});
  d.push_back({h, -1, 0.3, "empty", ""});
  // The gear images belong to neither door's list, so they are hidden before the doors start. The
  // gear particles that fire instead are in the lists and get the door curves.
  d.push_back({h, img_gear_left->id, 0, "visible", "0"});
  d.push_back({h, img_gear_right->id, 0, "visible", "0"});
  d.push_back({h, par_gear_left->id, 0, "par_fire", ""});
  d.push_back({h, par_gear_right->id, 0, "par_fire", ""});
  for (const engine::Control* c : LeftDoor()) d.push_back({h, c->id, 0, "curve_anim", kLeftDoorCurve});
  for (const engine::Control* c : RightDoor()) d.push_back({h, c->id, 0, "curve_anim", kRightDoorCurve});
  d.push_back({h, par_door_open->id, 0, "par_fire", ""});
  d.push_back({h, -1, 1.9, "empty", ""});
  d.push_back({h, -1, 0, "empty", ""});
}

// The progress circle, its label and the end image ride on the left door, so they must get the
// same curve as its nine images.
std::vector<engine::Control*> CLoadingGatePrefab::LeftDoor() const {
  std::vector<engine::Control*> door(img_door_left.begin(), img_door_left.end());
  door.insert(door.end(), {par_gear_left, pgc_loading, lb_progress, img_end});
  return door;
}

std::vector<engine::Control*> CLoadingGatePrefab::RightDoor() const {
  std::vector<engine::Control*> door(img_door_right.begin(), img_door_right.end());
  door.push_back(par_gear_right);
  return door;
}

// Undoes what the end drama of an earlier showing left behind, such as the end image it made
// visible.
void CLoadingGatePrefab::VirtualShowed() {
  ResetProgress();
  ShowProgress(0);
  StopAnimations();
  img_end->visible = false;
}

void CLoadingGatePrefab::ShowProgress(double progress) { pgc_loading->progress = progress; }

// The close event is the drama's end callback, so the loading screen stays up while the doors
// open.
void CLoadingGatePrefab::VirtualEnd() { PlayUIDrama(table_drama_data_, [] { Raise(EVTID::LOADING_UI_CLOSE); }); }

// ---------------------------------------------------------------- radar

CBattleMapLoadingPrefab::CBattleMapLoadingPrefab(engine::Scene* scene)
    : CCustomLoadingPrefab(kTypeName, scene, kLayout) {
  launch_preload::ApplyWideScreenRule(gui);
  gui->SetTouchThrough(true);
}

void CBattleMapLoadingPrefab::VirtualShowed() {
  gui->scene().MoveToBack(gui);
  InitShow();
}

std::string CBattleMapLoadingPrefab::PercentText(double progress) {
  // Has to come before the clamp, which would let NaN through to llround. An infinite progress
  // reads 0% as well.
  if (!std::isfinite(progress)) progress = 0;
  // In millionths, so that 0.07 reads 7 and not the 8 of 7.000000000000001 rounded up.
  const auto millionths = static_cast<int64_t>(std::llround(std::clamp(progress, 0.0, 1.0) * 1e6));
  // Adding 9999 before the whole division rounds up: 70000 millionths give 79999 / 10000 = 7,
  // while 71000 give 80999 / 10000 = 8. Zero stays 0%.
  return std::to_string((millionths + 9999) / 10000) + "%";
}

void CBattleMapLoadingPrefab::ShowProgress(double progress) {
  pgb_loading->progress = progress;
  lb_percent->text = PercentText(progress);
}

void CBattleMapLoadingPrefab::SetControlVisible(bool visible) {
  for (engine::Control* c : {par_radar, pgb_loading, lb_percent, lb_tips, lb_version, img_map, img_radar, img_frame})
    c->visible = visible;
}

void CBattleMapLoadingPrefab::RefreshTips() {
  const auto parsed = ParseNumber(g_fnStringFormat("battle_loading_tips_count"));
  // The number of tips is itself a text entry; one that is no whole number falls back to two tips.
  const int64_t count = parsed && parsed->is_int ? parsed->i : kDefaultTipCount;
  if (count < 1) {
    lb_tips->text.clear();
    return;
  }
  // Tip keys count from 1, as in battle_loading_tips_1, so a count below 1 has to be dealt with
  // first.
  const int64_t n = Eng().random().Range(1, count);
  lb_tips->text = g_fnStringFormat("battle_loading_tips_" + std::to_string(n));
}

void CBattleMapLoadingPrefab::InitShow() {
  ResetProgress();
  ShowProgress(0);
  SetControlVisible(true);
  RefreshTips();
  lb_version->text.clear();
}

void CBattleMapLoadingPrefab::VirtualEnd() { Raise(EVTID::LOADING_UI_CLOSE); }

// ---------------------------------------------------------------- battle start

CLoadingBattleStartPrefab::CLoadingBattleStartPrefab(engine::Scene* scene)
    : CCustomLoadingPrefab(kTypeName, scene, kLayout) {
  // Taken from the layout before a curve has played, so that each showing can put the right gun
  // back at its starting place.
  right_gun_x_ = img_gun_right->x;
  right_gun_y_ = img_gun_right->y;
  const uint64_t h = GetHandle();
  auto& d = table_drama_data_;
  // The curve alone isn't enough: VirtualShowed hides these controls, so each is made visible just
  // before its curve.
  auto show_and_play = [&](const engine::Control* c, const char* curve) {
    d.push_back({h, c->id, 0, "visible", "1"});
    d.push_back({h, c->id, 0, "curve_anim", curve});
  };
  show_and_play(img_bg, kFadeInCurve);
  d.push_back({h, -1, 0.1, "empty", ""});
  show_and_play(img_gun_left, kLeftGunCurve);
  show_and_play(img_gun_right, kRightGunCurve);
  d.push_back({h, -1, 0.35, "empty", ""});
  show_and_play(img_word, kWordCurve);
  d.push_back({h, -1, 0.2, "empty", ""});
  d.push_back({h, par_burst_1->id, 0, "visible", "1"});
  d.push_back({h, par_burst_1->id, 0, "par_fire", ""});
  d.push_back({h, -1, 0.2, "empty", ""});
  d.push_back({h, par_burst_2->id, 0, "visible", "1"});
  d.push_back({h, par_burst_2->id, 0, "par_fire", ""});
  d.push_back({h, -1, 0.8, "empty", ""});
  for (const engine::Control* c : {img_bg, img_gun_left, img_gun_right, img_word, par_burst_2, par_burst_1})
    d.push_back({h, c->id, 0, "curve_anim", kFadeOutCurve});
  // Adding up the times of the nodes without a control, the guns enter at 0.1, the word at 0.45,
  // the bursts at 0.65 and 0.85, the fade-out at 1.65, and the list ends at 2.15.
  d.push_back({h, -1, 0.4, "empty", ""});
  d.push_back({h, -1, 0.1, "empty", ""});
}

void CLoadingBattleStartPrefab::VirtualShowed() {
  // An intro still running from the last showing ends now, without its end.
  FastRunFinishDrama(drama_id_);
  // The id is kept so that the next showing can cut this run short.
  drama_id_ = PlayUIDrama(table_drama_data_, [this] { DramaEnd(); });
  is_start = true;
  img_gun_right->x = right_gun_x_;
  img_gun_right->y = right_gun_y_;
  ResetProgress();
  for (engine::Control* c : {img_word, img_gun_left, img_gun_right, img_bg, par_burst_1, par_burst_2}) c->visible = false;
  img_word->image = CLanguageMgr::Get().GetCurrLangBatteStartImage();
  StopAnimations();
}

// The screen closes when both the intro and the loading are over, and whichever finishes second
// raises the event. While the intro runs, nothing happens here and DramaEnd closes later.
void CLoadingBattleStartPrefab::VirtualEnd() {
  if (!is_start) Raise(EVTID::LOADING_UI_CLOSE);
}

void CLoadingBattleStartPrefab::DramaEnd() {
  is_start = false;
  if (state == EState::Ending) {
    Raise(EVTID::LOADING_UI_CLOSE);
  } else {
    // The intro finished first: only this piece disappears, and VirtualEnd raises the close event
    // once loading ends.
    Visible(false);
  }
}

// ---------------------------------------------------------------- the module

namespace ui_loading_custom {

void Init() {
  // The game stage loads again when the player enters again after a refused entry; the loading
  // screen of the login stage still holds the pieces of the first load.
  auto append = [](ECommandLoadingType kind, const CLoadingUI::PieceMaker& make) {
    const CLoadingUI* screen = CLoadingUI_Get();
    // Without a loading screen there is nothing to look up, so the maker is appended straight
    // away.
    if (!screen || !screen->Piece(kind)) CLoadingUI_AppendLoadingType(kind, make);
  };
  append(ECommandLoadingType::Gate, [](engine::Scene* scene) { return std::make_unique<CLoadingGatePrefab>(scene); });
  append(ECommandLoadingType::Radar,
         [](engine::Scene* scene) { return std::make_unique<CBattleMapLoadingPrefab>(scene); });
  append(ECommandLoadingType::BattleStart,
         [](engine::Scene* scene) { return std::make_unique<CLoadingBattleStartPrefab>(scene); });
}

}  // namespace ui_loading_custom

}  // namespace game
