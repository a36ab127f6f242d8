#include "game/script/ui_loading_custom.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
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

void RaiseClose() { engine::Engine::Get().events().Raise(EVTID::LOADING_UI_CLOSE); }

}  // namespace

// ---------------------------------------------------------------- shared

CCustomLoadingPrefab::CCustomLoadingPrefab(std::string_view type_name, engine::Scene* scene, std::string_view layout)
    : CLoadingPieceGui(type_name) {
  Load(scene, layout);
  gui->SetModal(true);
}

void CCustomLoadingPrefab::ResetProgress() {
  target_progress = 0;
  current_progress = 0;
  time_to_target = kCatchUpTime;
  state = EState::Loading;
}

void CCustomLoadingPrefab::VirtualUpdateProgress(double progress) {
  if (state != EState::Loading || !(progress > target_progress)) return;
  target_progress = progress;
  time_to_target = kCatchUpTime;
}

void CCustomLoadingPrefab::VirtualTick(double seconds) {
  if (state == EState::Ending) return;
  if (time_to_target > kTimeEpsilon) {
    if (MovesDisplay() && current_progress < target_progress) {
      current_progress += std::min(1.0, seconds / time_to_target) * (target_progress - current_progress);
      ShowProgress(current_progress);
    }
    time_to_target -= seconds;
  }
  if (time_to_target <= kTimeEpsilon && state == EState::WaitingEnding) {
    state = EState::Ending;
    VirtualEnd();
  }
}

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

const std::vector<int> CLoadingGatePrefab::kLeftDoor = {10, 11, 12, 13, 14, 15, 16, 17, 18,
                                                        kLeftGearParticle, kProgressCircle, kProgressLabel,
                                                        kEndImage};
const std::vector<int> CLoadingGatePrefab::kRightDoor = {20, 21, 22, 23, 24, 25, kRightGearParticle};

CLoadingGatePrefab::CLoadingGatePrefab(engine::Scene* scene) : CCustomLoadingPrefab(kTypeName, scene, kLayout) {
  // Every control the drama names must be in the layout (assertion).
  for (int id : {kLeftGear, kRightGear, kEndParticle, kOpenParticle}) GetControl(id);
  for (const auto* door : {&kLeftDoor, &kRightDoor})
    for (int id : *door) GetControl(id);
  GetLabel(kProgressLabel)->visible = false;
  const uint64_t h = GetHandle();
  auto& d = table_drama_data_;
  d.push_back({h, -1, 0.1, "empty", ""});
  d.push_back({h, kEndParticle, 0, "par_fire", ""});
  d.push_back({h, kEndImage, 0, "visible", "1"});
  d.push_back({h, -1, 0.3, "empty", ""});
  d.push_back({h, kLeftGear, 0, "visible", "0"});
  d.push_back({h, kRightGear, 0, "visible", "0"});
  d.push_back({h, kLeftGearParticle, 0, "par_fire", ""});
  d.push_back({h, kRightGearParticle, 0, "par_fire", ""});
  for (int id : kLeftDoor) d.push_back({h, id, 0, "curve_anim", kLeftDoorCurve});
  for (int id : kRightDoor) d.push_back({h, id, 0, "curve_anim", kRightDoorCurve});
  d.push_back({h, kOpenParticle, 0, "par_fire", ""});
  d.push_back({h, -1, 1.9, "empty", ""});
  d.push_back({h, -1, 0, "empty", ""});
}

void CLoadingGatePrefab::VirtualShowed() {
  ResetProgress();
  ShowProgress(0);
  StopAnimations();
  GetImage(kEndImage)->visible = false;
}

void CLoadingGatePrefab::ShowProgress(double progress) { GetProgressCircle(kProgressCircle)->progress = progress; }

void CLoadingGatePrefab::VirtualEnd() { PlayUIDrama(table_drama_data_, [] { RaiseClose(); }); }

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
  if (!std::isfinite(progress)) progress = 0;
  // In millionths, so that 0.07 reads 7 and not the 8 of 7.000000000000001 rounded up.
  const auto millionths = static_cast<int64_t>(std::llround(std::clamp(progress, 0.0, 1.0) * 1e6));
  return std::to_string((millionths + 9999) / 10000) + "%";
}

