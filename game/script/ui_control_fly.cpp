/*
 * Moves reward pieces from a start point to a target with a hand-made flight of braking, turning
 * and homing in. StartNewFly gives a piece a slot index, sets up its flight and raises the timer
 * event, whose handler starts one timer shared by the pieces in flight. Each timer call advances
 * them by the time passed, lets the due ones land and then frees their slots. Freeing the last
 * slot stops the timer, resets the sound gaps and hides the start burst.
 */
#include "game/script/ui_control_fly.h"

#include <cmath>

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/audio.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/game_event.h"

namespace game {

namespace {

constexpr int kGold = static_cast<int>(EFlyItemType::Gold);

// Picks the sound family; a kind other than gold, even an unset 0, counts as diamond.
const char* Family(int kind) { return kind == kGold ? "coin" : "diamond"; }

int64_t Draw(int64_t lo, int64_t hi) { return common_function::DrawIndex(lo, hi); }

// The unit vector; the zero vector for a zero length, where a direction is undefined.
CVector Unit(const CVector& v) {
  const double len = v.GetLen();
  return len > 0 && std::isfinite(len) ? v / len : CVector{};
}

}  // namespace


CUIFlyStartPosPrefab::CUIFlyStartPosPrefab(engine::Scene* scene, double x, double y) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  img_icon->visible = false;
  par_fly->image = "/effect/jinbi_collect.par";
  par_fly->fired = true;
  SetPosition(x, y);
}

CUIFlyPrefab::CUIFlyPrefab(engine::Scene* scene, int index) : CPrefabGui(kTypeName), unique_index(index) {
  Load(scene, CUIFlyStartPosPrefab::kLayout, "ui_fly_" + std::to_string(index));
  // Touches pass through the panel and its controls, so a flying piece doesn't block taps on what
  // lies under it.
  if (gui) gui->SetTouchThrough(true);
  for (int i = 0; gui && i < static_cast<int>(GetControlSize()); ++i) GetControlByIndex(i)->touch_through = true;
  img_icon->visible = true;
  par_fly->image = "/effect/jinbi.par";
  par_fly->fired = false;
  start_z = gui ? gui->z() : 0;
}

void CUIFlyPrefab::InitData(const CFlyPiece& p, EndFn end) {
  time_total = p.time;
  // The flight time is split in two: a time of 2 with short_brake gives 0.8 for braking and 1.2
  // for homing in, without it 0.9 and 1.1.
  time_sub_speed = (p.short_brake ? 0.4 : 0.45) * time_total;
  time_add_speed = time_total - time_sub_speed;
  time_cur_fly = 0;
  v_start_pos = v_cur_pos = {p.start_x, p.start_y};
  v_end_pos = {p.target_x, p.target_y};
  fly_item_type = p.kind;
  fly_item_id = p.item_id;
  fnEndCallback = std::move(end);
  evt_args = p.end_text;
  init_scale = p.start_scale;
  end_scale = p.end_scale;
  scale_speed = time_total > 0 ? (end_scale - init_scale) / time_total : 0;
  // The launch bends to one side of the straight way by a drawn offset.
  int64_t lo = -150, hi = 150;
  // Left draws the side offset from 0 to 150, Rigtht from -150 to 0, and other values from the
  // whole range.
  if (p.direction == static_cast<int>(EFlyItemDirection::Left)) lo = 0;
  if (p.direction == static_cast<int>(EFlyItemDirection::Rigtht)) hi = 0;
  const auto side = static_cast<double>(Draw(lo, hi));
  const auto forward = static_cast<double>(Draw(0, 150));
  const CVector d = v_end_pos - v_start_pos;
  const double len = d.GetLen() > 0 ? d.GetLen() : 1;
  // Adds the forward offset along the way and the side offset at right angles to it. For d = (100,
  // 0), side 50 and forward 80, the aim point is the start plus (80, -50).
  v_control_pos = v_start_pos + CVector{(d.y * side + forward * d.x) / len, (d.y * forward - side * d.x) / len};
  const auto speed = static_cast<double>(Draw(900, 1200));
  // An aim point on the start gives no direction: the piece leaves straight for the end.
  CVector towards = Unit(v_control_pos - v_start_pos);
  if (towards.GetLen() == 0) towards = Unit(d);
  v_cur_speed = towards * speed;
  // The braking that would bring the launch speed to zero in the braking time: speed 1000 over 0.5
  // gives 2000 against the motion.
  v_sub_a = time_sub_speed > 0 ? v_cur_speed / -time_sub_speed : CVector{};
  sub_a_len = v_sub_a.GetLen();
  v_add_a.reset();
}

void CUIFlyPrefab::Place(const CVector& at) { SetPosition(at.x, at.y); }

