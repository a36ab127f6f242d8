// The sample dictionaries against each other: Portuguese, which the language screen offers,
// holds a text for every key that has an English one, in the key's row or in its own file, with
// the same placeholders.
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

TEST(SampleDictionaries, PortugueseHoldsEveryEnglishKeyOnceWithItsPlaceholders) {
  EXPECT_THAT(FaultsOf(kLanguages, "PT"), ::testing::IsEmpty());
  EXPECT_TRUE(Dictionary::Covers(kLanguages / "lang_main.xml", "PT", "EN"));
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
  // The sample's other languages translate a few rows only.
  EXPECT_THAT(FaultsOf(kLanguages, "DE"), ::testing::Contains("lang_main.xml: alliance has no DE text"));
}

}  // namespace
