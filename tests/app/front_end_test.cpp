/*
 * Checks the client's text front end: how a typed line becomes a command, how shown screens become
 * a listing, and how commands reach controls, dialogs, events, game states and the engine clock.
 * The parser tests are tables of input lines with the expected command or the exact error. The
 * other tests build screens from small layouts written in the test, run command lines or a frame
 * on a front end, and compare what it printed. That output goes through a callback into a vector
 * which the tests empty between steps, so an expectation sees just the lines printed since the
 * last one. Time moves by explicit steps of the engine clock, and many steps build on the state
 * that earlier ones left.
 */
#include "app/front_end.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <tuple>

#include "app/options.h"
#include "app/screen_view.h"
#include "app/touch_targets.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uibase/radio_box.h"
#include "game/script/utils/utils_gui.h"
#include "game/launch_res/common/launch_enum.h"
#include "support/game_road.h"
#include "support/ui_fixture.h"

namespace {

using namespace ::testing;

// ParseCommand has three results: a command, no command with an empty error for a line to skip,
// and no command with a message for a wrong line. The three groups of this test cover them in that
// order.
TEST(AppCommandLines, ParseIntoCommandsOrOneError) {
  const char* kWaitUsage =
      "wait takes a number of seconds from 0 to 3600, or state NAME, screen NAME, line TEXT or dialog [TEXT]";
  using app::WaitFor;
  // One accepted line and the fields it must fill. A field that a command does not use must keep
  // its empty value, so a tap is also checked to have no text, no seconds and the wait kind Time.
  struct Case {
    const char* line;
    app::CommandKind kind;
    const char* path;
    const char* text;
    double seconds;
    WaitFor wait = WaitFor::Time;
  };
  // Condition waits written without a time-out must get this value. A plain "wait 2.5" has no
  // time-out, its number is the time itself.
  const double dflt = app::kDefaultWaitTimeout;
  const Case good[] = {
      {"tap A/B/1", app::CommandKind::Tap, "A/B/1", "", 0},
      {"  tap   A/B/4[2]/1  ", app::CommandKind::Tap, "A/B/4[2]/1", "", 0},
      {"type A/B/3 Sir Knight", app::CommandKind::Type, "A/B/3", "Sir Knight", 0},
      {"type A/B/3", app::CommandKind::Type, "A/B/3", "", 0},
      {"type A/B/3 \"  two  blanks \"", app::CommandKind::Type, "A/B/3", "  two  blanks ", 0},
      {"type A/B/3 \"say \\\"hi\\\" \\\\ \"", app::CommandKind::Type, "A/B/3", "say \"hi\" \\ ", 0},
      {"wait 2.5", app::CommandKind::Wait, "", "", 2.5},
      {"wait 0", app::CommandKind::Wait, "", "", 0},
      {"wait state Main", app::CommandKind::Wait, "", "Main", dflt, WaitFor::State},
      {"wait state Main 20", app::CommandKind::Wait, "", "Main", 20, WaitFor::State},
      {"wait  screen  CRegisterUI 0.5 ", app::CommandKind::Wait, "", "CRegisterUI", 0.5, WaitFor::Screen},
      {"wait line loading", app::CommandKind::Wait, "", "loading", dflt, WaitFor::Line},
      {"wait line 20", app::CommandKind::Wait, "", "20", dflt, WaitFor::Line},
      {"wait line 20 20", app::CommandKind::Wait, "", "20", 20, WaitFor::Line},
      {"wait line \"game state entered: 4 (Main)\" 20", app::CommandKind::Wait, "", "game state entered: 4 (Main)",
       20, WaitFor::Line},
      {"wait line \" a \\\"b\\\"\"", app::CommandKind::Wait, "", " a \"b\"", dflt, WaitFor::Line},
      {"wait dialog", app::CommandKind::Wait, "", "", dflt, WaitFor::Dialog},
      {"wait dialog 40", app::CommandKind::Wait, "", "", 40, WaitFor::Dialog},
      {"wait dialog Connection", app::CommandKind::Wait, "", "Connection", dflt, WaitFor::Dialog},
      {"wait dialog Connection 40", app::CommandKind::Wait, "", "Connection", 40, WaitFor::Dialog},
      {"wait dialog 40 5", app::CommandKind::Wait, "", "40", 5, WaitFor::Dialog},
      {"wait dialog \"was lost\" 40", app::CommandKind::Wait, "", "was lost", 40, WaitFor::Dialog},
      {"screens", app::CommandKind::Screens, "", "", 0},
      {"quit\r", app::CommandKind::Quit, "", "", 0},
  };
  for (const Case& c : good) {
    std::string error;
    auto cmd = app::ParseCommand(c.line, &error);
    // Stops the test on a refused line, since the checks below dereference the command. The
    // message shows which line it was and what the parser said.
    ASSERT_TRUE(cmd.has_value()) << c.line << ": " << error;
    EXPECT_EQ(cmd->kind, c.kind) << c.line;
    EXPECT_EQ(cmd->path, c.path) << c.line;
    EXPECT_EQ(cmd->text, c.text) << c.line;
    EXPECT_EQ(cmd->seconds, c.seconds) << c.line;
    EXPECT_EQ(cmd->wait, c.wait) << c.line;
  }
  // Grids have a table of their own because their numbers land in grid_x and grid_y. The first
  // element names std::tuple so that the type of the list can be deduced; the second takes that
  // type from it.
  for (const auto& [line, x, y] : {std::tuple{"goto 12 7", 12, 7}, {"  goto -3 0 ", -3, 0}}) {
    std::string error;
    auto cmd = app::ParseCommand(line, &error);
    ASSERT_TRUE(cmd.has_value()) << line << ": " << error;
    EXPECT_EQ(cmd->kind, app::CommandKind::Goto) << line;
    EXPECT_EQ(std::pair(cmd->grid_x, cmd->grid_y), std::pair(x, y)) << line;
  }
  for (const char* skipped : {"", "   ", "# a comment", "  #tap x"}) {
    // The error starts filled, so the check below proves that the parser clears it. Without that,
    // a caller could not tell a blank line or a comment from a failure, as both return no command.
    std::string error = "x";
    EXPECT_FALSE(app::ParseCommand(skipped, &error).has_value()) << skipped;
    EXPECT_EQ(error, "") << skipped;
  }
  // Each message is compared whole. A number must take up its whole word, so "2s" fails, and it
  // must be finite and in range, so "nan" and 3601 fail. A quoted text must be the last thing of a
  // type command: in "type A/B/3 "a" b" the b after the closing quote gives the same error as a
  // missing quote. Grids take whole numbers in plain digits, which rules out both 7.5 and 1e9.
  const std::pair<const char*, const char*> bad[] = {
      {"jump", "unknown command \"jump\""},
      {"tap", "tap needs the path of a control"},
      {"tap A/B/1 more", "tap takes only a path"},
      {"type", "type needs the path of a control"},
      {"type A/B/3 \"open", "the quoted text does not end with its quote"},
      {"type A/B/3 \"a\" b", "the quoted text does not end with its quote"},
      {"wait", kWaitUsage},
      {"wait -1", kWaitUsage},
      {"wait 3601", kWaitUsage},
      {"wait 2s", kWaitUsage},
      {"wait nan", kWaitUsage},
      {"wait 1 2", kWaitUsage},
      {"wait states Main", kWaitUsage},
      {"wait state", "wait state takes a name, then at most a time-out of 0 to 3600 seconds"},
      {"wait state Main -1", "wait state takes a name, then at most a time-out of 0 to 3600 seconds"},
      {"wait state Main 20 1", "wait state takes a name, then at most a time-out of 0 to 3600 seconds"},
      {"wait screen A 3601", "wait screen takes a name, then at most a time-out of 0 to 3600 seconds"},
      {"wait line", "wait line takes a word or a quoted text, then at most a time-out of 0 to 3600 seconds"},
      {"wait line \"\" 5", "wait line takes a word or a quoted text, then at most a time-out of 0 to 3600 seconds"},
      // Blanks in the text need its quotes.
      {"wait line loading complete", "wait line takes a word or a quoted text, then at most a time-out of 0 to 3600 seconds"},
      {"wait line \"loading complete", "the quoted text does not end with its quote"},
      {"wait dialog a b c", "wait dialog takes at most a word or a quoted text, then a time-out of 0 to 3600 seconds"},
      {"wait dialog Connection 3601",
       "wait dialog takes at most a word or a quoted text, then a time-out of 0 to 3600 seconds"},
      {"goto", "goto takes a grid of the world map: two whole numbers X Y"},
      {"goto 12", "goto takes a grid of the world map: two whole numbers X Y"},
      {"goto 12 7.5", "goto takes a grid of the world map: two whole numbers X Y"},
      {"goto 12 7 1", "goto takes a grid of the world map: two whole numbers X Y"},
      {"goto x 7", "goto takes a grid of the world map: two whole numbers X Y"},
      {"goto 12 1e9", "goto takes a grid of the world map: two whole numbers X Y"},
      {"screens all", "screens takes nothing more"},
      {"quit now", "quit takes nothing more"},
  };
  for (const auto& [line, message] : bad) {
    std::string error;
    EXPECT_FALSE(app::ParseCommand(line, &error).has_value()) << line;
    EXPECT_EQ(error, message) << line;
  }
}

// The event name is kept in path, and the integer is 0 when it is left out. The word after the
// name is read as the integer, so a text can be given only after one: "raise NAME 0 1001" passes
// 1001 as a text.
TEST(AppCommandLines, RaiseTakesAnEventNameAnIntegerAndUpToFiveTexts) {
  struct Case {
    const char* line;
    const char* name;
    int integer;
    std::vector<std::string> texts;
  };
  // The last line has exactly five texts, the most allowed: a quoted text with a blank in it, "b
  // c", counts as one.
  const Case good[] = {
      {"raise PLAYER_STATISTIC_TIP_OPEN", "PLAYER_STATISTIC_TIP_OPEN", 0, {}},
      {"raise PLAYER_STATISTIC_TIP_OPEN 0 1001", "PLAYER_STATISTIC_TIP_OPEN", 0, {"1001"}},
      {"raise X -3 a \"b c\" d e f", "X", -3, {"a", "b c", "d", "e", "f"}},
  };
  for (const Case& c : good) {
    std::string error;
    auto cmd = app::ParseCommand(c.line, &error);
    ASSERT_TRUE(cmd.has_value()) << c.line << ": " << error;
    EXPECT_EQ(cmd->kind, app::CommandKind::Raise) << c.line;
    EXPECT_EQ(cmd->path, c.name) << c.line;
    EXPECT_EQ(cmd->integer, c.integer) << c.line;
    EXPECT_EQ(cmd->texts, c.texts) << c.line;
  }
  const char* kUsage = "raise takes an event name, then at most an integer and five texts";
  // The second line has six texts, one too many. 99999999999 consists of digits but does not fit
  // an int, and it gets the same message as a word, so an overflow is refused and not cut to a
  // smaller number.
  const std::pair<const char*, const char*> bad[] = {
      {"raise", kUsage},
      {"raise X 1 a b c d e f", kUsage},
      {"raise X one", "raise: \"one\" is no integer"},
      {"raise X 99999999999", "raise: \"99999999999\" is no integer"},
      {"raise X 1 \"open", "the quoted text does not end with its quote"},
  };
  for (const auto& [line, message] : bad) {
    std::string error;
    EXPECT_FALSE(app::ParseCommand(line, &error).has_value()) << line;
    EXPECT_EQ(error, message) << line;
  }
}

// A link number counts from 1, so 0 is refused like a word or a fraction. The path may hold a row
// index in brackets and is passed on as written, without a look at whether such a control exists.
TEST(AppCommandLines, LinkTakesARichLabelsPathAndALinkNumber) {
  std::string error;
  auto cmd = app::ParseCommand("link CMailMainUI/CMailSystemPrefab/1[1]/1 2", &error);
  ASSERT_TRUE(cmd) << error;
  EXPECT_EQ(cmd->kind, app::CommandKind::Link);
  EXPECT_EQ(cmd->path, "CMailMainUI/CMailSystemPrefab/1[1]/1");
  EXPECT_EQ(cmd->integer, 2);
  // Missing, surplus and malformed arguments all end in the one message, so a user sees the whole
  // form of the command whichever part was wrong.
  for (const char* bad : {"link", "link A/B/1", "link A/B/1 0", "link A/B/1 1.5", "link A/B/1 x", "link A/B/1 1 2"}) {
    EXPECT_FALSE(app::ParseCommand(bad, &error)) << bad;
    EXPECT_EQ(error, "link takes the path of a rich label and a link number N (1 for the first)") << bad;
  }
  EXPECT_NE(app::CommandHelp().find("link PATH N"), std::string_view::npos);
}

// Screen points are real numbers here, unlike the whole numbers of a world map grid: fractions,
// negative values and exponents are taken, so "2e2" is 200. A point off the screen is no error for
// the parser.
TEST(AppCommandLines, TouchAndDragTakeScreenPointsAndStateAName) {
  struct Case {
    const char* line;
    app::CommandKind kind;
    double x, y, x2, y2;
    const char* text;
  };
  // Coordinates that a command does not use must stay 0: a touch leaves x2 and y2 alone, and a
  // state leaves all four. A drag that ends where it began, as "drag 1 2 1 2", is accepted.
  const Case good[] = {
      {"touch 640 360", app::CommandKind::Touch, 640, 360, 0, 0, ""},
      {"touch  -1.5   2e2 ", app::CommandKind::Touch, -1.5, 200, 0, 0, ""},
      {"drag 640 360 100 -20.5", app::CommandKind::Drag, 640, 360, 100, -20.5, ""},
      {"drag 1 2 1 2 ", app::CommandKind::Drag, 1, 2, 1, 2, ""},
      {"state MainBase", app::CommandKind::State, 0, 0, 0, 0, "MainBase"},
      {"hold 10 -20 0.5", app::CommandKind::Hold, 10, -20, 0, 0, ""},
  };
  for (const Case& c : good) {
    std::string error;
    auto cmd = app::ParseCommand(c.line, &error);
    ASSERT_TRUE(cmd.has_value()) << c.line << ": " << error;
    EXPECT_EQ(cmd->kind, c.kind) << c.line;
    EXPECT_EQ(cmd->x, c.x) << c.line;
    EXPECT_EQ(cmd->y, c.y) << c.line;
    EXPECT_EQ(cmd->x2, c.x2) << c.line;
    EXPECT_EQ(cmd->y2, c.y2) << c.line;
    EXPECT_EQ(cmd->text, c.text) << c.line;
  }
  const char* kTouch = "touch takes a screen point: two numbers X Y";
  const char* kDrag = "drag takes two screen points: four numbers X1 Y1 X2 Y2";
  const char* kState = "state takes the name of a game state";
  const char* kHold = "hold takes a screen point and a time: X Y SECONDS, more than 0 and at most 3600";
  // Numbers must be finite and fill their word, so "inf", "nan" and "2px" fail. The time of a hold
  // must be more than 0, while a plain wait accepts 0; both end at 3600.
  const std::pair<const char*, const char*> bad[] = {
      {"touch", kTouch},          {"touch 1", kTouch},     {"touch 1 2 3", kTouch}, {"touch x 2", kTouch},
      {"touch 1 inf", kTouch},    {"touch 1 2px", kTouch}, {"drag", kDrag},         {"drag 1 2", kDrag},
      {"drag 1 2 3", kDrag},      {"drag 1 2 3 4 5", kDrag}, {"drag 1 2 nan 4", kDrag}, {"drag 1 2 3 y", kDrag},
      {"state", kState},          {"state Main Base", kState},
      {"hold 1 2", kHold},        {"hold 1 2 0", kHold},   {"hold 1 2 -1", kHold},  {"hold 1 2 3601", kHold},
      {"hold 1 2 3 4", kHold},
  };
  for (const auto& [line, message] : bad) {
    std::string error;
    EXPECT_FALSE(app::ParseCommand(line, &error).has_value()) << line;
    EXPECT_EQ(error, message) << line;
  }
}

TEST(AppCommandLines, OptionsOfTheProgram) {
  std::string error;
  // The first entry is the program's own name, which is no option. A filter may be given more than
  // once, and the filters are kept in the order of the command line.
  const char* full[] = {"client", "--script", "road.txt", "--filter", "Recv", "--filter", "Send", "--quiet",
                        "--data", "/tmp/d"};
  // The count is written by hand and must match the ten entries of the array above: with a larger
  // one the parser would read past its end.
  auto options = app::ParseOptions(10, full, &error);
  ASSERT_TRUE(options.has_value()) << error;
  EXPECT_EQ(options->script, "road.txt");
  EXPECT_EQ(options->data, "/tmp/d");
  EXPECT_THAT(options->filters, ElementsAre("Recv", "Send"));
  EXPECT_TRUE(options->quiet);
  EXPECT_FALSE(options->help);
  const char* help[] = {"client", "--help"};
  EXPECT_TRUE(app::ParseOptions(2, help, &error)->help);
  const char* server[] = {"client", "--server", "game.example.org:7101"};
  options = app::ParseOptions(3, server, &error);
  // Both optionals are checked before the server's fields are read: the options themselves may be
  // missing, and options without --server hold no server.
  ASSERT_TRUE(options && options->server);
  EXPECT_EQ(options->server->host, "game.example.org");
  EXPECT_EQ(options->server->port, 7101);
  // A missing value and an empty one differ: "--data" at the end needs a value, while an empty
  // string after it needs a folder. A server must have a host, a colon and a port from 1 to 65535
  // with nothing behind it, so 0, 65536 and "80x" are refused.
  const std::pair<std::vector<const char*>, const char*> bad[] = {
      {{"client", "--script"}, "--script needs a value"},
      {{"client", "--filter"}, "--filter needs a value"},
      {{"client", "--data"}, "--data needs a value"},
      {{"client", "--data", ""}, "--data needs a folder"},
      {{"client", "--fast"}, "unknown option \"--fast\""},
      {{"client", "road.txt"}, "unknown option \"road.txt\""},
      {{"client", "--server", "localhost"}, "--server takes HOST:PORT, not \"localhost\""},
      {{"client", "--server", ":80"}, "--server takes HOST:PORT, not \":80\""},
      {{"client", "--server", "h:0"}, "--server takes HOST:PORT, not \"h:0\""},
      {{"client", "--server", "h:65536"}, "--server takes HOST:PORT, not \"h:65536\""},
      {{"client", "--server", "h:80x"}, "--server takes HOST:PORT, not \"h:80x\""},
  };
  // The vector holds no null pointer after its last argument, as the argv of main does, so the
  // parser has to stop by the count alone.
  for (const auto& [argv, message] : bad) {
    EXPECT_FALSE(app::ParseOptions(static_cast<int>(argv.size()), argv.data(), &error).has_value()) << message;
    EXPECT_EQ(error, message);
  }
}

// The first source that gives a folder wins: the option, then CLIENT_DATA_DIR, then XDG_DATA_HOME,
// then HOME. If none does, the result is an error.
TEST(AppCommandLines, TheUserDataFolderComesFromTheCommandLineTheEnvironmentOrTheHome) {
  struct Case {
    // The folder of the --data option; none stands for a command line without it.
    std::optional<std::string> data;
    std::map<std::string, std::string> env;
    std::optional<std::string> dir;  // none: an error
  };
  // With all three variables set, a case shows which source goes before which, and not merely
  // which one works alone.
  const std::map<std::string, std::string> all = {
      {"CLIENT_DATA_DIR", "/c"}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}};
  // The option and CLIENT_DATA_DIR name the folder itself and are used as they stand, even a
  // relative one such as "rel/d". The other two name a place shared by programs, so a folder of
  // the client's own is appended: "/x" becomes "/x/strategy-client", and "/h" first gets
  // ".local/share".
  const Case cases[] = {
      {"rel/d", all, "rel/d"},
      {std::nullopt, all, "/c"},
      {std::nullopt, {{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/x/strategy-client"},
      // A relative XDG_DATA_HOME is no valid one.
      {std::nullopt, {{"XDG_DATA_HOME", "x"}, {"HOME", "/h"}}, "/h/.local/share/strategy-client"},
      {std::nullopt, {{"HOME", "/h"}}, "/h/.local/share/strategy-client"},
      {std::nullopt, {{"XDG_DATA_HOME", "x"}}, std::nullopt},
      {std::nullopt, {}, std::nullopt},
  };
  for (const Case& c : cases) {
    app::Options options;
    options.data = c.data;
    std::string error;
    // The environment comes in as a function, so the test answers from the map of its case and
    // neither reads nor changes the variables of the running process. A name missing from the map
    // returns no value, as an unset variable does.
    const auto dir = app::UserDataDir(
        options,
        [&](const char* name) -> std::optional<std::string> {
          auto it = c.env.find(name);
          if (it == c.env.end()) return std::nullopt;
          return it->second;
        },
        &error);
    // Names the failing case in the output; a dash stands for no --data option.
    const std::string what = c.data.value_or("-") + " with " + std::to_string(c.env.size()) + " variables";
    if (c.dir) {
      ASSERT_TRUE(dir.has_value()) << what << ": " << error;
      EXPECT_EQ(dir->string(), *c.dir) << what;
    } else {
      EXPECT_FALSE(dir.has_value()) << what;
      // The error must name the option that helps, as a user whose environment gives no folder can
      // still choose one with it.
      EXPECT_THAT(error, HasSubstr("--data DIR")) << what;
    }
  }
}

// The common ground of the front end tests: one registered test screen that an event opens and
// another closes, a maker of front ends, and the lines these printed. The derived fixtures add
// screens with layouts of their own.
class AppFrontEnd : public test_support::UiFixture {
 protected:
  AppFrontEnd() {
    screen_ = Register("CAUI", {.open = kOpen, .close = kClose});
  }

  // The sink captures the fixture, so a front end must not outlive it. The tests keep the returned
  // pointer in a local variable, which is gone before the fixture is torn down. Options left out
  // mean no filter and not quiet.
  std::unique_ptr<app::FrontEnd> Make(app::Options options = {}) {
    return std::make_unique<app::FrontEnd>(*eng_, options, [this](const std::string& l) { out_.push_back(l); });
  }
  // Opens the screen the way the game does, by raising its event inside an engine call, and not by
  // calling the screen itself.
  void Open() { eng_->Call("open", [] { engine::Engine::Get().events().Raise(kOpen, engine::Args(0, "a")); }); }
  // Hands over the collected lines and leaves the vector empty, so a line is seen by one
  // expectation at most. Calling it without using the result drops what was printed up to then.
  std::vector<std::string> TakeOut() { return std::exchange(out_, {}); }

  // Numbers for events of the tests' own. Some tests define 90003 and 90004 beside these two, so a
  // new event needs another number.
  static constexpr int kOpen = 90001;
  static constexpr int kClose = 90002;
  test_support::TestScreen* screen_ = nullptr;
  std::vector<std::string> out_;
};

// Builds a panel that has a row inside a row, a disabled button, a hidden control and an image,
// then compares the whole listing, order and indents included.
TEST_F(AppFrontEnd, ScreensListPiecesControlsRowsAndTheDialog) {
  Open();
  game::CPrefabGui* panel = screen_->panel;
  engine::Control* list = panel->GetScrollList(4);
  list->list()->Insert(0, 0);
  list->list()->Insert(1, 1);
  list->list()->Get(0)->Find(1)->text = "row \"one\"";
  // A list inside a row of a list. Its controls get a path with both indexes, "4[0]/3[0]/1", and
  // each level of list indents its rows by two more blanks.
  engine::ScrollList& inner = *list->list()->Get(0)->Find(3)->list();
  inner.Insert(0, 0);
  inner.Get(0)->Find(1)->text = "inner";
  // A disabled button stays in the listing with its state but without a point, since no touch
  // would reach it.
  panel->GetControl(2)->enabled = false;
  panel->GetControl(2)->text = "Close";
  // The image's file name is listed with the image itself and also with button 7, which has no
  // text of its own and so shows up as "[image a]".
  panel->GetControl(6)->image = "/image/a.png";
  // A hidden control leaves no line at all: the expected listing ends with control 7.
  panel->GetControl(8)->visible = false;
  EXPECT_THAT(app::DescribeScreens(*eng_, false),
              ElementsAre("screen CAUI", "  piece CAUIPanel", "    CAUI/CAUIPanel/1 label \"title\"",
                          "    CAUI/CAUIPanel/2 button \"Close\" (disabled)", "    CAUI/CAUIPanel/3 edit \"\"",
                          "    CAUI/CAUIPanel/4 scroll_list (2 rows)", "      CAUI/CAUIPanel/4[0]/1 label \"row \\\"one\\\"\"",
                          "      CAUI/CAUIPanel/4[0]/2 button \"\"", "      CAUI/CAUIPanel/4[0]/3 scroll_list (1 row)",
                          "        CAUI/CAUIPanel/4[0]/3[0]/1 label \"inner\"",
                          "      CAUI/CAUIPanel/4[1]/5 image", "    CAUI/CAUIPanel/5 rich_label \"\"",
                          "    CAUI/CAUIPanel/6 image \"/image/a.png\"", "    CAUI/CAUIPanel/7 button [image a] at 10,10"));
  eng_->dialogs().OkCancel(0, "Leave?", "Tip", "OK", "Back", 0, 0, 0, engine::TextAlign::Center);
  EXPECT_THAT(app::DescribeScreens(*eng_, false),
              testing::IsSupersetOf({"dialog \"Tip\" \"Leave?\"", "  dialog/ok button \"OK\"",
                                     "  dialog/cancel button \"Back\""}));
  // The check above accepts any order, so this one adds that the dialog comes after the screens.
  EXPECT_EQ(app::DescribeScreens(*eng_, false).back(), "  dialog/cancel button \"Back\"");
}

// A shown text is listed between quotes that no text can end early: its quotes and backslashes
// are escaped, and so is a line break.
TEST_F(AppFrontEnd, AListedTextEscapesItsQuotesBackslashesAndBreaks) {
  Open();
  // The last two rows belong together: a real line break is listed as a backslash and an n, while
  // a backslash followed by an n in the text gets its backslash doubled. A reader can therefore
  // tell the two apart and restore the exact text.
  const struct {
    const char* text;
    const char* listed;
  } cases[] = {
      {R"(say "hi")", R"("say \"hi\"")"},
      {R"(C:\)", R"("C:\\")"},
      {R"(a\"b)", R"("a\\\"b")"},
      {"two\nlines\n", R"("two\nlines\n")"},
      {R"(not\na break)", R"("not\\na break")"},
  };
  for (const auto& c : cases) {
    screen_->panel->GetControl(1)->text = c.text;
    EXPECT_THAT(app::DescribeScreens(*eng_, false), Contains(std::string("    CAUI/CAUIPanel/1 label ") + c.listed))
        << c.text;
  }
}

// AfterFrame compares what is shown with what was printed before, so a frame without a change
// prints nothing. The very first listing always comes, even when it has nothing to show.
TEST_F(AppFrontEnd, ScreensPrintOnceForEveryChange) {
  auto front = Make();
  front->AfterFrame();
  EXPECT_THAT(TakeOut(), ElementsAre("--- screens", "(nothing shown)", "---"));
  front->AfterFrame();
  EXPECT_THAT(TakeOut(), IsEmpty());
  Open();
  front->AfterFrame();
  std::vector<std::string> out = TakeOut();
  ASSERT_GE(out.size(), 3u);
  // The frame of "--- screens" and "---" belongs to the first listing. Later changes begin
  // directly with the screen they belong to.
  EXPECT_EQ(out[0], "screen CAUI");
  front->AfterFrame();
  EXPECT_THAT(TakeOut(), IsEmpty());
  screen_->panel->GetControl(1)->text = "changed";
  front->AfterFrame();
  EXPECT_THAT(TakeOut(), testing::Contains("    CAUI/CAUIPanel/1 label \"changed\""));
  // The screens command prints even when nothing changed.
  EXPECT_TRUE(front->Run("screens"));
  EXPECT_THAT(TakeOut(), testing::Contains("screen CAUI"));
}

// A screen as a player meets it: buttons with a text, with a label on them, with an image only,
// disabled and grey; a backdrop; a rich label with an image and links; a list of selectable rows
// that clips its third.
#define PREFAB_CONTROLS_CListingRowPrefab(ONE, ARRAY) ONE(btn_pick, Button, 1) ONE(lb_name, Label, 2)
// A selectable row with one button and a label on it. The constructor gets the group and the text
// but no controls, so the text waits in text_ until the list has set up the row and the hook
// writes it into the label.
class CListingRowPrefab final : public game::CGameRadioBox {
 public:
  CListingRowPrefab(game::CGameRadioBoxManager* group, std::string text)
      : CGameRadioBox("CListingRowPrefab", group), text_(std::move(text)) {}
  PREFAB_CONTROLS(PREFAB_CONTROLS_CListingRowPrefab)

 protected:
  void VirtualScrollListInitFinish() override { lb_name->text = text_; }
  // Both selection hooks are empty, so the "(selected)" that the listing shows for a row comes
  // from its group and not from anything the row draws.
  void VirtualOnSelected() override {}
  void VirtualOnUnSelected() override {}

 private:
  std::string text_;
};

// Ties field names to the control ids of the layout that AppListing writes, so the two must be
// changed together. The layout also has controls 10 and 11, which have no field here; the listing
// names such a control by its number, as in "CListingPrefab/10".
#define PREFAB_CONTROLS_CListingPrefab(ONE, ARRAY) \
  ONE(btn_buy, Button, 1)                          \
  ONE(btn_enter, Button, 2)                        \
  ONE(lb_enter, Label, 3)                          \
  ONE(btn_close, Button, 4)                        \
  ONE(btn_backdrop, Button, 5)                     \
  ONE(lb_title, Label, 6)                          \
  ONE(rlb_text, RichLabel, 7)                      \
  ONE(scl_rows, ScrollList, 8)                     \
  ONE(btn_grey, Button, 9)
// The constructor loads the layout, so the file must have been written before a prefab is created.
// The group must be chosen when rows are added, since it decides which of them is selected.
class CListingPrefab final : public game::CPrefabGui {
 public:
  explicit CListingPrefab(engine::Scene* scene) : CPrefabGui("CListingPrefab") { Load(scene, "/gui/test_listing.gui"); }
  PREFAB_CONTROLS(PREFAB_CONTROLS_CListingPrefab)
  game::CGameRadioBoxManager group;
};

// A screen of one piece. The piece is created in the constructor, so a fixture can change its
// controls and add rows before Init; showing and hiding just switch its visibility.
class CListUI final : public game::CUIBaseController {
 public:
  explicit CListUI(std::string name) : CUIBaseController(std::move(name)) {
    unique_no_manage = true;  // stays beside the screens opened after it
    panel = CreatePrefab<CListingPrefab>(gui_scene);
  }
  CListingPrefab* panel = nullptr;

 protected:
  void VirtualShow() override { panel->Visible(true); }
  void VirtualHide() override { panel->Visible(false); }
};

// Writes the layout, creates the screen, brings its controls into the states to be listed, and
// calls Init last. The order matters: creating the screen loads the file, and the rows need a
// loaded list.
class AppListing : public AppFrontEnd {
 protected:
  AppListing() {
    // The places carry the meaning. Label 3 lies inside button 2 and becomes its text, label 11
    // lies on the close button, and button 5 covers the whole 600 by 400 area beneath the others.
    // Since a smaller button wins a touch, this backdrop takes none from the buttons on it, and
    // its own centre at 300,200 is free.
    assets_.Write("/gui/test_listing.gui",
                  "<layout width=\"600\" height=\"400\">"
                  "<control id=\"1\" kind=\"button\" text=\"Buy\" x=\"0\" y=\"0\" width=\"100\" height=\"40\"/>"
                  "<control id=\"2\" kind=\"button\" x=\"0\" y=\"50\" width=\"100\" height=\"40\"/>"
                  "<control id=\"3\" kind=\"label\" text=\"Enter\" x=\"10\" y=\"60\" width=\"80\" height=\"20\"/>"
                  "<control id=\"4\" kind=\"button\" image=\"/image/gui_2/btn_close.png\" x=\"560\" y=\"0\" "
                  "width=\"40\" height=\"40\"/>"
                  "<control id=\"5\" kind=\"button\" x=\"0\" y=\"0\" width=\"600\" height=\"400\"/>"
                  "<control id=\"6\" kind=\"label\" text=\"Shop\" x=\"200\" y=\"10\" width=\"100\" height=\"20\"/>"
                  "<control id=\"7\" kind=\"rich_label\" x=\"200\" y=\"100\" width=\"300\" height=\"60\"/>"
                  "<control id=\"8\" kind=\"scroll_list\" x=\"0\" y=\"200\" width=\"600\" height=\"100\">"
                  // A row that is one button, a tab's or a cell's, shows its labels.
                  "  <template number=\"0\" width=\"100\" height=\"40\">"
                  "    <control id=\"1\" kind=\"button\" x=\"0\" y=\"0\" width=\"100\" height=\"40\"/>"
                  "    <control id=\"2\" kind=\"label\" x=\"10\" y=\"10\" width=\"80\" height=\"20\"/>"
                  "  </template>"
                  "</control>"
                  "<control id=\"9\" kind=\"button\" text=\"Sell\" x=\"0\" y=\"100\" width=\"100\" height=\"40\"/>"
                  "<control id=\"10\" kind=\"image\" image=\"/image/a.png\" x=\"0\" y=\"0\" width=\"10\" height=\"10\"/>"
                  // An empty label on the close button: nothing of its own to list.
                  "<control id=\"11\" kind=\"label\" x=\"565\" y=\"10\" width=\"30\" height=\"20\"/>"
                  "</layout>");
    // CheckUI creates the screen through the given factory. The cast relies on the name and the
    // factory belonging to the same class, as they do here.
    list_ui_ = static_cast<CListUI*>(game::CUIManage::Singleton().CheckUI(
        "CListUI", [](std::string name) { return std::make_unique<CListUI>(std::move(name)); }));
    CListingPrefab& p = *list_ui_->panel;
    p.btn_enter->enabled = false;
    // Grey is a look and not a lock: this button is listed with a point and "(grey)", while the
    // button disabled on the line before has no point.
    game::g_fnUtilsGuiSetButtonDisable(game::EColorType::GRAY1, p.btn_grey);
    // Rich text with an image and two marked spans. The first span has a /d part and is listed as
    // link 1 with the text "X:12 Y:7" and the target "goto 12 7". The second, around the
    // exclamation mark, has no such part, so it adds its character to the text but no link.
    p.rlb_text->text = "Meet /i:/image/emoticon/e01.png/!s< at /l:X:12 Y:7/dgoto 12 7/c#FF#FF#00#00< tonight/l:!/c#FF#FF#00#00<";
    const char* names[] = {"Metal", "Gas", "Crystal"};
    for (int i = 0; i < 3; ++i) {
      rows_[i] = p.AddScrollListNode<CListingRowPrefab>(p.scl_rows, 0, &p.group, names[i]);
      // The last row is set 120 below the top of a list that is 100 high. With the clipping turned
      // on below, it lies outside and is listed as "(clipped)" without a point.
      rows_[i]->ctrl_list->SetPosition(0, 60 * i);
    }
    // A named row is addressed by its name in place of the list and index: its path has "row_gas"
    // where its neighbours have "scl_rows[0]" and "scl_rows[2]".
    rows_[1]->SetName("row_gas");
    p.scl_rows->list()->SetClip(true);
    // The group counts its members from 1 and the listing counts rows from 0, so this selects the
    // row listed as scl_rows[0].
    p.group.Select(1);
    list_ui_->Init();
  }

  CListUI* list_ui_ = nullptr;
  // Index i is the row added i-th, so rows_[1] is the one listed as row_gas. The pointers do not
  // own the rows.
  CListingRowPrefab* rows_[3] = {};
};

// Compares the full listing first, then checks from the other side that its paths and points can
// be used in commands.
TEST_F(AppListing, ControlsListByWhatAPlayerSeesUnderTheirFieldNamesWithTheirState) {
  // With true the listing leaves out the objects of the scene and keeps to the interface.
  const std::vector<std::string> listed = app::DescribeScreens(*eng_, true);
  // A point is the centre of the button on the screen: the close button starts at x 560 and is 40
  // wide, which gives 580, and the rows start at y 200 and are 40 high, which gives 220. Labels
  // taken as a button's text, such as lb_enter and those of the rows, have no line of their own.
  EXPECT_THAT(listed,
              ElementsAre("screen CListUI", "  piece CListingPrefab",
                          "    CListUI/CListingPrefab/btn_buy button \"Buy\" at 50,20",
                          // The label on a button is the button's text.
                          "    CListUI/CListingPrefab/btn_enter button \"Enter\" (disabled)",
                          // A picture without words: its name, and what the field says it does.
                          "    CListUI/CListingPrefab/btn_close button [image btn_close] [close] at 580,20",
                          // A backdrop takes no label, and says what it is.
                          "    CListUI/CListingPrefab/btn_backdrop button [backdrop] at 300,200",
                          "    CListUI/CListingPrefab/lb_title label \"Shop\"",
                          "    CListUI/CListingPrefab/rlb_text rich_label \"Meet [image e01] at X:12 Y:7 tonight!\"",
                          "      link 1 \"X:12 Y:7\" \"goto 12 7\"",
                          "    CListUI/CListingPrefab/scl_rows scroll_list (3 rows)",
                          "      CListUI/CListingPrefab/scl_rows[0]/btn_pick button \"Metal\" at 50,220 (selected)",
                          "      CListUI/CListingPrefab/row_gas/btn_pick button \"Gas\" at 150,220",
                          "      CListUI/CListingPrefab/scl_rows[2]/btn_pick button \"Crystal\" (clipped)",
                          "    CListUI/CListingPrefab/btn_grey button \"Sell\" at 50,120 (grey)",
                          "    CListUI/CListingPrefab/10 image \"/image/a.png\""));
  // Every listed path leads to the control it lists.
  for (const app::ShownEntry& entry : app::DescribeShown(*eng_, true)) {
    // The headings of screens and pieces have no control behind them, so there is nothing to look
    // up. Comparing rfind from position 0 with 0 tests for a prefix.
    if (entry.key.rfind("screen ", 0) == 0 || entry.key.rfind("piece ", 0) == 0) continue;
    engine::Control* control = game::ui_touch::Lookup(entry.key);
    ASSERT_NE(control, nullptr) << entry.key;
    // The first line is the one that describes the control. An entry can have more, as the rich
    // label has with its link below it.
    EXPECT_THAT(entry.lines.front(), HasSubstr(entry.key + " " + std::string(engine::ControlKindName(control->kind))));
  }
  // Quiet silences console lines; listings and errors are still printed.
  auto front = Make({.quiet = true});
  EXPECT_FALSE(front->Run("tap CListUI/CListingPrefab/scl_rows[2]/btn_pick"));  // clipped: no touch
  EXPECT_TRUE(front->Run("tap CListUI/CListingPrefab/row_gas/btn_pick"));
  EXPECT_TRUE(front->Run("link CListUI/CListingPrefab/rlb_text 1"));
  EXPECT_FALSE(front->Run("link CListUI/CListingPrefab/rlb_text 2"));  // a coloured span is no link
}

// A waiting mask holds every touch for a while: the buttons keep their listed points, so that no
// line prints for it, and a touch at one reaches nothing until the mask lifts.
TEST_F(AppListing, AWaitingMaskLeavesTheListedPointsAndHoldsTheTouch) {
  // The first frame prints the whole listing. It is dropped here so that the checks below see
  // nothing but what the mask causes.
  auto front = Make({.quiet = true});
  front->AfterFrame();
  TakeOut();
  eng_->net().OpenMask(1);
  front->AfterFrame();
  EXPECT_THAT(TakeOut(), IsEmpty());
  // The listing and the touch differ on purpose: the point stays listed at 50,20 while nothing can
  // be reached there. A listing that followed the mask would print each button twice for every
  // short wait.
  EXPECT_FALSE(app::TouchTargetAt(eng_->gui(), 50, 20)) << "held by the mask";
  eng_->net().CloseMask(1);
  front->AfterFrame();
  EXPECT_THAT(TakeOut(), IsEmpty());
  const std::optional<app::TouchTarget> buy = app::TouchTargetAt(eng_->gui(), 50, 20);
  ASSERT_TRUE(buy);
  EXPECT_EQ(buy->control, list_ui_->panel->btn_buy);
}

// Walks one front end through a chain of changes and compares the lines of each frame. Later steps
// start from what the earlier ones left, so neither their order nor a single step can be changed
// alone.
TEST_F(AppListing, AfterTheFirstListingOnlyWhatChangedIsPrinted) {
  auto front = Make({.quiet = true});
  front->AfterFrame();
  std::vector<std::string> out = TakeOut();
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.front(), "--- screens");
  EXPECT_EQ(out.back(), "---");
  CListingPrefab& p = *list_ui_->panel;
  // One change, the name it has in a failure message, and the exact lines the next frame must
  // print for it.
  struct Step {
    const char* what;
    std::function<void()> change;
    std::vector<std::string> printed;
  };
  // Several steps show that a line is printed under the path it is listed with. A new text on a
  // row's label prints the button's line, because the label has none. A control that vanishes
  // prints its path with "gone", while a closed screen prints one line for all it held.
  const Step steps[] = {
      {"nothing", [] {}, {}},
      {"a countdown's tick", [&] { p.lb_title->text = "09:59"; }, {"    CListUI/CListingPrefab/lb_title label \"09:59\""}},
      {"the label on a button", [&] { rows_[1]->lb_name->text = "Oil"; },
       {"      CListUI/CListingPrefab/row_gas/btn_pick button \"Oil\" at 150,220"}},
      {"a state", [&] { p.btn_buy->grey = true; }, {"    CListUI/CListingPrefab/btn_buy button \"Buy\" at 50,20 (grey)"}},
      // The label it held shows as itself.
      {"a hidden control", [&] { p.btn_close->visible = false; },
       {"    CListUI/CListingPrefab/11 label \"\"", "    CListUI/CListingPrefab/btn_close gone"}},
      {"another screen", [&] { Open(); },
       {"screen CAUI", "  piece CAUIPanel", "    CAUI/CAUIPanel/1 label \"title\"", "    CAUI/CAUIPanel/2 button \"\" at 320,20",
        "    CAUI/CAUIPanel/3 edit \"\"", "    CAUI/CAUIPanel/4 scroll_list (0 rows)",
        "    CAUI/CAUIPanel/5 rich_label \"\"", "    CAUI/CAUIPanel/6 image", "    CAUI/CAUIPanel/7 button \"\" at 10,10",
        "    CAUI/CAUIPanel/8 image"}},
      {"the other screen closed", [&] { screen_->Close(); }, {"screen CAUI closed"}},
  };
  for (const Step& step : steps) {
    step.change();
    front->AfterFrame();
    EXPECT_EQ(TakeOut(), step.printed) << step.what;
  }
  // A screen that changed more than it stayed is printed whole.
  p.ClearScrollList(p.scl_rows);
  p.lb_title->text = "Closed";
  p.btn_buy->text = "Sold";
  p.btn_enter->enabled = true;
  p.rlb_text->text = "Closed for today";
  // Five lines of the piece changed, namely two buttons, the title, the text and the list, and
  // three rows went, which makes eight. Five stayed: the heading, the backdrop, the grey button
  // and controls 10 and 11. More changed than stayed, so the piece comes whole, and no "gone"
  // lines are printed for the rows.
  front->AfterFrame();
  out = TakeOut();
  EXPECT_THAT(out, ElementsAre("screen CListUI", "  piece CListingPrefab", HasSubstr("btn_buy button \"Sold\""),
                               HasSubstr("btn_enter button \"Enter\""), HasSubstr("btn_backdrop"),
                               HasSubstr("lb_title label \"Closed\""), HasSubstr("rlb_text rich_label \"Closed for today\""),
                               HasSubstr("scl_rows scroll_list (0 rows)"), HasSubstr("btn_grey"), HasSubstr("/10 image"),
                               HasSubstr("/11 label")));
  // The screens command still lists everything.
  EXPECT_TRUE(front->Run("screens"));
  EXPECT_THAT(TakeOut(), testing::Contains("    CListUI/CListingPrefab/lb_title label \"Closed\""));
}

// A screen of pictures as a player meets them: a tab whose picture reads a word, a button over a
// portrait, a tick and an empty box, rows whose selection an empty box does not share, a blocker
// that shows nothing, a button with nothing but its field's name, an icon with its name beneath, a
// check with its label beside it, a button with no name at all, and a piece that is one button
// with its countdown on it.
#define PREFAB_CONTROLS_CPictureRowPrefab(ONE, ARRAY) ONE(btn_pick, Button, 1) ONE(btn_box, Button, 2) ONE(lb_name, Label, 3)
// A row with a second button on its main one. The picture of that small button is given for each
// row, so one row can show an empty box and another a picture that reads a word.
class CPictureRowPrefab final : public game::CGameRadioBox {
 public:
  CPictureRowPrefab(game::CGameRadioBoxManager* group, std::string text, std::string box)
      : CGameRadioBox("CPictureRowPrefab", group), text_(std::move(text)), box_(std::move(box)) {}
  PREFAB_CONTROLS(PREFAB_CONTROLS_CPictureRowPrefab)

 protected:
  // Fills the label and the picture from the values kept by the constructor, which runs without
  // any controls to write to.
  void VirtualScrollListInitFinish() override {
    lb_name->text = text_;
    btn_box->image = box_;
  }
  void VirtualOnSelected() override {}
  void VirtualOnUnSelected() override {}

 private:
  std::string text_, box_;
};

// Field names for controls 1 to 9 of the picture layout. Controls 10 to 13 have none, so their
// lines show what can be said about a button when not even a field name helps.
#define PREFAB_CONTROLS_CPicturePrefab(ONE, ARRAY)                                                             \
  ONE(btn_tab, Button, 1) ONE(img_face, Image, 2) ONE(btn_face, Button, 3) ONE(btn_tick, Button, 4)            \
  ONE(btn_box, Button, 5) ONE(btn_block, Button, 6) ONE(scl_rows, ScrollList, 7) ONE(btn_plain, Button, 8) \
  ONE(lb_left, Label, 9)
class CPicturePrefab final : public game::CPrefabGui {
 public:
  explicit CPicturePrefab(engine::Scene* scene) : CPrefabGui("CPicturePrefab") { Load(scene, "/gui/test_pictures.gui"); }
  PREFAB_CONTROLS(PREFAB_CONTROLS_CPicturePrefab)
  game::CGameRadioBoxManager group;
};

// The whole piece is one button and one label lying on it, so its listing is a single line with
// the label's text.
#define PREFAB_CONTROLS_CCountdownPrefab(ONE, ARRAY) ONE(btn_set, Button, 1) ONE(lb_time, Label, 2)
class CCountdownPrefab final : public game::CPrefabGui {
 public:
  explicit CCountdownPrefab(engine::Scene* scene) : CPrefabGui("CCountdownPrefab") {
    Load(scene, "/gui/test_countdown.gui");
  }
  PREFAB_CONTROLS(PREFAB_CONTROLS_CCountdownPrefab)
};

// One screen with two pieces, which lets the tests check that overlaps are found across pieces and
// that countdowns are limited by screen and not by piece.
class CPicturesUI final : public game::CUIBaseController {
 public:
  explicit CPicturesUI(std::string name) : CUIBaseController(std::move(name)) {
    unique_no_manage = true;
    pictures = CreatePrefab<CPicturePrefab>(gui_scene);
    countdown = CreatePrefab<CCountdownPrefab>(gui_scene);
  }
  CPicturePrefab* pictures = nullptr;
  CCountdownPrefab* countdown = nullptr;

 protected:
  void VirtualShow() override {
    pictures->Visible(true);
    countdown->Visible(true);
  }
  void VirtualHide() override {
    pictures->Visible(false);
    countdown->Visible(false);
  }
};

// Adds to the front end fixture what reading pictures takes: a table of images, a dictionary with
// one word, and two layouts. They are all in place before the screen is created.
class AppPictures : public AppFrontEnd {
 protected:
  AppPictures() {
    // Text holds the key of a dictionary entry and not the word itself: tab_battle.png leads to
    // tab_battle_word, and the dictionary below turns that into "Battle". Mark says whether a
    // picture is a ticked or an empty box. The columns are separated by tabs, so an empty field
    // still needs its tab.
    assets_.Write("/gui/image_text.wov",
                  "wov 1\nId:INT\tImage:STRING\tText:STRING\tMark:STRING\n"
                  "1\t/image/gui_2/tab_battle.png\ttab_battle_word\t\n"
                  "2\t/image/gui_2/tick.png\t\tticked\n"
                  "3\t/image/gui_2/box.png\t\tempty\n"
                  "end\n");
    eng_->dictionary().LoadBytes("test", "<dictionary><text key=\"tab_battle_word\"><EN>Battle</EN></text></dictionary>",
                                 "EN", false);
    // Neighbours decide what a button is called. Image 2 and button 3 share one rectangle. Label
    // 13 starts at x 372, just right of box 5, which ends at 370. Label 11 starts at y 60, where
    // button 10 ends. Label 9 has no button near it and stays a label.
    assets_.Write("/gui/test_pictures.gui",
                  "<layout width=\"600\" height=\"400\">"
                  "<control id=\"1\" kind=\"button\" image=\"/image/gui_2/tab_battle.png\" x=\"0\" y=\"0\" width=\"120\" height=\"100\"/>"
                  "<control id=\"2\" kind=\"image\" image=\"/image/icon/face_3.png\" x=\"200\" y=\"0\" width=\"50\" height=\"50\"/>"
                  "<control id=\"3\" kind=\"button\" x=\"200\" y=\"0\" width=\"50\" height=\"50\"/>"
                  "<control id=\"4\" kind=\"button\" image=\"/image/gui_2/tick.png\" x=\"300\" y=\"0\" width=\"30\" height=\"30\"/>"
                  "<control id=\"5\" kind=\"button\" image=\"/image/gui_2/box.png\" x=\"340\" y=\"0\" width=\"30\" height=\"30\"/>"
                  "<control id=\"6\" kind=\"button\" enabled=\"false\" x=\"0\" y=\"120\" width=\"600\" height=\"40\"/>"
                  "<control id=\"7\" kind=\"scroll_list\" x=\"0\" y=\"200\" width=\"600\" height=\"150\">"
                  "  <template number=\"0\" width=\"300\" height=\"40\">"
                  "    <control id=\"1\" kind=\"button\" x=\"0\" y=\"0\" width=\"300\" height=\"40\"/>"
                  "    <control id=\"2\" kind=\"button\" x=\"250\" y=\"5\" width=\"30\" height=\"30\"/>"
                  "    <control id=\"3\" kind=\"label\" x=\"10\" y=\"10\" width=\"200\" height=\"20\"/>"
                  "  </template>"
                  "</control>"
                  "<control id=\"8\" kind=\"button\" x=\"400\" y=\"0\" width=\"40\" height=\"40\"/>"
                  "<control id=\"9\" kind=\"label\" text=\"Ends in 05:00\" x=\"400\" y=\"360\" width=\"200\" height=\"20\"/>"
                  "<control id=\"10\" kind=\"button\" x=\"460\" y=\"0\" width=\"60\" height=\"60\"/>"
                  "<control id=\"11\" kind=\"label\" text=\"Mail\" x=\"450\" y=\"60\" width=\"80\" height=\"20\"/>"
                  "<control id=\"12\" kind=\"button\" x=\"540\" y=\"0\" width=\"40\" height=\"40\"/>"
                  "<control id=\"13\" kind=\"label\" text=\"Remember me\" x=\"372\" y=\"5\" width=\"24\" height=\"20\"/>"
                  "</layout>");
    // The layout has its own origin at 0,400, so the button of 200 by 50 has its centre at 100,425
    // on the screen.
    assets_.Write("/gui/test_countdown.gui",
                  "<layout x=\"0\" y=\"400\" width=\"200\" height=\"50\">"
                  "<control id=\"1\" kind=\"button\" x=\"0\" y=\"0\" width=\"200\" height=\"50\"/>"
                  "<control id=\"2\" kind=\"label\" text=\"10:00\" x=\"40\" y=\"12\" width=\"150\" height=\"24\"/>"
                  "</layout>");
    ui_ = static_cast<CPicturesUI*>(game::CUIManage::Singleton().CheckUI(
        "CPicturesUI", [](std::string name) { return std::make_unique<CPicturesUI>(std::move(name)); }));
    CPicturePrefab& p = *ui_->pictures;
    p.AddScrollListNode<CPictureRowPrefab>(p.scl_rows, 0, &p.group, "Metal", "/image/gui_2/box.png");
    // The second row is set 50 below the first. Its main button is therefore listed at y 270: 200
    // for the list, 50 for the row and 20 for half the button's height.
    p.AddScrollListNode<CPictureRowPrefab>(p.scl_rows, 0, &p.group, "Gas", "/image/gui_2/tab_battle.png")
        ->ctrl_list->SetPosition(0, 50);
    // Selects the first row. The empty box in that row must not be listed as selected along with
    // it.
    p.group.Select(1);
    ui_->Init();
  }

  CPicturesUI* ui_ = nullptr;
};

TEST_F(AppPictures, ButtonsReadTheWordsAndTicksOfTheirPicturesOrThePictureUnderThem) {
  EXPECT_THAT(app::DescribeScreens(*eng_, true),
              ElementsAre("screen CPicturesUI", "  piece CPicturePrefab",
                          // A tab's picture reads its word.
                          "    CPicturesUI/CPicturePrefab/btn_tab button \"Battle\" at 60,50",
                          "    CPicturesUI/CPicturePrefab/img_face image \"/image/icon/face_3.png\"",
                          // A button with nothing of its own shows the picture under it, and
                          // what its field says it does.
                          "    CPicturesUI/CPicturePrefab/btn_face button [image face_3] [face] at 225,25",
                          "    CPicturesUI/CPicturePrefab/btn_tick button [image tick] [tick] at 315,15 (selected)",
                          // A check takes the label beside it, which shows on its own too.
                          "    CPicturesUI/CPicturePrefab/btn_box button \"Remember me\" at 355,15",
                          // The blocker that shows nothing and takes no touch is not listed.
                          "    CPicturesUI/CPicturePrefab/scl_rows scroll_list (2 rows)",
                          // An empty box is no pick, also in the picked row.
                          "      CPicturesUI/CPicturePrefab/scl_rows[0]/btn_pick button \"Metal\" at 150,220 (selected)",
                          "      CPicturesUI/CPicturePrefab/scl_rows[0]/btn_box button [image box] [box] at 265,220",
                          "      CPicturesUI/CPicturePrefab/scl_rows[1]/btn_pick button \"Gas\" at 150,270",
                          "      CPicturesUI/CPicturePrefab/scl_rows[1]/btn_box button \"Battle\" at 265,270",
                          "    CPicturesUI/CPicturePrefab/btn_plain button [plain] at 420,20",
                          "    CPicturesUI/CPicturePrefab/lb_left label \"Ends in 05:00\"",
                          // An icon takes the name beneath it, which shows on its own too.
                          "    CPicturesUI/CPicturePrefab/10 button \"Mail\" at 490,30",
                          "    CPicturesUI/CPicturePrefab/11 label \"Mail\"",
                          // Nothing says what a button of no field and no name does.
                          "    CPicturesUI/CPicturePrefab/12 button \"\" at 560,20",
                          "    CPicturesUI/CPicturePrefab/13 label \"Remember me\"",
                          // A piece that is one button shows the label on it.
                          "  piece CCountdownPrefab", "    CPicturesUI/CCountdownPrefab/btn_set button \"10:00\" at 100,425"));
  // The word of a picture finds its row, as a shown text does.
  EXPECT_EQ(game::ui_touch::Lookup("CPicturesUI/CPicturePrefab/scl_rows[Battle]/btn_pick"),
            ui_->pictures->scl_rows->list()->Get(1)->Find(1));
  // The same row can be found by its label as well as by the word of its picture.
  EXPECT_EQ(game::ui_touch::Lookup("CPicturesUI/CPicturePrefab/scl_rows[Gas]/btn_pick"),
            ui_->pictures->scl_rows->list()->Get(1)->Find(1));
  // A text that no row shows finds nothing; the lookup does not fall back to some other row.
  EXPECT_EQ(game::ui_touch::Lookup("CPicturesUI/CPicturePrefab/scl_rows[Crystal]/btn_pick"), nullptr);
}

// Two touchable controls of one screen that overlap are listed with the one a touch where both
// lie reaches; a button on its row's own button lies inside it by design and is not. Rows of one
// list never lie over one another, and a row takes touches only within its list's rectangle.
TEST_F(AppPictures, OverlappingButtonsAreListedAndAListBoundsTheTouchesOfItsRows) {
  // Describes the screens anew on each call, so it sees the positions as they are then, and keeps
  // just the lines about overlaps.
  const auto overlaps = [&] {
    std::vector<std::string> out;
    for (const std::string& line : app::DescribeScreens(*eng_, true))
      if (line.find(" overlap: ") != std::string::npos) out.push_back(line);
    return out;
  };
  // The box buttons lie on their rows' main buttons already, and that must not be reported.
  EXPECT_THAT(overlaps(), IsEmpty());
  CPicturePrefab& p = *ui_->pictures;
  // Moves the countdown to x 60 to 260 and y 50 to 100, over the lower right part of the tab. Its
  // 200 by 50 is 10000 and the tab's 120 by 100 is 12000, so the smaller countdown gets the touch.
  // The portrait button ends at y 50, where the countdown begins, and so does not overlap it.
  ui_->countdown->SetPosition(60, 50);
  EXPECT_THAT(overlaps(), ElementsAre("  CPicturesUI/CPicturePrefab/btn_tab and CPicturesUI/CCountdownPrefab/btn_set "
                                      "overlap: a touch where both lie reaches CPicturesUI/CCountdownPrefab/btn_set"));
  ui_->countdown->SetPosition(0, 400);
  engine::ListItem& second = *p.scl_rows->list()->Get(1);
  // Puts the second row exactly on the first. This has to be set by hand, as a list keeps its rows
  // apart by itself.
  second.SetPosition(0, 0);
  EXPECT_THAT(overlaps(), Contains(HasSubstr("CPicturesUI/CPicturePrefab/scl_rows[0]/btn_pick and "
                                             "CPicturesUI/CPicturePrefab/scl_rows[1]/btn_pick overlap")));
  // The list stands 150 high at y 200: a row below it takes no touch, one inside it does.
  second.SetPosition(0, 160);
  // The row now covers y 360 to 400 and the list ends at 350, so a touch at 370 hits the row's
  // rectangle but not the list's.
  EXPECT_FALSE(app::TouchTargetAt(eng_->gui(), 10, 370)) << "the row lies beyond its list";
  // At 100 the row covers y 300 to 340, within the list, and a touch at 310 reaches its main
  // button.
  second.SetPosition(0, 100);
  const std::optional<app::TouchTarget> inside = app::TouchTargetAt(eng_->gui(), 10, 310);
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside->control, second.Find(1));
}

// The point a button is listed at is one where a touch lands on it: its centre, else the middle of
// the largest rectangle of it that no button a touch prefers there (a smaller one, an equal one
// drawn later) covers, in whole points; none where they cover it whole.
TEST(TouchPoint, IsTheCentreOrTheLargestPartNoPreferredButtonCovers) {
  // Targets without a control, so the choice of a point has to rest on the rectangles and their
  // order alone. The order of the vector is the order of drawing.
  const auto at = [](double x, double y, double w, double h) { return app::TouchTarget{nullptr, nullptr, {x, y, w, h}}; };
  // For the nearer of equal parts, the free areas are 100 by 30 at the top and 75 by 40 at the
  // lower right, both 3000. Their centres, 50,15 and 62.5,80, lie 35 and 32.5 from the button's
  // centre, so the second is taken and 62.5 rounds to 63. The sliver runs from x 99.6 to 100, and
  // as the right edge is outside, no whole point lies in it.
  const struct {
    const char* what;
    std::vector<app::TouchTarget> targets;  // the first is the one asked about
    std::optional<std::pair<int, int>> point;
  } cases[] = {
      {"alone", {at(0, 0, 160, 180)}, std::pair(80, 90)},
      {"a half centre rounds", {at(0, 0, 15, 15)}, std::pair(8, 8)},
      {"under a larger one", {at(100, 100, 40, 40), at(0, 0, 400, 400)}, std::pair(120, 120)},
      // Start over the hero slot's corner: the slot's lower part, wider than its right part.
      {"a smaller one over its centre", {at(0, 0, 160, 180), at(0, 0, 120, 100)}, std::pair(80, 140)},
      {"the larger of its free parts", {at(0, 0, 100, 100), at(40, 0, 30, 100)}, std::pair(20, 50)},
      {"the nearer of equal free parts", {at(0, 0, 100, 100), at(0, 30, 100, 30), at(0, 60, 25, 40)}, std::pair(63, 80)},
      {"the upper of equal parts as near", {at(0, 0, 100, 100), at(0, 0, 50, 50), at(50, 50, 50, 50)}, std::pair(75, 25)},
      {"an equal one drawn later", {at(0, 0, 50, 50), at(0, 0, 50, 50)}, std::nullopt},
      {"smaller ones that cover it whole", {at(0, 0, 100, 100), at(0, 0, 100, 50), at(0, 50, 100, 50)}, std::nullopt},
      {"a free sliver thinner than a point", {at(0, 0, 100, 10), at(0, 0, 99.6, 10)}, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(app::TouchPoint(c.targets, 0), c.point) << c.what;
    // Asks from the other side: a touch at the point found must reach the very target it was found
    // for. This ties the listing's points to the rule that decides real touches.
    if (c.point) EXPECT_EQ(app::TargetAt(c.targets, c.point->first, c.point->second), 0u) << c.what;
  }
  // Of equal ones the later drawn lands; the earlier is covered.
  const std::vector<app::TouchTarget> equal = {at(0, 0, 50, 50), at(0, 0, 50, 50)};
  EXPECT_EQ(app::TouchPoint(equal, 1), std::pair(25, 25));
}

// The listing says where a touch reaches each button, and that one an equal button drawn later
// lies on takes none.
TEST_F(AppPictures, AButtonOthersCoverWholeIsListedCovered) {
  CPicturePrefab& p = *ui_->pictures;
  const engine::Control& box = *p.btn_box;
  // Lays the plain button exactly on the box, at equal size. It comes later in the layout and so
  // is drawn later, which makes it the one that takes the touch.
  p.btn_plain->x = box.x, p.btn_plain->y = box.y, p.btn_plain->width = box.width, p.btn_plain->height = box.height;
  EXPECT_THAT(app::DescribeScreens(*eng_, true),
              IsSupersetOf({"    CPicturesUI/CPicturePrefab/btn_box button \"Remember me\" (covered)",
                            "    CPicturesUI/CPicturePrefab/btn_plain button [plain] at 355,15"}));
  int touches = 0;
  p.btn_plain->on_event = [&](engine::Control&, const engine::ControlInput&) { ++touches; };
  auto front = Make({.quiet = true});
  // The point is the shared centre of both buttons: 340 plus half of 30, and 15 down. The count of
  // 1 shows that the upper button was reached, and that one touch runs its handler once.
  EXPECT_TRUE(front->Run("touch 355 15"));
  EXPECT_EQ(touches, 1);
}

// Ticking countdowns would flood the output, so a change that is a mere tick prints at most one
// line a second for each screen. Everything else is printed at once.
TEST_F(AppPictures, CountdownsThatTickPrintOneLineASecondOnEachScreen) {
  auto front = Make({.quiet = true});
  Open();
  front->AfterFrame();
  TakeOut();
  CPicturePrefab& p = *ui_->pictures;
  engine::Control& time = *ui_->countdown->lb_time;
  engine::Control& other = *screen_->panel->GetControl(1);
  // Turns the title into a countdown before the steps begin. Going from a word to a time is no
  // tick and prints a line, which the next frame and TakeOut remove.
  other.text = "01:00:00";
  front->AfterFrame();
  TakeOut();
  struct Step {
    const char* what;
    double after;  // seconds on the engine clock
    std::function<void()> change;
    std::vector<std::string> printed;
  };
  // The countdown on the button ticks along in the first three steps but has no line, as lb_left
  // comes before it on the same screen. The skipped 04:58 is never printed: the next line shows
  // the text as it stands a full second after the last one. In the fourth step lb_left ticks and
  // is held back, while "Over" and "Sold" are no ticks and appear.
  const Step steps[] = {
      // The first ticking line of each screen, in listing order.
      {"both screens tick", 1,
       [&] { p.lb_left->text = "Ends in 04:59", time.text = "09:59", other.text = "00:59:59"; },
       {"    CAUI/CAUIPanel/1 label \"00:59:59\"", "    CPicturesUI/CPicturePrefab/lb_left label \"Ends in 04:59\""}},
      {"a tick within the second", 0.5, [&] { p.lb_left->text = "Ends in 04:58", time.text = "09:58"; }, {}},
      {"the next second", 0.5, [&] { p.lb_left->text = "Ends in 04:57", time.text = "09:57"; },
       {"    CPicturesUI/CPicturePrefab/lb_left label \"Ends in 04:57\""}},
      // What is more than a tick prints as it comes.
      {"a change beside a tick", 0.2,
       [&] { p.lb_left->text = "Ends in 04:56", p.btn_plain->text = "Sold", time.text = "Over"; },
       {"    CPicturesUI/CPicturePrefab/btn_plain button \"Sold\" at 420,20", "    CPicturesUI/CCountdownPrefab/btn_set button \"Over\" at 100,425"}},
      {"a countdown that comes to days changes more than a tick", 1, [&] { p.lb_left->text = "Ends in 1d 04:56"; },
       {"    CPicturesUI/CPicturePrefab/lb_left label \"Ends in 1d 04:56\""}},
  };
  for (const Step& step : steps) {
    // The clock moves before the change, so the new text is judged at the later time.
    eng_->Advance(step.after);
    step.change();
    front->AfterFrame();
    EXPECT_EQ(TakeOut(), step.printed) << step.what;
  }
  // screens still lists every countdown as it stands.
  EXPECT_TRUE(front->Run("screens"));
  EXPECT_THAT(TakeOut(), Contains("    CPicturesUI/CCountdownPrefab/btn_set button \"Over\" at 100,425"));
}

// A piece is printed whole only once more of it changed than stayed, under its screen's heading:
// with six of its thirteen lines changed (its heading stays), the changes alone.
TEST_F(AppListing, APieceHalfChangedPrintsItsChangesAndOneMorePrintsItWhole) {
  auto front = Make({.quiet = true});
  front->AfterFrame();
  TakeOut();
  // Fixes the number the arithmetic of this test rests on. The link is a second line inside the
  // rich label's entry, so it adds nothing to the count.
  ASSERT_EQ(app::DescribeShown(*eng_, true).size(), 14u) << "the screen, its piece and twelve controls";
  CListingPrefab& p = *list_ui_->panel;
  // Six lines change: the button, the title, the text and the three rows. With the piece's
  // heading, seven stay, so the changes come alone.
  p.btn_buy->text = "Sold";
  p.lb_title->text = "Closed";
  p.rlb_text->text = "Closed for today";
  for (CListingRowPrefab* row : rows_) row->lb_name->text = "None";
  front->AfterFrame();
  EXPECT_THAT(TakeOut(), ElementsAre(HasSubstr("btn_buy button \"Sold\""), HasSubstr("lb_title label \"Closed\""),
                                     HasSubstr("rlb_text rich_label \"Closed for today\""),
                                     HasSubstr("scl_rows[0]/btn_pick button \"None\""),
                                     HasSubstr("row_gas/btn_pick button \"None\""),
                                     HasSubstr("scl_rows[2]/btn_pick button \"None\"")));
  p.btn_buy->text = "Buy";
  p.lb_title->text = "Shop";
  p.rlb_text->text = "Open";
  for (CListingRowPrefab* row : rows_) row->lb_name->text = "Some";
  // The seventh change besides the same six as before. Seven changed and six stayed, which is the
  // point where the piece is printed whole.
  p.btn_enter->enabled = true;
  front->AfterFrame();
  // One line for each of the 14 entries: the rich label's link went with its text in the first
  // round, so no entry has a second line now.
  EXPECT_THAT(TakeOut(), AllOf(SizeIs(14), Contains("screen CListUI"), Contains("  piece CListingPrefab"),
                               Contains(HasSubstr("btn_backdrop button")), Contains(HasSubstr("/10 image"))));
}

TEST_F(AppFrontEnd, CommandsTapAndTypeAsAPlayerDoes) {
  auto front = Make({.quiet = true});
  Open();
  // The quotes keep the blanks at both ends of the typed text.
  EXPECT_TRUE(front->Run("type CAUI/CAUIPanel/3 \"  Sir Knight \""));
  EXPECT_EQ(screen_->panel->GetControl(3)->text, "  Sir Knight ");
  EXPECT_TRUE(front->Run("tap CAUI/CAUIPanel/2"));  // the panel's close button
  EXPECT_FALSE(screen_->IsShowing());
  EXPECT_THAT(TakeOut(), IsEmpty());

  // The screen was closed by the tap above, so its controls exist but are hidden, and a path that
  // leads nowhere gets a different error. Typing into the label reports that it is no edit
  // although it is hidden as well, so the kind of the control is checked before its state.
  const std::pair<const char*, const char*> failing[] = {
      {"tap CAUI/CAUIPanel/2", "error: \"CAUI/CAUIPanel/2\" takes no touch now (hidden or disabled)"},
      {"tap CAUI/CAUIPanel/42", "error: no control at \"CAUI/CAUIPanel/42\""},
      {"type CAUI/CAUIPanel/1 x", "error: \"CAUI/CAUIPanel/1\" is no edit"},
      {"type CAUI/CAUIPanel/3 x", "error: \"CAUI/CAUIPanel/3\" takes no typing now (hidden or disabled)"},
      {"tap dialog/ok", "error: no dialog button at \"dialog/ok\""},
      {"tap dialog/yes", "error: no dialog button at \"dialog/yes\""},
      {"type dialog/edit x", "error: no dialog with an edit field shows"},
      {"hop", "error: unknown command \"hop\" (commands: tap, type, link, touch, drag, hold, pinch, goto, state, raise, wait, replay, screens, quit)"},
  };
  for (const auto& [line, message] : failing) {
    EXPECT_FALSE(front->Run(line)) << line;
    EXPECT_THAT(TakeOut(), ElementsAre(message)) << line;
  }
  // A comment and an empty line succeed and do nothing, although the parser returns no command for
  // them. A script may contain both.
  EXPECT_TRUE(front->Run("# nothing"));
  EXPECT_TRUE(front->Run(""));
}

TEST_F(AppFrontEnd, RaiseRaisesTheNamedEventInOneEngineCall) {
  auto front = Make({.quiet = true});
  // The command finds an event by its name, so the number has to be given one first.
  eng_->events().Define(kOpen, "CAUI_OPEN");
  std::vector<engine::EventArgs> heard;
  eng_->events().Register(kOpen, [&](int, const engine::EventArgs& a) { heard.push_back(a); });
  EXPECT_TRUE(front->Run("raise CAUI_OPEN 7 tag \"two words\""));
  EXPECT_TRUE(screen_->IsShowing());
  // Heard once, with the integer and both texts in one set of arguments, and the screen that
  // listens to the same event has opened.
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].i, 7);
  EXPECT_EQ(heard[0].texts, (std::vector<std::string>{"tag", "two words"}));
  EXPECT_THAT(TakeOut(), IsEmpty());
  // A raise that opens no screen says what it raised, with what its receivers raised.
  eng_->events().Define(90003, "CAUI_PING");
  eng_->events().Define(90004, "CAUI_PONG");
  // The second event is raised while the first is still being handled. The printed line therefore
  // names both, the one asked for and the one that followed from it.
  eng_->events().Register(90003, [&](int, const engine::EventArgs&) { eng_->events().Raise(90004); });
  EXPECT_TRUE(front->Run("raise CAUI_PING"));
  // No reply is awaited and no request was sent, so the line comes during Run itself and needs no
  // later frame.
  EXPECT_THAT(TakeOut(), ElementsAre("raise CAUI_PING opened no screen; it raised CAUI_PING, CAUI_PONG"));
  EXPECT_FALSE(front->Run("raise NO_SUCH_EVENT 0"));
  EXPECT_THAT(TakeOut(), ElementsAre("error: no game event is named \"NO_SUCH_EVENT\""));
}

