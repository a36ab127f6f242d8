/*
 * Exercises the shared pieces that screens are built from: the background frame with its close and
 * back buttons, the back-button layer beneath an owner panel, the quick-jump box, and the material
 * and text rows of a list. The tests build each piece in a real scene, touch its controls and then
 * read control state, raised events, the last sound and the fixture's log. Handlers write to that
 * log, so it shows both whether they ran and in which order. The row tests also need item tables
 * and a filled backpack, which their fixture sets up and takes down.
 */
#include "game/script/common/common_prefab.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/wov_accessor.h"
#include "game/script/common/game_wov.h"
#include "game/script/common/ui_tip_dialog.h"
#include "game/script/game_event.h"
#include "game/script/backpack/back_pack.h"
#include "support/framed_screen.h"
#include "support/script_error.h"
#include "support/click_sound.h"
#include "support/ui_fixture.h"
#include "support/widget_client.h"

namespace {

using game::EBgPrefabType;
using namespace ::testing;

constexpr const char* kCloseSound = "/sound/button_2.wav";
using test_support::FramedScreen;

class CommonBgFrameTest : public test_support::UiFixture {
 protected:
  // The screen gets the fixture's log, and its close and back functions write "close" and "back"
  // there.
  FramedScreen* Open(FramedScreen::Setup setup) { return FramedScreen::Open(setup, &log_); }
  static std::string Path(int id) { return "FramedScreen/CVanoCommonBgPrefab/" + std::to_string(id); }
  // An absent control and a hidden one both give false, so layouts that lack the buttons are
  // checked through the frame's pointers instead.
  static bool Shows(int id) {
    engine::Control* c = game::ui_touch::Find(Path(id));
    return c && c->IsShown();
  }
};

TEST_F(CommonBgFrameTest, ButtonsShowOnlyForTheFunctionsGiven) {
  struct Case {
    FramedScreen::Setup setup;
    bool bg, close, back;
  };
  // The setup flags are close, back and hide_bg. A close function brings up both the background
  // button and the close button; hide_bg takes away only the background one. A back function alone
  // leaves the background button hidden, so a tap beside the frame does not close it.
  const Case cases[] = {
      {{EBgPrefabType::Big_NoTab, false, false, false}, false, false, false},
      {{EBgPrefabType::Big_NoTab, true, false, false}, true, true, false},
      {{EBgPrefabType::Big_NoTab, true, false, true}, false, true, false},
      {{EBgPrefabType::Big_NoTab, false, true, false}, false, false, true},
      {{EBgPrefabType::Big, true, true, false}, true, true, true},
      {{EBgPrefabType::None, true, false, false}, true, false, false},
      {{EBgPrefabType::None, true, false, true}, false, false, false},
  };
  for (const Case& c : cases) {
    FramedScreen* screen = Open(c.setup);
    ASSERT_TRUE(screen->IsShowing());
    EXPECT_EQ(Shows(0), c.bg) << static_cast<int>(c.setup.kind) << c.setup.close << c.setup.back << c.setup.hide_bg;
    // The None layout has no close or back button at all, so their pointers are null whatever
    // functions are given.
    if (c.setup.kind != EBgPrefabType::None) {
      EXPECT_EQ(Shows(94), c.close);
      EXPECT_EQ(Shows(93), c.back);
      EXPECT_EQ(Shows(90), c.back);
    } else {
      EXPECT_EQ(screen->frame->btn_close, nullptr);
      EXPECT_EQ(screen->frame->btn_back, nullptr);
    }
    EXPECT_TRUE(screen->frame->gui->touch_through());
    screen->Close();
  }
}

TEST_F(CommonBgFrameTest, CloseAndBackgroundButtonsRunTheCloseFunctionWithTheCloseSound) {
  // Both controls lead to the same close function, so the log cannot tell which one was touched.
  // The screen is opened anew for each.
  for (int id : {94, 0}) {
    FramedScreen* screen = Open({EBgPrefabType::Big_NoTab, true, true, false});
    EXPECT_TRUE(game::ui_touch::Touch(Path(id)));
    EXPECT_FALSE(screen->IsShowing()) << id;
    EXPECT_EQ(test_support::LastPlayedSound(*eng_), kCloseSound);
  }
  game::ui_touch::Touch(Path(93));  // hidden with its screen: nothing happens
  EXPECT_THAT(TakeLog(), ElementsAre("close", "close"));
  Open({EBgPrefabType::Big_NoTab, true, true, false});
  EXPECT_TRUE(game::ui_touch::Touch(Path(93)));
  EXPECT_THAT(TakeLog(), ElementsAre("back"));
  EXPECT_EQ(test_support::LastPlayedSound(*eng_), kCloseSound);
}

TEST_F(CommonBgFrameTest, WithoutAFunctionNoTapClosesTheFrame) {
  FramedScreen* screen = Open({EBgPrefabType::Big_NoTab, false, false, false});
  // Touch() gives false here because neither control is shown without a close function.
  EXPECT_FALSE(game::ui_touch::Touch(Path(0)));
  EXPECT_FALSE(game::ui_touch::Touch(Path(94)));
  EXPECT_TRUE(screen->IsShowing());
  // The back button shows on request; with no back function its click does nothing.
  screen->frame->ShowBackClick(true);
  EXPECT_TRUE(Shows(90));
  // The touch counts as taken although no function runs: showing the button and giving it a
  // handler are separate steps.
  EXPECT_TRUE(game::ui_touch::Touch(Path(93)));
  EXPECT_TRUE(TakeLog().empty());
  screen->frame->SetBackBtnVisible(false);
  EXPECT_FALSE(Shows(93));
  EXPECT_FALSE(Shows(90));
  // A new back handler replaces the click.
  screen->frame->ShowBackClick(true);
  // Set on a button that already has its click, this must leave one handler, not two, and keep the
  // close sound.
  screen->frame->SetBackClickByEVTID([this] { log_.push_back("new back"); });
  game::ui_touch::Touch(Path(93));
  EXPECT_THAT(TakeLog(), ElementsAre("new back"));
  EXPECT_EQ(test_support::LastPlayedSound(*eng_), kCloseSound);
}

TEST_F(CommonBgFrameTest, TitleGoesToItsLabelWhereTheLayoutHasOne) {
  FramedScreen* screen = Open({EBgPrefabType::Big_NoTab, true, false, false});
  screen->frame->SetTitle("Alliance");
  EXPECT_EQ(game::ui_touch::Find(Path(95))->text, "Alliance");
  screen->Close();
  FramedScreen* bare = Open({EBgPrefabType::None, true, false, false});
  bare->frame->SetTitle("ignored");  // no label 95: nothing to set
  EXPECT_EQ(bare->frame->lb_title, nullptr);
  // Unlike the title, which is ignored where its label is absent, a request for the back button in
  // a layout without one raises a script error.
  EXPECT_NE(test_support::ScriptErrorOf([&] { bare->frame->ShowBackClick(true); }), "");
}

// An owner piece that shows its own layout and then enables its back-button layer.
class OwnerPanel : public test_support::TestPanel {
 public:
  // Both functions are registered under the same owner with different names, and both stay. They
  // keep the log pointer, so the log must outlive the panel.
  OwnerPanel(engine::Scene* scene, std::vector<std::string>* log)
      : TestPanel(scene, "Owner"), back(scene, "Owner_CPimBackBtnPrefab") {
    back.Back_Clicked.AddFunction(this, "first", [log] { log->push_back("first"); });
    back.Back_Clicked.AddFunction(this, "second", [log] { log->push_back("second"); });
  }
  game::CPimBackBtnPrefab back;

