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

}  // namespace