// Follows raw input down to the current state. In the recorded lines the second number is the
// action, 0 for a press, 2 for a move and 1 for a release, and the third tells the fingers of a
// pinch apart.
TEST_F(AppFrontEnd, TouchAndDragReachTheStateAsAPressAMoveAndARelease) {
  auto front = Make({.quiet = true});
  std::vector<std::string> inputs;
  engine::StateCallbacks callbacks;
  callbacks.input = [&](int kind, int action, int button, double x, double y) {
    // The conversion to int cuts off the fraction for the comparison, so the touch at y 20.5 is
    // recorded as 20.
    inputs.push_back(std::to_string(kind) + " " + std::to_string(action) + " " + std::to_string(button) + " " +
                     std::to_string(int(x)) + "," + std::to_string(int(y)));
  };
  eng_->states().Create(77, "touched", callbacks);
  // The state must be the current one, as input goes to that one.
  eng_->states().Request(77);
  EXPECT_TRUE(front->Run("touch 10 20.5"));
  EXPECT_THAT(inputs, ElementsAre("1 0 0 10,20", "1 1 0 10,20"));
  inputs.clear();
  EXPECT_TRUE(front->Run("drag 10 20 300 -40"));
  EXPECT_THAT(inputs, ElementsAre("1 0 0 10,20", "1 2 0 300,-40", "1 1 0 300,-40"));
  inputs.clear();
  // The distances are measured between two fingers placed evenly beside the centre: 40 around x
  // 100 gives 80 and 120, and 80 gives 60 and 140. Both press before either moves, and the second
  // finger is released first.
  EXPECT_TRUE(front->Run("pinch 100 50 40 80"));
  EXPECT_THAT(inputs, ElementsAre("1 0 0 80,50", "1 0 1 120,50", "1 2 0 60,50", "1 2 1 140,50", "1 1 1 140,50",
                                  "1 1 0 60,50"));
  // A distance of 0 or less and a missing number are refused before any input is sent, so the
  // state never sees half a gesture.
  for (const char* wrong : {"pinch 100 50 0 80", "pinch 100 50 40 -1", "pinch 100 50 40"}) {
    inputs.clear();
    EXPECT_FALSE(front->Run(wrong)) << wrong;
    EXPECT_THAT(inputs, IsEmpty());
    EXPECT_THAT(TakeOut(), ElementsAre(HasSubstr("pinch takes a centre and two distances greater than 0")));
  }
  // Without a game client there is no state manager to ask.
  EXPECT_FALSE(front->Run("state Main"));
  EXPECT_THAT(TakeOut(), ElementsAre("error: the game states come with the game: sign in first"));
  EXPECT_FALSE(front->Run("goto 120 88"));
  EXPECT_THAT(TakeOut(), ElementsAre("error: the world map comes with the game: sign in first"));
  // The name is checked before the question whether a game is running: this misspelt one gets the
  // list of states, while the correct name above was told to sign in first.
  EXPECT_FALSE(front->Run("state Mian"));
  EXPECT_THAT(TakeOut(), ElementsAre(HasSubstr("error: no game state \"Mian\" (the states: ")));
}

