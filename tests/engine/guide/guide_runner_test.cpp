// The step runner over a small registry: file refusals, the order of the built-in events, waits
// on events and on conditions, a guide's end event, progress text, timers and the engine's timer
// pause.
#include "engine/guide/guide_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace {

using engine::GuideArgKind;

// Each test gets a new fixture, so progress, the call log and door_open start afresh. The
// registered functions write into calls and read door_open, which lets a test see which actions
// ran, in what order, and steer a condition by hand.
struct RunnerFixture : ::testing::Test {
  engine::Engine eng{{}};
  engine::GuideRegistry registry;
  std::vector<std::string> calls;
  bool door_open = false;

  void SetUp() override {
    // Events must be defined before a guide file is loaded, since a file that names an unknown
    // event is refused.
    eng.events().Define(600, "OPEN_DOOR");
    eng.events().Define(601, "TALK_DONE");
    // The second argument is marked optional: left out, a[1] is empty and the log line ends after
    // the text. With 3 given, the line reads "say hello 3".
    registry.AddAction("say", {{GuideArgKind::Text}, {GuideArgKind::Int, true}}, [this](const engine::GuideArgs& a) {
      calls.push_back("say " + a[0]->text + (a[1] ? " " + std::to_string(a[1]->i) : ""));
    });
    registry.AddAction("list", {{GuideArgKind::IntList}, {GuideArgKind::Table, true}},
                       [this](const engine::GuideArgs& a) {
                         std::string s = "list";
                         for (int v : a[0]->ints) s += " " + std::to_string(v);
                         // Each table that reaches this call in these tests has a name field, so
                         // there is a value to read.
                         if (a[1]) s += " name=" + *a[1]->Field("name");
                         calls.push_back(s);
                       });
    registry.AddCondition("door_open", {}, [this](const engine::GuideArgs&) { return door_open; });
    // Takes <int> as well as <text>. AsInt reads the text "2" as the number 2, so text filled in
    // from a value mark can be compared too.
    registry.AddCondition("is_two", {{GuideArgKind::IntOrText}}, [](const engine::GuideArgs& a) {
      return a[0]->AsInt() == 2;
    });
    // The engine is handed the address of the registry, so the registry has to stay alive while
    // guides load and run. A value added to it after this call is still found.
    eng.guide().SetRegistry(&registry);
    eng.guide().SetEnabled(true);
  }

  // Gives the guide events raised so far as "id:argument". The id range keeps the tests' own
  // events, such as 600, out of the list. For 7 (guide start) and 10 (guide finish) the argument
  // is the guide id; for 8 (action start) and 9 (action finish) it is the action's index, counted
  // from 0.
  std::vector<std::string> GuideEvents() {
    std::vector<std::string> out;
    for (const auto& r : eng.events().History())
      if (r.id >= engine::GE_GUIDE_START && r.id <= engine::GE_GUIDE_CANCEL)
        out.push_back(std::to_string(r.id) + ":" + std::to_string(r.args.i));
    return out;
  }
};

// Guide 10 starts on an event, passes its first action at once and waits at its second. Guide 20
// has no start event, so it starts when 10 is finished and its <if> holds. Its first action calls
// nothing and only waits for its condition.
constexpr const char* kTwoGuides = R"(<guides>
  <guide id="10" start="OPEN_DOOR">
    <action fn="say"><text>hello</text><int>3</int></action>
    <action fn="list" until="TALK_DONE"><ints>1,2,3</ints><table name="left"/></action>
  </guide>
  <guide id="20" after="10">
    <if fn="is_two"><text>2</text></if>
    <action><until fn="door_open"/></action>
    <action fn="say"><text>bye</text></action>
  </guide>
</guides>)";

