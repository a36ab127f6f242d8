// The JSON reader: typed members, exact 64-bit integers, and refusal of bad, deep or huge texts.
#include "engine/json/json_reader.h"

#include "engine/net/stream.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(JsonReader, MembersReadByKindAnd64BitIntegersStayExact) {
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
  EXPECT_EQ(root.Int32("U"), std::nullopt) << "out of range";
  EXPECT_EQ(root.UInt32("Neg"), std::nullopt);
  EXPECT_EQ(root.Int64("F"), std::nullopt) << "a fraction is no integer";
  EXPECT_EQ(root.Text("NameParam"), std::nullopt);
  EXPECT_EQ(root.Object("Missing"), std::nullopt);
  EXPECT_EQ(names->At(1), std::nullopt);
}

TEST(JsonReader, BadDeepOrHugeTextsAreRefusedWithAReason) {
  std::string error;
  for (const std::string& text : {std::string("not json"), std::string("{\"a\":"), std::string(""),
                                 std::string(100, '[') + std::string(100, ']')}) {
    error.clear();
    EXPECT_EQ(engine::JsonDocument::Parse(text, &error), nullptr) << text;
    EXPECT_FALSE(error.empty());
  }
  // Brackets inside strings do not count as nesting.
  EXPECT_NE(engine::JsonDocument::Parse("{\"a\":\"" + std::string(200, '[') + "\"}"), nullptr);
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
    EXPECT_EQ(error.empty(), c.parses) << c.text;
    if (!c.parses) {
      EXPECT_EQ(error, "the text is no JSON document") << c.text;
    }
  }
}

}  // namespace
