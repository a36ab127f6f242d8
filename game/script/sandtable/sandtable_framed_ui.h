// A world-map dialog: a panel over the plain window frame, whose close raises the dialog's close
// event, both shown and hidden together.
#pragma once
#include <string>
#include <utility>

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/common/common_prefab.h"

namespace game {

template <class Panel>
class CSandtableFramedUI : public CUIBaseController {
 public:
  Panel* ui_main = nullptr;
  CVanoCommonBgPrefab* ui_bg = nullptr;

 protected:
  CSandtableFramedUI(std::string name, int close_event) : CUIBaseController(std::move(name)) {
    ui_bg = CreatePrefab<CVanoCommonBgPrefab>(gui_scene, EBgPrefabType::None, std::nullopt,
                                              CVanoCommonBgPrefab::TabSelectedFn{},
                                              [close_event] { Raise(close_event); });
    ui_bg->Visible(false);
    ui_main = CreatePrefab<Panel>(gui_scene);
    ui_main->Visible(false);
    SetEventCallback(close_event, [this](const engine::EventArgs&) { Close(); }, false);
  }
  void VirtualShow() override {
    ui_bg->Visible(true, true);
    ui_main->Visible(true, true);
  }
  void VirtualHide() override {
    ui_bg->Visible(false);
    ui_main->Visible(false);
  }
};

}  // namespace game