TEST_F(RunnerFixture, GuidesRunTheirActionsInOrderWithTheBuiltInEvents) {
  ASSERT_TRUE(eng.guide().LoadText(kTwoGuides, "test.xml"));
  ASSERT_TRUE(eng.guide().LoadState("0"));
  eng.guide().Prepare();
  EXPECT_EQ(eng.guide().CurrentId(), -1);  // 10 waits for its event, 20 for 10
  // One event carries the guide through its start, the whole first action and the call of the
  // second, without any Advance.
  eng.events().Raise(600);
  EXPECT_EQ(eng.guide().CurrentId(), 10);
  EXPECT_EQ(eng.guide().CurrentActionIndex(), 1);
  EXPECT_EQ(eng.guide().CurrentActionCount(), 2);
  EXPECT_EQ(calls, (std::vector<std::string>{"say hello 3", "list 1 2 3 name=left"}));
  eng.events().Raise(601);
  // 10 finishes, 20 starts at once and waits on its condition.
  EXPECT_TRUE(eng.guide().IsFinished(10));
  EXPECT_EQ(eng.guide().CurrentId(), 20);
  // The door is still shut, so this Advance leaves the guide at action 0.
  eng.Advance(0.1);
  EXPECT_EQ(eng.guide().CurrentActionIndex(), 0);
  // Conditions are polled in Advance. The next one finds the door open, ends the wait, calls the
  // last action and finishes the guide in the same pass.
  door_open = true;
  eng.Advance(0.1);
  EXPECT_EQ(eng.guide().CurrentId(), -1);
  EXPECT_TRUE(eng.guide().IsFinished(20));
  EXPECT_EQ(calls.back(), "say bye");
  // An action's finish comes before the next action's start, and guide 10's finish before guide
  // 20's start. The action index begins at 0 again for guide 20.
  EXPECT_EQ(GuideEvents(), (std::vector<std::string>{"7:10", "8:0", "9:0", "8:1", "9:1", "10:10", "7:20", "8:0",
                                                     "9:0", "8:1", "9:1", "10:20"}));
  // A leading "0" comes first, then one hex digit per four guide ids, lowest ids first. 10 is
  // 4*2+2, which puts 4 in digit 2; 20 is 4*5+0, which puts 1 in digit 5.
  EXPECT_EQ(eng.guide().SaveState(), "0004001");  // 10: digit 2 bit 2; 20: digit 5 bit 0
}

// Each action waits for an event of its own: the one that ended an action does not end the next
// action that waits for the same event.
TEST_F(RunnerFixture, AnEventThatEndsOneActionDoesNotEndTheNext) {
  ASSERT_TRUE(eng.guide().LoadText(R"(<guides><guide id="40" start="OPEN_DOOR">
      <action fn="say" until="TALK_DONE"><text>one</text></action>
      <action fn="say" until="TALK_DONE"><text>two</text></action>
    </guide></guides>)", "two.xml"));
  eng.guide().Prepare();
  eng.events().Raise(600);
  ASSERT_EQ(eng.guide().CurrentActionIndex(), 0);
  // Ending the first action calls the second within this same Raise, so the second begins to wait
  // while the event is still being handled.
  eng.events().Raise(601);
  EXPECT_EQ(eng.guide().CurrentId(), 40);
  EXPECT_EQ(eng.guide().CurrentActionIndex(), 1) << "the second action waits for its own event";
  // The event must not reach the second action late either, so time is moved on before the index
  // is checked again.
  eng.Advance(0.1);
  EXPECT_EQ(eng.guide().CurrentActionIndex(), 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"say one", "say two"}));
  eng.events().Raise(601);
  EXPECT_EQ(eng.guide().CurrentId(), -1);
  EXPECT_TRUE(eng.guide().IsFinished(40));
}

TEST_F(RunnerFixture, ProgressTextRoundTripsAndRefusalsKeepIt) {
  // The text comes back at its full length: trailing zero digits are kept, not trimmed.
  for (const std::string text : {"0", "00400f", "0000000000000", "0abcdef0123456789"}) {
    ASSERT_TRUE(eng.guide().LoadState(text)) << text;
    EXPECT_EQ(eng.guide().SaveState(), text);
  }
  ASSERT_TRUE(eng.guide().LoadState("000004"));  // guide 18: digit 4, bit 2
  // In turn: empty, no leading "0", a letter that is no hex digit, capital hex digits, a space,
  // and a text far too long.
  for (const std::string& bad : std::vector<std::string>{"", "1", "0x", "0ABC", "0 1", "0" + std::string(20000, '1')})
    EXPECT_FALSE(eng.guide().LoadState(bad)) << bad;
  EXPECT_EQ(eng.guide().SaveState(), "000004");
  EXPECT_TRUE(eng.guide().IsFinished(18));
  // 17 shares digit 4 with 18 but has bit 1, so this shows that the bits within a digit are told
  // apart.
  EXPECT_FALSE(eng.guide().IsFinished(17));
}

