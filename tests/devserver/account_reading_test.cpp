// Reading an account description: work that grows with its size alone, however it nests or
// however long its keys, reasons that show a bounded part of a key or value, and the NUL bytes
// that would end a name or a text early.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "support/allocation_count.h"
#include "support/temp_dir.h"
#include "tools/devserver/account.h"

namespace {

using namespace ::testing;

constexpr std::size_t kMegabyte = 1u << 20;

std::string Objects(std::size_t n) {
  std::string list = "[";
  for (std::size_t i = 0; i < n; ++i) list += i ? ",{}" : "{}";
  return list + "]";
}

// levels objects nested, each under a key of key_size bytes: {"kkk": {"kkk": ... {}}}.
std::string Nested(std::size_t levels, std::size_t key_size) {
  std::string text;
  for (std::size_t i = 0; i < levels; ++i) text += "{\"" + std::string(key_size, static_cast<char>('a' + i % 26)) + "\":";
  return text + "{}" + std::string(levels, '}');
}

// Bytes the reading allocates beside the text's own size; the description is refused at its
// first unknown key once read whole.
std::size_t AllocatedBytes(const std::string& text) {
  std::string error;
  test_support::AllocationCount count;
  EXPECT_FALSE(devserver::ParseAccount(text, ".", &error));
  EXPECT_THAT(error, HasSubstr("is not a key of the description"));
  return count.bytes();
}

// A list of many objects once took time by the square of its length (every object's end scanned
// its parent), and a long key or deep nesting memory by the square of its depth (every level copied
// its parent's path).
TEST(DevServerAccountReading, TimeAndMemoryGrowWithTheDescriptionsSizeAlone) {
  const std::string many = "{\"x\": " + Objects(200000) + "}";
  const auto start = std::chrono::steady_clock::now();
  const std::size_t many_bytes = AllocatedBytes(many);
  // A generous bound: the square of the length took 15 seconds.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_LT(many_bytes, 100 * many.size());

  // One long key above 100,000 objects costs the key a few times (the parser's buffers grow by
  // doubling), not once an object.
  const std::string short_key = "{\"k\": " + Objects(100000) + "}";
  const std::string long_key = "{\"" + std::string(kMegabyte, 'k') + "\": " + Objects(100000) + "}";
  EXPECT_LT(AllocatedBytes(long_key), AllocatedBytes(short_key) + 16 * kMegabyte);

  // Levels of long keys cost each key a few times, not once a level below it.
  const std::string deep = Nested(24, kMegabyte);
  EXPECT_LT(AllocatedBytes(deep), 4 * deep.size());
}

// A reason shows at most kShownChars characters of a key or a value, escaped as JSON escapes
// them, and cut at a character, never inside one.
TEST(DevServerAccountReading, AReasonShowsABoundedPartOfAKeyOrValue) {
  const std::string long_key(5000, 'k'), cut_key = std::string(61, 'k') + "...";
  std::string accents;
  for (int i = 0; i < 100; ++i) accents += "\xC3\xA9";
  std::string cut_accents;
  for (int i = 0; i < 61; ++i) cut_accents += "\xC3\xA9";
  const struct {
    std::string json;
    std::string reason;
  } cases[] = {
      {"{\"" + long_key + "\": 1}", "\"" + cut_key + "\" is not a key of the description"},
      {"{\"" + accents + "\": 1}", "\"" + cut_accents + "...\" is not a key of the description"},
      {"{\"a\\\"b\\n\\u0000\": 1}", R"("a\"b\n\u0000" is not a key of the description)"},
      {std::string(64, 'k').insert(0, "{\"").append("\": 1}"), "\"" + std::string(64, 'k') + "\" is not a key"},
      {R"({"rules": [{"on": "C2S_ENTER_MAP", "match": {")" + long_key + R"(": 1, ")" + long_key + R"(": 2}}]})",
       "\"rules[0].match." + cut_key + "\" appears twice in its object"},
      {R"({"rules": [{"on": ")" + long_key + R"("}]})",
       "\"rules[0].on\": \"" + std::string(59, 'k') + "...\" names no message of the binding table"},
      {R"({"rules": [{"on": "C2S_ENTER_MAP", "send": [{"id": "S2C_MAP_LIST_RESP", "record": {")" + long_key +
           R"(": 1}}]}]})",
       "\"rules[0].send[0].record." + cut_key + "\" is no field of CProtoLogic2ClientMapListResp"},
      {R"({"pushes": [{"id": "S2C_EVENT_TRACKER", "cut_after": ")" + long_key + R"("}]})",
       "\"pushes[0].cut_after\": " + cut_key + " is no field of CProtoS2CEventTracker"},
      {R"({"gate": {"challenge": "LOGIN_2_CLIENT_CONNECT_RESP", "challenge_field": ")" + long_key +
           R"(", "answer": "CLIENT_2_LOGIN_LOGIN", "answer_field": "Parm4", "refusal": {}}})",
       "\"gate.challenge_field\": " + cut_key + " is no field of CProtoLogin2ClientSessionCreated"},
      {R"({"rules": [{"on": "C2S_QUERY_ROLE_LIST_INFO", "each": {"ids": ")" + long_key +
           R"(", "from": "players", "key": "RoleID"}}]})",
       "\"rules[0].each.ids\": " + cut_key + " is no 64-bit id field of CProtoC2SQuerryRoleListInfo"},
      {R"({"enter": {"id": "LOGIC_2_CLIENT_ENTER_RESP", "reply": {"RoleID": ")" + long_key + R"("}}})",
       "\"enter.reply.RoleID\": \"" + std::string(59, 'k') + "...\" is not a whole number"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(devserver::ParseAccount(c.json, ".", &error));
    EXPECT_THAT(error, HasSubstr(c.reason)) << c.json.substr(0, 200);
  }
}

