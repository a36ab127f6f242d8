// Every button of every sample layout says what it does in the terminal's listing: each layout
// shown alone, its labels showing a text as the screens' code gives them one, lists every button
// with a word (its text, the labels on it or beneath it, its picture's words, or what its field
// name says), so a button added with none fails here; the account walk checks the same of every
// screen the samples show.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/screen_view.h"
#include "engine/core/engine.h"
#include "support/button_words.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

TEST(ButtonWords, AListedButtonSaysWhatItDoes) {
  struct Case {
    const char* line;
    bool says;
  } cases[] = {
      {R"(    CMailMainUI/CMailSystemPrefab/btn_yes button "Yes")", true},
      {R"(    CMailMainUI/CMailSystemPrefab/btn_yes button "Yes" (grey))", true},
      {R"(    CMailMainUI/CMailSystemPrefab/btn_yes button "Yes" at 1010,630 (grey))", true},
      {R"(    X/CVanoCommonBgPrefab/btn_close button [image btn_close] [close] at 1240,40)", true},
      {R"(    X/CMainDownFunPrefab/btn_assist button "" at 60,660)", false},
      {R"(    X/CMainDownFunPrefab/btn_assist button [image zjm_13] (covered))", false},
      {R"(      X/CMailBattleReportCorpsBattlePrefab/scl_content[8]/btn_play button [play])", true},
      {R"(    X/CVanoCommonBgPrefab/btn_close button [image btn_close] [close])", true},
      {R"(    X/CAlliancePrivilegeItemPrefab_1/btn_cells[0] button [image xuanzhong_001] [cells] (selected))", true},
      {R"(    X/CMainDownFunPrefab/btn_assist button "")", false},
      {R"(    X/CAllianceInfoPrefab_Self/CAllianceMainOpItemPrefab_7/btn_op button [image lm_5])", false},
      {R"(    X/CAllianceApplyListItemPrefab_2105/btn_accept ex_button [image button_05_lv] (disabled))", false},
      {R"(    X/CMailSystemPrefab/lb_title label "")", true},  // no button
  };
  for (const Case& c : cases) EXPECT_EQ(!test_support::WordlessButton(c.line).has_value(), c.says) << c.line;
}

TEST(ButtonWords, EveryButtonOfEverySampleLayoutListsAWord) {
  engine::Engine eng({.resource_root = CLIENT_ASSETS_DIR});
  for (const auto& entry : fs::directory_iterator(fs::path(CLIENT_ASSETS_DIR) / "language"))
    if (entry.path().extension() == ".xml")
      eng.dictionary().LoadBytes(entry.path().filename().string(), Read(entry.path()), "EN", false);
  std::vector<std::string> layouts;
  for (const auto& entry : fs::directory_iterator(fs::path(CLIENT_ASSETS_DIR) / "gui"))
    if (entry.path().extension() == ".gui") layouts.push_back(entry.path().filename().string());
  std::sort(layouts.begin(), layouts.end());
  ASSERT_GT(layouts.size(), 100u);
  std::vector<std::string> wordless;
  int buttons = 0;
  for (const std::string& file : layouts) {
    engine::Scene* scene = eng.gui().CreateScene("walk");
    ASSERT_NE(scene, nullptr);
    engine::Layout* layout = scene->LoadLayout("/gui/" + file, "walk");
    ASSERT_NE(layout, nullptr) << file;
    layout->SetVisible(true);
    for (engine::Control& c : layout->all()) {
      c.visible = c.enabled = true;
      if ((c.kind == engine::ControlKind::Label || c.kind == engine::ControlKind::ExLabel) && c.text.empty())
        c.text = "Text";
    }
    for (const std::string& line : app::DescribeScreens(eng, true)) {
      if (line.find(" button") != std::string::npos) ++buttons;
      if (const auto path = test_support::WordlessButton(line)) wordless.push_back(file + ": " + line);
    }
    eng.gui().DestroyScene("walk");
  }
  EXPECT_GT(buttons, 500);
  EXPECT_THAT(wordless, ::testing::IsEmpty());
}

}  // namespace