TEST_F(RunnerFixture, TheLastGuideFinishedCoversTheGuidesItFollowsOnly) {
  // 18 follows 12, which follows 4; 7 and 30 stand apart, 30 after the last.
  ASSERT_TRUE(eng.guide().LoadText(R"(<guides>
    <guide id="4" start="OPEN_DOOR"><action/></guide>
    <guide id="7" start="OPEN_DOOR"><action/></guide>
    <guide id="12" after="4"><action/></guide>
    <guide id="18" after="12"><action/></guide>
    <guide id="30" after="18" start="OPEN_DOOR"><action/></guide>
  </guides>)", "chain.xml"));
  ASSERT_TRUE(eng.guide().LoadState("000004"));  // guide 18 only
  eng.guide().SetLastGuide(18);
  // The cover runs backwards along "after": 18 to 12 to 4. 7 has no tie to the chain, 17 is not in
  // the file, and 30 follows 18, which is the wrong direction.
  struct Case {
    int id;
    bool finished;
  } cases[] = {{18, true}, {12, true}, {4, true}, {7, false}, {17, false}, {30, false}};
  for (const Case& c : cases) EXPECT_EQ(eng.guide().IsFinished(c.id), c.finished) << c.id;
  // The last guide is still 18, but it no longer counts as finished, so 12 loses its cover as
  // well.
  ASSERT_TRUE(eng.guide().LoadState("0"));
  EXPECT_FALSE(eng.guide().IsFinished(12)) << "only a finished last guide covers";
}

TEST_F(RunnerFixture, ABackEventSendsTheGuideToAnEarlierActionWhichRunsAgain) {
  ASSERT_TRUE(eng.guide().LoadText(R"(<guides>
    <guide id="10" start="OPEN_DOOR">
      <action fn="say"><text>ready</text></action>
      <action fn="say" until="TALK_DONE"><text>go</text></action>
      <action until="TALK_DONE" back_on="OPEN_DOOR" back_to="1"/>
      <action fn="say"><text>won</text></action>
    </guide>
  </guides>)", "back.xml"));
  ASSERT_TRUE(eng.guide().LoadState("0"));
  eng.guide().Prepare();
  eng.events().Raise(600);
  // Ends action 1. Action 2 has no function, so the guide moves on without a new entry in calls.
  eng.events().Raise(601);
  EXPECT_EQ(eng.guide().CurrentActionIndex(), 2);
  // Cleared so that the list below holds only what the jump back raises.
  eng.events().ClearHistory();
  eng.events().Raise(600);  // back to action 1, which is called again and waits again
  EXPECT_EQ(eng.guide().CurrentId(), 10);
  EXPECT_EQ(eng.guide().CurrentActionIndex(), 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"say ready", "say go", "say go"}));
  // The action that is left is reported finished before the earlier one starts again. Action 0 is
  // not run again, as back_to counts from 0 and names action 1.
  EXPECT_EQ(GuideEvents(), (std::vector<std::string>{"9:2", "8:1"}));
  // The first event ends the repeated action 1, the second ends action 2. The last action then
  // runs and the guide finishes.
  eng.events().Raise(601);
  eng.events().Raise(601);
  EXPECT_TRUE(eng.guide().IsFinished(10));
  EXPECT_EQ(calls.back(), "say won");
  // It is also the guide's start event, and a finished guide does not start on it again.
  eng.events().Raise(600);  // a back event outside its action does nothing
  EXPECT_EQ(eng.guide().CurrentId(), -1);
}

// "Up to this one" takes the action itself: its back event starts it again.
TEST_F(RunnerFixture, AnActionsBackEventMayNameTheActionItself) {
  ASSERT_TRUE(eng.guide().LoadText(R"(<guides>
    <guide id="10" start="OPEN_DOOR">
      <action fn="say"><text>ready</text></action>
      <action fn="say" until="TALK_DONE" back_on="OPEN_DOOR" back_to="1"><text>again</text></action>
    </guide>
  </guides>)", "self.xml"));
  ASSERT_TRUE(eng.guide().LoadState("0"));
  eng.guide().Prepare();
  eng.events().Raise(600);
  EXPECT_EQ(eng.guide().CurrentActionIndex(), 1);
  // The index stays at 1 whether or not the action is started again; only the second "say again"
  // in calls shows that it was.
  eng.events().Raise(600);
  EXPECT_EQ(eng.guide().CurrentActionIndex(), 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"say ready", "say again", "say again"}));
  eng.events().Raise(601);
  EXPECT_TRUE(eng.guide().IsFinished(10));
}

