/*
 * Builds the preload screen and keeps it in step with the boot's events. Init creates the scene
 * with a background and a preload layout, fills the fixed labels and registers four events.
 * OnEvent then stores progress and notice in g_state, and Refresh copies them to the controls, so
 * the stored values are the source and the controls only mirror them. Reset destroys the scene and
 * must come before another Init.
 */
#include "game/launch_res/preload/launch_preload.h"

#include <charconv>
#include <cmath>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/common/launch_enum.h"
#include "game/launch_res/common/launch_event.h"
#include "game/launch_res/common/launch_language.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/launch_res/string_format.h"

namespace game::launch_preload {

namespace {

constexpr int kLogoImage = 0;
constexpr int kProgressBar = 1;
constexpr int kClearedLabelA = 2;
constexpr int kClearedLabelB = 3;
constexpr int kNoticeLabel = 4;
constexpr int kVersionLabel = 5;

// The scene owns nothing through these plain pointers. A layout that did not load stays null, and
// the helpers skip it, so the boot goes on without that part of the screen.
struct State {
  engine::Scene* scene = nullptr;
  engine::Layout* background = nullptr;
  engine::Layout* preload = nullptr;
  double progress = 0.0;
  std::string notice;
};
State g_state;

void SetLabel(engine::Layout* layout, int id, const std::string& text) {
  if (!layout) return;
  if (engine::Control* c = layout->Find(id, engine::ControlKind::Label)) c->text = text;
}

void SetVisible(bool visible) {
  if (g_state.background) g_state.background->SetVisible(visible);
  if (g_state.preload) g_state.preload->SetVisible(visible);
}

// Writes the whole changeable part of the screen from g_state, so it can be called after a change
// of either value and when the screen is shown again.
void Refresh() {
  if (!g_state.preload) return;
  if (engine::Control* bar = g_state.preload->Find(kProgressBar, engine::ControlKind::Progress))
    bar->progress = g_state.progress;
  SetLabel(g_state.preload, kClearedLabelA, "");
  SetLabel(g_state.preload, kClearedLabelB, "");
  SetLabel(g_state.preload, kNoticeLabel, g_state.notice);
}

// A text that reads as a finite number, surrounding blanks allowed.
std::optional<double> ReadNumber(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  // std::from_chars does not accept a leading plus, so one is removed first: " +0.5 " reads as
  // 0.5.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be consumed, so "0.5x" is refused, and the finite test is needed because
  // from_chars also reads "inf" and "nan".
  if (text.empty() || ec != std::errc() || p != text.data() + text.size() || !std::isfinite(v))
    return std::nullopt;
  return v;
}

void OnEvent(int id, const engine::EventArgs& args) {
  const int preloading = static_cast<int>(EGameState::Preloading);
  if (id == EVTID::GE_GAME_STATE_ENTER) {
    if (args.i == preloading) {
      SetVisible(true);
      Refresh();
    }
  } else if (id == EVTID::GE_GAME_STATE_LEAVE) {
    if (args.i == preloading) SetVisible(false);
  } else if (id == EVTID::LOGIN_PROGRESS_CHANGED) {
    // A text that is no number leaves the bar where it was; "1.7" is clamped to 1.0. The value is
    // read at index 1, the same place where launch.cpp puts a notice's text.
    if (auto v = ReadNumber(args.Text(1))) {
      g_state.progress = std::clamp(*v, 0.0, 1.0);
      Refresh();
    }
  } else if (id == EVTID::LOGIN_PROGRESS_NOTICE) {
    g_state.notice = args.Text(1);
    Refresh();
  }
}

// Loads the table for this one lookup and takes the first row whose CodeName equals lang. A
// missing table, row or cell gives "", so the caller needs no separate failure path.
std::string LogoImage(const std::string& lang) {
  engine::TableLoad load = Eng().tables().LoadFile("language.wov");
  if (!load.table) return "";
  for (int row = 0; row < load.table->RowCount(); ++row)
    if (load.table->GetStringAt(row, "CodeName") == lang)
      return load.table->GetStringAt(row, "LogoNameImage").value_or("");
  return "";
}

}  // namespace

double WideScreenScale(int screen_width, int screen_height, double layout_width) {
  // 16/9 or wider, compared in integers so that exactly 16/9 counts.
  if (screen_height <= 0 || layout_width <= 0) return 1.0;
  // The products are formed in 64 bits so that large sizes cannot overflow an int.
  if (static_cast<int64_t>(screen_width) * 9 < static_cast<int64_t>(screen_height) * 16) return 1.0;
  // For a layout 1280 wide, a 1920x1080 screen gives 1920 * 720 / (1280 * 1080) = 1.0 and a
  // 2400x1080 screen gives 1.25. A 1024x768 screen has already left with 1.0, since 9216 is below
  // 12288.
  return static_cast<double>(screen_width) * 720.0 / (layout_width * screen_height);
}

void ApplyWideScreenRule(engine::Layout* layout) {
  if (!layout) return;
  const auto& device = Eng().device();
  // Only the horizontal axis is stretched; height and depth keep scale 1.
  layout->SetScale({WideScreenScale(device.screen_width, device.screen_height, layout->width()), 1, 1});
}

void Init() {
  auto& eng = Eng();
  g_state = State{};
  g_state.scene = eng.gui().CreateScene(kSceneName);
  // A null scene stops the boot with a script error here, before it is dereferenced below.
  g_fnDebugAssert(g_state.scene != nullptr, "preload scene exists already");
  engine::Scene& scene = *g_state.scene;

  g_state.background = scene.LoadLayout(kBackgroundLayout, "back_ground_loading");
  if (g_state.background) {
    if (engine::Control* logo = g_state.background->Find(kLogoImage, engine::ControlKind::Image))
      logo->image = LogoImage(g_fnGetLaunchLanguage());
    ApplyWideScreenRule(g_state.background);
  }
  g_state.preload = scene.LoadLayout(kPreloadLayout, "launch_preload");
  ApplyWideScreenRule(g_state.preload);

  SetLabel(g_state.preload, kVersionLabel, eng.device().display_version);
  SetLabel(g_state.preload, kNoticeLabel, "");
  // Labels 7, 8 and 9 are written in other builds too, with an empty text, so that whatever the
  // layout file holds there does not show.
  for (int i = 0; i < kMainlandLabelCount; ++i)
    SetLabel(g_state.preload, kFirstMainlandLabel + i,
             eng.device().mainland_build ? g_fnStringFormat(kMainlandKeys[i]) : std::string());

  scene.RegisterEvent(EVTID::GE_GAME_STATE_ENTER);
  scene.RegisterEvent(EVTID::GE_GAME_STATE_LEAVE);
  scene.RegisterEvent(EVTID::LOGIN_PROGRESS_CHANGED);
  scene.RegisterEvent(EVTID::LOGIN_PROGRESS_NOTICE);
  // Shown directly rather than on entering Preloading, so the screen is up as soon as the boot has
  // built it.
  SetVisible(true);
  Refresh();
  scene.SetEventCallback(&OnEvent);
  scene.SetResetCallback([] { SetVisible(false); });
}

double Progress() { return g_state.progress; }
const std::string& Notice() { return g_state.notice; }
void Reset() {
  // The engine may already be gone at this point. The scene is destroyed only while the name still
  // leads to the scene made by Init, so another scene that has taken the name is left alone.
  if (engine::Engine::Exists()) {
    engine::Gui& gui = Eng().gui();
    if (g_state.scene && gui.FindScene(kSceneName) == g_state.scene) gui.DestroyScene(kSceneName);
  }
  g_state = State{};
}

}  // namespace game::launch_preload
