// The id table of the frame timers: lookups, id order and erasure across the compaction of holes.
#include <gtest/gtest.h>

#include <vector>

#include "engine/battle/flat_id_table.h"

namespace {

using engine::battle::FlatIdTable;

TEST(FlatIdTable, FindsAndWalksInIdOrderAcrossErasesAndCompaction) {
  FlatIdTable<int> table;
  for (int id = 1; id <= 100; ++id) table.Add(id * 2, id * 10);  // ids 2, 4, ..., 200
  // Erasing all but every tenth value makes holes outnumber values and drops them.
  for (int id = 1; id <= 100; ++id)
    if (id % 10 != 0) table.Erase(id * 2);
  table.Erase(3);    // never added
  table.Erase(4);    // already erased
  table.Erase(999);  // past the end
  EXPECT_EQ(table.Size(), 10u);
  std::vector<int> ids, values;
  table.ForEach([&](int id, int v) { ids.push_back(id), values.push_back(v); });
  EXPECT_EQ(ids, (std::vector<int>{20, 40, 60, 80, 100, 120, 140, 160, 180, 200}));
  EXPECT_EQ(values, (std::vector<int>{100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}));
  for (int id = 1; id <= 201; ++id) EXPECT_EQ(table.Contains(id), id % 20 == 0 && id <= 200) << id;
  ASSERT_NE(table.Find(60), nullptr);
  *table.Find(60) = 7;
  table.Add(201, 5);
  EXPECT_EQ(*table.Find(60), 7);
  EXPECT_EQ(*table.Find(201), 5);
  table.Clear();
  EXPECT_EQ(table.Size(), 0u);
  EXPECT_FALSE(table.Contains(60));
}

// Ascending lookups from the place the last one left, whatever the gaps, and from places that
// erasure and compaction made stale.
TEST(FlatIdTable, FindFromAnswersAsFindForAnyStartingPlace) {
  FlatIdTable<int> table;
  for (int id = 1; id <= 300; ++id) table.Add(id * 3, id);  // ids 3, 6, ..., 900
  for (int gap : {1, 2, 3, 7, 40, 299}) {
    std::size_t from = 0;
    for (int id = 1; id <= 905; id += gap) {
      const int* found = table.FindFrom(id, from);
      const int* expected = table.Find(id);
      ASSERT_EQ(found, expected) << "gap " << gap << ", id " << id;
    }
  }
  // A place left before erasures compact the table lies past where the next id now stands.
  std::size_t from = 0;
  ASSERT_NE(table.FindFrom(600, from), nullptr);
  EXPECT_EQ(from, 199u);
  for (int id = 1; id <= 250; ++id) table.Erase(id * 3);
  for (int id : {753, 756, 900, 901}) {
    std::size_t stale = from;
    EXPECT_EQ(table.FindFrom(id, stale), table.Find(id)) << id;
  }
  std::size_t past = 10000;
  EXPECT_EQ(table.FindFrom(756, past), table.Find(756));
  ASSERT_NE(table.Find(756), nullptr);
  EXPECT_EQ(*table.Find(756), 252);
  // Erased values stay unfound, the place moving on past them.
  from = 0;
  EXPECT_EQ(table.FindFrom(3, from), nullptr);
  EXPECT_EQ(*table.FindFrom(753, from), 251);
}

}  // namespace
