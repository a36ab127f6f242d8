// The terminal face of the client's long waits: whenever the preload screen or the loading
// screen shows, its progress is drawn as a bar, on the console or through the app's printer.
#pragma once
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "game/launch_res/preload/launch_preload.h"
#include "game/login_res/common/number_text.h"
#include "game/login_res/loading/ui_loading.h"
#include "game/login_res/login_event.h"

namespace app {

// "[###############---------------]  50%": the whole per cent below the progress.
inline std::string ProgressBar(double progress, int width = 30) {
  if (!std::isfinite(progress)) progress = 0;
  progress = std::clamp(progress, 0.0, 1.0);
  const int filled = static_cast<int>(std::floor(progress * width + 1e-9));
  std::string percent = game::CLoadingPrefab::PercentText(progress);
  while (percent.size() < 4) percent.insert(percent.begin(), ' ');
  return "[" + std::string(filled, '#') + std::string(width - filled, '-') + "] " + percent;
}

class LoadingBars {
 public:
  using Out = std::function<void(const std::string&)>;

  // Without a printer the bars go to the console.
  explicit LoadingBars(engine::Engine& eng, Out out = {}) : eng_(eng), out_(std::move(out)) {
    if (!out_) out_ = [this](const std::string& line) { eng_.console().Line(line); };
    progress_ = eng_.events().Register(game::EVTID::COMMAND_PROGRESS, [this](int, const engine::EventArgs& a) {
      if (auto p = game::ParseNumber(a.Text(1))) Loading(p->AsDouble());
    });
    begin_ = eng_.events().Register(game::EVTID::COMMAND_BEGIN,
                           [this](int, const engine::EventArgs&) { last_loading_.clear(); });
  }

  ~LoadingBars() {
    eng_.events().Unregister(progress_);
    eng_.events().Unregister(begin_);
  }
  LoadingBars(const LoadingBars&) = delete;
  LoadingBars& operator=(const LoadingBars&) = delete;

  // The preload screen's bar and notice while it shows, when either changed.
  void Preload() {
    const engine::Scene* scene = eng_.gui().FindScene(game::launch_preload::kSceneName);
    if (!scene || !scene->IsShown()) return;
    const double progress = game::launch_preload::Progress();
    const std::string& notice = game::launch_preload::Notice();
    const std::string line = "preload " + ProgressBar(progress) + " | " + (notice.empty() ? "-" : notice);
    if (line == last_preload_) return;
    last_preload_ = line;
    out_(line);
  }

 private:
  // The loading screen's bar, while it shows, each time its figure changes.
  void Loading(double progress) {
    const game::CLoadingUI* screen = game::CLoadingUI_Get();
    if (!screen || !screen->IsShowing()) return;
    const std::string line = "loading " + ProgressBar(progress);
    if (line == last_loading_) return;
    last_loading_ = line;
    out_(line);
  }

  engine::Engine& eng_;
  Out out_;
  engine::ReceiverId progress_ = 0, begin_ = 0;
  std::string last_preload_;
  std::string last_loading_;
};

}  // namespace app