// A touch lands on the interface before the scene beneath it, as on a device: the smallest shown
// button that holds the point and takes input; a drag, a point that no button holds, a hidden or
// disabled button and one whose empty parts let touches through leave it to the state.
TEST_F(AppFrontEnd, ATouchAtAButtonTapsItBeforeTheStateHearsIt) {
  auto front = Make({.quiet = true});
  // Counts the input calls the state receives over the whole test and is never reset. A touch adds
  // 2, its press and its release, and a drag adds 3.
  int heard = 0;
  engine::StateCallbacks callbacks;
  callbacks.input = [&](int, int, int, double, double) { ++heard; };
  eng_->states().Create(77, "touched", callbacks);
  eng_->states().Request(77);
  Open();
  test_support::TestPanel& panel = *screen_->panel;
  int small = 0;
  panel.SetButton(panel.GetButton(7), [&](const engine::ControlInput&) { ++small; });
  // Button 7 (0,0 20x20) lies on a larger button made to cover it.
  engine::Control* big = panel.GetButton(2);
  // The expected counts are running totals: 2 after the touch, 5 after the drag, the same 5 when a
  // button takes the touch, and 7 after the next one. The drag starts on the close button and
  // still goes to the scene. Button 7 covers 0 up to but not including 20, so 19.5 hits it and 20
  // does not.
  const struct {
    const char* line;
    int heard, small;
    bool open;
  } cases[] = {
      {"touch 200 200", 2, 0, true},   // no button there
      {"drag 310 10 320 20", 5, 0, true},  // a drag is the scene's
      {"touch 19.5 19.5", 5, 1, true},  // the button's last point
      {"touch 20 20", 7, 1, true},      // just beside it
      {"touch 339 39", 7, 1, false},    // the close button
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(front->Run(c.line)) << c.line;
    EXPECT_EQ(heard, c.heard) << c.line;
    EXPECT_EQ(small, c.small) << c.line;
    EXPECT_EQ(screen_->IsShowing(), c.open) << c.line;
  }
  // The last row closed the screen, so it has to be opened again.
  Open();
  // Stretches the close button over button 7, so that one point lies in both and their sizes
  // decide.
  big->x = 0, big->y = 0, big->width = 400, big->height = 300;
  EXPECT_TRUE(front->Run("touch 10 10"));
  EXPECT_EQ(small, 2) << "the smaller button lies on top";
  EXPECT_TRUE(screen_->IsShowing());
  panel.GetButton(7)->enabled = false;
  EXPECT_TRUE(front->Run("touch 10 10"));
  EXPECT_FALSE(screen_->IsShowing()) << "a disabled button is passed over";
  Open();
  // The close button now lets touches through, so a touch on it goes to the scene and the screen
  // stays open. That adds the last 2 to the count, which makes 9.
  big->touch_through = true;
  EXPECT_TRUE(front->Run("touch 100 100"));
  EXPECT_TRUE(screen_->IsShowing());
  EXPECT_EQ(heard, 9);
}

