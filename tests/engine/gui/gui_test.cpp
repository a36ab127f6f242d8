/*
 * Drives the GUI model of a real engine: layout and curve files are written to a temporary asset
 * root, loaded into a scene, and then touched, typed into, timed and animated. The fixture shares
 * one panel of seven controls, whose scroll list makes rows from templates. Time passes when a
 * test calls Advance, and work put off inside Call is done once that call ends, so tests look at
 * the state on both sides of each. Results are read back from the controls themselves, from
 * callback logs and from console lines.
 */
#include "engine/gui/gui.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/core/engine.h"
#include "support/temp_assets.h"

namespace {

using namespace ::testing;

class GuiModelTest : public ::testing::Test {
 protected:
  GuiModelTest() {
    // The file must exist before LoadLayout below reads it. Control ids need to be unique only
    // within their container: 1 and 2 stand both in the panel and in template 0, and 7 both in the
    // panel and in template 1.
    assets_.Write("/gui/panel.gui",
                  "<layout width=\"400\" height=\"300\">"
                  "<control id=\"1\" kind=\"label\" text=\"title\" x=\"10\" y=\"20\" width=\"100\" height=\"30\""
                  " align=\"right\"/>"
                  "<control id=\"2\" kind=\"button\" x=\"0\" y=\"0\" width=\"50\" height=\"20\"/>"
                  "<control id=\"3\" kind=\"edit\"/>"
                  "<control id=\"4\" kind=\"rich_label\"/>"
                  "<control id=\"5\" kind=\"scroll_list\">"
                  "  <template number=\"0\" width=\"300\" height=\"40\">"
                  "    <control id=\"1\" kind=\"label\" text=\"row\"/>"
                  "    <control id=\"2\" kind=\"button\"/>"
                  "  </template>"
                  "  <template number=\"1\" width=\"300\" height=\"60\">"
                  "    <control id=\"7\" kind=\"image\" image=\"/image/a.png\"/>"
                  "  </template>"
                  "</control>"
                  "<control id=\"6\" kind=\"progress_circle\"/>"
                  "<control id=\"7\" kind=\"particle\" image=\"/effect/x.par\" visible=\"false\"/>"
                  "</layout>");
    assets_.Write("/curve_anim/half.ca", "<curve duration=\"0.5\"/>");
    scene_ = eng_.gui().CreateScene("s");
    layout_ = scene_->LoadLayout("/gui/panel.gui", "panel");
    // A layout is hidden when loaded. Without this, touches would be refused and ShownText would
    // list nothing.
    layout_->SetVisible(true);
  }

  // The control is looked up anew on each call and dereferenced unchecked, so the id must be in
  // the panel and layout_ must point to a live layout. Tests that replace the panel have to set
  // layout_ again before using this.
  engine::Control& C(int id) { return *layout_->Find(id); }
  // Only a scroll list has a list() that is not null; control 5 is the panel's one.
  engine::ScrollList& List() { return *C(5).list(); }
  // The text of label 1 of each row, "" for rows without one.
  std::vector<std::string> RowTexts() {
    std::vector<std::string> out;
    for (int i = 0; i < List().Count(); ++i) {
      engine::Control* label = List().Get(i)->Find(1);
      out.push_back(label ? label->text : "");
    }
    return out;
  }

