// Every parameter row the game's code reads stands in the sample parameter table, so that no
// read falls back on its default and prints "index not exist". The reads are found in the
// sources: a ZParameterIndex key named in code or as text, and every first argument of
// g_fnGetParameterValue or of the parameter proxy (a row number, a constant or a list of them,
// or the argument of a wrapper whose calls are read in turn). An argument the scan cannot read
// is a fault of its own, so that no read slips past. Each check is a function of the texts, so
// planted sources show it failing; the real tree is checked by the same code.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/table/table.h"
#include "game/login_res/common/parameter_def.h"
#include "support/source_text.h"

namespace {

using namespace ::testing;
using Sources = std::map<std::string, std::string>;

struct Read {
  std::string where;  // file:line
  int64_t row;
};

struct Scan {
  std::vector<Read> reads;
  std::vector<std::string> faults;
};

std::string Trim(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\n");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
}

// The first argument of the call whose opening parenthesis (or bracket) is at open.
std::string FirstArgument(const std::string& text, std::size_t open) {
  const char closer = text[open] == '[' ? ']' : ')';
  int depth = 0;
  for (std::size_t i = open + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
      continue;
    }
    if (c == '(' || c == '[' || c == '{' || c == '<') ++depth;
    if (c == ')' || c == ']' || c == '}' || c == '>') {
      if (depth == 0 && c == closer) return Trim(text.substr(open + 1, i - open - 1));
      --depth;
    }
    if (c == ',' && depth == 0) return Trim(text.substr(open + 1, i - open - 1));
  }
  return Trim(text.substr(open + 1));
}

std::optional<int64_t> KeyRow(const std::string& key) {
  const std::optional<int> id = game::ZParameterIndex::Find(key);
  return id ? std::optional<int64_t>(*id) : std::nullopt;
}

class Scanner {
 public:
  explicit Scanner(const Sources& sources) : sources_(sources) {}

  Scan Run() {
    for (const auto& [file, text] : sources_) {
      if (file.find("login_res/common/parameter_def") != std::string::npos) continue;
      NamedKeys(file, text);
      for (const char* reader : {"g_fnGetParameterValue(", "parameter[", "parameter.Get("})
        for (std::size_t at = text.find(reader); at != std::string::npos; at = text.find(reader, at + 1)) {
          if (at > 0 && (std::isalnum(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '_')) continue;
          const std::size_t open = at + std::string(reader).size() - 1;
          Argument(file, text, at, FirstArgument(text, open), 0);
        }
    }
    return scan_;
  }

 private:
  std::string Where(const std::string& file, const std::string& text, std::size_t at) {
    return file + ":" + std::to_string(test_support::LineOf(text, at));
  }

  // A key named in code (ZParameterIndex::KEY) or as text ("KEY", the proxy's field).
  void NamedKeys(const std::string& file, const std::string& text) {
    static const std::regex named(R"(ZParameterIndex::(\w+))");
    for (std::sregex_iterator it(text.begin(), text.end(), named), end; it != end; ++it)
      if (const auto row = KeyRow((*it)[1])) scan_.reads.push_back({Where(file, text, it->position()), *row});
    for (const test_support::StringLiteral& literal : test_support::StringLiterals(text))
      if (const auto row = KeyRow(literal.value)) scan_.reads.push_back({Where(file, text, literal.offset), *row});
  }

  // The rows an argument stands for; a wrapper's parameter sends the scan to the wrapper's calls.
  void Argument(const std::string& file, const std::string& text, std::size_t at, const std::string& arg, int depth) {
    static const std::regex number(R"((?:static_cast<[\w:]+>\()?\s*(\d+)\s*\)?)");
    static const std::regex name(R"(([A-Za-z_]\w*)(?:\[[^\]]*\])?)");
    std::smatch m;
    if (arg.find("ZParameterIndex::") != std::string::npos) return;  // a key, read above
    if (arg.size() > 1 && arg.front() == '"' && KeyRow(arg.substr(1, arg.size() - 2))) return;
    if (std::regex_match(arg, m, number)) {
      scan_.reads.push_back({Where(file, text, at), std::stoll(m[1])});
      return;
    }
    if (std::regex_match(arg, m, name)) {
      const std::string id = m[1];
      if (const std::optional<Wrapper> wrapper = WrapperOf(text, at, id)) {
        if (depth < 3) {
          const std::regex call("\\b" + wrapper->name + R"(\s*\()");
          for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) {
            const std::size_t open = it->position() + it->length() - 1;
            if (open >= wrapper->head && open < wrapper->body) continue;  // the wrapper's own head
            Argument(file, text, it->position(), FirstArgument(text, open), depth + 1);
          }
          return;
        }
      } else {
        const std::regex constant("\\b" + id + R"((?:\[\])?\s*=\s*(\d+|\{[\d,\s]*\}))");
        std::smatch c;
        if (std::regex_search(text, c, constant)) {
          static const std::regex digits(R"(\d+)");
          const std::string value = c[1];
          for (std::sregex_iterator it(value.begin(), value.end(), digits), end; it != end; ++it)
            scan_.reads.push_back({Where(file, text, at), std::stoll((*it)[0])});
          return;
        }
      }
    }
    scan_.faults.push_back(Where(file, text, at) + " reads a parameter row the scan cannot tell: " + arg);
  }