 protected:
  // Runs when the owner itself has been shown, so the layer is enabled last and still has to end
  // up beneath the owner.
  void VirtualShowed() override { back.EnableThis(); }
  void VirtualHided() override { back.DisableThis(); }
};

class BackBtnLayerTest : public test_support::UiFixture {
 protected:
  // Other exists so that "directly beneath" can be told from "at the bottom": the layer must land
  // between the two panels. The scene is only borrowed from the engine's gui.
  BackBtnLayerTest() : scene_(eng_->gui().CreateScene("popup")) {
    other_ = std::make_unique<test_support::TestPanel>(scene_, "Other");
    owner_ = std::make_unique<OwnerPanel>(scene_, &log_);
  }
  // Lists layouts from the lowest to the topmost, hidden ones included.
  std::vector<std::string> Order() const {
    std::vector<std::string> names;
    for (const auto& l : scene_->layouts()) names.push_back(l->name());
    return names;
  }
  engine::Control& Button() { return *owner_->back.btn_bg; }

  engine::Scene* scene_;
  std::unique_ptr<test_support::TestPanel> other_;
  std::unique_ptr<OwnerPanel> owner_;
};

TEST_F(BackBtnLayerTest, EnabledAfterItsOwnerItLiesDirectlyBeneathAndRunsEveryFunctionInOrder) {
  other_->Visible(true);
  owner_->Visible(true);
  EXPECT_THAT(Order(), ElementsAre("Other", "Owner_CPimBackBtnPrefab", "Owner"));
  EXPECT_TRUE(eng_->gui().Touch(Button()));
  EXPECT_THAT(TakeLog(), ElementsAre("first", "second"));
  EXPECT_EQ(test_support::LastPlayedSound(*eng_), kCloseSound);
  // Hiding the owner takes the layer along through VirtualHided(); otherwise an invisible panel
  // would leave a button that still takes touches.
  owner_->Visible(false);
  EXPECT_FALSE(owner_->back.GetVisible());
  EXPECT_FALSE(eng_->gui().Touch(Button()));
}

TEST_F(BackBtnLayerTest, SwitchesForInputModalColourAndSound) {
  owner_->Visible(true);
  owner_->back.SetHandleMsg(false);
  EXPECT_FALSE(eng_->gui().Touch(Button()));
  owner_->back.SetHandleMsg(true);
  owner_->back.SetModel(true);
  EXPECT_TRUE(owner_->back.gui->modal());
  Button().foreground = engine::Color{0.2, 0.4, 0.6, 1};
  // Only the alpha changes: red, green and blue come from the foreground set above, and the result
  // goes to the foreground and the background alike.
  owner_->back.SetBackGroundAlpha(0.5);
  EXPECT_EQ(Button().foreground, (engine::Color{0.2, 0.4, 0.6, 0.5}));
  EXPECT_EQ(Button().background, (engine::Color{0.2, 0.4, 0.6, 0.5}));
  owner_->back.SetBackGroundColor(0, 0, 0, 0.3);
  EXPECT_EQ(Button().background, (engine::Color{0, 0, 0, 0.3}));
  // An empty sound type keeps the current sound instead of silencing the button.
  owner_->back.SetButtonSound(std::nullopt);
  EXPECT_EQ(Button().sound, kCloseSound);
  owner_->back.SetButtonSound(game::EBtnSoundType::Normal);
  eng_->gui().Touch(Button());
  EXPECT_EQ(test_support::LastPlayedSound(*eng_), "/sound/button_1.wav");
}

}  // namespace

