// The framed-screen base: the frame and the pieces made with it show in the order made, in front
// of what the scene shows, and hide with it; the back button shows as the frame says, at each
// show and each change of the screen stack; the title key is set at each show; a hidden frame
// hides its pieces as they are made.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/launch_res/string_format.h"
#include "game/script/common/common_prefab.h"
#include "support/ui_fixture.h"

namespace {

using game::EBgPrefabType;
using test_support::TestPanel;
using namespace ::testing;

constexpr int kOpenFramedBase = 9101;
constexpr int kOpenBeneath = 9102;

class FramedBaseScreen : public game::CFramedScreen {
 public:
  using Back = BackButton;
  struct Setup {
    Back back_shown = Back::AsMade;
    bool hidden = false;
    bool piece_first = false;  // a piece made before the frame
    const char* title = nullptr;
    bool second_apart = false;  // the second piece shows when the screen shows it
  };
  FramedBaseScreen(std::string name, Setup setup, std::vector<std::string>* log) : CFramedScreen(std::move(name)) {
    if (setup.piece_first) first = CreateFramed<TestPanel>(gui_scene, ui_name + "First");
    MakeFrame({.kind = EBgPrefabType::Big_NoTab,
               .close = [this] { Close(); },
               .back = [log] { log->push_back("back"); },
               .back_shown = setup.back_shown,
               .title = setup.title,
               .hidden = setup.hidden});
    if (!setup.piece_first) first = CreateFramed<TestPanel>(gui_scene, ui_name + "First");
    second = setup.second_apart ? CreateFramedApart<TestPanel>(gui_scene, ui_name + "Second")
                                : CreateFramed<TestPanel>(gui_scene, ui_name + "Second");
    SetEventCallback(kOpenFramedBase, [this](const engine::EventArgs&) { Init(); });
  }
  void StackChanged(bool returnable) { VirtualManagerReturnableStateChanged(returnable); }

  TestPanel* first = nullptr;
  TestPanel* second = nullptr;
};

class FramedScreenBaseTest : public test_support::UiFixture {
 protected:
  FramedBaseScreen* Make(FramedBaseScreen::Setup setup) {
    return static_cast<FramedBaseScreen*>(Manage().CheckUI("FramedBaseScreen", [&](std::string n) {
      return std::make_unique<FramedBaseScreen>(std::move(n), setup, &log_);
    }));
  }
  void Open() { eng_->events().Raise(kOpenFramedBase); }
  // The visible layouts of the screen's scene, back to front.
  static std::vector<std::string> ShownLayouts(const FramedBaseScreen& screen) {
    std::vector<std::string> out;
    for (const auto& layout : screen.gui_scene->layouts())
      if (layout->visible()) out.push_back(layout.get() == screen.ui_bg->gui ? "frame" : layout->name());
    return out;
  }
};

TEST_F(FramedScreenBaseTest, TheFrameAndItsPiecesShowInTheOrderMadeAndHideWithIt) {
  for (const bool piece_first : {false, true}) {
    FramedBaseScreen* screen = Make({.piece_first = piece_first});
    Open();
    ASSERT_TRUE(screen->IsShowing()) << piece_first;
    // The frame first, then the pieces in front of it in the order made, whichever the scene
    // loaded first.
    EXPECT_THAT(ShownLayouts(*screen), ElementsAre("frame", "FramedBaseScreenFirst", "FramedBaseScreenSecond"))
        << piece_first;
    screen->Close();
    EXPECT_FALSE(screen->IsShowing());
    EXPECT_THAT(ShownLayouts(*screen), ElementsAre()) << piece_first;
  }
}

TEST_F(FramedScreenBaseTest, AHiddenFrameHidesItsPiecesAsTheyAreMadeWhereverTheyAreMade) {
  for (const bool piece_first : {false, true}) {
    FramedBaseScreen* screen = Make({.hidden = true, .piece_first = piece_first});
    EXPECT_THAT(ShownLayouts(*screen), ElementsAre()) << piece_first;
    Open();
    EXPECT_EQ(ShownLayouts(*screen).size(), 3u);
    screen->Close();
  }
}

TEST_F(FramedScreenBaseTest, APieceApartShowsOnlyWhenTheScreenShowsItAndHidesWithTheFrame) {
  for (const bool hidden : {false, true}) {
    FramedBaseScreen* screen = Make({.hidden = hidden, .second_apart = true});
    if (hidden) {
      EXPECT_THAT(ShownLayouts(*screen), ElementsAre());
    }
    Open();
    screen->second->Visible(true, true);
    EXPECT_THAT(ShownLayouts(*screen), ElementsAre("frame", "FramedBaseScreenFirst", "FramedBaseScreenSecond"));
    screen->Close();
    EXPECT_THAT(ShownLayouts(*screen), ElementsAre()) << hidden;
    Open();
    EXPECT_THAT(ShownLayouts(*screen), ElementsAre("frame", "FramedBaseScreenFirst")) << "shown again only by the screen";
    screen->Close();
  }
}

TEST_F(FramedScreenBaseTest, TheBackButtonShowsAsTheFrameSaysAtEachShowAndEachChangeOfTheStack) {
  using Back = FramedBaseScreen::Back;
  // Whether the back button shows while the stack can return or not.
  struct Case {
    Back back_shown;
    bool returnable, not_returnable;
  };
  const Case cases[] = {
      {Back::AsMade, true, true},  // made with a back action
      {Back::WhileReturnable, true, false},
      {Back::Always, true, true},
  };
  for (const Case& c : cases) {
    for (const bool beneath : {false, true}) {
      // A screen beneath on the stack makes it returnable.
      if (beneath) {
        Register("Beneath", {.open = kOpenBeneath});
        eng_->events().Raise(kOpenBeneath);
      }
      FramedBaseScreen* screen = Make({.back_shown = c.back_shown});
      Open();
      ASSERT_TRUE(screen->IsShowing());
      ASSERT_EQ(Manage().GetReturnableState(), beneath);
      const auto back_shows = [&] { return screen->ui_bg->btn_back->visible && screen->ui_bg->img_back_bg->visible; };
      EXPECT_EQ(back_shows(), beneath ? c.returnable : c.not_returnable) << static_cast<int>(c.back_shown) << beneath;
      screen->StackChanged(!beneath);
      EXPECT_EQ(back_shows(), beneath ? c.not_returnable : c.returnable) << static_cast<int>(c.back_shown) << beneath;
      Manage().CloseStack();
    }
  }
}

TEST_F(FramedScreenBaseTest, TheTitleKeyIsSetAgainAtEachShowAndNoKeyLeavesTheTitleAlone) {
  FramedBaseScreen* titled = Make({.title = "buff"});
  Open();
  EXPECT_EQ(titled->ui_bg->lb_title->text, game::g_fnStringFormat("buff"));
  titled->ui_bg->SetTitle("changed while shown");
  titled->Close();
  Open();
  EXPECT_EQ(titled->ui_bg->lb_title->text, game::g_fnStringFormat("buff"));
  titled->Close();

  FramedBaseScreen* untitled = Make({});
  untitled->ui_bg->SetTitle("its own");
  Open();
  EXPECT_EQ(untitled->ui_bg->lb_title->text, "its own");
  untitled->Close();
}

}  // namespace
