/*
 * Drives the engine core through its public calls and compares what comes out: printed lines,
 * delivered events, timer firings, file statuses and loaded layouts. Every test builds its own
 * engine, console or temporary folder, so none depends on another or on their order. Time moves
 * only through Advance, which makes timer and clock results repeatable. Events raised inside Call
 * wait until the call ends, while those raised outside it are delivered at once; the event tests
 * rest on that difference. Faults are mostly looked for as text in the console, so changing a
 * message can break a test here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>

#include "engine/core/engine.h"
#include "engine/core/file_read.h"
#include "support/allocation_count.h"
#include "support/temp_assets.h"
#include "support/temp_dir.h"

namespace {

using namespace ::testing;

// A newline inside one Line call starts a new kept line, and an empty string still counts as one.
// Has compares whole kept lines, so the text as it was passed, "a\nb", is not found.
TEST(EngineConsole, SplitsLinesAndKeepsThemInOrder) {
  engine::Engine eng({});
  eng.console().Line("a\nb");
  eng.console().Line("");
  EXPECT_THAT(eng.console().Lines(), ElementsAre("a", "b", ""));
  EXPECT_TRUE(eng.console().Has("b"));
  EXPECT_FALSE(eng.console().Has("a\nb"));
}

TEST(EngineConsole, AListenerHearsEveryLineOnceEvenThosePrintedBeforeIt) {
  engine::Engine eng({});
  eng.console().Line("before");
  std::vector<std::string> first, second;
  eng.console().SetListener([&](const std::string& line) { first.push_back(line); });
  eng.console().Line("while first");
  // An empty function takes the listener away. "between" is then printed with nobody listening and
  // waits for the next listener, which gets it on being set but does not get "before", already
  // heard by the first.
  eng.console().SetListener({});
  eng.console().Line("between");
  eng.console().SetListener([&](const std::string& line) { second.push_back(line); });
  eng.console().Line("while second");
  EXPECT_THAT(first, ElementsAre("before", "while first"));
  EXPECT_THAT(second, ElementsAre("between", "while second"));
  EXPECT_THAT(eng.console().Lines(), ElementsAre("before", "while first", "between", "while second"));
}

// A long run keeps the newest lines only, in order, and a line that has gone is neither found
// nor replayed to a listener that comes late.
TEST(EngineConsole, AFullConsoleKeepsTheNewestLinesInOrder) {
  engine::Console console;
  constexpr std::size_t kMax = engine::Console::kMaxLines;
  const auto line = [](std::size_t i) { return "line " + std::to_string(i) + std::string(i % 7, '.'); };
  // Past the limit two and a half times, so that the bytes of gone lines are let go more than once.
  const std::size_t printed = kMax * 5 / 2 + 3;
  for (std::size_t i = 0; i < printed; ++i) console.Line(line(i));
  ASSERT_EQ(console.Count(), kMax);
  const std::vector<std::string> kept = console.Lines();
  // Index of the oldest line still kept. With a limit of 1000, 2503 lines would be printed and the
  // kept ones would run from 1503 to 2502.
  const std::size_t first = printed - kMax;
  // Mismatches are summed into one number so that a failure gives one message instead of one for
  // each kept line.
  std::size_t wrong = 0;
  for (std::size_t i = 0; i < kMax; ++i) wrong += kept[i] != line(first + i);
  EXPECT_EQ(wrong, 0u);
  EXPECT_FALSE(console.Has(line(first - 1)));
  EXPECT_TRUE(console.Has(line(first)));
  EXPECT_FALSE(console.HasPart(line(first - 1)));
  EXPECT_TRUE(console.HasPart(line(printed - 1)));
  std::vector<std::string> heard;
  // The replay happens inside SetListener itself: nothing more is printed before the heard lines
  // are checked.
  console.SetListener([&](const std::string& l) { heard.push_back(l); });
  ASSERT_EQ(heard.size(), kMax) << "only the kept lines are replayed";
  EXPECT_EQ(heard.front(), line(first));
  EXPECT_EQ(heard.back(), line(printed - 1));
  console.Clear();
  console.Line("after");
  EXPECT_THAT(console.Lines(), ElementsAre("after"));
}

// A kept line is no heap block of its own: a client that prints thousands of lines (a mail box of
// unreadable reports) neither allocates for each nor scatters the heap with them.
TEST(EngineConsole, KeptLinesShareTheirBlocks) {
  engine::Console console;
  const std::string text(100, 'x');
  // Filling to the limit first leaves the growth of the store out of the count; what follows
  // measures a full console that drops an old line for each new one.
  for (std::size_t i = 0; i < engine::Console::kMaxLines; ++i) console.Line(text);
  test_support::AllocationCount count;
  for (int i = 0; i < 10000; ++i) console.Line(text);
  // A 100-character text is too long for the usual in-place string storage, so one string per line
  // would cost at least 10000 blocks. Under 1000 means fewer than one block for ten lines.
  EXPECT_LT(count.blocks(), 1000u);
  EXPECT_EQ(console.Count(), engine::Console::kMaxLines);
}

TEST(EngineFileRead, OnlyRegularFilesWithinTheLimitAreReadAndNothingWaits) {
  test_support::TempDir dir;
  constexpr std::size_t kLimit = 1u << 20;
  dir.Write("small", "bytes");
  dir.Write("empty", "");
  dir.Write("at_limit", "");
  // Exactly the limit must still be read: the bound is inclusive.
  std::filesystem::resize_file(dir / "at_limit", kLimit);
  dir.Write("over", "");
  std::filesystem::resize_file(dir / "over", std::uintmax_t{1} << 36);  // sparse: 64 GiB of nothing
  std::filesystem::create_directory(dir / "folder");
  // Opening a fifo for reading normally blocks until a writer comes, and none does here, so the
  // reader has to turn it down without waiting.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  // Reading this device never reaches an end, and it reports no useful size, so a check of the
  // size alone would not stop the read. The link also shows that the target's type decides, not
  // the link's.
  std::filesystem::create_symlink("/dev/zero", dir / "zero");
  std::filesystem::create_symlink(dir / "small", dir / "link");
  std::filesystem::create_symlink(dir / "gone", dir / "dangling");

  using Status = engine::FileRead::Status;
  struct Case {
    const char* name;
    Status status;
    std::string why;
    std::size_t size;
  };
  // For a refused file the bytes stay empty, hence size 0. "small/below" uses a regular file as if
  // it were a folder, which counts as missing and not as another kind of error.
  const Case cases[] = {
      {"small", Status::Ok, "", 5},
      {"empty", Status::Ok, "", 0},
      {"at_limit", Status::Ok, "", kLimit},
      {"link", Status::Ok, "", 5},
      {"over", Status::TooLarge, "larger than 1048576 bytes", 0},
      {"folder", Status::Folder, "a folder", 0},
      {"fifo", Status::NotRegular, "not a regular file", 0},
      {"zero", Status::NotRegular, "not a regular file", 0},
      {"missing", Status::Missing, "not found", 0},
      {"dangling", Status::Missing, "not found", 0},
      {"small/below", Status::Missing, "not found", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto start = std::chrono::steady_clock::now();
    const engine::FileRead read = engine::ReadFileBounded(dir / c.name, kLimit);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(read.status, c.status);
    EXPECT_EQ(read.why, c.why);
    EXPECT_EQ(read.bytes.size(), c.size);
    // The text depends on the status alone: a missing file gives the bare reason, while the others
    // get the prefix, even a successful read, whose reason is empty.
    EXPECT_EQ(engine::NotReadText(read), c.status == Status::Missing ? "not found" : "not read: " + c.why);
  }
  EXPECT_EQ(engine::ReadFileBounded(dir / "small", kLimit).bytes, "bytes");
  // The file holds 5 bytes, one more than this limit.
  EXPECT_EQ(engine::ReadFileBounded(dir / "small", 4).status, Status::TooLarge);
}

// Events 1 and 2 wait until the call returns. The handler of 1 then raises 3, which joins the
// queue behind 2 instead of running nested, so the order is 1, 2, 3.
TEST(EngineEvents, RaisedDuringACallAreDeliveredAfterItInOrder) {
  engine::Engine eng({});
  std::vector<std::string> log;
  eng.events().Register(1, [&](int, const engine::EventArgs& a) {
    // Texts are numbered from 1, so this is the first text given to Args.
    log.push_back("one:" + a.Text(1));
    eng.events().Raise(3, engine::Args(0, "from-one"));
  });
  eng.events().Register(2, [&](int, const engine::EventArgs& a) { log.push_back("two:" + std::to_string(a.i)); });
  eng.events().Register(3, [&](int, const engine::EventArgs& a) { log.push_back("three:" + a.Text(1)); });
  eng.Call("test", [&] {
    eng.events().Raise(1, engine::Args(0, "x"));
    eng.events().Raise(2, 7);
    log.push_back("call-ends");
  });
  EXPECT_THAT(log, ElementsAre("call-ends", "one:x", "two:7", "three:from-one"));
}

TEST(EngineEvents, OutsideACallDeliveryIsImmediate) {
  engine::Engine eng({});
  // Starts at -1 so that the 0 expected below proves the handler ran.
  int got = -1;
  eng.events().Register(5, [&](int, const engine::EventArgs& a) { got = a.i; });
  eng.events().Raise(5);  // without its integer: 0
  EXPECT_EQ(got, 0);
  eng.events().Raise(5, 9);
  EXPECT_EQ(got, 9);
}

TEST(EngineEvents, ReceiverRemovedByAnEarlierHandlerIsNotCalledAndInactiveOnesSkipped) {
  engine::Engine eng({});
  std::vector<int> calls;
  // Declared ahead of the first handler, which captures it by reference; the real id is filled in
  // by the second Register, before anything is raised.
  engine::ReceiverId second = 0;
  bool active = false;
  eng.events().Register(1, [&](int, const engine::EventArgs&) {
    calls.push_back(1);
    eng.events().Unregister(second);
  });
  second = eng.events().Register(1, [&](int, const engine::EventArgs&) { calls.push_back(2); });
  // The last argument is asked at delivery time, not at registration, so flipping the flag between
  // the two raises is enough to switch this receiver on.
  eng.events().Register(1, [&](int, const engine::EventArgs&) { calls.push_back(3); }, [&] { return active; });
  eng.events().Raise(1);
  active = true;
  eng.events().Raise(1);
  // The first raise gives only 1, as receiver 2 is removed during that same delivery and 3 is
  // inactive. The second gives 1 and 3, and unregistering the id that is already gone does no
  // harm.
  EXPECT_THAT(calls, ElementsAre(1, 1, 3));
}

// Waiting events read their texts from the history: clearing it before delivery, or a handler
// clearing it and raising enough to grow it, leaves every delivered text whole.
TEST(EngineEvents, ClearingTheHistoryKeepsTheTextsOfWaitingEvents) {
  engine::Engine eng({});
  // Long enough to live on the heap in common string implementations, so a text read after its
  // storage was freed or moved is likely to come out damaged.
  const std::string long_text(40, 'm');
  std::vector<std::string> log;
  eng.events().Register(1, [&](int, const engine::EventArgs& a) {
    // The event being handled is itself in the history, and its texts are read only after this
    // clearing and the 300 raises.
    eng.events().ClearHistory();
    for (int k = 0; k < 300; ++k) eng.events().Raise(2, engine::Args(k, long_text + std::to_string(k)));
    log.push_back("one:" + a.Text(1) + a.Text(2));
  });
  eng.events().Register(2, [&](int, const engine::EventArgs& a) {
    // Samples four of the 300 deliveries to keep the log short, with the last one among them.
    if (a.i % 100 == 0 || a.i == 299) log.push_back(a.Text(1));
  });
  eng.Call("test", [&] {
    eng.events().Raise(1, engine::Args(0, long_text, "b"));
    eng.events().Raise(1, engine::Args(0, "c", long_text));
    eng.events().ClearHistory();
    EXPECT_TRUE(eng.events().History().empty());
  });
  // Both events 1 were queued first, so both of their entries precede either batch of event 2. The
  // second handler clears the history while the first batch is still waiting, yet that batch is
  // delivered whole.
  std::vector<std::string> expected = {"one:" + long_text + "b", "one:c" + long_text};
  for (int round = 0; round < 2; ++round)
    for (int k : {0, 100, 200, 299}) expected.push_back(long_text + std::to_string(k));
  EXPECT_EQ(log, expected);
  // Only what the last handler raised after its clearing is left.
  ASSERT_EQ(eng.events().History().size(), 300u);
  EXPECT_EQ(eng.events().History().back().args.Text(1), long_text + "299");
  eng.events().ClearHistory();
  EXPECT_TRUE(eng.events().History().empty());
}

TEST(EngineEvents, AtMostFiveTextsAndNamesOfDefinedIds) {
  engine::Engine eng({});
  engine::EventArgs seen;
  eng.events().Register(1, [&](int, const engine::EventArgs& a) { seen = a; });
  // Six texts go in and the sixth is dropped. Asking for a text past the end gives an empty
  // string, not an error.
  eng.events().Raise(1, engine::EventArgs{0, 0, {"1", "2", "3", "4", "5", "6"}});
  EXPECT_EQ(seen.texts.size(), 5u);
  EXPECT_EQ(seen.Text(6), "");
  eng.events().Define(700, "A");
  eng.events().Define(800, "A");
  // Two ids may share a name: the later definition wins the lookup by name, while the earlier id
  // keeps its own name.
  EXPECT_EQ(eng.events().IdOf("A"), 800);
  EXPECT_EQ(eng.events().NameOf(700), "A");
  EXPECT_FALSE(eng.events().NameOf(1).has_value());
}

TEST(EngineBoundary, ScriptErrorIsReportedAndTheCallerGoesOn) {
  engine::Engine eng({});
  bool after = false;
  // Call catches the error at its edge and prints it together with the name it was given, so the
  // exception does not reach the caller.
  eng.Call("timer", [] { throw engine::ScriptError("boom"); });
  eng.Call("timer", [&] { after = true; });
  EXPECT_TRUE(after);
  EXPECT_TRUE(eng.console().Has("script error in timer: boom"));
}

TEST(EngineTimers, FireInDueOrderOnTheManualClock) {
  engine::Engine eng({});
  std::vector<std::string> log;
  eng.timers().Add(0.5, 3, [&](engine::TimerId, double) { log.push_back("half@" + std::to_string(eng.clock().Now())); });
  eng.timers().Once(0.75, [&](engine::TimerId, double) { log.push_back("once"); });
  eng.Advance(2.0);
  // Within one Advance the clock stands at each timer's due time while its callback runs, not at
  // the final 2.0. Timers that have used up their count are removed, so none are left.
  EXPECT_THAT(log, ElementsAre("half@0.500000", "once", "half@1.000000", "half@1.500000"));
  EXPECT_EQ(eng.timers().Count(), 0u);
  EXPECT_DOUBLE_EQ(eng.clock().Now(), 2.0);
}

TEST(EngineTimers, CancelFromInsideAndElapsedTime) {
  engine::Engine eng({});
  int calls = 0;
  double elapsed = 0;
  // A count of -1 repeats until cancelled. The second argument is the time since the previous
  // firing, about 0.1 even on the third call, not the total of 0.3.
  engine::TimerId id = eng.timers().Add(0.1, -1, [&](engine::TimerId self, double e) {
    elapsed = e;
    if (++calls == 3) eng.timers().Cancel(self);
  });
  eng.Advance(1.0);
  EXPECT_EQ(calls, 3);
  EXPECT_NEAR(elapsed, 0.1, 1e-9);
  EXPECT_FALSE(eng.timers().IsActive(id));
}

TEST(EngineServerClock, RunsOnTheEngineClockInWholeSeconds) {
  engine::Engine eng({});
  eng.server_clock().Set(1000);
  eng.Advance(1.6);
  // The fraction is dropped on reading but not lost: 1001.6 reads 1001, and another 0.5 makes
  // 1002.1, which reads 1002.
  EXPECT_EQ(eng.server_clock().Now(), 1001);
  eng.Advance(0.5);
  EXPECT_EQ(eng.server_clock().Now(), 1002);
  eng.server_clock().Set(50);
  EXPECT_EQ(eng.server_clock().Now(), 50);

  // Set after many small steps, whose sum carries rounding: whole seconds still read whole.
  for (int i = 0; i < 1237; ++i) eng.Advance(0.01);
  eng.server_clock().Set(2000);
  for (int i = 0; i < 7; ++i) {
    eng.Advance(1.0);
    EXPECT_EQ(eng.server_clock().Now(), 2001 + i);
  }
}

TEST(EngineResources, PathsStayUnderTheRoot) {
  test_support::TempAssets assets;
  engine::Engine eng({.resource_root = assets.root()});
  assets.Write("/a/b.txt", "hello");
  EXPECT_EQ(eng.ReadResource("/a/b.txt"), "hello");
  EXPECT_EQ(eng.ReadResource("a/./b.txt"), "hello");
  EXPECT_FALSE(eng.ReadResource("/../etc/passwd").has_value());
  // Goes down one folder and up two, ending above the root, so the path has to be resolved as a
  // whole and not only checked at its start.
  EXPECT_FALSE(eng.ReadResource("/a/../../x").has_value());
  EXPECT_FALSE(eng.ReadResource("/a").has_value());  // a folder
  EXPECT_FALSE(eng.ReadResource("/missing").has_value());
  EXPECT_EQ(eng.ReadResourceFile("/a/b.txt", 4).status, engine::FileRead::Status::TooLarge);
  // A path that leaves the root is reported just like a file that does not exist.
  EXPECT_EQ(eng.ReadResourceFile("/../etc/passwd", 1 << 20).status, engine::FileRead::Status::Missing);
}

TEST(EngineGui, LayoutFilesAndTheirFaults) {
  test_support::TempAssets assets;
  engine::Engine eng({.resource_root = assets.root()});
  assets.Write("/gui/ok.gui",
               "<layout width=\"640\" height=\"360\"><control id=\"3\" kind=\"label\" text=\"hi\"/>"
               "<control id=\"4\" kind=\"progress\"/></layout>");
  engine::Scene* scene = eng.gui().CreateScene("s");
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(eng.gui().CreateScene("s"), nullptr);  // name taken
  engine::Layout* layout = scene->LoadLayout("/gui/ok.gui", "ok");
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->width(), 640);
  EXPECT_EQ(layout->Find(3, engine::ControlKind::Label)->text, "hi");
  EXPECT_EQ(layout->Find(3, engine::ControlKind::Image), nullptr);  // kind mismatch
  EXPECT_EQ(layout->Find(9), nullptr);
  // A freshly loaded layout is hidden, and the scene counts as shown once its layout is made
  // visible.
  EXPECT_FALSE(scene->IsShown());
  layout->SetVisible(true);
  EXPECT_TRUE(scene->IsShown());

  struct Bad {
    const char* bytes;
    const char* fault;
  };
  const Bad bad[] = {
      {"<layout><control id=\"1\" kind=\"label\">", "not well-formed"},
      {"<other/>", "no <layout>"},
      {"<layout><control kind=\"label\"/></layout>", "numeric id"},
      {"<layout><control id=\"1\" kind=\"wheel\"/></layout>", "unknown kind"},
      {"<layout><control id=\"1\" kind=\"label\"/><control id=\"1\" kind=\"image\"/></layout>", "repeated"},
  };
  int n = 0;
  for (const auto& b : bad) {
    // A path of its own for each case, so the search for it in the console cannot be met by the
    // message of an earlier case.
    std::string path = "/gui/bad" + std::to_string(n++) + ".gui";
    assets.Write(path, b.bytes);
    EXPECT_EQ(scene->LoadLayout(path, "bad"), nullptr) << b.bytes;
    EXPECT_TRUE(eng.console().HasPart(path)) << b.bytes;
    EXPECT_TRUE(eng.console().HasPart(b.fault)) << b.bytes;
  }
  EXPECT_EQ(scene->LoadLayout("/gui/none.gui", "none"), nullptr);
  // Failed loads add nothing to the scene: only the first, good layout remains.
  EXPECT_EQ(scene->layouts().size(), 1u);
}

TEST(EngineGui, SceneEventsAlwaysOrWhileShown) {
  test_support::TempAssets assets;
  engine::Engine eng({.resource_root = assets.root()});
  assets.Write("/gui/one.gui", "<layout/>");
  engine::Scene* scene = eng.gui().CreateScene("s");
  engine::Layout* layout = scene->LoadLayout("/gui/one.gui", "one");
  std::vector<int> got;
  scene->SetEventCallback([&](int id, const engine::EventArgs&) { got.push_back(id); });
  scene->RegisterEvent(1);
  // With true the event arrives only while the scene is shown. The first raise of 2 finds it
  // hidden and is dropped, not kept for when it appears, so 2 is heard once.
  scene->RegisterEvent(2, true);
  eng.events().Raise(1);
  eng.events().Raise(2);
  layout->SetVisible(true);
  eng.events().Raise(2);
  scene->UnregisterEvent(1);
  eng.events().Raise(1);
  eng.gui().DestroyScene("s");
  eng.events().Raise(2);  // a destroyed scene hears nothing
  EXPECT_THAT(got, ElementsAre(1, 2));
}

TEST(EngineDictionary, LoadOverlayAndFaults) {
  engine::Engine eng({});
  const char* dict =
      "<dictionary><text key=\"a\"><EN>A</EN><PT>Á</PT></text><text key=\"b\"><EN>B</EN></text></dictionary>";
  EXPECT_TRUE(eng.dictionary().LoadBytes("d", dict, "EN", false));
  // The last argument lays this language over what is loaded: "a" takes its Portuguese text, while
  // "b" has none and keeps the English one. A key that is in neither translates to itself.
  EXPECT_TRUE(eng.dictionary().LoadBytes("d", dict, "PT", true));
  EXPECT_EQ(eng.dictionary().Translate("a"), "Á");
  EXPECT_EQ(eng.dictionary().Translate("b"), "B");
  EXPECT_EQ(eng.dictionary().Translate("c"), "c");
  EXPECT_FALSE(eng.dictionary().Has("c"));
  EXPECT_FALSE(eng.dictionary().LoadBytes("broken", "<dictionary><text", "EN", false));
  EXPECT_TRUE(eng.console().HasPart("\"broken\" is not a well-formed dictionary"));
  // A well-formed file without the asked language still loads, with a note in the console. The
  // texts loaded before stay in place, even though this is not an overlay.
  EXPECT_TRUE(eng.dictionary().LoadBytes("d", dict, "DE", false));
  EXPECT_TRUE(eng.console().HasPart("holds no text for DE"));
  EXPECT_EQ(eng.dictionary().Translate("a"), "Á");
}

}  // namespace
