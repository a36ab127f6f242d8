// The loading screen: opens on the loader's COMMAND_BEGIN with the loading piece of the loader's
// kind, feeds it progress and a per-frame tick, tells it the loader has ended, and closes on
// LOADING_UI_CLOSE, which completes the loader.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/timers.h"
#include "engine/event/events.h"
#include "game/login_res/login_enum.h"

namespace engine {
class Layout;
class Scene;
}  // namespace engine

namespace game {

// What every loading piece provides: shown and hidden with the screen, and three hooks.
class ILoadingPiece {
 public:
  virtual ~ILoadingPiece() = default;
  // Shows the piece in front (running its shown hook), or hides it.
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // The loader's progress, 0 to 1.
  virtual void VirtualUpdateProgress(double progress) = 0;
  // Seconds since the previous frame of the open screen.
  virtual void VirtualTick(double elapsed) = 0;
  // The loader has ended; the piece raises LOADING_UI_CLOSE when it is ready to go.
  virtual void VirtualComplete() = 0;
};

// The common piece, used for the game-stage load.
class CLoadingPrefab : public ILoadingPiece {
 public:
  static constexpr std::string_view kLayout = "/login_res/loading/loading.gui";
  static constexpr double kTipPeriod = 5;

  explicit CLoadingPrefab(engine::Scene& scene);
  void Show() override;
  void Hide() override;
  void VirtualUpdateProgress(double progress) override;
  void VirtualTick(double elapsed) override;
  void VirtualComplete() override;

  // The percentage text of a progress: its whole per cent, "99%" for 0.999.
  static std::string PercentText(double progress);

  engine::Layout* layout() const { return layout_; }
  double tick_tip = 0;

 private:
  void SetLabel(int id, const std::string& text);
  void PickTip();

  engine::Layout* layout_ = nullptr;
};

// The background behind the common piece: the logo of the current language.
class CLoadingBackGroundPrefab {
 public:
  static constexpr std::string_view kLayout = "/gui/back_ground_loading.gui";
  explicit CLoadingBackGroundPrefab(engine::Scene& scene);
  void Show();
  void Hide();
  engine::Layout* layout() const { return layout_; }

 private:
  engine::Layout* layout_ = nullptr;
};

class CLoadingUI {
 public:
  static constexpr std::string_view kName = "CLoadingUI";
  static constexpr double kFramePeriod = 1.0 / 60;

  using PieceMaker = std::function<std::unique_ptr<ILoadingPiece>(engine::Scene& scene)>;

  CLoadingUI();
  ~CLoadingUI();
  CLoadingUI(const CLoadingUI&) = delete;
  CLoadingUI& operator=(const CLoadingUI&) = delete;

  // Makes the piece of a kind in the screen's scene; a kind that has one fails the assertion.
  void AppendLoadingType(ECommandLoadingType kind, const PieceMaker& make);

  bool IsShowing() const { return showing_; }
  ILoadingPiece* current_loading_prefab() const { return current_; }
  ILoadingPiece* Piece(ECommandLoadingType kind) const;
  CLoadingBackGroundPrefab& back_ground() { return *back_ground_; }
  engine::Scene* scene() const { return scene_; }

  std::optional<engine::TimerId> refresh_timer;
  double running_time = 0;

 private:
  void OnEvent(int id, const engine::EventArgs& args);
  void Open(int kind);
  void Close();

  engine::Scene* scene_ = nullptr;
  std::map<ECommandLoadingType, std::unique_ptr<ILoadingPiece>> table_loading_prefab_;
  ILoadingPiece* current_ = nullptr;
  std::unique_ptr<CLoadingBackGroundPrefab> back_ground_;
  bool showing_ = false;
  double accumulated_ = 0;  // the frame timer's running time
};

// The screen made by the module, or null.
CLoadingUI* CLoadingUI_Get();
void CLoadingUI_AppendLoadingType(ECommandLoadingType kind, const CLoadingUI::PieceMaker& make);

namespace ui_loading {
// The module's set-up: adds the tips dictionary, then makes the screen.
void Init();
// Drops the screen (tests).
void Reset();
}  // namespace ui_loading

}  // namespace game
