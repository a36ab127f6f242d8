// Screens and their pieces are declared, not written out: a class names itself with PREFAB_TYPE,
// PREFAB_PIECE or PREFAB_SCREEN (a hand-written kTypeName only for a type name that is not the
// class's name), a module that only registers screens says so with SCREEN_MODULE_SETUP, the
// common frame is made by CFramedScreen::MakeFrame alone, a tab table is made of the one tab
// row, CSideTabRow, and a piece whose controls are its layout's whole list names the layout's
// list (LAYOUT_name, made by the build from the layout) rather than copying it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace ::testing;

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

// The tab types of a text other than the side-tab module's own (CSideTabRow and the bar's
// parts), as "file: Type": a struct or class named for a tab (not a table, not an enum of tabs).
std::vector<std::string> TabTypes(const std::string& file, const std::string& text) {
  if (file == "game/script/common/common_side_tab.h" || file == "game/script/common/common_tab_mgr.h") return {};
  static const std::regex kTabType(R"re(\b(enum\s+)?(?:class|struct)\s+(\w*Tab(?!le)\w*)\s*(?:final\s*)?(?::[^;{]*)?\{)re");
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kTabType); it != std::sregex_iterator(); ++it)
    if (!(*it)[1].matched) out.push_back(file + ": " + (*it)[2].str());
  return out;
}

// The skeleton lines of a header that a declaration macro declares, as "file: Class" or "file:
// line": the scene constructor of a piece that names its layout in PREFAB_PIECE
// (PREFAB_SCENE_PIECE), the name constructor of a class named by PREFAB_TYPE (PREFAB_SCREEN) and
// a screen's show and hide overrides (SCREEN_SHOW_HIDE).
std::vector<std::string> SkeletonWrittenOut(const std::string& file, const std::string& text) {
  static const std::regex kLoadedPiece(R"re(^\s*PREFAB_PIECE\((\w+), "[^"]*"\)\s*$)re");
  static const std::regex kTyped(R"re(^\s*PREFAB_TYPE\((\w+)\)\s*$)re");
  static const std::regex kPartEnd(R"re(^\s*(public|protected|private):|^\};)re");
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line, piece, typed;
  // One declaration followed: a line of opener names the class, the end of its part forgets it,
  // and its constructor of these parameters is what the macro would have declared.
  const auto follow = [&](const std::regex& opener, const std::string& parameters, std::string& name) {
    std::smatch m;
    if (std::regex_match(line, m, opener)) {
      name = m[1];
    } else if (!name.empty() && std::regex_search(line, kPartEnd)) {
      name.clear();
    } else if (!name.empty() && line.find("explicit " + name + parameters + ";") != std::string::npos) {
      out.push_back(file + ": " + name);
      name.clear();
    }
  };
  int number = 0, show_at = 0;
  while (std::getline(in, line)) {
    ++number;
    follow(kLoadedPiece, "(engine::Scene* scene)", piece);
    follow(kTyped, "(std::string name)", typed);
    if (line == "  void VirtualHide() override;" && show_at == number - 1) out.push_back(file + ": " + std::to_string(show_at));
    if (line == "  void VirtualShow() override;") show_at = number;
  }
  return out;
}

// The control lists of a text whose macro names start with prefix (PREFAB_CONTROLS_ or LAYOUT_),
// by the name after it: each list's entries as "field Kind id", or none for a list whose ids are
// not all numbers or that holds an ARRAY.
std::map<std::string, std::optional<std::set<std::string>>> ControlLists(const std::string& text, const std::string& prefix) {
  const std::regex list("#define " + prefix + R"re((\w+)\(ONE, ARRAY\)((?:[^\n]*\\\n)*[^\n]*))re");
  static const std::regex kOne(R"re(\bONE\(\s*(\w+)\s*,\s*(\w+)\s*,\s*(\d+)\s*\))re");
  std::map<std::string, std::optional<std::set<std::string>>> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), list); it != std::sregex_iterator(); ++it) {
    const std::string body = (*it)[2];
    std::set<std::string> entries;
    for (auto one = std::sregex_iterator(body.begin(), body.end(), kOne); one != std::sregex_iterator(); ++one)
      entries.insert((*one)[1].str() + " " + (*one)[2].str() + " " + (*one)[3].str());
    std::size_t written = 0;
    for (std::size_t at = body.find("ONE("); at != std::string::npos; at = body.find("ONE(", at + 1)) ++written;
    auto& slot = out[(*it)[1]];
    if (body.find("ARRAY(") == std::string::npos && written == entries.size()) slot = std::move(entries);
  }
  return out;
}