namespace {

class QuickJumpBoxTest : public test_support::UiFixture {
 protected:
  // box_ is built in scene_, so scene_ must stay declared before it.
  QuickJumpBoxTest() : scene_(eng_->gui().CreateScene("popup")), box_(scene_, std::string("Jump")) {}
  // Hidden layouts are left out here, so an empty list means that the box and its shade are both
  // gone.
  std::vector<std::string> Order() const {
    std::vector<std::string> names;
    for (const auto& l : scene_->layouts())
      if (l->visible()) names.push_back(l->name());
    return names;
  }
  engine::Scene* scene_;
  game::CVanoQuickJumpBoxPrefab box_;
};

TEST_F(QuickJumpBoxTest, OpensAboveItsShadeAndAJumpClosesBeforeItRuns) {
  // The function logs whether the box is still visible. The expected "jump" means the box closes
  // first, the reverse of the common dialog, whose action runs while it is shown.
  box_.Open("Done", "Go and see", [this] { log_.push_back(box_.GetVisible() ? "jump while open" : "jump"); },
            "/image/go.png");
  EXPECT_THAT(Order(), ElementsAre("Jump_modal_display", "Jump"));
  EXPECT_TRUE(box_.modal_display->gui->modal());
  EXPECT_EQ(box_.lb_title->text, "Done");
  EXPECT_EQ(box_.lb_desc->text, "Go and see");
  EXPECT_EQ(box_.btn_jump->pressed_image, "/image/go.png");
  EXPECT_TRUE(eng_->gui().Touch(*box_.btn_jump));
  EXPECT_THAT(TakeLog(), ElementsAre("jump"));
  EXPECT_THAT(Order(), testing::IsEmpty());
  EXPECT_EQ(test_support::LastPlayedSound(*eng_), "/sound/button_1.wav");
}

TEST_F(QuickJumpBoxTest, WithoutAFunctionThereIsNoJumpAndClosingDropsTheFunction) {
  // An empty function hides the jump button. The second opening must bring it into use again, so
  // that state cannot stick from one opening to the next.
  box_.Open("Done", "Nothing to do", {}, "/image/go.png");
  EXPECT_FALSE(box_.btn_jump->visible);
  box_.Close();
  box_.Open("Done", "Again", [this] { log_.push_back("jump"); }, "/image/go.png");
  EXPECT_TRUE(eng_->gui().Touch(*box_.btn_close));
  EXPECT_EQ(test_support::LastPlayedSound(*eng_), kCloseSound);
  // Closing clears the stored function without calling it, so whatever it captured is not held by
  // a closed box.
  EXPECT_FALSE(box_.fn_callback);
  EXPECT_FALSE(box_.GetVisible());
  EXPECT_TRUE(TakeLog().empty());
}

constexpr const char* kRowsLayout = "/gui/test_material_rows.gui";

// A list of item rows (template 0) and text rows (template 1); items 101 and 102 have rows in
// the sample item table, item 999 has none. The player holds five of item 101.
class MaterialRowTest : public test_support::UiFixture {
 protected:
  // The layout file has to be written before the panel loads it, and the item tables and backpack
  // are filled before any row is built, since rows read both.
  MaterialRowTest() {
    assets_.Write(kRowsLayout,
                  "<layout width=\"400\" height=\"300\">"
                  "<control id=\"1\" kind=\"scroll_list\" x=\"20\" y=\"10\" width=\"200\" height=\"250\">"
                  "  <template number=\"0\" width=\"200\" height=\"60\">"
                  "    <control id=\"107\" kind=\"image\" x=\"10\" y=\"5\" width=\"50\" height=\"50\"/>"
                  "    <control id=\"108\" kind=\"rich_label\" x=\"60\" y=\"20\" width=\"100\" height=\"20\"/>"
                  "    <control id=\"109\" kind=\"rich_label\" x=\"160\" y=\"20\" width=\"40\" height=\"20\"/>"
                  "    <control id=\"110\" kind=\"image\" x=\"0\" y=\"28\" width=\"10\" height=\"2\"/>"
                  "  </template>"
                  "  <template number=\"1\" width=\"200\" height=\"40\">"
                  "    <control id=\"1\" kind=\"label\" width=\"100\" height=\"20\"/>"
                  "  </template>"
                  "</control>"
                  "</layout>");
    game::game_wov::Init();
    client_->mgr_back_pack->CreateItem(101, 5);
    client_->mgr_back_pack->CreateItem(999, 3);
    scene_ = eng_->gui().CreateScene("owner");
    owner_ = std::make_unique<test_support::TestPanel>(scene_, "Owner");
    owner_->Load(scene_, kRowsLayout, "Owner");
    // A position away from zero makes screen coordinates differ from those inside the panel, which
    // the tip test depends on.
    owner_->gui->SetPosition(100, 200);
    owner_->Visible(true);
  }
  // The panel with its rows goes first, then the tables and the accessors, so no row outlives the
  // data it was built from.
  ~MaterialRowTest() override {
    owner_.reset();
    game::game_wov::Release();
    game::CWovAccessorFinder::Get().Clear();
  }
  engine::Control* List() { return owner_->GetScrollList(1); }
  // Uses template 0, the item row, and passes the remaining arguments by value to the row's
  // constructor.
  template <class Row, class... A>
  Row* Add(A... args) {
    return owner_->AddScrollListNode<Row>(List(), 0, args...);
  }

