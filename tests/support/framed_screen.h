// A test screen lying in a common window frame: it opens on its event and logs what the
// frame's functions are told ("close", "back", "tab KEY"); the close function closes it.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/common/common_prefab.h"

namespace test_support {

inline constexpr int kOpenFramedScreen = 9001;

class FramedScreen : public game::CUIBaseController {
 public:
  struct Setup {
    game::EBgPrefabType kind = game::EBgPrefabType::None;
    bool close = false;
    bool back = false;
    bool hide_bg = false;
    bool tabs = false;
  };
  FramedScreen(std::string name, Setup setup, std::vector<std::string>* log) : CUIBaseController(std::move(name)) {
    game::CVanoCommonBgPrefab::ActionFn close, back;
    game::CVanoCommonBgPrefab::TabSelectedFn on_tab;
    if (setup.close) close = [this, log] {
      log->push_back("close");
      Close();
    };
    if (setup.back) back = [log] { log->push_back("back"); };
    if (setup.tabs) on_tab = [log](const game::ValueKey& key) { log->push_back("tab " + std::to_string(key.AsInt())); };
    frame = CreatePrefab<game::CVanoCommonBgPrefab>(gui_scene, setup.kind, std::nullopt, on_tab, close, back,
                                                    setup.hide_bg);
    SetEventCallback(kOpenFramedScreen, [this](const engine::EventArgs&) { Init(); });
  }
  game::CVanoCommonBgPrefab* frame = nullptr;

  // Registers the screen as "FramedScreen" (replacing an earlier one) and opens it.
  static FramedScreen* Open(Setup setup, std::vector<std::string>* log) {
    auto* screen = static_cast<FramedScreen*>(game::CUIManage::Singleton().CheckUI(
        "FramedScreen", [&](std::string n) { return std::make_unique<FramedScreen>(std::move(n), setup, log); }));
    engine::Engine::Get().events().Raise(kOpenFramedScreen);
    return screen;
  }

 protected:
  void VirtualShow() override { frame->Visible(true); }
  void VirtualHide() override { frame->Visible(false); }
};

}  // namespace test_support
