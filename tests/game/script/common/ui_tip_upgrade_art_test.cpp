// Every file the four level-up tips name is in the sample assets: the layouts' images and
// particles, the curves of their dramas, their sounds and the heroes' busts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(UpgradeTipArt, EveryFileTheTipsNameIsInTheAssets) {
  const std::filesystem::path root = CLIENT_ASSETS_DIR;
  std::vector<std::string> files = {
      "/sound/heroskill_discharge.wav", "/sound/gethero_bgl.wav", "/sound/tech_lightup.wav",
      "/curve_anim/upgrade01.ca", "/curve_anim/upgrade02.ca", "/curve_anim/upgrade_wenzi01.ca",
      "/curve_anim/upgrade_wenzi02.ca", "/curve_anim/fadeout_15.ca", "/curve_anim/fadein_15.ca",
      "/curve_anim/tech_move_up.ca", "/curve_anim/tech_move_down.ca", "/curve_anim/tech_text_move_down.ca",
      "/curve_anim/tech_scale_up.ca", "/curve_anim/tech_left_wing.ca", "/curve_anim/tech_right_wing.ca",
      "/curve_anim/upg_hero_num.ca", "/curve_anim/upg_vip_left.ca", "/curve_anim/upg_vip_right.ca",
      "/curve_anim/upg_background.ca",
  };
  const std::regex named("(image)=\"([^\"]+)\"");
  for (const char* layout : {"upgrade_building", "upgrade_tech", "upgrade_hero", "upgrade_vip"}) {
    const std::string text = Read(root / "gui" / (std::string(layout) + ".gui"));
    ASSERT_FALSE(text.empty()) << layout;
    for (std::sregex_iterator it(text.begin(), text.end(), named), end; it != end; ++it) files.push_back((*it)[2]);
  }
  // The hero tip shows the bust of the hero that levelled: every hero of the sample table.
  const std::string heroes = Read(root / "wov" / "hero.wov");
  const std::regex row("\n([0-9]+)\t");
  int busts = 0;
  for (std::sregex_iterator it(heroes.begin(), heroes.end(), row), end; it != end; ++it, ++busts)
    files.push_back("/image/icon/hero_bust/bust_" + (*it)[1].str() + ".png");
  EXPECT_GT(busts, 0);
  for (const std::string& file : files)
    EXPECT_TRUE(std::filesystem::is_regular_file(root / file.substr(1))) << file;
}

}  // namespace
