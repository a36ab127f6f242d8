/*
 * Exercises the base class of all UI pieces against a real scene and the shared eight-control test
 * panel. Small piece classes declare controls in different ways, so that binding, its error texts
 * and the field names can be checked; others write each hook call to a shared log, which shows the
 * order of events. The fixture owns one panel with a scroll list, and Add and Rows fill that list
 * and compare it with the engine's items. Later tests cover visibility, dragging, input callbacks,
 * curves, dramas and who removes a layout.
 */
#include "game/login_res/common/uibase/prefab_gui.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/guide_function.h"
#include "support/script_error.h"
#include "support/ui_fixture.h"

namespace {

using namespace ::testing;

// A row that logs its hooks under its name and answers refreshes as told.
class CLogRowPrefab : public game::CPrefabGui {
 public:
  // The log belongs to the caller and must outlive the row, since hooks may write to it as long as
  // the row exists.
  CLogRowPrefab(std::vector<std::string>* log, std::string name, bool changes = false)
      : CPrefabGui("CLogRowPrefab"), log_(log), changes_(changes) {
    SetName(std::move(name));
  }

 protected:
  bool VirtualRefreshScrollItem(std::span<const game::Value> args) override {
    // The first argument, if there is one, has to be a text, as its value is used without a check.
    log_->push_back("refresh " + prefab_name + (args.empty() ? "" : " " + *args[0].AsText()));
    // The answer is fixed at construction, so a test can tell which row made the whole refresh
    // report a change.
    return changes_;
  }
  void VirtualShowed() override { log_->push_back("showed " + prefab_name); }
  void VirtualHided() override { log_->push_back("hided " + prefab_name); }
  void VirtualScrollListInitFinish() override { log_->push_back("bound " + prefab_name); }

 private:
  std::vector<std::string>* log_;
  bool changes_;
};

// Behaves just like its base; only the type differs, which is what a refresh limited to one row
// type needs.
class COtherRowPrefab : public CLogRowPrefab {
 public:
  using CLogRowPrefab::CLogRowPrefab;
};

// The panel piece with logged hooks and drag progress.
class CLogPanelPrefab : public test_support::TestPanel {
 public:
  CLogPanelPrefab(engine::Scene* scene, std::vector<std::string>* log) : TestPanel(scene, "panel"), log_(log) {}
  std::vector<std::string>* log_;

 protected:
  void VirtualShowed() override { log_->push_back("showed panel"); }
  void VirtualHided() override { log_->push_back("hided panel"); }
  void VirtualDrageCtrlProgress(int id, double px, double py) override {
    // Four characters of the decimal text give two decimals, cut and not rounded: 0.500000 becomes
    // 0.50.
    log_->push_back("drag " + std::to_string(id) + " " + std::to_string(px).substr(0, 4) + " " +
                    std::to_string(py).substr(0, 4));
  }
};

// panel_ is a member of this class, so it is destroyed before the base fixture with the engine and
// the log that the panel's hooks write to. The scene and the list are plain pointers that this
// class does not own.
class PrefabGuiTest : public test_support::UiFixture {
 protected:
  PrefabGuiTest() {
    scene_ = eng_->gui().CreateScene("pieces");
    panel_ = std::make_unique<CLogPanelPrefab>(scene_, &log_);
    list_ = panel_->GetScrollList(4);
  }
  // Adds a row of template 0; what follows the template number goes to the row's constructor. Each
  // call also leaves a "bound" entry in the log, so tests that look at later hooks empty the log
  // with TakeLog first.
  CLogRowPrefab* Add(const std::string& name, bool changes = false) {
    return panel_->AddScrollListNode<CLogRowPrefab>(list_, 0, &log_, name, changes);
  }
  // Row names in item order, checking that row i is bound to list item i.
  std::vector<std::string> Rows() {
    std::vector<std::string> names;
    engine::ScrollList* items = list_->list();
    EXPECT_EQ(panel_->GetScrollListItemCount(list_), items->Count());
    for (int i = 0; i < items->Count(); ++i) {
      game::CPrefabGui* row = panel_->GetScrollListItem(list_, i);
      EXPECT_EQ(row->ctrl_list, items->Get(i)) << i;
      // A row has no layout of its own, only the list item it is bound to through ctrl_list.
      EXPECT_EQ(row->gui, nullptr);
      names.push_back(row->prefab_name);
    }
    return names;
  }
  // Runs the function and gives back the text of the script error it raises, so that tests can
  // compare messages.
  std::string ErrorOf(const std::function<void()>& fn) { return test_support::ScriptErrorOf(fn); }

