// The loading screen: opens on the loader's COMMAND_BEGIN with the loading piece of the loader's
// kind, feeds it progress and a per-frame tick, tells it the loader has ended, and closes on
// LOADING_UI_CLOSE, which completes the loader.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "game/launch_res/preload/launch_preload.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/login_res/login_enum.h"

namespace game {

// What every loading piece provides: a piece in the loading screen's scene with three hooks.
class CLoadingPieceGui : public CPrefabGui {
 public:
  using CPrefabGui::CPrefabGui;
  // The loader's progress, 0 to 1.
  virtual void VirtualUpdateProgress(double progress) = 0;
  // Seconds since the previous frame of the open screen.
  virtual void VirtualTick(double elapsed) = 0;
  // The loader has ended; the piece raises LOADING_UI_CLOSE when it is ready to go.
  virtual void VirtualComplete() = 0;
};

// The common piece, used for the game-stage load.
#define PREFAB_CONTROLS_CLoadingPrefab(ONE, ARRAY)                                                       \
  ONE(pgb_loading, Progress, 1)                                                                          \
  ONE(lb_desc, Label, 2)                                                                                 \
  ONE(lb_tips, Label, 3)                                                                                 \
  ONE(lb_notice, Label, 4)                                                                               \
  ONE(lb_version, Label, 5)                                                                              \
  ARRAY(lb_land_notice, Label, launch_preload::kFirstMainlandLabel, launch_preload::kMainlandLabelCount)
class CLoadingPrefab final : public CLoadingPieceGui {
  PREFAB_TYPE(CLoadingPrefab, "/login_res/loading/loading.gui")
  static constexpr double kTipPeriod = 5;

  explicit CLoadingPrefab(engine::Scene* scene);
  void VirtualUpdateProgress(double progress) override;
  void VirtualTick(double elapsed) override;
  void VirtualComplete() override;

  // The percentage text of a progress: its whole per cent, "99%" for 0.999.
  static std::string PercentText(double progress);

  double tick_tip = 0;
  PREFAB_CONTROLS(PREFAB_CONTROLS_CLoadingPrefab)

 protected:
  void VirtualShowed() override;

 private:
  void PickTip();
};

// The background behind the common piece: the logo of the current language.
#define PREFAB_CONTROLS_CLoadingBackGroundPrefab(ONE, ARRAY) \
  ONE(img_name, Image, 0)
class CLoadingBackGroundPrefab final : public CPrefabGui {
  PREFAB_SCENE_PIECE(CLoadingBackGroundPrefab, "/gui/back_ground_loading.gui")

 protected:
  void VirtualShowed() override;
};

class CLoadingUI final : public CUIBaseController {
  PREFAB_SCREEN(CLoadingUI)
  static constexpr double kFramePeriod = 1.0 / 60;

  using PieceMaker = std::function<std::unique_ptr<CLoadingPieceGui>(engine::Scene* scene)>;

  ~CLoadingUI() override;

  // Makes the piece of a kind in the screen's scene; a kind that has one fails the assertion.
  void AppendLoadingType(ECommandLoadingType kind, const PieceMaker& make);
  CLoadingPieceGui* Piece(ECommandLoadingType kind) const;

  engine::TimerId refresh_timer = -1;
  std::map<ECommandLoadingType, std::unique_ptr<CLoadingPieceGui>> table_loading_prefab;
  CLoadingPieceGui* current_loading_prefab = nullptr;
  CLoadingBackGroundPrefab* back_ground = nullptr;
  double running_time = 0;

 protected:
  // Opens only on a loader's begin; a covered screen coming back brings it back only while its
  // load still shows.
  bool VirtualInit(const UIContextPtr& context) override;
  SCREEN_SHOW_HIDE
  void VirtualTimer(engine::TimerId id, double v1, double elapsed, double v3, double v4) override;

 private:
  void OnBegin(const engine::EventArgs& args);

  bool opening_ = false;
};

// The registered loading screen, or null.
CLoadingUI* CLoadingUI_Get();
void CLoadingUI_AppendLoadingType(ECommandLoadingType kind, const CLoadingUI::PieceMaker& make);

namespace ui_loading {
// The module's set-up: adds the tips dictionary, then registers the screen.
void Init();
}  // namespace ui_loading

}  // namespace game