  // Declared before the engine because members are initialised in declaration order, and the
  // engine takes its resource root from here.
  test_support::TempAssets assets_;
  engine::Engine eng_{{.resource_root = assets_.root()}};
  // The scene and layout belong to the engine's GUI; these are plain pointers into it. They dangle
  // once the scene is destroyed or the layout is replaced.
  engine::Scene* scene_ = nullptr;
  engine::Layout* layout_ = nullptr;
};

TEST_F(GuiModelTest, LayoutFilesGiveKindsGeometryAndOrder) {
  ASSERT_NE(layout_, nullptr);
  // Only the panel's own controls are counted, not those inside the list's templates. ControlAt
  // goes by place in the file, counted from 0, so place 4 holds id 5 and place 7 is past the end.
  EXPECT_EQ(layout_->ControlCount(), 7u);
  EXPECT_EQ(layout_->ControlAt(4)->id, 5);
  EXPECT_EQ(layout_->ControlAt(7), nullptr);
  EXPECT_EQ(C(1).x, 10);
  EXPECT_EQ(C(1).width, 100);
  EXPECT_EQ(C(1).align, engine::TextAlign::Right);
  EXPECT_EQ(C(5).kind, engine::ControlKind::ScrollList);
  EXPECT_NE(C(5).list(), nullptr);
  EXPECT_EQ(C(1).list(), nullptr);
  EXPECT_EQ(C(6).kind, engine::ControlKind::ProgressCircle);
  EXPECT_FALSE(C(7).visible);
  // With a kind given, both id and kind must match: control 4 is found as a rich label but not as
  // a label.
  EXPECT_EQ(layout_->Find(4, engine::ControlKind::RichLabel), &C(4));
  EXPECT_EQ(layout_->Find(4, engine::ControlKind::Label), nullptr);
  EXPECT_EQ(eng_.gui().FindContainer(layout_->handle()), layout_);
}

TEST_F(GuiModelTest, LayoutFileFaultsAreOneLineAndNoLayout) {
  struct Bad {
    const char* bytes;
    const char* fault;
  };
  // Each file has one fault, paired with a part of the console line it must cause. A template
  // without a number counts as number 0, which is why the pair of an unnumbered template and
  // number 0 is a repeat.
  const Bad bad[] = {
      {"<layout><control id=\"1\" kind=\"label\" align=\"up\"/></layout>", "unknown alignment"},
      {"<layout><control id=\"1\" kind=\"label\"><template/></control></layout>", "no scroll list"},
      {"<layout><control id=\"1\" kind=\"label\" direction=\"vertical\"/></layout>", "a direction but is no scroll list"},
      {"<layout><control id=\"1\" kind=\"scroll_list\" direction=\"across\"/></layout>", "unknown direction"},
      {"<layout><control id=\"1\" kind=\"scroll_list\"><template number=\"x\"/></control></layout>",
       "numeric number"},
      {"<layout><control id=\"1\" kind=\"scroll_list\"><template/><template number=\"0\"/></control></layout>",
       "repeats template 0"},
      {"<layout><control id=\"1\" kind=\"scroll_list\"><template>"
       "<control id=\"1\" kind=\"label\"/><control id=\"1\" kind=\"label\"/></template></control></layout>",
       "repeated"},
  };
  int n = 0;
  for (const auto& b : bad) {
    std::string path = "/gui/bad" + std::to_string(n++) + ".gui";
    assets_.Write(path, b.bytes);
    EXPECT_EQ(scene_->LoadLayout(path, "bad"), nullptr) << b.bytes;
    EXPECT_TRUE(eng_.console().HasPart(b.fault)) << b.bytes;
  }
  // Templates nested past the limit.
  std::string deep = "<control id=\"1\" kind=\"label\"/>";
  // Each turn wraps the text in one more list and template, giving nine levels around the label.
  // Id 1 may be used at every level because each template is a container of its own.
  for (int i = 0; i < 9; ++i) deep = "<control id=\"1\" kind=\"scroll_list\"><template>" + deep + "</template></control>";
  assets_.Write("/gui/deep.gui", "<layout>" + deep + "</layout>");
  EXPECT_EQ(scene_->LoadLayout("/gui/deep.gui", "deep"), nullptr);
  EXPECT_TRUE(eng_.console().HasPart("nested too deep"));
  // Only the fixture's panel is left: a refused file adds no layout, not even an empty one.
  EXPECT_EQ(scene_->layouts().size(), 1u);
}

TEST_F(GuiModelTest, LayoutAndCurveFilesAreReadOnlyWhenRegularAndWithinTheLimit) {
  const std::filesystem::path root = assets_.root();
  std::filesystem::create_directories(root / "gui/folder.gui");
  // Opening a FIFO that has no writer normally blocks the reader, so a loader that did not look at
  // the file type first could hang here.
  ASSERT_EQ(::mkfifo((root / "gui/fifo.gui").c_str(), 0600), 0);
  // The link leads to a device that yields zero bytes without end. The file type has to be judged
  // by the link's target, as a size check alone would not stop the reading.
  std::filesystem::create_symlink("/dev/zero", root / "curve_anim/zero.ca");
  // Sparse files one byte over the limit; a well-formed start shows they are refused unread.
  for (const char* path : {"/gui/huge.gui", "/curve_anim/huge.ca"}) {
    assets_.Write(path, std::string(path).ends_with(".gui") ? "<layout/>" : "<curve duration=\"1\"/>");
    // Growing a file this way fills it with zeros without writing them out. The leading slash is
    // dropped by relative_path, since joining an absolute path to root would replace root
    // altogether.
    std::filesystem::resize_file(root / std::filesystem::path(path).relative_path(), engine::Gui::kMaxFileBytes + 1);
  }
  // The check below compares the whole console, so lines from earlier loading must not be in it.
  eng_.console().Clear();
  for (const char* path : {"/gui/folder.gui", "/gui/fifo.gui", "/gui/huge.gui"})
    EXPECT_EQ(scene_->LoadLayout(path, "x"), nullptr) << path;
  for (const char* path : {"/curve_anim/zero.ca", "/curve_anim/huge.ca"})
    EXPECT_FALSE(eng_.gui().LoadCurveDuration(path).has_value()) << path;
  EXPECT_THAT(eng_.console().Lines(),
              ::testing::ElementsAre("gui: layout \"/gui/folder.gui\" not read: a folder",
                                     "gui: layout \"/gui/fifo.gui\" not read: not a regular file",
                                     "gui: layout \"/gui/huge.gui\" not read: larger than 4194304 bytes",
                                     "gui: curve \"/curve_anim/zero.ca\" not read: not a regular file",
                                     "gui: curve \"/curve_anim/huge.ca\" not read: larger than 4194304 bytes"));

  // At the limit the file is read.
  std::string at_limit = "<curve duration=\"1.5\"/>";
  // Blanks after the closing tag are harmless in XML, so they pad the curve to exactly 4194304
  // bytes. That size is accepted and one byte more is refused, which fixes the limit as inclusive.
  at_limit.resize(engine::Gui::kMaxFileBytes, ' ');
  assets_.Write("/curve_anim/at_limit.ca", at_limit);
  EXPECT_EQ(eng_.gui().LoadCurveDuration("/curve_anim/at_limit.ca"), 1.5);
  EXPECT_EQ(scene_->layouts().size(), 1u);
}

TEST_F(GuiModelTest, LoadingUnderATakenNameReplacesTheLayout) {
  // The changed text serves as a marker: finding "title" again proves that the layout was built
  // anew from its file. The new one is also hidden, although the one it replaced was showing.
  C(1).text = "changed";
  engine::Layout* again = scene_->LoadLayout("/gui/panel.gui", "panel");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(scene_->layouts().size(), 1u);
  EXPECT_EQ(again->Find(1)->text, "title");
  EXPECT_FALSE(again->visible());
  // A load that fails keeps the layout there.
  EXPECT_EQ(scene_->LoadLayout("/gui/missing.gui", "panel"), nullptr);
  EXPECT_EQ(scene_->FindLayout("panel"), again);
}

TEST_F(GuiModelTest, LayoutOrderFrontBackAndOneBack) {
  engine::Layout* b = scene_->LoadLayout("/gui/panel.gui", "b");
  engine::Layout* c = scene_->LoadLayout("/gui/panel.gui", "c");
  // The scene keeps its layouts from back to front: the first name is the rearmost and the last is
  // in front. Moving one back swaps a layout with the one before it, so c, b, panel becomes c,
  // panel, b.
  auto order = [&] {
    std::vector<std::string> names;
    for (const auto& l : scene_->layouts()) names.push_back(l->name());
    return names;
  };
  EXPECT_THAT(order(), ElementsAre("panel", "b", "c"));
  scene_->MoveToFront(layout_);
  EXPECT_THAT(order(), ElementsAre("b", "c", "panel"));
  scene_->MoveToBack(c);
  EXPECT_THAT(order(), ElementsAre("c", "b", "panel"));
  scene_->MoveOneBack(layout_);
  EXPECT_THAT(order(), ElementsAre("c", "panel", "b"));
  scene_->MoveOneBack(c);  // already at the back
  EXPECT_THAT(order(), ElementsAre("c", "panel", "b"));
  (void)b;
}

TEST_F(GuiModelTest, ScrollListRowsComeFromTemplatesAndMoveAsAsked) {
  engine::ScrollList& list = List();
  // Insert takes the place and the template number and returns the place, or -1 when refused. The
  // third call pushes the earlier rows along, so the order becomes two rows of template 0 followed
  // by one of template 1.
  EXPECT_EQ(list.Insert(0, 0), 0);
  EXPECT_EQ(list.Insert(1, 1), 1);
  EXPECT_EQ(list.Insert(0, 0), 0);
  List().Get(0)->Find(1)->text = "first";
  EXPECT_THAT(RowTexts(), ElementsAre("first", "row", ""));
  EXPECT_EQ(list.Get(2)->Find(7)->image, "/image/a.png");
  EXPECT_EQ(list.Get(2)->template_number(), 1);
  EXPECT_EQ(list.Get(0)->width(), 300);
  // Refused: unknown template, index out of range.
  EXPECT_EQ(list.Insert(0, 9), -1);
  // With three rows, place 3 would append and place 4 would leave a gap, so 4 is refused. A
  // refused insert leaves the count as it was.
  EXPECT_EQ(list.Insert(4, 0), -1);
  EXPECT_EQ(list.Insert(-1, 0), -1);
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Get(3), nullptr);