// The camera's position is the middle of the screen, 640,360. The first object stands at the
// camera's x and 50 above it, which gives 640,310 at zoom 1; the second, at the origin, is 100 to
// the left, at 540.
TEST_F(AppFrontEnd, ScreensListTheScenesObjectsWhereTheScreenShowsThem) {
  auto front = Make();
  engine::SceneObject& art = eng_->scene().Create(engine::ObjectKind::Animated, 1);
  art.position = {100, -50, 0};
  engine::SceneObject& plain = eng_->scene().Create(engine::ObjectKind::Plain);
  // An inactive object stays in the listing and is marked, unlike a hidden control, which is left
  // out.
  plain.SetActive(false);
  eng_->camera().SetZoom(1, false);
  eng_->camera().SetPosition(100, 0, 0);
  EXPECT_THAT(app::DescribeScreens(*eng_, false),
              ElementsAre("scene objects, camera zoom 1.00", "  object 1 animated art 1 at 640,310",
                          "  object 2 plain at 540,360 (inactive)"));
  EXPECT_THAT(app::DescribeScreens(*eng_, true), IsEmpty());
}

// Two dialogs are open at once, and the commands go to the one opened last. When that is answered,
// the one beneath takes over.
TEST_F(AppFrontEnd, DialogsAreAnsweredByTheirButtons) {
  auto front = Make({.quiet = true});
  // Records the callbacks in the order they ran, which shows that the answers reached the right
  // dialogs in turn.
  std::vector<std::string> ran;
  auto& dialogs = eng_->dialogs();
  dialogs.EditOkCancel(0, "Name?", "Tip", "OK", "Back", dialogs.AddCallback([&] { ran.push_back("ok"); }),
                       dialogs.AddCallback([&] { ran.push_back("cancel"); }));
  dialogs.Confirm(0, "Sure?", "Tip", "Yes", dialogs.AddCallback([&] { ran.push_back("yes"); }),
                  engine::TextAlign::Center);
  EXPECT_FALSE(front->Run("tap dialog/cancel"));  // a confirm dialog has only its button
  EXPECT_TRUE(front->Run("tap dialog/ok"));
  // The edit dialog is on top again now that the confirm dialog is answered. Typing before that
  // would have found no edit field.
  EXPECT_TRUE(front->Run("type dialog/edit Knight"));
  EXPECT_EQ(dialogs.EditText(), "Knight");
  EXPECT_TRUE(front->Run("tap dialog/cancel"));
  EXPECT_THAT(ran, ElementsAre("yes", "cancel"));
  // Both dialogs are answered, so no part of a dialog can be tapped.
  EXPECT_FALSE(front->Run("tap dialog/background"));
}

