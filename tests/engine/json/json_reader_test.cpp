// The JSON reader: typed members, exact 64-bit integers, and refusal of bad, deep or huge texts.
#include "engine/json/json_reader.h"

#include "engine/net/stream.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

TEST(JsonReader, MembersReadByKindAnd64BitIntegersStayExact) {
  // 9223372036854775807 is 2^63 - 1. A double would round it to 2^63, so the exact check below
  // holds only if integers are not read by way of a double.
  auto doc = engine::JsonDocument::Parse(
      R"({"NameParam":[{"NameType":3,"N64Param1":9223372036854775807,"LanguageKey":"k"}],"U":4294967295,"Neg":-5,"F":1.5})");
  ASSERT_TRUE(doc);
  const engine::JsonValue root = doc->Root();
  auto names = root.Array("NameParam");
  ASSERT_TRUE(names);
  ASSERT_EQ(names->Size(), 1u);
  auto first = names->At(0);
  ASSERT_TRUE(first && first->IsObject());
  EXPECT_EQ(first->Int32("NameType"), 3);
  EXPECT_EQ(first->Int64("N64Param1"), INT64_MAX);
  EXPECT_EQ(first->Text("LanguageKey"), "k");
  EXPECT_EQ(root.UInt32("U"), 4294967295u);
  // 4294967295 is 2^32 - 1: it fits an unsigned 32-bit integer but is past 2147483647, the largest
  // signed one. A value that does not fit reads as nothing, it is not wrapped or clamped.
  EXPECT_EQ(root.Int32("U"), std::nullopt) << "out of range";
  EXPECT_EQ(root.UInt32("Neg"), std::nullopt);
  EXPECT_EQ(root.Int64("F"), std::nullopt) << "a fraction is no integer";
  EXPECT_EQ(root.Text("NameParam"), std::nullopt);
  EXPECT_EQ(root.Object("Missing"), std::nullopt);
  // An index at the size, here 1 in an array of 1, gives nothing instead of failing.
  EXPECT_EQ(names->At(1), std::nullopt);
}

TEST(JsonReader, AnObjectsMembersComeInOrderAndUnsignedIntegersReadTo64Bits) {
  auto doc = engine::JsonDocument::Parse(
      R"({"Max":18446744073709551615,"Past":18446744073709551616,"Neg":-1,"Nothing":null,"In":{"A":"x"}})");
  ASSERT_TRUE(doc);
  const engine::JsonValue root = doc->Root();
  std::vector<std::string> names;
  for (const auto& [name, value] : root.Members()) names.emplace_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"Max", "Past", "Neg", "Nothing", "In"}));
  const auto members = root.Members();
  // Max is 2^64 - 1 and Past is one more. Past is still valid JSON, so the document parses and
  // only the integer read refuses it.
  EXPECT_EQ(members[0].second.AsUInt64(), UINT64_MAX);
  EXPECT_EQ(members[1].second.AsUInt64(), std::nullopt) << "past 64 bits";
  EXPECT_EQ(members[2].second.AsUInt64(), std::nullopt) << "below zero";
  EXPECT_TRUE(members[3].second.IsNull());
  EXPECT_FALSE(members[4].second.IsNull());
  EXPECT_EQ(members[4].second.Members().size(), 1u);
  EXPECT_TRUE(members[4].second.Members()[0].second.AsText() == "x");
  EXPECT_TRUE(root.Array("Missing") == std::nullopt);
  // Asking a value for parts its kind lacks gives an empty answer, so callers need not test the
  // kind first.
  EXPECT_TRUE(members[0].second.Members().empty()) << "a number has no members";
}

