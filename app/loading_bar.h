// The terminal face of the client's long waits: whenever the preload screen or the loading
// screen shows, its progress is drawn as a bar on the console, which the app echoes.
#pragma once
#include <algorithm>
#include <cmath>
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
  explicit LoadingBars(engine::Engine& eng) : eng_(eng) {
    eng_.events().Register(game::EVTID::COMMAND_PROGRESS, [this](int, const engine::EventArgs& a) {
      if (auto p = game::ParseNumber(a.Text(1))) Loading(p->AsDouble());
    });
    eng_.events().Register(game::EVTID::COMMAND_BEGIN,
                           [this](int, const engine::EventArgs&) { last_loading_.clear(); });
  }

  // The preload screen's bar and notice, when either changed.
  void Preload() {
    const double progress = game::launch_preload::Progress();
    const std::string& notice = game::launch_preload::Notice();
    const std::string line = "preload " + ProgressBar(progress) + " | " + (notice.empty() ? "-" : notice);
    if (line == last_preload_) return;
    last_preload_ = line;
    eng_.console().Line(line);
  }

 private:
  // The loading screen's bar, while it shows, each time its figure changes.
  void Loading(double progress) {
    const game::CLoadingUI* screen = game::CLoadingUI_Get();
    if (!screen || !screen->IsShowing()) return;
    const std::string line = "loading " + ProgressBar(progress);
    if (line == last_loading_) return;
    last_loading_ = line;
    eng_.console().Line(line);
  }

  engine::Engine& eng_;
  std::string last_preload_;
  std::string last_loading_;
};

}  // namespace app
