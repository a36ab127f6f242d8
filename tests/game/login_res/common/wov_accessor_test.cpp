/*
 * Tests the table accessors: loading a tab-separated text table, handing out cached read-only
 * records by id or row position, and swapping in a table sent by the server. An accessor registers
 * under its file name in the CWovAccessorFinder singleton, even when it is told not to load.
 * ReplaceFromServer looks the name up there, parses the bytes and gives the new data to every
 * accessor of that name. The fixture writes the hero table into a temporary resource root before
 * each test and empties the finder afterwards.
 */
#include "game/login_res/common/wov_accessor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "support/script_error.h"
#include "support/temp_assets.h"

namespace {

using game::CWovAccessor;
using game::CWovAccessorFinder;
using game::WovValue;
using namespace ::testing;

// The ids stand in the order 30, 10, 20, so a row position cannot be mistaken for an id or for a
// place in sorted order. The first column supplies the id, and the closing "end" line is required.
constexpr const char* kHeroes =
    "wov 1\n"
    "Id:INT\tName:STRING\tPower:FLOAT\n"
    "30\tc\t3.5\n"
    "10\ta\t1\n"
    "20\tb\t2\n"
    "end\n";

// The server's copy of the hero table: other rows, in another order.
constexpr const char* kServerHeroes =
    "wov 1\n"
    "Id:INT\tName:STRING\tPower:FLOAT\n"
    "10\tA\t100\n"
    "40\tD\t400\n"
    "end\n";

class WovAccessorTest : public ::testing::Test {
 protected:
  WovAccessorTest() : eng_({.resource_root = assets_.root()}) { assets_.Write("/wov/hero.wov", kHeroes); }
  // The finder outlives the fixture, so names left registered by one test would be visible to the
  // next.
  ~WovAccessorTest() override { CWovAccessorFinder::Get().Clear(); }

  // Matches any earlier output too. A test that must tie the print to one call has to clear the
  // console first.
  bool HasStackPrint() { return eng_.console().HasPart("[ line :"); }

