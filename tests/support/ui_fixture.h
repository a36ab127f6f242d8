// A fresh engine over a private copy of the assets for screen-framework tests, a test panel
// layout, a test screen that logs its hooks, and the reset of every framework singleton.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "game/launch_res/launch.h"
#include "game/login_res/common/guide_function.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/uifile_helper.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/common/ui_timer.h"
#include "game/script_modules.h"
#include "support/temp_assets.h"

namespace test_support {

inline constexpr const char* kTestPanelLayout = "/gui/test_panel.gui";

// One panel piece on the test layout.
class TestPanel : public game::CPrefabGui {
 public:
  TestPanel(engine::Scene* scene, std::string name) : CPrefabGui("TestPanel") {
    Load(scene, kTestPanelLayout, std::move(name));
  }
};

// A screen that logs its hooks as "init NAME TAG", "show NAME TAG", "hide NAME" and
// "returnable NAME 0|1". Its open event carries the tag as text 1; its close event and the
// panel's button 2 close it.
class TestScreen : public game::CUIBaseController {
 public:
  struct Setup {
    bool sub = false;
    int open = 0;
    int close = 0;
    bool returnable = false;
  };
  TestScreen(std::string name, Setup setup, std::vector<std::string>* log)
      : CUIBaseController(std::move(name)), log_(log) {
    if (setup.sub) unique_no_manage = true;
    returnable = setup.returnable;
    panel = CreatePrefab<TestPanel>(gui_scene, ui_name + "Panel");
    if (setup.open)
      SetEventCallback(setup.open, [this](const engine::EventArgs& a) {
        Init(game::UIContext::Make({{"tag", a.Text(1)}}));
      });
    if (setup.close) SetEventCallback(setup.close, [this](const engine::EventArgs&) { Close(); }, false);
    panel->SetButton(panel->GetButton(2), [this](const engine::ControlInput&) { Close(); });
  }

  bool refuse = false;
  TestPanel* panel = nullptr;

  std::string Tag() const {
    const std::string* t = table_context->Get("tag").AsText();
    return t ? *t : "";
  }

 protected:
  bool VirtualInit(const game::UIContextPtr& context) override {
    const std::string* t = context ? context->Get("tag").AsText() : nullptr;
    log_->push_back("init " + ui_name + " " + (t ? *t : ""));
    return !refuse;
  }
  void VirtualShow() override {
    log_->push_back("show " + ui_name + " " + Tag());
    panel->Visible(true);
  }
  void VirtualHide() override {
    log_->push_back("hide " + ui_name);
    panel->Visible(false);
  }
  void VirtualManagerReturnableStateChanged(bool on) override {
    log_->push_back("returnable " + ui_name + " " + (on ? "1" : "0"));
  }

 private:
  std::vector<std::string>* log_;
};

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    assets_.Write(kTestPanelLayout,
                  "<layout width=\"400\" height=\"300\">"
                  "<control id=\"1\" kind=\"label\" text=\"title\" x=\"10\" y=\"20\" width=\"100\" height=\"30\"/>"
                  "<control id=\"2\" kind=\"button\" x=\"300\" y=\"0\" width=\"40\" height=\"40\"/>"
                  "<control id=\"3\" kind=\"edit\"/>"
                  "<control id=\"4\" kind=\"scroll_list\" x=\"0\" y=\"50\" width=\"400\" height=\"250\">"
                  "  <template number=\"0\" width=\"400\" height=\"50\">"
                  "    <control id=\"1\" kind=\"label\"/><control id=\"2\" kind=\"button\"/>"
                  "    <control id=\"3\" kind=\"scroll_list\"><template number=\"0\">"
                  "      <control id=\"1\" kind=\"label\"/></template></control>"
                  "  </template>"
                  "  <template number=\"1\" width=\"400\" height=\"80\"><control id=\"5\" kind=\"image\"/></template>"
                  "</control>"
                  "<control id=\"5\" kind=\"rich_label\"/>"
                  "<control id=\"6\" kind=\"image\" x=\"0\" y=\"0\" width=\"10\" height=\"10\"/>"
                  "<control id=\"7\" kind=\"button\" x=\"0\" y=\"0\" width=\"20\" height=\"20\"/>"
                  "<control id=\"8\" kind=\"image\" x=\"100\" y=\"0\" width=\"100\" height=\"20\"/>"
                  "</layout>");
    eng_ = std::make_unique<engine::Engine>(engine::Engine::Options{.resource_root = assets_.root()});
    game::script_config::Init();
    game::guide_function::Init();
  }
  ~UiFixture() override {
    game::script_modules::ResetAll();
    eng_.reset();
  }

  // Registers a test screen under the name.
  TestScreen* Register(const std::string& name, TestScreen::Setup setup) {
    return static_cast<TestScreen*>(game::CUIManage::Singleton().CheckUI(
        name, [this, setup](std::string n) { return std::make_unique<TestScreen>(std::move(n), setup, &log_); }));
  }
  game::CUIManage& Manage() { return game::CUIManage::Singleton(); }
  std::vector<std::string> TakeLog() { return std::exchange(log_, {}); }
  // The texts of every raise of the event since the history was last cleared.
  std::vector<std::vector<std::string>> Raised(int id) const {
    std::vector<std::vector<std::string>> out;
    for (const auto& r : eng_->events().History())
      if (r.id == id) out.push_back(r.args.texts);
    return out;
  }

  TempAssets assets_;
  std::unique_ptr<engine::Engine> eng_;
  std::vector<std::string> log_;
};

}  // namespace test_support