TEST_F(AppFrontEnd, ConsoleLinesPassTheFilter) {
  struct Case {
    app::Options options;
    std::vector<std::string> printed;
  };
  // Without a filter every line passes. With several, a line passes when it contains one of them.
  // Quiet goes before the filters: even a matching line is dropped.
  const Case cases[] = {
      {{}, {"Send---- 6", "Recv---- 7", "load scripts: x"}},
      {{.filters = {"Recv", "Send"}}, {"Send---- 6", "Recv---- 7"}},
      {{.filters = {"nothing"}}, {}},
      {{.filters = {"Recv"}, .quiet = true}, {}},
  };
  for (const Case& c : cases) {
    // Each case has a front end of its own, destroyed at the end of the loop body. The check after
    // the loop shows that it stopped listening to the console then; a callback left behind would
    // be called on a dead object.
    auto front = Make(c.options);
    for (const char* line : {"Send---- 6", "Recv---- 7", "load scripts: x"}) eng_->console().Line(line);
    EXPECT_EQ(TakeOut(), c.printed);
  }
  // Dropped with its front end: the console prints nothing more.
  eng_->console().Line("later");
  EXPECT_THAT(TakeOut(), IsEmpty());
}

// Run accepts a wait and returns at once. It is Wait that tells whether the next command may run,
// so a caller asks it again after each step of the clock, and it answers Done when nothing is
// held.
TEST_F(AppFrontEnd, WaitHoldsTheNextCommandOnTheEngineClock) {
  using Outcome = app::FrontEnd::Outcome;
  auto front = Make({.quiet = true});
  EXPECT_EQ(front->Wait(), Outcome::Done);
  EXPECT_TRUE(front->Run("wait 1.5"));
  EXPECT_EQ(front->Wait(), Outcome::NotReady);
  eng_->Advance(1.4);
  EXPECT_EQ(front->Wait(), Outcome::NotReady);
  eng_->Advance(0.1);
  EXPECT_EQ(front->Wait(), Outcome::Done);
  EXPECT_EQ(front->Wait(), Outcome::Done);
  EXPECT_FALSE(front->quit());
  EXPECT_TRUE(front->Run("quit"));
  // The command only sets this flag. Ending the loop is left to the caller.
  EXPECT_TRUE(front->quit());
  EXPECT_THAT(TakeOut(), IsEmpty());
}

