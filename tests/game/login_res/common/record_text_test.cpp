/*
 * Checks the text form of nested record tables and the small formula languages that share its
 * error type. Values are built in memory, written as text and parsed back, and the result has to
 * equal the start; separate tables fix the exact output and the input that is refused. Restoring
 * record classes is a further step after parsing and depends on a shared registry of names.
 * Formulas come in two kinds, script text that starts with `return` and display formulas over ids
 * in angle brackets. Failures give an empty result, with the reason in an error object or on the
 * engine's console.
 */
#include "game/login_res/common/record_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/core/engine.h"

namespace {

using game::Value;
using game::ValueTable;
using namespace ::testing;

// The fields are set in a different order from the one the writer uses, so comparing with this
// value also shows that order does not matter to equality.
Value Battle() {
  return Value::Table({{"type", 1},
                       {"mission", 2},
                       {"bonus_items", Value::List({Value::Table({{"id", 1001}, {"num", 5}})})}});
}

// Drops the error detail; tests that need the reason call `Parse` with an error object.
std::optional<Value> Read(std::string_view text) { return game::record_text::Parse(text); }

// The list part covers keys 1 to n without a gap, and other keys wait in the keyed part. Key 3 is
// therefore outside the list while 2 is missing, moves in when 2 arrives and moves out again when
// 2 is set to nil.
TEST(Value, ListPartHoldsTheRunFromOne) {
  ValueTable t;
  t.Set(3, "c");
  t.Set(1, "a");
  EXPECT_EQ(t.ListSize(), 1u);
  t.Set(2, "b");  // joins 3 to the list
  EXPECT_EQ(t.ListSize(), 3u);
  EXPECT_TRUE(t.keyed().empty());
  t.Set(2, Value());  // a hole: 3 leaves the list
  EXPECT_EQ(t.ListSize(), 1u);
  EXPECT_EQ(t.Get(3), Value("c"));
  EXPECT_TRUE(t.Get(2).IsNil());
  // A whole real is the integer key; the same content is the same table however it was built.
  ValueTable u;
  // The real key 3.0 lands on integer key 3, and appending to a list that is still empty fills key
  // 1, so `u` ends up with the same two entries as `t`.
  u.Set(*game::ValueKey::Real(3.0), "c");
  u.Append("a");
  EXPECT_EQ(t, u);
  // Infinity cannot be a key, so building one gives nothing.
  EXPECT_FALSE(game::ValueKey::Real(std::numeric_limits<double>::infinity()));
  // Only keys fold whole reals into integers. As values 5 and 5.0 stay different, which the text
  // form keeps by writing 5.0 for the real.
  EXPECT_NE(Value(5), Value(5.0));
}

TEST(RecordText, TheTenLineBattleRecord) {
  // The form as another writer may order it reads back to the same value.
  const std::string given =
      "{\n\ttype=1,\n\tmission=2,\n\tbonus_items={\n\t\t[1]={\n\t\t\tid=1001,\n\t\t\tnum=5,\n\t\t},\n\t},\n}";
  auto read = Read(given);
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, Battle());

  // The writer puts text keys in sorted order, not in the order they were set, so equal tables
  // give identical text: bonus_items, mission, type.
  const std::string written = game::serialize_table(Battle());
  EXPECT_EQ(written,
            "{\n\tbonus_items={\n\t\t[1]={\n\t\t\tid=1001,\n\t\t\tnum=5,\n\t\t},\n\t},\n\tmission=2,\n\ttype=1,\n}");
  EXPECT_EQ(Read(written), Battle());
}

