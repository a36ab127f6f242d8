// The build's layout lists: the program writes each layout's named controls in id order, and a
// layout whose controls cannot be fields gives a header that stops whatever includes it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace ::testing;

// Runs the layout program on small layouts written to a temporary folder and checks the text of
// the headers it generates. HeaderOf carries each case from layout text to header text; the tests
// compare strings and compile nothing. A usable layout gives a macro listing its controls, an
// unusable one an `#error` line in its place.
class LayoutControls : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folders;
    // what an earlier process with the same id left there is removed first.
    dir_ = fs::temp_directory_path() / ("layout_controls_test_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "in");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the program on one layout of that text and gives the header it wrote.
  std::string HeaderOf(const std::string& stem, const std::string& layout) {
    const fs::path in = dir_ / "in" / (stem + ".gui");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the program reads it.
    std::ofstream(in) << layout;
    const std::string command = std::string(LAYOUT_CONTROLS_PROGRAM) + " " + (dir_ / "out").string() + " " + in.string();
    // Exit status 0 is expected for unusable layouts too: their fault is reported in the header,
    // not by the program failing.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream out(dir_ / "out" / "layouts" / (stem + ".h"));
    std::stringstream s;
    s << out.rdbuf();
    return s.str();
  }

  fs::path dir_;
};

TEST_F(LayoutControls, AListHoldsTheNamedControlsInIdOrder) {
  const std::string header = HeaderOf("reward_row", R"(<layout width="100" height="40">
  <control id="3" kind="scroll_list" name="scl_items" x="0" y="0" width="10" height="10"/>
  <control id="1" kind="image" name="img_icon" x="0" y="0" width="10" height="10"/>
  <control id="4" kind="label" name="" x="0" y="0" width="10" height="10"/>
  <control id="2" kind="ex_label" name="lb_count" x="0" y="0" width="10" height="10"/>
</layout>)");
  // The ids stand in the layout as 3, 1, 4, 2 and come out as 1, 2, 3, since control 4 has an
  // empty name and is left out. The last entry ends without a backslash, which closes the macro.
  EXPECT_THAT(header, HasSubstr("#pragma once\n#define LAYOUT_reward_row(ONE, ARRAY) \\\n"
                                "  ONE(img_icon, Image, 1) \\\n"
                                "  ONE(lb_count, ExLabel, 2) \\\n"
                                "  ONE(scl_items, ScrollList, 3)\n"));
  EXPECT_THAT(header, Not(HasSubstr("#error")));
}

TEST_F(LayoutControls, ALayoutWhoseControlsCannotBeFieldsStopsWhatIncludesIt) {
  const struct {
    const char* stem;
    const char* layout;
    const char* why;
  } kCases[] = {
      {"twice", R"(<layout><control id="1" kind="label" name="lb_a"/><control id="2" kind="image" name="lb_a"/></layout>)",
       "two controls are named lb_a"},
      {"dashed", R"(<layout><control id="1" kind="label" name="lb-a"/></layout>)", "the control name lb-a is not an identifier"},
      {"broken", R"(<layout><control id="1" kind="label" name="lb_a")", "not well-formed XML"},
      {"odd_kind", R"(<layout><control id="1" kind="dial" name="dl_a"/></layout>)", "has an unknown kind"},
  };
  for (const auto& c : kCases) {
    const std::string header = HeaderOf(c.stem, c.layout);
    EXPECT_THAT(header, HasSubstr("#error \"assets/gui/" + std::string(c.stem) + ".gui: ")) << c.stem;
    EXPECT_THAT(header, HasSubstr(c.why)) << c.stem;
    // No macro may stand beside the error, not even a partial one with the controls that were
    // fine.
    EXPECT_THAT(header, Not(HasSubstr("#define"))) << c.stem;
  }
}

}  // namespace
