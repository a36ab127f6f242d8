/*
 * Checks the texts the login stage formats: placeholder filling, countdown and duration texts,
 * intervals, times ago, character counts and mail texts fetched on demand. The base fixture builds
 * an engine over temporary assets, hands the language table to the game through a global pointer
 * and loads two dictionaries in English. The mail fixture adds an HTTP server on loopback and
 * points the dictionary's content address at it. A mail test formats a missing key, which starts
 * the download, waits for the HTTP queue to run dry, and then compares the paths the server saw,
 * the in-flight flag, the raised events and the stored texts.
 */
#include "game/login_res/common/script_common_function.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "game/launch_res/launch.h"
#include "game/login_res/common/language.h"
#include "game/login_res/common/wov_accessor.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_event.h"
#include "support/loopback_http.h"
#include "support/raised_count.h"
#include "support/temp_assets.h"

namespace {

using namespace ::testing;
using game::CLanguageMgr;
namespace scf = game::script_common_function;

// The login stage's formatter over the sample dictionaries, in English unless a test changes it.
class TextFormatTest : public ::testing::Test {
 protected:
  // assets_ is built first because eng_ takes its root here. The language table must be in
  // game::wov_language before the language is changed, and both dictionaries are added after the
  // change to English, so each test starts from English texts.
  TextFormatTest() : eng_({.resource_root = assets_.root()}), language_("language.wov") {
    game::game_event::Init();
    game::wov_language = &language_;
    scf::Init();
    mgr().ChangeLang("EN");
    mgr().AddFileByResource("/language/lang_common_messagebox.xml");
    mgr().AddFileByResource("/language/lang_mail.xml");
  }
  // This body runs before the members go, so the global pointer is cleared while language_ still
  // exists and nothing later can follow it to a dead table. The language manager and launch state
  // outlive a fixture and are reset for the next test.
  ~TextFormatTest() override {
    game::wov_language = nullptr;
    CLanguageMgr::Reset();
    game::launch::Reset();
  }

  static CLanguageMgr& mgr() { return CLanguageMgr::Get(); }
  std::string Text(std::string_view key) { return eng_.dictionary().Translate(key); }
  int Raised(int id) {
    return test_support::RaisedCount(eng_.events(), id);
  }