// Up to 62% of the braking time the piece only brakes; for the rest of it a pull towards the end
// bends the path; after that it homes in. The speed is updated before the position in each step.
bool CUIFlyPrefab::Tick(double dt) {
  const double t = time_cur_fly + dt;
  time_cur_fly = t;
  // Lands slightly early, at 1.96 for a time of 2, without moving; OnFlyFinish then puts the piece
  // exactly on the end point. A total time of 0 lands on the first tick.
  if (t >= CControlFlyUI::kLandsAt * time_total) return true;
  img_icon->scale_x = img_icon->scale_y = init_scale + t * scale_speed;
  if (t < 0.62 * time_sub_speed) {
    v_cur_speed = v_cur_speed + v_sub_a * dt;
  } else if (t < time_sub_speed) {
    // The pull is as strong as the braking, and its direction is taken anew from the current
    // position.
    v_cur_speed = v_cur_speed + (Unit(v_end_pos - v_cur_pos) * sub_a_len + v_sub_a) * dt;
  } else {
    // Worked out once, on the first homing tick: the speed is turned to the end and cut to 70%.
    // Then r = v*t + a*t*t/2 is solved for a, so 500 left at speed 200 with time 1 needs 600.
    if (!v_add_a) {
      const CVector r = v_end_pos - v_cur_pos;
      v_cur_speed = Unit(r) * (v_cur_speed.GetLen() * 0.7);
      v_add_a = time_add_speed > 0 ? (r - v_cur_speed * time_add_speed) * 2 / (time_add_speed * time_add_speed)
                                   : CVector{};
    }
    v_cur_speed = v_cur_speed + *v_add_a * dt;
  }
  v_cur_pos = v_cur_pos + v_cur_speed * dt;
  Place(v_cur_pos);
  return false;
}

void CUIFlyPrefab::OnFlyFinish(bool sound) {
  if (finish_display) return;
  finish_display = true;
  if (fly_item_type == kGold) {
    par_fly->visible = true;
    par_fly->fired = true;
    Raise(EVTID::MAIN_COIN_FIRE);
  } else {
    Raise(EVTID::MAIN_DIAMOND_FIRE);
  }
  if (sound) g_audio.fnPlay3RandomSfx(Family(fly_item_type), 1);
  v_cur_pos = v_end_pos;
  Place(v_end_pos);
  if (fnEndCallback) {
    // Moved out and cleared before the call, so the end function can't be run again from inside
    // itself.
    EndFn end = std::move(fnEndCallback);
    fnEndCallback = nullptr;
    end(evt_args);
  }
  Visible(false);
}

CControlFlyUI::CControlFlyUI(std::string name) : CUIBaseController(std::move(name)) {
  unique_no_manage = true;
  SetEventCallback(EVTID::FLY_CREATE_TIMER, [this](const engine::EventArgs&) {
    // StartNewFly raises this event for each piece, so a running timer must be kept, not doubled.
    if (timer_fly_tick != -1) return;
    timer_fly_tick = CreateTimer(kTick);
    cur_run_time = 0;
  });
}

CControlFlyUI::~CControlFlyUI() = default;

void CControlFlyUI::StartNewStartPos(double x, double y) {
  // Replacing the owner deletes the previous burst, so stable has to be pointed at the new one
  // straight away.
  burst_ = std::make_unique<CUIFlyStartPosPrefab>(gui_scene, x, y);
  stable = burst_.get();
  stable->Visible(true, true);
}

void CControlFlyUI::StartNewFly(const CFlyPiece& p, EndFn end) {
  int index = 0;
  // Freed indexes are reused oldest first, and new ones count up from 1. The index is part of the
  // layout name, so pieces in flight have different names.
  if (!array_free_index.empty()) {
    index = array_free_index.front();
    array_free_index.pop_front();
  } else {
    index = ++gen_free_index;
  }
  map_used_index.insert(index);
  auto piece = std::make_unique<CUIFlyPrefab>(gui_scene, index);
  CUIFlyPrefab* fly = piece.get();
  pieces_[index] = std::move(piece);
  map_fly_ui[index] = fly;
  fly->InitData(p, std::move(end));
  fly->img_icon->image = p.kind == kGold ? "/image/jinbi/jinbi.ani" : "/image/jinbi/baoshi.ani";
  fly->img_icon->scale_x = fly->img_icon->scale_y = fly->init_scale;
  // Pieces launched close together share one sound: the first resets the gap, and at 0.016 a tick
  // it takes two ticks, 0.032, to pass 0.03 again.
  if (step_play_start >= kSoundGap) {
    g_audio.fnPlay3RandomSfx(Family(p.kind), 4);
    step_play_start = 0;
  }
  fly->Place(fly->v_start_pos);
  fly->Visible(true, true);
  fly->is_valid = true;
  Raise(EVTID::FLY_CREATE_TIMER);
}

void CControlFlyUI::VirtualTimer(engine::TimerId timer_id, double, double running, double, double) {
  if (timer_id != timer_fly_tick) return;
  const double dt = running - cur_run_time;
  cur_run_time = running;
  // Landed indexes are collected and freed after the loop, because Free erases from the map being
  // walked.
  std::vector<int> landed;
  for (const auto& [index, piece] : map_fly_ui) {
    if (!piece->Tick(dt)) continue;
    const bool sound = step_play_end >= kSoundGap;
    if (sound) step_play_end = 0;
    piece->OnFlyFinish(sound);
    landed.push_back(index);
  }
  for (int index : landed) Free(index);
  step_play_end += dt;
  step_play_start += dt;
}

void CControlFlyUI::Free(int index) {
  // The plain pointer goes before the owner in pieces_, so the map doesn't hold a deleted piece.
  map_fly_ui.erase(index);
  map_used_index.erase(index);
  pieces_.erase(index);
  array_free_index.push_back(index);
  if (!map_fly_ui.empty()) return;
  if (timer_fly_tick != -1) DestroyTimer(timer_fly_tick);
  timer_fly_tick = -1;
  // The gaps grow only while the timer runs, so they are set as already passed for the next launch
  // to be heard.
  step_play_start = step_play_end = kSoundGap;
  if (stable) stable->Visible(false);
}

SCREEN_MODULE_SETUP(ui_control_fly, CControlFlyUI)

}  // namespace game
