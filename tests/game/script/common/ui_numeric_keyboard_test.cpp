/*
 * Drives the on-screen number pad from opening to the number it sends. NUMERIC_KEYBOARD_OPEN names
 * the event that is to receive the number and, for coordinates, the axis; taps then edit the
 * digits and a separate sign, and the display label shows the result after each key. Accept raises
 * the target event with the number first and NUMERIC_KEYBOARD_CLOSE after it. The tests press keys
 * by their widget path and read results from the label and the event history, so both the ids in
 * Type and the order of raises matter.
 */
#include "game/script/common/ui_numeric_keyboard.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/ui_touch.h"
#include "game/login_res/login_event.h"
#include "game/script/game_event.h"
#include "game/script/game_state_main.h"
#include "support/click_sound.h"
#include "support/ui_fixture.h"
#include "support/widget_client.h"

namespace {

using namespace ::testing;

constexpr const char* kKeys = "CNumericKeyboardUI/CNumericKeyboardPrefab/";

class NumericKeyboardTest : public test_support::UiFixture {
 protected:
  // The English table is loaded first, because the range tests compare the notices with English
  // texts. The controller can be looked up only after the keyboard's Init.
  NumericKeyboardTest() {
    eng_->dictionary().Load("/language/lang_map.xml", "EN");
    game::game_event::Init();
    game::ui_numeric_keyboard::Init();
    ui_ = static_cast<game::CNumericKeyboardUI*>(Manage().GetUIController("CNumericKeyboardUI"));
  }

  void Open(int event_id, std::string name = "", std::string axis = "") {
    eng_->events().Raise(game::EVTID::NUMERIC_KEYBOARD_OPEN, engine::Args(event_id, name, axis));
  }
  // Taps the keys: digits, "00", "+" (sign), "<" (backspace), "C" (clear), "=" (accept).
  static void Type(std::initializer_list<std::string_view> keys) {
    // Keys 1 to 9 have their digit as id, but "0" is key 10 and "00" is key 100. Both must be
    // matched before the last branch, which looks at the first character alone and would give id 0
    // for either.
    for (std::string_view k : keys) {
      int id = 0;
      if (k == "00") id = 100;
      else if (k == "0") id = 10;
      else if (k == "+") id = 11;
      else if (k == "=") id = 20;
      else if (k == "<") id = 21;
      else if (k == "C") id = 22;
      else id = k[0] - '0';
      EXPECT_TRUE(game::ui_touch::Touch(kKeys + std::to_string(id))) << k;
    }
  }
  static void TypeDigits(std::string_view digits) {
    // The view covers one character of the loop's own copy, which lives until Type returns.
    for (char d : digits) Type({std::string_view(&d, 1)});
  }
  static std::string Display() { return game::ui_touch::Find(std::string(kKeys) + "23")->text; }
  game::CGameStateMain& WorldMap() {
    return *dynamic_cast<game::CGameStateMain*>(game::g_game_client->GetGameState(game::EGameState::Main));
  }
  // The integers of every raise of the event.
  std::vector<int> Numbers(int id) const {
    std::vector<int> out;
    for (const auto& r : eng_->events().History())
      if (r.id == id) out.push_back(r.args.i);
    return out;
  }
  // The texts of the floating tooltips raised so far.
  std::vector<std::string> Notices() const {
    std::vector<std::string> out;
    for (const auto& texts : Raised(game::EVTID::TOOLTIP_ADD_MSG)) out.push_back(texts.at(0));
    return out;
  }