TEST_F(AppFrontEnd, AConditionWaitHoldsUntilItsConditionOrFailsAtItsTimeOut) {
  using Outcome = app::FrontEnd::Outcome;
  const int main = static_cast<int>(game::EGameState::Main);
  const int login = static_cast<int>(game::EGameState::Login);
  // A wait, the action that brings about what it waits for, and the exact line printed when that
  // does not come in time.
  struct Case {
    const char* wait;
    std::function<void()> bring;  // makes the condition hold
    const char* timed_out;
  };
  const Case cases[] = {
      {"wait state Main 2", [&] { eng_->states().Request(main); },
       "error: the game state Main was not entered within 2 s"},
      // Entered and left again before the wait looks.
      {"wait state Main 2", [&] {
         // Leaves Login as the current state again. The wait must succeed all the same, so entries
         // have to be noted as they happen; a look at the current state would miss a short visit.
         eng_->states().Request(main);
         eng_->states().Request(login);
       },
       "error: the game state Main was not entered within 2 s"},
      {"wait screen CAUI 2", [&] { Open(); }, "error: the screen CAUI did not show within 2 s"},
      // Printed whether or not the filter lets it through.
      {"wait line \"scene loaded\" 2", [&] { eng_->console().Line("CGameStateMain: scene loaded"); },
       "error: no console line with \"scene loaded\" came within 2 s"},
      // The dialog stays: this case comes last.
      {"wait dialog Connection 2", [&] {
         auto& dialogs = eng_->dialogs();
         dialogs.Confirm(0, "The connection to the server was lost", "Connection", "Reconnect",
                         dialogs.AddCallback([] {}), engine::TextAlign::Center);
       },
       "error: no dialog with \"Connection\" showed within 2 s"},
  };
  // Each case goes through three rounds with the same front end: the condition never comes, it
  // comes during the wait, and it holds before the wait begins.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wait);
    // Starts away from Main, so that the first round cannot succeed by the state the last case
    // left.
    eng_->states().Request(login);
    // The filter lets no line of these cases through. The wait for a console line must still see
    // its line, which shows that waiting looks at lines before the filter.
    auto front = Make({.filters = {"nothing"}});
    // Never holding: the wait runs out and says what it waited for and how long.
    ASSERT_TRUE(front->Run(c.wait));
    EXPECT_EQ(front->Wait(), Outcome::NotReady);
    // 1.9 seconds is just inside the time-out of 2, and the 0.1 that follows reaches it exactly.
    // At that moment the wait has failed and does not last a step longer.
    eng_->Advance(1.9);
    EXPECT_EQ(front->Wait(), Outcome::NotReady);
    EXPECT_THAT(TakeOut(), IsEmpty());
    eng_->Advance(0.1);
    EXPECT_EQ(front->Wait(), Outcome::Failed);
    EXPECT_THAT(TakeOut(), ElementsAre(c.timed_out));
    EXPECT_EQ(front->Wait(), Outcome::Done) << "a failed wait holds nothing more";
    // Coming while it waits.
    ASSERT_TRUE(front->Run(c.wait));
    eng_->Advance(1);
    // One of the two seconds has passed, so the condition comes in time.
    c.bring();
    EXPECT_EQ(front->Wait(), Outcome::Done);
    // Holding already: at once.
    ASSERT_TRUE(front->Run(c.wait));
    // No tap or type lies between the two waits, so what satisfied the last one still counts and
    // the clock need not move.
    EXPECT_EQ(front->Wait(), Outcome::Done);
    EXPECT_THAT(TakeOut(), IsEmpty());
  }
}