  // The row's address is kept to show that reordering moves rows without making them again.
  // IndexOf then follows this same row from place 1 to place 2.
  const engine::ListItem* second = list.Get(1);
  EXPECT_EQ(list.IndexOf(second), 1);
  EXPECT_EQ(list.IndexOf(layout_), -1);
  // Entry i names the old place of the row that goes to place i. With 2, 0, 1 the last row comes
  // first and the other two move down by one.
  EXPECT_TRUE(list.Rearrange({2, 0, 1}));
  EXPECT_THAT(RowTexts(), ElementsAre("", "first", "row"));
  EXPECT_EQ(list.IndexOf(second), 2);
  // The order must name each row exactly once. The four refused ones are too short, repeat a row,
  // go past the end and go below zero; each leaves the rows where they were.
  for (const std::vector<int>& bad : std::vector<std::vector<int>>{{0, 1}, {0, 0, 1}, {0, 1, 3}, {-1, 0, 1}})
    EXPECT_FALSE(list.Rearrange(bad));
  EXPECT_THAT(RowTexts(), ElementsAre("", "first", "row"));

  // The handle has to be read before the removal, because afterwards place 0 belongs to another
  // row. Two rows are then left, so removing place 2 fails.
  const uint64_t gone = list.Get(0)->handle();
  EXPECT_TRUE(list.Remove(0));
  EXPECT_FALSE(list.Remove(2));
  EXPECT_EQ(eng_.gui().FindContainer(gone), nullptr);
  EXPECT_THAT(RowTexts(), ElementsAre("first", "row"));
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

// A layout stands where its file places it on the design screen; a row where its list stands
// it, whatever its template says: one after another, a vertical list's side by side while they
// fit its width, a horizontal list's in one line, and a row of no size takes no room.
TEST_F(GuiModelTest, LayoutsStandAtTheirPlaceAndListsStandTheirRows) {
  assets_.Write("/gui/placed.gui",
                "<layout x=\"30\" y=\"40\" width=\"400\" height=\"300\">"
                "<control id=\"1\" kind=\"scroll_list\" width=\"100\" height=\"50\">"
                "  <template number=\"0\" x=\"7\" y=\"9\" width=\"40\" height=\"10\"/>"
                "  <template number=\"1\" width=\"100\" height=\"20\"/>"
                "</control>"
                "<control id=\"2\" kind=\"scroll_list\" direction=\"horizontal\" width=\"100\" height=\"50\">"
                "  <template number=\"0\" width=\"40\" height=\"10\"/>"
                "  <template number=\"1\" width=\"100\" height=\"20\"/>"
                "</control>"
                "</layout>");
  engine::Layout* placed = scene_->LoadLayout("/gui/placed.gui", "placed");
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->x(), 30);
  EXPECT_EQ(placed->y(), 40);
  EXPECT_EQ(layout_->x(), 0) << "a file without a place stands at the corner";
  using Places = std::vector<std::pair<double, double>>;
  const auto places = [](const engine::ScrollList& list) {
    Places out;
    for (int i = 0; i < list.Count(); ++i) out.emplace_back(list.Get(i)->x(), list.Get(i)->y());
    return out;
  };
  engine::ScrollList& down = *placed->Find(1)->list();
  engine::ScrollList& across = *placed->Find(2)->list();
  EXPECT_EQ(down.direction(), engine::ListDirection::Vertical);
  EXPECT_EQ(across.direction(), engine::ListDirection::Horizontal);
  for (engine::ScrollList* list : {&down, &across})
    for (int t : {0, 0, 1, 0, 0, 0}) list->Insert(list->Count(), t);
  // Two rows of 40 fill 80 of the width of 100, so the row of 100 starts a new line at y 10. It is
  // 20 high, which puts the next pair at y 30, and the last row would need 120 and wraps to y 40.
  // The content ends at 40 + 10 = 50.
  EXPECT_EQ(places(down), (Places{{0, 0}, {40, 0}, {0, 10}, {0, 30}, {40, 30}, {0, 40}}));
  // Each x is the sum of the widths before it, going on past the list's own width of 100 without
  // wrapping. The content is as high as the tallest row, 20.
  EXPECT_EQ(places(across), (Places{{0, 0}, {40, 0}, {80, 0}, {180, 0}, {220, 0}, {260, 0}}));
  EXPECT_EQ(down.ContentHeight(), 50);
  EXPECT_EQ(across.ContentHeight(), 20);

  // A row collapsed to no width takes no room, and grows back into its place.
  down.Get(2)->SetSize(0, 20);
  across.Get(2)->SetSize(0, 20);
  // The collapsed row stands at 80, where it would have followed the first pair. Its height of 20
  // does not count either: the next line starts at y 10, below rows that are 10 high.
  EXPECT_EQ(places(down), (Places{{0, 0}, {40, 0}, {80, 0}, {0, 10}, {40, 10}, {0, 20}}));
  EXPECT_EQ(places(across), (Places{{0, 0}, {40, 0}, {80, 0}, {80, 0}, {120, 0}, {160, 0}}));
  EXPECT_EQ(down.ContentHeight(), 30);
  down.Get(2)->SetSize(100, 20);
  EXPECT_EQ(places(down), (Places{{0, 0}, {40, 0}, {0, 10}, {0, 30}, {40, 30}, {0, 40}}));
  // The rows close up when one goes and follow a new order.
  EXPECT_TRUE(down.Remove(2));
  EXPECT_EQ(places(down), (Places{{0, 0}, {40, 0}, {0, 10}, {40, 10}, {0, 20}}));
  const engine::ListItem* first = down.Get(0);
  // The first row goes to the end and the others move up. All five rows have the same size, so the
  // places stay the same, and only the row's index and its y of 20 show that it moved.
  EXPECT_TRUE(down.Rearrange({1, 2, 3, 4, 0}));
  EXPECT_EQ(places(down), (Places{{0, 0}, {40, 0}, {0, 10}, {40, 10}, {0, 20}}));
  EXPECT_EQ(down.IndexOf(first), 4);
  EXPECT_EQ(first->y(), 20);
  down.Clear();
  EXPECT_EQ(down.ContentHeight(), 0);
}

// Rows come and go in any order: every live one is found by its handle, a removed one never,
// however many went before it.
TEST_F(GuiModelTest, ContainersAreFoundByHandleWhileRowsComeAndGo) {
  engine::ScrollList& list = List();
  std::vector<std::pair<uint64_t, const engine::ListItem*>> rows;
  for (int i = 0; i < 40; ++i) {
    const int at = list.Insert(list.Count(), 0);
    ASSERT_EQ(at, i);
    rows.emplace_back(list.Get(at)->handle(), list.Get(at));
  }
  std::vector<uint64_t> removed;
  // Every third row from the back, then every other of the rest from the front: the holes pass
  // half of the registry on the way, so it packs while rows stand on both sides.
  for (int i = list.Count() - 1; i >= 0; i -= 3) {
    // The handle is noted while the row still exists. Going from 39 down to 0 in steps of three
    // removes 14 of the 40 rows, and working from the back keeps the lower indexes valid.
    removed.push_back(list.Get(i)->handle());
    ASSERT_TRUE(list.Remove(i));
  }
  // The next row slides into place i before i grows, so it is skipped and every other row goes. Of
  // the 26 rows left, 13 are removed and 13 stay, which makes 27 of 40 gone.
  for (int i = 0; i < list.Count(); ++i) {
    removed.push_back(list.Get(i)->handle());
    ASSERT_TRUE(list.Remove(i));
  }
  for (uint64_t handle : removed) EXPECT_EQ(eng_.gui().FindContainer(handle), nullptr) << handle;
  ASSERT_GT(list.Count(), 0);
  for (int i = 0; i < list.Count(); ++i) EXPECT_EQ(eng_.gui().FindContainer(list.Get(i)->handle()), list.Get(i));
  EXPECT_EQ(eng_.gui().FindContainer(layout_->handle()), layout_);
  // A row made after the removals is found too, and its handle is new.
  ASSERT_GE(list.Insert(0, 0), 0);
  // Handles grow and are not given out again: the new row's is above that of the last row made. An
  // old handle therefore can't come to name a newer row.
  EXPECT_GT(list.Get(0)->handle(), rows.back().first);
  EXPECT_EQ(eng_.gui().FindContainer(list.Get(0)->handle()), list.Get(0));
  list.Clear();
  for (const auto& [handle, row] : rows) EXPECT_EQ(eng_.gui().FindContainer(handle), nullptr);
}