// An action's done conditions end it as soon as they all hold, whether or not its own end has
// come: at once after its call when they hold as it comes up, else when they come to hold while
// it waits. Its own end still ends it on its own.
TEST_F(RunnerFixture, AnActionEndsOnceItsDoneConditionsHoldWhateverItsUntil) {
  ASSERT_TRUE(eng.guide().LoadText(R"(<guides>
    <guide id="10" start="OPEN_DOOR">
      <action fn="say" until="TALK_DONE"><text>knock</text><done_if fn="door_open"/></action>
      <action fn="say" until="TALK_DONE"><text>enter</text><done_if fn="door_open"/><done_if fn="is_two"><int>3</int></done_if></action>
      <action fn="say" until="TALK_DONE"><text>sit</text><done_if fn="door_open"/></action>
      <action fn="say" until="TALK_DONE"><text>stay</text></action>
    </guide>
  </guides>)", "done.xml"));
  ASSERT_TRUE(eng.guide().LoadState("0"));
  eng.guide().Prepare();
  // The door is open before the guide starts, so the first action's condition already holds when
  // the action comes up. It is called all the same and only then counted as done.
  door_open = true;
  eng.events().Raise(600);
  // The first is called and done at once; the second waits, as one of its conditions fails.
  EXPECT_EQ(eng.guide().CurrentActionIndex(), 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"say knock", "say enter"}));
  EXPECT_EQ(GuideEvents(), (std::vector<std::string>{"7:10", "8:0", "9:0", "8:1"}));
  // The door is shut before the event; otherwise the third action would be done as soon as it was
  // called and the wait below could not be seen.
  door_open = false;
  eng.events().Raise(601);
  EXPECT_EQ(eng.guide().CurrentActionIndex(), 2) << "its own end";
  eng.Advance(0.1);
  EXPECT_EQ(eng.guide().CurrentActionIndex(), 2);
  // Nothing is raised here: the Advance alone finds the condition true and ends the action.
  door_open = true;
  eng.Advance(0.1);
  EXPECT_EQ(eng.guide().CurrentActionIndex(), 3) << "done while it waits";
  eng.Advance(0.1);
  EXPECT_EQ(eng.guide().CurrentActionIndex(), 3) << "an action without them waits for its end";
  EXPECT_EQ(calls, (std::vector<std::string>{"say knock", "say enter", "say sit", "say stay"}));
  // A <done_if> may name only a condition, and the refusal reads as it does for an <if>.
  EXPECT_FALSE(eng.guide().LoadText(
      R"(<guides><guide id="3"><action fn="say"><text>a</text><done_if fn="say"><text>b</text></done_if></action></guide></guides>)",
      "bad.xml"));
  EXPECT_NE(eng.console().Lines().back().find("guide 3: say is not a condition"), std::string::npos);
}