// The system reads a file name up to its first NUL: a name that holds one would open another file
// than it names, so it is refused, and the reason shows the whole name, the NUL escaped.
TEST(DevServerAccountReading, AFileNameHoldingANulIsRefusedWithItsWholeReason) {
  test_support::TempDir dir;
  dir.Write("inside.txt", "inside");
  dir.Write("shared.json", R"({"rules": []})");
  const struct {
    std::string json;
    std::string reason;
  } cases[] = {
      {R"({"enter": {"id": "LOGIC_2_CLIENT_ENTER_RESP"},
           "pushes": [{"id": "S2C_SYN_PLAYER_ALLIANCE", "record": {"AllianceName": {"file": "inside.txt\u0000.json"}}}]})",
       R"("pushes[0].record.AllianceName.file": "inside.txt\u0000.json" is no file name: it holds a NUL)"},
      {R"({"enter": {"id": "LOGIC_2_CLIENT_ENTER_RESP", "tables": [{"file": "a.wov", "path": "inside.txt\u0000x"}]}})",
       R"("enter.tables[0].path": "inside.txt\u0000x" is no file name: it holds a NUL)"},
      {R"({"include": ["shared.json\u0000"]})", R"("include[0]": "shared.json\u0000" is no file name: it holds a NUL)"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(devserver::ParseAccount(c.json, dir.path(), &error)) << c.json;
    EXPECT_EQ(error, c.reason);
  }
}

// The parser would take a NUL for the end of the text and read what stands before it as the whole
// description.
TEST(DevServerAccountReading, ADescriptionFollowedByANulIsRefused) {
  const std::string fine = R"({"server_id": 3})";
  std::string error;
  ASSERT_TRUE(devserver::ParseAccount(fine, ".", &error)) << error;
  const struct {
    std::string text;
    std::string reason;
  } cases[] = {
      {fine + std::string(1, '\0') + R"({"server_id": 4})", "syntax error at line 1, column 17"},
      {fine + std::string(1, '\0'), "syntax error at line 1, column 17"},
      {"{\n\"server_id\": 3}\n" + std::string(1, '\0') + "x", "syntax error at line 3, column 1"},
      {std::string("{\"server_id\": \0 3}", 18), "syntax error at line 1, column 15"},
      {std::string("{\"server_\0id\": 3}", 17), "syntax error at line 1, column 10"},
  };
  for (const auto& c : cases) {
    error.clear();
    EXPECT_FALSE(devserver::ParseAccount(c.text, ".", &error));
    EXPECT_EQ(error, c.reason);
  }
  test_support::TempDir dir;
  dir.Write("account.json", cases[0].text);
  EXPECT_FALSE(devserver::LoadAccount(dir / "account.json", &error));
  EXPECT_EQ(error, "cannot read " + (dir / "account.json").string() + ": syntax error at line 1, column 17");
}

}  // namespace
