// Every picture the code gives a side tab reads its word: the images of each CSideTabRow table and
// of each AddOneTab call have a text in the sample image table (/gui/image_text.wov), and every
// text that table names is a key with an English text, so that the terminal lists each tab by
// its label. Each check is a function of the texts, so planted sources show it failing; the real
// tree is checked by the same code.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/lang/dictionary.h"
#include "support/source_text.h"

namespace {

namespace fs = std::filesystem;
using namespace ::testing;
using Sources = std::map<std::string, std::string>;

// The end of the bracket that opens at open, or npos.
std::size_t Closing(const std::string& text, std::size_t open) {
  const char first = text[open], last = first == '{' ? '}' : ')';
  int depth = 0;
  for (std::size_t i = open; i < text.size(); ++i) {
    if (text[i] == '"') i = text.find('"', i + 1);
    if (i == std::string::npos) return i;
    depth += text[i] == first ? 1 : text[i] == last ? -1 : 0;
    if (depth == 0) return i;
  }
  return std::string::npos;
}

// The tab pictures of the sources, each with the file that names it: the image literals and the
// file's image constants that stand in a tab table or a tab's addition.
std::map<std::string, std::string> TabPictures(const Sources& sources) {
  static const std::regex constant(R"re(constexpr\s+const\s+char\s*\*\s*(\w+)\s*=\s*"([^"]+\.png)")re");
  static const std::regex table(R"(CSideTabRow>?\s+[\w:]+\s*(\[\w*\])?\s*=\s*\{)");
  static const std::regex addition(R"(\bAddOneTab\s*\()");
  static const std::regex word(R"(\b\w+\b)");
  std::map<std::string, std::string> pictures;
  for (const auto& [file, text] : sources) {
    std::map<std::string, std::string> constants;
    for (std::sregex_iterator m(text.begin(), text.end(), constant), end; m != end; ++m) constants[(*m)[1]] = (*m)[2];
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    for (const std::regex* start : {&table, &addition})
      for (std::sregex_iterator m(text.begin(), text.end(), *start), end; m != end; ++m) {
        const std::size_t open = static_cast<std::size_t>(m->position() + m->length() - 1);
        const std::size_t close = Closing(text, open);
        if (close != std::string::npos) spans.emplace_back(open, close);
      }
    for (const auto& [open, close] : spans) {
      const std::string span = text.substr(open, close - open + 1);
      for (const test_support::StringLiteral& literal : test_support::StringLiterals(span))
        if (literal.value.size() > 4 && literal.value.compare(literal.value.size() - 4, 4, ".png") == 0)
          pictures.emplace(literal.value, file);
      for (std::sregex_iterator m(span.begin(), span.end(), word), end; m != end; ++m)
        if (const auto it = constants.find(m->str()); it != constants.end()) pictures.emplace(it->second, file);
    }
  }
  return pictures;
}

// What the image table gives each image: its text key.
std::map<std::string, std::string> ImageTable() {
  engine::Engine eng({.resource_root = CLIENT_ASSETS_DIR});
  const std::optional<std::string> bytes = eng.ReadResource("/gui/image_text.wov");
  EXPECT_TRUE(bytes) << "no /gui/image_text.wov";
  const engine::TableLoad load = eng.tables().LoadBytes("image_text.wov", bytes.value_or(""));
  EXPECT_TRUE(load.table) << load.error;
  std::map<std::string, std::string> keys;
  if (!load.table) return keys;
  const auto image = load.table->ColIndex("Image"), text = load.table->ColIndex("Text");
  for (int row = 0; image && text && row < load.table->RowCount(); ++row)
    keys[std::string(load.table->TextAt(row, *image).value_or(""))] = load.table->TextAt(row, *text).value_or("");
  return keys;
}

std::set<std::string> EnglishKeys() {
  std::set<std::string> keys;
  for (const auto& item : fs::directory_iterator(fs::path(CLIENT_ASSETS_DIR) / "language")) {
    if (item.path().extension() != ".xml") continue;
    for (const engine::Dictionary::Entry& e :
         engine::Dictionary::Parse(test_support::ReadFileText(item.path())).value_or(engine::Dictionary::Source{}))
      for (const auto& [lang, text] : e.texts)
        if (lang == "EN") keys.insert(e.key);
  }
  return keys;
}

// The tab pictures without a text, and the texts that name no English key.
std::vector<std::string> Faults(const std::map<std::string, std::string>& pictures,
                                const std::map<std::string, std::string>& table, const std::set<std::string>& english) {
  std::vector<std::string> faults;
  for (const auto& [image, file] : pictures)
    if (const auto it = table.find(image); it == table.end() || it->second.empty())
      faults.push_back(file + ": the tab picture " + image + " reads no text");
  for (const auto& [image, key] : table)
    if (!key.empty() && !english.count(key)) faults.push_back(image + " reads " + key + ", which has no English text");
  return faults;
}

TEST(TabPictures, APlantedTabWithoutItsWordIsFound) {
  const Sources planted = {
      {"game/a.cpp", "constexpr const char* kOn = \"/image/on.png\";\n"
                     "const CSideTabRow kTabs[] = {{1, kOn, \"/image/off.png\", \"title\"}};\n"
                     "void F() { bar->AddOneTab(ValueKey(2), \"/image/two.png\", \"/image/other.png\"); }\n"
                     "const char* kIcon = \"/image/icon.png\";\n"},
  };
  const std::map<std::string, std::string> pictures = TabPictures(planted);
  EXPECT_THAT(pictures, UnorderedElementsAre(Key("/image/on.png"), Key("/image/off.png"), Key("/image/two.png"),
                                             Key("/image/other.png")));
  EXPECT_THAT(Faults(pictures, {{"/image/on.png", "word"}, {"/image/off.png", ""}, {"/image/two.png", "gone"}}, {"word"}),
              UnorderedElementsAre("game/a.cpp: the tab picture /image/off.png reads no text",
                                   "game/a.cpp: the tab picture /image/other.png reads no text",
                                   "/image/two.png reads gone, which has no English text"));
}

TEST(TabPictures, EveryTabOfTheGameReadsAWordOfTheDictionaries) {
  const std::map<std::string, std::string> pictures =
      TabPictures(test_support::SourceFiles(CLIENT_SOURCE_DIR, {"game"}));
  EXPECT_GE(pictures.size(), 40u) << "the scan found the tab tables";
  EXPECT_THAT(Faults(pictures, ImageTable(), EnglishKeys()), IsEmpty());
}

}  // namespace