TEST_F(GuiModelTest, RowTemplatesRegisteredAtRunTimeReplaceOnlyLaterRows) {
  assets_.Write("/gui/row_a.gui", "<layout width=\"10\" height=\"5\"><control id=\"1\" kind=\"label\" text=\"a\"/></layout>");
  assets_.Write("/gui/row_b.gui", "<layout width=\"20\" height=\"6\"><control id=\"1\" kind=\"label\" text=\"b\"/></layout>");
  engine::ScrollList& list = List();
  EXPECT_FALSE(list.HasTemplate(4));
  // The second argument is a layout file whose content becomes the template. Registering number 4
  // again later changes what new rows are made from, while the row already standing keeps the text
  // "a".
  EXPECT_TRUE(list.SetTemplate(4, "/gui/row_a.gui"));
  list.Insert(0, 4);
  EXPECT_TRUE(list.SetTemplate(4, "/gui/row_b.gui"));
  list.Insert(1, 4);
  EXPECT_THAT(RowTexts(), ElementsAre("a", "b"));
  EXPECT_EQ(list.Get(1)->height(), 6);
  // A file that can't be loaded leaves the number unregistered, so inserting a row with it is
  // refused like any unknown template.
  EXPECT_FALSE(list.SetTemplate(5, "/gui/missing.gui"));
  EXPECT_FALSE(list.HasTemplate(5));
  EXPECT_EQ(list.Insert(2, 5), -1);
}

// A control's token lives as long as the control, however often it is asked for; the row
// templates of a layout stay usable after another layout of the same file is gone.
TEST_F(GuiModelTest, ControlTokensAndTemplatesOutliveWhatTheyAreTakenFrom) {
  engine::Layout* other = scene_->LoadLayout("/gui/panel.gui", "other");
  ASSERT_NE(other, nullptr);
  // A weak pointer does not keep the token alive, so its expiry shows that the control has gone
  // without touching the control itself. The two tokens taken from control 2 must expire together.
  const std::weak_ptr<const int> first = other->Find(2)->alive();
  const std::weak_ptr<const int> again = other->Find(2)->alive();
  // Taken from the fixture's own panel, loaded from the same file, to show that unloading "other"
  // ends only the tokens of its own controls.
  const std::weak_ptr<const int> row = layout_->Find(2)->alive();
  EXPECT_FALSE(first.expired());
  EXPECT_FALSE(again.expired());
  engine::ScrollList& list = *other->Find(5)->list();
  ASSERT_EQ(list.Insert(0, 1), 0);
  EXPECT_TRUE(scene_->UnloadLayout("other"));
  EXPECT_TRUE(first.expired());
  EXPECT_TRUE(again.expired());
  EXPECT_FALSE(row.expired());
  ASSERT_EQ(List().Insert(0, 1), 0);
  ASSERT_EQ(List().Insert(1, 0), 1);
  EXPECT_EQ(List().Get(0)->height(), 60);
  EXPECT_EQ(List().Get(0)->Find(7)->image, "/image/a.png");
  EXPECT_THAT(RowTexts(), ElementsAre("", "row"));
}

TEST_F(GuiModelTest, ScenesAreInitialisedAfterTheCallThatMadeThem) {
  std::vector<std::string> log;
  eng_.Call("make", [&] {
    engine::Scene* t = eng_.gui().CreateScene("t");
    t->SetInitCallback([&] { log.push_back("init"); });
    log.push_back("made");
    // Initialising waits until the outer call ends, which leaves the code that made the scene time
    // to set its callback and finish its work.
    EXPECT_FALSE(t->initialised());
  });
  EXPECT_THAT(log, ElementsAre("made", "init"));
  // A callback set after the scene is initialised is called once, after the current call.
  engine::Scene* t = eng_.gui().FindScene("t");
  eng_.Call("late", [&] {
    t->SetInitCallback([&] { log.push_back("late"); });
    log.push_back("set");
  });
  EXPECT_THAT(log, ElementsAre("made", "init", "set", "late"));
  // A scene destroyed before it is initialised reports nothing.
  eng_.Call("gone", [&] {
    eng_.gui().CreateScene("u")->SetInitCallback([&] { log.push_back("u"); });
    eng_.gui().DestroyScene("u");
  });
  EXPECT_EQ(log.size(), 4u);
  // Initialising every scene reports again, after the call that asks for it.
  eng_.Call("enter game", [&] {
    // Scene "t" reports through the callback set last, so "late" is logged and "init" is not. The
    // fixture's scene has no callback and "u" is gone, which leaves one new entry.
    eng_.gui().InitAllScenes();
    log.push_back("asked");
  });
  EXPECT_THAT(log, ElementsAre("made", "init", "set", "late", "asked", "late"));
}

TEST_F(GuiModelTest, SceneTimersTickWithRunningTimeAndStopWithTheirScene) {
  struct Tick {
    engine::TimerId id;
    double since, running, ticks;
  };
  std::vector<Tick> ticks;
  scene_->SetTimerCallback([&](engine::TimerId id, double since, double running, double n, double) {
    ticks.push_back({id, since, running, n});
  });
  // A second passes before any timer exists. The running times below start from 0 all the same,
  // which shows that they count from the timer's creation and not from the engine's start.
  eng_.Advance(1);
  // The second argument is the number of calls, with -1 for no end. The timer of 0.5 therefore
  // ticks once and is gone, while the one of 0.3 goes on until it is destroyed.
  engine::TimerId once = scene_->CreateTimer(0.5, 1, true, false);
  engine::TimerId rep = scene_->CreateTimer(0.3, -1, false, true);
  EXPECT_TRUE(scene_->timers().at(once).game_rate);
  EXPECT_TRUE(scene_->timers().at(rep).flag4);
  eng_.Advance(1);
  ASSERT_EQ(ticks.size(), 4u);  // 0.3, 0.5 (once), 0.6, 0.9
  // One Advance covers several ticks, and both timers report in the order they fall due: 0.3, 0.5,
  // 0.6, 0.9. Index 1 is therefore the single call and index 3 the third call of the repeating
  // timer.
  EXPECT_EQ(ticks[1].id, once);
  EXPECT_DOUBLE_EQ(ticks[1].running, 0.5);
  EXPECT_FALSE(scene_->HasTimer(once));
  EXPECT_DOUBLE_EQ(ticks[3].running, 0.9);
  EXPECT_DOUBLE_EQ(ticks[3].ticks, 3);
  // The time since the last tick may be a difference of rounded sums, so it is compared with a
  // tolerance.
  EXPECT_NEAR(ticks[3].since, 0.3, 1e-9);
  scene_->DestroyTimer(rep);
  eng_.Advance(1);
  EXPECT_EQ(ticks.size(), 4u);
  scene_->CreateTimer(0.1, -1, true, false);
  // Destroying the scene takes its timers with it: no tick arrives in the next second and the
  // engine's timer count is back to 0.
  eng_.gui().DestroyScene("s");
  eng_.Advance(1);
  EXPECT_EQ(ticks.size(), 4u);
  EXPECT_EQ(eng_.timers().Count(), 0u);
}

