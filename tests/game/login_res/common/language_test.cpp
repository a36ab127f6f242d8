/*
 * Tests the language manager against a real engine with temporary assets and settings. Files added
 * to the manager are loaded again on each language change, English first and the chosen language
 * over it, and saving a language also stores its code and raises an event. The manager, the title
 * maker and wov_language are global, so the fixture clears them after each test. Further tests
 * cover dialog titles, the default taken from the device, lookups in the language table and bad
 * paths.
 */
#include "game/login_res/common/language.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "game/launch_res/launch.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/script_config.h"
#include "game/script/common/game_wov.h"
#include "game/script/common/setting.h"
#include "game/script/game_event.h"
#include "support/raised_count.h"
#include "support/temp_assets.h"
#include "support/temp_dir.h"

namespace {

using namespace ::testing;
using game::CLanguageMgr;

// Members are destroyed in reverse order, so the table accessor goes before the engine, and the
// temporary directories outlive both.
class LanguageTest : public ::testing::Test {
 protected:
  LanguageTest() {
    Start();
    game::game_event::Init();
  }
  ~LanguageTest() override {
    // The global points at the accessor that language_ owns, so it is cleared before that member
    // is destroyed.
    game::wov_language = nullptr;
    game::script_config::SetTitleMaker(nullptr);
    // The manager is shared by the tests; without a reset, its current language and remembered
    // files would carry over into the next one.
    CLanguageMgr::Reset();
    game::setting::Init();
    game::launch::Reset();
  }

  // Also stands in for a restart of the game: the new engine uses the same directories, so it
  // finds settings saved by the last one. The old engine is released first, because assigning the
  // new one directly would have both alive for a moment.
  void Start() {
    language_.reset();
    eng_.reset();
    eng_ = std::make_unique<engine::Engine>(
        engine::Engine::Options{.resource_root = assets_.root(), .user_data_dir = user_.path()});
    language_ = std::make_unique<game::CWovAccessor>("language.wov");
    game::wov_language = language_.get();
  }

  CLanguageMgr& mgr() { return CLanguageMgr::Get(); }
  std::string Text(std::string_view key) { return eng_->dictionary().Translate(key); }
  // The optional is dereferenced unchecked, so the path must lie inside the resource root.
  std::string Full(std::string_view path) { return eng_->ResolveResource(path)->string(); }
  // The loads since the last call, as "file lang [safe]" with the resource root left out.
  std::vector<std::string> Loads() {
    // seen_ marks how far earlier calls have read, so each load is reported once. With the root
    // cut off, a safe load of the login file in German reads "/language/lang_login.xml DE safe".
    std::vector<std::string> out;
    const auto& all = eng_->dictionary().loads();
    const std::string root = assets_.root().string();
    for (std::size_t i = seen_; i < all.size(); ++i) {
      std::string path = all[i].path;
      if (path.rfind(root, 0) == 0) path = path.substr(root.size());
      out.push_back(path + " " + all[i].lang + (all[i].safe ? " safe" : ""));
    }
    seen_ = all.size();
    return out;
  }
  int Raised(int id) {
    return test_support::RaisedCount(eng_->events(), id);
  }