// Console lines and entered states are remembered, but a tap or a type starts the memory anew.
// Otherwise a wait after a command could be satisfied by something that happened before it.
TEST_F(AppFrontEnd, LinesAndStatesCountFromTheLastTapOrType) {
  using Outcome = app::FrontEnd::Outcome;
  auto front = Make({.quiet = true});
  Open();
  eng_->console().Line("before the tap");
  // Main is entered and left before the type command. Without the cut at that command, the wait
  // below would succeed at once, as a visit to a state is remembered.
  eng_->states().Request(static_cast<int>(game::EGameState::Main));
  eng_->states().Request(static_cast<int>(game::EGameState::Login));
  ASSERT_TRUE(front->Run("type CAUI/CAUIPanel/3 x"));
  for (const char* wait : {"wait line before 1", "wait state Main 1"}) {
    ASSERT_TRUE(front->Run(wait));
    EXPECT_EQ(front->Wait(), Outcome::NotReady) << wait;
    eng_->Advance(1);
    EXPECT_EQ(front->Wait(), Outcome::Failed) << wait;
  }
  eng_->console().Line("after the type");
  // A time-out of 0 still allows one look, and the line is there already.
  ASSERT_TRUE(front->Run("wait line after 0"));
  EXPECT_EQ(front->Wait(), Outcome::Done);
  // The time-out of 0 looks once.
  ASSERT_TRUE(front->Run("wait screen Elsewhere 0"));
  EXPECT_EQ(front->Wait(), Outcome::Failed);
  // The three errors are collected over the whole test so far, as nothing took the output in
  // between.
  EXPECT_THAT(TakeOut(), ElementsAre("error: no console line with \"before\" came within 1 s",
                                     "error: the game state Main was not entered within 1 s",
                                     "error: the screen Elsewhere did not show within 0 s"));
  // A state the game does not know fails at once, naming the ones it knows.
  EXPECT_FALSE(front->Run("wait state Mian"));
  const std::vector<std::string> out = TakeOut();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_THAT(out[0], HasSubstr("error: no game state \"Mian\" (the states: None, Splash, Preloading, Login"));
  // The refused command set up no wait, so nothing is held.
  EXPECT_EQ(front->Wait(), Outcome::Done);
}

