// The sample dictionaries against each other and the language table: every language the
// table lists (and the language screen offers) holds a text for every key that has an English
// one, in the key's row or in its own file, with the same placeholders.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/lang/dictionary.h"
#include "engine/table/table.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Dictionary = engine::Dictionary;

const fs::path kLanguages = fs::path(CLIENT_ASSETS_DIR) / "language";

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The text of lang in an entry, if it has one.
const std::string* TextOf(const Dictionary::Entry& entry, const std::string& lang) {
  for (const auto& [l, text] : entry.texts)
    if (l == lang) return &text;
  return nullptr;
}

// The texts of lang in a dictionary, by key: its rows' and those of its own file beside it.
std::map<std::string, std::string> TextsOf(const fs::path& file, const std::string& lang) {
  std::map<std::string, std::string> texts;
  for (const fs::path& from : {file, fs::path(Dictionary::BesidePath(file.string(), lang))})
    for (const Dictionary::Entry& e : Dictionary::Parse(Read(from)).value_or(Dictionary::Source{}))
      if (const std::string* t = TextOf(e, lang)) texts[e.key] = *t;
  return texts;
}

std::set<std::string> Placeholders(const std::string& text) {
  std::set<std::string> out;
  static const std::regex placeholder(R"(\{\d+\})");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it)
    out.insert(it->str());
  return out;
}

// Every fault of one language against English in the dictionaries of a folder, one line each,
// naming the file and the key.
std::vector<std::string> FaultsOf(const fs::path& folder, const std::string& lang) {
  std::vector<std::string> faults;
  for (const auto& item : fs::directory_iterator(folder)) {
    if (item.path().extension() != ".xml") continue;
    const std::string name = item.path().filename().string();
    std::string error;
    const auto source = Dictionary::Parse(Read(item.path()), &error);
    if (!source) {
      faults.push_back(name + ": " + error);
      continue;
    }
    std::map<std::string, const Dictionary::Entry*> english;
    std::map<std::string, std::string> texts;
    for (const Dictionary::Entry& e : *source) {
      if (TextOf(e, "EN")) english[e.key] = &e;
      if (const std::string* t = TextOf(e, lang)) texts[e.key] = *t;
    }
    const fs::path own = Dictionary::BesidePath(item.path().string(), lang);
    if (fs::exists(own)) {
      const auto beside = Dictionary::Parse(Read(own), &error);
      if (!beside) faults.push_back(lang + "/" + name + ": " + error);
      for (const Dictionary::Entry& e : beside.value_or(Dictionary::Source{})) {
        const std::string* t = TextOf(e, lang);
        if (!t || e.texts.size() != 1)
          faults.push_back(lang + "/" + name + ": " + e.key + " holds another language than " + lang);
        else if (!english.count(e.key))
          faults.push_back(lang + "/" + name + ": " + e.key + " is no English key of " + name);
        else if (!texts.emplace(e.key, *t).second)
          faults.push_back(lang + "/" + name + ": " + e.key + " has its " + lang + " text in " + name + " too");
      }
    }
    for (const auto& [key, entry] : english) {
      auto it = texts.find(key);
      if (it == texts.end())
        faults.push_back(name + ": " + key + " has no " + lang + " text");
      else if (Placeholders(it->second) != Placeholders(*TextOf(*entry, "EN")))
        faults.push_back(name + ": " + key + " holds other placeholders in " + lang + " than in English");
    }
  }
  return faults;
}

// The codes of a column of a sample table, in row order.
std::vector<std::string> CodesOf(const std::string& table, const std::string& column) {
  const engine::TableLoad load = engine::TableReader::Parse(table, Read(fs::path(CLIENT_ASSETS_DIR) / "wov" / table));
  std::vector<std::string> codes;
  if (!load.table) return codes;
  for (int row = 0; row < load.table->RowCount(); ++row)
    codes.push_back(load.table->GetStringAt(row, column).value_or(""));
  return codes;
}

TEST(SampleDictionaries, EveryLanguageOfTheTableHoldsEveryEnglishKeyOnceWithItsPlaceholders) {
  const std::vector<std::string> languages = CodesOf("language.wov", "CodeName");
  ASSERT_THAT(languages, ::testing::Contains("PT"));
  for (const std::string& lang : languages) {
    EXPECT_THAT(FaultsOf(kLanguages, lang), ::testing::IsEmpty()) << lang;
    EXPECT_TRUE(Dictionary::Covers(kLanguages / "lang_main.xml", lang, "EN")) << lang;
  }
  // A device language leads only to a language of the table.
  for (const std::string& lang : CodesOf("lang_map.wov", "CodeName"))
    EXPECT_THAT(languages, ::testing::Contains(lang)) << "lang_map.wov maps a device to " << lang;
}