TEST_F(GuiModelTest, HigherPriorityReceiversHearAnEventFirst) {
  std::vector<std::string> heard;
  // The scenes register in the order low, high, mid, low2. Priorities 5, 1, 0, 0 then decide who
  // hears first, and the two that share 0 keep the order in which they registered.
  for (auto [name, prio] : {std::pair{"low", 0}, {"high", 5}, {"mid", 1}, {"low2", 0}}) {
    engine::Scene* s = eng_.gui().CreateScene(name);
    std::string n = name;
    s->SetEventCallback([&heard, n](int, const engine::EventArgs&) { heard.push_back(n); });
    s->RegisterEvent(42, false, prio);
  }
  eng_.events().Raise(42);
  EXPECT_THAT(heard, ElementsAre("high", "mid", "low", "low2"));
}

TEST_F(GuiModelTest, CurveAnimationsFinishAfterTheirLengthUnlessLoopedOrStopped) {
  engine::Control& label = C(1);
  std::vector<int> finished;
  label.on_curve_finish = [&](engine::Control&, int index) { finished.push_back(index); };
  // A curve whose file is missing gets -1 and takes no index, so the first good one is still 0.
  // The same file may be added twice under two indexes.
  EXPECT_EQ(label.AddCurve("/curve_anim/missing.ca", engine::CurveKind::Plain), -1);
  EXPECT_TRUE(eng_.console().HasPart("/curve_anim/missing.ca"));
  const int a = label.AddCurve("/curve_anim/half.ca", engine::CurveKind::FadeIn);
  const int b = label.AddCurve("/curve_anim/half.ca", engine::CurveKind::Plain);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(label.CurveDuration(b), 0.5);
  EXPECT_EQ(label.CurveDuration(2), std::nullopt);

  label.PlayCurve(a, false, false);
  EXPECT_EQ(label.playing_curve(), a);
  eng_.Advance(0.4);
  EXPECT_TRUE(finished.empty());
  label.PlayCurve(b, false, false);  // replaces the running one
  // By now 0.8 seconds have passed since the first curve started, more than its 0.5. Nothing is
  // reported because the second curve took its place and has run only 0.4; the next 0.1 completes
  // it.
  eng_.Advance(0.4);
  EXPECT_TRUE(finished.empty());
  eng_.Advance(0.1);
  EXPECT_THAT(finished, ElementsAre(b));
  EXPECT_EQ(label.playing_curve(), std::nullopt);

  label.PlayCurve(a, true, false);
  // Five seconds are ten lengths of the curve, yet a looped one reports no finish. Stopping a
  // curve by hand reports none either, so the count stays at 1.
  eng_.Advance(5);
  EXPECT_EQ(finished.size(), 1u);
  label.PlayCurve(a, false, false);
  label.StopCurve();
  eng_.Advance(1);
  EXPECT_EQ(finished.size(), 1u);
  // A control destroyed while its animation runs reports nothing.
  label.PlayCurve(a, false, false);
  // This has to come last: the control behind label goes with its scene and must not be used
  // afterwards.
  eng_.gui().DestroyScene("s");
  eng_.Advance(1);
  EXPECT_EQ(finished.size(), 1u);
}

TEST_F(GuiModelTest, DramasRunTheirNodesInTurnAndEndOnce) {
  engine::Dramas& dramas = eng_.gui().dramas();
  const uint64_t h = layout_->handle();
  int ended = 0;
  const int id = dramas.New();
  // A node names its container, its control, the wait before it, the action and the action's
  // arguments. This one takes control 1 to 70, 80 in 0.5 seconds, after a delay of 0.1 that adds
  // to the wait.
  dramas.AddNode(id, {h, 1, 0.2, "control_static_moving", "0;0;70;80;0.5;0.1"});
  // Flying moves controls by an offset instead of to a place: 1 and 2 shift by 5 and -5 over 0.3
  // seconds. Control 1 goes from x 70 to 75, and control 2 from y 0 to -5.
  dramas.AddNode(id, {h, 0, 0.5, "controls_flying", "5;-5;0.3;2;1;2"});
  // An action with no known name changes nothing but still counts as run, so the drama gets past
  // it and ends.
  dramas.AddNode(id, {h, 2, 0.0, "anything", ""});
  dramas.SetEndCallback(id, [&] { ++ended; });
  dramas.Play(id);
  EXPECT_TRUE(dramas.Exists(id));
  // The first node is done at 0.2 + 0.1 + 0.5 = 0.8 seconds. Stopping at 0.79 shows that a node is
  // listed only when it has finished, not when it starts.
  eng_.Advance(0.79);
  EXPECT_TRUE(dramas.ran().empty());
  eng_.Advance(0.02);  // 0.2 wait + 0.1 delay + 0.5 move
  ASSERT_EQ(dramas.ran().size(), 1u);
  EXPECT_EQ(C(1).x, 70);
  EXPECT_EQ(C(1).y, 80);
  eng_.Advance(0.8);  // 0.5 wait + 0.3 flight
  ASSERT_EQ(dramas.ran().size(), 3u);
  EXPECT_EQ(C(1).x, 75);
  EXPECT_EQ(C(2).y, -5);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(dramas.Exists(id));

  // Finishing at once runs what is left and skips the end callback.
  const int fast = dramas.New();
  dramas.AddNode(fast, {h, 1, 10, "control_static_moving", "0;0;1;2;1;0"});
  dramas.SetEndCallback(fast, [&] { ++ended; });
  dramas.Play(fast);
  // The control jumps to its final place although the wait of 10 seconds has not begun to pass.
  // Advancing 20 seconds afterwards shows that nothing of the drama is still pending.
  dramas.FastFinish(fast);
  EXPECT_FALSE(dramas.Exists(fast));
  EXPECT_EQ(C(1).x, 1);
  eng_.Advance(20);
  EXPECT_EQ(ended, 1);
  // The list of nodes run grows across dramas: three from the first and one from the second.
  EXPECT_EQ(dramas.ran().size(), 4u);
}