  engine::Scene* scene_ = nullptr;
  std::unique_ptr<CLogPanelPrefab> panel_;
  engine::Control* list_ = nullptr;
};

TEST_F(PrefabGuiTest, ControlsByIdAndKind) {
  EXPECT_EQ(panel_->prefab_name, "panel");
  EXPECT_EQ(panel_->TypeName(), "TestPanel");
  EXPECT_EQ(panel_->gui, panel_->ctrl_list);
  EXPECT_EQ(panel_->GetHandle(), panel_->gui->handle());
  EXPECT_EQ(panel_->GetControlSize(), 8u);
  // Indexes count from 0 and ids from 1 in this layout, so index 1 is control 2.
  EXPECT_EQ(panel_->GetControlByIndex(1)->id, 2);
  EXPECT_NE(panel_->GetLabel(1), nullptr);
  // The typed getters answer a control of the wrong kind with null, whereas an id the layout lacks
  // is an error, as the loop below shows.
  EXPECT_EQ(panel_->GetImage(1), nullptr);  // a label, not an image
  EXPECT_NE(panel_->GetValidButton(2), nullptr);
  EXPECT_EQ(panel_->GetValidButton(1), nullptr);
  EXPECT_TRUE(panel_->HasControl(5));
  // The one getter here that gives null for a missing id instead of raising an error.
  EXPECT_EQ(panel_->GetControlSafe(42), nullptr);
  for (auto get : {&game::CPrefabGui::GetControl, &game::CPrefabGui::GetLabel, &game::CPrefabGui::GetScrollList}) {
    // Cleared for each getter, so that the stack found afterwards was printed by this call and not
    // by the one before.
    eng_->console().Clear();
    EXPECT_THAT(ErrorOf([&] { (panel_.get()->*get)(42); }), HasSubstr("no control 42"));
    EXPECT_TRUE(eng_->console().HasPart("[ line :"));  // the stack was printed
  }
  EXPECT_THAT(ErrorOf([&] { game::CPrefabGui p("P"); p.Load(scene_, "/gui/none.gui"); }), HasSubstr("did not load"));
}

// The test panel's controls, declared: a label, two buttons as an array, the list and a
// control that only some layouts have.
#define PREFAB_CONTROLS_CDeclaredPanelPrefab(ONE, ARRAY) \
  ONE(lb_title, Label, 1)                                 \
  ONE(scl_list, ScrollList, 4)                            \
  ONE(any_rich, Any, 5)                                   \
  ONE(opt_missing, Maybe, 42)                             \
  ARRAY(img_marks, Image, 6, 1)
// Covers the lenient kinds as well: any_rich accepts the rich label at 5 whatever its kind, and
// opt_missing, declared as Maybe, stays null because the layout has no control 42.
class CDeclaredPanelPrefab : public test_support::TestPanel {
 public:
  explicit CDeclaredPanelPrefab(engine::Scene* scene) : TestPanel(scene, "declared") {}
  PREFAB_CONTROLS(PREFAB_CONTROLS_CDeclaredPanelPrefab)
};

// A class over it that declares more: bound although the base loaded the layout first.
#define PREFAB_CONTROLS_CDeclaredMorePrefab(ONE, ARRAY) ARRAY(btn_pair, AnyButton, 2, 1) ONE(btn_last, Button, 7)
// While the base constructor loads the layout, the members of this class do not exist yet and a
// virtual call would not reach it. Its own controls therefore have to be bound in a second step
// after the base is complete.
class CDeclaredMorePrefab final : public CDeclaredPanelPrefab {
 public:
  using CDeclaredPanelPrefab::CDeclaredPanelPrefab;
  PREFAB_CONTROLS(PREFAB_CONTROLS_CDeclaredMorePrefab)
};

// A row of template 0 and its nested list.
#define PREFAB_CONTROLS_CDeclaredRowPrefab(ONE, ARRAY) ONE(lb_name, Label, 1) ONE(btn_go, Button, 2)
class CDeclaredRowPrefab final : public game::CPrefabGui {
 public:
  CDeclaredRowPrefab() : CPrefabGui("CDeclaredRowPrefab") {}
  PREFAB_CONTROLS(PREFAB_CONTROLS_CDeclaredRowPrefab)
  int bound_name = 0;