  test_support::TempAssets assets_;
  test_support::TempDir user_;
  std::unique_ptr<engine::Engine> eng_;
  std::unique_ptr<game::CWovAccessor> language_;
  std::size_t seen_ = 0;
};

TEST_F(LanguageTest, FilesAreRememberedOnceAndReloadedForTheCurrentLanguage) {
  EXPECT_EQ(mgr().GetCurrLang(), "CH");
  mgr().ChangeLang("DE");
  mgr().AddFileByResource("/language/lang_login.xml");
  // English goes in first and the chosen language is laid over it, so keys missing from the
  // overlay keep their English text.
  EXPECT_THAT(Loads(), ElementsAre("/language/lang_login.xml EN", "/language/lang_login.xml DE safe"));
  mgr().ChangeLang("FR");
  mgr().AddFileByResource("/language/lang_login.xml");
  mgr().AddFile(Full("/language/lang_common_messagebox.xml"), std::string_view("PT"));
  // Discards the loads made so far, so that the next check sees only those of ChangeLang.
  Loads();
  // Three adds leave two entries, in the order they were first added. The "PT" given for the
  // second file is not kept as its language: the change below reloads it in English.
  EXPECT_THAT(mgr().map_language_file(), ElementsAre(Full("/language/lang_login.xml"),
                                                     Full("/language/lang_common_messagebox.xml")));
  // English needs no overlay, so each file is loaded once instead of twice.
  mgr().ChangeLang("EN");
  EXPECT_THAT(Loads(), ElementsAre("/language/lang_login.xml EN", "/language/lang_common_messagebox.xml EN"));
  mgr().ChangeLang("PT");
  EXPECT_THAT(Loads(), ElementsAre("/language/lang_login.xml EN", "/language/lang_login.xml PT safe",
                                   "/language/lang_common_messagebox.xml EN",
                                   "/language/lang_common_messagebox.xml PT safe"));
}

TEST_F(LanguageTest, ChangeAndSaveReloadsOverEnglishStoresTheCodeAndRaisesTheEvent) {
  int callbacks = 0;
  mgr().ChangeLangCallback([&] { ++callbacks; });
  mgr().AddFileByResource("/language/lang_common_messagebox.xml");
  mgr().ChangeLang("PT");
  EXPECT_EQ(callbacks, 1);
  // ChangeLang runs the callback but raises no event; ChangeAndSaveLang does both.
  EXPECT_EQ(Raised(game::EVTID::GAME_LANGUAGE_CHANGED), 0);
  EXPECT_EQ(Text("common_cancel"), "Cancelar");
  EXPECT_EQ(Text("time_minute"), "min");  // PT has a gap here: English stays

  mgr().ChangeAndSaveLang("EN");
  EXPECT_EQ(callbacks, 2);
  EXPECT_EQ(Text("common_cancel"), "Cancel");
  EXPECT_EQ(Text("no_such_key"), "no_such_key");
  EXPECT_EQ(Raised(game::EVTID::GAME_LANGUAGE_CHANGED), 1);
  const auto& last = eng_->events().History().back();
  EXPECT_EQ(eng_->events().NameOf(last.id), "GAME_LANGUAGE_CHANGED");
  // The event carries no language, so a listener has to ask the manager for the current one.
  EXPECT_EQ(last.args.i, 0);
  EXPECT_TRUE(last.args.texts.empty());
  EXPECT_EQ(eng_->settings().GetString("user_lang", ""), "EN");
  // One save after two changes: ChangeLang alone does not write the setting.
  EXPECT_EQ(eng_->settings().save_count(), 1);

  Start();  // saved: the next run finds it
  EXPECT_EQ(eng_->settings().GetString("user_lang", ""), "EN");
}

TEST_F(LanguageTest, InsideAnEngineCallTheChangeEventArrivesAfterTheCallAndOnlyFromChangeAndSave) {
  std::vector<std::string> order;
  eng_->events().Register(game::EVTID::GAME_LANGUAGE_CHANGED, [&](int, const engine::EventArgs&) {
    order.push_back("changed " + mgr().GetCurrLang());
  });
  mgr().AddFileByResource("/language/lang_common_messagebox.xml");
  Loads();
  // Events raised inside Call wait until it returns. The listener therefore runs last and already
  // sees "PT"; the change to "DE" raised nothing.
  eng_->Call("settings screen", [&] {
    mgr().ChangeLang("DE");
    order.push_back("after change");
    mgr().ChangeAndSaveLang("PT");
    order.push_back("after change and save");
  });
  EXPECT_THAT(order, ElementsAre("after change", "after change and save", "changed PT"));
  // Each change reloads over English.
  EXPECT_THAT(Loads(), ElementsAre("/language/lang_common_messagebox.xml EN",
                                   "/language/lang_common_messagebox.xml DE safe",
                                   "/language/lang_common_messagebox.xml EN",
                                   "/language/lang_common_messagebox.xml PT safe"));
  EXPECT_EQ(eng_->settings().GetString("user_lang", ""), "PT");
  // Missing in both dictionaries: the key itself; missing in the overlay only: English.
  EXPECT_EQ(Text("lang_test_absent_everywhere"), "lang_test_absent_everywhere");
  // With no text for the key, the key itself serves as the format, so {1} is replaced by the first
  // argument, 2.
  EXPECT_EQ(game::g_fnStringFormat("lang_test_absent_{1}", 2), "lang_test_absent_2");
  EXPECT_EQ(Text("time_second"), "s");
}

TEST_F(LanguageTest, DialogTitlesFollowTheManagerOnceItIsInitialised) {
  // Titles come back unchanged until Init connects the manager. After that they are put in
  // capitals for "EN", but not for "CH" or "PT".
  EXPECT_EQ(game::g_fnMakeTitle("Attack"), "Attack");  // no manager yet
  game::language::Init();
  EXPECT_EQ(game::g_fnMakeTitle("Attack"), "Attack");  // "CH"
  mgr().ChangeLang("EN");
  EXPECT_EQ(game::g_fnMakeTitle("Attack"), "ATTACK");
  game::g_fnToopTipTitleConfirm(0, "body", "Notice");
  ASSERT_NE(eng_->dialogs().Shown(), nullptr);
  EXPECT_EQ(eng_->dialogs().Shown()->title, "NOTICE");
  mgr().ChangeLang("PT");
  EXPECT_EQ(game::g_fnMakeTitle("Attack"), "Attack");
}

TEST_F(LanguageTest, ChangeAndSaveGoesThroughTheGamesProxy) {
  auto proxy = game::setting::MakeGameSetting();
  mgr().ChangeAndSaveLang("PT");
  EXPECT_EQ(proxy->Get("user_lang"), game::SettingValue("PT"));
  EXPECT_EQ(eng_->settings().GetString("user_lang", ""), "PT");
  mgr().ChangeAndSaveLang("PT");
  // Saving the same code again writes nothing, yet the event is raised both times.
  EXPECT_EQ(eng_->settings().save_count(), 1);  // the value it already held
  EXPECT_EQ(Raised(game::EVTID::GAME_LANGUAGE_CHANGED), 2);
}

TEST_F(LanguageTest, DefaultLanguageFromTheDeviceTag) {
  struct Case {
    std::optional<std::string> tag;
    const char* lang;
  };
  assets_.Write("/wov/lang_map.wov", "wov 1\nId:INT\tLang:STRING\tCodeName:STRING\n1\tpt\tPT\n2\tzh-CN\tCN\n"
                                    "3\tzh-TW\tTW\n4\tzh\tCN\nend\n");
  // "zh-TW" gives TW, so its own row wins over the plain "zh" row, which says CN. "pt_BR" has no
  // row of its own and falls back to "pt", with the underscore accepted as a separator. An
  // unknown, empty or absent tag, or one made of separators alone, gives "EN".
  const Case cases[] = {{"pt_BR", "PT"}, {"zh_Hans_CN", "CN"}, {"zh-TW", "TW"}, {"ja_JP", "EN"},
                        {"", "EN"},      {std::nullopt, "EN"}, {"_-_", "EN"}};
  for (const auto& c : cases) {
    eng_->device().language = c.tag;
    EXPECT_EQ(mgr().GetDefaultLang(), c.lang) << c.tag.value_or("(none)");
  }
}

TEST_F(LanguageTest, AnswersFromTheLanguageTable) {
  auto rows = mgr().GetAllLang();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(CLanguageMgr::GetLangNames(rows[1].get()),
            std::make_pair(std::optional<std::string>("PT"), std::optional<std::string>("Português")));
  EXPECT_EQ(CLanguageMgr::GetLangNames(nullptr), std::make_pair(std::optional<std::string>(),
                                                                std::optional<std::string>()));
  // A language without a row has no id or locale, but its images are taken from the English row.
  EXPECT_EQ(mgr().GetCurrLangID(), std::nullopt);  // "CH" has no row
  EXPECT_EQ(mgr().GetCurrLangLocale(), std::nullopt);
  EXPECT_EQ(mgr().GetCurrLangLogoNameImage(), "/image/logo/logo_en.png");
  EXPECT_EQ(mgr().GetTitle("Attack"), "Attack");

  mgr().ChangeLang("PT");
  EXPECT_EQ(mgr().GetCurrLangID(), 2);
  EXPECT_EQ(mgr().GetCurrLangLocale(), std::make_pair(std::string("pt_BR"), std::string("pt")));
  EXPECT_EQ(mgr().GetCurrLangBatteStartImage(), "/image/battle/start_pt.png");
  mgr().ChangeLang("EN");
  // Only the letters a to z are raised; the "ä" keeps its case.
  EXPECT_EQ(mgr().GetTitle("Attack ä 1"), "ATTACK ä 1");

  // Without an English row the images are "".
  assets_.Write("/wov/language.wov", "wov 1\nId:INT\tCodeName:STRING\tLogoNameImage:STRING\n1\tDE\tde.png\nend\n");
  mgr().ChangeLang("FR");
  EXPECT_EQ(mgr().GetCurrLangLogoNameImage(), "");
  game::wov_language = nullptr;
  EXPECT_TRUE(mgr().GetAllLang().empty());
}

TEST_F(LanguageTest, TheLoginStageOpensItsOwnLanguageTable) {
  // Takes away the fixture's accessor so that Init has to open the table itself. The global is
  // cleared next because it would otherwise still point at the destroyed object.
  language_.reset();
  game::wov_language = nullptr;
  game::language::Init();
  ASSERT_NE(game::wov_language, nullptr);
  EXPECT_EQ(game::CWovAccessorFinder::Get().GetWov("language.wov"), game::wov_language);
  EXPECT_EQ(mgr().GetAllLang().size(), 2u);
}

TEST_F(LanguageTest, PathFaults) {
  EXPECT_THROW(mgr().AddFile(""), engine::ScriptError);
  EXPECT_THROW(mgr().AddFileByResource(""), engine::ScriptError);
  // A path outside the root is reported and not remembered, while a missing file inside it is
  // remembered. That is why one entry is left at the end.
  mgr().AddFileByResource("/../outside.xml");
  EXPECT_TRUE(eng_->console().HasPart("is outside the resource root"));
  mgr().AddFileByResource("/language/missing.xml");  // remembered; the dictionary reports it
  EXPECT_TRUE(eng_->console().HasPart("missing.xml\" not found"));
  EXPECT_EQ(mgr().map_language_file().size(), 1u);
}

}  // namespace