// Covers what a text form loses most easily: the smallest 64-bit integer, whole reals, escapes and
// line breaks, and keys such as 1001 and "1001" that differ only in type.
TEST(RecordText, ValuesRoundTrip) {
  const Value values[] = {
      Value::Table({{"i", -42},
                    {"big", static_cast<long long>(std::numeric_limits<int64_t>::min())},
                    {"real", 5.0},
                    {"frac", -0.125},
                    {"large", 1.5e20},
                    {"yes", true},
                    {"no", false}}),
      Value::Table({{"quote", "say \"hi\""},
                    {"slash", "a\\b\\"},
                    {"lines", "one\ntwo\r\n"},
                    {"utf8", "名字"},
                    {"empty", ""}}),
      // Numeric-looking text keys stay texts; keys that are not names still read back.
      Value::Table({{1001, "int key"},
                    {"1001", "text key"},
                    {" 0x1F", "hex text"},
                    {"a b", 1},
                    {"", 2},
                    {"\"]=", 3},
                    {"é", 4},
                    {-3, 5},
                    {*game::ValueKey::Real(1.5), 6}}),
      Value::Table({{"deep", Value::Table({{"deeper", Value::List({Value::List({}), 7})}})}}),
      Value("bare \"text\""),
      Value(12),
      Value(12.0),
  };
  // Tests equality after reading back, not the text itself, whose exact shape other tests fix.
  for (const Value& v : values) {
    const std::string text = game::serialize_table(v);
    EXPECT_EQ(Read(text), v) << text;
  }
}

// Integer keys come before text keys, and a text key that is not a plain name is quoted in
// brackets, so "1001" cannot be read back as the number. NaN has no readable form and is written
// as nil.
TEST(RecordText, WriterForms) {
  struct Case {
    Value value;
    std::string indent;
    std::string text;
  };
  const Case cases[] = {
      {Value::Table(), "", "{\n}"},
      {Value("x"), "", "\"x\""},
      {Value(5), "", "5"},
      {Value(5.0), "", "5.0"},
      {Value(true), "", "true"},
      {Value(std::numeric_limits<double>::quiet_NaN()), "", "nil"},
      {Value::Table({{"a", 1}}), "\t\t", "{\n\t\t\ta=1,\n\t\t}"},
      {Value::Table({{"1001", 1}, {2, 2}}), "", "{\n\t[2]=2,\n\t[\"1001\"]=1,\n}"},
      {Value::Table({{"q", "\"\\"}}), "", "{\n\tq=\"\\\"\\\\\",\n}"},
  };
  // The indent goes before the inner lines and the closing brace but not before the opening one,
  // since the caller has already written the start of that line.
  for (const auto& c : cases) EXPECT_EQ(game::g_fnSerializeTableToStr(c.value, c.indent), c.text);
}

// A later entry for a key replaces the earlier one, and nil removes it: {a=1,a=nil,b=nil} is an
// empty table. The key [2e0] is key 2 again, so 4 replaces 2. Digits too long for a 64-bit integer
// become a real, but a number beyond the range of reals is refused.
TEST(RecordText, ReaderTakesExactlyTheForm) {
  struct Case {
    std::string text;
    std::optional<Value> value;
  };
  const Case cases[] = {
      {" { a = 1 , [2] = \"x\" } ", Value::Table({{"a", 1}, {2, "x"}})},
      {"{a=1}", Value::Table({{"a", 1}})},  // the last comma is optional
      {"{a=1,a=2,}", Value::Table({{"a", 2}})},
      {"{a=1,a=nil,b=nil}", Value::Table()},
      {"{[1]=1,[2]=2,[-1.5]=3,[2e0]=4}", Value::Table({{1, 1}, {2, 4}, {*game::ValueKey::Real(-1.5), 3}})},
      {"{t=true,f=false}", Value::Table({{"t", true}, {"f", false}})},
      {"-7", Value(-7)},
      {"1E+2", Value(100.0)},
      {"99999999999999999999", Value(1e20)},
      {"\"a\\qb\"", Value("a\\qb")},  // a backslash before another character stays
      {"nil", Value()},
      {"", std::nullopt},
      {"{", std::nullopt},
      {"{a=1", std::nullopt},
      {"{a=1 b=2}", std::nullopt},
      {"{1}", std::nullopt},  // a positional entry without key
      {"{a=foo}", std::nullopt},
      {"{a=}", std::nullopt},
      {"{[1=2}", std::nullopt},
      {"{[true]=1}", std::nullopt},
      {"{[a]=1}", std::nullopt},
      {"\"open", std::nullopt},
      {"\"a\\\"", std::nullopt},
      {"1 2", std::nullopt},
      {"1.", std::nullopt},
      {".5", std::nullopt},
      {"--1", std::nullopt},
      {"1e999", std::nullopt},
      {"{a=1e999}", std::nullopt},
      {"{[1e999]=1}", std::nullopt},
      {"return {}", std::nullopt},
      {"{a=function() end}", std::nullopt},
  };
  // The text nil reads as a present nil value, which is different from the missing result of a
  // failed read.
  for (const auto& c : cases) EXPECT_EQ(Read(c.text), c.value) << c.text;
}