  struct Wrapper {
    std::string name;  // the function's, or the variable's that holds the lambda
    std::size_t head;  // where its parameter list opens
    std::size_t body;  // where its body opens
  };

  // The function or lambda whose head comes last before `at`, when it has a parameter named id.
  static std::optional<Wrapper> WrapperOf(const std::string& text, std::size_t at, const std::string& id) {
    static const std::regex head(R"((\w+)\s*(?:=\s*\[[^\]]*\]\s*)?\(([^()]*)\)\s*(?:const\s*)?(?:->\s*[\w:]+\s*)?\{)");
    std::optional<Wrapper> found;
    for (std::sregex_iterator it(text.begin(), text.end(), head), end; it != end; ++it) {
      if (static_cast<std::size_t>(it->position()) > at) break;
      const std::string params = (*it)[2];
      if (std::regex_search(params, std::regex("\\b" + id + R"(\s*(,|$))")))
        found = Wrapper{(*it)[1], static_cast<std::size_t>(it->position()),
                        static_cast<std::size_t>(it->position() + it->length())};
      else
        found.reset();
    }
    return found;
  }

  const Sources& sources_;
  Scan scan_;
};

// The reads whose row the table lacks, and the reads the scan cannot tell.
std::vector<std::string> MissingRowFaults(const Sources& sources, const std::set<int64_t>& rows) {
  Scan scan = Scanner(sources).Run();
  std::vector<std::string> faults = scan.faults;
  for (const Read& read : scan.reads) {
    if (rows.count(read.row)) continue;
    std::string key;
    for (const auto& entry : game::ZParameterIndex::kEntries)
      if (entry.id == read.row) key = " (" + std::string(entry.key) + ")";
    faults.push_back(read.where + " reads parameter row " + std::to_string(read.row) + key +
                     ", which the sample table lacks");
  }
  return faults;
}

std::set<int64_t> TableRows(const std::string& bytes) {
  const engine::TableLoad load = engine::TableReader::Parse("parameter.wov", bytes);
  std::set<int64_t> rows;
  if (!load.table) return rows;
  for (int i = 0; i < load.table->RowCount(); ++i)
    if (const auto id = load.table->GetRowId(i)) rows.insert(*id);
  return rows;
}

TEST(ParameterRows, EveryRowTheCodeReadsIsInTheSampleTable) {
  const std::filesystem::path root(CLIENT_SOURCE_DIR);
  const std::set<int64_t> rows = TableRows(test_support::ReadFileText(root / "assets" / "wov" / "parameter.wov"));
  ASSERT_GT(rows.size(), 10u) << "assets/wov/parameter.wov does not load";
  const Sources sources = test_support::SourceFiles(root, {"game", "app"});
  ASSERT_GT(Scanner(sources).Run().reads.size(), 50u) << "the scan finds the reads";
  EXPECT_THAT(MissingRowFaults(sources, rows), IsEmpty());
}

// The checks over planted sources and tables: each names the fault it is there to find.