TEST(JsonReader, BadDeepOrHugeTextsAreRefusedWithAReason) {
  std::string error;
  // The four texts fail for different reasons: no value at all, an object that breaks off, nothing
  // to read, and 100 nested arrays, which is past the depth limit.
  for (const std::string& text : {std::string("not json"), std::string("{\"a\":"), std::string(""),
                                 std::string(100, '[') + std::string(100, ']')}) {
    error.clear();
    EXPECT_EQ(engine::JsonDocument::Parse(text, &error), nullptr) << text;
    EXPECT_FALSE(error.empty());
  }
  // Brackets inside strings do not count as nesting.
  EXPECT_NE(engine::JsonDocument::Parse("{\"a\":\"" + std::string(200, '[') + "\"}"), nullptr);
  // Blanks alone would be refused as no document. The reason expected here is the length, so that
  // test comes first.
  const std::string huge(engine::wire_limits::kMaxBigStrBytes + 1, ' ');
  EXPECT_EQ(engine::JsonDocument::Parse(huge, &error), nullptr);
  EXPECT_EQ(error, "the text is longer than a BIGSTR field");
}

// What may start a document goes to the parser; anything else fails as no document.
TEST(JsonReader, OnlyTextsThatStartAsAValueParse) {
  struct Case {
    std::string text;
    bool parses;
  };
  // A leading byte order mark is skipped, but only when all three bytes are there and a value
  // follows. Blanks are the four that JSON names, so a vertical tab is refused.
  const Case cases[] = {
      {"\xEF\xBB\xBF {\"a\":1}", true}, {" \t\r\n[1]", true}, {"\"text\"", true}, {"-3", true},
      {"7", true},  {"true", true}, {"false", true}, {"null", true}, {"\xEF\xBB\xBF", false},
      {" \n ", false}, {"Meet at the gate", false}, {"\xEF\xBB{}", false}, {"\v{}", false},
      {"tru", false}, {"{\"NameParam\":[}", false},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto doc = engine::JsonDocument::Parse(c.text, &error);
    EXPECT_EQ(doc != nullptr, c.parses) << c.text;
    // A text that parses must leave the error empty, and one that fails must fill it; both
    // directions are checked at once.
    EXPECT_EQ(error.empty(), c.parses) << c.text;
    if (!c.parses) {
      EXPECT_EQ(error, "the text is no JSON document") << c.text;
    }
  }
}

// The grammar the reader accepts, case by case: strict JSON, valid UTF-8 only, finite numbers.
TEST(JsonReader, AcceptsStrictJsonOnly) {
  // The text is a std::string, not a character pointer, because some cases hold zero bytes and
  // would otherwise be cut at the first one.
  struct Case {
    std::string text;
    bool parses;
  };
  // Numbers have to be finite as doubles, whose largest value is about 1.8e308: 1e999 and 400
  // nines are refused, thirty digits pass, and 1e-999 passes because it merely shrinks towards
  // zero. An escaped zero is allowed in a string while a raw control byte is not. The text cut to
  // 5 bytes ends before its bracket: it is an object, then a blank, a zero byte and a blank, and
  // it parses.
  const Case cases[] = {
      {R"({"a":[1,2,{"b":null}],"c":true,"d":false})", true},
      {R"( { "a" : [ ] , "b" : { } } )", true},
      {"[1,]", false}, {"{\"a\":1,}", false}, {"[1 2]", false}, {"{\"a\" 1}", false}, {"{1:2}", false},
      {"[1]]", false}, {"[1] x", false}, {"{}{}", false}, {"[", false}, {"{\"a\":1", false},
      {"01", false}, {"-", false}, {"-01", false}, {"1.", false}, {".5", false}, {"+1", false},
      {"1e", false}, {"1e+", false}, {"1.5e-3", true}, {"-0", true}, {"1E9", true},
      {"1e999", false}, {"-1e999", false}, {"1e-999", true},
      {"123456789012345678901234567890", true}, {std::string(400, '9'), false},
      {"nul", false}, {"truex", false}, {"NaN", false}, {"[true,false,null]", true},
      {"\"a\tb\"", false}, {std::string("\"a\0b\"", 5), false}, {"\"\x7F\"", true},
      {"\"\\u00e9\\n\\\"\\\\\\/\\b\\f\\r\\t\"", true}, {"\"\\x\"", false}, {"\"\\u12\"", false},
      {"\"\\uD83D\\uDE00\"", true}, {"\"\\uD83D\"", false}, {"\"\\uD83Dx\"", false}, {"\"\\uDE00\"", false},
      {"\"\\uD83D\\u0041\"", false}, {"\"\\u0000\"", true},
      {"\"\xC3\xA9\"", true}, {"\"\xE2\x82\xAC\"", true}, {"\"\xF0\x9F\x98\x80\"", true}, {"\"\xF4\x8F\xBF\xBF\"", true},
      {"\"\xC3\"", false}, {"\"\xC0\xAF\"", false}, {"\"\xC1\xBF\"", false}, {"\"\xE0\x80\xAF\"", false},
      {"\"\xED\xA0\x80\"", false}, {"\"\xF0\x80\x80\xAF\"", false}, {"\"\xF4\x90\x80\x80\"", false},
      {"\"\xF5\x80\x80\x80\"", false}, {"\"\x80\"", false}, {"\"\xFF\"", false}, {"\"\xE2\x82\"", false},
      {"[\"\xE2\x82\xAC\" ]", true}, {"\"unterminated", false},
      {std::string("{} \0 ]", 5), true}, {std::string("[1,\0]", 5), false},
  };
  // The refused byte sequences each break a UTF-8 rule: C0 AF, E0 80 AF and F0 80 80 AF spell a
  // character longer than needed, ED A0 80 is a surrogate, F4 90 80 80 lies past U+10FFFF, and
  // others are a lone continuation byte or a sequence that breaks off.
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(engine::JsonDocument::Parse(c.text, &error) != nullptr, c.parses) << c.text;
    if (!c.parses) {
      EXPECT_EQ(error, "the text is no JSON document") << c.text;
    }
  }
}