// The layouts' own lists, as the build made them.
std::map<std::string, std::set<std::string>> LayoutLists() {
  std::map<std::string, std::set<std::string>> out;
  for (const auto& entry : fs::directory_iterator(fs::path(CLIENT_LAYOUT_HEADERS_DIR) / "layouts"))
    for (auto& [name, entries] : ControlLists(ReadAll(entry.path()), "LAYOUT_"))
      if (entries) out[name] = std::move(*entries);
  return out;
}

// The hand-written control lists of two or more controls in a text that are a layout's whole
// list, as "file: Class is LAYOUT_name". A list of one control is a line of its own, and many
// layouts hold one named control.
std::vector<std::string> LayoutsCopied(const std::string& file, const std::string& text,
                                       const std::map<std::string, std::set<std::string>>& layouts) {
  std::vector<std::string> out;
  for (const auto& [name, entries] : ControlLists(text, "PREFAB_CONTROLS_")) {
    if (!entries || entries->size() < 2) continue;
    for (const auto& [layout, controls] : layouts)
      if (controls == *entries) {
        out.push_back(file + ": " + name + " is LAYOUT_" + layout);
        break;
      }
  }
  return out;
}

// What a check finds in every file of the game.
std::vector<std::string> FoundInTheGame(std::vector<std::string> (*check)(const std::string& file,
                                                                         const std::string& text)) {
  std::vector<std::string> out;
  for (const auto& [file, text] : GameFiles())
    for (std::string& b : check(file, text)) out.push_back(std::move(b));
  return out;
}

TEST(ScreenDeclarations, NoClassWritesItsOwnNameIntoItsTypeName) {
  EXPECT_THAT(FoundInTheGame(&HandWrittenTypeNames), IsEmpty()) << "declare it with PREFAB_TYPE, PREFAB_PIECE or PREFAB_SCREEN";
}

TEST(ScreenDeclarations, NoModuleWritesOutTheRegistrationOfItsScreens) {
  EXPECT_THAT(FoundInTheGame(&HandWrittenScreenModules), IsEmpty()) << "declare it with SCREEN_MODULE_SETUP";
}

TEST(ScreenDeclarations, NoHeaderWritesOutWhatADeclarationMacroDeclares) {
  EXPECT_THAT(FoundInTheGame(&SkeletonWrittenOut), IsEmpty())
      << "declare a loaded piece with PREFAB_SCENE_PIECE, a screen's name constructor with PREFAB_SCREEN, a screen's "
         "show and hide with SCREEN_SHOW_HIDE";
}

TEST(ScreenDeclarations, NoScreenMakesTheCommonFrameByHand) {
  std::vector<std::string> bad;
  for (const auto& [file, text] : GameFiles())
    if (file != "game/script/common/common_prefab.cpp" && MakesTheFrameByHand(text)) bad.push_back(file);  // the base's home
  EXPECT_THAT(bad, IsEmpty()) << "a screen over the common frame derives from CFramedScreen and calls MakeFrame";
}

TEST(ScreenDeclarations, NoScreenDeclaresATabTypeOfItsOwn) {
  EXPECT_THAT(FoundInTheGame(&TabTypes), IsEmpty()) << "a tab table is an array of CSideTabRow (page and open function by name included)";
}

TEST(ScreenDeclarations, NoPieceCopiesItsLayoutsControls) {
  const auto layouts = LayoutLists();
  ASSERT_GT(layouts.size(), 100u) << "the build makes a list for every layout file";
  std::vector<std::string> bad;
  for (const auto& [file, text] : GameFiles())
    for (std::string& b : LayoutsCopied(file, text, layouts)) bad.push_back(std::move(b));
  EXPECT_THAT(bad, IsEmpty()) << "#define PREFAB_CONTROLS_Class LAYOUT_name, with #include \"layouts/name.h\"";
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

TEST(ScreenDeclarationChecks, ASkeletonCountsOnlyWhereTheMacroWouldDeclareTheSame) {
  const std::string text = R"(class CLoaded : public CPrefabGui {
  PREFAB_PIECE(CLoaded, "/gui/a.gui")
  static constexpr int kRows = 3;
  explicit CLoaded(engine::Scene* scene);
};
class CNamed : public CPrefabGui {
  PREFAB_PIECE(CNamed, "/gui/b.gui")
  CNamed(engine::Scene* scene, std::string name);
};
class CRow : public CPrefabGui {
  PREFAB_PIECE(CRow)
  explicit CRow(engine::Scene* scene);
};
class CLater : public CPrefabGui {
  PREFAB_PIECE(CLater, "/gui/c.gui")

 protected:
  explicit CLater(engine::Scene* scene);
};
class CScreen : public CFramedScreen {
 protected:
  void VirtualShow() override;
  void VirtualHide() override;
};
class COnlyShow : public CFramedScreen {
 protected:
  void VirtualShow() override;
  void VirtualTimer(engine::TimerId timer_id, double, double, double, double) override;
  void VirtualHide() override;
};
)";
  EXPECT_THAT(SkeletonWrittenOut("a.h", text), ElementsAre("a.h: CLoaded", "a.h: 22"));
}