 protected:
  // Three outcomes can be told apart: 0 means the hook never ran, -1 that it ran before the
  // controls were bound, and 1, the label's id, that the order was right.
  void VirtualScrollListInitFinish() override { bound_name = lb_name ? lb_name->id : -1; }
};

// The same row declared as a list row: its type name, controls and hook come from PREFAB_ROW.
#define PREFAB_CONTROLS_CListRowPrefab(ONE, ARRAY) ONE(lb_name, Label, 1) ONE(btn_go, Button, 2)
// Works like CDeclaredRowPrefab but through PREFAB_ROW, which supplies kTypeName and opens a
// public section, as the class has no access specifier of its own.
class CListRowPrefab final : public game::CPrefabGui {
  PREFAB_ROW(CListRowPrefab)
  CListRowPrefab() : CPrefabGui(kTypeName) {}
  int bound_name = 0;
};
// PREFAB_ROW only declares this hook, so each row class that uses the macro has to define it.
void CListRowPrefab::VirtualScrollListInitFinish() { bound_name = lb_name ? lb_name->id : -1; }

// Pieces whose layout lacks a declared control or holds it as another kind.
#define PREFAB_CONTROLS_CMissingPrefab(ONE, ARRAY) ONE(lb_title, Label, 1) ONE(btn_gone, Button, 9)
// The panel's ids end at 8, so the button at 9 cannot be found; the label before it is fine.
class CMissingPrefab final : public test_support::TestPanel {
 public:
  explicit CMissingPrefab(engine::Scene* scene) : TestPanel(scene, "missing") {}
  PREFAB_CONTROLS(PREFAB_CONTROLS_CMissingPrefab)
};
// The array covers ids 5 and 6. Control 6 is an image but 5 is a rich label, so binding fails at
// its first place.
#define PREFAB_CONTROLS_CWrongKindPrefab(ONE, ARRAY) ARRAY(img_pair, Image, 5, 2)
class CWrongKindPrefab final : public test_support::TestPanel {
 public:
  explicit CWrongKindPrefab(engine::Scene* scene) : TestPanel(scene, "wrong") {}
  PREFAB_CONTROLS(PREFAB_CONTROLS_CWrongKindPrefab)
};
#define PREFAB_CONTROLS_CWrongRowPrefab(ONE, ARRAY) ONE(img_name, Image, 1)
// Fails as a row and not as a panel: control 1 of the row template is a label.
class CWrongRowPrefab final : public game::CPrefabGui {
 public:
  CWrongRowPrefab() : CPrefabGui("CWrongRowPrefab") {}
  PREFAB_CONTROLS(PREFAB_CONTROLS_CWrongRowPrefab)
};

// Arrays with a step: one control of each repeated group, and a step that runs off the layout.
#define PREFAB_CONTROLS_CStridedPrefab(ONE, ARRAY) \
  ARRAY(any_every_third, Any, 1, 3, 3)             \
  ARRAY(img_every_other, Image, 6, 2, 2)           \
  ARRAY(img_plain, Image, 6, 1, 1)
// The arguments after the kind are first id, count and step. Three places from 1 in steps of 3
// give 1, 4 and 7; two from 6 in steps of 2 give 6 and 8. img_plain overlaps on control 6, which
// is allowed and used again in the field name test.
class CStridedPrefab final : public test_support::TestPanel {
 public:
  explicit CStridedPrefab(engine::Scene* scene) : TestPanel(scene, "strided") {}
  PREFAB_CONTROLS(PREFAB_CONTROLS_CStridedPrefab)
};
// Three places from 6 in steps of 2 give 6, 8 and 10, and the last lies beyond the eight controls.
#define PREFAB_CONTROLS_CStridedTooFarPrefab(ONE, ARRAY) ARRAY(img_far, Image, 6, 3, 2)
class CStridedTooFarPrefab final : public test_support::TestPanel {
 public:
  explicit CStridedTooFarPrefab(engine::Scene* scene) : TestPanel(scene, "far") {}
  PREFAB_CONTROLS(PREFAB_CONTROLS_CStridedTooFarPrefab)
};

TEST_F(PrefabGuiTest, AnArrayWithAStepBindsEveryStepthIdAndAMissingOneFailsTheBinding) {
  CStridedPrefab p(scene_);
  std::vector<int> ids;
  // Collects ids instead of pointers, with -1 for an unbound place, so that a failure shows which
  // place is wrong. The kinds differ between these controls, which the kind Any permits.
  for (const engine::Control* c : p.any_every_third) ids.push_back(c ? c->id : -1);
  EXPECT_THAT(ids, ElementsAre(1, 4, 7));
  EXPECT_EQ(p.img_every_other[0], p.GetImage(6));
  EXPECT_EQ(p.img_every_other[1], p.GetImage(8));
  EXPECT_EQ(p.img_plain[0], p.GetImage(6));
  // The whole text is compared: piece name, missing id, field name and layout file are what
  // someone needs to find the wrong declaration.
  EXPECT_EQ(ErrorOf([&] { CStridedTooFarPrefab f(scene_); }), "far: no control 10 (img_far) in /gui/test_panel.gui");
}

// Binding is checked against the getters, so each field must hold the very control its id gives.
// One object covers fields declared in the base and in the derived class.
TEST_F(PrefabGuiTest, DeclaredControlsAreBoundWhenThePieceIsBound) {
  CDeclaredMorePrefab more(scene_);
  EXPECT_EQ(more.lb_title, more.GetLabel(1));
  EXPECT_EQ(more.scl_list, more.GetScrollList(4));
  EXPECT_EQ(more.any_rich, more.GetRichLabel(5));
  EXPECT_EQ(more.opt_missing, nullptr);
  EXPECT_EQ(more.img_marks[0], more.GetImage(6));
  // Control 2 is reached through an array of one, declared with the wider kind AnyButton.
  EXPECT_EQ(more.btn_pair[0], more.GetButton(2));
  EXPECT_EQ(more.btn_last, more.GetButton(7));

  auto* row = more.AddScrollListNode<CDeclaredRowPrefab>(more.scl_list, 0);
  EXPECT_EQ(row->bound_name, 1);  // bound before the row is told it is in its list
  EXPECT_EQ(row->lb_name, row->GetLabel(1));
  EXPECT_EQ(row->btn_go, row->GetButton(2));
}

// Besides the binding, this checks that the type name from the macro becomes the row's prefab name
// when no other name is set.
TEST_F(PrefabGuiTest, ARowDeclaredAsAListRowIsBoundAndFillsItselfWhenItsListMakesIt) {
  CDeclaredMorePrefab more(scene_);
  auto* row = more.AddScrollListNode<CListRowPrefab>(more.scl_list, 0);
  EXPECT_STREQ(CListRowPrefab::kTypeName, "CListRowPrefab");
  EXPECT_EQ(row->prefab_name, "CListRowPrefab");
  EXPECT_EQ(row->bound_name, 1);  // the hook ran with the controls bound
  EXPECT_EQ(row->btn_go, row->GetButton(2));
}

TEST_F(PrefabGuiTest, DeclaredControlsAreFoundByTheirFieldNamesAndGiveThemBack) {
  CDeclaredMorePrefab more(scene_);
  // Base class fields, then the class's own; an array's controls by their place in it.
  const std::pair<int, const char*> named[] = {{1, "lb_title"}, {4, "scl_list"},   {5, "any_rich"},
                                               {6, "img_marks[0]"}, {2, "btn_pair[0]"}, {7, "btn_last"}};
  for (const auto& [id, name] : named) {
    EXPECT_EQ(more.DeclaredName(id), name) << id;
    // The reverse direction: the name just given must lead back to the same control.
    EXPECT_EQ(more.DeclaredControl(name), more.GetControl(id)) << name;
  }
  EXPECT_EQ(more.DeclaredName(3), std::nullopt);   // a control without a field
  EXPECT_EQ(more.DeclaredName(42), std::nullopt);  // a Maybe field the layout lacks
  // An array needs an index within its count, a single field takes none, and broken brackets are
  // refused rather than read in part. An id such as 3 is not a field name either; the getters
  // serve for ids.
  for (const char* wrong : {"btn_pair", "btn_pair[1]", "btn_last[0]", "btn_pair[-1]", "btn_pair[x]", "btn_pair[]",
                            "btn_pair[0", "opt_missing", "3", ""})
    EXPECT_EQ(more.DeclaredControl(wrong), nullptr) << wrong;

  // Two fields over one control: each name finds it, and it is named by the first declared.
  CStridedPrefab strided(scene_);
  // Control 6 is both img_every_other[0] and img_plain[0]; img_every_other comes first in the
  // declaration and gives the name.
  EXPECT_EQ(strided.DeclaredName(6), "img_every_other[0]");
  EXPECT_EQ(strided.DeclaredControl("img_plain[0]"), strided.GetImage(6));
  EXPECT_EQ(strided.DeclaredControl("img_every_other[1]"), strided.GetImage(8));

  // A row's names are its own.
  auto* row = more.AddScrollListNode<CDeclaredRowPrefab>(more.scl_list, 0);
  EXPECT_EQ(row->DeclaredName(2), "btn_go");
  EXPECT_EQ(row->DeclaredControl("btn_go"), row->GetButton(2));
  // A row does not fall back to the fields of the panel that holds it.
  EXPECT_EQ(row->DeclaredControl("lb_title"), nullptr);
}

// A declaration that does not fit the layout is reported when the piece is bound, not when the
// field is first used. Both faults, no such control and a control of another kind, are tried on a
// panel, and the second also on a row, where the message names the template because a row has no
// file of its own.
TEST_F(PrefabGuiTest, ALayoutWithoutADeclaredControlOrWithAnotherKindFailsTheBinding) {
  EXPECT_EQ(ErrorOf([&] { CMissingPrefab p(scene_); }),
            "missing: no control 9 (btn_gone) in /gui/test_panel.gui");
  EXPECT_TRUE(eng_->console().HasPart("[ line :"));  // the stack was printed
  EXPECT_EQ(ErrorOf([&] { CWrongKindPrefab p(scene_); }),
            "wrong: control 5 (img_pair) in /gui/test_panel.gui is of kind rich_label, not image");
  EXPECT_THAT(ErrorOf([&] { panel_->AddScrollListNode<CWrongRowPrefab>(list_, 0); }),
              HasSubstr("control 1 (img_name) in /gui/test_panel.gui, a row of template 0 is of kind label, not image"));
  // The error comes after the list item was made. Dropping the row at that point would leave an
  // item without a row and shift each later index by one, so the row is kept.
  EXPECT_EQ(panel_->GetScrollListItemCount(list_), 1);  // the row stays in step with its item
  EXPECT_NE(dynamic_cast<CWrongRowPrefab*>(panel_->GetScrollListItem(list_, 0)), nullptr);
}

// Each list is held twice, as engine items and as pieces, and every operation here must change
// both alike. Rows() checks the match on each call, so it is called after each kind of change.
TEST_F(PrefabGuiTest, ScrollListRowsStayInStepWithTheListItems) {
  Add("r1");
  Add("r2");
  panel_->InsertScrollListNode<CLogRowPrefab>(list_, 0, 0, &log_, "r0", false);
  // The order is that of creation: r0 was made last although it stands first in the list.
  EXPECT_THAT(TakeLog(), ElementsAre("bound r1", "bound r2", "bound r0"));
  EXPECT_THAT(Rows(), ElementsAre("r0", "r1", "r2"));
  game::CPrefabGui* r1 = panel_->GetScrollListItem(list_, 1);
  EXPECT_EQ(panel_->GetScrollListItemIndex(list_, r1), 1);
  EXPECT_EQ(panel_->GetScrollListItem(list_, 3), nullptr);
  // Both ends are covered: 3 is one past the last row, and a negative index is answered with null
  // as well.
  EXPECT_EQ(panel_->GetScrollListItem(list_, -1), nullptr);

  // Entry i names the old place of the row that moves to place i, so {2, 0, 1} turns r0, r1, r2
  // into r2, r0, r1. Row pointers stay valid, as r1 is then found at its new index 2.
  panel_->RearrangeScrollListNode(list_, {2, 0, 1});
  EXPECT_THAT(Rows(), ElementsAre("r2", "r0", "r1"));
  EXPECT_EQ(panel_->GetScrollListItemIndex(list_, r1), 2);
  // The order must name each row exactly once. These break that by being too short, by naming row
  // 0 twice and by naming a fourth row that does not exist; each is refused before anything has
  // moved.
  for (const std::vector<int>& bad : std::vector<std::vector<int>>{{0, 1}, {0, 0, 1}, {0, 1, 3}}) {
    EXPECT_THAT(ErrorOf([&] { panel_->RearrangeScrollListNode(list_, bad); }), HasSubstr("Rearrange"));
    EXPECT_THAT(Rows(), ElementsAre("r2", "r0", "r1"));
  }

  panel_->RemoveScrollListNode(list_, 0);
  panel_->RemoveScrollListNode(list_, 5);  // out of range: ignored
  panel_->RemoveScrollListNode(list_, -1);
  EXPECT_THAT(Rows(), ElementsAre("r0", "r1"));
  panel_->ClearScrollList(list_);
  EXPECT_THAT(Rows(), IsEmpty());
  // A template the list lacks gives no row; the stack is printed.
  eng_->console().Clear();
  // Unlike a failed binding, an unknown template raises no error: the caller gets null and has to
  // check for it.
  EXPECT_EQ(panel_->AddScrollListNode<CLogRowPrefab>(list_, 9, &log_, "x", false), nullptr);
  EXPECT_TRUE(eng_->console().HasPart("[ line :"));
  EXPECT_THAT(Rows(), IsEmpty());
}

// An index search stays within the one list it is given, while FindPrefab goes down into nested
// lists. That is why the panel finds the row inner by name but gives -1 for its index.
TEST_F(PrefabGuiTest, RowsOfAnotherListAreNotFoundInThisOne) {
  CLogRowPrefab* outer = Add("outer");
  engine::Control* inner_list = outer->GetScrollList(3);
  auto* inner = outer->AddScrollListNode<CLogRowPrefab>(inner_list, 0, &log_, "inner", false);
  EXPECT_EQ(panel_->GetScrollListItemIndex(list_, inner), -1);
  EXPECT_EQ(outer->GetScrollListItemIndex(inner_list, inner), 0);
  EXPECT_EQ(panel_->GetScrollListItemIndex(list_, nullptr), -1);
  EXPECT_EQ(panel_->FindPrefab("inner"), inner);
  EXPECT_EQ(panel_->FindPrefab("outer"), outer);
  EXPECT_EQ(panel_->FindPrefab("none"), nullptr);
}

TEST_F(PrefabGuiTest, RefreshAsksEveryMatchingRow) {
  Add("a", true);
  Add("b");
  panel_->AddScrollListNode<COtherRowPrefab>(list_, 0, &log_, "a", false);
  TakeLog();
  const std::vector<game::Value> args{game::Value("x")};
  // No name means each row is asked. Only the first answers true, and the false answers after it
  // do not undo that.
  EXPECT_TRUE(panel_->RefreshScrollList(list_, std::nullopt, args));
  EXPECT_THAT(TakeLog(), ElementsAre("refresh a x", "refresh b x", "refresh a x"));
  // Two rows are called a, but only one has the type COtherRowPrefab. Its answer is false, so the
  // result is too.
  EXPECT_FALSE(panel_->RefreshScrollList<COtherRowPrefab>(list_, "a"));
  EXPECT_THAT(TakeLog(), ElementsAre("refresh a"));
  EXPECT_FALSE(panel_->RefreshScrollList(list_, "nobody"));
  EXPECT_THAT(TakeLog(), IsEmpty());
}

// A row whose refresh runs an action on its list first, as a row that drops rows would.
class CPruningRowPrefab : public CLogRowPrefab {
 public:
  CPruningRowPrefab(std::vector<std::string>* log, std::string name, std::function<void()> prune)
      : CLogRowPrefab(log, std::move(name)), prune_(std::move(prune)) {}

