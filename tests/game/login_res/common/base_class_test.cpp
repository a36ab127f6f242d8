/*
 * Checks the small building blocks that other game code rests on: a delegate that may be changed
 * from inside its own callbacks, a table that owns lists of objects, a stack, and vector and
 * colour values. The delegate and table tests write to a log of strings, so one comparison covers
 * which calls or deletions happened and in what order. The engine is there mainly for its console,
 * where the stack prints itself and the vector reports bad text.
 */
#include "game/login_res/common/base_class.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"

namespace {

using namespace ::testing;

class BaseClassTest : public ::testing::Test {
 protected:
  BaseClassTest() : eng_({}) {}
  engine::Engine eng_;
};

// ---------------------------------------------------------------- CDelegate

using Delegate = game::CDelegate<void(int)>;

// Several listeners share one log, so the order between them can be seen. Through then, a test can
// add to, clear or even destroy the delegate in the middle of a run.
struct Listener {
  std::string name;
  std::vector<std::string>* log;
  std::function<void()> then;  // runs after logging, inside the callback
  void On(int v) {
    log->push_back(name + std::to_string(v));
    // The log entry is written first, so the call is on record whatever the hook does to the
    // delegate.
    if (then) then();
  }
  void Other(int v) { log->push_back(name + "other" + std::to_string(v)); }
};

// Free functions have no object to carry a log, so they use this pointer. It must be set before
// FreeA or FreeB runs.
std::vector<std::string>* g_free_log = nullptr;
void FreeA(int v) { g_free_log->push_back("freeA" + std::to_string(v)); }
void FreeB(int v) { g_free_log->push_back("freeB" + std::to_string(v)); }

TEST_F(BaseClassTest, SamePairTwiceRunsTwiceAndOneSubLeavesOne) {
  std::vector<std::string> log;
  Listener a{"a", &log, {}};
  Delegate d;
  d.AddFunction(&a, &Listener::On);
  d.AddFunction(&a, &Listener::On);
  EXPECT_EQ(d.Run(1), 2);
  // Takes away a single matching entry, not both. Run returns how many callbacks it called, so the
  // count goes from 2 to 1.
  d.SubFunction(&a, &Listener::On);
  EXPECT_EQ(d.Run(2), 1);
  EXPECT_EQ(d.array_delegate_item().size(), 1u);
  EXPECT_THAT(log, ElementsAre("a1", "a1", "a2"));
}

TEST_F(BaseClassTest, RepeatedSubBeforeARunMarksTheFirstEntryAgain) {
  std::vector<std::string> log;
  Listener a{"a", &log, {}};
  Delegate d;
  d.AddFunction(&a, &Listener::On);
  d.AddFunction(&a, &Listener::On);
  d.SubFunction(&a, &Listener::On);
  // SubFunction only marks an entry, and the entry stays in the list until a run drops it. The
  // second call therefore finds the same first entry again, and the other one survives. With a run
  // in between, both would be gone.
  d.SubFunction(&a, &Listener::On);
  EXPECT_EQ(d.Run(1), 1);
  EXPECT_THAT(log, ElementsAre("a1"));
}

TEST_F(BaseClassTest, SubComparesObjectAndFunction) {
  std::vector<std::string> log;
  g_free_log = &log;
  Listener a{"a", &log, {}}, b{"b", &log, {}};
  Delegate d;
  d.AddFunction(&a, &Listener::On);
  d.AddFunction(&a, &Listener::Other);
  d.AddFunction(&b, &Listener::On);
  d.AddFunction(&FreeA);
  d.AddFunction(&FreeB);
  // A lambda cannot be compared, so the address of this variable serves as its identity for a
  // later SubFunction. Being static, it keeps one address; its value does not matter.
  static const int kKey = 0;
  d.AddFunction(&b, &kKey, [&log](int v) { log.push_back("keyed" + std::to_string(v)); });

  d.SubFunction(&b, &Listener::Other);  // no such entry
  d.SubFunction(&FreeB);
  // Six entries were added and only FreeB was taken out; the pair of b and Other matched nothing.
  EXPECT_EQ(d.Run(1), 5);
  EXPECT_THAT(log, ElementsAre("a1", "aother1", "b1", "freeA1", "keyed1"));

  log.clear();
  d.SubFunction(&b, &kKey);
  d.SubFunction(&a);  // every entry of a
  // Of the five left, the keyed one and both of a's are gone.
  EXPECT_EQ(d.Run(2), 2);
  EXPECT_THAT(log, ElementsAre("b2", "freeA2"));
  // The log is a local variable, so the global pointer must not outlast it.
  g_free_log = nullptr;
}

TEST_F(BaseClassTest, EntryAddedDuringARunWaitsForTheNextRun) {
  std::vector<std::string> log;
  Listener late{"late", &log, {}};
  Delegate d;
  // The hook adds the new listener while the run is under way. That run covers only the entries it
  // began with, so it returns 1.
  Listener a{"a", &log, [&] { d.AddFunction(&late, &Listener::On); }};
  d.AddFunction(&a, &Listener::On);
  EXPECT_EQ(d.Run(1), 1);
  EXPECT_THAT(log, ElementsAre("a1"));
  // Without this the second run would add the late listener once more.
  a.then = nullptr;
  EXPECT_EQ(d.Run(2), 2);
  EXPECT_THAT(log, ElementsAre("a1", "a2", "late2"));
}

TEST_F(BaseClassTest, EntryMarkedDuringARunIsSkippedAndDropped) {
  std::vector<std::string> log;
  Delegate d;
  Listener b{"b", &log, {}}, c{"c", &log, {}};
  // Marks b before its turn comes. The run skips it without counting it and removes it at the end,
  // so two entries are left.
  Listener a{"a", &log, [&] { d.SubFunction(&b, &Listener::On); }};
  d.AddFunction(&a, &Listener::On);
  d.AddFunction(&b, &Listener::On);
  d.AddFunction(&c, &Listener::On);
  EXPECT_EQ(d.Run(1), 2);
  EXPECT_THAT(log, ElementsAre("a1", "c1"));
  EXPECT_EQ(d.array_delegate_item().size(), 2u);
}

TEST_F(BaseClassTest, HolderClearsValidAndIsEmptyWaitsForARun) {
  std::vector<std::string> log;
  Listener a{"a", &log, {}};
  Delegate d(&a, &Listener::On);
  Delegate::EntryPtr second = d.AddFunction(&a, &Listener::Other);
  EXPECT_TRUE(second->valid);
  // Whoever holds the entry can switch it off directly, with the same effect as SubFunction on the
  // other one. Both still sit in the list, so IsEmpty stays false until the run removes them.
  second->valid = false;
  d.SubFunction(&a, &Listener::On);
  EXPECT_FALSE(d.IsEmpty());
  EXPECT_EQ(d.Run(1), 0);
  EXPECT_TRUE(d.IsEmpty());
  EXPECT_THAT(log, IsEmpty());
  EXPECT_TRUE(Delegate().IsEmpty());
}

TEST_F(BaseClassTest, RunStopsWhenACallbackClearsTheDelegate) {
  std::vector<std::string> log;
  Delegate d;
  Listener b{"b", &log, {}};
  Listener a{"a", &log, [&] {
               d.Clear();
               // The entry is added after the clearing but still during the run, which must end
               // without calling either the old or the new b. The next run calls the new one once.
               d.AddFunction(&b, &Listener::On);
             }};
  d.AddFunction(&a, &Listener::On);
  d.AddFunction(&b, &Listener::On);
  EXPECT_EQ(d.Run(1), 1);
  EXPECT_THAT(log, ElementsAre("a1"));
  EXPECT_EQ(d.Run(2), 1);
  EXPECT_THAT(log, ElementsAre("a1", "b2"));
}

TEST_F(BaseClassTest, RunStopsWhenACallbackDestroysTheDelegate) {
  std::vector<std::string> log;
  auto d = std::make_unique<Delegate>();
  Listener b{"b", &log, {}};
  // The hook belongs to the listener and not to the delegate, so it can finish after the delegate
  // is gone. Run then has to return its count without touching its own members again.
  Listener a{"a", &log, [&] { d.reset(); }};
  d->AddFunction(&a, &Listener::On);
  d->AddFunction(&b, &Listener::On);
  EXPECT_EQ(d->Run(7), 1);
  EXPECT_EQ(d, nullptr);
  EXPECT_THAT(log, ElementsAre("a7"));
}

TEST_F(BaseClassTest, RunPassesEveryArgument) {
  game::CDelegate<void(const std::string&, double)> d;
  std::string seen;
  static const int kKey = 0;
  // An entry may have no object at all; the key alone identifies it.
  d.AddFunction(nullptr, &kKey, [&](const std::string& s, double x) { seen += s + game::NumberText(x); });
  EXPECT_EQ(d.Run("x", 1.5), 1);
  EXPECT_EQ(seen, "x1.5");
}

// ---------------------------------------------------------------- CComplexTable

struct Piece {
  std::string name;
  std::vector<std::string>* deleted;
  Piece(std::string n, std::vector<std::string>* d) : name(std::move(n)), deleted(d) {}
  // Writes the name on deletion, so the log shows when the owning list let go of a piece.
  ~Piece() { deleted->push_back(name); }
};

using Table = game::CComplexTable<std::string, Piece>;

void Fill(Table& t, const std::string& key, std::initializer_list<const char*> names, std::vector<std::string>* log) {
  // Update returns the key's list by reference and creates it when missing, so the pieces land in
  // the table itself.
  for (const char* n : names) t.Update(key).push_back(std::make_unique<Piece>(n, log));
}

TEST_F(BaseClassTest, ComplexTableDeletesListsInOrder) {
  std::vector<std::string> deleted;
  {
    // The table lives in an inner scope, so its destructor runs before the last check, while the
    // log outlives it.
    Table t;
    Fill(t, "a", {"a1", "a2", "a3"}, &deleted);
    Fill(t, "b", {"b1", "b2"}, &deleted);
    // Asking twice must give the same list and not a fresh one in its place.
    EXPECT_EQ(&t.Update("a"), &t.Update("a"));
    EXPECT_EQ(t.Pairs().size(), 2u);
    // Deletes the pieces from first to last and drops the key too; a key that is not there is
    // ignored.
    t.Clear("a");
    EXPECT_THAT(deleted, ElementsAre("a1", "a2", "a3"));
    EXPECT_EQ(t.Pairs().count("a"), 0u);
    t.Clear("missing");
    deleted.clear();
  }
  EXPECT_THAT(deleted, ElementsAre("b1", "b2"));
}

TEST_F(BaseClassTest, ComplexTableReplaceHandsBackTheOldList) {
  // Declared before the table and the lists, because their pieces still write to it when they are
  // destroyed at the end of the test.
  std::vector<std::string> deleted;
  Table t;
  Fill(t, "a", {"a1"}, &deleted);
  Table::List fresh;
  fresh.push_back(std::make_unique<Piece>("n1", &deleted));
  // The old list passes to the caller, so its pieces live on for as long as the result is kept.
  auto old = t.Replace("a", std::move(fresh));
  ASSERT_TRUE(old);
  ASSERT_EQ(old->size(), 1u);
  EXPECT_EQ((*old)[0]->name, "a1");
  EXPECT_EQ(t.Pairs().at("a")[0]->name, "n1");

  // No new list means that the key is removed, and the list it had is handed back.
  auto removed = t.Replace("a", std::nullopt);
  EXPECT_EQ(t.Pairs().count("a"), 0u);
  ASSERT_TRUE(removed);
  EXPECT_EQ((*removed)[0]->name, "n1");
  // old and removed still own a1 and n1, so nothing has been deleted yet.
  EXPECT_THAT(deleted, IsEmpty());
  EXPECT_FALSE(t.Replace("none", std::nullopt).has_value());
  // Replacing nothing with nothing must not leave an empty entry behind.
  EXPECT_EQ(t.Pairs().count("none"), 0u);
}

// ---------------------------------------------------------------- CStack

TEST_F(BaseClassTest, StackOrderFindAndEmptyCases) {
  game::CStack<std::string> s;
  EXPECT_TRUE(s.IsEmpty());
  EXPECT_EQ(s.Top(), std::nullopt);
  EXPECT_EQ(s.Pop(), std::nullopt);
  s.Push("CMainUI");
  s.Push("CBagUI");
  s.Push("CMainUI");
  EXPECT_EQ(s.Count(), 3u);
  // Positions count from the top, starting at 1. CMainUI lies at the bottom and on top, and the
  // one nearest the top is reported; -1 means not found.
  EXPECT_EQ(s.Find("CMainUI"), 1);
  EXPECT_EQ(s.Find("CBagUI"), 2);
  EXPECT_EQ(s.Find("CShopUI"), -1);
  EXPECT_THAT(s.Top(), Optional(std::string("CMainUI")));

  auto copy = s.Clone();
  EXPECT_THAT(s.Pop(), Optional(std::string("CMainUI")));
  EXPECT_EQ(s.Count(), 2u);
  // The copy has its own list, so the Pop on the original does not shorten it.
  EXPECT_EQ(copy.Count(), 3u);

  s.Debug();
  // Printed from the bottom up: after the Pop, CBagUI is the top and comes last.
  EXPECT_THAT(eng_.console().Lines(), ElementsAre("CMainUI", "CBagUI"));
  s.Clean();
  EXPECT_TRUE(s.IsEmpty());
}

TEST_F(BaseClassTest, StackCloneSharesItsElements) {
  game::CStack<std::shared_ptr<int>> s;
  auto e = std::make_shared<int>(1);
  s.Push(e);
  auto copy = s.Clone();
  *copy.Top().value() = 5;
  // Cloning copies the pointers and not what they point to, so a change through the copy shows in
  // the original.
  EXPECT_EQ(*e, 5);
  EXPECT_EQ(copy.Find(e), 1);
}

// ---------------------------------------------------------------- CVector and CColor

TEST_F(BaseClassTest, VectorTextShowsWholePartsAsIntegers) {
  // The third part defaults to 0. Whole values lose their decimals, fractions keep them, and a
  // very large value is written with an exponent.
  const std::pair<game::CVector, const char*> cases[] = {
      {game::CVector(1, 2), "1,2,0"},
      {game::CVector(1, 2) * 0.5, "0.5,1,0"},
      {game::CVector(), "0,0,0"},
      {game::CVector(-3, 2.25, 1e20), "-3,2.25,1e+20"},
  };
  for (const auto& [v, text] : cases) EXPECT_EQ(v.ToString(), text);
}

TEST_F(BaseClassTest, VectorArithmetic) {
  const game::CVector a(1, 2, 3), b(4, 6, 3);
  EXPECT_EQ(a + b, game::CVector(5, 8, 6));
  EXPECT_EQ(b - a, game::CVector(3, 4, 0));
  EXPECT_EQ(a * 2, game::CVector(2, 4, 6));
  EXPECT_EQ(b / 2, game::CVector(2, 3, 1.5));
  // The differences are 3, 4 and 0, so the square is 9 + 16 = 25; the xy form ignores z and gives
  // 25 even with a z of 100.
  EXPECT_DOUBLE_EQ(a.distancesq(b), 25);
  EXPECT_DOUBLE_EQ(a.distancesqxy(game::CVector(4, 6, 100)), 25);
  EXPECT_DOUBLE_EQ(a.GetDistance(b), 5);
  EXPECT_DOUBLE_EQ(game::CVector(3, 0, 4).GetLen(), 5);
  const game::CVector n = game::CVector(3, 4).GetNormalize();
  // The length of (3, 4) is 5, so the parts become 3/5 and 4/5.
  EXPECT_DOUBLE_EQ(n.x, 0.6);
  EXPECT_DOUBLE_EQ(n.y, 0.8);
  EXPECT_DOUBLE_EQ(n.GetLen(), 1);
}

TEST_F(BaseClassTest, VectorFromTextNeedsThreeIntegers) {
  game::CVector v(9, 9, 9);
  EXPECT_TRUE(v.FromString("3,-4,5"));
  EXPECT_EQ(v, game::CVector(3, -4, 5));
  // Text that is refused leaves the old value whole, with no part overwritten. "1.5,2,3" has three
  // numbers but fails because the first is not an integer.
  for (const char* bad : {"1,2", "1,x,3", "", "1.5,2,3"}) {
    EXPECT_FALSE(v.FromString(bad)) << bad;
    EXPECT_EQ(v, game::CVector(3, -4, 5));
  }
  EXPECT_TRUE(eng_.console().Has("CVector: \"1,2\" is not three integers"));
}

TEST_F(BaseClassTest, ColourChannelsAreNeverClamped) {
  const game::CColor c(10, 20, 30);
  // Alpha is 255 unless given, and it takes part in the arithmetic like the other channels:
  // doubled it is 510, and with 10 added 265.
  EXPECT_EQ(c.a, 255);
  EXPECT_EQ(c * 2, game::CColor(20, 40, 60, 510));
  EXPECT_EQ(c + game::CColor(250, 0, 0, 10), game::CColor(260, 20, 30, 265));
}

}  // namespace