// A guide's end event, while the guide runs, ends the action it waits at and the guide, which
// counts as passed: its followers may start. Outside the guide the event does nothing.
TEST_F(RunnerFixture, AGuideEndedByItsEndEventCountsAsPassed) {
  eng.events().Define(602, "BATTLE_OVER");
  ASSERT_TRUE(eng.guide().LoadText(R"(<guides>
    <guide id="30" start="OPEN_DOOR" end_on="BATTLE_OVER">
      <action fn="say"><text>draw</text></action>
      <action until="TALK_DONE"/>
      <action fn="say"><text>hold</text></action>
    </guide>
    <guide id="60" after="30" start="OPEN_DOOR" end_on="BATTLE_OVER">
      <action until="TALK_DONE"/>
    </guide>
  </guides>)", "end.xml"));
  ASSERT_TRUE(eng.guide().LoadState("0"));
  eng.guide().Prepare();
  eng.events().Raise(602);
  EXPECT_FALSE(eng.guide().IsFinished(30)) << "no guide ran";
  // Guide 60 has the same start event but follows 30, so only 30 starts here. Its first action
  // passes and it waits at the second.
  eng.events().Raise(600);
  ASSERT_EQ(eng.guide().CurrentActionIndex(), 1);
  eng.events().ClearHistory();
  eng.events().Raise(602);
  EXPECT_EQ(eng.guide().CurrentId(), -1);
  EXPECT_TRUE(eng.guide().IsFinished(30));
  // The waiting action is closed first, then the guide. There is no "8:2", as the third action is
  // never started.
  EXPECT_EQ(GuideEvents(), (std::vector<std::string>{"9:1", "10:30"}));
  EXPECT_EQ(calls, std::vector<std::string>{"say draw"}) << "the actions after the end are not called";
  // 30 is 4*7+2, so digit 7 after the leading "0" holds 4.
  EXPECT_EQ(eng.guide().SaveState(), "000000004") << "kept as finished";
  // Its follower starts on its event and ends the same way; a finished guide's event does nothing.
  eng.events().Raise(600);
  // Both terms are met now: guide 30 is finished and the start event has come.
  ASSERT_EQ(eng.guide().CurrentId(), 60);
  eng.events().Raise(602);
  EXPECT_TRUE(eng.guide().IsFinished(60));
  eng.events().ClearHistory();
  // The event itself does enter the history, but GuideEvents leaves its id out, so the list is
  // empty unless a guide reacted.
  eng.events().Raise(602);
  EXPECT_TRUE(GuideEvents().empty());
}

TEST_F(RunnerFixture, BadFilesAreRefusedWithALineNamingTheGuide) {
  // One refused file per rule, with a part of the line it must leave. The messages count arguments
  // from 1, while the functions read them from a[0]. back_to counts actions from 0: with two
  // actions, the second may name 0 or 1, so "2" is refused.
  struct Case {
    const char* xml;
    const char* line;
  } cases[] = {
      {"<guides><guide id=\"5\"><action fn=\"nope\"/></guide></guides>", "guide 5: unknown function \"nope\""},
      {"<guides><guide id=\"5\"><action fn=\"say\"/></guide></guides>", "guide 5: say lacks argument 1"},
      {"<guides><guide id=\"5\"><action fn=\"say\"><int>1</int></action></guide></guides>",
       "guide 5: argument 1 of say is not a <text>"},
      {"<guides><guide id=\"6\"><action fn=\"say\"><text>a</text><int>x</int></action></guide></guides>",
       "guide 6: argument 2 of say is not an <int>"},
      {"<guides><guide id=\"6\"><action fn=\"list\"><ints>1,,2</ints></action></guide></guides>",
       "guide 6: argument 1 of list is not an <ints> list"},
      {"<guides><guide id=\"7\"><if fn=\"say\"><text>a</text></if><action/></guide></guides>",
       "guide 7: say is not a condition"},
      {"<guides><guide id=\"7\"><action fn=\"door_open\"/></guide></guides>", "guide 7: door_open is not an action"},
      {"<guides><guide id=\"8\" start=\"NO_SUCH\"><action/></guide></guides>", "guide 8: unknown event NO_SUCH"},
      {"<guides><guide id=\"8\" end_on=\"NO_SUCH\"><action/></guide></guides>", "guide 8: unknown event NO_SUCH"},
      {"<guides><guide id=\"8\" after=\"9\"><action/></guide></guides>", "guide 8 follows guide 9"},
      {"<guides><guide id=\"0\"><action/></guide></guides>", "the guide id \"0\" is not a guide id"},
      {"<guides><guide id=\"3\"/></guides>", "guide 3: it has no action"},
      {"<guides><guide id=\"3\"><action/></guide><guide id=\"3\"><action/></guide></guides>", "guide 3 is given twice"},
      {"<guides><guide id=\"3\"><action><int>1</int></action></guide></guides>",
       "guide 3: an action without a function has arguments"},
      {"<guides><guide id=\"4\"><action fn=\"say\"><text>a {=nope} b</text></action></guide></guides>",
       "guide 4: argument 1 of say names the unknown value \"nope\""},
      {"<guides><guide id=\"4\"><action fn=\"list\"><ints/><table name=\"{=nope}\"/></action></guide></guides>",
       "guide 4: argument 2 of list names the unknown value \"nope\""},
      {"<guides><guide id=\"3\"><action back_on=\"OPEN_DOOR\"/></guide></guides>",
       "guide 3: back_on and back_to go together"},
      {"<guides><guide id=\"3\"><action/><action back_on=\"OPEN_DOOR\" back_to=\"2\"/></guide></guides>",
       "guide 3: back_to \"2\" names no action up to this one"},
      {"<guides><guide id=\"3\"><action back_on=\"OPEN_DOOR\" back_to=\"-1\"/></guide></guides>",
       "guide 3: back_to \"-1\" names no action up to this one"},
      {"<nope/>", "no <guides> root"},
      {"<guides", "is not XML"},
  };
  // Loaded first so that each refusal below can be seen to leave guide 10 in place.
  ASSERT_TRUE(eng.guide().LoadText(kTwoGuides, "good.xml"));
  for (const Case& c : cases) {
    // Cleared for each case, so the last line can only come from this file and not from the one
    // before it.
    eng.console().Clear();
    EXPECT_FALSE(eng.guide().LoadText(c.xml, "bad.xml")) << c.xml;
    ASSERT_FALSE(eng.console().Lines().empty());
    EXPECT_NE(eng.console().Lines().back().find(c.line), std::string::npos) << eng.console().Lines().back();
    EXPECT_TRUE(eng.guide().Contains(10)) << "a refused file keeps the loaded guides";
  }
  EXPECT_TRUE(calls.empty()) << "a refused file calls nothing";
}

// A value mark in a text or a table field is asked each time the call is made; other braces stay.
TEST_F(RunnerFixture, ValueMarksAreFilledWhenTheCallIsMade) {
  int asked = 0;
  std::string energy = "30";
  registry.AddValue("energy", [&] {
    ++asked;
    return energy;
  });
  ASSERT_TRUE(eng.guide().LoadText(R"(<guides><guide id="12" start="OPEN_DOOR">
      <if fn="is_two"><text>{=energy}</text></if>
      <action fn="say"><text>costs {=energy} {x} {=energy}</text></action>
      <action fn="list" until="TALK_DONE"><ints/><table name="{=energy}!"/></action>
    </guide></guides>)", "values.xml"));
  // Loading checks that the name "energy" is known but does not ask for its value.
  EXPECT_EQ(asked, 0) << "the file is only checked";
  eng.guide().Prepare();
  eng.events().Raise(600);
  EXPECT_EQ(eng.guide().CurrentId(), -1) << "the condition reads 30, not 2";
  // A guide turned down by its condition may still start later: the same event asks the condition
  // again, which now reads 2.
  energy = "2";
  eng.events().Raise(600);
  ASSERT_EQ(eng.guide().CurrentId(), 12);
  // Both marks in the text are filled and "{x}" stays as written. The empty <ints/> gives an empty
  // list, so the name follows "list" directly.
  EXPECT_EQ(calls, (std::vector<std::string>{"say costs 2 {x} 2", "list name=2!"}));
}

TEST_F(RunnerFixture, RemoveFinishAndTheManagerSide) {
  ASSERT_TRUE(eng.guide().LoadText(kTwoGuides, "test.xml"));
  std::vector<int> seen;
  // Packs the event id and its argument into one number: 600 with 0 gives 60000, and the start (7)
  // of guide 10 gives 710.
  eng.guide().SetEventCallback([&](int id, const engine::EventArgs& a) { seen.push_back(id * 100 + a.i); });
  eng.guide().RegisterEvent(engine::GE_GUIDE_START);
  eng.guide().RegisterEvent(600, 999999);
  eng.guide().Prepare();
  eng.events().Raise(600);
  // The event that starts the guide is heard before the guide's own start. The action events were
  // raised too, but nobody registered for them.
  EXPECT_EQ(seen, (std::vector<int>{60000, 710}));
  // Removing a guide does not finish it, so guide 20, which follows it, remains held back.
  eng.guide().RemoveCurrent();
  EXPECT_EQ(eng.guide().CurrentId(), -1);
  EXPECT_FALSE(eng.guide().IsFinished(10));
  // Finish works on a guide that is not running.
  eng.guide().Finish(10);  // guide 20 may now start
  eng.Advance(0.01);
  EXPECT_EQ(eng.guide().CurrentId(), 20);
  EXPECT_EQ(seen, (std::vector<int>{60000, 710, 720}));
  eng.guide().UnregisterAll();
  eng.events().Raise(600);
  // The size still stands at the three entries from before: the event was raised, but the callback
  // has no registrations left.
  EXPECT_EQ(seen.size(), 3u);
  // Switched off, the current guide is cancelled and nothing runs.
  eng.events().ClearHistory();
  eng.guide().SetEnabled(false);
  EXPECT_EQ(eng.guide().CurrentId(), -1);
  // Only the cancel is raised, with no finish for the waiting action or the guide.
  EXPECT_EQ(GuideEvents(), (std::vector<std::string>{"11:0"}));
}

// The manager hears an action's start before the action runs: a guide whose only action does not
// wait can still be removed at it, unfinished, and its action is still called.
TEST_F(RunnerFixture, TheManagerMayRemoveAGuideAtTheStartOfItsLastAction) {
  ASSERT_TRUE(eng.guide().LoadText(R"(<guides><guide id="30" start="OPEN_DOOR">
      <action fn="say"><text>go</text></action></guide></guides>)", "one.xml"));
  std::vector<int> at;
  // Removes the guide from inside the callback, while the runner is still raising the action's
  // start. The single action has index 0, which equals 1 - 1. The entry is taken before the
  // removal, as CurrentId is -1 afterwards; 30*100+0 gives 3000.
  eng.guide().SetEventCallback([&](int id, const engine::EventArgs& a) {
    if (id != engine::GE_GUIDE_ACTION_START) return;
    at.push_back(eng.guide().CurrentId() * 100 + a.i);
    if (a.i == eng.guide().CurrentActionCount() - 1) eng.guide().RemoveCurrent();
  });
  eng.guide().RegisterEvent(engine::GE_GUIDE_ACTION_START);
  eng.guide().Prepare();
  eng.events().Raise(600);
  EXPECT_EQ(at, std::vector<int>{3000}) << "once, while the guide was current";
  // The call is still made although the guide was removed just before it.
  EXPECT_EQ(calls, std::vector<std::string>{"say go"});
  EXPECT_EQ(eng.guide().CurrentId(), -1);
  EXPECT_FALSE(eng.guide().IsFinished(30));
  EXPECT_EQ(GuideEvents(), (std::vector<std::string>{"7:30", "8:0"})) << "no finish";
}

TEST_F(RunnerFixture, TimersAndThePauseOfEngineTimers) {
  std::vector<engine::TimerId> fired;
  eng.guide().SetTimerCallback([&](engine::TimerId t) { fired.push_back(t); });
  // The arguments are the seconds, the number of firings (-1 for no end) and whether the timer
  // runs on while the engine's timers are paused. This one is held by the pause, the next is not.
  engine::TimerId once = eng.guide().CreateTimer(1.0, 1, false);
  engine::TimerId keeps = eng.guide().CreateTimer(0.5, -1, true);
  int plain = 0;
  eng.timers().Add(0.5, -1, [&](engine::TimerId, double) { ++plain; });
  eng.timers().Pause();
  eng.Advance(2.0);
  EXPECT_EQ(plain, 0);
  // 2.0 seconds at 0.5 each make four firings during the pause.
  EXPECT_EQ(std::count(fired.begin(), fired.end(), keeps), 4);
  EXPECT_EQ(std::count(fired.begin(), fired.end(), once), 0);
  eng.timers().Continue();
  eng.Advance(1.0);  // the held timers go on from where they were held
  // Only the second after Continue counts: 1.0 / 0.5 gives 2. Had the paused time been made up, it
  // would be 6.
  EXPECT_EQ(plain, 2);
  EXPECT_EQ(std::count(fired.begin(), fired.end(), once), 1);
  eng.guide().DestroyTimer(keeps);
  const auto before = fired.size();
  // The one-shot timer is used up and the plain timer has its own counter, so another entry in
  // fired could only come from the destroyed timer.
  eng.Advance(1.0);
  EXPECT_EQ(fired.size(), before);
}

}  // namespace