 protected:
  // The action may destroy this row: nothing of it is touched afterwards.
  bool VirtualRefreshScrollItem(std::span<const game::Value> args) override {
    // Logged first, because log_ is a member and may be gone once the action has run.
    CLogRowPrefab::VirtualRefreshScrollItem(args);
    // The copy keeps the function alive while it runs: the action can destroy this row and prune_
    // with it.
    std::function<void()> prune = prune_;
    prune();
    return false;
  }

 private:
  std::function<void()> prune_;
};

// A refresh walks the list while its rows may change it, and the rows still to come must neither
// be touched after their removal nor be skipped because of it. In the first case b, at index 1, is
// removed during the call to a, and c is still asked although it has moved up to that index. In
// the second case the row that is running is itself destroyed.
TEST_F(PrefabGuiTest, RefreshSkipsRowsThatAnEarlierRowRemoved) {
  struct Case {
    const char* what;
    std::function<void()> prune;
    std::vector<std::string> asked;
  };
  const Case cases[] = {
      {"remove the next row", [this] { panel_->RemoveScrollListNode(list_, 1); }, {"refresh a", "refresh c"}},
      {"clear the list", [this] { panel_->ClearScrollList(list_); }, {"refresh a"}},
  };
  for (const Case& c : cases) {
    // Starts each case with an empty list, as the first one leaves two rows behind.
    panel_->ClearScrollList(list_);
    panel_->AddScrollListNode<CPruningRowPrefab>(list_, 0, &log_, "a", c.prune);
    Add("b");
    Add("c");
    TakeLog();
    EXPECT_FALSE(panel_->RefreshScrollList(list_));
    // The log lives in the fixture, so it can be read even after the rows that wrote to it are
    // gone.
    EXPECT_EQ(TakeLog(), c.asked) << c.what;
  }
}

// Showing goes from the outside in and hiding from the inside out, so a row's hook can count on
// its owner being shown in both directions. The nested row r1a proves that the walk follows the
// rows depth first: it comes right next to r1 and before r2.
TEST_F(PrefabGuiTest, ShowingRunsOwnHookFirstAndHidingRunsRowsFirst) {
  CLogRowPrefab* r1 = Add("r1");
  r1->AddScrollListNode<CLogRowPrefab>(r1->GetScrollList(3), 0, &log_, "r1a", false);
  Add("r2");
  // A second layout is needed for the order checks: loaded after the panel, it lies in front until
  // the panel is shown.
  scene_->LoadLayout(test_support::kTestPanelLayout, "later");
  TakeLog();
  panel_->Visible(true);
  EXPECT_THAT(TakeLog(), ElementsAre("showed panel", "showed r1", "showed r1a", "showed r2"));
  EXPECT_TRUE(panel_->GetVisible());
  EXPECT_TRUE(r1->GetVisible());  // a row answers true
  // The scene keeps its layouts from back to front, so the last one is on top.
  EXPECT_EQ(scene_->layouts().back().get(), panel_->gui);  // moved to the front
  panel_->Visible(false);
  EXPECT_THAT(TakeLog(), ElementsAre("hided r1a", "hided r1", "hided r2", "hided panel"));
  EXPECT_FALSE(panel_->gui->visible());
  panel_->Visible(true, false, true, 0.2, 0.3, true);
  EXPECT_TRUE(panel_->gui->last_fade()->in);
  EXPECT_EQ(panel_->gui->last_fade()->arg2, 0.3);
  EXPECT_EQ(scene_->layouts().front().get(), panel_->gui);  // moved to the back
}

// The tutorial names a piece as screen, slash, layout name. Its block stops showing only; hiding
// must go through, or a piece that is already visible could not be taken away. The second half
// does the same for single controls.
TEST_F(PrefabGuiTest, ThePieceTheTutorialHidesDoesNotShow) {
  game::CUIBaseController* screen = Register("CHoldUI", {});
  auto* held = static_cast<test_support::TestScreen*>(screen)->panel;
  game::g_guideFuncSetHideUIPrefab("CHoldUI/CHoldUIPanel", true);
  EXPECT_TRUE(game::g_guideFuncGetHideUIPrefab(held));
  held->Visible(true);
  EXPECT_FALSE(held->gui->visible());
  // Set on the layout directly, past the block, so that the hiding that follows has something to
  // hide.
  held->gui->SetVisible(true);
  held->Visible(false);  // hiding still works
  EXPECT_FALSE(held->gui->visible());
  game::g_guideFuncDelHideUIPrefab("CHoldUI/CHoldUIPanel");
  held->Visible(true);
  EXPECT_TRUE(held->gui->visible());
  // The tutorial keeps listed controls hidden, and a new list shows the old ones again.
  game::g_guideFuncHideUIControll("CHoldUI/CHoldUIPanel", std::vector<int>{1, 99});
  EXPECT_FALSE(held->GetControl(1)->visible);
  game::g_guideFuncHideUIControll("CHoldUI/CHoldUIPanel", std::vector<int>{6});
  EXPECT_TRUE(held->GetControl(1)->visible);
  EXPECT_FALSE(held->GetControl(6)->visible);
  // Something else shows the control again; the next showing of the piece must apply the
  // tutorial's list once more.
  held->GetControl(6)->visible = true;
  held->Visible(true);
  EXPECT_FALSE(held->GetControl(6)->visible);
  // No list at all ends the hiding and gives the last listed control back.
  game::g_guideFuncHideUIControll("CHoldUI/CHoldUIPanel", std::nullopt);
  EXPECT_TRUE(held->GetControl(6)->visible);
}

// Control 8 marks the range for button 7. The button's left edge may run from 100 to 100 + 100 -
// 20 = 180, so progress is the way covered out of 80. Down and the height have no room, since both
// are 20 high.
TEST_F(PrefabGuiTest, DraggingStaysInsideTheRangeAndReportsProgress) {
  panel_->gui->SetVisible(true);
  engine::Control* button = panel_->GetControl(7);  // 20 x 20
  panel_->DragCtrl(7, 8);                           // range at x 100, 100 x 20
  EXPECT_EQ(button->x, 100);
  auto drag = [&](double x0, double y0, double x1, double y1) {
    eng_->gui().Press(*button, engine::MouseAction::Down, x0, y0);
    eng_->gui().Press(*button, engine::MouseAction::Move, x1, y1);
  };
  // The pointer moves 40 to the right, so the button goes from 100 to 140 and the progress is 40 /
  // 80 = 0.5. The 45 downwards have no effect.
  drag(105, 5, 145, 50);
  EXPECT_EQ(button->x, 140);
  EXPECT_EQ(button->y, 0);  // the range is no taller than the button
  // A move of 360 would put the button at 500; it stops at 180, which is progress 1.
  drag(140, 0, 500, 0);
  EXPECT_EQ(button->x, 180);
  EXPECT_THAT(TakeLog(), ElementsAre("drag 7 0.50 0.00", "drag 7 1.00 0.00"));
  // Places the button at 100 + 0.25 * 80 = 120; the axis without a value is left out.
  panel_->SetDragCtrlProgress(7, 0.25, std::nullopt);
  EXPECT_EQ(button->x, 120);
  // Values outside 0 to 1 are cut to that range, so 7 counts as 1.
  panel_->SetDragCtrlProgress(7, 7, -1);
  EXPECT_EQ(button->x, 180);
  EXPECT_EQ(panel_->table_drag_ctrl_context.at(7).progress_x, 1);  // kept progress unchanged
  // Dragging takes over the control's mouse input, so neither a second DragCtrl nor a mouse
  // callback is accepted on it.
  EXPECT_THAT(ErrorOf([&] { panel_->DragCtrl(7, 8); }), HasSubstr("draggable already"));
  EXPECT_THAT(ErrorOf([&] { panel_->Mouse(button, [](engine::Control&, const engine::ControlInput&) {}); }),
              HasSubstr("draggable"));
}

// A button can press others along with itself: the ids in the last argument play the same push
// curves. The test goes through a plain click, a mouse callback that sees each action, the sounds
// of both, and the errors for a missing function or an unknown id.
TEST_F(PrefabGuiTest, ButtonsMouseCallbacksSoundsAndUnionPresses) {
  panel_->gui->SetVisible(true);
  std::vector<std::string> got;
  engine::Control* button = panel_->GetButton(2);
  panel_->SetButton(button, [&](const engine::ControlInput& in) { got.push_back("click " + std::to_string(int(in.x))); },
                    game::EBtnSoundType::Close, {7});
  EXPECT_EQ(button->sound, "/sound/button_2.wav");
  EXPECT_THAT(button->union_ids, ElementsAre(7));
  eng_->gui().Touch(*button);
  EXPECT_THAT(got, ElementsAre("click 320"));
  EXPECT_THAT(eng_->audio().Calls(), ElementsAre("Play /sound/button_2.wav -1 once 1"));

  engine::Control* other = panel_->GetButton(7);
  engine::Control* image = panel_->GetImage(6);
  panel_->Mouse(other, [&](engine::Control& c, const engine::ControlInput& in) {
    got.push_back("mouse " + std::to_string(c.id) + " " + std::to_string(static_cast<int>(in.action)));
  }, game::EBtnSoundType::Info, {6});
  eng_->gui().Press(*other, engine::MouseAction::Down, 0, 0);
  // The curve runs on the image, which was not pressed itself but is listed with the button.
  EXPECT_EQ(image->curves().back().file, game::CPrefabGui::kPushDownCurve);
  EXPECT_TRUE(image->playing_curve().has_value());
  eng_->gui().Press(*other, engine::MouseAction::Up, 0, 0);
  EXPECT_EQ(image->curves().back().file, game::CPrefabGui::kPushUpCurve);
  EXPECT_THAT(got, ElementsAre("click 320", "mouse 7 1", "mouse 7 2"));
  // One call for the click and one for the whole press and release: a press does not sound twice.
  ASSERT_EQ(eng_->audio().Calls().size(), 2u);
  EXPECT_THAT(eng_->audio().Calls()[1], ::testing::StartsWith("Play /sound/button_3.wav -1 once"));
  // An empty function is refused when it is set, so the mistake shows at its source and not at the
  // first click.
  EXPECT_THAT(ErrorOf([&] { panel_->SetButton(button, {}); }), HasSubstr("without a function"));
  EXPECT_THAT(ErrorOf([&] {
                panel_->UnionButton(other, {engine::GuiEvent::ButtonClick, engine::MouseAction::Down, 0, 0}, {42});
              }),
              HasSubstr("no control 42"));

  // Nothing runs once the piece is gone: here one bound to a layout it did not load, which stays.
  auto bound = std::make_unique<game::CPrefabGui>("Bound");
  bound->LoadSpriteGui(panel_->gui);
  // Replaces the click the panel had set on the same button. After the piece is dropped the button
  // still takes the touch, but neither handler runs, so got keeps its three entries.
  bound->SetButton(button, [&](const engine::ControlInput&) { got.push_back("bound"); });
  bound.reset();
  EXPECT_TRUE(eng_->gui().Touch(*button));
  EXPECT_EQ(got.size(), 3u);
}

// Three kinds of input end in the piece's callbacks: a tapped link with its text, typed text and
// the end of a curve. The curve callbacks belong to one curve each, and a second one for the same
// curve takes the place of the first, so "old" must not appear.
TEST_F(PrefabGuiTest, LinksTextChangesAndCurveCallbacksReachThePiece) {
  panel_->gui->SetVisible(true);
  std::vector<std::string> got;
  panel_->HyperLink(panel_->GetRichLabel(5), [&](const engine::LinkInput& in) { got.push_back("link " + in.link); });
  panel_->SetEditTextChangedCallBack(panel_->GetEditLabel(3), [&](const engine::ControlInput&) {
    // The field already holds the new text when the callback runs.
    got.push_back("typed " + panel_->GetEditLabel(3)->text);
  });
  eng_->gui().TapLink(*panel_->GetRichLabel(5), {"role:1", "", 0, 0});
  eng_->gui().TypeText(*panel_->GetEditLabel(3), "abc");
  engine::Control* label = panel_->GetLabel(1);
  const int first = label->AddCurve("/curve_anim/button_push_up.ca", engine::CurveKind::Plain);
  const int second = label->AddCurve("/curve_anim/button_push_down.ca", engine::CurveKind::Plain);
  panel_->SetCurveAnimCallback(label, first, [&](int i) { got.push_back("old " + std::to_string(i)); });
  panel_->SetCurveAnimCallback(label, first, [&](int i) { got.push_back("curve " + std::to_string(i)); });
  label->PlayCurve(second, false, false);  // no callback bound for it
  // Lets the first curve run out before the next starts, so that each could report its own end.
  eng_->Advance(1);
  label->PlayCurve(first, false, false);
  eng_->Advance(1);
  EXPECT_THAT(got, ElementsAre("link role:1", "typed abc", "curve 0"));
}

TEST_F(PrefabGuiTest, CurveSetsPlayTogetherForTheirLongestEntry) {
  // A set without controls is not made: the number is 0 and the storage stays unset. Real sets
  // count from 1, so 0 can stand for none.
  EXPECT_EQ(panel_->AddCurveAnimeCtrlSet({}, "/curve_anim/tooptip_text_in.ca"), 0);
  EXPECT_FALSE(panel_->arr_curve_set.has_value());
  const int set = panel_->AddCurveAnimeCtrlSet({1, 6}, "/curve_anim/tooptip_text_in.ca", true, false, 1, 0.5);
  EXPECT_EQ(set, 1);
  EXPECT_EQ(panel_->GetLabel(1)->curves().back().kind, engine::CurveKind::FadeIn);
  // The returned time is what a caller waits for, so it covers the whole set and not just one
  // control.
  EXPECT_DOUBLE_EQ(panel_->PlayCurveAnimeCtrlSet(set), 2.5);
  EXPECT_TRUE(panel_->GetImage(6)->playing_curve().has_value());
  // An unknown set gives 0, which differs from the small positive time of a set whose file fails
  // to load.
  EXPECT_EQ(panel_->PlayCurveAnimeCtrlSet(7), 0);
  // A file that does not load gives the least duration.
  EXPECT_DOUBLE_EQ(panel_->PlayCurveAnimeCtrlSet(panel_->AddCurveAnimeCtrlSet({1}, "/curve_anim/none.ca")), 0.0001);
  // One wrong id fails the whole call, even with a valid one before it.
  EXPECT_THAT(ErrorOf([&] { panel_->AddCurveAnimeCtrlSet({1, 42}, "/curve_anim/tooptip_text_in.ca"); }),
              HasSubstr("no control 42"));
}

// Dramas are described to the engine by a text of values joined with semicolons, so the exact
// format matters: whole numbers carry no decimals and the order is fixed. The test then lets one
// drama run to its end and cuts another short, counting the end callbacks.
TEST_F(PrefabGuiTest, DramasCarryTheirParameterTextAndFinishingEarlySkipsTheEndCallback) {
  int ended = 0;
  engine::Control* label = panel_->GetLabel(1);
  const int move = panel_->ControlMove(label, 0, 0, 50, 60.5, 0.5, [&] { ++ended; });
  const auto* nodes = eng_->gui().dramas().Nodes(move);
  ASSERT_NE(nodes, nullptr);
  // Start point, end point and duration come first, in the order of the call.
  EXPECT_EQ(nodes->front().param, "0;0;50;60.5;0.5;0");
  EXPECT_EQ(nodes->front().handle, panel_->GetHandle());
  EXPECT_EQ(nodes->front().control_id, 1);
  eng_->Advance(0.6);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(label->x, 50);

  engine::DramaNode fly = panel_->GetFlyControlDramaItem(10, -5, 1.5, {1, 6});
  EXPECT_EQ(fly.event, "controls_flying");
  // The offset and the duration are followed by the number of controls and then their ids, here 2
  // and then 1 and 6.
  EXPECT_EQ(fly.param, "10;-5;1.5;2;1;6");
  // The controls are listed in the text, so the node itself points at none.
  EXPECT_EQ(fly.control_id, 0);
  const int flight = panel_->FlyControls(10, -5, 1.5, [&] { ++ended; }, {1, 6});
  // Finishing puts the controls at their target at once: the label goes from 50 to 50 + 10 = 60.
  panel_->FastRunFinishDrama(flight);
  panel_->FastRunFinishDrama(flight);  // gone already: nothing
  EXPECT_EQ(label->x, 60);
  eng_->Advance(5);
  // Five seconds are well past the flight's 1.5, so its callback would have come by now; the 1 is
  // from the first move.
  EXPECT_EQ(ended, 1);
}

TEST_F(PrefabGuiTest, LayoutLoadsAreRecordedForTheTraceWithoutTheBackButton) {
  auto& files = game::CUIFileHelper::Singleton();
  // Loads are noted by scene, so the scene has to be tied to a screen name before they can be
  // asked for by that name.
  files.BindSceneAndCtrl("pieces", "CPiecesUI");
  game::CPrefabGui extra("Extra");
  // A real, empty layout, so that the load succeeds and its absence from the record comes from the
  // back button rule alone.
  assets_.Write("/gui/backbtn.gui", "<layout/>");
  extra.Load(scene_, "/gui/backbtn.gui");
  panel_->Load(scene_, test_support::kTestPanelLayout, "again");
  EXPECT_THAT(files.GetUiFileByCtrl("CPiecesUI"), ElementsAre(test_support::kTestPanelLayout));
  files.ShowUiFileByCtrl("CPiecesUI");
  // Recording goes on all the time, but printing is off until SetVisiable turns it on.
  EXPECT_FALSE(eng_->console().HasPart("Ctrl is "));
  files.SetVisiable(true);
  files.ShowUiFileByCtrl("CPiecesUI");
  EXPECT_TRUE(eng_->console().Has(std::string("Ctrl is \tCPiecesUI\t") + test_support::kTestPanelLayout));
  // A screen that was never bound gives an empty list, not an error.
  EXPECT_THAT(files.GetUiFileByCtrl("CNobody"), IsEmpty());
}

}  // namespace