// A masked wait: screens says what it waits for and how long it has waited, a tap it refuses
// says so, and "opened no screen" is told only once the wait is over and nothing opened.
TEST_F(AppFrontEnd, AWaitForAReplyShowsAndTheNoScreenLineWaitsForItsEnd) {
  const int reply = game::MSGID::LOGIC_2_CLIENT_ENTER_RESP;
  auto front = Make({.quiet = true});
  Open();
  eng_->events().Define(90003, "CAUI_ASK");
  // The event's receiver starts a wait for a message and opens nothing, like a button that asks
  // the server before it shows its answer.
  eng_->events().Register(90003, [&](int, const engine::EventArgs&) {
    eng_->net().Wait(0, reply, [](engine::StreamReader*, int) {});
  });
  // Takes all output and returns just the lines about no screen, so listings and other lines
  // printed meanwhile are dropped by the call.
  const auto told = [&] {
    std::vector<std::string> lines;
    for (const std::string& l : TakeOut())
      if (l.find("opened no screen") != std::string::npos) lines.push_back(l);
    return lines;
  };
  // Prints the first listing and drops it, so it does not mix with the lines checked below.
  front->AfterFrame();
  TakeOut();

  // Asked, the line waits: nothing is told while the reply is awaited.
  ASSERT_TRUE(front->Run("raise CAUI_ASK"));
  eng_->Advance(2);
  front->AfterFrame();
  // Reporting is true as long as a line about no screen is still owed, so a caller can let frames
  // run on until it is settled.
  EXPECT_TRUE(front->Reporting());
  EXPECT_THAT(told(), IsEmpty());
  // The listing shows what is awaited without settling the owed line: the tap below is what brings
  // it out.
  ASSERT_TRUE(front->Run("screens"));
  EXPECT_THAT(TakeOut(), Contains("waiting for LOGIC_2_CLIENT_ENTER_RESP (2.0 s of 30 s)"));
  // A tap under the wait: the pending line is told first, as it stands, then the refusal.
  EXPECT_FALSE(front->Run("tap CAUI/CAUIPanel/2"));
  EXPECT_THAT(TakeOut(), ElementsAre("raise CAUI_ASK opened no screen before the next command while waiting for "
                                     "LOGIC_2_CLIENT_ENTER_RESP (2.0 s of 30 s); it raised CAUI_ASK",
                                     "error: \"CAUI/CAUIPanel/2\" takes no touch now: waiting for "
                                     "LOGIC_2_CLIENT_ENTER_RESP (2.0 s of 30 s)"));
  eng_->net().CancelWait(reply);
  ASSERT_TRUE(front->Run("screens"));
  EXPECT_THAT(TakeOut(), Not(Contains(HasSubstr("waiting for"))));

  // The wait ends and nothing opened: told once the answer's handling had its time.
  ASSERT_TRUE(front->Run("raise CAUI_ASK"));
  eng_->Advance(1);
  // Ends the wait without an answer. The next frame notices the end, and the quarter second before
  // the line is told counts from there.
  eng_->net().CancelWait(reply);
  front->AfterFrame();
  EXPECT_THAT(told(), IsEmpty());
  // 0.1 seconds is less than the quarter second, so a screen could still open in answer. The 0.5
  // that follows goes past it.
  eng_->Advance(0.1);
  front->AfterFrame();
  EXPECT_THAT(told(), IsEmpty()) << "told a quarter second after the wait's end, not sooner";
  eng_->Advance(0.5);
  front->AfterFrame();
  EXPECT_THAT(told(), ElementsAre("raise CAUI_ASK opened no screen; it raised CAUI_ASK"));
  EXPECT_FALSE(front->Reporting());

  // A request sent without a wait: told once a message came after it, or when none came within
  // three seconds.
  eng_->events().Define(90004, "CAUI_SEND");
  // The receiver writes nothing but a console line that starts with "Send". That is enough for the
  // front end to take it that a request is under way and to hold the line back.
  eng_->events().Register(90004, [&](int, const engine::EventArgs&) {
    eng_->console().Line("Send---------------\t1100\tC2S_X");
  });
  ASSERT_TRUE(front->Run("raise CAUI_SEND"));
  eng_->Advance(1);
  front->AfterFrame();
  EXPECT_TRUE(front->Reporting());
  // Likewise a line that starts with "Recv" counts as the answer. It need not match the request,
  // as the two lines here carry different numbers and names.
  eng_->console().Line("Recv---------------\t1101\tS2C_X");
  front->AfterFrame();
  eng_->Advance(0.3);
  front->AfterFrame();
  EXPECT_THAT(told(), ElementsAre("raise CAUI_SEND opened no screen; it raised CAUI_SEND"));
  ASSERT_TRUE(front->Run("raise CAUI_SEND"));
  eng_->Advance(2.9);
  front->AfterFrame();
  EXPECT_TRUE(front->Reporting()) << "an unanswered request is awaited three seconds";
  // 2.9 and 0.2 make 3.1 seconds, past the three allowed. The frame after this gives up waiting,
  // and the quarter second then runs as it does after an answer.
  eng_->Advance(0.2);
  front->AfterFrame();
  eng_->Advance(0.3);
  front->AfterFrame();
  EXPECT_THAT(told(), ElementsAre("raise CAUI_SEND opened no screen; it raised CAUI_SEND"));

  // The answer opens a screen: nothing is told.
  ASSERT_TRUE(front->Run("tap CAUI/CAUIPanel/2"));
  // The tap closed the screen, so the Open below really shows it anew.
  front->AfterFrame();
  ASSERT_TRUE(front->Run("raise CAUI_ASK"));
  eng_->net().CancelWait(reply);
  Open();
  // One and a half seconds in three frames are far more than the quarter second, so an owed line
  // would have been printed by now.
  for (int i = 0; i < 3; ++i) {
    eng_->Advance(0.5);
    front->AfterFrame();
  }
  EXPECT_FALSE(front->Reporting());
  EXPECT_THAT(told(), IsEmpty());
}

// The front end over the real login stage: an exit starts the game again, and what the front
// end shows and taps follows the new run's screens and dialogs.
class AppFrontEndRestart : public test_support::GameRoad {
 protected:
  // Declared before the front end, whose callback writes into it. Members are built in order and
  // destroyed in reverse, so the vector exists for the whole life of front_.
  std::vector<std::string> out_;
  app::FrontEnd front_{eng_, app::Options{.quiet = true}, [this](const std::string& l) { out_.push_back(l); }};
};

// One front end lives through two restarts of the game. It must look up screens and dialogs
// afresh, since those of the earlier run are gone.
TEST_F(AppFrontEndRestart, AFailedSignInExitsAndTheNextRunIsTappedThrough) {
  // Set before the boot, because the sign-in already runs on the way to the login state.
  eng_.net_login().config().sign_in_succeeds = false;
  BootToLogin();
  front_.AfterFrame();
  const std::string dialog = "dialog \"TIP\" \"The login service could not start\"";
  EXPECT_THAT(out_, testing::Contains(dialog));
  out_.clear();
  // Its OK exits; the new run's sign-in fails again and shows the dialog anew.
  ASSERT_TRUE(front_.Run("tap dialog/ok"));
  // One sign-in for the first run and one for the second, which shows that the tap really started
  // the game again and did not just close the dialog.
  EXPECT_EQ(eng_.net_login().sign_ins(), 2);
  // Asks for a full listing: the new dialog has the same text as the old one, and AfterFrame
  // prints nothing but changes.
  ASSERT_TRUE(front_.Run("screens"));
  EXPECT_THAT(out_, testing::Contains(dialog));
  out_.clear();
  // Must come before the tap, as the restart and its sign-in happen while that command runs.
  eng_.net_login().config().sign_in_succeeds = true;
  ASSERT_TRUE(front_.Run("tap dialog/ok"));
  front_.AfterFrame();
  EXPECT_EQ(eng_.states().Current(), static_cast<int>(game::EGameState::Login));
  EXPECT_THAT(out_, testing::Contains("screen CLoginMainUI"));
  // The output was cleared before the tap, so this says that the third run showed no such dialog.
  EXPECT_THAT(out_, testing::Not(testing::Contains(dialog)));
  EXPECT_TRUE(front_.Run("tap CLoginMainUI/CLoginMainPrefab/1")) << "the new login screen takes the tap";
}

}  // namespace