TEST(JsonReader, NestingStopsAtTheLimit) {
  const std::size_t limit = engine::kMaxJsonDepth;
  // The limit is inclusive: exactly that many open brackets parse, and one more pair around them
  // is refused further down.
  const std::string deepest = std::string(limit, '[') + std::string(limit, ']');
  EXPECT_NE(engine::JsonDocument::Parse(deepest), nullptr);
  // Objects use up depth just as arrays do. The innermost one holds the number 1, which adds no
  // level.
  const std::string objects = [&] {
    std::string t;
    for (std::size_t i = 0; i < limit; ++i) t += "{\"a\":";
    return t + "1" + std::string(limit, '}');
  }();
  EXPECT_NE(engine::JsonDocument::Parse(objects), nullptr);
  std::string error;
  EXPECT_EQ(engine::JsonDocument::Parse("[" + deepest + "]", &error), nullptr);
  EXPECT_EQ(error, "the document nests too deep");
  // A text that breaks off before its depth shows is too deep all the same.
  EXPECT_EQ(engine::JsonDocument::Parse(std::string(limit + 1, '['), &error), nullptr);
  EXPECT_EQ(error, "the document nests too deep");
  // A zero byte does not end the count: the braces behind it still make the text too deep.
  EXPECT_EQ(engine::JsonDocument::Parse(std::string("1\0", 2) + std::string(limit + 1, '{'), &error), nullptr);
  EXPECT_EQ(error, "the document nests too deep");
  // The stray bracket is the fault here. The opening ones after it reach the limit without passing
  // it, so the depth is not blamed.
  EXPECT_EQ(engine::JsonDocument::Parse("]" + std::string(limit, '['), &error), nullptr);
  EXPECT_EQ(error, "the text is no JSON document");
  // The brackets past a fault count from the depth the parser had reached, and a string counts
  // as the brackets tell it, whatever the parser made of its escapes.
  const std::string opens(limit + 1, '[');
  // In the first case the fault comes at depth limit - 1 and two more brackets make limit + 1,
  // which is too deep; with one more, in the second, the count stops at the limit. In the third
  // the depth is back at 0 before the fault, so limit + 1 new brackets are needed. In the fourth
  // the string closes before the brackets and they count; in the fifth it stays open and they are
  // only text. In the last, an escaped quote does not close the string.
  const struct {
    std::string text;
    const char* error;
  } faults[] = {
      {std::string(limit - 1, '[') + "1,x[[", "the document nests too deep"},
      {std::string(limit - 1, '[') + "1,x[", "the text is no JSON document"},
      {deepest + "x" + opens, "the document nests too deep"},
      {R"(["\u1")" + opens, "the document nests too deep"},
      {R"(["\u1)" + opens, "the text is no JSON document"},
      {R"([")" + opens + R"(",x])", "the text is no JSON document"},
      {R"({")" + opens + R"(":x})", "the text is no JSON document"},
      {R"(["a\")" + opens + R"(",x)", "the text is no JSON document"},
  };
  for (const auto& c : faults) {
    EXPECT_EQ(engine::JsonDocument::Parse(c.text, &error), nullptr) << c.text;
    // The error is not cleared between the cases, so each refusal has to replace the text of the
    // one before.
    EXPECT_EQ(error, c.error) << c.text;
  }
}

