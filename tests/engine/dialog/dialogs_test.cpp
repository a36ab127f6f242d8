/*
 * Opens native dialogs on a real engine, answers them by tapping, and compares the callbacks that
 * ran with an expected log. Callbacks are registered first, their handles go into the call that
 * asks for the dialog, and a tap then runs the matching one. The fixture's log collects what ran,
 * in order, and a handle of 0 means no callback.
 */
#include "engine/dialog/dialogs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace {

using namespace ::testing;

class NativeDialogsTest : public ::testing::Test {
 protected:
  engine::Engine eng_{{}};
  engine::NativeDialogs& dialogs_ = eng_.dialogs();
  std::vector<std::string> log_;

  // The text is captured by value because the callback runs long after this function has returned.
  engine::CallbackHandle Logs(std::string what) {
    return dialogs_.AddCallback([this, what] { log_.push_back(what); });
  }
};

TEST_F(NativeDialogsTest, EachButtonRunsItsCallbackOnceAndClosesTheDialog) {
  struct Case {
    const char* name;
    // A member pointer lets one loop drive every way of closing. Tapping the background counts as
    // cancel.
    bool (engine::NativeDialogs::*tap)();
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"ok", &engine::NativeDialogs::TapOk, {"ok"}},
      {"cancel", &engine::NativeDialogs::TapCancel, {"cancel"}},
      {"background", &engine::NativeDialogs::TapBackground, {"cancel"}},
  };
  for (const auto& c : cases) {
    log_.clear();
    const auto ok = Logs("ok"), cancel = Logs("cancel");
    dialogs_.OkCancel(0, "text", "title", "Ok", "Cancel", ok, cancel, 0, engine::TextAlign::Center);
    ASSERT_NE(dialogs_.Shown(), nullptr) << c.name;
    EXPECT_TRUE((dialogs_.*c.tap)()) << c.name;
    EXPECT_EQ(log_, c.expected) << c.name;
    EXPECT_EQ(dialogs_.Shown(), nullptr) << c.name;
    // Both handles are gone: nothing can run a second time.
    EXPECT_FALSE(dialogs_.HasCallback(ok)) << c.name;
    EXPECT_FALSE(dialogs_.HasCallback(cancel)) << c.name;
    EXPECT_FALSE((dialogs_.*c.tap)()) << c.name;
    EXPECT_EQ(log_, c.expected) << c.name;
  }
}

TEST_F(NativeDialogsTest, ConfirmHasNoCancelAndMissingHandlesCloseQuietly) {
  // An empty function gets handle 0, the same value the calls below pass for no callback.
  EXPECT_EQ(dialogs_.AddCallback({}), 0u);
  dialogs_.Confirm(0, "text", "title", "Ok", 0, engine::TextAlign::Left);
  // Refused taps and typing leave the dialog open, which the check on Shown relies on.
  EXPECT_FALSE(dialogs_.TapCancel());
  EXPECT_FALSE(dialogs_.TypeEditText("x"));
  ASSERT_NE(dialogs_.Shown(), nullptr);
  EXPECT_EQ(dialogs_.Shown()->align, engine::TextAlign::Left);
  EXPECT_TRUE(dialogs_.TapOk());
  EXPECT_EQ(dialogs_.OpenCount(), 0u);
  EXPECT_EQ(dialogs_.Asked().size(), 1u);
}

TEST_F(NativeDialogsTest, TapsAnswerTheTopDialogFirst) {
  dialogs_.Confirm(0, "first", "", "Ok", Logs("first"), engine::TextAlign::Center);
  dialogs_.Confirm(0, "second", "", "Ok", Logs("second"), engine::TextAlign::Center);
  EXPECT_EQ(dialogs_.Shown()->text, "second");
  dialogs_.TapOk();
  dialogs_.TapOk();
  EXPECT_THAT(log_, ElementsAre("second", "first"));
}

TEST_F(NativeDialogsTest, EditTextIsTypedIntoTheOpenDialogAndClearedByTheNextOne) {
  std::string seen;
  // The text is read while the tap is being handled, so it must still be there when the callback
  // runs.
  const auto ok = dialogs_.AddCallback([&] { seen = dialogs_.EditText(); });
  dialogs_.EditOkCancel(0, "name?", "title", "Ok", "Cancel", ok, 0);
  EXPECT_TRUE(dialogs_.TypeEditText("hero"));
  dialogs_.TapOk();
  EXPECT_EQ(seen, "hero");
  dialogs_.EditOkCancel(0, "again?", "title", "Ok", "Cancel", 0, 0);
  EXPECT_EQ(dialogs_.EditText(), "");
}

TEST_F(NativeDialogsTest, ShowingJoinsTheEventQueueAndAnswersAreEngineCalls) {
  eng_.events().Register(1, [&](int, const engine::EventArgs&) {
    log_.push_back(dialogs_.Shown() ? "event: dialog shows" : "event: no dialog");
  });
  eng_.events().Register(2, [&](int, const engine::EventArgs&) { log_.push_back("raised by ok"); });
  const auto ok = dialogs_.AddCallback([&] {
    eng_.events().Raise(2);
    log_.push_back("ok returns");
  });
  // The first event is queued before the dialog and the second after it. Both wait for the call to
  // end, so the handlers see no dialog, then the dialog.
  eng_.Call("test", [&] {
    eng_.events().Raise(1);
    dialogs_.Confirm(0, "text", "", "Ok", ok, engine::TextAlign::Center);
    eng_.events().Raise(1);
    log_.push_back(dialogs_.Shown() ? "call: dialog shows" : "call: no dialog");
  });
  // The callback runs as an engine call too: the event it raises is heard only after it returns.
  dialogs_.TapOk();
  EXPECT_THAT(log_, ElementsAre("call: no dialog", "event: no dialog", "event: dialog shows", "ok returns",
                                "raised by ok"));
}

}  // namespace