TEST(RecordText, NestingIsBoundedAndHostileDepthFailsCleanly) {
  std::string ok = "1";
  // Wraps the number in exactly `kMaxDepth` tables, the deepest text still accepted; one more
  // layer must fail with the depth message.
  for (int i = 0; i < game::record_text::kMaxDepth; ++i) ok = "{a=" + ok + "}";
  EXPECT_TRUE(Read(ok));
  game::record_text::Error error;
  EXPECT_FALSE(game::record_text::Parse("{a=" + ok + "}", &error));
  EXPECT_EQ(error.what, "tables nested too deeply");
  std::string hostile;
  // The braces are never closed, so this could not be read at any limit. What counts is that the
  // reader gives up early and returns without recursing 200000 levels.
  for (int i = 0; i < 200000; ++i) hostile += "{a=";
  EXPECT_FALSE(Read(hostile));
}

TEST(RecordText, UnreadableTextGivesOneConsoleLine) {
  engine::Engine eng({});
  EXPECT_FALSE(game::g_fnDeSerializeStrToTable("{a=1 b=2}"));
  // The byte offset counts from 0 and points past the blank at the unexpected "b": { is 0, a is 1,
  // = is 2, 1 is 3, the blank 4.
  EXPECT_THAT(eng.console().Lines(), ElementsAre("record text not read: \",\" or \"}\" expected at byte 5"));
  EXPECT_TRUE(game::deserialize_table("{a=1}"));
  // The count is still the one line from the failure, so a successful read writes nothing.
  EXPECT_EQ(eng.console().Count(), 1u);
}

// The class registry is shared by the whole program, so the one name registered here is cleared
// again for later tests.
class RecordClasses : public ::testing::Test {
 protected:
  RecordClasses() { game::g_record_classes().Register("CHero"); }
  ~RecordClasses() override { game::g_record_classes().Clear(); }
  // Follows the keys down from `v` and returns a reference into it, so `v` must stay alive. Each
  // step has to exist and be a table, as nothing is checked on the way; an empty path gives the
  // outer table.
  static const ValueTable& At(const Value& v, std::initializer_list<const char*> path) {
    const ValueTable* t = v.AsTable();
    for (const char* key : path) t = t->Get(key).AsTable();
    return *t;
  }
  engine::Engine eng_{{}};
};

// `deserialize` goes below a table only if that table has a `_type_name`. The name need not be
// registered: "odd" gets no class itself, yet the "toy" inside it does. "bag" has no such field,
// so "inner" is left as a plain table.
TEST_F(RecordClasses, OnlyRegisteredNamesRestoreAndDeserializeGoesDownThroughClassedTables) {
  const std::string text = game::serialize_table(Value::Table({
      {"_type_name", "CHero"},
      {"pet", Value::Table({{"_type_name", "CHero"}, {"toy", Value::Table({{"_type_name", "CHero"}})}})},
      {"bag", Value::Table({{"inner", Value::Table({{"_type_name", "CHero"}})}})},
      {"odd", Value::Table({{"_type_name", "CRunAnything"}, {"toy", Value::Table({{"_type_name", "CHero"}})}})},
  }));
  auto v = game::deserialize(text);
  ASSERT_TRUE(v);
  EXPECT_EQ(At(*v, {}).record_class(), "CHero");
  EXPECT_EQ(At(*v, {"pet"}).record_class(), "CHero");
  EXPECT_EQ(At(*v, {"pet", "toy"}).record_class(), "CHero");
  EXPECT_EQ(At(*v, {"bag", "inner"}).record_class(), "");  // below a plain table
  EXPECT_EQ(At(*v, {"odd"}).record_class(), "");          // no such class
  EXPECT_EQ(At(*v, {"odd", "toy"}).record_class(), "CHero");
  EXPECT_EQ(At(*v, {"pet"}).Get("_type_name"), Value("CHero"));  // the read fields stay

  // This function visits the tables below plain ones too, so "inner" now gets its class, while
  // "bag" still has none to get.
  Value all = game::g_fnInstanceTableToObject(*game::deserialize_table(text));
  EXPECT_EQ(At(all, {"bag", "inner"}).record_class(), "CHero");
  EXPECT_EQ(At(all, {"bag"}).record_class(), "");

  // A plain outer table stops deserialize at once.
  auto plain = game::deserialize("{pet={_type_name=\"CHero\"}}");
  EXPECT_EQ(At(*plain, {"pet"}).record_class(), "");
}

