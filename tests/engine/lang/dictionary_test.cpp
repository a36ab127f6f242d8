/*
 * Checks the engine's dictionary along each way that texts come in: parsed bytes, files,
 * handed-over sources and downloads. Loads go into the one dictionary an engine holds, which
 * Translate reads, so the order of loads within a test decides what later checks see. A download
 * stands apart: it reports a code and the source to its callback and leaves the loaded texts as
 * they were. The download tests use a loopback server, with WaitIdle to collect answers and the
 * engine clock for the timeout.
 */
#include "engine/lang/dictionary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/engine.h"
#include "support/loopback_http.h"
#include "support/temp_dir.h"

namespace {

using engine::Dictionary;

// Key b has no PT text on purpose: the tests use it to see what a language shows where it has a
// gap.
constexpr const char* kBase =
    "<dictionary><text key=\"a\"><EN>A</EN><PT>Á</PT></text><text key=\"b\"><EN>B</EN></text></dictionary>";

TEST(EngineDictionaryParse, ReadsKeysAndTextsAsDataOnly) {
  std::string error;
  // Only the entry with a key and the right element name is kept: the keyless text and the other
  // element are left out without failing the parse. The predefined &amp; is decoded, which gives
  // the first of the two ampersands expected below.
  auto source = Dictionary::Parse(
      "<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY x \"boom\">]>"
      "<dictionary><text key=\"k\"><EN>&amp;&x;</EN><!-- c --><PT>p</PT></text>"
      "<text><EN>keyless</EN></text><other key=\"o\"/></dictionary>",
      &error);
  ASSERT_TRUE(source.has_value()) << error;
  ASSERT_EQ(source->size(), 1u);
  EXPECT_EQ((*source)[0].key, "k");
  // The document type is skipped, so its entity is never expanded: the reference stays as text.
  EXPECT_THAT((*source)[0].texts, ::testing::ElementsAre(std::pair<std::string, std::string>("EN", "&&x;"),
                                                         std::pair<std::string, std::string>("PT", "p")));
  for (const char* bad : {"", "<dictionary>", "<other/>", "plain text"}) {
    EXPECT_FALSE(Dictionary::Parse(bad, &error).has_value()) << bad;
    EXPECT_FALSE(error.empty());
  }
}

TEST(EngineDictionary, FullFilePathsAndTheDeviceTag) {
  engine::Engine eng({});
  test_support::TempDir dir;
  dir.Write("d.xml", kBase);
  EXPECT_TRUE(eng.dictionary().LoadFile(dir / "d.xml", "EN", false));
  // The second load lays PT over the English texts, so the key a changes from A to Á.
  EXPECT_TRUE(eng.dictionary().LoadFile(dir / "d.xml", "PT", true));
  EXPECT_EQ(eng.dictionary().Translate("a"), "Á");
  EXPECT_FALSE(eng.dictionary().LoadFile(dir / "none.xml", "EN", false));
  EXPECT_TRUE(eng.console().HasPart("none.xml\" not found"));
  std::filesystem::create_directory(dir / "folder.xml");
  // The link leads to a device that yields zeros without end, so its kind has to be checked before
  // anything is read; a size check alone would not stop the read.
  std::filesystem::create_symlink("/dev/zero", dir / "zero.xml");
  dir.Write("huge.xml", kBase);
  // Growing the file past the limit by one byte makes the size the reason for refusal, without
  // writing 16 MB.
  std::filesystem::resize_file(dir / "huge.xml", engine::Dictionary::kMaxFileBytes + 1);  // sparse
  for (const char* name : {"folder.xml", "zero.xml", "huge.xml"}) EXPECT_FALSE(eng.dictionary().LoadFile(dir / name, "EN", false));
  const auto lines = eng.console().Lines();
  ASSERT_GE(lines.size(), 3u);
  // The last three console lines are compared, in the order of the loop, so each refusal has to
  // log exactly one line with its own reason.
  EXPECT_THAT(std::vector<std::string>(lines.end() - 3, lines.end()),
              ::testing::ElementsAre("dictionary \"" + (dir / "folder.xml").string() + "\" not read: a folder",
                                     "dictionary \"" + (dir / "zero.xml").string() + "\" not read: not a regular file",
                                     "dictionary \"" + (dir / "huge.xml").string() +
                                         "\" not read: larger than 16777216 bytes"));
  EXPECT_EQ(eng.dictionary().Translate("a"), "Á");
  // Failed loads are recorded as well: two good ones, the missing file and the three refused ones
  // make 6.
  ASSERT_EQ(eng.dictionary().loads().size(), 6u);
  EXPECT_EQ(eng.dictionary().loads()[0].path, (dir / "d.xml").string());

  // The device's tag is passed on unchanged, region included. An empty tag counts as no tag.
  for (auto [tag, expected] : {std::pair<std::optional<std::string>, std::optional<std::string>>{"pt_BR", "pt_BR"},
                               {"", std::nullopt},
                               {std::nullopt, std::nullopt}}) {
    eng.device().language = tag;
    EXPECT_EQ(eng.dictionary().DeviceLanguage(), expected);
  }
}

// A language's own file in the folder named after it lays its texts over the dictionary's; the
// English load never reads it, a missing one adds nothing, a broken one is named.
TEST(EngineDictionary, ALanguagesOwnFileBesideTheDictionaryAddsItsTexts) {
  engine::Engine eng({});
  test_support::TempDir dir;
  std::filesystem::create_directories(dir / "PT");
  std::filesystem::create_directories(dir / "DE");
  dir.Write("d.xml", kBase);
  // This file fills the gap at b and also gives a another text, so the checks can tell adding from
  // replacing.
  dir.Write("PT/d.xml", "<dictionary><text key=\"b\"><PT>Bê</PT></text><text key=\"a\"><PT>Ah</PT></text></dictionary>");
  dir.Write("DE/d.xml", "<dictionary>");
  EXPECT_EQ(Dictionary::BesidePath("/language/lang_mail.xml", "PT"), "/language/PT/lang_mail.xml");
  EXPECT_EQ(Dictionary::BesidePath("d.xml", "PT"), "PT/d.xml");

  ASSERT_TRUE(eng.dictionary().LoadFile(dir / "d.xml", "EN", false));
  // Still B although PT/d.xml is already there with a text for b.
  EXPECT_EQ(eng.dictionary().Translate("b"), "B");
  ASSERT_TRUE(eng.dictionary().LoadFile(dir / "d.xml", "PT", true));
  EXPECT_EQ(eng.dictionary().Translate("b"), "Bê");
  EXPECT_EQ(eng.dictionary().Translate("a"), "Ah") << "the own file's text over the row's";
  // The line count is taken first, so that the load with no file of its own can be shown to log
  // nothing.
  const std::size_t before = eng.console().Lines().size();
  EXPECT_TRUE(eng.dictionary().LoadFile(dir / "d.xml", "FR", true));
  EXPECT_EQ(eng.console().Lines().size(), before) << "no file of its own: silent";
  // The load succeeds because the dictionary itself was read; the broken file beside it only costs
  // a console line.
  EXPECT_TRUE(eng.dictionary().LoadFile(dir / "d.xml", "DE", true));
  EXPECT_TRUE(eng.console().HasPart("dictionary \"" + (dir / "DE/d.xml").string() + "\" is not a well-formed dictionary"));
  EXPECT_EQ(eng.dictionary().Translate("b"), "Bê") << "nothing of the broken file is laid over";

  // A code that would name a folder elsewhere reads no file of its own: the broken one there is
  // never met.
  std::filesystem::create_directories(dir / "x");
  dir.Write("x/d.xml", "<dictionary>");
  // Joined as it stands, the code would lead from PT through ../x to x/d.xml. That file is broken,
  // so reading it would leave its name on the console.
  EXPECT_TRUE(eng.dictionary().LoadFile(dir / "PT" / "d.xml", "../x", true));
  EXPECT_FALSE(eng.console().HasPart("x/d.xml"));

  EXPECT_TRUE(Dictionary::Covers(dir / "d.xml", "PT", "EN"));
  // FR has neither a text in d.xml nor a file of its own. In the next line the dictionary does not
  // exist, so not even English is covered.
  EXPECT_FALSE(Dictionary::Covers(dir / "d.xml", "FR", "EN"));
  EXPECT_FALSE(Dictionary::Covers(dir / "none.xml", "EN", "EN"));
}

TEST(EngineDictionary, PendingSourcesLoadUnderTheirLanguageKeys) {
  engine::Engine eng({});
  auto& d = eng.dictionary();
  d.HandOver("mail_1_PT", kBase);
  // The second argument picks the language of the texts and the third the ending of the keys: the
  // English text of a is stored as a_PT. The PT load after it then replaces a_PT and leaves b_PT,
  // which has no PT text, in English.
  EXPECT_TRUE(d.LoadPending("mail_1_PT", "EN", "PT", false));
  EXPECT_TRUE(d.LoadPending("mail_1_PT", "PT", "PT", true));
  // The same source is loaded a third time under other keys: loading does not use it up, it stays
  // until DropPending.
  EXPECT_TRUE(d.LoadPending("mail_1_PT", "EN", "EN", false));
  EXPECT_EQ(d.Translate("a_PT"), "Á");
  EXPECT_EQ(d.Translate("b_PT"), "B");  // English where the language has no text
  EXPECT_EQ(d.Translate("a_EN"), "A");
  // Only the keys with an ending exist; the plain key is not added beside them.
  EXPECT_FALSE(d.Has("a"));
  d.DropPending("mail_1_PT");
  EXPECT_FALSE(d.HasPending("mail_1_PT"));
  EXPECT_FALSE(d.LoadPending("mail_1_PT", "EN", "EN", false));
}

class DictionaryDownloadTest : public ::testing::Test {
 protected:
  DictionaryDownloadTest() {
    auto& svr = server_.server();
    svr.Get("/dict.xml", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<dictionary><text key=\"mail_1\"><EN>Hi</EN></text></dictionary>", "text/xml");
    });
    svr.Get("/html.xml", [](const httplib::Request&, httplib::Response& res) {
      // This is well-formed markup sent as a success, so only its root element shows that it is no
      // dictionary.
      res.set_content("<html><body>Not found</body></html>", "text/html");
    });
    svr.Get("/huge.xml", [](const httplib::Request&, httplib::Response& res) {
      std::string body = "<dictionary>";
      while (body.size() <= Dictionary::kMaxDownloadBytes) body += "<text key=\"k\"><EN>xxxxxxxx</EN></text>";
      res.set_content(body + "</dictionary>", "text/xml");
    });
    svr.Get("/error.xml", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    svr.Get("/stall.xml", [this](const httplib::Request&, httplib::Response& res) {
      // Waits for release_, but at most 5000 sleeps of 1 ms or a little more, so the server thread
      // comes free in the end.
      for (int i = 0; i < 5000 && !release_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      res.set_content("<dictionary/>", "text/xml");
    });
    server_.Start();
    // Gives the dictionary known texts, so a test can see that a download leaves them alone.
    eng_.dictionary().LoadBytes("base", kBase, "EN", false);
  }
  // Ends a stalled handler before the server member is destroyed.
  ~DictionaryDownloadTest() override { release_ = true; }

  bool Download(const std::string& path) {
    // Each callback adds one entry to both lists, so the same index in codes_ and sources_ belongs
    // to one download.
    return eng_.dictionary().Download(server_.Url(path), [this](int code, const std::string& source) {
      codes_.push_back(code);
      sources_.push_back(source);
    });
  }

  // Stands before server_ so that it is destroyed after it, since a handler may still be reading
  // it.
  std::atomic<bool> release_{false};
  test_support::LoopbackHttp server_;
  engine::Engine eng_{{}};
  std::vector<int> codes_;
  std::vector<std::string> sources_;
};

TEST_F(DictionaryDownloadTest, ResultCodesAndNothingLoadedByTheDownloadItself) {
  struct Case {
    const char* path;
    int code;
  };
  const Case cases[] = {{"/dict.xml", Dictionary::kDownloadOk},
                        {"/html.xml", Dictionary::kDownloadNotADictionary},
                        {"/huge.xml", Dictionary::kDownloadTooLarge},
                        {"/error.xml", Dictionary::kDownloadFailed},
                        {"/missing.xml", Dictionary::kDownloadFailed}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    codes_.clear();
    sources_.clear();
    ASSERT_TRUE(Download(c.path));
    ASSERT_TRUE(eng_.http().WaitIdle(10));
    ASSERT_EQ(codes_.size(), 1u);
    EXPECT_EQ(codes_[0], c.code);
    // The source is handed over only with the success code; every failure comes with an empty one.
    EXPECT_EQ(sources_[0].empty(), c.code != Dictionary::kDownloadOk);
    // Holds even after the first case, whose file does contain mail_1: the caller has to load the
    // source it was given.
    EXPECT_FALSE(eng_.dictionary().Has("mail_1"));
    EXPECT_EQ(eng_.dictionary().Translate("a"), "A");
    EXPECT_EQ(eng_.console().HasPart("dictionary download"), c.code != Dictionary::kDownloadOk);
    // Clears the lines of this case, or the next one could find the message of an earlier failure.
    eng_.console().Clear();
  }
  // An address that is not HTTP is refused at the call itself, by the return value.
  EXPECT_FALSE(eng_.dictionary().Download("javascript:alert(1)", [](int, const std::string&) {}));
}

TEST_F(DictionaryDownloadTest, AStalledDownloadTimesOutOnTheEngineClock) {
  // Set before the download starts. With 4 seconds allowed, 3.5 on the engine clock reports
  // nothing and 4.5 reports the timeout.
  eng_.dictionary().SetDownloadTimeout(4);
  ASSERT_TRUE(Download("/stall.xml"));
  eng_.Advance(3.5);
  EXPECT_TRUE(codes_.empty());
  eng_.Advance(1);
  EXPECT_THAT(codes_, ::testing::ElementsAre(Dictionary::kDownloadTimedOut));
  release_ = true;
}

}  // namespace