// An escape is written out as UTF-8 of the length its code point takes, at every edge of a length,
// and a surrogate pair takes low halves from U+DC00 to U+DFFF only.
TEST(JsonReader, EscapesBecomeUtf8OfTheLengthTheirCodePointTakes) {
  // One byte reaches to U+007F, two to U+07FF, three to U+FFFF, and four take the rest. A pair
  // adds its two ten-bit halves to 0x10000: D800 DC00 gives U+10000, and DBFF DFFF gives 0x10000 +
  // 0xFFC00 + 0x3FF = U+10FFFF, the last code point. Cases with no expected text must be refused.
  const struct {
    const char* escape;
    std::optional<std::string> read;
  } cases[] = {
      {R"(\u007F)", "\x7F"},
      {R"(\u0080)", "\xC2\x80"},
      {R"(\u07FF)", "\xDF\xBF"},
      {R"(\u0800)", "\xE0\xA0\x80"},
      {R"(\uD7FF)", "\xED\x9F\xBF"},
      {R"(\uE000)", "\xEE\x80\x80"},
      {R"(\uFFFF)", "\xEF\xBF\xBF"},
      {R"(\uD800\uDC00)", "\xF0\x90\x80\x80"},
      {R"(\uDBFF\uDFFF)", "\xF4\x8F\xBF\xBF"},
      {R"(\uD800\uDBFF)", std::nullopt},
      {R"(\uD800\uE000)", std::nullopt},
      {R"(\uDC00)", std::nullopt},
      {R"(\uDFFF)", std::nullopt},
  };
  for (const auto& c : cases) {
    // The escape comes from a raw string, so the backslash reaches the parser, which has to do the
    // decoding.
    const auto doc = engine::JsonDocument::Parse(std::string(R"({"s":")") + c.escape + "\"}");
    if (!c.read) {
      EXPECT_EQ(doc, nullptr) << c.escape;
      continue;
    }
    ASSERT_NE(doc, nullptr) << c.escape;
    EXPECT_EQ(doc->Root().Text("s"), *c.read) << c.escape;
  }
}