TEST_F(GuiModelTest, DramaNodesShowHideFireAndPlayCurves) {
  engine::Dramas& dramas = eng_.gui().dramas();
  const uint64_t h = layout_->handle();
  const int id = dramas.New();
  dramas.AddNode(id, {h, 1, 0, "visible", "0"});
  dramas.AddNode(id, {h, 7, 0, "visible", "1"});
  dramas.AddNode(id, {h, 7, 0, "par_fire", ""});
  dramas.AddNode(id, {h, 2, 0.1, "curve_anim", "/curve_anim/half.ca;1"});
  dramas.AddNode(id, {h, 1, 0, "par_fire", ""});  // not a particle
  // Control -1 names nothing; the node is only a pause. It keeps the second curve for control 2
  // back by 0.2 seconds, so the first playing can be checked before it.
  dramas.AddNode(id, {h, -1, 0.2, "empty", ""});
  dramas.AddNode(id, {h, 2, 0, "curve_anim", "/curve_anim/half.ca"});
  dramas.AddNode(id, {h, 3, 0, "curve_anim", "/curve_anim/none.ca;1"});
  dramas.Play(id);
  EXPECT_TRUE(C(1).visible);  // nodes run on the runner's next update
  // No time needs to pass: this update runs every node with a wait of 0 up to the first one that
  // has a wait.
  eng_.Advance(0);
  EXPECT_FALSE(C(1).visible);
  EXPECT_TRUE(C(7).visible);
  EXPECT_TRUE(C(7).fired);
  EXPECT_FALSE(C(1).fired);
  EXPECT_FALSE(C(2).playing_curve().has_value());
  eng_.Advance(0.1);
  EXPECT_EQ(C(2).playing_curve(), 0);
  EXPECT_TRUE(C(2).curve_keeps_end()) << "\";1\" keeps the last pose";
  eng_.Advance(0.2);
  EXPECT_FALSE(dramas.Exists(id));
  ASSERT_EQ(C(2).curves().size(), 1u);  // the same file played again
  EXPECT_EQ(C(2).playing_curve(), 0);
  EXPECT_FALSE(C(2).curve_keeps_end()) << "without the suffix the pose is reset";
  // A missing curve file adds no curve to the control and only leaves a console line. The drama
  // still comes to its end.
  EXPECT_TRUE(C(3).curves().empty());
  EXPECT_TRUE(eng_.console().Has("gui: curve \"/curve_anim/none.ca\" not found"));
  eng_.Advance(0.5);
  EXPECT_FALSE(C(2).playing_curve().has_value());
}

TEST_F(GuiModelTest, TouchesReachMouseAndEventCallbacksOnlyWhenTheControlTakesInput) {
  engine::Control& button = C(2);
  std::vector<std::string> log;
  button.on_mouse = [&](engine::Control&, const engine::ControlInput& in) {
    log.push_back("mouse " + std::to_string(static_cast<int>(in.action)) + " " + std::to_string(int(in.x)));
  };
  button.on_event = [&](engine::Control&, const engine::ControlInput& in) {
    log.push_back("event " + std::to_string(static_cast<int>(in.event)));
  };
  button.sound = "/sound/button_1.wav";
  // A touch is a press and a release at the middle of the control, x 25 for a width of 50,
  // followed by the event. The sound is played once for the whole touch.
  EXPECT_TRUE(eng_.gui().Touch(button));
  EXPECT_THAT(log, ElementsAre("mouse 1 25", "mouse 2 25", "event 1"));
  EXPECT_THAT(eng_.audio().Calls(), ElementsAre("Play /sound/button_1.wav -1 once 1"));
  // A move sends only the mouse callback, at the place given, and no event follows it.
  EXPECT_TRUE(eng_.gui().Press(button, engine::MouseAction::Move, 3, 4));
  EXPECT_EQ(log.back(), "mouse 3 3");

  log.clear();
  // From here each condition is broken alone and put right before the next: the control disabled,
  // the control hidden, its layout hidden, a network mask open. One left broken would hide the
  // effect of those after it.
  button.enabled = false;
  EXPECT_FALSE(eng_.gui().Touch(button));
  button.enabled = true;
  button.visible = false;
  EXPECT_FALSE(eng_.gui().Touch(button));
  button.visible = true;
  layout_->SetVisible(false);
  EXPECT_FALSE(eng_.gui().Touch(button));
  layout_->SetVisible(true);
  eng_.net().OpenMask(7);
  EXPECT_FALSE(eng_.gui().Touch(button));
  eng_.net().CloseMask(7);
  EXPECT_TRUE(log.empty());

  // Rows take input while their list shows.
  List().Insert(0, 0);
  engine::Control& row_button = *List().Get(0)->Find(2);
  row_button.on_event = [&](engine::Control&, const engine::ControlInput&) { log.push_back("row"); };
  // The row's button is itself visible and enabled. It is refused because the list that holds its
  // row is hidden, so the check has to go up through the containers.
  C(5).visible = false;
  EXPECT_FALSE(eng_.gui().Touch(row_button));
  C(5).visible = true;
  EXPECT_TRUE(eng_.gui().Touch(row_button));
  EXPECT_THAT(log, ElementsAre("row"));
}

TEST_F(GuiModelTest, ACallbackMayDestroyItsOwnControl) {
  int events = 0;
  C(2).on_mouse = [&](engine::Control&, const engine::ControlInput& in) {
    // The scene goes while the press is still being handled. Touch must notice this before it
    // sends the release and the event, and it still returns true because the press was taken.
    if (in.action == engine::MouseAction::Down) eng_.gui().DestroyScene("s");
  };
  C(2).on_event = [&](engine::Control&, const engine::ControlInput&) { ++events; };
  EXPECT_TRUE(eng_.gui().Touch(C(2)));
  EXPECT_EQ(events, 0);
  // The scene is looked up by name because scene_, layout_ and C() point to what has just been
  // destroyed.
  EXPECT_EQ(eng_.gui().FindScene("s"), nullptr);
}

TEST_F(GuiModelTest, TypingAndLinkTapsReachTheirCallbacks) {
  std::vector<std::string> log;
  C(3).on_event = [&](engine::Control& c, const engine::ControlInput& in) {
    // The control already holds the new text when the event arrives, so a callback may read it
    // from there.
    log.push_back(c.text + (in.event == engine::GuiEvent::TextChanged ? " changed" : " ?"));
  };
  C(4).on_link = [&](engine::Control&, const engine::LinkInput& in) { log.push_back("link " + in.link); };
  EXPECT_TRUE(eng_.gui().TypeText(C(3), "hello"));
  // Typing works on an edit only, and link taps on a rich label only. A refused one leaves the
  // text alone, as the last check shows for control 1.
  EXPECT_FALSE(eng_.gui().TypeText(C(1), "not an edit"));
  EXPECT_TRUE(eng_.gui().TapLink(C(4), {"player:7", "Bob", 0, 0}));
  EXPECT_FALSE(eng_.gui().TapLink(C(3), {}));
  EXPECT_THAT(log, ElementsAre("hello changed", "link player:7"));
  EXPECT_EQ(C(1).text, "title");
}

