// The rich-label grammar: sections in order, a non-plain section's full markup, the shown text and
// the links a tap reaches.
#include "engine/gui/rich_markup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using engine::RichSectionType;

TEST(RichMarkup, SectionsKeepEverySegmentsMarkup) {
  // Six sections: the plain runs "Hi ", ", look " and the single space before the last link count
  // as sections of their own.
  const auto s = engine::RichSections("Hi /l:Ann/c#FF#FF#00#00/dg_other_role_info('7', 'QW5u')<, look /i:/image/a.ani/!s140/!p0/!o0|0< /l:red/c#FF#FF#00#00<");
  ASSERT_EQ(s.size(), 6u);
  EXPECT_EQ(s[0].type, RichSectionType::Plain);
  EXPECT_EQ(s[0].markup, "Hi ");
  EXPECT_EQ(s[1].type, RichSectionType::Link);
  EXPECT_EQ(s[1].markup, "/l:Ann/c#FF#FF#00#00/dg_other_role_info('7', 'QW5u')<");
  EXPECT_EQ(s[1].shown, "Ann");
  // The payload starts right after "/d", so the "g" belongs to it.
  EXPECT_EQ(s[1].payload, "g_other_role_info('7', 'QW5u')");
  EXPECT_EQ(s[2].markup, ", look ");
  EXPECT_EQ(s[3].type, RichSectionType::Image);
  EXPECT_EQ(s[3].image, "/image/a.ani");
  EXPECT_EQ(s[5].shown, "red");
  EXPECT_EQ(s[5].payload, std::nullopt) << "a colour span carries no payload";
  // An image shows no text but the spaces on both sides of it stay, hence the two spaces before
  // "d".
  EXPECT_EQ(engine::RichShownText("a /l:b/dx< c /i:p< d"), "a b c  d");
}

TEST(RichMarkup, UnclosedSegmentsArePlainAndLinksListOnlyPayloads) {
  struct Case {
    const char* text;
    std::size_t sections;
    std::size_t links;
  };
  // Two links that touch give no empty plain section between them. "/l:x<" is one section, yet no
  // link, as it has no "/d" part.
  const Case cases[] = {
      {"", 0, 0},
      {"/l:never closed", 1, 0},
      {"/i:half", 1, 0},
      {"<<>>", 1, 0},
      {"/l:x<", 1, 0},
      {"/l:a/d1</l:b/d2<", 2, 2},
      {"x /l:a/d<", 2, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::RichSections(c.text).size(), c.sections) << c.text;
    EXPECT_EQ(engine::RichLinks(c.text).size(), c.links) << c.text;
  }
  // The plain " and " between the links is left out, so the second link has index 1.
  const auto links = engine::RichLinks("/l:a/d1< and /l:b/dg_to_location('1','2')<");
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[1].shown, "b");
  EXPECT_EQ(links[1].payload, "g_to_location('1','2')");
}

}  // namespace
