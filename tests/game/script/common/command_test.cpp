/*
 * Runs the command loader against a manual clock and checks its order of calls, progress shares,
 * events and end of life. Init makes the single global loader, the add functions queue work in it,
 * and Run either drains the queue before returning or leaves it to timer ticks driven by Advance.
 * Each slice calls commands until a budget of processor time is spent, then reports progress. A
 * timed loader stays after its END event until Complete deletes it and runs the completion
 * functions, while an immediate run does both itself. Because the loader is global, one left over
 * from an earlier step affects the next Init.
 */
#include "game/script/common/command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/launch_res/launch.h"
#include "game/login_res/common/number_text.h"
#include "game/login_res/login_event.h"
#include "support/script_error.h"
#include "support/slow_command.h"

namespace {

using namespace ::testing;
using game::CCommandExecutor_AddCommand;
using game::CCommandExecutor_AddCommandWithSize;
using game::CCommandExecutor_Complete;
using game::CCommandExecutor_Get;
using game::CCommandExecutor_Init;
using game::CCommandExecutor_Run;
using game::CommandAnswer;
using game::Value;
namespace EVTID = game::EVTID;

// The loader's events as "BEGIN k", "PROGRESS k p" and "END k".
class CommandExecutorTest : public ::testing::Test {
 protected:
  // The listeners are in place before a test body starts, which matters because a timed Run raises
  // BEGIN before it returns.
  CommandExecutorTest() {
    for (int id : {EVTID::COMMAND_BEGIN, EVTID::COMMAND_PROGRESS, EVTID::COMMAND_END})
      eng_.events().Register(id, [this](int event, const engine::EventArgs& a) { Note(event, a); });
  }
  // The loader is reached through free functions and not owned by the fixture, so one left by a
  // test has to be cleared here. The destructor body runs before the members are destroyed, so
  // eng_ still exists at this point.
  ~CommandExecutorTest() override { game::command::Reset(); }

  // The loading type comes in the integer argument and the fraction as text at index 1. The
  // fraction goes to its own list so that tests can compare it with a tolerance.
  void Note(int event, const engine::EventArgs& a) {
    const std::string kind = std::to_string(a.i);
    if (event == EVTID::COMMAND_BEGIN) events_.push_back("BEGIN " + kind);
    if (event == EVTID::COMMAND_END) events_.push_back("END " + kind);
    if (event == EVTID::COMMAND_PROGRESS) {
      events_.push_back("PROGRESS " + kind);
      progress_.push_back(game::ParseNumber(a.Text(1))->AsDouble());
    }
  }
  engine::ManualClock& clock() { return *eng_.manual_clock(); }
  // A command that finishes in one call after spending cpu seconds.
  game::CommandFn Spend(double cpu, int* calls = nullptr) {
    // Processor time moves only by what a command adds here, so the number of calls that fit in a
    // slice can be worked out exactly. The counter behind calls must outlive the queued command.
    return [this, cpu, calls]() -> CommandAnswer {
      clock().AdvanceCpu(cpu);
      if (calls) ++*calls;
      return {};
    };
  }

  engine::Engine eng_{{}};
  std::vector<std::string> events_;
  // Gets one entry per PROGRESS event, so its length also tells how many times progress was
  // reported.
  std::vector<double> progress_;
};

TEST_F(CommandExecutorTest, SharesAreFixedWhenACommandStartsAndCommandsAddedWhileRunningGoNext) {
  CCommandExecutor_Init();
  std::vector<std::pair<std::string, double>> shares;
  auto share = [&](std::string name) {
    // The name is captured by value because the command runs after share has returned. The list is
    // captured by reference and outlives the run.
    return [&shares, name]() -> CommandAnswer {
      shares.emplace_back(name, CCommandExecutor_Get()->run_progress);
      return {};
    };
  };
  CCommandExecutor_AddCommandWithSize(1, [&]() -> CommandAnswer {
    // This share is 1 / (1 + 2 + 1) = 0.25. The two commands added next cannot shrink it and
    // divide the remaining 0.75 with b and c.
    shares.emplace_back("a", CCommandExecutor_Get()->run_progress);
    CCommandExecutor_AddCommandWithSize(2, share("added-1"));
    CCommandExecutor_AddCommandWithSize(1, share("added-2"));
    return {};
  });
  CCommandExecutor_AddCommandWithSize(2, share("b"));
  CCommandExecutor_AddCommandWithSize(1, share("c"));
  CCommandExecutor_Run(true);
  ASSERT_EQ(shares.size(), 5u);
  // Added commands run next, in the order added; each later share is size × left / sizes left.
  const char* order[] = {"a", "added-1", "added-2", "b", "c"};
  // The sizes left when each command starts are 4, 6, 4, 3 and 1, which gives 0.25, 0.25, 0.125,
  // 0.25 and 0.125. They add up to 1.
  const double expected[] = {0.25, 2 * 0.75 / 6, 1 * 0.5 / 4, 2 * 0.375 / 3, 0.125};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(shares[i].first, order[i]);
    EXPECT_THAT(shares[i].second, DoubleNear(expected[i], 1e-12));
  }
  // Each new share is cut from what is left, so adding commands in mid-run neither overfills the
  // bar nor leaves it short.
  EXPECT_THAT(progress_.back(), DoubleNear(1.0, 1e-12));
}

