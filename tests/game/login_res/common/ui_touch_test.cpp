/*
 * Checks the textual paths by which tests name a control on screen, in both directions: Lookup
 * turns a path into a control, while PieceOf, ControlPart and RowPart give the names a path is
 * made of. The fixture builds one screen whose panel has a list of three rows, the first of them
 * holding a nested list with one row. A path runs from the scene through the layout and optional
 * rows to a control, and each step may use a declared field name, a control id, a row's name or a
 * list place in brackets. The last test also sends a real touch along such a path.
 */
#include "game/login_res/common/ui_touch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "support/ui_fixture.h"

namespace {

// The test panel's rows and the panel itself, with declared controls.
#define PREFAB_CONTROLS_CTouchRowPrefab(ONE, ARRAY) \
  ONE(lb_name, Label, 1)                            \
  ONE(btn_go, Button, 2)                            \
  ONE(scl_inner, ScrollList, 3)
// A list row with a nested list of its own, which lets a path go down two levels.
class CTouchRowPrefab final : public game::CPrefabGui {
 public:
  // Without a name the row keeps its type name as its prefab name, which two of the three fixture
  // rows rely on.
  explicit CTouchRowPrefab(std::string name = "") : CPrefabGui("CTouchRowPrefab") {
    if (!name.empty()) SetName(std::move(name));
  }
  PREFAB_CONTROLS(PREFAB_CONTROLS_CTouchRowPrefab)
};
// Each entry gives field, kind and control id; the id counts within the row's own template, so 1
// here and 1 in the panel are different controls.
#define PREFAB_CONTROLS_CTouchInnerPrefab(ONE, ARRAY) ONE(lb_name, Label, 1)
class CTouchInnerPrefab final : public game::CPrefabGui {
 public:
  explicit CTouchInnerPrefab(std::string name) : CPrefabGui("CTouchInnerPrefab") { SetName(std::move(name)); }
  PREFAB_CONTROLS(PREFAB_CONTROLS_CTouchInnerPrefab)
};

// ARRAY takes the first id and then the count, so img_mark is an array holding control 6 alone.
#define PREFAB_CONTROLS_CTouchPanelPrefab(ONE, ARRAY) \
  ONE(lb_title, Label, 1)                             \
  ONE(btn_close, Button, 2)                           \
  ONE(scl_list, ScrollList, 4)                        \
  ARRAY(img_mark, Image, 6, 1)
class CTouchPanelPrefab final : public test_support::TestPanel {
 public:
  explicit CTouchPanelPrefab(engine::Scene* scene) : TestPanel(scene, "CTouchPanelPrefab") {}
  PREFAB_CONTROLS(PREFAB_CONTROLS_CTouchPanelPrefab)
};

// The smallest screen that can hold the panel: it builds the panel in its own scene and passes
// showing and hiding on to it.
class CTouchUI final : public game::CUIBaseController {
 public:
  explicit CTouchUI(std::string name) : CUIBaseController(std::move(name)) {
    panel = CreatePrefab<CTouchPanelPrefab>(gui_scene);
  }
  CTouchPanelPrefab* panel = nullptr;

 protected:
  void VirtualShow() override { panel->Visible(true); }
  void VirtualHide() override { panel->Visible(false); }
};

class UiTouchPaths : public test_support::UiFixture {
 protected:
  // CheckUI gets a factory, which it calls with the screen's name. Row 0 is named row_a while rows
  // 1 and 2 share their type name, so the lookups can tell a unique name from a repeated one. The
  // nested row goes into row 0 only.
  UiTouchPaths() {
    screen_ = static_cast<CTouchUI*>(game::CUIManage::Singleton().CheckUI(
        "CTouchUI", [](std::string name) { return std::make_unique<CTouchUI>(std::move(name)); }));
    CTouchPanelPrefab& p = *screen_->panel;
    rows_[0] = p.AddScrollListNode<CTouchRowPrefab>(p.scl_list, 0, "row_a");
    rows_[1] = p.AddScrollListNode<CTouchRowPrefab>(p.scl_list, 0);
    rows_[2] = p.AddScrollListNode<CTouchRowPrefab>(p.scl_list, 0);
    inner_ = rows_[0]->AddScrollListNode<CTouchInnerPrefab>(rows_[0]->scl_inner, 0, "inner_b");
  }

