// Screens and their pieces are declared, not written out: a class names itself with PREFAB_TYPE,
// PREFAB_PIECE or PREFAB_SCREEN (a hand-written kTypeName only for a type name that is not the
// class's name), a module that only registers screens says so with SCREEN_MODULE_SETUP, and the
// common frame is made by CFramedScreen::MakeFrame (the screens that still make it by hand are
// listed below, and the list stays true).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every header and source of the game, relative to the source tree, with its text.
std::vector<std::pair<std::string, std::string>> GameFiles() {
  std::vector<std::pair<std::string, std::string>> out;
  const fs::path root(CLIENT_SOURCE_DIR);
  for (const auto& entry : fs::recursive_directory_iterator(root / "game")) {
    const auto ext = entry.path().extension();
    if (ext == ".h" || ext == ".cpp")
      out.emplace_back(fs::relative(entry.path(), root).generic_string(), ReadAll(entry.path()));
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The classes of a text that write their own class name into kTypeName, as "file: Class".
std::vector<std::string> HandWrittenTypeNames(const std::string& file, const std::string& text) {
  static const std::regex kClassOrType(R"re(\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?(?::[^;{]*)?\{|kTypeName\s*=\s*"(\w+)")re");
  std::vector<std::string> out;
  std::string current;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kClassOrType); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    if (m[1].matched) {
      current = m[1];
    } else if (m[2] == current) {
      out.push_back(file + ": " + current);
    }
  }
  return out;
}

// The module set-ups of a text whose body only registers screens, as "file: module".
std::vector<std::string> HandWrittenScreenModules(const std::string& file, const std::string& text) {
  static const std::regex kModule(
      R"re(namespace (\w+) \{\s*void Init\(\) \{\s*(?:g_fnCheckCallUI<\w+>\(\);\s*)+\}\s*\}\s*// namespace \1)re");
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kModule); it != std::sregex_iterator(); ++it)
    out.push_back(file + ": " + (*it)[1].str());
  return out;
}

// Whether a text makes the common frame itself rather than through MakeFrame.
bool MakesTheFrameByHand(const std::string& text) {
  return text.find("CreatePrefab<CVanoCommonBgPrefab>") != std::string::npos;
}

// The screens that still make the common frame by hand; a screen moved onto CFramedScreen leaves
// the list.
const std::set<std::string> kFrameMadeByHand = {
    "game/script/alliance/ui_alliance_activity.h",
    "game/script/alliance/ui_alliance_main.cpp",
    "game/script/backpack/ui_resource_item.cpp",
    "game/script/building/speed_up_screens.h",
    "game/script/chat/ui_chat_main.cpp",
    "game/script/chat/ui_chat_share_select_channel.cpp",
    "game/script/expression/ui_chat_down_expression.cpp",
    "game/script/hero/ui_hero_details.cpp",
    "game/script/hero/ui_hero_exp_item.cpp",
    "game/script/hero/ui_hero_main.cpp",
    "game/script/mail/ui_mail_main.cpp",
    "game/script/pve/ui_pve_stage.cpp",
    "game/script/ui_player_tili.cpp",
    "game/script/ui_points_activity.cpp",
};

TEST(ScreenDeclarations, NoClassWritesItsOwnNameIntoItsTypeName) {
  std::vector<std::string> bad;
  for (const auto& [file, text] : GameFiles())
    for (std::string& b : HandWrittenTypeNames(file, text)) bad.push_back(std::move(b));
  EXPECT_THAT(bad, IsEmpty()) << "declare it with PREFAB_TYPE, PREFAB_PIECE or PREFAB_SCREEN";
}

TEST(ScreenDeclarations, NoModuleWritesOutTheRegistrationOfItsScreens) {
  std::vector<std::string> bad;
  for (const auto& [file, text] : GameFiles())
    for (std::string& b : HandWrittenScreenModules(file, text)) bad.push_back(std::move(b));
  EXPECT_THAT(bad, IsEmpty()) << "declare it with SCREEN_MODULE_SETUP";
}

TEST(ScreenDeclarations, OnlyTheListedScreensMakeTheCommonFrameByHand) {
  std::vector<std::string> unlisted, stale;
  std::set<std::string> seen;
  for (const auto& [file, text] : GameFiles()) {
    if (file == "game/script/common/common_prefab.cpp" || !MakesTheFrameByHand(text)) continue;  // the base's home
    seen.insert(file);
    if (!kFrameMadeByHand.count(file)) unlisted.push_back(file);
  }
  for (const std::string& file : kFrameMadeByHand)
    if (!seen.count(file)) stale.push_back(file);
  EXPECT_THAT(unlisted, IsEmpty()) << "a screen over the common frame derives from CFramedScreen and calls MakeFrame";
  EXPECT_THAT(stale, IsEmpty()) << "no longer makes the frame by hand: leaves the list";
}

TEST(ScreenDeclarationChecks, AHandWrittenTypeNameCountsOnlyWhenItIsTheClassName) {
  const std::string text = R"(
template <class Panel>
class CFamily final : public CFramedScreen {
 public:
  static constexpr const char* kTypeName = "CFamily";
};
class CSame : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CSame";
};
struct COdd {
  static constexpr std::string_view kTypeName = "odd";
};
class CDeclared : public CPrefabGui {
  PREFAB_PIECE(CDeclared)
};
)";
  EXPECT_THAT(HandWrittenTypeNames("a.h", text), ElementsAre("a.h: CFamily", "a.h: CSame"));
}

TEST(ScreenDeclarationChecks, AModuleThatDoesMoreThanRegisterIsItsOwn) {
  const std::string text = R"(
namespace ui_one {
void Init() { g_fnCheckCallUI<COneUI>(); }
}  // namespace ui_one
namespace ui_two {
void Init() {
  g_fnCheckCallUI<CTwoUI>();
  g_fnCheckCallUI<CTwoTipUI>();
}
}  // namespace ui_two
namespace ui_more {
void Init() {
  g_fnCheckCallUI<CMoreUI>();
  g_state = {};
}
}  // namespace ui_more
SCREEN_MODULE_SETUP(ui_declared, CDeclaredUI)
)";
  EXPECT_THAT(HandWrittenScreenModules("a.cpp", text), ElementsAre("a.cpp: ui_one", "a.cpp: ui_two"));
}

TEST(ScreenDeclarationChecks, AFrameMadeThroughTheBaseIsNotMadeByHand) {
  EXPECT_TRUE(MakesTheFrameByHand("  ui_bg = CreatePrefab<CVanoCommonBgPrefab>(gui_scene, kind);"));
  EXPECT_FALSE(MakesTheFrameByHand("  MakeFrame({.kind = EBgPrefabType::None, .close = CloseStack()});"));
}

}  // namespace