struct FormulaCase {
  const char* text;
  std::optional<Value> value;
};

// Power groups from the right and binds tighter than a leading minus: 2^3^2 is 2^9 = 512, and -2^2
// is -4. Power and division give reals even for whole results, so 6/2 is 3.0. The remainder takes
// the sign of the divisor: -7%3 is 2 and 7%-3 is -2. Integer sums wrap around at 64 bits, and the
// smallest integer % -1 is 0, a case C++ itself leaves undefined.
TEST(RunScriptStr, ComputesTheFormulaGrammar) {
  engine::Engine eng({});
  const FormulaCase cases[] = {
      {"return 1+2*3", Value(7)},
      {"return (1+2)*3", Value(9)},
      {"return 2^3^2", Value(512.0)},
      {"return 7/2", Value(3.5)},
      {"return 6/2", Value(3.0)},
      {"return 10-2-3", Value(5)},
      {"return -2^2", Value(-4.0)},
      {"return 2^-1", Value(0.5)},
      {"return - -3", Value(3)},
      {"return 7%3", Value(1)},
      {"return -7%3", Value(2)},
      {"return 7%-3", Value(-2)},
      {"return 5.5%2", Value(1.5)},
      {"return -5.5%2", Value(0.5)},
      {"return 1e2+1", Value(101.0)},
      {"return 1.5e+3*2", Value(3000.0)},
      {"\n return\t2 * ( 3 + 4 ) \n", Value(14)},
      {"return 9223372036854775807+1", Value(static_cast<long long>(std::numeric_limits<int64_t>::min()))},
      {"return -9223372036854775807-1", Value(static_cast<long long>(std::numeric_limits<int64_t>::min()))},
      {"return (-9223372036854775807-1)%-1", Value(0)},
  };
  for (const auto& c : cases) EXPECT_EQ(game::g_RunScriptStr(c.text), c.value) << c.text;
  // One check after the loop is enough, because no formula that works may write a line.
  EXPECT_EQ(eng.console().Count(), 0u);
}

