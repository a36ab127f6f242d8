/*
 * Checks the helpers of common_function.h: number and text formatting, array and map utilities,
 * day and calendar arithmetic, stack printing, and the country, name and text-width helpers of the
 * login stage. The tests share a fixture that owns a temporary asset directory and an engine
 * rooted in it. Helpers report problems on that engine's console, so a test reads the console to
 * see whether a message was printed, and clears it between steps that count lines. Tests that need
 * a table, dictionary or layout write the asset first and load it afterwards. Game state outside
 * the fixture, such as the language or the country table, outlives a test object, so the fixture
 * resets it on destruction.
 */
#include "game/login_res/common/common_function.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/gui/gui.h"
#include "support/scoped_time_zone.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <regex>

#include "engine/core/engine.h"
#include "engine/gui/gui.h"
#include "game/launch_res/launch.h"
#include "game/login_res/common/language.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/wov_accessor.h"
#include "game/script/common/game_wov.h"
#include "support/temp_assets.h"

// Outside the anonymous namespace so that the stack print can name them.
namespace common_function_test {
// Stacks up depth + 1 frames of its own before it prints, so a test can offer more frames than the
// print will show. Without noinline, levels could merge and the number of frames would no longer
// follow from depth.
__attribute__((noinline)) int PrintFromDepth(int depth) {
  volatile int here = depth;  // keeps the recursion from becoming a loop
  if (depth > 0) return PrintFromDepth(depth - 1) + here;
  game::g_fnPrintCallStack();
  return 0;
}
// The line printed after the stack has two uses: it keeps the print from being a tail call, so
// this function's frame is still there to be listed, and it marks where the print's own output
// ended.
__attribute__((noinline)) void CallerOfPrint() {
  game::g_fnPrintCallStack();
  engine::Engine::Get().console().Line("after");
}
}  // namespace common_function_test

namespace {

using namespace ::testing;

class CommonFunctionTest : public ::testing::Test {
 protected:
  CommonFunctionTest() : eng_({.resource_root = assets_.root()}) {}
  // The body runs before the members are destroyed, so the engine still exists during these
  // resets. Tests change the language, the data sources and g_version_banshu without restoring
  // them, and this is the fixture's one place for cleanup.
  ~CommonFunctionTest() override {
    game::common_function::Reset();
    game::CLanguageMgr::Reset();
    game::script_config::Init();
    game::launch::Reset();
  }

  std::vector<std::string> Lines() { return eng_.console().Lines(); }