void CBattleMapLoadingPrefab::ShowProgress(double progress) {
  GetProgressBar(kProgressBar)->progress = progress;
  GetLabel(kPercentLabel)->text = PercentText(progress);
}

void CBattleMapLoadingPrefab::SetControlVisible(bool visible) {
  for (int id : {kParticle, kProgressBar, kPercentLabel, kTipLabel, kVersionLabel}) GetControl(id)->visible = visible;
  for (int id : kDecorations) GetControl(id)->visible = visible;
}

void CBattleMapLoadingPrefab::RefreshTips() {
  const auto parsed = ParseNumber(g_fnStringFormat("battle_loading_tips_count"));
  const int64_t count = parsed && parsed->is_int ? parsed->i : kDefaultTipCount;
  engine::Control* tip = GetLabel(kTipLabel);
  if (count < 1) {
    tip->text.clear();
    return;
  }
  const int64_t n = engine::Engine::Get().random().Range(1, count);
  tip->text = g_fnStringFormat("battle_loading_tips_" + std::to_string(n));
}

void CBattleMapLoadingPrefab::InitShow() {
  ResetProgress();
  ShowProgress(0);
  SetControlVisible(true);
  RefreshTips();
  GetLabel(kVersionLabel)->text.clear();
}

void CBattleMapLoadingPrefab::VirtualEnd() { RaiseClose(); }

// ---------------------------------------------------------------- battle start

CLoadingBattleStartPrefab::CLoadingBattleStartPrefab(engine::Scene* scene)
    : CCustomLoadingPrefab(kTypeName, scene, kLayout) {
  engine::Control* right_gun = GetImage(kRightGun);
  right_gun_x_ = right_gun->x;
  right_gun_y_ = right_gun->y;
  GetParticle(kBurst1);
  GetParticle(kBurst2);
  const uint64_t h = GetHandle();
  auto& d = table_drama_data_;
  auto show_and_play = [&](int id, const char* curve) {
    d.push_back({h, id, 0, "visible", "1"});
    d.push_back({h, id, 0, "curve_anim", curve});
  };
  show_and_play(kBackground, kFadeInCurve);
  d.push_back({h, -1, 0.1, "empty", ""});
  show_and_play(kLeftGun, kLeftGunCurve);
  show_and_play(kRightGun, kRightGunCurve);
  d.push_back({h, -1, 0.35, "empty", ""});
  show_and_play(kWord, kWordCurve);
  d.push_back({h, -1, 0.2, "empty", ""});
  d.push_back({h, kBurst1, 0, "visible", "1"});
  d.push_back({h, kBurst1, 0, "par_fire", ""});
  d.push_back({h, -1, 0.2, "empty", ""});
  d.push_back({h, kBurst2, 0, "visible", "1"});
  d.push_back({h, kBurst2, 0, "par_fire", ""});
  d.push_back({h, -1, 0.8, "empty", ""});
  for (int id : {kBackground, kLeftGun, kRightGun, kWord, kBurst2, kBurst1})
    d.push_back({h, id, 0, "curve_anim", kFadeOutCurve});
  d.push_back({h, -1, 0.4, "empty", ""});
  d.push_back({h, -1, 0.1, "empty", ""});
}

void CLoadingBattleStartPrefab::VirtualShowed() {
  // An intro still running from the last showing ends now, without its end.
  FastRunFinishDrama(drama_id_);
  drama_id_ = PlayUIDrama(table_drama_data_, [this] { DramaEnd(); });
  is_start = true;
  engine::Control* right_gun = GetImage(kRightGun);
  right_gun->x = right_gun_x_;
  right_gun->y = right_gun_y_;
  ResetProgress();
  for (int id : {kWord, kLeftGun, kRightGun, kBackground, kBurst1, kBurst2}) GetControl(id)->visible = false;
  GetImage(kWord)->image = CLanguageMgr::Get().GetCurrLangBatteStartImage();
  StopAnimations();
}

void CLoadingBattleStartPrefab::VirtualEnd() {
  if (!is_start) RaiseClose();
}

void CLoadingBattleStartPrefab::DramaEnd() {
  is_start = false;
  if (state == EState::Ending) {
    RaiseClose();
  } else {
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