TEST_F(GuiModelTest, EditsReportTheStartAndEndOfEditingAndKeepTheirLimit) {
  std::vector<std::string> log;
  C(3).on_edit = [&](engine::Control& c, const engine::ControlInput& in) {
    log.push_back((in.event == engine::GuiEvent::EditBegin ? "begin " : in.event == engine::GuiEvent::EditEnd ? "end " : "? ") +
                  c.text);
    EXPECT_EQ(in.action, engine::MouseAction::Up);
  };
  C(3).on_event = [&](engine::Control& c, const engine::ControlInput&) { log.push_back("changed " + c.text); };
  C(3).text = "old";
  EXPECT_TRUE(eng_.gui().TypeText(C(3), "new"));
  // Typing is a whole editing session: the start is reported with the old text still in place, and
  // the change and the end with the new text.
  EXPECT_THAT(log, ElementsAre("begin old", "changed new", "end new"));

  // The limit counts characters, not bytes. Two Chinese characters and "ab" make four characters
  // in 8 bytes, and of five emoji four are kept, in 16 bytes. The literals are split before "abc"
  // because its letters would otherwise be read as part of the hex escape.
  const std::pair<std::string, std::string> cut[] = {
      {"abcdef", "abcd"}, {"ab", "ab"}, {"\xE4\xB8\xAD\xE6\x96\x87" "abc", "\xE4\xB8\xAD\xE6\x96\x87" "ab"},
      {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80",
       "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"},
      {"", ""}};
  C(3).max_chars = 4;
  for (const auto& [typed, kept] : cut) {
    eng_.gui().TypeText(C(3), typed);
    EXPECT_EQ(C(3).text, kept) << typed;
  }
  // An edit that goes away when its editing starts takes nothing more.
  C(3).on_edit = [&](engine::Control&, const engine::ControlInput&) { scene_->LoadLayout("/gui/panel.gui", "panel"); };
  // The callback replaces the panel, and the edit goes with it. Typing still counts as done, but
  // nothing may be written to the old control, and the new one under the same name stays empty.
  EXPECT_TRUE(eng_.gui().TypeText(C(3), "gone"));
  // The panel was replaced above, so the pointer has to be fetched again before C() is used.
  layout_ = scene_->FindLayout("panel");
  EXPECT_EQ(C(3).text, "");
}

TEST(EngineClipboard, ReadsAnswerOnTheNextFrameWithStatusAndText) {
  engine::Engine eng({});
  std::vector<std::string> answers;
  auto read = [&] {
    eng.clipboard().Read([&](int status, const std::string& text) {
      answers.push_back(std::to_string(status) + " " + text);
    });
  };
  eng.clipboard().SetText("CODE ABC23456789");
  read();
  // Reading never answers within the call itself; Advance(0) brings the answer without any time
  // passing.
  EXPECT_TRUE(answers.empty());
  eng.Advance(0);
  // A failure gives its own number as the status and an empty text, although the clipboard still
  // holds the code set before. Failed reads are counted as well.
  eng.clipboard().SetFailure(5);
  read();
  eng.Advance(0);
  EXPECT_THAT(answers, ElementsAre("0 CODE ABC23456789", "5 "));
  EXPECT_EQ(eng.clipboard().reads(), 2);
}

TEST_F(GuiModelTest, ShownTextListsWhatVisibleLayoutsShow) {
  C(3).text = "typed";
  C(6).progress = 0.25;
  List().Insert(0, 0);
  List().Insert(1, 1);
  // This layout is never made visible, so none of its texts is listed. Controls of the shown panel
  // with nothing to show are left out too, such as the button and the hidden particle.
  scene_->LoadLayout("/gui/panel.gui", "hidden");
  EXPECT_THAT(eng_.gui().ShownText(),
              ElementsAre("s/panel/1: title", "s/panel/3: typed", "s/panel/5[0]/1: row", "s/panel/5[1]/7: /image/a.png",
                          "s/panel/6: 0.25"));
}

TEST_F(GuiModelTest, ALanguageChangeShowsLayoutTextsAnewButKeepsWhatTheCodeSet) {
  const char* dictionary = "<dictionary><text key=\"title\"><EN>Title</EN><PT>Título</PT></text>"
                           "<text key=\"row\"><EN>Row</EN><PT>Linha</PT></text></dictionary>";
  List().Insert(0, 0);
  List().Insert(1, 0);
  // Without a dictionary a layout text shows its key as it stands.
  ASSERT_EQ(C(1).text, "title") << "made before any dictionary";
  ASSERT_TRUE(eng_.dictionary().LoadBytes("d", dictionary, "EN", false));
  eng_.gui().RetranslateLayoutTexts();
  EXPECT_EQ(C(1).text, "Title");
  EXPECT_THAT(RowTexts(), ElementsAre("Row", "Row"));

  // The code now sets one row's label, which had a layout text, and a button that had none. Both
  // must survive the next change of language, while the other row follows it.
  List().Get(1)->Find(1)->text = "Mine";
  C(2).text = "Set";
  ASSERT_TRUE(eng_.dictionary().LoadBytes("d", dictionary, "PT", true));
  eng_.gui().RetranslateLayoutTexts();
  // The label was showing "Title", which is no key of the dictionary. The Portuguese text is found
  // because the layout's own key "title" is kept apart from the text shown.
  EXPECT_EQ(C(1).text, "Título");
  EXPECT_THAT(RowTexts(), ElementsAre("Linha", "Mine"));
  EXPECT_EQ(C(2).text, "Set") << "a control without a layout text keeps the code's";
  EXPECT_EQ(C(3).text, "");
}

TEST_F(GuiModelTest, PathsOfShownTextNameTheirControls) {
  List().Insert(0, 0);
  List().Insert(1, 1);
  // Paths have the form that ShownText prints: scene, layout, control, with a row's number in
  // brackets after its list. Control 3 is found although it shows no text.
  EXPECT_EQ(eng_.gui().FindByPath("s/panel/3"), &C(3));
  EXPECT_EQ(eng_.gui().FindByPath("s/panel/5[1]/7"), List().Get(1)->Find(7));
  EXPECT_EQ(eng_.gui().FindByPath("s/panel/5[0]/2"), List().Get(0)->Find(2));
  // The refused paths name a missing control, layout, scene or row, leave out a part, ask for rows
  // of a label or a list's inside without a row, or have a number that is not a plain one.
  for (const char* bad : {"s/panel/9", "s/panel", "s/other/1", "t/panel/1", "s/panel/5[2]/1", "s/panel/5[0]/7",
                          "s/panel/1[0]/1", "s/panel/5/1", "s/panel/5[x]/1", "s/panel/5[0]", "s/panel/1x", "",
                          "s/panel/5[-1]/1"})
    EXPECT_EQ(eng_.gui().FindByPath(bad), nullptr) << bad;
}

