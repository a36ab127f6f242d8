// A world-map dialog: a panel over the plain window frame, whose close raises the dialog's close
// event, both shown and hidden together.
#pragma once
#include <string>
#include <utility>

#include "game/script/common/common_prefab.h"

namespace game {

template <class Panel>
class CSandtableFramedUI : public CFramedScreen {
 public:
  Panel* ui_main = nullptr;

 protected:
  CSandtableFramedUI(std::string name, int close_event) : CFramedScreen(std::move(name)) {
    MakeFrame({.kind = EBgPrefabType::None, .close = Raising(close_event), .hidden = true});
    ui_main = CreateFramed<Panel>(gui_scene);
    SetEventCallback(close_event, [this](const engine::EventArgs&) { Close(); }, false);
  }
};

}  // namespace game