  test_support::WidgetClient client_;
  game::CNumericKeyboardUI* ui_ = nullptr;
};

// A tenth digit is dropped, so 1234567891 stays at 123,456,789. Leading zeros leave the value at 0
// and use up no room: 0012 shows 12.
TEST_F(NumericKeyboardTest, DigitsStopAtNineAndGroupByThousands) {
  struct Case {
    std::string digits;
    std::string shown;
  };
  const Case cases[] = {
      {"", "0"},
      {"0", "0"},
      {"1234567", "1,234,567"},
      {"123456789", "123,456,789"},
      {"1234567891", "123,456,789"},
      {"9999999999", "999,999,999"},
      {"0012", "12"},
  };
  for (const Case& c : cases) {
    Open(600);
    TypeDigits(c.digits);
    EXPECT_EQ(Display(), c.shown) << c.digits;
    eng_->events().Raise(game::EVTID::NUMERIC_KEYBOARD_CLOSE);
  }
}

// Both zeros go in or neither does. Seven digits plus two make nine, so 1234567 becomes
// 123,456,700; eight digits would make ten, so 12345678 stays as it is instead of taking one zero.
// The click sounds even when the key has no effect.
TEST_F(NumericKeyboardTest, DoubleZeroNeedsRoomForBothDigits) {
  struct Case {
    std::string before;
    std::string shown;
  };
  for (const Case& c : {Case{"", "0"}, Case{"1234567", "123,456,700"}, Case{"12345678", "12,345,678"}}) {
    Open(600);
    TypeDigits(c.before);
    Type({"00"});
    EXPECT_EQ(Display(), c.shown) << c.before;
    EXPECT_EQ(test_support::LastPlayedSound(*eng_), "/sound/button_1.wav");
    eng_->events().Raise(game::EVTID::NUMERIC_KEYBOARD_CLOSE);
  }
}

TEST_F(NumericKeyboardTest, SignBackspaceAndClear) {
  Open(600);
  Type({"+"});
  EXPECT_EQ(Display(), "-0");
  Type({"<"});  // backspace on 0 clears the sign
  EXPECT_EQ(Display(), "0");
  Type({"+", "1", "2", "3", "4", "5", "6", "7"});
  EXPECT_EQ(Display(), "-1,234,567");
  // The sign is held apart from the digits: six backspaces leave -1 and a seventh leaves -0. Only
  // a backspace on 0, or a clear, removes the sign.
  Type({"<", "<", "<", "<", "<", "<"});  // down to one digit, the sign kept
  EXPECT_EQ(Display(), "-1");
  Type({"<"});
  EXPECT_EQ(Display(), "-0");
  Type({"5", "C"});
  EXPECT_EQ(Display(), "0");
  Type({"+", "="});  // a signed 0 is sent as 0
  EXPECT_THAT(Numbers(600), ElementsAre(0));
  EXPECT_FALSE(ui_->IsShowing());
}

TEST_F(NumericKeyboardTest, AcceptSendsToTheTargetAndClosesLast) {
  using game::EVTID::ASSEMBLE_CONFIRM_NUMERIC_INPUT;
  using game::EVTID::COORDINATE_INPUT;
  // A known event name picks the target, here even with id 0; an unknown name falls back to the
  // id. The axis is passed on as a text only when it is a number. For ids 500 and -1 without a
  // name, accept sends nothing and still closes.
  struct Case {
    int id;
    std::string name, axis;
    int want_id;  // 0: nothing but the close
    std::vector<std::string> want_texts;
  };
  const Case cases[] = {
      {COORDINATE_INPUT, "", "2", COORDINATE_INPUT, {"2"}},
      {0, "ASSEMBLE_CONFIRM_NUMERIC_INPUT", "", ASSEMBLE_CONFIRM_NUMERIC_INPUT, {}},
      {ASSEMBLE_CONFIRM_NUMERIC_INPUT, "NO_SUCH_EVENT", "", ASSEMBLE_CONFIRM_NUMERIC_INPUT, {}},
      {501, "", "x", 501, {}},  // an axis that is no number is none
      {500, "", "", 0, {}},
      {-1, "", "", 0, {}},
  };
  for (const Case& c : cases) {
    Open(c.id, c.name, c.axis);
    // Drops the opening event from the history, so that its front entry after accept is the event
    // carrying 42.
    eng_->events().ClearHistory();
    Type({"4", "2", "="});
    std::vector<int> ids;
    for (const auto& r : eng_->events().History())
      if (r.id != game::EVTID::UI_HIDE_FINAL) ids.push_back(r.id);
    if (c.want_id) {
      EXPECT_THAT(ids, ElementsAre(c.want_id, game::EVTID::NUMERIC_KEYBOARD_CLOSE)) << c.name << c.id;
      EXPECT_EQ(eng_->events().History().front().args.i, 42);
      EXPECT_EQ(eng_->events().History().front().args.texts, c.want_texts);
    } else {
      EXPECT_THAT(ids, ElementsAre(game::EVTID::NUMERIC_KEYBOARD_CLOSE)) << c.id;
    }
    EXPECT_FALSE(ui_->IsShowing());
    EXPECT_EQ(ui_->ui_main->accept_evtid, -1);  // hiding forgets the targets
  }
}

TEST_F(NumericKeyboardTest, CoordinatesStayInsideTheMapRange) {
  WorldMap().map_min_x = 0;
  WorldMap().map_max_x = 1199;
  WorldMap().map_min_y = 5;
  WorldMap().map_max_y = 999;
  Open(game::EVTID::COORDINATE_INPUT, "", "1");
  std::vector<std::string> shown;
  // The bounds apply after each key, not on accept: the last 0 would make 1200, which is cut to
  // 1199 with one notice. Coordinates are shown without thousands separators.
  for (std::string_view d : {"1", "2", "0", "0"}) {
    Type({d});
    shown.push_back(Display());
  }
  EXPECT_THAT(shown, ElementsAre("1", "12", "120", "1199"));
  EXPECT_THAT(Notices(), ElementsAre("The coordinate cannot be larger."));
  Type({"5"});  // typing goes on from 1199
  EXPECT_EQ(Display(), "1199");
  // The sign takes no part in the bounds and is sent with the axis.
  Type({"+", "="});
  const auto& sent = Raised(game::EVTID::COORDINATE_INPUT);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_THAT(sent[0], ElementsAre("1"));
  EXPECT_THAT(Numbers(game::EVTID::COORDINATE_INPUT), ElementsAre(-1199));

  // The y axis has its own range; the display starts at 0 before any bound applies.
  Open(game::EVTID::COORDINATE_INPUT, "", "2");
  EXPECT_EQ(Display(), "0");
  // 3 lies below the lower bound of 5, so the first key already lifts the value to 5.
  Type({"3"});
  EXPECT_EQ(Display(), "5");
  EXPECT_EQ(Notices().back(), "The coordinate cannot be smaller.");
}

// No range is set on the map state here, so all six digits stay and no notice is raised.
TEST_F(NumericKeyboardTest, WithoutALoadedMapCoordinatesAreNotBounded) {
  Open(game::EVTID::COORDINATE_INPUT, "", "1");
  TypeDigits("123456");
  EXPECT_EQ(Display(), "123456");
  EXPECT_THAT(Notices(), IsEmpty());
}

TEST_F(NumericKeyboardTest, TheFrameAndTheCloseEventClose) {
  Open(600);
  EXPECT_TRUE(game::ui_touch::Touch("CNumericKeyboardUI/CVanoCommonBgPrefab/0"));
  EXPECT_FALSE(ui_->IsShowing());
  Open(600);
  // The typed 77 is thrown away: closing by event sends nothing to 600, and the next opening does
  // not show it.
  TypeDigits("77");
  eng_->events().Raise(game::EVTID::NUMERIC_KEYBOARD_CLOSE);
  EXPECT_FALSE(ui_->IsShowing());
  EXPECT_TRUE(Raised(600).empty());
  Open(600);
  EXPECT_EQ(Display(), "0");  // a new opening starts from 0
}

}  // namespace
