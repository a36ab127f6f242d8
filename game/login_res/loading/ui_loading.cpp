#include "game/login_res/loading/ui_loading.h"

#include <cmath>

#include "engine/core/engine.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/launch_res/preload/launch_preload.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/language.h"
#include "game/login_res/common/number_text.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/login_event.h"
#include "game/script/common/command.h"

namespace game {

namespace {

constexpr int kProgressBar = 1;
constexpr int kDescLabel = 2;
constexpr int kTipsLabel = 3;
constexpr int kNoticeLabel = 4;
constexpr int kVersionLabel = 5;
constexpr int kLogoImage = 0;

std::unique_ptr<CLoadingUI> g_screen;

engine::Engine& Eng() { return engine::Engine::Get(); }

}  // namespace

// --- the common piece ---

CLoadingPrefab::CLoadingPrefab(engine::Scene& scene) {
  layout_ = scene.LoadLayout(kLayout, "loading");
  g_fnDebugAssert(layout_ != nullptr, "CLoadingPrefab: no layout");
  launch_preload::ApplyWideScreenRule(layout_);
  const bool mainland = g_fnIsMainLandVersion();
  for (int i = 0; i < 3; ++i) {
    const int id = launch_preload::kMainlandLabels[i];
    SetLabel(id, g_fnStringFormat(launch_preload::kMainlandKeys[i]));
    if (engine::Control* c = layout_->Find(id)) c->visible = mainland;
  }
  SetLabel(kNoticeLabel, "");
  VirtualUpdateProgress(0);
}

void CLoadingPrefab::SetLabel(int id, const std::string& text) {
  if (engine::Control* c = layout_->Find(id, engine::ControlKind::Label)) c->text = text;
}

std::string CLoadingPrefab::PercentText(double progress) {
  if (!std::isfinite(progress)) progress = 0;
  // A hair above the product, so that 0.29 shows 29 and not the 28 of 28.999999999999996.
  const double whole = std::floor(std::clamp(progress, 0.0, 1.0) * 100 + 1e-9);
  return std::to_string(static_cast<int>(whole)) + "%";
}

void CLoadingPrefab::VirtualUpdateProgress(double progress) {
  if (engine::Control* bar = layout_->Find(kProgressBar, engine::ControlKind::Progress)) bar->progress = progress;
  SetLabel(kDescLabel, PercentText(progress));
}

void CLoadingPrefab::PickTip() {
  const auto count = ParseNumber(g_fnStringFormat("loading_tips_count"));
  if (!count || !count->is_int || count->i < 1) {
    SetLabel(kTipsLabel, "");
    return;
  }
  const int64_t n = count->i == 1 ? 1 : Eng().random().Range(1, count->i);
  SetLabel(kTipsLabel, g_fnStringFormat("loading_tips_" + std::to_string(n)));
}

void CLoadingPrefab::Show() {
  layout_->SetVisible(true);
  SetLabel(kVersionLabel, Eng().device().display_version);
  tick_tip = 0;
  // Bar and percentage together, so a new load never shows the last one's figure.
  VirtualUpdateProgress(0);
  PickTip();
}

void CLoadingPrefab::Hide() { layout_->SetVisible(false); }

void CLoadingPrefab::VirtualTick(double elapsed) {
  tick_tip += elapsed;
  if (tick_tip < kTipPeriod) return;
  tick_tip = 0;
  PickTip();
}

void CLoadingPrefab::VirtualComplete() { Eng().events().Raise(EVTID::LOADING_UI_CLOSE); }

// --- the background ---

CLoadingBackGroundPrefab::CLoadingBackGroundPrefab(engine::Scene& scene) {
  layout_ = scene.LoadLayout(kLayout, "back_ground_loading");
  g_fnDebugAssert(layout_ != nullptr, "CLoadingBackGroundPrefab: no layout");
  launch_preload::ApplyWideScreenRule(layout_);
}

void CLoadingBackGroundPrefab::Show() {
  layout_->SetVisible(true);
  if (engine::Control* logo = layout_->Find(kLogoImage, engine::ControlKind::Image))
    logo->image = CLanguageMgr::Get().GetCurrLangLogoNameImage();
}

void CLoadingBackGroundPrefab::Hide() { layout_->SetVisible(false); }

// --- the screen ---

CLoadingUI::CLoadingUI() {
  scene_ = Eng().gui().CreateScene(kName);
  g_fnDebugAssert(scene_ != nullptr, "CLoadingUI: the scene exists already");
  AppendLoadingType(ECommandLoadingType::Common,
                    [](engine::Scene& scene) { return std::make_unique<CLoadingPrefab>(scene); });
  back_ground_ = std::make_unique<CLoadingBackGroundPrefab>(*scene_);
  // Registered at once, so that the first COMMAND_BEGIN is already received.
  scene_->RegisterEvent(EVTID::COMMAND_BEGIN);
  for (int id : {EVTID::COMMAND_END, EVTID::COMMAND_PROGRESS, EVTID::LOADING_UI_CLOSE})
    scene_->RegisterEvent(id, true);
  scene_->SetEventCallback([this](int id, const engine::EventArgs& args) { OnEvent(id, args); });
}

CLoadingUI::~CLoadingUI() {
  if (!engine::Engine::Exists()) return;
  if (refresh_timer) Eng().timers().Cancel(*refresh_timer);
  table_loading_prefab_.clear();
  back_ground_.reset();
  Eng().gui().DestroyScene(kName);
}

void CLoadingUI::AppendLoadingType(ECommandLoadingType kind, const PieceMaker& make) {
  g_fnDebugAssert(!table_loading_prefab_.count(kind), "CLoadingUI_AppendLoadingType: the kind has a piece");
  table_loading_prefab_[kind] = make(*scene_);
}

ILoadingPiece* CLoadingUI::Piece(ECommandLoadingType kind) const {
  auto it = table_loading_prefab_.find(kind);
  return it == table_loading_prefab_.end() ? nullptr : it->second.get();
}

void CLoadingUI::OnEvent(int id, const engine::EventArgs& args) {
  if (id == EVTID::COMMAND_BEGIN) {
    Open(args.i);
  } else if (id == EVTID::COMMAND_PROGRESS) {
    if (!current_) return;
    if (auto p = ParseNumber(args.Text(1))) current_->VirtualUpdateProgress(p->AsDouble());
  } else if (id == EVTID::COMMAND_END) {
    if (current_) current_->VirtualComplete();
    back_ground_->Hide();
  } else if (id == EVTID::LOADING_UI_CLOSE) {
    Close();
  }
}

void CLoadingUI::Open(int kind) {
  auto type = static_cast<ECommandLoadingType>(kind);
  ILoadingPiece* piece = Piece(type);
  if (!piece) {
    type = ECommandLoadingType::Common;
    piece = Piece(type);
  }
  if (type == ECommandLoadingType::Common) back_ground_->Show();
  current_ = piece;
  showing_ = true;
  piece->Show();
  if (refresh_timer) Eng().timers().Cancel(*refresh_timer);
  accumulated_ = 0;
  running_time = 0;
  refresh_timer = Eng().timers().Add(kFramePeriod, -1, [this](engine::TimerId, double elapsed) {
    accumulated_ += elapsed;
    const double frame = accumulated_ - running_time;
    running_time = accumulated_;
    if (current_) current_->VirtualTick(frame);
  });
  Eng().net().WithdrawNotice();
}

void CLoadingUI::Close() {
  if (refresh_timer) Eng().timers().Cancel(*refresh_timer);
  refresh_timer.reset();
  if (current_) current_->Hide();
  current_ = nullptr;
  back_ground_->Hide();
  showing_ = false;
  // The loader may be gone already when the game was left during the load.
  if (CCommandExecutor_Get()) CCommandExecutor_Complete();
}

CLoadingUI* CLoadingUI_Get() { return g_screen.get(); }

void CLoadingUI_AppendLoadingType(ECommandLoadingType kind, const CLoadingUI::PieceMaker& make) {
  g_fnDebugAssert(g_screen != nullptr, "CLoadingUI_AppendLoadingType: no loading screen");
  g_screen->AppendLoadingType(kind, make);
}

namespace ui_loading {

void Init() {
  CLanguageMgr::Get().AddFileByResource("/language/lang_loading_tips.xml");
  g_screen.reset();
  g_screen = std::make_unique<CLoadingUI>();
}

void Reset() { g_screen.reset(); }

}  // namespace ui_loading

}  // namespace game