TEST(ScreenDeclarationChecks, ANameConstructorCountsOnlyInThePublicPartOfItsOwnTypedClass) {
  const std::string text = R"(class CWritten final : public CCommonPopupUI {
  PREFAB_TYPE(CWritten)

  explicit CWritten(std::string name);
};
class CDeclared final : public CCommonPopupUI {
  PREFAB_SCREEN(CDeclared)
};
class CTwoNames final : public CUIBaseController {
  PREFAB_TYPE(CTwoNames)
  CTwoNames(std::string name, int close_event);
  explicit COther(std::string name);
};
class CHidden final : public CUIBaseController {
  PREFAB_TYPE(CHidden)

 protected:
  explicit CHidden(std::string name);
};
class CPiece final : public CPrefabGui {
  PREFAB_TYPE(CPiece, "/gui/d.gui")
  explicit CPiece(std::string name);
};
)";
  EXPECT_THAT(SkeletonWrittenOut("a.h", text), ElementsAre("a.h: CWritten"));
}

TEST(ScreenDeclarationChecks, ATypeNamedForATabCountsAndATableDoesNot) {
  const std::string text = R"(
struct AllianceTab {
  int tab_id = 0;
};
struct SHeroDetailsTabInfo { int id; };
class CTabStrip final : public CPrefabGui {};
struct VanoTimeTable {};
enum class EHeroTabType : int { HeroList = 1 };
class CSandtableTablePrefab final : public CPrefabGui {};
struct CSideTabRow;
const CSideTabRow kTabs[] = {{.key = 1}};
)";
  EXPECT_THAT(TabTypes("game/script/a.h", text),
              ElementsAre("game/script/a.h: AllianceTab", "game/script/a.h: SHeroDetailsTabInfo", "game/script/a.h: CTabStrip"));
  EXPECT_THAT(TabTypes("game/script/common/common_side_tab.h", text), IsEmpty()) << "the tab row's own home";
}

TEST(ScreenDeclarationChecks, AFrameMadeThroughTheBaseIsNotMadeByHand) {
  EXPECT_TRUE(MakesTheFrameByHand("  ui_bg = CreatePrefab<CVanoCommonBgPrefab>(gui_scene, kind);"));
  EXPECT_FALSE(MakesTheFrameByHand("  MakeFrame({.kind = EBgPrefabType::None, .close = CloseStack()});"));
}

TEST(ScreenDeclarationChecks, AListCountsAsACopyOnlyWhenItIsTheWholeLayoutItsKindsAndIds) {
  const std::string made = R"(#define LAYOUT_reward(ONE, ARRAY) \
  ONE(img_icon, Image, 1) \
  ONE(lb_count, Label, 2)
#define LAYOUT_title(ONE, ARRAY) \
  ONE(lb_title, Label, 1)
)";
  const auto layouts = [&] {
    std::map<std::string, std::set<std::string>> out;
    for (auto& [name, entries] : ControlLists(made, "LAYOUT_")) out[name] = *entries;
    return out;
  }();
  const std::string text = R"(#define PREFAB_CONTROLS_CCopy(ONE, ARRAY) \
  ONE(lb_count, Label, 2)                      \
  ONE(img_icon, Image, 1)
#define PREFAB_CONTROLS_CPart(ONE, ARRAY) ONE(img_icon, Image, 1)
#define PREFAB_CONTROLS_CKind(ONE, ARRAY) \
  ONE(img_icon, Any, 1)                   \
  ONE(lb_count, Label, 2)
#define PREFAB_CONTROLS_CMore(ONE, ARRAY) \
  ONE(img_icon, Image, 1)                 \
  ONE(lb_count, Label, 2)                 \
  ONE(btn_get, Button, 3)
#define PREFAB_CONTROLS_CNamed(ONE, ARRAY) \
  ONE(img_icon, Image, kIcon)              \
  ONE(lb_count, Label, 2)
#define PREFAB_CONTROLS_CArray(ONE, ARRAY) \
  ONE(img_icon, Image, 1)                  \
  ONE(lb_count, Label, 2)                  \
  ARRAY(img_star, Image, 3, 0)
#define PREFAB_CONTROLS_CNamesIt LAYOUT_reward
#define PREFAB_CONTROLS_CTitle(ONE, ARRAY) ONE(lb_title, Label, 1)
)";
  EXPECT_THAT(LayoutsCopied("a.h", text, layouts), ElementsAre("a.h: CCopy is LAYOUT_reward"));
}

}  // namespace
