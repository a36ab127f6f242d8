#include "game/login_res/common/dfa_mask_word.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "support/temp_assets.h"

namespace {

using game::CDfaMaskWord;

CDfaMaskWord Filter(std::initializer_list<const char*> words) {
  CDfaMaskWord filter;
  for (const char* w : words) filter.Create(w);
  return filter;
}

struct FindCase {
  std::vector<const char*> words;
  std::string text;
  std::optional<CDfaMaskWord::Found> expected;
};

TEST(DfaMaskWord, FindsTheFirstStartAndItsShortestWord) {
  const FindCase cases[] = {
      {{"bad"}, "a BaD day", CDfaMaskWord::Found{"BaD", 3, 5}},
      {{"ab", "abcd"}, "xabcd", CDfaMaskWord::Found{"ab", 2, 3}},
      {{"bad"}, "", std::nullopt},
      {{"bad"}, "ba", std::nullopt},
      {{"bad"}, "babad", CDfaMaskWord::Found{"bad", 3, 5}},  // a failed walk restarts one after its start
      // A walk still open at the end of the text is given up, and later starts are still tried.
      {{"damn", "am"}, "dam", CDfaMaskWord::Found{"am", 2, 3}},
      {{"abcd", "bc"}, "xabc", CDfaMaskWord::Found{"bc", 3, 4}},
      // Positions count characters, not bytes; only A to Z change case.
      {{"混蛋王"}, "你混蛋王", CDfaMaskWord::Found{"混蛋王", 2, 4}},
      {{"é"}, "É", std::nullopt},
  };
  for (const auto& c : cases) {
    CDfaMaskWord filter;
    for (const char* w : c.words) filter.Create(w);
    auto found = filter.IsContainIllegal(c.text);
    ASSERT_EQ(found.has_value(), c.expected.has_value()) << c.text;
    if (!found) continue;
    EXPECT_EQ(found->word, c.expected->word) << c.text;
    EXPECT_EQ(found->first, c.expected->first) << c.text;
    EXPECT_EQ(found->last, c.expected->last) << c.text;
  }
}

TEST(DfaMaskWord, StarringTheWholeWayAndInOnePass) {
  struct Case {
    std::vector<const char*> words;
    std::string text;
    std::string health;  // GetHealthContent
    std::string one_pass;  // ReplaceIllegalWorlds
  };
  const Case cases[] = {
      {{"bad"}, "bad Bad bad", "*** *** ***", "*** *** ***"},
      {{"ab", "abcd"}, "xabcd", "x**cd", "x****"},
      {{"ab", "abcd"}, "abc", "**c", "**c"},
      {{"混蛋王"}, "混蛋王!", "***!", "***!"},
      {{"bad"}, "", "", ""},
      {{"bad"}, "clean text", "clean text", "clean text"},
      // The end of the text no longer hides a later match.
      {{"damn", "am"}, "dam", "d**", "d**"},
      // Replacing takes the shortest word of a start, starring in one pass the longest.
      {{"damn", "am"}, "I am damned", "I ** d**ned", "I ** ****ed"},
      {{"abcd", "bc"}, "xabc", "xa**", "xa**"},
  };
  for (const auto& c : cases) {
    CDfaMaskWord filter;
    for (const char* w : c.words) filter.Create(w);
    EXPECT_EQ(filter.GetHealthContent(c.text), c.health) << c.text;
    EXPECT_EQ(filter.ReplaceIllegalWorlds(c.text), c.one_pass) << c.text;
  }
}

TEST(DfaMaskWord, WordsOfStarsAreSkippedSoReplacingEnds) {
  CDfaMaskWord filter = Filter({"***", "*", "", "a*"});
  EXPECT_EQ(filter.data_root().childNodes.count("*"), 0u);
  EXPECT_FALSE(filter.IsContainIllegal("***"));
  EXPECT_EQ(filter.GetHealthContent("x***"), "x***");
  EXPECT_EQ(filter.GetHealthContent("A*a*"), "****");
}

TEST(DfaMaskWord, InvalidUtf8IsComparedBytewiseAndNeverReadPastTheEnd) {
  // A byte that starts no complete sequence is one character of its own.
  CDfaMaskWord filter = Filter({"a", "\xE4\xB8"});
  const std::pair<std::string, std::string> cases[] = {
      {"\xE4", "\xE4"},         {"\xE4\xB8", "**"},    {"x\xF0\x9F", "x\xF0\x9F"}, {"\xC3", "\xC3"},
      {"\xFF\xFE" "a", "\xFF\xFE*"}, {"\x80\x80", "\x80\x80"}, {"\xF0\x9F" "a", "\xF0\x9F*"},
  };
  for (const auto& [text, starred] : cases) {
    EXPECT_EQ(filter.ReplaceIllegalWorlds(text), starred) << text.size();
    EXPECT_EQ(filter.GetHealthContent(text), starred) << text.size();
  }
  auto found = Filter({"a"}).IsContainIllegal("\xE4\xB8" "a");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->first, 3);
  EXPECT_EQ(found->last, 3);
}

class DfaMaskWordTables : public ::testing::Test {
 protected:
  DfaMaskWordTables() : eng_({.resource_root = assets_.root()}) {}
  ~DfaMaskWordTables() override { game::dfa_mask_word::Reset(); }
  test_support::TempAssets assets_;
  engine::Engine eng_;
};

TEST_F(DfaMaskWordTables, NamesUseBothListsAndChatTheFirst) {
  game::dfa_mask_word::Init();
  struct Case {
    const char* text;
    bool name;
    bool chat;
  };
  const Case cases[] = {{"Damn it", true, true}, {"Admin007", true, false}, {"我是混蛋", true, true}, {"hello", false, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(game::g_name_mask_word.IsContainIllegal(c.text).has_value(), c.name) << c.text;
    EXPECT_EQ(game::g_chat_mask_word.IsContainIllegal(c.text).has_value(), c.chat) << c.text;
  }
}

TEST_F(DfaMaskWordTables, RowsAreReadByIdUpToTheRowCount) {
  // Two rows, so ids 1 and 2 are read: id 3 is past the count and id 2 has no row.
  assets_.Write("/wov/filter_keys_name.wov", "wov 1\nId:INT\tWord:STRING\n1\tfoo\n3\tbar\nend\n");
  assets_.Write("/wov/filter_keys_name_ex.wov", "wov 1\nId:INT\nend\n");  // no column 1: no words
  game::g_chat_mask_word.Create("stale");
  game::dfa_mask_word::Init();
  EXPECT_TRUE(game::g_chat_mask_word.IsContainIllegal("foo"));
  EXPECT_FALSE(game::g_chat_mask_word.IsContainIllegal("bar"));
  EXPECT_FALSE(game::g_chat_mask_word.IsContainIllegal("stale"));  // Init empties the trie first
  EXPECT_TRUE(game::g_name_mask_word.IsContainIllegal("foo"));
}

TEST_F(DfaMaskWordTables, AMissingListIsReportedAndTheOtherStillCounts) {
  assets_.Remove("/wov/filter_keys_name.wov");
  game::dfa_mask_word::Init();
  EXPECT_TRUE(eng_.console().Has("table \"filter_keys_name.wov\": file not found"));
  EXPECT_FALSE(game::g_chat_mask_word.IsContainIllegal("damn"));
  EXPECT_TRUE(game::g_name_mask_word.IsContainIllegal("system"));
}

}  // namespace