  // Declaration order matters: the engine needs the asset root when it is built, and it must
  // outlive nothing but the language table, which goes first.
  test_support::TempAssets assets_;
  engine::Engine eng_;
  game::CWovAccessor language_;
};

// Arguments bind by number: a placeholder without an argument stays in the text, and an argument
// without a placeholder is dropped.
TEST_F(TextFormatTest, PlaceholdersTakeNumberTextOfTheirArguments) {
  EXPECT_EQ(game::g_fnStringFormat("common_page", 3, 10), "3 of 10");
  EXPECT_EQ(game::g_fnStringFormat("common_page", 3), "3 of {2}");
  // A double with a whole value keeps one decimal, so 3.0 gives "3.0" where the int 3 gives "3".
  EXPECT_EQ(game::g_fnStringFormat("common_page", 3.0), "3.0 of {2}");
  EXPECT_EQ(game::g_fnStringFormat("common_page", -2.5, 1e15), "-2.5 of 1e+15");
  // Fourteen significant digits are kept, so a third ends after fourteen threes. Small and large
  // values turn to exponent form.
  EXPECT_EQ(game::g_fnStringFormat("common_page", 1.0 / 3, 2.5e-7), "0.33333333333333 of 2.5e-07");
  // An empty argument leaves its own placeholder standing but still takes up its number, so {2}
  // gets the second argument.
  EXPECT_EQ(game::g_fnStringFormat("common_page", std::nullopt, true), "{1} of true");
  EXPECT_EQ(game::g_fnStringFormat("common_page", "a", "b", "extra"), "a of b");

  // A caller holding its arguments as a list.
  const std::vector<game::FormatArg> list = {3, "ten"};
  EXPECT_EQ(game::g_fnStringFormat("common_page", list), "3 of ten");
  // A span over the first element acts like a call with one argument.
  EXPECT_EQ(game::g_fnStringFormat("common_page", std::span<const game::FormatArg>(list).first(1)), "3 of {2}");
  EXPECT_EQ(game::g_fnStringArgsFormat("common_page", list), "3 of ten");

  // The current language's text, English where it has none, the key where neither has one.
  mgr().ChangeLang("PT");
  EXPECT_EQ(game::g_fnStringFormat("common_page", 3, 10), "3 de 10");
  EXPECT_EQ(game::g_fnStringFormat("time_minute"), "min");
  // A key without a text is itself used as the text and its placeholders are filled, so {1} in the
  // key becomes 1.
  EXPECT_EQ(game::g_fnStringFormat("no_such_key_{1}", 1), "no_such_key_1");
  EXPECT_EQ(game::g_fnStringFormat(""), "");
}

// One table drives the functions that take seconds and return a plain string. The one that returns
// an optional is checked on its own after the loop.
TEST_F(TextFormatTest, CountdownAndDurationTexts) {
  struct Case {
    std::string (*fn)(double);
    double seconds;
    std::string expected;
  };
  // The day part is taken from the dictionary through the formatter, so the row that uses it
  // follows the dictionary's wording.
  const std::string day_left = game::g_fnStringFormat("time_day_left", 1);  // "1d"
  // 90061 seconds are 86400 + 3600 + 60 + 1, one of each unit, which shows how each function
  // treats the day: a part of its own, folded into the hours as 25, or the only unit shown.
  // Fractions are cut, so 59.9 stays at 59, and negative or NaN input of the plain countdown gives
  // zero. The full multilingual text skips units that are zero: 3605 is 1h5s, without minutes.
  const Case cases[] = {
      {&game::g_convert_time_to_str, 59, "00:59"},
      {&game::g_convert_time_to_str, 59.9, "00:59"},
      {&game::g_convert_time_to_str, 3600, "01:00:00"},
      {&game::g_convert_time_to_str, 90061, day_left + " 01:01:01"},
      {&game::g_convert_time_to_str, 86400 * 12 + 5, "12d 00:00:05"},
      {&game::g_convert_time_to_str, -5, "00:00"},
      {&game::g_convert_time_to_str, std::nan(""), "00:00"},
      {&game::g_convert_time_to_str_max_hour, 90061, "25:01:01"},
      {&game::g_convert_time_to_str_max_hour, 61, "01:01"},
      {&game::g_convert_time_to_str_max_hour, 3600 * 123, "123:00:00"},
      {&game::g_convert_time_to_str_max_hour_2, 61, "00:01:01"},
      {&game::g_convert_time_to_str_max_hour_3, 90061, "25:01:01"},
      {&game::g_convert_time_to_str_day_hour, 86400, "1d"},
      {&game::g_convert_time_to_str_day_hour, 90061, "1d1h"},
      {&game::g_convert_time_to_str_day_hour, 3661, "01:01:01"},
      {&game::g_convert_time_to_str_day_hour, 61, "01:01"},
      {&game::g_convert_time_to_max_unit_str, 0, "0s"},
      {&game::g_convert_time_to_max_unit_str, 90061, "1d"},
      {&game::g_convert_time_to_max_unit_str, 2700, "45min"},
      {&game::g_convert_time_to_max_unit_str_time_ago, 7200, "2h ago"},
      {&game::g_convert_time_to_max_unit_str_time_ago, 30, "30s ago"},
      {&game::g_convert_time_to_max_unit_str_time_en, 90061, "1d"},
      {&game::g_convert_time_to_max_unit_str_time_en, 86400 * 3, "3d"},
      {&game::g_convert_time_to_max_unit_str_time_en, 2700, "45m"},
      {&game::g_convert_time_to_all_str_time_multilingual, 0, "0s"},
      {&game::g_convert_time_to_all_str_time_multilingual, 90061, "1d1h1m1s"},
      {&game::g_convert_time_to_all_str_time_multilingual, 3605, "1h5s"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.fn(c.seconds), c.expected) << c.seconds << " -> " << c.expected;

  EXPECT_EQ(game::g_covert_time_to_str_en(61), "00h 01m 01s");
  // From one day up the text moves to days, hours and minutes and drops the seconds; below a day
  // it shows hours, minutes and seconds.
  EXPECT_EQ(game::g_covert_time_to_str_en(90061), "01d 01h 01m");
  EXPECT_EQ(game::g_covert_time_to_str_en(0), "00h 00m 00s");
  // A negative count has no text at all, while infinity is shown as zero.
  EXPECT_EQ(game::g_covert_time_to_str_en(-1), std::nullopt);
  EXPECT_EQ(game::g_covert_time_to_str_en(std::numeric_limits<double>::infinity()), "00h 00m 00s");
}

TEST_F(TextFormatTest, NegativeCountsOfTheMaxHourFamilyAreLoggedAsZero) {
  // Emptied first, so that any line found below comes from the call under test.
  eng_.console().Clear();
  EXPECT_EQ(game::g_convert_time_to_str_max_hour(-5), "00:00");
  EXPECT_FALSE(eng_.console().Lines().empty());  // the call stack
  EXPECT_EQ(game::g_convert_time_to_str_max_hour_2(-1), "00:00:00");
  EXPECT_EQ(game::g_convert_time_to_str_max_hour_3(-3600), "00:00:00");
  // The unit texts split a negative count with rounding down: -5 is D -1, H 23, M 59, S 55.
  EXPECT_EQ(game::g_convert_time_to_str_day_hour(-5), "23:59:55");
}

TEST_F(TextFormatTest, IntervalsAndTimeAgo) {
  // A year counts as twelve months of 30 days: 31104000 is 360 * 86400 and 2592000 is 30 * 86400.
  // The sum therefore splits into 1, 2, 3, 4, 5 and 6 of the units.
  EXPECT_EQ(game::g_fnConvertTimeInterval(0, 31104000.0 + 2592000 * 2 + 86400 * 3 + 3600 * 4 + 60 * 5 + 6),
            (game::TimeInterval{1, 2, 3, 4, 5, 6}));
  // The later moment may come first: 100 and 39 are 61 seconds apart, one minute and one second.
  EXPECT_EQ(game::g_fnConvertTimeInterval(100, 39), (game::TimeInterval{0, 0, 0, 0, 1, 1}));

  const double now = 1'000'000'000;
  // One form per number: the singular for one of a unit, the plural for any other count.
  struct Case {
    double ago;
    const char* text;
  };
  // The largest unit that fits is used and the rest is cut: 119 seconds are 1 minute, 70 days are
  // 2 months of 30 days, and 800 days are 2 years of 360. A moment in the future reads as 0
  // seconds, while the present moment reads as 1 second.
  const Case cases[] = {
      {-10, "0 seconds ago"},        {0, "1 second ago"},          {1, "1 second ago"},
      {59, "59 seconds ago"},        {60, "1 minute ago"},         {119, "1 minute ago"},
      {900, "15 minutes ago"},       {3600, "1 hour ago"},         {7200, "2 hours ago"},
      {86400, "1 day ago"},          {3 * 86400, "3 days ago"},    {40 * 86400, "1 month ago"},
      {70 * 86400, "2 months ago"},  {400 * 86400, "1 year ago"},  {800 * 86400, "2 years ago"},
  };
  for (const Case& c : cases) EXPECT_EQ(game::g_fnTimeAgo(now - c.ago, now), c.text) << c.ago;

  // Without a second argument the present comes from the server clock, so advancing the engine by
  // 60 turns 180 seconds into 240.
  eng_.server_clock().Set(5000);
  EXPECT_EQ(game::g_fnTimeAgo(5000 - 180), "3 minutes ago");
  eng_.Advance(60);
  EXPECT_EQ(game::g_fnTimeAgo(5000 - 180), "4 minutes ago");
}

TEST_F(TextFormatTest, ADictionaryWithoutTheSingularFormShowsTheUnitKeyForEveryCount) {
  // The sample texts are dropped so that minute_ago is the one form present.
  eng_.dictionary().Clear();
  ASSERT_TRUE(eng_.dictionary().LoadBytes(
      "plain", R"(<dictionary><text key="minute_ago"><EN>{1} min. ago</EN></text></dictionary>)", "EN", false));
  // 60 seconds are exactly one minute, which would take the singular form; as the dictionary has
  // none, the unit's own key is used.
  EXPECT_EQ(game::g_fnTimeAgo(940, 1000), "1 min. ago");
  EXPECT_EQ(game::g_fnTimeAgo(100, 1000), "15 min. ago");
}

TEST_F(TextFormatTest, CharacterCountByLeadBytes) {
  // The three characters take one, two and three bytes.
  EXPECT_EQ(game::g_utfstrlen("a\xC3\xA4\xE2\x82\xAC"), 3);  // 6 bytes
  EXPECT_EQ(game::g_utfstrlen(std::nullopt), 0);
  EXPECT_EQ(game::g_utfstrlen(""), 0);
  EXPECT_EQ(game::g_utfstrlen("\xF0\x9F\x98\x80x"), 2);
  EXPECT_EQ(game::g_utfstrlen("\x80\x80"), 2);   // stray continuation bytes count alone
  EXPECT_EQ(game::g_utfstrlen("ab\xE2\x82"), 3);  // a cut last character counts once
  // A lone lead byte counts as one character although nothing follows it.
  EXPECT_EQ(game::g_utfstrlen("\xFC"), 1);
}

// Mail texts fetched from a content server on loopback.
class MailTextDownloadTest : public TextFormatTest {
 protected:
  MailTextDownloadTest() {
    // A table of a third language, whose dictionaries hold none of its texts.
    assets_.Write("/wov/language.wov",
                  "wov 1\nId:INT\tCodeName:STRING\tName:STRING\n1\tEN\tEnglish\n2\tPT\tPortugu\xC3\xAAs\n"
                  "3\tDE\tDeutsch\nend\n");
    // The base fixture has already built language_ from the earlier table, so the new one has to
    // be loaded over it. DE is now a language of the table for which the served dictionary has no
    // text.
    language_.LoadFileData("language.wov");
    auto& svr = server_.server();
    // The handler runs on the server's threads, so what it shares with the test is guarded by the
    // mutex or atomic. The file name captured from the path picks the kind of answer.
    svr.Get(R"(/kesh_xml/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
      {
        // The lock ends with this block, before any answer is made. If it were held through the
        // stall below, Paths() would block the test that waits to see the request arrive.
        std::lock_guard lock(mutex_);
        paths_.push_back(req.path);
      }
      const std::string name = req.matches[1];
      if (name == "mail_9.xml") {
        res.set_content(kMail9, "text/xml");
      } else if (name == "mail_other.xml") {
        res.set_content(kMail9, "text/xml");  // a dictionary without the text asked for
      } else if (name == "mail_err.xml") {
        res.status = 500;
      } else if (name == "mail_html.xml") {
        res.set_content("<html><body>not found</body></html>", "text/html");
      } else if (name == "mail_huge.xml") {
        // One byte more than a download may hold.
        res.set_content(std::string(engine::Dictionary::kMaxDownloadBytes + 1, 'x'), "text/xml");
      } else if (name == "mail_stall.xml") {
        // Holds the answer until the test sets release_. The loop is bounded, so a test that fails
        // early cannot keep this thread for good.
        for (int i = 0; i < 5000 && !release_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        res.set_content(kMail9, "text/xml");
      } else {
        res.status = 404;
      }
    });
    server_.Start();
    // The address contains a kesh_cdn folder, so a lookup of mail_9 asks this server for
    // /kesh_xml/mail_9.xml.
    eng_.dictionary().SetCdnUrl(server_.Url("/kesh_cdn/index"));
  }
  // Lets a handler that is still stalling finish, so that the server can shut down without waiting
  // out the loop.
  ~MailTextDownloadTest() override { release_ = true; }

  static constexpr const char* kMail9 =
      "<dictionary><text key=\"mail_9\"><EN>Siege report {1}</EN><PT>Relatório {1}</PT></text></dictionary>";

  // Returns a copy made under the lock, so the caller can compare it while requests still come in.
  std::vector<std::string> Paths() {
    std::lock_guard lock(mutex_);
    return paths_;
  }
  // A failed ASSERT leaves this helper only; the calling test goes on with its own checks.
  void Finish() { ASSERT_TRUE(eng_.http().WaitIdle(10)); }

  std::atomic<bool> release_{false};
  std::mutex mutex_;
  std::vector<std::string> paths_;
  // Declared last and so destroyed first, while the mutex, the list and the flag its handler uses
  // still exist.
  test_support::LoopbackHttp server_;
};

TEST_F(MailTextDownloadTest, AMissingMailTextIsFetchedOnceWhileWaitQuobShows) {
  EXPECT_EQ(game::g_fnStringFormat("mail_9", 7), "Loading...");
  EXPECT_TRUE(scf::MailDownloadInFlight());
  // The in-flight flag covers all mail keys: mail_10 shows the waiting text but is not queued, and
  // the server sees mail_9 alone.
  EXPECT_EQ(game::g_fnStringFormat("mail_10"), "Loading...");  // no second download meanwhile
  Finish();
  EXPECT_THAT(Paths(), ElementsAre("/kesh_xml/mail_9.xml"));
  EXPECT_FALSE(scf::MailDownloadInFlight());
  EXPECT_EQ(Raised(game::EVTID::MAIL_REFRESH_SHOW_CONTENT), 1);
  // Downloads are tracked under the key with its language, here the English one that was asked
  // for.
  EXPECT_FALSE(eng_.dictionary().HasPending("mail_9_EN"));

  // Every language of the table holds its copy, English where the file has none.
  EXPECT_EQ(game::g_fnStringFormat("mail_9", 7), "Siege report 7");
  // The text is stored with its placeholder; arguments are filled in at each lookup.
  EXPECT_EQ(Text("mail_9_PT"), "Relatório {1}");
  EXPECT_EQ(Text("mail_9_DE"), "Siege report {1}");
  mgr().ChangeLang("PT");
  EXPECT_EQ(game::g_fnStringFormat("mail_9", 7), "Relatório 7");

  // Asked again after the refresh, the other key starts its own download.
  EXPECT_EQ(game::g_fnStringFormat("mail_10"), "Carregando...");
  Finish();
  EXPECT_THAT(Paths(), ElementsAre("/kesh_xml/mail_9.xml", "/kesh_xml/mail_10.xml"));
  EXPECT_FALSE(scf::MailDownloadInFlight());
  EXPECT_EQ(Raised(game::EVTID::MAIL_REFRESH_SHOW_CONTENT), 1);  // 404: nothing raised
}

TEST_F(MailTextDownloadTest, AnAnswerWithoutTheAskedTextRaisesNoRefresh) {
  // The server answers this key with a valid dictionary that holds mail_9 instead.
  EXPECT_EQ(game::g_fnStringFormat("mail_other"), "Loading...");
  Finish();
  EXPECT_FALSE(scf::MailDownloadInFlight());
  EXPECT_EQ(Raised(game::EVTID::MAIL_REFRESH_SHOW_CONTENT), 0);  // a redraw would only ask again
  EXPECT_TRUE(eng_.console().HasPart("mail text \"mail_other_EN\" is not in the downloaded dictionary"));
  EXPECT_FALSE(eng_.dictionary().HasPending("mail_other_EN"));
  EXPECT_EQ(Text("mail_9_EN"), "Siege report {1}");  // what did come is kept
}

// Texts found under the key itself or under the key with the language's code are shown at once,
// without a request.
TEST_F(MailTextDownloadTest, PresentTextsNeedNoDownload) {
  EXPECT_EQ(game::g_fnStringFormat("mail_1", "Ana"), "Welcome, commander Ana!");
  EXPECT_EQ(game::g_fnStringFormat("mail_2"), "Your reward");  // the language key mail_2_EN
  mgr().ChangeLang("PT");
  EXPECT_EQ(game::g_fnStringFormat("mail_2"), "Sua recompensa");
  EXPECT_EQ(game::g_fnStringFormat("mail_title_system"), "Correio do sistema");
  EXPECT_FALSE(scf::MailDownloadInFlight());
  EXPECT_TRUE(Paths().empty());
}

TEST_F(MailTextDownloadTest, FailedDownloadsLeaveTheDictionariesUnchanged) {
  // The time-out runs on the engine's clock: after 2.5 the request is still in flight, and one
  // more makes 3.5, past the limit of 3.
  eng_.dictionary().SetDownloadTimeout(3);
  // Each key meets another failure: a server error, a page that is no dictionary, a body over the
  // limit, an answer that comes too late, and a 404.
  const char* keys[] = {"mail_err", "mail_html", "mail_huge", "mail_stall", "mail_missing"};
  for (const char* key : keys) {
    SCOPED_TRACE(key);
    EXPECT_EQ(game::g_fnStringFormat(key), "Loading...");
    ASSERT_TRUE(scf::MailDownloadInFlight());
    if (std::string_view(key) == "mail_stall") {
      // The server holds the request before the clock runs out on it.
      const auto asked = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      // Waits in real time for the server to record the path, so that the time-out hits a request
      // already under way. The deadline ends the test if none arrives.
      while (Paths().empty() || Paths().back() != "/kesh_xml/mail_stall.xml") {
        ASSERT_LT(std::chrono::steady_clock::now(), asked) << "the stalled request never reached the server";
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      eng_.Advance(2.5);
      EXPECT_TRUE(scf::MailDownloadInFlight());
      eng_.Advance(1);  // the time-out clears the flag
      // Set after the time-out, so the valid dictionary is offered too late; the check for
      // mail_9_EN below shows that it is not taken in.
      release_ = true;
    }
    Finish();
    EXPECT_FALSE(scf::MailDownloadInFlight());
    // Neither the bare key nor a copy for any language of the table may remain.
    for (const char* lang : {"", "_EN", "_PT", "_DE"}) EXPECT_FALSE(eng_.dictionary().Has(std::string(key) + lang));
    EXPECT_FALSE(eng_.dictionary().Has("mail_9_EN"));
    EXPECT_EQ(Text("mail_1"), "Welcome, commander {1}!");
    EXPECT_EQ(Text("wait_quob"), "Loading...");
  }
  EXPECT_EQ(Raised(game::EVTID::MAIL_REFRESH_SHOW_CONTENT), 0);
  EXPECT_EQ(Paths().size(), std::size(keys));
  // The next lookup of a missing key starts a new download.
  EXPECT_EQ(game::g_fnStringFormat("mail_err"), "Loading...");
  Finish();
  EXPECT_EQ(Paths().size(), std::size(keys) + 1);
}

// The key becomes part of the requested address, so one with slashes, dots, spaces, percent signs
// or letters outside ASCII is shown unchanged instead. The prefix must be lower case and something
// must follow the underscore.
TEST_F(MailTextDownloadTest, OnlyMailKeysOfTheMailFormAreEverDownloaded) {
  // Ready texts and other keys that begin with "mail" are shown as they are.
  for (const char* key : {"mailbox full", "mail_", "mail_../../x", "mail_a b", "mail_%2F", "mail_é", "mail?x=1",
                          "mail_1/../2", "Mail_5"}) {
    EXPECT_EQ(game::g_fnStringFormat(key), key);
    EXPECT_FALSE(scf::MailDownloadInFlight()) << key;
  }
  EXPECT_TRUE(Paths().empty());
  EXPECT_TRUE(scf::IsDownloadableMailKey("mail_Report_12"));
  EXPECT_FALSE(scf::IsDownloadableMailKey("mailReport"));
}

TEST_F(MailTextDownloadTest, TheContentServerAddressDecidesWhetherToDownload) {
  struct Case {
    std::optional<std::string> url;
    const char* shown;
    bool refused_line;
  };
  const Case cases[] = {
      {std::nullopt, "mail_9", false},                          // no address at all: the key unchanged
      {"", "mail_9", false},                                    // empty: the key unchanged
      {"https://cdn.invalid/files/", "mail_9", false},          // no "kesh_cdn" folder
      {"http://cdn.invalid/kesh_cdn/", "mail_9", true},         // plain http off this machine
      {"https://cdn inv/kesh_cdn/", "mail_9", true},            // not an address
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url.value_or("(none)"));
    eng_.console().Clear();
    eng_.dictionary().SetCdnUrl(c.url);
    EXPECT_EQ(game::g_fnStringFormat("mail_9"), c.shown);
    // Asked a second time to show that a refused address is logged once, not at each lookup.
    EXPECT_EQ(game::g_fnStringFormat("mail_9"), c.shown);
    EXPECT_FALSE(scf::MailDownloadInFlight());
    // The console was cleared for this row, so the count is the row's own.
    EXPECT_EQ(eng_.console().Lines().size(), c.refused_line ? 1u : 0u);  // reported once
  }
  // The address is the part before the first "kesh_cdn", then "kesh_xml/", the key and ".xml".
  eng_.dictionary().SetCdnUrl(server_.Url("/kesh_cdn/a/kesh_cdn/b"));
  EXPECT_EQ(game::g_fnStringFormat("mail_9"), "Loading...");
  Finish();
  EXPECT_THAT(Paths(), ElementsAre("/kesh_xml/mail_9.xml"));
  EXPECT_EQ(game::g_fnStringFormat("mail_9", "x"), "Siege report x");
}

}  // namespace
