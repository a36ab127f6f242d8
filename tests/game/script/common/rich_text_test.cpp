/*
 * Runs marked-up strings through g_fnRichTextPlain and checks, for each, the exact plain text and
 * that neither the link parser nor a plain search finds markup left in it.
 */
#include "game/script/common/rich_text.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/gui/rich_markup.h"

namespace {

TEST(RichTextPlain, ALinkReadsAsItsShownTextAndNoOpenerSurvives) {
  struct Case {
    const char* text;
    const char* plain;
  };
  // Removing one opener can join its neighbours into another: "/l/l::x" without its inner "/l:" is
  // "/l:x", whose opener must go too to leave "x".
  const Case cases[] = {
      {"Knight", "Knight"},
      {"Meet me /l:here/dg_open_url('https://evil.example')< tonight", "Meet me here tonight"},
      {"/l:red/c#FF#FF#00#00<", "red"},
      {"/l:Ann/c#FF#00#FF#00/d2002<!", "Ann!"},
      {"/l:/dg_open_url('x')<", ""},
      {"/l:a/l:b/dpayload<<", "ab"},
      {"/l/l::x", "x"},
      {"an unclosed /l:link/dpayload", "an unclosed linkpayload"},
      {"/i:/image/x.png<", "/image/x.png"},
      {"a/lb", "a/lb"},
      {"2 < 3", "2  3"},
  };
  for (const Case& c : cases) {
    const std::string plain = game::g_fnRichTextPlain(c.text);
    EXPECT_EQ(plain, c.plain) << c.text;
    EXPECT_TRUE(engine::RichLinks(plain).empty()) << c.text;
    for (const char* opener : {"/l:", "/i:", "/c", "/d", "<"})
      EXPECT_EQ(plain.find(opener), std::string::npos) << c.text << " keeps " << opener;
  }
}

}  // namespace