TEST(JsonReader, ValuesReadAsWritten) {
  auto doc = engine::JsonDocument::Parse(
      R"({"s":"\u00e9\uD83D\uDE00\n\"\/","k":1,"k":"last","z":"a\u0000b","m0":-0,"min":-9223372036854775808,)"
      R"("over":9223372036854775808,"u64":18446744073709551615,"huge":123456789012345678901234567890,"e":1e2,)"
      R"("list":[7,"x",[8],{"y":9}],"":5})");
  ASSERT_TRUE(doc);
  const engine::JsonValue root = doc->Root();
  EXPECT_EQ(root.Text("s"), "\xC3\xA9\xF0\x9F\x98\x80\n\"/");
  EXPECT_EQ(root.Text("k"), "last") << "a repeated member reads as its last value";
  // The last k is a text and hides the number before it: the lookup does not fall back to an
  // earlier member whose kind would fit.
  EXPECT_EQ(root.Int64("k"), std::nullopt);
  EXPECT_EQ(root.Text("z"), std::string("a\0b", 3));
  // Names are compared with their full length, so z followed by a zero byte is not the member z.
  EXPECT_EQ(root.Text(std::string_view("z\0", 2)), std::nullopt);
  EXPECT_EQ(root.Int64("m0"), 0);
  EXPECT_EQ(root.Int64("min"), INT64_MIN);
  EXPECT_EQ(root.Int32("min"), std::nullopt);
  // The value is 2^63, one past the largest signed 64-bit integer, while -2^63 above is just in
  // range.
  EXPECT_EQ(root.Int64("over"), std::nullopt);
  EXPECT_EQ(root.Int64("u64"), std::nullopt);
  EXPECT_EQ(root.UInt32("u64"), std::nullopt);
  EXPECT_EQ(root.Int64("huge"), std::nullopt);
  // 1e2 equals 100, but the way it is written decides.
  EXPECT_EQ(root.Int64("e"), std::nullopt) << "an exponent makes no integer";
  // An empty name is a valid member name and is looked up like the rest.
  EXPECT_EQ(root.Int64(""), 5);
  auto list = root.Array("list");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->Size(), 4u);
  EXPECT_EQ(list->At(0)->AsInt64(), 7);
  EXPECT_EQ(list->At(0)->AsText(), std::nullopt);
  EXPECT_EQ(list->At(1)->AsText(), "x");
  EXPECT_TRUE(list->At(2)->IsArray());
  EXPECT_EQ(list->At(2)->At(0)->AsInt64(), 8);
  EXPECT_EQ(list->At(2)->Size(), 1u);
  EXPECT_EQ(list->At(3)->Int32("y"), 9);
  EXPECT_EQ(list->At(3)->Size(), 0u) << "an object has no elements";
  EXPECT_EQ(list->At(1)->Int32("y"), std::nullopt) << "a text has no members";
  EXPECT_EQ(root.Object("list"), std::nullopt);
  EXPECT_EQ(root.Array("s"), std::nullopt);
  EXPECT_FALSE(root.IsArray());
  // A document need not be an object or an array: a lone number between blanks is a root too.
  auto scalar = engine::JsonDocument::Parse(" 42 ");
  ASSERT_TRUE(scalar);
  EXPECT_EQ(scalar->Root().AsInt64(), 42);
  EXPECT_FALSE(scalar->Root().IsObject());
}

}  // namespace

// A string's plain bytes pass in words: whatever byte ends the run, at any place in a word and
// after runs of any length, the string reads as the byte-wise grammar reads it.
TEST(JsonReader, EveryByteThatEndsAPlainRunCountsWhereverItStands) {
  const struct {
    std::string written;  // stands in the string between plain runs
    std::optional<std::string> read;
  } cases[] = {
      {"\\\"", "\""}, {"\\\\", "\\"}, {"\\n", "\n"}, {"\\u00e9", "\xC3\xA9"}, {"\xC3\xA9", "\xC3\xA9"},
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"}, {"\x7F", "\x7F"}, {"~ ", "~ "},
      {"\x1F", std::nullopt}, {std::string(1, '\0'), std::nullopt}, {"\xC3", std::nullopt},
      {"\xFF", std::nullopt}, {"\\x", std::nullopt},
  };
  // Run lengths 0 to 17 put the special byte at every place of an 8-byte word, and past two whole
  // words. The tails of 0, 3 and 9 bytes then end the string at once, within a word, or beyond
  // one.
  for (const auto& c : cases)
    for (std::size_t before = 0; before <= 17; ++before)
      for (std::size_t after : {0u, 3u, 9u}) {
        const std::string head(before, 'a'), tail(after, 'b');
        const std::string text = "{\"s\":\"" + head + c.written + tail + "\"}";
        const auto doc = engine::JsonDocument::Parse(text);
        // A case without a text to read must fail the parse at every position, not only where the
        // byte happens to start a word.
        if (!c.read) {
          EXPECT_EQ(doc, nullptr) << text;
          continue;
        }
        ASSERT_NE(doc, nullptr) << text;
        EXPECT_EQ(doc->Root().Text("s"), head + *c.read + tail) << text;
      }
  // A string that never closes is refused however its run ends.
  for (std::size_t n = 0; n <= 17; ++n) EXPECT_EQ(engine::JsonDocument::Parse("\"" + std::string(n, 'a')), nullptr);
}