TEST_F(CommandExecutorTest, PartExamplesOfSharesAndOfAWeightedFraction) {
  // Sizes 1, 2, 1 give 0.25, 0.5, 0.25; the first adding a command of size 2 gives 0.3, 0.3, 0.15.
  for (bool add : {false, true}) {
    SCOPED_TRACE(add);
    CCommandExecutor_Init();
    std::vector<double> shares;
    auto note = [&]() -> CommandAnswer {
      shares.push_back(CCommandExecutor_Get()->run_progress);
      return {};
    };
    CCommandExecutor_AddCommandWithSize(1, [&]() -> CommandAnswer {
      note();
      if (add) CCommandExecutor_AddCommandWithSize(2, note);
      return {};
    });
    CCommandExecutor_AddCommandWithSize(2, note);
    CCommandExecutor_AddCommandWithSize(1, note);
    CCommandExecutor_Run(true);
    // With the added command, 0.75 is left for sizes 2 + 2 + 1 = 5, so size 2 gets 0.3 and size 1
    // gets 0.15. Without it the divisor is 3, and the results are compared without a tolerance.
    if (add)
      EXPECT_THAT(shares, ElementsAre(DoubleNear(0.25, 1e-12), DoubleNear(0.3, 1e-12), DoubleNear(0.3, 1e-12),
                                      DoubleNear(0.15, 1e-12)));
    else
      EXPECT_THAT(shares, ElementsAre(0.25, 0.5, 0.25));
  }
  // Size 4 with a share of 0.4 answering (true, 0.5): the bar is the done part plus 0.2.
  progress_.clear();
  CCommandExecutor_Init();
  CCommandExecutor_AddCommandWithSize(6, Spend(0));
  CCommandExecutor_AddCommandWithSize(4, [] { return CommandAnswer::Again(0.5); });
  // Neither command uses processor time, so the budget cannot end this tick and the limit on calls
  // has to. The size 6 command is done for 0.6, and half of 0.4 adds 0.2, giving 0.8.
  CCommandExecutor_Get()->tick_max_index = 2;
  CCommandExecutor_Run(false);
  eng_.Advance(0.01);
  EXPECT_THAT(progress_, ElementsAre(DoubleNear(0.8, 1e-12)));
}

