// Mail records: state tests, icons and badges, shown texts and the report base's name parameter
// and links, and the translation of a mail's content.
#include "game/script/mail/mail_msg.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/gui/rich_markup.h"
#include "engine/net/stream.h"
#include "game/login_res/common/language.h"
#include "game/login_res/common/msgprotoclass/mail.h"
#include "game/script/chat/translate_mgr.h"
#include "game/script/expression/expression_mgr.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "support/game_road.h"
#include "support/mail_record.h"
#include "support/record_fill.h"

namespace {

using namespace game;
using namespace ::testing;

// Builds mail records by hand, wraps them in CMailMsg or CReportMailMsg and compares what the
// getters return with literal texts, icons and links. The fixture loads the game at this fixed
// time with the language tables the texts come from, so ages such as "0s ago" don't depend on the
// real clock. Some records also go through StreamWriter and StreamReader, to show that a field
// reads the same in memory and off the wire. The translation tests give canned answers first, then
// translate, then look at the content shown, the requests logged and the events raised.
constexpr int64_t kNow = 1700000000;

// Unless told otherwise the mail is unread and one minute old. The sender, Ann with role id 2002,
// is filled in by the support helper; many link texts below depend on that name and id.
CProtoMailInfo Record(const char* id, int function_id, int64_t time = kNow - 60, int read = 0) {
  return test_support::MailRecord(id, function_id, time, read);
}

// Appends to the record, so calling it twice gives two rewards. It must run before the CMailMsg is
// built from the record.
void AddReward(CProtoMailInfo& r, int table_id, int64_t count) {
  CProtoAbstractItem& item = r.AbstractItemArray.AbstractItem.emplace_back();
  item.Type = 3;
  item.TableID = table_id;
  item.Num = count;
}

class MailRecords : public test_support::GameRoad {
 protected:
  void SetUp() override {
    LoadGameAt(kNow, {"/language/lang_mail.xml", "/language/lang_login.xml", "/language/lang_player_detail.xml",
                      "/language/lang_common_messagebox.xml", "/language/lang_map.xml"});
    // The reader's own role id. Records made by the helper come from role 2002, so a mail counts
    // as the reader's own only where a test sets SenderRoleId to 1001.
    g_game_client->player_attribute->role_id = "1001";
  }
};

// Each row sets the function id, reward and read flag, then checks icon and badge together. With a
// reward, 10001 shows icon 14 unread and icon 13 read, and keeps the red point in both states;
// without one, an unread 10001 shows the New badge instead.
TEST_F(MailRecords, StateIconAndBadgeFollowTheFunctionRangeAndTheReadFlag) {
  struct Case {
    int function_id;
    bool reward;
    int read;
    std::string icon;
    ECorner corner;
  };
  // 14999 and 15000 stand on both sides of a range end. At 15000 the icon set changes to 10 and 9,
  // and the red point stays even on a read mail without a reward, while 30001 ignores its reward
  // altogether.
  const Case cases[] = {
      {10001, true, 0, "/image/gui_2/mail_icon_14.png", ECorner::RedPoint},
      {10001, true, 1, "/image/gui_2/mail_icon_13.png", ECorner::RedPoint},
      {14999, true, 1, "/image/gui_2/mail_icon_13.png", ECorner::RedPoint},
      {15000, true, 0, "/image/gui_2/mail_icon_10.png", ECorner::RedPoint},
      {15000, false, 1, "/image/gui_2/mail_icon_9.png", ECorner::RedPoint},
      {10001, false, 0, "/image/gui_2/mail_icon_2.png", ECorner::New},
      {30001, true, 1, "/image/gui_2/mail_icon_1.png", ECorner::None},
      {20005, false, 0, "/image/gui_2/mail_icon_2.png", ECorner::New},
  };
  for (const Case& c : cases) {
    CProtoMailInfo r = Record("1", c.function_id, kNow, c.read);
    if (c.reward) AddReward(r, 101, 2);
    CMailMsg mail(r);
    EXPECT_EQ(mail.GetMailImg(), c.icon) << c.function_id << " read " << c.read;
    EXPECT_EQ(mail.ShowCorner(), c.corner) << c.function_id << " read " << c.read;
    // The expected value is worked out from the row: a reward can be taken only from 10000 up to
    // 14999. The 15000 row with a reward therefore expects false although it shows a red point.
    EXPECT_EQ(mail.IsCanGetReward(), c.reward && c.function_id < 15000 && c.function_id >= 10000);
  }
  // A claimed reward: no red point, the plain icon.
  CProtoMailInfo r = Record("1", 10001, kNow, 1);
  AddReward(r, 101, 2);
  CMailMsg mail(r);
  // This is the same record as the read 10001 row of the table, so the choice alone moves the icon
  // from 13 to 1 and removes the red point.
  mail.UpdateChoice(1);
  EXPECT_EQ(mail.GetMailImg(), "/image/gui_2/mail_icon_1.png");
  EXPECT_EQ(mail.ShowCorner(), ECorner::None);
  CMailMsg unread(Record("2", 10001, kNow, 0));
  // A choice doesn't mark the mail as read: icon 2 is still the unread one.
  unread.UpdateChoice(1);
  EXPECT_EQ(unread.GetMailImg(), "/image/gui_2/mail_icon_2.png");
}

// A record with nothing set must still give usable values: "0" for ids and 64-bit parameters, 0
// for the type and an empty item list.
TEST_F(MailRecords, AMissingFieldTakesItsDefaultAndAFutureMailIsZeroSecondsOld) {
  CProtoMailInfo empty;
  CMailMsg mail(empty);
  EXPECT_EQ(mail.GetMailId(), "0");
  EXPECT_EQ(mail.GetMailType(), 0);
  EXPECT_EQ(mail.param_n64_1, "0");
  EXPECT_TRUE(mail.GetItemArr().empty());
  // Sent 500 seconds after the current time, which a plain subtraction would show as an age of
  // -500; the age stops at zero.
  CMailMsg future(Record("3", 10001, kNow + 500));
  EXPECT_EQ(future.GetPassTime(), "0s ago");
}

TEST_F(MailRecords, SixtyFourBitFieldsShowTheirDecimalTextAtEveryLength) {
  // Given as numbers and read back off the wire: each digit count up to 20, and both ends of
  // each of the 8-digit groups the text is made in.
  std::vector<uint64_t> unsigned_values = {0, 9, 10, 99999999, 100000000, 9999999999999999u, 10000000000000000u,
                                           7200000000000000123u, UINT64_MAX};
  // On each pass p is the smallest number with d digits, p * 10 - 1 the largest, and p + p / 3 one
  // in between, such as 1000, 9999 and 1333 for d = 4. The last pass reaches 10^19 - 1, which
  // still fits in 64 unsigned bits; the 20-digit case is UINT64_MAX in the list above.
  for (uint64_t p = 1, d = 1; d <= 19; ++d, p *= 10) {
    unsigned_values.push_back(p);
    unsigned_values.push_back(p * 10 - 1);
    unsigned_values.push_back(p + p / 3);
  }
  // INT64_MIN has no positive counterpart in int64_t, so code that negates first and formats
  // afterwards would overflow on it. -100000000 has nine digits and so needs a second group.
  const int64_t signed_values[] = {0, -1, -9, -10, -100000000, -1234567890123456789, INT64_MIN, INT64_MAX, 42};
  for (uint64_t u : unsigned_values) {
    for (int64_t n : signed_values) {
      CProtoMailInfo r = test_support::FilledRecord<CProtoMailInfo>();
      r.MailId = u;
      r.ParamN64_1 = n;
      engine::StreamWriter w;
      r.Write(w);
      CProtoMailInfo wire;
      engine::StreamReader reader(w.bytes());
      // Stops the test here if reading fails, since the comparisons below would otherwise run on a
      // half-filled record.
      ASSERT_TRUE(wire.Read(reader));
      // The record set from numbers and the one read back must give identical text for each pair
      // of values.
      for (const CProtoMailInfo* record : {&r, &wire}) {
        CMailMsg mail(*record);
        EXPECT_EQ(mail.GetMailId(), std::to_string(u));
        EXPECT_EQ(mail.param_n64_1, std::to_string(n));
      }
    }
  }
}

TEST_F(MailRecords, NamesPositionsAndSystemTexts) {
  CProtoMailInfo r = Record("4", 10001);
  // A sender name that isn't bound gets the "(guest)" suffix.
  r.SenderBindName = 0;
  r.TitleId = 101;
  r.ContentId = 102;
  CProtoMessageStr& name = r.MessageStr.emplace_back();
  // The pieces are split by ">/" and carry the role id 2002 and the name Ann. The title turns them
  // into a link that opens that role, while the content shows just the name.
  name.String = ">/2>/2002>/1>/Ann";
  CProtoMessageStr& point = r.MessageStr.emplace_back();
  // Becomes "(12,34)" in the content. The strings fill the text in the order they are added, so
  // the name has to come before the point.
  point.String = ">/8>/12>/34";
  CMailMsg mail(r);
  EXPECT_EQ(mail.GetSenderRoleName(), "Ann (guest)");
  EXPECT_EQ(mail.GetSystemTitle(), "Supplies for /l:Ann/dg_other_role_info('2002', 'QW5u')<");
  // The content holds markup too, so it is reduced to its visible text before the comparison.
  EXPECT_EQ(engine::RichShownText(mail.GetSystemContent()),
            "Commander Ann, your supplies for the week are here. Meet at (12,34).");
  EXPECT_EQ(mail.GetContentLang(), "mail_102");
  EXPECT_EQ(mail.GetYesName(), "Accept");
  EXPECT_EQ(mail.GetNoName(), "Decline");

  CProtoMailInfo a = Record("5", 30001);
  a.ParamN64_1 = "1";
  a.ParamN64_2 = "2";
  CMailMsg alliance(a);
  // With a second parameter of 2 there is no recipients text; the value 1 below selects the whole
  // alliance team.
  EXPECT_EQ(alliance.GetAllianceMailRecipients(), std::nullopt);
  a.ParamN64_2 = "1";
  EXPECT_EQ(CMailMsg(a).GetAllianceMailRecipients(), "mail_friend_all_team");
  EXPECT_EQ(alliance.GetPosName(), "EAlliancePosition_1");

  CProtoMailInfo own = Record("6", 40002);
  own.SenderRoleId = "1001";
  EXPECT_TRUE(CMailMsg(own).SenderIsMe());
  EXPECT_TRUE(CMailMsg(own).IsMyMail());
}

// Content that fails to parse leaves name_type unset, yet the subject is still built: parameter
// 18201 selects the "Attack on" text and the sender's name and id fill its link. With no point
// set, the coordinates fall back to 0,0.
TEST_F(MailRecords, AReportWhoseContentIsNoJsonStillNamesItsSender) {
  CProtoMailInfo r = Record("7", 20011);
  r.ContentText = "not json {";
  r.ParamN64_1 = "18201";
  auto report = CReportMailMsg::Make<CReportMailMsg>(r);
  EXPECT_FALSE(report->name_type.has_value());
  EXPECT_EQ(report->GetNameLink(), "Attack on /l:Ann/d2002<");
  EXPECT_EQ(report->GetCoordinate(), (GridMapXY{0, 0}));
  EXPECT_EQ(report->GetCoordLink().first, "/l:X:0, Y:0/dreport_mail_coord<");
  EXPECT_EQ(report->GetReportType(), EnumReportMailType::Reprt_Normal);

  CProtoMailInfo hostile = Record("8", 20011);
  // The name contains the marks that end a link and open another. Exactly one link with payload
  // 2002 must come out, so a name can neither add a link nor change where its own leads.
  hostile.SenderRoleName = "Ann/dg_open_url('x')</l:y";
  auto odd = CReportMailMsg::Make<CReportMailMsg>(hostile);
  EXPECT_EQ(engine::RichLinks(odd->GetNameLink()).size(), 1u);
  EXPECT_EQ(engine::RichLinks(odd->GetNameLink())[0].payload, "2002");
}

TEST_F(MailRecords, AReportsPointIsTheSameGivenAsNumberAsTextOrOffTheWire) {
  struct Case {
    uint64_t point;
    std::optional<GridMapXY> at;
  };
  // A point packs both coordinates as (x + 10000) * 100000 + (y + 10000). 1001210007 splits into
  // 10012 and 10007, giving 12 and 7. Zero is a case of its own and gives 0,0 instead of
  // -10000,-10000. Values above INT64_MAX give no position at all.
  const Case cases[] = {
      {1001210007u, GridMapXY{12, 7}},
      {0, GridMapXY{0, 0}},
      {uint64_t{INT64_MAX}, GridMapXY{92233720358547, 65807}},
      {uint64_t{INT64_MAX} + 1, std::nullopt},
      {UINT64_MAX, std::nullopt},
  };
  for (const Case& c : cases) {
    CProtoMailInfo number = test_support::FilledRecord<CProtoMailInfo>();
    number.FunctionId = 20005;
    // Copied before the point is set, so the two records differ only in whether the point is held
    // as a number or as text.
    CProtoMailInfo text = number;
    number.ParamU64_1 = c.point;
    text.ParamU64_1 = std::to_string(c.point);
    engine::StreamWriter w;
    number.Write(w);
    CProtoMailInfo wire;
    engine::StreamReader reader(w.bytes());
    ASSERT_TRUE(wire.Read(reader));
    for (const CProtoMailInfo* r : {&number, &text, &wire})
      EXPECT_EQ(CReportMailMsg::Make<CReportMailMsg>(*r)->GetCoordinate(), c.at) << c.point;
  }
}

TEST_F(MailRecords, TheNameParameterPicksTheSubjectText) {
  struct Case {
    const char* json;
    const char* param;
    std::string subject;
  };
  // NameType 1 uses its own number as the text id, so 18201 gives "Attack on" with the sender's
  // link. NameType 3 names an object through the record's parameter, 101, and a LanguageKey wraps
  // that name in a further text. An unknown type gives an empty subject, but a list that is empty
  // or holds no object falls back to the sender's link alone.
  const Case cases[] = {
      {R"({"NameParam":[{"NameType":1,"N64Param1":18201}]})", "0", "Attack on /l:Ann/d2002<"},
      {R"({"NameParam":[{"NameType":3,"N64Param1":1,"LanguageKey":""}]})", "101", "Alliance mine Lv.3"},
      {R"({"NameParam":[{"NameType":3,"N64Param1":1,"LanguageKey":"mail_18201"}]})", "101",
       "Attack on Alliance mine Lv.3"},
      {R"({"NameParam":[{"NameType":3,"N64Param1":1}]})", "999", ""},
      {R"({"NameParam":[{"NameType":9,"N64Param1":1}]})", "0", ""},
      {R"({"NameParam":[]})", "0", "/l:Ann/d2002<"},
      {R"({"NameParam":[7]})", "0", "/l:Ann/d2002<"},
  };
  for (const Case& c : cases) {
    CProtoMailInfo r = Record("9", 20005);
    r.ContentText = c.json;
    r.ParamN64_1 = c.param;
    auto report = CReportMailMsg::Make<CReportMailMsg>(r);
    EXPECT_EQ(report->GetNameLink(), c.subject) << c.json;
  }
}

// Every pair of battle kind (attack 20005, defence 20006) and result (0 draw, 1 the attacker won,
// 2 the attacker lost) has its own title; only the reader's win shows the win layout and word.
TEST_F(MailRecords, ReportTitlesLayoutsAndWords) {
  constexpr const char* kWin = "/gui/mail_main_zhengwen_win.gui";
  constexpr const char* kLose = "/gui/mail_main_zhengwen_lose.gui";
  // Result is told from the attacker's side, so 2 is a loss for 20005 and a win for 20006. A draw
  // and the unknown result 7 both use the lose layout, and 7 has no title.
  const struct {
    int function_id;
    int result;
    const char* title;
    const char* layout;
    const char* word;
  } cases[] = {
      {20005, 0, "Battle: draw", kLose, "Defeat"}, {20005, 1, "Attack won", kWin, "Victory"},
      {20005, 2, "Attack lost", kLose, "Defeat"},  {20006, 0, "Battle: draw", kLose, "Defeat"},
      {20006, 1, "Defence lost", kLose, "Defeat"}, {20006, 2, "Defence won", kWin, "Victory"},
      {20005, 7, "", kLose, "Defeat"},             {20006, 7, "", kLose, "Defeat"},
  };
  for (const auto& c : cases) {
    const auto look = CMailMsg(Record("10", c.function_id)).GetReportTitleAndTemplateAndResult(c.result);
    const std::string pair = std::to_string(c.function_id) + " result " + std::to_string(c.result);
    EXPECT_EQ(look.title, c.title) << pair;
    EXPECT_EQ(look.layout, c.layout) << pair;
    EXPECT_EQ(look.result, c.word) << pair;
  }
}

class MailTranslation : public MailRecords {
 protected:
  // Function id 30001 makes this a player's mail, whose link markup is treated as plain text. The
  // id 20 turns up again in the event line that the first test checks.
  CMailMsg Make(const char* content) {
    CProtoMailInfo r = Record("20", 30001);
    r.ContentText = content;
    return CMailMsg(r);
  }
  // Callers read the translated content straight afterwards, so the answer has to be delivered by
  // the time Advance(0) returns, although no time passes.
  void Translate(CMailMsg& mail) {
    eng_.Call("tap", [&] { mail.TranslateContent(); });
    eng_.Advance(0);
  }
};

TEST_F(MailTranslation, OnlyPlainSectionsGoOutAndEmoticonsStayBetweenThem) {
  // Another player's markup is text: it goes out to be translated like the words around it.
  CMailMsg mail = Make("Hello /e01 friends /l:here/dg_to_location('1','2')< bye");
  // The link is reduced to its visible word "here" and joins the words around it, so the text
  // after the emoticon is one section rather than three.
  const std::string rest = " friends here bye";
  EXPECT_EQ(mail.GetContent(), "Hello " + CExpressionMgr::ImageMarkup(1, 140) + rest);
  eng_.translation().SetAnswer("Hello ", "Ola ");
  eng_.translation().SetAnswer(rest, " amigos tchau");
  // Drops events raised earlier, so the check below sees only what this translation raises.
  eng_.events().ClearHistory();
  Translate(mail);
  ASSERT_EQ(eng_.translation().Log().size(), 1u);
  // Both sections travel in one request, and the emoticon isn't part of it. The answers are put
  // back on either side of it in the same order.
  EXPECT_THAT(eng_.translation().Log()[0].texts, ElementsAre("Hello ", rest));
  EXPECT_EQ(eng_.translation().Log()[0].target, "en");
  EXPECT_TRUE(mail.GetIsTranslated());
  EXPECT_EQ(mail.GetContent(), "Ola " + CExpressionMgr::ImageMarkup(1, 140) + " amigos tchau");
  EXPECT_THAT(RaisedLines(EVTID::CHAT_CONTENT_TRANSLATE), ElementsAre("0 20"));

  // Cancelled, then again: from the cache.
  mail.CancelTranslated();
  EXPECT_EQ(mail.GetContent(), "Hello " + CExpressionMgr::ImageMarkup(1, 140) + rest);
  Translate(mail);
  // The log still holds one request, so the second translation was answered without asking again.
  EXPECT_EQ(eng_.translation().Log().size(), 1u);
  EXPECT_TRUE(mail.GetIsTranslated());
}

TEST_F(MailTranslation, AnAnswerHoldingMarkupShowsAsTextInAPlayersMail) {
  CMailMsg mail = Make("Good luck");
  // The answer is treated like the player's own text: its link keeps the visible word and loses
  // its target.
  eng_.translation().SetAnswer("Good luck", "/l:Boa/dg_open_url('https://x')< sorte");
  Translate(mail);
  EXPECT_EQ(mail.GetContent(), "Boa sorte");
  EXPECT_TRUE(engine::RichLinks(mail.GetContent()).empty());
}

TEST_F(MailTranslation, ALinkOfTheSystemsOwnTextStaysBetweenTranslatedStrings) {
  // Function id 20011 is a report, whose text comes from the system, so its link is kept whole and
  // the strings on either side are translated separately. In a player's mail the same markup would
  // be flattened.
  CProtoMailInfo r = Record("21", 20011);
  r.ContentText = "Seen at /l:X:1, Y:2/dreport_mail_coord< today";
  CMailMsg report(r);
  eng_.translation().SetAnswer("Seen at ", "Visto em ");
  eng_.translation().SetAnswer(" today", " hoje");
  Translate(report);
  EXPECT_EQ(report.GetContent(), "Visto em /l:X:1, Y:2/dreport_mail_coord< hoje");
}

TEST_F(MailTranslation, NothingToTranslateAndAFailureCacheNothing) {
  // Two emoticons leave no text to send, so no request is made and the mail doesn't count as
  // translated.
  CMailMsg links = Make("/e01/e02");
  Translate(links);
  EXPECT_THAT(eng_.translation().Log(), IsEmpty());
  EXPECT_FALSE(links.GetIsTranslated());

  // No answer is set for this text, which makes the request fail. The failure shows one tooltip
  // and stores nothing, so the next attempt sends a second request.
  CMailMsg words = Make("Greetings");
  eng_.events().ClearHistory();
  Translate(words);
  EXPECT_EQ(eng_.translation().Log().size(), 1u);
  EXPECT_THAT(Tooltips(), ElementsAre("The translation failed"));
  EXPECT_FALSE(words.GetIsTranslated());
  EXPECT_EQ(g_game_client->mgr_translate->GetTranslateContent("Greetings"), nullptr);
  Translate(words);
  EXPECT_EQ(eng_.translation().Log().size(), 2u) << "a failure is asked again";
}

}  // namespace