// A piece dropped takes the layout it loaded off its scene; a layout that a later load under the
// same name put in its place, and one the piece was only bound to, stay.
TEST_F(PrefabGuiTest, ADroppedPieceTakesOnlyTheLayoutItLoadedWithIt) {
  auto dropped = std::make_unique<test_support::TestPanel>(scene_, "view");
  dropped->Visible(true);
  ASSERT_NE(scene_->FindLayout("view"), nullptr);
  dropped.reset();
  // Nothing else removed the layout, so it went with the piece that loaded it.
  EXPECT_EQ(scene_->FindLayout("view"), nullptr);

  auto old = std::make_unique<test_support::TestPanel>(scene_, "view");
  // Loading under the same name puts a new layout in the place of the old piece's.
  auto newer = std::make_unique<test_support::TestPanel>(scene_, "view");
  // Removing by name alone would take the newer piece's layout here, so the old piece has to check
  // that the layout is still its own.
  old.reset();
  ASSERT_EQ(scene_->FindLayout("view"), newer->gui) << "the newer piece's layout";

  auto bound = std::make_unique<game::CPrefabGui>("Bound");
  bound->LoadSpriteGui(newer->gui);
  bound.reset();
  EXPECT_EQ(scene_->FindLayout("view"), newer->gui);
  // The fixture's panel shares the scene and must come through all of these removals.
  EXPECT_EQ(scene_->FindLayout("panel"), panel_->gui);
}