  // Must stay declared before eng_: members are built in declaration order and the engine takes
  // its resource root from here. Destruction goes the other way, so the directory outlives the
  // engine.
  test_support::TempAssets assets_;
  engine::Engine eng_;
};

// ---------------------------------------------------------------- numbers

TEST_F(CommonFunctionTest, ShortNumberTextOfIntegers) {
  // Decimals are cut, not rounded, and shown only below 100 units: 12345 is 12 thousands and 345
  // left, giving 12.34K, while 123456 gives 123K. 1005 leaves 5, less than a hundredth of a unit,
  // so no decimals appear. B is the largest unit, hence 1000B. The minimum of int64_t is listed
  // because its magnitude does not fit in int64_t, so plain negation would overflow.
  const std::pair<int64_t, const char*> cases[] = {
      {999, "999"},          {1000, "1K"},           {1005, "1K"},           {1050, "1.05K"},
      {1500, "1.5K"},        {1999, "1.99K"},        {12345, "12.34K"},      {123456, "123K"},
      {1234567, "1.23M"},    {999999999, "999M"},    {1000000000, "1B"},     {1000000000000, "1000B"},
      {-1500, "-1.5K"},      {-5, "-5"},             {0, "0"},               {1010, "1.01K"},
      {std::numeric_limits<int64_t>::min(), "-9223372036B"},
  };
  for (const auto& [n, text] : cases) EXPECT_EQ(game::convertUnit(n), text) << n;
}

TEST_F(CommonFunctionTest, ShortNumberTextOfRealsAndTexts) {
  // Below 1000 a real keeps its real text; above, the whole part is an integer.
  EXPECT_THAT(game::convertUnit(5.0), Optional(std::string("5.0")));
  EXPECT_THAT(game::convertUnit(-999.5), Optional(std::string("-999.5")));
  // The fraction goes first: 1500.7 becomes 1500, then 1.5K. In the next case 1e15 is a million
  // billions, and B is not followed by a larger unit.
  EXPECT_THAT(game::convertUnit(1500.7), Optional(std::string("1.5K")));
  EXPECT_THAT(game::convertUnit(1e15), Optional(std::string("1000000B")));
  EXPECT_THAT(game::convertUnit(std::string_view("1234567")), Optional(std::string("1.23M")));
  EXPECT_THAT(game::convertUnit(std::string_view("2.5")), Optional(std::string("2.5")));
  // The whole text has to read as a number. One trailing letter, an empty text, NaN or infinity
  // gives no result instead of a partial one.
  EXPECT_EQ(game::convertUnit(std::string_view("12k")), std::nullopt);
  EXPECT_EQ(game::convertUnit(std::string_view("")), std::nullopt);
  EXPECT_EQ(game::convertUnit(std::nan("")), std::nullopt);
  EXPECT_EQ(game::convertUnit(std::numeric_limits<double>::infinity()), std::nullopt);
}

TEST_F(CommonFunctionTest, DecimalDigitsAreTruncatedAndKeepALeadingZero) {
  // m is the count of whole units and r the remainder in thousandths of a unit; text is what
  // follows the decimal point.
  struct Case {
    int64_t m, r;
    const char* text;
  };
  // r / 10 gives hundredths: 50 becomes 5 and needs the leading zero of "05", 500 becomes 50 and
  // loses its trailing zero, 5 becomes 0 and yields nothing. From m = 100 on there are no decimals
  // whatever r is.
  const Case cases[] = {{1, 50, "05"}, {1, 500, "5"}, {1, 5, ""},    {1, 0, ""},
                        {12, 345, "34"}, {99, 999, "99"}, {100, 999, ""}, {1, 999, "99"}};
  for (const auto& c : cases) EXPECT_EQ(game::getDecimalStr(c.m, c.r), c.text) << c.m << " " << c.r;
}

TEST_F(CommonFunctionTest, ConvertUnitByDigitChoosesTheSeparatorFormBelowTheLimit) {
  // The second argument is a number of digits: with 5, 99999 still gets separators and 100000,
  // with six digits, turns to the short form.
  EXPECT_EQ(game::g_fnConvertUnitByDigit(99999, 5), "99,999");
  EXPECT_EQ(game::g_fnConvertUnitByDigit(100000, 5), "100K");
  EXPECT_EQ(game::g_fnConvertUnitByDigit(99999), "99.99K");
  // The limit bounds the signed value, not its magnitude: nine digits exceed a limit of 5, yet the
  // negative number keeps the separator form.
  EXPECT_EQ(game::g_fnConvertUnitByDigit(-123456789, 5), "-123,456,789");
  // A limit of 30 digits lies far beyond int64_t, whose largest value has 19. The number must
  // still count as below it, so the limit cannot be computed as a plain int64_t power of ten.
  EXPECT_EQ(game::g_fnConvertUnitByDigit(int64_t{5}, 30), "5");
  EXPECT_EQ(game::g_fnConvertUnitByDigit(1234.5, 5), "1,234.5");
  EXPECT_EQ(game::g_fnConvertUnitByDigit(123456.0, 5), "123K");
  EXPECT_EQ(game::g_fnConvertUnitByDigit(std::string_view("99999"), 5), "99,999");
  // Text that is not a number comes back unchanged, unlike convertUnit, which returns nullopt for
  // it.
  EXPECT_EQ(game::g_fnConvertUnitByDigit(std::string_view("n/a"), 5), "n/a");
}

TEST_F(CommonFunctionTest, ThousandsSeparators) {
  // Grouping applies to the whole part; the fraction is copied as it is.
  EXPECT_EQ(game::g_fnNumberToSeparatorString(1234567.25), "1,234,567.25");
  EXPECT_EQ(game::g_fnNumberToSeparatorString(-1234), "-1,234");
  EXPECT_EQ(game::g_fnNumberToSeparatorString(999), "999");
  EXPECT_EQ(game::g_fnNumberToSeparatorString(1000.0), "1,000.0");
  EXPECT_EQ(game::g_fnNumberToSeparatorString(123456), "123,456");
  EXPECT_EQ(game::g_fnNumberToSeparatorString(0), "0");
  // Groups are counted from the right: with size 4, 1234567 splits into 4567 and the remaining
  // 123.
  EXPECT_EQ(game::g_fnNumberToSeparatorString(1234567, 4, " "), "123 4567");
  // Malformed text shows the steps: the minus moves to the front, the digits before the first dot
  // join to 1234 and are grouped, and the rest from that dot on is appended untouched.
  EXPECT_EQ(game::g_fnNumberToSeparatorString(std::string_view("12-34.5.6")), "-1,234.5.6");
  // A group size of 0 means no grouping; it must not end in a division by zero or an endless loop.
  EXPECT_EQ(game::g_fnNumberToSeparatorString(1234, 0), "1234");
}

TEST_F(CommonFunctionTest, ThousandsTextToNumberKeepsOnlyDigits) {
  EXPECT_THAT(game::g_fnThousandsStringToNumber("12,345"), Optional(12345));
  // Sign and decimal point are dropped like separators, so "-1.5" reads as 15. This suits whole,
  // non-negative amounts.
  EXPECT_THAT(game::g_fnThousandsStringToNumber("-1.5"), Optional(15));
  EXPECT_EQ(game::g_fnThousandsStringToNumber("abc"), std::nullopt);
  EXPECT_EQ(game::g_fnThousandsStringToNumber(""), std::nullopt);
  // Twenty nines do not fit in int64_t, so the result is empty rather than wrapped or capped.
  EXPECT_EQ(game::g_fnThousandsStringToNumber("99999999999999999999"), std::nullopt);
}

TEST_F(CommonFunctionTest, TrailingZerosOfFractions) {
  // Works on each number inside a longer text. A fraction needs a digit before its dot, so ".50"
  // stays. In "1.00.50" the scan first shortens "1.00" to "1" and goes on behind it, where ".50"
  // has no digit of its own match before it, giving "1.50".
  const std::pair<const char*, const char*> cases[] = {
      {"1.50", "1.5"}, {"2.00", "2"},   {"3.", "3"},     {"1.05", "1.05"},
      {"100", "100"},  {".50", ".50"}, {"x 10.500 y 2.0%", "x 10.5 y 2%"}, {"1.00.50", "1.50"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(game::g_fnStrTrimDecimalZero(in), out) << in;
}

TEST_F(CommonFunctionTest, PercentTexts) {
  EXPECT_THAT(game::g_fnFloatToPercentString(0.1234), Optional(std::string("12%")));
  EXPECT_THAT(game::g_fnFloatToPercentString(0.1234, 1), Optional(std::string("12.3%")));
  // In binary floating point 0.07 * 100 is 7.000000000000001, so printing the raw product would
  // show stray digits.
  EXPECT_THAT(game::g_fnFloatToPercentString(0.07), Optional(std::string("7%")));
  EXPECT_THAT(game::g_fnFloatToPercentString(std::string_view("0.5")), Optional(std::string("50%")));
  EXPECT_EQ(game::g_fnFloatToPercentString(std::string_view("half")), std::nullopt);
  EXPECT_EQ(game::g_fnFloatToPercentString(std::numeric_limits<double>::infinity()), std::nullopt);
}

TEST_F(CommonFunctionTest, ClampingAndComparing) {
  // The two bounds may come in either order: here 10 and 0 still form the range 0 to 10.
  EXPECT_EQ(game::g_fnBetween(5, 10, 0), 5);
  EXPECT_EQ(game::g_fnBetween(-1, 10, 0), 0);
  EXPECT_EQ(game::g_fnBetween(11, 0, 10), 10);
  EXPECT_DOUBLE_EQ(game::g_fnBetween(0.5, 1, 0), 0.5);
  // With the lower bound 10 above the upper bound 0, the upper one decides and the result is 0.
  EXPECT_EQ(game::g_MathClamp(5, 10, 0), 0);  // no swap
  EXPECT_EQ(game::g_MathClamp(5, 0, 10), 5);
  EXPECT_EQ(game::g_MathClamp(-3, 0, 10), 0);
  // The tolerance lies between the two differences tested: 0.0009 counts as equal, 0.002 does not.
  EXPECT_TRUE(game::g_MathEqual(1.0, 1.0009));
  EXPECT_FALSE(game::g_MathEqual(1.0, 1.002));
  EXPECT_EQ(game::g_fnSquare(-4), 16);
}

TEST_F(CommonFunctionTest, ClampWithAMissingArgumentPrintsTheStack) {
  // The opening marker of g_fnPrintCallStack; finding it on the console shows that the stack was
  // printed.
  const std::string top = std::string(35, 'X') + std::string(23, '+');
  // A missing bound is reported but does not stop the other from working: 15 is still cut to 10.
  // Without a value there is nothing to clamp and the result is empty.
  EXPECT_THAT(game::g_MathClamp(15.0, std::nullopt, 10.0), Optional(10.0));
  EXPECT_TRUE(eng_.console().Has(top));
  eng_.console().Clear();
  EXPECT_THAT(game::g_MathClamp(-5.0, 0.0, std::nullopt), Optional(0.0));
  EXPECT_TRUE(eng_.console().Has(top));
  EXPECT_EQ(game::g_MathClamp(std::nullopt, 0.0, 1.0), std::nullopt);
  eng_.console().Clear();
  // An optional that holds a value is an ordinary argument, so nothing may be printed.
  EXPECT_THAT(game::g_MathClamp(std::optional<double>(5), 0.0, 1.0), Optional(1.0));
  EXPECT_EQ(eng_.console().Count(), 0u);
}

TEST_F(CommonFunctionTest, ModuloTakesTheSignOfTheDividend) {
  // -7 is -2 * 3 - 1, with the quotient cut toward zero, so the remainder is -1 and not 2.
  EXPECT_DOUBLE_EQ(game::g_fnMod(-7, 3), -1);
  EXPECT_DOUBLE_EQ(game::g_fnMod(7, -3), 1);
  EXPECT_DOUBLE_EQ(game::g_fnMod(7.5, 2), 1.5);
  // A zero divisor or an infinite dividend has no remainder; the helper returns 0, where std::fmod
  // would give NaN.
  EXPECT_DOUBLE_EQ(game::g_fnMod(1, 0), 0);
  EXPECT_DOUBLE_EQ(game::g_fnMod(std::numeric_limits<double>::infinity(), 2), 0);
}

// ---------------------------------------------------------------- texts

TEST_F(CommonFunctionTest, SplittingDropsOrKeepsEmptyPieces) {
  using V = std::vector<std::string>;
  struct Case {
    const char* text;
    const char* sep;
    bool keep;
    V pieces;
  };
  // Separators are taken from left to right without overlap: in "a--b---c" the first two of the
  // three dashes separate and the third stays with c. Empty text is no piece at all, or one empty
  // piece when keep is set. An empty separator splits nothing.
  const Case cases[] = {
      {"a,,b,", ",", false, {"a", "b"}},
      {"a,,b,", ",", true, {"a", "", "b", ""}},
      {",a", ",", true, {"", "a"}},
      {"", ",", false, {}},
      {"", ",", true, {""}},
      {"a--b---c", "--", false, {"a", "b", "-c"}},
      {"1.2.3", ".", false, {"1", "2", "3"}},  // literal, not a pattern
      {"abc", "", false, {"abc"}},
  };
  for (const auto& c : cases) EXPECT_EQ(game::g_fnSplitString(c.text, c.sep, c.keep), c.pieces) << c.text;
}

TEST_F(CommonFunctionTest, SplitToNumbersLeavesEmptySlots) {
  // A piece that is not a whole number leaves an empty slot, so later entries keep their position.
  // Empty pieces are dropped before conversion and get no slot, which is why "7++8+" gives two
  // entries.
  EXPECT_THAT(game::g_fnSplitStringToIntArray("1,2.5,3", ","), ElementsAre(Optional(1), std::nullopt, Optional(3)));
  EXPECT_THAT(game::g_fnSplitStringToIntArray("7++8+", "+"), ElementsAre(Optional(7), Optional(8)));
  auto numbers = game::g_fnSplitStringToNumber("1,2.5,x", ",");
  ASSERT_EQ(numbers.size(), 3u);
  // The optionals are dereferenced below, so this check has to stop the test if either is empty.
  ASSERT_TRUE(numbers[0] && numbers[1]);
  EXPECT_TRUE(numbers[0]->is_int);
  EXPECT_EQ(numbers[0]->i, 1);
  EXPECT_DOUBLE_EQ(numbers[1]->AsDouble(), 2.5);
  EXPECT_EQ(numbers[2], std::nullopt);
}

TEST_F(CommonFunctionTest, SmallTextOperations) {
  const std::vector<std::string> parts = {"a", "b", "c"};
  EXPECT_EQ(game::g_fnConcatStringArr(parts), "abc");
  EXPECT_EQ(game::g_fnConcatStringArr(parts, ", "), "a, b, c");
  EXPECT_EQ(game::g_fnConcatStringArr({}, ","), "");
  EXPECT_TRUE(game::g_fnIsStringEndWith("path/", '/'));
  EXPECT_FALSE(game::g_fnIsStringEndWith("path", '/'));
  EXPECT_FALSE(game::g_fnIsStringEndWith("", '/'));
  EXPECT_EQ(game::g_fnStrRemove("1,234,567", ','), "1234567");
  EXPECT_EQ(game::g_fnMakeDisplayTextColorRed("12"), "/l:12/c#FF#FF#00#00<");
  EXPECT_EQ(game::g_fnMakeDisplayTextColorWhite("12"), "/l:12/c#FF#FF#FF#FF<");
}

TEST_F(CommonFunctionTest, TrimRemovesBlanksAndIdeographicSpacesAtBothEnds) {
  const std::string ideo = "\xE3\x80\x80";
  // Blanks and the three-byte ideographic space may alternate at an end, so trimming has to repeat
  // until neither is found. Spaces inside the text stay. Matching the three bytes as a unit is
  // what keeps a cut-off sequence from being damaged further.
  const std::pair<std::string, std::string> cases[] = {
      {" \t" + ideo + " a" + ideo + "b " + ideo + " " + ideo + "\n", "a" + ideo + "b"},
      {ideo + ideo + ideo + "x", "x"},
      {"\r\n\v\f x \f", "x"},
      {"", ""},
      {ideo, ""},
      {"\xE3\x80" "a", "\xE3\x80" "a"},  // half an ideographic space stays
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(game::g_fnStrTrim(in), out) << in;
}

TEST_F(CommonFunctionTest, FindGivesOneBasedPositions) {
  using R = game::StrFindResult;
  struct Case {
    const char* text;
    const char* sub;
    int64_t start;
    std::optional<R> found;
  };
  // Results are first and last position, both counted from 1 and inclusive, so "wor" in "hello
  // world" is 7 to 9. A negative start counts from the end: -1 is the last character, and -10 in a
  // text of three falls back to the first. An empty search text matches at length + 1 with an end
  // before its start, {4, 3}; a start beyond that finds nothing. Dots and percent signs are
  // literal.
  const Case cases[] = {
      {"hello world", "o", 1, R{5, 5}},  {"hello world", "o", 6, R{8, 8}}, {"hello world", "wor", 1, R{7, 9}},
      {"a.b", ".", 1, R{2, 2}},          {"a%b", "%b", 1, R{2, 3}},        {"abc", "x", 1, std::nullopt},
      {"abc", "c", -1, R{3, 3}},         {"abc", "a", -10, R{1, 1}},       {"abc", "", 4, R{4, 3}},
      {"abc", "a", 5, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(game::g_fnStrFind(c.text, c.sub, c.start), c.found) << c.text << " " << c.sub;
}

TEST_F(CommonFunctionTest, QueryTextBecomesAMap) {
  // Pieces without a key ("=3"), without a value ("c=") or without an equals sign ("d") are
  // skipped, and a later duplicate wins, so a ends as 7.
  auto map = game::g_fnSplitUrl("a=1&b=x&=3&c=&d&&e=2.5&a=7");
  using V = game::UrlValue;
  // Checked before the lookups, since operator[] on a map inserts missing keys and would change
  // the size.
  EXPECT_EQ(map.size(), 3u);
  EXPECT_EQ(map["a"], V(int64_t{7}));
  EXPECT_EQ(map["b"], V(std::string("x")));
  // Whole numbers turn into int64_t; a fraction stays text.
  EXPECT_EQ(map["e"], V(std::string("2.5")));
  EXPECT_THAT(game::g_fnSplitUrl(""), IsEmpty());
}

// ---------------------------------------------------------------- arrays and maps

TEST_F(CommonFunctionTest, ArrayOperations) {
  const std::vector<int> a = {3, 5, 5, 7};
  EXPECT_THAT(game::g_fnArrayFind(a, 5), Optional(2u));
  EXPECT_EQ(game::g_fnArrayFind(a, 4), std::nullopt);

  std::vector<int> grow = {1, 2};
  game::g_fnConcatArray(grow, std::vector<int>{3});
  EXPECT_THAT(grow, ElementsAre(1, 2, 3));
  // Source and target are the same array. Appending must stop at the original length and survive a
  // reallocation, which would invalidate iterators into the source.
  game::g_fnConcatArray(grow, grow);
  EXPECT_THAT(grow, ElementsAre(1, 2, 3, 1, 2, 3));

  // The result keeps the order of first appearance and holds no duplicates: the second 2 and the
  // second 4 go, as does the excluded 3.
  EXPECT_THAT(game::g_fnIntegerSetMinus(std::vector<int>{4, 1, 2, 2, 3, 4}, std::vector<int>{3}), ElementsAre(4, 1, 2));
  // Both ends are included. A start above the end gives an empty sequence, not a descending one.
  EXPECT_THAT(game::g_array_seq(3, 5), ElementsAre(3, 4, 5));
  EXPECT_THAT(game::g_array_seq(5, 3), IsEmpty());
  EXPECT_THAT(game::g_array_seq(2, 2), ElementsAre(2));
}

TEST_F(CommonFunctionTest, FoldsPassTheElementFirst) {
  const std::vector<std::string> words = {"a", "b", "c"};
  auto joined = game::g_array_foldl([](const std::string& e, std::string acc) { return acc + e; }, std::string(">"), words);
  EXPECT_EQ(joined, ">abc");
  const std::map<std::string, int> m = {{"x", 2}, {"y", 3}};
  // The callback gets key, value and then the accumulator: 10 + 2 * 1 + 3 * 1 = 15.
  auto sum = game::g_map_foldl([](const std::string& k, int v, int acc) { return acc + v * static_cast<int>(k.size()); }, 10, m);
  EXPECT_EQ(sum, 15);
  EXPECT_EQ(game::g_fnGetTablePairCount(m), 2u);
}

TEST_F(CommonFunctionTest, ArrayEquality) {
  const std::vector<int> a = {1, 2}, b = {1, 2}, c = {1, 2, 3};
  const std::vector<double> near = {1.0004, 2.0};
  const std::vector<int>* none = nullptr;
  // Two null arrays are equal to each other; a null array differs from an existing one in either
  // position.
  EXPECT_TRUE(game::g_fnCheckArrayEqual(none, none));
  EXPECT_FALSE(game::g_fnCheckArrayEqual(&a, none));
  EXPECT_FALSE(game::g_fnCheckArrayEqual(none, &a));
  EXPECT_TRUE(game::g_fnCheckArrayEqual(&a, &b));
  EXPECT_FALSE(game::g_fnCheckArrayEqual(a, c));
  // The default comparison is exact, so 1 and 1.0004 differ; the comparer passed in the next check
  // accepts them within its tolerance.
  EXPECT_FALSE(game::g_fnCheckArrayEqual(a, near));
  EXPECT_TRUE(game::g_fnCheckArrayEqual(a, near, [](int x, double y) { return game::g_MathEqual(x, y); }));
}

TEST_F(CommonFunctionTest, DeepCopyOfNothingIsEmpty) {
  const std::map<std::string, std::vector<int>>* none = nullptr;
  EXPECT_THAT(game::g_fnDeepCopyTable(none), IsEmpty());
  std::map<std::string, std::vector<int>> table = {{"a", {1}}};
  auto copy = game::g_fnDeepCopyTable(&table);
  // Changes the nested vector after copying: a shallow copy sharing it would show the 2 as well.
  table["a"].push_back(2);
  EXPECT_THAT(copy["a"], ElementsAre(1));
}

TEST_F(CommonFunctionTest, RemoveKeyDeletesTheObjectAfterTheEntryLeft) {
  // Its destructor records how many entries the owning map holds at that moment, which reveals
  // whether the entry was removed before or after the deletion.
  struct Probe {
    std::map<int, std::unique_ptr<Probe>>* owner;
    std::vector<std::string>* log;
    ~Probe() { log->push_back("deleted, owner holds " + std::to_string(owner->size())); }
  };
  std::vector<std::string> log;
  std::map<int, std::unique_ptr<Probe>> map;
  for (int key : {1, 2}) {
    auto probe = std::make_unique<Probe>();
    probe->owner = &map;
    probe->log = &log;
    map[key] = std::move(probe);
  }
  // An unknown key and a null map are both no-ops: nothing is deleted, so the log stays empty.
  game::table_remove_key(&map, 3);
  game::table_remove_key(static_cast<decltype(map)*>(nullptr), 1);
  EXPECT_THAT(log, IsEmpty());
  game::table_remove_key(&map, 1);
  // The map held two entries. Reading 1 here means the entry had already left; deleting first
  // would have logged 2. A destructor that looks into its owner thus does not find itself there.
  EXPECT_THAT(log, ElementsAre("deleted, owner holds 1"));
  EXPECT_EQ(map.count(1), 0u);
  // The remaining probe also uses map and log when it dies. Clearing here runs its destructor
  // while both are still in their lifetime, not during the map's own destruction.
  map.clear();
}

TEST_F(CommonFunctionTest, ShuffleIsAUniformPermutationAndLeavesTheInput) {
  // A fixed seed makes the counts the same on each run, so the bounds below cannot fail by chance.
  eng_.random().Seed(12345);
  const std::vector<int> in = {1, 2, 3};
  std::map<std::vector<int>, int> seen;
  // Three elements have 6 orders, so 12000 draws give 2000 each with a standard deviation of about
  // 41. Swapping each position with any of the three would make 27 equally likely paths, and 4/27
  // or 5/27 of 12000 is 1778 or 2222, outside the accepted range.
  constexpr int kDraws = 12000;
  for (int k = 0; k < kDraws; ++k) ++seen[game::g_fnShuffleArray(in)];
  EXPECT_THAT(in, ElementsAre(1, 2, 3));
  ASSERT_EQ(seen.size(), 6u);
  for (const auto& [order, count] : seen) {
    EXPECT_TRUE(std::is_permutation(order.begin(), order.end(), in.begin()));
    // 2000 expected; a biased swap rule gives 1778 or 2222 for some orders.
    EXPECT_GT(count, 1850);
    EXPECT_LT(count, 2150);
  }
  EXPECT_THAT(game::g_fnShuffleArray(std::vector<int>{}), IsEmpty());
}

TEST_F(CommonFunctionTest, PrintTableShowsNestedTablesWithoutIndent) {
  std::map<std::string, std::map<std::string, std::vector<int>>> nested = {
      {"a", {{"x", {7, 8}}}},
      {"b", {}},
  };
  game::print_table(nested);
  // A nested table prints its key with "table" and then its own entries directly below. Array
  // entries count from 1, and an empty table leaves just its header line.
  EXPECT_THAT(Lines(), ElementsAre("a:table", "x:table", "1:7", "2:8", "b:table"));

  eng_.console().Clear();
  // The real 5.0 has to stay distinguishable from the integer 5 in the output.
  std::map<int, std::variant<int64_t, double, std::string, bool>> values = {
      {1, int64_t{5}}, {2, 5.0}, {3, std::string("text")}, {4, false}};
  game::print_table(values);
  EXPECT_THAT(Lines(), ElementsAre("1:5", "2:5.0", "3:text", "4:false"));
}

// ---------------------------------------------------------------- time and debugging

TEST_F(CommonFunctionTest, GameDayBeginsAtMidnightUtcPlus8) {
  // Midnight in UTC+8 is 16:00 UTC, or 57600 seconds into the UTC day. Time 0 is 08:00 there, so
  // its day began at -28800. For -28801 the shifted time is -1, which must round down to day -1
  // and give -115200; division that cuts toward zero would give -28800, a begin later than the
  // time itself.
  const std::pair<int64_t, int64_t> cases[] = {
      {0, -28800}, {57600, 57600}, {57599, -28800}, {57601, 57600}, {-28800, -28800}, {-28801, -115200},
  };
  for (const auto& [t, begin] : cases) {
    EXPECT_EQ(game::g_fnGetTodayBeginTimeStamp(t), begin) << t;
    EXPECT_EQ(game::g_fnGetNextDayBeginTimeStamp(t), begin + 86400) << t;
  }
}

using TzGuard = test_support::ScopedTimeZone;

TEST_F(CommonFunctionTest, LocalCalendarFollowsTheZone) {
  using T = game::VanoTimeTable;
  {
    // Each guard has its own block, so that its zone ends before the next one begins.
    TzGuard tz("UTC");
    // The weekday counts from Sunday = 1, making Thursday 5, and the day of the year counts from
    // 1. For 1700000000, 14 November is day 304 + 14 = 318.
    EXPECT_THAT(game::g_fnGetVanoTimeTable(0), Optional(T{1970, 1, 1, 0, 0, 0, 5, 1, false}));
    EXPECT_THAT(game::g_fnGetVanoTimeTable(1700000000), Optional(T{2023, 11, 14, 22, 13, 20, 3, 318, false}));
  }
  {
    // POSIX zone texts give what is added to local time to reach UTC, so "XST-8" lies eight hours
    // ahead of UTC. 57600 is therefore midnight of 2 January.
    TzGuard tz("XST-8");
    EXPECT_THAT(game::g_fnGetVanoTimeTable(57600), Optional(T{1970, 1, 2, 0, 0, 0, 6, 2, false}));
  }
  // A time whose year cannot be represented gives no table and leaves a line on the console.
  EXPECT_EQ(game::g_fnGetVanoTimeTable(std::numeric_limits<int64_t>::max()), std::nullopt);
  EXPECT_TRUE(eng_.console().HasPart("out of range"));
}

TEST_F(CommonFunctionTest, CallStackPrintFramesBetweenMarkers) {
  common_function_test::CallerOfPrint();
  auto lines = Lines();
  // The least possible output is the opening marker, one frame, the closing marker and "after".
  // The indexing below relies on it.
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines.front(), std::string(35, 'X') + std::string(23, '+'));
  EXPECT_EQ(lines[lines.size() - 2], std::string(35, 'X') + std::string(23, '-'));
  EXPECT_EQ(lines.back(), "after");
  const std::regex frame(R"(\[ line : .{4}\]  .{20,} :: .*)");
  // Skips the opening marker and the last two lines. Writing i + 2 < size avoids subtracting from
  // an unsigned size.
  for (std::size_t i = 1; i + 2 < lines.size(); ++i) EXPECT_TRUE(std::regex_match(lines[i], frame)) << lines[i];
  // The first frame is the caller of the print.
  EXPECT_THAT(lines[1], ::testing::HasSubstr("CallerOfPrint"));
}

TEST_F(CommonFunctionTest, CallStackPrintStopsAtNineteenFrames) {
  // Depth 30 makes 31 frames of the recursion alone, more than the print shows, so the output is
  // 19 frames and two markers.
  common_function_test::PrintFromDepth(30);
  EXPECT_EQ(eng_.console().Count(), 19u + 2u);
}

// ---------------------------------------------------------------- login-stage game helpers

class LoginHelpersTest : public CommonFunctionTest {
 protected:
  // The rows cover several names in one cell, lower case entries, empty pieces around US2, and EN
  // listed by two rows. Init follows the write, because the table has to exist when it is loaded.
  void WriteCountries() {
    assets_.Write("/wov/country.wov",
                  "wov 1\nid:INT\tServerDesc:STRING\tLogogram:STRING\n"
                  "10\tBR,PT\tpt,br\n"
                  "20\tUS\tus,gb,en\n"
                  "30\t,US2,\tEN\n"
                  "end\n");
    game::common_function::Init();
  }
};

TEST_F(LoginHelpersTest, ServerCountryMatchesAPieceOfServerDesc) {
  WriteCountries();
  auto& sources = game::common_function::sources();
  // No selected server record, or one without a country: 0.
  EXPECT_EQ(game::g_fn_GetServerCountryDesc(), 0);
  sources.server_country = [] { return std::optional<std::string>(); };
  EXPECT_EQ(game::g_fn_GetServerCountryDesc(), 0);

  std::string country = "PT";
  // Captures country by reference, so each assignment below changes what the source reports
  // without installing it again.
  sources.server_country = [&] { return std::optional<std::string>(country); };
  EXPECT_EQ(game::g_fn_GetServerCountryDesc(), 10);
  EXPECT_TRUE(eng_.console().Has("GetServerCountryDesc Found:PT"));
  // Matches the whole piece US2 of row 30; the US of row 20 is not accepted as a prefix, and the
  // empty pieces around US2 do no harm.
  country = "US2";
  EXPECT_EQ(game::g_fn_GetServerCountryDesc(), 30);
  country = "us";  // compared exactly
  EXPECT_EQ(game::g_fn_GetServerCountryDesc(), 0);

  // With this flag set the answer is 0, even for PT, which matched row 10 above.
  game::g_version_banshu = true;
  country = "PT";
  EXPECT_EQ(game::g_fn_GetServerCountryDesc(), 0);
}

TEST_F(LoginHelpersTest, DeviceCountryTriesPiecesFromTheLastInUpperCase) {
  WriteCountries();
  struct Case {
    std::optional<std::string> language;
    int64_t id;
  };
  // Both "_" and "-" separate pieces. For "en_US" the piece US is tried first and matches the "us"
  // of row 20, so case differs on neither side. "en" is listed by rows 20 and 30, and 20 comes
  // first.
  const Case cases[] = {
      {"en_US", 20},       // US before en
      {"pt-BR", 10},       //
      {"en", 20},          // the first row listing it wins
      {"zh_Hans_CN", 0},   // no piece matches
      {std::nullopt, 0},   //
      {"__", 0},           //
  };
  for (const auto& c : cases) {
    eng_.device().language = c.language;
    EXPECT_EQ(game::g_fnGetClientSystemCountryId(), c.id) << c.language.value_or("none");
  }
  game::g_version_banshu = true;
  eng_.device().language = "en_US";
  EXPECT_EQ(game::g_fnGetClientSystemCountryId(), 0);
}

TEST_F(LoginHelpersTest, CountryLookupsFollowTheLatestCountryTable) {
  WriteCountries();
  // The game load opens the table again and its accessor takes the global.
  assets_.Write("/wov/country.wov", "wov 1\nid:INT\tServerDesc:STRING\tLogogram:STRING\n99\tUS\tUS\nend\n");
  game::CWovAccessor later("country.wov");
  // Stands in for the table loaded by Init. The lookup must read the global at call time; one that
  // kept the first accessor would still return 20.
  game::wov_country = &later;
  eng_.device().language = "en_US";
  EXPECT_EQ(game::g_fnGetClientSystemCountryId(), 99);
  game::common_function::Reset();
  EXPECT_EQ(game::wov_country, &later);  // not ours to clear
  // later is a local, so the global must let go of it before the test ends. The lookup after it
  // also shows that a missing table yields 0.
  game::wov_country = nullptr;
  EXPECT_EQ(game::g_fnGetClientSystemCountryId(), 0);
}

TEST_F(LoginHelpersTest, RoleAndOfficerNames) {
  assets_.Write("/language/names.xml",
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dictionary>\n"
                "<text key=\"no_bind_role_name\"><EN>Guest {1}</EN></text>\n"
                "<text key=\"officer_type_3\"><EN>General</EN></text>\n</dictionary>\n");
  ASSERT_TRUE(eng_.dictionary().Load("/language/names.xml", "EN"));
  // With 0 the name goes into the {1} of the dictionary text; with 1 or no value it is returned as
  // it is.
  EXPECT_EQ(game::g_fnMakeRoleName("Ann", 0), "Guest Ann");
  EXPECT_EQ(game::g_fnMakeRoleName("Ann", 1), "Ann");
  EXPECT_EQ(game::g_fnMakeRoleName("Ann", std::nullopt), "Ann");
  EXPECT_EQ(game::g_fnGetOfficeTypeName(3), "General");
  // A key missing from the dictionary comes back as the text itself.
  EXPECT_EQ(game::g_fnGetOfficeTypeName(4), "officer_type_4");
}

TEST_F(LoginHelpersTest, DisplayWidthCountsNonAsciiTwice) {
  const std::string han3 = "\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97";  // three Chinese characters
  EXPECT_EQ(game::g_fnGetStrlengthInTextbox("ab\xE4\xB8\xAD"), 4);
  EXPECT_EQ(game::g_fnGetStrlengthInTextbox(""), 0);
  // Width depends on the code point, not on the byte count: the two-byte and the four-byte
  // character count 2 each.
  EXPECT_EQ(game::g_fnGetStrlengthInTextbox("\xC3\xA9\xF0\x9F\x98\x80"), 4);  // 2- and 4-byte forms
  EXPECT_EQ(game::g_fnGetStrlengthInTextbox("\x7F"), 1);                        // code point 127
  EXPECT_EQ(game::g_fnGetStrlengthInTextbox("\xC2\x80"), 2);                    // code point 128
  // The second character would bring the width to 3, so the cut is made there. The b behind it is
  // not pulled forward, although a and b together would fit in 2.
  EXPECT_EQ(game::g_fnTruncationName("a\xF0\x9F\x98\x80" "b", 2), "a");
  EXPECT_EQ(game::g_fnTruncationName("a\xF0\x9F\x98\x80" "b", 3), "a\xF0\x9F\x98\x80");
  // Two characters take 4 columns and a third would need 6, so one column stays unused; a
  // character is not split to fill it.
  EXPECT_EQ(game::g_fnTruncationName(han3, 5), "\xE4\xB8\xAD\xE6\x96\x87");
  EXPECT_EQ(game::g_fnTruncationName(han3, 6), han3);
  EXPECT_EQ(game::g_fnTruncationName("a" + han3, 2), "a");
  EXPECT_EQ(game::g_fnTruncationName("abc", 0), "");

  auto picked = game::g_fnPickCharFromUTF8Str("a\xE4\xB8\xAD");
  EXPECT_THAT(picked.chars, ElementsAre("a", "\xE4\xB8\xAD"));
  EXPECT_THAT(picked.codes, ElementsAre(U'a', U'\u4E2D'));
  EXPECT_EQ(eng_.console().Count(), 0u);
}

TEST_F(LoginHelpersTest, InvalidUtf8IsABadNameWithOneLine) {
  const std::string bad[] = {
      "ab\xE4\xB8",          // truncated sequence at the end
      "\xC0\xAF",            // overlong
      "\xED\xA0\x80",        // surrogate
      "\xFF",                //
      std::string("a\x80"),  // lone continuation byte
  };
  for (const auto& text : bad) {
    eng_.console().Clear();
    EXPECT_EQ(game::g_fnGetStrlengthInTextbox(text), 0);
    EXPECT_EQ(game::g_fnTruncationName(text, 10), "");
    auto picked = game::g_fnPickCharFromUTF8Str(text);
    EXPECT_THAT(picked.chars, IsEmpty());
    EXPECT_THAT(picked.codes, IsEmpty());
    // The three helpers called above print one line each, which is why the console is cleared at
    // the start of each round.
    EXPECT_EQ(eng_.console().Count(), 3u);
    EXPECT_TRUE(eng_.console().Has("g_fnTruncationName: text is not valid UTF-8"));
  }

  // A sequence cut by the end of the view is bad even when its bytes follow in memory.
  const std::string stored = "ab\xE4\xB8\xAD";
  // The view ends one byte short while the missing byte still follows in stored, so a decoder that
  // trusts the lead byte and reads past the view would wrongly accept it.
  const std::string_view cut_off(stored.data(), stored.size() - 1);
  EXPECT_EQ(game::g_fnGetStrlengthInTextbox(cut_off), 0);
  EXPECT_EQ(game::g_fnTruncationName(cut_off, 10), "");
  EXPECT_THAT(game::g_fnPickCharFromUTF8Str(cut_off).chars, IsEmpty());
}

TEST_F(LoginHelpersTest, SimpleContentInEnglishCutsAtWords) {
  game::CLanguageMgr::Get().ChangeLang("EN");
  using L = std::vector<std::string>;
  struct Case {
    L lines;
    int line;
    int64_t width;
    const char* out;
  };
  // Words are taken while they fit: "Deals heavy damage to" is 21 wide and "all" would make 25,
  // over 22. A line that fits still gets ".." when another follows it. Lines before the chosen one
  // are kept whole and the width applies to the chosen one, where "second  line here" becomes
  // "second line", 11 wide with its double blank reduced to one. A line number past the end
  // returns the whole text.
  const Case cases[] = {
      {{"Deals heavy damage to all enemies"}, 0, 22, "Deals heavy damage to.."},
      {{"Deals heavy damage"}, 0, 22, "Deals heavy damage"},
      {{"Deals heavy damage", "to all"}, 0, 22, "Deals heavy damage.."},
      {{"Extraordinarily"}, 0, 5, "Extra"},
      {{"Extraordinarily", "more"}, 0, 5, "Extra.."},
      {{"First line ", "second  line here", "third"}, 1, 11, "First line second line.."},
      {{"First line ", "second line"}, 1, 30, "First line second line"},
      {{"a"}, 3, 10, "a"},
  };
  for (const auto& c : cases) EXPECT_EQ(game::g_fnGetSimpleContent(c.lines, c.line, c.width), c.out) << c.lines[0];
}

// Over a label: the lines are the ones it shows of its text at its width.
TEST_F(LoginHelpersTest, SimpleContentOverALabelUsesItsWrappedLines) {
  game::CLanguageMgr::Get().ChangeLang("EN");
  assets_.Write("/gui/skill.gui",
                "<layout width=\"400\" height=\"100\">"
                "<control id=\"1\" kind=\"label\" width=\"340\" height=\"40\"/>"
                "<control id=\"2\" kind=\"label\" width=\"50\" height=\"40\"/>"
                "</layout>");
  engine::Layout* layout = eng_.gui().CreateScene("s")->LoadLayout("/gui/skill.gui", "skill");
  ASSERT_NE(layout, nullptr);
  engine::Control& label = *layout->Find(1);  // 34 units of 10
  label.text = "Deals heavy damage to all enemies and heals allies";
  // The first 33 characters and the blank after them fill the 34 units exactly. That blank stays
  // on the line, so joining the lines gives back the original text.
  EXPECT_EQ(eng_.gui().metrics().Line(label, 0), "Deals heavy damage to all enemies ");
  EXPECT_EQ(eng_.gui().metrics().Line(label, 1), "and heals allies");
  EXPECT_EQ(eng_.gui().metrics().Line(label, 2), "");
  EXPECT_EQ(game::g_fnGetSimpleContent(label, 0, 22), "Deals heavy damage to..");
  EXPECT_EQ(game::g_fnGetSimpleContent(label, 1, 22), "Deals heavy damage to all enemies and heals allies");
  EXPECT_EQ(game::g_fnGetSimpleContent(label, 1, 10), "Deals heavy damage to all enemies and heals..");

  // One long word: cut to the width, with ".." only when a further line follows.
  label.text = "Extraordinarily";
  EXPECT_EQ(game::g_fnGetSimpleContent(label, 0, 5), "Extra");
  engine::Control& narrow = *layout->Find(2);  // 5 units: the word goes on over three lines
  narrow.text = "Extraordinarily";
  EXPECT_EQ(eng_.gui().metrics().Lines(narrow), (std::vector<std::string>{"Extra", "ordin", "arily"}));
  EXPECT_EQ(game::g_fnGetSimpleContent(narrow, 0, 5), "Extra..");
}

TEST_F(LoginHelpersTest, SimpleContentInOtherLanguagesCutsCharacters) {
  const std::string han4 = "\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\xE5\x9B\x9B";
  using L = std::vector<std::string>;
  // The language manager starts in "CH".
  EXPECT_EQ(game::g_fnGetSimpleContent(L{han4}, 0, 5), "\xE4\xB8\x80\xE4\xBA\x8C..");
  // Outside English the cut goes by characters: "Angriff " is 8 wide with its blank, which stays
  // in front of the dots.
  game::CLanguageMgr::Get().ChangeLang("DE");
  EXPECT_EQ(game::g_fnGetSimpleContent(L{"Angriff auf alle"}, 0, 8), "Angriff ..");
  EXPECT_EQ(game::g_fnGetSimpleContent(L{"kurz", "mehr"}, 0, 8), "kurz..");
  EXPECT_EQ(game::g_fnGetSimpleContent(L{"kurz"}, 0, 8), "kurz");
  // A line that is not valid UTF-8 shows as empty.
  EXPECT_EQ(game::g_fnGetSimpleContent(L{"ok ", "\xE4\xB8"}, 1, 8), "ok ");
  EXPECT_TRUE(eng_.console().Has("g_fnGetSimpleContent: text is not valid UTF-8"));
}

TEST_F(LoginHelpersTest, SkillListOfAnActorRow) {
  // Row 2 has the column with an empty cell, which is a valid empty list and prints nothing. The
  // second table lacks the column altogether, and that is reported with the row's id.
  assets_.Write("/wov/actor.wov",
                "wov 1\nId:INT\tAtk_Skill:STRING\n1\t101,102,x,103\n2\t\nend\n");
  assets_.Write("/wov/plain.wov", "wov 1\nId:INT\tName:STRING\n1\tn\nend\n");
  game::CWovAccessor actor("actor.wov");
  game::CWovAccessor plain("plain.wov");
  EXPECT_THAT(game::g_fnGetSkillArrFromActorWovData(*actor.GetData(1)),
              ElementsAre(Optional(101), Optional(102), std::nullopt, Optional(103)));
  EXPECT_THAT(game::g_fnGetSkillArrFromActorWovData(*actor.GetData(2)), IsEmpty());
  EXPECT_EQ(eng_.console().Count(), 0u);
  EXPECT_THAT(game::g_fnGetSkillArrFromActorWovData(*plain.GetData(1)), IsEmpty());
  EXPECT_TRUE(eng_.console().Has("g_fnGetSkillArrFromActorWovData: row 1 has no Atk_Skill"));
}

TEST_F(LoginHelpersTest, LerpNumber) {
  EXPECT_DOUBLE_EQ(game::g_fnLerpNumber(10, 20, 0.25), 12.5);
  // The factor is not limited to 1: 10 + 10 * 1.5 = 25 goes beyond the end value.
  EXPECT_DOUBLE_EQ(game::g_fnLerpNumber(10, 20, 1.5), 25);
}

}  // namespace
