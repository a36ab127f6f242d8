// The shared pieces of the research screens: text put into rich-text markup.
#include <gtest/gtest.h>

#include "game/script/tech/tech_ui_common.h"

namespace {

TEST(TechUiCommonTest, MarkupCharactersInsertedTextAreEscaped) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"Field Command", "Field Command"},
               {"a/c#FF#00#00#00<b", "a//c#FF#00#00#00/<b"},
               {"/l:x", "//l:x"},
               {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(game::g_fnEscapeRichText(c.in), c.out) << c.in;
}

}  // namespace
