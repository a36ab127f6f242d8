// The inline list: its elements and their order are the same whether they sit inside it or, past
// its inline count, on the heap, and copies and moves keep them.
#include "game/script/common/inline_vector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::InlineVector;

std::vector<std::string> Items(const InlineVector<std::string, 2>& list) { return {list.begin(), list.end()}; }

TEST(InlineVector, KeepsEveryElementInOrderAcrossTheMoveToTheHeap) {
  for (int n = 0; n <= 6; ++n) {
    InlineVector<std::string, 2> list;
    if (n % 2) list.reserve(static_cast<std::size_t>(n));
    std::vector<std::string> want;
    for (int i = 0; i < n; ++i) {
      // Long texts, so that a lost move would show as an empty or a wrong element.
      std::string text = "element number " + std::to_string(i) + " of a list past the inline count";
      want.push_back(text);
      if (i % 2) list.push_back(std::move(text));
      else EXPECT_EQ(list.emplace_back(text), want.back());
    }
    EXPECT_EQ(list.size(), want.size());
    EXPECT_EQ(list.empty(), n == 0);
    EXPECT_EQ(Items(list), want) << n;
    for (int i = 0; i < n; ++i) EXPECT_EQ(list[static_cast<std::size_t>(i)], want[static_cast<std::size_t>(i)]);

    InlineVector<std::string, 2> copy = list;
    EXPECT_EQ(Items(copy), want) << n;
    copy.push_back("one more");
    EXPECT_EQ(Items(list), want) << "a copy is its own list";
    InlineVector<std::string, 2> moved = std::move(list);
    EXPECT_EQ(Items(moved), want) << n;
    EXPECT_TRUE(list.empty());  // NOLINT: the moved-from list is left empty
    copy = std::move(moved);
    EXPECT_EQ(Items(copy), want) << n;
  }
}

TEST(InlineVector, AnElementGivenByDefaultIsValueInitialised) {
  struct Reward {
    int type;
    long long num;
  };
  InlineVector<Reward, 1> list;
  for (int i = 0; i < 3; ++i) {
    Reward& r = list.emplace_back();
    EXPECT_EQ(r.type, 0);
    EXPECT_EQ(r.num, 0);
    r.type = i + 1;
  }
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].type, 1);
  EXPECT_EQ(list[2].type, 3);
}

}  // namespace