// Positions count characters from 1, and one past the end means the text ran out: "return 1+" has
// 9 characters and fails at 10. A zero divisor is reported where the divisor starts, 12 in "return
// 1.5/0.0", but a result that is not finite just after the operation, 14 in "return 2^2000".
TEST(RunScriptStr, WhatIsNotAFiniteFormulaGivesNothingAndFourLines) {
  engine::Engine eng({});
  struct Case {
    const char* text;
    const char* why;
  };
  const Case cases[] = {
      {"return 1+", "unexpected end of the formula at character 10"},
      {"return", "unexpected end of the formula at character 7"},
      {"1+2", "\"return\" expected at character 1"},
      {"returnx 1", "\"return\" expected at character 7"},
      {"return 1/0", "division by zero at character 10"},
      {"return 1.5/0.0", "division by zero at character 12"},
      {"return 1%0", "division by zero at character 10"},
      {"return 0^-1", "the result is not a finite number at character 12"},
      {"return (-8)^0.5", "the result is not a finite number at character 16"},
      {"return 2^2000", "the result is not a finite number at character 14"},
      {"return 1e308*10", "the result is not a finite number at character 16"},
      {"return 1e999", "not a finite number at character 8"},
      {"return (1", "unexpected end of the formula at character 10"},
      {"return 1)", "unexpected symbol at character 9"},
      {"return x", "unexpected symbol at character 8"},
      {"return 1 2", "unexpected symbol at character 10"},
      {"return 1.", "unexpected symbol at character 8"},
      {"return os.exit()", "unexpected symbol at character 8"},
      {"return +1", "unexpected symbol at character 8"},
  };
  for (const auto& c : cases) {
    // Each case must produce exactly its own four lines, so those of the previous one have to go
    // first.
    eng.console().Clear();
    EXPECT_EQ(game::g_RunScriptStr(c.text), std::nullopt) << c.text;
    EXPECT_THAT(eng.console().Lines(),
                ElementsAre("error load fail start !!!!!!", std::string("error load fail ScriptStr =\t") + c.text,
                            std::string("error load fail ErrorMsg =\t") + c.why, "error load fail end !!!!!!"))
        << c.text;
  }
}

// Brackets, repeated minus signs and chains of ^ are three separate ways for the parser to go
// deeper, so each needs the limit. The chain counts because ^ groups from the right.
TEST(RunScriptStr, HostileNestingFailsWithoutExhaustingTheStack) {
  const std::string deep = "return " + std::string(100000, '(') + "1" + std::string(100000, ')');
  const std::string minus = "return " + std::string(100000, '-') + "1";
  std::string powers = "return 1";
  for (int i = 0; i < 100000; ++i) powers += "^1";
  for (const auto& text : {deep, minus, powers}) {
    game::record_text::Error error;
    EXPECT_FALSE(game::record_text::Compute(text, &error));
    EXPECT_EQ(error.what, "nested too deeply");
  }
  // Moderate nesting of 50 brackets still has to compute.
  EXPECT_EQ(game::record_text::Compute("return " + std::string(50, '(') + "2" + std::string(50, ')')), Value(2));
}

// Display formulas have no `return`, no % and no ^, and they compute in reals throughout. The
// first row is 5000 * (1000 + 250) / 1000 = 6250.
TEST(DisplayFormula, ComputesRealsOverIdOperandsOrSaysWhereItFailed) {
  // Stands in for the lookup of an id's number. An empty result means the id is unknown and fails
  // the formula with "no property 999", whereas id 7 is known and gives 0, which fails only as a
  // divisor.
  const game::record_text::OperandFn operand = [](int64_t id) -> std::optional<double> {
    if (id == 1112) return 5000;
    if (id == 1114) return 250;
    if (id == 7) return 0;
    return std::nullopt;
  };
  struct Case {
    const char* text;
    std::optional<double> value;
    const char* why;
  };
  const Case cases[] = {
      {"<1112> * (1000 + <1114>) / 1000", 6250, ""},
      {" <1112>+<1114>*2 ", 5500, ""},
      {"-<1114> - -1", -249, ""},
      {"5 / 2", 2.5, ""},
      {"12 - 3 - 4", 5, ""},
      {"<1112> / <7>", std::nullopt, "division by zero"},
      {"<999>", std::nullopt, "no property 999"},
      {"<11a2>", std::nullopt, "\"<11a2>\" is no id"},
      {"<1112", std::nullopt, "\"<\" without \">\""},
      {"return <1112>", std::nullopt, "unexpected symbol"},
      {"<1112> % 3", std::nullopt, "unexpected symbol"},
      {"2 ^ 3", std::nullopt, "unexpected symbol"},
      {"", std::nullopt, "unexpected end of the formula"},
  };
  for (const Case& c : cases) {
    // A new error object for each row, so that the empty text expected on success cannot be hidden
    // by an earlier failure.
    game::record_text::Error error;
    EXPECT_EQ(game::record_text::ComputeWith(c.text, operand, &error), c.value) << c.text;
    EXPECT_EQ(error.what, c.why) << c.text;
  }
}

}  // namespace