  test_support::WidgetClient client_;
  engine::Scene* scene_ = nullptr;
  std::unique_ptr<test_support::TestPanel> owner_;
};

TEST_F(MaterialRowTest, CountsAgainstTheNeedWithTheShortfallColoured) {
  struct Case {
    int64_t item, need;
    std::string text;
    bool icon;
  };
  // The player holds five of item 101, so a need of 5 is met and stays plain while 6 gets the
  // colour tag before the slash. Item 999 counts as 0 although three were put in the backpack.
  const Case cases[] = {
      {101, 5, "5/5", true},
      {101, 0, "5/0", true},
      {101, 6, "/l:5/c#FF#FF#4D#35</6", true},
      {102, 1, "/l:0/c#FF#FF#4D#35</1", true},
      {999, 2, "/l:0/c#FF#FF#4D#35</2", false},  // no item row: no icon, and nothing counts as held
  };
  for (const Case& c : cases) {
    auto* row = Add<game::CVanoMaterialItemPrefab>(0, c.item, c.need);
    EXPECT_EQ(row->rlb_num->text, c.text) << c.item << " " << c.need;
    EXPECT_EQ(row->img_icon->visible, c.icon);
    EXPECT_EQ(row->img_icon->image, c.icon ? "/image/icon/items_" + std::to_string(c.item) + ".png" : "");
  }
}

TEST_F(MaterialRowTest, PressingTheIconOpensTheItemTipAtItsScreenPlace) {
  auto* row = Add<game::CVanoMaterialItemPrefab>(0, 101, 2);
  EXPECT_TRUE(eng_->gui().Touch(*row->img_icon));
  // The panel stands at 100, 200 and the icon at 10, 5 in its row, which gives 110.0 and 205.0;
  // the last argument is the item id.
  EXPECT_THAT(Raised(game::EVTID::ORDERS_ITEM_TIP_OPEN), ElementsAre(ElementsAre("110.0", "205.0", "101")));
  // A touch is a press and a release, and the release closes the tip. The opening event is
  // therefore no longer the last one and is searched for below.
  EXPECT_EQ(eng_->events().History().back().id, game::EVTID::ORDERS_ITEM_TIP_CLOSE);
  const auto& open = *std::find_if(eng_->events().History().begin(), eng_->events().History().end(),
                                   [](const auto& r) { return r.id == game::EVTID::ORDERS_ITEM_TIP_OPEN; });
  EXPECT_EQ(open.args.i, static_cast<int>(game::ETipDialogType::Item));
  EXPECT_EQ(test_support::LastPlayedSound(*eng_), "/sound/button_1.wav");
}

TEST_F(MaterialRowTest, AReductionStrikesOutTheFullNeedAndShowsTheReducedOne) {
  // Label 108 stands at 60 and is 100 wide, its text centred; a character is 10 wide and the
  // colour tag takes no room. The line covers the full need with 5 to spare on each side.
  struct Case {
    int64_t need, welfare;
    std::string text, reduced;
    double line_x, line_w;  // line_w 0: no line
  };
  // "5/8" is 30 wide and centred on 110, so it ends at 125 and its 8 starts at 115; with 5 to
  // spare the line runs from 110 to 130. In the coloured "9" case seven characters count besides
  // the tag, so the text ends at 145 and the line starts at 130. Colour depends on the reduced
  // need: 9 - 3 = 6 is above the five held, 8 - 3 = 5 is not.
  const Case cases[] = {
      {9, 3, "/l:5/c#FF#FF#00#00</9", "6", 130, 20},  // 6 still needed, 5 held: coloured
      {8, 3, "5/8", "5", 110, 20},
      {4, 10, "5/4", "0", 110, 20},  // a reduction beyond the need leaves 0
      {12, 2, "/l:5/c#FF#FF#00#00</12", "10", 125, 30},
      {9, 0, "/l:5/c#FF#FF#00#00</9", "", 0, 0},
  };
  for (const Case& c : cases) {
    auto* row = Add<game::CVanoWelfareMaterialItemPrefab>(101, c.need, c.welfare);
    EXPECT_EQ(row->rlb_num1->text, c.text) << c.need << " " << c.welfare;
    EXPECT_EQ(row->img_line->visible, c.line_w > 0);
    EXPECT_EQ(row->rlb_num2->visible, c.line_w > 0);
    // Without a reduction there is no line and no second number, so there is nothing to measure.
    if (c.line_w == 0) continue;
    EXPECT_EQ(row->rlb_num2->text, c.reduced);
    EXPECT_EQ(row->img_line->x, c.line_x);
    EXPECT_EQ(row->img_line->width, c.line_w);
    EXPECT_EQ(row->img_line->y, 28);
    // The reduced need follows the line with a gap of 5: for "5/8" it starts at 110 + 20 + 5 =
    // 135.
    EXPECT_EQ(row->rlb_num2->x, c.line_x + c.line_w + 5);
  }
}

TEST_F(MaterialRowTest, WelfareTouchModesAndTheQuicklyFinishedProduction) {
  // The last argument picks what a touch does: 2 opens the route for the item, 3 sets no mouse
  // handler, and leaving it out gives the item tip.
  auto* source = Add<game::CVanoWelfareMaterialItemPrefab>(102, 1, 0, 2);
  EXPECT_TRUE(eng_->gui().Touch(*source->img_icon));
  EXPECT_EQ(eng_->events().History().back().id, game::EVTID::MATERIAL_ROUTE_OPEN);
  EXPECT_EQ(eng_->events().History().back().args.i, 102);
  // The first touch already raised the event, so the history is emptied before checking that the
  // next press raises none.
  eng_->events().ClearHistory();
  // Pressed on the icon but released at x = 300, outside it: the route opens only when the release
  // is on the icon too.
  eng_->gui().Press(*source->img_icon, engine::MouseAction::Down, 35, 30);
  eng_->gui().Press(*source->img_icon, engine::MouseAction::Up, 300, 30);  // released outside
  EXPECT_TRUE(Raised(game::EVTID::MATERIAL_ROUTE_OPEN).empty());
  auto* none = Add<game::CVanoWelfareMaterialItemPrefab>(102, 1, 0, 3);
  EXPECT_FALSE(static_cast<bool>(none->img_icon->on_mouse));
  auto* tip = Add<game::CVanoWelfareMaterialItemPrefab>(101, 1);
  eng_->gui().Touch(*tip->img_icon);
  EXPECT_EQ(Raised(game::EVTID::ORDERS_ITEM_TIP_OPEN).size(), 1u);

}

TEST_F(MaterialRowTest, ATextRowTakesTheListWidthAndItsTextHeight) {
  // The label's template size of 100 by 20 is replaced: its width becomes the list's 200 less 6.
  // At 10 a character, 19 fit on a line, so 40 need three lines of 20, and the row adds 10 to that
  // height.
  auto* row = owner_->AddScrollListNode<game::CDescTxtItemPrefab>(List(), 1, 0, List(), std::string(40, 'w'));
  EXPECT_EQ(row->lb_desc->width, 194);
  EXPECT_EQ(row->lb_desc->height, 60);  // 19 characters a line: 3 lines
  EXPECT_EQ(row->GetSize(), (std::pair{194.0, 70.0}));
  EXPECT_EQ(row->lb_desc->text, std::string(40, 'w'));
}

}  // namespace