  CTouchUI* screen_ = nullptr;
  CTouchRowPrefab* rows_[3] = {};
  CTouchInnerPrefab* inner_ = nullptr;
};

TEST_F(UiTouchPaths, FieldNamesRowNamesAndListIndexesLeadToTheControl) {
  CTouchPanelPrefab& p = *screen_->panel;
  // Several paths lead to one control on purpose: names, ids and indexes may be mixed. For example
  // 4[2]/2 means list control 4, its third row, control 2 in that row. The type name
  // CTouchRowPrefab fits rows 1 and 2, and row 1 wins as the earlier.
  const std::pair<const char*, engine::Control*> found[] = {
      {"CTouchUI/CTouchPanelPrefab/lb_title", p.lb_title},
      {"CTouchUI/CTouchPanelPrefab/1", p.lb_title},
      {"CTouchUI/CTouchPanelPrefab/img_mark[0]", p.img_mark[0]},
      {"CTouchUI/CTouchPanelPrefab/3", p.GetControl(3)},  // a control without a field
      {"CTouchUI/CTouchPanelPrefab/row_a/btn_go", rows_[0]->btn_go},
      {"CTouchUI/CTouchPanelPrefab/scl_list[0]/btn_go", rows_[0]->btn_go},
      {"CTouchUI/CTouchPanelPrefab/4[2]/2", rows_[2]->btn_go},
      {"CTouchUI/CTouchPanelPrefab/scl_list[1]/lb_name", rows_[1]->lb_name},
      // A row's name is looked for at any depth, and first in list order.
      {"CTouchUI/CTouchPanelPrefab/inner_b/lb_name", inner_->lb_name},
      {"CTouchUI/CTouchPanelPrefab/row_a/inner_b/lb_name", inner_->lb_name},
      {"CTouchUI/CTouchPanelPrefab/scl_list[0]/scl_inner[0]/lb_name", inner_->lb_name},
      {"CTouchUI/CTouchPanelPrefab/row_a/scl_inner[0]/1", inner_->lb_name},
      {"CTouchUI/CTouchPanelPrefab/CTouchRowPrefab/btn_go", rows_[1]->btn_go},
  };
  for (const auto& [path, control] : found) {
    // A null expected control would match a failed lookup and hide the failure, so it stops the
    // test first.
    ASSERT_NE(control, nullptr) << path;
    EXPECT_EQ(game::ui_touch::Lookup(path), control) << path;
  }
  // Each path has one wrong step and must give null, not an error. btn_go belongs to the rows and
  // not to the panel, scl_list[3] is one past the three rows, lb_title[0] puts an index on a
  // label, img_mark[1] is past an array of one, and a path that stops at the layout names no
  // control.
  for (const char* path : {"CTouchUI/CTouchPanelPrefab/btn_none", "CTouchUI/CTouchPanelPrefab/btn_go",
                           "CTouchUI/CTouchPanelPrefab/scl_list[3]/btn_go", "CTouchUI/CTouchPanelPrefab/scl_list[x]/btn_go",
                           "CTouchUI/CTouchPanelPrefab/scl_list[-1]/btn_go", "CTouchUI/CTouchPanelPrefab/lb_title[0]/2",
                           "CTouchUI/CTouchPanelPrefab/nothing/btn_go", "CTouchUI/CTouchPanelPrefab/img_mark[1]",
                           "CTouchUI/Nope/1", "CTouchUI/CTouchPanelPrefab", "CNoUI/CTouchPanelPrefab/1"})
    EXPECT_EQ(game::ui_touch::Lookup(path), nullptr) << path;

  // A scene of the engine's own, without pieces, goes by ids only.
  engine::Scene* scene = eng_->gui().CreateScene("plain");
  engine::Layout* layout = scene->LoadLayout(test_support::kTestPanelLayout, "panel");
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(game::ui_touch::Lookup("plain/panel/2"), layout->Find(2));
  // The layout has no piece that declares fields, so the name btn_close means nothing here
  // although id 2 works.
  EXPECT_EQ(game::ui_touch::Lookup("plain/panel/btn_close"), nullptr);
}

// A row in brackets by a text it shows: the first row where a visible control's text holds it.
TEST_F(UiTouchPaths, ARowIsNamedByWhatItShows) {
  // Rows 0 and 1 share the word Rally, and the text of the nested row counts for row 0, which
  // holds it.
  rows_[0]->lb_name->text = "Rally defence";
  rows_[1]->lb_name->text = "Rally attack";
  rows_[2]->lb_name->text = "Gathering";
  inner_->lb_name->text = "Battle 3";
  const std::pair<const char*, engine::Control*> found[] = {
      {"CTouchUI/CTouchPanelPrefab/scl_list[attack]/btn_go", rows_[1]->btn_go},
      {"CTouchUI/CTouchPanelPrefab/scl_list[Rally]/btn_go", rows_[0]->btn_go},  // the first that holds it
      {"CTouchUI/CTouchPanelPrefab/scl_list[Gathering]/btn_go", rows_[2]->btn_go},
      {"CTouchUI/CTouchPanelPrefab/scl_list[Battle]/btn_go", rows_[0]->btn_go},  // a row within the row
      {"CTouchUI/CTouchPanelPrefab/scl_list[Rally]/scl_inner[Battle]/lb_name", inner_->lb_name},
      {"CTouchUI/CTouchPanelPrefab/scl_list[1]/btn_go", rows_[1]->btn_go},  // a number stays an index
  };
  for (const auto& [path, control] : found) EXPECT_EQ(game::ui_touch::Lookup(path), control) << path;
  // A hidden label shows nothing; a text no row shows names none.
  rows_[1]->lb_name->visible = false;
  // Row 1 is still in the list, but its only label with the word is hidden, so the search passes
  // it by.
  EXPECT_EQ(game::ui_touch::Lookup("CTouchUI/CTouchPanelPrefab/scl_list[attack]/btn_go"), nullptr);
  EXPECT_EQ(game::ui_touch::Lookup("CTouchUI/CTouchPanelPrefab/scl_list[Convoy]/btn_go"), nullptr);
  // Empty brackets name no row, rather than falling to the first one.
  EXPECT_EQ(game::ui_touch::Lookup("CTouchUI/CTouchPanelPrefab/scl_list[]/btn_go"), nullptr);
}

TEST_F(UiTouchPaths, TheNamesOfAPathAreThoseItsPiecesGiveAndLeadBackToTheControl) {
  CTouchPanelPrefab& p = *screen_->panel;
  // A row is found by the list item it is bound to, just as a panel is by its layout.
  EXPECT_EQ(game::ui_touch::PieceOf(*p.ctrl_list), &p);
  EXPECT_EQ(game::ui_touch::PieceOf(*rows_[1]->ctrl_list), rows_[1]);
  EXPECT_EQ(game::ui_touch::ControlPart(*p.ctrl_list, *p.btn_close), "btn_close");
  EXPECT_EQ(game::ui_touch::ControlPart(*p.ctrl_list, *p.img_mark[0]), "img_mark[0]");
  // Control 3 has no declared field, so its id stands in for the name.
  EXPECT_EQ(game::ui_touch::ControlPart(*p.ctrl_list, *p.GetControl(3)), "3");
  // A row by its own name, unless it goes by its type name or another row is found by it first.
  rows_[2]->SetName("row_a");
  EXPECT_EQ(game::ui_touch::RowPart(&p, *p.scl_list, 0), "row_a");
  // Row 1 goes by its type name, which would not single it out, so list and index are used.
  EXPECT_EQ(game::ui_touch::RowPart(&p, *p.scl_list, 1), "scl_list[1]");
  // Row 2 is now called row_a too, but a lookup of that name ends at row 0, so the index has to
  // serve here as well.
  EXPECT_EQ(game::ui_touch::RowPart(&p, *p.scl_list, 2), "scl_list[2]");
  EXPECT_EQ(game::ui_touch::RowPart(rows_[0], *rows_[0]->scl_inner, 0), "inner_b");

  // A piece that is gone leaves a layout it was only bound to without a piece.
  test_support::TestPanel owner(screen_->gui_scene, "kept");
  {
    game::CPrefabGui gone("Gone");
    gone.LoadSpriteGui(owner.gui);
    EXPECT_EQ(game::ui_touch::PieceOf(*owner.gui), &gone);
  }
  EXPECT_EQ(game::ui_touch::PieceOf(*owner.gui), nullptr);

  // A tap by field name reaches the button.
  screen_->Init();
  int closed = 0;
  // The handler counts its calls, so the check below fails for a touch that is lost and also for
  // one delivered twice.
  p.SetButton(p.btn_close, [&](const engine::ControlInput&) { ++closed; });
  EXPECT_TRUE(game::ui_touch::Touch("CTouchUI/CTouchPanelPrefab/btn_close"));
  EXPECT_EQ(closed, 1);
}

}  // namespace