// The alliance positions by number: Member, Leader (the chairman, as the alliance's own caption
// names it), Diplomat, Commander, Captain and Team member, each named apart, in every language.
TEST(SampleDictionaries, TheSixAlliancePositionsAreNamedApartAndTheChairmanAsTheLeaderCaption) {
  for (const std::string& lang : CodesOf("language.wov", "CodeName")) {
    const std::map<std::string, std::string> texts = TextsOf(kLanguages / "lang_alliance.xml", lang);
    std::set<std::string> names;
    for (int position = 0; position <= 5; ++position) {
      const std::string key = "EAlliancePosition_" + std::to_string(position);
      ASSERT_TRUE(texts.count(key)) << lang << " has no text of " << key;
      EXPECT_TRUE(names.insert(texts.at(key)).second) << lang << ": position " << position << " is named "
                                                      << texts.at(key) << " as another is";
    }
    ASSERT_TRUE(texts.count("alliance_chairman")) << lang;
    EXPECT_EQ(texts.at("EAlliancePosition_1"), texts.at("alliance_chairman")) << lang;
  }
  EXPECT_EQ(TextsOf(kLanguages / "lang_alliance.xml", "EN").at("EAlliancePosition_5"), "Team member");
}

// A layout's text is a dictionary key, so that it shows in the player's language: every text of
// a sample layout that holds a letter is a key with an English text.
TEST(SampleDictionaries, EveryLayoutTextIsAKeyWithAnEnglishText) {
  std::set<std::string> english;
  for (const auto& item : fs::directory_iterator(kLanguages)) {
    if (item.path().extension() != ".xml") continue;
    for (const Dictionary::Entry& e : Dictionary::Parse(Read(item.path())).value_or(Dictionary::Source{}))
      if (TextOf(e, "EN")) english.insert(e.key);
  }
  static const std::regex text(R"re(\btext="([^"]*[A-Za-z][^"]*)")re");
  std::vector<std::string> faults;
  int layouts = 0;
  for (const auto& item : fs::recursive_directory_iterator(CLIENT_ASSETS_DIR)) {
    if (item.path().extension() != ".gui") continue;
    ++layouts;
    const std::string bytes = Read(item.path());
    for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), text); it != std::sregex_iterator(); ++it)
      if (!english.count((*it)[1])) faults.push_back(item.path().filename().string() + ": \"" + (*it)[1].str() + "\"");
  }
  EXPECT_GT(layouts, 100);
  EXPECT_THAT(faults, ::testing::IsEmpty());
}

TEST(SampleDictionaries, TheComparisonNamesEachFaultOfALanguage) {
  test_support::TempDir dir;
  std::filesystem::create_directories(dir / "PT");
  dir.Write("lang_x.xml", R"(<dictionary>
    <text key="a"><EN>Hit {1}</EN></text>
    <text key="b"><EN>Both</EN><PT>Ambos</PT></text>
    <text key="c"><EN>Missing</EN></text>
    <text key="d"><EN>Kept {1} of {2}</EN></text>
  </dictionary>)");
  dir.Write("PT/lang_x.xml", R"(<dictionary>
    <text key="a"><PT>Acertou</PT></text>
    <text key="b"><PT>Os dois</PT></text>
    <text key="d"><PT>Guardou {2} de {1}</PT></text>
    <text key="e"><PT>Sobra</PT></text>
    <text key="f"><PT>Texto</PT><EN>Text</EN></text>
  </dictionary>)");
  EXPECT_THAT(FaultsOf(dir.path(), "PT"),
              ::testing::UnorderedElementsAre("PT/lang_x.xml: b has its PT text in lang_x.xml too",
                                              "PT/lang_x.xml: e is no English key of lang_x.xml",
                                              "PT/lang_x.xml: f holds another language than PT",
                                              "lang_x.xml: a holds other placeholders in PT than in English",
                                              "lang_x.xml: c has no PT text"));
  EXPECT_FALSE(Dictionary::Covers(dir / "lang_x.xml", "PT", "EN"));
  // A language the samples do not carry lacks every text.
  EXPECT_THAT(FaultsOf(kLanguages, "DE"), ::testing::Contains("lang_main.xml: alliance has no DE text"));
}

}  // namespace
