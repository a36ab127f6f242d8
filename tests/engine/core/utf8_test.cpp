// Text on its way to a label or the terminal: what is not UTF-8 becomes U+FFFD, byte by byte,
// and valid text passes unchanged, in a control's text and on the console alike.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/console.h"
#include "engine/core/utf8.h"
#include "engine/gui/control.h"

namespace {

// The three bytes are U+FFFD in UTF-8. Expected texts wrap R in std::string first, because two
// plain char pointers can't be added.
constexpr const char* R = "\xEF\xBF\xBD";

// One replacement stands for each refused byte, not for each broken sequence: E4 B8 before a slash
// gives two, the surrogate ED A0 80 three.
TEST(Utf8, WhatIsNotUtf8BecomesTheReplacementCharacter) {
  const struct {
    const char* what;
    std::string in;
    std::string out;
  } cases[] = {
      {"plain and long", std::string(40, 'a') + "\xC3\xA9" + std::string(9, 'b'),
       std::string(40, 'a') + "\xC3\xA9" + std::string(9, 'b')},
      {"every length", "\x7F\xC2\x80\xE0\xA0\x80\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
       "\x7F\xC2\x80\xE0\xA0\x80\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"},
      {"a stray continuation", "a\x80" "b", std::string("a") + R + "b"},
      {"a cut sequence at the end", "caf\xC3", std::string("caf") + R},
      {"a cut sequence before ASCII", "\xE4\xB8/e01", std::string(R) + R + "/e01"},
      {"an overlong form", "\xC0\xAF\xE0\x80\xAF", std::string(R) + R + R + R + R},
      {"a surrogate", "\xED\xA0\x80", std::string(R) + R + R},
      {"past U+10FFFF", "\xF4\x90\x80\x80", std::string(R) + R + R + R},
      {"a byte that starts nothing", "\xFF\xFE", std::string(R) + R},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(engine::ValidUtf8(c.in), c.out);
    // Valid input is exactly the input that conversion leaves alone, so the table needs no
    // separate flag.
    EXPECT_EQ(engine::IsValidUtf8(c.in), c.in == c.out);
    std::string in_place = c.in;
    engine::MakeValidUtf8(in_place);
    EXPECT_EQ(in_place, c.out);
    // Assigning and constructing are two ways for text to enter a control, so both are checked.
    engine::ControlText label;
    label = c.in;
    EXPECT_EQ(label, c.out) << "a control holds UTF-8 only";
    EXPECT_EQ(engine::ControlText(std::string_view(c.in)), c.out);
    // A new console for each case keeps back() on this case's line.
    engine::Console console;
    console.Line(c.in);
    EXPECT_EQ(console.Lines().back(), c.out) << "so does the terminal";
  }
}

}  // namespace