TEST(ParameterRowsChecks, EachFormOfReadNamesItsRowWhenTheTableLacksIt) {
  const Sources sources = {
      {"game/a.cpp",
       "int Gift() { return g_fnGetParameterValue(ZParameterIndex::VANO_PARM_ID_INVITATION_CODE_GIFT, 0).AsInt(); }\n"
       "int Vip() { return Client().parameter[\"VANO_PARM_ID_PVE_SWEEP_LIMIT_VIP_LV\"].AsInt(); }\n"},
      {"game/b.cpp",
       "constexpr int kMaskRow = 5000;\n"
       "constexpr int64_t kTimes[] = {711, 712};\n"
       "double Delay() { return g_fnGetParameterValue(kMaskRow).AsInt(); }\n"
       "int64_t Time(int i) { return g_fnGetParameterValue(kTimes[i], 0).AsInt(); }\n"
       "int64_t Limit() { return g_fnGetParameterValue(static_cast<int64_t>(1000), 1000).AsInt(); }\n"},
      {"game/c.cpp",
       "int64_t Param(int64_t id) { return g_fnGetParameterValue(id, 0).AsInt(); }\n"
       "int64_t Rank() { return Param(5032); }\n"
       "int64_t Notice() { return Param(ZParameterIndex::VANO_PARM_ID_FORTRESS_NOTICE_LIMIT_NUM); }\n"
       "double Ratio() {\n"
       "  const auto ratio = [](int64_t param) { return Param(param) / 1000.0; };\n"
       "  return ratio(1613);\n"
       "}\n"},
      {"game/d.cpp", "// g_fnGetParameterValue(4242) in a comment reads nothing\n"
                     "int64_t Odd(int64_t base) { return g_fnGetParameterValue(Next() + 1).AsInt(); }\n"},
  };
  const std::set<int64_t> full = {7000, 1520, 5000, 711, 712, 1000, 5032, 1609, 1613};
  auto blanked = sources;
  for (auto& [file, text] : blanked) text = test_support::BlankComments(text);
  EXPECT_THAT(MissingRowFaults(blanked, full),
              ElementsAre("game/d.cpp:2 reads a parameter row the scan cannot tell: Next() + 1"));
  EXPECT_THAT(MissingRowFaults(blanked, {1520, 711, 1000}),
              ElementsAre("game/d.cpp:2 reads a parameter row the scan cannot tell: Next() + 1",
                          "game/a.cpp:1 reads parameter row 7000 (VANO_PARM_ID_INVITATION_CODE_GIFT), which the "
                          "sample table lacks",
                          "game/b.cpp:3 reads parameter row 5000 (VANO_PARM_ID_GUIDE_MASK_DELAY_ON_OPEN_UI), which "
                          "the sample table lacks",
                          "game/b.cpp:4 reads parameter row 712, which the sample table lacks",
                          "game/c.cpp:3 reads parameter row 1609 (VANO_PARM_ID_FORTRESS_NOTICE_LIMIT_NUM), which "
                          "the sample table lacks",
                          "game/c.cpp:2 reads parameter row 5032, which the sample table lacks",
                          "game/c.cpp:6 reads parameter row 1613 (VANO_PARM_ID_FORTRESS_POINT_KILL_RATIO), which the "
                          "sample table lacks"));
}

TEST(ParameterRowsChecks, ARowLeftOutOfTheRealTableIsNamed) {
  const std::filesystem::path root(CLIENT_SOURCE_DIR);
  std::set<int64_t> rows = TableRows(test_support::ReadFileText(root / "assets" / "wov" / "parameter.wov"));
  const Sources sources = test_support::SourceFiles(root, {"game"});
  const std::vector<std::string> before = MissingRowFaults(sources, rows);
  ASSERT_TRUE(rows.erase(1603));
  std::vector<std::string> added;
  for (const std::string& fault : MissingRowFaults(sources, rows))
    if (std::find(before.begin(), before.end(), fault) == before.end()) added.push_back(fault);
  EXPECT_THAT(added, ElementsAre(::testing::MatchesRegex(
                         "game/script/sandtable/sandtable_popup_btn.cpp:[0-9]+ reads parameter row 1603 "
                         "\\(VANO_PARM_ID_JOIN_FORTRESS_LIMIT_POWER\\), which the sample table lacks")));
}

}  // namespace