TEST_F(CommandExecutorTest, OnlyExactlyTrueAsksToBeCalledAgain) {
  struct Case {
    const char* name;
    CommandAnswer answer;
    bool again;
  };
  // A loose truth test would also accept the number 1 and the text "true". The rows hold the
  // loader to the boolean alone, with or without a fraction beside it.
  const Case cases[] = {
      {"nothing", CommandAnswer(), false},     {"false", CommandAnswer(false), false},
      {"number 1", CommandAnswer(1), false},   {"text", CommandAnswer("true"), false},
      {"true", CommandAnswer(true), true},     {"true with fraction", CommandAnswer(true, 0.5), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CCommandExecutor_Init();
    int calls = 0;
    CCommandExecutor_AddCommand([&]() -> CommandAnswer {
      ++calls;
      // The first two calls give the tested answer and the third finishes, so a repeating command
      // stops at 3 calls and a non-repeating one at 1.
      return calls < 3 ? c.answer : CommandAnswer();
    });
    CCommandExecutor_Run(true);
    EXPECT_EQ(calls, c.again ? 3 : 1);
  }
}

TEST_F(CommandExecutorTest, ImmediateRunRaisesNoBeginOneEndAndCompletesBeforeReturning) {
  CCommandExecutor_Init();
  for (int i = 0; i < 3; ++i) CCommandExecutor_AddCommand(Spend(0.02));
  std::vector<std::string> order;
  // An immediate run needs no call to Complete: the completion function has already been called
  // when Run returns.
  CCommandExecutor_Run(true, [&] {
    order.push_back("complete");
    EXPECT_EQ(CCommandExecutor_Get(), nullptr);  // deleted before its completion functions run
  });
  order.push_back("returned");
  EXPECT_THAT(order, ElementsAre("complete", "returned"));
  // Two commands fill the first slice's budget (0.04 >= 0.033), the third the next one.
  EXPECT_THAT(events_, ElementsAre("PROGRESS 0", "PROGRESS 0", "END 0"));
  // Three equal sizes give a third each, so the first slice, with two commands done, reports 2/3.
  EXPECT_THAT(progress_, ElementsAre(DoubleNear(2.0 / 3, 1e-12), 1.0));
}

TEST_F(CommandExecutorTest, TimedEmptyLoaderBeginsThenReportsZeroAndEndsAndWaitsForComplete) {
  CCommandExecutor_Init(game::ECommandLoadingType::Radar);
  int completed = 0;
  CCommandExecutor_Run(false, [&] { ++completed; });
  EXPECT_THAT(events_, ElementsAre("BEGIN 2"));
  eng_.Advance(0.01);
  EXPECT_THAT(events_, ElementsAre("BEGIN 2", "PROGRESS 2", "END 2"));
  // With no command there is no share to add, so the bar is reported once at 0 and the loader
  // still ends.
  EXPECT_THAT(progress_, ElementsAre(0.0));
  ASSERT_NE(CCommandExecutor_Get(), nullptr);
  // The timer goes at the end of the queue but the loader stays, so code that only checks for a
  // loader cannot tell whether it is still running.
  EXPECT_FALSE(CCommandExecutor_Get()->timer_id.has_value());
  EXPECT_EQ(eng_.timers().Count(), 0u);

  // Ended and not completed: Init keeps the old loader, and adding fails its assertion.
  CCommandExecutor_Init(game::ECommandLoadingType::Gate);
  // The type is still Radar, which shows that the second Init did not replace the loader.
  EXPECT_EQ(CCommandExecutor_Get()->loading_type, game::ECommandLoadingType::Radar);
  EXPECT_EQ(test_support::ScriptErrorOf([&] { CCommandExecutor_AddCommand(Spend(0)); }),
            "CCommandExecutor_AddCommand: the loader has ended");
  CCommandExecutor_Run(false, [&] { completed += 10; });  // only adds the function
  eng_.Advance(1);
  // A second Run on the ended loader raises no further BEGIN, PROGRESS or END.
  EXPECT_EQ(events_.size(), 3u);
  EXPECT_EQ(completed, 0);

  CCommandExecutor_Complete();
  // The sum 1 + 10 shows that both functions ran once and that the later one did not replace the
  // earlier one.
  EXPECT_EQ(completed, 11);
  EXPECT_EQ(CCommandExecutor_Get(), nullptr);
  // A completion function may make the next loader, which keeps its own list.
  CCommandExecutor_Init();
  int next_completed = 0;
  CCommandExecutor_Run(true, [&] { ++next_completed; });
  EXPECT_EQ(next_completed, 1);
  EXPECT_EQ(completed, 11);
}

TEST_F(CommandExecutorTest, EachTickSpendsTheBudgetOfProcessorTimeAndRepeatsWithinIt) {
  CCommandExecutor_Init();
  int calls = 0;
  for (int i = 0; i < 10; ++i) CCommandExecutor_AddCommand(Spend(0.01, &calls));
  CCommandExecutor_Run(false);
  std::vector<int> per_tick;
  for (int t = 0; t < 4; ++t) {
    const int before = calls;
    eng_.Advance(0.01);
    per_tick.push_back(calls - before);
  }
  // 0.01, 0.02, 0.03 are under 0.033; the fourth call reaches 0.04 and ends the tick.
  EXPECT_THAT(per_tick, ElementsAre(4, 4, 2, 0));
  // Ten equal commands are worth 0.1 each, and progress is reported once per tick rather than once
  // per command.
  EXPECT_THAT(progress_, ElementsAre(DoubleNear(0.4, 1e-12), DoubleNear(0.8, 1e-12), DoubleNear(1.0, 1e-12)));
  EXPECT_EQ(events_.back(), "END 0");
  // Without this call the next Init would keep the ended loader, and adding a command to it would
  // fail its assertion.
  CCommandExecutor_Complete();

  // A command asking again is called again in the same tick until the budget is spent.
  CCommandExecutor_Init();
  int again = 0;
  CCommandExecutor_AddCommand([&]() -> CommandAnswer {
    clock().AdvanceCpu(0.005);
    // Finishing at the hundredth call bounds the loop should the budget fail to end the tick.
    return ++again < 100 ? CommandAnswer::Again() : CommandAnswer();
  });
  CCommandExecutor_Run(false);
  eng_.Advance(0.01);
  EXPECT_EQ(again, 7);  // 7 × 0.005 = 0.035 >= 0.033
}

TEST_F(CommandExecutorTest, SlowCallPrintsWhereItsCommandsFunctionIsDefined) {
  const auto star = std::string(29, '*');
  // Defined in the support header, queued here, with and without parameters: the print names
  // the header and the line of the definition, never this file.
  CCommandExecutor_Init();
  // A call of 0.05 seconds prints nothing while the 0.2 second calls further down do, so the limit
  // for printing lies between them.
  CCommandExecutor_AddCommand(Spend(0.05));  // fast: no print
  CCommandExecutor_AddCommand(test_support::kSlowCommand);
  // Queueing a copy must still report the place of the definition, not the place where the copy
  // was made.
  const game::CommandFn copy = test_support::kSlowCommand;
  CCommandExecutor_AddCommandWithSize(2, copy);
  CCommandExecutor_Run(true);
  const std::vector<std::string> printed = {star, "file_name =\tslow_command.h",
                                            "line =\t" + std::to_string(test_support::kSlowCommandLine), star};
  std::vector<std::string> twice = printed;
  twice.insert(twice.end(), printed.begin(), printed.end());
  EXPECT_EQ(eng_.console().Lines(), twice);

  // A lambda written in the queueing call is defined there.
  eng_.console().Clear();
  CCommandExecutor_Init();
  // The expected line is counted from here, so the queueing call has to stay on the very next
  // line. Anything inserted between them breaks the comparison.
  const int line = __LINE__ + 1;
  CCommandExecutor_AddCommand([this]() -> CommandAnswer {
    clock().AdvanceCpu(0.2);
    return {};
  });
  // The same spacing rule holds here. This command goes through the overload with parameters,
  // which must report the lambda's own line too.
  const int param_line = __LINE__ + 1;
  CCommandExecutor_AddCommand([this](const Value&, const Value&, const Value&) -> CommandAnswer {
    clock().AdvanceCpu(0.2);
    return {};
  }, Value(1));
  CCommandExecutor_Run(true);
  EXPECT_THAT(eng_.console().Lines(),
              ElementsAre(star, "file_name =\tcommand_test.cpp", "line =\t" + std::to_string(line), star, star,
                          "file_name =\tcommand_test.cpp", "line =\t" + std::to_string(param_line), star));
}

TEST_F(CommandExecutorTest, CommandRaisingAScriptErrorIsReportedAndNotCalledAgain) {
  CCommandExecutor_Init();
  int bad = 0, good = 0;
  CCommandExecutor_AddCommand([&]() -> CommandAnswer {
    ++bad;
    // The failed assertion leaves the function at this point, so the Again answer below is never
    // given.
    game::g_fnDebugAssert(false, "broken step");
    return CommandAnswer::Again();
  });
  CCommandExecutor_AddCommand([&]() -> CommandAnswer {
    ++good;
    return {};
  });
  CCommandExecutor_Run(false);
  // Five ticks leave room for the failed command to be called again, yet its count stays at 1 and
  // the command after it still runs.
  for (int t = 0; t < 5; ++t) eng_.Advance(0.01);
  EXPECT_EQ(bad, 1);
  EXPECT_EQ(good, 1);
  EXPECT_TRUE(eng_.console().HasPart("broken step"));
  EXPECT_EQ(events_.back(), "END 0");
  // The failed command's share counts as done, otherwise the bar would stop at half.
  EXPECT_THAT(progress_.back(), DoubleNear(1.0, 1e-12));
}

TEST_F(CommandExecutorTest, ParametersPassOnlyWhenTheFirstIsGivenAndGoneObjectsAreSkipped) {
  struct Case {
    const char* name;
    Value p1, p2;
    std::string seen;
  };
  // Nil and false as the first parameter count as not given, and then the second is dropped as
  // well, so "x" is lost. Zero counts as given and is passed on.
  const Case cases[] = {
      {"given", Value(7), Value("x"), "7,x"},
      {"first nil", Value(), Value("x"), "nil,nil"},
      {"first false", Value(false), Value("x"), "nil,nil"},
      {"first zero", Value(0), Value(), "0,nil"},
  };
  auto text = [](const Value& v) -> std::string {
    // A value that is neither an integer nor text reads as nil. In the "first false" row it is
    // therefore the missing "x" that shows the parameters were dropped.
    if (auto i = v.AsInt()) return std::to_string(*i);
    if (const std::string* s = v.AsText()) return *s;
    return "nil";
  };
  struct Owner {
    std::string seen;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CCommandExecutor_Init();
    std::string seen;
    CCommandExecutor_AddCommand(
        [&](const Value& a, const Value& b, const Value&) -> CommandAnswer {
          seen = text(a) + "," + text(b);
          return {};
        },
        c.p1, c.p2);
    // This pointer has to live until Run is done, because queueing a command does not keep its
    // object alive, as the last case of this test shows.
    auto owner = std::make_shared<Owner>();
    CCommandExecutor_AddCommandWithSize(
        1,
        [&](Owner& o, const Value& a, const Value& b, const Value&) -> CommandAnswer {
          o.seen = text(a) + "," + text(b);
          return {};
        },
        owner, c.p1, c.p2);
    CCommandExecutor_Run(true);
    EXPECT_EQ(seen, c.seen);
    EXPECT_EQ(owner->seen, c.seen);
  }
  CCommandExecutor_Init();
  int called = 0;
  auto gone = std::make_shared<Owner>();
  // With a living object this would be called five times, since the answer stays true until called
  // reaches 5.
  CCommandExecutor_AddCommandWithSize(1, [&](Owner&) -> CommandAnswer { return ++called < 5; }, gone);
  // Drops the last reference while the command is still queued. The loader must then pass over the
  // command, and the run must still come to an end.
  gone.reset();
  CCommandExecutor_Run(true);
  EXPECT_EQ(called, 0);
}

TEST_F(CommandExecutorTest, CallsWithoutALoaderFailTheirAssertions) {
  using test_support::ScriptErrorOf;
  EXPECT_EQ(ScriptErrorOf([&] { CCommandExecutor_AddCommand(Spend(0)); }), "CCommandExecutor_AddCommand: no loader");
  EXPECT_EQ(ScriptErrorOf([] { CCommandExecutor_Run(true); }), "CCommandExecutor_Run: no loader");
  EXPECT_EQ(ScriptErrorOf([] { CCommandExecutor_Complete(); }), "CCommandExecutor_Complete: no loader");
  // From here on a loader exists, so the remaining failures come from the empty function and not
  // from a missing loader.
  CCommandExecutor_Init();
  EXPECT_EQ(ScriptErrorOf([] { CCommandExecutor_AddCommand(game::CommandFn{}); }),
            "CCommandExecutor_AddCommand: no function");
  EXPECT_EQ(ScriptErrorOf([] { CCommandExecutor_AddCommand(game::CommandParamFn{}, Value(1)); }),
            "CCommandExecutor_AddCommand: no function");
  auto owner = std::make_shared<int>(0);
  // The overload with a size and an object reports its error under the plain AddCommand name, so
  // the message does not tell which overload was called.
  EXPECT_EQ(ScriptErrorOf([&] {
              CCommandExecutor_AddCommandWithSize(1, std::function<CommandAnswer(int&)>{}, owner);
            }),
            "CCommandExecutor_AddCommand: no function");
  // A rejected add must leave nothing in the queue that a later run could call.
  EXPECT_TRUE(CCommandExecutor_Get()->command_stack.empty());
}

TEST(CommandExecutorExit, LeavingTheGameDeletesTheLoaderWithoutItsCompletionFunctions) {
  engine::Engine eng({.resource_root = CLIENT_ASSETS_DIR});
  game::launch::Run();
  // Connects the loader to the game's exit, so it has to come before ExitGame is fired. These
  // tests have no fixture and pair it with Reset by hand.
  game::command::Init();
  CCommandExecutor_Init();
  CCommandExecutor_AddCommand([&]() -> CommandAnswer {
    eng.manual_clock()->AdvanceCpu(0.01);
    // Answering true each time keeps the loader unfinished, so it is still running when the exit
    // comes.
    return true;
  });
  int completed = 0;
  CCommandExecutor_Run(false, [&] { ++completed; });
  eng.Advance(0.05);
  eng.net_login().Fire(engine::NetLoginEvent::ExitGame);
  EXPECT_EQ(CCommandExecutor_Get(), nullptr);
  EXPECT_EQ(eng.timers().Count(), 0u);
  // A further second passes to show that neither a late tick nor a late completion follows the
  // deletion.
  eng.Advance(1);
  EXPECT_EQ(completed, 0);
  // The next loader starts with an empty completion list.
  CCommandExecutor_Init();
  CCommandExecutor_Run(true);
  EXPECT_EQ(completed, 0);
  game::command::Reset();
  game::launch::Reset();
}

TEST(CommandExecutorExit, UnderTheServerWindowNoStepIsCalledUntilTheReconnectDeletesTheLoader) {
  engine::Engine eng({.resource_root = CLIENT_ASSETS_DIR});
  game::launch::Run();
  game::command::Init();
  CCommandExecutor_Init();
  int calls = 0;
  CCommandExecutor_AddCommand([&]() -> CommandAnswer {
    // A single call exceeds the 0.033 budget, so each tick calls the command once although it
    // keeps asking to be repeated.
    eng.manual_clock()->AdvanceCpu(0.05);
    ++calls;
    return true;
  });
  int completed = 0;
  CCommandExecutor_Run(false, [&] { ++completed; });
  eng.Advance(0.05);
  ASSERT_GT(calls, 0);
  EXPECT_FALSE(CCommandExecutor_Get()->held());

  // The second round starts with the loader made at the end of the first, so each window meets a
  // loader that is already running.
  for (const char* window : {"server window", "kick notice"}) {
    SCOPED_TRACE(window);
    if (std::string_view(window) == "server window")
      eng.net_login().OpenServerWindow();
    else
      eng.net_login().ShowKickNotice({"Signed in elsewhere", "Notice", "OK"});
    eng.Frame();
    // The count is taken after a frame with the window open, so the checks below cover just the
    // time during which the loader is held.
    const int before = calls;
    eng.Advance(1);
    EXPECT_EQ(calls, before) << "no step while the window is up";
    ASSERT_NE(CCommandExecutor_Get(), nullptr);
    // The window pauses the loader without deleting it. Deletion comes with the OK tap that
    // follows.
    EXPECT_TRUE(CCommandExecutor_Get()->held());
    // The reconnect exits: the loader goes without a further call or its completion.
    ASSERT_TRUE(eng.dialogs().TapOk());
    eng.Frame();
    eng.Advance(1);
    EXPECT_EQ(calls, before);
    EXPECT_EQ(CCommandExecutor_Get(), nullptr);
    // The one completion function belongs to the first loader, so in the second round this checks
    // that it does not run late.
    EXPECT_EQ(completed, 0);
    // The exit cleared the listeners: the restarted game registers the loader's again, and its
    // new loader runs its steps.
    game::command::Init();
    CCommandExecutor_Init();
    CCommandExecutor_AddCommand([&]() -> CommandAnswer {
      eng.manual_clock()->AdvanceCpu(0.05);
      ++calls;
      return true;
    });
    CCommandExecutor_Run(false);
    eng.Advance(0.05);
    // Steps are called again, so the hold ended with the old loader and did not pass to the new
    // one.
    EXPECT_GT(calls, before);
  }
  // The loader is reset before the launch code, in the reverse order of their setup, and both
  // while eng is still alive.
  game::command::Reset();
  game::launch::Reset();
}

}  // namespace
