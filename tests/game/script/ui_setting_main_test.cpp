// The main settings screen's music and sound buttons, and the language screen's languages and
// confirmed choice, driven by their events and touches.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "game/login_res/common/audio.h"
#include "game/login_res/common/language.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/ui_setting_main.h"
#include "support/game_road.h"
#include "support/temp_assets.h"

namespace {

using namespace game;

// Every button path of the main screen is this prefix plus a control number: "6" added gives the
// button that opens the language screen.
constexpr const char* kMain = "CSettingMainUI/CSettingMainPrefab/";

// Boots the game for the settings screens, which the tests then drive by raised events and
// touches. A subclass can pass another asset directory to run the same steps on altered tables.
class SettingScreensTest : public test_support::GameRoad {
 protected:
  SettingScreensTest() = default;
  explicit SettingScreensTest(const std::filesystem::path& assets) : GameRoad("Asia/Shanghai", assets) {}
  void SetUp() override {
    LoadGameWith({"/language/lang_main.xml", "/language/lang_information_push.xml"});
  }
  // Raises the event inside the engine's Call. The lambda copies the number and fetches the engine
  // itself, so it holds nothing of the fixture.
  void Raise(int event) {
    eng_.Call("raise", [event] { engine::Engine::Get().events().Raise(event); });
  }
  // The controller is dereferenced unchecked, so the name must be one CUIManage knows.
  bool Showing(const char* name) { return CUIManage::Singleton().GetUIController(name)->IsShowing(); }
  // The names the language screen's rows show, in list order.
  std::vector<std::string> ListedLanguages() {
    std::vector<std::string> names;
    // The cast is unchecked and ui_main is followed at once, so the language screen must have been
    // opened before this is called.
    auto* screen = static_cast<CSettingLanguageUI*>(CUIManage::Singleton().GetUIController("CSettingLanguageUI"));
    for (CSettingLanguageItemPrefab* item : screen->ui_main->arr_item) names.push_back(item->btn_name->text);
    return names;
  }
};

// A tap goes to the far end of the range, not to the opposite value: 0.4 reads Off and becomes 1,
// while 0.5 already reads On and becomes 0.
TEST_F(SettingScreensTest, AVolumeBelowAHalfShowsOffAndATapTurnsItFullyOnAndTheOtherWayRound) {
  struct Case {
    const char* name;
    double volume;
    // Pointers to the getter and setter let one loop body serve both music and sound.
    double (CAudio::*get)() const;
    void (CAudio::*set)(double);
    int button;
    const char* key;
    const char* shown;
    double after;
    // The stored flag runs against the volume: true goes with 0, false with 1.
    bool mute;
  } cases[] = {
      {"music at 0.4", 0.4, &CAudio::fnGetBgmMainVolumn, &CAudio::fnSetBgmMainVolumn, 2, "music_mute", "Off", 1, false},
      {"music at 0.5", 0.5, &CAudio::fnGetBgmMainVolumn, &CAudio::fnSetBgmMainVolumn, 2, "music_mute", "On", 0, true},
      {"sound at 0.4", 0.4, &CAudio::fnGetSfxMainVolumn, &CAudio::fnSetSfxMainVolumn, 4, "sfx_mute", "Off", 1, false},
      {"sound at 1", 1, &CAudio::fnGetSfxMainVolumn, &CAudio::fnSetSfxMainVolumn, 4, "sfx_mute", "On", 0, true},
  };
  for (const Case& c : cases) {
    (g_audio.*c.set)(c.volume);
    // Opened after the volume is set, so the first label check sees what opening makes of that
    // volume.
    Raise(EVTID::SETTING_MAIN_OPEN);
    const std::string button = std::string(kMain) + std::to_string(c.button);
    EXPECT_EQ(ui_touch::Lookup(button)->text, c.shown) << c.name;
    ASSERT_TRUE(ui_touch::Touch(button)) << c.name;
    EXPECT_DOUBLE_EQ((g_audio.*c.get)(), c.after) << c.name;
    EXPECT_EQ(g_game_client->setting->Get(c.key), SettingValue(c.mute)) << c.name;
    // Looked up again without reopening the screen, so the tap itself must have redrawn the label.
    EXPECT_EQ(ui_touch::Lookup(button)->text, c.after < 0.5 ? "Off" : "On") << c.name << ": refreshed";
    // Closed so that the next case goes through a fresh opening with its own volume.
    Raise(EVTID::SETTING_MAIN_CLOSE);
  }
}

TEST_F(SettingScreensTest, ConfirmingTheLanguageInUseReloadsTheDictionariesAndClosesItsScreen) {
  Raise(EVTID::SETTING_MAIN_OPEN);
  ASSERT_TRUE(ui_touch::Touch(std::string(kMain) + "6"));
  EXPECT_TRUE(Showing(CSettingLanguageUI::kTypeName));
  EXPECT_FALSE(Showing(CSettingMainUI::kTypeName));
  // Rows are named after the language code. Within a row, control 1 is the name button and control
  // 2 the tick.
  const std::string english = "CSettingLanguageUI/CSettingLanguagePrefab/CSettingLanguageItemPrefab_EN/";
  ASSERT_NE(ui_touch::Lookup(english + "2"), nullptr);
  EXPECT_TRUE(ui_touch::Lookup(english + "2")->visible) << "the language in use is ticked";
  ASSERT_TRUE(ui_touch::Touch(english + "1"));
  // Cleared after the row is touched and before OK, so the count of one below covers what
  // confirming raises and nothing from opening the screens.
  eng_.events().ClearHistory();
  ASSERT_TRUE(eng_.dialogs().TapOk());
  eng_.Advance(0);
  EXPECT_EQ(RaisedCount(EVTID::GAME_LANGUAGE_CHANGED), 1);
  EXPECT_FALSE(Showing(CSettingLanguageUI::kTypeName));
  // The fallback is an empty string, so "EN" can only come from a stored value: the choice is kept
  // even when it is the language already in use.
  EXPECT_EQ(eng_.settings().GetString("user_lang", ""), "EN");
}

// The language screen lists the rows of the language table, by their names as the table
// stores them; choosing Portuguese translates the screens anew and keeps the choice.
TEST_F(SettingScreensTest, ListsTheLanguageTableByNameAndAChoiceOfPortugueseTranslatesTheScreens) {
  Raise(EVTID::SETTING_MAIN_OPEN);
  EXPECT_EQ(ui_touch::Lookup(std::string(kMain) + "6")->text, "English");
  ASSERT_TRUE(ui_touch::Touch(std::string(kMain) + "6"));
  const std::string rows = "CSettingLanguageUI/CSettingLanguagePrefab/CSettingLanguageItemPrefab_";
  for (const auto& [code, name] : {std::pair{"EN", "English"}, std::pair{"PT", "Português"}}) {
    ASSERT_NE(ui_touch::Lookup(rows + code + "/1"), nullptr) << code;
    EXPECT_EQ(ui_touch::Lookup(rows + code + "/1")->text, name);
  }
  // The lookups above find rows by code. This also fixes their order and shows that there is no
  // third row.
  EXPECT_EQ(ListedLanguages(), (std::vector<std::string>{"English", "Português"}));

  ASSERT_TRUE(ui_touch::Touch(rows + "PT/1"));
  eng_.Advance(0);
  ASSERT_NE(eng_.dialogs().Shown(), nullptr);
  // Touching a row only asks, naming the language as the table does. The switch is checked after
  // OK.
  EXPECT_EQ(eng_.dialogs().Shown()->text, "Switch the game to Português?");
  ASSERT_TRUE(eng_.dialogs().TapOk());
  eng_.Advance(0);
  EXPECT_EQ(CLanguageMgr::Get().GetCurrLang(), "PT");
  EXPECT_EQ(eng_.settings().GetString("user_lang", ""), "PT");
  // The main screen is raised again because its language button has to show the new name.
  Raise(EVTID::SETTING_MAIN_OPEN);
  EXPECT_EQ(ui_touch::Lookup(std::string(kMain) + "6")->text, "Português");
  EXPECT_EQ(eng_.dictionary().Translate("setting_ui_title"), "Configurações") << "from Portuguese's own file";
  EXPECT_EQ(eng_.dictionary().Translate("common_tip"), "Dica") << "from the row of the dictionary";
  EXPECT_EQ(eng_.dictionary().Translate("alliance"), "Aliança") << "a dictionary added later is reloaded too";
}

// A table of three languages, one of them without a dictionary and one that lacks the texts of
// a loaded dictionary: the screen still lists a row for each, in table order.
class ThreeLanguagesTest : public SettingScreensTest {
 protected:
  // The directory is prepared while the base is being initialised, before the game loads. That
  // works because Assets is static and needs no finished object.
  ThreeLanguagesTest() : SettingScreensTest(Assets()) {}
  // The function-local static makes one directory on the first call and keeps it until the program
  // ends, so the returned reference stays valid. The edits below run on each call and must bear
  // repeating.
  static const std::filesystem::path& Assets() {
    static test_support::TempAssets assets;
    // Portuguese keeps its other files and loses just this one, which makes it the language with
    // an incomplete set.
    assets.Remove("/language/PT/lang_login.xml");
    // Columns are split by tabs, and the second line gives each one's name and type. German comes
    // first, so a list that put the language in use on top would fail the order check.
    assets.Write("/wov/language.wov",
                 "wov 1\nId:INT\tCodeName:STRING\tName:STRING\n1\tDE\tDeutsch\n2\tEN\tEnglish\n3\tPT\tPortuguês\nend\n");
    return assets.root();
  }
};

TEST_F(ThreeLanguagesTest, TheScreenListsOneRowPerRowOfTheTableWholeOrNot) {
  // Raised directly, so the list has to be built without passing through the main screen.
  Raise(EVTID::SETTING_LANGUAGE_OPEN);
  EXPECT_EQ(ListedLanguages(), (std::vector<std::string>{"Deutsch", "English", "Português"}));
}

}  // namespace