  // Must stay declared before eng_: members are built in this order, and eng_ takes its resource
  // root from assets_.
  test_support::TempAssets assets_;
  engine::Engine eng_;
};

TEST_F(WovAccessorTest, OneCachedReadOnlyRecordPerId) {
  CWovAccessor heroes("hero.wov");
  game::WovRecordPtr first = heroes.GetData(10);
  ASSERT_TRUE(first);
  // The pointers themselves are compared: the checked and the safe getter and the row getter,
  // where row 2 holds id 10, share one cached record.
  EXPECT_EQ(heroes.GetData(10), first);
  EXPECT_EQ(heroes.GetDataSafe(10), first);
  EXPECT_EQ(heroes.GetRowData(2), first);
  EXPECT_NE(heroes.GetData(20), first);

  // Every caller gets the same record, so a write would show up for all of them. Set raises a
  // script error for an existing field and for a new one, and neither attempt leaves a trace.
  EXPECT_EQ(test_support::ScriptErrorOf([&] { first->Set("Name", WovValue(std::string("x"))); }), "wov read only!!!");
  EXPECT_TRUE(HasStackPrint());
  EXPECT_EQ(first->GetString("Name"), "a");
  EXPECT_EQ(test_support::ScriptErrorOf([&] { first->Set("New", WovValue(int64_t{1})); }), "wov read only!!!");
  EXPECT_EQ(first->Get("New"), nullptr);
}

TEST_F(WovAccessorTest, RecordFieldsFollowTheColumnTypes) {
  // One column per type. The names differ from the types so that a lookup by name proves which
  // types become fields, and the last column is a STRING called "id" that competes with the
  // record's own id.
  assets_.Write("/wov/types.wov",
                "wov 1\n"
                "Idx:INDEX\tN:NULL\tB:BIN\tKey:STRINGTABLE\tI:INT\tF:FLOAT\tS:STRING\tV:V_INDEX\tG:BIGINT\tid:STRING\n"
                "7\tn\tb\tk\t-3\t0.25\ts\t9\t123\tseven\n"
                "8\tn\tb\tk\t4\t2\ts\t9\t123\t\n"
                "end\n");
  CWovAccessor types("types.wov");
  EXPECT_EQ(types.GetColCount(), 10);
  EXPECT_EQ(types.GetRowCount(), 2);
  auto r = types.GetData(7);
  ASSERT_TRUE(r);
  // The INDEX column still supplies the row id 7, although it cannot be read as a field below.
  EXPECT_EQ(r->id(), 7);
  // Types that are not read give no field, the id column included.
  for (const char* absent : {"Idx", "N", "B", "G", "key", "i"}) EXPECT_EQ(r->Get(absent), nullptr) << absent;
  EXPECT_EQ(r->GetString("Key"), "k");
  EXPECT_EQ(r->GetInt("I"), -3);
  EXPECT_EQ(r->GetFloat("F"), 0.25);
  // An integer read never truncates 0.25; it gives nullopt. In the other direction GetFloat widens
  // the INT value -3, and GetNumber accepts both kinds.
  EXPECT_EQ(r->GetInt("F"), std::nullopt);
  EXPECT_EQ(r->GetNumber("F"), game::WovNumber(0.25));
  EXPECT_EQ(r->GetFloat("I"), -3.0);
  EXPECT_EQ(r->GetString("S"), "s");
  EXPECT_EQ(r->GetInt("V"), 9);
  EXPECT_EQ(r->GetString("I"), std::nullopt);
  // A readable column named "id" holds what the table says; the record keeps its own id.
  EXPECT_EQ(r->GetString("id"), "seven");

  struct Col {
    int n;
    std::optional<WovValue> value;
  };
  // Column numbers start at 1 and count unread columns as well, so Key is 4 although it is the
  // first readable one. Unread types (1, 2, 3, 9) and positions outside the table (0, 11) both
  // give null.
  const std::vector<Col> cols = {{0, {}},
                                 {1, {}},
                                 {2, {}},
                                 {4, WovValue(std::string("k"))},
                                 {5, WovValue(int64_t{-3})},
                                 {6, WovValue(0.25)},
                                 {8, WovValue(int64_t{9})},
                                 {9, {}},
                                 {11, {}}};
  for (const auto& c : cols) {
    const WovValue* v = r->GetColData(c.n);
    EXPECT_EQ(v != nullptr, c.value.has_value()) << c.n;
    // A mismatch in presence has already been reported above; this guard keeps the test from
    // dereferencing a null.
    if (v && c.value) {
      EXPECT_EQ(*v, *c.value) << c.n;
    }
  }

  // Without a readable "id" column the field id is the record's id.
  CWovAccessor heroes("hero.wov");
  EXPECT_EQ(heroes.GetData(30)->GetInt("id"), 30);
  EXPECT_EQ(heroes.GetData(30)->GetNumber("Power"), game::WovNumber(3.5));
  EXPECT_FALSE(heroes.GetData(30)->GetNumber("Power")->IsInt());
}

TEST_F(WovAccessorTest, MissingIdsAndRowsByGetterKind) {
  CWovAccessor heroes("hero.wov");
  // GetData treats a missing row as a script error whose text carries the quoted file name and the
  // id, or "none" when there was no id.
  EXPECT_EQ(test_support::ScriptErrorOf([&] { heroes.GetData(99); }), "\"hero.wov\" 99\n");
  EXPECT_TRUE(HasStackPrint());
  EXPECT_EQ(test_support::ScriptErrorOf([&] { heroes.GetData(std::nullopt); }), "\"hero.wov\" none\n");

  // The failed calls above left stack prints, which would spoil both the count and the next
  // HasStackPrint check.
  eng_.console().Clear();
  EXPECT_EQ(heroes.GetDataSafe(99), nullptr);
  EXPECT_EQ(eng_.console().Count(), 0u);  // an id without a row is silent
  // Unlike an unknown id, an absent id leaves a stack print even with the safe getter, which still
  // returns null.
  EXPECT_EQ(heroes.GetDataSafe(std::nullopt), nullptr);
  EXPECT_TRUE(HasStackPrint());

  EXPECT_TRUE(heroes.IsDataValid(20));
  EXPECT_FALSE(heroes.IsDataValid(99));
  EXPECT_FALSE(heroes.IsDataValid(std::nullopt));
}

TEST_F(WovAccessorTest, RowPositionsWalkTheFileOrder) {
  CWovAccessor heroes("hero.wov");
  ASSERT_EQ(heroes.GetRowCount(), 3);
  std::vector<std::string> names;
  // Positions run from 1 to the row count inclusive. For each one, going through the position and
  // going through its id must lead to the same record.
  for (int row = 1; row <= *heroes.GetRowCount(); ++row) {
    names.emplace_back(*heroes.GetRowData(row)->GetString("Name"));
    EXPECT_EQ(heroes.GetRowData(row), heroes.GetData(*heroes.GetRowId(row)));
  }
  EXPECT_THAT(names, ElementsAre("c", "a", "b"));
  EXPECT_EQ(heroes.GetRowId(1), 30);
  // These are the positions just outside 1 to 3. No id belongs to them, so the error text says
  // "none" and not the position.
  for (int row : {0, -1, 4}) {
    EXPECT_EQ(heroes.GetRowId(row), std::nullopt) << row;
    EXPECT_EQ(heroes.GetRowDataSafe(row), nullptr) << row;
    EXPECT_EQ(test_support::ScriptErrorOf([&] { heroes.GetRowData(row); }), "\"hero.wov\" none\n") << row;
  }
}

TEST_F(WovAccessorTest, UnloadedAndCleanedAccessorsAnswerNoCountAndNoRow) {
  // The second argument skips loading. The accessor has no data and an empty file name, yet the
  // finder already knows it, which is what later lets a server table reach it.
  CWovAccessor later("hero.wov", false);
  EXPECT_EQ(later.GetRowCount(), std::nullopt);
  EXPECT_EQ(later.GetColCount(), std::nullopt);
  EXPECT_EQ(later.wov(), nullptr);
  EXPECT_EQ(later.wov_file(), "");
  EXPECT_EQ(later.GetRowId(1), std::nullopt);
  EXPECT_EQ(later.GetDataSafe(10), nullptr);
  EXPECT_EQ(CWovAccessorFinder::Get().GetWov("hero.wov"), &later);

  CWovAccessor heroes("hero.wov");
  auto kept = heroes.GetData(10);
  // Drops the table and the accessor's caches, leaving it in the same state as one that was never
  // loaded.
  heroes.CleanData();
  EXPECT_EQ(heroes.GetRowCount(), std::nullopt);
  EXPECT_EQ(heroes.wov(), nullptr);
  EXPECT_EQ(heroes.wov_file(), "");
  EXPECT_FALSE(heroes.IsDataValid(10));
  EXPECT_EQ(kept->GetString("Name"), "a");  // a holder keeps its record

  // A file that does not load fails the assertion and no accessor comes to be.
  eng_.console().Clear();
  // The error leaves the constructor, so no object exists and the finder must not keep a pointer
  // to it.
  EXPECT_EQ(test_support::ScriptErrorOf([] { CWovAccessor missing("missing.wov"); }), "assertion failed!");
  EXPECT_TRUE(eng_.console().Has("table \"missing.wov\": file not found"));
  EXPECT_EQ(CWovAccessorFinder::Get().GetWov("missing.wov"), nullptr);
}

TEST_F(WovAccessorTest, FinderHoldsTheLatestAccessorAndForgetsDeletedOnes) {
  auto& finder = CWovAccessorFinder::Get();
  // Held by unique_ptr so that the test chooses when each accessor is destroyed; destruction is
  // what removes it from the finder.
  auto first = std::make_unique<CWovAccessor>("hero.wov");
  auto second = std::make_unique<CWovAccessor>("hero.wov");
  CWovAccessor other("other.wov", false);
  EXPECT_EQ(finder.GetWov("hero.wov"), second.get());
  EXPECT_THAT(finder.GetAll("hero.wov"), ElementsAre(first.get(), second.get()));
  EXPECT_EQ(finder.GetWov("other.wov"), &other);
  second.reset();
  // With the newest gone, the name falls back to the older accessor that is still alive.
  EXPECT_EQ(finder.GetWov("hero.wov"), first.get());
  first.reset();
  EXPECT_EQ(finder.GetWov("hero.wov"), nullptr);
  EXPECT_TRUE(finder.GetAll("hero.wov").empty());

  // Insert can register one accessor under a further name; "other.wov" stays valid beside it.
  finder.Insert("alias.wov", &other);
  EXPECT_EQ(finder.GetWov("alias.wov"), &other);
  // Clear drops the entries, not the accessors: other is still alive and is destroyed later, when
  // the finder no longer lists it.
  finder.Clear();
  EXPECT_EQ(finder.GetWov("other.wov"), nullptr);
}

TEST_F(WovAccessorTest, ServerTableReplacesTheDataAndBothCaches) {
  CWovAccessor heroes("hero.wov");
  // This read and the next fill the record cache and the row id cache before the swap. Without
  // them a stale cache would go unnoticed.
  auto old_record = heroes.GetData(10);
  EXPECT_EQ(heroes.GetRowId(1), 30);

  // The copy on disk stays as it is: only the sent bytes count.
  ASSERT_TRUE(CWovAccessorFinder::Get().ReplaceFromServer("hero.wov", kServerHeroes));
  EXPECT_EQ(heroes.wov_file(), "hero.wov");
  // The new table replaces the old one and is not merged into it: ids 10 and 40 exist afterwards,
  // while 20 and 30 are gone.
  EXPECT_EQ(heroes.GetRowCount(), 2);
  EXPECT_EQ(heroes.GetRowId(1), 10);
  EXPECT_EQ(heroes.GetRowId(2), 40);
  auto new_record = heroes.GetData(10);
  EXPECT_NE(new_record, old_record);
  EXPECT_EQ(new_record->GetString("Name"), "A");
  EXPECT_EQ(heroes.GetData(40)->GetNumber("Power"), game::WovNumber(400));
  EXPECT_FALSE(heroes.IsDataValid(30));
  EXPECT_EQ(old_record->GetString("Name"), "a");  // what a holder kept does not change under it
}

TEST_F(WovAccessorTest, ServerTableReachesEveryAccessorOfItsName) {
  CWovAccessor earlier("hero.wov");
  CWovAccessor later("hero.wov");
  assets_.Write("/wov/hero_copy.wov", kHeroes);
  CWovAccessor unrelated("hero_copy.wov");
  // Only this accessor has a cached record before the swap, so the checks below cover one with a
  // filled cache and one without.
  earlier.GetData(10);
  ASSERT_TRUE(CWovAccessorFinder::Get().ReplaceFromServer("hero.wov", kServerHeroes));
  EXPECT_EQ(earlier.GetData(10)->GetString("Name"), "A");
  EXPECT_EQ(later.GetData(10)->GetString("Name"), "A");
  // Its content was identical to the hero table, so only the name decides who receives the new
  // data.
  EXPECT_EQ(unrelated.GetData(10)->GetString("Name"), "a");

  // Called on one accessor, the replacement still reaches the others of the name.
  ASSERT_TRUE(earlier.LoadMessageBaseData("hero.wov", kHeroes));
  EXPECT_EQ(later.GetData(10)->GetString("Name"), "a");
}

TEST_F(WovAccessorTest, ServerTableForAnUnloadedAccessorMakesItReadable) {
  // No such file is written to the assets, so everything read below can only come from the sent
  // bytes.
  CWovAccessor recharge("recharge.wov", false);
  ASSERT_TRUE(CWovAccessorFinder::Get().ReplaceFromServer("recharge.wov", "wov 1\nID:INT\tPrice:INT\n5\t99\nend\n"));
  EXPECT_EQ(recharge.wov_file(), "recharge.wov");
  EXPECT_EQ(recharge.GetColCount(), 2);
  EXPECT_EQ(recharge.GetData(5)->GetInt("Price"), 99);
}

TEST_F(WovAccessorTest, ServerTableWithoutAccessorIsSkippedWithOneLine) {
  CWovAccessor heroes("hero.wov");
  eng_.console().Clear();
  EXPECT_FALSE(CWovAccessorFinder::Get().ReplaceFromServer("nobody.wov", kServerHeroes));
  // The name is looked up exactly as sent and not resolved as a path, so it does not reach the
  // accessor of "hero.wov".
  EXPECT_FALSE(CWovAccessorFinder::Get().ReplaceFromServer("../hero.wov", kServerHeroes));
  EXPECT_THAT(eng_.console().Lines(),
              ElementsAre("CWovAccessorFinder: the server sent the table \"nobody.wov\", which no accessor holds; skipped",
                          "CWovAccessorFinder: the server sent the table \"../hero.wov\", which no accessor holds; skipped"));
  EXPECT_EQ(heroes.GetData(10)->GetString("Name"), "a");
}

TEST_F(WovAccessorTest, BadServerTableLeavesTheOldDataWithOneLine) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"truncated", std::string(kServerHeroes).substr(0, std::string(kServerHeroes).find("end")), "table \"hero.wov\": truncated: no \"end\" line"},
      {"unknown column type", "wov 1\nId:INT\tName:WORD\nend\n",
       "table \"hero.wov\": column \"Name\" has the unknown type \"WORD\" (line 2)"},
      {"repeated id", "wov 1\nId:INT\n4\n4\nend\n", "table \"hero.wov\": row id 4 repeated (line 4)"},
      {"row not fitting the header", "wov 1\nId:INT\tName:STRING\n4\tD\textra\nend\n",
       "table \"hero.wov\": row has 3 cells for 2 columns (line 3)"},
      {"nothing", "", "table \"hero.wov\": empty"},
  };
  CWovAccessor earlier("hero.wov");
  CWovAccessor heroes("hero.wov");
  CWovAccessor unloaded("recharge.wov", false);
  auto record = heroes.GetData(10);
  for (const auto& c : cases) {
    eng_.console().Clear();
    EXPECT_FALSE(CWovAccessorFinder::Get().ReplaceFromServer("hero.wov", c.bytes)) << c.what;
    EXPECT_FALSE(CWovAccessorFinder::Get().ReplaceFromServer("recharge.wov", c.bytes)) << c.what;
    // One line per send, not per accessor: "hero.wov" has two accessors, yet the two sends
    // together print two lines.
    ASSERT_EQ(eng_.console().Count(), 2u) << c.what;
    EXPECT_EQ(eng_.console().Lines()[0], c.line) << c.what;
    for (CWovAccessor* a : {&earlier, &heroes}) {
      EXPECT_EQ(a->wov_file(), "hero.wov") << c.what;
      EXPECT_EQ(a->GetRowCount(), 3) << c.what;
      EXPECT_EQ(a->GetRowId(1), 30) << c.what;
    }
    // The same pointer as before the failed send: the caches must not be dropped until the new
    // table has parsed completely.
    EXPECT_EQ(heroes.GetData(10), record) << c.what;
    // A failed send must not leave an unloaded accessor half filled or with a file name.
    EXPECT_EQ(unloaded.GetRowCount(), std::nullopt) << c.what;
    EXPECT_EQ(unloaded.wov_file(), "") << c.what;
  }
}

}  // namespace