TEST(GuiText, DisplayWidthCountsWideCharactersTwice) {
  struct Case {
    const char* text;
    int width;
  };
  // Width follows characters, not bytes: the accented letters take two bytes and one column, while
  // a Chinese character or an emoji takes two columns. The emoji and "!" therefore make 3.
  const Case cases[] = {{"", 0}, {"abc", 3}, {"\xC3\xA9t\xC3\xA9", 5}, {"\xE4\xB8\xAD\xE6\x96\x87", 4},
                        {"\xF0\x9F\x98\x80!", 3}};
  for (const auto& c : cases) EXPECT_EQ(engine::TextMetrics::DisplayWidth(c.text), c.width) << c.text;
  engine::TextMetrics metrics;
  EXPECT_EQ(metrics.TextWidth("abcd"), 40);
  // A colour tag is "/c" and four groups of "#" with two hex digits. With only two groups it is
  // ordinary text and is kept.
  EXPECT_EQ(engine::TextMetrics::PlainText("/c#FF#B7#EA#08go/c#FF#FF#FF#FF!"), "go!");
  EXPECT_EQ(engine::TextMetrics::PlainText("/c#FF#B7"), "/c#FF#B7");  // not a whole tag
}

TEST_F(GuiModelTest, LabelsWrapAtTheirWidthAndFitTheirText) {
  engine::Control& label = C(1);  // 100 wide: ten units of 10
  label.line_spacing = 4;
  struct Case {
    std::string text;
    int mode;
    int lines;
    double height;
    double width_after;
  };
  // A line is 20 high and 4 is added between lines, so two lines give 20 + 4 + 20 = 44 and six
  // give 120 + 20 = 140. Mode 0 wraps at the width; mode 1 breaks only at newlines.
  const Case cases[] = {
      {"", 0, 0, 0, 100},
      {"abcdefghij", 0, 1, 20, 100},                 // exactly the width
      {"abcdefghijk", 0, 2, 44, 100},                // one unit more wraps
      {"ab\ncd\n\nabcdefghijklmnopqrstu", 0, 6, 140, 100},  // an empty line counts, 21 units take 3
      {"/c#FF#FF#00#00abcdefghij", 0, 1, 20, 100},   // colour tags take no room
      {"abcdefghijklmnopqrstu", 1, 1, 20, 210},      // kept whole, the width follows
      {"ab\nabcd", 1, 2, 44, 40},
  };
  for (const Case& c : cases) {
    label.text = c.text;
    label.format_mode = c.mode;
    // AdjustSize writes both width and height, so each case has to start from 100 by 30 again.
    // Otherwise the 210 of one case would change where the next one wraps.
    label.width = 100;
    label.height = 30;
    EXPECT_EQ(eng_.gui().metrics().LineCount(label), c.lines) << c.text;
    EXPECT_EQ(eng_.gui().metrics().TextHeight(label), c.height) << c.text;
    eng_.gui().metrics().AdjustSize(label);
    EXPECT_EQ(label.height, c.height) << c.text;
    EXPECT_EQ(label.width, c.width_after) << c.text;
  }
}

TEST_F(GuiModelTest, WrappedLinesBreakAtBlanksAndInsideWordsTooLongForTheLabel) {
  engine::Control& label = C(1);  // 100 wide: ten units of 10
  label.width = 100;
  label.format_mode = 0;
  const std::string han = "\xE4\xB8\x80";  // two units
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", {}},
      {"one two three", {"one two ", "three"}},               // the blank stays with the line it ends
      {"abcdefghijklmnop qr", {"abcdefghij", "klmnop qr"}},  // a long word breaks between characters
      {"ab\n\ncd", {"ab", "", "cd"}},
      {"/c#FF#FF#00#00red text here", {"red text ", "here"}},  // colour tags take no room
      {han + han + han + han + han + han, {han + han + han + han + han, han}},
  };
  for (const Case& c : cases) {
    label.text = c.text;
    EXPECT_EQ(eng_.gui().metrics().Lines(label), c.lines) << c.text;
    EXPECT_EQ(eng_.gui().metrics().LineCount(label), static_cast<int>(c.lines.size())) << c.text;
  }
  label.text = "one two three";
  // Lines are counted from 0, and one outside the range is an empty text, the same as a blank line
  // would give.
  EXPECT_EQ(eng_.gui().metrics().Line(label, 1), "three");
  EXPECT_EQ(eng_.gui().metrics().Line(label, 2), "");
  EXPECT_EQ(eng_.gui().metrics().Line(label, -1), "");
  label.format_mode = 1;  // kept whole
  EXPECT_EQ(eng_.gui().metrics().Lines(label), std::vector<std::string>{"one two three"});
}

TEST(GuiDialogs, NotificationSceneShowsTheDialogAndItsBackdropCanBeDisabled) {
  test_support::TempAssets assets;
  engine::Engine eng({.resource_root = assets.root()});
  auto& dialogs = eng.dialogs();
  // No scene was made here: asking for the dialog creates the notification scene with its four
  // layouts, of which only the confirming one shows text.
  dialogs.Confirm(0, "Sure?", "Tip", "OK", 0, engine::TextAlign::Center);
  engine::Scene* scene = eng.gui().FindScene(engine::NativeDialogs::kScene);
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->layouts().size(), 4u);
  EXPECT_THAT(eng.gui().ShownText(), ElementsAre("SGGuiInfoNotify//login_res/common/info_tooltiptitle_confirm.gui/0: Sure?"));
  engine::Control* area = scene->FindLayout(engine::NativeDialogs::kBackgroundLayout)->Find(10);
  // The background tap goes through this control, so disabling it keeps the dialog open. Once
  // enabled, the tap closes the dialog even though it has no cancel button.
  area->enabled = false;
  EXPECT_FALSE(dialogs.TapBackground());
  area->enabled = true;
  EXPECT_TRUE(dialogs.TapBackground());
  EXPECT_TRUE(eng.gui().ShownText().empty());
  // The scene stays in the GUI after the last dialog closes; it is only no longer shown.
  EXPECT_FALSE(scene->IsShown());
}

}  // namespace

namespace {

// The input handling switch: off on a layout, neither its controls nor its rows' controls take a
// touch; off on a row, only that row's.
TEST_F(GuiModelTest, TheInputHandlingSwitchRefusesTouchesOfItsContainerAndItsRows) {
  ASSERT_EQ(List().Insert(0, 0), 0);
  ASSERT_EQ(List().Insert(1, 0), 1);
  engine::Control& button = C(2);
  engine::Control& row0 = *List().Get(0)->Find(2);
  engine::Control& row1 = *List().Get(1)->Find(2);
  struct Case {
    const char* name;
    bool layout_on, row0_on;
    bool button, first_row, second_row;
  } cases[] = {
      {"all on", true, true, true, true, true},
      {"layout off", false, true, false, false, false},
      {"first row off", true, false, true, false, true},
  };
  for (const Case& c : cases) {
    // Both switches are set in every case, so nothing carries over from the case before.
    layout_->SetInputHandling(c.layout_on);
    List().Get(0)->SetInputHandling(c.row0_on);
    EXPECT_EQ(eng_.gui().Touch(button), c.button) << c.name;
    EXPECT_EQ(eng_.gui().Touch(row0), c.first_row) << c.name;
    EXPECT_EQ(eng_.gui().Touch(row1), c.second_row) << c.name;
  }
}

}  // namespace
