/*
 * Checks how an engine turns a picture path into words and a tick state, using a tab-separated
 * table under its resource root. Each test builds an ImageTextRoot, which writes the table, starts
 * an engine over that folder and loads a one-word dictionary. The tests then ask the engine's
 * ImageTexts about single pictures and read the console for the lines a faulty table leaves there.
 */
#include "engine/gui/image_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "support/temp_dir.h"

namespace {

using namespace ::testing;

// An engine over a resource root that holds only the image text table given (none: no table).
struct ImageTextRoot {
  explicit ImageTextRoot(std::optional<std::string> table) {
    // The folder is made even without a table, so that case lacks only the file. The table is
    // written before the engine is built, so it is on disk whenever the engine comes to read it.
    std::filesystem::create_directories(dir / "gui");
    if (table) dir.Write("gui/image_text.wov", *table);
    eng.emplace(engine::Engine::Options{.resource_root = dir.path()});
    eng->dictionary().LoadBytes("test", "<dictionary><text key=\"word_battle\"><EN>Battle</EN><PT>Batalha</PT></text></dictionary>",
                                "EN", false);
  }
  engine::ImageTexts& texts() { return eng->gui().image_texts(); }
  std::vector<std::string> Lines() { return eng->console().Lines(); }

  // Declared before eng, so it is destroyed after it and the folder object outlives the engine
  // that reads from it.
  test_support::TempDir dir;
  std::optional<engine::Engine> eng;
};

constexpr const char* kHeader = "wov 1\nId:INT\tImage:STRING\tText:STRING\tMark:STRING\n";

TEST(ImageTexts, APictureReadsItsWordsInTheLanguageAndAMarkAsATickOrAnEmptyBox) {
  ImageTextRoot root(std::string(kHeader) +
                     "1\t/image/tab.png\tword_battle\t\n"
                     "2\t/image/tick.png\t\tticked\n"
                     "3\t/image/box.png\t\tempty\n"
                     "4\t/image/odd.png\tword_battle\tcircled\n"
                     "end\n");
  struct Case {
    const char* image;
    const char* text;
    std::optional<bool> ticked;
  };
  // A picture without a row and an empty path both read as no words and no mark. An unknown mark
  // costs the picture its tick state but not its words.
  const Case cases[] = {
      {"/image/tab.png", "Battle", std::nullopt}, {"/image/tick.png", "", true},        {"/image/box.png", "", false},
      {"/image/odd.png", "Battle", std::nullopt}, {"/image/other.png", "", std::nullopt}, {"", "", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(root.texts().Text(c.image), c.text) << c.image;
    EXPECT_EQ(root.texts().Ticked(c.image), c.ticked) << c.image;
  }
  EXPECT_THAT(root.Lines(), Contains("gui: the image text table marks \"/image/odd.png\" as \"circled\", neither ticked "
                                     "nor empty; taken as no mark"));
  root.eng->dictionary().LoadBytes("test", "<dictionary><text key=\"word_battle\"><PT>Batalha</PT></text></dictionary>",
                                   "PT", false);
  EXPECT_EQ(root.texts().Text("/image/tab.png"), "Batalha") << "the words follow the language";
}

TEST(ImageTexts, AMissingOrBrokenTableSaysSoOnceAndReadsNothing) {
  struct Case {
    const char* what;
    std::optional<std::string> table;
    const char* line;
  };
  const Case cases[] = {
      {"no table", std::nullopt, "gui: no image text table \"/gui/image_text.wov\""},
      {"no Mark column", "wov 1\nId:INT\tImage:STRING\tText:STRING\n1\t/image/tab.png\tword_battle\nend\n",
       "gui: the image text table lacks its Image, Text or Mark column"},
      {"no table form", "images\n", "table \"image_text.wov\": does not start with \"wov 1\" (line 1)"},
  };
  for (const Case& c : cases) {
    ImageTextRoot root(c.table);
    EXPECT_EQ(root.texts().Text("/image/tab.png"), "") << c.what;
    EXPECT_EQ(root.texts().Ticked("/image/tab.png"), std::nullopt) << c.what;
    const std::vector<std::string> lines = root.Lines();
    // Text and Ticked have both asked by now, so a line written per question would count 2.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), c.line), 1) << c.what << ": " << ::testing::PrintToString(lines);
  }
}

}  // namespace
